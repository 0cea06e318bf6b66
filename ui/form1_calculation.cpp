/*
 * Gathers what the window's controls hold into a Frame, passes it to the calculation and writes
 * the results back into their fields, or shows the input message when the frame is rejected.
 */
#include "form/option_groups.h"
#include "frame/text_calculation.h"
#include "ui/form1.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace stavora {

Frame Form1::currentFrame() const
{
    // A choice whose buttons are all unselected keeps the value set here, since the loop below
    // records selected buttons only.
    Frame frame = newWindowFrame();
    for (const FrameKey& key : frameKeys) {
        switch (key.kind) {
        case KeyKind::Text:
            frame.texts[keySlot(key)] = field(*key.control)->text();
            break;
        case KeyKind::Choice:
            for (const ChoiceButton& value : choiceButtons(key)) {
                if (isSelected(value.button))
                    frame.setChoice(key, value.name);
            }
            break;
        case KeyKind::CheckBox:
            frame.jointCalculation =
                static_cast<QAbstractButton*>(control(*key.control))->isChecked();
            break;
        case KeyKind::Document:
            frame.documents[keySlot(key)] = m_documents[keySlot(key)];
            break;
        }
    }
    return frame;
}

void Form1::runCalculation()
{
    calculateAsClicked();
}

bool Form1::calculateAsClicked()
{
    const FrameOutcome outcome = calculate(currentFrame());
    // A rejected frame returns before any field is written, so the results of an earlier run stay
    // in view.
    if (!outcome.accepted()) {
        showInputError();
        return false;
    }
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        // A result without a value leaves its field's text as it was.
        if (outcome.results[i])
            field(resultKeys[i].field)->setText(*outcome.results[i]);
    }
    return true;
}

void Form1::showInputError()
{
    showWindowMessage(this, toQString(inputErrorText));
}

} // namespace stavora
