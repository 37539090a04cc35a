// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

namespace window {

using namespace Qt::StringLiterals;

namespace {

// Whether a font family is installed, from one look at the font database.
bool isInstalled(QStringView family)
{
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

// The first of these families that is installed serves; when none is, the desktop's own
// sans-serif does. Asking the font system for a missing family would have it search for a
// stand-in for every font, which costs the start-up more than the rest of the window.
QString installedFamily(std::initializer_list<QStringView> families)
{
    for (const QStringView family : families) {
        if (isInstalled(family))
            return family.toString();
    }
    static const QString desktop = QFontInfo(QGuiApplication::font()).family();
    return desktop;
}

QFont sansFont(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont windowFont(qreal pointSize, bool bold)
{
    static const QString family = installedFamily({u"MS Sans Serif", u"Microsoft Sans Serif"});
    return sansFont(family, pointSize, bold);
}

QFont fortuneFont()
{
    static const QString family = installedFamily({u"Arial", u"Liberation Sans", u"Arimo"});
    static const QStringList families = [] {
        QStringList list{family};
        // Ahead of the fonts the toolkit would fall back on, some of which (DejaVu Sans) draw
        // emoji in one colour, as outlines.
        for (const QStringView extra : {u"FreeSans", u"Noto Color Emoji"}) {
            if (isInstalled(extra))
                list += extra.toString();
        }
        return list;
    }();
    QFont font = sansFont(family, 18);
    font.setFamilies(families);
    return font;
}

QFont clockFont()
{
    return windowFont(13.5);
}

void showInSize(QWidget *control, QFont font, qreal pointSize)
{
    if (control->font().pointSizeF() == pointSize)
        return;
    font.setPointSizeF(pointSize);
    control->setFont(font);
}

} // namespace window
