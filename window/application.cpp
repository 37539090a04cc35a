// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/form1.h"
#include "window/identity.h"
#include "window/messagebox.h"
#include "window/messages.h"
#include "window/placement.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>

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

// On a Wayland session with XWayland the window goes through X, as on an X desktop: there the
// window manager frames it with its whole title and no maximise button, and the window can
// centre itself. Wayland's own platform would leave its place to the compositor and draw a
// title bar of the toolkit's own. Where there is no XWayland, Wayland serves; a platform
// chosen by the user, in the environment or with -platform, always wins.
void preferXWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Tells the toolkit the program's name, version, icon and desktop entry. The icon starts as
// the 32-pixel picture alone: handing every rendition to the window system costs some ten
// milliseconds, which the window's first appearance does not wait for.
void describeApplication()
{
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(versionText);
    QGuiApplication::setWindowIcon(QIcon(u":/icon.png"_s));
    QGuiApplication::setDesktopFileName(desktopEntryId);
}

// Gives the window every rendition of the icon, so that a taskbar at any scale picks a
// sharp one, a moment after the window has first been painted, when a person is only
// beginning to read it.
void addLargerIconsOncePainted(QWidget *window)
{
    whenFirstExposed(window, [window] {
        QTimer::singleShot(250, window, [] {
            QIcon icon;
            for (const QString &file : {u":/icon.png"_s, u":/icon-48.png"_s, u":/icon-64.png"_s,
                                        u":/icon-128.png"_s, u":/icon-256.png"_s})
                icon.addFile(file);
            QGuiApplication::setWindowIcon(icon);
        });
    });
}

// The options that Qt itself takes, of QGuiApplication, QApplication and the X platform, with
// what --help-all says of each. They go on to the toolkit untouched.
struct ToolkitOption
{
    const char16_t *name;
    const char16_t *valueName; // none for a switch
    const char16_t *description;
};

constexpr ToolkitOption toolkitOptions[] = {
    {u"platform", u"name[:options]", u"Use this platform plugin, such as xcb or wayland."},
    {u"platformpluginpath", u"path", u"Look for platform plugins in this folder."},
    {u"platformtheme", u"theme", u"Use this platform theme."},
    {u"plugin", u"plugin", u"Load this plugin too, such as one for an input device."},
    {u"qmljsdebugger", u"port", u"Start the QML debugger on this port."},
    {u"qwindowgeometry", u"geometry", u"Place the window at this geometry, as WxH+X+Y."},
    {u"geometry", u"geometry", u"The same as -qwindowgeometry, on the X window system."},
    {u"qwindowicon", u"icon", u"Give the window this icon."},
    {u"icon", u"icon", u"The same as -qwindowicon, on the X window system."},
    {u"qwindowtitle", u"title", u"Give the window this title."},
    {u"title", u"title", u"The same as -qwindowtitle, on the X window system."},
    {u"reverse", nullptr, u"Lay the window out from right to left."},
    {u"session", u"session", u"Restore this session of the session manager."},
    {u"style", u"style", u"Use this widget style, such as Fusion."},
    {u"stylesheet", u"file", u"Apply the style sheet in this file."},
    {u"widgetcount", nullptr, u"Report the widgets left at exit."},
    {u"display", u"display", u"Connect to this X display, such as :0."},
    {u"name", u"name", u"Give the window this instance name on the X window system."},
    {u"visual", u"id", u"Use this X visual."},
    {u"nograb", nullptr, u"Never grab the mouse or keyboard."},
    {u"dograb", nullptr, u"Grab the mouse and keyboard even under a debugger."},
};

// The toolkit's options are known to the parser, so that it passes them by; --help-all lists
// them, --help does not.
void addToolkitOptions(QCommandLineParser &parser, bool listed)
{
    for (const ToolkitOption &known : toolkitOptions) {
        QCommandLineOption option(QString::fromUtf16(known.name), QString::fromUtf16(known.description));
        if (known.valueName)
            option.setValueName(QString::fromUtf16(known.valueName));
        if (!listed)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    const QCoreApplication core(argc, argv);

    const auto makeParser = [](QCommandLineParser &parser, bool listToolkitOptions) {
        parser.setApplicationDescription(commandLineDescription);
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        const QCommandLineOption help = parser.addHelpOption();
        const QCommandLineOption version = parser.addVersionOption();
        addToolkitOptions(parser, listToolkitOptions);
        return std::pair{help, version};
    };
    QCommandLineParser parser;
    const auto [help, version] = makeParser(parser, false);

    // A refusal names the program, says why, and points to --help.
    const auto refuse = [](const QString &why) {
        print(stderr, u"%1: %2\nTry '%1 --help' for more.\n"_s.arg(executableName, why));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(u"help-all"_s)) {
        QCommandLineParser everything;
        (void)makeParser(everything, true);
        print(stdout, everything.helpText());
        return 0;
    }
    if (parser.isSet(help)) {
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
    preferXWayland();
    QApplication app(argc, argv);
    describeApplication();
    fortunes::NativePath programDirectory;
    try {
        programDirectory = fortunes::programDirectory();
    } catch (const fortunes::ProgramDirectoryUnknown &unknown) {
        showMessageBox(nullptr, applicationTitle, QString(programFolderUnknownTemplate).arg(unknown.reason()),
                       QMessageBox::Warning);
        return EXIT_FAILURE;
    }
    std::future<fortunes::FortuneLines> reading = fortunes::readFortunesAhead(programDirectory);
    // The window's first font would load the configuration again if it were not there yet.
    fontConfiguration.wait();
    Form1 form(programDirectory);
    if (!form.load(std::move(reading)))
        return EXIT_FAILURE;
    if (beforeShow)
        beforeShow(form);
    form.showCentred();
    addLargerIconsOncePainted(&form);
    return QApplication::exec();
}

} // namespace window
