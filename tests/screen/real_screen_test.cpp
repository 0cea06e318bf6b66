// What the X server shows, compared with what the widgets paint: windows painted when they
// first appear, readable results and inputs under light and dark palettes, windows placed with
// their title bar on the screen, and the built program itself driven by real X input.
#include "form/form1_layout.h"
#include "tests/screen/x_session.h"
#include "tests/support/waiting.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/window_driver.h"
#include "ui/form2.h"
#include "ui/window_style.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace stavora::testing {
namespace {

// Within this, a pixel of the screen counts as the one the widget painted.
constexpr int channelTolerance = 24;
// The share of pixels that may differ: a text cursor or a hover highlight, never a window.
constexpr double allowedMismatch = 0.01;

std::string str(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

std::string str(const QColor& colour)
{
    return colour.name().toStdString();
}

// A rectangle of the screen as the X server holds it, in physical pixels, read from Xvfb's
// framebuffer file (an XWD image): the truth that clients reading the screen back may not tell
// (xwd -root shows overlapping windows with a colormap of their own as black).
QImage framebuffer(const QRect& wanted)
{
    QFile file(QString::fromStdString(XSession::framebufferFile()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const auto field = [&](int index) {
        const auto* at = reinterpret_cast<const uchar*>(data.constData()) + 4 * index;
        return qFromBigEndian<quint32>(at);
    };
    if (data.size() < 100 || field(1) != 7 || field(2) != 2 || field(11) != 32)
        return {};
    const int width = static_cast<int>(field(4));
    const int height = static_cast<int>(field(5));
    const bool littleEndian = field(7) == 0;
    const qsizetype bytesPerLine = field(12);
    const qsizetype start = field(0) + 12 * static_cast<qsizetype>(field(19));
    if (data.size() < start + bytesPerLine * height)
        return {};
    const QRect area = wanted.intersected(QRect(0, 0, width, height));
    QImage screen(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const uchar*>(data.constData()) + start +
                          (area.y() + y) * bytesPerLine + 4 * area.x();
        auto* out = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const quint32 pixel = littleEndian ? qFromLittleEndian<quint32>(row + 4 * x)
                                               : qFromBigEndian<quint32>(row + 4 * x);
            out[x] = 0xff000000u | (pixel & 0xffffffu);
        }
    }
    return screen;
}

// What the X server shows in a rectangle of the screen, in device-independent pixels.
QImage onScreen(const QRect& area)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QRect physical(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
                         area.size() * ratio);
    QImage shown = framebuffer(physical);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

// The share of pixels where two pictures of one size differ.
double mismatch(const QImage& shown, const QImage& painted)
{
    if (shown.size() != painted.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = painted.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > channelTolerance ||
                std::abs(qGreen(a) - qGreen(b)) > channelTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > channelTolerance)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(shown.width()) * shown.height());
}

QRect clientOnScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The share of pixels that differ between the screen and what the window paints now in the
// widget's place (where siblings overlap it, they too).
double differsFromPainted(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QImage painted = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    return mismatch(onScreen(clientOnScreen(widget)), painted);
}

// The share of pixels that differ between the screen and what the window paints in the
// widget's place, once the screen shows that painting and again once all that was pending then
// has reached the X server: a widget must show its painting and keep showing it, not for a
// moment only. Each look follows a sync, so that neither the widgets nor the screen are behind
// what the test did before; the first polls up to the hang limit.
double shownAsPainted(QWidget* widget)
{
    double differing = 1.0;
    const auto look = [&] {
        QGuiApplication::sync();
        differing = differsFromPainted(widget);
        return differing <= allowedMismatch;
    };
    if (fixtures::waitUntil(look))
        look();
    return differing;
}

// The most frequent colour of a picture: the fill behind a text.
QColor dominantColour(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// How a text stands out on the screen: its fill, and the contrast of the pixel that differs
// most from it.
struct TextOnScreen {
    QColor fill;
    QColor ink;
    double contrast = 1.0;
};

TextOnScreen measureText(const QWidget* control)
{
    // Inside the one-pixel border of a field.
    const QRect inside(control->mapToGlobal(QPoint(2, 2)), control->size() - QSize(4, 4));
    const QImage picture = onScreen(inside);
    TextOnScreen seen;
    seen.fill = dominantColour(picture);
    seen.ink = seen.fill;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
            const double contrast = contrastRatio(pixel, seen.fill);
            if (contrast > seen.contrast) {
                seen.contrast = contrast;
                seen.ink = pixel;
            }
        }
    }
    return seen;
}

// The result fields written by a Calculate of the example frame (all but the moment ratios and
// K, which the user may edit).
const char* const disabledResults[] = {"Text5",  "Text6",  "Text7",  "Text12", "Text13",
                                       "Text14", "Text15", "Text16", "Text17", "Text20",
                                       "Text21", "Text22", "Text23", "Text24", "Text27",
                                       "Text28", "Text31", "Text32", "Text33", "Text34"};

void expectShownAsPainted(QWidget* widget, const char* when)
{
    const double differing = shownAsPainted(widget);
    EXPECT_LE(differing, allowedMismatch)
        << widget->objectName().toStdString() << " " << when << ": " << differing * 100
        << " % of its pixels on the screen are not what it painted";
}

class RealScreen : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(m_original); }

    void expectReadable(WindowDriver& driver, const char* field, double atLeast, const char* what)
    {
        expectShownAsPainted(driver.get(field), what);
        const TextOnScreen seen = measureText(driver.get(field));
        std::cout << "[ contrast ] " << what << " " << field << ": " << str(seen.ink) << " on "
                  << str(seen.fill) << " " << seen.contrast << ":1" << std::endl;
        EXPECT_GE(seen.contrast, atLeast)
            << what << " " << field << " \"" << driver.text(field).toStdString()
            << "\": " << str(seen.ink) << " on " << str(seen.fill) << " is " << seen.contrast
            << ":1";
    }

    const QPalette m_original = QApplication::palette();
};

