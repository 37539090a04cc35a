// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/displaybox.h"

#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>

namespace window {

// Strips a plain text editor down to a passive display: the constructor sets that up once, and
// setColours can recolour it at any time.
DisplayBox::DisplayBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This is a copy, so it must be set back below. A word wider than the box is broken, as no
    // scroll bar could reveal its end.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
}

void DisplayBox::setColours(const QColor &base, const QColor &text)
{
    QPalette colours = palette();
    // An invalid colour stands for the box's present Active one, which then goes to all three
    // groups.
    const QColor textColour = text.isValid() ? text : colours.color(QPalette::Active, QPalette::Text);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, base);
        colours.setColor(group, QPalette::Text, textColour);
    }
    setPalette(colours);
}

void DisplayBox::wheelEvent(QWheelEvent *event)
{
    // Once accepted, the event does not go on to the parent widget.
    event->accept();
}

} // namespace window
