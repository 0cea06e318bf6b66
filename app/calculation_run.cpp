#include "app/command_line.h"
#include "app/result_output.h"
#include "frame/frame_csv.h"
#include "frame/frame_file.h"
#include "frame/native_file.h"
#include "frame/reading_notes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// --calculate: the run over every file given, what it says on standard error, and its status.
namespace stavora::cli {
namespace {

constexpr std::string_view commandName = "stavora";

// Standard input, named "-" among the files: a frame file when its first character other than
// blanks and a byte-order mark is "{", a CSV file otherwise.
class StandardInput {
public:
    static bool names(const QString& path) { return path == QLatin1String("-"); }

    QIODevice& device()
    {
        if (!m_file.isOpen())
            m_file.open(stdin, QIODevice::ReadOnly);
        return m_file;
    }

    bool holdsFrameFile()
    {
        if (!m_frameFile)
            m_frameFile = firstCharacter() == '{';
        return *m_frameFile;
    }

private:
    char firstCharacter()
    {
        for (qint64 wanted = 64;; wanted *= 2) {
            const QByteArray start = device().peek(wanted);
            QByteArrayView rest(start);
            if (rest.startsWith("\xEF\xBB\xBF"))
                rest = rest.sliced(3);
            for (const char c : rest) {
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                    return c;
            }
            if (start.size() < wanted)
                return 0;
        }
    }

