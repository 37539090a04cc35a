// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>

// The names the window's parts are found by, in the tests and the benchmarks.
namespace window::objectNames {

inline constexpr QLatin1StringView mainWindow{"mainWindow"};
inline constexpr QLatin1StringView clockLine{"clockLine"};
inline constexpr QLatin1StringView clockTimer{"clockTimer"};
inline constexpr QLatin1StringView fortuneBox{"fortuneBox"};
inline constexpr QLatin1StringView drawButton{"drawButton"};
inline constexpr QLatin1StringView creditLine{"creditLine"};

} // namespace window::objectNames
