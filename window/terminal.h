// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

namespace window {

/// Writes all of `text` to `stream` (stdout or stderr), in the terminal's encoding; false when
/// it could not, with the system's reason in `why` where given. A program started from a
/// console answers in it, a Windows program of the window kind too.
[[nodiscard]] bool print(std::FILE *stream, const QString &text, QString *why = nullptr);

} // namespace window
