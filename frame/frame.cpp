/*
 * Turns the values of frames and patches into their names and back, and builds a whole frame by
 * replaying a patch over a new window's values. A key's kind and group select the member, and its
 * slot the place in that member's array. Frames hold plain values and patches optional ones, so
 * shared templates read and write the choices of both. What the rows of the key table imply, such
 * as which texts a foot clears, is worked out on first use and kept in function-local statics, so
 * opening many rows does not search the table again.
 */
#include "frame/frame.h"

#include "form/form1_layout.h"

#include <QCoreApplication>

#include <vector>

namespace stavora {
namespace {

// The name must exist and have this kind, because the caller uses the row's slot as an index into
// that kind's array. Q_ASSERT tests this in debug builds only.
const FrameKey& keyOfKind(std::string_view key, KeyKind kind)
{
    const FrameKey* row = findFrameKey(key);
    Q_ASSERT(row && row->kind == kind);
    return *row;
}

// The one spelling of both states: checkedFromName compares with it, so a name written from a
// frame reads back as the same state.
constexpr std::string_view checked(bool on)
{
    return on ? "true" : "false";
}

// Matches exactly, letter case included. The looser spellings, such as "yes" or "1", are mapped to
// these names by choiceValueNamed first.
std::optional<bool> checkedFromName(std::string_view name)
{
    if (name == checked(true))
        return true;
    if (name == checked(false))
        return false;
    return std::nullopt;
}

// Sets a choice field of a frame or patch from a value's name through its group's table.
template <typename Slot, typename Choice, std::size_t n>
bool assignChoice(Slot& slot, const std::array<ChoiceName<Choice>, n>& names, std::string_view name)
{
    // An unknown name leaves the slot as it was, so a refused value never half-changes a frame or
    // patch. The assignment works for a plain value and for an optional, which it fills.
    const std::optional<Choice> value = choiceFromName(names, name);
    if (value)
        slot = *value;
    return value.has_value();
}

// Sets a choice of a frame or a patch (whose parts have the same names) from a value's name.
template <typename Parts> bool setChoiceIn(Parts& parts, const FrameKey& key, std::string_view name)
{
    // The check box is told by its kind, before the group is looked at. A key of group None falls
    // through to the final false and changes nothing.
    if (key.kind == KeyKind::CheckBox) {
        const std::optional<bool> on = checkedFromName(name);
        if (on)
            parts.jointCalculation = *on;
        return on.has_value();
    }
    switch (key.group) {
    case ChoiceGroup::FarEnd:
        return assignChoice(parts.farEnds[keySlot(key)], farEndNames, name);
    case ChoiceGroup::Foot:
        return assignChoice(parts.baseCondition, baseNames, name);
    case ChoiceGroup::Connection:
        return assignChoice(parts.connectionCondition, connectionNames, name);
    case ChoiceGroup::None:
        break;
    }
    return false;
}

template <typename Value> Value valueOf(const Value& value)
{
    return value;
}

// Chosen over the plain overload when the field is an optional, which lets choiceIn read frames
// and patches alike. The optional must hold a value; FramePatch::choice asks gives first for that
// reason.
template <typename Value> Value valueOf(const std::optional<Value>& value)
{
    return *value;
}

// The name of a choice of a frame or a patch that gives it.
template <typename Parts> std::string_view choiceIn(const Parts& parts, const FrameKey& key)
{
    if (key.kind == KeyKind::CheckBox)
        return checked(valueOf(parts.jointCalculation));
    switch (key.group) {
    case ChoiceGroup::FarEnd:
        return choiceName(farEndNames, valueOf(parts.farEnds[keySlot(key)]));
    case ChoiceGroup::Foot:
        return choiceName(baseNames, valueOf(parts.baseCondition));
    case ChoiceGroup::Connection:
        return choiceName(connectionNames, valueOf(parts.connectionCondition));
    case ChoiceGroup::None:
        break;
    }
    return {};
}

// The positions of the texts that each foot and variant sets to "0", looked up once: opening a
// frame runs for every row of a CSV file.
struct Clearings {
    // Indexed by the numeric value of the condition, so each size must exceed the largest
    // enumerator's value. A new foot or variant needs a larger array here.
    std::array<std::vector<std::size_t>, 3> feet;
    std::array<std::vector<std::size_t>, 5> variants;
};

const Clearings& clearings()
{
    // Turns the table around: each row says which choices clear it, while opening needs the rows
    // that a choice clears.
    static const Clearings found = [] {
        Clearings made;
        for (const FrameKey& row : frameKeys) {
            // The slots collected here index Frame::texts, so rows of other kinds, whose slots
            // count in other arrays, must stay out.
            if (row.kind != KeyKind::Text)
                continue;
            for (const BaseCondition foot :
                 {BaseCondition::Continuous, BaseCondition::Simple, BaseCondition::Fixed}) {
                if (row.clearedBy.contains(foot))
                    made.feet[static_cast<std::size_t>(foot)].push_back(keySlot(row));
            }
            for (const auto& variant : connectionNames) {
                if (row.clearedBy.contains(variant.value))
                    made.variants[static_cast<std::size_t>(variant.value)].push_back(keySlot(row));
            }
        }
        return made;
    }();
    return found;
}

// The letters a choice's text is compared by: without blanks around it or the invisible marks
// of right-to-left text inside, inner blanks as one space, the Persian keyboard's yeh and kaf
// (and the Arabic alef maksura) as the window's captions write them.
QString comparable(QStringView text)
{
    QString letters;
    letters.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool mark = (unit >= 0x200B && unit <= 0x200F) ||
                          (unit >= 0x202A && unit <= 0x202E) ||
                          (unit >= 0x2066 && unit <= 0x2069) || unit == 0x061C || unit == 0xFEFF;
        // Skipped before the test for blanks, so a mark between two blanks does not split them
        // into two spaces.
        if (mark)
            continue;
        if (c.isSpace()) {
            // A blank is only remembered here and written when a letter follows. Leading blanks
            // are dropped because nothing is written yet, trailing ones because no letter comes: "
            // a \t b " becomes "a b".
            blank = !letters.isEmpty();
            continue;
        }
        if (blank)
            letters += u' ';
        blank = false;
        // The direction of this mapping matters less than its use on both sides: choiceValueNamed
        // passes the captions through the same function before comparing.
        if (unit == 0x06CC || unit == 0x0649)
            letters += QChar(0x064A);
        else if (unit == 0x06A9)
            letters += QChar(0x0643);
        else
            letters += c;
    }
    return letters;
}

bool sameAsciiLetters(QStringView a, std::string_view b)
{
    // Equal lengths keep the index below within both texts, and rule out a match on a mere prefix.
    if (a.size() != static_cast<qsizetype>(b.size()))
        return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const char16_t unit = a[static_cast<qsizetype>(i)].unicode();
        // Only A to Z are folded: 'S' is 83, and 83 - 65 + 97 gives 115, 's'. Other units must be
        // equal as they stand, whatever the locale.
        const char16_t lower =
            unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
        const char wanted = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (lower != static_cast<char16_t>(wanted))
            return false;
    }
    return true;
}

} // namespace

