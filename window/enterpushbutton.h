// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QPushButton>
#include <QSet>

namespace window {

/// A push button that Enter presses too, as Space does: it is the window's only control
/// that takes the focus, so Enter has nothing else to mean. A key held down presses it once,
/// however the window system repeats the key.
class EnterPushButton : public QPushButton
{
public:
    explicit EnterPushButton(const QString &text, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    /// Whether a press only repeats a key still held: the toolkit says so, or no release has
    /// come since the last press, or the release came at the very time of this press, as X
    /// sends a repeat, which the toolkit does not always mark.
    [[nodiscard]] bool repeatsAHeldKey(const QKeyEvent *press) const;
    void notePress(const QKeyEvent *press);
    void noteRelease(const QKeyEvent *release);

    // The keys that press the button, down now, with the time each was last let go; a key
    // event to any of the program's widgets counts, as a box may take a key's release.
    QSet<int> m_down;
    QHash<int, quint64> m_releasedAt;
};

} // namespace window
