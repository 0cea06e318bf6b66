// "Calculate...": what it writes after a click, and that a rejected input writes nothing.
#include "tests/ui/window_driver.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace stavora::testing {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;
using SetUp = std::function<void(WindowDriver&)>;

// Every result of the worked example with a Continuous foot and the joint calculation on.
const Texts exampleResults{
    {"Text22", "300"},   {"Text23", "6000"}, {"Text17", "1.33"},  {"Text32", "1.2"},
    {"Text5", "1"},      {"Text13", "0.5"},  {"Text20", "0.667"}, {"Text27", "1"},
    {"Text6", "20"},     {"Text7", "20"},    {"Text14", "10"},    {"Text12", "20"},
    {"Text21", "13.34"}, {"Text28", "20"},   {"Text31", "20"},    {"Text24", "20"},
    {"Text15", "30"},    {"Text16", "40"},   {"Text33", "33.34"}, {"Text34", "40"},
    {"Text48", "0.8"},   {"Text49", "0.8"},  {"Text35", "1.4"},
};

// Joint B's results, which a Simple or Fixed foot leaves as an earlier calculation wrote them.
const std::vector<const char*> jointBMembers{"Text20", "Text21", "Text22", "Text23", "Text24",
                                             "Text27", "Text28", "Text31", "Text33", "Text34"};

void calculateOnce(WindowDriver& driver)
{
    const auto message = driver.calculate();
    ASSERT_FALSE(message.has_value()) << message->text.toStdString();
}

void typeAll(WindowDriver& driver, const Texts& texts)
{
    for (const auto& [field, text] : texts)
        driver.type(field, QString::fromLatin1(text));
}

struct Accepted {
    const char* name;
    SetUp setUp;                    // everything before the click under test
    Texts shows;                    // fields and their texts after the click
    std::vector<const char*> keeps; // fields whose text the click must not change
};

void PrintTo(const Accepted& row, std::ostream* os)
{
    *os << row.name;
}

class CalculateAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(CalculateAccepts, WritesTheResults)
{
    const Accepted& scenario = GetParam();
    WindowDriver driver;
    scenario.setUp(driver);
    const QStringList before = driver.fieldTexts();

    const auto message = driver.calculate();
    ASSERT_FALSE(message.has_value()) << message->text.toStdString();

    for (const auto& [field, text] : scenario.shows)
        EXPECT_EQ(driver.text(field), QString::fromLatin1(text)) << field;
    const QStringList after = driver.fieldTexts();
    for (const char* field : scenario.keeps) {
        const int index = QString::fromLatin1(field).mid(4).toInt() - 1;
        EXPECT_EQ(after[index], before[index]) << field << " was changed";
    }
    // No input is ever written, nor joint B's copy fields.
    for (const char* field : inputFields) {
        EXPECT_EQ(driver.text(field), before[QString::fromLatin1(field).mid(4).toInt() - 1])
            << field;
    }
    EXPECT_EQ(after[41], before[41]) << "Text42";
    EXPECT_EQ(after[43], before[43]) << "Text44";
    // Both show the design column's I/L whenever joint B is a joint.
    if (driver.selected("Option11")) {
        EXPECT_EQ(driver.text("Text24"), driver.text("Text12"));
    }
}

// A frame under Combined (no check) whose only stiff parts are the columns: GA = GB = g.
SetUp combinedFrameWithG(const char* designInertia, const char* lowerInertia)
{
    return [=](WindowDriver& driver) {
        driver.click("Option20");
        typeAll(driver, {{"Text1", "1"},
                         {"Text2", "1"},
                         {"Text8", "1"},
                         {"Text10", designInertia},
                         {"Text18", "1"},
                         {"Text19", "2"},
                         {"Text29", "1"},
                         {"Text30", lowerInertia}});
    };
}

