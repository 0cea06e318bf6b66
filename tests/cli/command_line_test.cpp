// The program's command line, run as a user runs it: output and exit status for each case.
#include "app/command_line.h"
#include "frame/version.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/frame_rows.h"
#include "tests/support/poppler.h"
#include "tests/support/printers.h"
#include "tests/support/waiting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace stavora {
namespace {

using fixtures::allFrameKeys;
using fixtures::CaseName;
using fixtures::frameCells;

// Puts the cells on one CSV line as they stand and adds no quotes. A cell that holds a comma or a
// quote must come already quoted, such as "\"12,000\"" in the cases below; a bare 12,000 would
// make two cells and shift the rest of the row.
std::string joined(const std::vector<std::string>& cells, const std::string& lineEnd = "\n")
{
    std::string line;
    // The comma goes before every cell but the first, so empty cells keep their places: {"a", "",
    // "b"} gives "a,,b", and a last cell that is empty leaves the line ending in a comma.
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? "," : "") + cells[i];
    return line + lineEnd;
}

// The result columns in the order of resultKeys. The expected CSV headers are built from this
// list, so a key added there reaches them by itself, while workedText below spells its keys out
// and has to be changed by hand.
std::vector<std::string> resultKeyNames()
{
    std::vector<std::string> names;
    for (const ResultKey& key : resultKeys)
        names.emplace_back(key.key);
    return names;
}

// Takes the texts alone and drops their keys. They are set out under the headings of
// resultKeyNames(), so fixtures::workedExampleResults has to keep the order of resultKeys; with
// another order the right numbers would stand under the wrong headings.
std::vector<std::string> workedResults()
{
    std::vector<std::string> texts;
    for (const auto& [key, text] : fixtures::workedExampleResults)
        texts.emplace_back(text);
    return texts;
}

// Lets an expected row be written as a sum of its parts. The left side is taken by value, so it
// can be extended and returned without changing the caller's vector. A bare {"ok", ""} cannot
// stand beside a +, which is why the cases write std::vector<std::string>{...} out in full.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> noResults(resultKeyCount, "");

// The worked example as a spreadsheet saves it, one frame a row under every frame key.
std::string workedCsv(const std::string& lineEnd = "\n")
{
    return joined(allFrameKeys(), lineEnd) +
           joined(frameCells(fixtures::workedExampleFrame()), lineEnd);
}

// What --calculate prints for workedCsv(): the input columns unchanged, then status, message, the
// results and notes. The message and the notes of an accepted frame without notes are empty, so
// the row has two commas after "ok" and ends in a comma. The line ending follows the input's.
std::string workedCsvOutput(const std::string& lineEnd = "\n")
{
    return joined(allFrameKeys() + std::vector<std::string>{"status", "message"} +
                      resultKeyNames() + std::vector<std::string>{"notes"},
                  lineEnd) +
           joined(frameCells(fixtures::workedExampleFrame()) + std::vector<std::string>{"ok", ""} +
                      workedResults() + std::vector<std::string>{""},
                  lineEnd);
}

// The worked example with one cell changed.
std::string workedRowWith(std::string_view key, const std::string& cell)
{
    // Gives the row alone, without a header, to be appended to workedCsv(). The cell goes in as it
    // is, so the caller quotes it where CSV needs that.
    std::vector<std::string> cells = frameCells(fixtures::workedExampleFrame());
    const std::vector<std::string> keys = allFrameKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key that is not among the frame keys matches nothing and leaves the worked example as
        // it was, without a failure here; check the spelling when a new case unexpectedly
        // calculates.
        if (keys[i] == key)
            cells[i] = cell;
    }
    return joined(cells);
}

// The text output of one frame, without the heading line that the cases put before it. Each key is
// padded to 29 characters after the indent of two. The numbers hang together: at joint A the sums
// are 20 + 20 = 40 for columns and 20 + 10 = 30 for beams, and g is 40 / 30, written 1.33; at
// joint B 40 / 33.34 is written 1.2.
const std::string workedText = "  designColumn.length          300\n"
                               "  designColumn.inertia         6000\n"
                               "  jointA.g                     1.33\n"
                               "  jointB.g                     1.2\n"
                               "  jointA.rightBeamFactor       1\n"
                               "  jointA.leftBeamFactor        0.5\n"
                               "  jointB.rightBeamFactor       0.667\n"
                               "  jointB.leftBeamFactor        1\n"
                               "  jointA.rightBeamStiffness    20\n"
                               "  jointA.upperColumnStiffness  20\n"
                               "  jointA.leftBeamStiffness     10\n"
                               "  jointA.lowerColumnStiffness  20\n"
                               "  jointB.rightBeamStiffness    13.34\n"
                               "  jointB.leftBeamStiffness     20\n"
                               "  jointB.lowerColumnStiffness  20\n"
                               "  jointB.upperColumnStiffness  20\n"
                               "  jointA.beamSum               30\n"
                               "  jointA.columnSum             40\n"
                               "  jointB.beamSum               33.34\n"
                               "  jointB.columnSum             40\n"
                               "  jointA.momentRatio           0.8\n"
                               "  jointB.momentRatio           0.8\n"
                               "  k                            1.4\n";

// The whole message of a frame that breaks rule 1, used for text, CSV and JSON alike. It contains
// commas, so the CSV cases expect it between quotes, while the text cases expect it bare after two
// spaces.
const std::string rule1 =
    "Error in input data..! (rule 1: with joint B a joint and the joint "
    "calculation on, every length, inertia, Z and fa/Fy must be given (not 0))";

// A file for a case's working folder. The content is a std::string of bytes, not a QString, so
// that cases can hold text that is not UTF-8 and zero bytes. The UTF-16 case passes its length of
// 6 for that reason: a plain literal would end at its first zero byte.
struct File {
    QString name;
    std::string content;
};

// One run of the program and what is expected of it. The table fills these fields by position, so
// a new field belongs at the end with a default; put in the middle, it would shift the values of
// the rows already there.
struct RunCase {
    std::string name;
    std::vector<File> files; // written into the working folder first
    QStringList arguments;
    // The status of the run as a whole. With several frames the gravest outcome decides: a refused
    // frame or an unreadable file gives exitFailed even beside a rejected one, and a rejected
    // frame gives exitRejected even beside calculated ones.
    int exitCode;
    // std::nullopt leaves the whole text unchecked, and outHas can then look for parts of it. An
    // empty string is a check of its own: the program must print nothing there.
    std::optional<std::string> out = std::nullopt; // standard output, exactly
    std::vector<std::string> outHas = {};
    std::vector<std::string> errHas = {};
    std::vector<std::string> errLacks = {};
    std::vector<std::pair<QString, QString>> environment = {}; // beyond one without a display
    std::string input = {};                                    // on standard input
    // A shell line that runs the program as "$STAVORA" instead of the arguments, for file names
    // that are not UTF-8 and for limits the shell sets.
    std::string shell = {};
};

// GoogleTest finds this function through the namespace of RunCase, so it has to stay beside the
// type. With it a failing case shows its name; without it GoogleTest would fall back to a dump of
// the object's bytes.
void PrintTo(const RunCase& row, std::ostream* out)
{
    *out << row.name;
}

// These names and the helpers' texts are used while runCases is being filled at program start.
// Objects of one source file are initialised from top to bottom, so they have to stay above the
// table.
const QString csv = QStringLiteral("frames.csv");
const QString frameFile = QStringLiteral("example.stavora");

File workedCsvFile()
{
    return {csv, workedCsv()};
}

File workedFrameFile()
{
    return {frameFile, fixtures::frameFileText(fixtures::workedExampleFrame()).toStdString()};
}

