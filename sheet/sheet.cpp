#include "sheet/sheet.h"

#include "engine/effective_length.h"
#include "form/form1_layout.h"
#include "frame/native_file.h"
#include "frame/numbers.h"
#include "frame/version.h"
#include "resources/support_symbols.h"
#include "sheet/pdf_documents.h"
#include "sheet/pdf_text.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_style.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <memory>
#include <vector>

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

// Draws in the sheet's points on the painter's device: a box contentWidth wide and `height`
// tall, scaled down to fit the page where it is taller than contentHeight. A measuring canvas
// draws nothing and measures as the drawing one does.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& page, sheet::PdfTextLayer* layer, double height,
           bool measuring)
        : m_painter(painter), m_layer(layer), m_height(height), m_measuring(measuring)
    {
        const double unit = painter.device()->logicalDpiX() / 72.0;
        m_type = std::min({1.0, page.width() / ((contentWidth + 2 * margin) * unit),
                           page.height() / ((contentHeight + 2 * margin) * unit)});
        m_scale = m_type * std::min(1.0, contentHeight / height);
        m_factor = m_scale * unit;
        const double left = page.left() + (page.width() - contentWidth * m_factor) / 2.0;
        m_origin = QPointF(left, page.top() + margin * m_type * unit);
    }

    double height() const { return m_height; }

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
        if (m_measuring)
            return std::min(w, width(shown, font));
        m_painter.setFont(font);
        m_painter.setPen(colour);
        QTextOption option(align | Qt::AlignVCenter | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(direction);
        sheet::drawText(m_painter, box(x, y, w, h), shown, option, m_layer);
        return std::min(w, width(shown, font));
    }

    // The height of text wrapped at spaces in a width (or anywhere, for a typed text that has
    // no spaces where it must break); line breaks in the text are kept.
    double paragraphHeight(double w, const QString& text, const QFont& font,
                           bool anywhere = false) const
    {
        if (text.isEmpty())
            return 0;
        const int wrap =
            wrapsAnywhere(w, text, font, anywhere) ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
        const QRectF bounds =
            QFontMetricsF(font, m_painter.device())
                .boundingRect(QRectF(0, 0, w * m_factor, 1e6), wrap | Qt::AlignLeft, text);
        return bounds.height() / m_factor;
    }

    // Text wrapped inside its box; returns the height it takes.
    double paragraph(double x, double y, double w, const QString& text, const QFont& font,
                     const QColor& colour = ink, bool anywhere = false)
    {
        if (text.isEmpty())
            return 0;
        const double h = paragraphHeight(w, text, font, anywhere);
        if (m_measuring)
            return h;
        m_painter.setFont(font);
        m_painter.setPen(colour);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(wrapsAnywhere(w, text, font, anywhere) ? QTextOption::WrapAnywhere
                                                                  : QTextOption::WordWrap);
        option.setTextDirection(Qt::LeftToRight);
        sheet::drawText(m_painter, box(x, y, w, h + 1), text, option, m_layer);
        return h;
    }

    // Whether a paragraph wraps anywhere: when asked to, or when a word of it is wider than
    // the box, which wrapping at spaces would let run out of it.
    bool wrapsAnywhere(double w, const QString& text, const QFont& font, bool anywhere) const
    {
        if (anywhere)
            return true;
        const QFontMetricsF metrics(font, m_painter.device());
        qsizetype start = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !text[at].isSpace())
                continue;
            if (at > start && metrics.horizontalAdvance(text.mid(start, at - start)) > w * m_factor)
                return true;
            start = at + 1;
        }
        return false;
    }

    void line(QPointF from, QPointF to, double width, const QColor& colour,
              Qt::PenStyle style = Qt::SolidLine)
    {
        if (m_measuring)
            return;
        QPen pen(colour, width * m_factor, style, Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawLine(at(from.x(), from.y()), at(to.x(), to.y()));
    }

    void rect(double x, double y, double w, double h, const QColor& fill, const QColor& edge)
    {
        if (m_measuring)
            return;
        m_painter.setPen(edge.isValid() ? QPen(edge, 0.5 * m_factor) : QPen(Qt::NoPen));
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(box(x, y, w, h));
    }

    void dot(QPointF centre, double radius, const QColor& colour)
    {
        if (m_measuring)
            return;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawEllipse(at(centre.x(), centre.y()), radius * m_factor, radius * m_factor);
    }

private:
    QPainter& m_painter;
    sheet::PdfTextLayer* m_layer; // notes the texts for the PDF; none when printing
    double m_height;
    bool m_measuring;
    double m_type = 1; // the paper's scale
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

// What a cell prints: the text as typed, cut and so marked past the longest printed whole; a
// result not written is a dash.
QString cellText(const Cell& cell)
{
    if (!cell.written)
        return QStringLiteral("\u2014");
    const QString text = cell.cut ? cell.text + QStringLiteral("\u2026") : cell.text;
    if (cell.readAs.isEmpty() && !cell.cut)
        return text;
    return text.isEmpty() ? tr("(empty)") : u'"' + text + u'"';
}

// A cell's second line, when it has one: the length of a text cut, the number a text was read as.
QString cellReading(const Cell& cell)
{
    QStringList parts;
    if (cell.cut)
        parts << tr("(%1 characters)").arg(QLocale(QLocale::English).toString(cell.length));
    if (!cell.readAs.isEmpty())
        parts << QStringLiteral("\u2192\u00a0") + cell.readAs; // the arrow stays with its number
    return parts.join(u' ');
}

// The height a cell takes at a width, wrapped wherever it must.
double cellHeight(Canvas& canvas, double w, const Cell& cell, const QFont& font)
{
    double h = canvas.paragraphHeight(w, cellText(cell), font, true);
    if (const QString reading = cellReading(cell); !reading.isEmpty())
        h += canvas.paragraphHeight(w, reading, font);
    return h;
}

// An input as typed, wrapped in its cell, then the number it was read as; returns the height.
double drawCell(Canvas& canvas, double x, double y, double w, const Cell& cell, const QFont& font)
{
    const bool plain = cell.written && cell.readAs.isEmpty() && !cell.cut;
    double h = canvas.paragraph(x, y, w, cellText(cell), font, plain ? ink : faint, true);
    if (const QString reading = cellReading(cell); !reading.isEmpty())
        h += canvas.paragraph(x, y + h, w, reading, font, ink);
    return h;
}

// A joint factor as the window shows it, to two decimals.
QString gText(double g)
{
    if (std::isinf(g))
        return QStringLiteral("\u221e");
    return formatNumber(g, Rounding::TwoDecimals);
}

// A text whole where it fits the width; else cut with an ellipsis and followed by its length.
QString fitted(const Canvas& canvas, const QString& text, const QFont& font, double w)
{
    if (canvas.width(text, font) <= w)
        return text;
    const QString length =
        tr(" (%1 characters)").arg(QLocale(QLocale::English).toString(text.size()));
    return canvas.elided(text, font, w - canvas.width(length, font) - 1) + length;
}

// The title block: what the sheet is, for whom, by whom, which page; an empty field is a line
// to fill in by hand.
double drawTitleBlock(Canvas& canvas, const SheetContent& content, int number, int count)
{
    const QFont heading = canvas.font(11, true);
    const QFont caption = canvas.font(6.5, true);
    const QFont value = canvas.font(8);
    canvas.text(0, 0, 380, 15, tr("Calculation sheet: effective length factor K, sway frame"),
                heading);
    canvas.text(380, 0, contentWidth - 380, 15, tr("page %1 of %2").arg(number).arg(count),
                canvas.font(9, true), ink, Qt::AlignRight);
    const QString made = tr("made %1 by %2").arg(content.made, content.program);
    const double madeWidth = canvas.text(0, 15, contentWidth, 9, made, canvas.font(7), faint);
    if (!content.source.isEmpty())
        canvas.text(madeWidth + 12, 15, contentWidth - madeWidth - 12, 9,
                    tr("from %1").arg(content.source), canvas.font(7), faint, Qt::AlignRight,
                    Qt::LayoutDirectionAuto);
    double y = 26;
    const std::vector<sheet::TitleField>& fields = content.titleBlock;
    constexpr int perRow = 3;
    const double cellWidth = contentWidth / perRow;
    constexpr double rowHeight = 15.5;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const double x = static_cast<double>(i % perRow) * cellWidth;
        const double top = y + static_cast<double>(i / perRow) * rowHeight;
        canvas.rect(x, top, cellWidth, rowHeight, QColor(), rule);
        canvas.text(x + 3, top + 0.5, cellWidth - 6, 6.5, fields[i].caption, caption, faint);
        if (fields[i].text.isEmpty())
            canvas.line({x + 3, top + rowHeight - 2.5}, {x + cellWidth - 3, top + rowHeight - 2.5},
                        0.4, faint);
        else
            canvas.text(x + 3, top + 6.5, cellWidth - 6, 8.5,
                        fitted(canvas, fields[i].text, value, cellWidth - 6), value, ink,
                        Qt::AlignLeft, Qt::LayoutDirectionAuto);
    }
    y += static_cast<double>((fields.size() + perRow - 1) / perRow) * rowHeight + 3;
    const auto line = [&](const QString& name, const QString& text) {
        const double used = canvas.text(0, y, 40, 10, name, canvas.font(8, true));
        const double x = std::max(used + 4, 30.0);
        if (text.isEmpty()) {
            canvas.line({x, y + 9}, {contentWidth, y + 9}, 0.4, faint);
            y += 11;
            return;
        }
        y += std::max(10.0, canvas.paragraph(x, y, contentWidth - x, text, value)) + 1;
    };
    line(documentCaption("title") + u':', content.title);
    line(documentCaption("note") + u':', content.note);
    canvas.line({0, y + 2}, {contentWidth, y + 2}, 0.6, rule);
    return y + 6;
}

