// What the X server shows, compared with what the widgets paint: windows painted when they
// first appear, readable results and inputs under light and dark palettes, windows placed with
// their title bar on the screen, and the built program itself driven by real X input.
#include "form/form1_layout.h"
#include "frame/frame_file.h"
#include "tests/screen/x_session.h"
#include "tests/support/waiting.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/window_commands.h"
#include "tests/ui/window_driver.h"
#include "ui/form2.h"
#include "ui/window_style.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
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

// Waits, up to a bound that only a hang exceeds, until the screen shows what the window paints.
void settleOnScreen(QWidget* window)
{
    (void)shownAsPainted(window);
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

// The pixel of a picture that stands out most from a fill.
TextOnScreen strongestPixel(const QImage& picture, const QColor& fill)
{
    TextOnScreen seen;
    seen.fill = fill;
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

TextOnScreen measureText(const QWidget* control)
{
    // Inside the one-pixel border of a field.
    const QRect inside(control->mapToGlobal(QPoint(2, 2)), control->size() - QSize(4, 4));
    const QImage picture = onScreen(inside);
    return strongestPixel(picture, dominantColour(picture));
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

// The menu closed without a choice gives the focus back to the field it came from, with the
// user's cursor and selection as they were: an input field selects all only when the focus
// moves to it.
TEST_F(RealScreen, BackgroundMenuLeavesTheFieldsCursorAndSelection)
{
    WindowDriver driver;
    driver.type("Text1", "600");
    QLineEdit* field = driver.edit("Text1");
    struct Before {
        const char* name;
        int start;
        int length; // 0: a cursor, no selection
    };
    for (const Before& before : {Before{"cursor", 1, 0}, Before{"selection", 1, 2}}) {
        SCOPED_TRACE(before.name);
        field->setFocus(Qt::OtherFocusReason);
        if (before.length == 0)
            field->setCursorPosition(before.start);
        else
            field->setSelection(before.start, before.length);
        EXPECT_TRUE(rightClick(driver.get("Label1")).shown);
        EXPECT_EQ(driver.focusName(), QStringLiteral("Text1"));
        EXPECT_EQ(field->selectionStart(), before.length == 0 ? -1 : before.start);
        EXPECT_EQ(field->selectedText().size(), before.length);
        EXPECT_EQ(field->cursorPosition(), before.start + before.length);
    }
}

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

// How a window's placement breaks the rule that its frame, title bar included, opens inside the
// screen's available area and centred on it; empty when it keeps it.
std::vector<std::string> misplacements(const QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    std::vector<std::string> faults;
    if (!available.contains(frame))
        faults.push_back("frame " + str(frame) + " reaches off the screen " + str(available));
    const QPoint off = frame.center() - available.center();
    if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
        faults.push_back("frame " + str(frame) + " is not centred on " + str(available));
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
// A screen too small for the client area: the window fits, its content scrolls, and every
// control can be reached. These run where the window does not fit (QT_SCALE_FACTOR=1.5).

class SmallScreen : public RealScreen {
protected:
    void SetUp() override
    {
        if (!m_driver.window().scrollsClientArea())
            GTEST_SKIP() << "the client area fits this screen";
    }

    QScrollArea* area() { return m_driver.window().findChild<QScrollArea*>(); }

    // The part of the client area the screen shows, in global coordinates.
    QRect shownPart()
    {
        QWidget* viewport = area()->viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()) &
               m_driver.window().screen()->geometry();
    }

    bool wholeOnScreen(const QWidget* control)
    {
        return shownPart().contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    }

    WindowDriver m_driver;
};

TEST_F(SmallScreen, WindowLiesInsideTheScreenWithScrollBars)
{
    QWidget& window = m_driver.window();
    expectPlacedOnScreen(&window);
    const QRect available = window.screen()->availableGeometry();
    std::cout << "[ fitted   ] frame " << str(window.frameGeometry()) << " client "
              << str(window.geometry()) << " on " << str(available) << std::endl;
    EXPECT_TRUE(available.contains(window.frameGeometry())) << str(window.frameGeometry());
    const QWidget* content = area()->widget();
    EXPECT_EQ(content->size(), pixelRect({0, 0, layout::clientWidth, layout::clientHeight}).size())
        << "the content keeps its specified size";
    // The scroll bars reach every part of the content.
    const QSize viewport = area()->viewport()->size();
    EXPECT_GE(viewport.width() + area()->horizontalScrollBar()->maximum(), content->width());
    EXPECT_GE(viewport.height() + area()->verticalScrollBar()->maximum(), content->height());
    EXPECT_TRUE(area()->verticalScrollBar()->isVisible());
}

// Tab from the first field through the whole tab order: each control that takes the focus is
// scrolled whole into the part of the window the screen shows.
TEST_F(SmallScreen, TabBringsEveryControlIntoView)
{
    typeExampleFrame(m_driver);
    ASSERT_FALSE(m_driver.calculate().has_value());
    m_driver.get("Text1")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int step = 0; step < 200; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (visited.contains(focused->objectName()))
            break;
        visited << focused->objectName();
        EXPECT_TRUE(wholeOnScreen(focused))
            << focused->objectName().toStdString() << " at "
            << str(QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size()))
            << " outside the shown part " << str(shownPart());
        m_driver.press(Qt::Key_Tab);
    }
    EXPECT_TRUE(visited.contains(QStringLiteral("Text35")));
    EXPECT_TRUE(visited.contains(QStringLiteral("Command4")));
}

TEST_F(SmallScreen, KIsReadableOnceScrolledTo)
{
    typeExampleFrame(m_driver);
    ASSERT_FALSE(m_driver.calculate().has_value());
    m_driver.get("Text35")->setFocus(Qt::TabFocusReason);
    // No text cursor in the measured field; About stands beside K.
    m_driver.get("Command4")->setFocus(Qt::TabFocusReason);
    settleOnScreen(&m_driver.window());
    ASSERT_TRUE(wholeOnScreen(m_driver.get("Text35")));
    EXPECT_EQ(m_driver.text("Text35"), QStringLiteral("1.4"));
    // The whole window, whose place on the screen is whole pixels at any scale.
    expectShownAsPainted(&m_driver.window(), "scrolled to K");
    const TextOnScreen seen = measureText(m_driver.get("Text35"));
    std::cout << "[ contrast ] K after scrolling: " << str(seen.ink) << " on " << str(seen.fill)
              << " " << seen.contrast << ":1" << std::endl;
    EXPECT_GE(seen.contrast, 7.0) << str(seen.ink) << " on " << str(seen.fill);
}

// A click where About shows lands on About, not on Calculate.
TEST_F(SmallScreen, ClickOnAboutOpensTheAboutWindow)
{
    QWidget* about = m_driver.get("Command4");
    about->setFocus(Qt::TabFocusReason);
    settleOnScreen(&m_driver.window());
    ASSERT_TRUE(wholeOnScreen(about));
    const QPoint at = about->mapToGlobal(about->rect().center()) * qApp->devicePixelRatio();
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    Form2* opened = nullptr;
    (void)fixtures::waitUntil([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Form2*>(window))
                opened = found;
        return opened != nullptr;
    });
    ASSERT_NE(opened, nullptr) << "no About window after the click at " << at.x() << "," << at.y();
    EXPECT_TRUE(m_driver.text("Text35").isEmpty()) << "the click ran Calculate";
    delete opened;
}

