#include "sheet/sheet.h"

#include "engine/effective_length.h"
#include "form/form1_layout.h"
#include "frame/native_file.h"
#include "frame/number_text.h"
#include "frame/version.h"
#include "resources/support_symbols.h"
#include "sheet/pdf_text.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_style.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <langinfo.h>
#include <locale.h>

namespace stavora {
namespace {

using sheet::AlignmentChart;
using sheet::Cell;
using sheet::ChartScale;
using sheet::FrameDiagram;
using sheet::JointTable;
using sheet::MemberRow;
using sheet::SheetContent;
using sheet::Term;

QString tr(const char* text)
{
    return QCoreApplication::translate("stavora::sheet", text);
}

// The page is laid out in points on a box that fits both A4 and Letter with half-inch
// margins; another paper scales it to fit.
constexpr double margin = 36;
constexpr double contentWidth = 523;
constexpr double contentHeight = 720;

const QColor ink(0, 0, 0);
const QColor faint(110, 110, 110);
const QColor rule(170, 170, 170);
QColor colourOf(layout::Colour colour)
{
    const layout::Rgb rgb = layout::fixedRgb(colour).value();
    return {rgb.red, rgb.green, rgb.blue};
}

const QColor memberBlue = colourOf(layout::Colour::LightBlue); // the window's member lines
const QColor kRed = colourOf(layout::Colour::Red);             // the window's "K=" caption
const QColor markRed(200, 0, 0);
const QColor tileGrey(225, 225, 225);

// Draws in the sheet's points on the painter's device.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& page, sheet::PdfTextLayer* layer)
        : m_painter(painter), m_layer(layer)
    {
        const double unit = painter.device()->logicalDpiX() / 72.0;
        m_scale = std::min({1.0, page.width() / ((contentWidth + 2 * margin) * unit),
                            page.height() / ((contentHeight + 2 * margin) * unit)});
        m_factor = m_scale * unit;
        const double left = page.left() + (page.width() - contentWidth * m_factor) / 2.0;
        m_origin = QPointF(left, page.top() + margin * m_factor);
    }

    QPointF at(double x, double y) const { return m_origin + QPointF(x, y) * m_factor; }
    QRectF box(double x, double y, double w, double h) const
    {
        return {at(x, y), QSizeF(w, h) * m_factor};
    }