// The support symbol of the window's bitmap, as lines in its tile.
void drawSymbol(Canvas& canvas, const sheet::DiagramSymbol& symbol, double scale, QPointF origin)
{
    const symbols::SupportSymbol* drawn = symbols::symbolOf(symbol.bitmap);
    if (!drawn)
        return;
    const symbols::SupportSymbol& shape = *drawn;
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

// The frame as calculated: a member solid where its stiffness counts, dashed where it does not.
// The frame as the calculation takes it, in the window's drawing; returns its bottom.
double drawDiagram(Canvas& canvas, const FrameDiagram& diagram, double x, double y, double w,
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
    for (std::size_t i = 0; i < diagram.members.size(); ++i) {
        const QLineF line = clipped(diagram.members[i]);
        if (diagram.counts[i])
            canvas.line(map(line.p1()), map(line.p2()), memberWidth, memberBlue);
        else
            canvas.line(map(line.p1()), map(line.p2()), memberWidth * 0.5, faint, Qt::DashLine);
    }
    for (const sheet::DiagramSymbol& symbol : diagram.symbols)
        drawSymbol(canvas, symbol, scale, origin);
    // The window's 8.25-point captions, to the diagram's scale (twenty twips to a point).
    const QFont font = canvas.font(8.25 * 20 * scale);
    for (const sheet::DiagramText& text : diagram.texts) {
        const QPointF corner = map(text.place.topLeft());
        const double tw = text.place.width() * scale;
        const double th = diagram.textHeight * scale;
        if (text.box)
            canvas.rect(corner.x(), corner.y(), tw, th, Qt::white, text.enabled ? ink : rule);
        canvas.text(corner.x() + (text.box ? 1.5 : 0), corner.y(), tw - (text.box ? 2 : 0), th,
                    text.text, font, text.enabled ? ink : faint);
    }
    const double boxBottom = y + diagram.area.height() * scale;
    canvas.text(x, boxBottom + 1, w, 8,
                tr("solid: counts in the calculation; dashed: does not count"), canvas.font(6),
                faint);
    return boxBottom + 9;
}

// A window caption and its English term as one text that wraps in its width.
QString termText(const Term& term)
{
    if (term.english.isEmpty() || term.english == term.window)
        return term.window;
    return term.window.isEmpty() ? term.english : term.window + u' ' + term.english;
}

double drawChoices(Canvas& canvas, const SheetContent& content, double x, double y, double w)
{
    const QFont heading = canvas.font(9.5, true);
    const QFont font = canvas.font(8);
    const QFont bold = canvas.font(8, true);
    canvas.text(x, y, w, 13, tr("The frame"), heading);
    double row = y + 15;
    const double valueAt = w * 0.46;
    // Every caption whole: a long one wraps, its row as tall as it needs.
    const auto entry = [&](const Term& caption, const auto& drawValue) {
        const double left = canvas.paragraph(x, row, valueAt - 6, termText(caption), bold, ink);
        const double right = drawValue(x + valueAt, row, w - valueAt);
        row += std::max(left, right) + 2.5;
    };
    const auto text = [&](const QString& value) {
        return [&, value](double vx, double vy, double vw) {
            return canvas.paragraph(vx, vy, vw, value, font, ink);
        };
    };
    entry(content.connection.group, text(termText(content.connection.value)));
    entry(content.foot.group, text(termText(content.foot.value)));
    entry(content.jointCalculation, text(content.jointCalculationOn ? tr("on") : tr("off")));
    entry(content.yieldStressCaption, [&](double vx, double vy, double vw) {
        return drawCell(canvas, vx, vy, vw, content.yieldStress, font);
    });
    row += 4;
    row += canvas.paragraph(x, row, w,
                            tr("Inputs as typed; a text that is not the plain number it was read "
                               "as is followed by that number (\u2192). Results as the "
                               "calculation writes them, rounded as the window shows them; "
                               "\u2014: not written. L in cm, I in cm^4, Z in cm^3, I/L and its "
                               "sums in cm^3."),
                            canvas.font(6.5), faint);
    return row;
}

// Columns of a joint table: left edge and width.
struct Column {
    double left;
    double width;
};
constexpr auto columns = std::to_array<Column>({
    {0, 106},  // member
    {106, 50}, // L
    {156, 54}, // I
    {210, 92}, // far end, or fa/Fy
    {302, 48}, // Z
    {350, 52}, // Cor.Fac
    {402, 58}, // (I/L)
    {460, 63}, // remark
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
    // The window's captions over the columns, their terms and units under them.
    const std::array<Term, 8> heads{
        Term{tr("member"), {}},
        captions.length,
        captions.inertia,
        Term{captions.axialRatio.window, tr("or the far end")},
        captions.plasticModulus,
        captions.factor,
        Term{captions.beamStiffness.window + u' ' + captions.columnStiffness.window,
             tr("stiffness, cm^3")},
        Term{tr("remark"), {}},
    };
    double headHeight = 0;
    for (std::size_t c = 0; c < columns.size(); ++c)
        headHeight = std::max(
            headHeight, canvas.paragraphHeight(columns[c].width - 3, heads[c].window, head, true) +
                            canvas.paragraphHeight(columns[c].width - 3, heads[c].english, gloss));
    headHeight = std::min(headHeight, 30.0);
    canvas.rect(0, y, contentWidth, headHeight + 2, QColor(240, 240, 240), QColor());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double used = canvas.paragraph(columns[c].left + 2, y + 1, columns[c].width - 3,
                                             heads[c].window, head, ink, true);
        canvas.paragraph(columns[c].left + 2, y + 1 + used, columns[c].width - 3, heads[c].english,
                         gloss, faint);
    }
    y += headHeight + 3;
    for (const MemberRow& row : table.members) {
        const auto at = [&](std::size_t c) { return columns[c].left + 2; };
        const auto width = [&](std::size_t c) { return columns[c].width - 4; };
        // Each cell in its column; the row as tall as its tallest.
        const std::array<std::pair<std::size_t, const Cell*>, 6> cells{{
            {1, &row.length},
            {2, &row.inertia},
            {3, &row.axialRatio},
            {4, &row.plasticModulus},
            {5, &row.factor},
            {6, &row.stiffness},
        }};
        double rowHeight = 10;
        for (const auto& [column, cell] : cells)
            rowHeight = std::max(rowHeight, cellHeight(canvas, width(column), *cell, font));
        if (row.beam)
            rowHeight =
                std::max(rowHeight, canvas.paragraphHeight(width(3), termText(row.farEnd), font));
        rowHeight =
            std::max(rowHeight, canvas.paragraphHeight(width(7), row.remark, canvas.font(6.5)));
        const QColor colour = row.counts ? ink : faint;
        drawTerm(canvas, at(0), y, width(0), 10, row.name, font, colour);
        drawCell(canvas, at(1), y, width(1), row.length, font);
        drawCell(canvas, at(2), y, width(2), row.inertia, font);
        if (row.beam)
            canvas.paragraph(at(3), y, width(3), termText(row.farEnd), font, ink);
        else
            drawCell(canvas, at(3), y, width(3), row.axialRatio, font);
        drawCell(canvas, at(4), y, width(4), row.plasticModulus, font);
        if (row.beam)
            drawCell(canvas, at(5), y, width(5), row.factor, font);
        drawCell(canvas, at(6), y, width(6), row.stiffness, font);
        if (!row.remark.isEmpty())
            canvas.paragraph(at(7), y, width(7), row.remark, canvas.font(6.5), faint);
        y += rowHeight + 1.5;
        canvas.line({0, y}, {contentWidth, y}, 0.3, rule);
        y += 1;
    }
    y += 2;
    // The joint's sums with their unit, its G and its moment ratio, each with the window's caption.
    const auto sum = [&](double x, double w, const QString& caption, const Cell& cell,
                         const QString& unit) {
        const double used = canvas.text(x, y, w, 11, caption, canvas.font(7.5, true));
        Cell shown = cell;
        if (shown.written && !unit.isEmpty())
            shown.text += u' ' + unit;
        drawCell(canvas, x + used + 3, y + 1, w - used - 3, shown, font);
    };
    sum(0, 118, captions.beamSum.window, table.beamSum, QStringLiteral("cm^3"));
    sum(120, 118, captions.columnSum.window, table.columnSum, QStringLiteral("cm^3"));
    sum(240, 70, table.gCaption.window, table.g, {});
    sum(312, 211, captions.momentRatio.window, table.momentRatio, {});
    y += 13;
    if (!table.leftOut.isEmpty())
        y += canvas.paragraph(0, y, contentWidth, table.leftOut, canvas.font(7), faint);
    return y;
}

// K as the window shows it, the exact root for comparison, and the notes and warnings beside it.
double drawResult(Canvas& canvas, const SheetContent& content, double x, double y, double w)
{
    const QFont big = canvas.font(16, true);
    const double used = canvas.text(x, y, 40, 22, content.kCaption.window, big, kRed);
    canvas.text(x + used + 4, y, w - used - 4, 22, content.k.text, big);
    y += 22;
    canvas.text(x, y, w, 9, content.kCaption.english + tr(", as the window shows it (the scan)"),
                canvas.font(6.5), faint);
    y += 10;
    const QString exact =
        content.exactK ? QString::number(*content.exactK, 'f', 3) : tr("none up to 10");
    y += canvas.paragraph(x, y, w, tr("Exact root, for comparison: K = %1").arg(exact),
                          canvas.font(8.5, true));
    y += canvas.paragraph(x, y, w,
                          tr("unrounded: GA = %1, GB = %2")
                              .arg(formatNumber(content.ga, Rounding::AsIs),
                                   formatNumber(content.gb, Rounding::AsIs)),
                          canvas.font(6.5), faint, true);
    return y;
}

// Every note and warning, as large as the values.
double drawNotes(Canvas& canvas, const SheetContent& content, double x, double y, double w)
{
    const QFont font = canvas.font(7.5);
    canvas.text(x, y, w, 12, tr("Notes"), canvas.font(9.5, true));
    y += 13;
    if (content.notes.isEmpty())
        return y + canvas.paragraph(x, y, w,
                                    tr("None: every text was read as it says, and nothing here "
                                       "needs a warning."),
                                    font, faint);
    for (const QString& note : content.notes)
        y += canvas.paragraph(x, y, w, QStringLiteral("\u2022 ") + note, font, ink) + 1.5;
    return y;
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
    const double top = y + 34;
    const double bottom = y + h - 22;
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
        canvas.paragraph(x, bottom + 8, w, tr("GA or GB lies below 0: off the chart's scales"),
                         canvas.font(7), faint);
        return;
    }
    const QPointF a = point(chart.gaPoint.x, chart.gaPoint.height);
    const QPointF b = point(chart.gbPoint.x, chart.gbPoint.height);
    for (const QPointF& p : {a, b})
        canvas.dot(p, 1.8, markRed);
    // Beyond K = 10 the chart reads nothing: GA and GB are marked, no line is drawn.
    if (content.kBeyondScan || !content.exactK) {
        canvas.paragraph(x, bottom + 8, w,
                         tr("GA = %1 and GB = %2 marked; no K up to 10 exists for them, so the "
                            "chart gives no reading.")
                             .arg(gText(content.ga), gText(content.gb)),
                         canvas.font(7), markRed);
        return;
    }
    const QPointF k = point(chart.kPoint.x, chart.kPoint.height);
    canvas.line(a, b, 0.7, markRed);
    canvas.dot(k, 1.8, markRed);
    const QString reading = QString::number(chart.kRead, 'f', 2);
    canvas.text(k.x() - 46, k.y() - 12, 42, 8, QStringLiteral("K \u2248 ") + reading,
                canvas.font(6.5, true), markRed, Qt::AlignRight);
    canvas.paragraph(x, bottom + 8, w,
                     tr("GA = %1 and GB = %2 marked; the line reads K \u2248 %3")
                         .arg(gText(content.ga), gText(content.gb), reading),
                     canvas.font(7), markRed);
}

