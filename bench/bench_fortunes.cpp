// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// In-process figures: each loop reuses memory that earlier rounds have touched, so these
// are warm figures; bench/coldstart.py measures what a new process pays.
#include "bench/sayings.h"
#include "tests/window/loadedwindow.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortunesource.h"
#include "fortunes/fortuneteller.h"
#include "fortunes/texts.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {

// Fortune files of one saying; the others are typical sayings, as many as the argument.
enum : std::int8_t
{
    shortSaying = -1,
    longWord = -2,
    longWords = -3
};

QByteArray sayings(qsizetype kind)
{
    switch (kind) {
    case shortSaying:
        return bench::oneShortSaying();
    case longWord:
        return bench::oneLongSaying(false);
    case longWords:
        return bench::oneLongSaying(true);
    default:
        return bench::typicalSayings(kind);
    }
}

// One program directory with a fortune file of the given kind, made once per kind.
QString directoryWithSayings(qsizetype kind)
{
    static std::map<qsizetype, std::unique_ptr<QTemporaryDir>> made;
    auto &dir = made[kind];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile file(QDir(dir->path()).filePath(fortunes::fortuneFileName));
        const QByteArray bytes = sayings(kind);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fortune file");
    }
    return dir->path();
}

void loadFortunes(benchmark::State &state)
{
    const QString directory = directoryWithSayings(qsizetype(state.range(0)));
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        state.PauseTiming();
        auto loaded = std::make_unique<LoadedWindow>(directory);
        state.ResumeTiming();
        benchmark::DoNotOptimize(loaded->load());
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(loadFortunes)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for the reader: the same file read into memory, and nothing else.
void rawRead(benchmark::State &state)
{
    const QString path =
        fortunes::fortuneFilePath(directoryWithSayings(qsizetype(state.range(0)))).toDisplayString();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            qFatal("cannot open the fortune file");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(rawRead)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void readFortuneFile(benchmark::State &state)
{
    const QString path =
        fortunes::fortuneFilePath(directoryWithSayings(qsizetype(state.range(0)))).toDisplayString();
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        benchmark::DoNotOptimize(fortunes::readFortuneFile(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(readFortuneFile)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window with the fortune file of the given kind loaded, as the tests load it.
std::unique_ptr<LoadedWindow> loadedWindow(const QString &directory)
{
    auto loaded = std::make_unique<LoadedWindow>(directory);
    if (!loaded->load())
        qFatal("cannot load the fortune file");
    return loaded;
}

// One press of the button. The pool is loaded again, untimed, once half of it has been
// drawn, so that it keeps its order of size.
void drawFortune(benchmark::State &state)
{
    const QString directory = directoryWithSayings(qsizetype(state.range(0)));
    std::unique_ptr<LoadedWindow> loaded;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        if (!loaded || loaded->answers >= state.range(0) / 2) {
            state.PauseTiming();
            loaded.reset();
            loaded = loadedWindow(directory);
            state.ResumeTiming();
        }
        loaded->button()->click();
    }
}
BENCHMARK(drawFortune)->Arg(1000)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One press and the window painted after it, with a file of one saying, which every press
// shows again.
void pressToPaint(benchmark::State &state)
{
    const QString directory = directoryWithSayings(qsizetype(state.range(0)));
    const std::unique_ptr<LoadedWindow> loaded = loadedWindow(directory);
    loaded->mainWindow.show();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        const int answered = loaded->answers;
        loaded->button()->click();
        // A file of one line is read again at every press, off the window's thread, and the
        // press is answered once it has been.
        while (loaded->answers == answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        loaded->mainWindow.repaint();
    }
}
BENCHMARK(pressToPaint)->Arg(shortSaying)->Arg(longWord)->Arg(longWords)->Unit(benchmark::kMillisecond);

// The longest the window's event loop goes without a turn from the press that empties the
// pool until the refill of a file of the given number of sayings has been taken in, and the
// press made meanwhile, which waits for it, answered. The
// reference, with the second argument 1: the same file read and loaded on the window's own
// thread, as the refill did before it had a thread of its own.
void refillStall(benchmark::State &state)
{
    const QString grown =
        fortunes::fortuneFilePath(directoryWithSayings(qsizetype(state.range(0)))).toDisplayString();
    const bool onTheWindowsThread = state.range(1) != 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        // A window with one saying left, whose file has grown to the large one meanwhile.
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(fortunes::fortuneFileName);
        QFile two(file);
        if (!two.open(QIODevice::WriteOnly) || two.write(bench::typicalSayings(2)) < 0)
            qFatal("cannot write the fortune file");
        two.close();
        const std::unique_ptr<LoadedWindow> loaded = loadedWindow(dir.path());
        if (!QFile::remove(file) || !QFile::link(grown, file))
            qFatal("cannot put the large fortune file in place");

        bool done = false;
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, &turn, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        turn.start(0);
        clock.start();
        QTimer::singleShot(0, &turn, [&] {
            if (onTheWindowsThread) {
                fortunes::FortuneTeller teller(fortunes::FortuneSource(dir.path()));
                teller.loadFortunes();
                done = true;
            } else {
                loaded->button()->click();
                loaded->button()->click();
            }
        });
        const int answered = loaded->answers;
        while (!done && (onTheWindowsThread || loaded->answers < answered + 2))
            QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the turn after the last of the work
        state.SetIterationTime(double(longest) / 1e9);
    }
}
// A million sayings, and about 500 MB of them.
BENCHMARK(refillStall)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({8500000, 0})
    ->Args({8500000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
