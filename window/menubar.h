// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QMenuBar>

namespace window {

/// The window's menu bar. A tap of Alt, or a menu closed with Escape, leaves the keyboard on
/// the window's button: some styles (Fusion among them) would move it to the bar without
/// showing it there, and the next presses of Enter would open "File" and choose "Exit"
/// unseen. The bar and its menus share the desktop's menu font, in one size.
class MenuBar : public QMenuBar
{
public:
    explicit MenuBar(QWidget *parent = nullptr);

    /// A menu of the bar, in the bar's font.
    QMenu *addMenuNamed(const QString &caption);
};

} // namespace window
