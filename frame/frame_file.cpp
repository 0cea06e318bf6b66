/*
 * Turns frame files into a FrameDocument and frames back into frame files, both as JSON. Reading
 * goes from loadFrameDocument, which fetches the bytes, to readFrameDocument, which parses them,
 * and on to readRoot, which checks the format and sends the values through readKey into one
 * FramePatch. The first thing that cannot be accepted travels back up as a Refusal, becomes one
 * message in the caller's FileError, and no document is returned. Writing nests the dotted frame
 * keys into objects, adds the calculated results and gives bytes that saveFrameDocument stores.
 * Reading skips those results, so they never feed back into a frame.
 */
#include "frame/frame_file.h"

#include "frame/native_file.h"

#include "frame/json_reader.h"
#include "frame/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <vector>

namespace stavora {
namespace {

// Holds no data: it only gives the free functions here one translation context, reached as
// FrameFile::tr.
struct FrameFile {
    Q_DECLARE_TR_FUNCTIONS(FrameFile)
};

// What was wrong where: the place in the file, what was found there and what was expected.
struct Refusal {
    // Either a key, from keyPlace, or a position in the bytes, for input that fails before there
    // are keys to name.
    QString place;
    QString problem;
    QString expected;
};

using Outcome = std::optional<Refusal>; // empty when all went well

// The caller may pass a null error when it needs no message; the refusal itself is still told by
// the empty return value.
void refuse(const QString& fileName, const Refusal& refusal, FileError* error)
{
    if (error) {
        // The four texts go into one arg call, which replaces the markers in a single pass. With
        // chained calls, a "%3" in a file name or in a text quoted from the file would be taken
        // for a marker.
        error->message = FrameFile::tr("%1: %2: %3; expected %4.")
                             .arg(fileName, refusal.place, refusal.problem, refusal.expected);
    }
}

constexpr QByteArrayView utf8ByteOrderMark = "\xEF\xBB\xBF";

QString keyPlace(const QString& path)
{
    return FrameFile::tr("key \"%1\"").arg(path);
}

// A JSON number as the text a field holds: whole numbers in all their digits, others in the
// shortest form that reads back as the same number, plain from 1e-6 up to 1e21 and with an
// exponent beyond, as JavaScript writes numbers.
QString numberText(const QJsonValue& value)
{
    // A number held as a 64-bit integer must not pass through double, which rounds whole numbers
    // beyond 2^53: 9007199254740993 would come out as 9007199254740992.
    if (value.toVariant().userType() == QMetaType::LongLong)
        return QString::number(value.toInteger());
    const double number = value.toDouble();
    const double size = std::fabs(number);
    // Negative zero compares equal too, so it gives "0" and not "-0".
    if (size == 0.0)
        return QStringLiteral("0");
    if (size >= 1e-6 && size < 1e21)
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    // Qt pads the exponent to two digits, so 1e-7 arrives as "1e-07". With the 'e' at index 1,
    // digits is 3, the zero there is removed and "1e-7" is left. The loop bound keeps at least one
    // exponent digit.
    QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
    const qsizetype exponent = text.indexOf(u'e');
    if (exponent >= 0) {
        qsizetype digits = exponent + 2; // after the exponent's sign
        while (digits + 1 < text.size() && text[digits] == u'0')
            text.remove(digits, 1);
    }
    return text;
}

// A value as a message shows what was found.
QString describe(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return FrameFile::tr("null");
    case QJsonValue::Bool:
        return value.toBool() ? FrameFile::tr("true") : FrameFile::tr("false");
    case QJsonValue::Double:
        return FrameFile::tr("the number %1").arg(numberText(value));
    case QJsonValue::String: {
        // Long texts are cut to their first 40 characters, so that a message stays readable
        // whatever the file holds.
        constexpr qsizetype shown = 40;
        const QString text = value.toString();
        return FrameFile::tr("the text \"%1\"")
            .arg(text.size() > shown ? text.left(shown) + QStringLiteral("...") : text);
    }
    case QJsonValue::Array:
        return FrameFile::tr("a list");
    case QJsonValue::Object:
        return FrameFile::tr("an object");
    case QJsonValue::Undefined:
        break;
    }
    // Reached only for an undefined value. The switch has no default, so a compiler can point out
    // a type that is not handled.
    return FrameFile::tr("nothing");
}

QString foundText(const QJsonValue& value)
{
    return FrameFile::tr("found %1").arg(describe(value));
}

// A text where a field's text, a title or a note belongs: a text, or a number's text.
Outcome readText(const QJsonValue& value, const QString& path, QString* text)
{
    // Numbers return here, before the length check below, which applies to JSON strings only.
    if (value.isDouble()) {
        *text = numberText(value);
        return std::nullopt;
    }
    if (!value.isString())
        return Refusal{keyPlace(path), foundText(value),
                       FrameFile::tr("a text (a number is taken as its text)")};
    *text = value.toString();
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // as two towards the limit.
    if (text->size() > maxFieldTextLength)
        return Refusal{
            keyPlace(path), FrameFile::tr("a text of %1 characters").arg(text->size()),
            FrameFile::tr("at most %1 characters, what a field holds").arg(maxFieldTextLength)};
    return std::nullopt;
}

// "one of continuous, simple, fixed" for a choice key, "true or false" for the check box.
QString expectedValues(const FrameKey& key)
{
    if (key.kind == KeyKind::CheckBox)
        return FrameFile::tr("true or false");
    QStringList list;
    for (const ChoiceButton& row : choiceButtons(key))
        list << toQString(row.name);
    return FrameFile::tr("one of %1, or the window's caption").arg(list.join(QStringLiteral(", ")));
}

// A key's value from the file into the patch.
Outcome readKey(const FrameKey& key, const QJsonValue& value, const QString& path,
                FramePatch& patch)
{
    // Text and document keys finish inside the switch, as does a check box given a JSON boolean.
    // Choices, and a check box given anything else, go on to the lookup by name below it.
    switch (key.kind) {
    case KeyKind::Text:
    case KeyKind::Document: {
        QString text;
        if (Outcome refused = readText(value, path, &text))
            return refused;
        // This has to be a reference: it picks the entry in the patch itself, and a copy would
        // leave the patch unchanged.
        auto& slot =
            key.kind == KeyKind::Text ? patch.texts[keySlot(key)] : patch.documents[keySlot(key)];
        slot = text;
        return std::nullopt;
    }
    case KeyKind::CheckBox:
        if (value.isBool()) {
            patch.jointCalculation = value.toBool();
            return std::nullopt;
        }
        break;
    case KeyKind::Choice:
        break;
    }
    if (!value.isString())
        return Refusal{keyPlace(path), foundText(value), expectedValues(key)};
    const std::optional<std::string_view> name = choiceValueNamed(key, value.toString());
    // A name that was found can still be turned down by setChoice, and both cases give the same
    // refusal. The order matters, since name may be dereferenced only once it is known to hold a
    // value.
    if (!name || !patch.setChoice(key, *name))
        return Refusal{keyPlace(path), FrameFile::tr("unknown value \"%1\"").arg(value.toString()),
                       expectedValues(key)};
    return std::nullopt;
}

// The keys under "frame", with their names as the file's nested objects spell them.
struct Leaf {
    QString key;
    // Points into the frameKeys table and is never owned here.
    const FrameKey* row;
};

const std::vector<Leaf>& frameLeaves()
{
    // Built once, on the first call, and not changed afterwards, so the Leaf pointers that lookUp
    // hands out stay valid.
    static const std::vector<Leaf> leaves = [] {
        std::vector<Leaf> all;
        for (const FrameKey& row : frameKeys) {
            if (row.kind != KeyKind::Document)
                all.push_back({toQString(row.key), &row});
        }
        return all;
    }();
    return leaves;
}

// Serves both as the top-level name of the frame object and as the first step of the paths shown
// in messages.
const QString framePart = QStringLiteral("frame");

// {"jointA": {"rightBeam": {"length": ...}}} for the key "jointA.rightBeam.length".
QString nestedExample(const QString& key)
{
    const QStringList parts = key.split(u'.');
    QString example = QStringLiteral("...");
    // Wraps from the innermost part outwards: for "jointA.rightBeam.length", "..." becomes
    // {"length": ...}, then that is put under "rightBeam", then under "jointA".
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        example = QStringLiteral("{\"%1\": %2}").arg(parts[i], example);
    return example;
}

// What a name stands for under the frame: a key's value, an object along keys' paths, or
// neither.
struct Member {
    const Leaf* leaf = nullptr;
    bool inner = false;
};

Member lookUp(const QString& key)
{
    Member found;
    for (const Leaf& row : frameLeaves()) {
        if (row.key == key)
            found.leaf = &row;
        // The dot right after the key is what makes it a whole step: "jointA" leads to
        // "jointA.rightBeam.length", while "joint" does not, although the text starts with it. The
        // size comparison comes first and keeps the index within the row's key.
        found.inner = found.inner || (row.key.size() > key.size() && row.key.startsWith(key) &&
                                      row.key[key.size()] == u'.');
    }
    return found;
}

Refusal unknownMember(const QString& below, const QString& name, const QString& path)
{
    // A dotted name that would lead somewhere if nested gets its own message. For
    // {"jointA.rightBeam.length": 5} directly under the frame, the refusal shows the nested form
    // in place of a list of names.
    if (name.contains(u'.')) {
        const Member whole = lookUp(below + name);
        if (whole.leaf || whole.inner)
            return {
                keyPlace(path), FrameFile::tr("the key \"%1\" is written in one piece").arg(name),
                FrameFile::tr("nested objects along the key's path, %1").arg(nestedExample(name))};
    }
    QStringList known;
    for (const Leaf& row : frameLeaves()) {
        if (!row.key.startsWith(below))
            continue;
        // Takes only the next step below the current level: with below as "jointA.", the key
        // "jointA.rightBeam.length" gives "rightBeam". Several keys share such a step, hence the
        // check for duplicates. At the top below is empty, so each leaf counts.
        const QString next = row.key.mid(below.size()).section(u'.', 0, 0);
        if (!known.contains(next))
            known << next;
    }
    return {keyPlace(path), FrameFile::tr("unknown key \"%1\"").arg(name),
            FrameFile::tr("one of %1").arg(known.join(QStringLiteral(", ")))};
}

// One level of the frame's nested objects; prefix is the frame key path down to it.
Outcome readFrameObject(const QJsonObject& object, const QString& prefix, FramePatch& patch)
{
    const QString below = prefix.isEmpty() ? QString() : prefix + u'.';
    // QJsonObject iterates in key order, so with several faults the one reported is the first by
    // name, not by position in the file. Members read before it are already in the patch, which
    // readFrameDocument then drops.
    for (auto member = object.begin(); member != object.end(); ++member) {
        const QString key = below + member.key();
        const QString path = framePart + u'.' + key;
        // A name holding a dot is never a step along a path, whatever the dots would spell.
        const Member found = member.key().contains(u'.') ? Member{} : lookUp(key);
        if (found.leaf) {
            if (Outcome refused = readKey(*found.leaf->row, member.value(), path, patch))
                return refused;
        } else if (found.inner) {
            if (!member.value().isObject())
                return Refusal{keyPlace(path), foundText(member.value()),
                               FrameFile::tr("an object of the keys under %1").arg(key)};
            // Recursion goes on only while the path is a beginning of some frame key, so its depth
            // is bounded by the longest key and not by the file's nesting.
            if (Outcome refused = readFrameObject(member.value().toObject(), key, patch))
                return refused;
        } else {
            return unknownMember(below, member.key(), path);
        }
    }
    return std::nullopt;
}

// Reading and writing share these names, so a changed one changes what is written and what is
// accepted together; files saved earlier would then be refused.
const QString formatPart = QStringLiteral("format");
const QString versionPart = QStringLiteral("version");
const QString resultsPart = QStringLiteral("results");
const QString writtenByPart = QStringLiteral("writtenBy");

// The document's texts stand at the top of the file, beside the frame.
const FrameKey* documentKey(const QString& name)
{
    const QByteArray key = name.toUtf8();
    const FrameKey* row =
        findFrameKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    // Frame keys of other kinds count as unknown at the top level, because they belong inside the
    // frame object.
    return row && row->kind == KeyKind::Document ? row : nullptr;
}

QStringList topLevelParts()
{
    QStringList parts{formatPart, versionPart, framePart};
    for (const FrameKey& row : frameKeys) {
        if (row.kind == KeyKind::Document)
            parts << toQString(row.key);
    }
    return parts << resultsPart << writtenByPart;
}

Outcome readFormat(const QJsonObject& root)
{
    const QString name = toQString(frameFormatName);
    const QString expected =
        FrameFile::tr("\"format\": \"%1\" at the top of a frame file").arg(name);
    // readRoot runs these checks before it looks at other members, so a JSON file of another kind
    // is refused for its format and not for some unknown key.
    if (!root.contains(formatPart))
        return Refusal{keyPlace(formatPart),
                       FrameFile::tr("the key is missing, so this is no Stavora frame file"),
                       expected};
    const QJsonValue format = root.value(formatPart);
    if (format.toString() != name || !format.isString())
        return Refusal{keyPlace(formatPart), foundText(format), expected};

    // A file that gives no version is read as the first one, which it can only be.
    if (!root.contains(versionPart))
        return std::nullopt;
    const QString version = FrameFile::tr("\"version\": %1").arg(frameFormatVersion);
    const QJsonValue given = root.value(versionPart);
    const double number = given.toDouble();
    // Refuses 0, negative numbers, fractions such as 1.5 (its floor is 1) and "1" written as a
    // text. The comparison with the current version below can then rely on a whole number.
    if (!given.isDouble() || number < 1 || number != std::floor(number))
        return Refusal{keyPlace(versionPart), foundText(given),
                       FrameFile::tr("a whole number from 1, %1").arg(version)};
    if (number > frameFormatVersion)
        return Refusal{keyPlace(versionPart),
                       FrameFile::tr("version %1 of the format is from a newer Stavora")
                           .arg(numberText(given)),
                       FrameFile::tr("version %1, the one Stavora %2 reads")
                           .arg(frameFormatVersion)
                           .arg(toQString(programVersion))};
    return std::nullopt;
}

Outcome readRoot(const QJsonObject& root, FrameDocument& document)
{
    if (Outcome refused = readFormat(root))
        return refused;
    for (auto member = root.begin(); member != root.end(); ++member) {
        const QString& key = member.key();
        if (key == formatPart || key == versionPart || key == resultsPart || key == writtenByPart)
            continue; // the results and the writer are for a human reader only
        // The document's texts go into the same patch as the frame's keys, by the same readKey;
        // their path is the bare name, without the frame prefix.
        if (const FrameKey* row = documentKey(key)) {
            if (Outcome refused = readKey(*row, member.value(), key, document.frame))
                return refused;
        } else if (key == framePart) {
            if (!member.value().isObject())
                return Refusal{keyPlace(framePart), foundText(member.value()),
                               FrameFile::tr("an object of frame keys")};
            if (Outcome refused = readFrameObject(member.value().toObject(), {}, document.frame))
                return refused;
        } else {
            return Refusal{
                keyPlace(key), FrameFile::tr("unknown key \"%1\"").arg(key),
                FrameFile::tr("one of %1").arg(topLevelParts().join(QStringLiteral(", ")))};
        }
    }
    // Choices can only be judged together, so this waits until the members have been read.
    // Checking inside the loop would make the outcome depend on the order of keys.
    if (const QString why = unreachableChoices(document.frame); !why.isEmpty())
        return Refusal{keyPlace(framePart + QStringLiteral(".connectionCondition")), why,
                       FrameFile::tr("choices that the window can make together")};
    return std::nullopt;
}

// Sets the value at a dotted path, making the objects along it.
void insertAt(QJsonObject& object, QStringView path, const QJsonValue& value)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) {
        object.insert(path, value);
        return;
    }
    const QStringView head = path.first(dot);
    // toObject gives a copy, or an empty object when nothing is there yet, so the changed copy
    // must be put back under head. A plain value already standing at head would be replaced; hence
    // no key may also be the path to another.
    QJsonObject inner = object.value(head).toObject();
    insertAt(inner, path.sliced(dot + 1), value);
    object.insert(head, inner);
}

