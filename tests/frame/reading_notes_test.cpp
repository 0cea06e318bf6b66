// The reading notes of a frame: every kind, each where it applies and nowhere else.
#include "frame/reading_notes.h"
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

using fixtures::afterChoosing;
using fixtures::workedExampleFrame;

// Checks the exact list of notes that readingNotes gives for a frame, one table row per situation.
// A row carries a function that builds its frame and the notes expected from it. The frames start
// from the worked example, changed by exampleWith, by setting a choice directly, or by
// afterChoosing, which makes the choice as the window does. The one parameterised test builds the
// frame, turns its notes into standard strings and compares them with the row's.
struct NotesCase {
    const char* name;
    // A function rather than a finished Frame, so that the frame is built inside the running test
    // and not while the table is initialised.
    std::function<Frame()> frame;
    // In the order readingNotes gives them; an empty list demands that there is no note at all.
    std::vector<std::string> notes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotesCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const NotesCase& row, std::ostream* out)
{
    *out << row.name;
}

// Takes the frame by value, so the caller's own frame stays as it was. The texts are set in the
// order given: a key listed twice keeps its last text.
Frame exampleWith(std::initializer_list<std::pair<std::string_view, const char*>> texts,
                  Frame frame = workedExampleFrame())
{
    for (const auto& [key, text] : texts)
        frame.text(key) = QString::fromUtf8(text);
    return frame;
}

class ReadingNotes : public testing::TestWithParam<NotesCase> {};

TEST_P(ReadingNotes, NameWhatWasReadOtherwise)
{
    const Frame frame = GetParam().frame();
    std::vector<std::string> notes;
    for (const QString& note : readingNotes(frame))
        notes.push_back(note.toStdString());
    // Compares whole vectors, so a missing note, an extra one or a changed order fails the row.
    EXPECT_EQ(notes, GetParam().notes);
}

