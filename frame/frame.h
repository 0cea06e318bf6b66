#pragma once

#include "engine/records.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// A frame as the user entered it, without widgets: the text of every input field as typed, the
// choice of every option group and the joint-calculation check box, each under its public key.
namespace stavora {

// The longest text a field holds, as Qt's line edits do by default.
inline constexpr qsizetype maxFieldTextLength = 32767;

// A UTF-8 view, such as a key or a table's caption, as a QString.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An input field: its key, the window's text box and the record member its number fills.
struct TextKey {
    std::string_view key;
    std::string_view field;
    double& (*slot)(FrameInput&);
};

// clang-format off
inline constexpr auto textKeys = std::to_array<TextKey>({
    {"jointA.rightBeam.length", "Text1", [](FrameInput& f) -> double& { return f.jointA.rightBeam.length; }},
    {"jointA.rightBeam.inertia", "Text2", [](FrameInput& f) -> double& { return f.jointA.rightBeam.inertia; }},
    {"jointA.rightBeam.plasticModulus", "Text36", [](FrameInput& f) -> double& { return f.jointA.rightBeam.plasticModulus; }},
    {"jointA.leftBeam.length", "Text9", [](FrameInput& f) -> double& { return f.jointA.leftBeam.length; }},
    {"jointA.leftBeam.inertia", "Text11", [](FrameInput& f) -> double& { return f.jointA.leftBeam.inertia; }},
    {"jointA.leftBeam.plasticModulus", "Text38", [](FrameInput& f) -> double& { return f.jointA.leftBeam.plasticModulus; }},
    {"jointA.upperColumn.length", "Text3", [](FrameInput& f) -> double& { return f.jointA.upperColumn.length; }},
    {"jointA.upperColumn.inertia", "Text4", [](FrameInput& f) -> double& { return f.jointA.upperColumn.inertia; }},
    {"jointA.upperColumn.axialRatio", "Text40", [](FrameInput& f) -> double& { return f.jointA.upperColumn.axialRatio; }},
    {"jointA.upperColumn.plasticModulus", "Text37", [](FrameInput& f) -> double& { return f.jointA.upperColumn.plasticModulus; }},
    {"jointA.lowerColumn.length", "Text8", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.length; }},
    {"jointA.lowerColumn.inertia", "Text10", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.inertia; }},
    {"jointA.lowerColumn.axialRatio", "Text41", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.axialRatio; }},
    {"jointA.lowerColumn.plasticModulus", "Text39", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.plasticModulus; }},
    {"jointB.upperColumn.axialRatio", "Text42", [](FrameInput& f) -> double& { return f.jointB.upperColumn.axialRatio; }},
    {"jointB.rightBeam.length", "Text18", [](FrameInput& f) -> double& { return f.jointB.rightBeam.length; }},
    {"jointB.rightBeam.inertia", "Text19", [](FrameInput& f) -> double& { return f.jointB.rightBeam.inertia; }},
    {"jointB.rightBeam.plasticModulus", "Text43", [](FrameInput& f) -> double& { return f.jointB.rightBeam.plasticModulus; }},
    {"jointB.leftBeam.length", "Text25", [](FrameInput& f) -> double& { return f.jointB.leftBeam.length; }},
    {"jointB.leftBeam.inertia", "Text26", [](FrameInput& f) -> double& { return f.jointB.leftBeam.inertia; }},
    {"jointB.leftBeam.plasticModulus", "Text47", [](FrameInput& f) -> double& { return f.jointB.leftBeam.plasticModulus; }},
    {"jointB.lowerColumn.length", "Text29", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.length; }},
    {"jointB.lowerColumn.inertia", "Text30", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.inertia; }},
    {"jointB.lowerColumn.axialRatio", "Text45", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.axialRatio; }},
    {"jointB.lowerColumn.plasticModulus", "Text46", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.plasticModulus; }},
    {"yieldStress", "Text50", [](FrameInput& f) -> double& { return f.yieldStress; }},
});
// clang-format on

inline constexpr std::size_t textKeyCount = textKeys.size();

// A beam's far end: its key, the window's option frame and the record member it sets.
struct FarEndKey {
    std::string_view key;
    std::string_view frame;
    FarEndCondition& (*slot)(FrameInput&);
};

// clang-format off
inline constexpr auto farEndKeys = std::to_array<FarEndKey>({
    {"jointA.rightBeam.farEndCondition", "Frame1", [](FrameInput& f) -> FarEndCondition& { return f.jointA.rightBeam.farEndCondition; }},
    {"jointA.leftBeam.farEndCondition", "Frame2", [](FrameInput& f) -> FarEndCondition& { return f.jointA.leftBeam.farEndCondition; }},
    {"jointB.rightBeam.farEndCondition", "Frame3", [](FrameInput& f) -> FarEndCondition& { return f.jointB.rightBeam.farEndCondition; }},
    {"jointB.leftBeam.farEndCondition", "Frame4", [](FrameInput& f) -> FarEndCondition& { return f.jointB.leftBeam.farEndCondition; }},
});
// clang-format on

inline constexpr std::string_view baseConditionKey = "baseCondition";             // Frame5
inline constexpr std::string_view connectionConditionKey = "connectionCondition"; // Frame6
inline constexpr std::string_view jointCalculationKey = "jointCalculation";       // Check1

// A choice's value as a frame file and the command line spell it.
template <typename Choice> struct ChoiceName {
    std::string_view name;
    Choice value;
};

inline constexpr auto farEndNames = std::to_array<ChoiceName<FarEndCondition>>({
    {"continuous", FarEndCondition::Continuous},
    {"simple", FarEndCondition::Simple},
    {"fixed", FarEndCondition::Fixed},
});

