// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

#include <functional>
#include <future>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

class QObject;

namespace fortunes {

/// Starts `work` on a thread of its own, or, where no thread can be started, leaves it to run
/// when its result is first asked for.
template <typename Work> [[nodiscard]] std::future<std::invoke_result_t<Work>> startAhead(Work work)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::move(work));
    }
}

/// Starts `readFortunes` on a thread of its own, so that the file is read while the window
/// is built; `get()` gives its lines or throws what it threw. Where no thread can be
/// started, the file is read at `get()` instead.
[[nodiscard]] std::future<FortuneLines> readFortunesAhead(NativePath programDirectory);

/// Reads the fortune file again on a thread of its own, creating it where it has gone, and
/// hands its lines, or nothing where it could not be created, opened or read, to `done`,
/// which runs on `context`'s thread from its event loop. Nothing is handed over once
/// `context` is gone. The program does not end before the read does.
void readFortunesInBackground(NativePath programDirectory, QObject *context,
                              std::function<void(std::optional<FortuneLines>)> done);

} // namespace fortunes
