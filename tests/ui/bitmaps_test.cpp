/*
 * Checks the picture files on disk, each loaded straight from the resources directory without
 * opening a window. Tables of expected values drive the parameterised tests: one table covers the
 * format and size of all listed pictures, and its rows marked as column drawings are also tested
 * for their colours. The two support symbols are held to a stricter standard: their expected
 * pixels are computed from a few coordinates and compared one by one. The about picture gets an
 * extra test that counts its colours.
 */
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The directory macro has to be a string literal, because it is joined to the "/" at compile time.
QString resourcePath(const char* relative)
{
    return QString::fromUtf8(STAVORA_RESOURCES_DIR "/") + QString::fromUtf8(relative);
}

// The numbers mean something only when valid is true; a file that cannot be read or is no PNG
// leaves them all at zero.
struct PngHeader {
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

// Reads the IHDR chunk, which a valid PNG must carry first.
PngHeader readPngHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 for its length, 4 for its
    // type, 13 of data and 4 of checksum.
    const QByteArray head = file.read(33);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The size is tested first, so the fixed offsets used below lie inside the array.
    if (head.size() < 33 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR")
        return {};
    // PNG stores numbers with the highest byte first: 0, 0, 1, 0 reads as 256. The cast to an
    // unsigned byte matters from 128 up; with a signed char, a height of 136 would otherwise fill
    // the upper bits with ones.
    auto be32 = [&head](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(head[at + i]);
        return v;
    };
    return {true, be32(16), be32(20), static_cast<std::uint8_t>(head[24]),
            static_cast<std::uint8_t>(head[25])};
}

constexpr int kPngTrueColour = 2; // RGB, 8 bits per channel with bit depth 8, no alpha

struct RasterCase {
    const char* name;
    const char* file;
    int width;
    int height;
    bool columnDrawing; // white ground with the slate-grey column on it
};

void PrintTo(const RasterCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<RasterCase> kRasterCases{
    {"fixed_end", "fixed_end.png", 29, 29, false},
    {"simple_end", "simple_end.png", 29, 29, false},
    {"column_icon", "column_icon.png", 104, 136, true},
    {"about_picture", "about_picture.png", 175, 223, false},
    {"theme_icon_16", "icons/hicolor/16x16/apps/stavora.png", 16, 16, true},
    {"theme_icon_24", "icons/hicolor/24x24/apps/stavora.png", 24, 24, true},
    {"theme_icon_32", "icons/hicolor/32x32/apps/stavora.png", 32, 32, true},
    {"theme_icon_48", "icons/hicolor/48x48/apps/stavora.png", 48, 48, true},
    {"theme_icon_64", "icons/hicolor/64x64/apps/stavora.png", 64, 64, true},
    {"theme_icon_128", "icons/hicolor/128x128/apps/stavora.png", 128, 128, true},
    {"theme_icon_256", "icons/hicolor/256x256/apps/stavora.png", 256, 256, true},
};

// Picks the rows for the colour test by their flag, so a new drawing joins it by its table entry
// alone.
std::vector<RasterCase> columnDrawings()
{
    std::vector<RasterCase> drawings;
    for (const RasterCase& c : kRasterCases)
        if (c.columnDrawing)
            drawings.push_back(c);
    return drawings;
}

class RasterFile : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterFile, IsOpaqueTrueColourOfTheRightSize)
{
    const RasterCase& c = GetParam();
    const QString path = resourcePath(c.file);

