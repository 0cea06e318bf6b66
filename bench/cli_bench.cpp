// --calculate from a CSV of generated frames to CSV, as the program runs it on one core.
#include "app/command_line.h"
#include "bench/frame_rows.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace stavora;

void csvInCsvOut(benchmark::State& state)
{
    const auto rows = static_cast<std::uint64_t>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frames.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the frames");
            return;
        }
        std::mt19937_64 random(1);
        std::string text = bench::frameCsvHeader();
        for (std::uint64_t i = 1; i <= rows; ++i)
            bench::appendFrameCsvRow(text, random, i);
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    cli::Request request;
    request.action = cli::Action::Calculate;
    request.files << path;
    QFile sink(QStringLiteral("/dev/null"));
    if (!sink.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    int status = 0;
    for (auto _ : state) {
        status = cli::calculateFrames(request, sink, sink);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
    state.counters["exit status"] = status;
}
BENCHMARK(csvInCsvOut)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
