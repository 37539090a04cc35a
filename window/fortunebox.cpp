// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/fortunebox.h"

#include "window/boxtext.h"
#include "window/fittedtext.h"
#include "window/fonts.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QCursor>
#include <QScreen>
#include <QTextCursor>
#include <QToolTip>

namespace window {

namespace {

// A saying that does not fit the box at its own size shrinks down to this size, still easy
// to read; a longer one is cut there, and its tooltip shows the rest.
constexpr qreal floorPointSize = 9;
// What a tooltip leaves of the screen's height, in pixels, for its own frame and for room.
constexpr int toolTipScreenMargin = 64;

} // namespace

FortuneBox::FortuneBox(QWidget *parent)
    : DisplayBox(parent)
{
    setObjectName(objectNames::fortuneBox);
    setColours(QColor(0, 255, 255), QColor(0, 0, 192));
    setFont(fortuneFont());
    setAccessibleName(fortuneBoxName);
}

void FortuneBox::showSaying(const QString &saying, bool goesOn)
{
    display(sayingInBox(saying, goesOn));
}

void FortuneBox::showText(const QString &text)
{
    display(textInBox(text));
}

void FortuneBox::display(const BoxText &box)
{
    const bool cut = showFitted(box.text);
    showSayingInToolTip(box.saying, cut);
    emit textShown(box.saying);
}

bool FortuneBox::showFitted(const QString &text)
{
    const TextArea area{QSizeF(contentsRect().size()), document()->documentMargin(),
                        document()->defaultTextOption()};
    const QFont font = fortuneFont();
    const FittedText fitted = fitText(text, font, area, floorPointSize);
    showInSize(this, font, fitted.pointSize);
    // Through a cursor: QTextDocument::setPlainText keeps some memory on every call, which
    // adds up to megabytes over a long session of presses.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(fitted.text);
    return fitted.cut;
}

void FortuneBox::showSayingInToolTip(const QString &saying, bool cut)
{
    // A tooltip of reading size, and never taller than the screen.
    const qreal toolTipHeight = screen()->availableGeometry().height() - toolTipScreenMargin;
    setToolTip(cut ? toolTipFor(saying, QToolTip::font(), toolTipHeight) : QString());
    // A tooltip up over the box belongs to the saying before: it goes, or shows this one.
    if (QToolTip::isVisible() && viewport()->underMouse()) {
        if (cut)
            QToolTip::showText(QCursor::pos(), toolTip(), viewport());
        else
            QToolTip::hideText();
    }
}

} // namespace window
