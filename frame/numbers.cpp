#include "frame/numbers.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stavora {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Exact in a double up to 10^22.
constexpr std::array<double, 23> exactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

constexpr std::array<std::uint64_t, 20> integerPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// ---------------------------------------------------------------------------------------------
// Reading

// Blanks, tabs, line feeds, and the invisible marks that right-to-left typing and pasting put in:
// zero-width space, non-joiner and joiner, direction marks, embeddings, overrides, isolates,
// the Arabic letter mark and the byte-order mark.
constexpr bool isIgnored(char16_t c) noexcept
{
    if (c < 0x80)
        return c == u' ' || c == u'\t' || c == u'\n';
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0xFEFF;
}

constexpr char32_t endOfText = 0xFFFFFFFF;

// 0 to 9 for an ASCII, Arabic-Indic or Extended Arabic-Indic (Persian) digit; -1 otherwise.
constexpr int digitValue(char32_t c) noexcept
{
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0'}) {
        if (c - zero < 10)
            return static_cast<int>(c - zero);
    }
    return -1;
}

// "." and the Arabic decimal separator.
constexpr bool isPoint(char32_t c) noexcept
{
    return c == U'.' || c == U'\u066B';
}

constexpr bool isExponentLetter(char32_t c) noexcept
{
    return c == U'E' || c == U'e' || c == U'D' || c == U'd';
}

// Walks a text's UTF-16 code units, stepping over ignored ones.
class Cursor {
public:
    explicit Cursor(QStringView text) : m_at(text.utf16()), m_end(m_at + text.size()) { settle(); }

    // The code unit that counts next, or endOfText.
    char32_t current() const noexcept { return m_current; }

    void advance() noexcept
    {
        ++m_at;
        settle();
    }

    // Steps over a sign if there is one; true for "-".
    bool takeSign() noexcept
    {
        const bool minus = m_current == U'-';
        if (minus || m_current == U'+')
            advance();
        return minus;
    }

    // Steps over a run of digits, handing each digit's value to take.
    template <typename Take> void takeDigits(Take take)
    {
        for (int digit = digitValue(m_current); digit >= 0; digit = digitValue(m_current)) {
            take(digit);
            advance();
        }
    }

private:
    void settle() noexcept
    {
        while (m_at != m_end && isIgnored(*m_at))
            ++m_at;
        m_current = m_at == m_end ? endOfText : *m_at;
    }

    const char16_t* m_at;
    const char16_t* m_end;
    char32_t m_current = endOfText;
};

// Significant digits kept. A boundary between two doubles' rounding ranges has at most 769
// significant digits, so a text cut after more, with a 1 appended when a non-zero digit was
// cut, rounds as the whole text does.
constexpr std::int64_t keptDigits = 800;

// Up to 19 digits always fit into 64 bits.
constexpr std::int64_t mantissaDigits = 19;

// The leading number of a text: value = 0.digits x 10^(pointShift + exponent).
struct Decimal {
    bool negative = false;
    bool anyDigit = false;               // a mantissa digit, zero or not
    std::int64_t count = 0;              // significant digits, from the first non-zero one
    std::array<char, keptDigits> digits; // the first of them, ASCII
    bool nonZeroCut = false;             // a non-zero digit past the kept ones
    std::uint64_t mantissa = 0;          // the first mantissaDigits of them as an integer
    std::int64_t pointShift = 0;
    std::int64_t exponent = 0; // saturated far beyond any double's range

    void add(int digit, bool beforePoint) noexcept
    {
        anyDigit = true;
        if (count == 0 && digit == 0) {
            if (!beforePoint)
                --pointShift;
            return;
        }
        if (beforePoint)
            ++pointShift;
        if (count < mantissaDigits)
            mantissa = mantissa * 10 + static_cast<unsigned>(digit);
        if (count < keptDigits)
            digits[static_cast<std::size_t>(count)] = static_cast<char>('0' + digit);
        else if (digit != 0)
            nonZeroCut = true;
        ++count;
    }
};

constexpr std::int64_t exponentLimit = std::int64_t{1} << 40;

// Scans the grammar; returns false when the text has no leading number. `whole` is set when
// nothing but ignored characters follows the number (an exponent letter without digits is left
// over, as "12E" reads 12).
bool scanDecimal(QStringView text, Decimal& out, bool* whole = nullptr)
{
    Cursor cursor(text);
    out.negative = cursor.takeSign();
    cursor.takeDigits([&](int digit) { out.add(digit, true); });
    if (isPoint(cursor.current())) {
        cursor.advance();
        cursor.takeDigits([&](int digit) { out.add(digit, false); });
    }
    if (!out.anyDigit) {
        if (whole)
            *whole = false;
        return false;
    }
    // An exponent counts only with at least one digit: "12E" and "12E+" read 12.
    bool exponentDigits = true;
    if (isExponentLetter(cursor.current())) {
        cursor.advance();
        const bool negativeExponent = cursor.takeSign();
        std::int64_t exponent = 0;
        exponentDigits = false;
        cursor.takeDigits([&](int digit) {
            exponentDigits = true;
            exponent = std::min(exponentLimit, exponent * 10 + digit);
        });
        out.exponent = negativeExponent ? -exponent : exponent;
    }
    if (whole)
        *whole = exponentDigits && cursor.current() == endOfText;
    return true;
}