// clang-format off
const RunCase runCases[] = {
    // The worked example, in each format.
    {"CsvGivesCsv", {workedCsvFile()}, {"--calculate", csv}, cli::exitCalculated, workedCsvOutput()},
    {"CsvWithCrlfAndByteOrderMarkKeepsBoth", {{csv, "\xEF\xBB\xBF" + workedCsv("\r\n")}},
     {"--calculate", csv}, cli::exitCalculated, "\xEF\xBB\xBF" + workedCsvOutput("\r\n")},
    {"CsvAsText", {workedCsvFile()}, {"--calculate", "--format", "text", csv}, cli::exitCalculated,
     "frames.csv, line 2\n" + workedText},
    {"FrameFileGivesText", {workedFrameFile()}, {"--calculate", frameFile}, cli::exitCalculated,
     "example.stavora\n" + workedText},
    {"FrameFileAsCsv", {workedFrameFile()}, {"--calculate", frameFile, "--format=csv"},
     cli::exitCalculated,
     joined(std::vector<std::string>{"file", "status", "message"} + resultKeyNames() + std::vector<std::string>{"notes"}, "\r\n") +
         joined(std::vector<std::string>{"example.stavora", "ok", ""} + workedResults() + std::vector<std::string>{""}, "\r\n")},
    {"TwoFrameFilesAsText", {workedFrameFile(), {"b.stavora", fixtures::frameFileText(fixtures::workedExampleFrame()).toStdString()}},
     {"--calculate", frameFile, "b.stavora"}, cli::exitCalculated,
     "example.stavora\n" + workedText + "\nb.stavora\n" + workedText},
    // Without --format, frame files mixed with CSV files give text, as for frame files alone.
    {"FrameFileAndCsvFileGiveText", {workedFrameFile(), workedCsvFile()},
     {"--calculate", frameFile, csv}, cli::exitCalculated,
     "example.stavora\n" + workedText + "\nframes.csv, line 2\n" + workedText},
    {"OptionsAfterFilesAndQtPlatform", {workedCsvFile()}, {csv, "-platform", "offscreen", "--calculate"},
     cli::exitCalculated, workedCsvOutput()},
    {"NoConnectionToADisplay", {workedCsvFile()}, {"--calculate", csv}, cli::exitCalculated,
     workedCsvOutput(), {}, {}, {}, {{"DISPLAY", ":97"}, {"QT_QPA_PLATFORM", "xcb"}}},
    {"FileNamedLikeAnOptionAfterDoubleDash", {{"-x.csv", workedCsv()}}, {"--calculate", "--", "-x.csv"},
     cli::exitCalculated, workedCsvOutput()},

    // Rows the input check rejects, rows refused, rows passed through.
    {"RejectedRow", {{csv, workedCsv() + workedRowWith("jointA.lowerColumn.inertia", "")}},
     {"--calculate", csv}, cli::exitRejected, std::nullopt,
     {"input error,\"" + rule1 + "\"" + std::string(resultKeyCount + 1, ',') + "\n"}},
    {"RejectedFrameAsText", {{csv, workedCsv() + workedRowWith("jointA.lowerColumn.inertia", "0")}},
     {"--calculate", "--format", "text", csv}, cli::exitRejected,
     "frames.csv, line 2\n" + workedText + "\nframes.csv, line 3\n  " + rule1 + "\n"},
    {"UnknownChoiceRefusedAfterTheLastRow",
     {{csv, workedCsv() + workedRowWith("baseCondition", "pinned") + joined(frameCells(fixtures::workedExampleFrame()))}},
     {"--calculate", csv}, cli::exitFailed, std::nullopt,
     {"refused,\"baseCondition: unknown value \"\"pinned\"\" (expected continuous, simple or fixed, or the window's caption)\"",
      joined(frameCells(fixtures::workedExampleFrame()) + std::vector<std::string>{"ok", ""} + workedResults() + std::vector<std::string>{""})},
     {"frames.csv:3: refused: baseCondition: unknown value \"pinned\""}},
    // A refused row has no notes, though the row before it had some.
    {"RefusedRowAfterARowWithNotes",
     {{csv, workedCsv() + workedRowWith("jointA.rightBeam.inertia", "12abc") + workedRowWith("baseCondition", "pinned")}},
     {"--calculate", csv}, cli::exitFailed, std::nullopt,
     {"is read as 12\"\n", "or the window's caption)\"" + std::string(resultKeyCount + 1, ',') + "\n"}},
    {"OverlongTextRefused", {{csv, workedCsv() + workedRowWith("yieldStress", std::string(32768, '2'))}},
     {"--calculate", csv}, cli::exitFailed, std::nullopt, {},
     {"frames.csv:3: refused: yieldStress: a text of 32,768 characters, longer than the 32,767 a field holds"}},
    {"RefusedOutranksRejected",
     {{csv, workedCsv() + workedRowWith("jointA.lowerColumn.inertia", "") + workedRowWith("jointCalculation", "maybe")}},
     {"--calculate", csv}, cli::exitFailed},
    {"OtherColumnsPassedThroughAndNamedOnce",
     {{csv, "mark,yieldStress,mark,storey\nC1,2400,C1,3\nC2,2400,C2,4\n"}},
     {"--calculate", csv}, cli::exitRejected, std::nullopt,
     {"mark,yieldStress,mark,storey,status,message,designColumn.length", "\nC2,2400,C2,4,input error,"},
     {"frames.csv: column \"mark\" is not a frame key; passed through unchanged\n"
      "stavora: frames.csv: column \"storey\" is not a frame key; passed through unchanged\n"}},
    {"OtherColumnsInJson", {{csv, "mark,yieldStress\n\"C,1\",2400\n"}}, {"--calculate", "--format", "json", csv},
     cli::exitRejected, std::nullopt,
     {"\"file\":\"frames.csv\",\"line\":2,\"columns\":{\"mark\":\"C,1\"},\"status\":\"input error\""}},

    // Reading notes, in each format; with --strict such a frame is refused.
    {"NotesInTheirCsvColumn", {{csv, workedCsv() + workedRowWith("jointA.rightBeam.inertia", "\"12,000\"")}},
     {"--calculate", csv}, cli::exitCalculated, std::nullopt,
     {",ok,,", ",\"jointA.rightBeam.inertia: \"\"12,000\"\" is read as 12\"\n"},
     {"1 of 2 frames have reading notes"}},
    {"NotesInJson", {{csv, workedCsv() + workedRowWith("jointA.rightBeam.inertia", "\"12,000\"")}},
     {"--calculate", "--format=json", csv}, cli::exitCalculated, std::nullopt,
     {"\"notes\":[\"jointA.rightBeam.inertia: \\\"12,000\\\" is read as 12\"]}\n]"}},
    {"NotesAsText", {{frameFile, fixtures::frameFileText(fixtures::afterChoosing(
         fixtures::workedExampleFrame(), ConnectionCondition::RemoveLastColumn), {"jointA.rightBeam.inertia"}).toStdString()}},
     {"--calculate", frameFile}, cli::exitCalculated, std::nullopt,
     {"\n  note: jointA.rightBeam.inertia is empty and read as 0 (no input check under removeLastColumn)\n"},
     {"1 of 1 frames have reading notes"}},
    {"NoNotesNoWordOfThem", {workedCsvFile()}, {"--calculate", csv}, cli::exitCalculated,
     workedCsvOutput(), {}, {}, {"reading notes"}},
    {"StrictRefusesAFrameWithNotes",
     {{csv, workedCsv() + workedRowWith("jointA.rightBeam.inertia", "\"12,000\"")}},
     {"--calculate", "--strict", csv}, cli::exitFailed, std::nullopt,
     {",refused,\"notes: jointA.rightBeam.inertia: \"\"12,000\"\" is read as 12\"" +
      std::string(resultKeyCount + 1, ',') + "\n"}},
    {"StrictKeepsAnInputErrorWithItsNotes",
     {{csv, workedCsv() + workedRowWith("jointA.lowerColumn.inertia", "abc")}},
     {"--calculate", "--strict", csv}, cli::exitRejected, std::nullopt,
     {"input error,\"" + rule1 + "\"" + std::string(resultKeyCount, ',') +
      ",\"jointA.lowerColumn.inertia: \"\"abc\"\" is read as 0\"\n"}},
    {"StrictWithoutNotesCalculates", {workedCsvFile()}, {"--calculate", "--strict", csv},
     cli::exitCalculated, workedCsvOutput()},
    {"SheetStrictRefusesAFrameWithNotes",
     {{frameFile, fixtures::frameFileText(fixtures::workedExampleFrame(), {"yieldStress"}).toStdString()},
      {"fy.stavora", fixtures::frameFileText([] {
           // A worked example whose yield stress is left empty. An empty text is read as 0 and
           // earns a note, and under --strict that note refuses the frame. It is the only frame of
           // the run, so no page remains and no sheet may be written.
           Frame frame = fixtures::workedExampleFrame();
           frame.text("yieldStress") = QString();
           return frame;
       }()).toStdString()}},
     {"--sheet", "fy.stavora", "-o", "out.pdf", "--strict"}, cli::exitFailed, "", {},
     {"fy.stavora: notes: yieldStress is empty and read as 0", "no page", "no sheet written"}},
    {"StrictGoesWithCalculateOrSheet", {}, {"--strict"}, cli::exitFailed, "", {},
     {"--strict goes with --calculate or --sheet"}},

    // CSV as spreadsheets and earlier runs write it.
    {"BlankRowsSkipped", {{csv, workedCsv() + std::string(allFrameKeys().size() - 1, ',') + "\n,,\n" + joined(frameCells(fixtures::workedExampleFrame()))}},
     {"--calculate", csv}, cli::exitCalculated,
     workedCsvOutput() + workedCsvOutput().substr(workedCsvOutput().find('\n') + 1)},
    {"SeparatorLineSkipped", {{csv, "sep=,\n" + workedCsv()}}, {"--calculate", csv},
     cli::exitCalculated, workedCsvOutput()},
    {"EarlierOutputIsNotPassedThroughAgain", {{csv, workedCsvOutput()}}, {"--calculate", csv},
     cli::exitCalculated, workedCsvOutput(), {},
     {"frames.csv: the columns status, message, the results and notes are an earlier run's output"},
     {"passed through"}},
    {"OwnStatusColumnPassedThrough", {{csv, "status,yieldStress\nchecked,2400\n"}},
     {"--calculate", csv}, cli::exitRejected, std::nullopt,
     {"status,yieldStress,status,message,", "\nchecked,2400,input error,"},
     {"column \"status\" is not a frame key; passed through unchanged"}},
    {"JsonKeepsEveryColumnOfARepeatedName", {{csv, "mark,mark,yieldStress\nC1,C1b,2400\n"}},
     {"--calculate", "--format", "json", csv}, cli::exitRejected, std::nullopt,
     {"\"columns\":{\"mark\":\"C1\",\"mark (2)\":\"C1b\"}"}},
    {"ManyOtherColumnsNamedInShort", {{csv, "a,b,c,d,e,f,g,h,i,j,k,l,yieldStress\n1,2,3,4,5,6,7,8,9,10,11,12,2400\n"}},
     {"--calculate", csv}, cli::exitRejected, std::nullopt, {},
     {"column \"j\" is not a frame key", "frames.csv: 2 more columns that are not frame keys"},
     {"column \"k\""}},
    {"Utf16FileRefused", {{csv, std::string("\xFF\xFEy\0i\0", 6)}}, {"--calculate", csv}, cli::exitFailed, "", {},
     {"frames.csv:1: the file is UTF-16 text", "save it as CSV UTF-8"}},
    {"TabSeparatedHeaderHinted", {{csv, "mark\tyieldStress\nC1\t2400\n"}}, {"--calculate", csv}, cli::exitFailed, "", {},
     {"separated by tabs"}},
    {"BytesNotUtf8StopTheRun", {{csv, "mark,yieldStress\nC1,2400\n\xD3\xCA\xE6\xE4,2400\n"}},
     {"--calculate", csv}, cli::exitFailed, std::nullopt, {"\nC1,2400,input error,"},
     {"frames.csv:3: bytes that are not UTF-8", "save the file as CSV UTF-8; stopped here"}},
    {"RowOfCommasStopsAtOnce", {{csv, workedCsv() + std::string(4 << 20, ',') + "\n"}},
     {"--calculate", csv}, cli::exitFailed, workedCsvOutput(), {},
     {"frames.csv:3: more cells than the 33 of the header; stopped here"}},

    // Standard input and output, names and texts that a terminal must not obey.
    {"CsvOnStandardInput", {}, {"--calculate", "-"}, cli::exitCalculated, workedCsvOutput(), {}, {}, {}, {},
     workedCsv()},
    {"FrameFileOnStandardInput", {}, {"--calculate", "-"}, cli::exitCalculated, "-\n" + workedText, {}, {}, {}, {},
     "\xEF\xBB\xBF  \n" + fixtures::frameFileText(fixtures::workedExampleFrame()).toStdString()},
    {"RefusedFrameOnStandardInput", {}, {"--calculate", "-"}, cli::exitFailed, std::nullopt, {}, {"-: line 1, column 2"}, {}, {},
     "{x"},
    {"ControlCharactersShownEscaped", {{csv, "mark,yieldStress\n\"\x1b[31mC1\x07\",2400\n"}},
     {"--calculate", "--format", "text", csv}, cli::exitRejected, std::nullopt,
     {"frames.csv, line 2 (mark: \\x1b[31mC1\\x07)\n  Error in input data..! (rule 1"}},
    {"ControlCharactersKeptInCsv", {{csv, "mark,yieldStress\n\"\x1b[31mC1\",2400\n"}},
     {"--calculate", csv}, cli::exitRejected, std::nullopt, {"\n\x1b[31mC1,2400,input error,"}},
    {"ControlCharactersInAFileNameEscaped", {{"a\x1b[2J.csv", "mark\n"}}, {"--calculate", "a\x1b[2J.csv"},
     cli::exitFailed, "", {}, {"a\\x1b[2J.csv:1: the header names no frame key"}},
    {"FileNameThatIsNotUtf8Opens", {workedFrameFile()}, {}, cli::exitCalculated, "caf\\xe9.stavora\n" + workedText, {}, {}, {}, {}, {},
     "name=$(printf 'caf\\351.stavora') && mv example.stavora \"$name\" && \"$STAVORA\" --calculate \"$name\"; s=$?; rm -f -- \"$name\"; exit $s"},
    {"SheetToStandardOutput", {workedFrameFile()}, {"--sheet", frameFile, "-o", "-"}, cli::exitCalculated,
     std::nullopt, {"%PDF-"}},
    {"SheetNeverReplacesWhatIsNoPdf", {workedFrameFile(), {"notes.txt", "keep me"}},
     {"--sheet", frameFile, "-o", "notes.txt"}, cli::exitFailed, "", {},
     {"stavora: notes.txt is not a PDF file; a sheet replaces only a PDF file\n"}},
    {"FailedSheetWriteNamesTheReasonAndThePathOnce", {workedFrameFile()}, {}, cli::exitFailed, "", {},
     {"stavora: Cannot write the sheet to out.pdf: File too large\n"}, {"out.pdf: Cannot"}, {}, {},
     "trap '' XFSZ; ulimit -f 4; exec \"$STAVORA\" --sheet example.stavora -o out.pdf"},

    // Files that stop the run.
    {"WrongCellCountStopsNamingItsLine", {{csv, workedCsv() + workedCsv().substr(workedCsv().find('\n') + 1) + "1,2\n" + joined(frameCells(fixtures::workedExampleFrame()))}},
     {"--calculate", csv}, cli::exitFailed, workedCsvOutput() + workedCsvOutput().substr(workedCsvOutput().find('\n') + 1), {},
     {"frames.csv:4: this row has 2 of the header's 33 cells; stopped here"}},
    {"UnclosedQuoteStopsNamingItsLine", {{csv, workedCsv() + "\"600,\n"}}, {"--calculate", csv},
     cli::exitFailed, workedCsvOutput(), {}, {"frames.csv:3: a quoted cell is not closed; stopped here"}},
    {"HeaderWithoutFrameKeys", {{csv, "mark,storey\nC1,3\n"}}, {"--calculate", csv}, cli::exitFailed, "",
     {}, {"frames.csv:1: the header names no frame key"}},
    {"HeaderSeparatedBySemicolons", {{csv, "mark;yieldStress;baseCondition\nC1;2400;fixed\n"}},
     {"--calculate", csv}, cli::exitFailed, "", {}, {"separated by semicolons", "European locale"}},
    {"EmptyCsv", {{csv, ""}}, {"--calculate", csv}, cli::exitFailed, "", {}, {"frames.csv: the file is empty"}},
    {"MissingFile", {}, {"--calculate", "nowhere.csv"}, cli::exitFailed, "", {}, {"cannot open nowhere.csv"}},
    // A file that cannot be read outranks a frame the input check rejects, whichever comes first.
    {"RefusedFileThenRejectedFrame", {{"bad.stavora", "{"}, {"empty.stavora", R"({"format": "stavora-frame"})"}},
     {"--calculate", "bad.stavora", "empty.stavora"}, cli::exitFailed},
    {"RejectedFrameThenRefusedFile", {{"bad.stavora", "{"}, {"empty.stavora", R"({"format": "stavora-frame"})"}},
     {"--calculate", "empty.stavora", "bad.stavora"}, cli::exitFailed},
    {"MissingFrameFileAmongOthers", {workedFrameFile()}, {"--calculate", "nowhere.stavora", frameFile},
     cli::exitFailed, std::nullopt, {"example.stavora\n" + workedText}, {"nowhere.stavora"}},
    {"CsvFilesOfDifferentHeaders", {workedCsvFile(), {"other.csv", "yieldStress\n2400\n"}},
     {"--calculate", csv, "other.csv"}, cli::exitFailed, workedCsvOutput(), {},
     {"other.csv: its header differs from the first file's"}},
    {"CsvOutputOfFrameAndCsvFiles", {workedCsvFile(), workedFrameFile()},
     {"--calculate", "--format", "csv", csv, frameFile}, cli::exitFailed, "", {},
     {"CSV output takes either frame files or CSV files, not both"}},

    // The command line itself.
    {"Help", {}, {"--help"}, cli::exitCalculated, std::nullopt,
     {"Usage: stavora [FILE.stavora]", "--calculate", "--format FORMAT", "Exit status"}},
    {"HelpWins", {}, {"--calculate", "-h"}, cli::exitCalculated, std::nullopt, {"Usage: stavora"}},
    {"Version", {}, {"--version"}, cli::exitCalculated, "Stavora " + std::string(programVersion) + "\n"},
    {"UnknownOption", {}, {"--calculat", "x.csv"}, cli::exitFailed, "", {},
     {"stavora: Unknown option 'calculat'.", "Try 'stavora --help'"}},
    {"UnknownFormat", {workedCsvFile()}, {"--calculate", "--format", "xml", csv}, cli::exitFailed, "", {},
     {"--format takes text, json or csv, not 'xml'"}},
    {"FormatWithoutCalculate", {}, {"--format", "json"}, cli::exitFailed, "", {}, {"--format goes with --calculate"}},
    {"CalculateWithoutFiles", {}, {"--calculate"}, cli::exitFailed, "", {}, {"--calculate needs at least one file"}},
    {"WindowWithTwoFiles", {}, {"a.stavora", "b.stavora"}, cli::exitFailed, "", {}, {"the window opens one file"}},
    {"QtOptionWithoutValue", {}, {"--calculate", "x.csv", "-platform"}, cli::exitFailed, "", {},
     {"the option '-platform' needs a value"}},
    {"SheetWithoutOutput", {workedFrameFile()}, {"--sheet", frameFile}, cli::exitFailed, "", {},
     {"--sheet needs -o/--output SHEET.pdf"}},
    {"SheetOfAMissingFile", {}, {"--sheet", "nowhere.stavora", "-o", "out.pdf"}, cli::exitFailed,
     "", {}, {"nowhere.stavora"}},
    {"SheetOfARejectedFrame", {{frameFile, R"({"format": "stavora-frame", "version": 1, "frame": {}})"}},
     {"--sheet", frameFile, "-o", "out.pdf"}, cli::exitRejected, "", {}, {rule1}},
    {"SheetIntoAMissingFolder", {workedFrameFile()}, {"--sheet", frameFile, "-o", "no/out.pdf"},
     cli::exitFailed, "", {}, {"no/out.pdf"}},
    {"WindowOnADisplayWhereNoServerAnswers", {}, {}, cli::exitFailed, "", {},
     {"the window needs a graphical display"}, {"Aborted", "could not connect"}, {{"DISPLAY", ":97"}}},
    {"WindowOnADisplayWhereNoServerAnswersWithFatalWarnings", {}, {}, cli::exitFailed, "", {},
     {"the window needs a graphical display"}, {"Aborted", "could not connect"},
     {{"DISPLAY", ":97"}, {"QT_FATAL_WARNINGS", "1"}}},
    {"WindowOnX11WithoutAServer", {}, {}, cli::exitFailed, "", {},
     {"the window needs a graphical display"}, {}, {{"QT_QPA_PLATFORM", "xcb"}}},
    // A platform that Qt lacks is no missing display: Qt's notes name it and what there is.
    {"WindowOnAPlatformQtLacks", {}, {}, cli::exitFailed, "", {},
     {"Could not find the Qt platform plugin \"nowhere\"", "Available platform plugins are:",
      "the window cannot start"}, {"the window needs a graphical display"},
     {{"QT_QPA_PLATFORM", "nowhere"}}},
    {"WindowOnAPlatformOptionQtLacks", {}, {"-platform", "nowhere"}, cli::exitFailed, "", {},
     {"Could not find the Qt platform plugin \"nowhere\"", "the window cannot start"},
     {"the window needs a graphical display"}},
    {"SheetWithoutItsFonts",
     {workedFrameFile(), {"empty.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n"}},
     {}, cli::exitFailed, "",
     {}, {"The sheet needs the fonts \"Liberation Sans\" (Debian package fonts-liberation) and",
          "fonts-noto-core"}, {}, {}, {},
     "FONTCONFIG_FILE=\"$PWD/empty.conf\" exec \"$STAVORA\" --sheet example.stavora -o out.pdf"},
    {"SheetOverItsOwnFrameFile", {workedFrameFile()}, {"--sheet", frameFile, "-o", "./" + frameFile},
     cli::exitFailed, "", {}, {"the sheet would replace the file it is made of"}},
    // A key the second file's header lacks is not applied, whatever the first file's rows held.
    {"SecondCsvFileTakesNothingOfTheFirst",
     {{"a.csv", "connectionCondition,jointA.rightBeam.inertia\noneUpperBeam,5000\n"},
      {"c.csv", "connectionCondition\noneUpperBeam\n"}},
     {"--calculate", "--format", "text", "a.csv", "c.csv"}, cli::exitCalculated, std::nullopt,
     {"a.csv, line 2\n  designColumn.length          1\n", "jointA.rightBeamStiffness    5000\n",
      "c.csv, line 2\n  designColumn.length          1\n  designColumn.inertia         0\n"
      "  jointA.g                     0\n  jointB.g                     0\n"
      "  jointA.rightBeamFactor       1\n  jointA.leftBeamFactor        1\n"
      "  jointB.rightBeamFactor       1\n  jointB.leftBeamFactor        1\n"
      "  jointA.rightBeamStiffness    0\n"}},
    {"WindowWithoutDisplay", {}, {}, cli::exitFailed, "", {},
     {"the window needs a graphical display", "xvfb-run -a stavora", "stavora --calculate"}, {"make"}},
};
// clang-format on

