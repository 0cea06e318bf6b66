#include "frame/numbers.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace stavora {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& row)
{
    return row.param.name;
}

// ---------------------------------------------------------------------------------------------
// readNumber

struct ReadCase {
    const char* name;
    const char* text; // UTF-8
    double expected;
};

// Outside printable ASCII as \uXXXX: the direction marks would reorder or hide the text.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name << " \"";
    for (const char16_t unit : QString::fromUtf8(c.text).toStdU16String()) {
        if (unit >= 0x20 && unit < 0x7F) {
            *os << static_cast<char>(unit);
        } else {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(unit));
            *os << escape.data();
        }
    }
    *os << '"';
}

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheLeadingNumber)
{
    const ReadCase& c = GetParam();
    const double value = readNumber(QString::fromUtf8(c.text));
    EXPECT_EQ(value, c.expected);
}

// Decimal literals below are rounded by the compiler, so each expectation is the correctly
// rounded double of its text.
const ReadCase readCases[] = {
    // Plain forms.
    {"Integer", "12", 12.0},
    {"Decimal", "2.5", 2.5},
    {"LeadingPoint", ".5", 0.5},
    {"TrailingPoint", "5.", 5.0},
    {"PlusSign", "+7", 7.0},
    {"MinusSign", "-2.5", -2.5},
    {"MinusLeadingPoint", "-.25", -0.25},
    {"LeadingZerosAreNotOctal", "010", 10.0},
    {"ZeroPointOne", "0.1", 0.1},
    // Blanks, tabs and line feeds vanish wherever they stand, even inside the number.
    {"SurroundingBlanks", "  42  ", 42.0},
    {"BlanksBetweenDigits", "1 2 3", 123.0},
    {"BlankAfterSign", "- 5", -5.0},
    {"TabsAndLineFeeds", "\t1\n2.\t5 \n", 12.5},
    {"BlanksThroughExponent", " 1 2 . 5 e 3", 12500.0},
    {"CarriageReturnEndsNumber", "1\r2", 1.0},
    {"NoBreakSpaceEndsNumber", "1\u00A02", 1.0},
    // Exponents: E or D in either case, optional sign, at least one digit.
    {"ExponentUpperE", "1.5E3", 1500.0},
    {"ExponentLowerE", "1.5e-3", 0.0015},
    {"ExponentUpperD", "2D2", 200.0},
    {"ExponentLowerD", "2d+2", 200.0},
    {"ExponentAfterTrailingPoint", "5.E1", 50.0},
    {"ExponentAfterLeadingPoint", ".5e1", 5.0},
    {"ExponentLeadingZeros", "3E0002", 300.0},
    {"ExponentWithoutDigits", "12E", 12.0},
    {"ExponentSignWithoutDigits", "12E+", 12.0},
    {"ExponentLetterThenLetter", "12Ex5", 12.0},
    {"ExponentDoubleSign", "12E+-5", 12.0},
    {"SecondExponentIgnored", "1E2E3", 100.0},
    // The first character that does not fit ends the number.
    {"TrailingLetters", "12abc", 12.0},
    {"CommaEndsNumber", "1,5", 1.0},
    {"SecondPointEndsNumber", "1.2.3", 1.2},
    {"FullwidthDigitsAreNotDigits", "1\uFF12", 1.0},
    // Persian and Arabic-Indic digits read as 0-9 wherever a digit may stand, "٫" as the point.
    {"PersianDigits", "۶۰۰", 600.0},
    {"PersianAfterALatinDigit", "6۰۰", 600.0},
    {"PersianDecimalSeparator", "۱۲٫۵", 12.5},
    {"EveryPersianDigit", "۰۱۲۳۴۵۶۷۸۹", 123456789.0},
    {"EveryArabicIndicDigit", "٠١٢٣٤٥٦٧٨٩", 123456789.0},
    {"ArabicIndicDecimal", "٣٫١٤", 3.14},
    {"ScriptsMixedAroundThePoint", "1۲٫٣4", 12.34},
    {"ArabicSeparatorBetweenLatinDigits", "12٫5", 12.5},
    {"ArabicSeparatorLeading", "-٫۵", -0.5},
    {"ArabicSeparatorTrailing", "۵٫", 5.0},
    {"PersianExponent", "۱E۳", 1000.0},
    {"PersianExponentAfterLatinMantissa", "2.5e-۲", 0.025},
    {"ArabicIndicDExponent", "٥D٢", 500.0},
    {"TwentyOnePersianDigits", "۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱", 123456789012345678901.0},
    {"PointThenArabicSeparatorEndsNumber", "1.2٫3", 1.2},
    {"ArabicSeparatorThenPointEndsNumber", "1٫2.3", 1.2},
    {"ArabicThousandsSeparatorEndsNumber", "12٬000", 12.0},
    {"ArabicThousandsSeparatorInPersian", "۱۲٬۰۰۰", 12.0},
    {"ArabicPercentSignAfterNineEndsNumber", "5\u066A", 5.0},
    {"MarkBeforeArabicIndicZeroEndsNumber", "5\u065F", 5.0},
    {"LetterBeforePersianZeroEndsNumber", "5\u06EF", 5.0},
    {"LetterAfterPersianNineEndsNumber", "5\u06FA", 5.0},
    {"DevanagariDigitsAreNotDigits", "१२", 0.0},
    {"BengaliDigitAfterLatinEndsNumber", "1৩", 1.0},
    {"MathematicalDigitsAreNotDigits", "\U0001D7CF\U0001D7D0", 0.0},
    // The invisible marks of right-to-left typing and pasting vanish as blanks do.
    {"NonJoinerInsidePersianNumber", "۶۰\u200C۰", 600.0},
    {"ZeroWidthAndDirectionMarks", "1\u200B2\u200C3\u200D4\u200E5\u200F6", 123456.0},
    {"EmbeddingsAndOverrides", "1\u202A2\u202B3\u202C4\u202D5\u202E6", 123456.0},
    {"Isolates", "1\u20662\u20673\u20684\u20695", 12345.0},
    {"ArabicLetterMarkAfterSign", "-\u061C5", -5.0},
    {"ByteOrderMarkFirst", "\uFEFF42", 42.0},
    {"IsolatedPastedNumber", "\u2067۱۲٫۵\u2069", 12.5},
    {"MarksThroughExponent", "1\u200Fe\u200F-\u200F2", 0.01},
    {"OnlyMarks", "\u200F\u200E\uFEFF", 0.0},
    // Their neighbours in Unicode are not blanks.
    {"HairSpaceEndsNumber", "1\u200A2", 1.0},
    {"HyphenEndsNumber", "1\u20102", 1.0},
    {"ParagraphSeparatorEndsNumber", "1\u20292", 1.0},
    {"NarrowNoBreakSpaceEndsNumber", "1\u202F2", 1.0},
    {"UnassignedBeforeIsolatesEndsNumber", "1\u20652", 1.0},
    {"InhibitSwappingEndsNumber", "1\u206A2", 1.0},
    {"ArabicSemicolonEndsNumber", "1\u061B2", 1.0},
    {"ArabicEndOfTextMarkEndsNumber", "1\u061D2", 1.0},
    {"NoBreakSpaceInPersianEndsNumber", "۱\u00A0۲", 1.0},
    // No leading number reads 0.
    {"Empty", "", 0.0},
    {"OnlyBlanks", " \t\n ", 0.0},
    {"Letters", "abc", 0.0},
    {"LoneMinus", "-", 0.0},
    {"LonePlus", "+", 0.0},
    {"LonePoint", ".", 0.0},
    {"SignAndPoint", "-.", 0.0},
    {"DoubleSign", "--5", 0.0},
    {"PlusMinus", "+-5", 0.0},
    {"ExponentWithoutMantissa", "E5", 0.0},
    {"DExponentWithoutMantissa", "D-3", 0.0},
    {"PointThenExponent", ".E5", 0.0},
    {"CommaFirst", ",5", 0.0},
    {"FullwidthDigitsOnly", "\uFF11\uFF12", 0.0},
    // No C library extensions.
    {"Infinity", "inf", 0.0},
    {"InfinityWord", "-Infinity", 0.0},
    {"NotANumber", "nan", 0.0},
    {"HexPrefixReadsItsZero", "0x10", 0.0},
    {"HexFloatReadsItsZero", "0x1p3", 0.0},
    {"BasicHexPrefix", "&H10", 0.0},
    // Beyond the double range.
    {"Overflow", "1E400", infinity},
    {"NegativeOverflow", "-1E400", -infinity},
    {"OverflowJustPastMax", "1.8E308", infinity},
    {"LargestDouble", "1.7976931348623157E308", std::numeric_limits<double>::max()},
    {"OverflowPastTheExponentRange", "1e309", infinity},
    {"HugeExponent", "1E99999999999999999999999", infinity},
    {"Underflow", "1E-400", 0.0},
    {"HugeNegativeExponent", "1E-99999999999999999999999", 0.0},
    {"ZeroWithHugeExponent", "0E99999999999999999999999", 0.0},
    {"SmallestNormal", "2.2250738585072014E-308", std::numeric_limits<double>::min()},
    {"SmallestSubnormal", "4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    {"JustAboveHalfSubnormal", "2.5E-324", std::numeric_limits<double>::denorm_min()},
    {"JustBelowHalfSubnormal", "2.4E-324", 0.0},
    // Correct rounding of long digit strings.
    {"TieToEven", "9007199254740993", 9007199254740992.0},
    {"PastTieRoundsUp", "9007199254740993.00000000000000000001", 9007199254740994.0},
    {"ManyLeadingZeros", "000000000000000000000000000012.5", 12.5},
    {"ManyFractionZeros", "0.00000000000000000000000000000000000000000000000000001e53", 1.0},
    {"LongMantissaShiftedByExponent", "123456789012345678901234567890e-29",
     1.2345678901234567890123456789},
    // Around the limits of a mantissa and a power of ten that are both exact in a double.
    {"LargestExactMantissa", "9007199254740992", 9007199254740992.0},
    {"NineteenDigits", "1234567890123456789", 1234567890123456789.0},
    {"TwentyDigitsOfTrailingZeros", "1.0000000000000000000", 1.0},
    {"LargestExactPowerOfTen", "1e22", 1e22},
    {"PowerOfTenPastExact", "1e23", 1e23},
    {"FractionAtExactPowerOfTen", "3e-22", 3e-22},
    {"FractionPastExactPowerOfTen", "3e-23", 3e-23},
    {"WholeTimesLargestExactPowerOfTen", "12345e22", 12345e22},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest, ::testing::ValuesIn(readCases), caseName<ReadCase>);

TEST(ReadNumber, DigitsFarBeyondTheRangeOverflowAndUnderflow)
{
    EXPECT_EQ(readNumber(QString("1") + QString(400, u'0')), infinity);
    EXPECT_EQ(readNumber(QString("-") + QString(400, u'9') + QString(".5")), -infinity);
    EXPECT_EQ(readNumber(QString("0.") + QString(400, u'0') + QString("1")), 0.0);
    // Four hundred zeros, then digits shifted back into range by the exponent.
    EXPECT_EQ(readNumber(QString("0.") + QString(400, u'0') + QString("25E401")), 2.5);
    EXPECT_EQ(readNumber(QString("25") + QString(400, u'0') + QString("E-401")), 2.5);
}

// A digit a thousand places behind the point still decides a tie between two doubles.
TEST(ReadNumber, DigitsFarPastTheFirstDecideATie)
{
    const QString tie = QString("9007199254740993.") + QString(1000, u'0');
    EXPECT_EQ(readNumber(tie), 9007199254740992.0);
    EXPECT_EQ(readNumber(tie + "1"), 9007199254740994.0);
    EXPECT_EQ(readNumber("-" + tie + "1"), -9007199254740994.0);
}

// ---------------------------------------------------------------------------------------------
// formatNumber

struct FormatCase {
    const char* name;
    double value;
    Rounding rounding;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesTheFieldText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.rounding).toStdString(), c.expected);
}

