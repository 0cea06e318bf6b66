#include "frame/frame_file.h"
#include "tests/support/frame_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using namespace stavora;

void runRead(benchmark::State& state, const QByteArray& bytes)
{
    const QString name = QStringLiteral("bench.stavora");
    for (auto _ : state) {
        std::optional<FrameDocument> document = readFrameDocument(bytes, name, nullptr);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// A frame whose first texts are as long as a field holds, each UTF-16 unit written as a
// six-byte escape; the texts after them and the document texts are empty.
QByteArray escapedTexts(std::size_t count)
{
    Frame frame = fixtures::workedExampleFrame();
    for (std::size_t i = 0; i < count; ++i)
        frame.texts[i] = QString(maxFieldTextLength, QChar(0x0001));
    return writeFrameDocument(frame);
}

// Opening the worked example as the window saves it.
void readWorkedExample(benchmark::State& state)
{
    runRead(state,
            writeFrameDocument(fixtures::documented(
                fixtures::workedExampleFrame(), QStringLiteral("C3"), QStringLiteral("north"))));
}
BENCHMARK(readWorkedExample);

// Five longest texts of escapes: just under a mebibyte.
void readFiveLongestEscapedTexts(benchmark::State& state)
{
    runRead(state, escapedTexts(5));
}
BENCHMARK(readFiveLongestEscapedTexts)->Unit(benchmark::kMillisecond);

// The largest file the window writes: every text and document text as long as a field holds,
// 5.5 MB of escapes.
void readLargestFile(benchmark::State& state)
{
    const QString longest(maxFieldTextLength, QChar(0x0001));
    Frame frame = fixtures::workedExampleFrame();
    for (QString& text : frame.texts)
        text = longest;
    for (QString& text : frame.documents)
        text = longest;
    runRead(state, writeFrameDocument(frame));
}
BENCHMARK(readLargestFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
