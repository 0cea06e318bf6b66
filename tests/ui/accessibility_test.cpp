// What a screen reader announces for the main window's controls.
#include "form/form1_layout.h"
#include "window_driver.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace stavora {
namespace {

using layout::ControlKind;
using layout::ControlSpec;

// The length is passed along because a string_view need not end in a null character.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Comparisons go through std::string, which GoogleTest prints as readable text when they fail.
std::string str(const QString& text)
{
    return text.toStdString();
}

// The name and role that assistive technology gets through Qt's accessibility bridge.
struct Announced {
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};

// Asks the accessibility interface instead of the widget's own properties, so a test sees the name
// and role as they leave Qt. A widget without an interface gives an empty name and NoRole, which
// no expectation here accepts.
Announced announced(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    return {face->text(QAccessible::Name), face->role()};
}

// Collects the rows of one kind in table order. The pointers refer into layout::controls itself,
// so nothing is copied and they stay usable as long as the table does.
std::vector<const ControlSpec*> specsOf(ControlKind kind)
{
    std::vector<const ControlSpec*> found;
    for (const ControlSpec& spec : layout::controls)
        if (spec.kind == kind)
            found.push_back(&spec);
    return found;
}

// A control of the table and the name a screen reader reads for it.
struct NameCase {
    // The object name by which the window finds the widget; it also becomes the last part of the
    // test's name.
    const char* control;
    const char* name;
};

// GoogleTest finds this through the namespace of NameCase, so it has to stay beside the type; a
// failing row is then shown by its control.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.control;
}

// Gives instances such as Form1/FieldAccessibleName.IsMemberAndCaption/Text1. GoogleTest wants
// these names unique within a suite, so a control may appear only once in each table that uses
// this.
std::string controlCaseName(const ::testing::TestParamInfo<NameCase>& row)
{
    return row.param.control;
}

// One of each kind of field and caption: beam, column, copied design column, sums, the joint
// factors without a member, the diagram's moment ratios, K and the yield stress.
const NameCase fieldNameCases[] = {
    {"Text1", "joint A right beam L(cm)"},
    {"Text2", "joint A right beam I(cm^4)"},
    {"Text5", "joint A right beam Cor.Fac"},
    {"Text14", "joint A left beam (I/L)b"},
    {"Text36", "joint A right beam Z(cm^3)"},
    {"Text40", "joint A upper column fa/Fy"},
    {"Text8", "design column L(cm)"},
    {"Text15", "joint A Sum(I/L)b"},
    {"Text16", "joint A Sum(I/L)c"},
    {"Text17", "GA"},
    {"Text48", "joint A MPc/MPb"},
    {"Text22", "design column at joint B L(cm)"},
    {"Text42", "design column at joint B fa/Fy"},
    {"Text46", "joint B lower column Z(cm^3)"},
    {"Text33", "joint B Sum(I/L)b"},
    {"Text32", "GB"},
    {"Text49", "joint B MPc/MPb"},
    {"Text35", "effective length factor K"},
    {"Text50", "yield stress Fy(SI)"},
};

class FieldAccessibleName : public ::testing::TestWithParam<NameCase> {};

// Checks the widget's property and the announced name separately: the first shows that the form
// set the name, the second that it arrives unchanged at the bridge.
TEST_P(FieldAccessibleName, IsMemberAndCaption)
{
    testing::WindowDriver driver;
    const NameCase& c = GetParam();
    QLineEdit* field = driver.edit(c.control);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(str(field->accessibleName()), c.name);
    const Announced seen = announced(field);
    EXPECT_EQ(str(seen.name), c.name);
    EXPECT_EQ(seen.role, QAccessible::EditableText);
}

INSTANTIATE_TEST_SUITE_P(Form1, FieldAccessibleName, ::testing::ValuesIn(fieldNameCases),
                         controlCaseName);

// Goes over the fields twice. The first pass counts through Text1 to Text50 and looks for empty or
// repeated names; the second follows the table, because it needs each field's caption and member.
TEST(FieldAccessibleNames, EveryFieldIsNamedDistinctlyAfterItsMemberAndItsCaption)
{
    testing::WindowDriver driver;
    const auto boxes = specsOf(ControlKind::TextBox);
    // Ties the table to the fixed range of the loop below: with a 51st text box the loop would
    // leave one field out, and this stops the test first.
    ASSERT_EQ(boxes.size(), 50u);

    QHash<QString, QString> fieldByName;
    for (int number = 1; number <= 50; ++number) {
        const QString fieldName = QStringLiteral("Text%1").arg(number);
        auto* field = driver.window().findChild<QLineEdit*>(fieldName);
        ASSERT_NE(field, nullptr) << str(fieldName);
        const QString name = announced(field).name;
        EXPECT_FALSE(name.trimmed().isEmpty()) << str(fieldName);
        EXPECT_EQ(str(name), str(field->accessibleName())) << str(fieldName);
        // Looked up before the insert, which would overwrite the earlier field and lose its name
        // for the message. ADD_FAILURE does not end the test, so one run reports every clash.
        if (fieldByName.contains(name))
            ADD_FAILURE() << str(fieldName) << " and " << str(fieldByName.value(name))
                          << " are both announced as \"" << str(name) << "\"";
        fieldByName.insert(name, fieldName);
    }

    // The name ends with the caption as the window shows it, without its "=", and starts with
    // what the field belongs to.
    for (const ControlSpec* spec : boxes) {
        auto* field = driver.window().findChild<QLineEdit*>(toQString(spec->name));
        // The partner of a text box is the object name of the label that captions it.
        auto* caption = driver.window().findChild<QLabel*>(toQString(spec->partner));
        ASSERT_NE(field, nullptr) << spec->name;
        ASSERT_NE(caption, nullptr) << spec->name << " has no caption " << spec->partner;
        QString shown = caption->text().trimmed();
        // Takes off one closing sign, so a label reading "GA=" is compared as "GA". The blanks
        // were trimmed before this, so one standing in front of the sign would remain part of the
        // comparison.
        if (shown.endsWith(u'='))
            shown.chop(1);
        const QString name = field->accessibleName();
        EXPECT_TRUE(name.endsWith(shown))
            << spec->name << ": \"" << str(name) << "\" does not end with its caption \""
            << str(shown) << "\"";
        // An empty member is a prefix of any name, so a field that belongs to no member passes
        // here and is held to its caption alone.
        EXPECT_TRUE(name.startsWith(toQString(spec->member)))
            << spec->name << ": \"" << str(name) << "\"";
        EXPECT_FALSE(name.contains(u'=')) << spec->name << ": \"" << str(name) << "\"";
    }
}

