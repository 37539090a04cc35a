// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/firstexpose.h"
#include "window/identity.h"
#include "window/mainwindow.h"
#include "window/messagebox.h"
#include "window/messages.h"
#include "window/outsidedestroy.h"
#include "window/platform.h"
#include "window/startupmessages.h"

#include "fortunes/fortunesource.h"
#include "fortunes/fortuneteller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <future>
#include <optional>
#include <utility>

namespace window {

using namespace Qt::StringLiterals;

namespace {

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

// Where the sayings come from, as soon as the program's folder is known: before the toolkit
// is up where the system tells the folder, and then the file, where it is there, is read
// while the toolkit starts and reaches the display. A missing file is created only once the
// window system has been reached, so that a start that cannot show the window leaves
// nothing behind.
std::optional<fortunes::FortuneSource> sourceBeforeTheToolkit()
{
    try {
        fortunes::FortuneSource source = fortunes::FortuneSource::besideTheProgram();
        source.readAhead(fortunes::FortuneSource::Missing::LeaveIt);
        return source;
    } catch (const fortunes::ProgramDirectoryUnknown &) {
        return std::nullopt; // the toolkit may know, once it is up
    }
}

// Once the toolkit is up: the source, reading, or nothing where the program's folder cannot
// be found, which has been told in a box.
std::optional<fortunes::FortuneSource> sourceOnceTheToolkitIsUp(std::optional<fortunes::FortuneSource> source)
{
    if (!source) {
        try {
            source.emplace(fortunes::FortuneSource::besideTheProgram(QCoreApplication::applicationDirPath()));
        } catch (const fortunes::ProgramDirectoryUnknown &unknown) {
            showMessageBox(nullptr, applicationTitle,
                           QString(programFolderUnknownTemplate).arg(unknown.reason()), QMessageBox::Warning);
            return std::nullopt;
        }
    }
    source->readAhead(fortunes::FortuneSource::Missing::CreateIt);
    return source;
}

// Shows the window in the middle of its screen, or where the command line places it: a place
// given there is the user's word, and stays.
void showAsAsked(MainWindow &window, const CommandLine &commandLine)
{
    if (commandLine.placesWindow())
        window.show();
    else
        window.showCentred();
    // A title that the toolkit's options gave the window on show is the window's name for a
    // screen reader too: the user hears the window by the title the window manager shows.
    if (const QWindow *const handle = window.windowHandle())
        window.setWindowTitle(handle->title());
}

} // namespace

int runWindow(CommandLine &commandLine)
{
    // The toolkit takes the first thread that asks for its thread data for the main one: this
    // thread asks before the fortune file's reader can, which would otherwise be taken for it
    // (and the application object would then be made outside the main thread).
    (void)QThread::currentThread();
    const std::future<void> platform = prepareThePlatform();
    std::optional<fortunes::FortuneSource> source = sourceBeforeTheToolkit();
    std::optional<HeldStartUpMessages> heldMessages(std::in_place);
    QApplication app(commandLine.argc(), commandLine.argv());
    heldMessages.reset();
    const OutsideDestroyWatch outsideDestroy;
    describeApplication();
    source = sourceOnceTheToolkitIsUp(std::move(source));
    if (!source)
        return EXIT_FAILURE;
    // The window's first font would load the font configuration again if it were not there yet.
    platform.wait();
    fortunes::FortuneTeller teller(*std::move(source));
    MainWindow window(teller);
    if (!window.loadFortunes())
        return EXIT_FAILURE;
    showAsAsked(window, commandLine);
    // An icon given on the command line is the user's word too.
    if (!commandLine.givesIcon())
        addLargerIconsOncePainted(&window);
    return QApplication::exec();
}

} // namespace window
