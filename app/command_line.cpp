#include "app/command_line.h"

#include "frame/frame.h"
#include "frame/frame_calculation.h"
#include "frame/frame_csv.h"
#include "frame/frame_file.h"
#include "frame/version.h"

#include <QByteArrayView>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stavora::cli {
namespace {

constexpr std::string_view commandName = "stavora";

// ---- Qt's own options, taken out before the program's options are parsed

// One of Qt's generic options; those that would change the window are left out, the others
// (the platform, the display, input and session) go to QApplication as given.
struct QtOption {
    std::string_view name;
    bool takesValue;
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
    rest << arguments.value(0);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            rest << arguments.mid(i);
            break;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2
                                 : argument.startsWith(QLatin1Char('-'))  ? 1
                                                                          : 0;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        const QtOption* option = dashes > 0 ? qtOptionNamed(name) : nullptr;
        if (!option || (!option->takesValue && equals >= 0)) {
            rest << argument;
            continue;
        }
        QStringList given{QLatin1Char('-') + name};
        if (option->takesValue && equals >= 0) {
            given << argument.mid(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 == arguments.size()) {
                *error = QStringLiteral("the option '%1' needs a value").arg(argument);
                return false;
            }
            given << arguments[++i];
        }
        if (option->honoured)
            request.qtArguments << given;
        else
            request.ignoredQtOptions << given.front();
    }
    return true;
}

// ---- The program's options: one table, parsed by QCommandLineParser

using Apply = QString (*)(Request&, const QString& value); // a message when the value is wrong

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
    Apply apply;
};

