// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortuneteller.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortunetext.h"
#include "fortunes/texts.h"

namespace fortunes {

FortuneTeller::FortuneTeller(FortuneWindow &window, NativePath programDirectory, RandomSource random)
    : m_window(window)
    , m_programDirectory(std::move(programDirectory))
    , m_random(std::move(random))
{}

void FortuneTeller::LoadFortunes()
{
    LoadFortunes(readFortunes(m_programDirectory));
}

void FortuneTeller::LoadFortunes(FortuneLines lines)
{
    // Nothing here throws: the draw's own refill catches what its load throws.
    m_lastLoadSize = lines.size();
    m_window.appendLines(std::move(lines));

    if (m_lastLoadSize == 0)
        m_window.beep();
    else
        draw(Draw::AfterLoad);
}

void FortuneTeller::DrawFortune()
{
    draw(Draw::OnPress);
}

void FortuneTeller::draw(Draw when)
{
    const qsizetype count = m_window.poolCount();
    if (count == 0) {
        m_window.messageBox(noFortunesCaption, noFortunesText, MessageIcon::Exclamation);
        return;
    }

    const qsizetype index = drawIndex(m_random(), count - 1);
    // One character past what is shown tells displayForm that the saying goes on.
    m_window.setFortuneText(displayForm(m_window.itemText(index, displayLimit + 1)));

    // The load of a file of a single line keeps its one saying in the pool: taking it out
    // here would start a refill that draws it, empties the pool again and refills, without
    // end. The next press takes it out instead, and so reads the file again.
    const bool oneLineLoad = m_lastLoadSize == 1;
    if (when == Draw::AfterLoad && oneLineLoad)
        return;

    m_window.remove(index);
    if (m_window.poolCount() == 0) {
        // A refill that cannot read the file leaves the pool empty, and the next press says
        // there are no fortunes. A file that had one line and still has one shows that line
        // at every press: it has no round to end.
        const bool refilled = refill();
        const bool stillOneLine = oneLineLoad && refilled && m_lastLoadSize == 1;
        if (!stillOneLine)
            m_window.setFortuneText(endOfCycleText);
    }
}

bool FortuneTeller::refill()
{
    try {
        LoadFortunes();
        return true;
    } catch (const FortuneFileError &) {
        return false;
    }
}

} // namespace fortunes
