/*
 * Appends rows to a byte buffer as text for a person, a JSON array or CSV records. outputFor picks
 * the Output subclass; its row() calls only fill m_buffer, and the base class's flush hands the
 * bytes to the device. A null table marks a frame file, a non-null one a CSV row whose cells are
 * matched to the table's columns by index. The CSV form needs beginTable before a table's rows,
 * since that call writes the header, and the JSON form needs finish after the last row to close
 * the array.
 */
#include "app/result_output.h"

#include "frame/frame_csv.h"
#include "frame/reading_notes.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <utility>

namespace stavora::cli {
namespace {

// Indexed by the value of Status, so the order and the count here must follow the enum.
constexpr std::array<std::string_view, 3> statusNames{"ok", "input error", "refused"};

void appendUtf8(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The size is passed along, so a NUL character inside the text does not cut it short.
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A result's text, which is plain ASCII (digits, ".", "-", "E+", ">").
void appendResult(std::string& out, const QString& text)
{
    // Keeps only the low byte of each UTF-16 unit, which is exact for ASCII alone; other text has
    // to go through appendUtf8.
    for (const QChar c : text)
        out.push_back(static_cast<char>(c.unicode()));
}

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
        // The blank line goes before each block but the first, so the output neither starts nor
        // ends with one.
        if (m_rows++ > 0)
            m_buffer.push_back('\n');
        appendUtf8(m_buffer, terminalText(headingOf(row, table)));
        m_buffer.push_back('\n');
        // A row with status Ok must carry an outcome, because the other branch dereferences it
        // unchecked.
        if (row.status != Status::Ok) {
            m_buffer.append("  ");
            if (row.status == Status::Refused)
                m_buffer.append("refused: ");
            appendUtf8(m_buffer, terminalText(row.message));
            m_buffer.push_back('\n');
        } else {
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
        for (const QString& note : row.notes) {
            m_buffer.append("  note: ");
            appendUtf8(m_buffer, terminalText(note));
            m_buffer.push_back('\n');
        }
    }

private:
    // Worked out at compile time from the longest key plus two spaces. If the longest has 20
    // characters the width is 22, and a key of 5 is padded with 17 spaces; the subtraction in
    // row() cannot wrap below zero.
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
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none looks like a quote, a backslash or a control character. The cast to unsigned
    // char below matters, as a signed char would make those bytes negative and thus less than
    // 0x20.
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
    // Valid bytes are appended directly, without a detour through UTF-16.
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
            // For a key without a dot, find gives npos and substr then takes the whole key, so the
            // key is its own group.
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
        // All keys are scanned for each group, so members of one group share one object even if
        // they are not neighbours in resultKeys.
        for (std::size_t i = 0; i < resultKeyCount; ++i) {
            const std::string_view key = resultKeys[i].key;
            if (!outcome.results[i] || key.substr(0, key.find('.')) != group)
                continue;
            // A plain key or the first member of a group is preceded by the outer object's comma,
            // a later member by one inside the open group. Results x.p, x.q and y give
            // {"x":{"p":"1","q":"2"},"y":"3"}. This relies on no key being also the group of
            // another.
            if (key == group || !inGroup) {
                if (!std::exchange(firstMember, false))
                    out.push_back(',');
            } else {
                out.push_back(',');
            }
            // The group opens at its first written result, so a group without results leaves no
            // empty object.
            if (key != group && !inGroup) {
                appendJsonString(out, group);
                out.append(":{");
                inGroup = true;
            }
            appendJsonString(out, key == group ? key : key.substr(group.size() + 1));
            out.push_back(':');
            // Results are written as strings, since a text such as ">10" is no JSON number.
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
            bool first = true;
            for (const auto& [column, name] : table->namedColumns) {
                // Stops at the first column beyond a short row's cells, which assumes that
                // namedColumns is in ascending column order.
                if (column >= row.cells.size())
                    break;
                // The object opens with its first column; if first is still true after the loop,
                // nothing was opened and nothing is closed.
                m_buffer.append(std::exchange(first, false) ? ",\"columns\":{" : ",");
                appendJsonCell(m_buffer, name);
                m_buffer.push_back(':');
                appendJsonCell(m_buffer, row.cells[column]);
            }
            if (!first)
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
        if (!row.notes.isEmpty()) {
            m_buffer.append(",\"notes\":[");
            for (qsizetype i = 0; i < row.notes.size(); ++i) {
                if (i > 0)
                    m_buffer.push_back(',');
                appendJsonString(m_buffer, row.notes[i]);
            }
            m_buffer.push_back(']');
        }
        m_buffer.push_back('}');
    }

    // Closes the array that the first row opened, or writes a whole empty one when there were no
    // rows.
    void finish() override { m_buffer.append(m_rows == 0 ? "[]\n" : "\n]\n"); }

private:
    qint64 m_rows = 0;
};

class CsvOutput final : public Output {
public:
    using Output::Output;

