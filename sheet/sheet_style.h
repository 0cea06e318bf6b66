#pragma once

#include <string_view>

// The sheet's fonts: the one place to switch them. The Persian family is the one the window
// uses for its Persian captions; the Latin family covers the English text and the numbers.
namespace stavora::sheet {

inline constexpr std::string_view persianFamily = "Noto Kufi Arabic";
inline constexpr std::string_view latinFamily = "Liberation Sans";

} // namespace stavora::sheet
