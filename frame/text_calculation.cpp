/*
 * Carries a frame from typed texts to result texts. The texts are read into the engine's numeric
 * record by slot, the engine computes from that record, and a table of rules, one row per result
 * key, picks and formats what is shown. Numbers are tested for being finite both before and after
 * the engine runs, and result texts are written only when all tests have passed. A rejected
 * outcome carries an error and a rule, which the message functions at the end put into words.
 */
#include "frame/text_calculation.h"

#include "engine/frame_calculation.h"
#include "engine/joint_factors.h"
#include "frame/numbers.h"

#include <cmath>

namespace stavora {
namespace {

// A row whose condition fails is neither computed nor tested for range, and its text is left
// empty.
enum class WrittenWhen { Always, JointAtB, JointCalculation };

// How a result is computed and shown, row for row with resultKeys.
struct ResultRule {
    // Takes the input as well as the result because the first two rows show the design column
    // straight from the input. A plain function pointer, so a row's lambda cannot capture
    // anything.
    double (*value)(const FrameInput&, const FrameResult&);
    Rounding rounding;
    WrittenWhen when;
};

using In = const FrameInput&;
using Out = const FrameResult&;
constexpr Rounding cents = Rounding::TwoDecimals;
constexpr Rounding asIs = Rounding::AsIs;
constexpr WrittenWhen always = WrittenWhen::Always;
constexpr WrittenWhen atB = WrittenWhen::JointAtB;
constexpr WrittenWhen moments = WrittenWhen::JointCalculation;

// clang-format off
constexpr auto resultRules = std::to_array<ResultRule>({
    {[](In i, Out) { return workingLength(i.jointA.lowerColumn.length); }, cents, atB},
    {[](In i, Out) { return i.jointA.lowerColumn.inertia; }, cents, atB},
    {[](In, Out r) { return r.jointA.g; }, cents, always},
    {[](In, Out r) { return r.jointB.g; }, cents, always},
    {[](In, Out r) { return r.jointA.rightBeamFactor; }, asIs, always},
    {[](In, Out r) { return r.jointA.leftBeamFactor; }, asIs, always},
    {[](In, Out r) { return r.jointB.rightBeamFactor; }, asIs, atB},
    {[](In, Out r) { return r.jointB.leftBeamFactor; }, asIs, atB},
    {[](In, Out r) { return r.jointA.rightBeamStiffness; }, cents, always},
    {[](In, Out r) { return r.jointA.upperColumnStiffness; }, cents, always},
    {[](In, Out r) { return r.jointA.leftBeamStiffness; }, cents, always},
    {[](In, Out r) { return r.jointA.lowerColumnStiffness; }, cents, always},
    {[](In, Out r) { return r.jointB.rightBeamStiffness; }, cents, atB},
    {[](In, Out r) { return r.jointB.leftBeamStiffness; }, cents, atB},
    {[](In, Out r) { return r.jointB.lowerColumnStiffness; }, cents, atB},
    {[](In, Out r) { return r.jointB.upperColumnStiffness; }, cents, atB},
    {[](In, Out r) { return r.jointA.beamSum; }, cents, always},
    {[](In, Out r) { return r.jointA.columnSum; }, cents, always},
    {[](In, Out r) { return r.jointB.beamSum; }, cents, atB},
    {[](In, Out r) { return r.jointB.columnSum; }, cents, atB},
    {[](In, Out r) { return r.jointA.momentRatio; }, cents, moments},
    {[](In, Out r) { return r.jointB.momentRatio; }, cents, moments},
    {[](In, Out r) { return r.k; }, cents, always},
});
// clang-format on
static_assert(resultRules.size() == resultKeyCount);

// Relies on "k" staying the last row of both tables; the assertion above compares their lengths,
// not their order.
constexpr std::size_t kIndex = resultKeyCount - 1;

bool isWritten(WrittenWhen when, const FrameInput& input)
{
    switch (when) {
    case WrittenWhen::JointAtB:
        return input.baseCondition == BaseCondition::Continuous;
    // Depends on the switch alone, so the moment ratio of joint B is written even at a column
    // foot.
    case WrittenWhen::JointCalculation:
        return input.jointCalculation;
    case WrittenWhen::Always:
        break;
    }
    return true;
}

// The moment sums a shown ratio is divided from; an overflow in them hides behind the ratio.
bool momentSumsFinite(const FrameInput& input, const FrameResult& result)
{
    if (!input.jointCalculation)
        return true;
    // A finite number divided by an infinite sum is 0, which would pass the finite test on the
    // ratio itself. Both joints are tested because both ratios are written whenever the joint
    // calculation is on.
    for (const JointResult* joint : {&result.jointA, &result.jointB}) {
        if (!std::isfinite(joint->beamMomentSum) || !std::isfinite(joint->columnMomentSum))
            return false;
    }
    return true;
}

} // namespace

FrameInput readFrameInput(const Frame& frame, TextReading* reading)
{
    FrameInput input;
    const std::array<std::ptrdiff_t, textKeyCount>& offsets = recordNumberOffsets();
    char* const record = reinterpret_cast<char*>(&input);
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        // The offsets are in bytes from the start of the record, hence the char pointer. Entry i
        // must belong to the same key as text i, or a number would land in another field.
        double& number = *reinterpret_cast<double*>(record + offsets[i]);
        if (reading) {
            bool whole = true;
            number = readNumber(frame.texts[i], whole);
            reading->numbers[i] = number;
            reading->whole[i] = whole;
        } else {
            number = readNumber(frame.texts[i]);
        }
    }
    for (std::size_t i = 0; i < farEndCount; ++i)
        recordFarEnd(input, i) = frame.farEnds[i];
    input.baseCondition = frame.baseCondition;
    input.connectionCondition = frame.connectionCondition;
    input.jointCalculation = frame.jointCalculation;
    // Comes last because the design column can be copied to joint B only once its numbers are in
    // the record. The reading keeps the numbers as typed, without that copy.
    return withDesignColumnAtB(input);
}

