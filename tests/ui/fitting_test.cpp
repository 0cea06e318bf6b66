// On a screen with room for it the window keeps the specified client area, and a window shrunk
// by hand cuts its controls off: nothing scrolls, whatever takes the focus or the wheel.
#include "form/form1_layout.h"
#include "tests/support/waiting.h"
#include "tests/ui/window_driver.h"
#include "ui/window_style.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace stavora::testing {
namespace {

QPoint placeInWindow(QWidget* control, QWidget& window)
{
    return control->mapTo(&window, QPoint(0, 0));
}

// No scroll bar anywhere in the window, shown or hidden: nothing of it can scroll.
void expectNothingScrolls(QWidget& window)
{
    EXPECT_EQ(window.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(window.findChild<QScrollBar*>(), nullptr);
}

TEST(FittingWindow, KeepsTheSpecifiedClientAreaWithoutScrollBars)
{
    WindowDriver driver;
    EXPECT_FALSE(driver.window().scrollsClientArea());
    EXPECT_EQ(driver.window().size(),
              pixelRect({0, 0, layout::clientWidth, layout::clientHeight}).size());
    expectNothingScrolls(driver.window());
}

TEST(FittingWindow, ShrunkByHandCutsTheControlsOffAndNeverScrolls)
{
    WindowDriver driver;
    QWidget& window = driver.window();
    window.resize(400, 300);
    // The resize is handled before anything is looked at.
    EXPECT_TRUE(fixtures::waitUntil([&] { return window.width() == 400; }));
    QCoreApplication::sendPostedEvents();
    for (const char* name : {"Text35", "Command4", "Text50"}) {
        SCOPED_TRACE(name);
        QWidget* control = driver.get(name);
        const QPoint specified =
            pixelRect(layout::controls[findControl(name).value()].place).topLeft();
        control->setFocus(Qt::TabFocusReason);
        driver.press(Qt::Key_Tab);
        QWidget* under = window.childAt(200, 150);
        ASSERT_NE(under, nullptr);
        const QPointF at = under->mapFrom(&window, QPointF(200, 150));
        QWheelEvent wheel(at, window.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, -480),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(under, &wheel);
        EXPECT_EQ(placeInWindow(control, window), specified);
        expectNothingScrolls(window);
    }
}

} // namespace
} // namespace stavora::testing
