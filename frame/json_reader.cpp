/*
 * Reads a byte text as one strict JSON value, or stops at the first fault it meets and tells its
 * kind, its place and what was expected there. A Parser first checks the whole text for UTF-8,
 * then descends through value(), object() and list(), which call one another for nested values and
 * share the position m_at. A reader that succeeds leaves m_at just past what it read; one that
 * fails has filled m_fault, and its caller must return at once so that nothing overwrites the
 * fault. Two stacks follow the descent: m_open bounds the depth and tells what was left open when
 * the text ends, and m_path names the place of a repeated key.
 */
#include "frame/json_reader.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace stavora {
namespace {

// Lends tr() to code that has no QObject. The translation context is this struct's name, so the
// "JsonReader" given to QT_TRANSLATE_NOOP below has to match it.
struct JsonReader {
    Q_DECLARE_TR_FUNCTIONS(JsonReader)
};

// The first byte that does not belong to well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), with whether the text merely ends inside a character.
struct Utf8Fault {
    // Where the faulty character starts, even if it is a later byte of it that is wrong.
    qsizetype offset = -1; // -1: all of the text is UTF-8
    bool cutShort = false;
};

Utf8Fault findUtf8Fault(QByteArrayView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // The range allowed for the second byte. Some lead bytes narrow it below; third and fourth
        // bytes always take 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte under 0xA0 would be an overlong form, and after 0xED one
            // over 0x9F would be a surrogate: ED A0 80 would spell U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte under 0x90 would be overlong; after 0xF4 one over 0x8F
            // would lie past U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // A continuation byte with no lead (0x80 to 0xBF), a lead that could only be overlong
            // (0xC0, 0xC1), or one too high (0xF5 and up).
            return {i, false};
        }
        for (int k = 1; k < length; ++k) {
            // The bytes present are judged before the end is noticed: E2 82 at the end is cut
            // short, but E0 80 at the end is plainly wrong, since 0x80 is below 0xA0.
            if (i + k >= size)
                return {i, true};
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return {i, false};
        }
        i += length;
    }
    return {};
}

