// The main window as it opens, its tab order, and keys that must not run a command.
#include "tests/ui/window_driver.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <ostream>
#include <vector>

namespace stavora::testing {
namespace {

QString name(int number, const char* prefix)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

bool isInput(const QString& field)
{
    return std::any_of(inputFields.begin(), inputFields.end(),
                       [&](const char* input) { return field == QLatin1String(input); });
}

// The fill a box paints away from its text, as the user sees it.
QColor paintedFill(QLineEdit* field)
{
    const QImage picture = field->grab().toImage();
    return picture.pixelColor(picture.width() - 4, picture.height() / 2);
}

class StartState : public ::testing::Test {
protected:
    WindowDriver driver;
};

TEST_F(StartState, WindowTitleSizeButtonsAndPlace)
{
    Form1& window = driver.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stavora"));
    EXPECT_EQ(window.size(), QSize(784, 743));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint centre = window.screen()->availableGeometry().center();
    EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(), 1);
}

// The icon comes once the window has shown its first picture.
TEST_F(StartState, WindowGetsTheColumnIconOnceShown)
{
    Form1& window = driver.window();
    ASSERT_TRUE(fixtures::waitUntil([&] { return window.testAttribute(Qt::WA_SetWindowIcon); }));
    EXPECT_EQ(window.windowIcon().availableSizes(), QList<QSize>{QSize(104, 136)});
}

TEST_F(StartState, FieldTexts)
{
    for (int i = 1; i <= 50; ++i) {
        const QString field = name(i, "Text");
        QString expected;
        if (field == u"Text40" || field == u"Text41" || field == u"Text42" || field == u"Text45")
            expected = QStringLiteral("0.2");
        else if (field == u"Text50")
            expected = QStringLiteral("2400");
        EXPECT_EQ(driver.text(field.toLatin1().constData()), expected) << field.toStdString();
    }
}

TEST_F(StartState, OnlyInputsAndEditableResultsAreEnabled)
{
    for (int i = 1; i <= 50; ++i) {
        const QString field = name(i, "Text");
        const bool editableResult = field == u"Text35" || field == u"Text48" || field == u"Text49";
        EXPECT_EQ(driver.enabled(field.toLatin1().constData()), isInput(field) || editableResult)
            << field.toStdString();
    }
}

TEST_F(StartState, SelectedOptionsAndTickedCheckBox)
{
    const std::vector<int> selectedAtStart{11, 12, 13, 14, 15, 19};
    for (int i = 1; i <= 20; ++i) {
        const bool expected =
            std::find(selectedAtStart.begin(), selectedAtStart.end(), i) != selectedAtStart.end();
        EXPECT_EQ(driver.selected(name(i, "Option").toLatin1().constData()), expected)
            << "Option" << i;
    }
    EXPECT_TRUE(driver.selected("Check1"));
}

TEST_F(StartState, DiagramShowsTheMemberLinesAndNoSymbol)
{
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(driver.shown(name(i, "Line").toLatin1().constData()), i <= 13) << "Line" << i;
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(driver.shown(name(i, "Image").toLatin1().constData())) << "Image" << i;
}

// Yellow inputs, white copies at joint B even though disabled, the system's window colour
// elsewhere; a disabled box keeps its fill.
TEST_F(StartState, FieldFillColours)
{
    const QColor yellow(255, 255, 128);
    const QColor white(255, 255, 255);
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    for (int i = 1; i <= 50; ++i) {
        const QString field = name(i, "Text");
        SCOPED_TRACE(field.toStdString());
        const QColor expected = isInput(field)                             ? yellow
                                : field == u"Text42" || field == u"Text44" ? white
                                                                           : window;
        QLineEdit* box = driver.edit(field.toLatin1().constData());
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), expected);
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), expected);
        EXPECT_EQ(paintedFill(box), expected);
    }
}

TEST_F(StartState, FocusIsOnText1)
{
    EXPECT_EQ(driver.focusName(), QStringLiteral("Text1"));
}

TEST_F(StartState, KCaptionIsRed)
{
    const QPalette colours = driver.get("Label49")->palette();
    EXPECT_EQ(colours.color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::WindowText), QColor(255, 0, 0));
}

// The text of a control with a caption.
QString captionOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

