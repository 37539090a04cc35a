#include "sayings.h"

#include "form1.h"
#include "fortunefile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One program directory with a fortune file of the given size, made once per size.
const QString &directoryWithSayings(qsizetype lines)
{
    static std::map<qsizetype, std::unique_ptr<QTemporaryDir>> made;
    auto &dir = made[lines];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile file(QDir(dir->path()).filePath("fortunes.ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write(typicalSayings(lines)) < 0)
            qFatal("cannot write the fortune file");
    }
    static QString path;
    path = dir->path();
    return path;
}

void loadFortunes(benchmark::State &state)
{
    const QString directory = directoryWithSayings(state.range(0));
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        state.PauseTiming();
        auto form = std::make_unique<window::Form1>(directory);
        state.ResumeTiming();
        benchmark::DoNotOptimize(form->load());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(loadFortunes)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void readFortuneFile(benchmark::State &state)
{
    const QString path = fortunes::fortuneFilePath(directoryWithSayings(state.range(0)));
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        benchmark::DoNotOptimize(fortunes::readFortuneFile(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(readFortuneFile)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One press of the button, with one fortune put back each time so that the pool keeps its size.
void drawFortune(benchmark::State &state)
{
    window::Form1 form(directoryWithSayings(state.range(0)));
    if (!form.load())
        qFatal("cannot load the fortune file");
    auto *const button = form.findChild<QPushButton *>("Command1");
    const QString putBack = QStringLiteral("A saying put back so that the pool keeps the same size.");
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        button->click();
        form.append(putBack);
    }
}
BENCHMARK(drawFortune)->Arg(1000)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMicrosecond);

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
