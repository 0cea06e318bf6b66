#pragma once

#include "engine/records.h"
#include "form/control_name.h"

#include <array>
#include <cstddef>

// The option groups as data: each button, the value it stands for and what the frame diagram
// shows for it. The window's handlers, the frame keys and the sheet's diagram all read these.
namespace stavora::options {

template <typename Choice> struct Option {
    ControlName button;
    Choice value;
};

// A beam's far end: its frame, the two symbols at the beam's end and the three buttons.
struct FarEndGroup {
    ControlName frame;
    ControlName fixedImage;
    ControlName simpleImage;
    std::array<Option<FarEndCondition>, 3> buttons;
};

// Joint A's right and left beam, then joint B's.
inline constexpr auto farEndGroups = std::to_array<FarEndGroup>({
    {"Frame1",
     "Image3",
     "Image4",
     {{{"Option12", FarEndCondition::Continuous},
       {"Option1", FarEndCondition::Simple},
       {"Option2", FarEndCondition::Fixed}}}},
    {"Frame2",
     "Image5",
     "Image6",
     {{{"Option13", FarEndCondition::Continuous},
       {"Option3", FarEndCondition::Simple},
       {"Option4", FarEndCondition::Fixed}}}},
    {"Frame3",
     "Image7",
     "Image8",
     {{{"Option14", FarEndCondition::Continuous},
       {"Option5", FarEndCondition::Simple},
       {"Option6", FarEndCondition::Fixed}}}},
    {"Frame4",
     "Image9",
     "Image10",
     {{{"Option15", FarEndCondition::Continuous},
       {"Option7", FarEndCondition::Simple},
       {"Option8", FarEndCondition::Fixed}}}},
});

// The column foot: its frame, the symbols under the design column, joint B's beam line and the
// masking line over the column below it, and the three buttons.
struct FootGroup {
    ControlName frame;
    ControlName fixedImage;
    ControlName simpleImage;
    ControlName jointBeams;  // shown only while joint B is a joint
    ControlName maskBelow;   // shown only at a column foot
    ControlName momentRatio; // joint B's MPc/MPb, enabled only while joint B is a joint
    ControlName momentCaption;
    std::array<Option<BaseCondition>, 3> buttons;
};

inline constexpr FootGroup foot{"Frame5",
                                "Image1",
                                "Image2",
                                "Line13",
                                "Line14",
                                "Text49",
                                "Label65",
                                {{{"Option11", BaseCondition::Continuous},
                                  {"Option10", BaseCondition::Simple},
                                  {"Option9", BaseCondition::Fixed}}}};

// A framing variant's button, its value and the masking lines it shows in the diagram.
struct ConnectionConditionOption {
    ControlName button;
    ConnectionCondition value;
    bool masksLeftBeamA = false;   // Line15
    bool masksUpperColumn = false; // Line16
    bool masksLeftBeamB = false;   // Line17
    bool enablesCopyCommands = false;
};

inline constexpr ControlName connectionFrame = "Frame6";

// Top to bottom in their frame.
inline constexpr auto connectionConditionOptions = std::to_array<ConnectionConditionOption>({
    {.button = "Option16", .value = ConnectionCondition::OneUpperBeam, .masksLeftBeamA = true},
    {.button = "Option17",
     .value = ConnectionCondition::RemoveLastColumn,
     .masksUpperColumn = true},
    {.button = "Option18", .value = ConnectionCondition::OneLowerBeam, .masksLeftBeamB = true},
    {.button = "Option20",
     .value = ConnectionCondition::Combined,
     .masksLeftBeamA = true,
     .masksUpperColumn = true},
    {.button = "Option19", .value = ConnectionCondition::None, .enablesCopyCommands = true},
});

// The masking lines of the framing variants, each with the flag that shows it.
struct VariantMask {
    ControlName line;
    bool ConnectionConditionOption::*shown;
};

inline constexpr auto variantMasks = std::to_array<VariantMask>({
    {"Line15", &ConnectionConditionOption::masksLeftBeamA},
    {"Line16", &ConnectionConditionOption::masksUpperColumn},
    {"Line17", &ConnectionConditionOption::masksLeftBeamB},
});

// The check box of the joint calculation, and the copy field it switches besides the frame keys'
// fields that only the joint calculation reads.
inline constexpr ControlName jointCalculationBox = "Check1";
inline constexpr ControlName jointCalculationCopyField = "Text44";

// The copy commands, which the column foot and the framing variant None enable again.
inline constexpr auto copyCommands = std::to_array<ControlName>({"Command2", "Command3"});

// The button of a value in a group's table.
template <typename Choice, std::size_t n>
constexpr ControlName buttonFor(const std::array<Option<Choice>, n>& buttons, Choice value)
{
    for (const Option<Choice>& row : buttons) {
        if (row.value == value)
            return row.button;
    }
    return buttons.front().button;
}

constexpr const ConnectionConditionOption& optionFor(ConnectionCondition value)
{
    for (const ConnectionConditionOption& row : connectionConditionOptions) {
        if (row.value == value)
            return row;
    }
    return connectionConditionOptions.back();
}

constexpr ControlName buttonFor(ConnectionCondition value)
{
    return optionFor(value).button;
}

} // namespace stavora::options
