// Select-all on focus, the mirror of the design column's fa/Fy at joint B, and the
// joint-calculation switch.
#include "tests/support/waiting.h"
#include "tests/ui/window_driver.h"

#include <QSet>

#include <algorithm>
#include <ostream>
#include <vector>

namespace stavora::testing {
namespace {

bool isInput(const QString& field)
{
    return std::any_of(inputFields.begin(), inputFields.end(),
                       [&](const char* input) { return field == QLatin1String(input); });
}

// Every input holds a text of its own; the editable results hold one too, so a wrong
// select-all on them would show.
class SelectAllOnFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        int n = 0;
        for (const char* field : inputFields) {
            if (QLatin1String(field) != QLatin1String("Text50"))
                driver.type(field, QStringLiteral("%1.5").arg(++n));
        }
        for (const char* field : {"Text35", "Text48", "Text49"})
            driver.type(field, QStringLiteral("7.25"));
    }

    // Clicks inside the field, away from its left edge, as a user aiming at the text would.
    void clickInto(const char* field)
    {
        QLineEdit* box = driver.edit(field);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }

    WindowDriver driver;
};

// Tab round the window once: every input arrives with its whole text selected (Text50 with
// its "2400"), the editable results with none.
TEST_F(SelectAllOnFocus, ByTab)
{
    clickInto("Text49"); // the last field of the order: Command4 and Text1 come next
    QSet<QString> inputsReached;
    for (int stop = 0; stop < 40; ++stop) {
        driver.press(Qt::Key_Tab);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box)
            continue;
        const QString field = box->objectName();
        SCOPED_TRACE(field.toStdString());
        if (isInput(field)) {
            inputsReached.insert(field);
            EXPECT_EQ(box->selectedText(), box->text());
            EXPECT_EQ(box->selectionStart(), 0);
        } else {
            EXPECT_FALSE(box->hasSelectedText())
                << "selected \"" << box->selectedText().toStdString() << "\"";
        }
    }
    EXPECT_EQ(inputsReached.size(), static_cast<qsizetype>(inputFields.size()));
}

TEST_F(SelectAllOnFocus, ByShiftTabIntoAnEditableResult)
{
    clickInto("Text48");
    driver.press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(driver.focusName(), QStringLiteral("Text35"));
    EXPECT_FALSE(driver.edit("Text35")->hasSelectedText());
}

TEST_F(SelectAllOnFocus, ByMouseClick)
{
    for (const char* field : inputFields) {
        SCOPED_TRACE(field);
        clickInto("Text35"); // the focus comes from elsewhere each time
        clickInto(field);
        QLineEdit* box = driver.edit(field);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_EQ(box->selectionStart(), 0);
    }
}

TEST_F(SelectAllOnFocus, NotForEditableResultsClicked)
{
    for (const char* field : {"Text35", "Text48", "Text49"}) {
        SCOPED_TRACE(field);
        clickInto("Text1");
        clickInto(field);
        ASSERT_TRUE(driver.edit(field)->hasFocus());
        EXPECT_FALSE(driver.edit(field)->hasSelectedText());
    }
}

// Switching to another window and back is no new visit of the field: a half-typed value keeps
// its cursor, and the next key does not wipe it.
TEST_F(SelectAllOnFocus, NotWhenTheWindowIsActivatedAgain)
{
    clickInto("Text1");
    QLineEdit* box = driver.edit("Text1");
    box->setCursorPosition(1);
    ASSERT_FALSE(box->hasSelectedText());

    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, fixtures::hangLimitMs));
    driver.activate();

    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 1);
}

TEST(SelectAllOnFocusEmpty, EmptyFieldGetsAnEmptySelectionAtZero)
{
    WindowDriver driver;
    driver.press(Qt::Key_Tab);
    ASSERT_EQ(driver.focusName(), QStringLiteral("Text2"));
    EXPECT_FALSE(driver.edit("Text2")->hasSelectedText());
    EXPECT_EQ(driver.edit("Text2")->cursorPosition(), 0);
}

struct MirrorStep {
    Qt::Key key;
    const char* text42; // after the key
};

struct MirrorCase {
    const char* name;
    std::vector<MirrorStep> steps;
};