struct Ran {
    // -1 stands for a run that crashed or was killed. No case expects it, so such a run fails its
    // comparison whatever the program had printed.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs one case in a folder of its own: writes its files, sets up the environment, starts the
// program directly or through the shell, feeds it standard input and collects both outputs. It
// only gathers; comparing with the expected values is left to the test that calls it.
Ran runProgram(const RunCase& c)
{
    // A new folder for each run, deleted with its contents when this function returns. Files of
    // one case therefore cannot turn up in another, and the relative names in the arguments can be
    // the same everywhere.
    QTemporaryDir folder;
    for (const File& file : c.files) {
        // The QFile goes out of scope at the end of each turn, which flushes and closes it; the
        // program started further down finds the whole content on disk.
        QFile written(folder.filePath(file.name));
        // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, so it does not
        // compile in a function that returns a Ran.
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        // The size is passed along with the data, so zero bytes within the content are written
        // like any others.
        written.write(file.content.data(), static_cast<qint64>(file.content.size()));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The three variables that choose a display are taken out first, so that a run behaves the
    // same on a desktop and on a machine without one. What is left is the developer's own
    // environment, such as PATH.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Comes after the removal, so a case can set DISPLAY or QT_QPA_PLATFORM to a value of its own,
    // such as ":97", where no server is expected to answer.
    for (const auto& [name, value] : c.environment)
        environment.insert(name, value);
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessEnvironment(environment);
    // The path of the program for the cases with a shell line, which call it as "$STAVORA". The
    // quotes in those lines keep a path with spaces in one piece.
    environment.insert(QStringLiteral("STAVORA"), QStringLiteral(STAVORA_PROGRAM));
    // QProcess keeps its own copy of the environment, so STAVORA reaches the child only because
    // the environment is handed over after the insertion. Any further variable has to be inserted
    // above this call too.
    process.setProcessEnvironment(environment);
    // Without a shell line the arguments go to the program one by one with no shell in between, so
    // spaces, escape characters and names such as "-x.csv" arrive exactly as the table has them.
    // With a shell line the arguments of the case are not used.
    if (c.shell.empty())
        process.start(QStringLiteral(STAVORA_PROGRAM), c.arguments);
    else
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QString::fromStdString(c.shell)});
    // Runs for every case; most have an empty input. The cases that name "-" as their file get
    // their CSV or frame text through here.
    process.write(c.input.data(), static_cast<qint64>(c.input.size()));
    // Ends standard input once the bytes above have gone out. A program that reads "-" to its end
    // would otherwise wait for more until the time limit.
    process.closeWriteChannel();
    // While it waits, QProcess also takes in what the program prints, so a long output cannot fill
    // the pipe and block the run.
    if (!process.waitForFinished(fixtures::hangLimitMs)) {
        ADD_FAILURE() << "the program did not finish";
        // A hung program is ended, then waited for, so that it is gone before its folder is
        // deleted and its exit status can be read. The failure is already recorded; the function
        // goes on, and whatever was printed still appears in the report.
        process.kill();
        process.waitForFinished();
    }
    Ran ran;
    // The exit code has a meaning only after a normal exit. After a crash or a kill it might
    // happen to equal an expected status, so it is replaced by -1.
    ran.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput().toStdString();
    ran.err = process.readAllStandardError().toStdString();
    return ran;
}

