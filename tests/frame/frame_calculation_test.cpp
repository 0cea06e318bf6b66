// The Calculate command from texts to texts, without a window.
#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace stavora {
namespace {

using fixtures::combinedFrameWithG200;
using fixtures::KeyText;
using fixtures::workedExampleFrame;
using fixtures::workedExampleResults;

// Results carry no keys of their own: entry i of outcome.results belongs to entry i of resultKeys,
// so the lookup finds the key's position and returns the text there, or nullopt when the
// calculation left it unwritten.
std::optional<QString> resultAt(const FrameOutcome& outcome, std::string_view key)
{
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (resultKeys[i].key == key)
            return outcome.results[i];
    }
    // A mistyped key must fail the test here. The nullopt below would otherwise pass as "not
    // written" in the leavesOut checks.
    ADD_FAILURE() << "no result key " << key;
    return std::nullopt;
}

// Joint B's members, which a column foot leaves unwritten.
const std::vector<std::string_view> jointBMembers{"designColumn.length",
                                                  "designColumn.inertia",
                                                  "jointB.rightBeamFactor",
                                                  "jointB.leftBeamFactor",
                                                  "jointB.rightBeamStiffness",
                                                  "jointB.leftBeamStiffness",
                                                  "jointB.lowerColumnStiffness",
                                                  "jointB.upperColumnStiffness",
                                                  "jointB.beamSum",
                                                  "jointB.columnSum"};

