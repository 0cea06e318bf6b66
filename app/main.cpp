#include "ui/form1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts without a display; say so plainly instead.
bool displayAvailable()
{
    const auto has = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return has("QT_QPA_PLATFORM") || has("DISPLAY") || has("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs(
            "Stavora needs a graphical display and found none; to try it without one, start it "
            "under xvfb-run (for example: xvfb-run -a make run).\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.stavora.Stavora"));
    stavora::Form1 window;
    window.show();
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
        window.openFile(arguments.at(1));
    return QApplication::exec();
}
