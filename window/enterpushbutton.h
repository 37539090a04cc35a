// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace window {

/// A push button that Enter presses too, as Space does: it is the window's only control
/// that takes the focus, so Enter has nothing else to mean.
class EnterPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace window
