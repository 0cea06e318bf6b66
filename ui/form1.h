#pragma once

#include "engine/records.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

class QLineEdit;
class QRadioButton;

namespace stavora {

class Form2;
struct ConnectionVariant;
struct CopyStep;

// The main window: every input and result field, the option frames, the frame diagram and
// the four commands. All state lives in its controls; handlers keep nothing between runs.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Click of "Calculate...": read, check, compute, write the results and K.
    void runCalculation();

private:
    using Names = std::initializer_list<std::string_view>;

    void createControls();
    void connectHandlers();
    void applyTabOrder();
    // Runs handler whenever the option button becomes selected, by the user or by code.
    void onSelected(std::string_view optionName, std::function<void()> handler);

    void showFarEnd(std::string_view fixedImage, std::string_view simpleImage,
                    FarEndCondition condition);
    void selectColumnFoot(BaseCondition foot);
    void selectConnection(const ConnectionVariant& variant);
    void copyAllSame();
    void copySideSame();
    void copyMembers(std::span<const CopyStep> steps);
    void mirrorAxialRatio();
    void switchJointCalculation();
    void showAbout();
    void showInputError();

    QWidget* control(std::string_view name) const;
    QLineEdit* field(std::string_view name) const;
    QRadioButton* optionButton(std::string_view name) const;
    bool isSelected(std::string_view optionName) const;
    // Selecting an already selected button changes nothing and runs no handler.
    void select(std::string_view optionName);
    void setControlsEnabled(Names names, bool enabled);
    void setControlsShown(Names names, bool shown);
    void setFieldTexts(Names names, const QString& text);

    QHash<QString, QWidget*> m_controls;
    QPointer<Form2> m_about;
};

} // namespace stavora