    QFont font(double points, bool bold = false) const
    {
        QFont font;
        font.setFamilies({toQString(sheet::latinFamily), toQString(sheet::persianFamily)});
        font.setPointSizeF(points * m_scale);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    double width(const QString& text, const QFont& font) const
    {
        return QFontMetricsF(font, m_painter.device()).horizontalAdvance(text) / m_factor;
    }

    QString elided(const QString& text, const QFont& font, double width) const
    {
        return QFontMetricsF(font, m_painter.device())
            .elidedText(text, Qt::ElideRight, std::max(0.0, width) * m_factor);
    }

    // One line of text, cut with an ellipsis to its width; returns the width drawn.
    // The window's captions take their direction from their first letter, as the window's do.
    double text(double x, double y, double w, double h, const QString& text, const QFont& font,
                const QColor& colour = ink, Qt::Alignment align = Qt::AlignLeft,
                Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        const QString shown = elided(text, font, w);
        m_painter.setFont(font);
        m_painter.setPen(colour);
        QTextOption option(align | Qt::AlignVCenter | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(direction);
        sheet::drawText(m_painter, box(x, y, w, h), shown, option, m_layer);
        return std::min(w, width(shown, font));
    }

    // Text wrapped at spaces inside its box; returns the height it takes.
    double paragraph(double x, double y, double w, const QString& text, const QFont& font,
                     const QColor& colour = ink)
    {
        m_painter.setFont(font);
        m_painter.setPen(colour);
        const QRectF bounds = QFontMetricsF(font, m_painter.device())
                                  .boundingRect(QRectF(0, 0, w * m_factor, 1e6),
                                                Qt::TextWordWrap | Qt::AlignLeft, text);
        const double h = bounds.height() / m_factor;
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(Qt::LeftToRight);
        sheet::drawText(m_painter, box(x, y, w, h + 1), text, option, m_layer);
        return h;
    }

    void line(QPointF from, QPointF to, double width, const QColor& colour,
              Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(colour, width * m_factor, style, Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawLine(at(from.x(), from.y()), at(to.x(), to.y()));
    }

    void rect(double x, double y, double w, double h, const QColor& fill, const QColor& edge)
    {
        m_painter.setPen(edge.isValid() ? QPen(edge, 0.5 * m_factor) : QPen(Qt::NoPen));
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(box(x, y, w, h));
    }

    void dot(QPointF centre, double radius, const QColor& colour)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawEllipse(at(centre.x(), centre.y()), radius * m_factor, radius * m_factor);
    }

private:
    QPainter& m_painter;
    sheet::PdfTextLayer* m_layer; // notes the texts for the PDF; none when printing
    double m_scale = 1;
    double m_factor = 1;
    QPointF m_origin;
};

// A window caption and its English term side by side; returns the width taken.
double drawTerm(Canvas& canvas, double x, double y, double w, double h, const Term& term,
                const QFont& font, const QColor& colour = ink)
{
    double used = 0;
    if (!term.window.isEmpty())
        used = canvas.text(x, y, canvas.width(term.window, font) + 1, h, term.window, font, colour,
                           Qt::AlignLeft, Qt::LayoutDirectionAuto) +
               4;
    if (!term.english.isEmpty() && term.english != term.window && used < w)
        used += canvas.text(x + used, y, w - used, h, term.english, font, colour);
    return used;
}

// An input as typed, then the number it was read as; a result not written is a dash.
void drawCell(Canvas& canvas, double x, double y, double w, double h, const Cell& cell,
              const QFont& font)
{
    if (!cell.written) {
        canvas.text(x, y, w, h, QStringLiteral("\u2014"), font, faint);
        return;
    }
    if (cell.readAs.isEmpty()) {
        canvas.text(x, y, w, h, cell.text, font);
        return;
    }
    const QString readAs = QStringLiteral(" \u2192 ") + cell.readAs;
    const double readWidth = std::min(w, canvas.width(readAs, font));
    const QString typed = cell.text.isEmpty() ? tr("(empty)") : u'"' + cell.text + u'"';
    const double typedWidth = canvas.text(x, y, w - readWidth, h, typed, font, faint);
    canvas.text(x + typedWidth, y, w - typedWidth, h, readAs, font);
}

// A joint factor as the window shows it, to two decimals.
QString gText(double g)
{
    if (std::isinf(g))
        return QStringLiteral("\u221e");
    return formatNumber(g, Rounding::TwoDecimals);
}

void drawHeader(Canvas& canvas, const SheetContent& content)
{
    const QFont title = canvas.font(12.5, true);
    const QFont small = canvas.font(8);
    canvas.text(0, 0, 400, 16, tr("Calculation sheet: effective length factor K, sway frame"),
                title);
    canvas.text(380, 0, contentWidth - 380, 10, content.program, small, ink, Qt::AlignRight);
    canvas.text(380, 10, contentWidth - 380, 10, content.texts.made.date().toString(Qt::ISODate),
                small, ink, Qt::AlignRight);
    const auto field = [&](double y, const QString& caption, const QString& value) {
        const double used = canvas.text(0, y, 60, 11, caption, canvas.font(8, true));
        canvas.text(std::max(used + 4, 34.0), y, contentWidth - 34, 11,
                    value.isEmpty() ? QStringLiteral("\u2014") : value, small,
                    value.isEmpty() ? faint : ink);
    };
    field(20, tr("File:"), content.texts.fileName);
    field(31, tr("Title:"), content.texts.title);
    field(42, tr("Note:"), content.texts.note);
    canvas.line({0, 56}, {contentWidth, 56}, 0.6, rule);
}

// The support symbol of the window's bitmap, as lines in its tile.
void drawSymbol(Canvas& canvas, const sheet::DiagramSymbol& symbol, double scale, QPointF origin)
{
    const symbols::SupportSymbol& shape =
        symbol.bitmap == layout::Bitmap::FixedEnd ? symbols::fixedEnd : symbols::simpleEnd;
    const double pixel = symbol.place.width() / symbols::supportSize * scale;
    const QPointF corner = origin + symbol.place.topLeft() * scale;
    const auto p = [&](double column, double row) {
        return corner + QPointF(column + 0.5, row + 0.5) * pixel;
    };
    canvas.rect(corner.x(), corner.y(), symbols::supportSize * pixel, symbols::supportSize * pixel,
                tileGrey, faint);
    const double width = pixel;
    canvas.line(p(shape.postColumn, shape.postTop), p(shape.postColumn, shape.postBottom), width,
                ink);
    if (shape.hinged) {
        const double spread = shape.baseRow - 1 - shape.postBottom;
        canvas.line(p(shape.postColumn, shape.postBottom),
                    p(shape.postColumn - spread, shape.baseRow - 1), width, ink);
        canvas.line(p(shape.postColumn, shape.postBottom),
                    p(shape.postColumn + spread, shape.baseRow - 1), width, ink);
    }
    canvas.line(p(shape.baseLeft, shape.baseRow), p(shape.baseRight, shape.baseRow), width, ink);
    for (const int top : shape.hatchTops)
        canvas.line(p(top, shape.baseRow + 1),
                    p(top - symbols::hatchLength + 1, shape.baseRow + symbols::hatchLength), width,
                    ink);
}

void drawDiagram(Canvas& canvas, const FrameDiagram& diagram, double x, double y, double w,
                 double h)
{
    const double scale = std::min(w / diagram.area.width(), h / diagram.area.height());
    const QPointF origin =
        QPointF(x + (w - diagram.area.width() * scale) / 2, y) - diagram.area.topLeft() * scale;
    const auto map = [&](QPointF twips) { return origin + twips * scale; };
    const double bottom = diagram.area.bottom();
    const auto clipped = [bottom](QLineF line) {
        if (line.y1() > bottom)
            line.setP1({line.x1(), bottom});
        if (line.y2() > bottom)
            line.setP2({line.x2(), bottom});
        return line;
    };
    canvas.rect(x, y, w, diagram.area.height() * scale, QColor(), rule);
    const double memberWidth = diagram.memberWidth * scale;
    for (const QLineF& member : diagram.members) {
        const QLineF line = clipped(member);
        canvas.line(map(line.p1()), map(line.p2()), memberWidth, memberBlue);
    }
    for (const QLineF& stretch : diagram.removedStretches) {
        const QLineF line = clipped(stretch);
        canvas.line(map(line.p1()), map(line.p2()), memberWidth * 1.6, Qt::white);
        canvas.line(map(line.p1()), map(line.p2()), memberWidth * 0.5, faint, Qt::DashLine);
    }
    for (const sheet::DiagramSymbol& symbol : diagram.symbols)
        drawSymbol(canvas, symbol, scale, origin);
    const QFont font = canvas.font(6.5);
    for (const sheet::DiagramText& text : diagram.texts) {
        const QPointF corner = map(text.place.topLeft());
        const double tw = text.place.width() * scale;
        const double th = diagram.textHeight * scale;
        if (text.box)
            canvas.rect(corner.x(), corner.y(), tw, th, Qt::white, text.enabled ? ink : rule);
        canvas.text(corner.x() + (text.box ? 1.5 : 0), corner.y(), tw - (text.box ? 2 : 0), th,
                    text.text, font, text.enabled ? ink : faint);
    }
}

void drawChoices(Canvas& canvas, const SheetContent& content, double x, double y, double w)
{
    const QFont heading = canvas.font(9.5, true);
    const QFont font = canvas.font(8);
    const QFont bold = canvas.font(8, true);
    canvas.text(x, y, w, 13, tr("The frame"), heading);
    double row = y + 16;
    const double valueAt = w * 0.64;
    const auto choice = [&](const sheet::Choice& c) {
        drawTerm(canvas, x, row, valueAt - 4, 12, c.group, bold);
        drawTerm(canvas, x + valueAt, row, w - valueAt, 12, c.value, font);
        row += 13;
    };
    choice(content.connection);
    choice(content.foot);
    drawTerm(canvas, x, row, valueAt - 4, 12, content.jointCalculation, bold);
    canvas.text(x + valueAt, row, w - valueAt, 12,
                content.jointCalculationOn ? tr("on") : tr("off"), font);
    row += 13;
    drawTerm(canvas, x, row, valueAt - 4, 12, content.yieldStressCaption, bold);
    drawCell(canvas, x + valueAt, row, w - valueAt, 12, content.yieldStress, font);
    row += 18;
    canvas.paragraph(x, row, w,
                     tr("Inputs are shown as typed; a text that is not the plain number it was "
                        "read as is followed by that number (\u2192). Results are the texts the "
                        "calculation writes, rounded as the window shows them; \u2014 marks a "
                        "result this calculation does not write."),
                     canvas.font(7), faint);
}

// Columns of a joint table: left edge and width.
struct Column {
    double left;
    double width;
};
constexpr auto columns = std::to_array<Column>({
    {0, 104},  // member
    {104, 54}, // L
    {158, 56}, // I
    {214, 76}, // far end, or fa/Fy
    {290, 52}, // Z
    {342, 42}, // Cor.Fac
    {384, 52}, // (I/L)
    {436, 87}, // note
});

double drawJoint(Canvas& canvas, const JointTable& table, const SheetContent& content, double y)
{
    const QFont name = canvas.font(10, true);
    const QFont head = canvas.font(7, true);
    const QFont gloss = canvas.font(6);
    const QFont font = canvas.font(7.5);
    const sheet::TableCaptions& captions = content.captions;
    drawTerm(canvas, 0, y, 200, 15, table.name, name);
    y += 16;
    // The window's captions over the columns, their terms under them.
    const std::array<Term, 8> heads{
        Term{tr("member"), {}},
        captions.length,
        captions.inertia,
        Term{captions.axialRatio.window, tr("or the far end")},
        captions.plasticModulus,
        captions.factor,
        Term{captions.beamStiffness.window, captions.columnStiffness.window},
        Term{tr("note"), {}},
    };
    canvas.rect(0, y, contentWidth, 19, QColor(240, 240, 240), QColor());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        canvas.text(columns[c].left + 2, y + 1, columns[c].width - 3, 9, heads[c].window, head);
        canvas.text(columns[c].left + 2, y + 10, columns[c].width - 3, 8, heads[c].english,
                    c == 6 ? head : gloss, c == 6 ? ink : faint);
    }
    y += 20;
    const double rowHeight = 12;
    for (const MemberRow& row : table.members) {
        const QColor colour = row.removed ? faint : ink;
        const double cellTop = y;
        const auto at = [&](std::size_t c) { return columns[c].left + 2; };
        const auto width = [&](std::size_t c) { return columns[c].width - 4; };
        drawTerm(canvas, at(0), cellTop, width(0), rowHeight, row.name, font, colour);
        drawCell(canvas, at(1), cellTop, width(1), rowHeight, row.length, font);
        drawCell(canvas, at(2), cellTop, width(2), rowHeight, row.inertia, font);
        if (row.beam)
            drawTerm(canvas, at(3), cellTop, width(3), rowHeight, row.farEnd, font);
        else
            drawCell(canvas, at(3), cellTop, width(3), rowHeight, row.axialRatio, font);
        drawCell(canvas, at(4), cellTop, width(4), rowHeight, row.plasticModulus, font);
        if (row.beam)
            drawCell(canvas, at(5), cellTop, width(5), rowHeight, row.factor, font);
        drawCell(canvas, at(6), cellTop, width(6), rowHeight, row.stiffness, font);
        if (!row.note.isEmpty())
            canvas.text(at(7), cellTop, width(7), rowHeight, row.note, canvas.font(5.5), faint);
        y += rowHeight;
        canvas.line({0, y}, {contentWidth, y}, 0.3, rule);
    }
    y += 2;
    // The joint's sums, its G and its moment ratio, each with the window's caption.
    const auto sum = [&](double x, double w, const QString& caption, const Cell& cell) {
        const double used = canvas.text(x, y, w, rowHeight, caption, canvas.font(7.5, true));
        drawCell(canvas, x + used + 3, y, w - used - 3, rowHeight, cell, font);
    };
    sum(0, 120, captions.beamSum.window, table.beamSum);
    sum(125, 120, captions.columnSum.window, table.columnSum);
    sum(250, 90, table.gCaption.window, table.g);
    sum(345, 110, captions.momentRatio.window, table.momentRatio);
    y += rowHeight;
    if (!table.leftOut.isEmpty()) {
        y += canvas.paragraph(0, y, contentWidth, table.leftOut, canvas.font(7), faint);
    }
    return y;
}

void drawMethod(Canvas& canvas, const SheetContent& content, double x, double y, double w)
{
    const QFont heading = canvas.font(9.5, true);
    const QFont font = canvas.font(7.5);
    const QFont big = canvas.font(16, true);
    const double used = canvas.text(x, y, 40, 22, content.kCaption.window, big, kRed);
    canvas.text(x + used + 4, y, 90, 22, content.k.text, big);
    canvas.text(x + 120, y + 1, w - 120, 10, content.kCaption.english, canvas.font(7), faint);
    canvas.text(x + 120, y + 11, w - 120, 10, tr("as the window shows it (the scan)"),
                canvas.font(7), faint);
    y += 26;
    const QString exact =
        content.exactK ? QString::number(*content.exactK, 'f', 3) : tr("none up to 10");
    canvas.text(x, y, w, 12, tr("Exact root, for comparison: K = %1").arg(exact),
                canvas.font(8.5, true));
    y += 13;
    canvas.text(x, y, w, 10,
                tr("unrounded: GA = %1, GB = %2")
                    .arg(formatNumber(content.ga, Rounding::AsIs),
                         formatNumber(content.gb, Rounding::AsIs)),
                canvas.font(7), faint);
    y += 16;
    canvas.text(x, y, w, 13, tr("Method"), heading);
    y += 15;
    const QString lines[] = {
        tr("Sway frame, equation of the alignment chart:"),
        QStringLiteral("(GA\u00b7GB\u00b7(\u03c0/K)\u00b2 \u2212 36) / (6\u00b7(GA + GB)) = "
                       "(\u03c0/K) / tan(\u03c0/K)"),
        tr("The scan (the window's K): K runs from %1 in steps of %2 up to %3, with "
           "\u03c0 taken as %4 and GA + GB replaced by 1 when it is 0; the first K at which "
           "the difference of the two sides grows in size again (compared first with K = %5) "
           "is K, rounded to 2 decimals.")
            .arg(formatNumber(firstK, Rounding::AsIs), formatNumber(stepK, Rounding::AsIs),
                 formatNumber(lastK, Rounding::AsIs), formatNumber(chartPi, Rounding::AsIs),
                 formatNumber(referenceK, Rounding::AsIs)),
        tr("The exact root, for comparison only: the same equation with the true value of "
           "\u03c0 and the same guard, solved by bisection between 1 and 10, shown to 3 "
           "decimals."),
        tr("The chart: GA and GB are marked on their scales, and the straight line between them "
           "reads K on the middle scale; the chart is drawn from the equation."),
    };
    for (const QString& line : lines)
        y += canvas.paragraph(x, y, w, line, font) + 3;
    if (content.kBeyondScan) {
        y += canvas.paragraph(x, y, w,
                              tr("K = \">10\": no K up to 10 satisfies the equation; the scan "
                                 "ends at 10 without finding one."),
                              canvas.font(7.5, true)) +
             3;
    }
    if (content.ga + content.gb == 0.0) {
        canvas.paragraph(x, y, w,
                         tr("GA + GB = 0: the guard replaces the sum by 1, which makes K "
                            "larger than the chart's K = 1 at G = 0."),
                         font, faint);
    }
}

QString tickLabel(double value)
{
    return std::isinf(value) ? QStringLiteral("\u221e") : formatNumber(value, Rounding::AsIs);
}

void drawChart(Canvas& canvas, const AlignmentChart& chart, const SheetContent& content, double x,
               double y, double w, double h)
{
    const QFont heading = canvas.font(9.5, true);
    canvas.text(x, y, w, 13, tr("Alignment chart, sway frames"), heading);
    canvas.text(x, y + 13, w, 10, tr("drawn from the equation; the line from GA to GB reads K"),
                canvas.font(7), faint);
    const double top = y + 40;
    const double bottom = y + h - 24;
    const double left = x + 34;
    const double right = x + w - 34;
    const auto point = [&](double cx, double height) {
        return QPointF(left + cx * (right - left), bottom - height * (bottom - top));
    };
    const QFont label = canvas.font(6);
    const auto drawScale = [&](const ChartScale& scale, const QString& name, bool labelsLeft) {
        canvas.line(point(scale.x, 0), point(scale.x, 1), 0.8, ink);
        const QPointF head = point(scale.x, 1);
        canvas.text(head.x() - 20, top - 14, 40, 10, name, canvas.font(8, true), ink,
                    Qt::AlignHCenter);
        for (const sheet::ChartTick& tick : scale.ticks) {
            const QPointF p = point(scale.x, tick.height);
            const double length = tick.labelled ? 4 : 1.6;
            canvas.line(p - QPointF(length, 0), p + QPointF(length, 0), tick.labelled ? 0.5 : 0.25,
                        ink);
            if (!tick.labelled)
                continue;
            if (labelsLeft)
                canvas.text(p.x() - 30, p.y() - 4, 25, 8, tickLabel(tick.value), label, ink,
                            Qt::AlignRight);
            else
                canvas.text(p.x() + 5, p.y() - 4, 25, 8, tickLabel(tick.value), label);
        }
    };
    drawScale(chart.gaScale, QStringLiteral("GA"), true);
    drawScale(chart.kScale, QStringLiteral("K"), false);
    drawScale(chart.gbScale, QStringLiteral("GB"), false);
    if (!chart.marked) {
        canvas.text(x, bottom + 8, w, 10, tr("GA or GB lies below 0: off the chart's scales"),
                    canvas.font(7), faint);
        return;
    }
    const QPointF a = point(chart.gaPoint.x, chart.gaPoint.height);
    const QPointF b = point(chart.gbPoint.x, chart.gbPoint.height);
    const QPointF k = point(chart.kPoint.x, chart.kPoint.height);
    canvas.line(a, b, 0.7, markRed);
    for (const QPointF& p : {a, b, k})
        canvas.dot(p, 1.8, markRed);
    const QString reading =
        std::isinf(chart.kRead) ? QStringLiteral("\u221e") : QString::number(chart.kRead, 'f', 2);
    canvas.text(k.x() - 46, k.y() - 12, 42, 8, QStringLiteral("K \u2248 ") + reading,
                canvas.font(6.5, true), markRed, Qt::AlignRight);
    canvas.text(x, bottom + 8, w, 10,
                tr("GA = %1 and GB = %2 marked; the line reads K \u2248 %3")
                    .arg(gText(content.ga), gText(content.gb), reading),
                canvas.font(7), markRed);
}

void drawSheet(QPainter& painter, const QRectF& page, const SheetContent& content,
               sheet::PdfTextLayer* layer = nullptr)
{
    Canvas canvas(painter, page, layer);
    painter.setRenderHint(QPainter::Antialiasing);
    drawHeader(canvas, content);
    drawChoices(canvas, content, 0, 64, 330);
    drawDiagram(canvas, content.diagram, 345, 64, contentWidth - 345, 170);
    double y = 244;
    for (const JointTable& table : content.joints)
        y = drawJoint(canvas, table, content, y) + 8;
    canvas.line({0, y}, {contentWidth, y}, 0.6, rule);
    y += 6;
    drawMethod(canvas, content, 0, y, 245);
    drawChart(canvas, content.chart, content, 262, y, contentWidth - 262, contentHeight - y);
}

} // namespace

QPageSize sheetPageSize(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QPageSize sheetPageSize()
{
    // The C library knows the paper of the user's LC_PAPER (or LC_ALL, LANG) setting.
    if (const locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t{})) {
        const auto millimetres = [paper](nl_item item) {
            return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, paper)));
        };
        const int width = millimetres(_NL_PAPER_WIDTH);
        const int height = millimetres(_NL_PAPER_HEIGHT);
        freelocale(paper);
        if (width == 216 && height == 279)
            return QPageSize(QPageSize::Letter);
        if (width > 0 && height > 0)
            return QPageSize(QPageSize::A4);
    }
    return sheetPageSize(QLocale::system());
}