TEST_F(RealScreen, MainWindowIsPaintedWhenItFirstAppears)
{
    WindowDriver driver;
    expectShownAsPainted(&driver.window(), "at start");
}

TEST_F(RealScreen, ResultsOfACalculationAreShownAndReadable)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    ASSERT_FALSE(driver.calculate().has_value());
    ASSERT_EQ(driver.text("Text17"), QStringLiteral("1.33"));
    expectShownAsPainted(&driver.window(), "after Calculate");
    for (const char* field : disabledResults)
        expectReadable(driver, field, 4.5, "disabled result");
    expectReadable(driver, "Text35", 7.0, "K");
}

// A framing variant writes "0" into the yellow fields it disables.
TEST_F(RealScreen, ZeroInADisabledYellowFieldIsReadable)
{
    WindowDriver driver;
    driver.click("Option16");
    ASSERT_FALSE(driver.enabled("Text9"));
    ASSERT_EQ(driver.text("Text9"), QStringLiteral("0"));
    expectShownAsPainted(&driver.window(), "under one upper beam");
    for (const char* field : {"Text9", "Text11", "Text38"})
        expectReadable(driver, field, 4.5, "disabled input");
}

TEST_F(RealScreen, AboutWindowIsPaintedWhenItOpens)
{
    WindowDriver driver;
    driver.click("Command4");
    Form2* about = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Form2*>(window))
            about = found;
    }
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about, fixtures::hangLimitMs));
    expectShownAsPainted(about, "after the click on About");
    delete about;
}

