// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "messages.h"

#include "version.h"

namespace window {

using namespace Qt::StringLiterals;

QString locationText(const QString &programDirectory)
{
    return u"The fortunes.ini file MUST be located in the following directory: \r\r"_s + programDirectory;
}

QString aboutText()
{
    return QLatin1StringView(applicationTitle) + u'\r'
           + u"VERSION: %1.%2.%3"_s.arg(versionMajor).arg(versionMinor).arg(versionRevision) + u'\r'
           + u"Copyright \u00a9 2026 the Tavrik Fortune Teller authors"_s + u'\r'
           + u"https://www.example.org"_s;
}

QString startUpErrorText(fortunes::FortuneFileError::Step step, const QString &path, const QString &reason)
{
    using Step = fortunes::FortuneFileError::Step;
    const QString failed = step == Step::Creating  ? u"created"_s
                           : step == Step::Opening ? u"opened"_s
                                                   : u"read"_s;
    return u"The fortune file could not be %1:\r\r%2\r\r%3"_s.arg(failed, path, reason);
}

QString withDisplayLineBreaks(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

} // namespace window
