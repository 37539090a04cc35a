// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/randomsource.h"

#include <QTime>

#include <cmath>

namespace fortunes {

namespace {

// SplitMix64's finaliser: every bit of the input reaches every bit of the output.
constexpr quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

TimeSeededRandom::TimeSeededRandom(Clock clock)
    : m_clock(std::move(clock))
{}

double TimeSeededRandom::operator()()
{
    m_state = mix(m_state ^ mix(quint64(m_clock()))) + 0x9E3779B97F4A7C15ULL;
    // The top 53 bits fill a double's mantissa exactly: uniform on [0, 1), never 1.
    return double(mix(m_state) >> 11) * 0x1.0p-53;
}

qint64 TimeSeededRandom::timeOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

qsizetype drawIndex(double r, qsizetype last)
{
    // Halves go to the even neighbour, so the first and last items come up half as
    // often as the others: with three items the odds are 1 : 2 : 1.
    const double x = r * double(last);
    const double below = std::floor(x);
    const double fraction = x - below;
    auto index = qsizetype(below);
    if (fraction > 0.5 || (fraction == 0.5 && index % 2 != 0))
        ++index;
    return index;
}

} // namespace fortunes
