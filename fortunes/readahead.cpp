// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/readahead.h"

#include "fortunes/fortunefile.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace fortunes {

std::future<FortuneLines> readFortunesAhead(NativePath programDirectory)
{
    return startAhead([directory = std::move(programDirectory)] { return readFortunes(directory); });
}

void readFortunesInBackground(NativePath programDirectory, QObject *context,
                              std::function<void(std::optional<FortuneLines>)> done)
{
    // The watcher belongs to the context and goes with it; the read itself shares only its
    // result and the promise that tells the watcher it is there. The toolkit waits for the
    // global pool's work before the program ends, so no read runs on while it ends.
    auto read = std::make_shared<std::optional<FortuneLines>>();
    auto promise = std::make_shared<QPromise<void>>();
    auto *const watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, read, done = std::move(done)] {
                         watcher->deleteLater();
                         done(std::move(*read));
                     });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([directory = std::move(programDirectory), read, promise] {
        *read = readFortunesForRefill(directory);
        promise->finish();
    });
}

} // namespace fortunes
