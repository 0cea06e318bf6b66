// The frame file: what it keeps, what a hand-written one may leave out, what is refused and
// how, and that saving never harms the file already there.
#include "frame/frame_file.h"
#include "frame/version.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/frame_printers.h"
#include "tests/support/refused_files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace stavora {
namespace {

const QString fileName = QStringLiteral("column C3.stavora");

std::optional<FrameDocument> read(const QByteArray& bytes, FileError* error = nullptr)
{
    return readFrameDocument(bytes, fileName, error);
}

// The document a file must give; fails the test with the reader's message otherwise.
FrameDocument readOrFail(const QByteArray& bytes)
{
    FileError error;
    std::optional<FrameDocument> document = read(bytes, &error);
    if (!document) {
        ADD_FAILURE() << error.message.toStdString();
        return {};
    }
    return *document;
}

// ---------------------------------------------------------------------------------------------
// Round trip

struct Kept {
    const char* name;
    std::function<Frame()> frame;
    const char* title;
    const char* note;
};

void PrintTo(const Kept& row, std::ostream* out)
{
    *out << row.name;
}

Frame exampleWith(std::function<void(Frame&)> change)
{
    Frame frame = fixtures::workedExampleFrame();
    change(frame);
    return frame;
}

class FrameFileKeeps : public testing::TestWithParam<Kept> {};

TEST_P(FrameFileKeeps, EveryTextChoiceAndNote)
{
    const Kept& row = GetParam();
    const Frame frame = row.frame();
    const Frame written =
        fixtures::documented(frame, QString::fromUtf8(row.title), QString::fromUtf8(row.note));
    const FrameDocument document = readOrFail(writeFrameDocument(written));
    EXPECT_EQ(document.frame, patchOf(written));
    EXPECT_EQ(openedFrame(document.frame).document("title"), QString::fromUtf8(row.title));
    EXPECT_EQ(openedFrame(document.frame).document("note"), QString::fromUtf8(row.note));
}

const std::vector<Kept> keptCases{
    {"NewWindow", newWindowFrame, "", ""},
    {"WorkedExample", fixtures::workedExampleFrame, "C3, storey 2",
     "checked by the second engineer"},
    {"TextsAsTyped",
     [] {
         return exampleWith([](Frame& f) {
             f.text("jointA.rightBeam.length") = QStringLiteral("12abc");
             f.text("jointA.rightBeam.inertia") = QStringLiteral("1,5");
             f.text("jointA.leftBeam.length") = QString();
             f.text("jointA.leftBeam.inertia") = QStringLiteral("  6E3 ");
             f.text("yieldStress") = QStringLiteral("\"2400\" \\ {}\t\n");
             f.text("jointB.lowerColumn.length") = QString::fromUtf8("\u06f3\u06f5\u06f0");
         });
     },
     "", ""},
    {"EveryLastChoice",
     [] {
         return exampleWith([](Frame& f) {
             f.farEnds = {FarEndCondition::Fixed, FarEndCondition::Fixed, FarEndCondition::Simple,
                          FarEndCondition::Fixed};
             f.baseCondition = BaseCondition::Fixed;
             f.connectionCondition = ConnectionCondition::Combined;
             f.jointCalculation = false;
         });
     },
     "", ""},
    // No clicks reach this; a file holds it all the same.
    {"TitleAndNoteInAnyScript", newWindowFrame, "ستون C3 \"east\"", "line one\nline two\t\\"},
    {"LongestTexts",
     [] {
         Frame frame = newWindowFrame();
         for (QString& text : frame.texts)
             text = QString(maxFieldTextLength, u'9');
         return frame;
     },
     "", ""},
    // Three bytes a character: 2.6 MB in all.
    {"LongestTextsInCjk",
     [] {
         Frame frame = newWindowFrame();
         for (QString& text : frame.texts)
             text = QString(maxFieldTextLength, QChar(0x67F1));
         return frame;
     },
     "", ""},
    // A field may hold half a surrogate pair, cut off in another program or written as an
    // escape; it is written as that escape and reads back as the one unit.
    {"HalvesOfSurrogatePairs",
     [] {
         return exampleWith([](Frame& f) {
             f.text("jointA.rightBeam.length") = QStringLiteral("600") + QChar(0xD83D);
             f.text("jointA.rightBeam.inertia") = QChar(0xDE00) + QStringLiteral("8356");
             f.text("yieldStress") = QString(3, QChar(0xDBFF)) + QChar(0xDC00) + QChar(0xDFFF);
         });
     },
     "", ""},
    {"TextsBeginningWithAByteOrderMark",
     [] {
         return exampleWith([](Frame& f) {
             f.text("yieldStress") = QChar(0xFEFF) + QStringLiteral("2400");
             f.text("jointA.rightBeam.length") = QString(2, QChar(0xFEFF));
         });
     },
     "\xef\xbb\xbf"
     "C3",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameFileKeeps, testing::ValuesIn(keptCases),
                         fixtures::CaseName());

// Seeded random frames, choices in any combination and texts of awkward characters.
TEST(FrameFileKeepsRandomFrames, Exactly)
{
    std::mt19937 random(20240611u);
    const QString pool = QString::fromUtf8("0123456789.,-+eEdD \t\n\"\\/{}[]:x\u00e9\u06f5\u20ac");
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        Frame frame;
        for (QString& text : frame.texts) {
            const std::size_t length = pick(12);
            for (std::size_t i = 0; i < length; ++i)
                text += pool[static_cast<qsizetype>(pick(static_cast<std::size_t>(pool.size())))];
        }
        for (FarEndCondition& end : frame.farEnds)
            end = farEndNames[pick(farEndNames.size())].value;
        frame.baseCondition = baseNames[pick(baseNames.size())].value;
        frame.connectionCondition = connectionNames[pick(connectionNames.size())].value;
        frame.jointCalculation = pick(2) == 1;
        if (!unreachableChoices(patchOf(frame)).isEmpty())
            continue; // refused, as the cases of refused files show
        const FrameDocument document = readOrFail(writeFrameDocument(frame));
        ASSERT_EQ(document.frame, patchOf(frame)) << "round " << round;
    }
}

// ---------------------------------------------------------------------------------------------
// What is written

QJsonObject writtenObject(const Frame& frame)
{
    return QJsonDocument::fromJson(
               writeFrameDocument(fixtures::documented(frame, QStringLiteral("C3"), {})))
        .object();
}

QJsonValue at(const QJsonObject& root, const QString& path)
{
    QJsonValue value = root;
    for (const QString& part : path.split(u'.'))
        value = value.toObject().value(part);
    return value;
}

TEST(FrameFileWrites, TextsAndChoicesNestedAlongTheirKeys)
{
    const QJsonObject root = writtenObject(fixtures::workedExampleFrame());
    EXPECT_EQ(root.value("format"), QStringLiteral("stavora-frame"));
    EXPECT_EQ(root.value("version"), 1);
    EXPECT_EQ(root.value("title"), QStringLiteral("C3"));
    EXPECT_EQ(at(root, "frame.jointA.rightBeam.length"), QStringLiteral("600"));
    EXPECT_EQ(at(root, "frame.jointA.leftBeam.farEndCondition"), QStringLiteral("simple"));
    EXPECT_EQ(at(root, "frame.jointB.upperColumn.axialRatio"), QStringLiteral("0.2"));
    EXPECT_EQ(at(root, "frame.yieldStress"), QStringLiteral("2400"));
    EXPECT_EQ(at(root, "frame.baseCondition"), QStringLiteral("continuous"));
    EXPECT_EQ(at(root, "frame.connectionCondition"), QStringLiteral("none"));
    EXPECT_EQ(at(root, "frame.jointCalculation"), true);
    EXPECT_EQ(at(root, "writtenBy.name"), toQString(programName));
    EXPECT_EQ(at(root, "writtenBy.version"), toQString(programVersion));
    EXPECT_FALSE(QString::fromUtf8(QJsonDocument(root).toJson()).contains(u"Text1"));
}

TEST(FrameFileWrites, TheResultsOfThisVeryFrame)
{
    const QJsonObject root = writtenObject(fixtures::workedExampleFrame());
    for (const auto& [key, text] : fixtures::workedExampleResults)
        EXPECT_EQ(at(root, "results." + toQString(key)), toQString(text)) << key;

    // A column foot writes nothing for joint B; a rejected frame has no results, only why.
    Frame foot = fixtures::workedExampleFrame();
    foot.baseCondition = BaseCondition::Simple;
    EXPECT_TRUE(at(writtenObject(foot), "results.jointB.rightBeamFactor").isUndefined());
    EXPECT_EQ(at(writtenObject(foot), "results.k"), QStringLiteral("1.98"));
    const QJsonObject rejected = writtenObject(newWindowFrame());
    EXPECT_TRUE(at(rejected, "results.k").isUndefined());
    EXPECT_TRUE(at(rejected, "results.inputError").toString().startsWith(u"rule 1"));
}

TEST(FrameFileWrites, HalfASurrogatePairAsItsEscape)
{
    Frame frame = fixtures::workedExampleFrame();
    frame.text("yieldStress") = QStringLiteral("2400") + QChar(0xD800);
    const QByteArray bytes = writeFrameDocument(fixtures::documented(frame, QChar(0xDFFF), {}));
    EXPECT_TRUE(bytes.contains(R"("yieldStress": "2400\ud800")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("title": "\udfff")")) << bytes.toStdString();
}

// The largest file the window writes: each of its texts and document texts (28 today) at the
// length a field holds, every UTF-16 unit written as a six-byte escape, control characters and
// lone surrogates alike.
TEST(FrameFileKeepsTheLargestFile, AndReadsItBack)
{
    const QString controls(maxFieldTextLength, QChar(0x0001));
    const QString surrogates(maxFieldTextLength, QChar(0xDC00));
    Frame frame = newWindowFrame();
    for (std::size_t i = 0; i < frame.texts.size(); ++i)
        frame.texts[i] = i % 2 == 0 ? controls : surrogates;
    for (std::size_t i = 0; i < frame.documents.size(); ++i)
        frame.documents[i] = i % 2 == 0 ? controls : surrogates;
    const QByteArray bytes = writeFrameDocument(frame);
    constexpr auto texts = static_cast<qsizetype>(textKeyCount + documentKeyCount);
    EXPECT_GE(texts, 28);
    EXPECT_GE(bytes.size(), texts * maxFieldTextLength * 6);
    EXPECT_LE(bytes.size(), maxFrameFileBytes);
    EXPECT_EQ(readOrFail(bytes).frame, patchOf(frame));
}

// What a file says about results and its writer is for people; the frame alone is read.
TEST(FrameFileReads, NeitherResultsNorWriterBack)
{
    QJsonObject root = writtenObject(fixtures::workedExampleFrame());
    root.insert("results", QJsonObject{{"k", "9.99"}, {"jointA", "anything"}});
    root.insert("writtenBy", 42);
    EXPECT_EQ(readOrFail(QJsonDocument(root).toJson()).frame,
              patchOf(fixtures::documented(fixtures::workedExampleFrame(), "C3", {})));
}

// ---------------------------------------------------------------------------------------------
// Written by hand

struct HandWritten {
    const char* name;
    QByteArray bytes;
    std::function<void(FrameDocument&)> expected; // applied to an empty document
};

void PrintTo(const HandWritten& row, std::ostream* out)
{
    *out << row.name;
}

void give(FrameDocument& document, std::string_view key, const char* text)
{
    document.frame.texts[textKeyIndex(key).value()] = QString::fromUtf8(text);
}

class FrameFileOpensHandWritten : public testing::TestWithParam<HandWritten> {};

TEST_P(FrameFileOpensHandWritten, AsWritten)
{
    FrameDocument expected;
    GetParam().expected(expected);
    EXPECT_EQ(readOrFail(GetParam().bytes), expected);
}

using fixtures::frameFile;

const std::vector<HandWritten> handWritten{
    {"FormatAndVersionAlone", R"({"format": "stavora-frame", "version": 1})",
     [](FrameDocument&) {}},
    {"VersionLeftOut", R"({"format": "stavora-frame", "frame": {"yieldStress": "3600"}})",
     [](FrameDocument& d) { give(d, "yieldStress", "3600"); }},
    {"OneChoiceAlone", frameFile(R"("baseCondition": "fixed")"),
     [](FrameDocument& d) { d.frame.baseCondition = BaseCondition::Fixed; }},
    {"NumbersForTexts", frameFile(R"("jointA": {"rightBeam": {"length": 600, "inertia": 8356.5},
                             "lowerColumn": {"axialRatio": 0.35}},
                  "yieldStress": 2400)"),
     [](FrameDocument& d) {
         give(d, "jointA.rightBeam.length", "600");
         give(d, "jointA.rightBeam.inertia", "8356.5");
         give(d, "jointA.lowerColumn.axialRatio", "0.35");
         give(d, "yieldStress", "2400");
     }},
    // A number's text is the shortest that reads back as the number, as JavaScript writes it.
    {"NumbersInEveryForm",
     frameFile(R"("jointB": {"rightBeam": {"length": 1e3, "inertia": -2.5, "plasticModulus": -0},
                             "leftBeam": {"length": 1.5e-7, "inertia": 1e21,
                                          "plasticModulus": 12345678901234567890},
                             "lowerColumn": {"length": 0.000001, "inertia": 9007199254740993}})"),
     [](FrameDocument& d) {
         give(d, "jointB.rightBeam.length", "1000");
         give(d, "jointB.rightBeam.inertia", "-2.5");
         give(d, "jointB.rightBeam.plasticModulus", "0");
         give(d, "jointB.leftBeam.length", "1.5e-7");
         give(d, "jointB.leftBeam.inertia", "1e+21");
         give(d, "jointB.leftBeam.plasticModulus", "12345678901234567000");
         give(d, "jointB.lowerColumn.length", "0.000001");
         give(d, "jointB.lowerColumn.inertia", "9007199254740993");
     }},
    {"TitleAsANumber", frameFile("", R"("title": 12, "note": "", )"),
     [](FrameDocument& d) {
         d.frame.documents[keySlot(*findFrameKey("title"))] = QStringLiteral("12");
         d.frame.documents[keySlot(*findFrameKey("note"))] = QString();
     }},
    // A far end that a column foot locks, which no click reaches, opens as written.
    {"ChoicesNoClicksReach",
     frameFile(R"("baseCondition": "simple", "connectionCondition": "combined",
                  "jointB": {"leftBeam": {"farEndCondition": "fixed"}},
                  "jointCalculation": false)"),
     [](FrameDocument& d) {
         d.frame.baseCondition = BaseCondition::Simple;
         d.frame.connectionCondition = ConnectionCondition::Combined;
         d.frame.farEnds[3] = FarEndCondition::Fixed;
         d.frame.jointCalculation = false;
     }},
    // Choices as people write them: any letter case, the window's captions as a Persian
    // keyboard types them, the check box as a word.
    {"ChoicesInAnyCaseAndAsCaptions",
     frameFile(R"("baseCondition": "Simple", "connectionCondition": "تیر بالا یکی",
                  "jointA": {"rightBeam": {"farEndCondition": " گیردار "}},
                  "jointCalculation": "no")"),
     [](FrameDocument& d) {
         d.frame.baseCondition = BaseCondition::Simple;
         d.frame.connectionCondition = ConnectionCondition::OneUpperBeam;
         d.frame.farEnds[0] = FarEndCondition::Fixed;
         d.frame.jointCalculation = false;
     }},
    {"ByteOrderMarkAndCrLf",
     "\xef\xbb\xbf{\"format\": \"stavora-frame\",\r\n\"version\": 1,\r\n"
     "\"frame\": {\"yieldStress\": \"3600\"}}\r\n",
     [](FrameDocument& d) { give(d, "yieldStress", "3600"); }},
    {"TextAsLongAsAField",
     frameFile(QByteArray(R"("yieldStress": ")" + fixtures::longText(maxFieldTextLength) + "\"")
                   .constData()),
     [](FrameDocument& d) {
         d.frame.texts[textKeyIndex("yieldStress").value()] = QString(maxFieldTextLength, u'x');
     }},
    {"EmptyObjectsAlongAPath", frameFile(R"("jointA": {"leftBeam": {}}, "jointB": {})"),
     [](FrameDocument&) {}},
    {"EscapedTexts", frameFile(R"("yieldStress": "2\u0034\u00300\n")", R"("note": "\"a\"", )"),
     [](FrameDocument& d) {
         give(d, "yieldStress", "2400\n");
         d.frame.documents[keySlot(*findFrameKey("note"))] = QStringLiteral("\"a\"");
     }},
    {"LoneSurrogatesEscaped",
     frameFile(R"("yieldStress": "6\udc00")", R"("note": "\ud800", "title": "\ud83d\ude00", )"),
     [](FrameDocument& d) {
         d.frame.texts[textKeyIndex("yieldStress").value()] = QStringLiteral("6") + QChar(0xDC00);
         d.frame.documents[keySlot(*findFrameKey("note"))] = QString(QChar(0xD800));
         d.frame.documents[keySlot(*findFrameKey("title"))] = QString::fromUtf8("\U0001F600");
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, FrameFileOpensHandWritten, testing::ValuesIn(handWritten),
                         fixtures::CaseName());

// ---------------------------------------------------------------------------------------------
// Refused

class FrameFileRefuses : public testing::TestWithParam<fixtures::RefusedFile> {};

TEST_P(FrameFileRefuses, NamingTheFileThePlaceAndWhatWasExpected)
{
    const fixtures::RefusedFile& row = GetParam();
    FileError error;
    EXPECT_FALSE(read(row.bytes, &error).has_value());
    const std::string message = error.message.toStdString();
    EXPECT_TRUE(error.message.startsWith(fileName + QStringLiteral(": "))) << message;
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(row.place) + QStringLiteral(": ")))
        << message;
    EXPECT_TRUE(error.message.contains(QStringLiteral("; expected ") +
                                       QString::fromUtf8(row.expected).section(u' ', 0, 0)))
        << message;
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(row.expected))) << message;
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(row.problem))) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, FrameFileRefuses, testing::ValuesIn(fixtures::refusedFiles()),
                         fixtures::CaseName());

