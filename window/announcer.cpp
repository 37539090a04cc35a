// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
}

void Announcer::tell(const QString &text)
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
    // A press that ends a cycle draws a saying of the refill unseen and then shows the
    // end-of-cycle text: only what is on show when the press is done is spoken.
    QTimer::singleShot(0, this, &Announcer::speak);
}

void Announcer::speak()
{
    m_due = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The screen reader speaks a changed description itself; the same text again is no change.
    if (m_focused->accessibleDescription() == m_text) {
        QAccessibleAnnouncementEvent event(m_focused, m_text);
        QAccessible::updateAccessibility(&event);
        return;
    }
#endif
    m_focused->setAccessibleDescription(m_text);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // A notification is spoken when it comes up: down first, then up with the new text.
    hide();
    show();
#endif
}

} // namespace window
