// A frame's keys and what opening part of a frame leaves in a new window.
#include "form/form1_layout.h"
#include "frame/frame.h"
#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/frame_printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace stavora {
namespace {

// Each key is one row with a name of its own; each control belongs to one key, and is of the
// kind the key's kind needs.
TEST(FrameKeys, AreDistinctAndNameControlsOfTheirKind)
{
    // Both sets hold what earlier rows used. insert().second is false for a repeat, so a duplicate
    // fails at the second of the two rows and is reported under that row's key.
    std::set<std::string_view> keys;
    std::set<std::size_t> controls;
    for (const FrameKey& row : frameKeys) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        // Addresses are compared, not contents: the lookup must return the table's own row.
        EXPECT_EQ(findFrameKey(row.key), &row);
        // A Document row must have no control, so it leaves the loop before the control checks
        // below. The Document case in the switch is there only to name each kind.
        if (row.kind == KeyKind::Document) {
            EXPECT_FALSE(row.control.has_value()) << row.key;
            continue;
        }
        // ASSERT, because the lines after it dereference the optional.
        ASSERT_TRUE(row.control.has_value()) << row.key;
        EXPECT_TRUE(controls.insert(row.control->index()).second) << row.key;
        const layout::ControlKind kind = layout::controls[row.control->index()].kind;
        switch (row.kind) {
        case KeyKind::Text:
            EXPECT_EQ(kind, layout::ControlKind::TextBox) << row.key;
            break;
        case KeyKind::Choice:
            EXPECT_EQ(kind, layout::ControlKind::Frame) << row.key;
            // A Choice row names only the group. Its buttons are reached through choiceButtons,
            // and each must name that group as its partner.
            for (const ChoiceButton& value : choiceButtons(row))
                EXPECT_EQ(layout::controls[value.button.index()].partner, row.control->name())
                    << row.key << " " << value.name;
            break;
        case KeyKind::CheckBox:
            EXPECT_EQ(kind, layout::ControlKind::CheckBox) << row.key;
            break;
        case KeyKind::Document:
            break;
        }
    }
    // The lookup is exact: one capital letter is enough to miss, and a miss gives nullptr.
    EXPECT_EQ(findFrameKey("jointA.rightBeam.Length"), nullptr);
    EXPECT_EQ(findFrameKey("Text1"), nullptr);
}

// Every record member is filled by exactly one key: a number written into each text lands in
// its own member.
TEST(FrameKeys, FillDistinctRecordMembers)
{
    // The texts get 1, 2, 3 and so on, never 0, so a member left at zero cannot pass for a filled
    // one. If two texts landed in one member, the later number would replace the earlier and the
    // comparison for one of them would fail.
    Frame frame;
    for (std::size_t i = 0; i < textKeyCount; ++i)
        frame.texts[i] = QString::number(i + 1);
    FrameInput input = readFrameInput(frame);
    for (std::size_t i = 0; i < textKeyCount; ++i)
        EXPECT_EQ(recordNumber(input, i), static_cast<double>(i + 1))
            << keyAt(KeyKind::Text, i).key;
    // Each text held a different number, so equal lengths mean that both members are filled from
    // one text: the column between the joints is entered once.
    EXPECT_EQ(input.jointB.upperColumn.length, input.jointA.lowerColumn.length);
}

TEST(FrameKeys, ChoiceNamesRoundTrip)
{
    // Value to name and back: two far ends sharing a name would fail here, as one of them would
    // come back as the other.
    for (const auto& row : farEndNames)
        EXPECT_EQ(choiceFromName(farEndNames, choiceName(farEndNames, row.value)), row.value);
    for (const auto& row : connectionNames)
        EXPECT_EQ(choiceFromName(connectionNames, row.name), row.value);
    // Names match exactly. A capital letter or a trailing blank gives nullopt, not the nearest
    // choice.
    EXPECT_EQ(choiceFromName(baseNames, "Fixed"), std::nullopt);
    EXPECT_EQ(choiceFromName(connectionNames, "combined "), std::nullopt);
}

// One case: patch fills an empty FramePatch, and expected makes the same opening's changes by hand
// on a new window's frame. A row therefore states only what differs from a new window.
struct Opening {
    const char* name;
    std::function<void(FramePatch&)> patch;
    std::function<void(Frame&)> expected; // applied to a new window's frame
};

// GoogleTest finds this through the argument's namespace, so it must stay in the namespace of
// Opening.
void PrintTo(const Opening& row, std::ostream* out)
{
    *out << row.name;
}

void give(FramePatch& patch, std::string_view key, const char* text)
{
    // value() throws when the key is not a text key, so a mistyped key stops the test. Texts that
    // no call gives stay as the empty patch has them.
    patch.texts[textKeyIndex(key).value()] = QString::fromUtf8(text);
}

void clear(Frame& frame, std::span<const std::string_view> keys)
{
    for (const std::string_view key : keys)
        frame.text(key) = QStringLiteral("0");
}

// Lets a row pass a braced list. The list's array lives until the call's full expression ends, so
// the span into it stays valid throughout.
void clear(Frame& frame, std::initializer_list<std::string_view> keys)
{
    clear(frame, std::span(keys.begin(), keys.size()));
}

// What a column foot sets to "0": joint B's beams and lower column, all but its fa/Fy.
constexpr auto jointBCleared = std::to_array<std::string_view>(
    {"jointB.rightBeam.length", "jointB.rightBeam.inertia", "jointB.rightBeam.plasticModulus",
     "jointB.leftBeam.length", "jointB.leftBeam.inertia", "jointB.leftBeam.plasticModulus",
     "jointB.lowerColumn.length", "jointB.lowerColumn.inertia",
     "jointB.lowerColumn.plasticModulus"});