// Labels, frames, the window and the result fields follow the system's colours; inputs keep
// black on yellow.
void expectSystemColoursOnScreen(WindowDriver& driver, const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    for (const char* control : {"Label1", "Label37", "Frame1", "Frame6"}) {
        QWidget* widget = driver.get(control);
        expectShownAsPainted(widget, "in the system's colours");
        const QImage picture = onScreen({widget->mapToGlobal(QPoint(0, 0)), widget->size()});
        const QColor shown = dominantColour(picture);
        // The style shades a frame's panel a little.
        const int off = std::max({std::abs(shown.red() - window.red()),
                                  std::abs(shown.green() - window.green()),
                                  std::abs(shown.blue() - window.blue())});
        EXPECT_LE(off, 4) << control << " background " << str(shown) << ", window " << str(window);
    }
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    expectShownAsPainted(driver.get("Text17"), "in the system's colours");
    EXPECT_EQ(str(measureText(driver.get("Text17")).fill), str(base)) << "Text17 fill";
    for (const char* label : {"Label1", "Label13", "Label64"}) {
        expectShownAsPainted(driver.get(label), "in the system's colours");
        const TextOnScreen seen = measureText(driver.get(label));
        EXPECT_GE(seen.contrast, 4.5) << label << " caption " << str(seen.ink) << " on "
                                      << str(seen.fill) << " is " << seen.contrast << ":1";
    }
}

TEST_F(RealScreen, DarkPaletteAtStartLeavesEveryTextReadable)
{
    QApplication::setPalette(darkPalette());
    WindowDriver driver;
    driver.type("Text1", QStringLiteral("600"));
    driver.press(Qt::Key_Tab); // no text cursor in the measured field
    expectShownAsPainted(&driver.window(), "under a dark palette");
    expectReadable(driver, "Text1", 7.0, "typed input");
    expectSystemColoursOnScreen(driver, darkPalette());
    typeExampleFrame(driver);
    ASSERT_FALSE(driver.calculate().has_value());
    for (const char* field : disabledResults)
        expectReadable(driver, field, 4.5, "disabled result");
}

TEST_F(RealScreen, PaletteSwitchedWhileShownIsFollowedLive)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    ASSERT_FALSE(driver.calculate().has_value());
    driver.click("Option16"); // shows the masking line Line15 in the button-face colour
    const QPalette light = QApplication::palette();
    for (const QPalette& palette : {darkPalette(), light}) {
        QApplication::setPalette(palette);
        expectShownAsPainted(&driver.window(), "after the palette changed");
        expectSystemColoursOnScreen(driver, palette);
        const QWidget* mask = driver.get("Line15");
        const QImage line = onScreen({mask->mapToGlobal(QPoint(0, 0)), mask->size()});
        EXPECT_EQ(str(dominantColour(line)), str(palette.color(QPalette::Window)))
            << "Line15 masks in the window's colour";
        driver.type("Text1", QStringLiteral("650"));
        driver.press(Qt::Key_Tab);
        expectReadable(driver, "Text1", 7.0, "typed input");
        for (const char* field : {"Text17", "Text9"})
            expectReadable(driver, field, 4.5, "disabled field");
    }
}

// How a window's placement breaks the rule that it opens with its title bar and top-left
// corner on the screen and, when it fits, centred (a window manager's frame may shift it by
// the frame's size); empty when it keeps it.
std::vector<std::string> misplacements(const QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    std::vector<std::string> faults;
    if (frame.top() < available.top() || frame.left() < available.left())
        faults.push_back("frame " + str(frame) + " starts off the screen " + str(available));
    if (frame.top() >= available.bottom())
        faults.push_back("frame " + str(frame) + " starts below the screen " + str(available));
    if (client.width() <= available.width() && client.height() <= available.height()) {
        const QPoint off = client.center() - available.center();
        const int frameSize =
            std::max(frame.width() - client.width(), frame.height() - client.height());
        if (std::abs(off.x()) > frameSize + 1 || std::abs(off.y()) > frameSize + 1)
            faults.push_back("client " + str(client) + " is not centred on " + str(available));
    }
    return faults;
}

