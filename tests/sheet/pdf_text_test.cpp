// The sheet's Persian text as PDF readers give it back: poppler's pdftotext, with and without
// -layout, orders a line by its glyphs' places, MuPDF's mutool by the page's content. Both
// must give every text as typed, once direction marks are dropped.
#include "form/form1_layout.h"
#include "sheet/pdf_text.h"
#include "sheet/sheet.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_style.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/poppler.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextOption>
#include <gtest/gtest.h>

#include <vector>

namespace stavora {
namespace {

using fixtures::toolOutput;

// A text reader and the arguments that make it print a PDF's text on standard output.
struct Reader {
    // This name appears in failure messages and tells the two pdftotext rows apart, which run the
    // same tool.
    const char* name;
    const char* tool;
    const char* package;
    // A plain function pointer will do, since the lambdas in the table capture nothing. Each row
    // builds its own list because the tools want the PDF's path at different places.
    QStringList (*arguments)(const QString& pdf);
};

const Reader readers[] = {
    {"pdftotext", STAVORA_PDFTOTEXT, "poppler-utils",
     [](const QString& pdf) {
         // The dash stands where pdftotext expects the output file and sends the text to standard
         // output.
         return QStringList{pdf, QStringLiteral("-")};
     }},
    {"pdftotext -layout", STAVORA_PDFTOTEXT, "poppler-utils",
     [](const QString& pdf) {
         return QStringList{QStringLiteral("-layout"), pdf, QStringLiteral("-")};
     }},
    {"mutool draw -F txt", STAVORA_MUTOOL, "mupdf-tools",
     [](const QString& pdf) {
         // Here the dash after -o selects standard output, and -q keeps progress messages away
         // from the text.
         return QStringList{QStringLiteral("draw"),
                            QStringLiteral("-q"),
                            QStringLiteral("-F"),
                            QStringLiteral("txt"),
                            QStringLiteral("-o"),
                            QStringLiteral("-"),
                            pdf};
     }},
};

// Text as compared: without direction controls, blanks run together, no blank at the ends.
QString compared(QString text)
{
    // The expression is static so that it is compiled once for all lines. The zero-width
    // non-joiner U+200C is not in the set: it belongs to the spelling of a Persian word, so a
    // reader that loses it fails the comparison.
    static const QRegularExpression controls(
        QStringLiteral("[\u200E\u200F\u202A-\u202E\u2066-\u2069\u061C]"));
    // The controls go first, since one standing between two blanks would keep them apart: blank,
    // mark, blank becomes two blanks, which simplified() then makes one.
    return text.remove(controls).simplified();
}

// One letter of the script is enough, so a mixed text such as the English one with Persian in
// brackets counts as well.
bool hasArabicScript(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// The lines a reader gives, as compared, without the empty ones.
QStringList linesOf(const Reader& reader, const QString& pdf)
{
    QStringList lines;
    for (const QString& line :
         toolOutput(reader.tool, reader.package, reader.arguments(pdf)).split(u'\n')) {
        // The form feed that pdftotext puts after a page counts as a blank, so a line holding
        // nothing else becomes empty here and is dropped.
        if (const QString text = compared(line); !text.isEmpty())
            lines.push_back(text);
    }
    return lines;
}

QFont sheetFont()
{
    QFont font;
    // The Latin family comes first, and the Persian one serves the characters the first has no
    // glyphs for.
    font.setFamilies({toQString(sheet::latinFamily), toQString(sheet::persianFamily)});
    font.setPointSizeF(8);
    // Without hinting the glyphs are not fitted to a pixel grid, so their places do not depend on
    // the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A Persian text as the sheet draws it: the window's captions take their direction from their
// first letter, typed texts are drawn left to right.
struct TextCase {
    std::string name;
    QString text;
    // LayoutDirectionAuto lets the text's own letters decide, as for captions; LeftToRight fixes
    // the direction whatever the text starts with, as for typed texts.
    Qt::LayoutDirection direction;
};

std::vector<TextCase> textCases()
{
    std::vector<TextCase> cases;
    QStringList seen;
    // The captions are taken from the window's own table, so a Persian caption added there is
    // tested without a change here.
    for (const layout::ControlSpec& control : layout::controls) {
        const QString text = toQString(control.text);
        // A caption used by several controls is tested once, under the name of the first control
        // that has it.
        if (hasArabicScript(text) && !seen.contains(text)) {
            seen.push_back(text);
            cases.push_back({std::string(control.name), text, Qt::LayoutDirectionAuto});
        }
    }
    // The two rows on yeh and kaf use different code points for letters that look alike. A reader
    // must give back the ones typed, and compared() does not fold them together. The last row is a
    // caption and not a typed text, hence its automatic direction.
    const std::vector<TextCase> typed = {
        {"title in Persian digits with a dash", QStringLiteral("ستون ۳ — طبقه همکف"),
         Qt::LeftToRight},
        {"note with a zero-width non-joiner", QStringLiteral("می\u200Cخواهم"), Qt::LeftToRight},
        {"Persian yeh and keheh", QStringLiteral("یک کیلو، کی؟"), Qt::LeftToRight},
        {"Arabic yeh and kaf", QStringLiteral("يك كيلو"), Qt::LeftToRight},
        {"Latin and digits inside Persian", QStringLiteral("ستون C3 در طبقه ۱۲"), Qt::LeftToRight},
        {"Persian inside English", QStringLiteral("Column C3 (ستون سه) on storey 2"),
         Qt::LeftToRight},
        {"caption with two Latin letters", QStringLiteral("گره AB ستون"), Qt::LayoutDirectionAuto},
    };
    cases.insert(cases.end(), typed.begin(), typed.end());
    return cases;
}

// Each test gets its own temporary folder, which is removed with its files when the fixture is
// destroyed.
class PersianPdfText : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // ASSERT_TRUE returns from the function it stands in, so this must return void. A failure here
    // marks the test as failed but does not stop the caller.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A page of the cases, one a row, drawn as the sheet draws text; an English paragraph
    // under them gives the page the sheet's main direction, left to right.
    QString tablePage(const std::vector<TextCase>& cases)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The layer is declared outside the inner block because it collects lines while the
        // painter draws and is applied after the painter and the writer are gone.
        sheet::PdfTextLayer layer;
        {
            // The block ends the painter first and then the writer, which completes the PDF in the
            // buffer. Applying the layer inside the block would work on an unfinished file.
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.setFont(sheetFont());
            // This is the number of device units in a point, by which sizes in points are
            // multiplied. At 1200 units an inch it is 1200 / 72, about 16.67.
            const double point = writer.resolution() / 72.0;
            double y = 0;
            for (const TextCase& c : cases) {
                // AlignAbsolute keeps left as left. Without it Qt mirrors the alignment of
                // right-to-left text, and those rows would move to the right edge of their box.
                QTextOption option(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
                // The test counts one line for each case, so a text must not wrap.
                option.setWrapMode(QTextOption::NoWrap);
                option.setTextDirection(c.direction);
                sheet::drawText(painter, QRectF(0, y, 400 * point, 12 * point), c.text, option,
                                &layer);
                // Rows are 20 points apart and their boxes 12 high, which leaves 8 points between
                // them so that readers keep the rows as separate lines.
                y += 20 * point;
            }
            QTextOption paragraph(Qt::AlignLeft | Qt::AlignTop);
            paragraph.setWrapMode(QTextOption::WordWrap);
            sheet::drawText(painter, QRectF(0, y, 480 * point, 100 * point),
                            QStringLiteral("The sheet is an English page: its results, the method "
                                           "and the chart are written in English, and only the "
                                           "window's captions and the typed texts are Persian."),
                            paragraph, &layer);
        }
        const QString file = path(QStringLiteral("table.pdf"));
        writeFile(file, layer.apply(bytes));
        return file;
    }

    QTemporaryDir m_dir;
};

// The texts are matched by position: the cases are drawn from top to bottom, and the lines a
// reader gives must come in that same order.
TEST_F(PersianPdfText, EveryReaderGivesEachTextAsTyped)
{
    const std::vector<TextCase> cases = textCases();
    const QString pdf = tablePage(cases);
    for (const Reader& reader : readers) {
        QStringList persian;
        for (const QString& line : linesOf(reader, pdf)) {
            // This drops the English paragraph, which has no Arabic letter, and leaves the lines
            // of the cases.
            if (hasArabicScript(line))
                persian.push_back(line);
        }
        // A text split in two or joined with its neighbour changes the count. Stopping here keeps
        // the loop below from reading past the end, and the message shows all the lines found.
        ASSERT_EQ(persian.size(), static_cast<qsizetype>(cases.size()))
            << reader.name << ":\n"
            << persian.join(u'\n').toStdString();
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(persian[static_cast<qsizetype>(i)].toStdString(),
                      compared(cases[i].text).toStdString())
                << reader.name << ", " << cases[i].name;
    }
}

SheetTexts persianTexts()
{
    SheetTexts texts;
    texts.fileName = QStringLiteral("ستون-۳.stavora");
    // A fixed time keeps the sheet's text the same at each run.
    texts.made = QDateTime(QDate(2026, 12, 22), QTime(9, 30));
    return texts;
}

// The frame with a Persian title, note and title-block texts.
Frame persianDocument(Frame frame)
{
    // The frame is the function's own copy, so the caller's frame stays as it was; the finished
    // copy is then moved on.
    frame.document("project") = QStringLiteral("ساختمان اداری، بلوک ۴");
    frame.document("designedBy") = QStringLiteral("مهندس محاسب");
    return fixtures::documented(std::move(frame), QStringLiteral("ستون ۳ — طبقه همکف"),
                                QStringLiteral("می\u200Cخواهم یک بار دیگر کنترل کنم"));
}

// Every caption of the window that the sheet shows, as the content has it.
QStringList windowCaptions(const sheet::SheetContent& content)
{
    std::vector<sheet::Term> terms = {content.connection.group,
                                      content.connection.value,
                                      content.foot.group,
                                      content.foot.value,
                                      content.jointCalculation,
                                      content.yieldStressCaption,
                                      content.kCaption,
                                      content.captions.length,
                                      content.captions.inertia,
                                      content.captions.axialRatio,
                                      content.captions.plasticModulus,
                                      content.captions.factor,
                                      content.captions.beamStiffness,
                                      content.captions.columnStiffness,
                                      content.captions.beamSum,
                                      content.captions.columnSum,
                                      content.captions.momentRatio};
    for (const sheet::JointTable& joint : content.joints) {
        terms.push_back(joint.name);
        terms.push_back(joint.gCaption);
        // A far end is listed for beams alone, as the term has no use in a column's row.
        for (const sheet::MemberRow& member : joint.members) {
            terms.push_back(member.name);
            if (member.beam)
                terms.push_back(member.farEnd);
        }
    }
    QStringList captions;
    for (const sheet::Term& term : terms) {
        // Terms whose window text has no Arabic letter are left out, as this test is about the
        // Persian ones. The rest go through compared() so that they can be searched for in the
        // lines of a reader.
        if (hasArabicScript(term.window))
            captions.push_back(compared(term.window));
    }
    return captions;
}

// The same with a title and a note of two lines each.
Frame twoLineDocument(Frame frame)
{
    // The inner call sets the project and the designer; the outer one then puts the two-line title
    // and note in place of the single-line ones.
    return fixtures::documented(persianDocument(std::move(frame)),
                                QStringLiteral("ستون ۳\nطبقه همکف"),
                                QStringLiteral("بررسی شد\nبا نقشه"));
}

struct SheetFrame {
    const char* name;
    Frame frame;
};

TEST_F(PersianPdfText, TheSheetGivesItsCaptionsAndTheTypedTextsAsTyped)
{
    Frame foot = fixtures::workedExampleFrame();
    foot.baseCondition = BaseCondition::Fixed;
    const SheetFrame frames[] = {
        {"worked example", persianDocument(fixtures::workedExampleFrame())},
        {"fixed column foot", persianDocument(foot)},
        {"title and note of two lines", twoLineDocument(fixtures::workedExampleFrame())}};
    const SheetTexts texts = persianTexts();
    for (const SheetFrame& f : frames) {
        QString error;
        // The content is built from the same frame and texts as the PDF below, so the captions
        // looked for are the ones this very sheet should hold.
        const std::optional<sheet::SheetContent> content =
            sheet::sheetContent(f.frame, texts, &error);
        ASSERT_TRUE(content) << error.toStdString();
        const std::optional<QByteArray> bytes =
            sheetPdf(f.frame, texts, QPageSize(QPageSize::A4), &error);
        ASSERT_TRUE(bytes) << error.toStdString();
        // Each frame has its own file, named after it, within the fixture's folder.
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QString::fromUtf8(f.name)));
        writeFile(pdf, *bytes);
        for (const Reader& reader : readers) {
            const QStringList lines = linesOf(reader, pdf);
            // Joining the lines with blanks, and adding one at each end, lets a search for a text
            // between blanks match whole words only, also at the start or end of the page and
            // across a line break. The lines "a b" and "c" give " a b c ", in which " b c " is
            // found.
            const QString all = u' ' + lines.join(u' ') + u' ';
            // Each line of the typed texts stands alone on its line, or after their label
            // (-layout).
            EXPECT_TRUE(all.contains(QStringLiteral(" from ") + compared(texts.fileName) + u' '))
                << f.name << ", " << reader.name;
            for (const auto& [label, text] :
                 {std::pair{QStringLiteral("Title:"), f.frame.document("title")},
                  std::pair{QStringLiteral("Note:"), f.frame.document("note")}}) {
                // A text without a line break gives a single part, so the same check serves titles
                // of one line and of two.
                for (const QString& part : text.split(u'\n')) {
                    EXPECT_TRUE(lines.contains(compared(part)) ||
                                lines.contains(label + u' ' + compared(part)))
                        << f.name << ", " << reader.name << ": " << label.toStdString() << " "
                        << part.toStdString() << "\n"
                        << lines.join(u'\n').toStdString();
                }
            }
            for (const QString& caption : windowCaptions(*content))
                EXPECT_TRUE(all.contains(u' ' + caption + u' '))
                    << f.name << ", " << reader.name << ": " << caption.toStdString();
            for (const char* key : {"project", "designedBy"})
                EXPECT_TRUE(all.contains(u' ' + compared(f.frame.document(key)) + u' '))
                    << f.name << ", " << reader.name << ": " << key;
        }
    }
}

// The page as poppler draws it.
QImage pageImage(const QString& pdf)
{
    // With -singlefile pdftoppm adds just .png to this stem and no page number, which is why the
    // image is read back under that name. At 100 dots an inch an A4 page is about 827 by 1169
    // pixels.
    const QString stem = pdf + QStringLiteral(".page");
    fixtures::popplerOutput(STAVORA_PDFTOPPM,
                            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                             QStringLiteral("-singlefile"), pdf, stem});
    // A file that cannot be read gives a null image, which the caller checks for. The common
    // format makes the pixels of two pages comparable.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The sheet's PDF looks as the page the printer gets, which is drawn without the layer.
TEST_F(PersianPdfText, TheSheetLooksAsThePrintedPage)
{
    const Frame frame = persianDocument(fixtures::workedExampleFrame());
    const SheetTexts texts = persianTexts();
    const QString printed = path(QStringLiteral("printed.pdf"));
    {
        // The block closes the painter and the writer, so printed.pdf is complete before poppler
        // opens it.
        QPdfWriter writer(printed);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the writer's width and height are those of the whole paper, and the
        // rectangle given to paintSheet covers it.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QString error;
        ASSERT_TRUE(paintSheet(painter, QRectF(0, 0, writer.width(), writer.height()), frame, texts,
                               1, 1, &error))
            << error.toStdString();
    }
    QString error;
    const std::optional<QByteArray> bytes =
        sheetPdf(frame, texts, QPageSize(QPageSize::A4), &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    const QString exported = path(QStringLiteral("exported.pdf"));
    writeFile(exported, *bytes);

    const QImage before = pageImage(printed);
    const QImage after = pageImage(exported);
    // Two null images would have equal sizes and no differing pixel, so the test would pass
    // without having compared anything.
    ASSERT_FALSE(before.isNull());
    // The loop reads both images at the same coordinates, which needs equal sizes.
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            // The channel that differs most decides for the pixel. For 200, 200, 200 against 210,
            // 190, 183 the differences are 10, 10 and 17, so the pixel counts as differing.
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            // The comparison adds 1 or 0 to the count.
            differing += most > 16; // more than anti-aliasing's shading of an edge
        }
    }
    EXPECT_EQ(differing, 0);
}

