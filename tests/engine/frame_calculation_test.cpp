#include "engine/engine.h"
#include "tests/engine/example_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace stavora {
namespace {

using fixtures::exampleFrame;
using fixtures::gridValue;

// The calculation in the order the Calculate command runs it.
FrameResult calculate(const FrameInput& input)
{
    EXPECT_TRUE(checkInput(input));
    FrameResult result = computeJointFactors(input);
    if (input.jointCalculation)
        computeMomentRatios(input, result);
    result.k = solveEffectiveLength(result.jointA.g, result.jointB.g);
    return result;
}

struct FrameCase {
    const char* name;
    BaseCondition base;
    double gb;
    double ratioB;
    int kGridIndex; // displayed K = 1.05 + 0.01 x (index - 1)
};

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
    [](const testing::TestParamInfo<FrameCase>& row) { return std::string(row.param.name); });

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

} // namespace
} // namespace stavora
