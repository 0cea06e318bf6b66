// The lines of the window as the user sees their colours: the diagram's members light blue, the
// joints' bars dark red and green, the brackets in the window's text colour and the masking
// lines in the face colour they mask with.
#include "tests/support/printers.h"
#include "tests/ui/window_driver.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace stavora::testing {
namespace {

struct LineColour {
    const char* name;                          // the line's
    std::optional<QColor> fixed;               // a colour of its own
    QPalette::ColorRole role = QPalette::Base; // else the palette's
};

void PrintTo(const LineColour& row, std::ostream* out)
{
    *out << row.name;
}

class LineColours : public ::testing::TestWithParam<LineColour> {};

TEST_P(LineColours, AreTheirOwnOrThePalettes)
{
    WindowDriver driver;
    QWidget* line = driver.get(GetParam().name);
    const QColor shown = line->palette().color(QPalette::Active, line->backgroundRole());
    const QColor expected =
        GetParam().fixed.value_or(QApplication::palette().color(QPalette::Active, GetParam().role));
    EXPECT_TRUE(line->autoFillBackground());
    EXPECT_EQ(shown.name().toStdString(), expected.name().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Form1, LineColours,
                         ::testing::Values(LineColour{"Line1", QColor(0, 128, 0)},
                                           LineColour{"Line4", QColor(192, 0, 0)},
                                           LineColour{"Line2", std::nullopt, QPalette::WindowText},
                                           LineColour{"Line10", std::nullopt, QPalette::WindowText},
                                           LineColour{"Line11", QColor(128, 128, 255)},
                                           LineColour{"Line12", QColor(128, 128, 255)},
                                           LineColour{"Line13", QColor(128, 128, 255)},
                                           LineColour{"Line14", std::nullopt, QPalette::Window},
                                           LineColour{"Line15", std::nullopt, QPalette::Window},
                                           LineColour{"Line17", std::nullopt, QPalette::Window}),
                         fixtures::CaseName());

} // namespace
} // namespace stavora::testing
