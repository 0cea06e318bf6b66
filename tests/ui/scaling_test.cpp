// The main window on a high-density screen: with QT_SCALE_FACTOR=2 every control keeps its
// place in device-independent pixels, the window renders at twice the pixels, the bitmaps are
// doubled pixel for pixel and no caption loses room. The checks that need a ratio other than 1
// skip in the ordinary run; ctest runs this suite a second time at ratio 2.
#include "form/form1_layout.h"
#include "tests/support/waiting.h"
#include "ui/window_style.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace stavora {
namespace {

using layout::ControlKind;
using layout::ControlSpec;
using layout::toPixels;

// Passes the length explicitly, because a string_view need not end in a null character.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string str(const QString& text)
{
    return text.toStdString();
}

// Gives the top left corner and then the size, so a 100 by 25 rectangle at 8,16 reads "8,16
// 100x25" in a failure message.
std::string str(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

qreal ratioOf(QWidget& window)
{
    return window.devicePixelRatioF();
}

TEST(HighDpiScaling, WindowRendersAtTwiceThePixels)
{
    testing::WindowDriver driver;
    Form1& window = driver.window();
    if (ratioOf(window) == 1.0)
        GTEST_SKIP() << "device pixel ratio 1; ctest runs this with QT_SCALE_FACTOR=2";
    // The sample points below are multiplied by a fixed 2, so any other ratio has to stop the test
    // here instead of reading the wrong pixels.
    ASSERT_EQ(ratioOf(window), 2.0);

    // Widget sizes are in device-independent pixels, so the expected size carries no factor of 2;
    // only the grabbed image is larger.
    EXPECT_EQ(window.size(), QSize(toPixels(layout::clientWidth), toPixels(layout::clientHeight)));
    const QImage shot = window.grab().toImage();
    // Physical pixels: 1568 by 1486 is a window of 784 by 743 at ratio 2.
    EXPECT_EQ(shot.size(), QSize(1568, 1486));
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);

    // Each yellow input field is painted where its place in twips says, in physical pixels:
    // just inside its right border, half way down.
    int sampled = 0;
    for (const ControlSpec& spec : layout::controls) {
        if (spec.kind != ControlKind::TextBox || spec.role != layout::FieldRole::Input)
            continue;
        // QImage::pixel takes physical coordinates, so the sum is made in device-independent
        // pixels and doubled last. A field at 100 that is 80 wide gives 2 * (100 + 80 - 4) = 352,
        // which is 8 physical pixels inside its right edge.
        const int x = 2 * (toPixels(spec.place.left) + toPixels(spec.place.width) - 4);
        const int y = 2 * (toPixels(spec.place.top) + toPixels(spec.place.height) / 2);
        // QColor::name() gives #rrggbb without alpha, so only the visible colour is compared.
        EXPECT_EQ(str(QColor(shot.pixel(x, y)).name()), str(windowColour(spec.colour).name()))
            << spec.name << " at physical " << x << "," << y;
        ++sampled;
    }
    // Keeps the test from passing with nothing checked if the kind and role filter stops matching
    // the table.
    EXPECT_GT(sampled, 20);
}

// Independent of the ratio: the places of the control table, in device-independent pixels.
TEST(HighDpiScaling, EveryControlKeepsItsPlaceInDeviceIndependentPixels)
{
    testing::WindowDriver driver;
    Form1& window = driver.window();
    EXPECT_EQ(window.size(), QSize(toPixels(layout::clientWidth), toPixels(layout::clientHeight)))
        << "at ratio " << ratioOf(window);

    for (const ControlSpec& spec : layout::controls) {
        // The lookup goes by Qt object name, so each table entry needs a widget whose objectName
        // equals spec.name.
        auto* widget = window.findChild<QWidget*>(toQString(spec.name));
        ASSERT_NE(widget, nullptr) << spec.name;
        const QRect actual = widget->geometry();
        if (spec.kind == ControlKind::Line) {
            // A line covers both of its end points and is as thick as its width.
            const QPoint from(toPixels(spec.place.left), toPixels(spec.place.top));
            // For a line, the width and height columns hold the x and y of the second end point,
            // not a size.
            const QPoint to(toPixels(spec.place.width), toPixels(spec.place.height));
            EXPECT_TRUE(actual.contains(from) && actual.contains(to))
                << spec.name << " is " << str(actual) << " at ratio " << ratioOf(window);
            // Equal x means a vertical line, whose thickness is its width; otherwise the height is
            // taken. A line from 10,40 to 200,40 is therefore measured by its height.
            const int thickness = from.x() == to.x() ? actual.width() : actual.height();
            EXPECT_EQ(thickness, spec.lineWidth) << spec.name;
            continue;
        }
        // Position and size are converted to pixels separately, so the expected right edge is
        // rounded left plus rounded width, not the rounded sum of the twips.
        const QRect expected(toPixels(spec.place.left), toPixels(spec.place.top),
                             toPixels(spec.place.width), toPixels(spec.place.height));
        EXPECT_EQ(actual, expected) << spec.name << " is " << str(actual) << ", want "
                                    << str(expected) << " at ratio " << ratioOf(window);
    }
}

// The reference picture is read from the resources directory on disk. STAVORA_RESOURCES_DIR must
// be a string literal, since the slash is joined to it at compile time.
QString resourcePath(layout::Bitmap bitmap)
{
    const char* file = bitmap == layout::Bitmap::FixedEnd ? "fixed_end.png" : "simple_end.png";
    return QString::fromUtf8(STAVORA_RESOURCES_DIR "/") + QString::fromLatin1(file);
}

// Support symbols are drawn on a pixel grid: a whole-number ratio must repeat every bitmap
// pixel as a square block of exactly its colour, never blend neighbours.
TEST(HighDpiScaling, SupportBitmapsAreMagnifiedPixelForPixel)
{
    testing::WindowDriver driver;
    Form1& window = driver.window();
    const qreal ratio = ratioOf(window);
    const int whole = static_cast<int>(std::lround(ratio));
    // A ratio of 1.5 rounds to 2, differs from it and skips; 1.0 and 2.0 go on, so the ordinary
    // run also checks the bitmaps one to one.
    if (ratio != whole)
        GTEST_SKIP() << "device pixel ratio " << ratio << " is not a whole number";

    int images = 0;
    for (const ControlSpec& spec : layout::controls) {
        if (spec.kind != ControlKind::Image)
            continue;
        ++images;
        auto* image = window.findChild<QLabel*>(toQString(spec.name));
        ASSERT_NE(image, nullptr) << spec.name;
        image->show();
        const QImage source(resourcePath(spec.bitmap));
        ASSERT_FALSE(source.isNull()) << spec.name;
        // The rectangle to grab is in device-independent pixels and the resulting image in
        // physical ones, so a 32 by 32 source must come back as 64 by 64 at ratio 2.
        const QImage shown = image->grab(QRect(QPoint(0, 0), source.size())).toImage();
        ASSERT_EQ(shown.size(), source.size() * whole) << spec.name;

        int blended = 0;
        std::string first;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Integer division leads each physical pixel back to its source pixel: at ratio 2,
                // columns 6 and 7 both come from column 3. Alpha is forced to opaque on both
                // sides, so only red, green and blue count.
                const QRgb want = source.pixel(x / whole, y / whole) | 0xff000000u;
                const QRgb got = shown.pixel(x, y) | 0xff000000u;
                // The counter rises only for a differing pixel, and its old value of 0 picks out
                // the first one, so a bad image yields one message instead of one per pixel.
                if (got != want && blended++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + " is " +
                            str(QColor(got).name()) + ", want " + str(QColor(want).name());
            }
        EXPECT_EQ(blended, 0) << spec.name << " at ratio " << whole << ": first at " << first;
    }
    // Pins the number of image controls in the table; adding or removing one means changing this
    // figure.
    EXPECT_EQ(images, 10);
}

// How much room an English caption needs and has, in device-independent pixels.
struct CaptionRoom {
    qreal textWidth = 0;
    qreal textHeight = 0;
    int roomWidth = 0;
    int roomHeight = 0;

