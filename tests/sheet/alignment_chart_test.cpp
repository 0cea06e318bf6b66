// The alignment chart read as a person reads it: GA and GB found on their scales between the
// drawn graduations, a straight line between them, K read off the middle scale's graduations.
#include "engine/effective_length.h"
#include "sheet/alignment_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace stavora::sheet {
namespace {

// Between the two graduations around `from`, the `to` they put there; the infinite top end
// gives no number to interpolate with.
std::optional<double> between(const ChartScale& scale, double from, double ChartTick::*given,
                              double ChartTick::*wanted)
{
    for (std::size_t i = 1; i < scale.ticks.size(); ++i) {
        const ChartTick& low = scale.ticks[i - 1];
        const ChartTick& high = scale.ticks[i];
        if (from >= low.*given && from <= high.*given && !std::isinf(high.value))
            return low.*wanted +
                   (from - low.*given) / (high.*given - low.*given) * (high.*wanted - low.*wanted);
    }
    return std::nullopt;
}

std::optional<double> heightOf(const ChartScale& scale, double value)
{
    return between(scale, value, &ChartTick::value, &ChartTick::height);
}

std::optional<double> valueAt(const ChartScale& scale, double height)
{
    return between(scale, height, &ChartTick::height, &ChartTick::value);
}

// K as read off the drawn chart with a ruler.
std::optional<double> readWithRuler(const AlignmentChart& chart, double ga, double gb)
{
    const std::optional<double> a = heightOf(chart.gaScale, ga);
    const std::optional<double> b = heightOf(chart.gbScale, gb);
    if (!a || !b)
        return std::nullopt;
    const double along = (chart.kScale.x - chart.gaScale.x) / (chart.gbScale.x - chart.gaScale.x);
    return valueAt(chart.kScale, *a + along * (*b - *a));
}

struct ReadingCase {
    const char* name;
    double ga;
    double gb;
};

void PrintTo(const ReadingCase& row, std::ostream* out)
{
    *out << row.name << " (GA " << row.ga << ", GB " << row.gb << ")";
}

class ChartReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(ChartReading, ReadsTheExactRootWithinTwoHundredths)
{
    const ReadingCase& c = GetParam();
    const AlignmentChart chart = alignmentChart(c.ga, c.gb);
    const std::optional<double> exact = exactEffectiveLength(c.ga, c.gb);
    ASSERT_TRUE(exact.has_value());
    ASSERT_TRUE(chart.marked);

    // The marks stand where the graduations put GA and GB, on the line that reads K.
    EXPECT_NEAR(chart.gaPoint.height, heightOf(chart.gaScale, c.ga).value(), 0.002);
    EXPECT_NEAR(chart.gbPoint.height, heightOf(chart.gbScale, c.gb).value(), 0.002);
    EXPECT_EQ(chart.kPoint.x, chart.kScale.x);
    EXPECT_DOUBLE_EQ(chart.kPoint.height, (chart.gaPoint.height + chart.gbPoint.height) / 2);