// Holds no state: each case builds its own folder and process in runProgram. The class is there to
// tell GoogleTest the type of the table's rows.
class CommandLineRun : public ::testing::TestWithParam<RunCase> {};

// One body for the whole table. It uses EXPECT throughout, so a case with a wrong status still
// reports what is wrong with its output and its messages.
TEST_P(CommandLineRun, WritesAndExitsAsAUserExpects)
{
    const RunCase& c = GetParam();
    const Ran ran = runProgram(c);
    EXPECT_EQ(ran.exitCode, c.exitCode) << "standard error: " << ran.err;
    // A row with std::nullopt skips the comparison, while a row with "" enters it and demands an
    // empty output.
    if (c.out) {
        EXPECT_EQ(ran.out, *c.out);
    }
    // Each part has to occur somewhere in the output. The order of the parts and what stands
    // between them are not checked; a case that cares about position puts the neighbouring commas
    // or line breaks into the part itself.
    for (const std::string& part : c.outHas)
        EXPECT_NE(ran.out.find(part), std::string::npos)
            << "missing: " << part << "\nin: " << ran.out;
    for (const std::string& part : c.errHas)
        EXPECT_NE(ran.err.find(part), std::string::npos)
            << "missing: " << part << "\nin: " << ran.err;
    // The reverse check, for words that must not appear, for instance "passed through" when the
    // extra columns are an earlier run's output.
    for (const std::string& part : c.errLacks)
        EXPECT_EQ(ran.err.find(part), std::string::npos)
            << "unwanted: " << part << "\nin: " << ran.err;
    // Every failure says what went wrong, and only failures do, apart from passed-through columns.
    if (c.exitCode == cli::exitFailed) {
        // Looked for anywhere in the text and not just at its start, since Qt may print notes of
        // its own first. Cases that end with exitRejected are not held to this, as a rejected
        // frame is reported among the results.
        EXPECT_NE(ran.err.find("stavora: "), std::string::npos);
    }
}

