// Each block of the sheet holds what it must, at its place on the page, as pdftotext -bbox reads
// the PDF: the title block, the frame's choices, the diagram, each joint's table, K, the notes,
// the basis and the chart; for the worked example and the frames that say something of their own.
#include "sheet/sheet.h"
#include "tests/support/poppler.h"
#include "tests/support/printers.h"
#include "tests/support/sheet_frames.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace stavora {
namespace {

using fixtures::PdfWord;

// The blocks serve as keys for both the boxes on the page and the names in failure messages.
enum class Block { TitleBlock, Frame, Diagram, JointA, JointB, Result, Notes, Basis, Chart };

// The test looks names up with at(), which throws for a missing key, so a block added to the
// enumeration needs an entry here too.
const std::map<Block, const char*> blockNames = {
    {Block::TitleBlock, "title block"},
    {Block::Frame, "frame"},
    {Block::Diagram, "diagram"},
    {Block::JointA, "joint A"},
    {Block::JointB, "joint B"},
    {Block::Result, "result"},
    {Block::Notes, "notes"},
    {Block::Basis, "basis"},
    {Block::Chart, "chart"},
};

// Words without blanks, as pdftotext runs close words together or apart, and without the
// marks it puts between right-to-left letters.
QString compact(QString text)
{
    // Both the wanted text and the text read go through this. "K= 1.4" becomes "K=1.4" whether
    // pdftotext gave it as one word or as two.
    return text.remove(QRegularExpression(QStringLiteral("[\\s\u200e]")));
}

// The first word of the first run of words that reads the phrase.
std::optional<PdfWord> phrase(const std::vector<PdfWord>& words, const QString& text)
{
    // The phrase is split at single blanks, and each part must equal a whole word of the page,
    // without the loose matching of compact(). Thus "K=" is not found inside a longer word.
    const QStringList parts = text.split(u' ');
    // The length is added to the index and not taken from the number of words, since that unsigned
    // difference would wrap round when the page has fewer words than the phrase.
    for (std::size_t i = 0; i + static_cast<std::size_t>(parts.size()) <= words.size(); ++i) {
        bool found = true;
        for (qsizetype j = 0; j < parts.size() && found; ++j)
            found = words[i + static_cast<std::size_t>(j)].text == parts[j];
        if (found)
            return words[i];
    }
    return std::nullopt;
}

// The page's words by block: each block is a box between the headings that bound it, in the
// sheet's layout (the content box is 523 points wide, centred on the paper).
class PageBlocks {
public:
    // The headings are looked up first and the boxes built from their places, so the blocks follow
    // the sheet when a table grows or moves down.
    explicit PageBlocks(const std::vector<PdfWord>& words) : m_words(words)
    {
        // The edge lies one point above the heading, which puts the heading in its own block and
        // ends the block before it. A missing heading is reported and gives 0; the constructor
        // then goes on, since the ASSERT macros cannot be used in a constructor.
        const auto top = [&](const char* text) {
            const std::optional<PdfWord> found = phrase(words, QString::fromUtf8(text));
            EXPECT_TRUE(found.has_value()) << "no \"" << text << "\" on the page";
            return found ? found->top - 1 : 0.0;
        };
        // This is 36 points, so the inner edges used below lie at 36 + 345 = 381, 36 + 192 = 228
        // and 36 + 268 = 304.
        constexpr double left = (595.0 - 523.0) / 2; // of the content box on A4
        const double title = top("Title:");
        const double frame = top("The frame");
        const double jointA = top("joint A member");
        const double jointB = top("joint B member");
        const double result = top("K=");
        const double basis = top("Basis and assumptions");
        const double chart = top("Alignment chart, sway frames");
        // A coordinate far beyond the paper stands for no limit on that side.
        constexpr double all = 1e9;
        // The boxes tile the page except for the basis, which spans the full width under its
        // heading and so contains the chart's box; text() takes the chart's words out again. The
        // title block ends at "Title:", so the title itself is not part of it.
        m_boxes = {
            {Block::TitleBlock, {0, 0, all, title}},
            {Block::Frame, {0, frame, left + 345, jointA}},
            {Block::Diagram, {left + 345, frame, all, jointA}},
            {Block::JointA, {0, jointA, all, jointB}},
            {Block::JointB, {0, jointB, all, result}},
            {Block::Result, {0, result, left + 192, basis}},
            {Block::Notes, {left + 192, result, all, basis}},
            {Block::Chart, {left + 268, chart, all, all}},
            {Block::Basis, {0, basis, all, all}},
        };
    }

    // The block's words in reading order, run together.
    QString text(Block block) const
    {
        const Box& box = m_boxes.at(block);
        const Box& chart = m_boxes.at(Block::Chart);
        QString text;
        for (const PdfWord& word : m_words) {
            // A word belongs to the box that holds its centre, so one that reaches over an edge is
            // still counted on one side only.
            const double x = (word.left + word.right) / 2;
            const double y = (word.top + word.bottom) / 2;
            const bool inChart = block == Block::Basis && chart.holds(x, y);
            if (box.holds(x, y) && !inChart)
                text += word.text;
        }
        return compact(text);
    }

