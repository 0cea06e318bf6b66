// The desktop file name the window gives the desktop: the installed desktop entry's.
#include "ui/form1.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace stavora::testing {
namespace {

// Runs as the test desktop_file_name, after the installed tree is made, which names its folder
// of desktop entries in STAVORA_INSTALLED_APPLICATIONS.
TEST(DesktopFileName, NamesTheOneInstalledDesktopEntry)
{
    const QString folder = qEnvironmentVariable("STAVORA_INSTALLED_APPLICATIONS");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the test desktop_file_name, on the installed tree";
    QGuiApplication::setDesktopFileName(QString());
    const Form1 window;
    const QString entry = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    const QStringList installed =
        QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files);
    EXPECT_EQ(installed.join(QLatin1Char(' ')).toStdString(), entry.toStdString())
        << folder.toStdString();
}

} // namespace
} // namespace stavora::testing
