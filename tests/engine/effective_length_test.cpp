#include "engine/effective_length.h"
#include "tests/engine/example_frame.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace stavora {
namespace {

using fixtures::gridValue;

TEST(KGrid, CarriesTheRoundingOfRepeatedAddition)
{
    std::vector<double> grid;
    for (double k = 1.05; k <= 10.0; k += 0.01)
        grid.push_back(k);

    ASSERT_EQ(grid.size(), 896u);
    EXPECT_EQ(grid[95], 2.000000000000001);
    EXPECT_EQ(grid.back(), 9.999999999999831);
    EXPECT_EQ(grid.back() + 0.01, 10.009999999999831);
    EXPECT_EQ(gridValue(96), grid[95]);
    EXPECT_EQ(gridValue(896), grid.back());
}

// One row of the K table: the joint factors and how many grid values the scan examines
// before |f| grows (the result is then the gridValue of that count), 0 when it never does.
struct KCase {
    const char* name;
    double ga;
    double gb;
    int examined;
};

void PrintTo(const KCase& c, std::ostream* out)
{
    *out << c.name;
}

class KTable : public testing::TestWithParam<KCase> {};

TEST_P(KTable, StopsAtTheFirstGridValueWhereTheResidualGrows)
{
    const KCase& c = GetParam();
    const double expected = c.examined == 0 ? 0.0 : gridValue(c.examined);
    EXPECT_EQ(solveEffectiveLength(c.ga, c.gb), expected);
}

// Displayed K in the comments; the count is (K - 1.05) / 0.01 + 1.
INSTANTIATE_TEST_SUITE_P(
    EffectiveLength, KTable,
    testing::Values(KCase{"bothOne", 1.0, 1.0, 29},             // 1.33, exact root 1.3173
                    KCase{"bothTen", 10.0, 10.0, 198},          // 3.02
                    KCase{"oneAndSimpleFoot", 1.0, 10.0, 87},   // 1.91
                    KCase{"zeroAndSimpleFoot", 0.0, 10.0, 64},  // 1.68, numerator -36
                    KCase{"bothZero", 0.0, 0.0, 13},            // 1.17, sum taken as 1
                    KCase{"bothNegativeZero", -0.0, -0.0, 13},  // the sum -0 is a zero too
                    KCase{"rootBelowReference", 0.01, 0.01, 1}, // 1.05 at the first comparison
                    KCase{"rootBetweenReferenceAndFirst", 0.06, 0.06, 2}, // 1.06, root 1.0200
                    KCase{"rootJustBelowTwo", 3.76, 3.76, 96},            // 2.00, root 1.9878
                    KCase{"bothHundredTwenty", 120.0, 120.0, 895},        // 9.99
                    KCase{"rootInTheLastStep", 120.4, 120.4, 896},        // 10.00, root 9.9925
                    KCase{"rootPastTheLastGrowth", 120.5, 120.5,
                          0},                                  // root 9.9966: |f| falls to the end
                    KCase{"bothTwoHundred", 200.0, 200.0, 0}), // all 896 values, |f| still falling
    fixtures::CaseName());

TEST(EffectiveLength, ReturnsTheRunningGridValueNotARecomputedOne)
{
    EXPECT_EQ(solveEffectiveLength(3.76, 3.76), 2.000000000000001);
    EXPECT_EQ(solveEffectiveLength(120.4, 120.4), 9.999999999999831);
}

// GA 0 and a tiny GB make the first term -6e20, which swallows x / tan(x) entirely: every
// residual is the same number, so no comparison is strictly greater and the scan runs out.
TEST(EffectiveLength, EqualResidualsDoNotStopTheScan)
{
    const double ga = 0.0;
    const double gb = 1e-20;
    const double reference = swayResidual(ga, gb, gb, 1.01);
    for (int n = 1; n <= 896; ++n)
        ASSERT_EQ(swayResidual(ga, gb, gb, gridValue(n)), reference) << "grid value " << n;

    EXPECT_EQ(solveEffectiveLength(ga, gb), 0.0);
}

// The residual in the order the chart's equation is evaluated: x = pi / K, s = x * x,
// (GA * GB) * s - 36 over 6 * S, minus x / tan(x).
struct ResidualCase {
    const char* name;
    double ga;
    double gb;
    double k;
};

void PrintTo(const ResidualCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwayResidualOrder : public testing::TestWithParam<ResidualCase> {};

TEST_P(SwayResidualOrder, MatchesTheChartEquationToTheLastBit)
{
    const ResidualCase& c = GetParam();
    const double x = 3.1416 / c.k;
    const double numerator = c.ga * c.gb * (x * x) - 36.0;
    const double expected = numerator / (6.0 * (c.ga + c.gb)) - x / std::tan(x);
    EXPECT_EQ(swayResidual(c.ga, c.gb, c.ga + c.gb, c.k), expected);
}

// Points where GA * (GB * s), pi^2 / K^2, a reciprocal of the denominator, dividing by 6 and
// S in turn, or cos / sin for the cotangent each change the last bit.
INSTANTIATE_TEST_SUITE_P(EffectiveLength, SwayResidualOrder,
                         testing::Values(ResidualCase{"belowTheRoot", 1.3, 4.1, 1.6},
                                         ResidualCase{"aboveTheRoot", 1.3, 4.1, 1.85},
                                         ResidualCase{"bothTen", 10.0, 10.0, 3.02}),
                         fixtures::CaseName());

// The residual written out independently, in long double, with the chart's pi.
long double chartResidual(long double ga, long double gb, long double k)
{
    const long double pi = 3.1416L;
    long double sum = ga + gb;
    if (sum == 0.0L)
        sum = 1.0L;
    const long double x = pi / k;
    return (ga * gb * x * x - 36.0L) / (6.0L * sum) - x / std::tan(x);
}

// Root of the residual between 1.01 and 10 by bisection; the residual falls with K for
// non-negative joint factors. Returns a negative value when there is no sign change.
double exactRoot(double ga, double gb)
{
    long double lo = 1.01L;
    long double hi = 10.0L;
    if (!(chartResidual(ga, gb, lo) > 0.0L && chartResidual(ga, gb, hi) < 0.0L))
        return -1.0;
    for (int i = 0; i < 200 && hi - lo > 1e-15L; ++i) {
        const long double mid = (lo + hi) / 2.0L;
        if (chartResidual(ga, gb, mid) > 0.0L)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<double>((lo + hi) / 2.0L);
}

// With the root above 1.05 the scan passes the grid value of smallest |f| and stops one
// step later, so K lies above the root by less than two steps. The tolerance 0.02 + 1e-9
// covers the drift of the running grid (below 2e-13 up to K = 10) and the bisection error;
// roots above 9.98 are left out because the scan may end (K = 0) before it sees |f| grow.
TEST(EffectiveLength, LiesLessThanTwoStepsAboveTheExactRoot)
{
    std::vector<double> factors{0.0};
    for (int i = 0; i <= 50; ++i)
        factors.push_back(std::pow(10.0, -3.0 + 5.0 * i / 50.0)); // 0.001 to 100
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> exponent(-3.0, 2.0);
    std::vector<std::pair<double, double>> pairs;
    for (const double ga : factors) {
        for (const double gb : factors)
            pairs.emplace_back(ga, gb);
    }
    for (int i = 0; i < 3000; ++i)
        pairs.emplace_back(std::pow(10.0, exponent(random)), std::pow(10.0, exponent(random)));

    int checked = 0;
    for (const auto& [ga, gb] : pairs) {
        const double root = exactRoot(ga, gb);
        if (root <= 1.05 || root > 9.98)
            continue;
        ++checked;
        const double k = solveEffectiveLength(ga, gb);
        ASSERT_GT(k - root, 0.0) << "GA " << ga << " GB " << gb << " root " << root;
        ASSERT_LT(k - root, 0.02 + 1e-9) << "GA " << ga << " GB " << gb << " root " << root;
    }
    // Guards the sweep itself: most pairs have their root inside the range.
    EXPECT_GT(checked, 2000);
}

// The exact root shown beside the scan's K: the same equation with the true pi. The equation
// meets K only through x = pi / K, so its root is the chart-pi root scaled by pi / 3.1416.
struct ExactCase {
    const char* name;
    double ga;
    double gb;
    const char* rounded; // to 3 decimals, as the sheet shows it
};

void PrintTo(const ExactCase& row, std::ostream* out)
{
    *out << row.name;
}

class ExactRoot : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactRoot, IsTheChartPiRootScaledToTheTruePi)
{
    const ExactCase& c = GetParam();
    const std::optional<double> root = exactEffectiveLength(c.ga, c.gb);
    ASSERT_TRUE(root.has_value());
    EXPECT_NEAR(*root, exactRoot(c.ga, c.gb) * (std::numbers::pi / 3.1416), 1e-9);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", *root);
    EXPECT_STREQ(text, c.rounded);
}

INSTANTIATE_TEST_SUITE_P(
    EffectiveLength, ExactRoot,
    testing::Values(ExactCase{"bothOne", 1.0, 1.0, "1.317"},
                    ExactCase{"bothTen", 10.0, 10.0, "3.010"},
                    ExactCase{"oneAndSimpleFoot", 1.0, 10.0, "1.903"},
                    ExactCase{"zeroAndSimpleFoot", 0.0, 10.0, "1.671"},
                    ExactCase{"zeroAndFixedFoot", 0.0, 1.0, "1.157"},
                    ExactCase{"bothZeroSumTakenAsOne", 0.0, 0.0, "1.157"},
                    ExactCase{"workedExample", 4.0 / 3.0, 1.1997600479904, "1.394"},
                    ExactCase{"bothHundredTwenty", 120.0, 120.0, "9.976"}),
    [](const testing::TestParamInfo<ExactCase>& row) { return std::string(row.param.name); });

// Beyond 10 there is no root to show, and the sheet says that no K up to 10 satisfies the
// equation; a root just below 10 is still found although the scan ends before it.
TEST(EffectiveLength, ExactRootIsEmptyOnlyBeyondTen)
{
    EXPECT_FALSE(exactEffectiveLength(200.0, 200.0).has_value());
    const std::optional<double> nearTen = exactEffectiveLength(120.5, 120.5);
    ASSERT_TRUE(nearTen.has_value());
    EXPECT_LT(*nearTen, 10.0);
    EXPECT_EQ(solveEffectiveLength(120.5, 120.5), 0.0);
}

// The solver takes the parts that depend on K alone from a table; it must stop where a scan
// that evaluates the residual afresh at every grid value stops, to the bit.
TEST(EffectiveLength, StopsWhereThePlainScanOfTheResidualStops)
{
    const auto plainScan = [](double ga, double gb) {
        const double sumG = ga + gb == 0.0 ? 1.0 : ga + gb;
        double current = swayResidual(ga, gb, sumG, referenceK);
        for (double k = firstK; k <= lastK; k += stepK) {
            const double previous = current;
            current = swayResidual(ga, gb, sumG, k);
            if (std::fabs(current) > std::fabs(previous))
                return k;
        }
        return 0.0;
    };
    std::vector<double> factors{0.0,    1.0,   10.0,
                                1e-300, 1e300, std::numeric_limits<double>::infinity()};
    for (int i = 0; i <= 60; ++i)
        factors.push_back(std::pow(10.0, -3.0 + 6.0 * i / 60.0));
    std::mt19937 random(7u);
    std::uniform_real_distribution<double> exponent(-3.0, 3.0);
    for (int i = 0; i < 2000; ++i)
        factors.push_back(std::pow(10.0, exponent(random)));
    for (std::size_t i = 0; i < factors.size(); ++i) {
        for (const double gb : {factors[i], factors[(i * 7919) % factors.size()], 10.0, 1.0}) {
            const double ga = factors[i];
            const double expected = plainScan(ga, gb);
            ASSERT_EQ(solveEffectiveLength(ga, gb), expected) << "GA " << ga << " GB " << gb;
        }
    }
}

} // namespace
} // namespace stavora