// Every character of a Persian caption must come from the caption's own font: a fallback
// font would draw it in another face, or not join the letters at all. Latin letters, which the
// dotted Persian face lacks, are the one exception.
TEST_F(StartState, PersianCaptionFontsCoverEveryCharacter)
{
    std::vector<QString> controls;
    for (int i = 35; i <= 46; ++i)
        controls.push_back(name(i, "Label"));
    for (int i = 1; i <= 6; ++i)
        controls.push_back(name(i, "Frame"));
    for (int i = 1; i <= 20; ++i)
        controls.push_back(name(i, "Option"));
    for (const QString& control : controls) {
        QWidget* widget = driver.get(control.toLatin1().constData());
        const QString caption = captionOf(widget);
        SCOPED_TRACE(control.toStdString() + " \"" + caption.toStdString() + "\" in " +
                     QFontInfo(widget->font()).family().toStdString());
        ASSERT_FALSE(caption.isEmpty());
        // Shaped as the widget draws it: every glyph is a real one of the font that draws it,
        // never a missing-glyph box; only Latin letters may come from a fallback font.
        QTextLayout shaped(caption, widget->font());
        shaped.beginLayout();
        shaped.createLine();
        shaped.endLayout();
        const QString own = QRawFont::fromFont(widget->font()).familyName();
        for (qsizetype at = 0; at < caption.size(); ++at) {
            for (const QGlyphRun& run : shaped.glyphRuns(static_cast<int>(at), 1)) {
                const QString family = run.rawFont().familyName();
                for (const quint32 glyph : run.glyphIndexes())
                    EXPECT_NE(glyph, 0u)
                        << "character " << at + 1 << " has no glyph in " << family.toStdString();
                EXPECT_TRUE(family == own || caption[at].unicode() < 0x80)
                    << "U+" << std::hex << static_cast<unsigned>(caption[at].unicode())
                    << " falls back to " << family.toStdString();
            }
        }
    }
}

// Labels do not grow with their caption: one that is too wide is cut off at its right edge.
TEST_F(StartState, EnglishCaptionsFitTheirLabels)
{
    std::vector<QString> labels;
    for (int i = 1; i <= 34; ++i)
        labels.push_back(name(i, "Label"));
    for (int i = 47; i <= 65; ++i) {
        if (i != 50)
            labels.push_back(name(i, "Label"));
    }
    for (const QString& label : labels) {
        auto* caption = driver.get<QLabel>(label.toLatin1().constData());
        const int needed = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        EXPECT_LE(needed, caption->contentsRect().width())
            << label.toStdString() << " \"" << caption->text().toStdString() << "\"";
    }
}

// Text35, Text48 and Text49 are results that the user may overwrite, before and after a
// calculation has written them.
TEST_F(StartState, EditableResultsAcceptTyping)
{
    for (const char* field : {"Text35", "Text48", "Text49"}) {
        driver.type(field, QStringLiteral("1.5x"));
        EXPECT_EQ(driver.text(field), QStringLiteral("1.5x")) << field;
    }
    typeExampleFrame(driver);
    ASSERT_FALSE(driver.calculate().has_value());
    ASSERT_EQ(driver.text("Text35"), QStringLiteral("1.4"));
    for (const char* field : {"Text35", "Text48", "Text49"}) {
        driver.type(field, QStringLiteral("2y"));
        EXPECT_EQ(driver.text(field), QStringLiteral("2y")) << field;
    }
}

struct KeyCase {
    const char* name;
    const char* field; // where the key is pressed
    Qt::Key key;
};

void PrintTo(const KeyCase& row, std::ostream* os)
{
    *os << row.name;
}

class KeysInFields : public ::testing::TestWithParam<KeyCase> {};

// Enter and Esc press no command button: no result appears and no message is shown.
TEST_P(KeysInFields, RunNoCommand)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    QTest::mouseClick(driver.edit(GetParam().field), Qt::LeftButton);
    const QStringList before = driver.fieldTexts();
    const auto message = driver.dismissingMessages([&] { driver.press(GetParam().key); });
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(driver.fieldTexts(), before);
}

INSTANTIATE_TEST_SUITE_P(Form1, KeysInFields,
                         ::testing::Values(KeyCase{"ReturnInText1", "Text1", Qt::Key_Return},
                                           KeyCase{"EnterInText50", "Text50", Qt::Key_Enter},
                                           KeyCase{"ReturnInText35", "Text35", Qt::Key_Return},
                                           KeyCase{"EscapeInText46", "Text46", Qt::Key_Escape}),
                         fixtures::CaseName());

TEST(Form1Keys, SpaceOnCalculateRunsIt)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    QTest::mouseClick(driver.edit("Text50"), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        driver.press(Qt::Key_Tab);
    ASSERT_EQ(driver.focusName(), QStringLiteral("Command1"));
    const auto message = driver.dismissingMessages([&] { driver.press(Qt::Key_Space); });
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(driver.text("Text35"), QStringLiteral("1.4"));
}

// The stops of Tab at start: one per option frame, at its selected button; Text42, Text44
// and the results are disabled and skipped.
const QStringList tabStopsAtStart{
    "Text1",    "Text2",    "Text36",   "Option12", "Text3",    "Text4",    "Text40",  "Text37",
    "Text9",    "Text11",   "Text38",   "Option13", "Text8",    "Text10",   "Text41",  "Text39",
    "Text18",   "Text19",   "Text43",   "Option14", "Text25",   "Text26",   "Text47",  "Option15",
    "Text29",   "Text30",   "Text45",   "Text46",   "Option19", "Option11", "Text50",  "Check1",
    "Command2", "Command3", "Command1", "Text35",   "Text48",   "Text49",   "Command4"};

