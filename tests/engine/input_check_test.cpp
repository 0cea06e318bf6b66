/*
 * Checks which empty values make checkInput refuse a frame and which rule inputRule names. One
 * table lists the modes, pairing a base condition and the joint-calculation switch with the
 * expected rule and the groups of values it tests; a second table gives a frame value its group
 * and an accessor. The parameterized tests copy one complete frame, change a single value and run
 * it through the modes, expecting a rejection exactly where the mode's groups include the value's
 * group. The other tests cover far-end conditions, the opening state, the column foot and the
 * framing variants under which nothing is checked.
 */
#include "engine/input_check.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace stavora {
namespace {

// Which values a mode tests: lengths and inertias at A and at B (without the design
// column), plastic moduli and fa/Fy at A and at B; Never for values no rule tests.
enum class Group { LengthsA, LengthsB, MomentDataA, MomentDataB, Never };

// The groups in tested are the expectation for checkInput, while rule is the expectation for
// inputRule; the two are compared in separate tests, so a changed rule needs both updated. Never
// does not belong in tested, since zeros in the untested fields would then be expected to fail.
struct Mode {
    const char* name;
    BaseCondition base;
    bool jointCalculation;
    InputRule rule;
    std::vector<Group> tested;
};

// Covers the three base conditions with the joint calculation on and off, six modes in all. The
// vector is a function-local static, built on the first call and returned by reference, so the
// loops below can hold references to its elements.
const std::vector<Mode>& noneModes()
{
    using enum Group;
    static const std::vector<Mode> modes{
        {"rule1",
         BaseCondition::Continuous,
         true,
         InputRule::JointWithMoments,
         {LengthsA, LengthsB, MomentDataA, MomentDataB}},
        {"rule2Simple",
         BaseCondition::Simple,
         true,
         InputRule::FootWithMoments,
         {LengthsA, MomentDataA}},
        {"rule2Fixed",
         BaseCondition::Fixed,
         true,
         InputRule::FootWithMoments,
         {LengthsA, MomentDataA}},
        {"rule3", BaseCondition::Continuous, false, InputRule::Joint, {LengthsA, LengthsB}},
        {"rule4Simple", BaseCondition::Simple, false, InputRule::Foot, {LengthsA}},
        {"rule4Fixed", BaseCondition::Fixed, false, InputRule::Foot, {LengthsA}},
    };
    return modes;
}

// A plain search of the mode's list. Because no mode lists Never, a field of that group gives
// false everywhere and is expected to be accepted with a zero in it.
bool tests(const Mode& mode, Group group)
{
    for (const Group g : mode.tested) {
        if (g == group)
            return true;
    }
    return false;
}

// Every value filled in and distinct from 0, under the framing variant None.
FrameInput completeInput()
{
    FrameInput input;
    input.jointA.rightBeam = {600, 12000, FarEndCondition::Continuous, 100};
    input.jointA.leftBeam = {500, 10000, FarEndCondition::Simple, 110};
    input.jointA.upperColumn = {300, 6000, 0.2, 120};
    input.jointA.lowerColumn = {310, 6100, 0.25, 130};
    input.jointB.rightBeam = {620, 12500, FarEndCondition::Fixed, 140};
    input.jointB.leftBeam = {640, 12600, FarEndCondition::Continuous, 150};
    // Only fa/Fy is written for this column. Its length 310, inertia 6100 and Z 130 arrive from
    // joint A's lower column through the copy at the end, which therefore has to follow the
    // assignments above.
    input.jointB.upperColumn.axialRatio = 0.25;
    input.jointB.lowerColumn = {350, 7000, 0.3, 160};
    input.yieldStress = 2400;
    input.jointCalculation = true;
    return withDesignColumnAtB(input);
}

// Takes the frame by value, so the caller's frame stays as it was and can be reused for the next
// mode. The framing variant is left as the caller set it.
FrameInput inMode(FrameInput input, const Mode& mode)
{
    input.baseCondition = mode.base;
    input.jointCalculation = mode.jointCalculation;
    return input;
}

class CompleteInput : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, and const makes a test copy the frame
    // before changing it, so a change cannot leak from one loop pass into the next.
    const FrameInput complete = completeInput();
};

