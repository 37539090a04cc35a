// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

namespace window {

class Form1;

/// Answers --help and --version, and refuses any other option or argument, before the
/// window system is reached. Returns the status to end the program with, or nothing when
/// it should go on and start.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

/// Starts the window and runs it until it closes; returns the program's exit status. The
/// font configuration loads and the fortune file is read on threads of their own while the
/// toolkit starts and the window is built; the window still shows its first saying when it
/// first appears. `beforeShow` is given the loaded window just before it is shown.
[[nodiscard]] int runWindow(int &argc, char *argv[], const std::function<void(Form1 &)> &beforeShow = {});

} // namespace window
