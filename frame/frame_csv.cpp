#include "frame/frame_csv.h"

#include "frame/frame.h"
#include "frame/text_calculation.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace stavora {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A few bytes to stop at: tested one byte at a time through a table, or eight at a time.
struct ByteSet {
    std::array<bool, 256> has{};
    std::array<std::uint64_t, 4> spread{}; // each byte in all eight lanes; unused ones repeat
                                           // the first

    consteval explicit ByteSet(std::string_view bytes)
    {
        for (std::size_t i = 0; i < spread.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i < bytes.size() ? i : 0]);
            has[c] = true;
            spread[i] = 0x0101010101010101u * c;
        }
    }
    bool operator()(char c) const { return has[static_cast<unsigned char>(c)]; }

    // The high bit of the lowest lane that holds one of the bytes is set (lanes above it may
    // show false hits); 0 when no lane does.
    std::uint64_t lanes(std::uint64_t word) const
    {
        std::uint64_t hits = 0;
        for (const std::uint64_t pattern : spread) {
            const std::uint64_t x = word ^ pattern;
            hits |= (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
        }
        return hits;
    }
};

constexpr ByteSet unquotedStops(",\"\r\n");
constexpr ByteSet quotedStops("\"\r\n");
constexpr ByteSet needsQuotes = unquotedStops;

// The first byte from `from` on that is in the set; `end` when there is none.
const char* findAny(const char* from, const char* end, const ByteSet& stops)
{
    while (end - from >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        if (const std::uint64_t hits = stops.lanes(word))
            return from + std::countr_zero(hits) / 8;
        from += 8;
    }
    while (from != end && !stops(*from))
        ++from;
    return from;
}

QString quoted(std::string_view text)
{
    return QLatin1Char('"') + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) +
           QLatin1Char('"');
}

} // namespace

CsvReader::CsvReader(QIODevice& device, qsizetype chunkBytes)
    : m_device(device), m_readBytes(static_cast<std::size_t>(std::max<qsizetype>(chunkBytes, 1))),
      m_chunk(std::max(m_readBytes, byteOrderMark.size()))
{
}

bool CsvReader::fill()
{
    if (m_atEnd)
        return false;
    m_position = 0;
    m_size = 0;
    // At the start, read until a byte-order mark can be told from a short file.
    do {
        const std::size_t room = m_atStart ? m_chunk.size() - m_size : m_readBytes;
        const qint64 got = m_device.read(m_chunk.data() + m_size, static_cast<qint64>(room));
        if (got < 0) {
            m_atEnd = true;
            m_error = CsvError{0, m_device.errorString()};
            return false;
        }
        if (got == 0 && !(m_device.isSequential() && m_device.waitForReadyRead(-1))) {
            m_atEnd = true;
            break;
        }
        m_size += static_cast<std::size_t>(got);
    } while (m_atStart && m_size < byteOrderMark.size());
    if (m_atStart) {
        m_atStart = false;
        const std::string_view start(m_chunk.data(), std::min<std::size_t>(m_size, 2));
        if (start == "\xFF\xFE" || start == "\xFE\xFF") {
            m_atEnd = true;
            m_error = CsvError{1, QStringLiteral("the file is UTF-16 text, as a spreadsheet saves "
                                                 "\"Unicode text\"; save it as CSV UTF-8")};
            return false;
        }
        if (std::string_view(m_chunk.data(), std::min(m_size, byteOrderMark.size())) ==
            byteOrderMark) {
            m_hadByteOrderMark = true;
            m_position = byteOrderMark.size();
            if (m_position == m_size)
                return fill();
        }
    }
    return m_position < m_size;
}

bool CsvReader::endCell(qint64 line)
{
    if (m_cellEnds.size() == m_maxCells) {
        const QString count =
            QLocale(QLocale::English).toString(static_cast<qulonglong>(m_maxCells));
        return fail(line, m_headerRead
                              ? QStringLiteral("more cells than the %1 of the header").arg(count)
                              : QStringLiteral("a header of more than %1 columns").arg(count));
    }
    m_cellEnds.push_back(m_bytes.size());
    return true;
}