    // The line right under a caption of the block (its first word), run together.
    QString under(Block block, const QString& caption) const
    {
        const Box& box = m_boxes.at(block);
        std::vector<PdfWord> inside;
        // The caption is looked for among the block's own words, since the same word may stand
        // elsewhere on the page. The order of the words is kept, which phrase() relies on.
        std::copy_if(
            m_words.begin(), m_words.end(), std::back_inserter(inside), [&](const PdfWord& word) {
                return box.holds((word.left + word.right) / 2, (word.top + word.bottom) / 2);
            });
        // A caption that is not in the block gives an empty text, which then fails the caller's
        // comparison and shows as empty in its message.
        const std::optional<PdfWord> found = phrase(inside, caption);
        if (!found)
            return {};
        QString text;
        for (const PdfWord& word : fixtures::wordsUnder(inside, *found))
            text += word.text;
        return compact(text);
    }

private:
    struct Box {
        double left, top, right, bottom;
        bool holds(double x, double y) const
        {
            // The left and top edges belong to the box and the right and bottom ones do not, so a
            // centre exactly on a shared edge falls into one box and not into both.
            return x >= left && x < right && y >= top && y < bottom;
        }
    };
    // The words are copied, so the object does not depend on the vector it was made from.
    std::vector<PdfWord> m_words;
    std::map<Block, Box> m_boxes;
};

// An expectation is written as it reads on the page; blanks do not matter, as both sides are
// compacted.
struct Expected {
    Block block;
    const char* text;
    // False asks that the block does not hold the text. This is not looked at when a caption is
    // given below.
    bool present = true;
    const char* under = nullptr; // the caption the text stands right under, when it must
};

struct BlockCase {
    // The name must be that of a frame in the fixtures, or the test stops before it makes a sheet.
    // It also becomes part of the test's name.
    const char* frame; // of fixtures::sheetFrames()
    std::vector<Expected> expected;
};

void PrintTo(const BlockCase& row, std::ostream* out)
{
    *out << row.frame;
}

// The worked example's numbers hang together. A beam with I = 12000 and L = 600 has I/L = 20.
// Joint A's pinned beam counts 0.5 x 20 = 10, so its beams sum to 30 and GA = 40 / 30 = 1.33.
// Joint B's fixed beam counts 0.667 x 20 = 13.34, giving 33.34 and GB = 40 / 33.34 = 1.2. The
// other frames list only what sets them apart, such as a note or a changed result.
const BlockCase blockCases[] = {
    {"worked",
     {{Block::TitleBlock, "page 1 of 1"},
      {Block::TitleBlock, "made 2026-12-22"},
      {Block::TitleBlock, "from worked-example.stavora"},
      {Block::TitleBlock, "Office building, Block 4", true, "Project"},
      {Block::TitleBlock, "C3", true, "Member"},
      {Block::TitleBlock, "A. Engineer", true, "Designed by"},
      {Block::TitleBlock, "Title: Column C3, storey 2", false},
      {Block::Frame, "framing variant"},
      {Block::Frame, "none"},
      {Block::Frame, "ordinary joint (column continues)"},
      {Block::Frame, "yield stress, in the unit typed"},
      {Block::Frame, "2400"},
      {Block::Frame, "L in cm, I in cm^4, Z in cm^3"},
      {Block::Diagram, "MPc/MPb= 0.8"},
      {Block::Diagram, "solid: counts in the calculation; dashed: does not count"},
      {Block::JointA, "L(cm)= I(cm^4)= fa/Fy= Z(cm^3)= Cor.Fac"},
      {Block::JointA, "moment of inertia"},
      {Block::JointA, "correction factor"},
      {Block::JointA, "600 12000"},
      {Block::JointA, "continuous (rigid)"},
      {Block::JointA, "pinned 100 0.5 10"},
      {Block::JointA, "Sum(I/L)b= 30 cm^3"},
      {Block::JointA, "Sum(I/L)c= 40 cm^3"},
      {Block::JointA, "GA= 1.33"},
      {Block::JointA, "MPc/MPb= 0.8"},
      {Block::JointB, "fixed 100 0.667 13.34"},
      {Block::JointB, "copied from joint A"},
      {Block::JointB, "Sum(I/L)b= 33.34 cm^3"},
      {Block::JointB, "GB= 1.2"},
      {Block::JointB, "MPc/MPb= 0.8"},
      {Block::Result, "K= 1.4"},
      {Block::Result, "Exact root, for comparison: K = 1.394"},
      {Block::Notes, "None: every text was read as it says"},
      {Block::Basis, "alignment chart for sway (unbraced) frames"},
      {Block::Basis, "ANSI/AISC 360-22, Commentary on Appendix 7, Eq. C-A-7-2"},
      {Block::Basis, "elastic behaviour, prismatic members, rigid joints"},
      {Block::Basis, "leaning columns, braced frames"},
      {Block::Basis, "0.667 (far end fixed: 0.667, not 2/3)"},
      {Block::Basis, "G 10 for a pinned foot and 1 for a fixed one"},
      {Block::Basis, "a scan from 1.05 in steps of 0.01"},
      {Block::Basis, "0.005 to 0.015 above the exact root"},
      {Block::Basis, "No limit is applied to the ratio"},
      {Block::Chart, "the line reads K \u2248 1.40"}}},
    {"foot",
     {{Block::Frame, "pinned foot"},
      {Block::JointA, "\"6OO\" \u2192 6"},
      {Block::JointA, "\"12000cm4\" \u2192 12000"},
      {Block::JointB, "GB= 10"},
      {Block::JointB, "MPc/MPb= not applicable (column foot)"},
      {Block::JointB, "MPc/MPb= 0", false},
      {Block::JointB, "Joint B is a column foot"},
      {Block::Notes, "jointA.rightBeam.length: \"6OO\" is read as 6"},
      {Block::Notes, "jointA.rightBeam.inertia: \"12000cm4\" is read as 12000"}}},
    {"combined",
     {{Block::Frame, "1+2"},
      {Block::JointA, "not counted"},
      {Block::Result, "K= 1.71"},
      {Block::Notes, "joint A's upper column counts (I/L = 20 cm^3), although the window "
                     "draws it as taken away; the diagram here draws it solid"},
      {Block::Notes, "joint B's left beam does not count (I/L = 0), although the window draws "
                     "it; the diagram here draws it dashed"}}},
    {"beyond",
     {{Block::Result, "K= >10"},
      {Block::Result, "Exact root, for comparison: K = none up to 10"},
      {Block::Notes, "No K up to 10: the column is unstable or nearly so as framed"},
      {Block::Chart, "GA = 200 and GB = 200 marked; no K up to 10 exists for them"},
      {Block::Chart, "K \u2248", false}}},
    {"cantilever",
     {{Block::Frame, "fixed foot"},
      {Block::JointB, "GB= 1"},
      {Block::Notes, "joint A has no beam stiffness: the program divides by 1 in its place, so "
                     "GA = 20 is the columns' sum in cm^3 and depends on the units"},
      {Block::Result, "K= 2.08"}}},
    {"zeroG",
     {{Block::JointA, "-6000"},
      {Block::Notes, "GA = GB = 0: the program replaces GA + GB by 1, which moves the root of "
                     "its equation to K = 1.157"},
      {Block::Result, "Exact root, for comparison: K = 1.157"}}},
};

class SheetBlocks : public testing::TestWithParam<BlockCase> {};

// The sheet goes the whole way, from frame to PDF to the words pdftotext reads, and is then
// checked block by block. A text that is on the page but in another block fails.
TEST_P(SheetBlocks, HoldWhatTheyMustWhereTheyStand)
{
    const auto frames = fixtures::sheetFrames();
    // The lambda needs no capture, as GetParam() is a static member.
    const auto sheet = std::find_if(frames.begin(), frames.end(), [](const auto& frame) {
        return frame.name == GetParam().frame;
    });
    // The iterator is used right below, so an unknown name must stop the test here.
    ASSERT_NE(sheet, frames.end());
    QString error;
    const std::optional<QByteArray> pdf =
        sheetPdf(sheet->frame, sheet->texts, QPageSize(QPageSize::A4), &error);
    ASSERT_TRUE(pdf.has_value()) << error.toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*pdf);
    // Closing the file writes out what is still buffered before pdftotext opens it.
    file.close();
    const PageBlocks blocks(fixtures::pdfWords(STAVORA_PDFTOTEXT, path));
    for (const Expected& expected : GetParam().expected) {
        const QString want = compact(QString::fromUtf8(expected.text));
        if (expected.under) {
            const QString text = blocks.under(expected.block, QString::fromUtf8(expected.under));
            // Only the start must agree, so further words may follow on the line under the
            // caption.
            EXPECT_TRUE(text.startsWith(want)) << "under " << expected.under << " stands "
                                               << text.toStdString() << ", not " << expected.text;
            continue;
        }
        const QString text = blocks.text(expected.block);
        // Comparing with the flag covers both kinds of expectation in one check, and the message
        // says "lacks" or "holds" to match.
        EXPECT_EQ(text.contains(want), expected.present)
            << blockNames.at(expected.block) << (expected.present ? " lacks " : " holds ")
            << expected.text << "\nit reads: " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SheetBlocks, testing::ValuesIn(blockCases),
                         [](const testing::TestParamInfo<BlockCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each one once, so the frames' names must keep to
                             // that.
                             return std::string(row.param.frame);
                         });

} // namespace
} // namespace stavora