TEST(FrameFileRefusesNoMessageWanted, StillRefuses)
{
    EXPECT_FALSE(read("{}").has_value());
}

// ---------------------------------------------------------------------------------------------
// On disk

class FrameFileOnDisk : public testing::Test {
protected:
    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir m_folder;
};

TEST_F(FrameFileOnDisk, SavedFileLoadsAgain)
{
    const Frame frame = fixtures::workedExampleFrame();
    const QString file = path("C3.stavora");
    FileError error;
    const Frame written = fixtures::documented(frame, "C3", "north");
    ASSERT_TRUE(saveFrameDocument(file, writeFrameDocument(written), &error))
        << error.message.toStdString();
    const std::optional<FrameDocument> document = loadFrameDocument(file, &error);
    ASSERT_TRUE(document.has_value()) << error.message.toStdString();
    EXPECT_EQ(*document, (FrameDocument{patchOf(written)}));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"C3.stavora"});
}

struct Unreadable {
    const char* name;
    std::function<QString(const QString& folder)> path;
    QByteArray says;
};

void PrintTo(const Unreadable& row, std::ostream* out)
{
    *out << row.name;
}

class FrameFileLoadRefuses : public testing::TestWithParam<Unreadable> {};

TEST_P(FrameFileLoadRefuses, NamingTheFileAndWhy)
{
    QTemporaryDir folder;
    const QString file = GetParam().path(folder.path());
    FileError error;
    EXPECT_FALSE(loadFrameDocument(file, &error).has_value());
    EXPECT_TRUE(error.message.startsWith(file)) << error.message.toStdString();
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(GetParam().says)))
        << error.message.toStdString();
}

