// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace window {

/// Answers --help and --version, and refuses any other option or argument, before the
/// window system is reached. Returns the status to end the program with, or nothing when
/// it should go on and start.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

/// Tells the toolkit the program's name, version, icon and desktop entry.
void describeApplication();

} // namespace window
