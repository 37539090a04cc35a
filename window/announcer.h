// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace window {

/// Announces the saying on show to a screen reader, with the control that has the focus: its
/// description carries the saying, which a screen reader reads with it when the focus comes
/// to it. Once the window is up, each new saying is spoken as it comes: with the toolkit's
/// announcement on Qt 6.8 and later, the description taking the saying again once the focus
/// has gone; on older systems the description changes with it and a notification, which a
/// screen reader speaks as it comes up, carries it. To the accessibility tree it is that
/// notification; on the screen it takes no room and draws nothing.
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
