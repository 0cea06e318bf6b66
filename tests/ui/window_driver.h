#pragma once

#include "tests/support/printers.h"
#include "tests/support/waiting.h"
#include "ui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace stavora::testing {

// The 25 fields the user types numbers into, joint A's members first, Fy last.
inline constexpr std::array<const char*, 25> inputFields{
    "Text1",  "Text2",  "Text36", "Text9",  "Text11", "Text38", "Text3",  "Text4",  "Text40",
    "Text37", "Text8",  "Text10", "Text41", "Text39", "Text18", "Text19", "Text43", "Text25",
    "Text26", "Text47", "Text29", "Text30", "Text45", "Text46", "Text50"};

// What a modal message box showed before the driver dismissed it.
struct MessageSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QFont font; // of its text
    bool okHasIcon = false;
};

// Drives a shown Form1 through real mouse and keyboard events, found by control name.
class WindowDriver {
public:
    WindowDriver()
    {
        m_window.show();
        activate();
    }

    void activate()
    {
        m_window.activateWindow(); // on X11 without a window manager nothing else gives focus
        QApplication::setActiveWindow(&m_window);
        if (!QTest::qWaitForWindowActive(&m_window, fixtures::hangLimitMs))
            ADD_FAILURE() << "the main window did not become active";
    }

    Form1& window() { return m_window; }

    template <typename T = QWidget> T* get(const char* name)
    {
        auto* widget = m_window.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no control " << name;
        return widget;
    }

    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QString text(const char* name) { return edit(name)->text(); }
    bool enabled(const char* name) { return get(name)->isEnabled(); }
    // Shown as the window would draw it, whatever the window itself is doing.
    bool shown(const char* name) { return !get(name)->isHidden(); }
    bool selected(const char* name) { return get<QAbstractButton>(name)->isChecked(); }

