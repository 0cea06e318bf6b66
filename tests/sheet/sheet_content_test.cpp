// What the sheet says about a frame: every result as the calculation writes it, each input as
// typed with the number it was read as, what a column foot or a framing variant takes away.
#include "form/form1_layout.h"
#include "frame/text_calculation.h"
#include "sheet/sheet_content.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace stavora::sheet {
namespace {

using fixtures::workedExampleFrame;

SheetContent contentOf(const Frame& frame)
{
    QString error;
    std::optional<SheetContent> content = sheetContent(frame, SheetTexts{}, &error);
    EXPECT_TRUE(content.has_value()) << error.toStdString();
    return content.value_or(SheetContent{});
}

Frame workedExampleWith(const std::function<void(Frame&)>& change)
{
    Frame frame = workedExampleFrame();
    change(frame);
    return frame;
}

// Where the sheet shows each result the window writes.
const std::vector<std::pair<std::string_view, std::function<const Cell&(const SheetContent&)>>>
    resultPlaces{
        {"designColumn.length",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[2].length; }},
        {"designColumn.inertia",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[2].inertia; }},
        {"jointA.g", [](const SheetContent& c) -> const Cell& { return c.joints[0].g; }},
        {"jointB.g", [](const SheetContent& c) -> const Cell& { return c.joints[1].g; }},
        {"jointA.rightBeamFactor",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[0].factor; }},
        {"jointA.leftBeamFactor",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[1].factor; }},
        {"jointB.rightBeamFactor",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[0].factor; }},
        {"jointB.leftBeamFactor",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[1].factor; }},
        {"jointA.rightBeamStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[0].stiffness; }},
        {"jointA.upperColumnStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[2].stiffness; }},
        {"jointA.leftBeamStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[1].stiffness; }},
        {"jointA.lowerColumnStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].members[3].stiffness; }},
        {"jointB.rightBeamStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[0].stiffness; }},
        {"jointB.leftBeamStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[1].stiffness; }},
        {"jointB.lowerColumnStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[3].stiffness; }},
        {"jointB.upperColumnStiffness",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].members[2].stiffness; }},
        {"jointA.beamSum",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].beamSum; }},
        {"jointA.columnSum",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].columnSum; }},
        {"jointB.beamSum",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].beamSum; }},
        {"jointB.columnSum",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].columnSum; }},
        {"jointA.momentRatio",
         [](const SheetContent& c) -> const Cell& { return c.joints[0].momentRatio; }},
        {"jointB.momentRatio",
         [](const SheetContent& c) -> const Cell& { return c.joints[1].momentRatio; }},
        {"k", [](const SheetContent& c) -> const Cell& { return c.k; }},
    };

// Each result cell holds the calculation's text, or is marked unwritten where it writes none.
void expectResultsOf(const Frame& frame)
{
    const FrameOutcome outcome = calculate(frame);
    const SheetContent content = contentOf(frame);
    ASSERT_EQ(resultPlaces.size(), resultKeyCount);
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        ASSERT_EQ(resultPlaces[i].first, resultKeys[i].key);
        const Cell& cell = resultPlaces[i].second(content);
        EXPECT_EQ(cell.written, outcome.results[i].has_value()) << resultKeys[i].key;
        // At a column foot the sheet says joint B has no moment ratio where the window shows 0.
        const bool footRatio = resultKeys[i].key == "jointB.momentRatio" &&
                               frame.baseCondition != BaseCondition::Continuous && cell.written;
        EXPECT_EQ(cell.text, footRatio ? QStringLiteral("not applicable (column foot)")
                                       : outcome.results[i].value_or(QString()))
            << resultKeys[i].key;
    }
}

TEST(SheetContent, ShowsEveryResultOfTheWorkedExampleAsTheWindowDoes)
{
    const SheetContent content = contentOf(workedExampleFrame());
    for (std::size_t i = 0; i < fixtures::workedExampleResults.size(); ++i) {
        const auto& [key, text] = fixtures::workedExampleResults[i];
        EXPECT_EQ(resultPlaces[i].second(content).text, toQString(text)) << key;
    }
    EXPECT_EQ(content.exactK.has_value(), true);
    EXPECT_EQ(QString::number(*content.exactK, 'f', 3), QStringLiteral("1.394"));
    EXPECT_EQ(content.joints[0].members[1].farEnd.english, QStringLiteral("pinned"));
    EXPECT_EQ(content.joints[1].members[0].farEnd.english, QStringLiteral("fixed"));
    for (const JointTable& table : content.joints)
        EXPECT_TRUE(table.leftOut.isEmpty());
}

struct ChoiceCase {
    const char* name;
    std::function<void(Frame&)> change;
};

void PrintTo(const ChoiceCase& row, std::ostream* out)
{
    *out << row.name;
}

class SheetResults : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SheetResults, AreTheCalculationsOwnTexts)
{
    expectResultsOf(workedExampleWith(GetParam().change));
}