// Where the basis's paragraphs go: the left column under the notes, then two columns across the
// page under the chart.
class BasisFlow {
public:
    BasisFlow(double x, double top, double columnBottom, double below, double bottom)
        : m_places{Place{x, top + headingHeight, columnBottom},
                   Place{0, below + headingHeight, bottom},
                   Place{column + gap, below + headingHeight, bottom}}
    {
    }

    // Each paragraph's place and top in this type; empty when they do not all fit.
    std::optional<std::vector<std::pair<std::size_t, double>>> placed(Canvas& canvas,
                                                                      const QFont& font) const
    {
        std::vector<std::pair<std::size_t, double>> placed;
        std::size_t at = 0;
        double y = m_places[0].top;
        for (const QString& text : sheet::basisParagraphs()) {
            const double h = canvas.paragraphHeight(column, text, font) + 2;
            while (at < m_places.size() && y + h > m_places[at].bottom) {
                if (++at < m_places.size())
                    y = m_places[at].top;
            }
            if (at == m_places.size())
                return std::nullopt;
            placed.emplace_back(at, y);
            y += h;
        }
        return placed;
    }

    void draw(Canvas& canvas, const QFont& font,
              const std::vector<std::pair<std::size_t, double>>& placed) const
    {
        const QStringList paragraphs = sheet::basisParagraphs();
        const QFont heading = canvas.font(9.5, true);
        std::optional<std::size_t> last;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            const auto [place, y] = placed[static_cast<std::size_t>(i)];
            // A heading where the basis begins, and again where it goes on under the chart.
            if (!last || (place == 1 && *last == 0))
                canvas.text(m_places[place].x, m_places[place].top - headingHeight, column, 12,
                            last ? tr("Basis and assumptions, continued")
                                 : tr("Basis and assumptions"),
                            heading);
            last = place;
            canvas.paragraph(m_places[place].x, y, column, paragraphs[i], font);
        }
    }

