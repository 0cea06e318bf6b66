#pragma once

#include "frame/frame.h"
#include "frame/text_calculation.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The frame file (.stavora): UTF-8 JSON holding what the user entered, never what is derived.
namespace stavora {

inline constexpr std::string_view frameFormatName = "stavora-frame";
inline constexpr std::string_view frameFileSuffix = "stavora"; // frame.stavora
inline constexpr int frameFormatVersion = 1;
// The largest frame file read: the window's 28 texts of 32,767 UTF-16 units, each unit written
// as a six-byte escape at worst (5,504,856 bytes), leave room for more texts and the structure.
inline constexpr qsizetype maxFrameFileMebibytes = 8;
inline constexpr qsizetype maxFrameFileBytes = maxFrameFileMebibytes * 1024 * 1024;

// A frame file's contents: the frame's parts that it gives, the document's texts (a title, a
// note, kept from opening to saving unchanged) among them.
struct FrameDocument {
    FramePatch frame;

    bool operator==(const FrameDocument&) const = default;
};

// Why a file was refused: a sentence naming the file, the place and what was expected.
struct FileError {
    QString message;
};

// Reads a frame file's bytes as strict JSON (a UTF-8 byte-order mark is skipped; a file without
// "version" is read as version 1; a JSON number where a text belongs is taken as the number's text;
// "results" and "writtenBy" are never read). A refused file gives no document and a message
// naming fileName, the place (line and column, or the key) and what was expected there.
std::optional<FrameDocument> readFrameDocument(const QByteArray& bytes, const QString& fileName,
                                               FileError* error);

// Reads a frame file from disk; a file that cannot be read is refused like a malformed one.
std::optional<FrameDocument> loadFrameDocument(const QString& path, FileError* error);

// The file's bytes for a whole frame: its texts, choices and document texts, with the results
// this very frame gives and the program that wrote it, for a human reader only.
QByteArray writeFrameDocument(const Frame& frame);

// Writes the bytes atomically: the previous file stays intact when anything fails.
bool saveFrameDocument(const QString& path, const QByteArray& bytes, FileError* error);

} // namespace stavora
