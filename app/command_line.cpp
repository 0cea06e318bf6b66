/*
 * Turns the argument list into a Request or an error message, and composes the texts for help,
 * version and a missing display. Qt's own options are taken out first; the parser then reads what
 * remains, and one table of options drives the parsing, the filling of the request and the help
 * listing alike. The rows act on a shared Request in table order, so a row can rely on what
 * earlier rows have set. The request is handed over after the combination check has passed, so a
 * caller finds either a request or an error. The display check later reads the Qt options in the
 * form in which they were stored here.
 */
#include "app/command_line.h"

#include "frame/frame.h"
#include "frame/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace stavora::cli {
namespace {

// Qt's own options, taken out before the program's options are parsed.

// One of Qt's generic options; those that would change the window are left out, the others
// (the platform, the display, input and session) go to QApplication as given.
struct QtOption {
    // Without dashes, as takeQtOptions strips them before it looks the name up.
    std::string_view name;
    // Decides whether the next argument is consumed too. A wrong flag would swallow a file name or
    // leave the option's value behind as a file.
    bool takesValue;
    // When true, the option and its value go into qtArguments; when false, the name alone goes
    // into ignoredQtOptions and the value is dropped.
    bool honoured;
};

// clang-format off
constexpr auto qtOptions = std::to_array<QtOption>({
    {"platform", true, true},
    {"platformpluginpath", true, true},
    {"plugin", true, true},
    {"display", true, true},
    {"name", true, true},
    {"visual", true, true},
    {"ncols", true, true},
    {"cmap", false, true},
    {"im", true, true},
    {"inputstyle", true, true},
    {"nograb", false, true},
    {"dograb", false, true},
    {"sync", false, true},
    {"session", true, true},
    {"widgetcount", false, true},
    {"reverse", false, false},
    {"style", true, false},
    {"stylesheet", true, false},
    {"platformtheme", true, false},
    {"qwindowgeometry", true, false},
    {"geometry", true, false},
    {"qwindowtitle", true, false},
    {"title", true, false},
    {"qwindowicon", true, false},
    {"icon", true, false},
    {"font", true, false},
    {"fn", true, false},
    {"background", true, false},
    {"bg", true, false},
    {"foreground", true, false},
    {"fg", true, false},
    {"button", true, false},
    {"btn", true, false},
});
// clang-format on

const QtOption* qtOptionNamed(const QString& name)
{
    // A character outside Latin-1 becomes "?", which no name in the table contains, so such a name
    // finds no row. The array must outlive the view taken of it on the next line.
    const QByteArray latin = name.toLatin1();
    const std::string_view wanted(latin.constData(), static_cast<std::size_t>(latin.size()));
    const auto* row = std::find_if(qtOptions.begin(), qtOptions.end(),
                                   [&](const QtOption& option) { return option.name == wanted; });
    return row == qtOptions.end() ? nullptr : row;
}

// The arguments that are not Qt's; Qt's go into the request, those honoured as Qt reads them
// ("-name value"). False with a message when a Qt option lacks its value.
bool takeQtOptions(const QStringList& arguments, QStringList& rest, Request& request,
                   QString* error)
{
    // The parser takes the first element for the program's name and skips it, so one must be
    // there; value(0) gives an empty text when the list is empty.
    rest << arguments.value(0);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // The "--" itself goes along, so that the parser too reads what follows as files, even
            // a name like -style.
            rest << arguments.mid(i);
            break;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2
                                 : argument.startsWith(QLatin1Char('-'))  ? 1
                                                                          : 0;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For "--style=fusion" there are 2 dashes and the "=" is at 7, so the name is the 5
        // characters "style". Without "=", the length -1 takes the rest of the argument.
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        const QtOption* option = dashes > 0 ? qtOptionNamed(name) : nullptr;
        // A switch written with "=" is not taken as Qt's; it stays for the parser to judge.
        if (!option || (!option->takesValue && equals >= 0)) {
            rest << argument;
            continue;
        }
        // Stored with one dash however it was written, and the value as an element of its own:
        // "--platform=offscreen" becomes "-platform", "offscreen". displayAvailable searches for
        // exactly this form.
        QStringList given{QLatin1Char('-') + name};
        if (option->takesValue && equals >= 0) {
            given << argument.mid(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 == arguments.size()) {
                *error = QStringLiteral("the option '%1' needs a value").arg(argument);
                return false;
            }
            // The next argument is the value whatever it looks like, even with a leading dash;
            // advancing i keeps it from being read again as an option.
            given << arguments[++i];
        }
        if (option->honoured)
            request.qtArguments << given;
        else
            request.ignoredQtOptions << given.front();
    }
    return true;
}