// The option that asks for an action of its own.
std::string_view optionOf(Action action)
{
    return action == Action::Sheet ? "sheet" : "calculate";
}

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
    {"", "sheet", "FILE.stavora", "write the one-page calculation sheet of a frame file as PDF "
     "(with -o)", true,
     [](Request& r, const QString& value) {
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
    const auto given = [&](std::string_view name) { return parser.isSet(toQString(name)); };
    switch (request.action) {
    case Action::Help:
    case Action::Version:
        return {};
    case Action::Calculate:
        if (request.files.isEmpty())
            return QStringLiteral("--calculate needs at least one file");
        if (given("output"))
            return QStringLiteral("-o/--output goes with --sheet");
        return {};
    case Action::Sheet:
        if (!given("output"))
            return QStringLiteral("--sheet needs -o/--output SHEET.pdf");
        if (!request.files.isEmpty())
            return QStringLiteral("--sheet takes one frame file, given with it");
        if (request.format)
            return QStringLiteral("--format goes with --calculate");
        return {};
    case Action::Window:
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
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionRow& row : optionRows) {
        QCommandLineOption option(namesOf(row), toQString(row.description),
                                  toQString(row.valueName));
        parser.addOption(option);
    }
    if (!parser.parse(rest)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    request.files = parser.positionalArguments();
    for (const OptionRow& row : optionRows) {
        const QString name = toQString(row.longName);
        if (!parser.isSet(name))
            continue;
        const QString value = row.valueName.empty() ? QString() : parser.value(name);
        if (const QString error = row.apply(request, value); !error.isEmpty()) {
            parsed.error = error;
            return parsed;
        }
    }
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
    const auto endLine = [&] {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
        line = QString(indent, QLatin1Char(' '));
    };
    if (line.size() >= indent - 1)
        endLine();
    line = line.leftJustified(indent);
    for (const QString& word : toQString(words).split(QLatin1Char(' '))) {
        if (line.size() + word.size() > lineWidth)
            endLine();
        line += word + QLatin1Char(' ');
    }
    endLine();
}

} // namespace

QString helpText()
{
    QString text = QStringLiteral(
        "Usage: stavora [FILE.stavora]\n"
        "       stavora --calculate FILE... [--format text|json|csv]\n"
        "       stavora --sheet FILE.stavora -o SHEET.pdf\n"
        "\n"
        "Finds the effective length factor K of a steel column in a sway frame. Without\n"
        "options, opens the window, with FILE open in it.\n"
        "\n"
        "Options:\n");
    for (const OptionRow& row : optionRows) {
        if (!row.listed)
            continue;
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
    const auto given = [&](QLatin1String option) -> std::optional<QString> {
        const qsizetype at = request.qtArguments.indexOf(option);
        if (at < 0 || at + 1 >= request.qtArguments.size())
            return std::nullopt;
        return request.qtArguments[at + 1];
    };
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY") || given(QLatin1String("-display"));
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QString platform =
        given(QLatin1String("-platform")).value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    // The X11 and Wayland platforms need their server; offscreen, vnc and the like need none.
    if (platform.isEmpty())
        return x11 || wayland;
    if (platform.startsWith(QLatin1String("xcb")))
        return x11;
    if (platform.startsWith(QLatin1String("wayland")))
        return wayland;
    return true;
}

// ---- --calculate

namespace {

enum class Status { Ok, InputError, Refused };

constexpr std::array<std::string_view, 3> statusNames{"ok", "input error", "refused"};

std::string_view statusName(Status status)
{
    return statusNames[static_cast<std::size_t>(status)];
}

// One frame's outcome, as every output writes it.
struct Row {
    QString file;
    qint64 line = 0;                         // a CSV row's line; 0 for a frame file
    std::span<const std::string_view> cells; // a CSV row's cells as given
    std::string_view unquoted;               // the same cells as the file holds them, if unquoted
    Status status = Status::Ok;
    QString message;                       // why it was rejected or refused
    const FrameOutcome* outcome = nullptr; // the results, when calculated
};

// A CSV file's header as the outputs see it.
struct Table {
    QString file;
    std::vector<std::string> header;
    std::vector<bool> passedThrough; // per column
    bool byteOrderMark = false;
    std::string lineEnd;
};

void appendUtf8(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A result's text, which is plain ASCII (digits, ".", "-", "E+", ">").
void appendResult(std::string& out, const QString& text)
{
    for (const QChar c : text)
        out.push_back(static_cast<char>(c.unicode()));
}

// Writes one format; collects bytes and hands them to the device in large blocks.
class Output {
public:
    explicit Output(QIODevice& device) : m_device(device) {}
    virtual ~Output() = default;

    // A CSV file's rows follow; false with a message when this output cannot take them.
    virtual bool beginTable(const Table&, QString*) { return true; }
    virtual void row(const Row& row, const Table* table) = 0;
    virtual void finish() {}

    // False when the device refused the bytes.
    bool flush()
    {
        if (!m_buffer.empty() &&
            m_device.write(m_buffer.data(), static_cast<qint64>(m_buffer.size())) !=
                static_cast<qint64>(m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }
    void flushWhenFull()
    {
        if (m_buffer.size() >= 64 * 1024)
            flush();
    }
    bool failed() const { return m_failed; }
    QString errorString() const { return m_device.errorString(); }

protected:
    std::string m_buffer;

private:
    QIODevice& m_device;
    bool m_failed = false;
};

// The row's heading for a person: the file, and a CSV row's line and passed-through cells.
QString headingOf(const Row& row, const Table* table)
{
    if (!table)
        return row.file;
    QString heading = QStringLiteral("%1, line %2").arg(row.file).arg(row.line);
    QStringList cells;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (table->passedThrough[i])
            cells << toQString(table->header[i]) + QStringLiteral(": ") + toQString(row.cells[i]);
    }
    if (!cells.isEmpty())
        heading += QStringLiteral(" (") + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
    return heading;
}

class TextOutput final : public Output {
public:
    using Output::Output;

    void row(const Row& row, const Table* table) override
    {
        if (m_rows++ > 0)
            m_buffer.push_back('\n');
        appendUtf8(m_buffer, headingOf(row, table));
        m_buffer.push_back('\n');
        if (row.status != Status::Ok) {
            m_buffer.append("  ");
            if (row.status == Status::Refused)
                m_buffer.append("refused: ");
            appendUtf8(m_buffer, row.message);
            m_buffer.push_back('\n');
            return;
        }
        for (std::size_t i = 0; i < resultKeyCount; ++i) {
            if (!row.outcome->results[i])
                continue;
            const std::string_view key = resultKeys[i].key;
            m_buffer.append("  ").append(key);
            m_buffer.append(keyWidth - key.size(), ' ');
            appendResult(m_buffer, *row.outcome->results[i]);
            m_buffer.push_back('\n');
        }
    }

private:
    static constexpr std::size_t keyWidth = [] {
        std::size_t widest = 0;
        for (const ResultKey& row : resultKeys)
            widest = std::max(widest, row.key.size());
        return widest + 2;
    }();
    qint64 m_rows = 0;
};

// A JSON string: quotes, backslashes and control characters escaped, the rest as UTF-8.
void appendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view hex = "0123456789abcdef";
            out.append("\\u00");
            out.push_back(hex[static_cast<unsigned char>(c) >> 4]);
            out.push_back(hex[static_cast<unsigned char>(c) & 0xf]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void appendJsonString(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    appendJsonString(out,
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// A cell as JSON text; bytes that are not UTF-8 become U+FFFD.
void appendJsonCell(std::string& out, std::string_view cell)
{
    if (QByteArrayView(cell.data(), static_cast<qsizetype>(cell.size())).isValidUtf8())
        appendJsonString(out, cell);
    else
        appendJsonString(out, toQString(cell));
}

// The first parts of the dotted result keys (and the undotted keys), in the window's order.
const std::vector<std::string_view>& resultGroups()
{
    static const std::vector<std::string_view> groups = [] {
        std::vector<std::string_view> found;
        for (const ResultKey& row : resultKeys) {
            const std::string_view group = row.key.substr(0, row.key.find('.'));
            if (std::find(found.begin(), found.end(), group) == found.end())
                found.push_back(group);
        }
        return found;
    }();
    return groups;
}

// The results as nested objects along each key's path, in the order the window writes them.
void appendJsonResults(std::string& out, const FrameOutcome& outcome)
{
    out.push_back('{');
    bool firstMember = true;
    for (const std::string_view group : resultGroups()) {
        bool inGroup = false;
        for (std::size_t i = 0; i < resultKeyCount; ++i) {
            const std::string_view key = resultKeys[i].key;
            if (!outcome.results[i] || key.substr(0, key.find('.')) != group)
                continue;
            if (key == group || !inGroup) {
                if (!std::exchange(firstMember, false))
                    out.push_back(',');
            } else {
                out.push_back(',');
            }
            if (key != group && !inGroup) {
                appendJsonString(out, group);
                out.append(":{");
                inGroup = true;
            }
            appendJsonString(out, key == group ? key : key.substr(group.size() + 1));
            out.push_back(':');
            appendJsonString(out, *outcome.results[i]);
        }
        if (inGroup)
            out.push_back('}');
    }
    out.push_back('}');
}

class JsonOutput final : public Output {
public:
    using Output::Output;

    void row(const Row& row, const Table* table) override
    {
        m_buffer.append(m_rows++ == 0 ? "[\n  {" : ",\n  {");
        m_buffer.append("\"file\":");
        appendJsonString(m_buffer, row.file);
        if (table) {
            m_buffer.append(",\"line\":").append(std::to_string(row.line));
            std::vector<std::string_view> named;
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                const std::string_view name = table->header[i];
                if (!table->passedThrough[i] ||
                    std::find(named.begin(), named.end(), name) != named.end())
                    continue;
                m_buffer.append(named.empty() ? ",\"columns\":{" : ",");
                named.push_back(name);
                appendJsonCell(m_buffer, name);
                m_buffer.push_back(':');
                appendJsonCell(m_buffer, row.cells[i]);
            }
            if (!named.empty())
                m_buffer.push_back('}');
        }
        m_buffer.append(",\"status\":");
        appendJsonString(m_buffer, statusName(row.status));
        if (!row.message.isEmpty()) {
            m_buffer.append(",\"message\":");
            appendJsonString(m_buffer, row.message);
        }
        if (row.outcome) {
            m_buffer.append(",\"results\":");
            appendJsonResults(m_buffer, *row.outcome);
        }
        m_buffer.push_back('}');
    }

    void finish() override { m_buffer.append(m_rows == 0 ? "[]\n" : "\n]\n"); }

private:
    qint64 m_rows = 0;
};

class CsvOutput final : public Output {
public:
    using Output::Output;

    bool beginTable(const Table& table, QString* error) override
    {
        if (m_header) {
            if (*m_header == table.header)
                return true;
            *error = QStringLiteral("%1: its header differs from the first file's; CSV output "
                                    "takes files of one header")
                         .arg(table.file);
            return false;
        }
        m_header = table.header;
        m_lineEnd = table.lineEnd;
        if (table.byteOrderMark)
            m_buffer.append("\xEF\xBB\xBF");
        const std::vector<std::string_view> cells(table.header.begin(), table.header.end());
        writeHeader(cells);
        return true;
    }

    void row(const Row& row, const Table* table) override
    {
        if (!table) {
            if (!m_header) {
                m_header = std::vector<std::string>{"file"};
                writeHeader(std::vector<std::string_view>{"file"});
            }
            appendCsvCell(m_buffer, row.file.toStdString());
        } else if (!row.unquoted.empty()) {
            m_buffer.append(row.unquoted);
        } else {
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (i > 0)
                    m_buffer.push_back(',');
                appendCsvCell(m_buffer, row.cells[i]);
            }
        }
        m_buffer.push_back(',');
        m_buffer.append(statusName(row.status));
        m_buffer.push_back(',');
        if (!row.message.isEmpty())
            appendCsvCell(m_buffer, row.message.toStdString());
        appendResults(row.outcome);
        m_buffer.append(m_lineEnd);
    }

private:
    // A comma and the text of each result, nothing for one not written.
    void appendResults(const FrameOutcome* outcome)
    {
        std::size_t size = resultKeyCount;
        if (outcome) {
            for (const std::optional<QString>& text : outcome->results)
                size += text ? static_cast<std::size_t>(text->size()) : 0;
        }
        const std::size_t start = m_buffer.size();
        m_buffer.resize(start + size);
        char* out = m_buffer.data() + start;
        for (std::size_t i = 0; i < resultKeyCount; ++i) {
            *out++ = ',';
            if (outcome && outcome->results[i]) {
                for (const QChar c : *outcome->results[i])
                    *out++ = static_cast<char>(c.unicode());
            }
        }
    }

    void writeHeader(const std::vector<std::string_view>& first)
    {
        std::vector<std::string_view> cells = first;
        cells.push_back("status");
        cells.push_back("message");
        for (const ResultKey& key : resultKeys)
            cells.push_back(key.key);
        appendCsvRecord(m_buffer, cells, m_lineEnd);
    }

    std::optional<std::vector<std::string>> m_header;
    std::string m_lineEnd = "\r\n"; // RFC 4180's, unless the first CSV file ends its lines else
};

std::unique_ptr<Output> outputFor(OutputFormat format, QIODevice& device)
{
    switch (format) {
    case OutputFormat::Json:
        return std::make_unique<JsonOutput>(device);
    case OutputFormat::Csv:
        return std::make_unique<CsvOutput>(device);
    case OutputFormat::Text:
        break;
    }
    return std::make_unique<TextOutput>(device);
}

bool isCsvFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

// The run over every file: what it writes, what it says on standard error, and its status.
class Run {
public:
    Run(Output& output, QIODevice& err) : m_output(output), m_err(err) {}

    void frameFile(const QString& path);
    // False when the file stopped the run (a malformed row, a header the output cannot take).
    bool csvFile(const QString& path);

    void say(const QString& text)
    {
        m_err.write(
            (toQString(commandName) + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8());
    }
    void failed() { m_status = exitFailed; }
    int status() const { return m_status; }

private:
    // Opens the frame, presses Calculate and writes the row.
    void calculateRow(Row& row, const Table* table, const FramePatch& patch)
    {
        m_outcome = calculate(openedFrame(patch));
        row.outcome = &m_outcome;
        if (m_outcome.accepted()) {
            row.status = Status::Ok;
        } else {
            row.status = Status::InputError;
            row.message = rejectionMessage(m_outcome);
            m_status = std::max(m_status, exitRejected);
        }
        m_output.row(row, table);
        m_output.flushWhenFull();
    }

    Output& m_output;
    QIODevice& m_err;
    FramePatch m_patch; // a row's, its texts' storage used again from row to row
    FrameOutcome m_outcome;
    int m_status = exitCalculated;
};

void Run::frameFile(const QString& path)
{
    FileError error;
    const std::optional<FrameDocument> document = loadFrameDocument(path, &error);
    Row row;
    row.file = path;
    if (!document) {
        say(error.message);
        failed();
        row.status = Status::Refused;
        row.message = error.message;
        m_output.row(row, nullptr);
        return;
    }
    calculateRow(row, nullptr, document->frame);
}

bool Run::csvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        failed();
        return true;
    }
    CsvReader reader(file);
    CsvRecord record;
    const auto stopped = [&] {
        const CsvError& error = *reader.error();
        if (error.line > 0)
            say(QStringLiteral("%1:%2: %3; stopped here")
                    .arg(path)
                    .arg(error.line)
                    .arg(error.message));
        else
            say(QStringLiteral("cannot read %1: %2").arg(path, error.message));
        failed();
        return false;
    };
    if (!reader.next(record)) {
        if (reader.error())
            return stopped();
        say(QStringLiteral("%1: the file is empty; expected a header of frame keys").arg(path));
        failed();
        return true;
    }
    QString error;
    const std::optional<FrameColumns> columns = FrameColumns::fromHeader(record.cells, &error);
    if (!columns) {
        say(QStringLiteral("%1:%2: %3").arg(path).arg(record.line).arg(error));
        failed();
        return true;
    }
    for (const std::string& name : columns->passedThrough())
        say(QStringLiteral("%1: column \"%2\" is not a frame key; passed through unchanged")
                .arg(path, toQString(name)));
    // A key this file's header lacks is not applied: nothing of an earlier file's rows remains.
    m_patch = FramePatch{};

    Table table;
    table.file = path;
    table.header.assign(record.cells.begin(), record.cells.end());
    for (std::size_t i = 0; i < table.header.size(); ++i)
        table.passedThrough.push_back(columns->isPassedThrough(i));
    table.byteOrderMark = reader.hadByteOrderMark();
    table.lineEnd = reader.firstLineEnd();
    if (!m_output.beginTable(table, &error)) {
        say(error);
        failed();
        return false;
    }

    Row row;
    row.file = path;
    QString refusal;
    while (reader.next(record)) {
        if (record.cells.size() != columns->columnCount()) {
            say(QStringLiteral("%1:%2: %3 cells where the header has %4; stopped here")
                    .arg(path)
                    .arg(record.line)
                    .arg(record.cells.size())
                    .arg(columns->columnCount()));
            failed();
            return false;
        }
        row.line = record.line;
        row.cells = record.cells;
        row.unquoted = record.unquoted;
        row.message.clear();
        if (!columns->patch(record.cells, m_patch, &refusal)) {
            say(QStringLiteral("%1:%2: refused: %3").arg(path).arg(record.line).arg(refusal));
            failed();
            row.status = Status::Refused;
            row.message = refusal;
            row.outcome = nullptr;
            m_output.row(row, &table);
            continue;
        }
        calculateRow(row, &table, m_patch);
    }
    if (reader.error())
        return stopped();
    return true;
}

} // namespace

int calculateFrames(const Request& request, QIODevice& out, QIODevice& err)
{
    const bool allCsv = std::all_of(request.files.begin(), request.files.end(), isCsvFile);
    const bool anyCsv = std::any_of(request.files.begin(), request.files.end(), isCsvFile);
    const OutputFormat format =
        request.format.value_or(allCsv ? OutputFormat::Csv : OutputFormat::Text);
    const std::unique_ptr<Output> output = outputFor(format, out);
    Run run(*output, err);
    if (format == OutputFormat::Csv && anyCsv && !allCsv) {
        run.say(QStringLiteral("CSV output takes either frame files or CSV files, not both"));
        return exitFailed;
    }
    for (const QString& path : request.files) {
        const bool goOn = isCsvFile(path) ? run.csvFile(path) : (run.frameFile(path), true);
        if (!goOn || !output->flush())
            break;
    }
    output->finish();
    if (!output->flush()) {
        run.say(QStringLiteral("cannot write the results: %1").arg(output->errorString()));
        run.failed();
    }
    return run.status();
}

} // namespace stavora::cli
