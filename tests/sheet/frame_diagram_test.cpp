// The frame diagram on the sheet: what each choice takes away and which symbols it shows.
#include "sheet/frame_diagram.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <vector>

namespace stavora::sheet {
namespace {

using M = DiagramMember;

// One row is a change made to a new window's frame and what the diagram must show after it. A
// member left out of the removed set must stay in the diagram, so an empty set is a check too.
struct DiagramCase {
    const char* name;
    std::function<void(Frame&)> change;
    std::set<M> removed;
    std::vector<layout::Bitmap> symbols; // in the window's image order: far ends, then foot
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failing row is then shown by its name.
void PrintTo(const DiagramCase& row, std::ostream* out)
{
    *out << row.name;
}

class DiagramChoices : public testing::TestWithParam<DiagramCase> {};

TEST_P(DiagramChoices, RemoveAndMarkWhatTheWindowDoes)
{
    const DiagramCase& c = GetParam();
    Frame frame = newWindowFrame();
    c.change(frame);
    // A default outcome is enough here, as only the removed flags and the symbols are compared and
    // not the calculated texts.
    const FrameDiagram diagram = frameDiagram(frame, FrameOutcome{});
    // Going over every member, and not just the listed ones, also catches a member that is taken
    // away without being expected.
    for (std::size_t i = 0; i < diagramMemberCount; ++i)
        EXPECT_EQ(diagram.removed[i], c.removed.contains(static_cast<M>(i))) << "member " << i;
    // The sizes must agree before the loop below uses one index for both vectors.
    ASSERT_EQ(diagram.symbols.size(), c.symbols.size());
    for (std::size_t i = 0; i < c.symbols.size(); ++i)
        EXPECT_EQ(diagram.symbols[i].bitmap, c.symbols[i]) << i;
}

using B = layout::Bitmap;

INSTANTIATE_TEST_SUITE_P(
    FrameDiagram, DiagramChoices,
    testing::Values(
        DiagramCase{"newWindow", [](Frame&) {}, {}, {}},
        DiagramCase{"oneUpperBeam",
                    [](Frame& f) { f.connectionCondition = ConnectionCondition::OneUpperBeam; },
                    {M::LeftBeamA},
                    {}},
        DiagramCase{"removeLastColumn",
                    [](Frame& f) { f.connectionCondition = ConnectionCondition::RemoveLastColumn; },
                    {M::UpperColumnA},
                    {}},
        DiagramCase{"oneLowerBeam",
                    [](Frame& f) { f.connectionCondition = ConnectionCondition::OneLowerBeam; },
                    {M::LeftBeamB},
                    {}},
        DiagramCase{"combined",
                    [](Frame& f) { f.connectionCondition = ConnectionCondition::Combined; },
                    {M::LeftBeamA, M::UpperColumnA},
                    {}},
        DiagramCase{"simpleFoot",
                    [](Frame& f) { f.baseCondition = BaseCondition::Simple; },
                    {M::LeftBeamB, M::RightBeamB, M::LowerColumnB},
                    {B::SimpleEnd}},
        DiagramCase{"fixedFoot",
                    [](Frame& f) { f.baseCondition = BaseCondition::Fixed; },
                    {M::LeftBeamB, M::RightBeamB, M::LowerColumnB},
                    {B::FixedEnd}},
        DiagramCase{"farEnds",
                    [](Frame& f) {
                        // A continuous far end has no symbol. Four far ends therefore give three
                        // bitmaps, and the third bitmap belongs to the fourth end.
                        f.farEnds = {FarEndCondition::Fixed, FarEndCondition::Simple,
                                     FarEndCondition::Continuous, FarEndCondition::Fixed};
                    },
                    {},
                    {B::FixedEnd, B::SimpleEnd, B::FixedEnd}}),
    fixtures::CaseName{});

// The stretch a variant takes away is the member's own, from its far end to the column.
TEST(FrameDiagram, TakesAwayTheWholeLeftBeamUnderOneUpperBeam)
{
    Frame frame = newWindowFrame();
    frame.connectionCondition = ConnectionCondition::OneUpperBeam;
    const FrameDiagram diagram = frameDiagram(frame, FrameOutcome{});
    // This stops the test when there is no stretch, as the next line reads the first one.
    ASSERT_EQ(diagram.removedStretches.size(), 1u);
    EXPECT_EQ(diagram.removedStretches[0], diagram.members[static_cast<std::size_t>(M::LeftBeamA)]);
}

// The symbols stand where the window's images stand; the moment ratios are this calculation's.
TEST(FrameDiagram, PlacesSymbolsAndTextsAsTheWindowDoes)
{
    Frame frame = fixtures::workedExampleFrame();
    frame.baseCondition = BaseCondition::Fixed;
    frame.farEnds[2] = FarEndCondition::Continuous;
    // The outcome is calculated here because the texts checked below carry its moment ratios.
    const FrameOutcome outcome = calculate(frame);
    const FrameDiagram diagram = frameDiagram(frame, outcome);
    ASSERT_EQ(diagram.symbols.size(), 2u);
    EXPECT_EQ(diagram.symbols[0].place, QRectF(8280, 1440, 435, 435)); // Image6
    EXPECT_EQ(diagram.symbols[1].place, QRectF(9600, 3360, 435, 435)); // Image1
    std::vector<QString> texts;
    for (const DiagramText& text : diagram.texts)
        texts.push_back(text.text);
    // Comparing whole vectors also fixes the order: the joint letters first, then a caption and a
    // value for each joint. The last value, 0, is the foot's.
    EXPECT_EQ(texts, (std::vector<QString>{"A", "B", "MPc/MPb=", "0.8", "MPc/MPb=", "0"}));
    EXPECT_FALSE(diagram.texts.back().enabled); // disabled with the foot, as in the window
    // The foot's symbol ends at 3360 + 435 = 3795, so it still fits above this limit.
    EXPECT_LE(diagram.area.bottom(), 3960);     // Frame6 covers the rest
}

} // namespace
} // namespace stavora::sheet
