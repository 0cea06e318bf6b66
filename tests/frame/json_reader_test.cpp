// The strict JSON reader: what it takes and the values it gives, lone surrogates and Qt's
// integers included; the kind and place of each refusal; a text cut anywhere is told from a
// malformed one.
#include "frame/frame_file.h"
#include "frame/json_reader.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/printers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace stavora {

// Declared in stavora itself, outside the unnamed namespace below: argument-dependent lookup for a
// stavora type does not look into an unnamed namespace, and GoogleTest would miss it there.
inline void PrintTo(JsonPlace place, std::ostream* out)
{
    *out << describePlace(place).toStdString();
}

inline void PrintTo(JsonFaultKind kind, std::ostream* out)
{
    // Indexed by the enumerator's value, so the names must keep the enumerators' order, and a new
    // kind needs its name added here.
    constexpr const char* names[] = {"Empty", "CutShort", "Malformed"};
    *out << names[static_cast<int>(kind)];
}

namespace {

// Builds a text from single UTF-16 units, so that it can hold lone surrogates. Valid UTF-8 cannot
// express them, and QString::fromUtf8 would put replacement characters in their place.
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text += QChar(unit);
    return text;
}

QJsonValue nestedLists(int depth)
{
    // The empty list is the first level, so the loop starts at 1: depth 1 gives [] and depth 3
    // gives [[[]]].
    QJsonValue value = QJsonArray();
    for (int i = 1; i < depth; ++i)
        value = QJsonArray{value};
    return value;
}

// ---------------------------------------------------------------------------------------------
// Taken

struct Taken {
    const char* name;
    // Raw bytes, not a QString, so that a row controls the exact UTF-8 the reader sees.
    QByteArray text;
    QJsonValue value;
};

void PrintTo(const Taken& row, std::ostream* out)
{
    *out << row.name;
}

class JsonReaderTakes : public testing::TestWithParam<Taken> {};

TEST_P(JsonReaderTakes, AsTheValueWritten)
{
    JsonFault fault;
    const std::optional<QJsonValue> value = readStrictJson(GetParam().text, &fault);
    // ASSERT, since the value is dereferenced next; on failure the fault's own words are printed.
    ASSERT_TRUE(value.has_value()) << fault.problem.toStdString();
    EXPECT_EQ(*value, GetParam().value);
    // Only texts at the top are measured here: toString() gives an empty string for other kinds,
    // so both sides are 0 for them.
    EXPECT_EQ(value->toString().size(), GetParam().value.toString().size()) << "UTF-16 units";
}

// In raw literals the backslashes reach the reader as JSON escapes; in ordinary ones \x puts the
// bytes themselves into the text. The byte order mark row builds its expected texts with units(),
// because QString::fromUtf8 drops a leading mark, while the reader must keep it inside a text. The
// last row sits exactly at maxJsonDepth; the refused rows hold the same nesting with one level
// more.
const std::vector<Taken> taken{
    {"TextAtTheTop", R"("x")", QStringLiteral("x")},
    {"NullAtTheTop", " null ", QJsonValue::Null},
    {"NumberAtTheTop", "5", 5},
    {"EveryEscape", R"("\" \\ \/ \b \f \n \r \t \u00e9 \u20AC")",
     QStringLiteral("\" \\ / \b \f \n \r \t \u00e9 \u20ac")},
    {"SurrogatePairEscaped", R"("\ud83d\ude00")", QString::fromUtf8("\U0001F600")},
    {"LoneSurrogatesEscaped", R"("\ud800x\udc00")", units({0xD800, u'x', 0xDC00})},
    {"PairInTheWrongOrder", R"("\udc00\ud800")", units({0xDC00, 0xD800})},
    {"ByteOrderMarkBeginningAText", "[\"\xef\xbb\xbfx\", \"y\xef\xbb\xbf\"]",
     QJsonArray{units({0xFEFF, u'x'}), units({u'y', 0xFEFF})}},
    {"RawCharactersPastTheControls", "\"\x7f\xe2\x80\xa8\xf0\x9f\x98\x80\"",
     QString::fromUtf8("\x7f\xe2\x80\xa8\xf0\x9f\x98\x80")},
    {"BlanksBetweenEveryToken", " \t\r\n{ \"a\" :\t[ 1 ,\r\n2 ] }\r\n",
     QJsonObject{{"a", QJsonArray{1, 2}}}},
    {"EmptyObjectsAndLists", R"({"a": {}, "b": [], "c": [{}]})",
     QJsonObject{{"a", QJsonObject()}, {"b", QJsonArray()}, {"c", QJsonArray{QJsonObject()}}}},
    {"OneKeyInTwoObjects", R"({"a": {"k": 1}, "b": {"k": 2}})",
     QJsonObject{{"a", QJsonObject{{"k", 1}}}, {"b", QJsonObject{{"k", 2}}}}},
    {"KeysInAnyOrder", R"({"z": 1, "a": 2, "\u00e9": 3, "A": 4})",
     QJsonObject{{"z", 1}, {"a", 2}, {QStringLiteral("\u00e9"), 3}, {"A", 4}}},
    {"NestedToTheLimit", QByteArray(maxJsonDepth, '[') + QByteArray(maxJsonDepth, ']'),
     nestedLists(maxJsonDepth)},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderTakes, testing::ValuesIn(taken), fixtures::CaseName());

