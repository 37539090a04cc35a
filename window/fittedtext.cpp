// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/fittedtext.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace window {

using namespace Qt::StringLiterals;

namespace {

constexpr QChar ellipsis(u'\u2026');
constexpr qreal pointStep = 0.5;

bool isParagraphBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

// How far the lines of a text reach, laid out as a plain text box lays out its document.
struct Lines
{
    qreal bottom = 0;             // the bottom of the last line laid out
    bool fits = true;             // whether every line ends above the bottom of the area
    qsizetype lastLineStart = -1; // where the last line that fits begins in the text
    qsizetype lastLineEnd = -1;   // and where it ends
};

// How many characters of one paragraph can show in the area at most: as many lines as fit,
// and one more, of the narrowest letters a font has, a fifth of its size wide.
qsizetype mostCharactersShown(const QFont &font, const TextArea &area)
{
    const QFontMetricsF metrics(font);
    const qreal lines = std::ceil(area.size.height() / metrics.lineSpacing()) + 1;
    const qreal perLine = area.size.width() / (0.2 * metrics.height());
    return qsizetype(std::ceil(lines * perLine));
}

// Lays the paragraphs out one line at a time and stops at the first line that would cross
// the bottom of the area, so that a long text costs only the lines that can show. A
// paragraph longer than could ever show is laid out only that far, and counts as not fitting.
Lines layOut(const QString &text, const QFont &font, const TextArea &area)
{
    const qreal width = area.size.width() - 2 * area.margin;
    const qsizetype most = mostCharactersShown(font, area);
    Lines lines;
    lines.bottom = area.margin;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < text.size() && !isParagraphBreak(text[end]))
            ++end;
        const bool sliced = end - start > most;
        QTextLayout layout(text.sliced(start, sliced ? most : end - start), font);
        layout.setCacheEnabled(false);
        layout.setTextOption(area.option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            qreal height = line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
            if (lines.bottom + height > area.size.height()) {
                lines.fits = false;
                layout.endLayout();
                return lines;
            }
            lines.bottom += height;
            lines.lastLineStart = start + line.textStart();
            lines.lastLineEnd = lines.lastLineStart + line.textLength();
        }
        layout.endLayout();
        if (sliced) {
            lines.fits = false;
            return lines;
        }
        if (end == text.size())
            return lines;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
}

bool fitsIn(const QString &text, const QFont &font, const TextArea &area)
{
    return layOut(text, font, area).fits;
}

QFont inSize(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

// The text up to the last line that fits at the smallest size, that line shortened until
// an ellipsis fits after it.
QString cutToFit(const QString &text, const QFont &font, const TextArea &area, const Lines &lines)
{
    if (lines.lastLineEnd < 0)
        return QString(ellipsis);
    const QFontMetricsF metrics(font);
    const qreal width = area.size.width() - 2 * area.margin;
    const qsizetype begin = lines.lastLineStart;
    qsizetype end = lines.lastLineEnd;
    const auto shorten = [&] {
        --end;
        if (end > begin && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
            --end;
    };
    while (end > begin && text[end - 1].isSpace())
        --end;
    while (end > begin && metrics.horizontalAdvance(text.sliced(begin, end - begin) + ellipsis) > width)
        shorten();
    // The metrics are a close guess at how the line breaks; the layout has the last word.
    QString shown = text.first(end) + ellipsis;
    while (end > begin && !fitsIn(shown, font, area)) {
        shorten();
        shown = text.first(end) + ellipsis;
    }
    return shown;
}

// The largest size, by half points from `floorPointSize` up to below `tooLarge`, at which
// `fits` holds, where the floor is known to fit and `tooLarge` not to: the sizes that fit
// lie below those that do not.
template <typename Fits> qreal largestFittingSize(qreal floorPointSize, qreal tooLarge, const Fits &fits)
{
    int fitting = 0;
    int above = int(std::ceil((tooLarge - floorPointSize) / pointStep));
    while (above - fitting > 1) {
        const int middle = (fitting + above) / 2;
        if (fits(floorPointSize + middle * pointStep))
            fitting = middle;
        else
            above = middle;
    }
    return floorPointSize + fitting * pointStep;
}

} // namespace

FittedText fitText(const QString &text, const QFont &font, const TextArea &area, qreal floorPointSize)
{
    const qreal largest = font.pointSizeF();
    if (largest <= floorPointSize || fitsIn(text, font, area))
        return {text, largest, false};

    const QFont smallest = inSize(font, floorPointSize);
    const Lines atFloor = layOut(text, smallest, area);
    if (!atFloor.fits)
        return {cutToFit(text, smallest, area, atFloor), floorPointSize, true};

    // Fits at the floor, not at the top: the largest half point in between that fits.
    const auto fits = [&](qreal size) { return fitsIn(text, inSize(font, size), area); };
    return {text, largestFittingSize(floorPointSize, largest, fits), false};
}

qreal fitLine(const QString &text, const QFont &font, qreal width, qreal floorPointSize)
{
    const auto fits = [&](qreal size) {
        return QFontMetricsF(inSize(font, size)).horizontalAdvance(text) <= width;
    };
    const qreal largest = font.pointSizeF();
    if (largest <= floorPointSize)
        return floorPointSize;
    if (fits(largest))
        return largest;
    if (!fits(floorPointSize))
        return floorPointSize;
    return largestFittingSize(floorPointSize, largest, fits);
}

FittedText fitLineKeepingEnd(const QString &line, qsizetype keptEnd, const QFont &font, qreal width,
                             qreal floorPointSize)
{
    FittedText fitted{line, fitLine(line, font, width, floorPointSize), false};
    const QFontMetricsF metrics(inSize(font, fitted.pointSize));
    if (metrics.horizontalAdvance(line) > width) {
        const QString kept = line.right(keptEnd);
        fitted.text =
            metrics.elidedText(line.chopped(keptEnd), Qt::ElideRight, width - metrics.horizontalAdvance(kept))
            + kept;
        fitted.cut = true;
    }
    return fitted;
}

QString toolTipFor(QStringView saying, const QFont &font, qreal height)
{
    const QFontMetricsF metrics(font);
    // A line broken at a blank keeps the blank, which the tooltip shows at its end.
    const qreal width = qreal(toolTipColumns) * metrics.averageCharWidth() - metrics.horizontalAdvance(u' ');
    const auto mostLines = qMax<qsizetype>(1, qsizetype(height / metrics.lineSpacing()));

    // The saying's own line feeds break its lines too.
    QTextLayout layout(saying.toString().replace(u'\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == mostLines) {
            cut = true;
            break;
        }
        QString shown = saying.sliced(line.textStart(), line.textLength()).toString();
        if (shown.endsWith(u'\n'))
            shown.chop(1);
        lines.append(shown);
    }
    layout.endLayout();
    if (cut) {
        QString &last = lines.last();
        while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width)
            last.chop(last.size() >= 2 && last.back().isLowSurrogate() ? 2 : 1);
        last += ellipsis;
    }
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    return u"<p style=\"white-space:pre\">"_s + lines.join(u"<br/>"_s) + u"</p>"_s;
}

} // namespace window