    const std::optional<double> read = readWithRuler(chart, c.ga, c.gb);
    ASSERT_TRUE(read.has_value());
    EXPECT_NEAR(*read, *exact, 0.02);
    EXPECT_NEAR(chart.kRead, *exact, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    AlignmentChart, ChartReading,
    testing::Values(ReadingCase{"zeroAndFixedFoot", 0, 1}, ReadingCase{"zeroAndSimpleFoot", 0, 10},
                    ReadingCase{"fixedFootAndZero", 1, 0}, ReadingCase{"bothOne", 1, 1},
                    ReadingCase{"oneAndSimpleFoot", 1, 10}, ReadingCase{"tenAndFixedFoot", 10, 1},
                    ReadingCase{"bothTen", 10, 10}, ReadingCase{"zeroAndHalf", 0, 0.5},
                    ReadingCase{"workedExample", 4.0 / 3.0, 1.1997600479904},
                    ReadingCase{"stiffAndFlexible", 0.2, 50}, ReadingCase{"bothFifty", 50, 50},
                    ReadingCase{"hundredAndThree", 100, 3}),
    [](const testing::TestParamInfo<ReadingCase>& row) { return std::string(row.param.name); });

// Over the whole drawn range of G, the line of every pair whose exact root lies up to 10 crosses
// the K scale within 0.02 of that root; read with a ruler between the drawn graduations it is
// as close up to K = 6, above which the graduations crowd too densely to print every 0.1.
// (0, 0) alone is left out, where the guard on GA + GB makes K jump to 1.157.
TEST(AlignmentChart, ReadsEveryPairOnItsScalesWithinTwoHundredths)
{
    std::vector<double> factors{0.0};
    for (int i = 0; i <= 60; ++i)
        factors.push_back(0.02 * std::pow(5000.0, i / 60.0)); // 0.02 to 100
    struct Worst {
        double difference = 0;
        double ga = 0;
        double gb = 0;
        void take(double read, double exact, double a, double b)
        {
            if (std::fabs(read - exact) > difference)
                *this = {std::fabs(read - exact), a, b};
        }
    } line, ruler;
    for (const double ga : factors) {
        for (const double gb : factors) {
            if (ga + gb == 0.0)
                continue;
            const std::optional<double> exact = exactEffectiveLength(ga, gb);
            if (!exact)
                continue;
            const AlignmentChart chart = alignmentChart(ga, gb);
            line.take(kAtHeight(chart.kPoint.height), *exact, ga, gb);
            if (*exact > 6.0)
                continue;
            const std::optional<double> read = readWithRuler(chart, ga, gb);
            ASSERT_TRUE(read.has_value()) << "GA " << ga << " GB " << gb;
            ruler.take(*read, *exact, ga, gb);
        }
    }
    EXPECT_LT(line.difference, 0.02) << "at GA " << line.ga << " GB " << line.gb;
    EXPECT_LT(ruler.difference, 0.02) << "at GA " << ruler.ga << " GB " << ruler.gb;
    std::cout << "largest difference: on the K scale " << line.difference << " (GA " << line.ga
              << ", GB " << line.gb << "), with a ruler " << ruler.difference << " (GA " << ruler.ga
              << ", GB " << ruler.gb << ")\n";
}

// At GA = GB = 0 the line runs along the bottom and reads the equation's limit, K = 1.
TEST(AlignmentChart, ReadsTheLimitWhereTheGuardTakesOver)
{
    const AlignmentChart chart = alignmentChart(0, 0);
    EXPECT_EQ(chart.kRead, 1.0);
    EXPECT_NEAR(exactEffectiveLength(0, 0).value(), 1.1565, 1e-4);
}

// The scales rise from 0 at the bottom to 1 at the infinite top, every graduation higher
// than the one below, and G is drawn alike on both sides.
TEST(AlignmentChart, ScalesRiseFromBottomToTop)
{
    const AlignmentChart chart = alignmentChart(1, 1);
    for (const ChartScale* scale : {&chart.gaScale, &chart.kScale, &chart.gbScale}) {
        ASSERT_GE(scale->ticks.size(), 2u);
        EXPECT_EQ(scale->ticks.front().height, 0.0);
        EXPECT_TRUE(std::isinf(scale->ticks.back().value));
        EXPECT_EQ(scale->ticks.back().height, 1.0);
        for (std::size_t i = 1; i < scale->ticks.size(); ++i)
            EXPECT_GT(scale->ticks[i].height, scale->ticks[i - 1].height) << i;
    }
    ASSERT_EQ(chart.gaScale.ticks.size(), chart.gbScale.ticks.size());
    for (std::size_t i = 0; i < chart.gaScale.ticks.size(); ++i)
        EXPECT_EQ(chart.gaScale.ticks[i].height, chart.gbScale.ticks[i].height);
}

// A joint factor below 0 (from negative inputs) has no place on the scales: nothing is marked.
TEST(AlignmentChart, MarksNothingForANegativeFactor)
{
    EXPECT_FALSE(alignmentChart(-0.5, 1).marked);
    EXPECT_FALSE(alignmentChart(1, std::numeric_limits<double>::quiet_NaN()).marked);
    const AlignmentChart infinite = alignmentChart(std::numeric_limits<double>::infinity(), 0);
    EXPECT_TRUE(infinite.marked);
    EXPECT_NEAR(infinite.kRead, 2.0, 0.02); // a pinned top over a fixed foot
}

} // namespace
} // namespace stavora::sheet