// The program's options: one table, parsed by QCommandLineParser.

using Apply = QString (*)(Request&, const QString& value); // a message when the value is wrong

// Names are matched exactly, case included: "CSV" is refused.
constexpr auto formatNames = std::to_array<std::pair<std::string_view, OutputFormat>>({
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
});

struct OptionRow {
    std::string_view shortName; // empty when there is none
    std::string_view longName;
    std::string_view valueName; // empty for a switch
    std::string_view description;
    bool listed; // shown by --help
    // A plain function pointer, so the lambdas in the table must capture nothing; they reach the
    // request through their parameter.
    Apply apply;
};

// The option that asks for an action of its own.
std::string_view optionOf(Action action)
{
    return action == Action::Sheet ? "sheet" : "calculate";
}

// Window is the default and stands for "no action asked for yet". With --calculate and --sheet
// both given, the row of --calculate sets the action first and the row of --sheet then finds it
// taken and returns the message.
QString setAction(Request& request, Action action)
{
    if (request.action != Action::Window && request.action != action)
        return QStringLiteral("--%1 and --%2 cannot be combined")
            .arg(toQString(optionOf(request.action)), toQString(optionOf(action)));
    request.action = action;
    return {};
}

// clang-format off
constexpr auto optionRows = std::to_array<OptionRow>({
    {"", "calculate", "", "print for each FILE (a .stavora frame file, or a .csv file of "
     "frames, one a row) what the window shows after opening it and pressing Calculate", true,
     [](Request& r, const QString&) { return setAction(r, Action::Calculate); }},
    {"", "format", "FORMAT", "the results as text (the default for frame files), json, or csv "
     "(the default for CSV files)", true,
     [](Request& r, const QString& value) {
         for (const auto& [name, format] : formatNames) {
             if (value == toQString(name)) {
                 r.format = format;
                 return QString();
             }
         }
         return QStringLiteral("--format takes text, json or csv, not '%1'").arg(value);
     }},
    {"", "strict", "", "refuse, instead of calculating, a frame whose texts were not read as they "
     "say (see the reading notes); with --calculate or --sheet", true,
     [](Request& r, const QString&) { r.strict = true; return QString(); }},
    {"", "sheet", "FILE", "write the calculation sheet, a page a frame, of FILE and of every "
     "other FILE given (frame files and CSV files, as for --calculate) as one PDF (with -o)", true,
     [](Request& r, const QString& value) {
         // Kept apart from the files, since it is the option's value and not a positional
         // argument; runSheet puts it in front of them.
         r.sheetFrame = value;
         return setAction(r, Action::Sheet);
     }},
    {"o", "output", "SHEET.pdf", "where --sheet writes the sheet; an existing file is replaced "
     "only once the new one is complete", true,
     [](Request& r, const QString& value) {
         r.sheetOutput = value;
         return QString();
     }},
    // --help, then --version, answer whatever else is given.
    {"h", "help", "", "show this help and exit", true,
     [](Request& r, const QString&) { r.action = Action::Help; return QString(); }},
    {"v", "version", "", "show the version and exit", true,
     [](Request& r, const QString&) {
         // The row of --help has already been applied, so its action stands when both are given.
         if (r.action != Action::Help)
             r.action = Action::Version;
         return QString();
     }},
});
// clang-format on

QStringList namesOf(const OptionRow& row)
{
    QStringList names;
    if (!row.shortName.empty())
        names << toQString(row.shortName);
    names << toQString(row.longName);
    return names;
}

