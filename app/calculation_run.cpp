#include "app/command_line.h"
#include "app/result_output.h"
#include "frame/frame_csv.h"
#include "frame/frame_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

// --calculate: the run over every file given, what it says on standard error, and its status.
namespace stavora::cli {
namespace {

constexpr std::string_view commandName = "stavora";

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
