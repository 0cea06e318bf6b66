/*
 * Lays out again each drawn text that holds right-to-left letters, to learn where its glyphs land
 * on the device and which characters each stands for. drawText paints first, then gives the same
 * box, text and option to note, which reads the font and transform still set on the painter. note
 * appends to m_lines, and apply hands those lines to the PDF module once the page's bytes are
 * complete. Lines are never cleared, so each page needs its own layer.
 */
#include "sheet/pdf_text.h"

#include "sheet/pdf_documents.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace stavora::sheet {
namespace {

bool hasRightToLeft(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isRightToLeft);
}

} // namespace

void PdfTextLayer::note(const QPainter& painter, const QRectF& box, const QString& text,
                        const QTextOption& option)
{
    if (!hasRightToLeft(text) || !painter.device())
        return;
    // As QPainter::drawText lays it out: a line feed ends a line.
    QString laidOut = text;
    // One code unit replaces one, so index i means the same character in laidOut and in text
    // below.
    laidOut.replace(u'\n', QChar::LineSeparator);
    // The device gives the layout its resolution, so a point size measures here as it does when
    // drawn.
    QTextLayout layout(laidOut, painter.font(), painter.device());
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    // Each line needs its width before the next is created, because the width decides where the
    // next one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    const Qt::Alignment align = option.alignment();
    // Text 12 high in a box 20 high starts at 4 when centred and at 8 when at the bottom; taller
    // text gives a negative top and starts above the box.
    const double top = align & Qt::AlignVCenter  ? (box.height() - height) / 2
                       : align & Qt::AlignBottom ? box.height() - height
                                                 : 0;
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = box.topLeft() + QPointF(0, top);
    const bool rightToLeft = option.textDirection() == Qt::LayoutDirectionAuto
                                 ? text.isRightToLeft()
                                 : option.textDirection() == Qt::RightToLeft;
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        NotedLine noted;
        noted.rightToLeft = rightToLeft;
        // A glyph is keyed by its font, index and place. A character goes with the first glyph
        // that shows it; the other glyphs of its cluster stand for no character.
        std::map<std::tuple<QString, quint32, qint64, qint64>, size_t> byKey;
        // Going by character rather than by run puts the glyphs in typed order, whatever their
        // order on the page.
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            std::optional<size_t> first;
            for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
                const QString family = run.rawFont().familyName();
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < indexes.size(); ++g) {
                    const QPointF at = toDevice.map(origin + positions[g]);
                    // Places are rounded to thousandths of a device unit, so 12.3456 becomes 12346
                    // and tiny differences do not split one glyph into two. When two letters share
                    // a glyph, the second finds the first's key and both end up in its chars.
                    const auto key =
                        std::make_tuple(family, indexes[g], std::llround(at.x() * 1000),
                                        std::llround(at.y() * 1000));
                    auto found = byKey.find(key);
                    if (found == byKey.end()) {
                        found = byKey.emplace(key, noted.glyphs.size()).first;
                        noted.glyphs.push_back({at, family, QString()});
                    }
                    if (!first || found->second < *first)
                        first = found->second;
                }
            }
            // A character with no glyph of its own goes with the glyph before it; a line's end
            // goes with none.
            if (laidOut[i] == QChar::LineSeparator)
                continue;
            if (first)
                noted.glyphs[*first].chars += text[i];
            else if (!noted.glyphs.empty())
                noted.glyphs.back().chars += text[i];
        }
        if (!noted.glyphs.empty())
            m_lines.push_back(std::move(noted));
    }
}
QByteArray PdfTextLayer::apply(const QByteArray& pdf) const
{
    if (m_lines.empty())
        return pdf;
    // sheetPdf loads the module and reports a failure before it draws, so no message is asked for
    // here.
    const PdfDocuments* documents = pdfDocuments(nullptr);
    return documents ? documents->withReaderText(pdf, m_lines) : pdf;
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, const QTextOption& option,
              PdfTextLayer* layer)
{
    painter.drawText(box, text, option);
    if (layer)
        layer->note(painter, box, text, option);
}

} // namespace stavora::sheet
