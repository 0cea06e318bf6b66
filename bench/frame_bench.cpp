#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace stavora;

void runCalculate(benchmark::State& state, const Frame& frame)
{
    for (auto _ : state) {
        FrameOutcome outcome = calculate(frame);
        benchmark::DoNotOptimize(outcome);
    }
}

// One press of Calculate on the worked example, from the fields' texts to the results' texts.
void workedExampleTexts(benchmark::State& state)
{
    runCalculate(state, fixtures::workedExampleFrame());
}
BENCHMARK(workedExampleTexts);

// The longest K scan: under Combined GA = GB = 200, every grid value is examined and K is ">10".
void longestScanTexts(benchmark::State& state)
{
    runCalculate(state, fixtures::combinedFrameWithG200());
}
BENCHMARK(longestScanTexts);

} // namespace

BENCHMARK_MAIN();
