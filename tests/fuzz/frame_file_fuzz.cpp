// libFuzzer target for the frame file reader and the strict JSON reader under it.
//
// Any bytes are read as JSON. A refusal names a place inside the bytes. What is accepted is
// UTF-8, holds no key twice in one object (its objects have as many members as the bytes have
// keys), is accepted by Qt's lenient reader as the same value wherever Qt reads its texts right
// (Qt turns a lone surrogate into '?' and drops a U+FEFF that begins a text), is written again by
// Qt's writer into bytes that read back as the same value, and when cut before its end is refused
// as cut short. Then the bytes are read as a frame file: a refused file must say why, naming the
// file; an accepted one is strict JSON, is opened as a new window would open it, saved again, and
// the saved bytes must read back to exactly that frame, its title and note included. The first
// broken rule stops the run with a trap.

#include "frame/frame_file.h"
#include "frame/json_reader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

using namespace stavora;

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "frame_file_fuzz: %s\n", what);
        __builtin_trap();
    }
}

// The members of every object in the value.
qsizetype memberCount(const QJsonValue& value)
{
    qsizetype count = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        count += object.size();
        for (auto member = object.begin(); member != object.end(); ++member)
            count += memberCount(member.value());
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            count += memberCount(element);
    }
    return count;
}

// The keys that JSON text holds: the texts followed by a colon.
qsizetype keyCount(QByteArrayView text)
{
    qsizetype count = 0;
    bool inText = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (inText) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                inText = false;
                qsizetype next = i + 1;
                while (next < text.size() && isJsonBlank(text[next]))
                    ++next;
                count += next < text.size() && text[next] == ':' ? 1 : 0;
            }
        } else if (text[i] == '"') {
            inText = true;
        }
    }
    return count;
}

// A lone surrogate, or U+FEFF: what Qt's reader does not keep.
bool qtLosesPartOf(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate() || text[i] == QChar(0xFEFF))
            return true;
    }
    return false;
}

bool qtLosesPartOf(const QJsonValue& value)
{
    if (value.isString())
        return qtLosesPartOf(value.toString());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (qtLosesPartOf(member.key()) || qtLosesPartOf(member.value()))
                return true;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            if (qtLosesPartOf(element))
                return true;
        }
    }
    return false;
}

void checkJson(QByteArrayView text)
{
    JsonFault fault;
    const std::optional<QJsonValue> json = readStrictJson(text, &fault);
    if (!json) {
        require(fault.offset >= 0 && fault.offset <= text.size(), "a fault outside the text");
        require(fault.place == jsonPlace(text, fault.offset), "a fault's place is not its offset");
        require(!fault.problem.isEmpty() && !fault.expected.isEmpty(), "a fault says nothing");
        return;
    }
    require(QString::fromUtf8(text).toUtf8() == text, "bytes that are not UTF-8 were accepted");
    require(memberCount(*json) == keyCount(text), "a key given twice in an object was accepted");

    QJsonParseError error;
    const QJsonDocument qts = QJsonDocument::fromJson("[" + text.toByteArray() + "]", &error);
    require(error.error == QJsonParseError::NoError, "accepted what Qt's reader refuses");
    require(qtLosesPartOf(*json) || qts.array().at(0) == *json, "Qt's reader reads another value");

    for (const auto format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
        const QByteArray written = QJsonDocument(QJsonArray{*json}).toJson(format);
        const std::optional<QJsonValue> again = readStrictJson(written, nullptr);
        require(again.has_value(), "what Qt's writer writes again is refused");
        require(*again == QJsonArray{*json}, "what Qt's writer writes again reads back otherwise");
    }

    if (json->isObject() || json->isArray()) {
        qsizetype end = text.size();
        while (end > 0 && isJsonBlank(text[end - 1]))
            --end;
        constexpr qsizetype cuts = 8;
        for (qsizetype k = 1; k <= cuts; ++k) {
            const qsizetype cut = end - 1 - (end - 1) * (k - 1) / cuts;
            JsonFault cutFault;
            require(!readStrictJson(text.first(cut), &cutFault).has_value(),
                    "a text cut before its end was accepted");
            require(cutFault.kind != JsonFaultKind::Malformed,
                    "a text cut before its end is taken as malformed");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString name = QStringLiteral("fuzz.stavora");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkJson(bytes);

    FileError error;
    const std::optional<FrameDocument> document = readFrameDocument(bytes, name, &error);
    if (!document) {
        require(error.message.startsWith(name + QStringLiteral(": ")),
                "a refusal does not name the file");
        require(error.message.contains(QStringLiteral("; expected ")),
                "a refusal does not say what was expected");
        return 0;
    }
    const QByteArrayView json =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    require(readStrictJson(json, nullptr).has_value(), "a frame file that is no strict JSON");
    for (const std::optional<QString>& text : document->frame.texts)
        require(!text || text->size() <= maxFieldTextLength, "an over-long text was accepted");

    const Frame frame = openedFrame(document->frame);
    const QByteArray saved = writeFrameDocument(frame);
    const std::optional<FrameDocument> again = readFrameDocument(saved, name, &error);
    require(again.has_value(), "a saved frame is refused");
    require(again->frame == patchOf(frame),
            "a saved frame reads back as another frame, title or note");
    return 0;
}