    // A caption that fills its room exactly still fits.
    bool fits() const { return textWidth <= roomWidth && textHeight <= roomHeight; }
    // The share of the width in use, which needs a room wider than 0. Text of 45 in a room of 60
    // gives 0.75, and the comparison at the end then accepts 0.70 to 0.80.
    qreal filled() const { return textWidth / roomWidth; }
};

// Accepts non-empty text made of ASCII bytes only; every non-ASCII character in UTF-8 has bytes of
// 0x80 and above.
bool isEnglish(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Keyed by control name, so that the results of two processes can be matched. Controls without a
// widget are left out, and the size check in the caption test notices if the two runs differ in
// that.
QHash<QString, CaptionRoom> measureCaptions(Form1& window)
{
    QHash<QString, CaptionRoom> rooms;
    for (const ControlSpec& spec : layout::controls) {
        const bool captioned = spec.kind == ControlKind::Label ||
                               spec.kind == ControlKind::CheckBox ||
                               spec.kind == ControlKind::Command;
        if (!captioned || !isEnglish(spec.text))
            continue;
        const QString name = toQString(spec.name);
        auto* widget = window.findChild<QWidget*>(name);
        if (!widget)
            continue;
        const QString text = toQString(spec.text);
        QRect room = widget->contentsRect();
        // A button's caption does not get the whole widget: the style reserves space for the check
        // box indicator or the button frame, so the style is asked for the remaining rectangle.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
            room = button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_PushButtonContents,
                                                   &option, button);
        }
        // Passing the widget as paint device yields metrics for the resolution it is drawn at,
        // which is what may differ between ratios.
        const QFontMetricsF metrics(widget->font(), widget);
        rooms.insert(
            name, {metrics.horizontalAdvance(text), metrics.height(), room.width(), room.height()});
    }
    return rooms;
}

