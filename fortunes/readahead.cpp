// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/readahead.h"

#include "fortunes/fortunefile.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

namespace fortunes {

std::future<FortuneLines> readFortunesAhead(NativePath programDirectory)
{
    return startAhead([directory = std::move(programDirectory)] { return readFortunes(directory); });
}

namespace {

// Hands `lines` to `done` on `context`'s thread, from its event loop; nothing once `context` has
// gone. A queued call's function is copied, so the lines go in a shared holder.
void handOver(QObject *context, const RefillRead::Done &done, std::optional<FortuneLines> lines)
{
    auto held = std::make_shared<std::optional<FortuneLines>>(std::move(lines));
    const auto give = [done, held] { done(std::move(*held)); };
    QMetaObject::invokeMethod(context, give, Qt::QueuedConnection);
}

// Starts `work` on `thread`; false where no thread can be had.
template <typename Work> bool startOn(std::jthread &thread, Work &work)
{
    try {
        thread = std::jthread(work);
        return true;
    } catch (const std::system_error &) {
        return false;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

RefillRead::RefillRead(NativePath programDirectory, QObject *context, Done done)
{
    const auto read = [directory = programDirectory, context, done](const std::stop_token &stop) {
        try {
            handOver(context, done, readFortunesForRefill(directory, stop));
        } catch (const ReadStopped &) {
            return; // the program is ending: nobody waits for the lines
        } catch (const std::bad_alloc &) {
            // No memory to hand the lines over: the refill finds none.
            if (!stop.stop_requested())
                handOver(context, done, std::nullopt);
        }
    };
    if (startOn(m_thread, read))
        return;
    // No thread to be had: the file is read here, from the event loop, as a thread would
    // have handed it over.
    const auto readHere = [directory = std::move(programDirectory), done = std::move(done)] {
        done(readFortunesForRefill(directory));
    };
    QMetaObject::invokeMethod(context, readHere, Qt::QueuedConnection);
}

} // namespace fortunes
