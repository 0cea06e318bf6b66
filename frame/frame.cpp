#include "frame/frame.h"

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
    Frame frame;
    for (const std::string_view key :
         {"jointA.upperColumn.axialRatio", "jointA.lowerColumn.axialRatio",
          "jointB.upperColumn.axialRatio", "jointB.lowerColumn.axialRatio"})
        frame.text(key) = QStringLiteral("0.2");
    frame.text("yieldStress") = QStringLiteral("2400");
    return frame;
}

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
            for (const std::string_view key : footClearedKeys)
                frame.text(key) = zero;
        }
    }
    if (patch.connectionCondition) {
        frame.connectionCondition = *patch.connectionCondition;
        for (const std::string_view key : clearedKeys(frame.connectionCondition))
            frame.text(key) = zero;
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
