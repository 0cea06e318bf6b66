#pragma once

#include "sheet/sheet.h"
#include "tests/support/frame_fixtures.h"

#include <QDate>
#include <QTime>

#include <array>
#include <string_view>

namespace stavora::fixtures {

// A frame for a sheet, with where it came from.
struct SheetFrame {
    std::string_view name;
    Frame frame;
    SheetTexts texts;
};

// The worked example as a project files it: title, note and some of the title block.
inline SheetFrame filedWorkedExample()
{
    SheetFrame sheet{"worked", workedExampleFrame(), {}};
    sheet.texts.fileName = QStringLiteral("worked-example.stavora");
    sheet.texts.made = QDateTime(QDate(2026, 12, 22), QTime(9, 30), Qt::UTC);
    Frame& frame = sheet.frame;
    frame.document("title") = QStringLiteral("Column C3, storey 2");
    frame.document("note") = QStringLiteral("The worked example, typed as in the window.\nSecond "
                                            "line of the note, kept whole.");
    frame.document("project") = QStringLiteral("Office building, Block 4");
    frame.document("member") = QStringLiteral("C3");
    frame.document("designedBy") = QStringLiteral("A. Engineer");
    return sheet;
}

// The frames whose sheets say something of their own:
// worked: the worked example, K 1.4;
// foot: a pinned foot, two texts read otherwise than they say ("6OO", "12000cm4");
// combined: "1+2", which counts a column the window draws away and drops a beam it draws;
// beyond: GA = GB = 200, no K up to 10;
// cantilever: a fixed foot and joint A without beam stiffness;
// zeroG: column stiffnesses that cancel (one typed negative), GA = GB = 0;
// longest: every text as long as a field holds.
inline std::array<SheetFrame, 7> sheetFrames()
{
    const SheetFrame worked = filedWorkedExample();
    const auto with = [&](std::string_view name, Frame frame) {
        SheetFrame sheet = worked;
        sheet.name = name;
        for (std::size_t i = 0; i < frame.documents.size(); ++i)
            frame.documents[i] = worked.frame.documents[i];
        sheet.frame = frame;
        return sheet;
    };
    Frame foot = afterChoosing(worked.frame, BaseCondition::Simple);
    foot.farEnds[2] = FarEndCondition::Continuous;
    foot.text("jointA.rightBeam.length") = QStringLiteral("6OO");
    foot.text("jointA.rightBeam.inertia") = QStringLiteral("12000cm4");
    Frame cantilever = afterChoosing(afterChoosing(worked.frame, BaseCondition::Fixed),
                                     ConnectionCondition::Combined);
    cantilever.text("jointA.rightBeam.inertia") = QString();
    cantilever.text("jointA.upperColumn.inertia") = QStringLiteral("0");
    Frame zeroG = worked.frame;
    zeroG.text("jointA.upperColumn.inertia") = QStringLiteral("-6000");
    zeroG.text("jointB.lowerColumn.length") = QStringLiteral("300");
    zeroG.text("jointB.lowerColumn.inertia") = QStringLiteral("-6000");
    SheetFrame longest = worked;
    longest.name = "longest";
    for (QString& text : longest.frame.texts)
        text = (text.isEmpty() ? QStringLiteral("1") : text).leftJustified(32767, u'x');
    for (QString& text : longest.frame.documents)
        text = QString(32767, u't');
    longest.texts.fileName = QString(32767, u'f');
    return {
        worked,
        with("foot", foot),
        with("combined", afterChoosing(worked.frame, ConnectionCondition::Combined)),
        with("beyond", combinedFrameWithG200()),
        with("cantilever", cantilever),
        with("zeroG", zeroG),
        longest,
    };
}

} // namespace stavora::fixtures