constexpr Rounding cents = Rounding::TwoDecimals;
constexpr Rounding asIs = Rounding::AsIs;

const FormatCase formatCases[] = {
    // Plain decimal without trailing zeros.
    {"One", 1.0, cents, "1"},
    {"Half", 0.5, cents, "0.5"},
    {"Ten", 10.0, cents, "10"},
    {"NoTrailingZero", 1.2, cents, "1.2"},
    {"Zero", 0.0, cents, "0"},
    {"CentsKept", 13.34, cents, "13.34"},
    {"CentsAboveTwenty", 20.01, cents, "20.01"},
    {"NoGrouping", 1234567.0, cents, "1234567"},
    {"Negative", -13.336, cents, "-13.34"},
    {"RoundsUpToWhole", 1.999, cents, "2"},
    {"RoundsToTenth", 1.19976, cents, "1.2"},
    {"RoundsDown", 1.3333333, cents, "1.33"},
    {"CorrectionFactorAsIs", 0.667, asIs, "0.667"},
    {"WholeAsIs", 40.0, asIs, "40"},
    {"NegativeAsIs", -0.5, asIs, "-0.5"},
    {"SumOfTenthsAsIs", 0.1 + 0.2, asIs, "0.3"},
    {"FifteenDigitsAsIs", 2.0 / 3.0, asIs, "0.666666666666667"},
    {"FifteenDigitsNegativeAsIs", -1.0 / 3.0, asIs, "-0.333333333333333"},
    {"TieNotRoundedAsIs", 0.125, asIs, "0.125"},
    {"SmallAsIs", 1e-5, asIs, "0.00001"},
    {"SmallFractionAsIs", 1.5e-7, asIs, "0.00000015"},
    {"VerySmallAsIs", 1e-20, asIs, "0.00000000000000000001"},
    // Exact halves go to the even cent; other values by their exact binary value.
    {"ExactHalfDown", 0.125, cents, "0.12"},
    {"ExactHalfUp", 0.375, cents, "0.38"},
    {"ExactHalfDownFiveEighths", 0.625, cents, "0.62"},
    {"ExactHalfUpSevenEighths", 0.875, cents, "0.88"},
    {"ExactHalfNegative", -0.125, cents, "-0.12"},
    {"ExactHalfLarge", 1234.625, cents, "1234.62"},
    {"BinaryBelowHalf", 2.675, cents, "2.67"},
    {"BinaryBelowHalfToWhole", 1.005, cents, "1"},
    {"BinaryBelowHalfSmall", 0.015, cents, "0.01"},
    {"BinaryAboveHalf", 0.005, cents, "0.01"},
    {"BinaryAboveHalfSmall", 0.025, cents, "0.03"},
    {"BinaryAboveHalfMiddle", 33.335, cents, "33.34"},
    {"BinaryAboveHalfNegative", -0.005, cents, "-0.01"},
    // Never "-0".
    {"NegativeZero", -0.0, cents, "0"},
    {"NegativeZeroAsIs", -0.0, asIs, "0"},
    {"RoundsToZero", 0.004, cents, "0"},
    {"NegativeRoundsToZero", -0.004, cents, "0"},
    {"NegativeBelowHalfCentToZero", -0.0049999, cents, "0"},
    {"TinyNegativeToZero", -1e-300, cents, "0"},
    // Fifteen significant digits, after the rounding to cents.
    {"CentsBeyondFifteenDigits", 12345678901234.567, cents, "12345678901234.6"},
    // 12345678901234.549 is stored as ...548828125; its cents, .55, are stored just above .55.
    {"CentsBeforeFifteenDigits", 12345678901234.549, cents, "12345678901234.6"},
    {"FifteenDigitsWithoutCents", 12345678901234.549, asIs, "12345678901234.5"},
    {"FifteenDigitWhole", 123456789012345.6, asIs, "123456789012346"},
    {"LargestPlainDecimal", 999999999999999.0, asIs, "999999999999999"},
    {"BelowExponentFormAfterRounding", 999999999999999.4, asIs, "999999999999999"},
    {"HundredTrillion", 1e14, asIs, "100000000000000"},
    // Exponent form from 10^15 upward, decided after rounding to 15 digits.
    {"ExponentFormStart", 1e15, asIs, "1E+15"},
    {"ExponentFormStartCents", 1e15, cents, "1E+15"},
    {"RoundsIntoExponentForm", 999999999999999.9, asIs, "1E+15"},
    {"RoundsIntoExponentFormCents", 999999999999999.9, cents, "1E+15"},
    {"ExponentFormFraction", 1.5e16, asIs, "1.5E+16"},
    {"ExponentFormNegative", -2.5e20, cents, "-2.5E+20"},
    {"ExponentFormDigits", 1234567890123456789.0, asIs, "1.23456789012346E+18"},
    {"ExponentFormThreeDigits", 1e300, asIs, "1E+300"},
    {"LargestDouble", std::numeric_limits<double>::max(), cents, "1.79769313486232E+308"},
    // Exact halves at the fifteenth digit go to the even digit.
    {"FifteenthDigitHalfUp", 123456789012345.5, asIs, "123456789012346"},
    {"FifteenthDigitHalfDown", 123456789012344.5, asIs, "123456789012344"},
    {"FifteenthDigitHalfInFractionDown", 12345678901234.25, asIs, "12345678901234.2"},
    {"FifteenthDigitHalfInFractionUp", 12345678901234.75, asIs, "12345678901234.8"},
    {"RoundsUpToAHundredThousandth", 9.999999999999999e-06, asIs, "0.00001"},
    {"RoundsUpToATenth", 0.09999999999999999, asIs, "0.1"},
    // Around 2^43, below which the cents of a value have at most 15 digits.
    {"ExactHalfCentBelowTwoToThe43", 0x1p43 - 0.125, cents, "8796093022207.88"},
    {"ExactHalfCentAboveTwoToThe43", 0x1p43 + 0.125, cents, "8796093022208.12"},
    {"CentsCarryBelowTwoToThe43", 8796093022207.995, cents, "8796093022208"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberTest, ::testing::ValuesIn(formatCases),
                         caseName<FormatCase>);

TEST(FormatNumber, SmallestSubnormalInPlainDecimal)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const QString expected = QString("0.") + QString(323, u'0') + QString("494065645841247");
    EXPECT_EQ(formatNumber(tiny, Rounding::AsIs), expected);
    EXPECT_EQ(readNumber(expected), tiny);
    EXPECT_EQ(formatNumber(tiny, Rounding::TwoDecimals), "0");
}