// ------------------------------------------------------------------------------------------
// No maximising: the Motif hints leave the function out, and a window manager that maximises
// all the same sees the window return to its size.

// Runs seen whenever the watched window's state changes.
class StateWatch : public QObject {
public:
    explicit StateWatch(std::function<void()> seen) : m_seen(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            m_seen();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_seen;
};

TEST_F(RealScreen, MainWindowIsNotMaximised)
{
    WindowDriver driver;
    QWidget& window = driver.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, fixtures::hangLimitMs));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_MOTIF_WM_HINTS")});
    ASSERT_TRUE(xprop.waitForFinished(fixtures::hangLimitMs));
    // flags, functions, decorations: the functions are given, and maximise (16) is not one.
    const QStringList hints = QString::fromLocal8Bit(xprop.readAllStandardOutput())
                                  .section(u'=', 1)
                                  .split(u',', Qt::SkipEmptyParts);
    ASSERT_GE(hints.size(), 3) << "no Motif hints";
    bool read = false;
    const uint functions = hints[1].trimmed().toUInt(&read, 16);
    ASSERT_TRUE(read);
    EXPECT_TRUE(hints[0].trimmed().toUInt(nullptr, 16) & 1u) << "functions not given";
    EXPECT_FALSE(functions & 16u) << "maximise among the functions";
    EXPECT_TRUE(functions & 2u) << "the border must stay sizable";

    const QSize size = window.size();
    bool maximised = false;
    StateWatch watch([&] { maximised = maximised || window.isMaximized(); });
    window.installEventFilter(&watch);
    window.showMaximized();
    (void)fixtures::waitUntil(
        [&] { return maximised && !window.isMaximized() && window.size() == size; });
    EXPECT_TRUE(maximised) << "the request to maximise never arrived";
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), size);
}

