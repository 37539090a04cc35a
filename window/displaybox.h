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
    // The box keeps its text as it was fitted: the wheel neither scrolls nor zooms it, and
    // the zoom keys do nothing.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace window