    // The header is read from the raw bytes because QImage may hold the pixels in another format
    // than the file does.
    const PngHeader header = readPngHeader(path);
    ASSERT_TRUE(header.valid) << path.toStdString();
    EXPECT_EQ(header.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(header.height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, kPngTrueColour);

    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    // Colour type 2 has no alpha channel but may still carry a transparency chunk, which would
    // show up here.
    EXPECT_FALSE(image.hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(Resources, RasterFile, ::testing::ValuesIn(kRasterCases),
                         stavora::fixtures::CaseName());

class ColumnDrawing : public ::testing::TestWithParam<RasterCase> {};

TEST_P(ColumnDrawing, IsSlateOnWhite)
{
    const RasterCase& c = GetParam();
    const QImage image(resourcePath(c.file));
    ASSERT_FALSE(image.isNull());

    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 4>{{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}})
        EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << "corner " << x << "," << y;

    // Dark slate: green and blue equal-ish and well above red, all fairly dark.
    int slate = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A pixel of (60, 100, 105) counts: green is 40 above red and 5 away from blue. A grey
            // such as (70, 70, 70) does not, and neither does white.
            if (p.red() < 80 && p.green() < 130 && p.green() - p.red() > 20 &&
                std::abs(p.green() - p.blue()) < 12)
                ++slate;
        }
    // More than a tenth of the area: at 16 by 16 the division gives 25, so 26 slate pixels are the
    // least that pass.
    EXPECT_GT(slate, image.width() * image.height() / 10);
}

INSTANTIATE_TEST_SUITE_P(Resources, ColumnDrawing, ::testing::ValuesIn(columnDrawings()),
                         stavora::fixtures::CaseName());

TEST(AboutPicture, IsAnIllustrationNotAFlatFill)
{
    const QImage image(resourcePath("about_picture.png"));
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    // Only the upper 207 of the picture's 223 rows are counted, so colours in the bottom 16 cannot
    // help it pass.
    for (int y = 0; y < 207; ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 200);
}

// A support symbol as described in pixels (column, row) from the top-left corner.
struct SupportCase {
    const char* name;
    const char* file;
    int postColumn;
    int postTop;
    int postBottom;
    int hingeRows; // rows under the post where two legs spread one pixel per row
    int baseRow;
    int baseLeft;
    int baseRight;
    std::vector<int>
        hatchColumns; // top pixel of each three-pixel stroke, in the row under the base
};

void PrintTo(const SupportCase& c, std::ostream* os)
{
    *os << c.name;
}

// In both rows the parts join without a gap: the post's last row plus the hinge rows ends just
// above the base, 17 + 0 and 13 + 4 both giving 17 with the base in row 18. The base reaches 8
// pixels to either side of the post.
const std::vector<SupportCase> kSupportCases{
    {"fixed_end", "fixed_end.png", 15, 6, 17, 0, 18, 7, 23, {9, 12, 15, 18, 21}},
    {"simple_end", "simple_end.png", 14, 6, 13, 4, 18, 6, 22, {8, 11, 14, 17, 20}},
};

constexpr int kSide = 29;

// Raised frame and field: the first rule that matches a pixel decides its colour.
QRgb groundColour(int x, int y)
{
    const int last = kSide - 1;
    // Order settles the corners: (28, 0) lies on the top and the right edge and takes this colour,
    // not the white of the next rule.
    if (x == last || y == last)
        return qRgb(113, 111, 100);
    if (x == 0 || y == 0)
        return qRgb(255, 255, 255);
    if (x == last - 1 || y == last - 1)
        return qRgb(172, 168, 153);
    if (x == 1 || y == 1)
        return qRgb(241, 239, 226);
    // Rows 27 and 28 were matched above, so this colours a strip of two rows, 25 and 26.
    if (y >= last - 3)
        return qRgb(236, 233, 216);
    return qRgb(192, 192, 192);
}

// Lists the black pixels of a symbol; a set, so parts that share a pixel do no harm.
std::set<std::pair<int, int>> inkPixels(const SupportCase& c)
{
    std::set<std::pair<int, int>> ink;
    for (int y = c.postTop; y <= c.postBottom; ++y)
        ink.insert({c.postColumn, y});
    // For simple_end the legs start at columns 13 and 15 in row 14 and end at 10 and 18 in row 17.
    // With no hinge rows the loop does nothing.
    for (int i = 1; i <= c.hingeRows; ++i) {
        ink.insert({c.postColumn - i, c.postBottom + i});
        ink.insert({c.postColumn + i, c.postBottom + i});
    }
    for (int x = c.baseLeft; x <= c.baseRight; ++x)
        ink.insert({x, c.baseRow});
    // Each stroke runs down to the left: top 9 under base row 18 gives (9, 19), (8, 20) and (7,
    // 21).
    for (int top : c.hatchColumns)
        for (int i = 0; i < 3; ++i)
            ink.insert({top - i, c.baseRow + 1 + i});
    return ink;
}

class SupportBitmap : public ::testing::TestWithParam<SupportCase> {};

TEST_P(SupportBitmap, MatchesTheDrawingPixelForPixel)
{
    const SupportCase& c = GetParam();
    const QImage image(resourcePath(c.file));
    // A picture that failed to load has width 0 and stops here, before any pixel is read.
    ASSERT_EQ(image.width(), kSide);
    ASSERT_EQ(image.height(), kSide);

    const std::set<std::pair<int, int>> ink = inkPixels(c);
    // Checks the table, not the picture: ink must stay within 2 to 26 both ways, clear of the
    // two-pixel frame.
    for (const auto& [x, y] : ink)
        ASSERT_TRUE(x >= 2 && x <= kSide - 3 && y >= 2 && y <= kSide - 3)
            << "symbol leaves the field at " << x << "," << y;

    int mismatches = 0;
    std::string report;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const QRgb expected = ink.count({x, y}) ? qRgb(0, 0, 0) : groundColour(x, y);
            // qRgb yields opaque values, so alpha is set to full here and only the colour is
            // compared.
            const QRgb actual = image.pixel(x, y) | 0xff000000u;
            // The count rises only for a differing pixel and goes on past 12, while the report
            // keeps just the first 12.
            if (actual != expected && ++mismatches <= 12)
                report += "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                          QColor(actual).name().toStdString() + ", want " +
                          QColor(expected).name().toStdString() + "\n";
        }
    EXPECT_EQ(mismatches, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Resources, SupportBitmap, ::testing::ValuesIn(kSupportCases),
                         stavora::fixtures::CaseName());

} // namespace