private:
    static constexpr double gap = 12;
    static constexpr double column = (contentWidth - gap) / 2;
    static constexpr double headingHeight = 13;
    struct Place {
        double x;
        double top;
        double bottom;
    };
    std::array<Place, 3> m_places;
};

// Lays the page out on a canvas; returns whether it all fits the canvas's height.
bool drawSheet(Canvas& canvas, const SheetContent& content, int number, int count)
{
    const double height = canvas.height();
    double y = drawTitleBlock(canvas, content, number, count);
    constexpr double diagramHeight = 124;
    const double choicesEnd = drawChoices(canvas, content, 0, y, 335);
    const double diagramEnd =
        drawDiagram(canvas, content.diagram, 345, y, contentWidth - 345, diagramHeight);
    y = std::max(choicesEnd, diagramEnd) + 6;
    for (const JointTable& table : content.joints)
        y = drawJoint(canvas, table, content, y) + 6;
    canvas.line({0, y}, {contentWidth, y}, 0.6, rule);
    y += 5;
    // K with the notes beside it; under them the chart at the right, and the basis at the left
    // and, where it needs more room, across the foot of the page. The chart is as tall as the
    // basis lets it be in type of 6.5 points; where even the shortest chart leaves too little,
    // the type shrinks, down to 6 points.
    constexpr double shortestChart = 150;
    const double resultEnd = drawResult(canvas, content, 0, y, 180);
    const double notesEnd = drawNotes(canvas, content, 192, y, contentWidth - 192);
    y = std::max(resultEnd, notesEnd) + 6;
    canvas.line({0, y - 3}, {contentWidth, y - 3}, 0.3, rule);
    const auto flowWith = [&](double chartHeight) {
        const double chartBottom = y + chartHeight;
        return BasisFlow(0, y, chartBottom, chartBottom + 6, height);
    };
    if (y + shortestChart > height)
        return false;
    double chartHeight = std::min(height - y, 250.0);
    while (chartHeight > shortestChart && !flowWith(chartHeight).placed(canvas, canvas.font(6.5)))
        chartHeight -= 5;
    drawChart(canvas, content.chart, content, 268, y, contentWidth - 268, chartHeight);
    const BasisFlow flow = flowWith(chartHeight);
    for (double points = 7; points >= 6; points -= 0.25) {
        if (const auto placed = flow.placed(canvas, canvas.font(points))) {
            flow.draw(canvas, canvas.font(points), *placed);
            return true;
        }
    }
    return false;
}

