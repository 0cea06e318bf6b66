// Readable text under every palette: fixed fills keep black text greyed readably when disabled,
// system colours follow the palette live; the error message in the window's own font.
#include "form/form1_layout.h"
#include "tests/support/printers.h"
#include "tests/support/waiting.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/window_driver.h"
#include "ui/field_edit.h"
#include "ui/window_style.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace stavora::testing {
namespace {

using layout::ControlKind;
using layout::ControlSpec;

struct ContrastCase {
    const char* name;
    QColor a;
    QColor b;
    double ratio;
};

void PrintTo(const ContrastCase& row, std::ostream* os)
{
    *os << row.name;
}

class Contrast : public ::testing::TestWithParam<ContrastCase> {};

// The accessibility guidelines' figures, two of them quoted for the grey-text colour.
TEST_P(Contrast, MatchesThePublishedFigures)
{
    const ContrastCase& row = GetParam();
    // The tolerance is half of the last digit given: 5.17 accepts about 5.165 to 5.175. The second
    // check swaps the colours, since the ratio must not depend on which one is named first.
    EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005);
    EXPECT_NEAR(contrastRatio(row.b, row.a), row.ratio, 0.005);
}

// The lambda turns the row's name into the end of the test's name, so names must be unique and
// made of letters, digits and underscores; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(
    Colours, Contrast,
    ::testing::Values(ContrastCase{"BlackOnWhite", Qt::black, Qt::white, 21.0},
                      ContrastCase{"SameColour", QColor(219, 219, 219), QColor(219, 219, 219), 1.0},
                      ContrastCase{"GreyTextOnWhite", QColor(109, 109, 109), Qt::white, 5.17},
                      ContrastCase{"GreyTextOnYellow", QColor(109, 109, 109), QColor(255, 255, 128),
                                   4.90},
                      ContrastCase{"OldDisabledResult", QColor(193, 193, 193), Qt::white, 1.80}),
    [](const auto& row) { return std::string(row.param.name); });

// A stroke of small text covers three quarters of a pixel with the pen.
QColor stroke(const QColor& pen, const QColor& fill)
{
    // Moves three quarters of the way from paper to ink, then rounds, halves away from zero: ink
    // 109 on paper 255 gives 255 - 109.5 = 145.5, so 146.
    const auto mix = [](int ink, int paper) {
        return static_cast<int>(std::lround(paper + (ink - paper) * 0.75));
    };
    return {mix(pen.red(), fill.red()), mix(pen.green(), fill.green()),
            mix(pen.blue(), fill.blue())};
}

// Every text box's text against its own fill, in every colour group, under the palette now.
void expectReadableFields(WindowDriver& driver)
{
    for (const ControlSpec& spec : layout::controls) {
        if (spec.kind != ControlKind::TextBox)
            continue;
        const QPalette colours = driver.edit(std::string(spec.name).c_str())->palette();
        // Qt paints from the Inactive group while another window is active, so enabled text has to
        // reach 7:1 there as well.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            const QColor fill = colours.color(group, QPalette::Base);
            EXPECT_GE(contrastRatio(colours.color(group, QPalette::Text), fill), 7.0)
                << spec.name << " enabled text on " << fill.name().toStdString();
        }
        const QColor fill = colours.color(QPalette::Disabled, QPalette::Base);
        EXPECT_EQ(fill, colours.color(QPalette::Active, QPalette::Base))
            << spec.name << " keeps its fill when disabled";
        // The stroke is judged rather than the pen, because blending brings it nearer to the fill.
        // Grey 109 on white has 5.17 as a plain colour but about 3.1 as a stroke, so it would fail
        // the 4.5 bound.
        const QColor grey = colours.color(QPalette::Disabled, QPalette::Text);
        EXPECT_GE(contrastRatio(stroke(grey, fill), fill), 4.5)
            << spec.name << " disabled text " << grey.name().toStdString() << " on "
            << fill.name().toStdString();
        // Sets the upper end: full black would pass the check above, but a disabled field must
        // have less contrast than an enabled one to look disabled.
        EXPECT_LT(contrastRatio(grey, fill),
                  contrastRatio(colours.color(QPalette::Active, QPalette::Text), fill))
            << spec.name << " disabled text is greyed";
    }
}

