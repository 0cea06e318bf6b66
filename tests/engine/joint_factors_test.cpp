/*
 * Checks the joint stiffness sums and G that computeJointFactors derives from a frame. A member's
 * stiffness is its inertia over its length, a beam's is scaled by its far-end factor, and G is the
 * column sum over the beam sum. Most tests start from the worked frame, change a few values and
 * compare exactly, so expected values are written in the same order of operations as the
 * calculation. Tests that alter joint A's lower column must call withDesignColumnAtB afterwards,
 * because joint B works from its own copy of that column.
 */
#include "engine/joint_factors.h"
#include "tests/engine/example_frame.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace stavora {
namespace {

using fixtures::exampleFrame;

TEST(JointFactors, ExampleJointA)
{
    // The right beam gives 12000 / 600 = 20 with factor 1, and the Simple left beam 10000 / 500 =
    // 20 halved to 10, so the beams sum to 30. Both columns give 6000 / 300 = 20, hence G = 40 /
    // 30.
    const JointResult a = computeJointFactors(exampleFrame()).jointA;

    EXPECT_EQ(a.rightBeamFactor, 1.0);
    EXPECT_EQ(a.leftBeamFactor, 0.5);
    EXPECT_EQ(a.rightBeamStiffness, 20.0);
    EXPECT_EQ(a.leftBeamStiffness, 10.0);
    EXPECT_EQ(a.upperColumnStiffness, 20.0);
    EXPECT_EQ(a.lowerColumnStiffness, 20.0);
    EXPECT_EQ(a.beamSum, 30.0);
    EXPECT_EQ(a.columnSum, 40.0);
    EXPECT_EQ(a.g, 40.0 / 30.0);
    EXPECT_TRUE(a.membersComputed);
    // The moment ratio is not part of this step and keeps its zero; for the same frame
    // calculateFrame reports 0.8.
    EXPECT_EQ(a.momentRatio, 0.0);
}

TEST(JointFactors, ExampleJointB)
{
    const FrameResult result = computeJointFactors(exampleFrame());
    const JointResult& b = result.jointB;
    // Kept as a product rather than the literal 13.34, because the comparisons below are exact and
    // the rounded product need not equal the literal.
    const double fixedBeam = 20.0 * 0.667; // 13.34 as the double product gives it

    EXPECT_EQ(b.rightBeamFactor, 0.667);
    EXPECT_EQ(b.leftBeamFactor, 1.0);
    EXPECT_EQ(b.rightBeamStiffness, fixedBeam);
    EXPECT_EQ(b.leftBeamStiffness, 20.0);
    // Joint B's upper column is the design column, 6000 / 300, which exampleFrame has already
    // copied over.
    EXPECT_EQ(b.upperColumnStiffness, 20.0);
    EXPECT_EQ(b.lowerColumnStiffness, 20.0);
    EXPECT_EQ(b.beamSum, fixedBeam + 20.0);
    EXPECT_EQ(b.columnSum, 40.0);
    EXPECT_EQ(b.g, 40.0 / (fixedBeam + 20.0));
    EXPECT_NEAR(b.g, 1.19976, 5e-6); // the chart value, to the digits quoted
    EXPECT_TRUE(b.membersComputed);
    // K is solved in a later step, so it is still 0 here.
    EXPECT_EQ(result.k, 0.0);
}

// A column foot fixes GB and leaves joint B's members uncomputed; joint A does not notice.
struct FootCase {
    const char* name;
    BaseCondition base;
    double gb;
};

void PrintTo(const FootCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColumnFoot : public testing::TestWithParam<FootCase> {};

// Joint B is fully filled in by the worked frame, so the zeros expected below show that its
// members were skipped and not that they were empty.
TEST_P(ColumnFoot, FixesGbWhateverJointBHolds)
{
    FrameInput input = exampleFrame();
    input.baseCondition = GetParam().base;
    const FrameResult result = computeJointFactors(input);
    const JointResult& b = result.jointB;

    EXPECT_EQ(b.g, GetParam().gb);
    // This flag tells a skipped joint from one that really sums to zero. The beam sum also stays 0
    // here, whereas a computed joint would have had it replaced by 1.
    EXPECT_FALSE(b.membersComputed);
    EXPECT_EQ(b.rightBeamFactor, 0.667); // still set from the far-end conditions
    EXPECT_EQ(b.leftBeamFactor, 1.0);
    EXPECT_EQ(b.rightBeamStiffness, 0.0);
    EXPECT_EQ(b.leftBeamStiffness, 0.0);
    EXPECT_EQ(b.upperColumnStiffness, 0.0);
    EXPECT_EQ(b.lowerColumnStiffness, 0.0);
    EXPECT_EQ(b.beamSum, 0.0);
    EXPECT_EQ(b.columnSum, 0.0);
    EXPECT_EQ(result.jointA.g, 40.0 / 30.0);
}

INSTANTIATE_TEST_SUITE_P(JointFactors, ColumnFoot,
                         testing::Values(FootCase{"simpleFoot", BaseCondition::Simple, 10.0},
                                         FootCase{"fixedFoot", BaseCondition::Fixed, 1.0}),
                         fixtures::CaseName());

// One beam's I/L times its factor, I/L formed first.
struct BeamCase {
    const char* name;
    double inertia;
    double length;
    FarEndCondition condition;
    double expected;
};

void PrintTo(const BeamCase& c, std::ostream* out)
{
    *out << c.name;
}

class BeamStiffness : public testing::TestWithParam<BeamCase> {};

TEST_P(BeamStiffness, IsInertiaOverLengthTimesTheFactor)
{
    const BeamCase& c = GetParam();
    FrameInput input = exampleFrame();
    // The braces take length before inertia, the reverse of BeamCase. The same beam is placed on
    // the right at joint A and on the left at joint B, so each case covers both sides and both
    // joints.
    input.jointA.rightBeam = {c.length, c.inertia, c.condition, 0};
    input.jointB.leftBeam = {c.length, c.inertia, c.condition, 0};
    const FrameResult result = computeJointFactors(input);

    EXPECT_EQ(result.jointA.rightBeamStiffness, c.expected);
    EXPECT_EQ(result.jointB.leftBeamStiffness, c.expected);
}

// Signs pass straight through: -3000 / 10 = -300, halved for a Simple far end, gives -150, and a
// negative length is divided by as given because only zero is replaced.
INSTANTIATE_TEST_SUITE_P(
    JointFactors, BeamStiffness,
    testing::Values(
        // 0.667, not 2/3: I/L 30 gives 20.01 (the double 30 x 0.667), not 20.
        BeamCase{"fixedNotTwoThirds", 9000, 300, FarEndCondition::Fixed, 30.0 * 0.667},
        BeamCase{"fixedShows200_1", 3000, 10, FarEndCondition::Fixed, 300.0 * 0.667},
        BeamCase{"simpleHalves", 3000, 10, FarEndCondition::Simple, 150.0},
        BeamCase{"continuousWhole", 3000, 10, FarEndCondition::Continuous, 300.0},
        // Here I x 0.667 / L would round to 17.786666666666665.
        BeamCase{"quotientBeforeFactor", 8000, 300, FarEndCondition::Fixed,
                 (8000.0 / 300.0) * 0.667},
        BeamCase{"negativeInertiaPasses", -3000, 10, FarEndCondition::Simple, -150.0},
        BeamCase{"negativeLengthDividesAsGiven", 3000, -10, FarEndCondition::Continuous, -300.0}),
    fixtures::CaseName());

// Calls correctionFactor directly, so a change to the constant shows up here apart from any change
// in the stiffness formula.
TEST(JointFactors, FixedFactorIsTheChartDecimal)
{
    EXPECT_EQ(correctionFactor(FarEndCondition::Fixed), 0.667);
    EXPECT_NE(30.0 * correctionFactor(FarEndCondition::Fixed), 20.0);
}

// Each of the eight lengths of the frame, emptied, with I = 5000: the stiffness divides by
// 1 and is 5000 times the beam's factor.
struct LengthCase {
    // Set exactly one of column and beam and leave the other null: the test takes column when it
    // is not null and otherwise calls beam without a check. The stiffness accessor may read a
    // different joint from the one changed, as designColumnAtB does.
    const char* name;
    ColumnInput* (*column)(FrameInput&);
    BeamInput* (*beam)(FrameInput&);
    double (*stiffness)(const FrameResult&);
    double expected;
};

void PrintTo(const LengthCase& c, std::ostream* out)
{
    *out << c.name;
}

class ZeroLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ZeroLength, DividesByOne)
{
    const LengthCase& c = GetParam();
    // Both zeros are tried because -0.0 equals 0.0 in a comparison; left in place, either would
    // turn the division of 5000 into an infinity.
    for (const double zero : {0.0, -0.0}) {
        SCOPED_TRACE(std::signbit(zero) ? "negative zero" : "zero");
        FrameInput input = exampleFrame();
        if (c.column != nullptr) {
            c.column(input)->length = zero;
            c.column(input)->inertia = 5000;
        } else {
            c.beam(input)->length = zero;
            c.beam(input)->inertia = 5000;
        }
        // The copy has to come after the change. Otherwise joint B's upper column would keep 6000
        // / 300 and the designColumnAtB case would read 20 instead of 5000.
        const FrameResult result = computeJointFactors(withDesignColumnAtB(input));
        EXPECT_EQ(c.stiffness(result), c.expected);
    }
}

// Shared by the two design-column cases, which empty the same member and then read its stiffness
// at joint A and at joint B.
ColumnInput* designColumn(FrameInput& f)
{
    return &f.jointA.lowerColumn;
}

// With the length taken as 1 the expected value is 5000 times the far-end factor: 5000 for columns
// and Continuous beams, 2500 for the Simple left beam at A, and 5000 x 0.667 for the Fixed right
// beam at B.
INSTANTIATE_TEST_SUITE_P(
    JointFactors, ZeroLength,
    testing::Values(
        LengthCase{"aRightBeam", nullptr, [](FrameInput& f) { return &f.jointA.rightBeam; },
                   [](const FrameResult& r) { return r.jointA.rightBeamStiffness; }, 5000.0},
        LengthCase{"aLeftBeamSimple", nullptr, [](FrameInput& f) { return &f.jointA.leftBeam; },
                   [](const FrameResult& r) { return r.jointA.leftBeamStiffness; }, 2500.0},
        LengthCase{"aUpperColumn", [](FrameInput& f) { return &f.jointA.upperColumn; }, nullptr,
                   [](const FrameResult& r) { return r.jointA.upperColumnStiffness; }, 5000.0},
        LengthCase{"designColumnAtA", designColumn, nullptr,
                   [](const FrameResult& r) { return r.jointA.lowerColumnStiffness; }, 5000.0},
        LengthCase{"designColumnAtB", designColumn, nullptr,
                   [](const FrameResult& r) { return r.jointB.upperColumnStiffness; }, 5000.0},
        LengthCase{"bRightBeamFixed", nullptr, [](FrameInput& f) { return &f.jointB.rightBeam; },
                   [](const FrameResult& r) { return r.jointB.rightBeamStiffness; },
                   5000.0 * 0.667},
        LengthCase{"bLeftBeam", nullptr, [](FrameInput& f) { return &f.jointB.leftBeam; },
                   [](const FrameResult& r) { return r.jointB.leftBeamStiffness; }, 5000.0},
        LengthCase{"bLowerColumn", [](FrameInput& f) { return &f.jointB.lowerColumn; }, nullptr,
                   [](const FrameResult& r) { return r.jointB.lowerColumnStiffness; }, 5000.0}),
    fixtures::CaseName());

// Only an exact zero is replaced: a small length is used as it stands.
TEST(JointFactors, SmallLengthIsUsedUnchanged)
{
    FrameInput input = exampleFrame();
    // A length of 0.001 gives a stiffness of about five million, which a guard with a tolerance
    // would turn into 5000.
    input.jointA.upperColumn = {0.001, 5000, 0, 0};
    EXPECT_EQ(computeJointFactors(input).jointA.upperColumnStiffness, 5000.0 / 0.001);
    EXPECT_EQ(workingLength(0.001), 0.001);
    EXPECT_EQ(workingLength(-0.0), 1.0);
}

// The beam-sum guard at either joint: exactly 0 becomes 1; column sums are never guarded.
struct SumCase {
    const char* name;
    // Runs on a fresh worked frame before the design column is copied, so a change to joint A's
    // lower column reaches joint B as well.
    void (*change)(FrameInput&);
    double beamSumA;
    double gA;
    double beamSumB;
    double gB;
};

void PrintTo(const SumCase& c, std::ostream* out)
{
    *out << c.name;
}

class BeamSumGuard : public testing::TestWithParam<SumCase> {};

// The expected beam sums are those after the guard, so a replaced sum is listed as 1 and G then
// equals the column sum.
TEST_P(BeamSumGuard, ReplacesAnExactZeroByOne)
{
    const SumCase& c = GetParam();
    FrameInput input = exampleFrame();
    c.change(input);
    const FrameResult result = computeJointFactors(withDesignColumnAtB(input));

    EXPECT_EQ(result.jointA.beamSum, c.beamSumA);
    EXPECT_EQ(result.jointA.g, c.gA);
    EXPECT_EQ(result.jointB.beamSum, c.beamSumB);
    EXPECT_EQ(result.jointB.g, c.gB);
}

// Joint B's beam sum for the cases that leave its beams alone, about 33.34, added right beam first
// as in the worked frame's own test.
const double exampleBeamSumB = 20.0 * 0.667 + 20.0;

// The guard acts on the sum and not on single beams. In negativeBeamAtA the right beam gives
// -12000 / 600 = -20 and the left one 10, so the sum is -10 and G = 40 / -10 = -4; only a sum of
// exactly 0 is replaced.
INSTANTIATE_TEST_SUITE_P(
    JointFactors, BeamSumGuard,
    testing::Values(SumCase{"emptyBeamsAtA",
                            [](FrameInput& f) {
                                f.jointA.rightBeam.inertia = 0;
                                f.jointA.leftBeam.inertia = 0;
                            },
                            1.0, 40.0, exampleBeamSumB, 40.0 / exampleBeamSumB},
                    SumCase{"cancellingBeamsAtA",
                            [](FrameInput& f) {
                                // Neither beam is empty, but 5 / 1 and -5 / 1 add up to exactly 0,
                                // so the guard still applies and G becomes 40 / 1.
                                f.jointA.rightBeam = {1, 5, FarEndCondition::Continuous, 0};
                                f.jointA.leftBeam = {1, -5, FarEndCondition::Continuous, 0};
                            },
                            1.0, 40.0, exampleBeamSumB, 40.0 / exampleBeamSumB},
                    SumCase{"cancellingBeamsAtB",
                            [](FrameInput& f) {
                                f.jointB.rightBeam = {1, 5, FarEndCondition::Continuous, 0};
                                f.jointB.leftBeam = {1, -5, FarEndCondition::Continuous, 0};
                            },
                            30.0, 40.0 / 30.0, 1.0, 40.0},
                    SumCase{"emptyColumnsAtA",
                            [](FrameInput& f) {
                                f.jointA.upperColumn.inertia = 0;
                                // Emptying this column also empties joint B's upper one through
                                // the copy, so joint B keeps only its lower column's 20 and its G
                                // is 20 over the unchanged beam sum. Joint A's column sum of 0 is
                                // not replaced, which makes its G 0 / 30 = 0.
                                f.jointA.lowerColumn.inertia = 0;
                            },
                            30.0, 0.0, exampleBeamSumB, 20.0 / exampleBeamSumB},
                    // A negative beam gives a negative sum and G, used as they come.
                    SumCase{"negativeBeamAtA",
                            [](FrameInput& f) { f.jointA.rightBeam.inertia = -12000; }, -10.0, -4.0,
                            exampleBeamSumB, 40.0 / exampleBeamSumB}),
    fixtures::CaseName());

// Lengths of 0 are taken as 1, so the stiffnesses are 0 / 1 = 0. The beam sum is then raised to 1
// and G is 0 / 1, with no division by zero on the way. Joint B is computed too, so a default frame
// does not have a column foot.
TEST(JointFactors, AllZeroInputIsComputable)
{
    const FrameResult result = computeJointFactors(FrameInput{});
    for (const JointResult& joint : {result.jointA, result.jointB}) {
        EXPECT_EQ(joint.beamSum, 1.0);
        EXPECT_EQ(joint.columnSum, 0.0);
        EXPECT_EQ(joint.g, 0.0);
        EXPECT_TRUE(joint.membersComputed);
    }
}

// Stale values in joint B's upper column are overwritten by the design column's; its fa/Fy
// stays joint B's own.
TEST(JointFactors, DesignColumnIsCopiedToJointB)
{
    FrameInput input = exampleFrame();
    input.jointA.lowerColumn = {400, 9000, 0.3, 150};
    // Values that differ from the design column's, so a field that was not copied would show up as
    // 1 in the checks below.
    input.jointB.upperColumn = {1, 1, 0.7, 1};
    const FrameInput copied = withDesignColumnAtB(input);

    EXPECT_EQ(copied.jointB.upperColumn.length, 400.0);
    EXPECT_EQ(copied.jointB.upperColumn.inertia, 9000.0);
    EXPECT_EQ(copied.jointB.upperColumn.plasticModulus, 150.0);
    // The design column carries 0.3 at joint A, so reading 0.7 here proves that fa/Fy was left out
    // of the copy.
    EXPECT_EQ(copied.jointB.upperColumn.axialRatio, 0.7);

    const FrameResult result = computeJointFactors(copied);
    EXPECT_EQ(result.jointB.upperColumnStiffness, 9000.0 / 400.0);
    // The design column must have one stiffness at both of its ends, here 9000 / 400 = 22.5.
    EXPECT_EQ(result.jointB.upperColumnStiffness, result.jointA.lowerColumnStiffness);
}

} // namespace
} // namespace stavora
