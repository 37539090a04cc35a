// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace window {

/// Tells a screen reader of the saying on show: the focused control's description carries it,
/// and each new one is spoken as it comes (an announcement from Qt 6.8, before that a
/// notification of this widget, which takes no room and draws nothing).
class Announcer : public QWidget
{
    Q_OBJECT

public:
    /// `focused` is the control whose description carries the text.
    Announcer(QWidget *focused, QWidget *parent);

    /// Makes `text` the saying on show and, once the window is on show, has it spoken once
    /// control is back in the event loop. Of texts announced in one go, only the last is spoken.
    void announce(const QString &text);
    /// What was last announced.
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void speak();

    QWidget *m_focused;
    QString m_text;
    bool m_due = false;
};

} // namespace window
