// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "window/displaybox.h"

namespace window {

struct BoxText;

/// The box that shows the saying: in capitals on its fourth line, at the largest size at
/// which it fits, with the whole saying in a tooltip where it shows cut.
class FortuneBox : public DisplayBox
{
    Q_OBJECT

public:
    explicit FortuneBox(QWidget *parent = nullptr);

    /// Shows a saying that was drawn.
    void showSaying(const QString &saying, bool goesOn);
    /// Shows a text as it is, such as the end of a round.
    void showText(const QString &text);

signals:
    /// A new text is on show, a saying or the end of a round, as a tooltip and a screen
    /// reader are given it.
    void textShown(const QString &text);

private:
    void display(const BoxText &box);
    /// Shows the box's text at the largest size it fits; false when it is cut even at the
    /// smallest.
    [[nodiscard]] bool showFitted(const QString &text);
    /// Gives the box the whole saying as its tooltip where the box shows it cut, and no
    /// tooltip where it shows all of it.
    void showSayingInToolTip(const QString &saying, bool cut);
};

} // namespace window