// The result is the name that setChoice accepts, so a reader can try setChoice on the raw text and
// come here only when that fails.
std::optional<std::string_view> choiceValueNamed(const FrameKey& key, QStringView text)
{
    const QString letters = comparable(text);
    if (key.kind == KeyKind::CheckBox) {
        for (const auto& [spelling, on] :
             std::initializer_list<std::pair<std::string_view, bool>>{{"true", true},
                                                                      {"false", false},
                                                                      {"1", true},
                                                                      {"0", false},
                                                                      {"yes", true},
                                                                      {"no", false}}) {
            if (sameAsciiLetters(letters, spelling))
                return checked(on);
        }
        return std::nullopt;
    }
    for (const ChoiceButton& value : choiceButtons(key)) {
        // Names are compared without regard to letter case, captions exactly once both are
        // normalised.
        if (sameAsciiLetters(letters, value.name) ||
            letters == comparable(toQString(layout::controls[value.button.index()].text)))
            return value.name;
    }
    return std::nullopt;
}

QString& Frame::text(std::string_view key)
{
    return texts[textSlot(key)];
}

const QString& Frame::text(std::string_view key) const
{
    return texts[textSlot(key)];
}

QString& Frame::document(std::string_view key)
{
    // Going through keyOfKind matters because a text key's slot would index the wrong array here.
    return documents[keySlot(keyOfKind(key, KeyKind::Document))];
}