// UTF-8 as UTF-16, a byte-order mark at its start kept as the character it is in a text.
QString decodeUtf8(QByteArrayView bytes)
{
    // text() decodes each run of bytes with a new decoder, so without this flag a U+FEFF at the
    // start of any run, not just of the file, would be dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Takes both cases of the letters; -1 marks a character that is no hex digit, which text() turns
// into a fault.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A text as a message quotes it: at most 40 characters.
QString shortened(const QString& text)
{
    constexpr qsizetype shown = 40;
    return text.size() > shown ? text.left(shown) + QStringLiteral("...") : text;
}

// "\n" for a control character JSON has a short escape for, "\u0001" for the others.
QString escapeFor(char c)
{
    switch (c) {
    case '\b':
        return QStringLiteral("\\b");
    case '\t':
        return QStringLiteral("\\t");
    case '\n':
        return QStringLiteral("\\n");
    case '\f':
        return QStringLiteral("\\f");
    case '\r':
        return QStringLiteral("\\r");
    default:
        return QStringLiteral("\\u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
    }
}

// Only marked for translation here. Each use passes it through JsonReader::tr(), so it is
// translated when a fault is reported and not when the program starts.
const char* const valueExpected =
    QT_TRANSLATE_NOOP("JsonReader", "a value: a text in double quotes, a number, true, false, "
                                    "null, an object or a list");

// One pass over the text, building Qt's values as it goes; the first fault ends it.
class Parser {
public:
    // The view does not own its bytes, so they must outlive the parser.
    explicit Parser(QByteArrayView text) : m_text(text) {}

    // Good for one call per parser, as the position and the stacks are not set back.
    std::optional<QJsonValue> document();
    // Filled once document() has returned nothing. Not const, so that the caller can move the
    // strings out.
    JsonFault& fault() { return m_fault; }

private:
    // An object or list not yet closed, or the value at the top.
    struct Open {
        char bracket; // '{', '[', or 0 for the value at the top
        qsizetype offset;
    };

    // One step from the top down to the value being read, for naming a key.
    struct Step {
        QString key;
        qsizetype index = -1; // a list's element, when not a key
    };

    // A key with its value, held back until the object closes so that the members can be inserted
    // in sorted order. The offset lets a repeated key's message point to the first one.
    struct Member {
        QString key;
        QJsonValue value;
        qsizetype offset; // of the key's opening quote
    };

    bool atEnd() const { return m_at >= m_text.size(); }
    // Needs a byte to be there: check atEnd() first.
    char current() const { return m_text[m_at]; }
    void skipBlanks();

    bool value(QJsonValue* out);
    bool open();
    bool object(QJsonValue* out);
    bool list(QJsonValue* out);
    bool text(QString* out);
    bool number(QJsonValue* out);
    bool literal(QJsonValue* out);
    // Returns false in every case, having set the fault.
    bool unknownValue();

    // Returns true when the key is a repeat and the fault is set, the reverse of the readers
    // above.
    bool repeatedKey(const std::vector<Member>& members, QHash<QString, qsizetype>& seen,
                     const QString& key, qsizetype offset);

    // Returns false, so that a reader can report a fault and leave in one return statement.
    bool fail(JsonFaultKind kind, qsizetype offset, const QString& problem,
              const QString& expected);
    bool malformed(qsizetype offset, const QString& problem, const QString& expected)
    {
        return fail(JsonFaultKind::Malformed, offset, problem, expected);
    }
    bool cutShort();
    bool cutInsideText(qsizetype opened);

    // What stands at the current byte, where a token of the kind named by problem belongs.
    QString found(const QString& problem) const;
    QString character(qsizetype offset) const;
    QString keyPath(const QString& key) const;

    QByteArrayView m_text;
    // The next byte to read. It moves only forward; looking ahead is done on slices of m_text.
    qsizetype m_at = 0;
    // The value at the top lies at the bottom of this stack, with one entry above it for each
    // bracket not yet closed.
    std::vector<Open> m_open;
    // Popped only after a value was read well. A fault ends the parse, so what is then left on
    // either stack does no harm.
    std::vector<Step> m_path;
    JsonFault m_fault;
};

void Parser::skipBlanks()
{
    while (!atEnd() && isJsonBlank(current()))
        ++m_at;
}

bool Parser::fail(JsonFaultKind kind, qsizetype offset, const QString& problem,
                  const QString& expected)
{
    // The line and column are counted here, from the start of the text, so that reading a
    // well-formed text costs no counting.
    m_fault = {kind, offset, jsonPlace(m_text, offset), problem, expected};
    return false;
}

// The text ends inside the innermost object or list still open, or inside the value at the top.
bool Parser::cutShort()
{
    const qsizetype end = m_text.size();
    // document() pushes the value at the top before any reader runs, so the stack has an entry
    // during the descent; the fallback keeps back() from being called on an empty one.
    const Open innermost = m_open.empty() ? Open{0, 0} : m_open.back();
    const QString opened = describePlace(jsonPlace(m_text, innermost.offset));
    switch (innermost.bracket) {
    case '[':
        return fail(JsonFaultKind::CutShort, end,
                    JsonReader::tr("the file ends before the list opened at %1 is closed (is it "
                                   "cut short?)")
                        .arg(opened),
                    JsonReader::tr("the rest of the list and its ]"));
    case '{':
        return fail(JsonFaultKind::CutShort, end,
                    JsonReader::tr("the file ends before the object opened at %1 is closed (is "
                                   "it cut short?)")
                        .arg(opened),
                    JsonReader::tr("the rest of the object and its }"));
    // A value at the top that is no object or list, such as a text of just "tr" or "-". The same
    // cut inside a list is told as the list not being closed.
    default:
        return fail(JsonFaultKind::CutShort, end,
                    JsonReader::tr("the file ends inside the value begun at %1 (is it cut short?)")
                        .arg(opened),
                    JsonReader::tr("the rest of the value"));
    }
}

bool Parser::cutInsideText(qsizetype opened)
{
    return fail(JsonFaultKind::CutShort, m_text.size(),
                JsonReader::tr("the file ends inside the text begun at %1 (is it cut short?)")
                    .arg(describePlace(jsonPlace(m_text, opened))),
                JsonReader::tr("the text's closing \" and the rest of the file"));
}

// One character of the text, which is UTF-8 throughout.
QString Parser::character(qsizetype offset) const
{
    const auto lead = static_cast<unsigned char>(m_text[offset]);
    // The lead byte alone gives the length, which holds because document() has checked the UTF-8
    // and offset is at a character's start.
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return decodeUtf8(m_text.sliced(offset, std::min(length, m_text.size() - offset)));
}

QString Parser::found(const QString& problem) const
{
    // Mistakes common in hand-written JSON get a message of their own; for anything else the
    // caller's wording stands. Must not be called at the end of the text.
    const char c = current();
    if (c == '/' && m_at + 1 < m_text.size() &&
        (m_text[m_at + 1] == '/' || m_text[m_at + 1] == '*'))
        return JsonReader::tr("a comment, which JSON does not allow");
    if (c == '\'')
        return JsonReader::tr("a text in single quotes");
    return problem;
}

QString Parser::keyPath(const QString& key) const
{
    QString path;
    // Indexes attach directly and keys take a dot, except at the start: the key "b" in the third
    // element of the list under "a" becomes a[2].b.
    for (const Step& step : m_path) {
        if (step.index >= 0)
            path += QStringLiteral("[%1]").arg(step.index);
        else
            path += (path.isEmpty() ? QString() : QStringLiteral(".")) + step.key;
    }
    return path + (path.isEmpty() ? QString() : QStringLiteral(".")) + key;
}

std::optional<QJsonValue> Parser::document()
{
    // Done before any parsing, because text() and character() rely on valid UTF-8. A bad byte near
    // the end is thus reported even if a syntax fault comes before it.
    if (const Utf8Fault bad = findUtf8Fault(m_text); bad.offset >= 0) {
        if (bad.cutShort)
            fail(JsonFaultKind::CutShort, bad.offset,
                 JsonReader::tr("the file ends inside a character (is it cut short?)"),
                 JsonReader::tr("text in UTF-8"));
        else
            malformed(bad.offset,
                      JsonReader::tr("the byte 0x%1 is not UTF-8")
                          .arg(QString::number(static_cast<unsigned char>(m_text[bad.offset]), 16)
                                   .toUpper()),
                      JsonReader::tr("text in UTF-8"));
        return std::nullopt;
    }
    skipBlanks();
    // A text of nothing but blanks counts as empty too.
    if (atEnd()) {
        fail(JsonFaultKind::Empty, m_at, JsonReader::tr("the file is empty"),
             JsonReader::tr(valueExpected));
        return std::nullopt;
    }
    // Offset of the first byte that is not blank, so that cutShort() can tell where the value at
    // the top began.
    m_open.push_back({0, m_at});
    QJsonValue result;
    if (!value(&result))
        return std::nullopt;
    skipBlanks();
    // One value was read; after it only blanks may stand. The readers stop at the first byte that
    // is not theirs, so "12x" is read as 12 and the x is reported here.
    if (!atEnd()) {
        if (result.isObject())
            malformed(m_at, JsonReader::tr("more follows the file's object"),
                      JsonReader::tr("nothing after the closing } of the file's object"));
        else if (result.isArray())
            malformed(m_at, JsonReader::tr("more follows the file's list"),
                      JsonReader::tr("nothing after the closing ] of the file's list"));
        else
            malformed(m_at, JsonReader::tr("more follows the file's value"),
                      JsonReader::tr("nothing after the file's value"));
        return std::nullopt;
    }
    return result;
}

// At a value's first byte, past any blanks.
bool Parser::value(QJsonValue* out)
{
    // Reached when the text stops where a value is due, such as after a colon or after a list's
    // comma.
    if (atEnd())
        return cutShort();
    const char c = current();
    if (c == '{')
        return object(out);
    if (c == '[')
        return list(out);
    if (c == '"') {
        QString string;
        if (!text(&string))
            return false;
        *out = string;
        return true;
    }
    if (c == '-' || isDigit(c))
        return number(out);
    if (c == 't' || c == 'f' || c == 'n')
        return literal(out);
    return unknownValue();
}

// Also reached from literal(), for a word that begins like true, false or null but is none of
// them.
bool Parser::unknownValue()
{
    const QByteArrayView rest = m_text.sliced(m_at);
    QString problem = JsonReader::tr("no JSON value begins here");
    if (rest.startsWith("NaN") || rest.startsWith("Infinity"))
        problem = JsonReader::tr("%1, which JSON has no number for")
                      .arg(QString::fromLatin1(rest.startsWith("NaN") ? "NaN" : "Infinity"));
    else if (current() == '+' || current() == '.')
        problem = JsonReader::tr("a number beginning with %1").arg(QLatin1Char(current()));
    // found() may still replace the problem, if a comment or a single quote stands here.
    return malformed(m_at, found(problem), JsonReader::tr(valueExpected));
}

// At an object's or a list's opening bracket: past it and the blanks after it, unless the text
// ends there or that nests too deeply.
bool Parser::open()
{
    // The value at the top is open too.
    if (m_open.size() > static_cast<std::size_t>(maxJsonDepth))
        return malformed(
            m_at, JsonReader::tr("objects and lists nested more than %1 deep").arg(maxJsonDepth),
            JsonReader::tr("objects and lists nested at most %1 deep").arg(maxJsonDepth));
    m_open.push_back({current(), m_at});
    ++m_at;
    skipBlanks();
    // On true there is a byte to look at, so object() and list() may test for the closing bracket
    // straight away.
    return !atEnd() || cutShort();
}

bool Parser::object(QJsonValue* out)
{
    if (!open())
        return false;
    std::vector<Member> members;
    QHash<QString, qsizetype> seen; // for larger objects: each key's first place
    if (current() != '}') {
        // Tells the first key from later ones: } may stand in place of the first key, but not
        // after a comma.
        bool afterComma = false;
        while (true) {
            if (atEnd())
                return cutShort();
            if (current() != '"') {
                if (afterComma && current() == '}')
                    return malformed(m_at, JsonReader::tr("a comma with no key after it"),
                                     JsonReader::tr("a key in double quotes after the comma"));
                return malformed(m_at, found(JsonReader::tr("no key begins here")),
                                 afterComma
                                     ? JsonReader::tr("a key in double quotes after the comma")
                                     : JsonReader::tr("a key in double quotes, or } to end the "
                                                      "object"));
            }
            const qsizetype keyAt = m_at;
            QString key;
            if (!text(&key))
                return false;
            // Checked before the value is read, and before the key goes onto m_path, since
            // keyPath() adds the key to the path of the enclosing object itself.
            if (repeatedKey(members, seen, key, keyAt))
                return false;
            skipBlanks();
            if (atEnd())
                return cutShort();
            if (current() != ':')
                return malformed(m_at, found(JsonReader::tr("a key without its colon")),
                                 JsonReader::tr("a colon after the key"));
            ++m_at;
            skipBlanks();
            QJsonValue member;
            // A copy of the key, as the original is moved into members below. The index stays -1,
            // which marks the step as a key.
            m_path.push_back({key});
            if (!value(&member))
                return false;
            m_path.pop_back();
            members.push_back({std::move(key), std::move(member), keyAt});
            skipBlanks();
            if (atEnd())
                return cutShort();
            if (current() == '}')
                break;
            if (current() != ',')
                return malformed(m_at,
                                 found(current() == '"'
                                           ? JsonReader::tr("a key without a comma before it")
                                           : JsonReader::tr("the object goes on wrongly")),
                                 JsonReader::tr("a comma and the next key, or } to end the "
                                                "object"));
            ++m_at;
            skipBlanks();
            afterComma = true;
        }
    }
    // Both the empty object and the loop's break arrive with the closing brace as the current
    // byte.
    ++m_at;
    m_open.pop_back();

    // In the order of Qt's objects, so that each insertion lands at the end.
    std::vector<std::size_t> order(members.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts positions and not the members themselves: keys "b", "a" give the order 1, 0.
    // repeatedKey() has ruled out equal keys, so it does not matter that std::sort is not stable.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return members[a].key < members[b].key; });
    QJsonObject result;
    for (const std::size_t i : order)
        result.insert(members[i].key, members[i].value);
    *out = result;
    return true;
}

bool Parser::repeatedKey(const std::vector<Member>& members, QHash<QString, qsizetype>& seen,
                         const QString& key, qsizetype offset)
{
    // A few keys are compared one by one; past them each key's first place is looked up.
    constexpr std::size_t compared = 8;
    std::optional<qsizetype> first;
    if (members.size() < compared) {
        for (const Member& member : members) {
            if (member.key == key)
                first = member.offset;
        }
    } else {
        // Filled once, when the ninth key arrives and eight members are held. From then on each
        // new key is added as it is checked, so the table stays complete.
        if (seen.isEmpty()) {
            for (const Member& member : members)
                seen.insert(member.key, member.offset);
        }
        if (const auto found = seen.constFind(key); found != seen.cend())
            first = *found;
        else
            seen.insert(key, offset);
    }
    if (!first)
        return false;
    // malformed() returns false, and this method says true for a repeat.
    return !malformed(offset,
                      JsonReader::tr("the key \"%1\" given a second time (first at %2)")
                          .arg(shortened(keyPath(key)), describePlace(jsonPlace(m_text, *first))),
                      JsonReader::tr("each key at most once in an object"));
}

bool Parser::list(QJsonValue* out)
{
    if (!open())
        return false;
    QJsonArray result;
    if (current() != ']') {
        while (true) {
            if (atEnd())
                return cutShort();
            // An empty list never enters the loop, so a ] here follows a comma, as in [1,].
            if (current() == ']' && !result.isEmpty())
                return malformed(m_at, JsonReader::tr("a comma with no value after it"),
                                 JsonReader::tr("a value after the comma"));
            QJsonValue element;
            // The number of elements read so far is the index of the one about to be read, counted
            // from 0.
            m_path.push_back({{}, result.size()});
            if (!value(&element))
                return false;
            m_path.pop_back();
            result.append(element);
            skipBlanks();
            if (atEnd())
                return cutShort();
            if (current() == ']')
                break;
            if (current() != ',') {
                const char c = current();
                // Picks the wording only: [1 2] is told as a missing comma, [1 : 2] as a list that
                // goes on wrongly.
                const bool valueFollows = c == '"' || c == '{' || c == '[' || c == '-' ||
                                          isDigit(c) || c == 't' || c == 'f' || c == 'n';
                return malformed(m_at,
                                 found(valueFollows ? JsonReader::tr("two values without a comma")
                                                    : JsonReader::tr("the list goes on wrongly")),
                                 JsonReader::tr("a comma and the next value, or ] to end the "
                                                "list"));
            }
            ++m_at;
            skipBlanks();
        }
    }
    ++m_at;
    m_open.pop_back();
    *out = result;
    return true;
}

// At the opening quote; ends past the closing one.
bool Parser::text(QString* out)
{
    const qsizetype opened = m_at;
    ++m_at;
    // Plain bytes are decoded a whole run at a time. A run ends at a quote or a backslash, both
    // ASCII, so it never splits a UTF-8 character.
    qsizetype run = m_at; // the start of the bytes not yet taken
    const auto takeRun = [&] {
        if (m_at > run)
            out->append(decodeUtf8(m_text.sliced(run, m_at - run)));
    };
    while (true) {
        if (atEnd())
            return cutInsideText(opened);
        const char c = current();
        if (c == '"') {
            takeRun();
            ++m_at;
            return true;
        }
        // char may be signed; without the cast, the bytes of characters past ASCII would be
        // negative and pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            if (c == '\n' || c == '\r')
                return malformed(m_at,
                                 JsonReader::tr("a line break inside a text (is its closing \" "
                                                "missing?)"),
                                 JsonReader::tr("the text's closing \", or \\n for a line break "
                                                "in it"));
            return malformed(m_at,
                             JsonReader::tr("the control character U+%1 unescaped in a text")
                                 .arg(QString::number(c, 16).rightJustified(4, u'0').toUpper()),
                             JsonReader::tr("the character escaped, as %1").arg(escapeFor(c)));
        }
        if (c != '\\') {
            ++m_at;
            continue;
        }
        takeRun();
        // Faults in an escape are placed at its backslash, not at the byte where reading stopped.
        const qsizetype escape = m_at;
        ++m_at;
        if (atEnd())
            return cutInsideText(opened);
        const char e = current();
        ++m_at;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            out->append(QLatin1Char(e));
            break;
        case 'b':
            out->append(u'\b');
            break;
        case 'f':
            out->append(u'\f');
            break;
        case 'n':
            out->append(u'\n');
            break;
        case 'r':
            out->append(u'\r');
            break;
        case 't':
            out->append(u'\t');
            break;
        case 'u': {
            // Each digit shifts the earlier ones up by four bits: 00e9 goes 0, 0, 14, 14 * 16 + 9
            // = 233. Four digits fill the 16 bits exactly, so nothing overflows.
            char16_t unit = 0;
            for (int k = 0; k < 4; ++k) {
                if (atEnd())
                    return cutInsideText(opened);
                const int digit = hexValue(current());
                if (digit < 0)
                    return malformed(escape, JsonReader::tr("a \\u escape without four hex digits"),
                                     JsonReader::tr("four hex digits after \\u, such as \\u00e9"));
                unit = static_cast<char16_t>(unit * 16 + digit);
                ++m_at;
            }
            // A lone surrogate stays the one unit it is: what was written reads back.
            out->append(QChar(unit));
            break;
        }
        default:
            // m_at is already past the character's first byte, so that byte is one back.
            // character() takes all its bytes, so the message shows it whole even past ASCII.
            return malformed(
                escape,
                JsonReader::tr("the unknown escape \\%1 in a text").arg(character(m_at - 1)),
                JsonReader::tr("an escape such as \\n, \\\" or \\u00e9"));
        }
        // The next run starts after the escape, whose result is already in out.
        run = m_at;
    }
}

// At a number's first byte: a minus sign or a digit.
bool Parser::number(QJsonValue* out)
{
    const qsizetype start = m_at;
    const auto digits = [&] {
        while (!atEnd() && isDigit(current()))
            ++m_at;
    };
    const QString malformedNumber = JsonReader::tr("a malformed number");
    // A number may end with the text, but not before its digits do.
    const auto needDigit = [&](const QString& expected) {
        if (atEnd())
            return cutShort();
        if (isDigit(current()))
            return true;
        return malformed(start, found(malformedNumber), expected);
    };
    bool whole = true; // no exponent, and no fraction other than zeros
    if (current() == '-') {
        ++m_at;
        // Comes before needDigit(), which would call this just a malformed number.
        if (!atEnd() && m_text.sliced(m_at).startsWith("Infinity"))
            return malformed(start, JsonReader::tr("-Infinity, which JSON has no number for"),
                             JsonReader::tr(valueExpected));
        if (!needDigit(JsonReader::tr("digits after the minus sign")))
            return false;
    }
    if (current() == '0') {
        ++m_at;
        // A zero must stand alone before the point or exponent: 012 is refused, 0.12 goes on.
        if (!atEnd() && isDigit(current()))
            return malformed(start, JsonReader::tr("a number with a leading zero"),
                             JsonReader::tr("a number without leading zeros, such as 12 or 0.12"));
    } else {
        digits();
    }
    if (!atEnd() && current() == '.') {
        ++m_at;
        if (!needDigit(JsonReader::tr("digits after the decimal point")))
            return false;
        while (!atEnd() && isDigit(current())) {
            // One digit other than zero makes it a fraction for good: 12.00 stays whole, 12.50
            // does not.
            whole = whole && current() == '0';
            ++m_at;
        }
    }
    if (!atEnd() && (current() == 'e' || current() == 'E')) {
        whole = false;
        ++m_at;
        if (!atEnd() && (current() == '+' || current() == '-'))
            ++m_at;
        if (!needDigit(JsonReader::tr("digits in the exponent")))
            return false;
        digits();
    }

    // As Qt's reader keeps numbers: whole ones a 64-bit integer holds as integers.
    const QByteArrayView written = m_text.sliced(start, m_at - start);
    bool ok = false;
    if (whole) {
        // Read directly, since a double would lose digits: 9223372036854775807 would round up to 2
        // to the 63rd. This fails for 12.00, because of the point, and for integers too large, and
        // both go on to the double.
        const qlonglong integer = written.toLongLong(&ok);
        if (ok) {
            *out = QJsonValue(static_cast<qint64>(integer));
            return true;
        }
    }
    const double number = written.toDouble(&ok);
    if (!ok)
        return malformed(start, JsonReader::tr("a number beyond the range of numbers"),
                         JsonReader::tr("a number within the range of numbers"));
    // The range must be checked before the cast, which is undefined for a double that does not
    // fit. The upper bound is excluded because the largest 64-bit integer is one less. So 1e3 and
    // 12.00 become the integers 1000 and 12, while 9223372036854775808 stays a double.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (number >= -twoTo63 && number < twoTo63 && number == std::trunc(number))
        *out = QJsonValue(static_cast<qint64>(number));
    else
        *out = QJsonValue(number);
    return true;
}

bool Parser::literal(QJsonValue* out)
{
    struct Word {
        QByteArrayView text;
        QJsonValue value;
    };
    const Word words[] = {{"true", true}, {"false", false}, {"null", QJsonValue::Null}};
    const QByteArrayView rest = m_text.sliced(m_at);
    for (const Word& word : words) {
        // Only the start is compared: "trueish" gives true here, and the caller then faults on the
        // "ish".
        if (rest.startsWith(word.text)) {
            m_at += word.text.size();
            *out = word.value;
            return true;
        }
        // The text ends partway through the word, as with "tr". With "tr]" this does not match,
        // and the loop ends in unknownValue().
        if (word.text.startsWith(rest))
            return cutShort();
    }
    return unknownValue();
}

} // namespace

JsonPlace jsonPlace(QByteArrayView text, qsizetype offset)
{
    // An offset at the very end is allowed, as faults of a text cut short are placed there.
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    JsonPlace place;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++place.line;
            // Columns count characters, not bytes: a continuation byte, 10xxxxxx in binary, adds
            // nothing, so an é of two bytes moves the column by one.
            place.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

QString describePlace(JsonPlace place)
{
    return JsonReader::tr("line %1, column %2").arg(place.line).arg(place.column);
}

// The fault may be null if the caller does not want it. It is written only when no value is
// returned, so after a success it still holds what it held before.
std::optional<QJsonValue> readStrictJson(QByteArrayView text, JsonFault* fault)
{
    Parser parser(text);
    std::optional<QJsonValue> value = parser.document();
    if (!value && fault)
        *fault = std::move(parser.fault());
    return value;
}

} // namespace stavora
