/*
 * Times the two conversions between field texts and numbers, readNumber and formatNumber, each on
 * the whole worked example and on single chosen values. The inputs are prepared before the timed
 * loops, so that building the frame and calculating it are not counted. The example's results are
 * also compared with the expected texts first, so that a timing is reported only for the right
 * values.
 */
#include "engine/frame_calculation.h"
#include "engine/joint_factors.h"
#include "frame/numbers.h"
#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace stavora;

// The 23 values one Calculate writes on the worked example, each with its rounding, in the
// order of resultKeys.
std::vector<std::pair<double, Rounding>> exampleResults()
{
    const FrameInput input = readFrameInput(fixtures::workedExampleFrame());
    const FrameResult r = calculateFrame(input).value();
    constexpr Rounding cents = Rounding::TwoDecimals;
    constexpr Rounding asIs = Rounding::AsIs;
    // formatExampleResults compares this list with the fixture entry by entry, so the order is
    // fixed even where it looks uneven: joint A lists its upper column between the two beams,
    // joint B lists both beams first. Only the four beam factors are written as they are.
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
    // Held by value, as the frame it comes from is a temporary that is gone after this line.
    const auto texts = fixtures::workedExampleFrame().texts;
    for (auto _ : state) {
        for (const QString& text : texts) {
            double value = readNumber(text);
            // Without this the compiler could drop the read, because nothing else uses its result.
            benchmark::DoNotOptimize(value);
        }
    }
    // Counts texts and not passes, so the reported rate is texts per second.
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
// The cases take different shapes of input: a whole number, a fraction, a null string, 2400 in
// Persian digits, and twenty digits, which is more than a double can hold.
BENCHMARK_CAPTURE(readText, whole, QStringLiteral("8356"));
BENCHMARK_CAPTURE(readText, tenth, QStringLiteral("0.2"));
BENCHMARK_CAPTURE(readText, empty, QString());
BENCHMARK_CAPTURE(readText, persian, QStringLiteral(u"\u06F2\u06F4\u06F0\u06F0"));
BENCHMARK_CAPTURE(readText, twentyDigits, QStringLiteral("12345.678901234567891"));

// Every value of one Calculate, written once per iteration.
void formatExampleResults(benchmark::State& state)
{
    const auto results = exampleResults();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& [value, rounding] = results[i];
        // A mismatch marks the benchmark as failed, and the timed loop below then does not run.
        // The fixture needs at least as many entries as there are results.
        if (formatNumber(value, rounding) != toQString(fixtures::workedExampleResults[i].second))
            state.SkipWithError("the values are not the worked example's results");
    }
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
        // Makes the compiler treat the value as unknown in each pass, so it cannot format a
        // constant once and reuse the text.
        benchmark::DoNotOptimize(value);
        QString text = formatNumber(value, rounding);
        benchmark::DoNotOptimize(text);
    }
}
// 40/3 is 13.333... and must be rounded to 13.33, while 20 has no fraction to round. Under AsIs,
// 0.667 is short, 2/3 has no finite decimal form, and 1.5e16 would take seventeen digits written
// out.
BENCHMARK_CAPTURE(formatValue, centsOfThirds, 40.0 / 3.0, Rounding::TwoDecimals);
BENCHMARK_CAPTURE(formatValue, centsWhole, 20.0, Rounding::TwoDecimals);
BENCHMARK_CAPTURE(formatValue, asIsFactor, 0.667, Rounding::AsIs);
BENCHMARK_CAPTURE(formatValue, asIsFifteenDigits, 2.0 / 3.0, Rounding::AsIs);
BENCHMARK_CAPTURE(formatValue, asIsExponentForm, 1.5e16, Rounding::AsIs);

} // namespace

// The supplied main creates no Qt application object, so whatever is timed here has to work
// without one.
BENCHMARK_MAIN();
