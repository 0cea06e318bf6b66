#include "frame/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace stavora {
namespace {

// These are dropped wherever they stand, even between digits: "1 234" reads 1234.
bool isIgnored(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isExponentLetter(QChar c)
{
    return c == u'E' || c == u'e' || c == u'D' || c == u'd';
}

// The leading number of a text, split into its parts; digits are ASCII.
struct DecimalText {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    std::int64_t exponent = 0; // saturated far beyond any double's range
};

constexpr std::int64_t exponentLimit = std::int64_t{1} << 40;

// Scans the grammar; returns false when the text has no leading number.
bool scanDecimal(const QString& text, DecimalText& out)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!isIgnored(c))
            compact.append(c);
    }
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (i < n && (compact[i] == u'+' || compact[i] == u'-')) {
        out.negative = compact[i] == u'-';
        ++i;
    }
    while (i < n && isDigit(compact[i]))
        out.integerDigits.push_back(static_cast<char>(compact[i++].unicode()));
    if (i < n && compact[i] == u'.') {
        ++i;
        while (i < n && isDigit(compact[i]))
            out.fractionDigits.push_back(static_cast<char>(compact[i++].unicode()));
    }
    // One side of the point is enough: ".5" and "5." are numbers, "." and "-" are not.
    if (out.integerDigits.empty() && out.fractionDigits.empty())
        return false;
    // An exponent counts only with at least one digit: "12E" and "12E+" read 12.
    if (i < n && isExponentLetter(compact[i])) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (compact[j] == u'+' || compact[j] == u'-')) {
            negativeExponent = compact[j] == u'-';
            ++j;
        }
        // Whatever follows the number is ignored, so "12abc" reads 12.
        if (j < n && isDigit(compact[j])) {
            std::int64_t exponent = 0;
            while (j < n && isDigit(compact[j])) {
                exponent = std::min(exponentLimit, exponent * 10 + (compact[j++].unicode() - u'0'));
            }
            out.exponent = negativeExponent ? -exponent : exponent;
        }
    }
    return true;
}

double toDouble(const DecimalText& decimal)
{
    std::string digits = decimal.integerDigits + decimal.fractionDigits;
    const auto firstNonZero = digits.find_first_not_of('0');
    const double zero = decimal.negative ? -0.0 : 0.0;
    if (firstNonZero == std::string::npos)
        return zero;
    digits.erase(0, firstNonZero);
    // Value = 0.digits x 10^magnitude; decide overflow and underflow here so the parser
    // below only ever sees moderate exponents.
    const auto pointShift = static_cast<std::int64_t>(decimal.integerDigits.size()) -
                            static_cast<std::int64_t>(firstNonZero);
    // For "0.00123" the joined digits are 000123 with the first non-zero at index 3, so the shift
    // is 1 - 3 = -2 and the value is 0.123 x 10^-2.
    const std::int64_t magnitude = pointShift + decimal.exponent;
    if (magnitude > 400)
        return decimal.negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    if (magnitude < -400)
        return zero;
    const std::string text = "0." + digits + "e" + std::to_string(magnitude);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched here, so the magnitude tells the two cases apart:
    // "1E309" has 310 and becomes infinity, "1E-400" has -399 and becomes zero.
    if (error == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    (void)end;
    return decimal.negative ? -value : value;
}

// Rounds to a multiple of 0.01 on the exact binary value; exact ties go to the even digit.
double roundToCents(double value)
{
    if (std::fabs(value) >= 1e17)
        return value; // already a whole number far past the last cent
    // Goes through text because multiplying by 100 could itself round. 0.125 is an exact tie and
    // gives 0.12; 1.005 is stored slightly below its decimal form and gives 1.00.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 2);
    double rounded = value;
    std::from_chars(buffer.data(), written.ptr, rounded);
    return rounded;
}

QString nonFiniteText(double value)
{
    // NaN has to be tested first, since it compares false with 0 and would come out as "inf".
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}

} // namespace

// A text without a leading number gives 0.0, which a caller cannot tell from a real zero.
double readNumber(const QString& text)
{
    DecimalText decimal;
    if (!scanDecimal(text, decimal))
        return 0.0;
    return toDouble(decimal);
}

QString formatNumber(double value, Rounding rounding)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (rounding == Rounding::TwoDecimals)
        value = roundToCents(value);
    // Tested after the rounding, so -0.001 rounded to cents is written "0" and not "-0".
    if (value == 0.0)
        return QStringLiteral("0");

    // 15 significant digits as d.dddddddddddddde[+-]x, correctly rounded.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    const std::string scientific(buffer.data(), written.ptr);
    const bool negative = scientific.front() == '-';
    const auto ePos = scientific.find('e');
    std::string digits;
    // 1234.5 arrives as 1.23450000000000e+03 and leaves the digits 123450000000000, later trimmed
    // to 12345.
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    // Taken from the rounded text, so a carry is already counted: 999999999999999.9 has exponent
    // 15 and is written "1E+15".
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = negative ? "-" : "";
    if (exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E+" + std::to_string(exponent);
    } else if (exponent < 0) {
        // Small values get no exponent, however many zeros that takes: 0.00123 has exponent -3, so
        // two zeros go before 123.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerCount = static_cast<std::size_t>(exponent) + 1;
        // The trimmed zeros before the point are put back: 1200 has digits 12 and exponent 3, so
        // two zeros follow. 1234.5 takes the other branch.
        if (digits.size() <= integerCount) {
            out += digits + std::string(integerCount - digits.size(), '0');
        } else {
            out += digits.substr(0, integerCount) + "." + digits.substr(integerCount);
        }
    }
    return QString::fromStdString(out);
}

} // namespace stavora
