// libFuzzer target for readNumber and formatNumber.
//
// The input bytes are read as a field's text three ways: as UTF-8, as Latin-1, and byte by byte
// as characters of a small alphabet of everything the grammar treats apart (Latin, Arabic-Indic
// and Persian digits, points, signs, exponent letters, ignored marks and their neighbours).
// The values read are also written, and when there are at least eight bytes, the first eight
// are taken as the bit pattern of a double to be written. Every check compares against the C
// library's own conversions, which share no code with ours, and stops the run with a trap on
// the first disagreement.

#include "frame/numbers.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "number_text_fuzz: %s\n", what);
        __builtin_trap();
    }
}

// Blanks, tabs, line feeds and the invisible marks of right-to-left text, one by one.
constexpr std::u16string_view ignoredCharacters =
    u" \t\n\u200B\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E"
    u"\u2066\u2067\u2068\u2069\u061C\uFEFF";

// Latin, Arabic-Indic and Persian digits, each set from 0 to 9.
constexpr std::u16string_view digitSets[] = {u"0123456789",
                                             u"\u0660\u0661\u0662\u0663\u0664"
                                             u"\u0665\u0666\u0667\u0668\u0669",
                                             u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6"
                                             u"\u06F7\u06F8\u06F9"};

bool isIgnored(char16_t c)
{
    return ignoredCharacters.find(c) != std::u16string_view::npos;
}

// The ASCII digit a character stands for, or 0 when it is no digit.
char asciiDigit(char16_t c)
{
    for (const std::u16string_view digits : digitSets) {
        const auto position = digits.find(c);
        if (position != std::u16string_view::npos)
            return static_cast<char>('0' + position);
    }
    return 0;
}

bool isDigit(char16_t c)
{
    return asciiDigit(c) != 0;
}

bool isPoint(char16_t c)
{
    return c == u'.' || c == u'\u066B';
}

// The leading number of a text in the C library's spelling ("D" becomes "e"), or "" when there
// is none.
std::string leadingNumber(const QString& text)
{
    std::u16string s;
    for (const QChar c : text) {
        if (!isIgnored(c.unicode()))
            s.push_back(c.unicode());
    }
    std::size_t i = 0;
    std::string out;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        out.push_back(static_cast<char>(s[i++]));
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        out.push_back(asciiDigit(s[i++]));
        ++mantissaDigits;
    }
    if (i < s.size() && isPoint(s[i])) {
        out.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            out.push_back(asciiDigit(s[i++]));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return {};
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.push_back(static_cast<char>(s[j++]));
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                exponent.push_back(asciiDigit(s[j++]));
            out += exponent;
        }
    }
    return out;
}

double checkRead(const QString& text)
{
    const double value = stavora::readNumber(text);
    require(!std::isnan(value), "readNumber gave NaN");

    // glibc's strtod rounds correctly, saturates to +-inf and flushes to 0 like readNumber
    // must; it is given only the number, so none of its own extensions come into play.
    const std::string number = leadingNumber(text);
    const double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    require(value == expected, "readNumber differs from strtod on the leading number");
    return value;
}

// Every character that the grammar treats apart, and a neighbour of each range of them.
constexpr std::u16string_view alphabet =
    u"0123456789.+-eEdD \t\n,x\r\u00A0\uFF11"
    u"\u0660\u0661\u0665\u0669\u06F0\u06F1\u06F5\u06F9\u066B\u066C\u066A\u065F\u06EF\u06FA"
    u"\u200B\u200C\u200F\u202A\u202E\u2066\u2069\u061C\uFEFF\u200A\u2010\u202F\u2065\u206A"
    u"\u061B\u0966";

QString alphabetText(const std::uint8_t* data, std::size_t size)
{
    QString text;
    for (std::size_t i = 0; i < size; ++i)
        text.append(QChar(alphabet[data[i] % alphabet.size()]));
    return text;
}

// Digits before the exponent, leading zeros excluded: the significant digits written.
int significantDigits(const std::string& text)
{
    int count = 0;
    bool started = false;
    for (const char c : text) {
        if (c == 'E')
            break;
        if (c >= '1' && c <= '9')
            started = true;
        if (started && c >= '0' && c <= '9')
            ++count;
    }
    return count;
}

// -?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?  or  -?[1-9](\.[0-9]*[1-9])?E\+[1-9][0-9]*
bool wellFormed(const std::string& text)
{
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t k = from;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9')
            ++k;
        return k;
    };
    const std::size_t integerEnd = digitsFrom(i);
    if (integerEnd == i || (text[i] == '0' && integerEnd != i + 1))
        return false;
    const bool exponentForm = text.find('E') != std::string::npos;
    if (exponentForm && integerEnd != i + 1)
        return false;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = digitsFrom(i + 1);
        if (fractionEnd == i + 1 || text[fractionEnd - 1] == '0')
            return false;
        i = fractionEnd;
    }
    if (exponentForm) {
        if (text.compare(i, 2, "E+") != 0)
            return false;
        const std::size_t exponentEnd = digitsFrom(i + 2);
        if (exponentEnd == i + 2 || text[i + 2] == '0')
            return false;
        i = exponentEnd;
    }
    return i == text.size();
}

double strtodOf(const char* text)
{
    return std::strtod(text, nullptr);
}

void checkFormat(double x)
{
    if (!std::isfinite(x))
        return;
    for (const auto rounding : {stavora::Rounding::AsIs, stavora::Rounding::TwoDecimals}) {
        const std::string text = stavora::formatNumber(x, rounding).toStdString();
        require(wellFormed(text), "formatNumber text is not a plain number");
        require(significantDigits(text) <= 15, "formatNumber wrote more than 15 digits");
        const double back = stavora::readNumber(QString::fromStdString(text));
        require(back != 0.0 || text == "0", "zero not written as 0");
        require(std::fabs(back) < 1e15 || text.find('E') != std::string::npos,
                "exponent form missing from 10^15 upward");
        require(std::fabs(back) >= 1e15 || text.find('E') == std::string::npos,
                "exponent form below 10^15");

        // The value is first rounded to cents (printf rounds the exact binary value, halves to
        // even), then to 15 significant digits; the text must stand for exactly that value.
        double target = x;
        if (rounding == stavora::Rounding::TwoDecimals) {
            char cents[400];
            std::snprintf(cents, sizeof cents, "%.2f", x);
            target = strtodOf(cents);
        }
        char fifteen[64];
        std::snprintf(fifteen, sizeof fifteen, "%.14e", target);
        require(back == strtodOf(fifteen), "formatNumber text is not the 15-digit value");
    }

    // A value that is its own 15-digit rendering comes back unchanged.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    double rendered = 0;
    std::from_chars(buffer, written.ptr, rendered);
    if (rendered == x) {
        const QString text = stavora::formatNumber(x, stavora::Rounding::AsIs);
        require(stavora::readNumber(text) == x, "15-digit value does not round trip");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    checkFormat(checkRead(QString::fromUtf8(chars, length)));
    checkRead(QString::fromLatin1(chars, length));
    checkFormat(checkRead(alphabetText(data, size)));
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkFormat(x);
    }
    return 0;
}
