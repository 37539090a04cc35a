// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortuneteller.h"

#include "fortunes/fortunefile.h"

#include <QLocale>

#include <cmath>

namespace fortunes {

namespace {

// NUL, ESC, BEL and the like would show as empty boxes, and a NUL ends the text for a
// screen reader: each shows as its picture from the Control Pictures block instead.
void showControlCharacters(QString &text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F)
            c = QChar(u == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + u));
    }
}

} // namespace

QString displayForm(const QString &fortune)
{
    QStringView shown(fortune);
    const bool cut = shown.size() > displayLimit;
    if (cut) {
        shown = shown.first(displayLimit);
        if (shown.back().isHighSurrogate())
            shown.chop(1);
    }
    QString text = QLocale().toUpper(shown.toString());
    showControlCharacters(text);
    if (cut)
        text += u'\u2026';
    return QStringLiteral("\r\n\r\n\r\n") + text;
}

qsizetype drawIndex(double r, qsizetype last)
{
    // Halves go to the even neighbour, so the first and last items come up half as
    // often as the others: with three items the odds are 1 : 2 : 1.
    const double x = r * double(last);
    const double below = std::floor(x);
    const double fraction = x - below;
    auto index = qsizetype(below);
    if (fraction > 0.5 || (fraction == 0.5 && index % 2 != 0))
        ++index;
    return index;
}

FortuneTeller::FortuneTeller(FortuneWindow &window, QString programDirectory, RandomSource random)
    : m_window(window)
    , m_programDirectory(std::move(programDirectory))
    , m_random(std::move(random))
{}

void FortuneTeller::LoadFortunes()
{
    const QString path = fortuneFilePath(m_programDirectory);
    ensureFortuneFileExists(path);
    FortuneLines lines = readFortuneFile(path);
    // Nothing from here on can fail: the draw's own refill catches what its load throws.
    m_lastLoadSize = lines.size();
    m_window.appendLines(std::move(lines));

    if (m_lastLoadSize == 0)
        m_window.beep();
    else
        DrawFortune();
}

void FortuneTeller::DrawFortune()
{
    const qsizetype count = m_window.poolCount();
    if (count == 0) {
        m_window.messageBox(noFortunesCaption, noFortunesText, MessageIcon::Exclamation);
        return;
    }

    const qsizetype index = drawIndex(m_random(), count - 1);
    m_window.setFortuneText(displayForm(m_window.itemText(index)));

    // A file of a single line keeps its one fortune in the pool: taking it out would start
    // a refill that draws it, empties the pool again and refills, without end.
    if (count == 1 && m_lastLoadSize == 1)
        return;

    m_window.remove(index);
    if (m_window.poolCount() == 0) {
        try {
            LoadFortunes();
        } catch (const FortuneFileError &) {
            // The pool stays empty, and the next press says there are no fortunes.
        }
        m_window.setFortuneText(endOfCycleText);
    }
}

} // namespace fortunes