// The window manager may still move a window once it is shown: polls for the placement, then
// checks it again once every move made by then has reached the window.
void expectPlacedOnScreen(QWidget* window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, fixtures::hangLimitMs));
    (void)fixtures::waitUntil([&] {
        QGuiApplication::sync();
        return misplacements(window).empty();
    });
    QGuiApplication::sync();
    std::cout << "[ placed   ] " << window->objectName().toStdString() << " frame "
              << str(window->frameGeometry()) << " client " << str(window->geometry()) << " on "
              << str(window->screen()->availableGeometry()) << " at scale "
              << window->devicePixelRatioF() << std::endl;
    for (const std::string& fault : misplacements(window))
        ADD_FAILURE() << window->objectName().toStdString() << ": " << fault;
}

TEST_F(RealScreen, WindowsOpenWithTheirTitleBarOnTheScreen)
{
    WindowDriver driver;
    expectPlacedOnScreen(&driver.window());
    driver.click("Command4");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<Form2*>(window)) {
            expectPlacedOnScreen(about);
            delete about;
        }
    }
}

// ------------------------------------------------------------------------------------------
// The built program, driven through the X server like a user: xdotool finds its windows and
// clicks with the pointer.

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(fixtures::hangLimitMs)) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The client area of the shown top-level window with exactly this title, on the screen;
// empty when there is none.
QRect findWindow(const QString& title)
{
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QLatin1Char('^') + title + u'$'});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        info.waitForFinished(fixtures::hangLimitMs);
        QHash<QString, int> values;
        for (const QString& line :
             QString::fromLocal8Bit(info.readAllStandardOutput()).split(u'\n')) {
            const qsizetype colon = line.indexOf(u':');
            if (colon > 0)
                values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
        }
        const QRect found(values.value(QStringLiteral("Absolute upper-left X")),
                          values.value(QStringLiteral("Absolute upper-left Y")),
                          values.value(QStringLiteral("Width")),
                          values.value(QStringLiteral("Height")));
        if (found.width() > 1 && found.height() > 1)
            return found;
    }
    return {};
}

// Where the window with this title is and how much of it differs from what reference paints,
// once it shows that painting (polled up to the hang limit), looked at once more then: a window
// must keep showing its painting, not for a moment only. place is empty when no such window
// was shown.
double programWindowShown(const QString& title, QWidget& reference, QRect& place)
{
    const QImage painted = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    double differing = 1.0;
    const auto look = [&] {
        place = findWindow(title);
        differing = place.isValid() ? mismatch(onScreen(place), painted) : 1.0;
        return differing <= allowedMismatch;
    };
    if (fixtures::waitUntil(look))
        look();
    return differing;
}

class BuiltProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(QStringLiteral(STAVORA_PROGRAM), {});
        ASSERT_TRUE(m_program.waitForStarted(fixtures::hangLimitMs)) << STAVORA_PROGRAM;
    }

    void TearDown() override
    {
        m_program.terminate();
        if (!m_program.waitForFinished(5000)) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    QProcess m_program;
};

TEST_F(BuiltProgram, OpensPaintedAndPaintsTheAboutWindowAfterAClick)
{
    Form1 mainReference;
    QRect main;
    const double mainDiffers = programWindowShown(QStringLiteral("Stavora"), mainReference, main);
    ASSERT_TRUE(main.isValid()) << "no window titled Stavora appeared";
    EXPECT_LE(mainDiffers, allowedMismatch)
        << "the main window at " << str(main) << ": " << mainDiffers * 100
        << " % of its pixels are not what it paints";

    const QPoint about = main.topLeft() + pixelRect(layout::controls.back().place).center();
    ASSERT_EQ(layout::controls.back().name, "Command4");
    xdotool({QStringLiteral("mousemove"), QString::number(about.x()), QString::number(about.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    Form2 aboutReference;
    QRect shown;
    const double aboutDiffers = programWindowShown(QStringLiteral("About"), aboutReference, shown);
    ASSERT_TRUE(shown.isValid()) << "no About window after the click";
    EXPECT_LE(aboutDiffers, allowedMismatch)
        << "after the click the About window at " << str(shown) << " shows only "
        << (1 - aboutDiffers) * 100 << " % of what it paints";
}

} // namespace
} // namespace stavora::testing