// Makes a separate test of each row, so that one can be run or fail by itself. GoogleTest wants
// these names unique and made of letters, digits and underscores, which the names in the table
// have to respect.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRun, ::testing::ValuesIn(runCases), CaseName{});

// The help ends with every exit status in order and its meaning, in lines of 80 columns at most.
TEST(CommandLineHelp, EndsWithTheExitStatusesAndTheirMeanings)
{
    // Asks the library for the text directly, without starting the program; the Help case in the
    // table covers the printed form.
    const QString help = cli::helpText();
    const QString heading = QStringLiteral("\nExit status:\n");
    const qsizetype at = help.indexOf(heading);
    // An ASSERT, because the position is used below to cut the text: with -1 the comparison would
    // run on the wrong part of the help.
    ASSERT_NE(at, -1) << help.toStdString();
    std::string want;
    // Builds the expected ending from the same table the program has, as "status meaning " for
    // each entry. A status added to cli::exitStatuses is therefore demanded of the help without a
    // change here.
    for (const cli::ExitStatus& status : cli::exitStatuses)
        want += std::to_string(status.status) + " " + std::string(status.meaning) + " ";
    // Takes off the space after the last meaning, since simplified() below leaves none at the end.
    want.pop_back();
    // simplified() turns line breaks and indents into single spaces, so the help may wrap the
    // meanings as it likes. The comparison runs to the end of the help, so any text placed after
    // the exit statuses fails it.
    EXPECT_EQ(help.mid(at + heading.size()).simplified().toStdString(), want);
    for (const QString& line : help.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// The sheet's paper is the one of the user's LC_PAPER: Letter for a US setting, else A4.
TEST(CommandLineSheet, TakesThePaperOfTheLocale)
{
    // A locale setting and the page size as pdfinfo words it. The numbers are points of 1/72 inch:
    // Letter is 8.5 by 11 inches, so 8.5 × 72 = 612 and 11 × 72 = 792; A4 is 210 by 297 mm, which
    // rounds to 595 by 842.
    struct Paper {
        const char* setting;
        const char* size;
    };
    for (const Paper& paper :
         {Paper{"en_US.UTF-8", "612 x 792 pts (letter)"},
          Paper{"en_GB.UTF-8", "595 x 842 pts (A4)"}, Paper{"fa_IR.UTF-8", "595 x 842 pts (A4)"}}) {
        // Adds the locale setting to any failure in this turn of the loop; the three turns would
        // otherwise look alike in the report.
        SCOPED_TRACE(paper.setting);
        QTemporaryDir folder;
        const QString frame = folder.filePath(frameFile);
        QFile file(frame);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(workedFrameFile().content));
        // The file object lives until the end of the turn, so it is closed by hand; the program
        // has to find the whole frame when it starts below.
        file.close();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL would override LC_PAPER, so a machine that sets it would get the same paper in
        // all three turns.
        environment.remove(QStringLiteral("LC_ALL"));
        // A neutral LANG for the categories that are not set by themselves; LC_PAPER, set next,
        // takes precedence over it for the paper.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LC_PAPER"), QString::fromLatin1(paper.setting));
        process.setProcessEnvironment(environment);
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        process.start(QStringLiteral(STAVORA_PROGRAM),
                      {QStringLiteral("--sheet"), frame, QStringLiteral("-o"), pdf});
        ASSERT_TRUE(process.waitForFinished(fixtures::hangLimitMs));
        // Checked before pdfinfo runs, so that a sheet that was not made is reported as such and
        // not as a wrong paper size.
        ASSERT_EQ(process.exitCode(), cli::exitCalculated);
        QProcess info;
        // Reads the size back out of the finished PDF, which tests what a printer would get and
        // not what the program meant to set.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(fixtures::hangLimitMs));
        EXPECT_TRUE(info.readAllStandardOutput().contains(paper.size));
    }
}

// Runs `program --sheet frameFile -o output` in the folder with no display, as a user's
// terminal without one; its exit status, and its standard error in `err` when given.
int runSheetWithoutDisplay(const QString& program, const QString& folder, const QString& output,
                           std::string* err = nullptr)
{
    QProcess process;
    // The frame file is passed by its bare name, so it has to lie in this folder before the call.
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--sheet"), frameFile, QStringLiteral("-o"), output});
    // Records a failure and goes on, since a function that returns an int cannot hold an ASSERT.
    EXPECT_TRUE(process.waitForFinished(fixtures::hangLimitMs));
    if (err)
        *err = process.readAllStandardError().toStdString();
    return process.exitCode();
}

// --sheet writes a PDF, and replaces an earlier one only with a complete sheet.
TEST(CommandLineSheet, WritesThePdfOrLeavesTheOldOne)
{
    // One folder and one output path for all three runs, so that each later run meets the PDF of
    // the first.
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    // Writes the text over the frame file and makes the sheet from it. Truncating clears the
    // longer text of the run before; the file is closed before the program starts, so that the
    // program reads the new text in full.
    const auto run = [&](const std::string& frameText) {
        QFile frame(folder.filePath(frameFile));
        EXPECT_TRUE(frame.open(QIODevice::WriteOnly | QIODevice::Truncate));
        frame.write(frameText.data(), static_cast<qint64>(frameText.size()));
        frame.close();
        return runSheetWithoutDisplay(QStringLiteral(STAVORA_PROGRAM), folder.path(), output);
    };
    // Gives an empty array when the file cannot be opened. A run that deleted the old PDF
    // therefore fails the comparisons below just as one that changed it does.
    const auto contents = [&] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    EXPECT_EQ(run(workedFrameFile().content), cli::exitCalculated);
    const QByteArray sheet = contents();
    EXPECT_TRUE(sheet.startsWith("%PDF-")) << sheet.left(16).toStdString();
    // A PDF closes with %%EOF, perhaps followed by a line break, which trimmed() removes. Together
    // with the %PDF- at the start this shows a file written to its end.
    EXPECT_TRUE(sheet.trimmed().endsWith("%%EOF"));

    // Two ways to fail, with the first sheet in place: here a readable frame that the input check
    // rejects, then a JSON text that breaks off and cannot be read. The statuses differ, and after
    // each the file must still equal the first sheet byte for byte.
    EXPECT_EQ(run(R"({"format": "stavora-frame", "version": 1, "frame": {}})"), cli::exitRejected);
    EXPECT_EQ(contents(), sheet);
    EXPECT_EQ(run("{\"format\": \"stavora-frame\", "), cli::exitFailed);
    EXPECT_EQ(contents(), sheet);
}

// A sheet's PDF written into `folder` by the program run there with these arguments; the exit
// status and standard error beside it.
struct SheetRun {
    int exitCode = -1;
    QString err;
    // Empty when the run left no file behind, so tests check isEmpty() before they look into it.
    QByteArray pdf;
};

// Adds "-o out.pdf" to the arguments itself, so callers pass only --sheet, its files and other
// options. The PDF is returned as bytes and also stays in the folder, where the poppler tools can
// read it until the next run.
SheetRun runSheet(const QTemporaryDir& folder, const QStringList& arguments,
                  const std::vector<std::pair<QString, QString>>& environment = {})
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("DISPLAY"));
    variables.remove(QStringLiteral("QT_QPA_PLATFORM"));
    variables.remove(QStringLiteral("QT_HASH_SEED")); // each run hashes with a seed of its own
    // Added after the removals, so a caller's value stands even for a variable that was just taken
    // out.
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    process.setProcessEnvironment(variables);
    // Clears away the PDF of an earlier run in the same folder. Without this a run that wrote
    // nothing would return the old bytes and look like a success. When there is no such file,
    // nothing happens.
    QFile::remove(folder.filePath(QStringLiteral("out.pdf")));
    process.start(QStringLiteral(STAVORA_PROGRAM),
                  arguments + QStringList{QStringLiteral("-o"), QStringLiteral("out.pdf")});
    EXPECT_TRUE(process.waitForFinished(fixtures::hangLimitMs));
    SheetRun ran{process.exitCode(), QString::fromUtf8(process.readAllStandardError()), {}};
    QFile pdf(folder.filePath(QStringLiteral("out.pdf")));
    // No failure is recorded here if the file is not there, since a run may rightly end without a
    // sheet; the caller decides from the exit status and the empty bytes.
    if (pdf.open(QIODevice::ReadOnly))
        ran.pdf = pdf.readAll();
    return ran;
}

