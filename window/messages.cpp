// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/messages.h"

#include "window/identity.h"

namespace window {

using namespace Qt::StringLiterals;

// The introduction ends in two CRs, so the directory stands below a blank line once
// withDisplayLineBreaks() has converted them.
QString locationText(const QString &programDirectory)
{
    return locationIntroduction + programDirectory;
}

QString aboutText()
{
    return applicationTitle + u'\r'
           + u"VERSION: %1.%2.%3"_s.arg(versionMajor).arg(versionMinor).arg(versionRevision) + u'\r'
           + copyrightLine + u'\r' + webAddress;
}

QString startUpErrorText(fortunes::FortuneFileError::Step step, const QString &path, const QString &reason)
{
    using Step = fortunes::FortuneFileError::Step;
    const QString failed = step == Step::Creating  ? u"created"_s
                           : step == Step::Opening ? u"opened"_s
                                                   : u"read"_s;
    // One call fills all three places in a single pass, so a "%1" within the path or reason stays
    // as it is.
    return QString(startUpErrorTemplate).arg(failed, path, reason);
}

QString withDisplayLineBreaks(QString text)
{
    // CR LF pairs go first: otherwise "a\r\nb" would come out with two line breaks instead of one.
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

} // namespace window