    QFile m_file;
    std::optional<bool> m_frameFile;
};

StandardInput& standardInput()
{
    static StandardInput input;
    return input;
}

bool isCsvFile(const QString& path)
{
    if (StandardInput::names(path))
        return !standardInput().holdsFrameFile();
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

// The run over every file: what it writes, what it says on standard error, and its status.
class Run {
public:
    Run(Output& output, QIODevice& err, bool strict)
        : m_output(output), m_err(err), m_strict(strict)
    {
    }

    // Keeps every frame calculated and accepted, and names the others on standard error, as a
    // run that writes no results must.
    void collectInto(std::vector<AcceptedFrame>* frames) { m_accepted = frames; }

    void frameFile(const QString& path);
    // False when the file stopped the run (a malformed row, a header the output cannot take).
    bool csvFile(const QString& path);

    void say(const QString& text)
    {
        m_err.write(
            (toQString(commandName) + QStringLiteral(": ") + terminalText(text) + QLatin1Char('\n'))
                .toUtf8());
    }
    void failed() { m_status = exitFailed; }
    // Names the columns a file passes through, the first few of a wide header only.
    void sayPassedThrough(const QString& path, const std::vector<std::string>& names)
    {
        constexpr std::size_t named = 10;
        for (std::size_t i = 0; i < std::min(named, names.size()); ++i)
            say(QStringLiteral("%1: column \"%2\" is not a frame key; passed through unchanged")
                    .arg(path, toQString(names[i])));
        if (names.size() > named)
            say(QStringLiteral("%1: %2 more columns that are not frame keys; passed through "
                               "unchanged")
                    .arg(path)
                    .arg(names.size() - named));
    }
    int status() const { return m_status; }
    // One line on standard error when any frame has reading notes.
    void sayNotesCounted()
    {
        if (m_framesWithNotes == 0)
            return;
        say(QStringLiteral("%1 of %2 frames have reading notes: texts read otherwise than they "
                           "say, texts of members taken away, or inputs left empty (see the notes)")
                .arg(m_framesWithNotes)
                .arg(m_frames));
    }

private:
    // Opens the frame, presses Calculate and writes the row.
    // With --strict a frame with notes is refused, unless the input check rejects it anyway.
    void calculateRow(Row& row, const Table* table, const FramePatch& patch)
    {
        const Frame frame = openedFrame(patch);
        calculate(frame, m_outcome, &m_reading);
        row.notes = readingNotes(frame, m_reading);
        row.outcome = &m_outcome;
        ++m_frames;
        m_framesWithNotes += row.notes.isEmpty() ? 0 : 1;
        if (!m_outcome.accepted()) {
            row.status = Status::InputError;
            row.message = rejectionMessage(m_outcome);
            m_status = std::max(m_status, exitRejected);
        } else if (m_strict && !row.notes.isEmpty()) {
            row.status = Status::Refused;
            row.message = QStringLiteral("notes: ") + joinedNotes(row.notes);
            row.outcome = nullptr;
            row.notes.clear();
            failed();
        } else {
            row.status = Status::Ok;
        }
        if (m_accepted) {
            if (row.status == Status::Ok)
                m_accepted->push_back({frame, row.file, row.line});
            else
                say(QStringLiteral("%1: %2: no page")
                        .arg(table ? QStringLiteral("%1:%2").arg(row.file).arg(row.line) : row.file,
                             row.message));
        }
        m_output.row(row, table);
        m_output.flushWhenFull();
    }

    Output& m_output;
    QIODevice& m_err;
    FramePatch m_patch; // a row's, its texts' storage used again from row to row
    FrameOutcome m_outcome;
    TextReading m_reading;
    int m_status = exitCalculated;
    bool m_strict = false;
    std::vector<AcceptedFrame>* m_accepted = nullptr;
    qint64 m_frames = 0;
    qint64 m_framesWithNotes = 0;
};

void Run::frameFile(const QString& path)
{
    FileError error;
    const std::optional<FrameDocument> document =
        StandardInput::names(path)
            ? readFrameDocument(standardInput().device().read(maxFrameFileBytes + 1), path, &error)
            : loadFrameDocument(path, &error);
    Row row;
    row.file = displayedName(path);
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

bool Run::csvFile(const QString& name)
{
    const QString path = displayedName(name);
    QFile file;
    QString reason;
    if (!StandardInput::names(name) && !openForReading(file, name, &reason)) {
        say(QStringLiteral("cannot open %1: %2").arg(path, reason));
        failed();
        return true;
    }
    CsvReader reader(StandardInput::names(name) ? standardInput().device() : file);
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
    const auto nextRecord = [&] {
        const bool got = reader.next(record);
        return got;
    };
    bool got = nextRecord();
    // A spreadsheet's first line that names the separator: a comma's is no header.
    if (got && record.cells.size() == 2 && record.cells[0] == "sep=" && record.cells[1].empty())
        got = nextRecord();
    if (!got) {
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
    sayPassedThrough(path, columns->passedThrough());
    if (!columns->droppedNames().empty())
        say(QStringLiteral("%1: the columns %2, %3, the results and %4 are an earlier run's "
                           "output; they are left out and written afresh")
                .arg(path, toQString(statusColumn), toQString(messageColumn),
                     columns->droppedNames().size() > 2 + resultKeyCount
                         ? toQString(notesColumn)
                         : QStringLiteral("no notes")));
    reader.setHeaderCells(columns->columnCount());
    // A key this file's header lacks is not applied: nothing of an earlier file's rows remains.
    m_patch = FramePatch{};

    Table table;
    table.file = path;
    table.header.assign(record.cells.begin(), record.cells.end());
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        table.passedThrough.push_back(columns->isPassedThrough(i));
        table.dropped.push_back(columns->isDropped(i));
        table.anyDropped = table.anyDropped || columns->isDropped(i);
        if (!columns->isPassedThrough(i))
            continue;
        const std::size_t times = columns->occurrence(i);
        table.namedColumns.emplace_back(
            i, times == 1 ? table.header[i] : table.header[i] + " (" + std::to_string(times) + ")");
    }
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
        // A blank spreadsheet row, its cells all empty, is skipped as an empty line is.
        if (std::all_of(record.cells.begin(), record.cells.end(),
                        [](std::string_view cell) { return cell.empty(); }))
            continue;
        if (record.cells.size() != columns->columnCount()) {
            say(QStringLiteral("%1:%2: this row has %3 of the header's %4 cells; stopped here")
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
        row.notes.clear(); // a refused row has none, whatever the row before had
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

// An output that writes nothing, for a run whose frames go on to another use.
class NoOutput final : public Output {
public:
    using Output::Output;
    void row(const Row&, const Table*) override {}
};

} // namespace

int acceptedFrames(const Request& request, QIODevice& err, std::vector<AcceptedFrame>& frames)
{
    QFile nowhere;
    NoOutput output(nowhere);
    Run run(output, err, request.strict);
    run.collectInto(&frames);
    for (const QString& path : request.files) {
        if (!(isCsvFile(path) ? run.csvFile(path) : (run.frameFile(path), true)))
            break;
    }
    run.sayNotesCounted();
    return run.status();
}

int calculateFrames(const Request& request, QIODevice& out, QIODevice& err)
{
    const bool allCsv = std::all_of(request.files.begin(), request.files.end(), isCsvFile);
    const bool anyCsv = std::any_of(request.files.begin(), request.files.end(), isCsvFile);
    const OutputFormat format =
        request.format.value_or(allCsv ? OutputFormat::Csv : OutputFormat::Text);
    const std::unique_ptr<Output> output = outputFor(format, out);
    Run run(*output, err, request.strict);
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
    run.sayNotesCounted();
    if (!output->flush()) {
        run.say(QStringLiteral("cannot write the results: %1").arg(output->errorString()));
        run.failed();
    }
    return run.status();
}

} // namespace stavora::cli