// The ASSERT in here leaves only this function. After a failed write the calling test goes on,
// already marked as failed, so its later failures may just follow from this one.
void writeInto(const QTemporaryDir& folder, const File& file)
{
    QFile written(folder.filePath(file.name));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(file.content.data(), static_cast<qint64>(file.content.size()));
}

// A program installed without its modules says that it cannot write the sheet and leaves the
// PDF there as it was.
TEST(CommandLineSheet, WithoutItsPdfModuleSaysSoAndLeavesTheOldPdf)
{
    // The program is copied alone into an empty folder, so what is normally installed beside it is
    // not there when it looks for its PDF module.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("stavora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAVORA_PROGRAM), program));
    writeInto(folder, workedFrameFile());
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    // Has to begin with %PDF-, because the program refuses to replace a file that is no PDF. With
    // other bytes the run would stop for that reason and say nothing about the module.
    const QByteArray old = "%PDF-1.4 an earlier sheet";
    QFile earlier(output);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write(old);
    earlier.close();

    std::string err;
    EXPECT_EQ(runSheetWithoutDisplay(program, folder.path(), output, &err), cli::exitFailed) << err;
    // Checks the start of the message alone; what follows the colon is the reason for the failed
    // loading, which can differ between systems.
    EXPECT_NE(err.find("stavora: The PDF module could not be loaded: "), std::string::npos) << err;
    QFile left(output);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    // The old bytes must be there unchanged, which shows that the program did not empty or replace
    // the output before it knew it could write the sheet.
    EXPECT_EQ(left.readAll(), old);
}