// The system-coloured controls show the palette's colours, the fixed ones keep theirs.
void expectColoursOf(WindowDriver& driver, const QPalette& system)
{
    // Colours are compared as their "#rrggbb" names, so a failure prints something legible; alpha
    // takes no part in the comparison.
    const auto paints = [&](const char* name, QPalette::ColorRole role) {
        return driver.get(name)->palette().color(QPalette::Active, role).name().toStdString();
    };
    const auto shows = [](const QWidget* widget, QPalette::ColorRole role) {
        return widget->palette().color(QPalette::Active, role).name().toStdString();
    };
    const auto name = [](const QColor& colour) { return colour.name().toStdString(); };
    for (const ControlSpec& spec : layout::controls) {
        const std::string control(spec.name);
        QWidget* widget = driver.get(control.c_str());
        switch (spec.kind) {
        case ControlKind::Label:
            EXPECT_EQ(shows(widget, widget->backgroundRole()), name(system.color(QPalette::Window)))
                << control;
            if (spec.colour == layout::Colour::ButtonText) {
                EXPECT_EQ(shows(widget, widget->foregroundRole()),
                          name(system.color(QPalette::ButtonText)))
                    << control;
            }
            break;
        case ControlKind::Line:
        case ControlKind::Frame: {
            // Chosen in this order: a Frame expects the Window colour whatever its layout colour
            // is; a Line with a system colour expects that role of the palette in force; a Line
            // with a fixed colour expects that colour whatever the palette.
            const QColor expected = spec.kind == ControlKind::Frame ? system.color(QPalette::Window)
                                    : systemRole(spec.colour)
                                        ? system.color(*systemRole(spec.colour))
                                        : windowColour(spec.colour);
            // A child widget does not fill its background by default, so the right colour in its
            // palette alone would not prove that it shows.
            EXPECT_TRUE(widget->autoFillBackground()) << control;
            EXPECT_EQ(shows(widget, widget->backgroundRole()), name(expected)) << control;
            break;
        }
        case ControlKind::TextBox: {
            const QColor fill =
                systemRole(spec.colour) ? system.color(QPalette::Base) : windowColour(spec.colour);
            EXPECT_EQ(paints(control.c_str(), QPalette::Base), name(fill)) << control;
            // A fixed fill does not follow the palette, so its text must not either: light text
            // taken from a dark palette would be lost on a pale fill.
            if (!systemRole(spec.colour)) {
                EXPECT_EQ(paints(control.c_str(), QPalette::Text), "#000000") << control;
            }
            break;
        }
        default:
            break;
        }
    }
    EXPECT_EQ(shows(&driver.window(), QPalette::Window), name(system.color(QPalette::Window)));
}

class Palettes : public ::testing::Test {
protected:
    // The application palette is shared by the whole test program, so a test that left it dark
    // would change those after it. TearDown also runs after a failed assertion, and the driver, a
    // local of the test body, is gone by then.
    void TearDown() override { QApplication::setPalette(m_original); }
    const QPalette m_original = QApplication::palette();
};

TEST_F(Palettes, EveryFieldIsReadableUnderTheDefaultPalette)
{
    WindowDriver driver;
    expectReadableFields(driver);
    expectColoursOf(driver, QApplication::palette());
}

TEST_F(Palettes, DarkPaletteAtStartKeepsInputsBlackOnYellow)
{
    // Set before the window exists, so the colours are tested as built rather than as updated by a
    // change event.
    QApplication::setPalette(darkPalette());
    WindowDriver driver;
    expectReadableFields(driver);
    expectColoursOf(driver, darkPalette());
}

TEST_F(Palettes, PaletteChangedWhileShownIsFollowedByEveryControl)
{
    WindowDriver driver;
    driver.click("Option16"); // disables and zeroes yellow fields, shows a masking line
    const QPalette light = QApplication::palette();
    // Going back to light between the two dark rounds shows that colours taken from the dark
    // palette are given up again, and that a later change still arrives.
    for (const QPalette& palette : {darkPalette(), light, darkPalette()}) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // the change reaches the widgets as events
        expectReadableFields(driver);
        expectColoursOf(driver, palette);
    }
}

TEST(InputErrorMessage, UsesTheWindowFontAndAPlainOkButton)
{
    WindowDriver driver;
    const std::optional<MessageSeen> seen = driver.calculate();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->font.family(), driver.window().font().family());
    EXPECT_EQ(seen->font.pointSizeF(), driver.window().font().pointSizeF());
    EXPECT_FALSE(seen->okHasIcon);
}

// A field holds at most 32,767 characters, as Qt's line edit does by default; a longer paste
// is cut there and reads as its first 32,767 characters do.
TEST(FieldLength, APasteIsCutAtTheLimit)
{
    WindowDriver driver;
    QString digits(40000, u'7');
    // Index 32766 is the 32,767th character, the last one kept. The 8 there tells a cut at that
    // place from one that keeps the right number of characters from elsewhere; 7,233 sevens are
    // dropped.
    digits[32766] = u'8';
    driver.paste("Text1", digits);
    EXPECT_EQ(driver.text("Text1"), digits.left(32767));
    EXPECT_EQ(driver.text("Text1").back(), u'8');
}

// A pair that does not fit whole is left out whole, wherever the paste lands and however it
// comes: the cut at the limit never leaves half a surrogate pair.
struct PairCut {
    const char* name;
    QString before;
    int cursor;
    QString pasted;
    QString after;
    bool byClipboard;
};

