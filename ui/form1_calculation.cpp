#include "engine/engine.h"
#include "ui/form1.h"
#include "ui/number_text.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace stavora {
namespace {

// A field read into the input record.
struct NumberField {
    std::string_view field;
    double& (*slot)(FrameInput&);
};

// clang-format off
constexpr auto numberFields = std::to_array<NumberField>({
    {"Text1", [](FrameInput& f) -> double& { return f.jointA.rightBeam.length; }},
    {"Text2", [](FrameInput& f) -> double& { return f.jointA.rightBeam.inertia; }},
    {"Text36", [](FrameInput& f) -> double& { return f.jointA.rightBeam.plasticModulus; }},
    {"Text9", [](FrameInput& f) -> double& { return f.jointA.leftBeam.length; }},
    {"Text11", [](FrameInput& f) -> double& { return f.jointA.leftBeam.inertia; }},
    {"Text38", [](FrameInput& f) -> double& { return f.jointA.leftBeam.plasticModulus; }},
    {"Text3", [](FrameInput& f) -> double& { return f.jointA.upperColumn.length; }},
    {"Text4", [](FrameInput& f) -> double& { return f.jointA.upperColumn.inertia; }},
    {"Text40", [](FrameInput& f) -> double& { return f.jointA.upperColumn.axialRatio; }},
    {"Text37", [](FrameInput& f) -> double& { return f.jointA.upperColumn.plasticModulus; }},
    {"Text8", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.length; }},
    {"Text10", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.inertia; }},
    {"Text41", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.axialRatio; }},
    {"Text39", [](FrameInput& f) -> double& { return f.jointA.lowerColumn.plasticModulus; }},
    {"Text18", [](FrameInput& f) -> double& { return f.jointB.rightBeam.length; }},
    {"Text19", [](FrameInput& f) -> double& { return f.jointB.rightBeam.inertia; }},
    {"Text43", [](FrameInput& f) -> double& { return f.jointB.rightBeam.plasticModulus; }},
    {"Text25", [](FrameInput& f) -> double& { return f.jointB.leftBeam.length; }},
    {"Text26", [](FrameInput& f) -> double& { return f.jointB.leftBeam.inertia; }},
    {"Text47", [](FrameInput& f) -> double& { return f.jointB.leftBeam.plasticModulus; }},
    {"Text42", [](FrameInput& f) -> double& { return f.jointB.upperColumn.axialRatio; }},
    {"Text29", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.length; }},
    {"Text30", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.inertia; }},
    {"Text45", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.axialRatio; }},
    {"Text46", [](FrameInput& f) -> double& { return f.jointB.lowerColumn.plasticModulus; }},
    {"Text50", [](FrameInput& f) -> double& { return f.yieldStress; }},
});
// clang-format on

// A far-end frame: its Continuous, Simple and Fixed buttons and the beam it describes.
struct FarEndGroup {
    std::array<std::string_view, 3> options;
    FarEndCondition& (*slot)(FrameInput&);
};

constexpr auto farEndGroups = std::to_array<FarEndGroup>({
    {{"Option12", "Option1", "Option2"},
     [](FrameInput& f) -> FarEndCondition& { return f.jointA.rightBeam.farEndCondition; }},
    {{"Option13", "Option3", "Option4"},
     [](FrameInput& f) -> FarEndCondition& { return f.jointA.leftBeam.farEndCondition; }},
    {{"Option14", "Option5", "Option6"},
     [](FrameInput& f) -> FarEndCondition& { return f.jointB.rightBeam.farEndCondition; }},
    {{"Option15", "Option7", "Option8"},
     [](FrameInput& f) -> FarEndCondition& { return f.jointB.leftBeam.farEndCondition; }},
});

constexpr auto connectionOptions = std::to_array<std::pair<std::string_view, ConnectionCondition>>({
    {"Option16", ConnectionCondition::OneUpperBeam},
    {"Option17", ConnectionCondition::RemoveLastColumn},
    {"Option18", ConnectionCondition::OneLowerBeam},
    {"Option20", ConnectionCondition::Combined},
    {"Option19", ConnectionCondition::None},
});

enum class WrittenWhen { Always, JointAtB, JointCalculation };

// One result field, in the order of writing.
struct ResultField {
    std::string_view field;
    double (*value)(const FrameInput&, const FrameResult&);
    Rounding rounding;
    WrittenWhen when;
};

using In = const FrameInput&;
using Out = const FrameResult&;
constexpr Rounding cents = Rounding::TwoDecimals;
constexpr Rounding asIs = Rounding::AsIs;

