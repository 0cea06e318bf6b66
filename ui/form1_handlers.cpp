/*
 * Connects the main window's option buttons, commands and check box to their handlers and keeps
 * symbols, texts and enabled states in step with the choices. The foot and connection handlers go
 * through the frameKeys table, whose resetBy, disabledBy and clearedBy sets say which keys a
 * choice touches, and share resetChoices and clearTexts for this. The copy commands walk a table
 * of steps instead, where the selected framing option picks one of four sources for each target.
 */
#include "ui/form1.h"

#include "form/option_groups.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <span>
#include <string_view>

namespace stavora {

// Where a copy command takes a target's text from under one branch.
struct CopySource {
    enum class Kind { Keep, Zero, Field } kind;
    ControlName field = "Text1"; // read only when kind is Field
};

// One target of a copy command, with its source under each branch.
struct CopyStep {
    ControlName target;
    // Indexed by the position of the selected button in copyBranchOptions, so the two lists must
    // keep the same order and length; a fifth button there would read past this array.
    std::array<CopySource, 4> source; // None, OneUpperBeam, OneLowerBeam, Combined
};

namespace {

// The design column's fa/Fy at joint A and its mirror at joint B.
const ControlName mirroredField = *findFrameKey(mirroredAxialRatioKey)->control;
// Both constants need their key to be in the frame table and to have a control, since the lookup
// and its control are dereferenced directly.
const ControlName mirrorField = *findFrameKey(mirrorAxialRatioKey)->control;

constexpr CopySource keep{CopySource::Kind::Keep};
constexpr CopySource zero{CopySource::Kind::Zero};
consteval CopySource from(ControlName field)
{
    return {CopySource::Kind::Field, field};
}

// Copy branches in the order they are tested, as in CopyStep::source.
constexpr auto copyBranchOptions =
    std::to_array<ControlName>({"Option19", "Option16", "Option18", "Option20"});

// None of the source fields is also a target, so the order of the rows doesn't matter. With
// Option16 selected, source index 1 applies: Text9 becomes "0" while Text18 and Text25 take the
// text of Text1.
constexpr auto allSameSteps = std::to_array<CopyStep>({
    {"Text9", {from("Text1"), zero, from("Text1"), zero}},
    {"Text11", {from("Text2"), zero, from("Text2"), zero}},
    {"Text38", {from("Text36"), zero, from("Text36"), zero}},
    {"Text18", {from("Text1"), from("Text1"), from("Text1"), from("Text1")}},
    {"Text19", {from("Text2"), from("Text2"), from("Text2"), from("Text2")}},
    {"Text43", {from("Text36"), from("Text36"), from("Text36"), from("Text36")}},
    {"Text25", {from("Text1"), from("Text1"), zero, zero}},
    {"Text26", {from("Text2"), from("Text2"), zero, zero}},
    {"Text47", {from("Text36"), from("Text36"), zero, zero}},
    {"Text8", {from("Text3"), from("Text3"), from("Text3"), from("Text3")}},
    {"Text10", {from("Text4"), from("Text4"), from("Text4"), from("Text4")}},
    {"Text39", {from("Text37"), from("Text37"), from("Text37"), from("Text37")}},
    {"Text29", {from("Text3"), from("Text3"), from("Text3"), from("Text3")}},
    {"Text30", {from("Text4"), from("Text4"), from("Text4"), from("Text4")}},
    {"Text46", {from("Text37"), from("Text37"), from("Text37"), from("Text37")}},
});

// Text25 reads Text9 only in the first branch, where Text9 is kept, so no row reads a field that
// another row has just written. A new row that breaks this would make the result depend on row
// order.
constexpr auto sideSameSteps = std::to_array<CopyStep>({
    {"Text9", {keep, zero, keep, zero}},
    {"Text11", {keep, zero, keep, zero}},
    {"Text38", {keep, zero, keep, zero}},
    {"Text18", {from("Text1"), from("Text1"), from("Text1"), from("Text1")}},
    {"Text19", {from("Text2"), from("Text2"), from("Text2"), from("Text2")}},
    {"Text43", {from("Text36"), from("Text36"), from("Text36"), from("Text36")}},
    {"Text25", {from("Text9"), keep, keep, keep}},
    {"Text26", {from("Text11"), keep, keep, keep}},
    {"Text47", {from("Text38"), keep, keep, keep}},
    {"Text29", {from("Text8"), from("Text8"), from("Text8"), from("Text8")}},
    {"Text30", {from("Text10"), from("Text10"), from("Text10"), from("Text10")}},
    {"Text46", {from("Text39"), from("Text39"), from("Text39"), from("Text39")}},
});

} // namespace

void Form1::connectHandlers()
{
    for (const options::FarEndGroup& group : options::farEndGroups) {
        for (const options::Option<FarEndCondition>& row : group.buttons) {
            onSelected(row.button, [this, &group, row] {
                showFarEnd(group.fixedImage, group.simpleImage, row.value);
            });
        }
    }
    for (const options::Option<BaseCondition>& row : options::foot.buttons)
        onSelected(row.button, [this, foot = row.value] { selectColumnFoot(foot); });
    for (const options::ConnectionConditionOption& option : options::connectionConditionOptions)
        onSelected(option.button, [this, &option] { selectConnection(option); });

    const auto button = [this](ControlName name) {
        return static_cast<QAbstractButton*>(control(name));
    };
    connect(button("Command1"), &QPushButton::clicked, this, &Form1::runCalculation);
    connect(button("Command2"), &QPushButton::clicked, this, &Form1::copyAllSame);
    connect(button("Command3"), &QPushButton::clicked, this, &Form1::copySideSame);
    connect(button("Command4"), &QPushButton::clicked, this, &Form1::showAbout);
    // clicked follows a user's click but not setChecked, so code that sets the box must bring the
    // fields in step itself.
    connect(button(options::jointCalculationBox), &QCheckBox::clicked, this,
            &Form1::switchJointCalculation);
    // textChanged fires for setText as well as for typing, so a text cleared or copied by these
    // handlers is mirrored too.
    connect(field(mirroredField), &QLineEdit::textChanged, this, &Form1::mirrorAxialRatio);
}

// Continuous matches neither comparison, so it hides both symbols; the other two conditions show
// one each.
void Form1::showFarEnd(ControlName fixedImage, ControlName simpleImage, FarEndCondition condition)
{
    setControlsShown({fixedImage}, condition == FarEndCondition::Fixed);
    setControlsShown({simpleImage}, condition == FarEndCondition::Simple);
}

// Puts the group's keys that the choice resets back to their start button. With enableFrames,
// their controls are then enabled unless the choice also disables them; keys the choice doesn't
// reset are left as they are.
void Form1::resetChoices(Choices choice, ChoiceGroup group, bool enableFrames)
{
    for (const FrameKey& key : frameKeys) {
        if (key.group != group || !key.resetBy.contains(choice))
            continue;
        select(buttonOf(key, key.start));
        if (enableFrames)
            control(*key.control)->setEnabled(!key.disabledBy.contains(choice));
    }
}

// Writes "0" rather than an empty text, and does so in disabled fields too, as setText ignores the
// enabled state.
void Form1::clearTexts(Choices choice)
{
    for (const FrameKey& key : frameKeys) {
        if (key.kind == KeyKind::Text && key.clearedBy.contains(choice))
            field(*key.control)->setText(QStringLiteral("0"));
    }
}

void Form1::selectColumnFoot(BaseCondition foot)
{
    const options::FootGroup& group = options::foot;
    const bool joint = foot == BaseCondition::Continuous;
    setControlsEnabled({group.momentRatio, group.momentCaption}, joint);
    setControlsShown({group.fixedImage}, foot == BaseCondition::Fixed);
    setControlsShown({group.simpleImage}, foot == BaseCondition::Simple);
    setControlsShown({group.jointBeams}, joint);
    setControlsShown({group.maskBelow}, !joint);
    // A variant that needs beams at joint B is out of reach at a column foot.
    for (const FrameKey& key : frameKeys) {
        for (const ChoiceButton& value : choiceButtons(key)) {
            if (value.disabledBy.anyFoot())
                control(value.button)->setEnabled(!value.disabledBy.contains(foot));
        }
    }
    resetChoices(foot, ChoiceGroup::Connection, false);
    // Runs after the connection reset, so the foot's rule is applied on top of whatever that reset
    // changes in these fields.
    for (const FrameKey& key : frameKeys) {
        if (key.kind == KeyKind::Text && key.disabledBy.anyFoot())
            control(*key.control)->setEnabled(!key.disabledBy.contains(foot));
    }
    resetChoices(foot, ChoiceGroup::FarEnd, true);
    // This method only enables the copy commands; under another foot copyMembers returns without
    // copying.
    if (joint)
        setControlsEnabled(options::copyCommands, true);
    clearTexts(foot);
}

void Form1::selectConnection(const options::ConnectionConditionOption& option)
{
    const ConnectionCondition variant = option.value;
    // mask.shown is a pointer to a member, so each table row names the flag of the option that
    // decides whether its line appears.
    for (const options::VariantMask& mask : options::variantMasks)
        setControlsShown({mask.line}, option.*mask.shown);
    const bool joint =
        isSelected(options::buttonFor(options::foot.buttons, BaseCondition::Continuous));
    for (const FrameKey& key : frameKeys) {
        if (key.kind != KeyKind::Text || !key.disabledBy.anyVariant())
            continue;
        // These fields follow the variant only at a Continuous foot. Without the test, picking a
        // variant that doesn't disable the field would enable it even under a foot that had
        // disabled it.
        if (key.variantsAtJointOnly && !joint)
            continue;
        control(*key.control)->setEnabled(!key.disabledBy.contains(variant));
    }
    resetChoices(variant, ChoiceGroup::FarEnd, true);
    if (option.enablesCopyCommands)
        setControlsEnabled(options::copyCommands, true);
    clearTexts(variant);
}

void Form1::copyAllSame()
{
    copyMembers(allSameSteps);
}

void Form1::copySideSame()
{
    copyMembers(sideSameSteps);
}

// Copies texts verbatim, disabled targets included; only with a Continuous foot and never
// under RemoveLastColumn.
void Form1::copyMembers(std::span<const CopyStep> steps)
{
    if (!isSelected(options::buttonFor(options::foot.buttons, BaseCondition::Continuous)))
        return;
    // The first selected button in the list decides, and the return ends the search. A variant
    // that isn't in the list matches nothing and leaves the texts alone.
    for (std::size_t branch = 0; branch < copyBranchOptions.size(); ++branch) {
        if (!isSelected(copyBranchOptions[branch]))
            continue;
        for (const CopyStep& step : steps) {
            const CopySource& source = step.source[branch];
            if (source.kind == CopySource::Kind::Zero)
                field(step.target)->setText(QStringLiteral("0"));
            else if (source.kind == CopySource::Kind::Field)
                field(step.target)->setText(field(source.field)->text());
        }
        return;
    }
}

void Form1::mirrorAxialRatio()
{
    field(mirrorField)->setText(field(mirroredField)->text());
}

void Form1::switchJointCalculation()
{
    const bool on =
        static_cast<QAbstractButton*>(control(options::jointCalculationBox))->isChecked();
    for (const FrameKey& key : frameKeys) {
        if (key.jointCalculationOnly)
            control(*key.control)->setEnabled(on);
    }
    setControlsEnabled({options::jointCalculationCopyField}, on);
}

} // namespace stavora