// ------------------------------------------------------------------------------------------
// The message box as the window manager frames it.

TEST_F(RealScreen, MessageBoxIsCentredWithItsTitleWhole)
{
    WindowDriver driver;
    expectPlacedOnScreen(&driver.window());
    QRect box;
    QRect boxClient;
    QString title;
    QString allowed;
    answering(driver, {[&](QWidget* modal) {
                  EXPECT_TRUE(QTest::qWaitForWindowExposed(modal, fixtures::hangLimitMs));
                  // The window manager frames the box once it is shown.
                  (void)fixtures::waitUntil([&] {
                      QGuiApplication::sync();
                      return (modal->frameGeometry().center() -
                              driver.window().frameGeometry().center())
                                 .manhattanLength() <= 2;
                  });
                  box = modal->frameGeometry();
                  boxClient = modal->geometry();
                  title = modal->windowTitle();
                  QProcess xprop;
                  xprop.start(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(modal->winId()),
                               QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
                  EXPECT_TRUE(xprop.waitForFinished(fixtures::hangLimitMs));
                  allowed = QString::fromLocal8Bit(xprop.readAllStandardOutput());
                  static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
              }},
              [&] { driver.click("Command1"); });
    const QRect window = driver.window().frameGeometry();
    std::cout << "[ box      ] frame " << str(box) << " client " << str(boxClient) << " over "
              << str(window) << " allowed: " << allowed.trimmed().toStdString() << std::endl;
    ASSERT_TRUE(box.isValid()) << "no message box";
    EXPECT_EQ(title, QStringLiteral("Stavora"));
    const QPoint off = box.center() - window.center();
    EXPECT_LE(off.manhattanLength(), 2)
        << "off the window's centre by " << off.x() << "," << off.y();
    EXPECT_FALSE(allowed.contains(u"MAXIMIZE")) << allowed.toStdString();
    // The title bar holds the whole title beside the close button, the icon and their margins,
    // each about as wide as the bar is high.
    const int bar = std::max(box.top() == boxClient.top() ? 20 : boxClient.top() - box.top(), 20);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(title) + 5 * bar) << str(box);
}

// ------------------------------------------------------------------------------------------
// Option circles, greyed captions and frame titles against the button face in both palettes.

// The strongest pixel of a part of a control against the most frequent colour of the whole.
TextOnScreen measurePart(const QWidget* control, const QRect& part)
{
    const QImage whole = onScreen({control->mapToGlobal(QPoint(0, 0)), control->size()});
    return strongestPixel(onScreen({control->mapToGlobal(part.topLeft()), part.size()}),
                          dominantColour(whole));
}

// The square at the left of an option button, where its circle is.
QRect circlePart(const QWidget* option)
{
    return {0, 0, option->height(), option->height()};
}

QRect captionPart(const QWidget* option)
{
    return option->rect().adjusted(option->height() + 2, 0, 0, 0);
}

// The rows of a frame above its top line: its title.
QRect titlePart(const QWidget* frame)
{
    const QWidget* first = frame->findChildren<QRadioButton*>().value(0);
    return {0, 0, frame->width(), first ? first->y() / 2 : frame->height() / 8};
}

struct ContrastCase {
    const char* name;
    const char* control;
    QRect (*part)(const QWidget*);
    bool atColumnFoot; // measured with joint B a fixed foot, which greys Frame3 and Frame4
};