// Draws the page on one page whatever its texts: where they need more room than the page has,
// the whole page is drawn smaller, as little smaller as lets it fit.
void drawSheet(QPainter& painter, const QRectF& page, const SheetContent& content, int number,
               int count, sheet::PdfTextLayer* layer = nullptr)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const auto fits = [&](double height) {
        Canvas measure(painter, page, nullptr, height, true);
        return drawSheet(measure, content, number, count);
    };
    // A height that fits, growing by a quarter; then halving the interval down to 1 %.
    double height = contentHeight;
    if (!fits(height)) {
        double tooSmall = height;
        height *= 1.25;
        for (int tries = 0; tries < 20 && !fits(height); ++tries) {
            tooSmall = height;
            height *= 1.25;
        }
        while (height - tooSmall > contentHeight * 0.01) {
            const double middle = (tooSmall + height) / 2;
            (fits(middle) ? height : tooSmall) = middle;
        }
    }
    Canvas canvas(painter, page, layer, height, false);
    drawSheet(canvas, content, number, count);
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

QDateTime sheetDate()
{
    bool given = false;
    const qint64 epoch = qEnvironmentVariableIntValue("SOURCE_DATE_EPOCH", &given);
    if (given)
        return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    return QDateTime::currentDateTime();
}

QString missingSheetFonts()
{
    struct Needed {
        std::string_view family;
        const char* package;
    };
    QStringList missing;
    for (const Needed& font : {Needed{sheet::latinFamily, "fonts-liberation"},
                               Needed{sheet::persianFamily, "fonts-noto-core"}}) {
        if (!QFontDatabase::hasFamily(toQString(font.family)))
            missing << tr("\"%1\" (Debian package %2)")
                           .arg(toQString(font.family), QString::fromLatin1(font.package));
    }
    if (missing.isEmpty())
        return {};
    return missing.size() == 1
               ? tr("The sheet needs the font %1, which is not installed.").arg(missing.front())
               : tr("The sheet needs the fonts %1, which are not installed.")
                     .arg(missing.join(tr(" and ")));
}

