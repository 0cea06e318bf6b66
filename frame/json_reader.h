#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <optional>

// JSON text read exactly as RFC 8259 defines it, each refusal with its place and reason.
namespace stavora {

// Objects and lists nest at most this deep; a frame file needs four levels.
inline constexpr int maxJsonDepth = 64;

// A place in a text: lines and columns from 1, columns counting characters.
struct JsonPlace {
    qsizetype line = 1;
    qsizetype column = 1;

    bool operator==(const JsonPlace&) const = default;
};

// The place of a byte offset into UTF-8 text.
JsonPlace jsonPlace(QByteArrayView text, qsizetype offset);

// "line 3, column 14"
QString describePlace(JsonPlace place);

// The blanks JSON allows between its tokens: space, tab, line feed and carriage return.
constexpr bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

enum class JsonFaultKind {
    Empty,     // nothing but blanks
    CutShort,  // the text ends before its value does
    Malformed, // something stands where it may not
};

// Why a text was refused: where, what was found there and what belongs there instead.
struct JsonFault {
    JsonFaultKind kind = JsonFaultKind::Malformed;
    qsizetype offset = 0; // bytes into the text
    JsonPlace place;
    QString problem;  // "a comma with no key after it"
    QString expected; // "a key in double quotes after the comma"
};

// The value that UTF-8 text holds, or nothing and the first fault. Refused: bytes that are not
// UTF-8, comments, trailing commas, single quotes, NaN, leading zeros, escapes JSON does not
// define, raw control characters U+0000-U+001F in a text, numbers beyond a double's range, a
// key given twice in one object, nesting deeper than maxJsonDepth and anything after the
// value. An escaped lone surrogate ("\ud800") is kept as that one UTF-16 unit. A whole number
// that a 64-bit integer holds is kept as an integer, as Qt's reader keeps it.
std::optional<QJsonValue> readStrictJson(QByteArrayView text, JsonFault* fault);

} // namespace stavora