// The baseline for the single-value tests: with the unchanged frame accepted in all six modes, a
// rejection there can only come from the one value that was changed.
TEST_F(CompleteInput, IsAcceptedInEveryMode)
{
    for (const Mode& mode : noneModes()) {
        SCOPED_TRACE(mode.name);
        EXPECT_TRUE(checkInput(inMode(complete, mode)));
    }
}

// The rule named for a mode is the one that decides it; other variants name none.
TEST_F(CompleteInput, NamesTheRuleOfEachMode)
{
    for (const Mode& mode : noneModes()) {
        SCOPED_TRACE(mode.name);
        FrameInput input = inMode(complete, mode);
        EXPECT_EQ(inputRule(input), mode.rule);
        // Only the framing variant differs from the frame checked just above, so the variant alone
        // must outweigh the base condition and the switch.
        input.connectionCondition = ConnectionCondition::Combined;
        EXPECT_EQ(inputRule(input), InputRule::NotChecked);
    }
}

// One value of the complete input; it is set on its own, without re-copying the design
// column, so that each record field is seen alone.
struct Field {
    const char* name;
    Group group;
    // Returns a reference into the frame passed in, so assigning through it changes that frame. It
    // is a plain function pointer, which only a lambda without captures converts to.
    double& (*value)(FrameInput&);
};

void PrintTo(const Field& field, std::ostream* out)
{
    *out << field.name;
}

// CompleteInput already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class OneValueChanged : public CompleteInput, public testing::WithParamInterface<Field> {};

// A zero must be refused just where the mode tests the field's group. For example, aRightBeamZ is
// in MomentDataA, so it is refused under rule1, rule2Simple and rule2Fixed and accepted under the
// three modes without the joint calculation.
TEST_P(OneValueChanged, ZeroIsMissingWhereTheRuleTestsIt)
{
    const Field& field = GetParam();
    // Negative zero compares equal to zero and must count as missing too. Since == cannot tell
    // them apart, the trace uses signbit to show which one failed.
    for (const double missing : {0.0, -0.0}) {
        FrameInput input = complete;
        field.value(input) = missing;
        for (const Mode& mode : noneModes()) {
            SCOPED_TRACE(std::string(mode.name) + (std::signbit(missing) ? " -0" : " 0"));
            EXPECT_EQ(checkInput(inMode(input, mode)), !tests(mode, field.group));
        }
    }
}

TEST_P(OneValueChanged, NegativeAndTinyValuesPass)
{
    const Field& field = GetParam();
    // The second value is the smallest positive double, so a check with a tolerance instead of an
    // exact comparison with 0 would fail here. std::to_string prints six decimals, so its trace
    // reads 0.000000.
    for (const double present : {-1.0, 4.9406564584124654e-324}) {
        FrameInput input = complete;
        field.value(input) = present;
        for (const Mode& mode : noneModes()) {
            SCOPED_TRACE(std::string(mode.name) + " " + std::to_string(present));
            EXPECT_TRUE(checkInput(inMode(input, mode)));
        }
    }
}

// The member argument is a path pasted after "f.", such as jointA.rightBeam.length. The explicit
// double& return type is needed: without it the lambda would return a copy and would not convert
// to the pointer in Field.
#define STAVORA_FIELD(name, group, member)                                                         \
    Field                                                                                          \
    {                                                                                              \
        name, Group::group, [](FrameInput& f) -> double& { return f.member; }                      \
    }

