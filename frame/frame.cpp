#include "frame/frame.h"

#include <vector>

namespace stavora {

std::optional<std::size_t> textKeyIndex(std::string_view key)
{
    for (std::size_t i = 0; i < textKeys.size(); ++i) {
        if (textKeys[i].key == key)
            return i;
    }
    return std::nullopt;
}

QString& Frame::text(std::string_view key)
{
    return texts[textKeyIndex(key).value()];
}

const QString& Frame::text(std::string_view key) const
{
    return texts[textKeyIndex(key).value()];
}

Frame newWindowFrame()
{
    static const Frame made = [] {
        Frame frame;
        for (const std::string_view key :
             {"jointA.upperColumn.axialRatio", "jointA.lowerColumn.axialRatio",
              "jointB.upperColumn.axialRatio", "jointB.lowerColumn.axialRatio"})
            frame.text(key) = QStringLiteral("0.2");
        frame.text("yieldStress") = QStringLiteral("2400");
        return frame;
    }();
    return made;
}

namespace {

// The positions in textKeys of the texts a column foot and each framing variant set to "0",
// looked up once: opening a frame runs for every row of a CSV file.
struct ClearedPositions {
    std::vector<std::size_t> foot;
    std::array<std::vector<std::size_t>, variantClearings.size()> variants;
};

const ClearedPositions& clearedPositions()
{
    static const ClearedPositions positions = [] {
        ClearedPositions found;
        for (const std::string_view key : footClearedKeys)
            found.foot.push_back(textKeyIndex(key).value());
        for (std::size_t i = 0; i < variantClearings.size(); ++i) {
            for (const std::string_view key : variantClearings[i].cleared())
                found.variants[i].push_back(textKeyIndex(key).value());
        }
        return found;
    }();
    return positions;
}

const std::vector<std::size_t>& clearedPositions(ConnectionCondition condition)
{
    std::size_t row = 0;
    while (row + 1 < variantClearings.size() && variantClearings[row].condition != condition)
        ++row;
    return clearedPositions().variants[row];
}

} // namespace

FramePatch patchOf(const Frame& frame)
{
    FramePatch patch;
    for (std::size_t i = 0; i < textKeyCount; ++i)
        patch.texts[i] = frame.texts[i];
    for (std::size_t i = 0; i < frame.farEnds.size(); ++i)
        patch.farEnds[i] = frame.farEnds[i];
    patch.baseCondition = frame.baseCondition;
    patch.connectionCondition = frame.connectionCondition;
    patch.jointCalculation = frame.jointCalculation;
    return patch;
}

Frame openedFrame(const FramePatch& patch)
{
    Frame frame = newWindowFrame();
    const QString zero = QStringLiteral("0");
    if (patch.baseCondition) {
        frame.baseCondition = *patch.baseCondition;
        if (frame.baseCondition != BaseCondition::Continuous) {
            for (const std::size_t i : clearedPositions().foot)
                frame.texts[i] = zero;
        }
    }
    if (patch.connectionCondition) {
        frame.connectionCondition = *patch.connectionCondition;
        for (const std::size_t i : clearedPositions(frame.connectionCondition))
            frame.texts[i] = zero;
    }
    for (std::size_t i = 0; i < frame.farEnds.size(); ++i) {
        if (patch.farEnds[i])
            frame.farEnds[i] = *patch.farEnds[i];
    }
    if (patch.jointCalculation)
        frame.jointCalculation = *patch.jointCalculation;
    static const std::size_t mirrored = textKeyIndex(mirroredAxialRatioKey).value();
    static const std::size_t mirror = textKeyIndex(mirrorAxialRatioKey).value();
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        if (!patch.texts[i])
            continue;
        frame.texts[i] = *patch.texts[i];
        if (i == mirrored)
            frame.texts[mirror] = *patch.texts[i];
    }
    return frame;
}

} // namespace stavora