bool paintSheet(QPainter& painter, const QRectF& page, const Frame& frame, const SheetTexts& texts,
                QString* error)
{
    const std::optional<SheetContent> content = sheet::sheetContent(frame, texts, error);
    if (!content)
        return false;
    drawSheet(painter, page, *content);
    return true;
}

std::optional<QByteArray> sheetPdf(const Frame& frame, const SheetTexts& texts,
                                   const QPageSize& paper, QString* error)
{
    const std::optional<SheetContent> content = sheet::sheetContent(frame, texts, error);
    if (!content)
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet::PdfTextLayer layer;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(texts.title.isEmpty() ? tr("Calculation sheet") : texts.title);
        writer.setCreator(toQString(programName) + u' ' + toQString(programVersion));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = tr("The PDF could not be started.");
            return std::nullopt;
        }
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        drawSheet(painter, page, *content, &layer);
        painter.end();
    }
    return layer.apply(bytes);
}

bool writeSheetPdf(const Frame& frame, const SheetTexts& texts, const QString& path, QString* error)
{
    const QString shown = displayedName(path);
    const std::optional<QByteArray> bytes = sheetPdf(frame, texts, sheetPageSize(), error);
    if (!bytes)
        return false;
    // A sheet replaces a sheet, never a frame file or anything else that stands in its place.
    QFile existing;
    if (openForReading(existing, path, nullptr) && existing.read(5) != QByteArrayLiteral("%PDF-")) {
        if (error)
            *error = tr("%1 is not a PDF file; a sheet replaces only a PDF file").arg(shown);
        return false;
    }
    existing.close();
    QString reason;
    if (!writeWholeFile(path, *bytes, &reason)) {
        if (error)
            *error = tr("Cannot write the sheet to %1: %2").arg(shown, reason);
        return false;
    }
    return true;
}

} // namespace stavora
