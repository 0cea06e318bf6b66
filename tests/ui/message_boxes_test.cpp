// Every message box of the window looks alike: the window font, the program's name as its whole
// title, no icon, plain buttons, no minimise or maximise button, centred on the window.
#include "frame/frame_file.h"
#include "tests/support/frame_fixtures.h"
#include "tests/ui/window_commands.h"
#include "tests/ui/window_driver.h"
#include "ui/window_style.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace stavora::testing {
namespace {

// How one message box stood when it was shown.
struct BoxSeen {
    // Set only once a message box has been inspected. The defaults of icon and buttonsWithIcon
    // equal what the test expects, so this must be checked before the other fields mean anything.
    bool shown = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QFont font;
    int buttonsWithIcon = 0;
    Qt::WindowFlags flags;
    QPoint offCentre;     // of its frame from the window's frame
    // Positive when the row sits too far to the right.
    int buttonsOffCentre; // the button row's middle from the box's middle
    Qt::Alignment textAlignment;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool textWhole = false; // the label is as wide (or, wrapped, as tall) as its text needs
};

// The returned answer runs while the box is open: it copies the box's looks into seen, then
// presses the button to end it. It holds seen by reference, so seen must outlive the command that
// opens the box.
Answer inspectAndPress(BoxSeen& seen, QMessageBox::StandardButton button)
{
    return [&seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "expected a message box, got " << modal->metaObject()->className();
            // Some other dialog is rejected after the failure is recorded, so that its modal loop
            // ends and the test can go on.
            return static_cast<QDialog*>(modal)->reject();
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.flags = box->windowFlags();
        // This is the object name Qt gives the text label inside a QMessageBox. If no such label
        // is found, textWhole stays false and the test fails.
        const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.font = text ? text->font() : QFont();
        seen.textAlignment = text ? text->alignment() : Qt::Alignment();
        seen.textFormat = box->textFormat();
        if (text)
            seen.textWhole = text->wordWrap()
                                 ? text->height() >= text->heightForWidth(text->width())
                                 : text->width() >= text->sizeHint().width();
        // Uniting with a null rectangle yields the other one, so the first button starts the row.
        // Buttons at x 100 to 179 and 186 to 265 give a row from 100 to 265 with its middle at
        // 182; in a box 366 wide, whose middle is also 182, the offset is 0.
        QRect row;
        for (QAbstractButton* shownButton : box->buttons()) {
            seen.buttonsWithIcon += shownButton->icon().isNull() ? 0 : 1;
            // Buttons sit inside a nested button box, so their corners are mapped to the message
            // box before they are compared with its middle.
            row |= QRect(shownButton->mapTo(box, QPoint(0, 0)), shownButton->size());
        }
        seen.buttonsOffCentre = row.center().x() - box->rect().center().x();
        // Both frames are in screen coordinates and include the title bar. The box needs a parent,
        // which may be any widget within the window.
        seen.offCentre =
            box->frameGeometry().center() - box->parentWidget()->window()->frameGeometry().center();
        // Pressed last, because the click closes the box and everything above must be read while
        // it is laid out and shown. The button must be one the box offers.
        box->button(button)->click();
    };
}

// One row of the table: setUp prepares the window, then showBox runs the command that raises the
// box and fills in what was seen.
struct BoxCase {
    const char* name;
    // Brings the window to the state before the command; folder holds its files.
    std::function<void(WindowDriver&, const QTemporaryDir&)> setUp;
    // The command, with the answers to any file dialog before the box.
    std::function<void(WindowDriver&, const QTemporaryDir&, BoxSeen&)> showBox;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

QString tiedFile(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("C3.stavora"));
}

// The window tied to a file and changed since, so that its own title is not the program's name.
void tiedAndChanged(WindowDriver& driver, const QTemporaryDir& folder)
{
    // The file must exist before it can be opened, and the edit must follow the opening to count
    // as a change.
    writeFile(tiedFile(folder), writeFrameDocument(fixtures::workedExampleFrame()));
    ASSERT_TRUE(driver.window().openFile(tiedFile(folder)));
    driver.type("Text1", QStringLiteral("640"));
    // With this title on the window, a box that merely copied it would fail the check for plain
    // "Stavora".
    ASSERT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora* - Stavora"));
}

const BoxCase boxCases[] = {
    {"InputError",
     [](WindowDriver& driver, const QTemporaryDir& folder) {
         tiedAndChanged(driver, folder);
         // The emptied field is what makes the click on Command1 end in an error box.
         driver.type("Text2", QString());
     },
     [](WindowDriver& driver, const QTemporaryDir&, BoxSeen& seen) {
         answering(driver, {inspectAndPress(seen, QMessageBox::Ok)},
                   [&] { driver.click("Command1"); });
     }},
    {"UnsavedChangesPrompt", tiedAndChanged,
     [](WindowDriver& driver, const QTemporaryDir&, BoxSeen& seen) {
         answering(driver, {inspectAndPress(seen, QMessageBox::Cancel)},
                   [&] { driver.window().close(); });
     }},
    // A file name that looks like markup shows as it is.
    {"FileError", tiedAndChanged,
     [](WindowDriver& driver, const QTemporaryDir& folder, BoxSeen& seen) {
         const QString refused = folder.filePath(QStringLiteral("<i>refused.stavora"));
         // A lone brace is no complete document, so opening the file fails and raises the box.
         writeFile(refused, "{");
         answering(driver, {inspectAndPress(seen, QMessageBox::Ok)},
                   [&] { driver.window().openFile(refused); });
     }},
    {"ReadingNotes", [](WindowDriver&, const QTemporaryDir&) {},
     [](WindowDriver& driver, const QTemporaryDir& folder, BoxSeen& seen) {
         Frame frame = fixtures::workedExampleFrame();
         // The comma leaves the file readable but gives the reader something to note. This row
         // starts from an untouched window, so no unsaved change comes into play.
         frame.text("jointA.rightBeam.inertia") = QStringLiteral("12,000");
         writeFile(tiedFile(folder), writeFrameDocument(frame));
         answering(driver, {inspectAndPress(seen, QMessageBox::Ok)},
                   [&] { driver.window().openFile(tiedFile(folder)); });
     }},
    {"ChangedOnDisk", tiedAndChanged,
     [](WindowDriver& driver, const QTemporaryDir& folder, BoxSeen& seen) {
         // Rewriting the file behind the window's back makes it differ from what was opened, so
         // the save asks before replacing it.
         writeFile(tiedFile(folder), writeFrameDocument(newWindowFrame()));
         answering(driver, {inspectAndPress(seen, QMessageBox::Cancel)},
                   [&] { driver.press(Qt::Key_S, Qt::ControlModifier); });
     }},
    {"SheetError", tiedAndChanged,
     [](WindowDriver& driver, const QTemporaryDir& folder, BoxSeen& seen) {
         const QString nowhere = folder.filePath(QStringLiteral("no such folder/C3.pdf"));
         // Answers are given in the order the dialogs appear: the file dialog first, then the box.
         // The chosen folder does not exist, so the sheet cannot be written.
         answering(driver, {chooseFile(nowhere), inspectAndPress(seen, QMessageBox::Ok)},
                   [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
     }},
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    // Closing the last window would otherwise ask the application to quit; the setting applies to
    // the whole application.
    MessageBoxes() { QApplication::setQuitOnLastWindowClosed(false); }
    // Declared before the driver, so it is destroyed after it and the files outlast the window
    // that uses them.
    QTemporaryDir m_folder;
    WindowDriver m_driver;
};

TEST_P(MessageBoxes, LookAlike)
{
    GetParam().setUp(m_driver, m_folder);
    BoxSeen seen;
    GetParam().showBox(m_driver, m_folder, seen);
    // Stops here if no box was inspected, since the remaining checks would only read defaults.
    ASSERT_TRUE(seen.shown) << "no message box";
    EXPECT_EQ(seen.title, QStringLiteral("Stavora"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttonsWithIcon, 0);
    const QFont window = windowFont(layout::FontRole::Window);
    EXPECT_EQ(seen.font.family(), window.family());
    EXPECT_EQ(seen.font.pointSizeF(), window.pointSizeF());
    EXPECT_FALSE(seen.flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(seen.flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(seen.flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(seen.textAlignment & Qt::AlignHCenter);
    // Plain text keeps a file name such as "<i>refused.stavora" from being rendered as italics.
    EXPECT_EQ(seen.textFormat, Qt::PlainText);
    EXPECT_TRUE(seen.textWhole) << "the text is cut";
    // One pixel is allowed because the middle of an even width is rounded to a whole pixel.
    EXPECT_LE(std::abs(seen.buttonsOffCentre), 1)
        << "buttons off the middle by " << seen.buttonsOffCentre;
    EXPECT_LE(seen.offCentre.manhattanLength(), 1)
        << "off the window's centre by " << seen.offCentre.x() << "," << seen.offCentre.y();
}

// Each row of boxCases becomes a test of its own.
INSTANTIATE_TEST_SUITE_P(Window, MessageBoxes, ::testing::ValuesIn(boxCases), fixtures::CaseName());

} // namespace
} // namespace stavora::testing
