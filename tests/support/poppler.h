#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace stavora::fixtures {

// The output of a poppler tool (Debian poppler-utils) on a file; fails the test when the tool
// is missing or fails.
inline QString popplerOutput(const char* tool, const QStringList& arguments)
{
    if (QString::fromUtf8(tool).isEmpty()) {
        ADD_FAILURE() << "poppler-utils is not installed (see tools/debian-packages.txt)";
        return {};
    }
    QProcess process;
    process.start(QString::fromUtf8(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitCode(), 0)
        << tool << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace stavora::fixtures
