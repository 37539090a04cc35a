// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunewindow.h"
#include "fortunes/randomsource.h"
#include "fortunes/texts.h"

#include <QString>

namespace fortunes {

/// How much of a saying the fortune box is given: many times what it can show at its
/// smallest size, and little enough that a saying of megabytes costs no more to show.
inline constexpr qsizetype displayLimit = 10000;

/// A fortune as the fortune box shows it: on the fourth line, in capitals, with control
/// characters other than tab and line feed as their visible symbols. A fortune longer than
/// displayLimit characters is shown up to there, then "…".
[[nodiscard]] QString displayForm(const QString &fortune);

/// Index drawn for r in [0, 1) from a pool whose last index is `last`.
[[nodiscard]] qsizetype drawIndex(double r, qsizetype last);

/// Loads the fortune file into the window's pool and draws fortunes from it.
class FortuneTeller
{
public:
    FortuneTeller(FortuneWindow &window, QString programDirectory, RandomSource random = TimeSeededRandom());

    /// Appends every line of the fortune file to the pool, then shows one of them, or
    /// beeps when the file holds none. Throws FortuneFileError when the file cannot be
    /// created, opened or read; the pool is then left as it was.
    void LoadFortunes();

    /// Shows a random fortune and takes it out of the pool, refilling the pool from the
    /// file when that empties it.
    void DrawFortune();

    [[nodiscard]] const QString &programDirectory() const { return m_programDirectory; }

private:
    FortuneWindow &m_window;
    QString m_programDirectory;
    RandomSource m_random;
    qsizetype m_lastLoadSize = 0;
};

} // namespace fortunes
