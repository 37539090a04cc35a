// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "tests/lines.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortunepool.h"
#include "fortunes/fortuneteller.h"

#include <QLatin1StringView>
#include <QStringList>

// Stands in for the window: records what a fortune teller's loads and draws give it to show,
// in order.
struct WindowStandIn
{
    // Stands in the record for the end of a round, whose words are the window's.
    static constexpr QLatin1StringView endOfRound{"<end of the round>"};

    QString fortuneText; // what the box shows now: the last saying, or endOfRound
    QStringList shown;   // every saying and end of a round, in turn
    int boxes = 0;       // the no-fortunes boxes
    int beeps = 0;

    void record(const fortunes::Outcome &outcome)
    {
        if (outcome.beep)
            ++beeps;
        switch (outcome.show) {
        case fortunes::Outcome::Show::Nothing:
            return;
        case fortunes::Outcome::Show::Saying:
            fortuneText = outcome.saying;
            break;
        case fortunes::Outcome::Show::EndOfRound:
            fortuneText = endOfRound;
            break;
        case fortunes::Outcome::Show::NoFortunes:
            ++boxes;
            return;
        }
        shown.append(fortuneText);
    }

    // Loads the teller's fortune file, read now, as at start-up; throws what the read throws.
    void load(fortunes::FortuneTeller &teller) { record(teller.loadFortunes()); }

    // Presses once. A refill the press asks for is read now and handed over, as the window's
    // read hands it over once it is done.
    void press(fortunes::FortuneTeller &teller)
    {
        const fortunes::Outcome pressed = teller.drawFortune();
        record(pressed);
        if (pressed.refill) {
            for (const fortunes::Outcome &outcome :
                 teller.refilled(fortunes::readFortunesForRefill(teller.source().programDirectory())))
                record(outcome);
        }
    }
};

// Every saying left in a pool, in its order.
inline QStringList poolTexts(const fortunes::FortunePool &pool)
{
    QStringList texts;
    for (qsizetype i = 0; i < pool.count(); ++i)
        texts.append(textAt(pool, i));
    return texts;
}
