#include "ui/form1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <span>
#include <string_view>

namespace stavora {

// A framing variant: which members it takes away and what its handler does besides.
struct ConnectionVariant {
    std::string_view option;
    bool removesLeftBeamA;   // masked by Line15, fields disabled, far end locked
    bool removesUpperColumn; // masked by Line16, fields disabled
    bool removesLeftBeamB;   // masked by Line17, fields disabled, far end locked
    bool resetsLeftEndB;     // selects Option15 and sets Frame4
    bool enablesCopyCommands;
    std::span<const std::string_view> clearedFields; // set to "0" last
};

// Where a copy command takes a target's text from under one branch.
struct CopySource {
    enum class Kind { Keep, Zero, Field } kind;
    std::string_view field;
};

// One target of a copy command, with its source under each branch.
struct CopyStep {
    std::string_view target;
    std::array<CopySource, 4> source; // None, OneUpperBeam, OneLowerBeam, Combined
};

namespace {

// Beam far ends: the option button, the beam's two symbols and what it stands for.
struct FarEndOption {
    std::string_view option;
    std::string_view fixedImage;
    std::string_view simpleImage;
    FarEndCondition condition;
};

constexpr auto farEndOptions = std::to_array<FarEndOption>({
    {"Option12", "Image3", "Image4", FarEndCondition::Continuous},
    {"Option1", "Image3", "Image4", FarEndCondition::Simple},
    {"Option2", "Image3", "Image4", FarEndCondition::Fixed},
    {"Option13", "Image5", "Image6", FarEndCondition::Continuous},
    {"Option3", "Image5", "Image6", FarEndCondition::Simple},
    {"Option4", "Image5", "Image6", FarEndCondition::Fixed},
    {"Option14", "Image7", "Image8", FarEndCondition::Continuous},
    {"Option5", "Image7", "Image8", FarEndCondition::Simple},
    {"Option6", "Image7", "Image8", FarEndCondition::Fixed},
    {"Option15", "Image9", "Image10", FarEndCondition::Continuous},
    {"Option7", "Image9", "Image10", FarEndCondition::Simple},
    {"Option8", "Image9", "Image10", FarEndCondition::Fixed},
});

constexpr auto footOptions = std::to_array<std::pair<std::string_view, BaseCondition>>({
    {"Option9", BaseCondition::Fixed},
    {"Option10", BaseCondition::Simple},
    {"Option11", BaseCondition::Continuous},
});

constexpr std::string_view leftBeamAFields[] = {"Text9", "Text11", "Text38"};
constexpr std::string_view upperColumnClearedFields[] = {"Text3", "Text4", "Text37"};
constexpr std::string_view leftBeamBFields[] = {"Text25", "Text26", "Text47"};
constexpr std::string_view bothLeftBeamsFields[] = {"Text9",  "Text11", "Text38",
                                                    "Text25", "Text26", "Text47"};

constexpr auto connectionVariants = std::to_array<ConnectionVariant>({
    {"Option16", true, false, false, false, false, leftBeamAFields},
    {"Option17", false, true, false, false, false, upperColumnClearedFields},
    {"Option18", false, false, true, true, false, leftBeamBFields},
    {"Option19", false, false, false, true, true, {}},
    {"Option20", true, true, false, false, false, bothLeftBeamsFields},
});

constexpr CopySource keep{CopySource::Kind::Keep, {}};
constexpr CopySource zero{CopySource::Kind::Zero, {}};
constexpr CopySource from(std::string_view field)
{
    return {CopySource::Kind::Field, field};
}

// Copy branches in the order they are tested, as in CopyStep::source.
constexpr auto copyBranchOptions =
    std::to_array<std::string_view>({"Option19", "Option16", "Option18", "Option20"});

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
    for (const FarEndOption& row : farEndOptions)
        onSelected(row.option,
                   [this, row] { showFarEnd(row.fixedImage, row.simpleImage, row.condition); });
    for (const auto& [option, foot] : footOptions)
        onSelected(option, [this, foot] { selectColumnFoot(foot); });
    for (const ConnectionVariant& variant : connectionVariants)
        onSelected(variant.option, [this, &variant] { selectConnection(variant); });

    const auto button = [this](std::string_view name) {
        return static_cast<QAbstractButton*>(control(name));
    };
    connect(button("Command1"), &QPushButton::clicked, this, &Form1::runCalculation);
    connect(button("Command2"), &QPushButton::clicked, this, &Form1::copyAllSame);
    connect(button("Command3"), &QPushButton::clicked, this, &Form1::copySideSame);
    connect(button("Command4"), &QPushButton::clicked, this, &Form1::showAbout);
    connect(button("Check1"), &QCheckBox::clicked, this, &Form1::switchJointCalculation);
    connect(field("Text41"), &QLineEdit::textChanged, this, &Form1::mirrorAxialRatio);
}

void Form1::showFarEnd(std::string_view fixedImage, std::string_view simpleImage,
                       FarEndCondition condition)
{
    setControlsShown({fixedImage}, condition == FarEndCondition::Fixed);
    setControlsShown({simpleImage}, condition == FarEndCondition::Simple);
}

void Form1::selectColumnFoot(BaseCondition foot)
{
    const bool joint = foot == BaseCondition::Continuous;
    setControlsEnabled({"Text42", "Text49", "Label65"}, joint);
    setControlsShown({"Image1"}, foot == BaseCondition::Fixed);
    setControlsShown({"Image2"}, foot == BaseCondition::Simple);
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
    if (!joint) {
        setFieldTexts({"Text18", "Text19", "Text43", "Text25", "Text26", "Text47", "Text29",
                       "Text30", "Text46"},
                      QStringLiteral("0"));
    }
}

void Form1::selectConnection(const ConnectionVariant& variant)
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
    for (const std::string_view name : variant.clearedFields)
        field(name)->setText(QStringLiteral("0"));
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
