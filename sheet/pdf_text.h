#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QTextOption;

// Right-to-left text in a PDF from QPdfWriter as text readers take it: Qt maps a shaped glyph
// back to a character only through the font's character map, which never reaches the Arabic
// script's joined forms, and writes no text beside the glyphs. A layer notes each such line as
// it is drawn (every glyph's place and the characters it stands for) and afterwards rewrites
// the PDF's text for readers, leaving every glyph where it was drawn.
namespace stavora::sheet {

// Whether the character is a right-to-left letter: the layer notes the texts that hold one.
inline bool isRightToLeft(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

// One glyph of a noted line: its origin on the painter's device, its font family and the
// characters of its cluster in typed order.
struct NotedGlyph {
    QPointF origin;
    QString family;
    QString chars;
};

// One laid-out line of a text with right-to-left letters; glyphs in typed (logical) order.
struct NotedLine {
    bool rightToLeft = false; // the paragraph's direction
    std::vector<NotedGlyph> glyphs;
};

class PdfTextLayer {
public:
    // Notes `text` as QPainter::drawText(box, text, option) lays it out on the painter's
    // device; text without right-to-left letters is not noted.
    void note(const QPainter& painter, const QRectF& box, const QString& text,
              const QTextOption& option);

    const std::vector<NotedLine>& lines() const { return m_lines; }

    // The one-page PDF that the noting painter drew, with every noted glyph shown by a code of
    // its own whose character map entry is the glyph's characters, the glyphs of each noted line
    // in typed order in the page's content, and each line's text in a marked span (ActualText)
    // around them. The PDF is returned unchanged when nothing was noted, it cannot be read or
    // the PDF module cannot be loaded; a line whose glyphs are not all found stays as drawn.
    QByteArray apply(const QByteArray& pdf) const;

private:
    std::vector<NotedLine> m_lines;
};

// Draws as QPainter::drawText(box, text, option) does and notes the text in `layer`, if any.
void drawText(QPainter& painter, const QRectF& box, const QString& text, const QTextOption& option,
              PdfTextLayer* layer);

} // namespace stavora::sheet
