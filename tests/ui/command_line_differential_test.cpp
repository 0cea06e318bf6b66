// Random frames, each written as a frame file and opened in a new window, and all written as
// one CSV: the command line gives, row by row, what each window shows after one click on
// Calculate.
#include "frame/frame_csv.h"
#include "frame/text_calculation.h"
#include "tests/support/frame_rows.h"
#include "tests/support/waiting.h"
#include "tests/ui/window_driver.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace stavora::testing {
namespace {

// A text as users type them: mostly a plausible number, sometimes nothing, sometimes what a
// spreadsheet or a careless hand leaves (commas, quotes, blanks, letters, other digits).
QString randomText(std::mt19937& random)
{
    static const std::array<const char16_t*, 16> odd{
        u"1,5",    u" 12 ",  u"12abc", u"1E3",
        u"2.5D2",  u"-5",    u"\t7",   u"\u06F1\u06F2\u06F0\u06F0",
        u"\"8\"",  u"3,000", u"1e400", u".5",
        u"+.5e-1", u"7 000", u"0",     u""};
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 7) {
        const double value = std::uniform_real_distribution<double>(0.05, 20000.0)(random);
        return QString::number(value, 'f', std::uniform_int_distribution<int>(0, 3)(random));
    }
    return QString::fromUtf16(
        odd[std::uniform_int_distribution<std::size_t>(0, odd.size() - 1)(random)]);
}

template <typename Row, std::size_t n>
const Row& pick(std::mt19937& random, const std::array<Row, n>& rows)
{
    return rows[std::uniform_int_distribution<std::size_t>(0, n - 1)(random)];
}

// Any combination of choices that a file may hold, also those that no order of clicks reaches,
// and random texts.
Frame randomFrame(std::mt19937& random)
{
    Frame frame;
    for (QString& text : frame.texts)
        text = randomText(random);
    for (FarEndCondition& end : frame.farEnds)
        end = pick(random, farEndNames).value;
    frame.baseCondition = pick(random, baseNames).value;
    frame.connectionCondition = std::bernoulli_distribution(0.5)(random)
                                    ? ConnectionCondition::None
                                    : pick(random, connectionNames).value;
    frame.jointCalculation = std::bernoulli_distribution(0.7)(random);
    if (!unreachableChoices(patchOf(frame)).isEmpty())
        frame.connectionCondition = ConnectionCondition::None; // refused, by files and rows alike
    return frame;
}

// Texts that neither the files nor the CSV give, so that opening leaves what a new window and
// the choices put there: the mirrored fa/Fy, a field a column foot sets to 0, and Fy.
const std::vector<std::string_view> leftOut{mirrorAxialRatioKey, "jointB.lowerColumn.length",
                                            "yieldStress"};

bool isLeftOut(std::string_view key)
{
    return std::find(leftOut.begin(), leftOut.end(), key) != leftOut.end();
}

// What the window showed after Calculate.
struct Shown {
    std::optional<QString> message;
    std::array<QString, resultKeyCount> results;
};

std::vector<std::vector<std::string>> readCsv(const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    std::vector<std::vector<std::string>> records;
    CsvRecord record;
    while (reader.next(record))
        records.emplace_back(record.cells.begin(), record.cells.end());
    EXPECT_FALSE(reader.error().has_value()) << reader.error()->message.toStdString();
    return records;
}

TEST(CommandLineAgainstWindow, GivesTheWindowsTextsRowByRow)
{
    constexpr int frameCount = 200;
    std::mt19937 random(20261222u);
    QTemporaryDir folder;
    const std::vector<std::string> keys = fixtures::allFrameKeys();
    std::vector<std::string_view> header{"mark"};
    for (const std::string& key : keys) {
        if (!isLeftOut(key))
            header.push_back(key);
    }
    std::string csv;
    appendCsvRecord(csv, header, "\r\n");
    std::vector<Shown> shown;
    for (int n = 0; n < frameCount; ++n) {
        const Frame frame = randomFrame(random);
        const QString framePath = folder.filePath(QStringLiteral("f%1.stavora").arg(n));
        QFile frameFile(framePath);
        ASSERT_TRUE(frameFile.open(QIODevice::WriteOnly));
        frameFile.write(fixtures::frameFileText(frame, leftOut));
        frameFile.close();

        WindowDriver driver;
        ASSERT_TRUE(driver.open(framePath));
        Shown seen;
        if (const std::optional<MessageSeen> message = driver.calculate())
            seen.message = message->text;
        for (std::size_t i = 0; i < resultKeyCount; ++i)
            seen.results[i] = driver.text(std::string(resultKeys[i].field.name()).c_str());
        shown.push_back(seen);

        std::vector<std::string> cells{"F" + std::to_string(n)};
        const std::vector<std::string> frameCells = fixtures::frameCells(frame);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!isLeftOut(keys[i]))
                cells.push_back(frameCells[i]);
        }
        appendCsvRecord(csv, std::vector<std::string_view>(cells.begin(), cells.end()), "\r\n");
    }

    const QString path = folder.filePath(QStringLiteral("frames.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv.data(), static_cast<qint64>(csv.size()));
    file.close();
    QProcess program;
    program.start(QStringLiteral(STAVORA_PROGRAM), {QStringLiteral("--calculate"), path});
    ASSERT_TRUE(program.waitForFinished(fixtures::hangLimitMs));
    const auto rows = readCsv(program.readAllStandardOutput());
    const bool anyRejected = std::any_of(shown.begin(), shown.end(),
                                         [](const Shown& s) { return s.message.has_value(); });
    EXPECT_EQ(program.exitCode(), anyRejected ? 1 : 0)
        << program.readAllStandardError().toStdString();
    ASSERT_EQ(rows.size(), shown.size() + 1);

    const std::size_t statusColumn = header.size();
    int accepted = 0;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const std::vector<std::string>& row = rows[n + 1];
        SCOPED_TRACE("frame F" + std::to_string(n));
        ASSERT_EQ(row.size(), statusColumn + 2 + resultKeyCount + 1); // and the notes
        EXPECT_EQ(row[0], "F" + std::to_string(n));
        const Shown& seen = shown[n];
        if (seen.message) {
            EXPECT_EQ(row[statusColumn], "input error");
            EXPECT_TRUE(QString::fromStdString(row[statusColumn + 1]).startsWith(*seen.message))
                << row[statusColumn + 1];
        } else {
            ++accepted;
            EXPECT_EQ(row[statusColumn], "ok");
            EXPECT_EQ(row[statusColumn + 1], "");
        }
        for (std::size_t i = 0; i < resultKeyCount; ++i)
            EXPECT_EQ(QString::fromStdString(row[statusColumn + 2 + i]), seen.results[i])
                << resultKeys[i].key;
    }
    // Guards the generator: both outcomes are well represented.
    EXPECT_GT(accepted, frameCount / 5);
    EXPECT_LT(accepted, frameCount);
}

} // namespace
} // namespace stavora::testing
