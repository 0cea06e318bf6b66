/*
 * Turns the rows of frameKeys into places in a FrameInput record, an opening order and lists of
 * option buttons. A text key's dotted name is split into pointers to members at compile time, and
 * static assertions stop the build when a name or the order of the far-end rows does not fit. At
 * run time recordNumber and recordFarEnd go from a slot to a record member, while choiceButtons
 * and buttonOf go from a choice key to its buttons. The run-time tables are function-local
 * statics, built on first use and unchanged afterwards, so the spans and references handed out
 * stay valid.
 */
#include "frame/frame_schema.h"

#include <vector>

namespace stavora {
namespace {

// Where a text key's number goes in the record, read off the key's own path
// ("jointA.rightBeam.length"): a joint, one of its members and a quantity, or Fy.
struct NumberPath {
    JointInput FrameInput::*joint = nullptr;
    // The tables of beams and columns share no name, so at most one of these two is set.
    BeamInput JointInput::*beam = nullptr;
    ColumnInput JointInput::*column = nullptr;
    // "length" fills both quantities, since beams and columns both have one; which of them counts
    // depends on whether beam or column is set.
    double BeamInput::*beamQuantity = nullptr;
    double ColumnInput::*columnQuantity = nullptr;
};

// A row that pairs one part of a key's path with the pointer to member it selects.
template <typename Member> struct Named {
    std::string_view name;
    Member member;
};

constexpr auto joints = std::to_array<Named<JointInput FrameInput::*>>({
    {"jointA", &FrameInput::jointA},
    {"jointB", &FrameInput::jointB},
});
constexpr auto beams = std::to_array<Named<BeamInput JointInput::*>>({
    {"rightBeam", &JointInput::rightBeam},
    {"leftBeam", &JointInput::leftBeam},
});
constexpr auto columns = std::to_array<Named<ColumnInput JointInput::*>>({
    {"upperColumn", &JointInput::upperColumn},
    {"lowerColumn", &JointInput::lowerColumn},
});
constexpr auto beamQuantities = std::to_array<Named<double BeamInput::*>>({
    {"length", &BeamInput::length},
    {"inertia", &BeamInput::inertia},
    {"plasticModulus", &BeamInput::plasticModulus},
});
constexpr auto columnQuantities = std::to_array<Named<double ColumnInput::*>>({
    {"length", &ColumnInput::length},
    {"inertia", &ColumnInput::inertia},
    {"axialRatio", &ColumnInput::axialRatio},
    {"plasticModulus", &ColumnInput::plasticModulus},
});

// Gives a null pointer to member for a name not in the table, which pathIsWhole relies on to
// detect a misspelled part.
template <typename Member, std::size_t n>
constexpr Member memberNamed(const std::array<Named<Member>, n>& table, std::string_view name)
{
    for (const Named<Member>& row : table) {
        if (row.name == name)
            return row.member;
    }
    return nullptr;
}

// The key's path split at its dots; a key without dots is Fy.
constexpr NumberPath pathOf(std::string_view key)
{
    NumberPath path;
    const std::size_t first = key.find('.');
    if (first == std::string_view::npos)
        return path;
    // For "jointA.rightBeam.length" the dots stand at 6 and 16, so the member is the 9 characters
    // from 7 and the quantity starts at 17. With a single dot, second is npos and second + 1 wraps
    // to 0: the quantity is then the whole key, which matches no table.
    const std::size_t second = key.find('.', first + 1);
    const std::string_view member = key.substr(first + 1, second - first - 1);
    const std::string_view quantity = key.substr(second + 1);
    path.joint = memberNamed(joints, key.substr(0, first));
    path.beam = memberNamed(beams, member);
    path.column = memberNamed(columns, member);
    path.beamQuantity = memberNamed(beamQuantities, quantity);
    path.columnQuantity = memberNamed(columnQuantities, quantity);
    return path;
}

// A text key's path names a member and a quantity it has; only Fy has none.
constexpr bool pathIsWhole(std::string_view key)
{
    const NumberPath path = pathOf(key);
    // A misspelled joint also leaves joint null, so the key must be compared with the one name
    // allowed to have no path.
    if (!path.joint)
        return key == "yieldStress";
    return path.beam ? path.beamQuantity != nullptr
                     : path.column != nullptr && path.columnQuantity != nullptr;
}

// Works by address: the key must be a reference into frameKeys itself, as a copy of a row would
// give a meaningless index.
constexpr std::size_t rowOf(const FrameKey& key)
{
    return static_cast<std::size_t>(&key - frameKeys.data());
}

// The row in frameKeys of each text slot; the array is filled exactly, because textKeyCount counts
// the same rows.
constexpr auto textRows = [] {
    std::array<std::size_t, textKeyCount> rows{};
    std::size_t slot = 0;
    for (std::size_t i = 0; i < frameKeys.size(); ++i) {
        if (frameKeys[i].kind == KeyKind::Text)
            rows[slot++] = i;
    }
    return rows;
}();

constexpr auto numberPaths = [] {
    std::array<NumberPath, textKeyCount> paths{};
    for (std::size_t i = 0; i < textKeyCount; ++i)
        paths[i] = pathOf(frameKeys[textRows[i]].key);
    return paths;
}();

constexpr bool everyTextKeyHasAPath()
{
    for (const std::size_t row : textRows) {
        if (!pathIsWhole(frameKeys[row].key))
            return false;
    }
    return true;
}
static_assert(everyTextKeyHasAPath(), "a text key's path names no record member");

// The far ends are the first choices, one for each far-end group, named after their beams.
constexpr bool farEndsComeFirst()
{
    std::size_t slot = 0;
    for (const FrameKey& row : frameKeys) {
        if (row.kind != KeyKind::Choice)
            continue;
        // slot counts the choices met so far, so a far-end row after another choice, or another
        // choice among the first farEndCount, fails here. This also keeps the index into
        // farEndGroups below in range.
        const bool farEnd = row.group == ChoiceGroup::FarEnd;
        if (farEnd != (slot < farEndCount))
            return false;
        if (farEnd && row.control != options::farEndGroups[slot].frame)
            return false;
        if (farEnd && !pathOf(row.key).beam)
            return false;
        ++slot;
    }
    // The two further choices are the foot and the connection.
    return slot == farEndCount + 2;
}
static_assert(farEndsComeFirst(), "far-end keys must come first among the choices");

// Joins names to buttons by value. The outer loop runs over the buttons, so the result follows the
// group's order and not that of the names; an option whose value has no name is left out.
template <typename Choice, std::size_t n, std::size_t m>
std::vector<ChoiceButton> buttonsOf(const std::array<ChoiceName<Choice>, n>& names,
                                    const std::array<options::Option<Choice>, m>& buttons)
{
    std::vector<ChoiceButton> made;
    for (const options::Option<Choice>& option : buttons) {
        for (const ChoiceName<Choice>& name : names) {
            if (name.value == option.value)
                made.push_back({name.name, option.button, name.disabledBy});
        }
    }
    return made;
}

// The same join as buttonsOf, written out because these options have a type of their own.
std::vector<ChoiceButton> connectionButtons()
{
    std::vector<ChoiceButton> made;
    for (const options::ConnectionConditionOption& option : options::connectionConditionOptions) {
        for (const ChoiceName<ConnectionCondition>& name : connectionNames) {
            if (name.value == option.value)
                made.push_back({name.name, option.button, name.disabledBy});
        }
    }
    return made;
}

// Where a key stands in the opening order.
constexpr int openingRank(const FrameKey& key)
{
    switch (key.kind) {
    case KeyKind::Choice:
        return key.group == ChoiceGroup::Foot ? 0 : key.group == ChoiceGroup::Connection ? 1 : 2;
    case KeyKind::CheckBox:
        return 3;
    case KeyKind::Text:
        return 4;
    case KeyKind::Document:
        break;
    }
    return 5;
}

} // namespace

std::span<const FrameKey* const> openingOrder()
{
    static const auto order = [] {
        std::array<const FrameKey*, frameKeys.size()> rows{};
        std::size_t next = 0;
        // One pass per rank keeps the table's order within a rank, so a mirror's text still
        // follows the text it mirrors. The 41 rows come out as foot 0, connection 1, far ends 2 to
        // 5, check box 6, texts 7 to 32 and document texts 33 to 40.
        for (int rank = 0; rank <= 5; ++rank) {
            for (const FrameKey& row : frameKeys) {
                if (openingRank(row) == rank)
                    rows[next++] = &row;
            }
        }
        return rows;
    }();
    return order;
}

const FrameKey* findFrameKey(std::string_view key)
{
    for (const FrameKey& row : frameKeys) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

const FrameKey& keyAt(KeyKind kind, std::size_t slot)
{
    for (const FrameKey& row : frameKeys) {
        if (row.kind == kind && keySlots[rowOf(row)] == slot)
            return row;
    }
    // A slot past the last key of its kind gives the first row and no error, so callers must keep
    // slot below keyCount(kind).
    return frameKeys.front();
}

std::optional<std::size_t> textKeyIndex(std::string_view key)
{
    const FrameKey* row = findFrameKey(key);
    if (!row || row->kind != KeyKind::Text)
        return std::nullopt;
    return keySlots[rowOf(*row)];
}

std::size_t textSlot(std::string_view key)
{
    // Throws std::bad_optional_access when the name is not a text key.
    return textKeyIndex(key).value();
}

namespace {

double& memberAt(FrameInput& input, const NumberPath& path)
{
    if (!path.joint)
        return input.yieldStress;
    JointInput& joint = input.*path.joint;
    // The quantity is dereferenced unchecked; the static assertion on pathIsWhole guarantees it is
    // set for the paths in numberPaths.
    if (path.beam)
        return joint.*path.beam.*path.beamQuantity;
    return joint.*path.column.*path.columnQuantity;
}

} // namespace

// Read once: reading a frame runs for every row of a CSV file.
const std::array<std::ptrdiff_t, textKeyCount>& recordNumberOffsets()
{
    static const auto offsets = [] {
        std::array<std::ptrdiff_t, textKeyCount> found{};
        FrameInput record;
        // Distances are measured on a scratch record and hold for any FrameInput, as the layout
        // belongs to the type.
        for (std::size_t i = 0; i < textKeyCount; ++i)
            found[i] = reinterpret_cast<char*>(&memberAt(record, numberPaths[i])) -
                       reinterpret_cast<char*>(&record);
        return found;
    }();
    return offsets;
}

double& recordNumber(FrameInput& input, std::size_t textSlot)
{
    // textSlot indexes the offsets unchecked and must be below textKeyCount.
    return *reinterpret_cast<double*>(reinterpret_cast<char*>(&input) +
                                      recordNumberOffsets()[textSlot]);
}

FarEndCondition& recordFarEnd(FrameInput& input, std::size_t farEndSlot)
{
    static const auto paths = [] {
        std::array<NumberPath, farEndCount> found{};
        for (const FrameKey& row : frameKeys) {
            if (row.group == ChoiceGroup::FarEnd)
                found[keySlots[rowOf(row)]] = pathOf(row.key);
        }
        return found;
    }();
    const NumberPath& path = paths[farEndSlot];
    // "farEndCondition" is in no quantity table, so the path supplies just the joint and the beam,
    // and the last member is named here.
    return (input.*path.joint).*path.beam.*(&BeamInput::farEndCondition);
}

std::span<const ChoiceButton> choiceButtons(const FrameKey& key)
{
    static const auto tables = [] {
        std::array<std::vector<ChoiceButton>, frameKeys.size()> made;
        for (std::size_t i = 0; i < frameKeys.size(); ++i) {
            const FrameKey& row = frameKeys[i];
            switch (row.group) {
            case ChoiceGroup::FarEnd:
                // A far-end key's slot doubles as its index in farEndGroups, which again depends
                // on the far ends being the first choices.
                made[i] = buttonsOf(farEndNames, options::farEndGroups[keySlots[i]].buttons);
                break;
            case ChoiceGroup::Foot:
                made[i] = buttonsOf(baseNames, options::foot.buttons);
                break;
            case ChoiceGroup::Connection:
                made[i] = connectionButtons();
                break;
            // Keys that are not choices keep an empty list.
            case ChoiceGroup::None:
                break;
            }
        }
        return made;
    }();
    return tables[rowOf(key)];
}

ControlName buttonOf(const FrameKey& key, std::string_view valueName)
{
    const std::span<const ChoiceButton> buttons = choiceButtons(key);
    for (const ChoiceButton& row : buttons) {
        if (row.name == valueName)
            return row.button;
    }
    // An unknown name falls back to the group's first button. The key must be a choice key, since
    // front() needs a list that is not empty.
    return buttons.front().button;
}

} // namespace stavora