// Numbers as Qt's own reader keeps them: a whole number that a 64-bit integer holds as that
// integer (frame files show it in all its digits), any other as a double.
struct NumberRead {
    const char* name;
    QByteArray text;
    // Whether the number is kept as a 64-bit integer; this goes by its value, not its spelling, so
    // "1.000" counts as one.
    bool integer;
    // Compared as a double, which cannot hold every 64-bit integer. 9223372036854775807.0 rounds
    // to 9223372036854775808.0, so the rows on either side of the limit have the same value here
    // and differ only in the integer flag.
    double value;
};

void PrintTo(const NumberRead& row, std::ostream* out)
{
    *out << row.name;
}

class JsonReaderNumbers : public testing::TestWithParam<NumberRead> {};

TEST_P(JsonReaderNumbers, AsQtKeepsThem)
{
    // The fault pointer may be null when the caller has no use for the reason.
    const std::optional<QJsonValue> value = readStrictJson(GetParam().text, nullptr);
    ASSERT_TRUE(value.has_value());
    // Wrapped in a list because a QJsonDocument holds only an object or an array at the top.
    const QJsonValue qts = QJsonDocument::fromJson("[" + GetParam().text + "]").array().at(0);
    // QJsonValue::type() says Double for both ways of keeping a number; only the variant tells
    // LongLong from Double.
    EXPECT_EQ(value->toVariant().userType(), qts.toVariant().userType());
    // Pins the kind to the row as well, so a change in Qt's own reading shows up instead of being
    // followed silently.
    EXPECT_EQ(value->toVariant().userType(),
              GetParam().integer ? QMetaType::LongLong : QMetaType::Double);
    EXPECT_EQ(value->toDouble(), GetParam().value);
    // Checks the digits that a double loses, as in the largest integer. A fraction gives the
    // default 0 on both sides.
    EXPECT_EQ(value->toInteger(), qts.toInteger());
}

// "-1.5E+3" is whole once the exponent is applied, so it is an integer. 9223372036854775808 is one
// past the largest 64-bit integer, and 1e21 far past it, so both stay doubles although they are
// whole.
const std::vector<NumberRead> numbers{
    {"Zero", "0", true, 0},
    {"NegativeZero", "-0", true, 0},
    {"WholeWithAFraction", "1.000", true, 1},
    {"WholeWithAnExponent", "-1.5E+3", true, -1500},
    {"LargestInteger", "9223372036854775807", true, 9223372036854775807.0},
    {"SmallestInteger", "-9223372036854775808", true, -9223372036854775808.0},
    {"PastTheIntegers", "9223372036854775808", false, 9223372036854775808.0},
    {"Fraction", "0.35", false, 0.35},
    {"Large", "1e21", false, 1e21},
    {"SmallestDouble", "4.9e-324", false, 4.9e-324},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderNumbers, testing::ValuesIn(numbers),
                         fixtures::CaseName());

// Qt's writer escapes a lone surrogate as \ud800, keys too, so what it writes reads back as it
// was.
TEST(JsonReaderWithQtsWriter, LoneSurrogatesReadBackAsWritten)
{
    const QString high = units({0xD800});
    const QString low = units({u'a', 0xDFFF});
    // The units never form a valid pair: in high + low the letter a stands between them, and in
    // low + high the low surrogate comes first. Each one therefore has to be escaped by itself.
    const QJsonObject object{{high, low}, {"list", QJsonArray{high + low, low + high}}};
    const QByteArray written = QJsonDocument(object).toJson();
    // Looks at the bytes before reading them back; otherwise a writer that replaced the surrogates
    // would show only as a reader's failure.
    EXPECT_TRUE(written.contains(R"("\ud800": "a\udfff")")) << written.toStdString();
    JsonFault fault;
    const std::optional<QJsonValue> read = readStrictJson(written, &fault);
    ASSERT_TRUE(read.has_value()) << fault.problem.toStdString();
    EXPECT_EQ(*read, object);
    // Looks the value up by its key, which fails if the lone surrogate in the key was changed on
    // the way.
    EXPECT_EQ(read->toObject().value(high).toString(), low);
}

