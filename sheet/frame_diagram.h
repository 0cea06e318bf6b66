#pragma once

#include "form/form1_layout.h"
#include "frame/frame.h"
#include "frame/text_calculation.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

// The window's frame diagram for a frame's choices, in the window's twips: the member lines, the
// stretches the framing variant or the column foot takes away, the support symbols and labels.
namespace stavora::sheet {

enum class DiagramMember {
    UpperColumnA,
    DesignColumn,
    LowerColumnB,
    LeftBeamA,
    RightBeamA,
    LeftBeamB,
    RightBeamB
};
inline constexpr std::size_t diagramMemberCount = 7;

struct DiagramSymbol {
    layout::Bitmap bitmap;
    QRectF place;
};

struct DiagramText {
    QString text;
    QRectF place;
    bool box = false;    // a text box's outline around the text
    bool enabled = true; // greyed when the window disables it
};

struct FrameDiagram {
    QRectF area;            // what the sheet shows of the window, the part Frame6 covers cut off
    double memberWidth = 0; // the member lines' width
    double textHeight = 0;  // the height of a line of the diagram's texts: a text box's
    std::array<QLineF, diagramMemberCount> members;
    std::array<bool, diagramMemberCount> removed{}; // the window draws it taken away
    std::array<bool, diagramMemberCount> counts{};  // its calculated stiffness is not 0
    std::vector<QLineF> removedStretches;           // drawn as taken away
    std::vector<DiagramSymbol> symbols;
    std::vector<DiagramText> texts;
};

// The diagram as the window shows it after the frame's choices and this calculation; the moment
// ratios are the texts the calculation writes, empty where it writes none.
FrameDiagram frameDiagram(const Frame& frame, const FrameOutcome& outcome);

} // namespace stavora::sheet
