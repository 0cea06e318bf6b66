#pragma once

#include "engine/records.h"
#include "form/control_name.h"
#include "form/option_groups.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Every frame key, once: what it holds, the control it belongs to, its start value, and which
// choices of the column foot and the framing variant disable it, set it to "0" or reset it.
// The frame files, the CSV columns, the window's start state and handlers, the opening of a
// frame, the fixtures and the benchmarks all read this one table.
namespace stavora {

// A set of column feet and framing variants.
class Choices {
public:
    constexpr Choices() = default;
    constexpr Choices(BaseCondition foot) : m_bits(1u << static_cast<unsigned>(foot)) {}
    constexpr Choices(ConnectionCondition variant)
        : m_bits(1u << (footCount + static_cast<unsigned>(variant)))
    {
    }

    friend constexpr Choices operator|(Choices a, Choices b)
    {
        Choices both;
        both.m_bits = a.m_bits | b.m_bits;
        return both;
    }
    constexpr bool contains(Choices choice) const { return (m_bits & choice.m_bits) != 0; }
    constexpr bool anyFoot() const { return (m_bits & footBits) != 0; }
    constexpr bool anyVariant() const { return (m_bits & ~footBits) != 0; }
    constexpr bool operator==(const Choices&) const = default;

private:
    static constexpr unsigned footCount = 3;
    static constexpr unsigned footBits = (1u << footCount) - 1;
    unsigned m_bits = 0;
};

// The feet that make joint B a support, and every foot and variant.
inline constexpr Choices columnFoot = Choices(BaseCondition::Simple) | BaseCondition::Fixed;
inline constexpr Choices everyFoot = columnFoot | BaseCondition::Continuous;
inline constexpr Choices everyVariant =
    Choices(ConnectionCondition::OneUpperBeam) | ConnectionCondition::RemoveLastColumn |
    ConnectionCondition::OneLowerBeam | ConnectionCondition::Combined | ConnectionCondition::None;

// A text typed into a field, a choice of an option group, the check box, or a text of the
// document that no control shows (a title, a note).
enum class KeyKind { Text, Choice, CheckBox, Document };

// Which option group a choice key chooses in.
enum class ChoiceGroup { None, FarEnd, Foot, Connection };

// A choice's value as frame files and the command line spell it; its button's caption is the
// window's name for it. A value may be out of reach under some choices (its button disabled).
template <typename Choice> struct ChoiceName {
    std::string_view name;
    Choice value;
    Choices disabledBy = {};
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
    {"oneLowerBeam", ConnectionCondition::OneLowerBeam, columnFoot},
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

// One frame key.
struct FrameKey {
    std::string_view key;
    KeyKind kind = KeyKind::Text;
    std::optional<ControlName> control; // the text box, option frame or check box
    std::string_view start;             // a new window's text, or its choice's name
    ChoiceGroup group = ChoiceGroup::None;
    Choices disabledBy;               // its control is disabled under these, enabled under the rest
    Choices clearedBy;                // its text is set to "0" under these
    Choices resetBy;                  // its choice goes back to the start value under these
    bool variantsAtJointOnly = false; // the variants switch it only while joint B is a joint
    bool jointCalculationOnly = false; // the check box enables and disables it
    const char* caption = nullptr;     // a document text's, on the sheet and in its dialog
    bool paragraph = false;            // a document text of lines, not one line

    constexpr FrameKey takenBy(Choices disabled, Choices cleared) const
    {
        FrameKey row = *this;
        row.disabledBy = disabled;
        row.clearedBy = cleared;
        return row;
    }
    constexpr FrameKey resetUnder(Choices choices) const
    {
        FrameKey row = *this;
        row.resetBy = choices;
        return row;
    }
    constexpr FrameKey onlyAtJoint() const
    {
        FrameKey row = *this;
        row.variantsAtJointOnly = true;
        return row;
    }
    constexpr FrameKey momentInput() const
    {
        FrameKey row = *this;
        row.jointCalculationOnly = true;
        return row;
    }
};

namespace schema {

constexpr FrameKey key(std::string_view name, KeyKind kind, std::string_view start = {})
{
    FrameKey row;
    row.key = name;
    row.kind = kind;
    row.start = start;
    return row;
}

constexpr FrameKey text(std::string_view name, ControlName field, std::string_view start = {})
{
    FrameKey row = key(name, KeyKind::Text, start);
    row.control = field;
    return row;
}

constexpr FrameKey choice(std::string_view name, ControlName frame, ChoiceGroup group,
                          std::string_view start)
{
    FrameKey row = key(name, KeyKind::Choice, start);
    row.control = frame;
    row.group = group;
    return row;
}

constexpr FrameKey checkBox(std::string_view name, ControlName box, std::string_view start)
{
    FrameKey row = key(name, KeyKind::CheckBox, start);
    row.control = box;
    return row;
}

constexpr FrameKey document(std::string_view name, const char* caption, bool paragraph = false)
{
    FrameKey row = key(name, KeyKind::Document);
    row.caption = caption;
    row.paragraph = paragraph;
    return row;
}

// What takes which members away.
inline constexpr Choices leftBeamA =
    Choices(ConnectionCondition::OneUpperBeam) | ConnectionCondition::Combined;
inline constexpr Choices upperColumn =
    Choices(ConnectionCondition::RemoveLastColumn) | ConnectionCondition::Combined;
inline constexpr Choices leftBeamB = columnFoot | ConnectionCondition::OneLowerBeam;

} // namespace schema

// Texts first, in the order a frame's texts are applied (a mirror's own text after the text
// it mirrors), then the choices, the check box and the document's texts.
// clang-format off
inline constexpr auto frameKeys = std::to_array<FrameKey>({
    schema::text("jointA.rightBeam.length", "Text1"),
    schema::text("jointA.rightBeam.inertia", "Text2"),
    schema::text("jointA.rightBeam.plasticModulus", "Text36").momentInput(),
    schema::text("jointA.leftBeam.length", "Text9").takenBy(schema::leftBeamA, schema::leftBeamA),
    schema::text("jointA.leftBeam.inertia", "Text11").takenBy(schema::leftBeamA, schema::leftBeamA),
    schema::text("jointA.leftBeam.plasticModulus", "Text38").takenBy(schema::leftBeamA, schema::leftBeamA).momentInput(),
    schema::text("jointA.upperColumn.length", "Text3").takenBy(schema::upperColumn, ConnectionCondition::RemoveLastColumn),
    schema::text("jointA.upperColumn.inertia", "Text4").takenBy(schema::upperColumn, ConnectionCondition::RemoveLastColumn),
    schema::text("jointA.upperColumn.axialRatio", "Text40", "0.2").takenBy(schema::upperColumn, {}).momentInput(),
    schema::text("jointA.upperColumn.plasticModulus", "Text37").takenBy(schema::upperColumn, ConnectionCondition::RemoveLastColumn).momentInput(),
    schema::text("jointA.lowerColumn.length", "Text8"),
    schema::text("jointA.lowerColumn.inertia", "Text10"),
    schema::text("jointA.lowerColumn.axialRatio", "Text41", "0.2").momentInput(),
    schema::text("jointA.lowerColumn.plasticModulus", "Text39").momentInput(),
    schema::text("jointB.upperColumn.axialRatio", "Text42", "0.2").takenBy(columnFoot, {}),
    schema::text("jointB.rightBeam.length", "Text18").takenBy(columnFoot, columnFoot),
    schema::text("jointB.rightBeam.inertia", "Text19").takenBy(columnFoot, columnFoot),
    schema::text("jointB.rightBeam.plasticModulus", "Text43").takenBy(columnFoot, columnFoot).momentInput(),
    schema::text("jointB.leftBeam.length", "Text25").takenBy(schema::leftBeamB, schema::leftBeamB | ConnectionCondition::Combined).onlyAtJoint(),
    schema::text("jointB.leftBeam.inertia", "Text26").takenBy(schema::leftBeamB, schema::leftBeamB | ConnectionCondition::Combined).onlyAtJoint(),
    schema::text("jointB.leftBeam.plasticModulus", "Text47").takenBy(schema::leftBeamB, schema::leftBeamB | ConnectionCondition::Combined).onlyAtJoint().momentInput(),
    schema::text("jointB.lowerColumn.length", "Text29").takenBy(columnFoot, columnFoot),
    schema::text("jointB.lowerColumn.inertia", "Text30").takenBy(columnFoot, columnFoot),
    schema::text("jointB.lowerColumn.axialRatio", "Text45", "0.2").takenBy(columnFoot, {}).momentInput(),
    schema::text("jointB.lowerColumn.plasticModulus", "Text46").takenBy(columnFoot, columnFoot).momentInput(),
    schema::text("yieldStress", "Text50", "2400"),
    schema::choice("jointA.rightBeam.farEndCondition", "Frame1", ChoiceGroup::FarEnd, "continuous"),
    schema::choice("jointA.leftBeam.farEndCondition", "Frame2", ChoiceGroup::FarEnd, "continuous").takenBy(schema::leftBeamA, {}).resetUnder(everyVariant),
    schema::choice("jointB.rightBeam.farEndCondition", "Frame3", ChoiceGroup::FarEnd, "continuous").takenBy(columnFoot, {}).resetUnder(everyFoot),
    schema::choice("jointB.leftBeam.farEndCondition", "Frame4", ChoiceGroup::FarEnd, "continuous").takenBy(schema::leftBeamB, {}).resetUnder(everyFoot | ConnectionCondition::OneLowerBeam | ConnectionCondition::None),
    schema::choice("baseCondition", "Frame5", ChoiceGroup::Foot, "continuous"),
    schema::choice("connectionCondition", "Frame6", ChoiceGroup::Connection, "none").resetUnder(columnFoot),
    schema::checkBox("jointCalculation", "Check1", "true"),
    schema::document("title", QT_TRANSLATE_NOOP("stavora::frame", "Title")),
    schema::document("note", QT_TRANSLATE_NOOP("stavora::frame", "Note"), true),
    schema::document("project", QT_TRANSLATE_NOOP("stavora::frame", "Project")),
    schema::document("job", QT_TRANSLATE_NOOP("stavora::frame", "Job no.")),
    schema::document("member", QT_TRANSLATE_NOOP("stavora::frame", "Member")),
    schema::document("designedBy", QT_TRANSLATE_NOOP("stavora::frame", "Designed by")),
    schema::document("checkedBy", QT_TRANSLATE_NOOP("stavora::frame", "Checked by")),
    schema::document("revision", QT_TRANSLATE_NOOP("stavora::frame", "Revision")),
});
// clang-format on

// How many keys are of a kind, and a key's place among the keys of its kind.
constexpr std::size_t keyCount(KeyKind kind)
{
    std::size_t count = 0;
    for (const FrameKey& row : frameKeys)
        count += row.kind == kind ? 1 : 0;
    return count;
}

constexpr std::size_t slotOf(const FrameKey& key)
{
    std::size_t slot = 0;
    for (const FrameKey& row : frameKeys) {
        if (&row == &key)
            return slot;
        slot += row.kind == key.kind ? 1 : 0;
    }
    return slot;
}

inline constexpr std::size_t textKeyCount = keyCount(KeyKind::Text);
inline constexpr std::size_t documentKeyCount = keyCount(KeyKind::Document);
inline constexpr std::size_t farEndCount = options::farEndGroups.size();

// The key of this name; null for a name that is no frame key (case matters).
const FrameKey* findFrameKey(std::string_view key);

// The key of a kind at a slot, such as the text of Text41 or the document's note.
const FrameKey& keyAt(KeyKind kind, std::size_t slot);

// The text key's slot of a name that must be one.
std::size_t textSlot(std::string_view key);

// The text key's slot of a name; empty for any other name.
std::optional<std::size_t> textKeyIndex(std::string_view key);

// Each key's place among the keys of its kind, row by row of frameKeys.
inline constexpr auto keySlots = [] {
    std::array<std::size_t, frameKeys.size()> found{};
    for (std::size_t i = 0; i < frameKeys.size(); ++i)
        found[i] = slotOf(frameKeys[i]);
    return found;
}();

// A key's place among the keys of its kind; the far ends are the first choices, in the order
// of the far-end groups. The key must be a row of frameKeys.
inline std::size_t keySlot(const FrameKey& key)
{
    return keySlots[static_cast<std::size_t>(&key - frameKeys.data())];
}

// The order in which opening a frame applies its keys, as the window's own code would: the column
// foot, the framing variant, the far ends (each selection running its handler), the check box,
// the texts (after the choices, so that no choice's "0" overwrites a text given), then the
// document's texts.
std::span<const FrameKey* const> openingOrder();

// The document's texts stand in CSV files under column names of their own, so that a user's own
// "member" or "mark" column passes through: "sheet.title".
inline constexpr std::string_view documentColumnPrefix = "sheet.";

// The text whose field is mirrored into another's whenever it changes, and the mirror.
inline constexpr std::string_view mirroredAxialRatioKey = "jointA.lowerColumn.axialRatio";
inline constexpr std::string_view mirrorAxialRatioKey = "jointB.upperColumn.axialRatio";

// The record member a text key's number fills.
double& recordNumber(FrameInput& input, std::size_t textSlot);

// Where each text key's number lies in the record, as an offset in bytes from its start.
const std::array<std::ptrdiff_t, textKeyCount>& recordNumberOffsets();

// The far end a far-end key's choice sets.
FarEndCondition& recordFarEnd(FrameInput& input, std::size_t farEndSlot);

// The button that stands for a choice key's value, given as the value's name.
ControlName buttonOf(const FrameKey& key, std::string_view valueName);

// The names of a choice key's values with their buttons, in the group's order.
struct ChoiceButton {
    std::string_view name;
    ControlName button;
    Choices disabledBy;
};
std::span<const ChoiceButton> choiceButtons(const FrameKey& key);

} // namespace stavora
