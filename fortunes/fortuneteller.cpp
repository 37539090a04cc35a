// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortuneteller.h"

#include "fortunes/fortunefile.h"

namespace fortunes {

FortuneTeller::FortuneTeller(NativePath programDirectory, RandomSource random)
    : m_programDirectory(std::move(programDirectory))
    , m_random(std::move(random))
{}

Outcome FortuneTeller::loadFortunes()
{
    return loadFortunes(readFortunes(m_programDirectory));
}

Outcome FortuneTeller::loadFortunes(FortuneLines lines)
{
    // Nothing here throws: the draw's own refill catches what its load throws.
    m_lastLoadSize = lines.size();
    m_pool.append(std::move(lines).takeParts());
    if (m_lastLoadSize == 0)
        return {Outcome::Show::Nothing, QString(), true};
    return draw(Draw::AfterLoad);
}

Outcome FortuneTeller::drawFortune()
{
    return draw(Draw::OnPress);
}

Outcome FortuneTeller::draw(Draw when)
{
    const qsizetype count = m_pool.count();
    if (count == 0)
        return {Outcome::Show::NoFortunes, QString(), false};

    const qsizetype index = drawIndex(m_random(), count - 1);
    Outcome drawn{Outcome::Show::Saying, m_pool.at(index, sayingLimit + 1), false};

    // The load of a file of a single line keeps its one saying in the pool: taking it out
    // here would start a refill that draws it, empties the pool again and refills, without
    // end. The next press takes it out instead, and so reads the file again.
    const bool oneLineLoad = m_lastLoadSize == 1;
    if (when == Draw::AfterLoad && oneLineLoad)
        return drawn;

    m_pool.removeAt(index);
    if (m_pool.count() != 0)
        return drawn;

    // The refill draws the first saying of the next round, which the end of this one
    // stands over. A refill that cannot read the file leaves the pool empty, and the next
    // press says there are no fortunes. A file that had one line and still has one shows
    // that line at every press: it has no round to end.
    const std::optional<Outcome> refilled = refill();
    if (oneLineLoad && refilled && m_lastLoadSize == 1)
        return *refilled;
    return {Outcome::Show::EndOfCycle, QString(), refilled && refilled->beep};
}

std::optional<Outcome> FortuneTeller::refill()
{
    try {
        return loadFortunes();
    } catch (const FortuneFileError &) {
        return std::nullopt;
    }
}

} // namespace fortunes