bool paintSheet(QPainter& painter, const QRectF& page, const Frame& frame, const SheetTexts& texts,
                int number, int count, QString* error)
{
    if (const QString missing = missingSheetFonts(); !missing.isEmpty()) {
        if (error)
            *error = missing;
        return false;
    }
    const std::optional<SheetContent> content = sheet::sheetContent(frame, texts, error);
    if (!content)
        return false;
    drawSheet(painter, page, *content, number, count);
    return true;
}

namespace {

// One page as its own PDF, its texts made readable (see PdfTextLayer).
std::optional<QByteArray> pagePdf(const SheetContent& content, const QPageSize& paper, int number,
                                  int count, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet::PdfTextLayer layer;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = tr("The PDF could not be started.");
            return std::nullopt;
        }
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        drawSheet(painter, page, content, number, count, &layer);
        painter.end();
    }
    return layer.apply(bytes);
}

// A PDF date: D:20261226093000Z.
std::string pdfDate(const QDateTime& when)
{
    return when.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString();
}

// A text of the document's information on one line, cut with an ellipsis past 200 characters.
QString infoText(const QString& text)
{
    QString line = text.simplified();
    if (line.size() <= 200)
        return line;
    qsizetype end = 199;
    if (line[end - 1].isHighSurrogate())
        --end;
    return line.left(end) + QChar(0x2026);
}

