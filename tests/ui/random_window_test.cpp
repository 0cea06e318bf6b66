// Long seeded runs of random user actions on the main window. After every action the window
// must still keep the rules a user can see: one option button per frame, no "inf" or "nan"
// that the user did not type, a rejected calculation changes nothing, an accepted one writes
// only the result fields of the current mode and writes each of them as a proper number.
//
// STAVORA_RANDOM_SEED picks the seed (decimal); STAVORA_RANDOM_TRACE=1 echoes every action to
// stderr as it runs, for a run that dies before it can report.

#include "window_driver.h"

#include "ui/number_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace stavora {
namespace {

using stavora::testing::MessageSeen;
using stavora::testing::WindowDriver;

constexpr std::uint64_t defaultSeed = 20240611;
constexpr int actionsPerRun = 4000;
constexpr std::size_t actionsShownOnFailure = 30;

constexpr int fieldCount = 50;
constexpr int optionCount = 20;

// ---------------------------------------------------------------------------------------------
// What the window shows, in the user's terms.

// What a field holds, for choosing a plausible number to type into it.
enum class Holds { Length, Inertia, Modulus, AxialRatio, YieldStress, Other };

Holds whatFieldHolds(int field)
{
    switch (field) {
    case 1:
    case 3:
    case 8:
    case 9:
    case 18:
    case 25:
    case 29:
        return Holds::Length;
    case 2:
    case 4:
    case 10:
    case 11:
    case 19:
    case 26:
    case 30:
        return Holds::Inertia;
    case 36:
    case 37:
    case 38:
    case 39:
    case 43:
    case 44:
    case 46:
    case 47:
        return Holds::Modulus;
    case 40:
    case 41:
    case 42:
    case 45:
        return Holds::AxialRatio;
    case 50:
        return Holds::YieldStress;
    default:
        return Holds::Other;
    }
}

// The fields the user fills in: every member's length, inertia, Z and fa/Fy, and Fy.
constexpr std::array inputFields{1,  2,  36, 9,  11, 38, 3,  4,  40, 37, 8,  10, 41,
                                 39, 18, 19, 43, 25, 26, 47, 29, 30, 45, 46, 50};

// Every number Calculate reads: the input fields and joint B's copy of the design column's
// fa/Fy.
constexpr std::array readFields{1,  2,  36, 9,  11, 38, 3,  4,  40, 37, 8,  10, 41,
                                39, 18, 19, 43, 25, 26, 47, 42, 29, 30, 45, 46, 50};

// What must be present under the framing variant "none": lengths and inertias at joint A,
// the same at joint B's own members, and Z and fa/Fy at each joint (joint B's design column Z
// being the one typed at joint A).
constexpr std::array lengthsAndInertiasA{1, 2, 3, 4, 9, 11, 8, 10};
constexpr std::array lengthsAndInertiasB{18, 19, 25, 26, 29, 30};
constexpr std::array momentDataA{36, 37, 38, 39, 40, 41};
constexpr std::array momentDataB{42, 43, 39, 45, 46, 47};

// What a successful calculation shows:
// - always: joint A's correction factors, stiffnesses and sums, GA, GB and K;
// - only when joint B is a joint (Continuous foot): the design column's L and I repeated at
//   joint B, and joint B's correction factors, stiffnesses and sums;
// - only with "joint calculation" ticked: the two moment ratios MPc/MPb.
constexpr std::array shownAlways{17, 32, 5, 13, 6, 7, 14, 12, 15, 16, 35};
constexpr std::array shownForJointB{22, 23, 20, 27, 21, 28, 31, 24, 33, 34};
constexpr std::array shownForJointCalculation{48, 49};

// Correction factors are shown unrounded; every other result is rounded to two decimals.
constexpr std::array correctionFactorFields{5, 13, 20, 27};

// A beam's far end and the correction factor it shows: Continuous, Simple, Fixed.
struct FarEnd {
    std::array<int, 3> options;
    int factorField;
};
constexpr std::array farEnds{
    FarEnd{{12, 1, 2}, 5},  // joint A right beam
    FarEnd{{13, 3, 4}, 13}, // joint A left beam
    FarEnd{{14, 5, 6}, 20}, // joint B right beam
    FarEnd{{15, 7, 8}, 27}, // joint B left beam
};
const std::array<const char*, 3> factorTexts{"1", "0.5", "0.667"};

// Each frame's option buttons.
const std::vector<std::vector<int>> frames{
    {12, 1, 2}, {13, 3, 4}, {14, 5, 6}, {15, 7, 8}, {11, 10, 9}, {16, 17, 18, 20, 19},
};

constexpr int continuousFoot = 11;
constexpr int simpleFoot = 10;
constexpr int fixedFoot = 9;
constexpr int noneVariant = 19;
constexpr int removeLastColumnVariant = 17;
constexpr int oneLowerBeamVariant = 18;

// Fields the copy commands never write: fa/Fy, Fy.
constexpr std::array neverCopied{40, 41, 42, 45, 50};

template <std::size_t N> bool contains(const std::array<int, N>& list, int value)
{
    for (const int item : list) {
        if (item == value)
            return true;
    }
    return false;
}

bool isResultField(int field)
{
    return contains(shownAlways, field) || contains(shownForJointB, field) ||
           contains(shownForJointCalculation, field);
}

std::string fieldName(int field)
{
    return "Text" + std::to_string(field);
}

std::string optionName(int option)
{
    return "Option" + std::to_string(option);
}

// A number as a result field must show it: optional "-", digits with no needless leading zero,
// optionally "." and digits without a trailing zero, or from 10^15 up d.ddd...E+n; at most 15
// significant digits; never "-0"; at most two decimals when rounded.
bool isNumberText(const QString& text, bool rounded)
{
    static const QRegularExpression plain(
        QStringLiteral("^-?(0|[1-9][0-9]*)(?:\\.([0-9]*[1-9]))?$"));
    static const QRegularExpression exponent(
        QStringLiteral("^-?([1-9])(?:\\.([0-9]*[1-9]))?E\\+([1-9][0-9]*)$"));
    if (const auto match = exponent.match(text); match.hasMatch()) {
        const qsizetype digits = 1 + match.captured(2).size();
        return digits <= 15 && match.captured(3).toInt() >= 15;
    }
    const auto match = plain.match(text);
    if (!match.hasMatch() || text == u"-0")
        return false;
    const QString integer = match.captured(1);
    const QString fraction = match.captured(2);
    if (integer.size() > 15)
        return false; // 10^15 and up take the exponent form
    if (rounded && fraction.size() > 2)
        return false;
    QString significant = integer + fraction;
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    if (fraction.isEmpty()) {
        while (significant.endsWith(u'0'))
            significant.chop(1);
    }
    return significant.size() <= 15;
}

bool showsInfinityOrNan(const QString& text)
{
    return text.contains(u"inf", Qt::CaseInsensitive) || text.contains(u"nan", Qt::CaseInsensitive);
}

// A text as an action log shows it: quoted, control characters escaped, long ones shortened.
std::string quoted(const QString& text)
{
    std::string out = "\"";
    const QString shown = text.size() > 24 ? text.left(16) : text;
    for (const QChar c : shown) {
        if (c == u'\t')
            out += "\\t";
        else if (c == u'\n')
            out += "\\n";
        else
            out += QString(c).toStdString();
    }
    out += "\"";
    if (shown.size() != text.size())
        out += "...(" + std::to_string(text.size()) + " chars)";
    return out;
}

// ---------------------------------------------------------------------------------------------
// The window and what the test remembers about it.

struct Snapshot {
    std::array<QString, fieldCount + 1> texts; // by field number; [0] unused
    std::array<bool, fieldCount + 1> enabled{};
    std::array<bool, optionCount + 1> selected{};
    bool jointCalculation = false;
};

enum class Outcome { Rejected, Accepted, Either };

class RandomSession {
public:
    explicit RandomSession(std::uint64_t seed) : m_seed(seed), m_random(seed)
    {
        for (int i = 1; i <= fieldCount; ++i)
            m_fields[i] = m_driver.edit(fieldName(i).c_str());
        for (int i = 1; i <= optionCount; ++i)
            m_options[i] = m_driver.get<QRadioButton>(optionName(i).c_str());
        m_check = m_driver.get<QCheckBox>("Check1");
        m_trace = qEnvironmentVariable("STAVORA_RANDOM_TRACE") == u"1";
    }