// What the options say together; empty when they fit.
QString checkCombination(const Request& request, const QCommandLineParser& parser)
{
    // Asks the parser and not the stored text, so an option given with an empty value still counts
    // as given. The long name finds the short form too.
    const auto given = [&](std::string_view name) { return parser.isSet(toQString(name)); };
    switch (request.action) {
    case Action::Help:
    case Action::Version:
        return {};
    case Action::Calculate:
        // --sheet needs no such test, as its first file is the option's own value.
        if (request.files.isEmpty())
            return QStringLiteral("--calculate needs at least one file");
        if (given("output"))
            return QStringLiteral("-o/--output goes with --sheet");
        return {};
    case Action::Sheet:
        if (!given("output"))
            return QStringLiteral("--sheet needs -o/--output SHEET.pdf");
        if (request.format)
            return QStringLiteral("--format goes with --calculate");
        return {};
    case Action::Window:
        // Options without effect on the window are refused, so that nobody believes they were
        // applied.
        if (request.strict)
            return QStringLiteral("--strict goes with --calculate or --sheet");
        if (request.format)
            return QStringLiteral("--format goes with --calculate");
        if (given("output"))
            return QStringLiteral("-o/--output goes with --sheet");
        if (request.files.size() > 1)
            return QStringLiteral("the window opens one file; to calculate several, use "
                                  "--calculate");
        return {};
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    ParsedCommandLine parsed;
    Request request;
    QStringList rest;
    if (!takeQtOptions(arguments, rest, request, &parsed.error))
        return parsed;

    QCommandLineParser parser;
    // Single-dash letters are read one by one: "-hv" is -h and -v, and "-oa.pdf" is -o with the
    // value a.pdf. Qt's "-platform" would fall apart in the same way, so takeQtOptions has to run
    // first.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionRow& row : optionRows) {
        // An empty value name makes the option a switch that takes no value.
        QCommandLineOption option(namesOf(row), toQString(row.description),
                                  toQString(row.valueName));
        parser.addOption(option);
    }
    // parse() reports a failure and returns, where process() would print and end the program
    // itself.
    if (!parser.parse(rest)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    request.files = parser.positionalArguments();
    // An option written where a value belongs was meant as that option: "--sheet --strict a.csv"
    // would otherwise read a file named --strict and leave the run unstrict.
    const auto isOption = [](const QString& value) {
        // Matches "--strict", "--format=json" and "-o", but not a short option with its value
        // attached, such as "-oa.pdf".
        return std::any_of(optionRows.begin(), optionRows.end(), [&](const OptionRow& row) {
            const QString longName = QStringLiteral("--") + toQString(row.longName);
            return value == longName || value.startsWith(longName + u'=') ||
                   (!row.shortName.empty() && value == u'-' + toQString(row.shortName));
        });
    };
    // Goes by the order of the table, not of the command line. The first message ends the parse,
    // and later rows are not applied.
    for (const OptionRow& row : optionRows) {
        const QString name = toQString(row.longName);
        if (!parser.isSet(name))
            continue;
        // Of an option given several times, the last value counts.
        const QString value = row.valueName.empty() ? QString() : parser.value(name);
        // Applied before the test for a misplaced option, so that "--format --strict" gets the
        // message listing the formats.
        if (const QString error = row.apply(request, value); !error.isEmpty()) {
            parsed.error = error;
            return parsed;
        }
        if (!row.valueName.empty() && isOption(value)) {
            parsed.error = QStringLiteral("--%1 needs %2 before %3 (a file of that name is ./%3)")
                               .arg(name, toQString(row.valueName), value);
            return parsed;
        }
    }
    // Runs after the whole table, when the action is settled and each option has left its mark.
    if (const QString error = checkCombination(request, parser); !error.isEmpty()) {
        parsed.error = error;
        return parsed;
    }
    parsed.request = std::move(request);
    return parsed;
}

namespace {

// Appends line padded to indent (alone on its line when that leaves no gap), then words filled
// to 80 columns in lines indented to indent.
void appendWrapped(QString& text, QString line, qsizetype indent, std::string_view words)
{
    constexpr qsizetype lineWidth = 80;
    // Trailing blanks are cut before the line goes out, and the next line starts with the indent
    // already in place.
    const auto endLine = [&] {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
        line = QString(indent, QLatin1Char(' '));
    };
    // At least two blanks must separate the line from the words. With an indent of 5, "  0" has 3
    // characters and is padded; a two-digit status would have 4 and stand alone.
    if (line.size() >= indent - 1)
        endLine();
    line = line.leftJustified(indent);
    for (const QString& word : toQString(words).split(QLatin1Char(' '))) {
        // The blank after the word is not counted, so a word may end exactly in column 80: 76
        // characters and a word of 4 fit, a word of 5 goes to the next line. Words are expected to
        // fit beside the indent; a longer one on a fresh line would put out an empty line first.
        if (line.size() + word.size() > lineWidth)
            endLine();
        line += word + QLatin1Char(' ');
    }
    endLine();
}

} // namespace

QString terminalText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A line feed is escaped as well, as \x0a, so quoted text cannot break a message into
        // several lines.
        if ((unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F))
            shown += QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'));
        else if (unit >= 0xDC80 && unit <= 0xDCFF)
            shown += QStringLiteral("\\x%1").arg(unit - 0xDC00, 2, 16, QLatin1Char('0'));
        else if (c.isSurrogate())
            shown += QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString helpText()
{
    QString text = QStringLiteral(
        "Usage: stavora [FILE.stavora]\n"
        "       stavora --calculate FILE... [--format text|json|csv] [--strict]\n"
        "       stavora --sheet FILE... -o SHEET.pdf [--strict]\n"
        "\n"
        "Finds the effective length factor K of a steel column in a sway frame. Without\n"
        "options, opens the window, with FILE open in it.\n"
        "\n"
        "Options:\n");
    for (const OptionRow& row : optionRows) {
        if (!row.listed)
            continue;
        // Both forms are six characters wide, so the long names line up whether or not there is a
        // short one.
        QString line = row.shortName.empty()
                           ? QStringLiteral("      ")
                           : QStringLiteral("  -%1, ").arg(toQString(row.shortName));
        line += QStringLiteral("--") + toQString(row.longName);
        if (!row.valueName.empty())
            line += QLatin1Char(' ') + toQString(row.valueName);
        appendWrapped(text, line, 28, row.description);
    }
    text += QStringLiteral(
        "\n"
        "A CSV file holds one frame a row under a header of frame keys (such as\n"
        "jointA.rightBeam.length, baseCondition, jointCalculation); other columns are\n"
        "passed through. Qt's -platform and display options are honoured; options that\n"
        "would change the window (-reverse, -style, -stylesheet, ...) are not.\n"
        "\n"
        "Exit status:\n");
    // The same table that defines the statuses, so the help follows a change there.
    for (const ExitStatus& status : exitStatuses)
        appendWrapped(text, QStringLiteral("  %1").arg(status.status), 5, status.meaning);
    return text;
}

QString versionText()
{
    return toQString(programName) + QLatin1Char(' ') + toQString(programVersion) +
           QLatin1Char('\n');
}

QString noDisplayText()
{
    return QStringLiteral("stavora: the window needs a graphical display, and none was found.\n"
                          "To see the window without one, start it under a virtual display:\n"
                          "    xvfb-run -a stavora\n"
                          "To calculate frames without a window:\n"
                          "    stavora --calculate FILE...   (see stavora --help)\n");
}

bool displayAvailable(const Request& request)
{
    // Relies on the form takeQtOptions stores: one dash, with the value in the element after it.
    const auto given = [&](QLatin1String option) -> std::optional<QString> {
        const qsizetype at = request.qtArguments.indexOf(option);
        if (at < 0 || at + 1 >= request.qtArguments.size())
            return std::nullopt;
        return request.qtArguments[at + 1];
    };
    // The option goes before the environment. Even an empty value given with it hides DISPLAY,
    // since the variable is used just when the option is absent.
    const QString display =
        given(QLatin1String("-display")).value_or(qEnvironmentVariable("DISPLAY"));
    const bool x11 = !display.isEmpty();
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QString platform =
        given(QLatin1String("-platform")).value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    // The X11 and Wayland platforms need their server; offscreen, vnc and the like need none.
    if (platform.isEmpty())
        return display.isEmpty() ? wayland : x11;
    // Compares the beginning alone, because a platform's name may be followed by more, as in
    // "wayland-egl" below.
    if (platform.startsWith(QLatin1String("xcb")))
        return x11;
    if (platform.startsWith(QLatin1String("wayland")))
        return wayland;
    // With "-platform offscreen" and neither display variable set, the answer is still true.
    return true;
}

} // namespace stavora::cli
