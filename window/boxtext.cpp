// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/boxtext.h"

#include <QLocale>

namespace window {

namespace {

constexpr QChar ellipsis(u'\u2026');

// NUL, ESC, BEL and the like would show as empty boxes, and a NUL ends the text for a
// screen reader: each shows as its picture from the Control Pictures block instead. The C1
// controls, which the bytes that Windows-1252 leaves undefined become, have no pictures:
// they show as the replacement character.
void showControlCharacters(QString &text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F)
            c = QChar(u == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + u));
        else if (u >= 0x80 && u < 0xA0)
            c = QChar(char16_t(0xFFFD));
    }
}

// The saying as the tooltip and a screen reader are given it: no more than the tooltip holds,
// ending in an ellipsis where it goes on.
QString upToTheToolTipLimit(QStringView saying)
{
    const QStringView start = startOf(saying, toolTipLimit);
    return start.size() == saying.size() ? saying.toString() : start.toString() + ellipsis;
}

} // namespace

QStringView startOf(QStringView text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    text.truncate(maxLength);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

BoxText sayingInBox(const QString &saying, bool goesOn)
{
    QString shown = QLocale().toUpper(saying);
    showControlCharacters(shown);
    if (goesOn)
        shown += ellipsis;
    // Three line breaks put the saying on the fourth line of the box.
    return {QStringLiteral("\r\n\r\n\r\n") + shown, upToTheToolTipLimit(shown)};
}

BoxText textInBox(const QString &text)
{
    return {text, upToTheToolTipLimit(text)};
}

} // namespace window
