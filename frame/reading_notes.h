#pragma once

#include "frame/frame.h"

#include <QString>
#include <QStringList>

// What a person must be told about how a frame's texts were read, without changing any result:
// a text read as a number other than it says, a member that the choices take away but that still
// counts or is not used, an input that no rule of the input check requires left empty.
namespace stavora {

struct TextReading;

// The notes on a frame as a new window holds it, in the order of its keys; none for a frame
// read just as it says.
QStringList readingNotes(const Frame& frame);

// The same from how calculate() read the frame's texts.
QStringList readingNotes(const Frame& frame, const TextReading& reading);

// A text as a note quotes it: in quotation marks, a long one cut, saying so.
QString quoted(const QString& text);

// The notes joined for one line or cell: "first; second".
QString joinedNotes(const QStringList& notes);

} // namespace stavora
