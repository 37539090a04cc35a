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

QAccessibleInterface *accessibleAnnouncer(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("window::Announcer"))
        return new AccessibleAnnouncer(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleAnnouncer), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    if (m_due)
        return;
    m_due = true;
    // A press that ends a cycle draws a saying of the refill unseen and then shows the
    // end-of-cycle text: only what is on show when the press is done is spoken.
    QTimer::singleShot(0, this, [this] {
        m_due = false;
        // A notification is spoken when it comes up: down first, then up with the new text.
        hide();
        show();
    });
}

} // namespace window
