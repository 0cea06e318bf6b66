#pragma once

#include "frame/frame.h"
#include "frame/text_calculation.h"

#include <array>
#include <string_view>
#include <utility>

namespace stavora::fixtures {

using KeyText = std::pair<std::string_view, std::string_view>;

// The worked example as the user types it: every length, inertia and Z; joint A's left beam
// simple, joint B's right beam fixed, fa/Fy and Fy as in a new window. K is 1.4.
inline Frame workedExampleFrame()
{
    Frame frame = newWindowFrame();
    for (const auto& [key, text] : std::to_array<KeyText>({
             {"jointA.rightBeam.length", "600"},
             {"jointA.rightBeam.inertia", "12000"},
             {"jointA.rightBeam.plasticModulus", "100"},
             {"jointA.leftBeam.length", "500"},
             {"jointA.leftBeam.inertia", "10000"},
             {"jointA.leftBeam.plasticModulus", "100"},
             {"jointA.upperColumn.length", "300"},
             {"jointA.upperColumn.inertia", "6000"},
             {"jointA.upperColumn.plasticModulus", "100"},
             {"jointA.lowerColumn.length", "300"},
             {"jointA.lowerColumn.inertia", "6000"},
             {"jointA.lowerColumn.plasticModulus", "100"},
             {"jointB.rightBeam.length", "600"},
             {"jointB.rightBeam.inertia", "12000"},
             {"jointB.rightBeam.plasticModulus", "100"},
             {"jointB.leftBeam.length", "600"},
             {"jointB.leftBeam.inertia", "12000"},
             {"jointB.leftBeam.plasticModulus", "100"},
             {"jointB.lowerColumn.length", "350"},
             {"jointB.lowerColumn.inertia", "7000"},
             {"jointB.lowerColumn.plasticModulus", "100"},
         }))
        frame.text(key) = toQString(text);
    frame.farEnds[1] = FarEndCondition::Simple;
    frame.farEnds[2] = FarEndCondition::Fixed;
    return frame;
}

// The frame with the document's title and note.
inline Frame documented(Frame frame, const QString& title, const QString& note)
{
    frame.document("title") = title;
    frame.document("note") = note;
    return frame;
}

// The frame after a click on a foot or a variant: the choice made, the texts its handler sets to
// "0" reading "0".
inline Frame afterChoosing(Frame frame, BaseCondition foot)
{
    frame.baseCondition = foot;
    for (const FrameKey& key : frameKeys) {
        if (key.kind == KeyKind::Text && key.clearedBy.contains(foot))
            frame.texts[keySlot(key)] = QStringLiteral("0");
    }
    return frame;
}

inline Frame afterChoosing(Frame frame, ConnectionCondition variant)
{
    frame.connectionCondition = variant;
    for (const FrameKey& key : frameKeys) {
        if (key.kind == KeyKind::Text && key.clearedBy.contains(variant))
            frame.texts[keySlot(key)] = QStringLiteral("0");
    }
    return frame;
}

// Under Combined the column stiffnesses alone make G: GA = GB = 200, beyond every K up to 10.
inline Frame combinedFrameWithG200()
{
    Frame frame = newWindowFrame();
    frame.connectionCondition = ConnectionCondition::Combined;
    for (const auto& [key, text] : std::to_array<KeyText>({
             {"jointA.rightBeam.length", "1"},
             {"jointA.rightBeam.inertia", "1"},
             {"jointA.lowerColumn.length", "1"},
             {"jointA.lowerColumn.inertia", "200"},
             {"jointB.rightBeam.length", "1"},
             {"jointB.rightBeam.inertia", "2"},
             {"jointB.lowerColumn.length", "1"},
             {"jointB.lowerColumn.inertia", "200"},
         }))
        frame.text(key) = toQString(text);
    return frame;
}

// What the window writes for the worked example, in the order it writes it.
inline constexpr auto workedExampleResults = std::to_array<KeyText>({
    {"designColumn.length", "300"},
    {"designColumn.inertia", "6000"},
    {"jointA.g", "1.33"},
    {"jointB.g", "1.2"},
    {"jointA.rightBeamFactor", "1"},
    {"jointA.leftBeamFactor", "0.5"},
    {"jointB.rightBeamFactor", "0.667"},
    {"jointB.leftBeamFactor", "1"},
    {"jointA.rightBeamStiffness", "20"},
    {"jointA.upperColumnStiffness", "20"},
    {"jointA.leftBeamStiffness", "10"},
    {"jointA.lowerColumnStiffness", "20"},
    {"jointB.rightBeamStiffness", "13.34"},
    {"jointB.leftBeamStiffness", "20"},
    {"jointB.lowerColumnStiffness", "20"},
    {"jointB.upperColumnStiffness", "20"},
    {"jointA.beamSum", "30"},
    {"jointA.columnSum", "40"},
    {"jointB.beamSum", "33.34"},
    {"jointB.columnSum", "40"},
    {"jointA.momentRatio", "0.8"},
    {"jointB.momentRatio", "0.8"},
    {"k", "1.4"},
});

} // namespace stavora::fixtures
