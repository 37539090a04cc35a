// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/messages.h"
#include "window/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <system_error>

namespace window {

using namespace Qt::StringLiterals;

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    const QCoreApplication core(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(commandLineDescription);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The toolkit's own options, such as -platform or -style, go on to the toolkit.
    for (const auto &[name, value] : {std::pair{u"platform"_s, true},
                                      {u"display"_s, true},
                                      {u"style"_s, true},
                                      {u"stylesheet"_s, true},
                                      {u"qwindowgeometry"_s, true},
                                      {u"qwindowtitle"_s, true},
                                      {u"qwindowicon"_s, true},
                                      {u"platformtheme"_s, true},
                                      {u"platformpluginpath"_s, true},
                                      {u"plugin"_s, true},
                                      {u"session"_s, true},
                                      {u"reverse"_s, false}}) {
        QCommandLineOption option(name);
        if (value)
            option.setValueName(u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, u"%1: %2\n"_s.arg(executableName, parser.errorText())
                          + u"Try '%1 --help' for more.\n"_s.arg(executableName));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, u"%1 %2\n"_s.arg(applicationTitle, versionText));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr,
              u"%1: takes no arguments; the sayings are read from fortunes.ini beside the program.\n"_s.arg(
                  executableName)
                  + u"Try '%1 --help' for more.\n"_s.arg(executableName));
        return 2;
    }
    return std::nullopt;
}

std::future<void> loadFontConfigurationAhead()
{
    try {
        return std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
        // The toolkit loads the configuration itself, when it first needs it.
        return std::async(std::launch::deferred, [] {});
    }
}

void describeApplication()
{
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(versionText);
    QGuiApplication::setWindowIcon(QIcon(u":/icon.png"_s));
    QGuiApplication::setDesktopFileName(desktopEntryId);
}

} // namespace window
