#pragma once

#include "frame/frame.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// Frames as rows of a CSV file (RFC 4180, UTF-8): one frame a row under a header of frame keys.
namespace stavora {

// One record: its cells unquoted, as the file's bytes, and the line it starts on (from 1).
struct CsvRecord {
    std::vector<std::string_view> cells; // valid until the reader's next call
    qint64 line = 0;
    // The record as the file holds it, without its line end, when no cell is quoted and it came
    // in one read (written again, it reads as the same cells); empty otherwise.
    std::string_view unquoted;
};

// Where and why a file stopped being readable as CSV.
struct CsvError {
    qint64 line = 0; // 0 when the device itself failed
    QString message;
};

// Reads records from a device a chunk at a time: memory holds one record, never the file.
// Cells are separated by commas; a quoted cell may hold commas, line ends and doubled quotes.
// Lines end in CRLF, LF or a lone CR; a UTF-8 byte-order mark at the start is skipped; lines
// with no character at all are skipped.
// Every record's bytes must be UTF-8, and a file in UTF-16 is refused at once; a record of more
// cells than allowed stops the reading as soon as its first cell too many is seen.
class CsvReader {
public:
    static constexpr qsizetype defaultChunkBytes = 64 * 1024;
    static constexpr std::size_t maxRecordBytes = 16 * 1024 * 1024;
    static constexpr std::size_t maxHeaderCells = 1000 * 1000;

    explicit CsvReader(QIODevice& device, qsizetype chunkBytes = defaultChunkBytes);

    // The records after the header hold at most the header's number of cells.
    void setHeaderCells(std::size_t cells)
    {
        m_maxCells = cells;
        m_headerRead = true;
    }

    // The next record; false at the end of the input and at the first error.
    bool next(CsvRecord& record);

    const std::optional<CsvError>& error() const { return m_error; }
    bool hadByteOrderMark() const { return m_hadByteOrderMark; }
    // The first record's line end: "\r\n", "\r" or "\n" ("\r\n" before any line end is seen).
    std::string_view firstLineEnd() const { return m_firstLineEnd; }

private:
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted };

    bool fill();
    bool nextInChunk(CsvRecord& record);
    // False, with the reading stopped, when the record has no room for another cell.
    bool endCell(qint64 line);
    bool checkUtf8(std::string_view bytes, qint64 line);
    bool endRecord(CsvRecord& record);
    bool fail(qint64 line, QString message);
    void noteLineEnd(std::string_view end);

    QIODevice& m_device;
    std::size_t m_readBytes; // asked of the device at a time
    std::vector<char> m_chunk;
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    bool m_atStart = true;
    bool m_atEnd = false;
    bool m_hadByteOrderMark = false;
    std::string_view m_firstLineEnd = "\r\n";
    bool m_lineEndSeen = false;
    bool m_quotedCr = false; // the last byte of the open quoted cell is a CR
    qint64 m_line = 1;
    qint64 m_quoteLine = 0; // where the open quoted cell began
    std::string m_bytes;    // the record's cells, end to end
    std::vector<std::size_t> m_cellEnds;
    std::size_t m_maxCells = maxHeaderCells;
    bool m_headerRead = false;
    std::optional<CsvError> m_error;
};

// Appends a cell, quoted when it holds a comma, a quote, a CR or an LF or begins with a byte-order
// mark (quotes doubled).
void appendCsvCell(std::string& out, std::string_view cell);

// Appends cells separated by commas, then the line end.
void appendCsvRecord(std::string& out, std::span<const std::string_view> cells,
                     std::string_view lineEnd);

// The columns a CSV output adds after the input's own.
inline constexpr std::string_view statusColumn = "status";
inline constexpr std::string_view messageColumn = "message";
inline constexpr std::string_view notesColumn = "notes";

// How a header's columns map onto a frame. A frame key missing from the header is not applied;
// columns that are not frame keys are passed through as they are, except those of an earlier
// run's output (its status, message, results and notes), which are left out.
class FrameColumns {
public:
    // The header's columns; empty with a message when no cell is a frame key or one is twice.
    static std::optional<FrameColumns> fromHeader(std::span<const std::string_view> header,
                                                  QString* error);

    std::size_t columnCount() const { return m_columns.size(); }
    // Whether a column is passed through: it names no frame key, and no column of an earlier
    // run's output.
    bool isPassedThrough(std::size_t column) const
    {
        return m_columns[column] == nullptr && !m_dropped[column];
    }
    // How many columns of the header, this one included, have this one's name up to it.
    std::size_t occurrence(std::size_t column) const { return m_occurrence[column]; }
    // Whether a column is of an earlier run's output, left out of what is written.
    bool isDropped(std::size_t column) const { return m_dropped[column]; }
    // The names of the columns left out as an earlier run's output; empty for any other header.
    const std::vector<std::string>& droppedNames() const { return m_droppedNames; }
    // The header's cells that are not frame keys, each name once, in the header's order.
    const std::vector<std::string>& passedThrough() const { return m_passedThrough; }

    // The part of a frame a row gives: each text cell as the field's text, each choice cell by
    // its name (an empty choice cell is not applied), jointCalculation "true" or "false" in any
    // case. Empty with the reasons, separated by "; ", when a cell cannot be applied.
    std::optional<FramePatch> patch(std::span<const std::string_view> row, QString* refusal) const;
    // The same into a patch whose texts' storage is used again when no one else shares it;
    // false when the row is refused (the patch then holds part of the row).
    bool patch(std::span<const std::string_view> row, FramePatch& patch, QString* refusal) const;

    // The frame key a column names; null for one that names none.
    static const FrameKey* columnKey(std::string_view name);

private:
    std::vector<const FrameKey*> m_columns; // null where a column is passed through
    std::vector<bool> m_dropped;
    std::vector<std::size_t> m_occurrence;
    std::vector<std::string> m_passedThrough;
    std::vector<std::string> m_droppedNames;
};

} // namespace stavora
