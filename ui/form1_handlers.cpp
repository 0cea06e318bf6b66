#include "ui/form1.h"

#include "ui/option_groups.h"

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
    std::array<CopySource, 4> source; // None, OneUpperBeam, OneLowerBeam, Combined
};

namespace {

constexpr CopySource keep{CopySource::Kind::Keep};
constexpr CopySource zero{CopySource::Kind::Zero};
consteval CopySource from(ControlName field)
{
    return {CopySource::Kind::Field, field};
}

// Copy branches in the order they are tested, as in CopyStep::source.
constexpr auto copyBranchOptions =
    std::to_array<ControlName>({"Option19", "Option16", "Option18", "Option20"});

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
    for (const options::Option<BaseCondition>& row : options::footButtons)
        onSelected(row.button, [this, foot = row.value] { selectColumnFoot(foot); });
    for (const options::ConnectionVariant& variant : options::connectionVariants)
        onSelected(variant.button, [this, &variant] { selectConnection(variant); });

    const auto button = [this](ControlName name) {
        return static_cast<QAbstractButton*>(control(name));
    };
    connect(button("Command1"), &QPushButton::clicked, this, &Form1::runCalculation);
    connect(button("Command2"), &QPushButton::clicked, this, &Form1::copyAllSame);
    connect(button("Command3"), &QPushButton::clicked, this, &Form1::copySideSame);
    connect(button("Command4"), &QPushButton::clicked, this, &Form1::showAbout);
    connect(button("Check1"), &QCheckBox::clicked, this, &Form1::switchJointCalculation);
    connect(field("Text41"), &QLineEdit::textChanged, this, &Form1::mirrorAxialRatio);
}

void Form1::showFarEnd(ControlName fixedImage, ControlName simpleImage, FarEndCondition condition)
{
    setControlsShown({fixedImage}, condition == FarEndCondition::Fixed);
    setControlsShown({simpleImage}, condition == FarEndCondition::Simple);
}

void Form1::selectColumnFoot(BaseCondition foot)
{
    const bool joint = foot == BaseCondition::Continuous;
    setControlsEnabled({"Text42", "Text49", "Label65"}, joint);
    setControlsShown({options::footFixedImage}, foot == BaseCondition::Fixed);
    setControlsShown({options::footSimpleImage}, foot == BaseCondition::Simple);
    setControlsShown({"Line13"}, joint);
    setControlsShown({"Line14"}, !joint);
    setControlsEnabled({"Option18"}, joint);
    if (!joint)
        select("Option19");
    setControlsEnabled({"Text18", "Text19", "Text43", "Text25", "Text26", "Text47", "Text29",
                        "Text30", "Text45", "Text46"},
                       joint);
    select("Option14");
    select("Option15");
    setControlsEnabled({"Frame3", "Frame4"}, joint);
    if (joint)
        setControlsEnabled({"Command2", "Command3"}, true);
    if (!joint)
        setKeyTexts(footClearedKeys, QStringLiteral("0"));
}

void Form1::selectConnection(const options::ConnectionVariant& variant)
{
    setControlsShown({"Line15"}, variant.removesLeftBeamA);
    setControlsShown({"Line16"}, variant.removesUpperColumn);
    setControlsShown({"Line17"}, variant.removesLeftBeamB);
    setControlsEnabled({"Text3", "Text4", "Text40", "Text37"}, !variant.removesUpperColumn);
    setControlsEnabled({"Text9", "Text11", "Text38"}, !variant.removesLeftBeamA);
    if (isSelected("Option11"))
        setControlsEnabled({"Text25", "Text26", "Text47"}, !variant.removesLeftBeamB);
    select("Option13");
    setControlsEnabled({"Frame2"}, !variant.removesLeftBeamA);
    if (variant.resetsLeftEndB) {
        select("Option15");
        setControlsEnabled({"Frame4"}, !variant.removesLeftBeamB);
    }
    if (variant.enablesCopyCommands)
        setControlsEnabled({"Command2", "Command3"}, true);
    setKeyTexts(clearedKeys(variant.value), QStringLiteral("0"));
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
    if (!isSelected("Option11"))
        return;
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
    field("Text42")->setText(field("Text41")->text());
}

void Form1::switchJointCalculation()
{
    const bool on = static_cast<QAbstractButton*>(control("Check1"))->isChecked();
    setControlsEnabled({"Text36", "Text37", "Text38", "Text41", "Text39", "Text43", "Text47",
                        "Text44", "Text45", "Text46", "Text40"},
                       on);
}

} // namespace stavora
