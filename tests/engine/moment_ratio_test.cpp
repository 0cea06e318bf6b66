#include "engine/moment_ratio.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stavora {
namespace {

// Moment data only: Fy 2400, every Z 100, every fa/Fy 0.2, joint B a joint. Each beam
// moment is 2400 x 100 = 240000, each column moment 2400 x (0.8 x 100) = 192000.
FrameInput momentData()
{
    FrameInput input;
    for (JointInput* joint : {&input.jointA, &input.jointB}) {
        joint->rightBeam.plasticModulus = 100;
        joint->leftBeam.plasticModulus = 100;
        joint->upperColumn = {0, 0, 0.2, 100};
        joint->lowerColumn = {0, 0, 0.2, 100};
    }
    input.yieldStress = 2400;
    input.jointCalculation = true;
    return withDesignColumnAtB(input);
}

struct RatioCase {
    const char* name;
    void (*change)(FrameInput&);
    double ratioA;
    double ratioB;
};

void PrintTo(const RatioCase& c, std::ostream* out)
{
    *out << c.name;
}

class MomentRatio : public testing::TestWithParam<RatioCase> {};

TEST_P(MomentRatio, ColumnMomentsOverBeamMoments)
{
    const RatioCase& c = GetParam();
    FrameInput input = momentData();
    c.change(input);
    FrameResult result;
    result.jointA.g = 1.5; // not the operation's business: left as found
    result.k = 1.4;
    computeMomentRatios(input, result);

    EXPECT_EQ(result.jointA.momentRatio, c.ratioA);
    EXPECT_EQ(result.jointB.momentRatio, c.ratioB);
    EXPECT_EQ(result.jointA.g, 1.5);
    EXPECT_EQ(result.k, 1.4);
}

// 1 - 0.45 first, times Z, then times Fy; (Fy x 0.55) x Z would give exactly 132000.
const double columnAt045 = 2400.0 * ((1.0 - 0.45) * 100.0);

INSTANTIATE_TEST_SUITE_P(
    MomentRatios, MomentRatio,
    testing::Values(
        RatioCase{"jointAtB", [](FrameInput&) {}, 0.8, 0.8},
        RatioCase{"simpleFoot", [](FrameInput& f) { f.baseCondition = BaseCondition::Simple; }, 0.8,
                  0.0},
        RatioCase{"fixedFoot", [](FrameInput& f) { f.baseCondition = BaseCondition::Fixed; }, 0.8,
                  0.0},
        // The beam sum 0 divides as 1: the ratio is the column sum 2 x 192000.
        RatioCase{"emptyBeamZAtA",
                  [](FrameInput& f) {
                      f.jointA.rightBeam.plasticModulus = 0;
                      f.jointA.leftBeam.plasticModulus = 0;
                  },
                  384000.0, 0.8},
        RatioCase{"cancellingBeamZAtB",
                  [](FrameInput& f) { f.jointB.leftBeam.plasticModulus = -100; }, 0.8, 384000.0},
        RatioCase{"zeroYieldStress", [](FrameInput& f) { f.yieldStress = 0; }, 0.0, 0.0},
        // fa/Fy 1 leaves nothing of the upper column: 192000 / 480000.
        RatioCase{"fullyLoadedUpperColumnAtA",
                  [](FrameInput& f) { f.jointA.upperColumn.axialRatio = 1.0; }, 0.4, 0.8},
        // fa/Fy above 1 gives a negative moment: (192000 - 120000) / 480000.
        RatioCase{"overloadedLowerColumnAtB",
                  [](FrameInput& f) { f.jointB.lowerColumn.axialRatio = 1.5; }, 0.8, 0.15},
        // The design column counts at both joints: (192000 + 120000) / 480000.
        RatioCase{"designColumnAxialRatio",
                  [](FrameInput& f) { f.jointA.lowerColumn.axialRatio = 0.5; }, 0.65, 0.65},
        RatioCase{"designColumnZ", [](FrameInput& f) { f.jointA.lowerColumn.plasticModulus = 0; },
                  0.4, 0.4},
        // Joint B's upper column is the design column: its own fields are not read.
        RatioCase{"jointBUpperColumnIgnored",
                  [](FrameInput& f) {
                      f.jointB.upperColumn = {1, 1, 0.9, 7};
                  },
                  0.8, 0.8},
        RatioCase{"orderOfTheColumnMoment",
                  [](FrameInput& f) {
                      for (JointInput* joint : {&f.jointA, &f.jointB}) {
                          joint->upperColumn.axialRatio = 0.45;
                          joint->lowerColumn.axialRatio = 0.45;
                      }
                  },
                  (columnAt045 + columnAt045) / 480000.0, (columnAt045 + columnAt045) / 480000.0}),
    fixtures::CaseName());

} // namespace
} // namespace stavora
