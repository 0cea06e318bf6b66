// The sheet as a PDF, read back the way a checking engineer's tools read it: poppler's
// pdfinfo, pdffonts and pdftotext.
#include "frame/version.h"
#include "sheet/sheet.h"
#include "sheet/sheet_style.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/poppler.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include <csignal>
#include <sys/resource.h>

namespace stavora {
namespace {

using fixtures::workedExampleFrame;

using fixtures::popplerOutput;

// Renders frames to PDF inside a temporary folder and checks the result through what poppler
// extracts from it: the text, the word boxes, the page and font tables and a rasterised page.
// Tests of content and layout get a path from write and pass it to popplerOutput, pdfWords or
// wordsOf, whose plain strings and boxes are then compared. Tests of painting and of file
// replacement call paintSheet and writeSheetPdf themselves, on paths in the same folder. Word
// boxes are in points from the top left of the page, so the margin and colour checks convert from
// that unit.
class SheetPdf : public testing::Test {
protected:
    // The checks in here are EXPECT because gtest's ASSERT needs a void function. When sheetPdf
    // fails, the test is marked failed but goes on with an empty file at the returned path.
    QString write(const Frame& frame, const SheetTexts& texts,
                  const QPageSize& paper = QPageSize(QPageSize::A4))
    {
        QString error;
        const std::optional<QByteArray> bytes = sheetPdf(frame, texts, paper, &error);
        EXPECT_TRUE(bytes.has_value()) << error.toStdString();
        // The counter gives each call its own name, sheet1.pdf, then sheet2.pdf, so a second sheet
        // in one test does not overwrite the first.
        const QString path = m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++m_count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The local QFile flushes and closes as the function returns, so the file is complete
        // before the caller hands its path to another process.
        file.write(bytes.value_or(QByteArray()));
        return path;
    }

    // The time is fixed instead of read from the clock, because the text test looks for the
    // printed date.
    static SheetTexts exampleTexts()
    {
        SheetTexts texts;
        texts.fileName = QStringLiteral("example.stavora");
        texts.made = QDateTime(QDate(2026, 12, 22), QTime(9, 30));
        return texts;
    }