void PrintTo(const PairCut& row, std::ostream* out)
{
    *out << row.name;
}

// One character outside the basic plane, hence two UTF-16 units in a QString, which a cut by plain
// length could split.
const QString grin = QString::fromUtf8("\U0001F600");
// One unit short of the limit: room for a letter but not for a pair. It has to be defined above
// pairCuts, as does grin, because such globals in one file are initialised in order of definition.
const QString sevens(FieldEdit::maxTextLength - 1, u'7');

// With a limit of 32,767, the run of pairs fills 16,383 x 2 = 32,766 units and leaves one free.
// PairIntoTheMiddle starts with one unit free; its pair does not fit, and the x behind it is
// dropped too instead of slipping into the gap. LetterThenPairIntoTheMiddle starts with two free:
// the x takes one and the pair is left out. After "56", the clipboard run adds 16,382 pairs, again
// 32,766 units in all.
const std::vector<PairCut> pairCuts{
    {"PairPastTheLimit", sevens, FieldEdit::maxTextLength - 1, grin, sevens, false},
    {"PairThatJustFits", sevens.left(FieldEdit::maxTextLength - 2), FieldEdit::maxTextLength - 2,
     grin, sevens.left(FieldEdit::maxTextLength - 2) + grin, false},
    {"RunOfPairsIntoAnEmptyField",
     {},
     0,
     grin.repeated(20000),
     grin.repeated(FieldEdit::maxTextLength / 2),
     false},
    {"PairIntoTheMiddle", u'1' + sevens.left(FieldEdit::maxTextLength - 3) + u'2', 1, grin + u'x',
     u'1' + sevens.left(FieldEdit::maxTextLength - 3) + u'2', false},
    {"LetterThenPairIntoTheMiddle", u'1' + sevens.left(FieldEdit::maxTextLength - 4) + u'2', 1,
     u'x' + grin, QStringLiteral("1x") + sevens.left(FieldEdit::maxTextLength - 4) + u'2', false},
    {"PairPastTheLimitFromTheClipboard", sevens, FieldEdit::maxTextLength - 1, grin, sevens, true},
    {"RunOfPairsFromTheClipboard", QStringLiteral("56"), 2, grin.repeated(20000),
     QStringLiteral("56") + grin.repeated((FieldEdit::maxTextLength - 2) / 2), true},
};

class FieldLengthCut : public ::testing::TestWithParam<PairCut> {};

TEST_P(FieldLengthCut, KeepsWholeCharacters)
{
    const PairCut& row = GetParam();
    WindowDriver driver;
    QLineEdit* field = driver.edit("Text1");
    QTest::mouseClick(field, Qt::LeftButton);
    field->setText(row.before);
    field->setCursorPosition(row.cursor);
    if (row.byClipboard) {
        QGuiApplication::clipboard()->setText(row.pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
    } else {
        field->insert(row.pasted);
    }
    EXPECT_EQ(driver.text("Text1").size(), row.after.size());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of up to 32,767
    // characters; the size check above gives the first clue.
    EXPECT_TRUE(driver.text("Text1") == row.after);
    EXPECT_EQ(driver.window().currentFrame().text("jointA.rightBeam.length"), row.after);
}

INSTANTIATE_TEST_SUITE_P(Pastes, FieldLengthCut, ::testing::ValuesIn(pairCuts),
                         fixtures::CaseName());

// A 10 MB paste is cut at the limit and the window goes on taking events: the next one is
// handled, outside the sanitizer builds within a bound that only a hang exceeds (how fast the
// paste is, bench/paste_bench says).
TEST(FieldLength, TenMegabytePasteLeavesTheWindowResponsive)
{
    constexpr qint64 responsiveBoundMs = 5000;
    WindowDriver driver;
    // This makes 10,485,760 characters, which take twice as many bytes in a QString. The 6 in
    // front lets the start be recognised after the cut.
    const QString huge = QStringLiteral("600") + QString(10 * 1024 * 1024 - 3, u'0');
    QGuiApplication::clipboard()->setText(huge);
    QTest::mouseClick(driver.edit("Text2"), Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(driver.edit("Text2"), Qt::Key_V, Qt::ControlModifier);
    bool handled = false;
    // keyClick returns after the key has been delivered, so this timer fires once the event loop
    // is reached again; the time measured covers both the paste and that turn of the loop.
    QTimer::singleShot(0, [&] { handled = true; });
    EXPECT_TRUE(fixtures::waitUntil([&] { return handled; })) << "no event handled after the paste";
    if (fixtures::checksTimeBounds) {
        EXPECT_LT(clock.elapsed(), responsiveBoundMs) << "ms from the paste to the next event";
    }
    EXPECT_EQ(driver.text("Text2").size(), 32767);
    EXPECT_TRUE(driver.text("Text2").startsWith(QStringLiteral("6000")));
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace stavora::testing