const std::vector<Accepted> acceptedScenarios{
    {"ExampleWithContinuousFoot", typeExampleFrame, exampleResults, {}},
    {"SimpleFootAfterTheExample",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         calculateOnce(driver);
         driver.click("Option10");
     },
     {{"Text17", "1.33"},
      {"Text32", "10"},
      {"Text48", "0.8"},
      {"Text49", "0"},
      {"Text35", "1.98"},
      {"Text20", "0.667"},
      {"Text24", "20"},
      {"Text33", "33.34"}},
     jointBMembers},
    {"FixedFootAfterTheExample",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         calculateOnce(driver);
         driver.click("Option9");
     },
     {{"Text32", "1"}, {"Text49", "0"}, {"Text35", "1.37"}, {"Text22", "300"}},
     jointBMembers},
    {"JointCalculationOffWithoutZ",
     [](WindowDriver& driver) {
         typeAll(driver, {{"Text1", "600"},
                          {"Text2", "12000"},
                          {"Text9", "500"},
                          {"Text11", "10000"},
                          {"Text3", "300"},
                          {"Text4", "6000"},
                          {"Text8", "300"},
                          {"Text10", "6000"},
                          {"Text18", "600"},
                          {"Text19", "12000"},
                          {"Text25", "600"},
                          {"Text26", "12000"},
                          {"Text29", "350"},
                          {"Text30", "7000"},
                          {"Text48", "typed"},
                          {"Text49", "kept"}});
         driver.click("Option3");
         driver.click("Option6");
         driver.click("Check1");
     },
     {{"Text17", "1.33"}, {"Text32", "1.2"}, {"Text35", "1.4"}},
     {"Text48", "Text49"}},
    {"CommaEndsTheNumber",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         driver.type("Text8", QStringLiteral("2,5"));
     },
     {{"Text22", "2"}, {"Text12", "3000"}, {"Text24", "3000"}},
     {}},
    // What a Persian keyboard puts in: its digits, its decimal separator, a non-joiner, and a
    // layout switched halfway through a number.
    {"PersianDigitsAndSeparator",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         driver.paste("Text1", QStringLiteral(u"6\u06F0\u06F0"));
         driver.paste("Text8", QStringLiteral(u"\u06F3\u06F0\u200C\u06F0"));
         driver.paste("Text41", QStringLiteral(u"\u06F0\u066B\u06F2"));
         driver.paste("Text50", QStringLiteral(u"\u06F2\u06F4\u06F0\u06F0"));
     },
     exampleResults,
     {}},
    {"DesignColumnAtJointB",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         typeAll(driver, {{"Text8", "330"}, {"Text10", "7000"}});
     },
     {{"Text22", "330"}, {"Text23", "7000"}, {"Text12", "21.21"}, {"Text24", "21.21"}},
     {}},
    {"CombinedWithEmptyDesignLength",
     [](WindowDriver& driver) {
         driver.click("Option20");
         driver.type("Text10", QStringLiteral("6000"));
     },
     {{"Text22", "1"}, {"Text23", "6000"}, {"Text12", "6000"}, {"Text24", "6000"}},
     {}},
    // Beams a thousand times too weak: GA and GB in the thousands, no K up to 10.
    {"NoKUpToTenUnderNone",
     [](WindowDriver& driver) {
         typeExampleFrame(driver);
         calculateOnce(driver);
         typeAll(driver, {{"Text2", "1"}, {"Text11", "1"}, {"Text19", "1"}, {"Text26", "1"}});
     },
     {{"Text6", "0"}, {"Text35", ">10"}},
     {}},
    {"NoKUpToTenAtG200",
     combinedFrameWithG("200", "200"),
     {{"Text17", "200"}, {"Text32", "200"}, {"Text35", ">10"}},
     {}},
    {"KJustBelowTenAtG120",
     combinedFrameWithG("120", "120"),
     {{"Text17", "120"}, {"Text32", "120"}, {"Text35", "9.99"}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Form1, CalculateAccepts, ::testing::ValuesIn(acceptedScenarios),
                         fixtures::CaseName());

struct Rejected {
    std::string name;
    SetUp setUp;
};

void PrintTo(const Rejected& row, std::ostream* os)
{
    *os << row.name;
}

class CalculateRejects : public ::testing::TestWithParam<Rejected> {};

// The message, exactly, and not one field changed.
TEST_P(CalculateRejects, ShowsTheMessageAndWritesNothing)
{
    WindowDriver driver;
    GetParam().setUp(driver);
    const QStringList before = driver.fieldTexts();

    const auto message = driver.calculate();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->title, QStringLiteral("Stavora"));
    EXPECT_EQ(message->text, QStringLiteral("Error in input data..!"));
    EXPECT_EQ(message->icon, QMessageBox::NoIcon);
    EXPECT_EQ(message->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(driver.fieldTexts(), before);
}

// After a good calculation of the example (under a variant, when given), one field typed.
SetUp exampleThenType(const char* variant, const char* field, const char* text)
{
    return [=](WindowDriver& driver) {
        if (variant)
            driver.click(variant);
        typeExampleFrame(driver);
        calculateOnce(driver);
        driver.type(field, QString::fromLatin1(text));
    };
}

std::vector<Rejected> rejectedScenarios()
{
    std::vector<Rejected> rows{
        {"AtStart", [](WindowDriver&) {}},
        {"MissingInertiaAfterAGoodCalculation", exampleThenType(nullptr, "Text30", "")},
        {"LettersOnly", exampleThenType(nullptr, "Text19", "abc")},
        // A tiny length makes I/L overflow although every number read is finite.
        {"BeamStiffnessOverflowsUnderNone", exampleThenType(nullptr, "Text1", "1E-320")},
        {"DesignColumnStiffnessOverflowsUnderNone", exampleThenType(nullptr, "Text8", "1E-320")},
        {"LowerColumnStiffnessOverflowsUnderOneUpperBeam",
         exampleThenType("Option16", "Text29", "1E-320")},
        {"NegativeInfinityInFyUnderNone", exampleThenType(nullptr, "Text50", "-1E400")},
        {"InfinityInDesignInertiaUnderCombined", exampleThenType("Option20", "Text10", "1E400")},
        // Every Z at 1E308 and Fy 1: the beams' plastic moments overflow, MPc/MPb would read 0.
        {"HiddenMomentOverflowWithEveryZHuge",
         [](WindowDriver& driver) {
             typeExampleFrame(driver);
             for (const char* field :
                  {"Text36", "Text38", "Text37", "Text39", "Text43", "Text47", "Text46"})
                 driver.type(field, QStringLiteral("1E308"));
             driver.type("Text50", QStringLiteral("1"));
         }},
    };
    // A number past the double range in any one field the calculation reads.
    for (const char* field : inputFields) {
        rows.push_back({std::string("InfinityIn") + field + "UnderNone",
                        exampleThenType(nullptr, field, "1E400")});
        const QString name = QString::fromLatin1(field);
        if (name != u"Text9" && name != u"Text11" && name != u"Text38") // disabled there
            rows.push_back({std::string("InfinityIn") + field + "UnderOneUpperBeam",
                            exampleThenType("Option16", field, "1E400")});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Form1, CalculateRejects, ::testing::ValuesIn(rejectedScenarios()),
                         fixtures::CaseName());

// Clicking twice without a change gives the same texts.
TEST(Calculate, IsRepeatable)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    calculateOnce(driver);
    const QStringList first = driver.fieldTexts();
    calculateOnce(driver);
    EXPECT_EQ(driver.fieldTexts(), first);
}

} // namespace
} // namespace stavora::testing
