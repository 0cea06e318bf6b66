#pragma once

#include "frame/frame.h"
#include "frame/frame_calculation.h"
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

// Every frame key, texts first, as a CSV header names them.
inline std::vector<std::string> allFrameKeys()
{
    std::vector<std::string> keys;
    for (const TextKey& key : textKeys)
        keys.emplace_back(key.key);
    for (const FarEndKey& key : farEndKeys)
        keys.emplace_back(key.key);
    keys.emplace_back(baseConditionKey);
    keys.emplace_back(connectionConditionKey);
    keys.emplace_back(jointCalculationKey);
    return keys;
}

// A whole frame's cells in the order of allFrameKeys().
inline std::vector<std::string> frameCells(const Frame& frame)
{
    std::vector<std::string> cells;
    for (const QString& text : frame.texts)
        cells.push_back(text.toStdString());
    for (const FarEndCondition end : frame.farEnds)
        cells.emplace_back(choiceName(farEndNames, end));
    cells.emplace_back(choiceName(baseNames, frame.baseCondition));
    cells.emplace_back(choiceName(connectionNames, frame.connectionCondition));
    cells.emplace_back(frame.jointCalculation ? "true" : "false");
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

// A frame file as a person writes one by hand: the frame keys as nested objects, the texts
// under leftOut not given.
inline QByteArray frameFileText(const Frame& frame,
                                const std::vector<std::string_view>& leftOut = {})
{
    QJsonObject keyed;
    for (std::size_t i = 0; i < textKeyCount; ++i) {
        if (std::find(leftOut.begin(), leftOut.end(), textKeys[i].key) == leftOut.end())
            insertAtPath(keyed, textKeys[i].key, frame.texts[i]);
    }
    for (std::size_t i = 0; i < farEndKeys.size(); ++i)
        insertAtPath(keyed, farEndKeys[i].key,
                     toQString(choiceName(farEndNames, frame.farEnds[i])));
    insertAtPath(keyed, baseConditionKey, toQString(choiceName(baseNames, frame.baseCondition)));
    insertAtPath(keyed, connectionConditionKey,
                 toQString(choiceName(connectionNames, frame.connectionCondition)));
    insertAtPath(keyed, jointCalculationKey, frame.jointCalculation);
    QJsonObject file;
    file.insert(QStringLiteral("format"), QStringLiteral("stavora-frame"));
    file.insert(QStringLiteral("version"), 1);
    file.insert(QStringLiteral("frame"), keyed);
    return QJsonDocument(file).toJson();
}

} // namespace stavora::fixtures