class OpenedFrame : public testing::TestWithParam<Opening> {};

TEST_P(OpenedFrame, IsWhatTheHandlersLeave)
{
    FramePatch patch;
    GetParam().patch(patch);
    // Whole frames are compared, so a member that opening changes without the row saying so also
    // fails.
    Frame expected = newWindowFrame();
    GetParam().expected(expected);
    EXPECT_EQ(openedFrame(patch), expected);
}

// The first row is the baseline: an empty patch leaves a new window as it is. The Continuous row
// expects no change either, although the patch sets a base condition, so that choice is the one a
// new window starts with.
const std::vector<Opening> openings{
    {"NothingGiven", [](FramePatch&) {}, [](Frame&) {}},
    {"SimpleFootClearsJointB", [](FramePatch& p) { p.baseCondition = BaseCondition::Simple; },
     [](Frame& f) {
         f.baseCondition = BaseCondition::Simple;
         clear(f, jointBCleared);
     }},
    {"ContinuousFootClearsNothing",
     [](FramePatch& p) { p.baseCondition = BaseCondition::Continuous; }, [](Frame&) {}},
    {"VariantClearsItsMembers",
     [](FramePatch& p) { p.connectionCondition = ConnectionCondition::Combined; },
     [](Frame& f) {
         f.connectionCondition = ConnectionCondition::Combined;
         clear(f, {"jointA.leftBeam.length", "jointA.leftBeam.inertia",
                   "jointA.leftBeam.plasticModulus", "jointB.leftBeam.length",
                   "jointB.leftBeam.inertia", "jointB.leftBeam.plasticModulus"});
     }},
    // The texts come last, so a text the file gives is never overwritten by a choice's "0".
    {"GivenTextOutlastsTheClearing",
     [](FramePatch& p) {
         p.connectionCondition = ConnectionCondition::OneUpperBeam;
         give(p, "jointA.leftBeam.length", "450");
     },
     [](Frame& f) {
         f.connectionCondition = ConnectionCondition::OneUpperBeam;
         clear(f, {"jointA.leftBeam.length", "jointA.leftBeam.inertia",
                   "jointA.leftBeam.plasticModulus"});
         // Set after the clearing, as in opening itself; the other way round the expected length
         // would be "0". The beam's other two texts are not given and stay "0".
         f.text("jointA.leftBeam.length") = QStringLiteral("450");
     }},
    {"DesignAxialRatioMirrorsToJointB",
     [](FramePatch& p) { give(p, "jointA.lowerColumn.axialRatio", "0.35"); },
     [](Frame& f) {
         f.text("jointA.lowerColumn.axialRatio") = QStringLiteral("0.35");
         // One given text fills two: with no ratio given for joint B, joint A's 0.35 appears there
         // as well.
         f.text("jointB.upperColumn.axialRatio") = QStringLiteral("0.35");
     }},
    {"JointBAxialRatioGivenStays",
     [](FramePatch& p) {
         // Each call fills its own slot, so the order of these two means nothing. Joint B's given
         // 0.4 must win over the 0.35 that would be mirrored from joint A.
         give(p, "jointB.upperColumn.axialRatio", "0.4");
         give(p, "jointA.lowerColumn.axialRatio", "0.35");
     },
     [](Frame& f) {
         f.text("jointA.lowerColumn.axialRatio") = QStringLiteral("0.35");
         f.text("jointB.upperColumn.axialRatio") = QStringLiteral("0.4");
     }},
    // No clicks reach this combination; a hand-written file may hold it all the same.
    {"SimpleFootWithOneLowerBeam",
     [](FramePatch& p) {
         p.baseCondition = BaseCondition::Simple;
         p.connectionCondition = ConnectionCondition::OneLowerBeam;
         p.farEnds[3] = FarEndCondition::Fixed;
         p.jointCalculation = false;
     },
     [](Frame& f) {
         f.baseCondition = BaseCondition::Simple;
         f.connectionCondition = ConnectionCondition::OneLowerBeam;
         f.farEnds[3] = FarEndCondition::Fixed;
         f.jointCalculation = false;
         // The foot's list already holds joint B's left beam, and nothing beyond that list is
         // expected to be cleared. Joint A's left beam keeps its texts, and the far end and the
         // joint calculation pass through as given.
         clear(f, jointBCleared);
     }},
};

INSTANTIATE_TEST_SUITE_P(Patches, OpenedFrame, testing::ValuesIn(openings), fixtures::CaseName());

// A whole frame opened again is the same frame, whatever its choices cleared.
TEST(OpenedFrameWhole, GivesTheSameFrame)
{
    Frame frame = fixtures::workedExampleFrame();
    frame.baseCondition = BaseCondition::Fixed;
    // Combined clears the left beams of both joints on opening. The frame comes back whole only if
    // patchOf gives those texts, since given texts are written after the clearing.
    frame.connectionCondition = ConnectionCondition::Combined;
    // Opening mirrors joint A's ratio into this text unless the patch gives one, so joint B's own
    // 0.3 has to travel in the patch.
    frame.text("jointB.upperColumn.axialRatio") = QStringLiteral("0.3");
    EXPECT_EQ(openedFrame(patchOf(frame)), frame);
}

} // namespace
} // namespace stavora
