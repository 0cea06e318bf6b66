/*
 * Converts file names between the system's bytes and QString, and opens, digests and replaces
 * files under such names. Functions that touch the disk take a QString and pass it through
 * toNativeName for the system call. A file is replaced by way of a temporary one in the same
 * folder, and the rename over the target comes last. Failure comes back as false or an empty
 * digest.
 */
#include "frame/native_file.h"

#include <QCryptographicHash>

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stavora {
namespace {

constexpr char16_t escapedByte = 0xDC00; // a byte b that is not UTF-8 is U+DC00 + b

// Starts at 0x80 because a byte below that is valid UTF-8 by itself and is never escaped; byte
// 0xE9 stands as U+DCE9.
bool isEscapedByte(char16_t unit)
{
    return unit >= escapedByte + 0x80 && unit <= escapedByte + 0xFF;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does.
qsizetype utf8Sequence(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const qsizetype length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    // The lead byte gives only the length; this check turns away wrong continuation bytes and
    // overlong forms such as E0 80 80.
    return QByteArrayView(bytes.data() + at, length).isValidUtf8() ? length : 0;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString fromNativeName(QByteArrayView name)
{
    if (name.isValidUtf8())
        return QString::fromUtf8(name);
    QString text;
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = utf8Sequence(name, at);
        // Only one byte is escaped before decoding is tried again, so the bytes 61 E9 62 become a,
        // U+DCE9, b.
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(escapedByte + static_cast<unsigned char>(name[at])));
            ++at;
        } else {
            text += QString::fromUtf8(name.data() + at, length);
            at += length;
        }
    }
    return text;
}

QByteArray toNativeName(const QString& name)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name[i].unicode()))
            continue;
        bytes += QStringView(name).sliced(from, i - from).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - escapedByte);
        from = i + 1;
    }
    return bytes + QStringView(name).sliced(from).toUtf8();
}

// For messages only: a name that really contains the four characters \xe9 looks the same, so the
// result cannot be turned back.
QString displayedName(const QString& name)
{
    QString shown;
    for (const QChar c : name) {
        if (isEscapedByte(c.unicode()))
            shown +=
                QStringLiteral("\\x%1").arg(c.unicode() - escapedByte, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

bool openForReading(QFile& file, const QString& name, QString* reason)
{
    const int descriptor = ::open(toNativeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (reason)
            *reason = systemReason(errno);
        return false;
    }
    // On success the file object owns the descriptor and closes it; on refusal it must be closed
    // here.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool isFolder(const QString& name)
{
    struct stat status {};
    return ::stat(toNativeName(name).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeWholeFile(const QString& name, QByteArrayView bytes, QString* reason)
{
    QByteArray target = toNativeName(name);
    // Through a symbolic link, the file it names is replaced; a device or a folder never is.
    char resolved[PATH_MAX];
    // Fails for a name that does not exist yet, and the target then stays as given. Without this
    // step the rename would replace the link itself.
    if (::realpath(target.constData(), resolved))
        target = resolved;
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (reason)
            *reason = S_ISDIR(old.st_mode) ? QStringLiteral("it is a folder")
                                           : QStringLiteral("it is no ordinary file");
        return false;
    }
    const qsizetype slash = target.lastIndexOf('/');
    // In the target's folder because rename cannot cross file systems: /a/b.txt gives
    // /a/.stavora-XXXXXX. mkstemp writes the real name into this buffer.
    QByteArray temporary = (slash < 0 ? QByteArray() : target.left(slash + 1)) + ".stavora-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    const auto fail = [&](int error) {
        if (reason)
            *reason = systemReason(error);
        return false;
    };
    if (descriptor < 0)
        return fail(errno);
    // For failures while the descriptor is open. The error number arrives by value, so close and
    // unlink cannot overwrite it.
    const auto abandon = [&](int error) {
        ::close(descriptor);
        ::unlink(temporary.constData());
        return fail(error);
    };
    // The replaced file's permissions, or those a new file gets.
    if (exists) {
        if (::fchmod(descriptor, old.st_mode & 07777) != 0)
            return abandon(errno);
    } else {
        // The mask can be read only by setting it, hence the second call. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(descriptor, 0666 & ~mask) != 0)
            return abandon(errno);
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::write(descriptor, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno, so ENOSPC stands in.
        if (written <= 0)
            return abandon(written < 0 ? errno : ENOSPC);
        done += written;
    }
    // Must come before the rename, or after a power loss the name could point to data that never
    // reached the disk.
    if (::fsync(descriptor) != 0)
        return abandon(errno);
    // From here on abandon must not be used, as it would close the descriptor a second time.
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return fail(error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return fail(error);
    }
    return true;
}

QByteArray fileDigest(const QString& name)
{
    // Only a plain file: opening a pipe would wait for a writer.
    struct stat status {};
    // An empty file still gives a 32-byte digest, so an empty result means failure. Two failures
    // compare equal.
    if (::stat(toNativeName(name).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    QFile file;
    if (!openForReading(file, name, nullptr))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace stavora
