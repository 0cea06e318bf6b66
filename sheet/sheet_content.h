#pragma once

#include "frame/frame.h"
#include "frame/text_calculation.h"
#include "sheet/alignment_chart.h"
#include "sheet/frame_diagram.h"
#include "sheet/sheet.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// What the sheet says, before it is laid out: every text exactly as the calculation writes it,
// every input as typed with the number it was read as.
namespace stavora::sheet {

// A caption of the window and its English term.
struct Term {
    QString window; // the window's own caption, Persian where the window's is
    QString english;
};

struct Cell {
    QString text;        // as typed, or as the calculation writes it
    QString readAs;      // the number an input text was read as, when the text is not that number
    bool written = true; // false: a result this calculation does not write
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
    bool removed = false; // drawn as removed in the diagram
    QString note;
};

struct JointTable {
    Term name;
    std::array<MemberRow, 4> members; // right beam, left beam, upper column, lower column
    Cell beamSum;
    Cell columnSum;
    Term gCaption;
    Cell g;
    Cell momentRatio;
    QString leftOut; // why results of this joint are not on the sheet; empty when all are
};

// The window's captions of a joint table's columns and sums, with their terms.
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

struct SheetContent {
    SheetTexts texts;
    QString program; // name and version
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
    FrameDiagram diagram;
    AlignmentChart chart;
};

// The sheet's content for an accepted frame; empty, with the reason in `error`, when the
// calculation rejects it.
std::optional<SheetContent> sheetContent(const Frame& frame, const SheetTexts& texts,
                                         QString* error);

// The English term beside one of the window's Persian captions.
QString englishTerm(std::string_view windowCaption);

} // namespace stavora::sheet
