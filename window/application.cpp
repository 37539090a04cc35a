// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/form1.h"
#include "window/messages.h"
#include "window/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>

namespace window {

using namespace Qt::StringLiterals;

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Loads the system's font configuration on a thread of its own: before the application
// object is made, it loads while the toolkit reaches the display.
std::future<void> loadFontConfigurationAhead()
{
    try {
        return std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
        // The toolkit loads the configuration itself, when it first needs it.
        return std::async(std::launch::deferred, [] {});
    }
}

// Tells the toolkit the program's name, version, icon and desktop entry.
void describeApplication()
{
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(versionText);
    QGuiApplication::setWindowIcon(QIcon(u":/icon.png"_s));
    QGuiApplication::setDesktopFileName(desktopEntryId);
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

    // A refusal names the program, says why, and points to --help.
    const auto refuse = [](const QString &why) {
        print(stderr, u"%1: %2\nTry '%1 --help' for more.\n"_s.arg(executableName, why));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, u"%1 %2\n"_s.arg(applicationTitle, versionText));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(u"takes no arguments; the sayings are read from fortunes.ini beside the program."_s);
    return std::nullopt;
}

int runWindow(int &argc, char *argv[], const std::function<void(Form1 &)> &beforeShow)
{
    const std::future<void> fontConfiguration = loadFontConfigurationAhead();
    QApplication app(argc, argv);
    describeApplication();
    const fortunes::NativePath programDirectory = fortunes::programDirectory();
    std::future<fortunes::FortuneLines> reading = fortunes::readFortunesAhead(programDirectory);
    // The window's first font would load the configuration again if it were not there yet.
    fontConfiguration.wait();
    Form1 form(programDirectory);
    if (!form.load(std::move(reading)))
        return EXIT_FAILURE;
    if (beforeShow)
        beforeShow(form);
    form.showCentred();
    return QApplication::exec();
}

} // namespace window
