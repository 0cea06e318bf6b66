#include "engine/engine.h"
#include "tests/engine/example_frame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

namespace {

using namespace stavora;
using stavora::fixtures::exampleFrame;

// The longest scan: with GA = GB = 200 |f| falls over the whole grid, so all 896 values
// after the reference are evaluated and the result is 0.
void solverLongestScan(benchmark::State& state)
{
    double ga = 200.0;
    double gb = 200.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ga);
        benchmark::DoNotOptimize(gb);
        double k = solveEffectiveLength(ga, gb);
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(solverLongestScan);

// The 897 tangents (at 3.1416 / 1.01, then at 3.1416 / K over the running grid) that the
// solver takes once from its table instead of for every frame.
void bareTangentLoop(benchmark::State& state)
{
    double pi = chartPi;
    double start = firstK;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pi);
        benchmark::DoNotOptimize(start);
        double t = std::tan(pi / referenceK);
        benchmark::DoNotOptimize(t);
        for (double k = start; k <= lastK; k += stepK) {
            t = std::tan(pi / k);
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(bareTangentLoop);

// One press of Calculate on the worked frame (K 1.4, 36 grid values).
void wholeCalculation(benchmark::State& state)
{
    FrameInput input = exampleFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        std::optional<FrameResult> result = calculateFrame(input);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(wholeCalculation);

} // namespace

BENCHMARK_MAIN();