const std::vector<Unreadable> unreadable{
    {"Missing", [](const QString& folder) { return folder + "/gone.stavora"; }, "cannot be read"},
    {"AFolder", [](const QString& folder) { return folder; }, "it is a folder"},
    {"TooLarge",
     [](const QString& folder) {
         QFile file(folder + "/large.stavora");
         if (file.open(QIODevice::WriteOnly))
             file.write(QByteArray(3 * maxFrameFileBytes, ' '));
         return file.fileName();
     },
     "byte " + QByteArray::number(maxFrameFileBytes + 1) + ": the file goes on past " +
         QByteArray::number(maxFrameFileMebibytes) + " MiB"},
    // A device without end is read no further than the limit.
    {"EndlessDevice", [](const QString&) { return QStringLiteral("/dev/zero"); },
     "byte " + QByteArray::number(maxFrameFileBytes + 1)},
};

INSTANTIATE_TEST_SUITE_P(Files, FrameFileLoadRefuses, testing::ValuesIn(unreadable),
                         fixtures::CaseName());

// The limit counts the bytes of the file, its byte-order mark included.
TEST_F(FrameFileOnDisk, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsNot)
{
    const QByteArray opening = "\xef\xbb\xbf{\"format\": \"stavora-frame\",";
    const QByteArray closing = "\"version\": 1}\n";
    for (const qsizetype extra : {0, 1}) {
        SCOPED_TRACE(extra);
        const QByteArray bytes =
            opening + QByteArray(maxFrameFileBytes + extra - opening.size() - closing.size(), ' ') +
            closing;
        const QString file = path("large.stavora");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        FileError error;
        const std::optional<FrameDocument> document = loadFrameDocument(file, &error);
        EXPECT_EQ(document.has_value(), extra == 0) << error.message.toStdString();
        EXPECT_EQ(read(bytes).has_value(), extra == 0);
        if (extra > 0) {
            EXPECT_TRUE(error.message.contains("byte " + QString::number(maxFrameFileBytes + 1) +
                                               ": the file goes on past"))
                << error.message.toStdString();
        }
    }
}

// A save that fails half way, here at the file size limit, leaves the old file as it was and
// no temporary file beside it.
TEST_F(FrameFileOnDisk, FailedSaveLeavesThePreviousFileIntact)
{
    const QString file = path("C3.stavora");
    const QByteArray before =
        writeFrameDocument(fixtures::documented(fixtures::workedExampleFrame(), "C3", {}));
    ASSERT_TRUE(saveFrameDocument(file, before, nullptr));

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    FileError error;
    const bool written =
        saveFrameDocument(file,
                          writeFrameDocument(fixtures::documented(
                              newWindowFrame(), QString(maxFieldTextLength, u'n'), {})),
                          &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.message.startsWith(file + " cannot be saved: "))
        << error.message.toStdString();
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"C3.stavora"});
}

TEST_F(FrameFileOnDisk, SaveIntoAMissingFolderFailsAndSaysWhere)
{
    const QString file = path("no such folder/C3.stavora");
    FileError error;
    EXPECT_FALSE(saveFrameDocument(file, "{}", &error));
    EXPECT_TRUE(error.message.startsWith(file + " cannot be saved: "))
        << error.message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace stavora