// ---------------------------------------------------------------------------------------------
// Refused

struct Refused {
    const char* name;
    QByteArray text;
    JsonFaultKind kind;
    // Line and column both count from 1. For " \n\t" the end lies after one line feed and one tab,
    // which gives {2, 2}.
    JsonPlace place;
    const char* problem; // part of what the fault says was found
};

void PrintTo(const Refused& row, std::ostream* out)
{
    *out << row.name;
}

class JsonReaderRefuses : public testing::TestWithParam<Refused> {};

TEST_P(JsonReaderRefuses, SayingWhatAndWhere)
{
    const Refused& row = GetParam();
    JsonFault fault;
    // EXPECT, so that the fault's details are still checked and printed when a text is taken by
    // mistake.
    EXPECT_FALSE(readStrictJson(row.text, &fault).has_value());
    EXPECT_EQ(fault.kind, row.kind);
    EXPECT_EQ(fault.place, row.place);
    // The fault carries an offset and a place; working the place out again from the offset shows
    // that the two agree.
    EXPECT_EQ(fault.place, jsonPlace(row.text, fault.offset));
    EXPECT_TRUE(fault.problem.contains(QString::fromUtf8(row.problem)))
        << fault.problem.toStdString();
    EXPECT_FALSE(fault.expected.isEmpty());
}

QByteArray manyKeysThenOneAgain()
{
    QByteArray text = "{";
    // Each pass adds nine characters, such as "k0": 0 with its comma and blank. The first key
    // starts at column 2, so k3 starts at 2 + 3 * 9 = 29 and the repeated key at 2 + 10 * 9 = 92,
    // the columns its row expects.
    for (int i = 0; i < 10; ++i)
        text += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
    return text + R"("k3": 3})";
}

using Kind = JsonFaultKind;