inline constexpr auto baseNames = std::to_array<ChoiceName<BaseCondition>>({
    {"continuous", BaseCondition::Continuous},
    {"simple", BaseCondition::Simple},
    {"fixed", BaseCondition::Fixed},
});

inline constexpr auto connectionNames = std::to_array<ChoiceName<ConnectionCondition>>({
    {"oneUpperBeam", ConnectionCondition::OneUpperBeam},
    {"removeLastColumn", ConnectionCondition::RemoveLastColumn},
    {"oneLowerBeam", ConnectionCondition::OneLowerBeam},
    {"combined", ConnectionCondition::Combined},
    {"none", ConnectionCondition::None},
});

// The name of a choice's value in its table.
template <typename Choice, std::size_t n>
constexpr std::string_view choiceName(const std::array<ChoiceName<Choice>, n>& names, Choice value)
{
    for (const ChoiceName<Choice>& row : names) {
        if (row.value == value)
            return row.name;
    }
    return {};
}

// The value a name stands for; empty for a name the table does not hold (case matters).
template <typename Choice, std::size_t n>
constexpr std::optional<Choice> choiceFromName(const std::array<ChoiceName<Choice>, n>& names,
                                               std::string_view name)
{
    for (const ChoiceName<Choice>& row : names) {
        if (row.name == name)
            return row.value;
    }
    return std::nullopt;
}

// The position of an input key in textKeys; empty for any other text.
std::optional<std::size_t> textKeyIndex(std::string_view key);

// What the user entered; texts are in the order of textKeys, far ends in that of farEndKeys.
struct Frame {
    std::array<QString, textKeyCount> texts;
    std::array<FarEndCondition, farEndKeys.size()> farEnds{
        FarEndCondition::Continuous, FarEndCondition::Continuous, FarEndCondition::Continuous,
        FarEndCondition::Continuous};
    BaseCondition baseCondition = BaseCondition::Continuous;
    ConnectionCondition connectionCondition = ConnectionCondition::None;
    bool jointCalculation = true;

    bool operator==(const Frame&) const = default;

    // The text under an input key; the key must be one of textKeys.
    QString& text(std::string_view key);
    const QString& text(std::string_view key) const;
};

// Texts the window sets to "0" when joint B becomes a column foot, in the order it sets them.
inline constexpr auto footClearedKeys = std::to_array<std::string_view>({
    "jointB.rightBeam.length",
    "jointB.rightBeam.inertia",
    "jointB.rightBeam.plasticModulus",
    "jointB.leftBeam.length",
    "jointB.leftBeam.inertia",
    "jointB.leftBeam.plasticModulus",
    "jointB.lowerColumn.length",
    "jointB.lowerColumn.inertia",
    "jointB.lowerColumn.plasticModulus",
});

// Texts the window sets to "0", last, when a framing variant takes members away.
struct VariantClearing {
    ConnectionCondition condition;
    std::array<std::string_view, 6> keys; // the first `count` are used
    std::size_t count;

    constexpr std::span<const std::string_view> cleared() const { return {keys.data(), count}; }
};

inline constexpr auto variantClearings = std::to_array<VariantClearing>({
    {ConnectionCondition::OneUpperBeam,
     {"jointA.leftBeam.length", "jointA.leftBeam.inertia", "jointA.leftBeam.plasticModulus"},
     3},
    {ConnectionCondition::RemoveLastColumn,
     {"jointA.upperColumn.length", "jointA.upperColumn.inertia",
      "jointA.upperColumn.plasticModulus"},
     3},
    {ConnectionCondition::OneLowerBeam,
     {"jointB.leftBeam.length", "jointB.leftBeam.inertia", "jointB.leftBeam.plasticModulus"},
     3},
    {ConnectionCondition::Combined,
     {"jointA.leftBeam.length", "jointA.leftBeam.inertia", "jointA.leftBeam.plasticModulus",
      "jointB.leftBeam.length", "jointB.leftBeam.inertia", "jointB.leftBeam.plasticModulus"},
     6},
    {ConnectionCondition::None, {}, 0},
});

// The texts a framing variant sets to "0".
constexpr std::span<const std::string_view> clearedKeys(ConnectionCondition condition)
{
    for (const VariantClearing& row : variantClearings) {
        if (row.condition == condition)
            return row.cleared();
    }
    return {};
}

// The text key whose field mirrors into jointB.upperColumn.axialRatio whenever it changes.
inline constexpr std::string_view mirroredAxialRatioKey = "jointA.lowerColumn.axialRatio";
inline constexpr std::string_view mirrorAxialRatioKey = "jointB.upperColumn.axialRatio";

// The frame of a new window: fa/Fy "0.2", Fy "2400", every other field empty, every far end
// continuous, joint B a joint, no framing variant, the joint calculation on.
Frame newWindowFrame();

// Some of a frame, as a file or a row gives it; what is left out is not applied.
struct FramePatch {
    std::array<std::optional<QString>, textKeyCount> texts;
    std::array<std::optional<FarEndCondition>, farEndKeys.size()> farEnds;
    std::optional<BaseCondition> baseCondition;
    std::optional<ConnectionCondition> connectionCondition;
    std::optional<bool> jointCalculation;

    bool operator==(const FramePatch&) const = default;
};

// Every part of a whole frame.
FramePatch patchOf(const Frame& frame);

// What a new window holds after opening a patch: the column foot, the connection condition, the
// far ends and the check box, each with the texts its handler writes, then the texts in the order
// of textKeys (so Text41's text is mirrored into Text42 unless the patch gives Text42 too).
Frame openedFrame(const FramePatch& patch);

} // namespace stavora