INSTANTIATE_TEST_SUITE_P(
    SheetContent, SheetResults,
    testing::Values(
        ChoiceCase{"workedExample", [](Frame&) {}},
        ChoiceCase{"simpleFoot", [](Frame& f) { f.baseCondition = BaseCondition::Simple; }},
        ChoiceCase{"fixedFoot", [](Frame& f) { f.baseCondition = BaseCondition::Fixed; }},
        ChoiceCase{"jointCalculationOff", [](Frame& f) { f.jointCalculation = false; }},
        ChoiceCase{"combined",
                   [](Frame& f) { f.connectionCondition = ConnectionCondition::Combined; }}),
    fixtures::CaseName{});

// Under a column foot the calculation writes none of joint B's member results; the sheet leaves
// them out and says why, and GB is the foot's own value.
TEST(SheetContent, LeavesOutJointBUnderAColumnFootAndSaysWhy)
{
    const SheetContent content =
        contentOf(workedExampleWith([](Frame& f) { f.baseCondition = BaseCondition::Simple; }));
    const JointTable& jointB = content.joints[1];
    for (const MemberRow& row : jointB.members)
        EXPECT_FALSE(row.stiffness.written) << row.name.english.toStdString();
    EXPECT_FALSE(jointB.beamSum.written);
    EXPECT_FALSE(jointB.columnSum.written);
    EXPECT_EQ(jointB.g.text, QStringLiteral("10"));
    EXPECT_TRUE(jointB.leftOut.contains(QStringLiteral("column foot")))
        << jointB.leftOut.toStdString();
    EXPECT_TRUE(jointB.leftOut.contains(QStringLiteral("pinned foot")))
        << jointB.leftOut.toStdString();
    EXPECT_TRUE(content.joints[0].leftOut.isEmpty());
    EXPECT_EQ(content.foot.value.english, QStringLiteral("pinned foot"));
    EXPECT_EQ(jointB.momentRatio.text, QStringLiteral("not applicable (column foot)"));
}

struct ReadCase {
    const char* name;
    const char* typed;
    const char* readAs; // empty when the text is the number it reads
};

void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

class InputReading : public testing::TestWithParam<ReadCase> {};

TEST_P(InputReading, ShowsTheNumberReadBesideATextThatIsNotIt)
{
    const ReadCase& c = GetParam();
    const SheetContent content = contentOf(workedExampleWith(
        [&](Frame& f) { f.text("jointA.rightBeam.length") = QString::fromUtf8(c.typed); }));
    const Cell& cell = content.joints[0].members[0].length;
    EXPECT_EQ(cell.text, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell.readAs, QString::fromUtf8(c.readAs));
}

INSTANTIATE_TEST_SUITE_P(
    SheetContent, InputReading,
    testing::Values(ReadCase{"plain", "600", ""}, ReadCase{"blanksAround", " 600 ", ""},
                    ReadCase{"commaDecimal", "1,5", "1"}, ReadCase{"lettersAfter", "12abc", "12"},
                    ReadCase{"exponent", "6E2", "600"}, ReadCase{"trailingZero", "600.0", "600"}),
    fixtures::CaseName{});

// An empty field of a variant's removed member reads 0; the yield stress is an input too.
TEST(SheetContent, ShowsAnEmptyTextAsReadZero)
{
    const SheetContent content = contentOf(
        workedExampleWith([](Frame& f) { f.text("yieldStress") = QStringLiteral("24o0"); }));
    EXPECT_EQ(content.yieldStress.readAs, QStringLiteral("24"));
    const SheetContent empty = contentOf(workedExampleWith([](Frame& f) {
        f.connectionCondition = ConnectionCondition::OneUpperBeam;
        f.text("jointA.leftBeam.plasticModulus").clear();
    }));
    EXPECT_EQ(empty.joints[0].members[1].plasticModulus.readAs, QStringLiteral("0"));
}

// Under Combined the window draws joint A's upper column as taken away, yet its texts stay and
// it counts; it draws joint B's left beam, whose fields the variant set to 0. The sheet draws
// each member as it counts and names both.
TEST(SheetContent, DrawsEachMemberAsItCountsAndNamesWhatTheWindowDrawsOtherwise)
{
    const Frame frame =
        fixtures::afterChoosing(workedExampleFrame(), ConnectionCondition::Combined);
    const SheetContent content = contentOf(frame);
    const MemberRow& upper = content.joints[0].members[2];
    EXPECT_TRUE(upper.counts);
    EXPECT_EQ(upper.stiffness.text, QStringLiteral("20"));
    EXPECT_FALSE(content.joints[1].members[1].counts);
    EXPECT_TRUE(content.joints[0].members[0].counts);
    EXPECT_EQ(content.connection.value.window, QStringLiteral("1+2"));
    const auto noted = [&](const char* text) {
        return std::any_of(content.notes.begin(), content.notes.end(), [&](const QString& note) {
            return note.contains(QString::fromUtf8(text));
        });
    };
    EXPECT_TRUE(noted("joint A's upper column counts")) << content.notes.join('\n').toStdString();
    EXPECT_TRUE(noted("joint B's left beam does not count"))
        << content.notes.join('\n').toStdString();
    std::size_t drawnSolid = 0;
    for (const bool counts : content.diagram.counts)
        drawnSolid += counts ? 1 : 0;
    EXPECT_EQ(drawnSolid, 5U); // all but the two left beams
}