void insertAt(QJsonObject& object, std::string_view path, const QJsonValue& value)
{
    // The view refers to a temporary string, which lives until the end of this statement and so
    // outlasts the call.
    insertAt(object, QStringView(toQString(path)), value);
}

} // namespace

std::optional<FrameDocument> readFrameDocument(const QByteArray& bytes, const QString& fileName,
                                               FileError* error)
{
    // Comes before parsing, so an oversized input costs no JSON work. The place named is the first
    // byte past the limit.
    if (bytes.size() > maxFrameFileBytes) {
        refuse(fileName,
               {FrameFile::tr("byte %1").arg(maxFrameFileBytes + 1),
                FrameFile::tr("the file goes on past %1 MiB").arg(maxFrameFileMebibytes),
                FrameFile::tr("at most %1 bytes in a frame file").arg(maxFrameFileBytes)},
               error);
        return std::nullopt;
    }
    // A view into the caller's bytes: skipping the byte-order mark copies nothing, and the places
    // reported below count from after the mark.
    QByteArrayView text(bytes);
    if (text.startsWith(utf8ByteOrderMark))
        text = text.sliced(utf8ByteOrderMark.size());

    JsonFault fault;
    const std::optional<QJsonValue> json = readStrictJson(text, &fault);
    if (!json) {
        // Input with no JSON value gets the outline of a whole frame file as what was expected;
        // other faults keep the reader's own wording.
        if (fault.kind == JsonFaultKind::Empty)
            fault.expected = FrameFile::tr("a frame file's JSON object, {\"format\": \"%1\", "
                                           "\"version\": %2, \"frame\": {...}}")
                                 .arg(toQString(frameFormatName))
                                 .arg(frameFormatVersion);
        refuse(fileName, {describePlace(fault.place), fault.problem, fault.expected}, error);
        return std::nullopt;
    }
    if (!json->isObject()) {
        // Moves past leading blanks so that the message points at the value itself: for two line
        // feeds followed by [1], start ends at 2.
        qsizetype start = 0;
        while (start < text.size() && isJsonBlank(text[start]))
            ++start;
        refuse(
            fileName,
            {describePlace(jsonPlace(text, start)),
             FrameFile::tr("the file holds %1").arg(describe(*json)),
             FrameFile::tr("an object, {\"format\": \"%1\", ...}").arg(toQString(frameFormatName))},
            error);
        return std::nullopt;
    }
    FrameDocument document;
    if (const Outcome refused = readRoot(json->toObject(), document)) {
        refuse(fileName, *refused, error);
        return std::nullopt;
    }
    return document;
}

