#pragma once

#include "frame/frame_file.h"
#include "tests/support/printers.h"

#include <ostream>

// GoogleTest shows frames, patches and documents key by key, never as raw bytes.
namespace stavora {

namespace detail {
template <typename Choice, std::size_t n>
void printChoice(std::ostream* out, std::string_view key,
                 const std::array<ChoiceName<Choice>, n>& names, const std::optional<Choice>& value)
{
    if (value)
        *out << ' ' << key << '=' << choiceName(names, *value);
}
} // namespace detail

inline void PrintTo(const FramePatch& patch, std::ostream* out)
{
    *out << '{';
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        if (patch.texts[i])
            *out << ' ' << textKeys[i].key << "=\"" << patch.texts[i]->toStdString() << '"';
    }
    for (std::size_t i = 0; i < farEndKeys.size(); ++i)
        detail::printChoice(out, farEndKeys[i].key, farEndNames, patch.farEnds[i]);
    detail::printChoice(out, baseConditionKey, baseNames, patch.baseCondition);
    detail::printChoice(out, connectionConditionKey, connectionNames, patch.connectionCondition);
    if (patch.jointCalculation)
        *out << ' ' << jointCalculationKey << '=' << (*patch.jointCalculation ? "true" : "false");
    *out << " }";
}

inline void PrintTo(const Frame& frame, std::ostream* out)
{
    PrintTo(patchOf(frame), out);
}

inline void PrintTo(const FrameDocument& document, std::ostream* out)
{
    *out << "title=\"" << document.title.toStdString() << "\" note=\""
         << document.note.toStdString() << "\" frame=";
    PrintTo(document.frame, out);
}

} // namespace stavora