TEST(SheetContent, SaysWhyNoMomentRatioIsShownWhenTheJointCalculationIsOff)
{
    const SheetContent content =
        contentOf(workedExampleWith([](Frame& f) { f.jointCalculation = false; }));
    for (const JointTable& table : content.joints) {
        EXPECT_FALSE(table.momentRatio.written);
        EXPECT_TRUE(table.leftOut.contains(QStringLiteral("joint calculation is off")));
    }
    EXPECT_FALSE(content.jointCalculationOn);
}

// GA = GB = 200 under Combined: no K up to 10, neither by the scan nor exactly.
TEST(SheetContent, MarksAKBeyondTheScan)
{
    const Frame frame = fixtures::combinedFrameWithG200();
    const SheetContent content = contentOf(frame);
    EXPECT_EQ(content.k.text, QStringLiteral(">10"));
    EXPECT_TRUE(content.kBeyondScan);
    EXPECT_FALSE(content.exactK.has_value());
}

// A frame the input check rejects makes no sheet; the message is the window's, with the rule.
TEST(SheetContent, IsRefusedForAFrameTheCalculationRejects)
{
    QString error;
    EXPECT_FALSE(sheetContent(newWindowFrame(), SheetTexts{}, &error).has_value());
    EXPECT_TRUE(error.startsWith(toQString(inputErrorText))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("rule 1"))) << error.toStdString();
}

// Every Persian caption of the window has its English term for the sheet.
TEST(SheetContent, HasAnEnglishTermForEveryPersianCaption)
{
    for (const layout::ControlSpec& control : layout::controls) {
        const bool persian = control.font == layout::FontRole::Persian ||
                             control.font == layout::FontRole::PersianHeading ||
                             control.font == layout::FontRole::PersianJointName;
        if (persian && !control.text.empty()) {
            EXPECT_FALSE(englishTerm(control.name).isEmpty()) << control.name;
        }
    }
}

// The design column at joint B is noted as copied from joint A only where joint B is a joint:
// at a column foot nothing is copied there.
TEST(SheetContent, NotesTheCopiedDesignColumnOnlyAtAJoint)
{
    for (const BaseCondition foot :
         {BaseCondition::Continuous, BaseCondition::Simple, BaseCondition::Fixed}) {
        SCOPED_TRACE(static_cast<int>(foot));
        const SheetContent content = contentOf(fixtures::afterChoosing(workedExampleFrame(), foot));
        std::vector<std::string> copied;
        for (const JointTable& joint : content.joints) {
            for (const MemberRow& member : joint.members) {
                if (member.remark.contains(QStringLiteral("copied")))
                    copied.push_back(member.name.english.toStdString());
            }
        }
        if (foot == BaseCondition::Continuous)
            EXPECT_EQ(copied, std::vector<std::string>{"design column"});
        else
            EXPECT_TRUE(copied.empty()) << copied.front();
    }
}

// Joint B's moment ratio takes the design column's fa/Fy from joint A's lower column: the joint B
// table shows that one, and a field of its own that says otherwise is named, not shown as used.
TEST(SheetContent, ShowsTheDesignColumnsFaFyThatTheMomentRatioUses)
{
    struct Case {
        const char* name;
        const char* ownRatio;
        bool noted;
    };
    for (const Case& c : {Case{"same as joint A", "0.2", false}, Case{"same number", "0.20", false},
                          Case{"its own", "0.9", true}}) {
        SCOPED_TRACE(c.name);
        const SheetContent content = contentOf(workedExampleWith([&](Frame& f) {
            f.text("jointA.lowerColumn.axialRatio") = QStringLiteral("0.2");
            f.text("jointB.upperColumn.axialRatio") = QString::fromLatin1(c.ownRatio);
        }));
        const MemberRow& design = content.joints[1].members[2];
        EXPECT_EQ(design.axialRatio.text, QStringLiteral("0.2"));
        EXPECT_EQ(design.remark, QStringLiteral("copied from joint A"));
        const bool noted =
            std::any_of(content.notes.begin(), content.notes.end(), [&](const QString& n) {
                return n.contains(
                           QStringLiteral("reads \"%1\" in its own field").arg(c.ownRatio)) &&
                       n.contains(QStringLiteral("fa/Fy, \"0.2\""));
            });
        EXPECT_EQ(noted, c.noted) << content.notes.join('\n').toStdString();
    }
}

} // namespace
} // namespace stavora::sheet