// The group given to a field decides which modes must refuse its zero. Joint B's upper column is
// split: its Z and fa/Fy are tested with joint B's moment data, although the Z is a copy, while
// its length and inertia are tested by no mode.
INSTANTIATE_TEST_SUITE_P(
    InputCheck, OneValueChanged,
    testing::Values(
        STAVORA_FIELD("aRightBeamLength", LengthsA, jointA.rightBeam.length),
        STAVORA_FIELD("aRightBeamInertia", LengthsA, jointA.rightBeam.inertia),
        STAVORA_FIELD("aUpperColumnLength", LengthsA, jointA.upperColumn.length),
        STAVORA_FIELD("aUpperColumnInertia", LengthsA, jointA.upperColumn.inertia),
        STAVORA_FIELD("aLeftBeamLength", LengthsA, jointA.leftBeam.length),
        STAVORA_FIELD("aLeftBeamInertia", LengthsA, jointA.leftBeam.inertia),
        STAVORA_FIELD("aLowerColumnLength", LengthsA, jointA.lowerColumn.length),
        STAVORA_FIELD("aLowerColumnInertia", LengthsA, jointA.lowerColumn.inertia),
        STAVORA_FIELD("bRightBeamLength", LengthsB, jointB.rightBeam.length),
        STAVORA_FIELD("bRightBeamInertia", LengthsB, jointB.rightBeam.inertia),
        STAVORA_FIELD("bLeftBeamLength", LengthsB, jointB.leftBeam.length),
        STAVORA_FIELD("bLeftBeamInertia", LengthsB, jointB.leftBeam.inertia),
        STAVORA_FIELD("bLowerColumnLength", LengthsB, jointB.lowerColumn.length),
        STAVORA_FIELD("bLowerColumnInertia", LengthsB, jointB.lowerColumn.inertia),
        STAVORA_FIELD("aRightBeamZ", MomentDataA, jointA.rightBeam.plasticModulus),
        STAVORA_FIELD("aUpperColumnZ", MomentDataA, jointA.upperColumn.plasticModulus),
        STAVORA_FIELD("aLeftBeamZ", MomentDataA, jointA.leftBeam.plasticModulus),
        STAVORA_FIELD("aLowerColumnZ", MomentDataA, jointA.lowerColumn.plasticModulus),
        STAVORA_FIELD("aUpperColumnAxialRatio", MomentDataA, jointA.upperColumn.axialRatio),
        STAVORA_FIELD("aLowerColumnAxialRatio", MomentDataA, jointA.lowerColumn.axialRatio),
        STAVORA_FIELD("bUpperColumnAxialRatio", MomentDataB, jointB.upperColumn.axialRatio),
        STAVORA_FIELD("bRightBeamZ", MomentDataB, jointB.rightBeam.plasticModulus),
        STAVORA_FIELD("bUpperColumnZ", MomentDataB, jointB.upperColumn.plasticModulus),
        STAVORA_FIELD("bLowerColumnAxialRatio", MomentDataB, jointB.lowerColumn.axialRatio),
        STAVORA_FIELD("bLowerColumnZ", MomentDataB, jointB.lowerColumn.plasticModulus),
        STAVORA_FIELD("bLeftBeamZ", MomentDataB, jointB.leftBeam.plasticModulus),
        // Copies of the design column's, which joint A's lengths and inertias cover.
        STAVORA_FIELD("bUpperColumnLength", Never, jointB.upperColumn.length),
        STAVORA_FIELD("bUpperColumnInertia", Never, jointB.upperColumn.inertia),
        STAVORA_FIELD("yieldStress", Never, yieldStress)),
    fixtures::CaseName());

#undef STAVORA_FIELD

// The complete frame has a Continuous base and the joint calculation on, the mode that tests all
// four groups, so acceptance here shows that no far-end condition is taken for an empty field.
TEST_F(CompleteInput, FarEndConditionsAreNotTested)
{
    for (const FarEndCondition condition :
         {FarEndCondition::Continuous, FarEndCondition::Simple, FarEndCondition::Fixed}) {
        FrameInput input = complete;
        input.jointA.rightBeam.farEndCondition = condition;
        input.jointA.leftBeam.farEndCondition = condition;
        input.jointB.rightBeam.farEndCondition = condition;
        input.jointB.leftBeam.farEndCondition = condition;
        EXPECT_TRUE(checkInput(input));
    }
}

