#pragma once

#include "engine/records.h"
#include "frame/frame_schema.h"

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

// What the user entered; texts, far ends and the document's texts in the order of their keys.
// A new window's frame is newWindowFrame(), not a default one.
struct Frame {
    std::array<QString, textKeyCount> texts;
    std::array<FarEndCondition, farEndCount> farEnds{};
    BaseCondition baseCondition = BaseCondition::Continuous;
    ConnectionCondition connectionCondition = ConnectionCondition::None;
    bool jointCalculation = false;
    std::array<QString, documentKeyCount> documents;

    bool operator==(const Frame&) const = default;

    // The text under a text key's name; the name must be one.
    QString& text(std::string_view key);
    const QString& text(std::string_view key) const;
    // The document's text under a document key's name; the name must be one.
    QString& document(std::string_view key);
    const QString& document(std::string_view key) const;

    // A choice or check-box key's value as frame files name it ("simple", "true").
    std::string_view choice(const FrameKey& key) const;
    // Sets a choice or check-box key to the value of that name; false for a name it lacks.
    bool setChoice(const FrameKey& key, std::string_view name);
};

// The name of the value that a choice or check-box key takes from a text as people write it: a
// value's name in any letter case, or the window's caption of its option button (blanks, the
// invisible marks of right-to-left typing and the Persian keyboard's forms of yeh and kaf aside),
// and for the check box also 1 or 0 and yes or no. Empty for any other text.
std::optional<std::string_view> choiceValueNamed(const FrameKey& key, QStringView text);

// A document key's caption ("Designed by"), as the sheet and the window show it; the key must
// be one.
QString documentCaption(std::string_view key);

// The value of any key as a text: the text, the choice's name, "true" or "false".
QString keyText(const Frame& frame, const FrameKey& key);

// The frame of a new window: every key at its start value.
Frame newWindowFrame();

// Some of a frame, as a file or a row gives it; what is left out is not applied.
struct FramePatch {
    std::array<std::optional<QString>, textKeyCount> texts;
    std::array<std::optional<FarEndCondition>, farEndCount> farEnds;
    std::optional<BaseCondition> baseCondition;
    std::optional<ConnectionCondition> connectionCondition;
    std::optional<bool> jointCalculation;
    std::array<std::optional<QString>, documentKeyCount> documents;

    bool operator==(const FramePatch&) const = default;

    // Whether the patch gives the key.
    bool gives(const FrameKey& key) const;
    // The name of a given choice or check-box key's value ("simple", "true").
    std::string_view choice(const FrameKey& key) const;
    // Gives a choice or check-box key the value of that name; false for a name it lacks.
    bool setChoice(const FrameKey& key, std::string_view name);
};

// Why a patch's choices describe a state that no window reaches: a value whose button another
// choice of the patch disables, as oneLowerBeam with a column foot. Empty when there is none.
QString unreachableChoices(const FramePatch& patch);

// Every part of a whole frame.
FramePatch patchOf(const Frame& frame);

// What a new window holds after opening a patch: the column foot, the framing variant, the far
// ends and the check box, each with the texts its handler writes, then the texts in the order of
// their keys (so Text41's text is mirrored into Text42 unless the patch gives Text42 too), and
// the document's texts.
Frame openedFrame(const FramePatch& patch);

} // namespace stavora