    // Runs the given number of actions, stopping at the first broken rule.
    void run(int actions)
    {
        checkAfterStep();
        while (m_actions < actions && !::testing::Test::HasFailure())
            randomStep();
        if (::testing::Test::HasFailure())
            reportFailure();
    }

    int actions() const { return m_actions; }
    int accepted() const { return m_accepted; }
    int rejected() const { return m_rejected; }

private:
    std::size_t pick(std::size_t count) { return static_cast<std::size_t>(m_random() % count); }
    bool chance(unsigned percent) { return m_random() % 100 < percent; }
    int between(int low, int high)
    {
        return low + static_cast<int>(pick(static_cast<std::size_t>(high - low + 1)));
    }

    QString text(int field) const { return m_fields[static_cast<std::size_t>(field)]->text(); }
    bool fieldEnabled(int field) const
    {
        return m_fields[static_cast<std::size_t>(field)]->isEnabled();
    }
    bool selected(int option) const
    {
        return m_options[static_cast<std::size_t>(option)]->isChecked();
    }

    Snapshot snapshot() const
    {
        Snapshot s;
        for (int i = 1; i <= fieldCount; ++i) {
            s.texts[static_cast<std::size_t>(i)] = text(i);
            s.enabled[static_cast<std::size_t>(i)] = fieldEnabled(i);
        }
        for (int i = 1; i <= optionCount; ++i)
            s.selected[static_cast<std::size_t>(i)] = selected(i);
        s.jointCalculation = m_check->isChecked();
        return s;
    }

