// Reading CSV records in chunks of any size, writing cells, and a header's columns as a frame.
#include "frame/frame_csv.h"
#include "frame/frame_file.h"
#include "tests/support/printers.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace stavora {
namespace {

using Cells = std::vector<std::string>;
using fixtures::CaseName;

// One input with what the reader must give for it. In a row that fails, records and lines hold
// what was read before the error, since good records are handed out first.
struct ReadCase {
    std::string name;
    std::string input;
    std::vector<Cells> records;
    std::vector<qint64> lines; // where each record starts
    // Without a value the input must be read to its end with no error.
    std::optional<qint64> errorLine = std::nullopt;
    std::string errorText = {}; // part of the message
    // Compared only when no error is expected. The default is also what the reader reports for
    // input without a line end, as in the Empty and ByteOrderMarkBeforeQuote rows.
    std::string lineEnd = "\r\n";
    bool byteOrderMark = false;
};

void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

// U+FEFF in UTF-8. It is a mark only as the first three bytes of the input; anywhere else it is
// kept as text of the cell.
const std::string bom = "\xEF\xBB\xBF";

// clang-format off
const ReadCase readCases[] = {
    {"LineFeeds", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, {}, "\n"},
    {"CarriageReturnLineFeeds", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, {}, "\r\n"},
    {"LoneCarriageReturns", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, {}, "\r"},
    {"MixedLineEnds", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}, {}, {}, "\n"},
    {"LastLineWithoutLineEnd", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, {}, "\n"},
    {"QuotedComma", "\"1,5\",x\n", {{"1,5", "x"}}, {1}, {}, {}, "\n"},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}, {}, {}, "\n"},
    {"LineEndsInsideQuotes", "\"a\r\nb\",\"c\nd\re\"\nf\n", {{"a\r\nb", "c\nd\re"}, {"f"}}, {1, 5}, {}, {}, "\n"},
    {"EmptyCells", ",,\n\"\",x,\"\"\n", {{"", "", ""}, {"", "x", ""}}, {1, 2}, {}, {}, "\n"},
    {"EmptyLinesSkipped", "\na\n\r\n\nb\n\n", {{"a"}, {"b"}}, {2, 5}, {}, {}, "\n"},
    {"SpaceBeforeQuote", " a , \"b\"\n", {}, {}, 1, "a quote inside a cell", "\n"},
    {"SpaceAfterClosingQuote", "\"b\" ,c\n", {}, {}, 1, "after the closing quote", "\n"},
    {"SpacesAroundUnquoted", " a , b \n", {{" a ", " b "}}, {1}, {}, {}, "\n"},
    {"NonAsciiKept", "\xC3\x98,\xDB\xB1\xDB\xB2,\xF0\x9F\x98\x80\n", {{"\xC3\x98", "\xDB\xB1\xDB\xB2", "\xF0\x9F\x98\x80"}}, {1}, {}, {}, "\n"},
    // A Windows-1256 export: its Persian letters are single bytes that UTF-8 has no place for.
    {"BytesThatAreNotUtf8", "mark,yieldStress\n\xD3\xCA\xE6\xE4,2400\n", {{"mark", "yieldStress"}}, {1}, 2, "not UTF-8", "\n"},
    // Apart, neither cell is UTF-8; end to end their bytes would be.
    {"NotUtf8WhereCellsMeet", "a\n\"e\xEF\",\xBB\xBF\n", {{"a"}}, {1}, 2, "not UTF-8", "\n"},
    {"NotUtf8InAQuotedCell", "a\nb\n\"c\xFF\"\n", {{"a"}, {"b"}}, {1, 2}, 3, "save the file as CSV UTF-8", "\n"},
    {"Utf16LittleEndian", std::string("\xFF\xFEm\0a\0", 6), {}, {}, 1, "UTF-16", "\r\n"},
    {"Utf16BigEndian", std::string("\xFE\xFF\0m\0a", 6), {}, {}, 1, "UTF-16", "\r\n"},
    {"ByteOrderMarkSkipped", bom + "a,b\r\n", {{"a", "b"}}, {1}, {}, {}, "\r\n", true},
    {"ByteOrderMarkOnlyAtStart", "a\n" + bom + "\n", {{"a"}, {bom}}, {1, 2}, {}, {}, "\n"},
    {"ByteOrderMarkBeforeQuote", bom + "\"a,b\"", {{"a,b"}}, {1}, {}, {}, "\r\n", true},
    {"OnlyAByteOrderMark", bom, {}, {}, {}, {}, "\r\n", true},
    {"PartOfAByteOrderMark", "\xEF\xBB", {}, {}, 1, "not UTF-8"},
    {"Empty", "", {}, {}},
    {"UnclosedQuote", "a\n\"bc\nd\n", {{"a"}}, {1}, 2, "a quoted cell is not closed", "\n"},
    {"UnclosedQuoteAfterQuotedLineEnds", "\"a\nb\"\nc,\"d\n", {{"a\nb"}}, {1}, 3, "not closed", "\n"},
    {"QuoteInsideUnquotedCell", "a\nb\"c\n", {{"a"}}, {1}, 2, "a quote inside a cell", "\n"},
    {"QuoteAtEndOfUnquotedCell", "12\"\n", {}, {}, 1, "a quote inside a cell", "\r\n"},
    {"TextAfterClosingQuote", "x\r\n\"a\"b,c\r\n", {{"x"}}, {1}, 2, "characters after the closing quote", "\r\n"},
    {"ErrorLineCountsQuotedLineEnds", "\"a\r\nb\r\nc\",d\r\ne\"f\r\n", {{"a\r\nb\r\nc", "d"}}, {1}, 4, "a quote inside", "\r\n"},
};
// clang-format on