// The pages in one PDF with its information dictionary, written so that the same pages and date
// give the same bytes: objects in the order they are reached, the file's identifier from its
// contents.
std::optional<QByteArray> assembled(const sheet::PdfDocuments& documents,
                                    const std::vector<QByteArray>& pages,
                                    const std::vector<SheetContent>& contents, QString* error)
{
    const SheetContent& first = contents.front();
    // The first marks, each once; the subject says how many more there are.
    constexpr qsizetype marksNamed = 10;
    QStringList marks;
    QSet<QString> seen;
    for (const SheetContent& content : contents) {
        if (!content.mark.isEmpty() && !seen.contains(content.mark)) {
            seen.insert(content.mark);
            if (marks.size() < marksNamed)
                marks << infoText(content.mark);
        }
    }
    sheet::PdfInformation information;
    information.subject = tr("Effective length factor K");
    if (!marks.isEmpty())
        information.subject += QStringLiteral(": ") + marks.join(QStringLiteral(", "));
    if (seen.size() > marksNamed)
        information.subject += tr(" and %1 more").arg(seen.size() - marksNamed);
    information.title = first.title.isEmpty() ? tr("Calculation sheet") : infoText(first.title);
    if (!first.designedBy.isEmpty())
        information.author = infoText(first.designedBy);
    information.keywords = tr("effective length factor, alignment chart, sway frame, steel column");
    information.producer = first.program;
    information.date = pdfDate(first.texts.made);
    QString failure;
    std::optional<QByteArray> bytes = documents.joined(pages, information, &failure);
    if (!bytes && error)
        *error = tr("The PDF could not be put together: %1").arg(failure);
    return bytes;
}

} // namespace

