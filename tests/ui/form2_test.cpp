// The About window: one at a time, top-level without owner, destroyed when closed.
#include "tests/support/waiting.h"
#include "tests/ui/window_driver.h"
#include "ui/form2.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace stavora::testing {
namespace {

// The About windows that exist, shown or not.
QList<QWidget*> aboutWindows()
{
    // The top-level list holds hidden windows too, so a window that is closed but not yet
    // destroyed still counts here.
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form2*>(window))
            found << window;
    }
    return found;
}

// Lets the windows closed with WA_DeleteOnClose go.
void finishDeletes()
{
    // Closing such a window only posts its deletion for the event loop to carry out later. Sending
    // the posted DeferredDelete events, with null meaning every receiver, destroys it now, so a
    // test can check for it on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AboutWindow : public ::testing::Test {
protected:
    // The tests count windows, so one left over would falsify them; a failed assertion here keeps
    // the test body from running.
    void SetUp() override { ASSERT_TRUE(aboutWindows().isEmpty()); }

    void TearDown() override
    {
        // About windows have no parent, so destroying the main window would not take them along.
        // The loop walks a list built beforehand, which the deletions do not change.
        for (QWidget* window : aboutWindows())
            delete window;
    }

    // The one About window after clicking "About"; fails unless exactly one exists.
    QWidget* openAbout()
    {
        driver.click("Command4");
        const QList<QWidget*> windows = aboutWindows();
        if (windows.size() != 1) {
            // ASSERT macros need a function returning void, so the failure is recorded by hand and
            // callers must check for null.
            ADD_FAILURE() << windows.size() << " About windows";
            return nullptr;
        }
        return windows.first();
    }

    WindowDriver driver;
};

TEST_F(AboutWindow, OneClickOpensItAsItsOwnTopLevelWindow)
{
    QWidget* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->objectName(), QStringLiteral("Form2"));
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isWindow());
    EXPECT_EQ(about->parentWidget(), nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about->size(), QSize(329, 362));
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint centre = about->screen()->availableGeometry().center();
    // Centres are whole pixels, so halving an odd size can shift one by a pixel; the sum of both
    // offsets may be 1 at most.
    EXPECT_LE((about->frameGeometry().center() - centre).manhattanLength(), 1);

    auto* version = about->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Stavora  Ver:1.0.0"));

    QWidget* picture = about->findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    // Keyboard focus belongs to the active window, so the focus checks have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(about, fixtures::hangLimitMs));
    EXPECT_EQ(QApplication::focusWidget(), picture);
    QTest::keyClick(picture, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picture) << "Tab keeps the focus on the picture";
}

TEST_F(AboutWindow, ThreeClicksLeaveOneInFront)
{
    QWidget* first = openAbout();
    ASSERT_NE(first, nullptr);
    driver.activate(); // the main window in front again before the next clicks
    driver.click("Command4");
    driver.click("Command4");
    // Comparing the pointer as well as the count also catches a click that replaces the window
    // with a new one.
    EXPECT_EQ(aboutWindows(), QList<QWidget*>{first});
    EXPECT_TRUE(QTest::qWaitForWindowActive(first, fixtures::hangLimitMs));
}

TEST_F(AboutWindow, ClosingDestroysItAndTheNextClickCreatesItAfresh)
{
    // QPointer turns null when its window is destroyed, which a raw pointer could not show.
    QPointer<QWidget> first = openAbout();
    ASSERT_FALSE(first.isNull());
    // Off the centre, a second click that centred the window again would be noticed.
    first->move(first->pos() + QPoint(40, -30));
    const QPoint moved = first->pos();
    driver.click("Command4");
    EXPECT_EQ(first->pos(), moved) << "a second click leaves it where it was moved";

    first->close();
    finishDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(aboutWindows().isEmpty());

    QWidget* second = openAbout();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->size(), QSize(329, 362));
    const QPoint centre = second->screen()->availableGeometry().center();
    EXPECT_LE((second->frameGeometry().center() - centre).manhattanLength(), 1);
}

TEST_F(AboutWindow, CalculateStillWorksWhileItIsOpen)
{
    ASSERT_NE(openAbout(), nullptr);
    // A modal About window would block this typing and the calculation.
    typeExampleFrame(driver);
    const auto message = driver.calculate();
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(driver.text("Text35"), QStringLiteral("1.4"));
    EXPECT_EQ(aboutWindows().size(), 1);
}

TEST_F(AboutWindow, StaysOpenWhenTheMainWindowCloses)
{
    QWidget* about = openAbout();
    ASSERT_NE(about, nullptr);
    driver.window().close();
    EXPECT_FALSE(driver.window().isVisible());
    // The lookup compares addresses only, so it tells whether the window still exists.
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(about));
    EXPECT_TRUE(about->isVisible());
}

} // namespace
} // namespace stavora::testing