// Plain ASCII, eight bytes at a time, is UTF-8; anything else is checked whole.
bool CsvReader::checkUtf8(std::string_view bytes, qint64 line)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (end - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        if ((word & 0x8080808080808080u) != 0)
            break;
        at += 8;
    }
    while (at != end && static_cast<unsigned char>(*at) < 0x80)
        ++at;
    if (at == end || QByteArrayView(at, end - at).isValidUtf8())
        return true;
    return fail(line, QStringLiteral("bytes that are not UTF-8, as a file saved in another "
                                     "encoding (Windows-1256, say) holds them; save the file as "
                                     "CSV UTF-8"));
}

bool CsvReader::endRecord(CsvRecord& record)
{
    record.cells.clear();
    std::size_t start = 0;
    for (const std::size_t end : m_cellEnds) {
        record.cells.emplace_back(m_bytes.data() + start, end - start);
        start = end;
    }
    // Cell by cell: the bytes of two cells end to end may pass where neither cell does.
    for (const std::string_view cell : record.cells) {
        if (!checkUtf8(cell, record.line))
            return false;
    }
    return true;
}

bool CsvReader::fail(qint64 line, QString message)
{
    m_error = CsvError{line, std::move(message)};
    m_atEnd = true;
    return false;
}

void CsvReader::noteLineEnd(std::string_view end)
{
    if (!m_lineEndSeen) {
        m_lineEndSeen = true;
        m_firstLineEnd = end;
    }
}

// The common case, taken without copying: a record that lies whole in the chunk, starts with no
// line end and holds no quote. False, with nothing consumed, for any other.
bool CsvReader::nextInChunk(CsvRecord& record)
{
    const char* const begin = m_chunk.data() + m_position;
    const char* const end = m_chunk.data() + m_size;
    const char* cell = begin;
    record.cells.clear();
    for (const char* at = begin;; ++at) {
        at = findAny(at, end, unquotedStops);
        if (at == end || *at == '"' || (at == begin && isLineEnd(*at)) ||
            (*at == '\r' && at + 1 == end))
            return false;
        // A cell too many is for the slow path to refuse.
        if (record.cells.size() == m_maxCells)
            return false;
        record.cells.emplace_back(cell, static_cast<std::size_t>(at - cell));
        cell = at + 1;
        if (*at == ',')
            continue;
        const bool crlf = *at == '\r' && at[1] == '\n';
        record.unquoted = std::string_view(begin, static_cast<std::size_t>(at - begin));
        if (!checkUtf8(record.unquoted, m_line))
            return true; // the error ends the reading; the caller sees it
        noteLineEnd(*at == '\n' ? "\n" : crlf ? "\r\n" : "\r");
        record.line = m_line++;
        m_position = static_cast<std::size_t>(at - m_chunk.data()) + (crlf ? 2 : 1);
        return true;
    }
}

