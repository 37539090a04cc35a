// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortuneteller.h"

#include <QLatin1StringView>
#include <QObject>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

// Stands in for the window: records what a fortune teller tells it to show, in order, as its
// signals come.
class WindowStandIn
{
public:
    // Stands in the record for the end of a round, whose words are the window's.
    static constexpr QLatin1StringView endOfRound{"<end of the round>"};

    explicit WindowStandIn(fortunes::FortuneTeller &teller)
        : m_teller(teller)
    {
        using fortunes::FortuneTeller;
        QObject::connect(&teller, &FortuneTeller::sayingDrawn, &m_context,
                         [this](const QString &saying, bool sayingGoesOn) {
                             goesOn = sayingGoesOn;
                             show(saying, u"saying"_s);
                         });
        QObject::connect(&teller, &FortuneTeller::roundEnded, &m_context,
                         [this] { show(endOfRound, u"end"_s); });
        QObject::connect(&teller, &FortuneTeller::noFortunes, &m_context, [this] {
            ++boxes;
            ++answers;
            told.append(u"box"_s);
        });
        QObject::connect(&teller, &FortuneTeller::nothingLoaded, &m_context, [this] {
            ++beeps;
            told.append(u"beep"_s);
        });
    }

    QString fortuneText; // what the box shows now: the last saying, or endOfRound
    bool goesOn = false; // whether the last saying goes on past what was drawn of it
    QStringList shown;   // every saying and end of a round, in turn
    int boxes = 0;       // the no-fortunes boxes
    int beeps = 0;
    int answers = 0;  // sayings, ends of rounds and boxes: a press is answered by one of them
    QStringList told; // everything told, in order: "saying", "end", "box" and "beep"

    // Loads the teller's fortune file, read now, as at start-up; throws what the read throws.
    void load() { m_teller.loadFortunes(); }

    // Presses once and waits, running the event loop, until the press is answered, as a
    // person waits to see what it drew; false where it is not after 30 s.
    [[nodiscard]] bool press()
    {
        const int before = answers;
        m_teller.drawFortune();
        return QTest::qWaitFor([&] { return answers > before; }, 30000);
    }

private:
    void show(const QString &text, const QString &kind)
    {
        fortuneText = text;
        shown.append(text);
        ++answers;
        told.append(kind);
    }

    fortunes::FortuneTeller &m_teller;
    QObject m_context; // the connections go with the stand-in
};