double toDouble(const Decimal& decimal)
{
    const double zero = decimal.negative ? -0.0 : 0.0;
    if (decimal.count == 0)
        return zero;
    // Overflow and underflow are decided here so the parser below only sees moderate exponents.
    const std::int64_t magnitude = decimal.pointShift + decimal.exponent;
    if (magnitude > 400)
        return decimal.negative ? -infinity : infinity;
    if (magnitude < -400)
        return zero;

    // An integer mantissa and a power of ten, both exact in a double: one division or
    // multiplication rounds correctly.
    const std::int64_t scale = magnitude - decimal.count; // value = mantissa x 10^scale
    if (decimal.count <= mantissaDigits && decimal.mantissa <= (std::uint64_t{1} << 53) &&
        scale >= -22 && scale <= 22) {
        const auto mantissa = static_cast<double>(decimal.mantissa);
        const double power = exactPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
        const double value = scale < 0 ? mantissa / power : mantissa * power;
        return decimal.negative ? -value : value;
    }

    std::array<char, keptDigits + 32> text;
    char* out = text.data();
    *out++ = '0';
    *out++ = '.';
    out = std::copy_n(decimal.digits.data(), std::min(decimal.count, keptDigits), out);
    if (decimal.nonZeroCut)
        *out++ = '1';
    *out++ = 'e';
    out = std::to_chars(out, text.data() + text.size(), magnitude).ptr;
    double value = 0;
    const auto result = std::from_chars(text.data(), out, value);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? infinity : 0.0;
    return decimal.negative ? -value : value;
}

// ---------------------------------------------------------------------------------------------
// Writing

using Wide = unsigned __int128;

// A magnitude below 2^52 as mantissa / 2^shift, shift >= 1.
struct Binary {
    std::uint64_t mantissa;
    int shift;
};

Binary binaryOf(double magnitude) noexcept
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, 1074};
    return {fraction | (std::uint64_t{1} << 52), 1075 - biased};
}

// mantissa x 10^power / 2^shift exactly, split into its whole part and whether the rest
// rounds that up (more than a half, or exactly a half next to an odd whole).
struct Scaled {
    Wide whole;
    bool roundsUp;
};

Scaled scale(Binary binary, int power) noexcept
{
    // Below 2^117 and so below half of 2^shift: the whole is 0 and the rest less than a half.
    if (binary.shift > 118)
        return {0, false};
    const Wide product =
        Wide{binary.mantissa} * integerPowersOfTen[static_cast<std::size_t>(power)];
    const Wide whole = product >> binary.shift;
    const Wide rest = product - (whole << binary.shift);
    const Wide half = Wide{1} << (binary.shift - 1);
    return {whole, rest > half || (rest == half && (whole & 1) != 0)};
}

// Up to 15 significant digits without trailing zeros, the first standing at 10^exponent.
struct Significand {
    std::array<char, 20> buffer;
    const char* digits;
    int count;
    int exponent;
};

// "00" to "99", two characters each.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The digits of a non-zero whole number, trailing zeros dropped.
void setDigits(Significand& out, std::uint64_t whole, int exponentOfLast)
{
    char* const end = out.buffer.data() + out.buffer.size();
    char* first = end;
    for (; whole >= 100; whole /= 100) {
        first -= 2;
        std::copy_n(digitPairs.data() + 2 * (whole % 100), 2, first);
    }
    if (whole >= 10) {
        first -= 2;
        std::copy_n(digitPairs.data() + 2 * whole, 2, first);
    } else {
        *--first = static_cast<char>('0' + whole);
    }
    const auto written = static_cast<int>(end - first);
    char* last = end;
    while (last[-1] == '0')
        --last;
    out.digits = first;
    out.count = static_cast<int>(last - first);
    out.exponent = exponentOfLast + written - 1;
}

constexpr std::uint64_t fifteenDigits = 1'000'000'000'000'000;

// 15 significant digits of a magnitude from 1e-5 to below 1e15, rounded on its exact value
// with halves to even.
void fifteenDigitsOf(double magnitude, Significand& out)
{
    const Binary binary = binaryOf(magnitude);
    // floor(log10(2) x binary exponent), give or take one; the scale finds the exact power.
    const int exponentGuess = ((52 - binary.shift) * 1233) >> 12;
    int power = std::clamp(14 - exponentGuess, 0, 19);
    Scaled scaled = scale(binary, power);
    while (scaled.whole >= fifteenDigits && power > 0)
        scaled = scale(binary, --power);
    while (scaled.whole < fifteenDigits / 10 && power < 19)
        scaled = scale(binary, ++power);
    auto whole = static_cast<std::uint64_t>(scaled.whole) + (scaled.roundsUp ? 1 : 0);
    if (whole == fifteenDigits) {
        whole /= 10;
        --power;
    }
    setDigits(out, whole, -power);
}

