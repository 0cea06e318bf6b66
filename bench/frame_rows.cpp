/*
 * Builds random CSV rows of frame input under a matching header. Header and row have to agree on
 * one order: the mark, the text keys, the far-end keys, then the foot, the framing variant and the
 * joint calculation flag. A row is first filled completely, then made consistent by blanking what
 * the drawn foot and variant rule out, and written to the output last. The caller's generator is
 * the only state carried from one row to the next.
 */
#include "bench/frame_rows.h"

#include "frame/frame.h"
#include "frame/frame_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace stavora::bench {
namespace {

// A number as a person types it: a whole number, or with the given decimals.
std::string typed(double value, int decimals)
{
    std::array<char, 32> text{};
    // The longest texts asked for here, such as 1200.0 or 92000, are far below 32 characters, so
    // the error code is not read. The end pointer is needed because to_chars writes no terminator.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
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
    // Weights pair with names by position, so reordering a name table changes which choice is
    // common. A weight list shorter than the table is filled up with zeros, and those names would
    // never be drawn.
    std::discrete_distribution<std::size_t> which(weights.begin(), weights.end());
    return names[which(random)].name;
}

// The columns after the mark, in the header's order.
constexpr std::size_t farEndColumn = textKeyCount;
// Each offset builds on the one before, so a key added to a table shifts the later columns by
// itself. The offsets leave out the mark, which has no cell.
constexpr std::size_t baseColumn = farEndColumn + farEndKeys.size();
constexpr std::size_t connectionColumn = baseColumn + 1;
constexpr std::size_t checkColumn = connectionColumn + 1;
constexpr std::size_t columnCount = checkColumn + 1;

} // namespace

std::string frameCsvHeader()
{
    std::string header = "mark";
    for (const TextKey& key : textKeys)
        header.append(",").append(key.key);
    for (const FarEndKey& key : farEndKeys)
        header.append(",").append(key.key);
    header.append(",").append(baseConditionKey);
    header.append(",").append(connectionConditionKey);
    header.append(",").append(jointCalculationKey);
    header.append("\r\n");
    return header;
}

void appendFrameCsvRow(std::string& out, std::mt19937_64& random, std::uint64_t index)
{
    std::array<std::string, columnCount> cells;
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        const std::string_view key = textKeys[i].key;
        const bool column = key.find("Column") != std::string_view::npos;
        if (key.ends_with(".length"))
            cells[i] = typed(column ? between(random, 250, 600) : between(random, 300, 1200),
                             chance(random, 0.7) ? 0 : 1);
        else if (key.ends_with(".inertia"))
            cells[i] =
                typed(column ? between(random, 3000, 60000) : between(random, 1900, 92000), 0);
        else if (key.ends_with(".plasticModulus"))
            cells[i] = typed(between(random, 200, 3500), chance(random, 0.5) ? 0 : 1);
        else if (key.ends_with(".axialRatio"))
            cells[i] = typed(between(random, 0.05, 0.6), 2);
        else
            cells[i] = chance(random, 0.5) ? "2400" : "3600";
    }
    // Both keys stand for one value, so the ratio drawn for the mirror key is overwritten. This
    // comes before the clearing below, which may still blank either cell.
    cells[textKeyIndex(mirrorAxialRatioKey).value()] =
        cells[textKeyIndex(mirroredAxialRatioKey).value()];
    for (std::size_t i = 0; i < farEndKeys.size(); ++i)
        cells[farEndColumn + i] = pick(random, farEndNames, {0.7, 0.15, 0.15});
    const std::string_view base = pick(random, baseNames, {0.6, 0.2, 0.2});
    const std::string_view connection = pick(random, connectionNames, {0.1, 0.1, 0.1, 0.1, 0.6});
    cells[baseColumn] = base;
    cells[connectionColumn] = connection;
    cells[checkColumn] = chance(random, 0.7) ? "true" : "false";

    // What the window would show as 0 is left 0 or empty, as a user's sheet leaves it.
    const auto leaveOut = [&](std::string_view key) {
        // Every call flips its own coin, so one row can hold both forms.
        cells[textKeyIndex(key).value()] = chance(random, 0.5) ? "0" : "";
    };
    if (base != "continuous")
        std::for_each(footClearedKeys.begin(), footClearedKeys.end(), leaveOut);
    const ConnectionCondition variant = choiceFromName(connectionNames, connection).value();
    for (const std::string_view key : clearedKeys(variant))
        leaveOut(key);
    // About one row in fifty loses one of the first fourteen text keys (0 to 13, both ends
    // included). If the foot or variant already cleared that cell, it is just written again as 0
    // or empty.
    if (chance(random, 0.02))
        leaveOut(textKeys[std::uniform_int_distribution<std::size_t>(0, 13)(random)].key);

    out.append("C").append(std::to_string(index));
    for (const std::string& cell : cells) {
        out.push_back(',');
        appendCsvCell(out, cell);
    }
    out.append("\r\n");
}

} // namespace stavora::bench