// clang-format off
constexpr auto resultFields = std::to_array<ResultField>({
    {"Text22", [](In i, Out) { return workingLength(i.jointA.lowerColumn.length); }, cents,
     WrittenWhen::JointAtB},
    {"Text23", [](In i, Out) { return i.jointA.lowerColumn.inertia; }, cents, WrittenWhen::JointAtB},
    {"Text17", [](In, Out r) { return r.jointA.g; }, cents, WrittenWhen::Always},
    {"Text32", [](In, Out r) { return r.jointB.g; }, cents, WrittenWhen::Always},
    {"Text5", [](In, Out r) { return r.jointA.rightBeamFactor; }, asIs, WrittenWhen::Always},
    {"Text13", [](In, Out r) { return r.jointA.leftBeamFactor; }, asIs, WrittenWhen::Always},
    {"Text20", [](In, Out r) { return r.jointB.rightBeamFactor; }, asIs, WrittenWhen::JointAtB},
    {"Text27", [](In, Out r) { return r.jointB.leftBeamFactor; }, asIs, WrittenWhen::JointAtB},
    {"Text6", [](In, Out r) { return r.jointA.rightBeamStiffness; }, cents, WrittenWhen::Always},
    {"Text7", [](In, Out r) { return r.jointA.upperColumnStiffness; }, cents, WrittenWhen::Always},
    {"Text14", [](In, Out r) { return r.jointA.leftBeamStiffness; }, cents, WrittenWhen::Always},
    {"Text12", [](In, Out r) { return r.jointA.lowerColumnStiffness; }, cents, WrittenWhen::Always},
    {"Text21", [](In, Out r) { return r.jointB.rightBeamStiffness; }, cents, WrittenWhen::JointAtB},
    {"Text28", [](In, Out r) { return r.jointB.leftBeamStiffness; }, cents, WrittenWhen::JointAtB},
    {"Text31", [](In, Out r) { return r.jointB.lowerColumnStiffness; }, cents, WrittenWhen::JointAtB},
    {"Text24", [](In, Out r) { return r.jointB.upperColumnStiffness; }, cents, WrittenWhen::JointAtB},
    {"Text15", [](In, Out r) { return r.jointA.beamSum; }, cents, WrittenWhen::Always},
    {"Text16", [](In, Out r) { return r.jointA.columnSum; }, cents, WrittenWhen::Always},
    {"Text33", [](In, Out r) { return r.jointB.beamSum; }, cents, WrittenWhen::JointAtB},
    {"Text34", [](In, Out r) { return r.jointB.columnSum; }, cents, WrittenWhen::JointAtB},
    {"Text48", [](In, Out r) { return r.jointA.momentRatio; }, cents, WrittenWhen::JointCalculation},
    {"Text49", [](In, Out r) { return r.jointB.momentRatio; }, cents, WrittenWhen::JointCalculation},
    {"Text35", [](In, Out r) { return r.k; }, cents, WrittenWhen::Always},
});
// clang-format on

// K = 0 means the scan found no K up to 10: show that, never a K of 0.
const QString kNotFoundText = QStringLiteral(">10");

bool isWritten(WrittenWhen when, const FrameInput& input)
{
    switch (when) {
    case WrittenWhen::JointAtB:
        return input.baseCondition == BaseCondition::Continuous;
    case WrittenWhen::JointCalculation:
        return input.jointCalculation;
    case WrittenWhen::Always:
        break;
    }
    return true;
}

} // namespace

void Form1::runCalculation()
{
    // 1. Read every field and option; a number beyond the double range is rejected.
    FrameInput input;
    for (const NumberField& number : numberFields) {
        const double value = readNumber(field(number.field)->text());
        if (!std::isfinite(value)) {
            showInputError();
            return;
        }
        number.slot(input) = value;
    }
    for (const FarEndGroup& group : farEndGroups) {
        group.slot(input) = isSelected(group.options[2])   ? FarEndCondition::Fixed
                            : isSelected(group.options[1]) ? FarEndCondition::Simple
                                                           : FarEndCondition::Continuous;
    }
    input.baseCondition = isSelected("Option9")    ? BaseCondition::Fixed
                          : isSelected("Option10") ? BaseCondition::Simple
                                                   : BaseCondition::Continuous;
    for (const auto& [option, condition] : connectionOptions) {
        if (isSelected(option))
            input.connectionCondition = condition;
    }
    input.jointCalculation = static_cast<QAbstractButton*>(control("Check1"))->isChecked();
    input = withDesignColumnAtB(input);

    // 2. Check.
    if (!checkInput(input)) {
        showInputError();
        return;
    }

    // 3-5. Compute joint factors, moment ratios and K.
    FrameResult result = computeJointFactors(input);
    if (input.jointCalculation)
        computeMomentRatios(input, result);
    result.k = solveEffectiveLength(result.jointA.g, result.jointB.g);

    // A value past the double range would show as "inf" or "nan": reject it, write nothing.
    std::vector<std::pair<const ResultField*, double>> writes;
    for (const ResultField& row : resultFields) {
        if (!isWritten(row.when, input))
            continue;
        const double value = row.value(input, result);
        if (!std::isfinite(value)) {
            showInputError();
            return;
        }
        writes.emplace_back(&row, value);
    }
    for (const auto& [row, value] : writes) {
        const bool kNotFound = row->field == "Text35" && value == 0.0;
        field(row->field)->setText(kNotFound ? kNotFoundText : formatNumber(value, row->rounding));
    }
}

void Form1::showInputError()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Stavora"),
                    QStringLiteral("Error in input data..!"), QMessageBox::Ok, this);
    box.exec();
}

} // namespace stavora
