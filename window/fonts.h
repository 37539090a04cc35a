// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

class QWidget;

// The fonts of the window, with the stand-ins for those it was designed in.
namespace window {

/// "MS Sans Serif", or a font of its kind: the window's own font.
[[nodiscard]] QFont windowFont(qreal pointSize, bool bold = false);
/// Arial, or one of the fonts made to its measure, in 18 pt, with FreeSans for the symbols
/// of control characters, which those fonts lack, and Noto Color Emoji for emoji.
[[nodiscard]] QFont fortuneFont();
/// The clock line's font: the window's, in 13.5 pt.
[[nodiscard]] QFont clockFont();
/// Shows a control in `font` at `pointSize`; a font already in that size is left alone, so
/// that the control is not laid out again for nothing.
void showInSize(QWidget *control, QFont font, qreal pointSize);

} // namespace window
