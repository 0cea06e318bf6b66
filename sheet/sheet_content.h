#pragma once

#include "frame/frame.h"
#include "frame/text_calculation.h"
#include "sheet/alignment_chart.h"
#include "sheet/frame_diagram.h"
#include "sheet/sheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// What the sheet says, before it is laid out: every input as typed with the number it was read
// as, every result as the calculation writes it with its unit, what the calculation rests on and
// every note a checking engineer must see.
namespace stavora::sheet {

// A caption of the window and its English term.
struct Term {
    QString window; // the window's own caption, Persian where the window's is
    QString english;
};

// The longest text printed whole; a longer one is cut, saying so and with its length.
inline constexpr qsizetype wholeTextLength = 24;
inline constexpr qsizetype cutTextLength = 8; // of a cut text, the characters printed

// A title and a note print whole up to these lengths (and 3 and 24 lines); longer ones are cut,
// saying so, so that the page stays one page.
inline constexpr qsizetype longestTitle = 300;
inline constexpr qsizetype longestNote = 1500;

struct Cell {
    QString text;         // as typed, or as the calculation writes it; cut past wholeTextLength
    QString readAs;       // the number an input text was read as, when the text is not that number
    bool written = true;  // false: a result this calculation does not write
    bool cut = false;     // the text is longer than is printed
    qsizetype length = 0; // of the whole text, when cut
};

struct MemberRow {
    Term name;
    bool beam = true;
    Cell length;
    Cell inertia;
    Term farEnd;     // beams only
    Cell axialRatio; // columns only
    Cell plasticModulus;
    Cell factor; // beams only
    Cell stiffness;
    bool counts = true; // its calculated stiffness is not 0: the diagram draws it solid
    QString remark;     // "copied from joint A", "not counted"
};

struct JointTable {
    Term name;
    std::array<MemberRow, 4> members; // right beam, left beam, upper column, lower column
    Cell beamSum;
    Cell columnSum;
    Term gCaption;
    Cell g;
    Cell momentRatio; // "not applicable (column foot)" at a foot
    QString leftOut;  // why results of this joint are not on the sheet; empty when all are
};

// The window's captions of a joint table's columns and sums, with their terms and units.
struct TableCaptions {
    Term length;
    Term inertia;
    Term axialRatio;
    Term farEnd;
    Term plasticModulus;
    Term factor;
    Term beamStiffness;
    Term columnStiffness;
    Term beamSum;
    Term columnSum;
    Term momentRatio;
};

struct Choice {
    Term group;
    Term value;
};

// One field of the sheet's title block; an empty text is a line to fill in by hand.
struct TitleField {
    QString caption;
    QString text;
};

struct SheetContent {
    SheetTexts texts;
    QString program; // name and version
    QString title;
    QString note;
    std::vector<TitleField> titleBlock; // project, job, member, designed by, checked by, ...
    QString made;                       // the date the sheet was made
    QString source;                     // the frame file, and a CSV file's line
    QString mark;                       // the member mark, or the source where none is given
    QString designedBy;
    Choice connection;
    Choice foot;
    Term jointCalculation;
    bool jointCalculationOn = true;
    Term yieldStressCaption;
    Cell yieldStress;
    TableCaptions captions;
    std::array<JointTable, 2> joints;
    Term kCaption;
    Cell k;
    bool kBeyondScan = false;
    double ga = 0; // unrounded, as the solver took them
    double gb = 0;
    std::optional<double> exactK;
    QStringList notes; // reading notes, then the warnings of this frame
    FrameDiagram diagram;
    AlignmentChart chart;
};

// The sheet's content for an accepted frame; empty, with the reason in `error`, when the
// calculation rejects it.
std::optional<SheetContent> sheetContent(const Frame& frame, const SheetTexts& texts,
                                         QString* error);

// The English term of a control of the window (by its name), as the sheet glosses its caption;
// empty for a control the sheet does not gloss.
QString englishTerm(std::string_view controlName);

// What the calculation rests on, paragraph by paragraph: the method and its source, the chart's
// assumptions and what it does not cover, the fixed values and where each comes from, the scan.
QStringList basisParagraphs();

} // namespace stavora::sheet
