// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/fortunepool.h"
#include "fortunes/nativepath.h"
#include "fortunes/randomsource.h"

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
        EndOfCycle, // the pool ran out and was refilled
        NoFortunes, // the pool is empty: the box that says so
    };

    Show show = Show::Nothing;
    /// The saying drawn: its first sayingLimit characters, and one more where it goes on.
    QString saying;
    /// Whether a load found no lines, which the user hears.
    bool beep = false;

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

/// The pool of sayings: loads the fortune file into it and draws sayings from it.
class FortuneTeller
{
public:
    explicit FortuneTeller(NativePath programDirectory, RandomSource random = TimeSeededRandom());

    /// Appends every line of the fortune file to the pool, then draws one of them, or beeps
    /// when the file holds none. Throws FortuneFileError when the file cannot be created,
    /// opened or read; the pool is then left as it was.
    Outcome loadFortunes();
    /// The same with the file's lines already read; this cannot fail.
    Outcome loadFortunes(FortuneLines lines);

    /// Draws a random saying and takes it out of the pool, refilling the pool from the file
    /// when that empties it.
    Outcome drawFortune();

    [[nodiscard]] const FortunePool &pool() const { return m_pool; }
    [[nodiscard]] const NativePath &programDirectory() const { return m_programDirectory; }

private:
    enum class Draw : std::uint8_t
    {
        OnPress,
        AfterLoad
    };
    Outcome draw(Draw when);
    /// loadFortunes, nothing where the file could not be read.
    [[nodiscard]] std::optional<Outcome> refill();

    NativePath m_programDirectory;
    RandomSource m_random;
    FortunePool m_pool;
    qsizetype m_lastLoadSize = 0;
};

} // namespace fortunes
