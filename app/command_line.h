#pragma once

#include "frame/exit_status.h"

#include "frame/frame.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QIODevice;

// The program's command line: what it asks for, and the calculation of frames without a window.
namespace stavora::cli {

enum class Action { Window, Calculate, Sheet, Help, Version };
enum class OutputFormat { Text, Json, Csv };

// What a command line asks for.
struct Request {
    Action action = Action::Window;
    QStringList files; // frame files and CSV files; for the window at most one
    std::optional<OutputFormat> format;
    bool strict = false;          // a frame with reading notes is refused instead of calculated
    QString sheetFrame;           // the frame file a calculation sheet is made of
    QString sheetOutput;          // where the sheet's PDF goes
    QStringList qtArguments;      // Qt's own options that the window honours, as Qt reads them
    QStringList ignoredQtOptions; // Qt's options that would change the window, left out
};

// A request, or what is wrong with the command line.
struct ParsedCommandLine {
    std::optional<Request> request;
    QString error;
};

// GNU conventions: long options with "=" or a separate value, compacted short options,
// options anywhere, "--" ends them. Qt's own options (-platform, -display, -reverse, ...) are
// taken out first, with one or two dashes, with "=" or a separate value.
ParsedCommandLine parseCommandLine(const QStringList& arguments); // [0] names the program

// A text as a terminal shows it without obeying it: control characters (C0 but the tab, DEL,
// C1) and a name's bytes that are not UTF-8 written as \x1b, a lone surrogate as \udc80.
QString terminalText(QStringView text);

QString helpText(); // ends with the exit statuses and their meanings
QString versionText();

// What plain `stavora` says when it finds no display.
QString noDisplayText();

// Whether the window may find a display: an X or Wayland display or a platform named in the
// environment, or a platform or display among qtArguments. Whether a server answers there is
// found when the window connects.
bool displayAvailable(const Request& request);

// --calculate: for each frame what a new window shows after opening it and one click on
// Calculate. Results go to out, notices and problems to err; returns the exit status.
int calculateFrames(const Request& request, QIODevice& out, QIODevice& err);

// A frame of the files that the input check accepted, with where it came from.
struct AcceptedFrame {
    Frame frame;
    QString file;
    qint64 line = 0; // a CSV file's row; 0 for a frame file
};

// --sheet: the frames of the request's files that a sheet gets a page of, in order: those the
// input check accepts and, with --strict, whose texts read as they say. The others are named
// on err; returns the exit status --calculate would.
int acceptedFrames(const Request& request, QIODevice& err, std::vector<AcceptedFrame>& frames);

} // namespace stavora::cli