    void log(std::string action)
    {
        ++m_actions;
        action = "#" + std::to_string(m_actions) + " " + action;
        if (m_trace)
            std::cerr << action << std::endl;
        m_log.push_back(std::move(action));
        if (m_log.size() > actionsShownOnFailure)
            m_log.pop_front();
    }

    void reportFailure() const
    {
        std::string lines;
        for (const std::string& line : m_log)
            lines += "  " + line + "\n";
        ADD_FAILURE() << "random run with STAVORA_RANDOM_SEED=" << m_seed
                      << " broke a rule at action " << m_actions << "; the last actions were:\n"
                      << lines;
    }

    // --- texts to type ---------------------------------------------------------------------

    QString plausibleNumber(int field)
    {
        QString number;
        switch (whatFieldHolds(field)) {
        case Holds::Length:
            number = QString::number(between(1, 30) * 50);
            break;
        case Holds::Inertia:
            number = QString::number(between(1, 120) * 500);
            break;
        case Holds::Modulus:
            number = QString::number(between(20, 3000));
            break;
        case Holds::AxialRatio:
            number = QStringLiteral("0.%1").arg(between(1, 95), 2, 10, QLatin1Char('0'));
            break;
        case Holds::YieldStress:
            number = QString::number(std::array{2400, 2800, 3600, 5000}[pick(4)]);
            break;
        case Holds::Other:
            number = QString::number(between(-500, 5000)) + QStringLiteral(".") +
                     QString::number(between(0, 99));
            break;
        }
        // Now and then the way people also type numbers.
        switch (pick(20)) {
        case 0:
            return QStringLiteral(" ") + number + QStringLiteral(" ");
        case 1:
            return QStringLiteral("+") + number;
        case 2:
            return number + QStringLiteral(".");
        case 3:
            return number + QStringLiteral("E0");
        case 4:
            return number + QStringLiteral(" cm");
        default:
            return number;
        }
    }

    QString digits(int count)
    {
        QString out;
        out.reserve(count);
        out.append(QChar(u'1' + static_cast<char16_t>(pick(9))));
        for (int i = 1; i < count; ++i)
            out.append(QChar(u'0' + static_cast<char16_t>(pick(10))));
        return out;
    }

