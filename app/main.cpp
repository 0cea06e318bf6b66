#include "app/command_line.h"
#include "frame/frame_file.h"
#include "frame/native_file.h"
#include "frame/reading_notes.h"
#include "frame/text_calculation.h"
#include "sheet/sheet.h"
#include "ui/form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace stavora;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// A message of ours on standard error, with whatever it quotes from a file or a name shown
// without being obeyed by the terminal.
void complain(const QString& message)
{
    print(stderr, QStringLiteral("stavora: ") + cli::terminalText(message) + u'\n');
}

// The handler before ours: Qt's own where none was installed.
QtMessageHandler qtMessages = nullptr;

struct HeldNote {
    QtMsgType type;
    const char* category; // a logging category's name lives as long as the program
    QString message;
};

// Qt's notes on its platform plugins, shown only if the failure is not the X server's.
std::vector<HeldNote> pluginNotes;
bool xServerSilent = false;

void passOnPluginNotes()
{
    for (const HeldNote& note : pluginNotes)
        qtMessages(note.type, QMessageLogContext(nullptr, 0, nullptr, note.category), note.message);
    pluginNotes.clear();
}

// Ends the program before its window exists, once what it says is written.
[[noreturn]] void endBeforeTheWindow()
{
    std::fflush(stderr);
    std::_Exit(cli::exitFailed);
}

// While QApplication connects to its display: Qt ends the program when no platform plugin
// starts. Where the X server did not answer, the program's own message says so instead, without
// Qt's notes on its plugins; otherwise the notes and Qt's reason stand, as they tell what to mend.
void connectingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::string_view category = context.category ? context.category : "";
    if (type == QtFatalMsg) {
        if (xServerSilent) {
            print(stderr, cli::noDisplayText());
        } else {
            passOnPluginNotes();
            qtMessages(type, context, message);
            complain(QStringLiteral("the window cannot start: no platform plugin of Qt started, "
                                    "as Qt says above"));
        }
        endBeforeTheWindow();
    }
    if (category == "qt.qpa.xcb" && message.startsWith(QLatin1String("could not connect"))) {
        xServerSilent = true;
        // Where warnings are made fatal, Qt would end the program at this one, saying nothing.
        if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") &&
            qgetenv("QT_FATAL_WARNINGS") != QByteArrayLiteral("0")) {
            print(stderr, cli::noDisplayText());
            endBeforeTheWindow();
        }
        return;
    }
    // The plugins' debugging lines, which the user asked for, show at once.
    if (category == "qt.qpa.plugin" && type != QtDebugMsg) {
        pluginNotes.push_back({type, context.category, message});
        return;
    }
    qtMessages(type, context, message);
}

bool isStandardStream(const QString& name)
{
    return name == QLatin1String("-");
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

    qtMessages = qInstallMessageHandler(connectingMessage);
    QApplication app(argc, argv.data());
    qInstallMessageHandler(qtMessages);
    // A platform that started after another failed: Qt's notes on the one that failed stand.
    passOnPluginNotes();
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

// --sheet: every frame of the files as a new window would open it, calculated and drawn a
// page a frame into one PDF. Fonts need Qt Gui, but never a display: the platform is the
// offscreen one.
int runSheet(const cli::Request& given, char* program)
{
    cli::Request request = given;
    request.files.prepend(request.sheetFrame);
    const QString outputName = displayedName(request.sheetOutput);
    // Whatever the names, a sheet never takes the place of a file it is made of.
    if (!isStandardStream(request.sheetOutput)) {
        for (const QString& file : request.files) {
            if (QFileInfo(request.sheetOutput).absoluteFilePath() ==
                    QFileInfo(file).absoluteFilePath() ||
                (QFileInfo::exists(request.sheetOutput) &&
                 QFileInfo(request.sheetOutput).canonicalFilePath() ==
                     QFileInfo(file).canonicalFilePath())) {
                complain(QStringLiteral("%1: the sheet would replace the file it is made of; name "
                                        "another output")
                             .arg(outputName));
                return cli::exitFailed;
            }
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session Qt notes that it picks a runtime folder itself: no news to the
    // user.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
                return;
            if (qtHandler)
                qtHandler(type, context, message);
            else
                print(stderr, message + QLatin1Char('\n'));
        });
    int argc = 1;
    char* argv[] = {program, nullptr};
    QGuiApplication app(argc, argv);
    if (const QString missing = missingSheetFonts(); !missing.isEmpty()) {
        complain(missing);
        return cli::exitFailed;
    }
    QFile err;
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    std::vector<cli::AcceptedFrame> frames;
    const int status = cli::acceptedFrames(request, err, frames);
    if (frames.empty()) {
        complain(QStringLiteral("no frame to draw: no sheet written"));
        return std::max(status, static_cast<int>(cli::exitRejected));
    }
    const QDateTime made = sheetDate();
    std::vector<SheetPage> pages;
    for (const cli::AcceptedFrame& accepted : frames)
        pages.push_back(
            {accepted.frame,
             {isStandardStream(accepted.file) ? QString() : QFileInfo(accepted.file).fileName(),
              accepted.line, made}});
    QString error;
    if (isStandardStream(request.sheetOutput)) {
        const std::optional<QByteArray> bytes = sheetPdf(pages, sheetPageSize(), &error);
        QFile out;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        if (!bytes || out.write(*bytes) != bytes->size()) {
            complain(bytes ? QStringLiteral("cannot write the sheet to standard output: %1")
                                 .arg(out.errorString())
                           : error);
            return cli::exitFailed;
        }
        return status;
    }
    if (!writeSheetPdf(pages, request.sheetOutput, &error)) {
        complain(error);
        return cli::exitFailed;
    }
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // A file's name that is not UTF-8 keeps its bytes, so that the file opens.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fromNativeName(argv[i]);
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
    if (!parsed.request) {
        complain(parsed.error);
        print(stderr, QStringLiteral("Try 'stavora --help' for more.\n"));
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
        return runSheet(request, argv[0]);
    case cli::Action::Window:
        break;
    }
    return runWindow(request, argv[0]);
}
