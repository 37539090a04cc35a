// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <future>
#include <optional>

namespace window {

/// Answers --help and --version, and refuses any other option or argument, before the
/// window system is reached. Returns the status to end the program with, or nothing when
/// it should go on and start.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

/// Loads the system's font configuration on a thread of its own. Called before the
/// application object is made, the load runs while the toolkit reaches the display; wait
/// for it before the first font is asked for, which would otherwise load it again.
[[nodiscard]] std::future<void> loadFontConfigurationAhead();

/// Tells the toolkit the program's name, version, icon and desktop entry.
void describeApplication();

} // namespace window
