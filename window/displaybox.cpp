// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/displaybox.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace window {

QColor creditLineBackground(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    return window.lightness() >= 128 ? QColor(212, 208, 200) : window.lighter(125);
}

void setUpDisplayBox(QPlainTextEdit *box, const QColor &base, const QColor &text)
{
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    QPalette palette = box->palette();
    const QColor textColour = text.isValid() ? text : palette.color(QPalette::Active, QPalette::Text);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, textColour);
    }
    box->setPalette(palette);
}

} // namespace window