// In each of these cases apply() must hand back the bytes it was given, unchanged: with nothing
// noted, with a noted line that the page does not hold, and with input that is no PDF.
TEST(PdfTextLayer, LeavesWhatItCannotOrNeedNotRewrite)
{
    sheet::PdfTextLayer empty;
    const QByteArray notPdf("not a PDF at all");
    EXPECT_EQ(empty.apply(notPdf), notPdf);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet::PdfTextLayer layer;
    {
        // As above, the writer must be gone before the bytes are used, or the PDF in the buffer
        // would lack its end.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.setFont(sheetFont());
        const QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        // English text is not noted; Persian text noted but never drawn is not found.
        sheet::drawText(painter, QRectF(0, 0, 4000, 200), QStringLiteral("joint A"), option,
                        &layer);
        EXPECT_TRUE(layer.lines().empty());
        // This calls note() directly and draws nothing, which leaves the layer with a line that
        // has no counterpart on the page.
        layer.note(painter, QRectF(0, 400, 4000, 200), QStringLiteral("گره A"), option);
        EXPECT_EQ(layer.lines().size(), 1u);
    }
    EXPECT_EQ(layer.apply(bytes), bytes);
    // The layer still holds its line here, unlike the empty one at the start, so this takes the
    // other way to the same result.
    EXPECT_EQ(layer.apply(notPdf), notPdf);
}

} // namespace
} // namespace stavora
