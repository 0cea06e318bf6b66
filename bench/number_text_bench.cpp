#include "engine/engine.h"
#include "frame/number_text.h"
#include "tests/engine/example_frame.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace stavora;

// The 26 texts one Calculate reads on the worked frame: the lengths, inertias and Z as typed,
// and fa/Fy and Fy as the window starts with them.
constexpr std::array<const char*, 26> exampleTexts{
    "600",   "12000", "100",  "500", "10000", "100", "300",   "6000", "0.2",
    "100",   "300",   "6000", "0.2", "100",   "600", "12000", "100",  "600",
    "12000", "100",   "0.2",  "350", "7000",  "0.2", "100",   "2400",
};

// The 23 values one Calculate writes on the worked frame, each with its rounding.
std::vector<std::pair<double, Rounding>> exampleResults()
{
    const FrameInput input = fixtures::exampleFrame();
    FrameResult r = computeJointFactors(input);
    computeMomentRatios(input, r);
    r.k = solveEffectiveLength(r.jointA.g, r.jointB.g);
    constexpr Rounding cents = Rounding::TwoDecimals;
    constexpr Rounding asIs = Rounding::AsIs;
    return {
        {workingLength(input.jointA.lowerColumn.length), cents},
        {input.jointA.lowerColumn.inertia, cents},
        {r.jointA.g, cents},
        {r.jointB.g, cents},
        {r.jointA.rightBeamFactor, asIs},
        {r.jointA.leftBeamFactor, asIs},
        {r.jointB.rightBeamFactor, asIs},
        {r.jointB.leftBeamFactor, asIs},
        {r.jointA.rightBeamStiffness, cents},
        {r.jointA.upperColumnStiffness, cents},
        {r.jointA.leftBeamStiffness, cents},
        {r.jointA.lowerColumnStiffness, cents},
        {r.jointB.rightBeamStiffness, cents},
        {r.jointB.leftBeamStiffness, cents},
        {r.jointB.lowerColumnStiffness, cents},
        {r.jointB.upperColumnStiffness, cents},
        {r.jointA.beamSum, cents},
        {r.jointA.columnSum, cents},
        {r.jointB.beamSum, cents},
        {r.jointB.columnSum, cents},
        {r.jointA.momentRatio, cents},
        {r.jointB.momentRatio, cents},
        {r.k, cents},
    };
}

// Every text of one Calculate, read once per iteration.
void readExampleTexts(benchmark::State& state)
{
    std::vector<QString> texts;
    for (const char* text : exampleTexts)
        texts.push_back(QString::fromLatin1(text));
    for (auto _ : state) {
        for (const QString& text : texts) {
            double value = readNumber(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(readExampleTexts);

// One field text, read once per iteration.
void readText(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        double value = readNumber(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(readText, whole, QStringLiteral("8356"));
BENCHMARK_CAPTURE(readText, tenth, QStringLiteral("0.2"));
BENCHMARK_CAPTURE(readText, empty, QString());
BENCHMARK_CAPTURE(readText, persian, QStringLiteral(u"\u06F2\u06F4\u06F0\u06F0"));
BENCHMARK_CAPTURE(readText, twentyDigits, QStringLiteral("12345.678901234567891"));

// Every value of one Calculate, written once per iteration.
void formatExampleResults(benchmark::State& state)
{
    const auto results = exampleResults();
    for (auto _ : state) {
        for (const auto& [value, rounding] : results) {
            QString text = formatNumber(value, rounding);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(results.size()));
}
BENCHMARK(formatExampleResults);

// One value, written once per iteration.
void formatValue(benchmark::State& state, double value, Rounding rounding)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        QString text = formatNumber(value, rounding);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(formatValue, centsOfThirds, 40.0 / 3.0, Rounding::TwoDecimals);
BENCHMARK_CAPTURE(formatValue, centsWhole, 20.0, Rounding::TwoDecimals);
BENCHMARK_CAPTURE(formatValue, asIsFactor, 0.667, Rounding::AsIs);
BENCHMARK_CAPTURE(formatValue, asIsFifteenDigits, 2.0 / 3.0, Rounding::AsIs);
BENCHMARK_CAPTURE(formatValue, asIsExponentForm, 1.5e16, Rounding::AsIs);

} // namespace

BENCHMARK_MAIN();
