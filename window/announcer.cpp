// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QTimer>

namespace window {

namespace {

class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Announcer *>(widget())->text() : QString();
    }
};

// The toolkit asks every factory for each class of an object, the most derived first.
QAccessibleInterface *accessibleAnnouncer(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(Announcer::staticMetaObject.className()))
        return new AccessibleAnnouncer(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *focused, QWidget *parent)
    : QWidget(parent)
    , m_focused(focused)
{
    // The factory serves every announcer there will be, so it is installed with the first:
    // a function-local static is initialised once. Qt 6.8 and later speak a new saying with
    // the toolkit's own announcement and the notification never comes up there, but it stays
    // the same object in the accessibility tree on every version.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(accessibleAnnouncer);
        return true;
    }();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    focused->installEventFilter(this);
#endif
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // Once the focus has gone, to a box or to another window, the control is given the
    // saying on show, which a screen reader then reads with it when the focus comes back. A
    // menu's popup takes the focus only for a moment and gives it back.
    if (watched == m_focused && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (!m_focused->hasFocus())
                m_focused->setAccessibleDescription(m_text);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    if (!window()->isVisible()) {
        // Read with the focused control when the window comes up.
        m_focused->setAccessibleDescription(text);
        return;
    }
    if (m_due)
        return;
    m_due = true;
    // A press that ends a round draws a saying of the refill unseen and then shows the
    // end-of-round text: only what is on show when the press is done is spoken.
    QTimer::singleShot(0, this, &Announcer::speak);
}

void Announcer::speak()
{
    m_due = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Every screen reader speaks the toolkit's announcement. A changed description of the
    // focused control is spoken by some (Orca 48) and not by others when it is much like the
    // one before (Orca 51), so the description does not change with the saying while the
    // control has the focus: it is let go, and the saying comes back to it once the focus
    // has gone (eventFilter). Without the focus, it is read with the control when that
    // comes back.
    if (!m_focused->hasFocus())
        m_focused->setAccessibleDescription(m_text);
    else if (!m_focused->accessibleDescription().isEmpty())
        m_focused->setAccessibleDescription(QString());
    QAccessibleAnnouncementEvent event(m_focused, m_text);
    QAccessible::updateAccessibility(&event);
#else
    m_focused->setAccessibleDescription(m_text);
    // A notification is spoken when it comes up: down first, then up with the new text.
    hide();
    show();
#endif
}

} // namespace window
