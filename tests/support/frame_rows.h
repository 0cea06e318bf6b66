#pragma once

#include "frame/frame.h"
#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Frames written as a person or a spreadsheet writes them, for the command line's tests.
namespace stavora::fixtures {

// Every frame key a CSV row gives (all but the document's), in the table's order.
inline std::vector<std::string> allFrameKeys()
{
    std::vector<std::string> keys;
    for (const FrameKey& key : frameKeys) {
        if (key.kind != KeyKind::Document)
            keys.emplace_back(key.key);
    }
    return keys;
}

// A whole frame's cells in the order of allFrameKeys().
inline std::vector<std::string> frameCells(const Frame& frame)
{
    std::vector<std::string> cells;
    for (const FrameKey& key : frameKeys) {
        if (key.kind != KeyKind::Document)
            cells.push_back(keyText(frame, key).toStdString());
    }
    return cells;
}

inline void insertAtPath(QJsonObject& object, std::string_view key, const QJsonValue& value)
{
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) {
        object.insert(toQString(key), value);
        return;
    }
    const QString head = toQString(key.substr(0, dot));
    QJsonObject inner = object.value(head).toObject();
    insertAtPath(inner, key.substr(dot + 1), value);
    object.insert(head, inner);
}

// A frame file as a person writes one by hand: the frame keys as nested objects, the document's
// texts beside them, the keys under leftOut not given.
inline QByteArray frameFileText(const Frame& frame,
                                const std::vector<std::string_view>& leftOut = {})
{
    QJsonObject keyed;
    QJsonObject file;
    for (const FrameKey& key : frameKeys) {
        if (std::find(leftOut.begin(), leftOut.end(), key.key) != leftOut.end())
            continue;
        switch (key.kind) {
        case KeyKind::Text:
        case KeyKind::Choice:
            insertAtPath(keyed, key.key, keyText(frame, key));
            break;
        case KeyKind::CheckBox:
            insertAtPath(keyed, key.key, frame.jointCalculation);
            break;
        case KeyKind::Document:
            if (!keyText(frame, key).isEmpty())
                file.insert(toQString(key.key), keyText(frame, key));
            break;
        }
    }
    file.insert(QStringLiteral("format"), QStringLiteral("stavora-frame"));
    file.insert(QStringLiteral("version"), 1);
    file.insert(QStringLiteral("frame"), keyed);
    return QJsonDocument(file).toJson();
}

} // namespace stavora::fixtures
