// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

// Where the last line of a text box's document ends, as the box itself laid it out, from
// the top of its viewport.
inline qreal bottomOfLastLine(QPlainTextEdit *box)
{
    QTextDocument *const document = box->document();
    qreal bottom = document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        bottom += document->documentLayout()->blockBoundingRect(block).height();
    return bottom - document->documentMargin(); // the last block's rectangle holds the bottom margin
}
