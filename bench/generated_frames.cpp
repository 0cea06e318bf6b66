/*
 * Generates the header and the random rows of a frame CSV from the one table of frame keys, so a
 * key added there appears in both. Header and row walk the same filtered key list, which keeps
 * every cell under its own name. A row is drawn cell by cell according to the kind of key, while
 * the foot and framing variant are remembered; these then decide which combination is replaced and
 * which cells are blanked before the row is appended.
 */
#include "bench/generated_frames.h"

#include "frame/frame.h"
#include "frame/frame_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace stavora::bench {
namespace {

// A number as a person types it: a whole number, or with the given decimals.
std::string typed(double value, int decimals)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    // The text ends where to_chars stopped; the rest of the buffer is still zeros and must not get
    // into the string.
    return std::string(text.data(), end);
}

double between(std::mt19937_64& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

bool chance(std::mt19937_64& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

template <typename Choice, std::size_t n>
std::string_view pick(std::mt19937_64& random, const std::array<ChoiceName<Choice>, n>& names,
                      std::array<double, n> weights)
{
    // The weights are relative chances by position in the name table: {0.7, 0.15, 0.15} gives its
    // first name in about seven draws of ten.
    std::discrete_distribution<std::size_t> which(weights.begin(), weights.end());
    return names[which(random)].name;
}

// The keys a row gives, in the header's order after the mark: every key but the document's.
const std::vector<const FrameKey*>& rowKeys()
{
    // Built on the first call and kept for the whole run, so rows do not filter the table again.
    // The list holds pointers into frameKeys, not copies.
    static const std::vector<const FrameKey*> keys = [] {
        std::vector<const FrameKey*> found;
        for (const FrameKey& key : frameKeys) {
            if (key.kind != KeyKind::Document)
                found.push_back(&key);
        }
        return found;
    }();
    return keys;
}

// A cell a user types for a text key.
std::string typedText(std::mt19937_64& random, std::string_view key)
{
    // The key's text alone decides the range: a name containing "Column" gets the column's range,
    // and every other length or inertia the beam's. Keys with none of the four endings fall
    // through to the last line.
    const bool column = key.find("Column") != std::string_view::npos;
    if (key.ends_with(".length"))
        return typed(column ? between(random, 250, 600) : between(random, 300, 1200),
                     chance(random, 0.7) ? 0 : 1);
    if (key.ends_with(".inertia"))
        return typed(column ? between(random, 3000, 60000) : between(random, 1900, 92000), 0);
    if (key.ends_with(".plasticModulus"))
        return typed(between(random, 200, 3500), chance(random, 0.5) ? 0 : 1);
    // Two decimals are always written, so a draw of 0.2 becomes 0.20.
    if (key.ends_with(".axialRatio"))
        return typed(between(random, 0.05, 0.6), 2);
    return chance(random, 0.5) ? "2400" : "3600";
}

} // namespace

std::string frameCsvHeader()
{
    std::string header = "mark";
    for (const FrameKey* key : rowKeys())
        header.append(",").append(key->key);
    header.append("\r\n");
    return header;
}

void appendFrameCsvRow(std::string& out, std::mt19937_64& random, std::uint64_t index)
{
    const std::vector<const FrameKey*>& keys = rowKeys();
    std::vector<std::string> cells(keys.size());
    // Returns a reference, so that a cell can be assigned by its key's name wherever the table
    // places it.
    const auto cellOf = [&](std::string_view name) -> std::string& {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i]->key == name)
                return cells[i];
        }
        return cells.front();
    };
    BaseCondition foot = BaseCondition::Continuous;
    ConnectionCondition variant = ConnectionCondition::None;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const FrameKey& key = *keys[i];
        switch (key.kind) {
        case KeyKind::Text:
            cells[i] = typedText(random, key.key);
            break;
        case KeyKind::CheckBox:
            cells[i] = chance(random, 0.7) ? "true" : "false";
            break;
        case KeyKind::Choice:
            if (key.group == ChoiceGroup::FarEnd) {
                cells[i] = pick(random, farEndNames, {0.7, 0.15, 0.15});
            } else if (key.group == ChoiceGroup::Foot) {
                cells[i] = pick(random, baseNames, {0.6, 0.2, 0.2});
                // pick gives only the name, while the checks after the loop need the enum value,
                // so the name is looked up again in the same table.
                foot = choiceFromName(baseNames, cells[i]).value();
            } else {
                cells[i] = pick(random, connectionNames, {0.1, 0.1, 0.1, 0.1, 0.6});
                variant = choiceFromName(connectionNames, cells[i]).value();
            }
            break;
        case KeyKind::Document:
            break;
        }
    }
    // Copied only once every cell is drawn, since either key may come first in the table.
    cellOf(mirrorAxialRatioKey) = cellOf(mirroredAxialRatioKey);
    // No window reaches oneLowerBeam at a column foot, and files may not hold it.
    if (foot != BaseCondition::Continuous && variant == ConnectionCondition::OneLowerBeam) {
        // Both the enum and the cell change, and before the clearing below, so that the cells are
        // blanked for the variant the row really states.
        variant = ConnectionCondition::None;
        cellOf("connectionCondition") = choiceName(connectionNames, variant);
    }

    // What the window would show as 0 is left 0 or empty, as a user's sheet leaves it.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A cell ruled out by both the foot and the variant is still rewritten only once.
        if (keys[i]->clearedBy.contains(foot) || keys[i]->clearedBy.contains(variant))
            cells[i] = chance(random, 0.5) ? "0" : "";
    }
    // Picks among the first fourteen cells by position, so the order of the key table decides
    // which values can go missing. The list must hold at least fourteen keys.
    if (chance(random, 0.02))
        cells[std::uniform_int_distribution<std::size_t>(0, 13)(random)] =
            chance(random, 0.5) ? "0" : "";

    out.append("C").append(std::to_string(index));
    for (const std::string& cell : cells) {
        out.push_back(',');
        appendCsvCell(out, cell);
    }
    out.append("\r\n");
}

} // namespace stavora::bench
