// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/firstexpose.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace window {

// A filter on the widget's native window waits for an expose event that finds it exposed, then
// runs the action and retires; the widget owns it meanwhile.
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
                // Removed first, so that an expose event during the action cannot run it again.
                watched->removeEventFilter(this);
                m_action();
                // Deferred, because this object's own eventFilter is still running.
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_action;
    };
    // Forces the native window into being; until then windowHandle() can be null.
    window->winId();
    window->windowHandle()->installEventFilter(new FirstExpose(window, std::move(action)));
}

} // namespace window
