// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

class QPlainTextEdit;

namespace window {

/// Makes a text box one that shows text and takes no input: read-only, out of the way of
/// the focus and of the mouse, with no menu, centred, wrapping at words, with no scroll
/// bars, neither zooming nor scrolling with the wheel, and in the same colours whether
/// enabled or not. Without a text colour it keeps the system's.
void setUpDisplayBox(QPlainTextEdit *box, const QColor &base, const QColor &text);

/// The colour of an active window's border, which the credit line stands on: on a light
/// palette the classic desktop's light grey, on a dark one the window's own colour, a shade
/// lighter, so that the palette's text reads on it either way.
[[nodiscard]] QColor creditLineBackground(const QPalette &palette);

} // namespace window
