// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace window {

/// Tells a screen reader what has just changed, without taking the focus from where it is
/// and without showing anything: to the accessibility tree it is a notification, which a
/// screen reader speaks as it comes up; on the screen it takes no room and draws nothing.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    /// Has `text` spoken once control is back in the event loop: the notification goes down
    /// and comes up again with it. Of texts announced in one go, only the last is spoken.
    void announce(const QString &text);
    /// What was last announced.
    [[nodiscard]] const QString &text() const { return m_text; }

private:
    QString m_text;
    bool m_due = false;
};

} // namespace window
