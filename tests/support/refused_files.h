/*
 * Builds in memory the byte strings that reading a frame file should refuse, each paired with
 * fragments to look for in the message. Small helpers assemble the longer inputs: one wraps
 * members in a valid opening, one makes an overlong text, one works out a column. The list is put
 * together on the first call to refusedFiles() and shared from then on. Limits on size, depth and
 * text length come from the frame headers, so those inputs move with them, while many columns are
 * written out as numbers and depend on the exact spacing of the opening.
 */
#pragma once

#include "frame/frame_file.h"
#include "frame/json_reader.h"

#include <QByteArray>

#include <ostream>
#include <string>
#include <vector>

// Frame files that must be refused, each with what its message names: the place and what was
// expected there. Shared by the reader's tests and the window's.
namespace stavora::fixtures {

// Rows fill this aggregate by position. Three neighbouring fields share one type, so swapping two
// of them still compiles and only changes what a row claims. A new field belongs at the end with a
// default, or the rows would shift.
struct RefusedFile {
    // Points at a string literal, so it needs no owner. CaseName in printers.h reads a member of
    // this name; GoogleTest accepts such names only when they are unique and made of ASCII
    // letters, digits and underscores.
    const char* name;
    // Bytes rather than a QString, because some rows hold invalid UTF-8, such as a lone 0xff,
    // which a decoded text could not carry. A row built from a plain literal ends at the first
    // zero byte.
    QByteArray bytes;
    // A key is given by its full dotted path, even though the file nests it. Lines and columns
    // count from 1, and a row that stops early inside an object or text names the position just
    // after its last character: CutInsideALiteral ends at column 74 and expects 75.
    // PastTheSizeLimit uses a third form, "byte" and a number.
    QByteArray place;     // "line 2, column 12" or "key \"frame.yieldStress\""
    // Being a part, it may stop early: ControlNameAsKey asks only for "one of jointA", while
    // UnknownJoint spells out the whole list for the same level. A new frame key therefore means
    // editing the rows that spell lists out.
    QByteArray expected;  // part of what the message says was expected
    // The default lets a row stop after four values. Rows give it where place and expectation
    // alone would not tell the cause, as when a repeated key must also name where it was first
    // given.
    QByteArray problem{}; // part of what the message says was found there, where it matters
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedFile. The name is enough to find the row, and the bytes of PastTheSizeLimit would swamp
// the output.
inline void PrintTo(const RefusedFile& row, std::ostream* out)
{
    *out << row.name;
}

// A frame file's opening with the given members of "frame" and, before them, of the top level.
inline QByteArray frameFile(const char* frameMembers, const char* topMembers = "")
{
    // Top-level members must end with a comma and a space, since "frame" follows directly; frame
    // members must not end with a comma. The fixed opening is 42 characters long, so top-level
    // members begin at column 43, and with none given the frame's brace is at column 52 and its
    // members begin at column 53. Changing a space here moves the columns written in the rows.
    // Both arguments are copied, so a row may pass constData() of a temporary.
    return QByteArray(R"({"format": "stavora-frame", "version": 1, )") + topMembers +
           R"("frame": {)" + frameMembers + "}}";
}

inline QByteArray longText(qsizetype characters)
{
    // One byte for each character, so the count holds in bytes and in characters alike. Callers
    // pass maxFieldTextLength + 1, the shortest text that is too long.
    return QByteArray(characters, 'x');
}

// "line 1, column 42" for the character after the first bytes given.
inline QByteArray columnAfter(const QByteArray& before)
{
    // Decoding first makes the count one of UTF-16 units, not bytes. The line is fixed at 1, so
    // the bytes given must hold no line break. In NestedTooDeeply the opening takes 39 characters
    // and maxJsonDepth - 1 brackets follow, which gives column 39 + maxJsonDepth: the outer object
    // is already one level, so the last bracket is the first one too deep.
    return "line 1, column " + QByteArray::number(QString::fromUtf8(before).size() + 1);
}

// PastTheSizeLimit shows how a row isolates its cause: 41 bytes of JSON are followed by
// maxFrameFileBytes spaces, which JSON allows after a value, so size is what remains to refuse.
// The expected place is still the first byte over the limit, not the end of the file.
inline const std::vector<RefusedFile>& refusedFiles()
{
    // To work out a column in a row made by frameFile, count on from column 53: in
    // NumberBeyondRange the key, colon and space take 15 characters, so the value stands at 68. In
    // RawControlCharacter the literal is split after \x01 because a C++ hex escape takes in every
    // hex digit that follows, and the two zeros would become part of it.
    static const std::vector<RefusedFile> rows{
        // Keys
        {"UnknownTopLevelKey", frameFile("", R"("colour": "red", )"), R"(key "colour")",
         "one of format, version, frame, title, note, project, job, member, designedBy, checkedBy, "
         "revision, results, writtenBy"},
        {"UnknownFrameKey", frameFile(R"("jointA": {"rightBeam": {"lenght": "600"}})"),
         R"(key "frame.jointA.rightBeam.lenght")",
         "one of length, inertia, plasticModulus, farEndCondition"},
        {"UnknownJoint", frameFile(R"("jointC": {})"), R"(key "frame.jointC")",
         "one of jointA, jointB, yieldStress, baseCondition, connectionCondition, "
         "jointCalculation"},
        {"ControlNameAsKey", frameFile(R"("Text1": "600")"), R"(key "frame.Text1")",
         "one of jointA"},
        {"KeyInOnePiece", frameFile(R"("jointA.rightBeam.length": "600")"),
         R"(key "frame.jointA.rightBeam.length")",
         R"(nested objects along the key's path, {"jointA": {"rightBeam": {"length": ...}}})"},
        // A state the window cannot reach: a column foot disables oneLowerBeam.
        {"OneLowerBeamAtAColumnFoot",
         frameFile(R"("baseCondition": "fixed", "connectionCondition": "oneLowerBeam")"),
         R"(key "frame.connectionCondition")", "choices that the window can make together"},
        // Types
        {"TextIsTrue", frameFile(R"("yieldStress": true)"), R"(key "frame.yieldStress")",
         "a text (a number is taken as its text)"},
        {"TextIsAList", frameFile(R"("yieldStress": [2400])"), R"(key "frame.yieldStress")",
         "a text"},
        {"TextIsNull", frameFile(R"("jointB": {"lowerColumn": {"inertia": null}})"),
         R"(key "frame.jointB.lowerColumn.inertia")", "a text"},
        {"MemberIsAText", frameFile(R"("jointA": {"leftBeam": "600"})"),
         R"(key "frame.jointA.leftBeam")", "an object of the keys under jointA.leftBeam"},
        {"FrameIsAList", QByteArray(R"({"format": "stavora-frame", "version": 1, "frame": []})"),
         R"(key "frame")", "an object of frame keys"},
        {"CheckBoxIsAnUnknownText", frameFile(R"("jointCalculation": "maybe")"),
         R"(key "frame.jointCalculation")", "true or false"},
        {"CheckBoxIsANumber", frameFile(R"("jointCalculation": 1)"),
         R"(key "frame.jointCalculation")", "true or false"},
        {"ChoiceIsANumber", frameFile(R"("baseCondition": 1)"), R"(key "frame.baseCondition")",
         "one of continuous, simple, fixed"},
        {"TitleIsAnObject", frameFile("", R"("title": {"mark": "C3"}, )"), R"(key "title")",
         "a text"},
        // Choice values
        {"ChoiceOfAnotherGroup", frameFile(R"("baseCondition": "combined")"),
         R"(key "frame.baseCondition")",
         "one of continuous, simple, fixed, or the window's caption"},
        {"UnknownFramingVariant", frameFile(R"("connectionCondition": "twoUpperBeams")"),
         R"(key "frame.connectionCondition")",
         "one of oneUpperBeam, removeLastColumn, oneLowerBeam, combined, none"},
        {"FarEndNamedLikeAVariant",
         frameFile(R"("jointB": {"leftBeam": {"farEndCondition": "none"}})"),
         R"(key "frame.jointB.leftBeam.farEndCondition")", "one of continuous, simple, fixed"},
        // Lengths
        {"TextLongerThanAField",
         frameFile(QByteArray(R"("yieldStress": ")" + longText(maxFieldTextLength + 1) + "\"")
                       .constData()),
         R"(key "frame.yieldStress")", "at most 32767 characters"},
        {"NoteLongerThanAField",
         frameFile(
             "",
             QByteArray(R"("note": ")" + longText(maxFieldTextLength + 1) + "\", ").constData()),
         R"(key "note")", "at most 32767 characters"},
        {"PastTheSizeLimit",
         QByteArray(R"({"format": "stavora-frame", "version": 1})") +
             QByteArray(maxFrameFileBytes, ' '),
         "byte " + QByteArray::number(maxFrameFileBytes + 1),
         "at most " + QByteArray::number(maxFrameFileBytes) + " bytes",
         "past " + QByteArray::number(maxFrameFileMebibytes) + " MiB"},
        // Format and version
        {"FormatMissing", QByteArray(R"({"version": 1, "frame": {}})"), R"(key "format")",
         R"("format": "stavora-frame")"},
        {"AnotherFormat", QByteArray(R"({"format": "stavora-sheet", "version": 1})"),
         R"(key "format")", R"("format": "stavora-frame")"},
        {"FormatIsANumber", QByteArray(R"({"format": 1, "version": 1})"), R"(key "format")",
         R"("format": "stavora-frame")"},
        {"NewerVersion", QByteArray(R"({"format": "stavora-frame", "version": 2})"),
         R"(key "version")", "version 1, the one Stavora"},
        {"VersionNotWhole", QByteArray(R"({"format": "stavora-frame", "version": 1.5})"),
         R"(key "version")", "a whole number from 1"},
        {"VersionAsText", QByteArray(R"({"format": "stavora-frame", "version": "1"})"),
         R"(key "version")", "a whole number from 1"},
        // Encoding
        {"InvalidUtf8Byte",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1,\n"
                    " \"title\": \"C\xff\"}"),
         "line 2, column 13", "text in UTF-8"},
        {"Utf8Surrogate",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, "
                    "\"note\": \"\xed\xa0\x80\"}"),
         "line 1, column 52", "text in UTF-8"},
        {"Utf8Overlong", QByteArray("{\"format\": \"stavora-\xc0\xaf\"}"), "line 1, column 21",
         "text in UTF-8"},
        {"Latin1Text",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, "
                    "\"title\": \"St\xfctze\"}"),
         "line 1, column 55", "text in UTF-8"},
        // Cut short
        {"CutInsideACharacter",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, \"title\": \"\xc3"),
         "line 1, column 53", "text in UTF-8"},
        {"CutInsideAnObject",
         QByteArray("{\"format\": \"stavora-frame\",\n \"version\": 1,\n \"frame\": {\n"
                    "  \"jointA\": {\"rightBeam\": {\"length\": \"600\"}"),
         "line 4, column 44", "the rest of the object and its }"},
        {"CutInsideAText",
         QByteArray("{\"format\": \"stavora-frame\",\n \"version\": 1,\n \"title\": \"C"),
         "line 3, column 13", "the text's closing \""},
        {"CutInsideALiteral",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, \"frame\": "
                    "{\"jointCalculation\": tr"),
         "line 1, column 75", "the rest of the object and its }"},
        {"CutInsideAnEscape",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, \"title\": \"\\u00"),
         "line 1, column 57", "the text's closing \"", "the text begun at line 1, column 52"},
        {"CutAfterAMinusSign",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1, \"frame\": "
                    "{\"yieldStress\": -"),
         "line 1, column 69", "the rest of the object and its }",
         "the object opened at line 1, column 52"},
        {"CutAfterAComma", QByteArray("{\"format\": \"stavora-frame\",\n"), "line 2, column 1",
         "the rest of the object and its }"},
        {"Empty", QByteArray(), "line 1, column 1", "a frame file's JSON object"},
        {"OnlyAByteOrderMark", QByteArray("\xef\xbb\xbf\n"), "line 2, column 1",
         "a frame file's JSON object"},
        // Malformed
        {"TrailingComma", QByteArray("{\"format\": \"stavora-frame\",\n \"version\": 1,\n}"),
         "line 3, column 1", "a key in double quotes after the comma"},
        {"MissingComma", QByteArray("{\"format\": \"stavora-frame\"\n \"version\": 1}"),
         "line 2, column 2", "a comma and the next key, or } to end the object"},
        {"SomethingAfterTheObject",
         QByteArray("{\"format\": \"stavora-frame\", \"version\": 1}\n{}"), "line 2, column 1",
         "nothing after the closing }"},
        {"NumberBeyondRange", frameFile(R"("yieldStress": 1e999)"), "line 1, column 68",
         "a number within the range of numbers"},
        // Strict JSON
        {"RepeatedTopLevelKey",
         QByteArray(R"({"format": "stavora-frame", "version": 2, "version": 1})"),
         "line 1, column 43", "each key at most once in an object",
         R"(the key "version" given a second time (first at line 1, column 29))"},
        {"RepeatedFrameKey",
         frameFile("\"jointA\": {\"rightBeam\": {\"length\": \"600\"}},\n"
                   "           \"jointA\": {\"leftBeam\": {}}"),
         "line 2, column 12", "each key at most once in an object",
         R"(the key "frame.jointA" given a second time (first at line 1, column 53))"},
        {"RepeatedKeyDeepInside",
         frameFile(R"("jointA": {"rightBeam": {"length": "600", "length": "640"}})"),
         "line 1, column 95", "each key at most once",
         R"("frame.jointA.rightBeam.length" given a second time (first at line 1, column 78))"},
        {"RepeatedKeyNeverRead", frameFile("", R"("writtenBy": {"name": "a", "name": "b"}, )"),
         "line 1, column 70", "each key at most once", R"("writtenBy.name")"},
        {"UnknownEscape", frameFile("", R"("title": "\x41", )"), "line 1, column 53",
         R"(an escape such as \n, \" or \u00e9)", R"(the unknown escape \x)"},
        {"ShortUnicodeEscape", frameFile(R"("yieldStress": "\u12")"), "line 1, column 69",
         R"(four hex digits after \u)"},
        {"RawControlCharacter",
         frameFile("\"yieldStress\": \"6\x01"
                   "00\""),
         "line 1, column 70", R"(the character escaped, as \u0001)", "U+0001"},
        {"RawLineBreakInText", frameFile("", "\"title\": \"C3\n\", "), "line 1, column 55",
         R"(the text's closing ", or \n for a line break)"},
        {"LeadingZero", frameFile(R"("yieldStress": 0600)"), "line 1, column 68",
         "a number without leading zeros"},
        {"PointWithoutDigits", frameFile(R"("yieldStress": 1.)"), "line 1, column 68",
         "digits after the decimal point"},
        {"NotANumber", frameFile(R"("yieldStress": NaN)"), "line 1, column 68",
         "a value: a text in double quotes", "NaN"},
        {"TrailingCommaInAList", frameFile("", R"("writtenBy": [1, 2,], )"), "line 1, column 62",
         "a value after the comma"},
        {"LineComment", QByteArray("// column C3\n{\"format\": \"stavora-frame\"}"),
         "line 1, column 1", "a value: a text in double quotes", "a comment"},
        {"BlockComment", QByteArray(R"({"format": "stavora-frame", /* v1 */ "version": 1})"),
         "line 1, column 29", "a key in double quotes after the comma", "a comment"},
        {"SingleQuotes", QByteArray("{'format': 'stavora-frame'}"), "line 1, column 2",
         "a key in double quotes", "single quotes"},
        {"NestedTooDeeply",
         QByteArray(R"({"format": "stavora-frame", "results": )") + QByteArray(maxJsonDepth, '[') +
             QByteArray(maxJsonDepth, ']') + "}",
         columnAfter(QByteArray(R"({"format": "stavora-frame", "results": )") +
                     QByteArray(maxJsonDepth - 1, '[')),
         "objects and lists nested at most " + QByteArray::number(maxJsonDepth) + " deep"},
        {"TopLevelText", QByteArray("\"x\""), "line 1, column 1", "an object",
         R"(the file holds the text "x")"},
        {"TopLevelNull", QByteArray("\n null"), "line 2, column 2", "an object",
         "the file holds null"},
        {"TopLevelNumber", QByteArray("5"), "line 1, column 1", "an object",
         "the file holds the number 5"},
        {"TopLevelEmptyList", QByteArray("[]"), "line 1, column 1", "an object",
         "the file holds a list"},
        {"TopLevelList", QByteArray("  [{\"format\": \"stavora-frame\", \"version\": 1}]"),
         "line 1, column 3", "an object", "the file holds a list"},
        {"NotJsonAtAll", QByteArray("Text1=600\nText2=8356\n"), "line 1, column 1",
         "a value: a text in double quotes"},
    };
    // The vector is static, so the reference, and pointers to its rows, stay valid after the call.
    // It is const because its users share the one list.
    return rows;
}

} // namespace stavora::fixtures
