#include "app/command_line.h"
#include "ui/form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using namespace stavora;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// The window, given only the Qt options it honours; with a file given, that file open in it.
int runWindow(const cli::Request& request, char* program)
{
    if (!cli::displayAvailable(request)) {
        print(stderr, cli::noDisplayText());
        return cli::exitFailed;
    }
    for (const QString& option : request.ignoredQtOptions)
        print(stderr, QStringLiteral("stavora: %1 is not honoured: the window keeps its own "
                                     "layout and style\n")
                          .arg(option));
    std::vector<QByteArray> arguments{QByteArray(program)};
    for (const QString& argument : request.qtArguments)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());

    QApplication app(argc, argv.data());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.stavora.Stavora"));
    Form1 window;
    window.show();
    // A file that cannot be opened is explained in a message box over the new window.
    if (!request.files.isEmpty())
        window.openFile(request.files.front());
    return QApplication::exec();
}

// Frames calculated without a window: Qt Core only, no connection to any display.
int runCalculation(const cli::Request& request, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    // Through the descriptors, so that a failed write (a full disk) shows at once.
    QFile out;
    QFile err;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return cli::calculateFrames(request, out, err);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
    if (!parsed.request) {
        print(stderr,
              QStringLiteral("stavora: %1\nTry 'stavora --help' for more.\n").arg(parsed.error));
        return cli::exitFailed;
    }
    const cli::Request& request = *parsed.request;
    switch (request.action) {
    case cli::Action::Help:
        print(stdout, cli::helpText());
        return cli::exitCalculated;
    case cli::Action::Version:
        print(stdout, cli::versionText());
        return cli::exitCalculated;
    case cli::Action::Calculate:
        return runCalculation(request, argv[0]);
    case cli::Action::Sheet:
        // SHEET: the lead wires the sheet renderer here.
        print(stderr, QStringLiteral("stavora: --sheet: the calculation sheet is not available "
                                     "in this version\n"));
        return cli::exitFailed;
    case cli::Action::Window:
        break;
    }
    return runWindow(request, argv[0]);
}