bool CsvReader::next(CsvRecord& record)
{
    if (m_error)
        return false;
    if (m_position < m_size && nextInChunk(record))
        return !m_error;
    record.unquoted = {};
    m_bytes.clear();
    m_cellEnds.clear();
    State state = State::CellStart;
    bool started = false; // a byte of this record has been seen, so its line is not empty
    record.line = m_line;
    for (;;) {
        if (m_position == m_size && !fill()) {
            if (m_error)
                return false;
            if (state == State::Quoted)
                return fail(m_quoteLine, QStringLiteral("a quoted cell is not closed"));
            if (!started)
                return false;
            if (!endCell(record.line))
                return false;
            return endRecord(record);
        }
        const char* const end = m_chunk.data() + m_size;
        const char* at = m_chunk.data() + m_position;
        if (m_bytes.size() > maxRecordBytes)
            return fail(record.line, QStringLiteral("a record longer than 16 MiB (is a quote "
                                                    "not closed?)"));
        if (state == State::Unquoted || state == State::CellStart) {
            if (state == State::CellStart && *at == '"') {
                state = State::Quoted;
                started = true;
                m_quoteLine = m_line;
                ++m_position;
                continue;
            }
            const char* stop = findAny(at, end, unquotedStops);
            if (stop != at) {
                m_bytes.append(at, static_cast<std::size_t>(stop - at));
                state = State::Unquoted;
                started = true;
            }
            m_position = static_cast<std::size_t>(stop - m_chunk.data());
            if (stop == end)
                continue;
            ++m_position;
            if (*stop == '"')
                return fail(m_line, QStringLiteral("a quote inside a cell that does not begin "
                                                   "with one (a cell holding quotes must be "
                                                   "enclosed in quotes, each quote doubled)"));
            if (*stop == ',') {
                if (!endCell(record.line))
                    return false;
                state = State::CellStart;
                started = true;
                continue;
            }
        } else if (state == State::Quoted) {
            const char* stop = findAny(at, end, quotedStops);
            if (stop != at)
                m_quotedCr = false;
            m_bytes.append(at, static_cast<std::size_t>(stop - at));
            m_position = static_cast<std::size_t>(stop - m_chunk.data());
            if (stop == end)
                continue;
            ++m_position;
            if (*stop == '"') {
                m_quotedCr = false;
                state = State::QuoteInQuoted;
                continue;
            }
            // A line end inside the cell belongs to its text; a CRLF counts as one line.
            m_bytes.push_back(*stop);
            if (!(*stop == '\n' && m_quotedCr))
                ++m_line;
            m_quotedCr = *stop == '\r';
            continue;
        } else { // QuoteInQuoted
            ++m_position;
            if (*at == '"') {
                m_bytes.push_back('"');
                state = State::Quoted;
                continue;
            }
            if (*at == ',') {
                if (!endCell(record.line))
                    return false;
                state = State::CellStart;
                continue;
            }
            if (!isLineEnd(*at))
                return fail(m_line, QStringLiteral("characters after the closing quote of a "
                                                   "cell"));
        }
        // A line end outside quotes: the record ends, or an empty line is skipped. The
        // record's bytes are kept apart from the chunk, so the next chunk may be read to see
        // whether an LF follows a CR.
        const char lineEnd = m_chunk[m_position - 1];
        bool crlf = false;
        if (lineEnd == '\r') {
            if (m_position == m_size)
                fill();
            crlf = m_position < m_size && m_chunk[m_position] == '\n';
            m_position += crlf ? 1 : 0;
        }
        noteLineEnd(lineEnd == '\n' ? "\n" : crlf ? "\r\n" : "\r");
        ++m_line;
        if (!started) {
            record.line = m_line;
            continue;
        }
        if (!endCell(record.line))
            return false;
        return endRecord(record);
    }
}

void appendCsvCell(std::string& out, std::string_view cell)
{
    // A cell starting like a byte-order mark is quoted, so that no reader skips its start.
    if (findAny(cell.data(), cell.data() + cell.size(), needsQuotes) == cell.data() + cell.size() &&
        !cell.starts_with(byteOrderMark)) {
        out.append(cell);
        return;
    }
    out.push_back('"');
    for (std::size_t from = 0;;) {
        const std::size_t quote = cell.find('"', from);
        out.append(cell.substr(from, quote == std::string_view::npos ? quote : quote + 1 - from));
        if (quote == std::string_view::npos)
            break;
        out.push_back('"'); // a quote is doubled
        from = quote + 1;
    }
    out.push_back('"');
}

void appendCsvRecord(std::string& out, std::span<const std::string_view> cells,
                     std::string_view lineEnd)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        appendCsvCell(out, cells[i]);
    }
    out.append(lineEnd);
}

namespace {

// Whether a cell split at another separator names a frame key.
template <typename IsKey>
bool separatorHidesKey(std::span<const std::string_view> header, char separator, IsKey isKey)
{
    for (std::string_view cell : header) {
        if (cell.find(separator) == std::string_view::npos)
            continue;
        while (!cell.empty()) {
            const std::size_t cut = std::min(cell.find(separator), cell.size());
            if (isKey(cell.substr(0, cut)))
                return true;
            cell.remove_prefix(std::min(cut + 1, cell.size()));
        }
    }
    return false;
}

// "continuous, simple or fixed, or the window's caption" for a choice key.
QString expectedNames(const FrameKey& key)
{
    if (key.kind == KeyKind::CheckBox)
        return QStringLiteral("true or false, yes or no, 1 or 0");
    const std::span<const ChoiceButton> names = choiceButtons(key);
    QString list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += QLatin1String(i + 1 == names.size() ? " or " : ", ");
        list += toQString(names[i].name);
    }
    return list + QStringLiteral(", or the window's caption");
}