std::optional<FrameDocument> loadFrameDocument(const QString& path, FileError* error)
{
    const QString shown = displayedName(path);
    // Returns the empty result as well as setting the message, so each failing step can leave with
    // a single return.
    const auto cannot = [&](const QString& why) {
        if (error)
            error->message = FrameFile::tr("%1 cannot be read: %2.").arg(shown, why);
        return std::nullopt;
    };
    if (isFolder(path))
        return cannot(FrameFile::tr("it is a folder, not a frame file"));
    QFile file;
    QString reason;
    if (!openForReading(file, path, &reason))
        return cannot(reason);
    // One byte past the limit tells a file that is too large, also where no size is known.
    const QByteArray bytes = file.read(maxFrameFileBytes + 1);
    // A failed read also gives an empty or short array, so without this check a device error would
    // be reported as faulty JSON.
    if (file.error() != QFileDevice::NoError)
        return cannot(file.errorString());
    return readFrameDocument(bytes, shown, error);
}

QByteArray writeFrameDocument(const Frame& frame)
{
    QJsonObject root;
    QJsonObject parts;
    // Check boxes are written as JSON booleans and the other kinds through keyText. Document texts
    // go to the root and the rest under the frame, which is the layout readRoot expects.
    for (const FrameKey& row : frameKeys) {
        switch (row.kind) {
        case KeyKind::Text:
        case KeyKind::Choice:
            insertAt(parts, row.key, keyText(frame, row));
            break;
        case KeyKind::CheckBox:
            insertAt(parts, row.key, frame.jointCalculation);
            break;
        case KeyKind::Document:
            root.insert(toQString(row.key), keyText(frame, row));
            break;
        }
    }

    const FrameOutcome outcome = calculate(frame);
    QJsonObject results;
    if (outcome.accepted()) {
        for (std::size_t i = 0; i < resultKeyCount; ++i) {
            // A result without a value is left out of the file altogether, not written as null.
            if (outcome.results[i])
                insertAt(results, resultKeys[i].key, *outcome.results[i]);
        }
    } else {
        // A frame that the calculation does not accept is still written in full, with the reason
        // standing where the results would be.
        results.insert(QStringLiteral("inputError"), errorDescription(outcome));
    }

    // The order of these inserts does not show in the file: QJsonObject keeps its keys sorted, so
    // "format" comes before "frame" and "version" near the end.
    root.insert(formatPart, toQString(frameFormatName));
    root.insert(versionPart, frameFormatVersion);
    root.insert(framePart, parts);
    root.insert(resultsPart, results);
    root.insert(writtenByPart, QJsonObject{{QStringLiteral("name"), toQString(programName)},
                                           {QStringLiteral("version"), toQString(programVersion)}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool saveFrameDocument(const QString& path, const QByteArray& bytes, FileError* error)
{
    QString reason;
    const bool saved = writeWholeFile(path, bytes, &reason);
    if (!saved && error) {
        // The message promises that an earlier file is untouched, so writeWholeFile must keep to
        // that when it fails; a change there has to be matched here.
        error->message = FrameFile::tr("%1 cannot be saved: %2. A file there before is left as "
                                       "it was.")
                             .arg(displayedName(path), reason);
    }
    return saved;
}

} // namespace stavora
