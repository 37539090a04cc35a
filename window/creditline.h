// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "window/displaybox.h"

namespace window {

/// The line at the foot of the window that says who made the program. Enabled but inert, as
/// the fortune box is, so that a screen reader does not call it unavailable.
class CreditLine : public DisplayBox
{
    Q_OBJECT

public:
    explicit CreditLine(QWidget *parent = nullptr);

    /// Takes the colours of the window's palette, light or dark.
    void followPalette(const QPalette &windowPalette);
};

/// The colour of an active window's border, which the credit line stands on: on a light
/// palette the classic desktop's light grey, on a dark one the window's own colour, a shade
/// lighter, so that the palette's text reads on it either way.
[[nodiscard]] QColor creditLineBackground(const QPalette &palette);

} // namespace window