// The user's regional settings change neither the decimal point written nor the one read.
TEST(NumberText, PointWhateverTheLocale)
{
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQt;
    // Present on German systems; QLocale's default changes the Qt side in any case.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    EXPECT_EQ(formatNumber(1.5, Rounding::AsIs), "1.5");
    EXPECT_EQ(formatNumber(1234.567, Rounding::TwoDecimals), "1234.57");
    EXPECT_EQ(formatNumber(1.5e16, Rounding::AsIs), "1.5E+16");
    EXPECT_EQ(readNumber("2.5"), 2.5);
    EXPECT_EQ(readNumber("2,5"), 2.0);

    QLocale::setDefault(previousQt);
    std::setlocale(LC_ALL, previousC.c_str());
}

// ---------------------------------------------------------------------------------------------
// Properties over many values

// The nearest double to a decimal text, by the standard library, independent of readNumber.
double parseDecimal(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc{}) << text;
    return value;
}

// Any double with at most 15 significant digits comes back unchanged from its own text.
TEST(NumberText, FifteenDigitValuesRoundTrip)
{
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> digitCount(1, 15);
    std::uniform_int_distribution<int> exponent(-300, 290);
    std::bernoulli_distribution negative(0.5);
    for (int i = 0; i < 100000; ++i) {
        const int digits = digitCount(random);
        std::int64_t low = 1;
        for (int d = 1; d < digits; ++d)
            low *= 10;
        std::uniform_int_distribution<std::int64_t> mantissa(low, low * 10 - 1);
        const std::string decimal = (negative(random) ? "-" : "") +
                                    std::to_string(mantissa(random)) + "e" +
                                    std::to_string(exponent(random));
        const double x = parseDecimal(decimal);

        const QString text = formatNumber(x, Rounding::AsIs);
        ASSERT_EQ(readNumber(text), x) << decimal << " written as " << text.toStdString();
    }
}

// A whole number of cents prints as exactly those cents, digit for digit.
TEST(NumberText, CentValuesPrintAsTheirCents)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> centCount(-9'999'999'999'999, 9'999'999'999'999);
    for (int i = 0; i < 100000; ++i) {
        const std::int64_t c = centCount(random);
        const std::uint64_t magnitude =
            c < 0 ? static_cast<std::uint64_t>(-c) : static_cast<std::uint64_t>(c);
        std::string expected = std::to_string(magnitude / 100);
        const auto centPart = static_cast<unsigned>(magnitude % 100);
        if (centPart != 0) {
            expected += centPart < 10 ? ".0" : ".";
            expected += std::to_string(centPart % 10 == 0 ? centPart / 10 : centPart);
        }
        if (c < 0)
            expected.insert(0, "-");
        // The nearest double to c/100 is within far less than half a cent of it.
        const double x = parseDecimal(expected);
        ASSERT_EQ(formatNumber(x, Rounding::TwoDecimals).toStdString(), expected);
        ASSERT_EQ(formatNumber(x, Rounding::AsIs).toStdString(), expected);
    }
}

} // namespace
} // namespace stavora
