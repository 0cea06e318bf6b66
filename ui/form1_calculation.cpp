#include "frame/frame_calculation.h"
#include "ui/form1.h"
#include "ui/option_groups.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace stavora {
namespace {

// The value of the selected button of a group; the first one's when none is selected.
template <typename Choice, std::size_t n, typename IsSelected>
Choice selectedValue(const std::array<options::Option<Choice>, n>& buttons, IsSelected isSelected)
{
    for (const options::Option<Choice>& row : buttons) {
        if (isSelected(row.button))
            return row.value;
    }
    return buttons.front().value;
}

} // namespace

Frame Form1::currentFrame() const
{
    const auto selected = [this](ControlName option) { return isSelected(option); };
    Frame frame;
    for (std::size_t i = 0; i < textKeyCount; ++i)
        frame.texts[i] = field(options::textFields[i])->text();
    for (std::size_t i = 0; i < options::farEndGroups.size(); ++i)
        frame.farEnds[i] = selectedValue(options::farEndGroups[i].buttons, selected);
    frame.baseCondition = selectedValue(options::footButtons, selected);
    frame.connectionCondition = ConnectionCondition::None;
    for (const options::ConnectionVariant& variant : options::connectionVariants) {
        if (isSelected(variant.button))
            frame.connectionCondition = variant.value;
    }
    frame.jointCalculation = static_cast<QAbstractButton*>(control("Check1"))->isChecked();
    return frame;
}

void Form1::runCalculation()
{
    calculateAsClicked();
}

bool Form1::calculateAsClicked()
{
    const FrameOutcome outcome = calculate(currentFrame());
    if (!outcome.accepted()) {
        showInputError();
        return false;
    }
    static constexpr auto resultFields = [] {
        std::array<std::string_view, resultKeyCount> names{};
        for (std::size_t i = 0; i < resultKeyCount; ++i)
            names[i] = resultKeys[i].field;
        return names;
    }();
    constexpr auto& fields = controlNames<resultFields>;
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (outcome.results[i])
            field(fields[i])->setText(*outcome.results[i]);
    }
    return true;
}

void Form1::showInputError()
{
    showWindowMessage(this, toQString(inputErrorText));
}

} // namespace stavora
