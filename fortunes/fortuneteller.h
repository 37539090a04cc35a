// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/fortunepool.h"
#include "fortunes/fortunesource.h"
#include "fortunes/randomsource.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace fortunes {

/// How much of a saying a draw hands over: many times what the fortune box can show at its
/// smallest size, and little enough that a saying of megabytes costs no more to show. One
/// character more tells that the saying goes on.
inline constexpr qsizetype sayingLimit = 5000;

/// What a load or a draw leaves for the window to tell the user.
struct Outcome
{
    enum class Show : std::uint8_t
    {
        Nothing,    // the box keeps what it shows
        Saying,     // the saying drawn
        EndOfRound, // the pool ran out and was refilled
        NoFortunes, // the pool is empty: the box that says so
    };

    Show show = Show::Nothing;
    /// The saying drawn: its first sayingLimit characters, and one more where it goes on.
    QString saying;
    /// Whether a load found no lines, which the user hears.
    bool beep = false;
    /// The draw emptied the pool: the file is to be read again, away from the window's
    /// thread, and what the read found handed to refilled().
    bool refill = false;
};

/// The pool of sayings: loads the lines of its source's fortune file into it and draws
/// sayings from it. A refill is read away from the window's thread, so that a refill of any
/// size never holds up the window: the draw that empties the pool asks for it
/// (Outcome::refill), and the presses that come before the read is done wait for it.
class FortuneTeller
{
public:
    explicit FortuneTeller(FortuneSource source, RandomSource random = TimeSeededRandom());

    /// Fills the pool with the lines of the fortune file, as its source reads them, then
    /// draws one of them, or beeps when the file held none. Throws FortuneFileError where
    /// the file cannot be created, opened or read.
    Outcome loadFortunes();

    /// Draws a random saying and takes it out of the pool. Where that empties the pool, the
    /// outcome asks for a refill. While a refill is being read, a press waits for it: it
    /// shows nothing now and is answered by refilled().
    Outcome drawFortune();

    /// Refills the pool with the lines the file held when it was read again, or with none
    /// where it could not be read, then answers the presses that waited, in turn, until
    /// one of them empties the pool again and asks for another refill. Gives what the
    /// refill and each answered press came to, in order.
    [[nodiscard]] QList<Outcome> refilled(std::optional<FortuneLines> lines);

    /// Whether a refill was asked for and has not been handed over yet.
    [[nodiscard]] bool isRefilling() const { return m_refilling; }
    [[nodiscard]] const FortunePool &pool() const { return m_pool; }
    /// Where the sayings come from, and where a refill reads them.
    [[nodiscard]] const FortuneSource &source() const { return m_source; }

private:
    enum class Draw : std::uint8_t
    {
        OnPress,
        AfterLoad
    };
    /// Fills the pool with `lines` and draws one of them, or beeps where there are none.
    Outcome load(FortuneLines lines);
    Outcome draw(Draw when);

    FortuneSource m_source;
    RandomSource m_random;
    FortunePool m_pool;
    qsizetype m_lastLoadSize = 0;
    bool m_refilling = false;
    bool m_refillingOneLine = false; // the pool that ran out held a file of one line
    qsizetype m_waitingPresses = 0;  // presses that came while the refill was read
};

} // namespace fortunes