// The names the focus visits from where it is, one key press at a time.
QStringList visit(WindowDriver& driver, int presses, Qt::KeyboardModifiers modifiers)
{
    QStringList seen;
    for (int i = 0; i < presses; ++i) {
        driver.press(Qt::Key_Tab, modifiers);
        seen << driver.focusName();
    }
    return seen;
}

TEST(TabOrder, ForwardFromText1AndRoundAgain)
{
    WindowDriver driver;
    ASSERT_EQ(driver.focusName(), QStringLiteral("Text1"));
    QStringList expected = tabStopsAtStart.mid(1);
    expected << tabStopsAtStart;
    EXPECT_EQ(visit(driver, static_cast<int>(expected.size()), Qt::NoModifier), expected);
}

TEST(TabOrder, ShiftTabRunsBackwardsAndRoundAgain)
{
    WindowDriver driver;
    ASSERT_EQ(driver.focusName(), QStringLiteral("Text1"));
    QStringList expected;
    for (qsizetype i = tabStopsAtStart.size() - 1; i >= 0; --i)
        expected << tabStopsAtStart[i];
    expected << tabStopsAtStart.last();
    EXPECT_EQ(visit(driver, static_cast<int>(expected.size()), Qt::ShiftModifier), expected);
}

struct MovedStop {
    const char* name;
    const char* option; // clicked: it becomes its frame's selected button
    const char* before; // the stop before the frame
    QStringList after;  // the stops from there on
};

void PrintTo(const MovedStop& row, std::ostream* os)
{
    *os << row.name;
}

class TabStopOfFrame : public ::testing::TestWithParam<MovedStop> {};

// Selecting another button of a frame moves the frame's one stop to it, both ways.
TEST_P(TabStopOfFrame, MovesToTheSelectedButton)
{
    const MovedStop& moved = GetParam();
    WindowDriver driver;
    driver.click(moved.option);
    QTest::mouseClick(driver.edit(moved.before), Qt::LeftButton);
    const auto steps = static_cast<int>(moved.after.size());
    EXPECT_EQ(visit(driver, steps, Qt::NoModifier), moved.after);
    QStringList back;
    for (qsizetype i = moved.after.size() - 2; i >= 0; --i)
        back << moved.after[i];
    back << QString::fromLatin1(moved.before);
    EXPECT_EQ(visit(driver, steps, Qt::ShiftModifier), back);
}

INSTANTIATE_TEST_SUITE_P(
    Form1, TabStopOfFrame,
    ::testing::Values(
        MovedStop{"Frame1Simple", "Option1", "Text36", {"Option1", "Text3"}},
        MovedStop{"Frame2Fixed", "Option4", "Text38", {"Option4", "Text8"}},
        MovedStop{"Frame3Fixed", "Option6", "Text43", {"Option6", "Text25"}},
        MovedStop{"Frame4Simple", "Option7", "Text47", {"Option7", "Text29"}},
        MovedStop{"Frame6Combined", "Option20", "Text46", {"Option20", "Option11", "Text50"}}),
    fixtures::CaseName());

// Fields the joint-calculation switch disables drop out of the tab order.
TEST(TabOrder, SkipsFieldsDisabledByTheJointCalculationSwitch)
{
    WindowDriver driver;
    driver.click("Check1");
    QTest::mouseClick(driver.edit("Text1"), Qt::LeftButton);
    EXPECT_EQ(visit(driver, 5, Qt::NoModifier),
              (QStringList{"Text2", "Option12", "Text3", "Text4", "Text9"}));
}

} // namespace
} // namespace stavora::testing

namespace stavora::testing {
namespace {

// A new window holds the frame the command line and file opening start from.
TEST(StartFrame, IsTheNewWindowFrame)
{
    WindowDriver driver;
    EXPECT_TRUE(driver.window().currentFrame() == newWindowFrame());
}

// The window reads what the user chose: each far end, the foot, the variant, the check box.
TEST(StartFrame, ReadsTheChoicesMade)
{
    WindowDriver driver;
    driver.click("Option3");
    driver.click("Option6");
    driver.click("Option9");
    driver.click("Option20");
    driver.click("Check1");
    driver.type("Text1", QStringLiteral("12abc"));
    const Frame frame = driver.window().currentFrame();
    EXPECT_EQ(frame.farEnds[0], FarEndCondition::Continuous);
    EXPECT_EQ(frame.farEnds[1], FarEndCondition::Continuous); // Combined resets joint A's left end
    EXPECT_EQ(frame.farEnds[2], FarEndCondition::Continuous); // the foot resets joint B's ends
    EXPECT_EQ(frame.baseCondition, BaseCondition::Fixed);
    EXPECT_EQ(frame.connectionCondition, ConnectionCondition::Combined);
    EXPECT_FALSE(frame.jointCalculation);
    EXPECT_EQ(frame.text("jointA.rightBeam.length"), QStringLiteral("12abc"));
}

} // namespace
} // namespace stavora::testing