// 15 significant digits of any finite non-zero magnitude, by the standard library.
void fifteenDigitsByLibrary(double magnitude, Significand& out)
{
    std::array<char, 32> scientific;
    const char* const end = std::to_chars(scientific.data(), scientific.data() + scientific.size(),
                                          magnitude, std::chars_format::scientific, 14)
                                .ptr;
    // d.ddddddddddddddde[+-]x
    char* digit = out.buffer.data();
    const char* at = scientific.data();
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            *digit++ = *at;
    }
    while (digit[-1] == '0')
        --digit;
    out.digits = out.buffer.data();
    out.count = static_cast<int>(digit - out.buffer.data());
    std::from_chars(at + (at[1] == '+' ? 2 : 1), end, out.exponent);
}

// Rounds to a multiple of 0.01 on the exact binary value; exact ties go to the even digit.
double roundToCents(double value)
{
    if (std::fabs(value) >= 1e17)
        return value; // already a whole number far past the last cent
    std::array<char, 64> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 2);
    double rounded = value;
    std::from_chars(buffer.data(), written.ptr, rounded);
    return rounded;
}

// Plain decimal below 10^15, d.dddE+x from there.
// Writes the text into `result`, in its own storage when that is not shared.
void textInto(bool negative, const Significand& number, QString& result)
{
    // The longest text: "-0.", 323 zeros and 15 digits.
    std::array<char, 352> text;
    char* out = text.data();
    if (negative)
        *out++ = '-';
    const char* const digits = number.digits;
    const int count = number.count;
    if (number.exponent >= 15) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = '+';
        out = std::to_chars(out, text.data() + text.size(), number.exponent).ptr;
    } else if (number.exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -number.exponent - 1, '0');
        out = std::copy(digits, digits + count, out);
    } else {
        const int integerCount = number.exponent + 1;
        if (count <= integerCount) {
            out = std::copy(digits, digits + count, out);
            out = std::fill_n(out, integerCount - count, '0');
        } else {
            out = std::copy(digits, digits + integerCount, out);
            *out++ = '.';
            out = std::copy(digits + integerCount, digits + count, out);
        }
    }
    result.resize(out - text.data());
    std::copy(text.data(), out, result.data());
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}

// Below 2^43 a value has fewer than 10^15 cents, and the double nearest to them is written
// with exactly their digits.
constexpr double exactCentsLimit = 0x1p43;

} // namespace

double readNumber(const QString& text)
{
    Decimal decimal;
    if (!scanDecimal(text, decimal))
        return 0.0;
    return toDouble(decimal);
}

// The plain ASCII number most fields hold, without blanks: taken whole at a glance.
bool isPlainNumber(QStringView text) noexcept
{
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    const auto digits = [&] {
        const char16_t* const from = at;
        while (at != end && *at >= u'0' && *at <= u'9')
            ++at;
        return at != from;
    };
    if (at != end && (*at == u'+' || *at == u'-'))
        ++at;
    bool any = digits();
    if (at != end && *at == u'.') {
        ++at;
        any = digits() || any;
    }
    if (any && at != end && (*at == u'e' || *at == u'E')) {
        ++at;
        if (at != end && (*at == u'+' || *at == u'-'))
            ++at;
        any = digits();
    }
    return any && at == end;
}

bool isBlank(const QString& text);

double readNumber(const QString& text, bool& whole)
{
    Decimal decimal;
    if (!scanDecimal(text, decimal, &whole)) {
        whole = isBlank(text);
        return 0.0;
    }
    return toDouble(decimal);
}

bool isReadWhole(const QString& text)
{
    if (text.isEmpty() || isPlainNumber(text))
        return true;
    if (Cursor(text).current() == endOfText)
        return true;
    Decimal decimal;
    bool whole = false;
    scanDecimal(text, decimal, &whole);
    return whole;
}

bool isBlank(const QString& text)
{
    return Cursor(text).current() == endOfText;
}

void formatNumber(double value, Rounding rounding, QString& text)
{
    if (!std::isfinite(value)) {
        text = nonFiniteText(value);
        return;
    }
    const bool negative = std::signbit(value);
    Significand number;
    if (rounding == Rounding::TwoDecimals && std::fabs(value) < exactCentsLimit) {
        const Scaled cents = scale(binaryOf(std::fabs(value)), 2);
        const auto whole = static_cast<std::uint64_t>(cents.whole) + (cents.roundsUp ? 1 : 0);
        if (whole == 0) {
            text.resize(1);
            text[0] = u'0';
            return;
        }
        setDigits(number, whole, -2);
        textInto(negative, number, text);
        return;
    }
    if (rounding == Rounding::TwoDecimals)
        value = roundToCents(value);
    if (value == 0.0) {
        text.resize(1);
        text[0] = u'0';
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15)
        fifteenDigitsOf(magnitude, number);
    else
        fifteenDigitsByLibrary(magnitude, number);
    textInto(negative, number, text);
}

QString formatNumber(double value, Rounding rounding)
{
    QString text;
    formatNumber(value, rounding, text);
    return text;
}

} // namespace stavora