// One PDF of a frame file and a CSV file of frames: a page for each frame accepted, in order,
// numbered of all, each with its member mark; a rejected row gets no page and is named, and
// the exit status is --calculate's.
TEST(CommandLineSheet, WritesAPageForEveryAcceptedFrameOfItsFiles)
{
    QTemporaryDir folder;
    // The frame file carries its member mark within itself, while the CSV frames get theirs from
    // an added column; the test covers both ways.
    Frame filed = fixtures::workedExampleFrame();
    filed.document("member") = QStringLiteral("C3");
    writeInto(folder, {frameFile, fixtures::frameFileText(filed).toStdString()});
    // Adds a mark to a finished CSV row: it drops the line break at the end, then appends the cell
    // and a new line break, so "...,2400\n" becomes "...,2400,C4\n". It removes one character, so
    // the row must end in "\n" and not in CRLF.
    const auto row = [](const std::string& cells, const std::string& mark) {
        return cells.substr(0, cells.size() - 1) + "," + mark + "\n";
    };
    // The added column comes last, where the helper above puts each row's mark. "sheet.member" is
    // a heading the program knows, which sets the mark on the page.
    const std::vector<std::string> header =
        allFrameKeys() + std::vector<std::string>{"sheet.member"};
    writeInto(folder,
              {csv, joined(header) + row(joined(frameCells(fixtures::workedExampleFrame())), "C4") +
                        row(workedRowWith("jointA.lowerColumn.inertia", ""), "C5") +
                        row(joined(frameCells(fixtures::workedExampleFrame())), "C6")});
    const SheetRun ran = runSheet(folder, {QStringLiteral("--sheet"), frameFile, csv});
    // One rejected frame sets the status of the whole run, though the PDF is written with the
    // other three.
    EXPECT_EQ(ran.exitCode, cli::exitRejected) << ran.err.toStdString();
    EXPECT_TRUE(ran.err.contains(QStringLiteral("frames.csv:3: Error in input data..!")))
        << ran.err.toStdString();
    // Stops here when there is no PDF; otherwise the poppler calls below would fail and hide the
    // program's own message.
    ASSERT_FALSE(ran.pdf.isEmpty()) << ran.err.toStdString();

    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    const std::vector<fixtures::PdfWord> words = fixtures::pdfWords(STAVORA_PDFTOTEXT, path);
    // The order of the arguments and then of the rows: the frame file first, then the accepted CSV
    // frames. C5 is absent and leaves no gap in the page numbers.
    const char* const marks[] = {"C3", "C4", "C6"};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QStringList text;
        for (const fixtures::PdfWord& word : words) {
            if (word.page == page)
                text << word.text;
        }
        const QString all = text.join(u' ');
        // The total counts the accepted frames: four were read, one was rejected, so the pages say
        // 1, 2 and 3 of 3.
        EXPECT_TRUE(all.contains(QStringLiteral("page %1 of 3").arg(page))) << all.toStdString();
        // Finds the caption of the mark's field on this page. The whole word has to be "Member",
        // so a word that merely contains it does not match.
        const auto member = std::find_if(words.begin(), words.end(), [&](const auto& word) {
            return word.page == page && word.text == QStringLiteral("Member");
        });
        // Guards the dereference in the next line, as an iterator at the end points to no word.
        ASSERT_NE(member, words.end());
        const std::vector<fixtures::PdfWord> under = fixtures::wordsUnder(words, *member);
        ASSERT_FALSE(under.empty());
        // Pages count from 1 and the array from 0. Reading the mark under its caption proves that
        // it stands in its field, where a search through the page's text would accept it anywhere.
        EXPECT_EQ(under.front().text, QLatin1String(marks[page - 1]));
        EXPECT_TRUE(all.contains(QStringLiteral("K= 1.4"))) << all.toStdString();
    }
    // The loop looks at pages 1 to 3 only, so a fourth page, for the rejected row say, has to be
    // ruled out separately.
    EXPECT_TRUE(std::none_of(words.begin(), words.end(),
                             [](const fixtures::PdfWord& word) { return word.page > 3; }));
    // The document's information lists the marks of the pages in their order, again without the
    // rejected C5.
    const QString info = fixtures::popplerOutput(STAVORA_PDFINFO, {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Effective length factor K: C3, C4, C6")))
        << info.toStdString();
}

// With SOURCE_DATE_EPOCH set, runs make the same bytes, each with a hash seed of its own (Qt's
// order of fonts follows it); the date is that of the epoch, in the page and the information.
TEST(CommandLineSheet, MakesTheSameBytesForOneDate)
{
    QTemporaryDir folder;
    Frame filed = fixtures::workedExampleFrame();
    // Set so that the Author entry of the PDF has a known value to be compared with further down.
    filed.document("designedBy") = QStringLiteral("A. Engineer");
    writeInto(folder, {frameFile, fixtures::frameFileText(filed).toStdString()});
    const QString epoch = QStringLiteral("1798243200"); // 2026-12-26 00:00 UTC
    // The same frame, date and output name each time. What can still differ between runs is what
    // the program must keep out of the file, such as the order in which a hash is walked.
    const auto run = [&] {
        return runSheet(folder, {QStringLiteral("--sheet"), frameFile},
                        {{QStringLiteral("SOURCE_DATE_EPOCH"), epoch}});
    };
    // Three runs and not two, because two random hash seeds may by chance give the same order;
    // each further run makes it likelier that a dependence on the order shows.
    const SheetRun first = run();
    const SheetRun second = run();
    const SheetRun third = run();
    ASSERT_EQ(first.exitCode, cli::exitCalculated) << first.err.toStdString();
    ASSERT_FALSE(first.pdf.isEmpty());
    // Compared within EXPECT_TRUE, so that a difference gives one short line; EXPECT_EQ would
    // print the bytes of whole PDFs.
    EXPECT_TRUE(first.pdf == second.pdf && first.pdf == third.pdf) << "the runs' PDFs differ";
    // The file in the folder is the third run's, as runSheet removes the one before. The bytes
    // have just been compared, so it stands for all three.
    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    const QString info =
        fixtures::popplerOutput(STAVORA_PDFINFO, {QStringLiteral("-isodates"), path});
    // Different pdfinfo versions may write the UTC offset as Z or as +00, so the pattern takes
    // either; the date and the time of day are fixed by the epoch.
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("CreationDate: +2026-12-26T00:00:00(Z|\\+00)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author: +A. Engineer\\n"))))
        << info.toStdString();
    // The final "-" makes pdftotext write to standard output, where popplerOutput can read it.
    // This checks the date printed on the page, apart from the one in the information.
    EXPECT_TRUE(fixtures::popplerOutput(STAVORA_PDFTOTEXT, {path, QStringLiteral("-")})
                    .contains(QStringLiteral("made 2026-12-26")));
}