// Set in the child run below: write the measurement at ratio 1 to this file and stop there.
constexpr const char* ratioOneReport = "STAVORA_RATIO_ONE_CAPTIONS";

// One line per control: the name and four numbers, separated by spaces, in the order readRooms
// expects; names must not contain white space. A failed ASSERT leaves only this function, but it
// still fails the test, so the child exits with a non-zero code and the parent reports it.
void writeRooms(const QHash<QString, CaptionRoom>& rooms, const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << str(path);
    QTextStream out(&file);
    for (auto it = rooms.cbegin(); it != rooms.cend(); ++it)
        out << it.key() << ' ' << it.value().textWidth << ' ' << it.value().textHeight << ' '
            << it.value().roomWidth << ' ' << it.value().roomHeight << '\n';
}

// A file that cannot be opened gives an empty table, which the caller's size comparison then turns
// into a failure.
QHash<QString, CaptionRoom> readRooms(const QString& path)
{
    QHash<QString, CaptionRoom> rooms;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rooms;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString name;
        CaptionRoom room;
        in >> name >> room.textWidth >> room.textHeight >> room.roomWidth >> room.roomHeight;
        if (!name.isEmpty())
            rooms.insert(name, room);
        // Consumes the final newline, so that atEnd() is true after the last record.
        in.skipWhiteSpace();
    }
    return rooms;
}

// The same window measured by this program run again at ratio 1.
QHash<QString, CaptionRoom> measureAtRatioOne(std::string& failure)
{
    // The folder is deleted when this function returns, so the report has to be read before then.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("captions.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // This variable sends the child into the branch that writes the report and returns, which also
    // keeps it from starting a child of its own.
    environment.insert(QString::fromLatin1(ratioOneReport), path);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter must match the suite and test name below exactly; renaming that test means
    // changing it here too.
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=HighDpiScaling.CaptionsThatFitAtRatioOneStillFit")});
    // Covers a child that did not start or ran too long, one that crashed, and one whose test
    // failed. The merged channels put its error output into the message as well.
    if (!child.waitForFinished(fixtures::hangLimitMs) ||
        child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        failure = "the run at ratio 1 failed:\n" + child.readAll().toStdString();
        return {};
    }
    return readRooms(path);
}

TEST(HighDpiScaling, CaptionsThatFitAtRatioOneStillFit)
{
    testing::WindowDriver driver;
    Form1& window = driver.window();
    const QHash<QString, CaptionRoom> here = measureCaptions(window);
    ASSERT_FALSE(here.isEmpty());

    const QString report = qEnvironmentVariable(ratioOneReport);
    // Has to come before the skip below: the child also runs at ratio 1 and would otherwise skip
    // without writing its report.
    if (!report.isEmpty()) {
        ASSERT_EQ(ratioOf(window), 1.0);
        writeRooms(here, report);
        return;
    }
    if (ratioOf(window) == 1.0)
        GTEST_SKIP() << "device pixel ratio 1; ctest runs this with QT_SCALE_FACTOR=2";

    std::string failure;
    const QHash<QString, CaptionRoom> one = measureAtRatioOne(failure);
    ASSERT_TRUE(failure.empty()) << failure;
    // Equal sizes, together with the lookup of each name in the loop, prove that both runs
    // measured the same controls.
    ASSERT_EQ(one.size(), here.size());

    for (auto it = one.cbegin(); it != one.cend(); ++it) {
        const std::string name = str(it.key());
        ASSERT_TRUE(here.contains(it.key())) << name;
        const CaptionRoom& before = it.value();
        const CaptionRoom& now = here.value(it.key());
        EXPECT_EQ(now.roomWidth, before.roomWidth) << name;
        EXPECT_EQ(now.roomHeight, before.roomHeight) << name;
        // A caption already too large at ratio 1 is not held against the scaled window; it must
        // only keep its proportion, as checked last.
        if (before.fits()) {
            EXPECT_TRUE(now.fits())
                << name << " needs " << now.textWidth << "x" << now.textHeight << " of "
                << now.roomWidth << "x" << now.roomHeight << " at ratio " << ratioOf(window) << ", "
                << before.textWidth << "x" << before.textHeight << " at ratio 1";
        }
        // The text scales with the window: it fills its room as much as at ratio 1, within
        // rounding to physical pixels.
        EXPECT_NEAR(now.filled(), before.filled(), 0.05) << name;
    }
}

} // namespace
} // namespace stavora