FrameOutcome calculate(const Frame& frame, TextReading* reading)
{
    FrameOutcome outcome;
    calculate(frame, outcome, reading);
    return outcome;
}

// Accepting and rejecting both set the error, the rule, all result texts and the values, so
// nothing from the row calculated before stays in a reused outcome.
void calculate(const Frame& frame, FrameOutcome& outcome, TextReading* reading)
{
    FrameInput input =
        readFrameInput(frame, reading); // the key table's slots take a mutable record
    // Taken before any test so that every rejection can carry it, even one for range, whose
    // description does not use it.
    const InputRule rule = inputRule(input);
    const auto reject = [&](FrameError error) {
        outcome.error = error;
        outcome.rule = rule;
        outcome.results.fill(std::nullopt);
        outcome.values = {};
    };
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        // A text such as "1E400" reads as infinity and stops here. As this precedes the input
        // check, a frame that also lacks a needed value is reported as out of range.
        if (!std::isfinite(recordNumber(input, i)))
            return reject(FrameError::OutOfRange);
    }
    const std::optional<FrameResult> result = calculateFrame(input);
    if (!result)
        return reject(FrameError::MissingInput);
    if (!momentSumsFinite(input, *result))
        return reject(FrameError::OutOfRange);

    // A value past the double range would show as "inf" or "nan": reject, write nothing.
    std::array<double, resultKeyCount> values{};
    std::array<bool, resultKeyCount> written{};
    // This pass only collects values, since any row may still reject the frame; the texts are
    // written in a second pass.
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        written[i] = isWritten(resultRules[i].when, input);
        if (!written[i])
            continue;
        values[i] = resultRules[i].value(input, *result);
        if (!std::isfinite(values[i]))
            return reject(FrameError::OutOfRange);
    }
    outcome.error = FrameError::None;
    outcome.rule = rule;
    // Holds the whole result, including values that this mode does not write and that were
    // therefore not tested for range.
    outcome.values = *result;
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        std::optional<QString>& text = outcome.results[i];
        if (!written[i]) {
            text.reset();
            continue;
        }
        // Creates a text only where the last use left none; an existing one is kept so that
        // formatNumber can write into its storage.
        if (!text)
            text.emplace();
        // K = 0 means the scan found no K up to 10: show that, never a K of 0.
        if (i == kIndex && values[i] == 0.0)
            *text = toQString(kNotFoundText);
        else
            formatNumber(values[i], resultRules[i].rounding, *text);
    }
}

QString errorDescription(const FrameOutcome& outcome)
{
    switch (outcome.error) {
    case FrameError::None:
        return {};
    case FrameError::OutOfRange:
        return QStringLiteral("a value is beyond the range of numbers");
    // Leaves the switch because the wording depends on which rule found the value missing.
    case FrameError::MissingInput:
        break;
    }
    switch (outcome.rule) {
    case InputRule::JointWithMoments:
        return QStringLiteral("rule 1: with joint B a joint and the joint calculation on, every "
                              "length, inertia, Z and fa/Fy must be given (not 0)");
    case InputRule::FootWithMoments:
        return QStringLiteral("rule 2: with a column foot and the joint calculation on, every "
                              "length, inertia, Z and fa/Fy at joint A must be given (not 0)");
    case InputRule::Joint:
        return QStringLiteral("rule 3: with joint B a joint, every length and inertia must be "
                              "given (not 0)");
    case InputRule::Foot:
        return QStringLiteral("rule 4: with a column foot, every length and inertia at joint A "
                              "must be given (not 0)");
    case InputRule::NotChecked:
        break;
    }
    return {};
}

// Meant for a rejected outcome: an accepted one has an empty description, which would leave bare
// brackets after the message.
QString rejectionMessage(const FrameOutcome& outcome)
{
    return toQString(inputErrorText) + QStringLiteral(" (") + errorDescription(outcome) +
           QLatin1Char(')');
}

} // namespace stavora