std::optional<QByteArray> sheetPdf(std::span<const SheetPage> pages, const QPageSize& paper,
                                   QString* error)
{
    if (const QString missing = missingSheetFonts(); !missing.isEmpty()) {
        if (error)
            *error = missing;
        return std::nullopt;
    }
    if (pages.empty()) {
        if (error)
            *error = tr("No frame to draw a sheet of.");
        return std::nullopt;
    }
    QString unloaded;
    const sheet::PdfDocuments* documents = sheet::pdfDocuments(&unloaded);
    if (!documents) {
        if (error)
            *error = tr("The PDF module could not be loaded: %1").arg(unloaded);
        return std::nullopt;
    }
    std::vector<SheetContent> contents;
    for (const SheetPage& page : pages) {
        std::optional<SheetContent> content = sheet::sheetContent(page.frame, page.texts, error);
        if (!content)
            return std::nullopt;
        contents.push_back(std::move(*content));
    }
    std::vector<QByteArray> drawn;
    const int count = static_cast<int>(contents.size());
    for (int i = 0; i < count; ++i) {
        std::optional<QByteArray> page =
            pagePdf(contents[static_cast<std::size_t>(i)], paper, i + 1, count, error);
        if (!page)
            return std::nullopt;
        drawn.push_back(std::move(*page));
    }
    return assembled(*documents, drawn, contents, error);
}

std::optional<QByteArray> sheetPdf(const Frame& frame, const SheetTexts& texts,
                                   const QPageSize& paper, QString* error)
{
    const SheetPage page{frame, texts};
    return sheetPdf(std::span(&page, 1), paper, error);
}

bool writeSheetPdf(std::span<const SheetPage> pages, const QString& path, QString* error)
{
    const QString shown = displayedName(path);
    const std::optional<QByteArray> bytes = sheetPdf(pages, sheetPageSize(), error);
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

bool writeSheetPdf(const Frame& frame, const SheetTexts& texts, const QString& path, QString* error)
{
    const SheetPage page{frame, texts};
    return writeSheetPdf(std::span(&page, 1), path, error);
}

} // namespace stavora