void PrintTo(const MirrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class MirrorOfText41 : public ::testing::TestWithParam<MirrorCase> {};

// Text42 follows Text41 key by key, unparsed, from an emptied Text41.
TEST_P(MirrorOfText41, FollowsEveryKey)
{
    WindowDriver driver;
    QLineEdit* text41 = driver.edit("Text41");
    QTest::mouseClick(text41, Qt::LeftButton);
    text41->selectAll();
    QTest::keyClick(text41, Qt::Key_Delete);
    ASSERT_EQ(driver.text("Text42"), QString());
    for (const MirrorStep& step : GetParam().steps) {
        QTest::keyClick(text41, step.key);
        EXPECT_EQ(driver.text("Text42"), QString::fromLatin1(step.text42))
            << "Text41 reads " << text41->text().toStdString();
        EXPECT_EQ(text41->text(), QString::fromLatin1(step.text42));
    }
}

INSTANTIATE_TEST_SUITE_P(Form1, MirrorOfText41,
                         ::testing::Values(MirrorCase{"Digits",
                                                      {{Qt::Key_0, "0"},
                                                       {Qt::Key_Period, "0."},
                                                       {Qt::Key_3, "0.3"},
                                                       {Qt::Key_5, "0.35"}}},
                                           MirrorCase{"LettersAndDeletion",
                                                      {{Qt::Key_A, "a"},
                                                       {Qt::Key_Comma, "a,"},
                                                       {Qt::Key_7, "a,7"},
                                                       {Qt::Key_Backspace, "a,"},
                                                       {Qt::Key_Home, "a,"},
                                                       {Qt::Key_Delete, ","}}}),
                         fixtures::CaseName());

// Once the column-foot selector has enabled Text42, what the user types there stays until
// Text41 changes again; it never goes back into Text41.
TEST(MirrorOfText41Typed, Text42KeepsItsOwnTextUntilText41Changes)
{
    WindowDriver driver;
    driver.click("Option10");
    driver.click("Option11");
    ASSERT_TRUE(driver.enabled("Text42"));
    driver.type("Text42", QStringLiteral("0.5"));
    EXPECT_EQ(driver.text("Text42"), QStringLiteral("0.5"));
    EXPECT_EQ(driver.text("Text41"), QStringLiteral("0.2"));
    driver.type("Text41", QStringLiteral("0.3"));
    EXPECT_EQ(driver.text("Text42"), QStringLiteral("0.3"));
}

const std::vector<const char*> jointCalculationFields{"Text36", "Text37", "Text38", "Text41",
                                                      "Text39", "Text43", "Text47", "Text44",
                                                      "Text45", "Text46", "Text40"};

// Enabled states of the fields the switch must leave alone.
std::vector<bool> untouchedStates(WindowDriver& driver)
{
    std::vector<bool> states;
    for (int i = 1; i <= 50; ++i) {
        const QString field = QStringLiteral("Text%1").arg(i);
        if (std::find_if(jointCalculationFields.begin(), jointCalculationFields.end(),
                         [&](const char* name) { return field == QLatin1String(name); }) ==
            jointCalculationFields.end())
            states.push_back(driver.enabled(field.toLatin1().constData()));
    }
    return states;
}

TEST(JointCalculationSwitch, DisablesThenEnablesItsElevenFields)
{
    WindowDriver driver;
    typeExampleFrame(driver);
    const QStringList texts = driver.fieldTexts();
    const std::vector<bool> others = untouchedStates(driver);

    driver.click("Check1");
    EXPECT_FALSE(driver.selected("Check1"));
    for (const char* field : jointCalculationFields)
        EXPECT_FALSE(driver.enabled(field)) << field;
    EXPECT_EQ(untouchedStates(driver), others);
    EXPECT_EQ(driver.fieldTexts(), texts);

    driver.click("Check1");
    EXPECT_TRUE(driver.selected("Check1"));
    for (const char* field : jointCalculationFields)
        EXPECT_TRUE(driver.enabled(field)) << field; // Text44 too, disabled at start
    EXPECT_EQ(untouchedStates(driver), others);
    EXPECT_EQ(driver.fieldTexts(), texts);
}

// The switch sets its fields whatever a Simple foot did to joint B's members before it.
TEST(JointCalculationSwitch, OverridesTheColumnFoot)
{
    WindowDriver driver;
    driver.click("Option10");
    for (const char* field : {"Text43", "Text45", "Text46", "Text47"})
        ASSERT_FALSE(driver.enabled(field)) << field;
    driver.click("Check1");
    driver.click("Check1");
    for (const char* field : {"Text43", "Text45", "Text46", "Text47"})
        EXPECT_TRUE(driver.enabled(field)) << field;
    EXPECT_FALSE(driver.enabled("Text42"));
}

} // namespace
} // namespace stavora::testing
