// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/placement.h"

#include "window/firstexpose.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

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

void centreOnScreenOnceFramed(QWidget *window)
{
    window->winId();
    centreOnScreen(window);
    whenFirstExposed(window, [window] { centreOnScreen(window); });
}

} // namespace window
