#pragma once

#include "engine/records.h"
#include "frame/frame.h"
#include "ui/control_name.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

// The option groups as data: each button, the value it stands for and what the diagram shows.
// The handlers and the reading of a frame both use these tables.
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

// In the order of farEndKeys.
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
static_assert(farEndGroups.size() == farEndKeys.size());

// The column foot: the symbols under the design column and the three buttons.
inline constexpr ControlName footFixedImage = "Image1";
inline constexpr ControlName footSimpleImage = "Image2";
inline constexpr auto footButtons = std::to_array<Option<BaseCondition>>({
    {"Option11", BaseCondition::Continuous},
    {"Option10", BaseCondition::Simple},
    {"Option9", BaseCondition::Fixed},
});

// A framing variant: what it takes away from the diagram and what its handler does besides.
struct ConnectionVariant {
    ControlName button;
    ConnectionCondition value;
    bool removesLeftBeamA = false;   // masked by Line15, fields disabled, far end locked
    bool removesUpperColumn = false; // masked by Line16, fields disabled
    bool removesLeftBeamB = false;   // masked by Line17, fields disabled, far end locked
    bool resetsLeftEndB = false;     // selects Option15 and sets Frame4
    bool enablesCopyCommands = false;
};

inline constexpr auto connectionVariants = std::to_array<ConnectionVariant>({
    {.button = "Option16", .value = ConnectionCondition::OneUpperBeam, .removesLeftBeamA = true},
    {.button = "Option17",
     .value = ConnectionCondition::RemoveLastColumn,
     .removesUpperColumn = true},
    {.button = "Option18",
     .value = ConnectionCondition::OneLowerBeam,
     .removesLeftBeamB = true,
     .resetsLeftEndB = true},
    {.button = "Option19",
     .value = ConnectionCondition::None,
     .resetsLeftEndB = true,
     .enablesCopyCommands = true},
    {.button = "Option20",
     .value = ConnectionCondition::Combined,
     .removesLeftBeamA = true,
     .removesUpperColumn = true},
});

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

constexpr ControlName buttonFor(ConnectionCondition value)
{
    for (const ConnectionVariant& row : connectionVariants) {
        if (row.value == value)
            return row.button;
    }
    return connectionVariants.back().button;
}

namespace detail {
template <std::size_t... i> consteval auto textFields(std::index_sequence<i...>)
{
    return std::array<ControlName, sizeof...(i)>{ControlName(textKeys[i].field)...};
}
} // namespace detail

// The text box of each input key, in the order of textKeys.
inline constexpr auto textFields = detail::textFields(std::make_index_sequence<textKeyCount>());

// True when every key names an input field.
constexpr bool allTextKeys(std::span<const std::string_view> keys)
{
    for (const std::string_view key : keys) {
        bool found = false;
        for (const TextKey& row : textKeys)
            found = found || row.key == key;
        if (!found)
            return false;
    }
    return true;
}
static_assert(allTextKeys(footClearedKeys));
static_assert([] {
    for (const VariantClearing& row : variantClearings) {
        if (!allTextKeys(row.cleared()))
            return false;
    }
    return true;
}());

} // namespace stavora::options