    // A left click near the button's indicator, where a user would click.
    void click(const char* name)
    {
        auto* button = get<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Clicks into the field, selects whatever is there and types over it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* field = edit(name);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Clicks into the field, selects whatever is there and puts text in its place in one edit,
    // as a paste does: for long texts and for characters that keys cannot type (tabs, line
    // feeds, non-Latin digits).
    void paste(const char* name, const QString& text)
    {
        QLineEdit* field = edit(name);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        field->selectAll();
        field->insert(text);
    }

    // Runs any action (a key press, a click) and answers a message box it opens with OK;
    // returns what it said.
    template <typename Action> std::optional<MessageSeen> dismissingMessages(Action action)
    {
        std::optional<MessageSeen> seen;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            const QAbstractButton* ok = box->button(QMessageBox::Ok);
            seen = MessageSeen{box->windowTitle(),
                               box->text(),
                               box->icon(),
                               box->standardButtons(),
                               text ? text->font() : QFont(),
                               ok && !ok->icon().isNull()};
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        poll.start();
        action();
        poll.stop();
        if (seen)
            activate(); // the offscreen platform does not hand activation back by itself
        return seen;
    }

    // Clicks a command and answers a message box that it opens with OK; returns what it said.
    std::optional<MessageSeen> clickAndDismiss(const char* name)
    {
        return dismissingMessages([&] { click(name); });
    }

    std::optional<MessageSeen> calculate() { return clickAndDismiss("Command1"); }

    // Opens a frame file as the window's commands do, answering with OK the message of the
    // calculation that ends the opening where the input check rejects the frame.
    bool open(const QString& path)
    {
        bool opened = false;
        dismissingMessages([&] { opened = m_window.openFile(path); });
        return opened;
    }

    // The control that has the keyboard focus, by name; empty when none has it.
    QString focusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // A key pressed and released where the focus is, as the keyboard would deliver it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            ADD_FAILURE() << "no control has the focus";
            return;
        }
        QTest::keyClick(focus, key, modifiers);
    }

    // The texts of Text1 to Text50, index 0 holding Text1's.
    QStringList fieldTexts()
    {
        QStringList texts;
        for (int i = 1; i <= 50; ++i)
            texts << text(QStringLiteral("Text%1").arg(i).toLatin1().constData());
        return texts;
    }

    // What a handler may change about each named control (selection, own enabled state,
    // visibility, text), by name, for before-and-after comparisons of the whole window.
    using States = std::map<QString, QString>;
    States states()
    {
        States all;
        for (QWidget* widget : m_window.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            QString state = QStringLiteral("enabled=%1 hidden=%2")
                                .arg(widget->isEnabledTo(widget->parentWidget()))
                                .arg(widget->isHidden());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                state += QStringLiteral(" checked=%1").arg(button->isChecked());
            if (auto* field = qobject_cast<QLineEdit*>(widget))
                state += QStringLiteral(" text=\"%1\"").arg(field->text());
            all[name] = state;
        }
        return all;
    }

    // The controls whose state differs from an earlier states().
    QStringList changedSince(const States& before)
    {
        QStringList changed;
        for (const auto& [name, state] : states()) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != state)
                changed << name;
        }
        return changed;
    }

    // The selected option button of a frame; empty when none is.
    QString selectedIn(const char* frame)
    {
        QString found;
        for (auto* option : get(frame)->findChildren<QRadioButton*>()) {
            if (option->isChecked())
                found += (found.isEmpty() ? QString() : QStringLiteral(",")) + option->objectName();
        }
        return found;
    }

    // One user action of a scenario: a click, text typed into a field, or a key pressed where
    // the focus is.
    struct Step {
        enum class Kind { Click, Type, Key } kind = Kind::Click;
        const char* control = nullptr;
        QString text;
        Qt::Key key = Qt::Key_unknown;

        static Step click(const char* name) { return {Kind::Click, name, {}, Qt::Key_unknown}; }
        static Step type(const char* name, const QString& typed)
        {
            return {Kind::Type, name, typed, Qt::Key_unknown};
        }
        static Step press(Qt::Key pressed) { return {Kind::Key, nullptr, {}, pressed}; }
        QString describe() const
        {
            switch (kind) {
            case Kind::Click:
                return QStringLiteral("click %1").arg(QLatin1String(control));
            case Kind::Type:
                return QStringLiteral("type \"%1\" into %2").arg(text, QLatin1String(control));
            case Kind::Key:
                return QStringLiteral("key %1").arg(QKeySequence(key).toString());
            }
            return {};
        }
    };

    void perform(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::Click:
            click(step.control);
            break;
        case Step::Kind::Type:
            type(step.control, step.text);
            break;
        case Step::Kind::Key:
            press(step.key);
            break;
        }
    }

    // What some controls show after a scenario's steps.
    struct Expect {
        enum class Is { Enabled, Disabled, Selected, Unselected, Shown, Hidden, Reads } is;
        std::vector<const char*> names;
        QString text; // for Reads

        static Expect enabled(std::vector<const char*> n)
        {
            return {Is::Enabled, std::move(n), {}};
        }
        static Expect disabled(std::vector<const char*> n)
        {
            return {Is::Disabled, std::move(n), {}};
        }
        static Expect selected(std::vector<const char*> n)
        {
            return {Is::Selected, std::move(n), {}};
        }
        static Expect unselected(std::vector<const char*> n)
        {
            return {Is::Unselected, std::move(n), {}};
        }
        static Expect shown(std::vector<const char*> n) { return {Is::Shown, std::move(n), {}}; }
        static Expect hidden(std::vector<const char*> n) { return {Is::Hidden, std::move(n), {}}; }
        static Expect reads(std::vector<const char*> n, const QString& t)
        {
            return {Is::Reads, std::move(n), t};
        }
    };

    void check(const Expect& expect)
    {
        for (const char* name : expect.names) {
            switch (expect.is) {
            case Expect::Is::Enabled:
                EXPECT_TRUE(enabled(name)) << name << " should be enabled";
                break;
            case Expect::Is::Disabled:
                EXPECT_FALSE(enabled(name)) << name << " should be disabled";
                break;
            case Expect::Is::Selected:
                EXPECT_TRUE(selected(name)) << name << " should be selected";
                break;
            case Expect::Is::Unselected:
                EXPECT_FALSE(selected(name)) << name << " should not be selected";
                break;
            case Expect::Is::Shown:
                EXPECT_TRUE(shown(name)) << name << " should be shown";
                break;
            case Expect::Is::Hidden:
                EXPECT_FALSE(shown(name)) << name << " should be hidden";
                break;
            case Expect::Is::Reads:
                EXPECT_EQ(text(name), expect.text) << name;
                break;
            }
        }
    }

    // A stretch of a scenario: steps, then what the controls show. With onlyChanged given,
    // every control not named in it must look exactly as it did before the steps.
    struct Stage {
        std::vector<Step> steps;
        std::vector<Expect> expect;
        std::optional<std::vector<const char*>> onlyChanged;
    };

    void play(const std::vector<Stage>& stages)
    {
        QStringList done;
        for (const Stage& stage : stages) {
            const States before = states();
            for (const Step& step : stage.steps) {
                perform(step);
                done << step.describe();
            }
            SCOPED_TRACE(("after: " + done.join(QStringLiteral(", "))).toStdString());
            for (const Expect& expect : stage.expect)
                check(expect);
            if (stage.onlyChanged) {
                QStringList allowed;
                for (const char* name : *stage.onlyChanged)
                    allowed << QLatin1String(name);
                QStringList unexpected;
                for (const QString& name : changedSince(before)) {
                    if (!allowed.contains(name))
                        unexpected << name;
                }
                EXPECT_TRUE(unexpected.isEmpty())
                    << "changed as well: " << unexpected.join(QStringLiteral(", ")).toStdString();
            }
        }
    }

private:
    Form1 m_window;
};

// A named user scenario: stages of steps, each followed by what the controls must show.
struct Scenario {
    const char* name;
    std::vector<WindowDriver::Stage> stages;
};

inline void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// One scenario played in a new window (scenario_test.cpp); each suite of scenarios instantiates
// it with its table.
class WindowScenario : public ::testing::TestWithParam<Scenario> {};

// The worked example frame: every length, inertia and Z; with joint A's left beam Simple and
// joint B's right beam Fixed (Option3, Option6) and fa/Fy and Fy as at start, K = 1.4.
inline constexpr std::array<std::pair<const char*, const char*>, 21> exampleFrameTexts{{
    {"Text1", "600"},    {"Text2", "12000"},  {"Text36", "100"},  {"Text9", "500"},
    {"Text11", "10000"}, {"Text38", "100"},   {"Text3", "300"},   {"Text4", "6000"},
    {"Text37", "100"},   {"Text8", "300"},    {"Text10", "6000"}, {"Text39", "100"},
    {"Text18", "600"},   {"Text19", "12000"}, {"Text43", "100"},  {"Text25", "600"},
    {"Text26", "12000"}, {"Text47", "100"},   {"Text29", "350"},  {"Text30", "7000"},
    {"Text46", "100"},
}};

// Types the example frame and chooses its far ends; fields disabled at the time are left.
inline void typeExampleFrame(WindowDriver& driver)
{
    for (const auto& [field, text] : exampleFrameTexts) {
        if (driver.enabled(field))
            driver.type(field, QString::fromLatin1(text));
    }
    driver.click("Option3");
    driver.click("Option6");
}

} // namespace stavora::testing