const ContrastCase contrastCases[] = {
    {"UnselectedCircle", "Option1", circlePart, false},
    {"SelectedCircle", "Option12", circlePart, false},
    {"DisabledCircle", "Option5", circlePart, true},
    {"DisabledOptionCaption", "Option5", captionPart, true},
    {"DisabledFrameTitle", "Frame3", titlePart, true},
    {"DisabledVariantCaption", "Option18", captionPart, true},
};

TEST_F(RealScreen, CirclesAndGreyedCaptionsStandOutInBothPalettes)
{
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : m_original);
        WindowDriver driver;
        driver.press(Qt::Key_Tab);
        settleOnScreen(&driver.window());
        bool foot = false;
        for (const ContrastCase& c : contrastCases) {
            if (c.atColumnFoot && !foot) {
                driver.click("Option9");
                driver.press(Qt::Key_Tab);
                ASSERT_FALSE(driver.enabled("Frame3"));
                settleOnScreen(&driver.window());
                foot = true;
            }
            const QWidget* control = driver.get(c.control);
            const TextOnScreen seen = measurePart(control, c.part(control));
            std::cout << "[ contrast ] " << (dark ? "dark " : "light ") << c.name << " "
                      << c.control << ": " << str(seen.ink) << " on " << str(seen.fill) << " "
                      << seen.contrast << ":1" << std::endl;
            EXPECT_GE(seen.contrast, 3.0) << (dark ? "dark " : "light ") << c.name << " "
                                          << str(seen.ink) << " on " << str(seen.fill);
        }
    }
}

// A palette switched while the window is open paints what a window started under it paints.
TEST_F(RealScreen, SwitchedPaletteGivesTheSamePixelsAsStartingWithIt)
{
    WindowDriver switched;
    switched.click("Option9");
    QApplication::setPalette(darkPalette());
    WindowDriver started;
    started.click("Option9");
    settleOnScreen(&switched.window());
    for (WindowDriver* driver : {&switched, &started})
        driver->get("Text1")->setFocus();
    const QImage a = switched.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = started.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_LE(mismatch(a, b), allowedMismatch);
}

// ------------------------------------------------------------------------------------------
// Frames drawn whole: the title, the top line and the first circle each stand clear.

// For each row of a picture, whether a pixel differs from the fill.
std::vector<int> inkPerRow(const QImage& picture, const QColor& fill, int fromX = 0, int toX = -1)
{
    if (toX < 0)
        toX = picture.width();
    std::vector<int> counts(static_cast<std::size_t>(picture.height()), 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
            if (contrastRatio(pixel, fill) > 1.15)
                ++counts[static_cast<std::size_t>(y)];
        }
    }
    return counts;
}

class FramesOnScreen : public RealScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(FramesOnScreen, TitleLineAndCircleStandClear)
{
    WindowDriver driver;
    QWidget* frame = driver.get(GetParam());
    if (auto* area = driver.window().findChild<QScrollArea*>())
        area->ensureWidgetVisible(frame, 0, 0);
    driver.press(Qt::Key_Tab);
    settleOnScreen(&driver.window());
    const QImage picture = onScreen({frame->mapToGlobal(QPoint(0, 0)), frame->size()});
    const QColor fill = dominantColour(picture);
    const std::vector<int> ink = inkPerRow(picture, fill);
    // The top line: the first row inked over most of the frame's width.
    int line = -1;
    for (std::size_t y = 0; y < ink.size() && line < 0; ++y)
        if (ink[y] > picture.width() * 3 / 4)
            line = static_cast<int>(y);
    ASSERT_GT(line, 0) << "no top line";
    int lineEnd = line; // a line of one pixel covers two rows of a screen at twice the pixels
    while (lineEnd + 1 < static_cast<int>(ink.size()) &&
           ink[static_cast<std::size_t>(lineEnd + 1)] > picture.width() * 3 / 4)
        ++lineEnd;
    int titleBottom = -1;
    for (int y = 0; y < line; ++y)
        if (ink[static_cast<std::size_t>(y)] > 0)
            titleBottom = y;
    const QWidget* first = frame->findChildren<QRadioButton*>().value(0);
    ASSERT_NE(first, nullptr);
    const qreal ratio = qApp->devicePixelRatio();
    const int circleLeft = qRound(first->x() * ratio);
    const std::vector<int> circle =
        inkPerRow(picture, fill, circleLeft, circleLeft + qRound(first->height() * ratio));
    int circleTop = -1;
    for (std::size_t y = static_cast<std::size_t>(lineEnd) + 1; y < circle.size() && circleTop < 0;
         ++y)
        if (circle[y] > 0)
            circleTop = static_cast<int>(y);
    std::cout << "[ frame    ] " << GetParam() << ": title rows to " << titleBottom
              << ", line at rows " << line << "-" << lineEnd << ", first circle from " << circleTop
              << std::endl;
    EXPECT_GE(titleBottom, 0) << "no title above the line";
    EXPECT_LT(titleBottom, line - 1) << "the title touches the line";
    EXPECT_GT(circleTop, lineEnd + 1) << "the circle touches the line";
}

