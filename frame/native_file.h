#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Files by the names the system gives them. A name's bytes that are not UTF-8 become lone
// surrogates U+DC80 to U+DCFF in the QString, so that every name a folder holds opens again;
// writing replaces a file only with a complete one and says why it could not.
namespace stavora {

QString fromNativeName(QByteArrayView name);
QByteArray toNativeName(const QString& name);

// A name as a person reads it in a message: bytes that are not UTF-8 as \xe9.
QString displayedName(const QString& name);

// Opens a file for reading by its name, whatever its bytes; false with the system's reason.
bool openForReading(QFile& file, const QString& name, QString* reason);

// Whether the name is that of a folder.
bool isFolder(const QString& name);

// A digest of the file's bytes as they are now, to tell whether it changed; empty when it
// cannot be read.
QByteArray fileDigest(const QString& name);

// Writes the bytes under the name, replacing a file there only once the new one is whole and on
// disk (with the old file's permissions); on any failure the old file stays as it was, no
// temporary file is left, and `reason` holds the system's reason ("No space left on device").
bool writeWholeFile(const QString& name, QByteArrayView bytes, QString* reason);

} // namespace stavora
