// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>

namespace fortunes {

/// Yields r, uniform in [0, 1), once for every draw.
using RandomSource = std::function<double()>;

/// A generator reseeded from the time of day before every value.
///
/// The time is mixed into the running state rather than replacing it, so two draws within
/// one tick of the clock still differ.
class TimeSeededRandom
{
public:
    /// Milliseconds since local midnight.
    using Clock = std::function<qint64()>;

    explicit TimeSeededRandom(Clock clock = timeOfDay);

    [[nodiscard]] double operator()();

    [[nodiscard]] static qint64 timeOfDay();

private:
    Clock m_clock;
    quint64 m_state = 0;
};

/// Index drawn for r in [0, 1) from a pool whose last index is `last`.
[[nodiscard]] qsizetype drawIndex(double r, qsizetype last);

} // namespace fortunes
