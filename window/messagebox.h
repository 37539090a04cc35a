// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

namespace window {

/// The window's message box. While its owner is not on show yet it is centred on the
/// screen: centred on its owner, it would sit where the unshown window happens to be. A
/// screen reader reads its text with its OK button, every time it comes up.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
};

/// Shows a box with a caption, a plain text, an optional warning icon and an OK button,
/// owned by `owner` or by no window, and returns once it is dismissed. The owner keeps the
/// box, and shows the same box when the same text comes up again.
void showMessageBox(QWidget *owner, const QString &caption, const QString &text, QMessageBox::Icon icon);

} // namespace window
