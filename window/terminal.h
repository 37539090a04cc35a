// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

namespace window {

/// Writes all of `text` to `stream`, in the terminal's encoding; false, with errno set, when
/// it could not.
[[nodiscard]] bool print(std::FILE *stream, const QString &text);

} // namespace window