    // gtest builds a new fixture object for each test, so each starts with an empty folder. The
    // tests that count the files left behind depend on this.
    QTemporaryDir m_dir;
    int m_count = 0;
};

// pdftotext runs the page's words together where they stand close; compare without blanks.
QString compact(QString text)
{
    // Line breaks go too, so a term that wraps on the page still matches. Both sides of a
    // comparison must pass through here: "far end" is looked up as "farend".
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// This proves that the texts are present, not where they stand; PutsEachJointValueBesideItsCaption
// ties values to captions.
TEST_F(SheetPdf, HoldsEveryValueOfTheWorkedExampleAsSelectableText)
{
    const Frame frame =
        fixtures::documented(workedExampleFrame(), QStringLiteral("Column C3, storey 2"),
                             QStringLiteral("Checked against the hand calculation"));
    const QString path = write(frame, exampleTexts());
    // The "-" sends pdftotext's result to standard output, where popplerOutput picks it up.
    const QString text = compact(popplerOutput(STAVORA_PDFTOTEXT, {path, QStringLiteral("-")}));
    std::vector<QString> expected;
    for (const auto& [key, value] : fixtures::workedExampleResults)
        expected.push_back(toQString(value));
    for (const QString& input : frame.texts) {
        // An empty string is contained in any text, so looking for one would prove nothing.
        if (!input.isEmpty())
            expected.push_back(input);
    }
    for (const char* term : {"K=",
                             "GA=",
                             "GB=",
                             "MPc/MPb=",
                             "Sum(I/L)b=",
                             "Sum(I/L)c=",
                             "Cor.Fac",
                             "L(cm)=",
                             "I(cm^4)=",
                             "Z(cm^3)=",
                             "fa/Fy=",
                             "Fy(SI)=",
                             "continuous (rigid)",
                             "pinned",
                             "fixed",
                             "joint A",
                             "joint B",
                             "right beam",
                             "left beam",
                             "upper column",
                             "design column",
                             "lower column",
                             "framing variant",
                             "none",
                             "column foot",
                             "far end",
                             "Exact root",
                             "1.394",
                             "bisection",
                             "1.05",
                             "0.01",
                             "3.1416",
                             "Alignment chart",
                             "example.stavora",
                             "Column C3, storey 2",
                             "Checked against the hand calculation",
                             "2026-12-22"})
        expected.push_back(QString::fromUtf8(term));
    // Joined without a blank, since compact would take it out anyway.
    expected.push_back(toQString(programName) + toQString(programVersion));
    for (const QString& value : expected)
        EXPECT_TRUE(text.contains(compact(value))) << value.toStdString();
}

// The value right of a caption on its line.
QString valueBeside(const std::vector<fixtures::PdfWord>& words, const fixtures::PdfWord& caption)
{
    const std::vector<fixtures::PdfWord> right = fixtures::wordsRightOf(words, caption);
    // Just the first word counts as the value, so a value with a blank in it would come back cut.
    // With no word to the right, the empty string fails the caller's comparison instead of front()
    // being called on an empty vector.
    return right.empty() ? QString() : right.front().text;
}

// Each joint's line of sums holds its G and its own moment ratio, each beside its caption.
TEST_F(SheetPdf, PutsEachJointValueBesideItsCaption)
{
    Frame frame = workedExampleFrame();
    // This sets the two joints' ratios apart, 0.8 at A and 1.6 at B, so a sheet that printed one
    // joint's ratio in both tables would fail.
    frame.text("jointB.lowerColumn.plasticModulus") = QStringLiteral("300"); // MPc/MPb at B: 1.6
    const std::vector<fixtures::PdfWord> words =
        fixtures::pdfWords(STAVORA_PDFTOTEXT, write(frame, exampleTexts()));
    struct Expected {
        const char* gCaption;
        const char* g;
        const char* momentRatio;
    };
    for (const Expected& joint : {Expected{"GA=", "1.33", "0.8"}, Expected{"GB=", "1.2", "1.6"}}) {
        SCOPED_TRACE(joint.gCaption);
        const auto caption = std::find_if(words.begin(), words.end(), [&](const auto& word) {
            return word.text == QString::fromUtf8(joint.gCaption);
        });
        // Must be fatal: the iterator is dereferenced on the next line.
        ASSERT_NE(caption, words.end());
        EXPECT_EQ(valueBeside(words, *caption), QString::fromUtf8(joint.g));
        const std::vector<fixtures::PdfWord> line = fixtures::wordsRightOf(words, *caption);
        // The search covers the words right of this G caption, not the whole page, because the
        // same ratio caption stands at both joints and a search of the page would stop at the
        // first one for either.
        const auto ratio = std::find_if(line.begin(), line.end(), [](const auto& word) {
            return word.text == QStringLiteral("MPc/MPb=");
        });
        ASSERT_NE(ratio, line.end());
        EXPECT_EQ(valueBeside(words, *ratio), QString::fromUtf8(joint.momentRatio));
    }
}

// The darkest pixel of a word's box on the page as pdftoppm draws it.
int darkestIn(const QImage& page, const fixtures::PdfWord& word, double pixelsPerPoint)
{
    // Starts at white. The minimum is taken because paper and smoothed glyph edges lighten an
    // average, while the core of a stroke shows the ink's own grey.
    int darkest = 255;
    // Truncating the start and including the end takes in pixels the box covers partly: at 2
    // pixels per point, a box from 100.3 to 108.4 gives rows 200 to 216.
    for (int y = static_cast<int>(word.top * pixelsPerPoint);
         y <= static_cast<int>(word.bottom * pixelsPerPoint); ++y) {
        for (int x = static_cast<int>(word.left * pixelsPerPoint);
             x <= static_cast<int>(word.right * pixelsPerPoint); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    return darkest;
}

// At a column foot the diagram greys joint B's MPc/MPb, as the window disables it; joint A's
// stays in ink.
TEST_F(SheetPdf, GreysWhatTheWindowDisablesInTheDiagram)
{
    const Frame frame = fixtures::afterChoosing(workedExampleFrame(), BaseCondition::Fixed);
    const QString path = write(frame, exampleTexts());
    std::vector<fixtures::PdfWord> captions;
    for (const fixtures::PdfWord& word : fixtures::pdfWords(STAVORA_PDFTOTEXT, path)) {
        if (word.text == QStringLiteral("MPc/MPb="))
            captions.push_back(word);
    }
    ASSERT_GE(captions.size(), 2u);
    // Sorting from the top down puts the diagram's two captions first, joint A's above joint B's;
    // the checks below rely on that layout. Further captions lower on the page are not examined.
    std::sort(captions.begin(), captions.end(),
              [](const auto& a, const auto& b) { return a.top < b.top; });
    constexpr int dpi = 144;
    const QString png = m_dir.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm adds just ".png" to the given root and no page number, which is
    // why the image is loaded from page.png.
    fixtures::popplerOutput(STAVORA_PDFTOPPM,
                            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), path, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // PDF points are 1/72 inch, so 144 dpi gives 2 pixels per point.
    const double scale = dpi / 72.0;
    // The limits leave a gap on a scale from 0 (black) to 255 (white): ink must stay below 60 and
    // grey above 80, so a shade between them passes neither check.
    EXPECT_LT(darkestIn(page, captions[0], scale), 60) << "joint A's caption in ink";
    EXPECT_GT(darkestIn(page, captions[1], scale), 80) << "joint B's caption greyed";
}

TEST_F(SheetPdf, IsOneA4PageWithEveryFontEmbedded)
{
    const QString path = write(workedExampleFrame(), exampleTexts());
    const QString info = popplerOutput(STAVORA_PDFINFO, {path});
    // The line break in the pattern ends the number, so a count such as 12 does not pass as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();

    const QStringList fonts =
        popplerOutput(STAVORA_PDFFONTS, {path}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2); // two heading lines, then one line a font
    for (qsizetype i = 2; i < fonts.size(); ++i) {
        const QStringList columns = fonts[i].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        // Counted from the end, because a font type may hold a blank. After the "emb" column come
        // sub, uni and the two numbers of the object ID. A row split as name, CID, TrueType,
        // Identity-H, yes, yes, yes, 12, 0 has 9 parts, and 9 - 5 = 4 is the first yes.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << fonts[i].toStdString();
    }
    // The Persian captions' font, embedded under its name without spaces.
    EXPECT_TRUE(fonts.join(u'\n').contains(toQString(sheet::persianFamily).remove(u' ')));
}

TEST(SheetPaper, IsLetterWhereTheLocaleMeasuresInUsUnits)
{
    EXPECT_EQ(sheetPageSize(QLocale(QLocale::English, QLocale::UnitedStates)).id(),
              QPageSize::Letter);
    // Qt gives the United Kingdom an imperial system of its own, so this case fails if Letter is
    // chosen for whatever is not metric.
    EXPECT_EQ(sheetPageSize(QLocale(QLocale::English, QLocale::UnitedKingdom)).id(), QPageSize::A4);
    EXPECT_EQ(sheetPageSize(QLocale(QLocale::Persian, QLocale::Iran)).id(), QPageSize::A4);
}

// The word boxes pdftotext finds, as (left, top, right, bottom), and the page size.
struct Words {
    QSizeF page;
    std::vector<QRectF> boxes;
};

Words wordsOf(const QString& path)
{
    const QString html =
        popplerOutput(STAVORA_PDFTOTEXT, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    Words words;
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const QRegularExpressionMatch size = page.match(html);
    // Without a match the page keeps QSizeF's invalid size of -1 by -1.
    if (size.hasMatch())
        words.page = {size.captured(1).toDouble(), size.captured(2).toDouble()};
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    // Boxes are gathered from the whole output but the page size from its first page, so the
    // result describes a one-page sheet.
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.boxes.push_back(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return words;
}

// Nothing stands in the outer quarter inch of the paper.
void expectInsideMargins(const Words& words)
{
    // Without this, a page with no words would pass the loop below unchecked.
    ASSERT_FALSE(words.boxes.empty());
    // 18 points are a quarter inch, and the size loses 36 to allow for both sides. On A4, 595 x
    // 842, words must lie within 18 to 577 across and 18 to 824 down.
    const QRectF inside(QPointF(18, 18), words.page - QSizeF(36, 36));
    for (const QRectF& box : words.boxes)
        EXPECT_TRUE(inside.contains(box))
            << box.left() << ", " << box.top() << " to " << box.right() << ", " << box.bottom();
}

// Letter is 17 points wider than A4 but 50 shorter, so the height is what could push the sheet
// onto a second page.
TEST_F(SheetPdf, FitsLetterPaperToo)
{
    const QString path = write(workedExampleFrame(), exampleTexts(),
                               sheetPageSize(QLocale(QLocale::English, QLocale::UnitedStates)));
    const QString info = popplerOutput(STAVORA_PDFINFO, {path});
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    expectInsideMargins(wordsOf(path));
}

// Every field holding the longest text it can (numbers first, so the frame still calculates),
// the file's texts as long: all is cut with an ellipsis, on one page, inside the margins.
TEST_F(SheetPdf, ElidesTheLongestTextsAndStaysOnOnePage)
{
    Frame frame = workedExampleFrame();
    // The padding follows the number, as in "600xxx", which still reads as 600. An empty field
    // gets a 1 first, since x's alone would begin with no number.
    for (QString& text : frame.texts)
        text = (text.isEmpty() ? QStringLiteral("1") : text).leftJustified(32767, u'x');
    for (QString& text : frame.documents)
        text = QString(32767, u't');
    SheetTexts texts = exampleTexts();
    texts.fileName = QString(32767, u'f');
    const QString path = write(frame, texts);
    const QString info = popplerOutput(STAVORA_PDFINFO, {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    expectInsideMargins(wordsOf(path));
    const QString text = popplerOutput(STAVORA_PDFTOTEXT, {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("\u2026")));
    // The padded text differs from the number it reads as, so the sheet prints that number after
    // an arrow. The output is not compacted here, so the blank after the arrow has to match.
    EXPECT_TRUE(text.contains(QStringLiteral("\u2192 12000"))); // the number read is shown whole
}

// The same renderer on a smaller paper with printer margins, as a printer gives it.
TEST_F(SheetPdf, PaintsIntoAnyPageRectangle)
{
    const QString path = m_dir.filePath(QStringLiteral("a5.pdf"));
    {
        // The block ends the painter first and the writer after it, which completes the file
        // before pdftotext opens it.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // 10 mm is about 28 points, wider than the 18 that expectInsideMargins asks for. The
        // painter's origin lies at the corner of these margins, so the rectangle passed to
        // paintSheet starts at 0, 0.
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter(&writer);
        QString error;
        EXPECT_TRUE(paintSheet(painter, QRectF(0, 0, writer.width(), writer.height()),
                               workedExampleFrame(), exampleTexts(), 1, 1, &error))
            << error.toStdString();
    }
    const Words words = wordsOf(path);
    expectInsideMargins(words);
    const QString text = popplerOutput(STAVORA_PDFTOTEXT, {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("1.394")));
}

TEST_F(SheetPdf, ReplacesAnExistingFileOnlyWithACompleteSheet)
{
    const QString path = m_dir.filePath(QStringLiteral("out.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The "%PDF-" start makes this a file that a sheet may replace, so the refusals below come
    // from the frame and the folder, not from the kind of file.
    old.write("%PDF- the previous sheet");
    old.close();
    // Opens the file anew on each call, so it sees what stands under the name at that moment, even
    // after a replacement.
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QString error;
    EXPECT_FALSE(writeSheetPdf(newWindowFrame(), exampleTexts(), path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error in input data..!"))) << error.toStdString();
    EXPECT_EQ(contents(), QByteArray("%PDF- the previous sheet"));

    const QString nowhere = m_dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    EXPECT_FALSE(writeSheetPdf(workedExampleFrame(), exampleTexts(), nowhere, &error));
    EXPECT_TRUE(error.contains(nowhere)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    EXPECT_TRUE(writeSheetPdf(workedExampleFrame(), exampleTexts(), path, &error))
        << error.toStdString();
    EXPECT_TRUE(contents().startsWith("%PDF-1."));
    // The count holds because C3.stavora is created further down; a file added to the folder above
    // this line would change it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1); // no temporary left behind

    // Anything else standing under the sheet's name is never replaced.
    const QString frameFile = m_dir.filePath(QStringLiteral("C3.stavora"));
    QFile frame(frameFile);
    ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
    frame.write("{\"format\": \"stavora-frame\"}");
    frame.close();
    EXPECT_FALSE(writeSheetPdf(workedExampleFrame(), exampleTexts(), frameFile, &error));
    EXPECT_EQ(error,
              frameFile + QStringLiteral(" is not a PDF file; a sheet replaces only a PDF file"));
    // A device is refused as well; here just the return value is checked, not the message.
    EXPECT_FALSE(
        writeSheetPdf(workedExampleFrame(), exampleTexts(), QStringLiteral("/dev/null"), &error));
    // Read after both refusals, to show that the frame file kept its bytes.
    ASSERT_TRUE(frame.open(QIODevice::ReadOnly));
    EXPECT_EQ(frame.readAll(), QByteArray("{\"format\": \"stavora-frame\"}"));
}

// A failed write says the system's reason: a full disk, here a file size limit.
TEST_F(SheetPdf, FailedWriteSaysTheSystemsReason)
{
    const QString path = m_dir.filePath(QStringLiteral("out.pdf"));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    // Lowering just the soft limit lets the process raise it again without privileges.
    limit.rlim_cur = 4096;
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with EFBIG instead, and that is the reason the message must carry.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    // The result is kept and checked after the limit is restored, because the limit holds for the
    // whole process, including files that gtest may write when it reports a failure.
    const bool written = writeSheetPdf(workedExampleFrame(), exampleTexts(), path, &error);
    // The limit goes back before the signal handler, so the default action is never in force while
    // the low limit is.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Cannot write the sheet to %1: File too large").arg(path));
    // Neither the sheet nor a partly written temporary may remain.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace stavora
