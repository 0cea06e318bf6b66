#pragma once

#include "engine/records.h"
#include "frame/frame.h"
#include "ui/control_name.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace stavora {

class Form2;
struct CopyStep;
namespace options {
struct ConnectionVariant;
}

// The main window: every input and result field, the option frames, the frame diagram and
// the four commands. All state lives in its controls; handlers keep nothing between runs.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Click of "Calculate...": read, check, compute, write the results and K.
    void runCalculation();

    // The texts, choices and check box the window holds now.
    Frame currentFrame() const;

private:
    using Names = std::initializer_list<ControlName>;

    void createControls();
    void connectHandlers();
    void applyTabOrder();
    // Runs handler whenever the option button becomes selected, by the user or by code.
    void onSelected(ControlName option, std::function<void()> handler);

    void showFarEnd(ControlName fixedImage, ControlName simpleImage, FarEndCondition condition);
    void selectColumnFoot(BaseCondition foot);
    void selectConnection(const options::ConnectionVariant& variant);
    void copyAllSame();
    void copySideSame();
    void copyMembers(std::span<const CopyStep> steps);
    void mirrorAxialRatio();
    void switchJointCalculation();
    void showAbout();
    void showInputError();

    QWidget* control(ControlName name) const;
    QLineEdit* field(ControlName name) const;
    QRadioButton* optionButton(ControlName name) const;
    bool isSelected(ControlName option) const;
    // Selecting an already selected button changes nothing and runs no handler.
    void select(ControlName option);
    void setControlsEnabled(Names names, bool enabled);
    void setControlsShown(Names names, bool shown);
    // Sets each input key's field to text, in the order given.
    void setKeyTexts(std::span<const std::string_view> keys, const QString& text);

    std::vector<QWidget*> m_controls; // in the order of the layout table
    QPointer<Form2> m_about;
};

} // namespace stavora