const std::vector<NotesCase> notesCases{
    {"PlainTextsHaveNone", workedExampleFrame, {}},
    {"BlanksAndMarksAreRead",
     [] {
         return exampleWith({{"jointA.rightBeam.length", " 6\u200c00\t"}});
     },
     {}},
    {"ThousandsSeparator",
     [] {
         // A comma is no decimal point here and ends the number: "12,000" gives 12, not 12000.
         return exampleWith({{"jointA.rightBeam.inertia", "12,000"}});
     },
     {R"(jointA.rightBeam.inertia: "12,000" is read as 12)"}},
    {"GermanDecimalsAndExponent",
     [] {
         // In "1,00E+05" the reading stops at the comma, so the exponent is never reached and the
         // value is 1.
         return exampleWith({{"jointA.upperColumn.axialRatio", "0,35"},
                             {"jointB.lowerColumn.inertia", "1,00E+05"}});
     },
     {R"(jointA.upperColumn.axialRatio: "0,35" is read as 0)",
      R"(jointB.lowerColumn.inertia: "1,00E+05" is read as 1)"}},
    {"LettersAndAnExponentWithoutDigits",
     [] {
         // Without a leading number the value is 0; an exponent letter without digits is left out,
         // so "24E" gives 24.
         return exampleWith({{"jointA.leftBeam.length", "abc"}, {"yieldStress", "24E"}});
     },
     {R"(jointA.leftBeam.length: "abc" is read as 0)", R"(yieldStress: "24E" is read as 24)"}},
    {"LongTextIsCut",
     [] {
         // The note quotes the first 40 of the 41 characters, then "..." and the full length.
         return exampleWith(
             {{"jointA.rightBeam.length", "600 cm of a beam that is very long indeed"}});
     },
     {R"(jointA.rightBeam.length: "600 cm of a beam that is very long indee..." (41 characters) is read as 600)"}},
    // The mirror of the design column's fa/Fy is read by the input check alone.
    {"MirrorIsNotNamed",
     [] {
         return exampleWith({{"jointB.upperColumn.axialRatio", "0,3"}});
     },
     {}},
    {"MomentInputsOnlyWithTheJointCalculation",
     [] {
         Frame frame =
             exampleWith({{"jointA.rightBeam.plasticModulus", "1,5"}, {"yieldStress", ""}});
         // With the calculation off, neither the "1,5" nor the empty yieldStress is named, though
         // both would otherwise be read as something else.
         frame.jointCalculation = false;
         return frame;
     },
     {}},
    {"OneUpperBeamCountsTheLeftBeamGiven",
     [] {
         // Setting the field directly keeps the left beam's texts, which the window's choice does
         // not leave to be named, as the next row shows.
         Frame frame = workedExampleFrame();
         frame.connectionCondition = ConnectionCondition::OneUpperBeam;
         return frame;
     },
     {R"(jointA.leftBeam.length: "500" counts, although oneUpperBeam takes that beam away)",
      R"(jointA.leftBeam.inertia: "10000" counts, although oneUpperBeam takes that beam away)",
      R"(jointA.leftBeam.plasticModulus: "100" counts, although oneUpperBeam takes that beam away)"}},
    {"OneUpperBeamAsTheWindowLeavesIt",
     [] { return afterChoosing(workedExampleFrame(), ConnectionCondition::OneUpperBeam); },
     {}},
    {"RemoveLastColumnLeavesItsAxialRatioAlone",
     [] {
         // The upper column's axialRatio gets no note here, whereas combined names it too.
         Frame frame = workedExampleFrame();
         frame.connectionCondition = ConnectionCondition::RemoveLastColumn;
         return frame;
     },
     {R"(jointA.upperColumn.length: "300" counts, although removeLastColumn takes that column away)",
      R"(jointA.upperColumn.inertia: "6000" counts, although removeLastColumn takes that column away)",
      R"(jointA.upperColumn.plasticModulus: "100" counts, although removeLastColumn takes that column away)"}},
    // The "1+2" handler keeps the upper column's texts: a frame made in the window counts them.
    {"CombinedCountsTheUpperColumnItKeeps",
     [] { return afterChoosing(workedExampleFrame(), ConnectionCondition::Combined); },
     {R"(jointA.upperColumn.length: "300" counts, although combined takes that column away)",
      R"(jointA.upperColumn.inertia: "6000" counts, although combined takes that column away)",
      R"(jointA.upperColumn.axialRatio: "0.2" counts, although combined takes that column away)",
      R"(jointA.upperColumn.plasticModulus: "100" counts, although combined takes that column away)"}},
    {"OneLowerBeam",
     [] {
         // A plasticModulus of "0" gets no note, so two of the beam's three texts are named.
         Frame frame = exampleWith({{"jointB.leftBeam.plasticModulus", "0"}});
         frame.connectionCondition = ConnectionCondition::OneLowerBeam;
         return frame;
     },
     {R"(jointB.leftBeam.length: "600" counts, although oneLowerBeam takes that beam away)",
      R"(jointB.leftBeam.inertia: "12000" counts, although oneLowerBeam takes that beam away)"}},
    {"ColumnFootLeavesJointBUnused",
     [] {
         // At a foot the "1,5" is named once, as not used, and not also as read as 1. The emptied
         // plasticModulus is not named, which leaves eight notes.
         Frame frame = workedExampleFrame();
         frame.baseCondition = BaseCondition::Simple;
         return exampleWith(
             {{"jointB.rightBeam.plasticModulus", ""}, {"jointB.leftBeam.length", "1,5"}}, frame);
     },
     {R"(jointB.rightBeam.length: "600" is not used at a simple column foot)",
      R"(jointB.rightBeam.inertia: "12000" is not used at a simple column foot)",
      R"(jointB.leftBeam.length: "1,5" is not used at a simple column foot)",
      R"(jointB.leftBeam.inertia: "12000" is not used at a simple column foot)",
      R"(jointB.leftBeam.plasticModulus: "100" is not used at a simple column foot)",
      R"(jointB.lowerColumn.length: "350" is not used at a simple column foot)",
      R"(jointB.lowerColumn.inertia: "7000" is not used at a simple column foot)",
      R"(jointB.lowerColumn.plasticModulus: "100" is not used at a simple column foot)"}},
    {"ColumnFootAsTheWindowLeavesIt",
     [] { return afterChoosing(workedExampleFrame(), BaseCondition::Fixed); },
     {}},
    {"EmptyUnderAVariantIsNamed",
     [] {
         // A single blank counts as empty, just like "".
         Frame frame =
             exampleWith({{"jointA.rightBeam.inertia", ""}, {"jointB.lowerColumn.length", " "}});
         return afterChoosing(frame, ConnectionCondition::OneUpperBeam);
     },
     {"jointA.rightBeam.inertia is empty and read as 0 (no input check under oneUpperBeam)",
      "jointB.lowerColumn.length is empty and read as 0 (no input check under oneUpperBeam)"}},
    {"EmptyFyWithTheJointCalculation",
     [] {
         return exampleWith({{"yieldStress", ""}});
     },
     {"yieldStress is empty and read as 0 (no rule of the input check requires it)"}},
    {"EmptyJointBAtAFootIsNotNamed",
     [] {
         // The foot is set directly, so joint B keeps its texts. The two emptied ones would be
         // named under oneUpperBeam alone, but the foot leaves them unused, so just the seven
         // filled ones are named.
         Frame frame = afterChoosing(workedExampleFrame(), ConnectionCondition::OneUpperBeam);
         frame.baseCondition = BaseCondition::Fixed;
         return exampleWith({{"jointB.rightBeam.length", ""}, {"jointB.rightBeam.inertia", ""}},
                            frame);
     },
     {R"(jointB.rightBeam.plasticModulus: "100" is not used at a fixed column foot)",
      R"(jointB.leftBeam.length: "600" is not used at a fixed column foot)",
      R"(jointB.leftBeam.inertia: "12000" is not used at a fixed column foot)",
      R"(jointB.leftBeam.plasticModulus: "100" is not used at a fixed column foot)",
      R"(jointB.lowerColumn.length: "350" is not used at a fixed column foot)",
      R"(jointB.lowerColumn.inertia: "7000" is not used at a fixed column foot)",
      R"(jointB.lowerColumn.plasticModulus: "100" is not used at a fixed column foot)"}},
};

// GoogleTest needs the names from the last argument to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Frames, ReadingNotes, testing::ValuesIn(notesCases), fixtures::CaseName());

} // namespace
} // namespace stavora
