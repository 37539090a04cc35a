// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>

// The fortune file's name and what its reader reports. The window's texts are in window/texts.h.
namespace fortunes {

/// The file beside the program, as the build names it (fortunes.ini).
inline constexpr QLatin1StringView fortuneFileName{FORTUNE_FILE_NAME};

// What stands where the fortune file should be, when it is no file.
inline constexpr QLatin1StringView folderNotFile{"This is a folder, not a file."};
inline constexpr QLatin1StringView namedPipeNotFile{"This is a named pipe, not a file."};
inline constexpr QLatin1StringView socketNotFile{"This is a socket, not a file."};
inline constexpr QLatin1StringView deviceNotFile{"This is a device, not a file."};
/// %1: the file's size, such as 30.0 GB.
inline constexpr QLatin1StringView tooLargeToLoad{"It is too large to load (%1)."};
inline constexpr QLatin1StringView notEnoughMemory{"There is not enough memory to load it."};
/// %1: how many bytes the reading allowed for.
inline constexpr QLatin1StringView grewWhileRead{"It grew past %1 bytes while it was being read."};

} // namespace fortunes
