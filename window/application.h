// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "window/commandline.h"

namespace window {

/// Starts the window and runs it until it closes; returns the program's exit status. The
/// font configuration loads and the fortune file is read on threads of their own while the
/// toolkit starts and the window is built; the window still shows its first saying when it
/// first appears. Where no window system can be reached, one line says so and what to do,
/// and the status is 1.
[[nodiscard]] int runWindow(CommandLine &commandLine);

} // namespace window
