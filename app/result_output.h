#pragma once

#include "app/command_line.h"
#include "frame/text_calculation.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The results of --calculate in each output format: text for a person, JSON, or CSV with the
// input's own columns.
namespace stavora::cli {

enum class Status { Ok, InputError, Refused };

std::string_view statusName(Status status);

// One frame's outcome, as every output writes it.
struct Row {
    QString file;
    qint64 line = 0;                         // a CSV row's line; 0 for a frame file
    std::span<const std::string_view> cells; // a CSV row's cells as given
    std::string_view unquoted;               // the same cells as the file holds them, if unquoted
    Status status = Status::Ok;
    QString message;                       // why it was rejected or refused
    const FrameOutcome* outcome = nullptr; // the results, when calculated
    QStringList notes;                     // how its texts were read, when calculated
};

// A CSV file's header as the outputs see it.
struct Table {
    QString file;
    std::vector<std::string> header;
    std::vector<bool> passedThrough; // per column
    std::vector<bool> dropped;       // per column: an earlier run's output, written afresh
    bool anyDropped = false;
    // The passed-through columns under names of their own: a name the header repeats is told
    // apart by its place, "mark (2)" for its second column.
    std::vector<std::pair<std::size_t, std::string>> namedColumns;
    bool byteOrderMark = false;
    std::string lineEnd;

    // The header's cells that an output writes again.
    std::vector<std::string_view> keptHeader() const;
};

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

std::unique_ptr<Output> outputFor(OutputFormat format, QIODevice& device);

} // namespace stavora::cli