// JSON output: one object a frame, results nested along their keys, none for a rejected frame.
TEST(CommandLineJson, NestsTheWorkedExamplesResults)
{
    // A case outside the table, because its output has to be parsed and not searched. runProgram
    // uses the files and arguments; the test below compares the status itself.
    const RunCase c{"Json",
                    {{csv, workedCsv() + workedRowWith("jointA.lowerColumn.inertia", "")}},
                    {"--calculate", "--format", "json", csv},
                    cli::exitRejected};
    const Ran ran = runProgram(c);
    ASSERT_EQ(ran.exitCode, cli::exitRejected) << ran.err;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(ran.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << ran.out;
    const QJsonArray frames = document.array();
    // An ASSERT, since the elements are taken by index below. The rejected frame must have an
    // object of its own too, so two rows give two objects.
    ASSERT_EQ(frames.size(), 2);
    const QJsonObject first = frames[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(first.value(QStringLiteral("line")).toInt(), 2);
    const QJsonObject results = first.value(QStringLiteral("results")).toObject();
    // Follows each dotted key down through the nested objects: "jointA.g" takes results, then
    // "jointA", then "g", while "k" takes a single step.
    for (const auto& [key, text] : fixtures::workedExampleResults) {
        QJsonValue value = results;
        for (const QString& part : toQString(key).split(QLatin1Char('.')))
            value = value.toObject().value(part);
        // A step that is not found gives an undefined value, whose text is empty, so an absent
        // result fails here. A JSON number would give an empty text too: the results have to be
        // strings, which keeps them exactly as the calculation writes them.
        EXPECT_EQ(value.toString(), toQString(text)) << key;
    }
    const QJsonObject second = frames[1].toObject();
    EXPECT_EQ(second.value(QStringLiteral("status")).toString(), QStringLiteral("input error"));
    EXPECT_EQ(second.value(QStringLiteral("message")).toString().toStdString(), rule1);
    // toObject() gives an empty object for a value that is absent as well, so this accepts either
    // no "results" at all or an empty one.
    EXPECT_TRUE(second.value(QStringLiteral("results")).toObject().isEmpty());
}

// A full disk is not a success: the program says so and exits with 2.
TEST(CommandLineOutput, ReportsResultsItCouldNotWrite)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(csv));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(workedCsv()));
    file.close();
    QProcess process;
    // On Linux every write to this device fails as on a full disk. The program writes straight to
    // it and not into a pipe, so only standard error can be read afterwards.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(STAVORA_PROGRAM),
                  {QStringLiteral("--calculate"), file.fileName()});
    ASSERT_TRUE(process.waitForFinished(fixtures::hangLimitMs));
    // The frame itself is accepted, so the calculation alone would end with exitCalculated; the
    // failure can come only from the output.
    EXPECT_EQ(process.exitCode(), cli::exitFailed);
    EXPECT_TRUE(process.readAllStandardError().contains("stavora: cannot write the results"));
}

// ---- The parser in-process: Qt's own options and the table of the program's options

struct ParseCase {
    // A command line and what the parser must make of it. Fields that a row leaves out are still
    // compared for accepted lines: an omitted list must come back empty, and an omitted format
    // must be unset.
    std::string name;
    QStringList arguments;             // after the program's name
    std::optional<cli::Action> action; // empty when the line is refused
    // The files for the window or for --calculate. The file given to --sheet is kept apart from
    // them, so the rows with --sheet expect an empty list here.
    QStringList files = {};
    // The options handed on to Qt, in one spelling whatever was typed: a single dash, with the
    // value as an argument of its own. "--display=:1" is expected as "-display", ":1".
    QStringList qtArguments = {};
    // The Qt options that were taken out and not passed on, by name only: "-stylesheet a.qss"
    // leaves "-stylesheet" here, and "--style=fusion" leaves "-style". Their values must not end
    // up among the files.
    QStringList ignored = {};
    std::optional<cli::OutputFormat> format = std::nullopt;
};

void PrintTo(const ParseCase& row, std::ostream* out)
{
    *out << row.name;
}

using cli::Action;

// clang-format off
const ParseCase parseCases[] = {
    {"Window", {}, Action::Window},
    {"WindowWithFile", {"a.stavora"}, Action::Window, {"a.stavora"}},
    {"DisplayOptionsKept", {"-platform", "xcb", "--display=:1", "-platformpluginpath", "/p"}, Action::Window, {},
     {"-platform", "xcb", "-display", ":1", "-platformpluginpath", "/p"}},
    {"WindowChangingOptionsLeftOut", {"-reverse", "-stylesheet", "a.qss", "--style=fusion", "-qwindowgeometry", "9x9", "-platformtheme", "gtk3", "f.stavora"},
     Action::Window, {"f.stavora"}, {}, {"-reverse", "-stylesheet", "-style", "-qwindowgeometry", "-platformtheme"}},
    {"QtNamesAfterDoubleDashAreFiles", {"--calculate", "--", "-reverse"}, Action::Calculate, {"-reverse"}},
    {"CompactedShortOptions", {"-vh"}, Action::Help},
    {"FormatWithEquals", {"--calculate", "--format=csv", "a.csv"}, Action::Calculate, {"a.csv"}, {}, {}, cli::OutputFormat::Csv},
    {"FormatAsSeparateValue", {"a.stavora", "--format", "json", "--calculate"}, Action::Calculate, {"a.stavora"}, {}, {}, cli::OutputFormat::Json},
    {"SheetWithOutput", {"--sheet", "a.stavora", "-o", "a.pdf"}, Action::Sheet},
    {"SheetWithoutOutput", {"--sheet", "a.stavora"}, std::nullopt},
    {"OutputWithoutSheet", {"--calculate", "a.csv", "--output", "a.pdf"}, std::nullopt},
    {"SheetAndCalculate", {"--calculate", "a.csv", "--sheet", "a.stavora", "-o", "a.pdf"}, std::nullopt},
    {"ReverseTakesNoValue", {"-reverse=1"}, std::nullopt},
    {"OptionWhereTheSheetsFileBelongs", {"--sheet", "--strict", "a.csv", "-o", "a.pdf"}, std::nullopt},
    {"OptionWhereTheOutputBelongs", {"--sheet", "a.csv", "-o", "--strict"}, std::nullopt},
    {"FileNamedLikeAnOption", {"--sheet", "./--strict", "-o", "a.pdf"}, Action::Sheet},
};
// clang-format on

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

// Checks the parser as a function, without starting a process, so it can look at each part of the
// request where a run shows only its effects.
TEST_P(CommandLineParse, TakesQtsOptionsOutAndReadsTheRest)
{
    const ParseCase& c = GetParam();
    // The first argument is the program's name, as in argv, and is not taken for a file; the rows
    // of the table leave it out.
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine(QStringList{QStringLiteral("stavora")} + c.arguments);
    // A refused line must give a reason and no request. The wording is checked by the cases that
    // run the program. The return keeps the code below from reading an action and a request that
    // are not there.
    if (!c.action) {
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_FALSE(parsed.error.isEmpty());
        return;
    }
    // Ends the test with the parser's message when a line was refused against expectation, before
    // the request is used.
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.request->action, *c.action);
    EXPECT_EQ(parsed.request->files, c.files);
    EXPECT_EQ(parsed.request->qtArguments, c.qtArguments);
    EXPECT_EQ(parsed.request->ignoredQtOptions, c.ignored);
    EXPECT_EQ(parsed.request->format, c.format);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, ::testing::ValuesIn(parseCases), CaseName{});

// The table compares neither the sheet's frame file nor its output, so this test does. Its command
// line joins the output with "=", beside the "-o" followed by a separate value that the table has.
TEST(CommandLineParse, KeepsTheSheetsFiles)
{
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine({QStringLiteral("stavora"), QStringLiteral("--sheet"),
                               QStringLiteral("c1.stavora"), QStringLiteral("--output=c1.pdf")});
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.request->sheetFrame, QStringLiteral("c1.stavora"));
    EXPECT_EQ(parsed.request->sheetOutput, QStringLiteral("c1.pdf"));
}

} // namespace
} // namespace stavora