    bool beginTable(const Table& table, QString* error) override
    {
        const std::vector<std::string_view> kept = table.keptHeader();
        // Only the first table writes a header. Later ones are compared by their kept columns, so
        // a difference in dropped columns alone is accepted.
        if (m_header) {
            if (std::equal(m_header->begin(), m_header->end(), kept.begin(), kept.end()))
                return true;
            *error = QStringLiteral("%1: its header differs from the first file's; CSV output "
                                    "takes files of one header")
                         .arg(table.file);
            return false;
        }
        // Copies the names, because the views in kept point into this table's header and the
        // comparison must work after it is gone.
        m_header.emplace(kept.begin(), kept.end());
        m_lineEnd = table.lineEnd;
        if (table.byteOrderMark)
            m_buffer.append("\xEF\xBB\xBF");
        writeHeader(kept);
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
        } else if (!row.unquoted.empty() && !table->anyDropped) {
            // With no quoted cell and no dropped column, the row's own text is already the wanted
            // record and is copied whole.
            m_buffer.append(row.unquoted);
        } else {
            bool first = true;
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (table->dropped[i])
                    continue;
                if (!std::exchange(first, false))
                    m_buffer.push_back(',');
                appendCsvCell(m_buffer, row.cells[i]);
            }
        }
        // From here the cells must keep the order of writeHeader: status, message, results, notes.
        // An empty message or note still leaves its cell, so the columns stay aligned.
        m_buffer.push_back(',');
        m_buffer.append(statusName(row.status));
        m_buffer.push_back(',');
        if (!row.message.isEmpty())
            appendCsvCell(m_buffer, row.message.toStdString());
        appendResults(row.outcome);
        m_buffer.push_back(',');
        if (!row.notes.isEmpty())
            appendCsvCell(m_buffer, joinedNotes(row.notes).toStdString());
        m_buffer.append(m_lineEnd);
    }

private:
    // A comma and the text of each result, nothing for one not written.
    void appendResults(const FrameOutcome* outcome)
    {
        // One comma per key plus one byte per character. For three keys with the texts 1.4, none
        // and 12 that is 3 + 3 + 2 = 8 bytes: ",1.4,,12".
        std::size_t size = resultKeyCount;
        if (outcome) {
            for (const std::optional<QString>& text : outcome->results)
                size += text ? static_cast<std::size_t>(text->size()) : 0;
        }
        const std::size_t start = m_buffer.size();
        m_buffer.resize(start + size);
        // Taken after the resize, which may move the buffer. The loop must write exactly the size
        // counted above.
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
        cells.push_back(statusColumn);
        cells.push_back(messageColumn);
        for (const ResultKey& key : resultKeys)
            cells.push_back(key.key);
        cells.push_back(notesColumn);
        appendCsvRecord(m_buffer, cells, m_lineEnd);
    }

    // Unset until a header has been written; then the first table's kept names, or "file" alone
    // when a frame file came first.
    std::optional<std::vector<std::string>> m_header;
    std::string m_lineEnd = "\r\n"; // RFC 4180's, unless the first CSV file ends its lines else
};

} // namespace

std::vector<std::string_view> Table::keptHeader() const
{
    // The views borrow from header, so the table must outlive them unchanged.
    std::vector<std::string_view> kept;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!dropped[i])
            kept.emplace_back(header[i]);
    }
    return kept;
}

std::string_view statusName(Status status)
{
    return statusNames[static_cast<std::size_t>(status)];
}

std::unique_ptr<Output> outputFor(OutputFormat format, QIODevice& device)
{
    switch (format) {
    case OutputFormat::Json:
        return std::make_unique<JsonOutput>(device);
    case OutputFormat::Csv:
        return std::make_unique<CsvOutput>(device);
    case OutputFormat::Text:
        // Text leaves the switch for the return below, which also gives the function a result on
        // every path. The output keeps a reference to the device, which must outlive it.
        break;
    }
    return std::make_unique<TextOutput>(device);
}

} // namespace stavora::cli
