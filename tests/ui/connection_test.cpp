// The framing variants of Frame6 as a user chooses them: which members the diagram erases,
// which fields are disabled or cleared, how the left far ends are locked and reset, how the
// variants meet "joint calculation", and what Calculate then makes of the fields.
#include "window_driver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace stavora::testing {
namespace {

using Expect = WindowDriver::Expect;
using Stage = WindowDriver::Stage;
using Step = WindowDriver::Step;

// Every input field that is open at start receives a text of its own: Text3 "30", Text25
// "250", so that a field that is cleared or kept can be told apart from all others.
const std::vector<const char*> openInputs{
    "Text1",  "Text2",  "Text36", "Text3",  "Text4",  "Text40", "Text37", "Text9",  "Text11",
    "Text38", "Text8",  "Text10", "Text41", "Text39", "Text18", "Text19", "Text43", "Text25",
    "Text26", "Text47", "Text29", "Text30", "Text45", "Text46", "Text50"};

// Drops the first four characters, so the name must have a prefix of that length, and appends a
// zero to the number behind it. As those numbers differ and none is 0, no two fields get the same
// text and none gets the "0" that a cleared field shows.
QString typedInto(const char* name)
{
    return QString::fromLatin1(name).mid(4) + u'0';
}

// Where a scenario uses this, it is the first stage, before any choice, because a variant disables
// some of these fields and a disabled field takes no typing.
std::vector<Step> typedEverywhere()
{
    std::vector<Step> steps;
    for (const char* name : openInputs)
        steps.push_back(Step::type(name, typedInto(name)));
    return steps;
}

// Each field still holds the text typed into it by typedEverywhere().
std::vector<Expect> keepTyped(const std::vector<const char*>& names)
{
    std::vector<Expect> expects;
    // These expectations are about the text alone. Whether a field is enabled has to be asked
    // separately: under Option20 the upper column keeps its texts while it is disabled.
    for (const char* name : names)
        expects.push_back(Expect::reads({name}, typedInto(name)));
    return expects;
}

// The first list is taken by value, so it can be extended and handed back, and calls can be nested
// to join several lists; the order of the expectations is kept.
std::vector<Expect> with(std::vector<Expect> first, const std::vector<Expect>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Option17 and Option20 both disable these four, but differ in what they leave: Option17 sets
// Text3, Text4 and Text37 to 0 and keeps Text40, which after typedEverywhere() still reads 400;
// Option20 leaves all four texts. Text37 and Text40 also follow Check1, so the group can be partly
// enabled.
const std::vector<const char*> upperColumn{"Text3", "Text4", "Text40", "Text37"};
// Disabled and set to 0 by Option16 and Option20; when Option19 follows Option20 they are enabled
// again but still read 0. Text38 also follows Check1, yet Option18 enables it even while that box
// is off.
const std::vector<const char*> leftBeamA{"Text9", "Text11", "Text38"};
// Option18 disables these and sets them to 0, while Option20 sets them to 0 but leaves them
// enabled. Option9 disables them as well, and Option16 or Option19 chosen afterwards does not open
// them; switching Check1 off and on then opens Text47 but not the other two.
const std::vector<const char*> leftBeamB{"Text25", "Text26", "Text47"};
// A list with no names in it. The stages that use it click a variant already selected and expect
// no control to change. It is not interchangeable with {} in that place, which also stands in
// stages that do change the window.
const std::vector<const char*> nothingElse{};

// Each stage gives the clicks and typing, what must hold afterwards and, where listed, the
// controls that the stage changes. That list counts both sides of a switch: choosing Option16
// after Option3 names Option19 and Option3, which lose their selection, next to Option16 and
// Option13, which gain it. The stages of a scenario build on each other: Option18 locks Frame4,
// then Option17, Option16 and Option20 leave it locked, and Option19 opens it.
const std::vector<Scenario> scenarios{
    {"one_upper_beam_takes_away_joint_a_left_beam",
     {
         {typedEverywhere(), {}, {}},
         {{Step::click("Option3"), Step::click("Option8")},
          {Expect::shown({"Image6", "Image9"})},
          {}},
         {{Step::click("Option16")},
          with(with(keepTyped(upperColumn), keepTyped(leftBeamB)),
               {Expect::shown({"Line15"}), Expect::hidden({"Line16", "Line17"}),
                Expect::disabled(leftBeamA), Expect::reads(leftBeamA, "0"),
                Expect::enabled(upperColumn), Expect::enabled(leftBeamB),
                Expect::selected({"Option13", "Option8"}), Expect::hidden({"Image6"}),
                Expect::shown({"Image9"}), Expect::disabled({"Frame2"}),
                Expect::enabled({"Frame4"})}),
          std::vector<const char*>{"Option19", "Option16", "Line15", "Text9", "Text11", "Text38",
                                   "Option13", "Option3", "Image6", "Frame2"}},
     }},

    {"remove_last_column_takes_away_the_upper_column",
     {
         {typedEverywhere(), {}, {}},
         {{Step::click("Option4"), Step::click("Option7")},
          {Expect::shown({"Image5", "Image10"})},
          {}},
         {{Step::click("Option17")},
          with(with(keepTyped({"Text40"}), with(keepTyped(leftBeamA), keepTyped(leftBeamB))),
               {Expect::shown({"Line16"}), Expect::hidden({"Line15", "Line17"}),
                Expect::disabled(upperColumn), Expect::reads({"Text3", "Text4", "Text37"}, "0"),
                Expect::enabled(leftBeamA), Expect::enabled(leftBeamB),
                Expect::selected({"Option13", "Option7"}), Expect::hidden({"Image5"}),
                Expect::shown({"Image10"}), Expect::enabled({"Frame2", "Frame4"})}),
          std::vector<const char*>{"Option19", "Option17", "Line16", "Text3", "Text4", "Text40",
                                   "Text37", "Option13", "Option4", "Image5"}},
     }},

    {"one_lower_beam_takes_away_joint_b_left_beam",
     {
         {typedEverywhere(), {}, {}},
         {{Step::click("Option4"), Step::click("Option7")}, {}, {}},
         {{Step::click("Option18")},
          with(with(keepTyped(upperColumn), keepTyped(leftBeamA)),
               {Expect::shown({"Line17"}), Expect::hidden({"Line15", "Line16"}),
                Expect::disabled(leftBeamB), Expect::reads(leftBeamB, "0"),
                Expect::enabled(upperColumn), Expect::enabled(leftBeamA),
                Expect::selected({"Option13", "Option15"}), Expect::hidden({"Image5", "Image10"}),
                Expect::enabled({"Frame2"}), Expect::disabled({"Frame4"})}),
          std::vector<const char*>{"Option19", "Option18", "Line17", "Text25", "Text26", "Text47",
                                   "Option13", "Option4", "Image5", "Option15", "Option7",
                                   "Image10", "Frame4"}},
     }},

    {"combined_right_after_start_with_every_field_typed",
     {
         {typedEverywhere(), {}, {}},
         {{Step::click("Option3"), Step::click("Option8")}, {}, {}},
         {{Step::click("Option20")},
          with(keepTyped(upperColumn),
               {Expect::shown({"Line15", "Line16"}), Expect::hidden({"Line17"}),
                Expect::disabled(upperColumn), Expect::disabled(leftBeamA),
                Expect::reads(leftBeamA, "0"), Expect::enabled(leftBeamB),
                Expect::reads(leftBeamB, "0"), Expect::selected({"Option13", "Option8"}),
                Expect::hidden({"Image6"}), Expect::shown({"Image9"}), Expect::disabled({"Frame2"}),
                Expect::enabled({"Frame4"})}),
          std::vector<const char*>{"Option19", "Option20", "Line15", "Line16", "Text3", "Text4",
                                   "Text40", "Text37", "Text9", "Text11", "Text38", "Text25",
                                   "Text26", "Text47", "Option13", "Option3", "Image6", "Frame2"}},
     }},

    {"none_brings_members_back_without_refilling_them",
     {
         {typedEverywhere(), {}, {}},
         {{Step::click("Option7"), Step::click("Option20")}, {}, {}},
         {{Step::click("Option19")},
          with(keepTyped(upperColumn),
               {Expect::hidden({"Line15", "Line16", "Line17"}), Expect::enabled(upperColumn),
                Expect::enabled(leftBeamA), Expect::reads(leftBeamA, "0"),
                Expect::enabled(leftBeamB), Expect::reads(leftBeamB, "0"),
                Expect::selected({"Option13", "Option15"}), Expect::hidden({"Image10"}),
                Expect::enabled({"Frame2", "Frame4", "Command2", "Command3"})}),
          {}},
     }},

    {"one_lower_beam_then_others_leave_frame4_locked_until_none",
     {
         {{Step::click("Option18"), Step::click("Option17")},
          {Expect::hidden({"Line17"}), Expect::shown({"Line16"}), Expect::enabled(leftBeamB),
           Expect::reads(leftBeamB, "0"), Expect::disabled({"Frame4"}),
           Expect::selected({"Option15"})},
          {}},
         {{Step::click("Option16")}, {Expect::disabled({"Frame4"})}, {}},
         {{Step::click("Option20")}, {Expect::disabled({"Frame4"})}, {}},
         {{Step::click("Option19")}, {Expect::enabled({"Frame4"})}, {}},
     }},

    {"one_upper_beam_under_a_fixed_foot_leaves_joint_b_left_beam_alone",
     {
         {{Step::type("Text25", "600"), Step::click("Option9"), Step::click("Option16")},
          {Expect::disabled(leftBeamB), Expect::reads(leftBeamB, "0"), Expect::shown({"Line15"}),
           Expect::shown({"Line14"})},
          {}},
         // The check box re-enabled Text47 last; the variants do not touch it under a support.
         {{Step::click("Check1"), Step::click("Check1"), Step::click("Option17")},
          {Expect::enabled({"Text47"}), Expect::disabled({"Text25", "Text26"})},
          {}},
     }},

    // None sets Frame4 enabled whatever the foot; the joint B fields stay locked.
    {"none_under_a_support_reopens_joint_b_left_far_end",
     {
         {{Step::click("Option9"), Step::click("Option16"), Step::click("Option19")},
          {Expect::enabled({"Frame4"}), Expect::disabled({"Frame3"}), Expect::disabled(leftBeamB),
           Expect::reads(leftBeamB, "0"), Expect::selected({"Option15"})},
          {}},
     }},

    {"remove_last_column_then_none_keeps_the_zeros_and_fa_fy",
     {
         {{Step::click("Option17"), Step::click("Option19")},
          {Expect::enabled(upperColumn), Expect::reads({"Text3", "Text4", "Text37"}, "0"),
           Expect::reads({"Text40"}, "0.2")},
          {}},
     }},

    {"one_lower_beam_with_joint_calculation_off",
     {
         {{Step::click("Check1"), Step::click("Option18")},
          {Expect::enabled({"Text37", "Text38", "Text40"}),
           Expect::disabled(
               {"Text36", "Text39", "Text41", "Text43", "Text44", "Text45", "Text46", "Text47"})},
          {}},
         // Ticking the box enables Text47 although the variant took that beam away.
         {{Step::click("Check1")},
          {Expect::enabled({"Text36", "Text37", "Text38", "Text39", "Text40", "Text41", "Text43",
                            "Text44", "Text45", "Text46", "Text47"}),
           Expect::disabled({"Text25", "Text26"})},
          {}},
     }},

    {"combined_with_joint_calculation_off_then_on",
     {
         {{Step::click("Check1"), Step::click("Option20")},
          {Expect::disabled({"Text37", "Text38", "Text40", "Text36", "Text39"}),
           Expect::enabled({"Text47"})},
          {}},
         {{Step::click("Check1")},
          {Expect::enabled({"Text37", "Text38", "Text40"}),
           Expect::disabled({"Text3", "Text4", "Text9", "Text11"})},
          {}},
     }},

    // A click on the variant that is already selected runs nothing.
    {"combined_clicked_again_keeps_what_was_typed",
     {
         {{Step::click("Option20"), Step::type("Text25", "300"), Step::type("Text26", "310"),
           Step::type("Text47", "320")},
          {},
          {}},
         {{Step::click("Option20")}, {Expect::reads({"Text25"}, "300")}, nothingElse},
     }},
    {"one_upper_beam_clicked_again_changes_nothing",
     {
         {{Step::click("Option16"), Step::click("Check1"), Step::type("Text25", "300")},
          {Expect::disabled({"Text37", "Text40"})},
          {}},
         {{Step::click("Option16")}, {Expect::disabled({"Text37", "Text40"})}, nothingElse},
     }},
    {"remove_last_column_clicked_again_keeps_the_far_end",
     {
         {{Step::click("Option17"), Step::click("Option4")}, {Expect::shown({"Image5"})}, {}},
         {{Step::click("Option17")}, {Expect::selected({"Option4"})}, nothingElse},
     }},
    {"one_lower_beam_clicked_again_changes_nothing",
     {
         {{Step::click("Option18"), Step::click("Check1")},
          {Expect::disabled({"Text37", "Text38", "Text40"})},
          {}},
         {{Step::click("Option18")}, {}, nothingElse},
     }},
    {"none_clicked_again_keeps_the_far_end",
     {
         {{Step::click("Option3")}, {Expect::shown({"Image6"})}, {}},
         {{Step::click("Option19")}, {Expect::selected({"Option3"})}, nothingElse},
     }},
};

// Hands each scenario to WindowScenario as a test of its own, so that a failed one does not keep
// the others from running.
INSTANTIATE_TEST_SUITE_P(Variants, WindowScenario, ::testing::ValuesIn(scenarios),
                         fixtures::CaseName());

// The example frame typed field by field, then its two far ends.
std::vector<Step> exampleFrame()
{
    std::vector<Step> steps;
    // The texts go in first, while the fields are still open; the far ends follow, so a variant
    // added by exampleThen() finds them already set.
    for (const auto& [name, text] : exampleFrameTexts)
        steps.push_back(Step::type(name, QString::fromLatin1(text)));
    // Option3 makes joint A's left beam count half: 10000/500 = 20 becomes 10, which with the
    // right beam's 20 gives 30, and 40/30 shows as 1.33. Option6 gives joint B's right beam its
    // factor of 0.667.
    steps.push_back(Step::click("Option3"));
    steps.push_back(Step::click("Option6"));
    return steps;
}

// One row of the calculation check: what the user does in a new window, and the fields whose texts
// are compared after Calculate.
struct CalculationCase {
    const char* name;
    std::vector<Step> steps;
    // Field name and the exact text expected there, rounding included: 40/33.34 is 1.1998 and must
    // read 1.2, 40/13.34 is 2.9985 and must read 3. Fields that are not listed are not compared,
    // so a row can keep to those that matter for its choice.
    std::vector<std::pair<const char*, const char*>> shows;
};

// Names the row in a failure, since GoogleTest would otherwise print the struct as raw bytes.
void PrintTo(const CalculationCase& c, std::ostream* out)
{
    *out << c.name;
}

// Order matters here. The far ends chosen in exampleFrame() come first, so a variant in the added
// steps has something to reset: Text13 reads 0.5 with Option3 and goes back to 1 when Option16
// follows.
std::vector<Step> exampleThen(std::vector<Step> more)
{
    std::vector<Step> steps = exampleFrame();
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Worked out by hand from the cleared fields: a variant resets joint A's left far end to
// Continuous, so that beam counts 10000/500 = 20 wherever it is not cleared; joint B's
// right beam is 20 x 0.667 = 13.34.
const std::vector<CalculationCase> calculationCases{
    {"none_continuous_foot",
     exampleFrame(),
     {{"Text17", "1.33"},
      {"Text32", "1.2"},
      {"Text35", "1.4"},
      {"Text48", "0.8"},
      {"Text49", "0.8"}}},
    {"none_simple_foot",
     exampleThen({Step::click("Option10")}),
     {{"Text13", "0.5"},
      {"Text17", "1.33"},
      {"Text32", "10"},
      {"Text35", "1.98"},
      {"Text49", "0"}}},
    {"none_fixed_foot",
     exampleThen({Step::click("Option9")}),
     {{"Text17", "1.33"}, {"Text32", "1"}, {"Text35", "1.37"}, {"Text49", "0"}}},
    // GA = 40 / 20, GB = 40 / 33.34.
    {"one_upper_beam",
     exampleThen({Step::click("Option16")}),
     {{"Text13", "1"},
      {"Text14", "0"},
      {"Text15", "20"},
      {"Text16", "40"},
      {"Text17", "2"},
      {"Text32", "1.2"},
      {"Text48", "1.6"},
      {"Text49", "0.8"},
      {"Text35", "1.49"}}},
    // GA = 20 / 40: the upper column reads 0.
    {"remove_last_column",
     exampleThen({Step::click("Option17")}),
     {{"Text7", "0"},
      {"Text14", "20"},
      {"Text15", "40"},
      {"Text16", "20"},
      {"Text17", "0.5"},
      {"Text32", "1.2"},
      {"Text48", "0.4"},
      {"Text35", "1.28"}}},
    // GA = 40 / 40, GB = 40 / 13.34.
    {"one_lower_beam",
     exampleThen({Step::click("Option18")}),
     {{"Text17", "1"},
      {"Text27", "1"},
      {"Text28", "0"},
      {"Text33", "13.34"},
      {"Text34", "40"},
      {"Text32", "3"},
      {"Text48", "0.8"},
      {"Text49", "1.6"},
      {"Text35", "1.56"}}},
    // The upper column keeps its texts while disabled and still counts: GA = 40 / 20.
    {"combined",
     exampleThen({Step::click("Option20")}),
     {{"Text7", "20"},
      {"Text14", "0"},
      {"Text17", "2"},
      {"Text28", "0"},
      {"Text32", "3"},
      {"Text48", "1.6"},
      {"Text49", "1.6"},
      {"Text35", "1.71"}}},
    // No check under a variant: zeros everywhere, lengths taken as 1, both beam sums 1.
    {"one_upper_beam_with_every_field_empty",
     {Step::click("Option16")},
     {{"Text5", "1"},  {"Text13", "1"}, {"Text20", "1"},   {"Text27", "1"}, {"Text6", "0"},
      {"Text7", "0"},  {"Text14", "0"}, {"Text12", "0"},   {"Text15", "1"}, {"Text16", "0"},
      {"Text17", "0"}, {"Text21", "0"}, {"Text28", "0"},   {"Text31", "0"}, {"Text24", "0"},
      {"Text33", "1"}, {"Text34", "0"}, {"Text32", "0"},   {"Text22", "1"}, {"Text23", "0"},
      {"Text48", "0"}, {"Text49", "0"}, {"Text35", "1.17"}}},
};

// The fixture carries nothing but the row; the window is made in the test body, so each row starts
// from a new one and no typed text or choice carries over from the row before.
class CalculateAfterChoice : public ::testing::TestWithParam<CalculationCase> {};

TEST_P(CalculateAfterChoice, ShowsTheWorkedResults)
{
    WindowDriver driver;
    // The steps run in the order listed, which matters because a choice can disable or clear
    // fields that earlier steps filled.
    for (const Step& step : GetParam().steps)
        driver.perform(step);
    // Holds the message that Calculate brought up, or nothing when the fields were accepted; each
    // row here, also the one with empty fields under Option16, has to be accepted.
    const std::optional<MessageSeen> message = driver.calculate();
    // What follows << is evaluated only when the check fails, so the message is read only when
    // there is one.
    EXPECT_FALSE(message) << "rejected with \"" << message->text.toStdString() << '"';
    // EXPECT rather than ASSERT, so one run reports all the listed fields that differ. With
    // Option17, for instance, Text7 at 0 goes with Text16 at 20 and Text17 at 20/40 = 0.5, so the
    // set helps to show at which step a result went wrong.
    for (const auto& [name, text] : GetParam().shows)
        EXPECT_EQ(driver.text(name), QString::fromLatin1(text)) << name;
}

// The rows cover two kinds of choice, the variants and the feet under no variant. On the same
// frame Text32 reads 1.2 with the foot left as it is, 10 with Option10 and 1 with Option9, while
// Text17 stays at 1.33 because the foot does not touch joint A.
INSTANTIATE_TEST_SUITE_P(VariantsAndFeet, CalculateAfterChoice,
                         ::testing::ValuesIn(calculationCases), fixtures::CaseName());

} // namespace
} // namespace stavora::testing
