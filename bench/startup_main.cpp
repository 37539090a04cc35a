// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// The real window, started as the program starts it, ending after its first expose.
#include "bench/firstexpose.h"

#include "window/application.h"
#include "window/objectnames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Watches for the main window's first show, as the start-up makes and shows it, and from
// then on for its first expose.
class MainWindowWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == window::objectNames::mainWindow) {
            if (auto *const widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow()) {
                QCoreApplication::instance()->removeEventFilter(this);
                quitAfterFirstExpose(*widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs as the start-up makes the application object, before the window exists.
void watchForTheMainWindow()
{
    QCoreApplication *const application = QCoreApplication::instance();
    application->installEventFilter(new MainWindowWatch(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheMainWindow)

int main(int argc, char *argv[])
{
    window::CommandLine commandLine(argc, argv);
    return window::runWindow(commandLine);
}
