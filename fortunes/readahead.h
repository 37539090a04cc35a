// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

class QObject;

namespace fortunes {

class RefillHandOver;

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

/// The fortune file read again for a refill, on a thread of its own, creating it where it has
/// gone. Its lines, or nothing where it could not be created, opened or read, go to `done`,
/// which runs on `context`'s thread from its event loop. Where no thread can be had, the file
/// is read on `context`'s thread instead, from its event loop too. Going, it stops the read and
/// waits for its thread, which gives back all that the read held. Nothing is handed over once
/// `context` has gone.
class RefillRead
{
public:
    using Done = std::function<void(std::optional<FortuneLines>)>;

    RefillRead(NativePath programDirectory, QObject *context, Done done);
    RefillRead(const RefillRead &) = delete;
    RefillRead &operator=(const RefillRead &) = delete;
    ~RefillRead();

private:
    std::unique_ptr<RefillHandOver> m_handOver;
    std::jthread m_thread; // going first, asks its read to stop and waits for it
};

} // namespace fortunes
