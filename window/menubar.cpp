// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/menubar.h"

#include <QApplication>
#include <QMenu>
#include <QProxyStyle>

namespace window {

namespace {

// The application's style in every way but one: Alt alone never takes the keyboard to a
// menu bar. Without it, the bar does not take the keyboard when a menu is closed with
// Escape either.
class NoAltNavigationStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MenuBar::MenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    // A style of the same kind as the application's, which a proxy owns; the bar does not.
    auto *const style = new NoAltNavigationStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    // Set here, the desktop's font is not replaced by the window's own, as the bar's
    // menus, windows of their own, never have it either.
    setFont(QApplication::font(this));
}

QMenu *MenuBar::addMenuNamed(const QString &caption)
{
    QMenu *const menu = addMenu(caption);
    menu->setObjectName(caption);
    menu->setFont(font());
    return menu;
}

} // namespace window
