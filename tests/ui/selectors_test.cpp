// Beam far ends and the column foot, driven by clicks and keys as a user works the window:
// the symbols of the diagram, joint B's fields, the locking of OneLowerBeam and the cascades
// into the framing variant and the far ends.
#include "window_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace stavora::testing {
namespace {

using Expect = WindowDriver::Expect;
using Stage = WindowDriver::Stage;
using Step = WindowDriver::Step;

// Joint B's members: the right beam, the left beam and the lower column.
const std::vector<const char*> jointBFields{"Text18", "Text19", "Text43", "Text25", "Text26",
                                            "Text47", "Text29", "Text30", "Text45", "Text46"};
// Leaves out Text45 from jointBFields because a support resets that field to 0.2, not 0, so the
// rows check it with its own Expect::reads. The nine names here are exactly the nine that
// jointBTyped fills with non-zero texts; that is why a reading of 0 after a foot click proves the
// click cleared them. A field added to one of these two lists belongs in the other as well, or its
// zero check may pass on a value that nobody typed over.
const std::vector<const char*> jointBClearedFields{"Text18", "Text19", "Text43", "Text25", "Text26",
                                                   "Text47", "Text29", "Text30", "Text46"};
// What a user types into joint B before turning it into a support.
const std::vector<Step> jointBTyped{
    Step::type("Text18", "600"), Step::type("Text19", "12000"), Step::type("Text43", "100"),
    Step::type("Text25", "500"), Step::type("Text26", "10000"), Step::type("Text47", "90"),
    Step::type("Text29", "350"), Step::type("Text30", "7000"),  Step::type("Text46", "80"),
};

// Builds the steps of one stage from a shared list plus a few more, run in that order. The first
// list is taken by value, so the const jointBTyped is copied and stays usable by the other rows.
// With jointBTyped and a click on Option9 the result is ten steps: nine typed fields, then the
// click. The typing has to come first, since the click disables joint B's fields.
std::vector<Step> andThen(std::vector<Step> first, const std::vector<Step>& more)
{
    // Appending at the end keeps both lists in their own order, and an empty second list leaves
    // the first as it was. The inserted range comes from another vector than the one that grows,
    // even if a caller passes the same list twice, because the first is a copy; insert does not
    // allow a range taken from the vector itself.
    first.insert(first.end(), more.begin(), more.end());
    // Returning the by-value parameter moves it out, so the joined steps are not copied a second
    // time.
    return first;
}

// One beam's far end taken through Fixed, Continuous, Simple and back to Fixed; each click
// redraws that beam's symbols and changes nothing else.
Scenario farEnd(const char* name, const char* continuous, const char* simple, const char* fixed,
                const char* fixedImage, const char* simpleImage)
{
    // One list serves all four stages, so it names what a click may change, not what each click
    // does change. Going from Fixed to Continuous, for example, alters those two buttons and the
    // fixed image, while the simple button and its image stay as they were. The buttons are listed
    // beside the images because selecting one far end also unselects the previous one.
    const std::vector<const char*> touched{continuous, simple, fixed, fixedImage, simpleImage};
    // The stages run on one window, each starting where the one before it ended, so their order is
    // part of the test. For joint A's right beam the clicks are Option2, Option12, Option1,
    // Option2: Image3 alone, then no image, then Image4 alone, then Image3 alone again. The last
    // click goes from Simple straight to Fixed, so one handler has to hide one image and show the
    // other.
    return {name,
            {
                {{Step::click(fixed)},
                 {Expect::shown({fixedImage}), Expect::hidden({simpleImage})},
                 touched},
                {{Step::click(continuous)}, {Expect::hidden({fixedImage, simpleImage})}, touched},
                {{Step::click(simple)},
                 {Expect::hidden({fixedImage}), Expect::shown({simpleImage})},
                 touched},
                {{Step::click(fixed)},
                 {Expect::shown({fixedImage}), Expect::hidden({simpleImage})},
                 touched},
            }};
}

// Each row is played on a WindowDriver of its own, so rows do not depend on each other, but the
// stages of a row do. The table copies the lists above while it is initialised and must stay below
// them in this file. In a stage's last member, {} stands where a click has wide effects, and a
// spelled-out empty vector where the click must change nothing, such as one on the locked
// Option18; keep the two forms apart. The farEnd arguments are all plain strings, continuous,
// simple, fixed, then the fixed and simple images, so the compiler will not notice a swapped pair.
const std::vector<Scenario> scenarios{
    farEnd("joint_a_right_beam_far_end", "Option12", "Option1", "Option2", "Image3", "Image4"),
    farEnd("joint_a_left_beam_far_end", "Option13", "Option3", "Option4", "Image5", "Image6"),
    farEnd("joint_b_right_beam_far_end", "Option14", "Option5", "Option6", "Image7", "Image8"),
    farEnd("joint_b_left_beam_far_end", "Option15", "Option7", "Option8", "Image9", "Image10"),

    {"fixed_foot_turns_joint_b_into_a_support",
     {
         {jointBTyped, {}, {}},
         {{Step::click("Option9")},
          {Expect::shown({"Image1", "Line14"}), Expect::hidden({"Image2", "Line13"}),
           Expect::disabled(jointBFields), Expect::disabled({"Text42", "Text49", "Label65"}),
           Expect::reads(jointBClearedFields, "0"), Expect::reads({"Text45", "Text42"}, "0.2"),
           Expect::disabled({"Frame3", "Frame4", "Option18"}),
           Expect::selected({"Option14", "Option15", "Option19"}),
           Expect::enabled({"Command2", "Command3"})},
          {}},
     }},

    {"fixed_then_simple_foot_changes_only_the_foot_symbols",
     {
         {{Step::click("Option9")}, {}, {}},
         {{Step::click("Option10")},
          {Expect::hidden({"Image1"}), Expect::shown({"Image2"})},
          std::vector<const char*>{"Option9", "Option10", "Image1", "Image2"}},
     }},

    {"continuous_foot_after_fixed_unlocks_joint_b_without_refilling",
     {
         {andThen(jointBTyped, {Step::click("Option9")}), {}, {}},
         {{Step::click("Option11")},
          {Expect::enabled(jointBFields), Expect::enabled({"Text42", "Text49", "Label65"}),
           Expect::reads(jointBClearedFields, "0"), Expect::reads({"Text45"}, "0.2"),
           Expect::enabled({"Frame3", "Frame4", "Option18"}), Expect::selected({"Option19"}),
           Expect::hidden({"Image1", "Image2", "Line14"}), Expect::shown({"Line13"})},
          {}},
     }},

    // Option10 runs Option19's handler, which runs Option15's: three handlers deep.
    {"simple_foot_under_one_upper_beam_resets_the_variant_first",
     {
         {andThen(jointBTyped, {Step::click("Option16"), Step::click("Option7")}),
          {Expect::shown({"Line15", "Image10"}), Expect::disabled({"Frame2"}),
           Expect::enabled({"Frame4"})},
          {}},
         {{Step::click("Option10")},
          {Expect::selected({"Option19", "Option15", "Option13"}),
           Expect::hidden({"Line15", "Line16", "Line17", "Image10", "Image9", "Line13"}),
           Expect::enabled({"Text9", "Text11", "Text38", "Frame2"}),
           Expect::reads({"Text9", "Text11", "Text38"}, "0"), Expect::disabled(jointBFields),
           Expect::reads(jointBClearedFields, "0"), Expect::disabled({"Frame4", "Option18"}),
           Expect::shown({"Image2", "Line14"}), Expect::hidden({"Image1"})},
          {}},
     }},

    // Option9 runs Option19's handler, which runs Option13's and hides the far-end symbol.
    {"fixed_foot_under_remove_last_column_reaches_joint_a_left_far_end",
     {
         {{Step::click("Option17"), Step::click("Option3")},
          {Expect::shown({"Line16", "Image6"}), Expect::disabled({"Text3", "Text4", "Text40"})},
          {}},
         {{Step::click("Option9")},
          {Expect::selected({"Option19", "Option13"}), Expect::hidden({"Image6", "Line16"}),
           Expect::enabled({"Text3", "Text4", "Text37", "Text40", "Frame2"}),
           Expect::reads({"Text3", "Text4", "Text37"}, "0"), Expect::reads({"Text40"}, "0.2"),
           Expect::shown({"Image1"})},
          {}},
     }},

    // Under None, Option19 is already selected: its handler must not run, so joint A's left
    // far end and the fields that only it would enable stay as they are.
    {"fixed_foot_under_none_runs_only_the_joint_b_far_end_reset",
     {
         {{Step::click("Check1"), Step::click("Option4"), Step::click("Option8")},
          {Expect::shown({"Image5", "Image9"}), Expect::disabled({"Text37", "Text38", "Text40"})},
          {}},
         {{Step::click("Option9")},
          {Expect::selected({"Option15", "Option4"}), Expect::hidden({"Image9"}),
           Expect::shown({"Image5"}), Expect::disabled({"Frame4"}), Expect::enabled({"Frame2"}),
           Expect::disabled({"Text37", "Text38", "Text40"})},
          {}},
     }},

    {"one_lower_beam_is_locked_by_a_support",
     {
         {{Step::click("Option10")}, {Expect::disabled({"Option18"})}, {}},
         {{Step::click("Option18")}, {Expect::selected({"Option19"})}, std::vector<const char*>{}},
         {{Step::click("Option9")}, {Expect::disabled({"Option18"})}, {}},
         {{Step::click("Option18")}, {Expect::selected({"Option19"})}, std::vector<const char*>{}},
         {{Step::click("Option11"), Step::click("Option18")},
          {Expect::selected({"Option18"}), Expect::shown({"Line17"}),
           Expect::disabled({"Frame4", "Text25"})},
          {}},
         {{Step::click("Option9")},
          {Expect::selected({"Option19"}), Expect::unselected({"Option18"}),
           Expect::disabled({"Option18"}), Expect::hidden({"Line17"})},
          {}},
     }},

    {"far_ends_of_a_support_cannot_be_changed",
     {
         {{Step::click("Option9")}, {}, {}},
         {{Step::click("Option5"), Step::click("Option6"), Step::click("Option7"),
           Step::click("Option8")},
          {Expect::selected({"Option14", "Option15"})},
          std::vector<const char*>{}},
     }},

    // The check box re-enables joint B's Z and fa/Fy fields; the foot handler decides again only
    // when it runs, and a click on the selected foot runs nothing.
    {"joint_calculation_and_the_foot_take_turns",
     {
         {{Step::click("Option9"), Step::click("Check1"), Step::click("Check1")},
          {Expect::enabled({"Text43", "Text45", "Text46", "Text47"}),
           Expect::disabled({"Text18", "Text19", "Text25", "Text26", "Text29", "Text30"})},
          {}},
         {{Step::type("Text43", "55")}, {}, {}},
         {{Step::click("Option9")}, {Expect::reads({"Text43"}, "55")}, std::vector<const char*>{}},
         {{Step::click("Option10")},
          {Expect::disabled({"Text43", "Text45", "Text46", "Text47"}),
           Expect::reads({"Text43"}, "0")},
          {}},
         {{Step::click("Option11"), Step::click("Check1")},
          {Expect::disabled({"Text43", "Text45", "Text46", "Text47"}),
           Expect::enabled({"Text18", "Text25", "Text29"})},
          {}},
         {{Step::click("Option11")}, {}, std::vector<const char*>{}},
     }},

    {"support_resets_a_variant_chosen_meanwhile",
     {
         {{Step::click("Option10"), Step::click("Option20"), Step::click("Check1"),
           Step::click("Check1")},
          {Expect::shown({"Line15", "Line16"}), Expect::enabled({"Text47", "Text43"})},
          {}},
         {{Step::click("Option9")},
          {Expect::selected({"Option19"}), Expect::hidden({"Line15", "Line16"}),
           Expect::enabled({"Text3", "Text9", "Frame2"}),
           Expect::disabled({"Text43", "Text45", "Text46", "Text47"})},
          {}},
     }},

    {"arrow_keys_select_like_clicks",
     {
         {{Step::click("Option11"), Step::press(Qt::Key_Down)},
          {Expect::selected({"Option10"}), Expect::shown({"Image2"}),
           Expect::disabled({"Option18", "Text18"})},
          {}},
         {{Step::press(Qt::Key_Down)},
          {Expect::selected({"Option9"}), Expect::shown({"Image1"}), Expect::hidden({"Image2"})},
          {}},
         {{Step::click("Option19"), Step::press(Qt::Key_Up)},
          {Expect::selected({"Option20"}), Expect::shown({"Line15", "Line16"})},
          {}},
         // Option18 is disabled by the support: the key passes over it.
         {{Step::press(Qt::Key_Up)},
          {Expect::selected({"Option17"}), Expect::shown({"Line16"}), Expect::hidden({"Line15"})},
          {}},
     }},
};

// Feeds the rows to the WindowScenario test whose body is in scenario_test.cpp, so both files must
// be linked into the same test program. Every row becomes a separate test, and a new row needs no
// further code. GoogleTest wants the prefix to differ from that of any other table instantiated
// for this suite, and the generated case names to be unique and made of letters, digits and
// underscores, a form the scenario names already keep.
INSTANTIATE_TEST_SUITE_P(FarEndsAndFoot, WindowScenario, ::testing::ValuesIn(scenarios),
                         fixtures::CaseName());

} // namespace
} // namespace stavora::testing
