// Random click sequences over every option button, the check box and the copy commands,
// checking after each click what must hold whatever came before. Reproducible: the seed is
// fixed (STAVORA_SELECTOR_SEED overrides it) and a failure prints the seed and the clicks.
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace stavora::testing {
namespace {

// Drives a fresh window through random clicks and compares it, after each click, with rules
// derived from the buttons now selected. Session indexes the window's named widgets once, predicts
// before each click whether it may change anything, and then answers queries about the live
// controls. Two flags in Session carry the history that the current selection cannot show. For
// this reason the prediction must run exactly once per click and before it. Broken rules gather in
// a Rules object per step, and the first step with a broken rule ends the test.
constexpr int sequenceCount = 60;
// With 60 sequences this makes up to 60 * 40 = 2400 checked clicks.
constexpr int clicksPerSequence = 40;

// A uniform pick over these 23 names lands on an option button 20 times in 23. Disabled and
// already selected buttons stay in the draw on purpose, because a click on them must leave the
// window alone.
const std::vector<const char*> clickable{
    "Option1",  "Option2",  "Option3",  "Option4",  "Option5",  "Option6",  "Option7",  "Option8",
    "Option9",  "Option10", "Option11", "Option12", "Option13", "Option14", "Option15", "Option16",
    "Option17", "Option18", "Option19", "Option20", "Check1",   "Command2", "Command3"};

// Names the controls of one beam end. Only the simple and the fixed choice have an image here, so
// with the continuous one selected both images must be hidden.
struct FarEndGroup {
    const char* frame;
    const char* continuous;
    const char* simple;
    const char* fixed;
    const char* fixedImage;
    const char* simpleImage;
};

const FarEndGroup farEnds[] = {
    {"Frame1", "Option12", "Option1", "Option2", "Image3", "Image4"},
    {"Frame2", "Option13", "Option3", "Option4", "Image5", "Image6"},
    {"Frame3", "Option14", "Option5", "Option6", "Image7", "Image8"},
    {"Frame4", "Option15", "Option7", "Option8", "Image9", "Image10"},
};

const char* const frames[] = {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6"};

unsigned seedToUse()
{
    // The text is read as decimal, and a value that does not start with a number gives seed 0
    // rather than the default.
    if (const char* given = std::getenv("STAVORA_SELECTOR_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return 20240611u;
}

// Collects the broken rules of one step instead of stopping at the first.
class Rules {
public:
    void require(bool holds, const char* rule)
    {
        if (!holds)
            m_broken << QString::fromUtf8(rule);
    }
    void fail(const QString& rule) { m_broken << rule; }
    bool allHold() const { return m_broken.isEmpty(); }
    // The separator matches the two-space indent that the failure message puts before the first
    // rule, so the rules line up one below the other.
    QString broken() const { return m_broken.join(QStringLiteral("\n  ")); }

private:
    QStringList m_broken;
};

class Session {
public:
    Session() : m_driver(std::make_unique<WindowDriver>())
    {
        // The search is recursive, so widgets inside frames are found too. It runs once, so a
        // widget created later would be in neither the lookup nor the comparison.
        for (QWidget* widget : m_driver->window().findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // Qt gives its own internal child widgets names starting with "qt_"; they and unnamed
            // widgets could not be reported usefully.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            m_controls.insert(name, widget);
            // The hash has no stable order, so this list fixes the one by which two looks are
            // compared index by index.
            m_ordered.push_back(widget);
        }
        // Needs the finished name lookup. Each frame name must exist in the window, because a
        // missing one yields a null pointer that is dereferenced here.
        for (const char* frame : frames)
            m_options[QLatin1String(frame)] =
                m_controls.value(QLatin1String(frame))->findChildren<QRadioButton*>();
    }

    WindowDriver& driver() { return *m_driver; }

    // A click that the window acts on: enabled, in an enabled frame, and for an option button
    // not already selected.
    bool takesEffect(const char* name)
    {
        QWidget* widget = control(name);
        // isEnabled() is also false when an enclosing frame is disabled, which covers buttons that
        // are not disabled themselves.
        if (!widget->isEnabled())
            return false;
        if (auto* option = qobject_cast<QRadioButton*>(widget))
            return !option->isChecked();
        return true;
    }

    // Returns null for an unknown name, and the queries below dereference the result unchecked, so
    // pass only names that the window has.
    QWidget* control(const char* name) const { return m_controls.value(QLatin1String(name)); }
    bool sel(const char* name) const
    {
        return static_cast<QAbstractButton*>(control(name))->isChecked();
    }
    bool on(const char* name) const { return control(name)->isEnabled(); }
    // isHidden() reads the widget's own hidden state, so the answer does not depend on whether its
    // parents are on screen.
    bool seen(const char* name) const { return !control(name)->isHidden(); }
    QString text(const char* name) const { return static_cast<QLineEdit*>(control(name))->text(); }
    // What a click may change about each control, in a fixed order.
    struct Look {
        bool enabled;
        bool hidden;
        bool checked;
        QString text;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> look() const
    {
        std::vector<Look> looks;
        looks.reserve(m_ordered.size());
        for (const QWidget* widget : m_ordered) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            const auto* field = qobject_cast<const QLineEdit*>(widget);
            // Enabled is taken relative to the parent, so switching a frame shows up as a change
            // of that frame and not of everything in it. Widgets that are neither buttons nor line
            // edits count as unchecked with empty text.
            looks.push_back({widget->isEnabledTo(widget->parentWidget()), widget->isHidden(),
                             button && button->isChecked(), field ? field->text() : QString()});
        }
        return looks;
    }
    // Expects a list taken by look() in this same session, as entries are matched by position; an
    // empty list must not be passed.
    QStringList changedSince(const std::vector<Look>& before) const
    {
        const std::vector<Look> after = look();
        QStringList changed;
        for (std::size_t i = 0; i < m_ordered.size(); ++i) {
            if (!(after[i] == before[i]))
                changed << m_ordered[i]->objectName();
        }
        return changed;
    }

    // Returns a count because both none and two selected buttons break the rule. An unknown frame
    // name gives 0.
    int selectedCount(const char* frame) const
    {
        int count = 0;
        for (const QRadioButton* option : m_options.value(QLatin1String(frame)))
            count += option->isChecked() ? 1 : 0;
        return count;
    }

    // What the column foot and the variants leave, whatever the order of the clicks.
    void checkInvariants(Rules& rules)
    {
        for (const char* frame : frames) {
            if (selectedCount(frame) != 1)
                rules.fail(QStringLiteral("%1 has one selected button, not \"%2\"")
                               .arg(QLatin1String(frame), m_driver->selectedIn(frame)));
        }
        for (const FarEndGroup& end : farEnds) {
            // Comparing the two states for equality catches an image left over from an earlier
            // choice as well as one that failed to appear.
            if (seen(end.fixedImage) != sel(end.fixed))
                rules.fail(QStringLiteral("%1 shown exactly when %2 is selected")
                               .arg(QLatin1String(end.fixedImage), QLatin1String(end.fixed)));
            if (seen(end.simpleImage) != sel(end.simple))
                rules.fail(QStringLiteral("%1 shown exactly when %2 is selected")
                               .arg(QLatin1String(end.simpleImage), QLatin1String(end.simple)));
        }
        const bool joint = sel("Option11");
        const bool support = sel("Option9") || sel("Option10");
        rules.require(seen("Image1") == sel("Option9"), "Image1 shown exactly for a Fixed foot");
        rules.require(seen("Image2") == sel("Option10"), "Image2 shown exactly for a Simple foot");
        rules.require(seen("Line14") == support, "Line14 shown exactly for a support");
        rules.require(seen("Line13") == joint, "Line13 shown exactly for a Continuous foot");
        // Combined joins two variants: with Option20 selected, Line15 and Line16 must both be
        // shown while Line17 is hidden.
        rules.require(seen("Line15") == (sel("Option16") || sel("Option20")),
                      "Line15 shown exactly under OneUpperBeam and Combined");
        rules.require(seen("Line16") == (sel("Option17") || sel("Option20")),
                      "Line16 shown exactly under RemoveLastColumn and Combined");
        rules.require(seen("Line17") == sel("Option18"), "Line17 shown exactly under OneLowerBeam");

        rules.require(on("Option18") == joint, "Option18 enabled exactly with a Continuous foot");
        // Reads as an implication: it is broken only when Option18 is selected without Option11,
        // for instance if it survived a switch to a support.
        rules.require(!sel("Option18") || joint, "OneLowerBeam only with a Continuous foot");
        rules.require(on("Frame3") == joint, "Frame3 enabled exactly with a Continuous foot");
        rules.require(joint || sel("Option14"), "a support keeps Option14 selected");
        // Relies on the remembered flag because the selection alone does not settle it. After
        // Option18 and then Option16, Frame4 must still be disabled although Option18 is no longer
        // selected.
        rules.require(on("Frame4") == !m_frame4Locked,
                      m_frame4Locked ? "Frame4 disabled by OneLowerBeam or a support"
                                     : "Frame4 enabled again by None or a Continuous foot");
        rules.require(on("Frame4") || sel("Option15"), "a disabled Frame4 holds Option15");
        const bool leftBeamATaken = sel("Option16") || sel("Option20");
        rules.require(on("Frame2") == !leftBeamATaken,
                      "Frame2 disabled exactly under OneUpperBeam and Combined");
        rules.require(on("Frame2") || sel("Option13"), "a disabled Frame2 holds Option13");

        // Fields that "joint calculation" does not switch follow the choices alone.
        rules.require(on("Text9") == !leftBeamATaken && on("Text11") == !leftBeamATaken,
                      "Text9 and Text11 disabled exactly when joint A's left beam is taken away");
        const bool upperTaken = sel("Option17") || sel("Option20");
        rules.require(on("Text3") == !upperTaken && on("Text4") == !upperTaken,
                      "Text3 and Text4 disabled exactly when the upper column is taken away");
        for (const char* name : {"Text18", "Text19", "Text29", "Text30", "Text49", "Label65"}) {
            if (on(name) != joint)
                rules.fail(QStringLiteral("%1 enabled exactly with a Continuous foot")
                               .arg(QLatin1String(name)));
        }
        // Disabled at start; only a Continuous foot chosen after a support enables it.
        rules.require(on("Text42") == (joint && m_footChosen),
                      "Text42 enabled exactly after a return to a Continuous foot");
        // Two independent causes close these fields, so leaving OneLowerBeam reopens them only
        // while the foot is Continuous.
        const bool leftBeamBOpen = joint && !sel("Option18");
        rules.require(on("Text25") == leftBeamBOpen && on("Text26") == leftBeamBOpen,
                      "Text25 and Text26 enabled exactly with a Continuous foot and not under "
                      "OneLowerBeam");
        rules.require(on("Command2") && on("Command3"), "the copy commands stay enabled");

        // Cleared members keep reading "0": nothing in these clicks writes another text there.
        const auto readZero = [&](std::initializer_list<const char*> names, const char* why) {
            for (const char* name : names)
                if (text(name) != QLatin1String("0"))
                    rules.fail(QStringLiteral("%1 reads \"0\" %2, not \"%3\"")
                                   .arg(QLatin1String(name), QLatin1String(why), text(name)));
        };
        if (support)
            readZero({"Text18", "Text19", "Text43", "Text25", "Text26", "Text47", "Text29",
                      "Text30", "Text46"},
                     "under a support");
        if (leftBeamATaken)
            readZero({"Text9", "Text11", "Text38"}, "while joint A's left beam is taken away");
        // The test types 300, 6000 and 90 into these fields at the start, so reading "0" shows
        // that they were really cleared.
        if (sel("Option17"))
            readZero({"Text3", "Text4", "Text37"}, "under RemoveLastColumn");
        if (sel("Option18"))
            readZero({"Text25", "Text26", "Text47"}, "under OneLowerBeam");
    }

    // Notes what the click is meant to do before it happens; returns whether the whole window
    // must stay as it is.
    bool expectNoChange(const char* name)
    {
        const QString clicked = QLatin1String(name);
        // The copy commands may act only with a Continuous foot and the last column present.
        // Otherwise they must change nothing, even though they stay enabled.
        if (clicked.startsWith(QLatin1String("Command")))
            return !(sel("Option11") && !sel("Option17"));
        // Must come before the flags are updated: a click on a disabled or already selected button
        // does not reach the window's logic and must not alter what is remembered.
        if (!takesEffect(name))
            return true;
        if (clicked == QLatin1String("Option9") || clicked == QLatin1String("Option10") ||
            clicked == QLatin1String("Option11"))
            m_footChosen = true;
        if (clicked == QLatin1String("Option18") || clicked == QLatin1String("Option9") ||
            clicked == QLatin1String("Option10"))
            m_frame4Locked = true;
        // Option11 unlocks only when it was not selected yet. After Option18, which needs Option11
        // selected, clicking Option11 has no effect and Option19 is the click that unlocks.
        if (clicked == QLatin1String("Option19") || clicked == QLatin1String("Option11"))
            m_frame4Locked = false;
        return false;
    }

private:
    std::unique_ptr<WindowDriver> m_driver;
    // The pointers here and in the next two members are borrowed from the driver's window, so they
    // are valid only as long as the driver lives.
    QHash<QString, QWidget*> m_controls;
    std::vector<QWidget*> m_ordered;
    QHash<QString, QList<QRadioButton*>> m_options;
    // True from an effective click on Option18, Option9 or Option10 until one on Option19 or
    // Option11; other clicks keep it.
    bool m_frame4Locked = false;
    bool m_footChosen = false;
};

TEST(RandomSelectors, InvariantsHoldAfterEveryClick)
{
    const unsigned seed = seedToUse();
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the minus one. The standard fixes the generator's output
    // but not the distribution's, so one seed can give other clicks with another standard library.
    std::uniform_int_distribution<std::size_t> pick(0, clickable.size() - 1);

    for (int sequence = 0; sequence < sequenceCount; ++sequence) {
        // Each sequence starts from a new window, but the generator runs on across them. Repeating
        // a late sequence therefore means running the earlier ones with the same seed.
        Session session;
        WindowDriver& driver = session.driver();
        // Distinct texts in joint A's right beam and upper column, which the copy commands
        // spread over the other members.
        driver.type("Text1", "600");
        driver.type("Text2", "12000");
        driver.type("Text36", "100");
        driver.type("Text3", "300");
        driver.type("Text4", "6000");
        driver.type("Text37", "90");

        QStringList clicks;
        for (int step = 0; step < clicksPerSequence; ++step) {
            const char* name = clickable[pick(random)];
            // Read before the click, which may itself disable the button.
            const bool wasEnabled = session.on(name);
            const bool unchanged = session.expectNoChange(name);
            // The look is taken only when it will be compared, and it has to precede the click.
            const auto before = unchanged ? session.look() : std::vector<Session::Look>{};
            driver.click(name);
            clicks << QStringLiteral("%1%2").arg(
                QLatin1String(name), wasEnabled ? QString() : QStringLiteral(" (disabled)"));

            Rules rules;
            session.checkInvariants(rules);
            if (unchanged) {
                const QStringList changed = session.changedSince(before);
                if (!changed.isEmpty())
                    rules.fail(QStringLiteral("a click that should do nothing changed: %1")
                                   .arg(changed.join(u' ')));
            } else if (QLatin1String(name).startsWith(QLatin1String("Option"))) {
                // An effective click on an option button must at least select it; clicks on the
                // check box and active copy commands are held to the invariants alone.
                if (!session.sel(name))
                    rules.fail(
                        QStringLiteral("%1 is selected after the click").arg(QLatin1String(name)));
            }
            if (!rules.allHold()) {
                ADD_FAILURE() << "seed " << seed << ", sequence " << sequence << ", click "
                              << step + 1
                              << "\nclicks: " << clicks.join(QStringLiteral(", ")).toStdString()
                              << "\nbroken:\n  " << rules.broken().toStdString();
                // Stops the whole test, since later steps would mostly repeat the same fault. The
                // printed click list starts at the first click on this window, so it can be
                // replayed by hand.
                return;
            }
        }
    }
}

} // namespace
} // namespace stavora::testing