// One frame that must be accepted. The frame is held as a function, so it is built when its test
// runs and no row can alter another's frame.
struct Accepted {
    const char* name;
    std::function<Frame()> frame;
    std::vector<KeyText> shows;              // keys and their texts
    std::vector<std::string_view> leavesOut; // keys the calculation does not write
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages instead of the raw object.
void PrintTo(const Accepted& row, std::ostream* out)
{
    *out << row.name;
}

// Applies the change to a fresh copy of the worked example, so a row states only what differs from
// it.
Frame workedExampleWith(std::function<void(Frame&)> change)
{
    Frame frame = workedExampleFrame();
    change(frame);
    return frame;
}

class CalculateAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(CalculateAccepts, WritesTheWindowsTexts)
{
    const Accepted& row = GetParam();
    const FrameOutcome outcome = calculate(row.frame());
    // Fatal on purpose: after a rejection there are no texts to compare, and the error description
    // says more than a list of mismatches.
    ASSERT_TRUE(outcome.accepted()) << errorDescription(outcome).toStdString();
    // The optional equals the text only when it holds one, so a key that was never written fails
    // here too.
    for (const auto& [key, text] : row.shows)
        EXPECT_EQ(resultAt(outcome, key), toQString(text)) << key;
    for (const std::string_view key : row.leavesOut)
        EXPECT_FALSE(resultAt(outcome, key).has_value()) << key;
}

const std::vector<Accepted> acceptedCases{
    {"WorkedExample",
     workedExampleFrame,
     std::vector<KeyText>(workedExampleResults.begin(), workedExampleResults.end()),
     {}},
    {"SimpleFoot",
     [] { return workedExampleWith([](Frame& f) { f.baseCondition = BaseCondition::Simple; }); },
     {{"jointA.g", "1.33"}, {"jointB.g", "10"}, {"jointB.momentRatio", "0"}, {"k", "1.98"}},
     jointBMembers},
    {"FixedFoot",
     [] { return workedExampleWith([](Frame& f) { f.baseCondition = BaseCondition::Fixed; }); },
     {{"jointB.g", "1"}, {"k", "1.37"}},
     jointBMembers},
    {"JointCalculationOff",
     [] { return workedExampleWith([](Frame& f) { f.jointCalculation = false; }); },
     {{"k", "1.4"}},
     {"jointA.momentRatio", "jointB.momentRatio"}},
    {"NoKUpToTen",
     combinedFrameWithG200,
     {{"jointA.g", "200"}, {"jointB.g", "200"}, {"k", ">10"}},
     {}},
    // Where the scan's products overflow no K exists either: ">10", not an error.
    {"ScanOverflowsAtHugeG",
     [] {
         Frame frame = combinedFrameWithG200();
         frame.text("jointA.lowerColumn.inertia") = QStringLiteral("1E300");
         frame.text("jointB.lowerColumn.inertia") = QStringLiteral("1E300");
         return frame;
     },
     {{"jointA.g", "1E+300"}, {"k", ">10"}},
     {}},
    // A negative length is no missing one: it divides as given, only exactly 0 becomes 1.
    {"NegativeDesignColumnLength",
     [] {
         // The design column gives -20 at both joints. At joint A the upper column's 20 cancels
         // it, so the column sum is 0 and G is 0 rather than an error.
         return workedExampleWith(
             [](Frame& f) { f.text("jointA.lowerColumn.length") = QStringLiteral("-300"); });
     },
     {{"designColumn.length", "-300"},
      {"jointA.lowerColumnStiffness", "-20"},
      {"jointA.columnSum", "0"},
      {"jointA.g", "0"},
      {"jointB.upperColumnStiffness", "-20"},
      {"jointB.g", "0"}},
     {}},
    {"EmptyFieldsUnderAVariant",
     [] {
         // Empty fields are accepted here, while the worked example is rejected for a single
         // missing input. The empty design column length counts as 1, which is the text shown.
         Frame frame = newWindowFrame();
         frame.connectionCondition = ConnectionCondition::OneUpperBeam;
         return frame;
     },
     {{"jointA.g", "0"}, {"jointB.g", "0"}, {"designColumn.length", "1"}, {"k", "1.17"}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Frames, CalculateAccepts, testing::ValuesIn(acceptedCases),
                         fixtures::CaseName());

// One change that must make the worked example fail. The expected rule follows from two switches,
// whether joint B is a joint or a foot and whether the joint calculation is on, which gives the
// four InputRule values used below.
struct Rejected {
    const char* name;
    std::function<void(Frame&)> change; // applied to the worked example
    FrameError error;
    InputRule rule;
};

void PrintTo(const Rejected& row, std::ostream* out)
{
    *out << row.name;
}

class CalculateRejects : public testing::TestWithParam<Rejected> {};

// Rejection is all or nothing: not even results that could still be computed are written, and the
// outcome names both the error and the rule in force.
TEST_P(CalculateRejects, WritesNothingAndSaysWhy)
{
    const Rejected& row = GetParam();
    const FrameOutcome outcome = calculate(workedExampleWith(row.change));
    EXPECT_EQ(outcome.error, row.error);
    EXPECT_EQ(outcome.rule, row.rule);
    for (const std::optional<QString>& text : outcome.results)
        EXPECT_FALSE(text.has_value());
    EXPECT_FALSE(errorDescription(outcome).isEmpty());
}

// Assigns through the reference that frame.text returns, so the passed frame itself changes.
void setText(Frame& frame, std::string_view key, const char* text)
{
    frame.text(key) = QString::fromUtf8(text);
}

const std::vector<Rejected> rejectedCases{
    {"MissingLowerInertiaRule1", [](Frame& f) { setText(f, "jointB.lowerColumn.inertia", ""); },
     FrameError::MissingInput, InputRule::JointWithMoments},
    {"MissingZAtAWithFootRule2",
     [](Frame& f) {
         // With a foot at B, joint A still needs its plastic moduli for the moments. A text that
         // is no number, such as "abc", counts as missing.
         f.baseCondition = BaseCondition::Fixed;
         setText(f, "jointA.upperColumn.plasticModulus", "abc");
     },
     FrameError::MissingInput, InputRule::FootWithMoments},
    {"MissingBeamLengthRule3",
     [](Frame& f) {
         // A length of 0 counts as missing, just as an empty text does. Turning the joint
         // calculation off moves the frame from JointWithMoments to Joint.
         f.jointCalculation = false;
         setText(f, "jointB.leftBeam.length", "0");
     },
     FrameError::MissingInput, InputRule::Joint},
    {"MissingDesignLengthRule4",
     [](Frame& f) {
         // Both switches are changed to reach the fourth rule. "-0" equals zero and so is missing,
         // unlike the -300 accepted above.
         f.jointCalculation = false;
         f.baseCondition = BaseCondition::Simple;
         setText(f, "jointA.lowerColumn.length", "-0");
     },
     FrameError::MissingInput, InputRule::Foot},
    {"InputBeyondRange", [](Frame& f) { setText(f, "yieldStress", "-1E400"); },
     FrameError::OutOfRange, InputRule::JointWithMoments},
    {"StiffnessBeyondRange", [](Frame& f) { setText(f, "jointA.rightBeam.length", "1E-320"); },
     FrameError::OutOfRange, InputRule::JointWithMoments},
    // Every Z at 1E308 and Fy 1: the beams' moment sum overflows and MPc/MPb would read 0.
    {"HiddenMomentSumOverflow",
     [](Frame& f) {
         // Each moment stays finite at 1 x 1E308, but two beams add up to 2E308, above the largest
         // double of about 1.8E308.
         for (const FrameKey& key : frameKeys) {
             if (key.key.ends_with("plasticModulus"))
                 setText(f, key.key, "1E308");
         }
         setText(f, "yieldStress", "1");
     },
     FrameError::OutOfRange, InputRule::JointWithMoments},
    {"HiddenOverflowAtJointBOnly",
     [](Frame& f) {
         // Here a single product overflows already: 2 x 1E308. Joint A keeps its own moduli, so
         // the rejection can only come from joint B.
         setText(f, "jointB.rightBeam.plasticModulus", "1E308");
         setText(f, "jointB.leftBeam.plasticModulus", "1E308");
         setText(f, "yieldStress", "2");
     },
     FrameError::OutOfRange, InputRule::JointWithMoments},
};

INSTANTIATE_TEST_SUITE_P(Frames, CalculateRejects, testing::ValuesIn(rejectedCases),
                         fixtures::CaseName());

// Without the joint calculation the moment sums are never computed, so huge Z cannot reject.
TEST(CalculateMoments, HugeZIsIgnoredWithTheJointCalculationOff)
{
    Frame frame = workedExampleFrame();
    frame.jointCalculation = false;
    // The same moduli are rejected in HiddenMomentSumOverflow, where the joint calculation is on.
    for (const FrameKey& key : frameKeys) {
        if (key.key.ends_with("plasticModulus"))
            setText(frame, key.key, "1E308");
    }
    EXPECT_TRUE(calculate(frame).accepted());
}

// A column foot takes joint B's beams away: their huge moments do not count.
TEST(CalculateMoments, JointBMomentsAtAFootDoNotCount)
{
    Frame frame = workedExampleFrame();
    // The texts set below are those of HiddenOverflowAtJointBOnly, which is rejected as long as B
    // is a joint. The foot alone makes the difference.
    frame.baseCondition = BaseCondition::Simple;
    setText(frame, "jointB.rightBeam.plasticModulus", "1E308");
    setText(frame, "jointB.leftBeam.plasticModulus", "1E308");
    setText(frame, "yieldStress", "2");
    const FrameOutcome outcome = calculate(frame);
    ASSERT_TRUE(outcome.accepted());
    // The ratio at a foot is written as "0", not left out.
    EXPECT_EQ(resultAt(outcome, "jointB.momentRatio"), QStringLiteral("0"));
}

} // namespace
} // namespace stavora