// One row stands for all controls of a kind: the kind picks them from the table, and the role is
// what each must announce.
struct ButtonKindCase {
    const char* name;
    ControlKind kind;
    QAccessible::Role role;
};

void PrintTo(const ButtonKindCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonAccessibleName : public ::testing::TestWithParam<ButtonKindCase> {};

// Here the table's text is the single source: the visible text, the accessible name and the
// announced name must all equal it, so changing a caption in one place only fails.
TEST_P(ButtonAccessibleName, IsItsCaption)
{
    testing::WindowDriver driver;
    const ButtonKindCase& c = GetParam();
    const auto specs = specsOf(c.kind);
    // Without this a kind with no controls would pass, since the loop would never run.
    ASSERT_FALSE(specs.empty());
    for (const ControlSpec* spec : specs) {
        // QAbstractButton is the common base of check boxes and push buttons, so one lookup serves
        // both rows.
        auto* button = driver.window().findChild<QAbstractButton*>(toQString(spec->name));
        ASSERT_NE(button, nullptr) << spec->name;
        const QString caption = toQString(spec->text);
        ASSERT_FALSE(caption.trimmed().isEmpty()) << spec->name;
        EXPECT_EQ(str(button->text()), str(caption)) << spec->name;
        EXPECT_EQ(str(button->accessibleName()), str(caption)) << spec->name;
        const Announced seen = announced(button);
        EXPECT_EQ(str(seen.name), str(caption)) << spec->name;
        EXPECT_EQ(seen.role, c.role) << spec->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Form1, ButtonAccessibleName,
    ::testing::Values(ButtonKindCase{"CheckBox", ControlKind::CheckBox, QAccessible::CheckBox},
                      ButtonKindCase{"Commands", ControlKind::Command, QAccessible::Button}),
    fixtures::CaseName());

// One button of each far-end frame, the foot and the variants, the combined one included.
const NameCase optionNameCases[] = {
    {"Option12", "joint A right beam far end: continuous"},
    {"Option4", "joint A left beam far end: fixed"},
    {"Option5", "joint B right beam far end: simple"},
    {"Option15", "joint B left beam far end: continuous"},
    {"Option9", "joint B column foot: fixed"},
    {"Option17", "framing variant: last column removed"},
    {"Option20", "framing variant: one upper beam and last column removed (1+2)"},
    {"Option19", "framing variant: none"},
};

class OptionAccessibleName : public ::testing::TestWithParam<NameCase> {};

// The name says which group and what the button means; its text stays the Persian caption.
TEST_P(OptionAccessibleName, IsItsGroupAndItsMeaning)
{
    testing::WindowDriver driver;
    const NameCase& c = GetParam();
    auto* button = driver.get<QAbstractButton>(c.control);
    ASSERT_NE(button, nullptr);
    const Announced seen = announced(button);
    EXPECT_EQ(str(seen.name), c.name);
    EXPECT_EQ(seen.role, QAccessible::RadioButton);
    const auto specs = specsOf(ControlKind::Option);
    // Finds the button's own row, which holds the caption to compare with. The check against end()
    // must come before the dereference.
    const auto spec = std::find_if(specs.begin(), specs.end(),
                                   [&](const ControlSpec* s) { return s->name == c.control; });
    ASSERT_NE(spec, specs.end());
    // Guards the visible side: giving Option12 the name "joint A right beam far end: continuous"
    // must not replace the caption it shows.
    EXPECT_EQ(str(button->text()), str(toQString((*spec)->text)));
}

INSTANTIATE_TEST_SUITE_P(Form1, OptionAccessibleName, ::testing::ValuesIn(optionNameCases),
                         controlCaseName);

// Five groups share the captions of their buttons; their names never coincide, nor do the six
// frames', four of which share a caption.
TEST(OptionAccessibleNames, AreDistinctAcrossEveryGroup)
{
    testing::WindowDriver driver;
    for (const ControlKind kind : {ControlKind::Option, ControlKind::Frame}) {
        // A new map for each kind, so options are compared with options and frames with frames; an
        // option and a frame may share a name. The stored views point into the control table,
        // which outlives the map.
        QHash<QString, std::string_view> controlByName;
        for (const ControlSpec* spec : specsOf(kind)) {
            auto* widget = driver.window().findChild<QWidget*>(toQString(spec->name));
            ASSERT_NE(widget, nullptr) << spec->name;
            const QString name = announced(widget).name;
            EXPECT_FALSE(name.trimmed().isEmpty()) << spec->name;
            if (controlByName.contains(name))
                ADD_FAILURE() << spec->name << " and " << controlByName.value(name)
                              << " are both announced as \"" << str(name) << "\"";
            // Replaces the entry on a clash, so a third control with the same name is reported
            // against the second.
            controlByName.insert(name, spec->name);
        }
    }
}

} // namespace
} // namespace stavora
