// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace window {

/// A text box that shows text and takes no input: read-only, out of the way of the focus and
/// of the mouse, with no menu, centred, wrapping at words, with no scroll bars, neither
/// zooming nor scrolling with the wheel, and in the same colours whether enabled or not.
class DisplayBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DisplayBox(QWidget *parent = nullptr);

    /// Shows the text in `text` on `base`; without a text colour it keeps the system's.
    void setColours(const QColor &base, const QColor &text = QColor());

protected:
    // The box keeps its text as it was fitted: the wheel, which reaches it under the mouse,
    // neither scrolls nor zooms it. Keys do not reach it, as it never has the focus, and a
    // box that takes no input does not zoom on them anyway.
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace window
