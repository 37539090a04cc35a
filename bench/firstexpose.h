#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Ends the program once the window has been exposed and painted for the first time:
// the quit is queued behind the paint that the expose event starts.
inline void quitAfterFirstExpose(QWidget &widget)
{
    class Watcher : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            return false;
        }
    };
    widget.winId();
    widget.windowHandle()->installEventFilter(new Watcher(&widget));
}
