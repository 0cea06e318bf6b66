// "ALL Same..!" (Command2) and "Side Same" (Command3) under each framing variant and foot.
// Every source and target field holds a text of its own, some empty or not a number, so that
// each target shows where its new text came from; every other control must stay as it was.
#include "window_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace stavora::testing {
namespace {

using Step = WindowDriver::Step;

// A member's length, moment of inertia and plastic modulus fields.
struct Member {
    const char* length;
    const char* inertia;
    const char* modulus;
};

// In each of these constants the order is length, inertia, modulus, and the test pairs fields by
// that order. The numbers follow no pattern between members, so two swapped names would still
// compile and make a case expect the wrong text.
constexpr Member rightBeamA{"Text1", "Text2", "Text36"};
constexpr Member upperColumn{"Text3", "Text4", "Text37"};
constexpr Member leftBeamA{"Text9", "Text11", "Text38"};
constexpr Member designColumn{"Text8", "Text10", "Text39"};
constexpr Member rightBeamB{"Text18", "Text19", "Text43"};
constexpr Member leftBeamB{"Text25", "Text26", "Text47"};
constexpr Member lowerColumnB{"Text29", "Text30", "Text46"};

// Where a member's new texts come from: another member, or "0" in all three fields.
struct Copy {
    // The target comes first, so copies(leftBeamA, rightBeamA) expects Text9 to take the text of
    // Text1, Text11 that of Text2 and Text38 that of Text36.
    Member target;
    std::optional<Member> from; // none: "0"
};

Copy copies(Member target, Member from)
{
    return {target, from};
}

Copy zeroes(Member target)
{
    return {target, std::nullopt};
}

// Typed at start, while every field is open. Text1 stays empty.
const std::vector<std::pair<const char*, const char*>> typedAtStart{
    {"Text2", "12 000"}, {"Text36", "Z=95"},  {"Text3", " 3,5"},   {"Text4", "4e3"},
    {"Text37", "abc"},   {"Text9", "509"},    {"Text11", "1100."}, {"Text38", ".38"},
    {"Text8", "808"},    {"Text10", "1010 "}, {"Text39", "+39"},   {"Text18", "1818"},
    {"Text19", "1919"},  {"Text43", "4343"},  {"Text25", "2525"},  {"Text26", "2626"},
    {"Text47", "4747"},  {"Text29", "2929"},  {"Text30", "3030"},  {"Text46", "4646"},
    {"Text40", "0.41"},  {"Text41", "0.42"},  {"Text45", "0.45"},  {"Text50", "3600"},
};

// One starting situation with the result expected of both commands. The test is run once per
// button and reads only the list belonging to that button.
struct CopyCase {
    const char* name;
    // The steps run in order, and a later one may rely on what an earlier one enabled.
    std::vector<Step> choice;                 // after the texts are typed
    std::vector<Copy> allSame;                // what Command2 writes; empty: nothing
    std::vector<Copy> sideSame;               // what Command3 writes; empty: nothing
    // One list serves both commands. A name that the command under test does not write is skipped,
    // as with Text25 under Command3 in one_lower_beam.
    std::vector<const char*> disabledTargets; // targets that are written although disabled
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages in
// place of a dump of the struct.
void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.name;
}

// Within one list no source is also a target, so the order of the copies cannot matter and the
// texts from before the click are enough to work out the result. A member missing from a list is
// an expectation too: in combined, "Side Same" must leave "2551" in Text25, while "ALL Same..!"
// must replace it with "0".
const std::vector<CopyCase> cases{
    {"none",
     {},
     {copies(leftBeamA, rightBeamA), copies(rightBeamB, rightBeamA), copies(leftBeamB, rightBeamA),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {copies(rightBeamB, rightBeamA), copies(leftBeamB, leftBeamA),
      copies(lowerColumnB, designColumn)},
     {}},
    {"none_with_joint_calculation_off",
     {Step::click("Check1")},
     {copies(leftBeamA, rightBeamA), copies(rightBeamB, rightBeamA), copies(leftBeamB, rightBeamA),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {copies(rightBeamB, rightBeamA), copies(leftBeamB, leftBeamA),
      copies(lowerColumnB, designColumn)},
     {"Text38", "Text39", "Text43", "Text47", "Text46"}},
    {"one_upper_beam",
     {Step::click("Option16")},
     {zeroes(leftBeamA), copies(rightBeamB, rightBeamA), copies(leftBeamB, rightBeamA),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {zeroes(leftBeamA), copies(rightBeamB, rightBeamA), copies(lowerColumnB, designColumn)},
     {"Text9", "Text11", "Text38"}},
    {"one_lower_beam",
     {Step::click("Option18")},
     {copies(leftBeamA, rightBeamA), copies(rightBeamB, rightBeamA), zeroes(leftBeamB),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {copies(rightBeamB, rightBeamA), copies(lowerColumnB, designColumn)},
     {"Text25", "Text26", "Text47"}},
    // Combined leaves joint B's left beam open: the user types into it again. The upper
    // column is disabled but keeps its texts, which "ALL Same..!" still copies.
    {"combined",
     {Step::click("Option20"), Step::type("Text25", "2551"), Step::type("Text26", "2661"),
      Step::type("Text47", "4771")},
     {zeroes(leftBeamA), copies(rightBeamB, rightBeamA), zeroes(leftBeamB),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {zeroes(leftBeamA), copies(rightBeamB, rightBeamA), copies(lowerColumnB, designColumn)},
     {"Text9", "Text11", "Text38"}},
    {"back_to_a_continuous_foot",
     {Step::click("Option9"), Step::click("Option11")},
     {copies(leftBeamA, rightBeamA), copies(rightBeamB, rightBeamA), copies(leftBeamB, rightBeamA),
      copies(designColumn, upperColumn), copies(lowerColumnB, upperColumn)},
     {copies(rightBeamB, rightBeamA), copies(leftBeamB, leftBeamA),
      copies(lowerColumnB, designColumn)},
     {}},
    {"remove_last_column_copies_nothing", {Step::click("Option17")}, {}, {}, {}},
    {"simple_foot_copies_nothing", {Step::click("Option10")}, {}, {}, {}},
    {"fixed_foot_copies_nothing", {Step::click("Option9")}, {}, {}, {}},
    {"fixed_foot_one_upper_beam_copies_nothing",
     {Step::click("Option9"), Step::click("Option16")},
     {},
     {},
     {}},
    {"simple_foot_combined_copies_nothing",
     {Step::click("Option10"), Step::click("Option20")},
     {},
     {},
     {}},
    {"fixed_foot_remove_last_column_copies_nothing",
     {Step::click("Option9"), Step::click("Option17")},
     {},
     {},
     {}},
};

// A copy command's button and the name its cases carry.
struct CopyButton {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* control;
};

void PrintTo(const CopyButton& button, std::ostream* out)
{
    *out << button.name;
}

using CopyParam = std::tuple<CopyCase, CopyButton>;

class CopyCommand : public ::testing::TestWithParam<CopyParam> {};

// Types the texts, applies the choice, takes a snapshot, clicks once and then checks both
// directions: each listed target holds its expected text, and nothing outside the list differs
// from the snapshot. Where the list is empty, only the second check has anything to find.
TEST_P(CopyCommand, WritesEachTargetFromItsSource)
{
    const auto& [copyCase, button] = GetParam();
    const char* command = button.control;
    // Compared as a std::string because == on two const char pointers would compare addresses.
    const bool allSame = std::string(command) == "Command2";
    WindowDriver driver;
    // This must come before the choice, which can disable some of these fields.
    for (const auto& [name, text] : typedAtStart)
        driver.type(name, QString::fromUtf8(text));
    for (const Step& step : copyCase.choice)
        driver.perform(step);

    // Taken after the choice, since its steps change controls themselves, and those changes must
    // not be blamed on the command.
    const WindowDriver::States before = driver.states();
    // The plain texts are kept apart from the state strings, because a target is compared with its
    // source's exact text. Controls that are not line edits give a null pointer here and are left
    // out.
    std::map<QString, QString> beforeTexts;
    for (const auto& [name, state] : before) {
        if (auto* field = driver.window().findChild<QLineEdit*>(name))
            beforeTexts[name] = field->text();
    }

    driver.click(command);

    QStringList written;
    for (const Copy& copy : allSame ? copyCase.allSame : copyCase.sideSame) {
        // A null source stands for "0" from here on. It differs from an empty source: Text1 is
        // empty, so a beam copied from it must end with an empty length, not "0".
        const std::pair<const char*, const char*> fields[] = {
            {copy.target.length, copy.from ? copy.from->length : nullptr},
            {copy.target.inertia, copy.from ? copy.from->inertia : nullptr},
            {copy.target.modulus, copy.from ? copy.from->modulus : nullptr},
        };
        for (const auto& [target, source] : fields) {
            // The source is read from the snapshot, not from the window after the click. Spaces
            // and commas count: with "ALL Same..!" Text8 goes from "808" to " 3,5", leading space
            // included.
            const QString expected =
                source ? beforeTexts[QLatin1String(source)] : QStringLiteral("0");
            EXPECT_EQ(driver.text(target), expected)
                << target << " should hold " << (source ? source : "\"0\"");
            // Recorded even when the comparison above fails, so a wrong text is not reported a
            // second time as an unexpected change.
            written << QLatin1String(target);
        }
    }
    for (const char* name : copyCase.disabledTargets) {
        if (written.contains(QLatin1String(name))) {
            // Guards the case itself: if the choice left this field enabled, the case would no
            // longer show that a disabled field is written.
            EXPECT_FALSE(driver.enabled(name)) << name << " was meant to be written while disabled";
        }
    }
    QStringList untouched;
    // Names are gathered first so that one failure lists all the unexpected changes together.
    for (const QString& name : driver.changedSince(before)) {
        if (!written.contains(name))
            untouched << name;
    }
    EXPECT_TRUE(untouched.isEmpty())
        << "changed although not a target: " << untouched.join(u' ').toStdString();
}

// Twelve cases with two buttons give 24 tests.
INSTANTIATE_TEST_SUITE_P(BothCommands, CopyCommand,
                         ::testing::Combine(::testing::ValuesIn(cases),
                                            ::testing::Values(CopyButton{"all_same", "Command2"},
                                                              CopyButton{"side_same", "Command3"})),
                         [](const ::testing::TestParamInfo<CopyParam>& param) {
                             // Joins both names, for example one_upper_beam_side_same. GoogleTest
                             // needs each result to be unique, so no two cases may share a name.
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

} // namespace
} // namespace stavora::testing