INSTANTIATE_TEST_SUITE_P(All, FramesOnScreen,
                         ::testing::Values("Frame1", "Frame2", "Frame3", "Frame4", "Frame5",
                                           "Frame6"));

// Option4 is lower than the circle of the other buttons: its own circle is closed at both ends,
// where a circle cut by the button's edge shows its two sides with a gap between them.
TEST_F(RealScreen, LowOptionButtonsCircleIsWhole)
{
    WindowDriver driver;
    driver.press(Qt::Key_Tab);
    settleOnScreen(&driver.window());
    const QWidget* option = driver.get("Option4");
    const QColor fill =
        dominantColour(onScreen({option->mapToGlobal(QPoint(0, 0)), option->size()}));
    const QImage picture = onScreen({option->mapToGlobal(QPoint(0, 0)), circlePart(option).size()});
    // The inked columns of a row: how many, and from the first to the last.
    const auto row = [&](int y) {
        int count = 0;
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (contrastRatio(QColor::fromRgb(picture.pixel(x, y)), fill) > 1.15) {
                ++count;
                last = x;
                if (first < 0)
                    first = x;
            }
        }
        return std::tuple{count, first, last};
    };
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (std::get<0>(row(y)) > 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no circle";
    for (const auto& [end, y] : {std::pair{"top", top}, std::pair{"bottom", bottom}}) {
        const auto [count, first, last] = row(y);
        std::cout << "[ circle   ] Option4 " << end << " row " << y << " of " << picture.height()
                  << ": " << count << " pixels from " << first << " to " << last << std::endl;
        EXPECT_EQ(count, last - first + 1) << "the circle is open at its " << end;
        EXPECT_LT(count, picture.width() * 2 / 3) << "a flat " << end;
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
                                 QStringLiteral("--name"),
                                 QLatin1Char('^') + QRegularExpression::escape(title) + u'$'});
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
    void SetUp() override { start({}); }

    void start(const QStringList& arguments)
    {
        if (m_program.state() != QProcess::NotRunning)
            TearDown();
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(QStringLiteral(STAVORA_PROGRAM), arguments);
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

// The window's title names the file it opened, starred once a field is typed into.
TEST_F(BuiltProgram, TitleNamesTheOpenedFileAndStarsAnEdit)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("C3.stavora"));
    writeFile(file, writeFrameDocument(fixtures::workedExampleFrame()));
    start({file});
    QRect main;
    (void)fixtures::waitUntil(
        [&] { return (main = findWindow(QStringLiteral("C3.stavora - Stavora"))).isValid(); });
    ASSERT_TRUE(main.isValid()) << "no window titled \"C3.stavora - Stavora\"";
    EXPECT_FALSE(findWindow(QStringLiteral("Stavora")).isValid());
    const QPoint field = main.topLeft() + pixelRect({2760, 840, 975, 285}).center();
    xdotool({QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
             QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("type"),
             QStringLiteral("5")});
    QRect edited;
    (void)fixtures::waitUntil(
        [&] { return (edited = findWindow(QStringLiteral("C3.stavora* - Stavora"))).isValid(); });
    EXPECT_TRUE(edited.isValid()) << "no window titled \"C3.stavora* - Stavora\" after typing";
}

} // namespace
} // namespace stavora::testing
