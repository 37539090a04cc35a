// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortuneteller.h"

#include "fortunes/readahead.h"

namespace fortunes {

FortuneTeller::FortuneTeller(FortuneSource source, RandomSource random, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_random(std::move(random))
{}

FortuneTeller::~FortuneTeller()
{
    m_refillRead.reset();
}

void FortuneTeller::loadFortunes()
{
    if (const std::optional<Saying> saying = load(m_source.read()))
        emit sayingDrawn(saying->text, saying->goesOn);
}

std::optional<Saying> FortuneTeller::load(FortuneLines lines)
{
    m_lastLoadSize = lines.size();
    m_pool.fill(std::move(lines).takeParts());
    if (m_lastLoadSize == 0) {
        emit nothingLoaded();
        return std::nullopt;
    }
    // The load of a file of a single line keeps its one saying in the pool: taking it out
    // here would start a refill that draws it, empties the pool again and refills, without
    // end. The next press takes it out instead, and so reads the file again.
    return drawSaying(m_lastLoadSize > 1);
}

Saying FortuneTeller::drawSaying(bool takeOut)
{
    const qsizetype index = drawIndex(m_random(), m_pool.count() - 1);
    // One character more than the limit tells whether the saying goes on.
    Saying saying{m_pool.at(index, sayingLimit + 1), false};
    if (takeOut)
        m_pool.removeAt(index);
    if (saying.text.size() > sayingLimit) {
        saying.goesOn = true;
        saying.text.truncate(sayingLimit);
        if (saying.text.back().isHighSurrogate())
            saying.text.chop(1);
    }
    return saying;
}

void FortuneTeller::drawFortune()
{
    if (refilling() || m_holds > 0 || m_answering) {
        ++m_waitingPresses;
        answer();
        return;
    }
    draw();
}

void FortuneTeller::draw()
{
    if (m_pool.count() == 0) {
        emit noFortunes();
        return;
    }
    const Saying saying = drawSaying(true);
    if (m_pool.count() != 0) {
        emit sayingDrawn(saying.text, saying.goesOn);
        return;
    }
    // The round ends at once; the refill, once read, draws the first saying of the next
    // round, which the end of this one stands over. A file that had one line has no round
    // to end: what shows depends on what the file holds now, so nothing shows until then.
    m_refillingOneLine = m_lastLoadSize == 1;
    startRefill();
    if (!m_refillingOneLine)
        emit roundEnded();
}

void FortuneTeller::startRefill()
{
    m_refillRead = std::make_unique<RefillRead>(
        m_source.programDirectory(), this,
        [this](std::optional<FortuneLines> lines) { refillRead(std::move(lines)); });
}

void FortuneTeller::refillRead(std::optional<FortuneLines> lines)
{
    m_refillRead.reset();
    m_readForRefill.emplace(std::move(lines));
    answer();
}

void FortuneTeller::hold()
{
    ++m_holds;
}

void FortuneTeller::letGo()
{
    if (m_holds == 0)
        return;
    --m_holds;
    if (m_holds == 0)
        answer();
}

void FortuneTeller::answer()
{
    if (m_holds > 0 || m_answering)
        return;
    m_answering = true;
    // Each signal may open a box, which holds the teller; what is left waits for it.
    if (std::optional<std::optional<FortuneLines>> taken = std::exchange(m_readForRefill, std::nullopt)) {
        std::optional<FortuneLines> lines = std::move(*taken);
        // A refill that could not read the file leaves the pool empty, and the next press
        // says there are no fortunes. A file that had one line and still has one shows that
        // line: a press on it shows its saying at every press.
        const std::optional<Saying> saying = lines ? load(*std::move(lines)) : std::nullopt;
        if (m_refillingOneLine) {
            if (saying && m_lastLoadSize == 1)
                emit sayingDrawn(saying->text, saying->goesOn);
            else
                emit roundEnded();
        }
    }
    while (m_waitingPresses > 0 && !refilling() && m_holds == 0) {
        // Presses that waited for a refill that found nothing bring up one box, not one each.
        if (m_pool.count() == 0)
            m_waitingPresses = 1;
        --m_waitingPresses;
        draw();
    }
    m_answering = false;
}

} // namespace fortunes