// The window as it opens: no lengths, inertias or Z, fa/Fy 0.2, Fy 2400, Continuous foot,
// joint calculation on.
FrameInput startWindow()
{
    FrameInput input;
    // Iterating over pointers makes the assignments reach the frame itself; a loop over JointInput
    // values would change copies.
    for (JointInput* joint : {&input.jointA, &input.jointB}) {
        joint->upperColumn.axialRatio = 0.2;
        joint->lowerColumn.axialRatio = 0.2;
    }
    input.yieldStress = 2400;
    input.jointCalculation = true;
    return input;
}

// Filled fa/Fy and Fy are not enough: the mode is the one that also tests lengths, inertias and Z,
// and those are still 0.
TEST(InputCheck, StartWindowIsRejected)
{
    EXPECT_FALSE(checkInput(startWindow()));
}

// Lengths and inertias filled in, Z empty: accepted while the joint calculation is off,
// rejected once it is on.
TEST_F(CompleteInput, EmptyZCountsOnlyWithTheJointCalculation)
{
    FrameInput input = complete;
    for (JointInput* joint : {&input.jointA, &input.jointB}) {
        joint->rightBeam.plasticModulus = 0;
        joint->leftBeam.plasticModulus = 0;
        joint->upperColumn.plasticModulus = 0;
        joint->lowerColumn.plasticModulus = 0;
    }
    // The same frame goes through both checks and only the switch changes, which moves it from the
    // Joint rule to JointWithMoments; the empty Z values matter only to the second.
    input.jointCalculation = false;
    EXPECT_TRUE(checkInput(input));
    input.jointCalculation = true;
    EXPECT_FALSE(checkInput(input));
}

// At a column foot the window writes 0 into joint B's beams and lower column: rules 2 and 4
// do not look at them.
TEST_F(CompleteInput, ColumnFootIgnoresJointBMembers)
{
    for (const BaseCondition foot : {BaseCondition::Simple, BaseCondition::Fixed}) {
        for (const bool jointCalculation : {true, false}) {
            FrameInput input = complete;
            input.jointB.rightBeam = {};
            input.jointB.leftBeam = {};
            input.jointB.lowerColumn = {};
            // The upper column keeps its copied length, inertia and Z; only its fa/Fy is emptied.
            // A zero in that Z at a foot is covered by the bUpperColumnZ case above.
            input.jointB.upperColumn.axialRatio = 0;
            input.baseCondition = foot;
            input.jointCalculation = jointCalculation;
            EXPECT_TRUE(checkInput(input));
        }
    }
}

class FramingVariant : public testing::TestWithParam<ConnectionCondition> {};

TEST_P(FramingVariant, AcceptsEverything)
{
    for (const BaseCondition base :
         {BaseCondition::Continuous, BaseCondition::Simple, BaseCondition::Fixed}) {
        for (const bool jointCalculation : {true, false}) {
            // The frame is left empty on purpose: with no lengths or inertias filled in, it is
            // accepted only because of its framing variant.
            FrameInput input;
            input.connectionCondition = GetParam();
            input.baseCondition = base;
            input.jointCalculation = jointCalculation;
            EXPECT_TRUE(checkInput(input));
        }
    }
}

// None is absent because it is the variant under which the rules apply. The name generator uses
// the printed parameter as the test name, so a variant added here must print as letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(InputCheck, FramingVariant,
                         testing::Values(ConnectionCondition::OneUpperBeam,
                                         ConnectionCondition::RemoveLastColumn,
                                         ConnectionCondition::OneLowerBeam,
                                         ConnectionCondition::Combined),
                         testing::PrintToStringParamName());

} // namespace
} // namespace stavora
