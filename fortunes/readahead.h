// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

#include <future>

namespace fortunes {

/// Starts `readFortunes` on a thread of its own, so that the file is read while the window
/// is built; `get()` gives its lines or throws what it threw. Where no thread can be
/// started, the file is read at `get()` instead.
[[nodiscard]] std::future<FortuneLines> readFortunesAhead(NativePath programDirectory);

} // namespace fortunes