bool isAscii(std::string_view cell)
{
    return std::all_of(cell.begin(), cell.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

const FrameKey* FrameColumns::columnKey(std::string_view name)
{
    const FrameKey* key = findFrameKey(name);
    return key && key->kind != KeyKind::Document ? key : nullptr;
}

// The last column of each name of a header, in an open-addressing table of column numbers: a
// pass over a header of a million columns takes linear time and stays in one block of memory.
class NameTable {
public:
    explicit NameTable(std::size_t names)
        : m_slots(std::bit_ceil(std::max<std::size_t>(names * 2, 16)), empty)
    {
    }

    // Records column `column` under its name; the name's column before it, if any.
    std::optional<std::size_t> insert(std::span<const std::string_view> header, std::size_t column)
    {
        std::size_t& slot = slotOf(header, header[column]);
        const std::optional<std::size_t> earlier =
            slot == empty ? std::nullopt : std::optional<std::size_t>(slot);
        slot = column;
        return earlier;
    }

    // The last column of that name.
    std::optional<std::size_t> find(std::span<const std::string_view> header, std::string_view name)
    {
        const std::size_t slot = slotOf(header, name);
        return slot == empty ? std::nullopt : std::optional<std::size_t>(slot);
    }

private:
    static constexpr std::size_t empty = static_cast<std::size_t>(-1);

    std::size_t& slotOf(std::span<const std::string_view> header, std::string_view name)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
            if (m_slots[at] == empty || header[m_slots[at]] == name)
                return m_slots[at];
        }
    }

    std::vector<std::size_t> m_slots;
};

// The columns that an earlier run's CSV output adds after the input's own: its status and
// message, the results, and its reading notes.
const std::vector<std::string_view>& outputColumns()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> made{statusColumn, messageColumn};
        for (const ResultKey& key : resultKeys)
            made.push_back(key.key);
        return made;
    }();
    return names;
}

std::optional<FrameColumns> FrameColumns::fromHeader(std::span<const std::string_view> header,
                                                     QString* error)
{
    FrameColumns columns;
    columns.m_columns.reserve(header.size());
    columns.m_occurrence.reserve(header.size());
    // Each name's columns in one pass: a flat table of the last column of every name.
    NameTable names(header.size());
    std::vector<std::size_t> firstOf(header.size());
    bool anyKey = false;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const FrameKey* column = columnKey(header[i]);
        const std::optional<std::size_t> earlier = names.insert(header, i);
        if (column && earlier) {
            if (error)
                *error = QStringLiteral("the header names %1 twice (columns %2 and %3)")
                             .arg(toQString(header[i]))
                             .arg(firstOf[*earlier] + 1)
                             .arg(i + 1);
            return std::nullopt;
        }
        firstOf[i] = earlier ? firstOf[*earlier] : i;
        columns.m_occurrence.push_back(earlier ? columns.m_occurrence[*earlier] + 1 : 1);
        columns.m_columns.push_back(column);
        anyKey = anyKey || column != nullptr;
    }
    // A header that holds all of an earlier run's output columns is that run's output: those
    // columns are written afresh, not passed through a second time.
    const auto find = [&](std::string_view name) -> std::optional<std::size_t> {
        const std::optional<std::size_t> last = names.find(header, name);
        return last ? std::optional(firstOf[*last]) : std::nullopt;
    };
    const std::vector<std::string_view>& output = outputColumns();
    const bool earlierOutput =
        std::all_of(output.begin(), output.end(),
                    [&](std::string_view name) { return find(name).has_value(); });
    columns.m_dropped.assign(header.size(), false);
    if (earlierOutput) {
        std::vector<std::string_view> dropped = output;
        if (find(notesColumn))
            dropped.push_back(notesColumn);
        for (const std::string_view name : dropped)
            columns.m_dropped[*find(name)] = true;
        columns.m_droppedNames.assign(dropped.begin(), dropped.end());
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!columns.m_columns[i] && !columns.m_dropped[i] && columns.m_occurrence[i] == 1)
            columns.m_passedThrough.emplace_back(header[i]);
    }
    if (anyKey)
        return columns;
    if (error) {
        const auto isKey = [](std::string_view name) { return columnKey(name) != nullptr; };
        if (separatorHidesKey(header, ';', isKey))
            *error = QStringLiteral(
                "the header names no frame key, and its cells seem separated by semicolons, as "
                "a spreadsheet set to a European locale saves them; save the file with commas "
                "between the cells");
        else if (separatorHidesKey(header, '\t', isKey))
            *error = QStringLiteral("the header names no frame key, and its cells seem separated "
                                    "by tabs, as a spreadsheet saves \"text\" files; save the "
                                    "file as CSV, with commas between the cells");
        else
            *error = QStringLiteral("the header names no frame key (the first line names the "
                                    "columns, such as jointA.rightBeam.length or yieldStress)");
    }
    return std::nullopt;
}

