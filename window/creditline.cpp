// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/creditline.h"

#include "window/objectnames.h"
#include "window/texts.h"

namespace window {

// Fills a display box with the fixed credit text; its colours come only with followPalette, which
// reads the palette's Active group so that they do not depend on the window's focus.
QColor creditLineBackground(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // A window grey of 48 counts as dark and becomes 60.
    return window.lightness() >= 128 ? QColor(212, 208, 200) : window.lighter(125);
}

CreditLine::CreditLine(QWidget *parent)
    : DisplayBox(parent)
{
    setObjectName(objectNames::creditLine);
    setPlainText(creditText);
    setAccessibleName(creditLineName);
}

void CreditLine::followPalette(const QPalette &windowPalette)
{
    setColours(creditLineBackground(windowPalette), windowPalette.color(QPalette::Active, QPalette::Text));
}

} // namespace window
