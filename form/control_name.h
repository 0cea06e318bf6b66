#pragma once

#include "form/form1_layout.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace stavora {

// The row of the layout table that holds a control of this name; empty when none does.
constexpr std::optional<std::size_t> findControl(std::string_view name)
{
    for (std::size_t i = 0; i < layout::controls.size(); ++i) {
        if (layout::controls[i].name == name)
            return i;
    }
    return std::nullopt;
}

// A control of the main window's layout table, looked up when compiling: a name the table does
// not hold fails the build.
class ControlName {
public:
    consteval ControlName(std::string_view name) : m_index(indexOf(name)) {}
    consteval ControlName(const char* name) : m_index(indexOf(name)) {}

    constexpr std::size_t index() const noexcept { return m_index; }
    constexpr std::string_view name() const noexcept { return layout::controls[m_index].name; }
    constexpr bool operator==(const ControlName&) const = default;

private:
    static consteval std::size_t indexOf(std::string_view name)
    {
        if (const std::optional<std::size_t> found = findControl(name))
            return *found;
        throw "the layout table has no control of this name";
    }

    std::size_t m_index;
};

namespace detail {
template <const auto& names, std::size_t... i>
consteval auto controlNames(std::index_sequence<i...>)
{
    return std::array<ControlName, sizeof...(i)>{ControlName(names[i])...};
}
} // namespace detail

// A table of control names, each checked when compiling.
template <const auto& names>
inline constexpr auto
    controlNames = detail::controlNames<names>(std::make_index_sequence<std::size(names)>());

} // namespace stavora