struct Read {
    std::vector<Cells> records;
    std::vector<qint64> lines;
    // Empty when the input ended normally.
    std::optional<CsvError> error;
    std::string lineEnd;
    bool byteOrderMark = false;
};

// Runs a CsvReader over the input until it stops and gathers all that it reported, so the tests
// can compare plain values.
Read readAll(const std::string& input, qsizetype chunkBytes)
{
    // QBuffer keeps a pointer to the array, so the array must be a named variable that outlives
    // the buffer.
    QByteArray bytes = QByteArray::fromStdString(input);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, chunkBytes);
    Read read;
    CsvRecord record;
    while (reader.next(record)) {
        // The cells are copied into strings of their own, because the next call fills the same
        // record again.
        read.records.emplace_back(record.cells.begin(), record.cells.end());
        read.lines.push_back(record.line);
        // Known as soon as the first record is read, as a header's writer needs it.
        if (read.records.size() == 1)
            read.lineEnd = std::string(reader.firstLineEnd());
    }
    // next() returns false both at the end of the input and on a failure. Only error() tells the
    // two apart, so it is asked after the loop.
    read.error = reader.error();
    // With no record the loop body never ran, so the line end is fetched here, for example for an
    // empty input.
    if (read.records.empty())
        read.lineEnd = std::string(reader.firstLineEnd());
    read.byteOrderMark = reader.hadByteOrderMark();
    return read;
}

class CsvReading : public testing::TestWithParam<ReadCase> {};

