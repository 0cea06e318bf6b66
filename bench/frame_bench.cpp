#include "frame/frame_calculation.h"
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
    Frame frame = newWindowFrame();
    frame.connectionCondition = ConnectionCondition::Combined;
    for (const auto& [key, text] : std::to_array<fixtures::KeyText>({
             {"jointA.rightBeam.length", "1"},
             {"jointA.rightBeam.inertia", "1"},
             {"jointA.lowerColumn.length", "1"},
             {"jointA.lowerColumn.inertia", "200"},
             {"jointB.rightBeam.length", "1"},
             {"jointB.rightBeam.inertia", "2"},
             {"jointB.lowerColumn.length", "1"},
             {"jointB.lowerColumn.inertia", "200"},
         }))
        frame.text(key) = toQString(text);
    runCalculate(state, frame);
}
BENCHMARK(longestScanTexts);

} // namespace

BENCHMARK_MAIN();
