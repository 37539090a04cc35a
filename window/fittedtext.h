// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextOption>

namespace window {

/// Where a text box lays out its text: the size inside its frame, the document's margin
/// and the options its lines are broken and aligned by.
struct TextArea
{
    QSizeF size;
    qreal margin = 4;
    QTextOption option;
};

/// What a text box shows of a text that has to fit it whole.
struct FittedText
{
    QString text;        // the text itself, or as much of it as fits, then "…"
    qreal pointSize = 0; // the font size it is shown in
    bool cut = false;    // whether the text did not fit even at the smallest size
};

/// Fits `text` into `area`: in `font`'s own size when it fits, else in the largest smaller
/// size, by half points, down to `floorPointSize`; below that, as many whole lines as fit,
/// the last one ending in "…". A box breaks paragraphs at CR LF, CR, LF and U+2029, as the
/// text does here. Only the lines that can show are laid out, however long the text.
[[nodiscard]] FittedText fitText(const QString &text, const QFont &font, const TextArea &area,
                                 qreal floorPointSize);

/// The largest size, by half points from `font`'s own down to `floorPointSize`, at which
/// `text` fits on one line of `width`; the floor when none does.
[[nodiscard]] qreal fitLine(const QString &text, const QFont &font, qreal width, qreal floorPointSize);

/// A line fitted to `width` as fitLine fits it; one too long even at the floor gives way
/// before its last `keptEnd` characters, which always show whole (the clock line's week).
[[nodiscard]] FittedText fitLineKeepingEnd(const QString &line, qsizetype keptEnd, const QFont &font,
                                           qreal width, qreal floorPointSize);

/// How wide a tooltip of a saying may be, in characters of its font: a line of reading size.
inline constexpr qsizetype toolTipColumns = 60;

/// The tooltip of a saying cut short, as `BoxText::saying` gives it: in lines no wider
/// than toolTipColumns characters of `font` and no more of them than `height` holds, the
/// last ending in "…" where the saying goes on. Rich text, which shows the lines as
/// they are laid out here, with the saying escaped in it.
[[nodiscard]] QString toolTipFor(QStringView saying, const QFont &font, qreal height);

} // namespace window