// Chunks of one, two, three and seven bytes cut every token apart somewhere.
TEST_P(CsvReading, GivesTheRecordsWhateverTheChunkSize)
{
    // The expected values hold for every chunk size: a line end, a doubled quote, a byte order
    // mark or a multi-byte character may be split between two reads without changing the result.
    const ReadCase& c = GetParam();
    for (const qsizetype chunk :
         {qsizetype{1}, qsizetype{2}, qsizetype{3}, qsizetype{7}, CsvReader::defaultChunkBytes}) {
        // Adds the chunk size to any failure message inside this pass of the loop, since the row's
        // name alone would not tell which size failed.
        SCOPED_TRACE("chunk of " + std::to_string(chunk) + " bytes");
        const Read read = readAll(c.input, chunk);
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_EQ(read.byteOrderMark, c.byteOrderMark);
        if (c.errorLine) {
            // Must be fatal, as the lines below dereference the error.
            ASSERT_TRUE(read.error.has_value());
            EXPECT_EQ(read.error->line, *c.errorLine);
            EXPECT_NE(read.error->message.toStdString().find(c.errorText), std::string::npos)
                << read.error->message.toStdString();
        } else {
            // The streamed message is evaluated only when the check fails, that is when an error
            // is there, so the dereference is valid.
            EXPECT_FALSE(read.error.has_value()) << read.error->message.toStdString();
            EXPECT_EQ(read.lineEnd, c.lineEnd);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReading, testing::ValuesIn(readCases), CaseName{});

TEST(CsvReader, GivesUnquotedRecordsAsTheFileHoldsThem)
{
    // The first record fills the first chunk, and a quoted cell is never given unquoted.
    QByteArray bytes("h\na,,b\r\n\"c\",d\ne,f\n");
    // Of the four records, only the second and the last come with their unquoted text. It is the
    // line without its line end, so "a,,b" carries no carriage return.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    std::vector<std::string> unquoted;
    CsvRecord record;
    // The text is copied on each pass, as the record is filled again by the next call.
    while (reader.next(record))
        unquoted.emplace_back(record.unquoted);
    EXPECT_EQ(unquoted, (std::vector<std::string>{"", "a,,b", "", "e,f"}));
}

// A row stops at the header's last cell: the next one is refused at once, whatever follows it.
TEST(CsvReader, StopsAtTheCellAfterTheHeadersLast)
{
    // Three ways to exceed a header of three cells: one plain cell too many, over a million empty
    // ones (1 << 20 is 1,048,576 commas), and a quoted cell too many.
    for (const std::string& row : std::vector<std::string>{
             "1,2,3,4\n", "1,2,3," + std::string(1 << 20, ',') + "\n", "1,\"2\",3,\"4\"\n"}) {
        QByteArray bytes = QByteArray::fromStdString("a,b,c\n1,2,3\n" + row + "7,8,9\n");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(buffer);
        CsvRecord record;
        ASSERT_TRUE(reader.next(record));
        // The limit can be set only after the header is read, as its width is not known before. It
        // then applies to the records that follow.
        reader.setHeaderCells(record.cells.size());
        // A row with exactly as many cells as the header is still accepted.
        ASSERT_TRUE(reader.next(record));
        EXPECT_FALSE(reader.next(record));
        ASSERT_TRUE(reader.error().has_value());
        EXPECT_EQ(reader.error()->line, 3);
        EXPECT_TRUE(
            reader.error()->message.contains(QLatin1String("more cells than the 3 of the header")))
            << reader.error()->message.toStdString();
    }
}

TEST(CsvReader, RefusesAHeaderOfMoreThanAMillionColumns)
{
    // N commas separate N + 1 cells, so this header is just one column over the limit.
    const std::string input = std::string(CsvReader::maxHeaderCells, ',') + "\n";
    const Read read = readAll(input, CsvReader::defaultChunkBytes);
    EXPECT_TRUE(read.records.empty());
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->line, 1);
    EXPECT_TRUE(
        read.error->message.contains(QLatin1String("a header of more than 1,000,000 columns")))
        << read.error->message.toStdString();
}

TEST(CsvReader, RefusesARecordBeyondItsLimit)
{
    // The quoted cell is properly closed, so only its size can be the reason for the refusal. The
    // short first line shows that records before it are still delivered.
    const std::string input = "a\n\"" + std::string(CsvReader::maxRecordBytes + 10, 'x') + "\"\n";
    const Read read = readAll(input, CsvReader::defaultChunkBytes);
    EXPECT_EQ(read.records, std::vector<Cells>{{"a"}});
    ASSERT_TRUE(read.error.has_value());
    // The error names the line on which the oversized record starts.
    EXPECT_EQ(read.error->line, 2);
    EXPECT_TRUE(read.error->message.contains(QLatin1String("16 MiB")));
}

// A cell's text and the exact bytes that must be written for it.
struct CellCase {
    std::string name;
    std::string cell;
    std::string written;
};

void PrintTo(const CellCase& row, std::ostream* out)
{
    *out << row.name;
}

class CsvCellWriting : public testing::TestWithParam<CellCase> {};

// appendCsvCell adds to the end of its string, so starting from an empty one leaves just the cell,
// without a separator or line end.
TEST_P(CsvCellWriting, QuotesOnlyWhatNeedsIt)
{
    std::string out;
    appendCsvCell(out, GetParam().cell);
    EXPECT_EQ(out, GetParam().written);
}

// Commas, quotes and line ends force quotes, and a quote inside is doubled. A leading byte order
// mark does too: written bare in a file's first cell, its bytes would be read as the file's mark
// and dropped. Spaces need no quotes, because the reader keeps them.
INSTANTIATE_TEST_SUITE_P(Cases, CsvCellWriting,
                         testing::Values(CellCase{"Plain", "12abc", "12abc"},
                                         CellCase{"Empty", "", ""},
                                         CellCase{"Spaces", " 1 ", " 1 "},
                                         CellCase{"Comma", "1,5", "\"1,5\""},
                                         CellCase{"Quote", "a\"b", "\"a\"\"b\""},
                                         CellCase{"LineFeed", "a\nb", "\"a\nb\""},
                                         CellCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                                         CellCase{"NonAscii", "\xDB\xB1", "\xDB\xB1"},
                                         CellCase{"ByteOrderMark", bom + "a", "\"" + bom + "a\""}),
                         CaseName{});

// Any cells written as a record read back as the same cells.
TEST(CsvRecords, WrittenCellsReadBack)
{
    // The seed is fixed and the standard defines this generator's sequence, so a failing round can
    // be repeated.
    std::mt19937 random(11);
    // Mostly the characters that CSV treats specially, so that short cells hit the quoting rules
    // often. The last two entries take several bytes, which small chunks cut apart.
    const std::vector<std::string> alphabet{"a",  "b", "1",  ",", "\"",       "\r",
                                            "\n", " ", "\t", ";", "\xC3\x98", "\xEF\xBB\xBF"};
    for (int round = 0; round < 500; ++round) {
        std::vector<Cells> records(1 + random() % 4);
        // One width serves the whole round, so its records have one to five cells each, like the
        // rows of a table.
        const std::size_t width = 1 + random() % 5;
        std::string text;
        for (Cells& cells : records) {
            for (std::size_t i = 0; i < width; ++i) {
                std::string cell;
                // Joins zero to five pieces of the alphabet, so empty cells occur as well.
                for (std::size_t n = random() % 6; n > 0; --n)
                    cell += alphabet[random() % alphabet.size()];
                cells.push_back(cell);
            }
            // A record of one empty cell is an empty line, which the reader skips.
            if (width == 1 && cells[0].empty())
                cells[0] = "x";
            // The writer takes views. They point into cells, which stays unchanged while they are
            // used.
            const std::vector<std::string_view> views(cells.begin(), cells.end());
            // Odd rounds end their lines with a carriage return and line feed, even ones with a
            // line feed alone.
            appendCsvRecord(text, views, round % 2 ? "\r\n" : "\n");
        }
        // Chunks of one to eight bytes, so the cuts fall in different places from round to round.
        const Read read = readAll(text, 1 + static_cast<qsizetype>(random() % 8));
        ASSERT_FALSE(read.error.has_value()) << read.error->message.toStdString();
        EXPECT_EQ(read.records, records) << "written as: " << text;
    }
}

// ---- A header's columns as a frame

std::vector<std::string_view> views(const Cells& cells)
{
    // The views point into the caller's strings, so cells must outlive them. Passing a temporary
    // is only valid within the same full expression.
    return {cells.begin(), cells.end()};
}

// A header and either the exact refusal or the names of the columns that are no frame keys. Those
// names stand in header order, and a repeated one is listed once.
struct HeaderCase {
    std::string name;
    Cells header;
    std::string error; // empty when the header is taken
    Cells passedThrough = {};
};

void PrintTo(const HeaderCase& row, std::ostream* out)
{
    *out << row.name;
}

class FrameCsvHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(FrameCsvHeader, MapsOrRefusesTheColumns)
{
    const HeaderCase& c = GetParam();
    QString error;
    const std::optional<FrameColumns> columns = FrameColumns::fromHeader(views(c.header), &error);
    if (c.error.empty()) {
        ASSERT_TRUE(columns.has_value()) << error.toStdString();
        // Each column counts, including repeated and passed-through ones: OtherColumnsNamedOnce
        // has five columns but lists three names.
        EXPECT_EQ(columns->columnCount(), c.header.size());
        EXPECT_EQ(columns->passedThrough(), c.passedThrough);
    } else {
        EXPECT_FALSE(columns.has_value());
        // The whole message is compared, so a change of wording in fromHeader must be made here as
        // well.
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

// Shared by three rows. Keys must match in case, so "YieldStress" names none. Semicolons alone do
// not change the message either; the hint about them appears only when a frame key stands between
// them.
const std::string noKey = "the header names no frame key (the first line names the columns, "
                          "such as jointA.rightBeam.length or yieldStress)";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FrameCsvHeader, testing::Values(
    HeaderCase{"KeysOnly", {"yieldStress", "baseCondition", "jointB.leftBeam.farEndCondition", "jointCalculation"}, {}},
    HeaderCase{"OtherColumnsNamedOnce", {"mark", "yieldStress", "storey", "mark", "Yieldstress"}, {}, {"mark", "storey", "Yieldstress"}},
    HeaderCase{"NoKey", {"mark", "storey"}, noKey},
    HeaderCase{"KeysDifferingInCase", {"YieldStress", "BaseCondition"}, noKey},
    HeaderCase{"SemicolonsNotNamed", {"mark;storey"}, noKey},
    HeaderCase{"SeparatedBySemicolons", {"mark;jointA.rightBeam.length;yieldStress"},
               "the header names no frame key, and its cells seem separated by semicolons, as a "
               "spreadsheet set to a European locale saves them; save the file with commas "
               "between the cells"},
    HeaderCase{"KeyTwice", {"mark", "yieldStress", "k", "yieldStress"},
               "the header names yieldStress twice (columns 2 and 4)"}
), CaseName{});
// clang-format on

const Cells allKindsHeader = {"mark",
                              "jointA.rightBeam.length",
                              "yieldStress",
                              "jointA.leftBeam.farEndCondition",
                              "baseCondition",
                              "connectionCondition",
                              "jointCalculation"};

// One row under allKindsHeader, with its cells in that header's order, and either the patch it
// must give or the exact refusal.
struct RowCase {
    std::string name;
    Cells row;
    // Left null in rows that expect a refusal; it is called only when refusal is empty.
    std::function<void(FramePatch&)> expected; // applied to an empty patch
    std::string refusal = {};
};

void PrintTo(const RowCase& row, std::ostream* out)
{
    *out << row.name;
}

// Stores the text at the index its key has among the text keys. value() throws if the key has
// none, so a mistyped key stops the test instead of writing elsewhere.
void give(FramePatch& patch, std::string_view key, const QString& text)
{
    patch.texts[textKeyIndex(key).value()] = text;
}

class FrameCsvRow : public testing::TestWithParam<RowCase> {};

TEST_P(FrameCsvRow, GivesThePartsOfAFrame)
{
    const RowCase& c = GetParam();
    // The header is known to be good, so no message is asked for and nullptr is passed.
    const std::optional<FrameColumns> columns =
        FrameColumns::fromHeader(views(allKindsHeader), nullptr);
    ASSERT_TRUE(columns.has_value());
    QString refusal;
    const std::optional<FramePatch> patch = columns->patch(views(c.row), &refusal);
    if (c.refusal.empty()) {
        ASSERT_TRUE(patch.has_value()) << refusal.toStdString();
        // Starts empty and gets only what the row names. As whole patches are compared, a part
        // that the row should leave alone but sets makes the test fail.
        FramePatch expected;
        c.expected(expected);
        EXPECT_EQ(*patch, expected);
    } else {
        EXPECT_FALSE(patch.has_value());
        // A row is refused as a whole, and the message names each bad cell, joined by semicolons,
        // as EveryReasonNamed shows with two of them.
        EXPECT_EQ(refusal.toStdString(), c.refusal);
    }
}

// One character over the limit: 32,768 against 32,767. LongestText below covers the limit itself.
const std::string longText(static_cast<std::size_t>(maxFieldTextLength) + 1, '7');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FrameCsvRow, testing::Values(
    RowCase{"TextsAsGiven", {"C1", " 1,5 ", "12abc", "simple", "fixed", "combined", "true"},
            [](FramePatch& p) {
                // Texts are taken over unread, with their blanks, the comma and the trailing
                // letters. Whether they hold a number is not decided here.
                give(p, "jointA.rightBeam.length", QStringLiteral(" 1,5 "));
                give(p, "yieldStress", QStringLiteral("12abc"));
                // Index 1 is the far end of jointA.leftBeam, the one far-end column in the header.
                p.farEnds[1] = FarEndCondition::Simple;
                p.baseCondition = BaseCondition::Fixed;
                p.connectionCondition = ConnectionCondition::Combined;
                p.jointCalculation = true;
            }},
    RowCase{"EmptyTextIsAText", {"", "", "", "", "", "", ""},
            [](FramePatch& p) {
                // An empty cell means different things by column: a text field is set to an empty
                // text, while a choice or the check box stays unset in the patch.
                give(p, "jointA.rightBeam.length", QString());
                give(p, "yieldStress", QString());
            }},
    RowCase{"NonAsciiText", {"", "\xDB\xB1\xDB\xB2", "2400", "", "", "none", "False"},
            [](FramePatch& p) {
                // The same two characters that the row gives as four UTF-8 bytes. They are kept
                // and not turned into ASCII digits.
                give(p, "jointA.rightBeam.length", QStringLiteral(u"\u06F1\u06F2"));
                give(p, "yieldStress", QStringLiteral("2400"));
                // The word "none" is a choice of its own and sets the part, unlike an empty cell,
                // which leaves it unset.
                p.connectionCondition = ConnectionCondition::None;
                p.jointCalculation = false;
            }},
    RowCase{"CheckBoxInCapitals", {"", "1", "1", "continuous", "simple", "oneUpperBeam", "TRUE"},
            [](FramePatch& p) {
                give(p, "jointA.rightBeam.length", QStringLiteral("1"));
                give(p, "yieldStress", QStringLiteral("1"));
                p.farEnds[1] = FarEndCondition::Continuous;
                p.baseCondition = BaseCondition::Simple;
                p.connectionCondition = ConnectionCondition::OneUpperBeam;
                p.jointCalculation = true;
            }},
    RowCase{"LongestText", {"", std::string(static_cast<std::size_t>(maxFieldTextLength), '7'), "", "", "", "", ""},
            [](FramePatch& p) {
                // A text of exactly maxFieldTextLength characters is still accepted, so the limit
                // is inclusive.
                give(p, "jointA.rightBeam.length", QString(maxFieldTextLength, QLatin1Char('7')));
                give(p, "yieldStress", QString());
            }},
    RowCase{"ChoicesInAnyCase", {"", "", "", "FIXED", "Simple", "ONEUPPERBEAM", "Yes"},
            [](FramePatch& p) {
                give(p, "jointA.rightBeam.length", QString());
                give(p, "yieldStress", QString());
                // Case is ignored in the values of choices only; a header key in another case is
                // not recognised at all.
                p.farEnds[1] = FarEndCondition::Fixed;
                p.baseCondition = BaseCondition::Simple;
                p.connectionCondition = ConnectionCondition::OneUpperBeam;
                p.jointCalculation = true;
            }},
    // The window's own captions, typed on a Persian keyboard (yeh and kaf in their Persian
    // forms, a non-joiner, blanks around), or as the window writes them.
    RowCase{"ChoicesAsTheWindowsCaptions",
            {"", "", "", " \xD8\xB3\xD8\xA7\xD8\xAF\xD9\x87 ",
             "\xD9\x85\xD9\x85\xD8\xAA\xD8\xAF",
             "\xD8\xAA\xDB\x8C\xD8\xB1 \xD9\xBE\xD8\xA7\xDB\x8C\xDB\x8C\xD9\x86 \xDB\x8C\xDA\xA9\xDB\x8C", "0"},
            [](FramePatch& p) {
                give(p, "jointA.rightBeam.length", QString());
                give(p, "yieldStress", QString());
                // The blanks around this caption are ignored, though a text field keeps its
                // blanks, as TextsAsGiven shows.
                p.farEnds[1] = FarEndCondition::Simple;
                p.baseCondition = BaseCondition::Continuous;
                p.connectionCondition = ConnectionCondition::OneLowerBeam;
                // The check box also takes 1 and 0. Other numbers are refused, as
                // CheckBoxAsAnotherNumber shows with 2.
                p.jointCalculation = false;
            }},
    RowCase{"VariantCaptionOnePlusTwo", {"", "", "", "", "", "1+2", "no"},
            [](FramePatch& p) {
                give(p, "jointA.rightBeam.length", QString());
                give(p, "yieldStress", QString());
                // The caption "1+2" is matched as a whole and stands for the same variant as the
                // word "combined".
                p.connectionCondition = ConnectionCondition::Combined;
                p.jointCalculation = false;
            }},
    RowCase{"UnknownVariant", {"", "", "", "", "", "two beams", ""}, nullptr,
            "connectionCondition: unknown value \"two beams\" (expected oneUpperBeam, "
            "removeLastColumn, oneLowerBeam, combined or none, or the window's caption)"},
    RowCase{"CheckBoxAsAnotherNumber", {"", "", "", "", "", "", "2"}, nullptr,
            "jointCalculation: unknown value \"2\" (expected true or false, yes or no, 1 or 0)"},
    RowCase{"TextLongerThanAField", {"", "", longText, "", "", "", ""}, nullptr,
            "yieldStress: a text of 32,768 characters, longer than the 32,767 a field holds"},
    RowCase{"InvalidUtf8", {"", "1\xFF", "", "", "", "", ""}, nullptr,
            "jointA.rightBeam.length: not valid UTF-8"},
    RowCase{"EveryReasonNamed", {"", "", "", "hinged", "", "", "maybe"}, nullptr,
            "jointA.leftBeam.farEndCondition: unknown value \"hinged\" (expected continuous, "
            "simple or fixed, or the window's caption); jointCalculation: unknown value "
            "\"maybe\" (expected true or false, yes or no, 1 or 0)"}
), CaseName{});
// clang-format on

} // namespace
} // namespace stavora
