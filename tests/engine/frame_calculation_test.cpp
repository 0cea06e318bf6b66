#include "engine/engine.h"
#include "tests/engine/example_frame.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace stavora {
namespace {

using fixtures::exampleFrame;
using fixtures::gridValue;

// An accepted calculation's result; a rejection fails the test.
FrameResult calculate(const FrameInput& input)
{
    const std::optional<FrameResult> result = calculateFrame(input);
    EXPECT_TRUE(result.has_value()) << "the input check rejected the frame";
    return result.value_or(FrameResult{});
}

struct FrameCase {
    const char* name;
    BaseCondition base;
    double gb;
    double ratioB;
    int kGridIndex; // displayed K = 1.05 + 0.01 x (index - 1)
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExampleFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(ExampleFrame, GivesTheChartK)
{
    const FrameCase& c = GetParam();
    const FrameResult result = calculate(exampleFrame(c.base));

    EXPECT_EQ(result.jointA.g, 40.0 / 30.0);
    EXPECT_EQ(result.jointB.g, c.gb);
    EXPECT_EQ(result.jointA.momentRatio, 0.8);
    EXPECT_EQ(result.jointB.momentRatio, c.ratioB);
    EXPECT_EQ(result.k, gridValue(c.kGridIndex));
}

INSTANTIATE_TEST_SUITE_P(
    FrameCalculation, ExampleFrame,
    testing::Values(FrameCase{"jointAtB", BaseCondition::Continuous, 40.0 / (20.0 * 0.667 + 20.0),
                              0.8, 36},                                            // K 1.4
                    FrameCase{"simpleFoot", BaseCondition::Simple, 10.0, 0.0, 94}, // K 1.98
                    FrameCase{"fixedFoot", BaseCondition::Fixed, 1.0, 0.0, 33}),   // K 1.37
    fixtures::CaseName());

// Under a framing variant other than None nothing is checked and empty fields compute: every
// length is taken as 1, every sum of beams as 1, GA = GB = 0 and K = 1.17.
TEST(FrameCalculation, EmptyFieldsUnderAFramingVariant)
{
    FrameInput input;
    input.connectionCondition = ConnectionCondition::OneUpperBeam;
    input.jointCalculation = true;
    const FrameResult result = calculate(input);

    EXPECT_EQ(result.jointA.g, 0.0);
    EXPECT_EQ(result.jointB.g, 0.0);
    EXPECT_EQ(result.jointA.momentRatio, 0.0);
    EXPECT_EQ(result.jointB.momentRatio, 0.0);
    EXPECT_EQ(result.k, gridValue(13));
}

// A rejected frame computes nothing.
TEST(FrameCalculation, RejectedFrameGivesNoResult)
{
    FrameInput input = exampleFrame();
    input.jointB.lowerColumn.inertia = 0;
    EXPECT_FALSE(calculateFrame(input).has_value());
}

// The plastic-moment sums a ratio divides are kept, so that an overflow hidden by the division
// can be seen: with every Z at 1E308 the beams' sum is infinite while the ratio reads 0.
TEST(FrameCalculation, MomentSumsShowAnOverflowTheRatioHides)
{
    FrameInput input = exampleFrame();
    for (BeamInput* beam : {&input.jointA.rightBeam, &input.jointA.leftBeam,
                            &input.jointB.rightBeam, &input.jointB.leftBeam})
        beam->plasticModulus = 1e308;
    input.jointA.upperColumn.plasticModulus = 1e308;
    input.jointA.lowerColumn.plasticModulus = 1e308;
    input.jointB.lowerColumn.plasticModulus = 1e308;
    input.yieldStress = 1;
    input = withDesignColumnAtB(input);
    const FrameResult result = calculate(input);

    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(result.jointA.beamMomentSum, infinity);
    EXPECT_EQ(result.jointA.columnMomentSum, 2.0 * (1.0 * ((1.0 - 0.2) * 1e308)));
    EXPECT_EQ(result.jointA.momentRatio, 0.0);
    EXPECT_EQ(result.jointB.beamMomentSum, infinity);
}

// At a column foot joint B has no moment sums, whatever its fields hold.
TEST(FrameCalculation, FootLeavesJointBMomentSumsEmpty)
{
    const FrameResult result = calculate(exampleFrame(BaseCondition::Fixed));
    EXPECT_EQ(result.jointB.beamMomentSum, 0.0);
    EXPECT_EQ(result.jointB.columnMomentSum, 0.0);
    EXPECT_EQ(result.jointA.beamMomentSum, 2400.0 * 100 + 2400.0 * 100);
    EXPECT_EQ(result.jointA.columnMomentSum, 2.0 * (2400.0 * ((1.0 - 0.2) * 100)));
}

} // namespace
} // namespace stavora