// A cut text is placed just past its last character, so the six characters of "[1, [2" give column
// 7; a cut inside a character is placed where that character begins. A malformed number or escape
// is placed at its start: "[1e+]" gives column 2, while "[1e+" without the bracket is only cut
// short. Columns count characters: in ColumnsCountCharacters the closing brace is the 11th
// character but the 17th byte. Rows with a NUL pass their length, since QByteArray would otherwise
// stop at it.
const std::vector<Refused> refused{
    // Nothing, or too little
    {"Empty", "", Kind::Empty, {1, 1}, "empty"},
    {"OnlyBlanks", " \n\t", Kind::Empty, {2, 2}, "empty"},
    {"CutInsideAList", "[1, [2", Kind::CutShort, {1, 7}, "the list opened at line 1, column 5"},
    {"CutAfterAKey", "{\"a\"", Kind::CutShort, {1, 5}, "the object opened at line 1, column 1"},
    {"CutAfterAColon", "{\"a\": ", Kind::CutShort, {1, 7}, "the object opened"},
    {"CutAfterAMinusAtTheTop", "-", Kind::CutShort, {1, 2}, "the value begun at line 1, column 1"},
    {"CutInsideAnExponent", "[1e+", Kind::CutShort, {1, 5}, "the list opened"},
    {"CutInsideALiteralAtTheTop", "nul", Kind::CutShort, {1, 4}, "the value begun"},
    {"CutInsideAnEscape", R"(["\)", Kind::CutShort, {1, 4}, "the text begun at line 1, column 2"},
    {"CutInsideACharacter", "\"\xe2\x82", Kind::CutShort, {1, 2}, "inside a character"},
    // Places
    {"ColumnsCountCharacters",
     "{\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\": 1,}",
     Kind::Malformed,
     {1, 11},
     "a comma with no key after it"},
    {"LinesEndAtLineFeeds", "{\r\n\"a\": 1\r\n,,}", Kind::Malformed, {3, 2}, "no key begins here"},
    // Keys
    {"SameKeyWrittenWithAnEscape",
     R"({"a": 1, "\u0061": 2})",
     Kind::Malformed,
     {1, 10},
     R"(the key "a" given a second time (first at line 1, column 2))"},
    {"RepeatedKeyAmongMany",
     manyKeysThenOneAgain(),
     Kind::Malformed,
     {1, 92},
     R"(the key "k3" given a second time (first at line 1, column 29))"},
    {"RepeatedKeyInAListElement",
     R"({"list": [{"a": 1}, {"a": 1, "a": 2}]})",
     Kind::Malformed,
     {1, 30},
     R"(the key "list[1].a" given a second time (first at line 1, column 22))"},
    // Values
    {"NestedOneTooDeep",
     QByteArray(maxJsonDepth + 1, '['),
     Kind::Malformed,
     {1, maxJsonDepth + 1},
     "nested more than"},
    {"MisspeltLiteral", "[tru]", Kind::Malformed, {1, 2}, "no JSON value begins here"},
    {"MinusWithoutDigits", "[-x]", Kind::Malformed, {1, 2}, "a malformed number"},
    {"ExponentWithoutDigits", "[1e+]", Kind::Malformed, {1, 2}, "a malformed number"},
    {"PlusSign", "[+1]", Kind::Malformed, {1, 2}, "a number beginning with +"},
    {"NegativeInfinity", "[-Infinity]", Kind::Malformed, {1, 2}, "-Infinity"},
    {"Underflow", "[1e-400]", Kind::Malformed, {1, 2}, "beyond the range of numbers"},
    {"NulOutsideAText", QByteArray("[\0]", 3), Kind::Malformed, {1, 2}, "no JSON value"},
    {"TwoValuesAtTheTop", "5 5", Kind::Malformed, {1, 3}, "more follows the file's value"},
    {"TwoValuesInAList", "[1 2]", Kind::Malformed, {1, 4}, "two values without a comma"},
    // Texts
    {"RawTab", "\"a\tb\"", Kind::Malformed, {1, 3}, "U+0009"},
    {"RawNul", QByteArray("\"a\0\"", 4), Kind::Malformed, {1, 3}, "U+0000"},
    {"UnknownEscapeOfALetter", R"("\é")", Kind::Malformed, {1, 2}, R"(the unknown escape \é)"},
    {"HexEscapeWithALetter", R"("\u00g9")", Kind::Malformed, {1, 2}, "four hex digits"},
    {"SurrogateInUtf8", "\"\xed\xa0\x80\"", Kind::Malformed, {1, 2}, "the byte 0xED"},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderRefuses, testing::ValuesIn(refused),
                         fixtures::CaseName());

// Cut anywhere before its end, a text is cut short, never malformed: a frame file as the window
// writes it, and one of every kind of token.
TEST(JsonReaderCutShort, AtEveryByte)
{
    // Holds characters of two, three and four bytes, the escapes, a surrogate pair, signed and
    // exponent numbers, literals and empty containers, so that the cuts fall inside each of them.
    const QByteArray everyToken = "{\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\": [true, false, null, "
                                  "-1.5e+3, 0, 0.25E-2, \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9"
                                  "\\ud83d\\ude00\"],\r\n \"o\": {\"n\": {}, \"l\": [[]]}}";
    for (const QByteArray& text :
         {everyToken, writeFrameDocument(
                          fixtures::documented(fixtures::workedExampleFrame(), "C3", "north"))}) {
        // The whole text must be readable first, or refusing its beginnings would prove nothing.
        ASSERT_TRUE(readStrictJson(text, nullptr).has_value());
        qsizetype end = text.size();
        // Blanks after the value are left out: a cut among them leaves a complete value, which the
        // reader takes. The loop needs no lower bound, because the text was just read and so holds
        // a character that is not blank.
        while (isJsonBlank(text[end - 1]))
            --end;
        // Starts at 1, since no bytes at all would be Empty, and stops before end, where the text
        // is complete. This works because both texts are objects, closed only by their last brace;
        // a number such as 50 cut to 5 would still be valid.
        for (qsizetype cut = 1; cut < end; ++cut) {
            JsonFault fault;
            // ASSERT ends the test at the first failing cut and prints its length, instead of
            // reporting one failure for each byte that follows.
            ASSERT_FALSE(readStrictJson(text.first(cut), &fault).has_value()) << cut;
            ASSERT_EQ(fault.kind, JsonFaultKind::CutShort)
                << cut << ": " << fault.problem.toStdString();
            ASSERT_TRUE(fault.problem.contains(u"(is it cut short?)")) << cut;
        }
    }
}

} // namespace
} // namespace stavora
