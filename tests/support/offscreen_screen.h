#pragma once

#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace stavora::testing {

// Where the caller chose no platform or Qt's plain offscreen one, the offscreen platform with one
// screen of this size at 96 dots per inch (its own screen, 800x600, is too small for the main
// window). Call before the application is made; the file it writes is left for the platform.
inline void useOffscreenScreen(QSize size)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    std::string path = QDir::tempPath().toStdString() + "/stavora-offscreen-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return;
    const std::string json =
        "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " +
        std::to_string(size.width()) + ", \"height\": " + std::to_string(size.height()) +
        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    if (written)
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.c_str());
}

// WIDTHxHEIGHT from the environment variable, or fallback.
inline QSize screenSizeFrom(const char* variable, QSize fallback)
{
    const QStringList parts = QString::fromLocal8Bit(qgetenv(variable)).split(u'x');
    bool wide = false;
    bool high = false;
    const QSize size =
        parts.size() == 2 ? QSize(parts[0].toInt(&wide), parts[1].toInt(&high)) : QSize();
    return wide && high && !size.isEmpty() ? size : fallback;
}

} // namespace stavora::testing
