// --calculate from CSV files to CSV or JSON, as the program runs it on one core: generated
// users' frames with and without reading notes, and a spreadsheet's wide headers.
#include "app/command_line.h"
#include "bench/generated_frames.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace stavora;

// Runs --calculate over a file of the given text, as often as the benchmark asks.
void calculateFile(benchmark::State& state, const std::string& text, std::int64_t rows,
                   std::optional<cli::OutputFormat> format = std::nullopt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frames.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        state.SkipWithError("cannot write the frames");
        return;
    }
    file.close();
    cli::Request request;
    request.action = cli::Action::Calculate;
    request.files << path;
    request.format = format;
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
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["exit status"] = status;
}

// Generated frames; with notes, every row's first inertia is typed with a thousands separator
// ("12,000" read as 12), as a spreadsheet exports a formatted column.
void csvInCsvOut(benchmark::State& state)
{
    const auto rows = static_cast<std::uint64_t>(state.range(0));
    const bool notes = state.range(1) != 0;
    std::mt19937_64 random(1);
    std::string text = bench::frameCsvHeader();
    for (std::uint64_t i = 1; i <= rows; ++i) {
        std::string row;
        bench::appendFrameCsvRow(row, random, i);
        if (notes) {
            // The mark, then jointA.rightBeam.length and .inertia: the inertia gains ",000".
            const std::size_t inertiaEnd = row.find(',', row.find(',', row.find(',') + 1) + 1);
            const std::size_t inertiaStart = row.rfind(',', inertiaEnd - 1) + 1;
            row.replace(inertiaStart, inertiaEnd - inertiaStart,
                        '"' + row.substr(inertiaStart, inertiaEnd - inertiaStart) + ",000\"");
        }
        text += row;
    }
    calculateFile(state, text, static_cast<std::int64_t>(rows));
    state.SetLabel(notes ? "every row with a note" : "no notes");
}
BENCHMARK(csvInCsvOut)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->ArgNames({"rows", "notes"})
    ->Unit(benchmark::kMillisecond);

// A header of many columns that are no frame keys, and one row.
void wideHeader(benchmark::State& state)
{
    const auto columns = state.range(0);
    std::string header = "yieldStress";
    std::string row = "2400";
    for (std::int64_t i = 1; i < columns; ++i) {
        header += ",c" + std::to_string(i);
        row += ",x";
    }
    calculateFile(state, header + "\n" + row + "\n", 1);
}
BENCHMARK(wideHeader)->Arg(10000)->Arg(300000)->Unit(benchmark::kMillisecond);

// JSON of rows that pass many columns through.
void wideRowsAsJson(benchmark::State& state)
{
    constexpr int columns = 20000;
    const auto rows = state.range(0);
    std::string text = "yieldStress";
    for (int i = 1; i < columns; ++i)
        text += ",c" + std::to_string(i);
    text += '\n';
    for (std::int64_t r = 0; r < rows; ++r) {
        text += "2400";
        for (int i = 1; i < columns; ++i)
            text += ",x";
        text += '\n';
    }
    calculateFile(state, text, rows, cli::OutputFormat::Json);
}
BENCHMARK(wideRowsAsJson)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
