// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace window {

void centreOnScreen(QWidget *window)
{
    // The widget's own idea of its frame is kept from its first move, and a window manager
    // may not have framed the window by then: the window system's is the one to go by.
    QWindow *const handle = window->windowHandle();
    const QScreen *const screen = window->screen();
    if (!handle || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = handle->geometry().size().grownBy(handle->frameMargins());
    QPoint topLeft = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, available).topLeft();
    topLeft.setX(qMax(topLeft.x(), available.left()));
    topLeft.setY(qMax(topLeft.y(), available.top()));
    if (topLeft != handle->framePosition())
        handle->setFramePosition(topLeft);
}

void whenFirstExposed(QWidget *window, std::function<void()> action)
{
    class FirstExpose : public QObject
    {
    public:
        FirstExpose(QWidget *window, std::function<void()> action)
            : QObject(window)
            , m_action(std::move(action))
        {}

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                m_action();
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_action;
    };
    window->winId();
    window->windowHandle()->installEventFilter(new FirstExpose(window, std::move(action)));
}

void centreOnScreenOnceFramed(QWidget *window)
{
    window->winId();
    centreOnScreen(window);
    whenFirstExposed(window, [window] { centreOnScreen(window); });
}

} // namespace window
