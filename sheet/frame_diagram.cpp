/*
 * Builds the frame diagram from the window's own control layout, so that positions, captions and
 * bitmaps come from the layout table and only the choices and result texts come from the
 * calculation. frameDiagram cuts the column and the two beam lines into seven members, gathers the
 * masks that the foot condition and the connection variant call for, and intersects each member
 * with each mask to find what is taken away. Symbols, texts and the visible area follow. Nothing
 * is kept between calls.
 */
#include "sheet/frame_diagram.h"

#include "form/control_name.h"
#include "form/option_groups.h"

#include <algorithm>

namespace stavora::sheet {
namespace {

const layout::ControlSpec& controlSpec(ControlName name)
{
    return layout::controls[name.index()];
}

QLineF lineOf(ControlName name)
{
    // For a line control the width and height fields hold the x and y of its second end, not an
    // extent; rectOf reads the same fields as a size.
    const layout::TwipRect& ends = controlSpec(name).place;
    return {static_cast<double>(ends.left), static_cast<double>(ends.top),
            static_cast<double>(ends.width), static_cast<double>(ends.height)};
}

QRectF rectOf(ControlName name)
{
    const layout::TwipRect& place = controlSpec(name).place;
    return {static_cast<double>(place.left), static_cast<double>(place.top),
            static_cast<double>(place.width), static_cast<double>(place.height)};
}

// The stretch two lines on one axis share; empty when they do not overlap.
std::optional<QLineF> overlap(const QLineF& member, const QLineF& mask)
{
    // Both lines must be horizontal or vertical: a slanting one would pass as horizontal and be
    // judged by its first y alone. Exact comparison works because the coordinates are copied from
    // the layout, not computed.
    const bool vertical = member.x1() == member.x2();
    if (vertical != (mask.x1() == mask.x2()))
        return std::nullopt;
    if (vertical ? member.x1() != mask.x1() : member.y1() != mask.y1())
        return std::nullopt;
    // Sorts the ends, since a line may be laid out in either direction.
    const auto span = [vertical](const QLineF& line) {
        const double a = vertical ? line.y1() : line.x1();
        const double b = vertical ? line.y2() : line.x2();
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    const auto [memberLow, memberHigh] = span(member);
    const auto [maskLow, maskHigh] = span(mask);
    const double low = std::max(memberLow, maskLow);
    const double high = std::min(memberHigh, maskHigh);
    // Lines that only touch share nothing, so a mask ending at a joint leaves the next member
    // alone: 0 to 100 against 100 to 200 gives low = high = 100, while 60 to 200 gives the stretch
    // 60 to 100.
    if (!(low < high))
        return std::nullopt;
    return vertical ? QLineF(member.x1(), low, member.x1(), high)
                    : QLineF(low, member.y1(), high, member.y1());
}

std::optional<QString> resultText(const FrameOutcome& outcome, ControlName field)
{
    // resultKeys and outcome.results run in parallel, so the index of the key is the index of its
    // text.
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (resultKeys[i].field == field)
            return outcome.results[i];
    }
    return std::nullopt;
}

} // namespace

FrameDiagram frameDiagram(const Frame& frame, const FrameOutcome& outcome)
{
    FrameDiagram diagram;
    const bool joint = frame.baseCondition == BaseCondition::Continuous;
    const options::ConnectionConditionOption& variant =
        options::optionFor(frame.connectionCondition);
    const options::FootGroup& foot = options::foot;

    // The column runs through both joints; each beam line meets it at its joint.
    const QLineF column = lineOf("Line11");
    diagram.memberWidth = controlSpec("Line11").lineWidth * layout::twipsPerPixel;
    const QLineF beamsA = lineOf("Line12");
    const QLineF beamsB = lineOf(foot.jointBeams);
    const double x = column.x1();
    // The order must follow DiagramMember, whose values index this array.
    diagram.members = {
        QLineF(x, column.y1(), x, beamsA.y1()),
        QLineF(x, beamsA.y1(), x, beamsB.y1()),
        QLineF(x, beamsB.y1(), x, column.y2()),
        QLineF(beamsA.x1(), beamsA.y1(), x, beamsA.y1()),
        QLineF(x, beamsA.y1(), beamsA.x2(), beamsA.y1()),
        QLineF(beamsB.x1(), beamsB.y1(), x, beamsB.y1()),
        QLineF(x, beamsB.y1(), beamsB.x2(), beamsB.y1()),
    };

    // A column foot hides joint B's beam line and masks the column below; a variant masks.
    std::vector<QLineF> masks;
    if (!joint) {
        // Serving as its own mask, joint B's beam line covers both of its members from end to end.
        masks.push_back(beamsB);
        masks.push_back(lineOf(foot.maskBelow));
    }
    for (const options::VariantMask& mask : options::variantMasks) {
        if (variant.*mask.shown)
            masks.push_back(lineOf(mask.line));
    }

    // A mask across a joint is cut into one stretch per member, and a partial overlap is enough to
    // flag the member as removed.
    for (std::size_t i = 0; i < diagramMemberCount; ++i) {
        for (const QLineF& mask : masks) {
            std::optional<QLineF> stretch = overlap(diagram.members[i], mask);
            if (!stretch)
                continue;
            diagram.removed[i] = true;
            diagram.removedStretches.push_back(*stretch);
        }
    }

    const auto showSymbol = [&diagram](ControlName image) {
        diagram.symbols.push_back({controlSpec(image).bitmap, rectOf(image)});
    };
    // Far ends and their image groups pair up by index; an end neither fixed nor simple gets no
    // symbol.
    for (std::size_t i = 0; i < options::farEndGroups.size(); ++i) {
        const options::FarEndGroup& group = options::farEndGroups[i];
        if (frame.farEnds[i] == FarEndCondition::Fixed)
            showSymbol(group.fixedImage);
        else if (frame.farEnds[i] == FarEndCondition::Simple)
            showSymbol(group.simpleImage);
    }
    if (frame.baseCondition == BaseCondition::Fixed)
        showSymbol(foot.fixedImage);
    else if (frame.baseCondition == BaseCondition::Simple)
        showSymbol(foot.simpleImage);

    const auto caption = [](ControlName name) { return toQString(controlSpec(name).text); };
    diagram.texts = {
        {caption("Label47"), rectOf("Label47")},
        {caption("Label48"), rectOf("Label48")},
        {caption("Label64"), rectOf("Label64")},
        {resultText(outcome, "Text48").value_or(QString()), rectOf("Text48"), true},
        {caption(foot.momentCaption), rectOf(foot.momentCaption), false, joint},
        {resultText(outcome, foot.momentRatio).value_or(QString()), rectOf(foot.momentRatio), true,
         joint},
    };

    // Everything the diagram may show, with a margin, down to where Frame6 covers the column.
    QRectF area = rectOf(foot.fixedImage);
    for (const QLineF& line : {column, beamsA, beamsB})
        area = area.united(QRectF(line.p1(), line.p2()).normalized());
    // Both images of each group count, whichever is chosen, so the area is the same for every
    // frame.
    for (const options::FarEndGroup& group : options::farEndGroups)
        area = area.united(rectOf(group.fixedImage)).united(rectOf(group.simpleImage));
    area = area.united(rectOf(foot.fixedImage)).united(rectOf(foot.simpleImage));
    for (const DiagramText& text : diagram.texts)
        area = area.united(text.place);
    diagram.textHeight = rectOf("Text48").height();
    constexpr double margin = 120;
    // No margin at the bottom, as the next line sets that edge outright.
    area.adjust(-margin, -margin, margin, 0);
    area.setBottom(controlSpec(options::connectionFrame).place.top);
    diagram.area = area;
    return diagram;
}

} // namespace stavora::sheet
