// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

// Prints when the window is first mapped (its first expose arrives) and when that expose
// has been painted, on the monotonic clock in nanoseconds, then ends the program. The quit
// is queued behind the paint that the expose starts.
inline void quitAfterFirstExpose(QWidget &widget)
{
    class Watcher : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_seen) {
                m_seen = true;
                mark("mapped");
                QTimer::singleShot(0, QCoreApplication::instance(), [] {
                    mark("painted");
                    QCoreApplication::quit();
                });
            }
            return false;
        }

    private:
        static void mark(const char *what)
        {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        }
        bool m_seen = false;
    };
    widget.winId();
    widget.windowHandle()->installEventFilter(new Watcher(&widget));
}