    QString oddText()
    {
        static const std::array<const char*, 64> odd{
            "1E400",   "-1E400",  "1e309",     "1.7976931348623157E308",
            "1.8E308", "1E-320",  "-1E-320",   "4.9E-324",
            "1E-400",  "-0",      "-0.0",      "0",
            "+0",      "1,5",     "2,5",       "abc",
            "inf",     "INF",     "-inf",      "Infinity",
            "nan",     "NaN",     "-nan",      "",
            " ",       "+",       "-",         ".",
            "-.",      "5.",      ".5",        "1E",
            "1E+",     "1D3",     "1d-2",      "12abc",
            "0x1A",    "1e15",    "-1e15",     "999999999999999",
            "1E16",    "0.125",   "0.375",     "2.675",
            "0.005",   "-600",    "-1",        "1 2 0",
            " 3 0 0 ", "\t600\t", "6\n00",     "1e-5",
            "1e20",    "-1e20",   "1e100",     "1e-100",
            "1e200",   "-1e200",  "1E150",     "e5",
            "--5",     "5-",      "0.0000001", "1e-300",
        };
        switch (pick(10)) {
        case 0: // a very long whole number, beyond any double
            return digits(between(400, 900));
        case 1: // a very long number that is small again
            return digits(between(400, 600)) + QStringLiteral("E-") +
                   QString::number(between(380, 700));
        case 2: // a very long fraction
            return QStringLiteral("0.") + QString(between(300, 500), u'0') + digits(between(1, 20));
        case 3: { // any mix of the characters numbers are made of
            static const QString alphabet = QStringLiteral("0123456789+-.,eEdD xX\tInNaf");
            QString out;
            const int length = between(1, 15);
            for (int i = 0; i < length; ++i)
                out.append(alphabet[static_cast<qsizetype>(
                    pick(static_cast<std::size_t>(alphabet.size())))]);
            return out;
        }
        case 4: // digits that keys cannot type
            return pick(2) == 0 ? QStringLiteral("\u0661\u0662\u0663")
                                : QStringLiteral("\uff11\uff12");
        default:
            return QString::fromUtf8(odd[pick(odd.size())]);
        }
    }

    // --- actions ---------------------------------------------------------------------------

    void randomStep()
    {
        const std::size_t roll = pick(100);
        if (roll < 34)
            typeInto(randomEnabledField(), std::nullopt);
        else if (roll < 43)
            typeInto(randomEnabledField(), oddText());
        else if (roll < 46)
            fillInMissing();
        else if (roll < 52)
            completeThenCalculate();
        else if (roll < 72)
            clickOption(between(1, optionCount));
        else if (roll < 76)
            clickCheck();
        else if (roll < 84)
            copyCommand(roll < 80 ? "Command2" : "Command3");
        else
            calculate();
    }

    int randomEnabledField()
    {
        // Mostly the fields the user fills in, sometimes any field that takes typing.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int field =
                chance(85) ? inputFields[pick(inputFields.size())] : between(1, fieldCount);
            if (fieldEnabled(field))
                return field;
        }
        return 1; // Text1 is never disabled
    }

    // Types a plausible number for the field, or the given text.
    void typeInto(int field, std::optional<QString> given)
    {
        const QString typed = given ? *given : plausibleNumber(field);
        bool byKeys = typed.size() <= 40;
        for (const QChar c : typed)
            byKeys = byKeys && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        log(std::string(byKeys ? "type " : "paste ") + fieldName(field) + " " + quoted(typed));

        const Snapshot before = snapshot();
        if (byKeys)
            m_driver.type(fieldName(field).c_str(), typed);
        else
            m_driver.paste(fieldName(field).c_str(), typed);
        const Snapshot after = snapshot();

        // Nothing filters what is typed; only the field itself and, for the design column's
        // fa/Fy at joint A, its copy at joint B change.
        EXPECT_EQ(text(field), typed) << fieldName(field) << " does not keep what was typed";
        const QString kept = text(field);
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (i == field || (field == 41 && i == 42))
                continue;
            EXPECT_EQ(after.texts[at], before.texts[at])
                << "typing into " << fieldName(field) << " changed " << fieldName(i);
        }
        if (field == 41) {
            EXPECT_EQ(text(42), kept) << "Text42 does not follow Text41";
        }
        expectSameControlsState(before, after, "typing");

