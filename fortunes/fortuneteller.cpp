// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortuneteller.h"

namespace fortunes {

FortuneTeller::FortuneTeller(FortuneSource source, RandomSource random)
    : m_source(std::move(source))
    , m_random(std::move(random))
{}

Outcome FortuneTeller::loadFortunes()
{
    return load(m_source.read());
}

Outcome FortuneTeller::load(FortuneLines lines)
{
    m_lastLoadSize = lines.size();
    m_pool.fill(std::move(lines).takeParts());
    if (m_lastLoadSize == 0)
        return {Outcome::Show::Nothing, QString(), true};
    return draw(Draw::AfterLoad);
}

Outcome FortuneTeller::drawFortune()
{
    if (m_refilling) {
        ++m_waitingPresses;
        return {};
    }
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

    // The round ends at once; the refill, once read, draws the first saying of the next
    // round, which the end of this one stands over. A file that had one line has no round
    // to end: what shows depends on what the file holds now, so nothing shows until then.
    m_refilling = true;
    m_refillingOneLine = oneLineLoad;
    if (oneLineLoad)
        return {Outcome::Show::Nothing, QString(), false, true};
    return {Outcome::Show::EndOfRound, QString(), false, true};
}

QList<Outcome> FortuneTeller::refilled(std::optional<FortuneLines> lines)
{
    QList<Outcome> outcomes;
    if (!m_refilling)
        return outcomes;
    m_refilling = false;

    // A refill that could not read the file leaves the pool empty, and the next press says
    // there are no fortunes. A file that had one line and still has one shows that line: a
    // press on it shows its saying at every press.
    Outcome refill;
    if (lines) {
        const Outcome loaded = load(*std::move(lines));
        refill.beep = loaded.beep;
        if (m_refillingOneLine && m_lastLoadSize == 1)
            refill = loaded;
    }
    if (m_refillingOneLine && refill.show != Outcome::Show::Saying)
        refill.show = Outcome::Show::EndOfRound;
    outcomes.append(refill);

    while (m_waitingPresses > 0 && !m_refilling) {
        --m_waitingPresses;
        outcomes.append(draw(Draw::OnPress));
    }
    return outcomes;
}

} // namespace fortunes