const QString& Frame::document(std::string_view key) const
{
    return documents[keySlot(keyOfKind(key, KeyKind::Document))];
}

QString documentCaption(std::string_view key)
{
    // Translated at each call, not stored, so the caption follows the translator installed at that
    // moment.
    return QCoreApplication::translate("stavora::frame", keyOfKind(key, KeyKind::Document).caption);
}

std::string_view Frame::choice(const FrameKey& key) const
{
    return choiceIn(*this, key);
}

bool Frame::setChoice(const FrameKey& key, std::string_view name)
{
    return setChoiceIn(*this, key, name);
}

QString keyText(const Frame& frame, const FrameKey& key)
{
    switch (key.kind) {
    case KeyKind::Text:
        return frame.texts[keySlot(key)];
    case KeyKind::Document:
        return frame.documents[keySlot(key)];
    case KeyKind::Choice:
    case KeyKind::CheckBox:
        break;
    }
    return toQString(frame.choice(key));
}

Frame newWindowFrame()
{
    // Built on the first call and then copied; the copied QStrings share their characters until
    // one is changed, so a new frame for each row stays cheap.
    static const Frame made = [] {
        Frame frame;
        for (const FrameKey& row : frameKeys) {
            switch (row.kind) {
            case KeyKind::Text:
                frame.texts[keySlot(row)] = toQString(row.start);
                break;
            case KeyKind::Document:
                frame.documents[keySlot(row)] = toQString(row.start);
                break;
            case KeyKind::Choice:
            case KeyKind::CheckBox:
                frame.setChoice(row, row.start);
                break;
            }
        }
        return frame;
    }();
    return made;
}

bool FramePatch::gives(const FrameKey& key) const
{
    switch (key.kind) {
    case KeyKind::Text:
        return texts[keySlot(key)].has_value();
    case KeyKind::Document:
        return documents[keySlot(key)].has_value();
    case KeyKind::CheckBox:
        return jointCalculation.has_value();
    // Every choice has the same kind, so its group decides below which member to ask.
    case KeyKind::Choice:
        break;
    }
    switch (key.group) {
    case ChoiceGroup::FarEnd:
        return farEnds[keySlot(key)].has_value();
    case ChoiceGroup::Foot:
        return baseCondition.has_value();
    case ChoiceGroup::Connection:
        return connectionCondition.has_value();
    case ChoiceGroup::None:
        break;
    }
    return false;
}

std::string_view FramePatch::choice(const FrameKey& key) const
{
    // The test comes first because choiceIn dereferences the optional. A key that is not given
    // yields an empty name.
    return gives(key) ? choiceIn(*this, key) : std::string_view();
}

bool FramePatch::setChoice(const FrameKey& key, std::string_view name)
{
    return setChoiceIn(*this, key, name);
}

QString unreachableChoices(const FramePatch& patch)
{
    // Only clashes with the foot are looked for, so a patch that leaves the foot out passes,
    // whatever its other choices.
    if (!patch.baseCondition)
        return {};
    // The values that some foot puts out of reach, looked up once: this runs for every row.
    struct OutOfReach {
        // Addresses of table rows, kept for the life of the program, so the tables behind
        // frameKeys and choiceButtons must not move or be temporaries.
        const FrameKey* key;
        const ChoiceButton* value;
    };
    static const std::vector<OutOfReach> values = [] {
        std::vector<OutOfReach> found;
        for (const FrameKey& key : frameKeys) {
            for (const ChoiceButton& value : choiceButtons(key)) {
                if (value.disabledBy.anyFoot())
                    found.push_back({&key, &value});
            }
        }
        return found;
    }();
    // Stops at the first clash, so the message names one pair even when the patch holds several.
    for (const OutOfReach& row : values) {
        if (!patch.gives(*row.key) || !row.value->disabledBy.contains(*patch.baseCondition) ||
            patch.choice(*row.key) != row.value->name)
            continue;
        const FrameKey& foot = keyOfKind("baseCondition", KeyKind::Choice);
        // One arg call with all four texts replaces the markers in a single pass, so a percent
        // sign in a value is not taken for a marker.
        return QStringLiteral("%1 \"%2\" cannot go with %3 \"%4\", as the window offers no "
                              "such choice")
            .arg(toQString(row.key->key), toQString(row.value->name), toQString(foot.key),
                 toQString(patch.choice(foot)));
    }
    return {};
}

