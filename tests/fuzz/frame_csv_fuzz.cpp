// libFuzzer target for the CSV reader and a header's columns.
//
// The first byte chooses the chunk size the reader asks for, so that every token is also cut
// at a chunk's end; the rest is the file. The first record is taken as a header and the others
// as rows of frames, at most as many cells as the header's. Every record read is UTF-8, and
// written again it must read back as the same cells. A row applied is a state the window can
// reach, and its reading notes name only its own keys, a text read otherwise only where it is
// not read whole. Any other disagreement stops the run with a trap.

#include "frame/frame_csv.h"
#include "frame/numbers.h"
#include "frame/reading_notes.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "frame_csv_fuzz: %s\n", what);
        __builtin_trap();
    }
}

std::vector<std::vector<std::string>> readBack(const std::string& text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    stavora::CsvReader reader(buffer, 5);
    std::vector<std::vector<std::string>> records;
    stavora::CsvRecord record;
    while (reader.next(record))
        records.emplace_back(record.cells.begin(), record.cells.end());
    require(!reader.error().has_value(), "a written record does not read back");
    return records;
}

// The notes of an applied row say only what its texts and choices give.
void checkNotes(const stavora::FramePatch& patch)
{
    using namespace stavora;
    require(unreachableChoices(patch).isEmpty(), "a row applied a state no window reaches");
    const Frame frame = openedFrame(patch);
    for (const QString& note : readingNotes(frame)) {
        const QString key = note.section(u' ', 0, 0).remove(u':');
        const FrameKey* row = findFrameKey(key.toStdString());
        require(row && row->kind == KeyKind::Text, "a note names no text key");
        if (note.contains(QStringLiteral(" is read as ")))
            require(!isReadWhole(frame.texts[keySlot(*row)]), "a note on a text read whole");
        if (note.contains(QStringLiteral(" is empty and read as 0")))
            require(isBlank(frame.texts[keySlot(*row)]), "a note on a text that is not empty");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype chunk = 1 + data[0] % 16;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    stavora::CsvReader reader(buffer, chunk);

    std::optional<stavora::FrameColumns> columns;
    bool header = true;
    qint64 lastLine = 0;
    stavora::CsvRecord record;
    std::string written;
    std::vector<std::vector<std::string>> records;
    while (reader.next(record)) {
        require(record.line > lastLine, "records do not start on rising lines");
        require(!record.cells.empty(), "a record without cells");
        for (const std::string_view cell : record.cells)
            require(QByteArrayView(cell.data(), static_cast<qsizetype>(cell.size())).isValidUtf8(),
                    "a cell that is not UTF-8");
        require(!columns || record.cells.size() <= columns->columnCount(),
                "a row of more cells than the header's");
        lastLine = record.line;
        // Written again after a first line (an output's header), a row as the file holds it
        // reads as the same cells.
        if (!record.unquoted.empty()) {
            const std::vector<std::vector<std::string>> same{
                {"h"}, std::vector<std::string>(record.cells.begin(), record.cells.end())};
            require(readBack("h\n" + std::string(record.unquoted)) == same,
                    "a record as the file holds it reads as other cells");
        }
        if (header) {
            header = false;
            QString error;
            columns = stavora::FrameColumns::fromHeader(record.cells, &error);
            require(columns.has_value() != !error.isEmpty(), "a header neither taken nor refused");
            if (columns)
                reader.setHeaderCells(columns->columnCount());
        } else if (columns && record.cells.size() == columns->columnCount()) {
            QString refusal;
            const std::optional<stavora::FramePatch> patch = columns->patch(record.cells, &refusal);
            require(patch.has_value() == refusal.isEmpty(), "a row neither applied nor refused");
            if (patch)
                checkNotes(*patch);
        }
        // A record of one empty cell is written as an empty line, which reads as no record.
        if (record.cells.size() == 1 && record.cells[0].empty())
            continue;
        records.emplace_back(record.cells.begin(), record.cells.end());
        stavora::appendCsvRecord(written, record.cells, "\r\n");
    }
    require(!reader.error() || reader.error()->line >= lastLine, "an error before the last record");
    require(readBack(written) == records, "written records read back differently");
    return 0;
}