        m_userText[static_cast<std::size_t>(field)] = kept;
        if (field == 41)
            m_userText[42] = kept;
        checkAfterStep();
    }

    // Types plausible numbers into every enabled input field that reads as missing, as a user
    // completing the form would.
    void fillInMissing()
    {
        for (const int field : inputFields) {
            if (::testing::Test::HasFailure())
                return;
            const double value = readNumber(text(field));
            if (fieldEnabled(field) && (value == 0.0 || !std::isfinite(value)))
                typeInto(field, std::nullopt);
        }
        if (fieldEnabled(42) && readNumber(text(42)) == 0.0)
            typeInto(42, std::nullopt);
    }

    // Completes the form, often spoils one input with a text at the edge of "missing", and
    // presses Calculate: the check must draw its line exactly there.
    void completeThenCalculate()
    {
        static const std::array<const char*, 15> edges{
            "",  "0",      "-0",    "0.0",    "0E5",   "abc", "-",   ".",
            " ", "1E-400", "1E400", "1E-320", "1E-15", "-1",  "0,5",
        };
        // Most often in the plain mode, where every input counts.
        if (chance(50))
            clickOption(noneVariant);
        if (chance(50) && !::testing::Test::HasFailure())
            clickOption(continuousFoot);
        if (::testing::Test::HasFailure())
            return;
        fillInMissing();
        if (chance(70) && !::testing::Test::HasFailure()) {
            std::vector<int> usable;
            for (const int field : readFields) {
                if (fieldEnabled(field))
                    usable.push_back(field);
            }
            typeInto(usable[pick(usable.size())], QString::fromLatin1(edges[pick(edges.size())]));
        }
        if (!::testing::Test::HasFailure())
            calculate();
    }

    void clickOption(int option)
    {
        const bool usable = m_options[static_cast<std::size_t>(option)]->isEnabled();
        log("click " + optionName(option) + (usable ? "" : " (disabled)"));
        const Snapshot before = snapshot();
        m_driver.click(optionName(option).c_str());
        const Snapshot after = snapshot();

        if (!usable) {
            // A disabled option button, or one in a disabled frame, cannot be chosen.
            expectUnchanged(before, after, "clicking a disabled option button");
            expectSameControlsState(before, after, "clicking a disabled option button");
        } else {
            EXPECT_TRUE(selected(option))
                << optionName(option) << " was clicked but is not selected";
            // The option handlers clear fields to "0" and never touch a result.
            for (int i = 1; i <= fieldCount; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (after.texts[at] == before.texts[at])
                    continue;
                EXPECT_EQ(after.texts[at], QStringLiteral("0"))
                    << optionName(option) << " wrote " << quoted(after.texts[at]).c_str()
                    << " into " << fieldName(i);
                EXPECT_FALSE(isResultField(i))
                    << optionName(option) << " changed result " << fieldName(i);
                m_userText[at].reset();
            }
            EXPECT_EQ(after.jointCalculation, before.jointCalculation);
        }
        checkAfterStep();
    }

    void clickCheck()
    {
        log("click Check1");
        const Snapshot before = snapshot();
        m_driver.click("Check1");
        const Snapshot after = snapshot();
        EXPECT_NE(after.jointCalculation, before.jointCalculation) << "Check1 did not toggle";
        expectUnchanged(before, after, "Check1");
        checkAfterStep();
    }

    void copyCommand(const char* command)
    {
        log(std::string("click ") + command);
        const Snapshot before = snapshot();
        const std::optional<MessageSeen> message = m_driver.clickAndDismiss(command);
        const Snapshot after = snapshot();

        EXPECT_FALSE(message) << command << " showed a message";
        expectSameControlsState(before, after, command);
        if (!selected(continuousFoot) || selected(removeLastColumnVariant)) {
            expectUnchanged(before, after,
                            std::string(command) +
                                " with a column foot or without the last column");
        }
        // A copy takes a field's text verbatim or writes "0"; results, fa/Fy and Fy are never
        // written.
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const QString& now = after.texts[at];
            if (now == before.texts[at])
                continue;
            EXPECT_FALSE(isResultField(i)) << command << " changed result " << fieldName(i);
            EXPECT_FALSE(contains(neverCopied, i)) << command << " changed " << fieldName(i);
            std::optional<QString> origin;
            bool copied = now == u"0";
            for (int source = 1; source <= fieldCount; ++source) {
                const auto from = static_cast<std::size_t>(source);
                if (before.texts[from] != now)
                    continue;
                copied = true;
                if (m_userText[from] == now)
                    origin = now;
            }
            EXPECT_TRUE(copied) << command << " wrote " << quoted(now).c_str() << " into "
                                << fieldName(i) << ", a text no field held";
            m_userText[at] = origin;
        }
        checkAfterStep();
    }

    void calculate()
    {
        const Outcome expected = expectedOutcome();
        const Snapshot before = snapshot();
        const std::optional<MessageSeen> message = m_driver.calculate();
        const Snapshot after = snapshot();
        log(std::string("Calculate -> ") + (message ? "rejected" : "accepted"));

        checkCalculation(before, after, message, expected);
        if (message)
            ++m_rejected;
        else
            ++m_accepted;
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (after.texts[at] != before.texts[at])
                m_userText[at].reset();
        }
        checkAfterStep();

        // Now and then press it again at once: the same input gives the same texts.
        if (!::testing::Test::HasFailure() && chance(10)) {
            const std::optional<MessageSeen> again = m_driver.calculate();
            log(std::string("Calculate again -> ") + (again ? "rejected" : "accepted"));
            EXPECT_EQ(again.has_value(), message.has_value())
                << "the same input gave another outcome";
            expectUnchanged(after, snapshot(), "a second Calculate");
            checkAfterStep();
        }
    }

    // What Calculate must do with the window as it stands, where the rules settle it.
    Outcome expectedOutcome() const
    {
        bool ordinary = true;
        for (const int field : readFields) {
            const double value = readNumber(text(field));
            if (std::isinf(value))
                return Outcome::Rejected;
            const double size = std::fabs(value);
            ordinary = ordinary && (size == 0.0 || (size >= 1e-20 && size <= 1e20));
        }
        if (selected(noneVariant)) {
            const bool jointB = selected(continuousFoot);
            const bool jointCalculation = m_check->isChecked();
            const auto missing = [this](const auto& fields) {
                for (const int field : fields) {
                    if (readNumber(text(field)) == 0.0)
                        return true;
                }
                return false;
            };
            if (missing(lengthsAndInertiasA) || (jointB && missing(lengthsAndInertiasB)) ||
                (jointCalculation && missing(momentDataA)) ||
                (jointCalculation && jointB && missing(momentDataB)))
                return Outcome::Rejected;
        }
        // Inputs of ordinary size cannot drive any result past the double range.
        return ordinary ? Outcome::Accepted : Outcome::Either;
    }

    void checkCalculation(const Snapshot& before, const Snapshot& after,
                          const std::optional<MessageSeen>& message, Outcome expected)
    {
        expectSameControlsState(before, after, "Calculate");
        if (expected == Outcome::Rejected) {
            EXPECT_TRUE(message) << "Calculate accepted input it must reject";
        }
        if (expected == Outcome::Accepted) {
            EXPECT_FALSE(message) << "Calculate rejected complete input of ordinary size";
        }

        if (message) {
            EXPECT_EQ(message->title, QStringLiteral("Stavora"));
            EXPECT_EQ(message->text, QStringLiteral("Error in input data..!"));
            EXPECT_EQ(message->icon, QMessageBox::NoIcon);
            EXPECT_EQ(message->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            expectUnchanged(before, after, "a rejected Calculate");
            return;
        }

        const bool jointB = before.selected[continuousFoot];
        const auto written = [&](int field) {
            return contains(shownAlways, field) || (jointB && contains(shownForJointB, field)) ||
                   (before.jointCalculation && contains(shownForJointCalculation, field));
        };
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const QString& now = after.texts[at];
            if (!written(i)) {
                EXPECT_EQ(now, before.texts[at]) << "Calculate changed " << fieldName(i)
                                                 << ", which it does not write in this mode";
                continue;
            }
            const bool ok = (i == 35 && now == u">10") ||
                            isNumberText(now, !contains(correctionFactorFields, i));
            EXPECT_TRUE(ok) << "Calculate wrote " << quoted(now).c_str() << " into "
                            << fieldName(i);
        }

        // K is a value of the scan from 1.05 to 10, or ">10" when the scan finds none.
        if (const QString k = text(35); k != u">10") {
            const double value = k.toDouble();
            EXPECT_TRUE(value >= 1.05 && value <= 10.0) << "K shows " << quoted(k);
        }
        // Unrounded correction factors of each beam's far end.
        for (const FarEnd& end : farEnds) {
            if (!written(end.factorField))
                continue;
            for (std::size_t c = 0; c < 3; ++c) {
                if (before.selected[static_cast<std::size_t>(end.options[c])]) {
                    EXPECT_EQ(text(end.factorField), QString::fromLatin1(factorTexts[c]))
                        << fieldName(end.factorField) << " for " << optionName(end.options[c]);
                }
            }
        }
        // At a column foot GB is the foot's own value and joint B has no moment ratio.
        if (before.selected[simpleFoot]) {
            EXPECT_EQ(text(32), QStringLiteral("10")) << "GB at a simple foot";
        }
        if (before.selected[fixedFoot]) {
            EXPECT_EQ(text(32), QStringLiteral("1")) << "GB at a fixed foot";
        }
        if (!jointB && before.jointCalculation) {
            EXPECT_EQ(text(49), QStringLiteral("0")) << "MPc/MPb at a column foot";
        }
        // The design column's I/L is the same seen from joint A and from joint B.
        if (jointB) {
            EXPECT_EQ(text(24), text(12)) << "the design column's (I/L)c at joints A and B";
        }
    }

    void expectUnchanged(const Snapshot& before, const Snapshot& after, const std::string& what)
    {
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(after.texts[at], before.texts[at]) << what << " changed " << fieldName(i);
        }
        for (int i = 1; i <= optionCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(after.selected[at], before.selected[at])
                << what << " changed " << optionName(i);
        }
    }

    // Enabled fields and selected option buttons stay as they were (typing, copy commands and
    // Calculate change texts only).
    void expectSameControlsState(const Snapshot& before, const Snapshot& after,
                                 const std::string& what)
    {
        for (int i = 1; i <= fieldCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(after.enabled[at], before.enabled[at])
                << what << " switched " << fieldName(i);
        }
        for (int i = 1; i <= optionCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(after.selected[at], before.selected[at])
                << what << " changed " << optionName(i);
        }
        EXPECT_EQ(after.jointCalculation, before.jointCalculation) << what << " changed Check1";
    }

    // The rules that hold after any action.
    void checkAfterStep()
    {
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window is still open";
        ASSERT_TRUE(m_driver.window().isVisible()) << "the main window is gone";
        for (const std::vector<int>& frame : frames) {
            int count = 0;
            for (const int option : frame)
                count += selected(option) ? 1 : 0;
            EXPECT_EQ(count, 1) << "frame of " << optionName(frame.front()) << " has " << count
                                << " option buttons selected";
        }
        EXPECT_FALSE(selected(oneLowerBeamVariant) && !selected(continuousFoot))
            << "one lower beam chosen with a column foot";
        for (int i = 1; i <= fieldCount; ++i) {
            const QString now = text(i);
            if (showsInfinityOrNan(now) && m_userText[static_cast<std::size_t>(i)] != now)
                ADD_FAILURE() << fieldName(i) << " shows " << quoted(now)
                              << ", which the user did not type there";
        }
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    WindowDriver m_driver;
    std::array<QLineEdit*, fieldCount + 1> m_fields{};
    std::array<QRadioButton*, optionCount + 1> m_options{};
    QCheckBox* m_check = nullptr;
    // The text each field holds as the user put it there, by typing or through a copy command.
    std::array<std::optional<QString>, fieldCount + 1> m_userText;
    std::deque<std::string> m_log;
    bool m_trace = false;
    int m_actions = 0;
    int m_accepted = 0;
    int m_rejected = 0;
};

std::uint64_t seedFromEnvironment()
{
    const QByteArray value = qgetenv("STAVORA_RANDOM_SEED");
    if (value.isEmpty())
        return defaultSeed;
    bool ok = false;
    const qulonglong seed = value.trimmed().toULongLong(&ok);
    if (!ok)
        ADD_FAILURE() << "STAVORA_RANDOM_SEED is not a whole number: " << value.constData();
    return ok ? seed : defaultSeed;
}

TEST(RandomWindow, KeepsItsRulesThroughThousandsOfUserActions)
{
    const std::uint64_t seed = seedFromEnvironment();
    QElapsedTimer clock;
    clock.start();
    RandomSession session(seed);
    session.run(actionsPerRun);
    std::cout << "[ random   ] seed " << seed << ": " << session.actions() << " actions in "
              << clock.elapsed() << " ms; Calculate accepted " << session.accepted()
              << ", rejected " << session.rejected() << std::endl;
    // A run that never gets a calculation through tests little of the result rules.
    if (!::testing::Test::HasFailure()) {
        EXPECT_GT(session.accepted(), 0);
    }
}

} // namespace
} // namespace stavora
