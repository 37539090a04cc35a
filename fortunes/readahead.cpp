// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/readahead.h"

#include "fortunes/fortunefile.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>

namespace fortunes {

// Takes the lines from the reading thread to the context's thread, from its event loop. They
// pass under a lock, and the queued call that wakes the context's thread carries nothing: what
// the one thread writes the other reads only through the lock, which a race checker sees too.
// Going, it takes its queued call with it.
class RefillHandOver : public QObject
{
    Q_OBJECT

public:
    RefillHandOver(QObject *context, RefillRead::Done done)
        : m_context(context)
        , m_done(std::move(done))
    {
        moveToThread(context->thread());
    }

    // From the reading thread.
    void give(std::optional<FortuneLines> lines)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_lines = std::move(lines);
        }
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
    }

private slots:
    void deliver()
    {
        std::optional<FortuneLines> lines;
        {
            const std::lock_guard lock(m_mutex);
            lines = std::move(m_lines);
        }
        if (m_context)
            m_done(std::move(lines));
    }

private:
    QPointer<QObject> m_context;
    RefillRead::Done m_done;
    std::mutex m_mutex;
    std::optional<FortuneLines> m_lines;
};

namespace {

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
    : m_handOver(std::make_unique<RefillHandOver>(context, done))
{
    const auto read = [directory = programDirectory,
                       handOver = m_handOver.get()](const std::stop_token &stop) {
        try {
            handOver->give(readFortunesForRefill(directory, stop));
        } catch (const ReadStopped &) {
            return; // the program is ending: nobody waits for the lines
        } catch (const std::bad_alloc &) {
            // No memory to hand the lines over: the refill finds none.
            if (!stop.stop_requested())
                handOver->give(std::nullopt);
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

RefillRead::~RefillRead() = default;

} // namespace fortunes

#include "readahead.moc"
