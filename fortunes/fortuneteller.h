// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/fortunewindow.h"
#include "fortunes/nativepath.h"
#include "fortunes/randomsource.h"

#include <cstdint>

namespace fortunes {

/// Loads the fortune file into the window's pool and draws fortunes from it.
class FortuneTeller
{
public:
    FortuneTeller(FortuneWindow &window, NativePath programDirectory,
                  RandomSource random = TimeSeededRandom());

    /// Appends every line of the fortune file to the pool, then shows one of them, or
    /// beeps when the file holds none. Throws FortuneFileError when the file cannot be
    /// created, opened or read; the pool is then left as it was.
    void LoadFortunes();
    /// The same with the file's lines already read; this cannot fail.
    void LoadFortunes(FortuneLines lines);

    /// Shows a random fortune and takes it out of the pool, refilling the pool from the
    /// file when that empties it.
    void DrawFortune();

    [[nodiscard]] const NativePath &programDirectory() const { return m_programDirectory; }

private:
    enum class Draw : std::uint8_t
    {
        OnPress,
        AfterLoad
    };
    void draw(Draw when);
    /// LoadFortunes, false where the file could not be read.
    [[nodiscard]] bool refill();

    FortuneWindow &m_window;
    NativePath m_programDirectory;
    RandomSource m_random;
    qsizetype m_lastLoadSize = 0;
};

} // namespace fortunes