namespace {

// Puts an ASCII cell into a text, in the text's own storage when it is not shared.
void assignAscii(std::optional<QString>& slot, std::string_view cell)
{
    if (!slot)
        slot.emplace();
    QString& text = *slot;
    text.resize(static_cast<qsizetype>(cell.size()));
    QChar* out = text.data();
    for (const char c : cell)
        *out++ = QLatin1Char(c);
}

} // namespace

bool FrameColumns::patch(std::span<const std::string_view> row, FramePatch& patch,
                         QString* refusal) const
{
    patch.farEnds.fill(std::nullopt);
    patch.baseCondition.reset();
    patch.connectionCondition.reset();
    patch.jointCalculation.reset();
    QStringList reasons;
    const std::size_t count = std::min(row.size(), m_columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        const FrameKey* column = m_columns[i];
        const std::string_view cell = row[i];
        if (!column)
            continue;
        switch (column->kind) {
        case KeyKind::Text: {
            const auto size = static_cast<qsizetype>(cell.size());
            std::optional<QString>& text = patch.texts[keySlot(*column)];
            if (isAscii(cell)) {
                assignAscii(text, cell);
            } else if (QByteArrayView(cell.data(), size).isValidUtf8()) {
                text = QString::fromUtf8(cell.data(), size);
            } else {
                reasons << QStringLiteral("%1: not valid UTF-8").arg(toQString(column->key));
                break;
            }
            if (text->size() > maxFieldTextLength)
                reasons << QStringLiteral("%1: a text of %2 characters, longer than the %3 a "
                                          "field holds")
                               .arg(toQString(column->key),
                                    QLocale(QLocale::English).toString(text->size()),
                                    QLocale(QLocale::English).toString(maxFieldTextLength));
            break;
        }
        case KeyKind::Choice:
        case KeyKind::CheckBox: {
            if (cell.empty() || patch.setChoice(*column, cell))
                break;
            const std::optional<std::string_view> value = choiceValueNamed(
                *column, QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));
            if (!value || !patch.setChoice(*column, *value))
                reasons << QStringLiteral("%1: unknown value %2 (expected %3)")
                               .arg(toQString(column->key), quoted(cell), expectedNames(*column));
            break;
        }
        case KeyKind::Document:
            break;
        }
    }
    if (reasons.isEmpty()) {
        const QString why = unreachableChoices(patch);
        if (why.isEmpty())
            return true;
        reasons << why;
    }
    if (refusal)
        *refusal = reasons.join(QStringLiteral("; "));
    return false;
}

std::optional<FramePatch> FrameColumns::patch(std::span<const std::string_view> row,
                                              QString* refusal) const
{
    FramePatch made;
    if (!patch(row, made, refusal))
        return std::nullopt;
    return made;
}

} // namespace stavora