// Every optional is filled, even from an empty text. Opening the result therefore writes each text
// over its start value or a clearing's "0".
FramePatch patchOf(const Frame& frame)
{
    FramePatch patch;
    for (std::size_t i = 0; i < textKeyCount; ++i)
        patch.texts[i] = frame.texts[i];
    for (std::size_t i = 0; i < farEndCount; ++i)
        patch.farEnds[i] = frame.farEnds[i];
    patch.baseCondition = frame.baseCondition;
    patch.connectionCondition = frame.connectionCondition;
    patch.jointCalculation = frame.jointCalculation;
    for (std::size_t i = 0; i < documentKeyCount; ++i)
        patch.documents[i] = frame.documents[i];
    return patch;
}

Frame openedFrame(const FramePatch& patch)
{
    // The opening order's steps, looked up once: opening runs for every row of a CSV file.
    enum class Step { Foot, Connection, FarEnd, CheckBox, Text, Document };
    struct Planned {
        Step step;
        // The position in the array that the step writes: far ends, texts or documents. The foot,
        // the connection and the check box have one member each and do not use it.
        std::size_t slot;
    };
    static const std::vector<Planned> plan = [] {
        std::vector<Planned> steps;
        for (const FrameKey* key : openingOrder()) {
            // The last arm takes any choice that is neither foot nor connection as a far end, so a
            // new choice group needs its own step and arm here.
            const Step step = key->kind == KeyKind::Text              ? Step::Text
                              : key->kind == KeyKind::Document        ? Step::Document
                              : key->kind == KeyKind::CheckBox        ? Step::CheckBox
                              : key->group == ChoiceGroup::Foot       ? Step::Foot
                              : key->group == ChoiceGroup::Connection ? Step::Connection
                                                                      : Step::FarEnd;
            steps.push_back({step, keySlot(*key)});
        }
        return steps;
    }();
    // Keys that the patch leaves out keep these start values, unless a given foot or variant
    // clears them.
    Frame frame = newWindowFrame();
    const QString zero = QStringLiteral("0");
    const auto clear = [&frame, &zero](const std::vector<std::size_t>& positions) {
        for (const std::size_t i : positions)
            frame.texts[i] = zero;
    };
    static const std::size_t mirrored = textSlot(mirroredAxialRatioKey);
    static const std::size_t mirror = textSlot(mirrorAxialRatioKey);
    for (const Planned& planned : plan) {
        const std::size_t slot = planned.slot;
        switch (planned.step) {
        case Step::Foot:
            // Texts are cleared only when the patch gives a foot, even one equal to the start
            // value. Without one, the start foot stays and clears nothing.
            if (patch.baseCondition) {
                frame.baseCondition = *patch.baseCondition;
                // Must come before the texts. If the foot clears a text and the patch gives it as
                // "12", it becomes "0" here and "12" later; if the patch leaves it out, "0" stays.
                clear(clearings().feet[static_cast<std::size_t>(frame.baseCondition)]);
            }
            break;
        case Step::Connection:
            if (patch.connectionCondition) {
                frame.connectionCondition = *patch.connectionCondition;
                clear(clearings().variants[static_cast<std::size_t>(frame.connectionCondition)]);
            }
            break;
        case Step::FarEnd:
            if (patch.farEnds[slot])
                frame.farEnds[slot] = *patch.farEnds[slot];
            break;
        case Step::CheckBox:
            if (patch.jointCalculation)
                frame.jointCalculation = *patch.jointCalculation;
            break;
        case Step::Text:
            if (patch.texts[slot]) {
                frame.texts[slot] = *patch.texts[slot];
                // With only the mirrored text given as "0.3", both end as "0.3". If the mirror is
                // given as "0.5" too, it is "0.3" for a moment and its own later step makes it
                // "0.5", so the mirrored key must come first in the plan.
                if (slot == mirrored)
                    frame.texts[mirror] = frame.texts[slot];
            }
            break;
        case Step::Document:
            if (patch.documents[slot])
                frame.documents[slot] = *patch.documents[slot];
            break;
        }
    }
    return frame;
}

} // namespace stavora
