// Frames as files in the window: Open, Save and Save As by shortcut and background menu,
// opening through the controls' handlers in the fixed order, refused files, dropped files and
// the question before unsaved changes are lost.
#include "form/option_groups.h"
#include "frame/frame_file.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/frame_printers.h"
#include "tests/support/frame_rows.h"
#include "tests/support/refused_files.h"
#include "tests/ui/window_commands.h"
#include "tests/ui/window_driver.h"

#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A list of texts shown as its texts.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

namespace stavora::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// Fixture

class WindowFiles : public ::testing::Test {
protected:
    // A window closed by a test does not end the application for the tests after it.
    WindowFiles() { QApplication::setQuitOnLastWindowClosed(false); }

    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QString saved(const char* name, const Frame& frame, const QString& title = {})
    {
        const QString file = path(name);
        writeFile(file, writeFrameDocument(fixtures::documented(frame, title, {})));
        return file;
    }

    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        driver.press(key, modifiers);
    }

    // Closes the window as its title bar's close button would; true when it closed.
    bool closeWindow() { return driver.window().close(); }

    QTemporaryDir m_folder;
    WindowDriver driver;
};

// ---------------------------------------------------------------------------------------------
// Save, Save As and Open

TEST_F(WindowFiles, SaveAsWritesTheFrameAndOpenBringsItBack)
{
    typeExampleFrame(driver);
    const Frame typed = driver.window().currentFrame();
    const QString file = path("C3.stavora");
    const Dialogs dialogs = answering(driver, {chooseFile(file)}, [&] {
        shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    });
    EXPECT_EQ(dialogs.kinds, QStringList{"file"});
    ASSERT_TRUE(QFile::exists(file));

    WindowDriver other;
    const Dialogs opening =
        answering(other, {chooseFile(file)}, [&] { other.press(Qt::Key_O, Qt::ControlModifier); });
    EXPECT_EQ(opening.kinds, QStringList{"file"});
    EXPECT_EQ(other.window().currentFrame(), typed);
    EXPECT_EQ(other.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
}

TEST_F(WindowFiles, SaveAsAddsTheSuffix)
{
    answering(driver, {chooseFile(path("C4"))},
              [&] { shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_TRUE(QFile::exists(path("C4.stavora")));
}

// An untied window asks where to save; once tied, Save writes there without asking.
TEST_F(WindowFiles, SaveAsksWhereOnlyUntilTheWindowIsTied)
{
    const QString file = path("C3.stavora");
    EXPECT_EQ(answering(driver, {chooseFile(file)}, [&] { shortcut(Qt::Key_S); }).kinds,
              QStringList{"file"});
    driver.type("Text1", "750");
    EXPECT_TRUE(answering(driver, {}, [&] { shortcut(Qt::Key_S); }).kinds.isEmpty());
    const std::optional<FrameDocument> document = loadFrameDocument(file, nullptr);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->frame.texts[textKeyIndex("jointA.rightBeam.length").value()],
              QStringLiteral("750"));
}

TEST_F(WindowFiles, CancelledDialogsChangeNothing)
{
    typeExampleFrame(driver);
    const auto before = driver.states();
    answering(driver, {cancelDialog()}, [&] { shortcut(Qt::Key_O); });
    answering(driver, {cancelDialog()}, [&] { shortcut(Qt::Key_S); });
    EXPECT_EQ(driver.states(), before);
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    EXPECT_TRUE(closeWindow()) << "a window never tied to a file closes at once";
}

TEST_F(WindowFiles, TitleAndNoteOfTheFileAreSavedAgain)
{
    QJsonObject root =
        QJsonDocument::fromJson(
            writeFrameDocument(fixtures::documented(fixtures::workedExampleFrame(), "C3", {})))
            .object();
    root.insert("note", "storey 2, checked");
    const QString file = path("C3.stavora");
    writeFile(file, QJsonDocument(root).toJson());
    ASSERT_TRUE(driver.open(file));
    driver.type("Text2", "13000");
    shortcut(Qt::Key_S);
    const std::optional<FrameDocument> document = loadFrameDocument(file, nullptr);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(openedFrame(document->frame).document("title"), QStringLiteral("C3"));
    EXPECT_EQ(openedFrame(document->frame).document("note"), QStringLiteral("storey 2, checked"));
}

// Opening ends with Calculate as a click runs it: the frame's results at once, and for a frame
// the input check rejects its message and no result from before.
TEST_F(WindowFiles, OpeningCalculatesAsAClickWould)
{
    const Dialogs worked = answering(driver, {}, [&] {
        EXPECT_TRUE(driver.window().openFile(saved("C3.stavora", fixtures::workedExampleFrame())));
    });
    EXPECT_TRUE(worked.kinds.isEmpty());
    EXPECT_EQ(resultTexts(driver), workedExampleResultTexts());
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"))
        << "the results written are no change to the file";

    const Dialogs rejected = answering(driver, {pressButton(QMessageBox::Ok)}, [&] {
        EXPECT_TRUE(driver.window().openFile(saved("C4.stavora", newWindowFrame())));
    });
    EXPECT_EQ(rejected.kinds, QStringList{"message"});
    EXPECT_EQ(rejected.texts, QStringList{toQString(inputErrorText)});
    EXPECT_EQ(resultTexts(driver), noResults);
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C4.stavora - Stavora"));
}

// The title names the file the window is tied to, starred while the frame differs from it.
TEST_F(WindowFiles, TitleNamesTheFileAndStarsAChange)
{
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("Stavora"));
    ASSERT_TRUE(driver.open(saved("C3.stavora", fixtures::workedExampleFrame())));
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
    driver.type("Text1", "640");
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora* - Stavora"));
    driver.type("Text1", "600");
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"))
        << "the frame is the file's again";
    driver.click("Option10");
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora* - Stavora"));
    const QString other = path("C5.stavora");
    answering(driver, {chooseFile(other)},
              [&] { shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C5.stavora - Stavora"));
}

TEST_F(WindowFiles, FailedSaveSaysWhyAndKeepsTheWindowUntied)
{
    const QString file = path("no such folder/C3.stavora");
    const Dialogs dialogs =
        answering(driver, {chooseFile(file), pressButton(QMessageBox::Ok)},
                  [&] { shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_EQ(dialogs.kinds, (QStringList{"file", "message"}));
    EXPECT_TRUE(dialogs.texts[1].contains(u"cannot be saved")) << dialogs.texts[1].toStdString();
    EXPECT_TRUE(closeWindow());
}

// ---------------------------------------------------------------------------------------------
// The background menu

TEST_F(WindowFiles, BackgroundMenuOffersEveryCommandWithItsShortcut)
{
    // A caption, a frame and a line of the diagram are all background.
    for (const char* place : {"Label1", "Frame5", "Command1"}) {
        SCOPED_TRACE(place);
        const MenuSeen seen = rightClick(driver.get(place));
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.entries,
                  (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...\tCtrl+Shift+S",
                               "Sheet &details...\tCtrl+Shift+D", "&Print...\tCtrl+P",
                               "&Export sheet as PDF...\tCtrl+Shift+E"}));
    }
}

TEST_F(WindowFiles, FieldsKeepTheirOwnMenu)
{
    // An input field shows its editing menu; a result field, disabled, shows none of ours.
    const MenuSeen input = rightClick(driver.get("Text1"));
    EXPECT_TRUE(input.shown);
    EXPECT_FALSE(input.entries.join(u'\n').contains(u"Save"))
        << input.entries.join(u'\n').toStdString();
    const MenuSeen result = rightClick(driver.get("Text35"));
    EXPECT_FALSE(result.entries.join(u'\n').contains(u"Save"))
        << result.entries.join(u'\n').toStdString();
}

TEST_F(WindowFiles, BackgroundMenuRunsSaveAs)
{
    const QString file = path("C5.stavora");
    const Dialogs dialogs = answering(driver, {chooseFile(file)},
                                      [&] { rightClick(driver.get("Label1"), "Save &As..."); });
    EXPECT_EQ(dialogs.kinds, QStringList{"file"});
    EXPECT_TRUE(QFile::exists(file));
}

// ---------------------------------------------------------------------------------------------
// Unsaved changes

TEST_F(WindowFiles, UntiedWindowClosesAtOnceWhateverWasTyped)
{
    typeExampleFrame(driver);
    EXPECT_TRUE(answering(driver, {}, [&] { EXPECT_TRUE(closeWindow()); }).kinds.isEmpty());
}

// Neither the results of Calculate nor a change undone count as a change of the frame.
TEST_F(WindowFiles, TiedWindowUnchangedClosesAtOnce)
{
    ASSERT_TRUE(driver.open(saved("C3.stavora", fixtures::workedExampleFrame())));
    ASSERT_FALSE(driver.calculate().has_value());
    for (const char* button : {"Option10", "Option11", "Option6"})
        driver.click(button);
    for (const auto& [field, text] : exampleFrameTexts) {
        if (driver.text(field) != QLatin1String(text))
            driver.type(field, QString::fromLatin1(text));
    }
    EXPECT_TRUE(answering(driver, {}, [&] { EXPECT_TRUE(closeWindow()); }).kinds.isEmpty());
}

struct Closing {
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
    bool fileHasTheChange;
};

void PrintTo(const Closing& row, std::ostream* out)
{
    *out << row.name;
}

class WindowFilesClosing : public WindowFiles, public ::testing::WithParamInterface<Closing> {};

TEST_P(WindowFilesClosing, AsksBeforeLosingChanges)
{
    const QString file = saved("C3.stavora", fixtures::workedExampleFrame());
    ASSERT_TRUE(driver.open(file));
    driver.type("Text1", "640");
    const QByteArray before = contents(file);
    bool closed = false;
    const Dialogs dialogs =
        answering(driver, {pressButton(GetParam().answer)}, [&] { closed = closeWindow(); });
    ASSERT_EQ(dialogs.kinds, QStringList{"message"});
    EXPECT_TRUE(dialogs.texts[0].contains(u"C3.stavora")) << dialogs.texts[0].toStdString();
    EXPECT_EQ(closed, GetParam().closes);
    EXPECT_EQ(contents(file) != before, GetParam().fileHasTheChange);
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowFilesClosing,
                         ::testing::Values(Closing{"Save", QMessageBox::Save, true, true},
                                           Closing{"Discard", QMessageBox::Discard, true, false},
                                           Closing{"Cancel", QMessageBox::Cancel, false, false}),
                         fixtures::CaseName());

TEST_F(WindowFiles, OpenAsksBeforeLosingChanges)
{
    ASSERT_TRUE(driver.open(saved("C3.stavora", fixtures::workedExampleFrame())));
    driver.type("Text1", "640");
    // Cancel: no file dialog, nothing changes.
    const auto before = driver.states();
    EXPECT_EQ(
        answering(driver, {pressButton(QMessageBox::Cancel)}, [&] { shortcut(Qt::Key_O); }).kinds,
        QStringList{"message"});
    EXPECT_EQ(driver.states(), before);
    // Discard: the other file opens.
    // Discard: the other file opens, and its calculation says the frame is incomplete.
    const QString other = saved("C4.stavora", newWindowFrame());
    const Dialogs discarding = answering(
        driver,
        {pressButton(QMessageBox::Discard), chooseFile(other), pressButton(QMessageBox::Ok)},
        [&] { shortcut(Qt::Key_O); });
    EXPECT_EQ(discarding.kinds, (QStringList{"message", "file", "message"}));
    EXPECT_EQ(discarding.texts.value(2), toQString(inputErrorText));
    EXPECT_EQ(driver.window().currentFrame(), newWindowFrame());
}

// A file whose texts read otherwise than they say gets its notes once, in one box, after the
// calculation's message where the input check rejects the frame.
TEST_F(WindowFiles, OpeningShowsTheFilesReadingNotesOnce)
{
    Frame frame = fixtures::workedExampleFrame();
    frame.text("jointA.rightBeam.inertia") = QStringLiteral("12,000");
    const Dialogs noted = answering(driver, {pressButton(QMessageBox::Ok)}, [&] {
        EXPECT_TRUE(driver.window().openFile(saved("C3.stavora", frame)));
    });
    EXPECT_EQ(noted.kinds, QStringList{"message"});
    EXPECT_EQ(noted.texts, QStringList{"C3.stavora was read with these notes:\n\n"
                                       "jointA.rightBeam.inertia: \"12,000\" is read as 12"});
    EXPECT_EQ(resultTexts(driver), resultTextsOfCalculating(frame));
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));

    frame.text("jointA.lowerColumn.inertia") = QString();
    const Dialogs both =
        answering(driver, {pressButton(QMessageBox::Ok), pressButton(QMessageBox::Ok)},
                  [&] { EXPECT_TRUE(driver.window().openFile(saved("C4.stavora", frame))); });
    EXPECT_EQ(both.kinds, (QStringList{"message", "message"}));
    EXPECT_EQ(both.texts.value(0), toQString(inputErrorText));
    EXPECT_TRUE(both.texts.value(1).startsWith(u"C4.stavora was read with these notes:"))
        << both.texts.value(1).toStdString();
}

// The tied file written by another program since it was opened: Save asks before replacing
// it; Cancel keeps the other program's file and the window's changes unsaved.
TEST_F(WindowFiles, SaveAsksBeforeReplacingAFileChangedOnDisk)
{
    const QString file = saved("C3.stavora", fixtures::workedExampleFrame());
    ASSERT_TRUE(driver.open(file));
    const QByteArray theirs = writeFrameDocument(
        fixtures::documented(fixtures::workedExampleFrame(), QStringLiteral("another's"), {}));
    writeFile(file, theirs);
    driver.type("Text1", "640");
    const Dialogs kept =
        answering(driver, {pressButton(QMessageBox::Cancel)}, [&] { shortcut(Qt::Key_S); });
    EXPECT_EQ(kept.kinds, QStringList{"message"});
    EXPECT_TRUE(kept.texts.value(0).startsWith(u"C3.stavora has changed on disk"))
        << kept.texts.value(0).toStdString();
    EXPECT_EQ(contents(file), theirs);
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora* - Stavora"));

    EXPECT_EQ(
        answering(driver, {pressButton(QMessageBox::Save)}, [&] { shortcut(Qt::Key_S); }).kinds,
        QStringList{"message"});
    const std::optional<FrameDocument> document = loadFrameDocument(file, nullptr);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(openedFrame(document->frame).text("jointA.rightBeam.length"), QStringLiteral("640"));
    // The file is this window's again: the next save asks nothing.
    driver.type("Text1", "650");
    EXPECT_TRUE(answering(driver, {}, [&] { shortcut(Qt::Key_S); }).kinds.isEmpty());
}

// A save that fails leaves the changes unsaved: the window still asks when closed.
TEST_F(WindowFiles, FailedSaveKeepsTheChangesUnsaved)
{
    const QString folder = path("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/C3.stavora";
    writeFile(file, writeFrameDocument(fixtures::workedExampleFrame()));
    ASSERT_TRUE(driver.open(file));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    driver.type("Text1", "640");
    EXPECT_EQ(answering(driver, {pressButton(QMessageBox::Ok)}, [&] { shortcut(Qt::Key_S); }).kinds,
              QStringList{"message"});
    const Dialogs closing =
        answering(driver, {pressButton(QMessageBox::Cancel)}, [&] { closeWindow(); });
    EXPECT_EQ(closing.kinds, QStringList{"message"});
}

// ---------------------------------------------------------------------------------------------
// Dropped files

struct Dropped {
    bool accepted = false;
    bool opened = false;
};

Dropped drop(WindowDriver& driver, QWidget* target, const QString& file)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    mime.setText(file);
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    Dropped seen;
    seen.accepted = enter.isAccepted();
    if (!seen.accepted)
        return seen;
    const Frame before = driver.window().currentFrame();
    QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
    seen.opened = driver.window().currentFrame() != before;
    return seen;
}

TEST_F(WindowFiles, DroppedFrameFileOpens)
{
    const QString file = saved("C3.stavora", fixtures::workedExampleFrame());
    for (const char* target : {"Form1", "Label1", "Text1"}) {
        SCOPED_TRACE(target);
        QWidget* widget = QLatin1String(target) == QLatin1String("Form1")
                              ? static_cast<QWidget*>(&driver.window())
                              : driver.get(target);
        ASSERT_TRUE(driver.open(saved("new.stavora", newWindowFrame())));
        const Dropped dropped = drop(driver, widget, file);
        EXPECT_TRUE(dropped.accepted);
        EXPECT_TRUE(dropped.opened);
        EXPECT_EQ(driver.window().currentFrame(), fixtures::workedExampleFrame());
    }
}

TEST_F(WindowFiles, OtherDroppedFilesAreNotTaken)
{
    const QString text = path("notes.txt");
    writeFile(text, "600");
    EXPECT_FALSE(drop(driver, &driver.window(), text).accepted);
    // Onto a field, such a drop is the field's own business.
    EXPECT_TRUE(drop(driver, driver.get("Text1"), text).accepted);
}

// ---------------------------------------------------------------------------------------------
// Opening a frame the way the handlers do

void removeAt(QJsonObject& object, QStringView path)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) {
        object.remove(path);
        return;
    }
    QJsonObject inner = object.value(path.first(dot)).toObject();
    removeAt(inner, path.sliced(dot + 1));
    object.insert(path.first(dot), inner);
}

// A file with the given frame's parts, less the keys named.
QByteArray fileWithout(const Frame& frame, const QStringList& leftOut)
{
    QJsonObject root = QJsonDocument::fromJson(writeFrameDocument(frame)).object();
    QJsonObject parts = root.value("frame").toObject();
    for (const QString& key : leftOut)
        removeAt(parts, key);
    root.insert("frame", parts);
    return QJsonDocument(root).toJson();
}

// A hand-written file of numbers instead of texts, most keys left out.
TEST_F(WindowFiles, HandWrittenFileOpens)
{
    const QString file = path("hand.stavora");
    writeFile(file, R"({"format": "stavora-frame", "version": 1,
        "frame": {"jointA": {"rightBeam": {"length": 600, "inertia": 8356},
                             "lowerColumn": {"axialRatio": 0.35}},
                  "yieldStress": 3600, "connectionCondition": "oneUpperBeam"}})");
    ASSERT_TRUE(driver.open(file));
    EXPECT_EQ(driver.text("Text1"), QStringLiteral("600"));
    EXPECT_EQ(driver.text("Text2"), QStringLiteral("8356"));
    EXPECT_EQ(driver.text("Text41"), QStringLiteral("0.35"));
    EXPECT_EQ(driver.text("Text42"), QStringLiteral("0.35")) << "mirrored as typing would";
    EXPECT_EQ(driver.text("Text50"), QStringLiteral("3600"));
    EXPECT_EQ(driver.text("Text9"), QStringLiteral("0")) << "cleared by OneUpperBeam";
    EXPECT_TRUE(driver.selected("Option16"));
    EXPECT_FALSE(driver.enabled("Text9"));
}

// The example of a state only clicks in another order reach: a Simple foot, then OneUpperBeam,
// then None again enables joint B's left far end, and the user makes it Simple. Opened, the far
// end is Simple all the same, in a frame the fixed order of opening leaves disabled.
TEST_F(WindowFiles, ChoicesApplyWhereAUserCouldNotClick)
{
    for (const char* button : {"Option10", "Option16", "Option19", "Option7"})
        driver.click(button);
    ASSERT_TRUE(driver.selected("Option7"));
    const QString file = path("C3.stavora");
    answering(driver, {chooseFile(file)}, [&] { shortcut(Qt::Key_S); });

    WindowDriver other;
    ASSERT_TRUE(other.open(file));
    EXPECT_EQ(other.window().currentFrame(), driver.window().currentFrame());
    EXPECT_TRUE(other.selected("Option7"));
    EXPECT_TRUE(other.shown("Image10"));
    EXPECT_FALSE(other.enabled("Frame4"));
}

// A combination no clicks reach opens as written, and the calculation uses what it holds.
// A far end that the column foot locks opens as written, although no click reaches it.
TEST_F(WindowFiles, UnreachableChoicesOpenAsWritten)
{
    Frame frame = fixtures::workedExampleFrame();
    frame.baseCondition = BaseCondition::Simple;
    frame.connectionCondition = ConnectionCondition::Combined;
    frame.farEnds[3] = FarEndCondition::Fixed;
    ASSERT_TRUE(driver.open(saved("odd.stavora", frame)));
    EXPECT_TRUE(driver.selected("Option10"));
    EXPECT_TRUE(driver.selected("Option20"));
    EXPECT_TRUE(driver.selected("Option8"));
    EXPECT_EQ(driver.window().currentFrame(), frame);
    ASSERT_FALSE(driver.calculate().has_value());
    EXPECT_EQ(driver.text("Text35"), calculate(frame).results.back().value_or("(none)"));
}

// Random parts of random frames, any combination of choices, opened into a window that has
// been used: the window holds what the frame library says opening gives, and looks exactly
// like a new window that opened the same file.
TEST_F(WindowFiles, OpenedStateIsTheLibrarysOpenedFrame)
{
    std::mt19937 random(20240611u);
    const auto chance = [&](int in) {
        return std::uniform_int_distribution<int>(0, in - 1)(random);
    };
    const QStringList texts{"", "0", "600", "12abc", "1,5", " 7e2 ", "0.35", "-3", "\u06f5\u06f0"};
    QStringList allKeys;
    for (const std::string& key : fixtures::allFrameKeys())
        allKeys << QString::fromStdString(key);

    for (int round = 0; round < 100; ++round) {
        Frame frame;
        for (QString& text : frame.texts)
            text = texts[chance(static_cast<int>(texts.size()))];
        for (FarEndCondition& end : frame.farEnds)
            end = farEndNames[static_cast<std::size_t>(chance(3))].value;
        frame.baseCondition = baseNames[static_cast<std::size_t>(chance(3))].value;
        frame.connectionCondition = connectionNames[static_cast<std::size_t>(chance(5))].value;
        frame.jointCalculation = chance(2) == 1;
        if (!unreachableChoices(patchOf(frame)).isEmpty())
            frame.connectionCondition = ConnectionCondition::Combined;
        QStringList leftOut;
        for (const QString& key : allKeys) {
            if (chance(3) == 0)
                leftOut << key;
        }
        const QString file = path("random.stavora");
        const QByteArray bytes = fileWithout(frame, leftOut);
        writeFile(file, bytes);
        const std::optional<FrameDocument> document = readFrameDocument(bytes, file, nullptr);
        ASSERT_TRUE(document.has_value());

        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(driver.open(file));
        EXPECT_EQ(driver.window().currentFrame(), openedFrame(document->frame));
        // The opening ends with the calculation of the frame it applied, on nothing from before.
        EXPECT_EQ(resultTexts(driver), resultTextsOfCalculating(openedFrame(document->frame)));
        WindowDriver fresh;
        ASSERT_TRUE(fresh.open(file));
        EXPECT_EQ(fresh.states(), driver.states());

        // Use the window before the next round: a click and a calculation.
        driver.click(chance(2) ? "Option10" : "Option17");
        driver.calculate();
    }
}

// ---------------------------------------------------------------------------------------------
// Round trip over states the handlers reach

// The clicks a user makes to reach the frame's choices in the fixed order of opening; false
// when a button is disabled at its turn (opening selects it all the same).
bool clickInFixedOrder(WindowDriver& driver, const Frame& frame)
{
    std::vector<ControlName> buttons;
    for (const FrameKey* key : openingOrder()) {
        if (key->kind == KeyKind::Choice)
            buttons.push_back(buttonOf(*key, frame.choice(*key)));
    }
    for (const ControlName button : buttons) {
        const std::string name(button.name());
        if (driver.selected(name.c_str()))
            continue;
        if (!driver.get(name.c_str())->isEnabled())
            return false;
        driver.click(name.c_str());
    }
    if (driver.selected("Check1") != frame.jointCalculation)
        driver.click("Check1");
    return true;
}

// What a click may change, texts aside.
std::map<QString, QString> looks(WindowDriver& driver)
{
    std::map<QString, QString> all = driver.states();
    for (auto& [name, state] : all)
        state = state.section(QStringLiteral(" text="), 0, 0);
    return all;
}

TEST_F(WindowFiles, RoundTripOverStatesTheHandlersReach)
{
    std::mt19937 random(20240612u);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::vector<std::string> clickable{"Check1", "Command2", "Command3"};
    for (int i = 1; i <= 20; ++i)
        clickable.push_back("Option" + std::to_string(i));
    const QStringList typed{"",       "0",       "600", "8356",  "12abc",
                            "1,5",    "  2.5E3", "0.2", "\t9\n", "\u06f5\u06f0\u06f0",
                            "\"x\"\\"};

    const QString file = path("C3.stavora");
    answering(driver, {chooseFile(file)}, [&] { shortcut(Qt::Key_S); });
    int comparedWithClicks = 0;
    for (int round = 0; round < 100; ++round) {
        for (int step = 0; step < 12; ++step) {
            if (pick(3) == 0) {
                const char* name = clickable[pick(clickable.size())].c_str();
                if (driver.get(name)->isEnabled())
                    driver.click(name);
            } else {
                const std::string name(keyAt(KeyKind::Text, pick(textKeyCount)).control->name());
                if (driver.enabled(name.c_str()))
                    driver.paste(name.c_str(), typed[static_cast<qsizetype>(pick(typed.size()))]);
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const Frame reached = driver.window().currentFrame();
        driver.activate(); // the windows of the round before took the activation
        ASSERT_TRUE(answering(driver, {}, [&] { shortcut(Qt::Key_S); }).kinds.isEmpty());

        WindowDriver opened;
        ASSERT_TRUE(opened.open(file));
        EXPECT_EQ(opened.window().currentFrame(), reached);
        EXPECT_EQ(resultTexts(opened), resultTextsOfCalculating(reached));

        // Where a user can click the choices in the fixed order, the clicks and the opening
        // leave every control enabled and shown alike.
        WindowDriver clicked;
        if (clickInFixedOrder(clicked, reached)) {
            ++comparedWithClicks;
            EXPECT_EQ(looks(clicked), looks(opened));
        }

        // The used window opening its own file ends as the new one did.
        ASSERT_TRUE(driver.open(file));
        EXPECT_EQ(driver.states(), opened.states());
    }
    EXPECT_GT(comparedWithClicks, 10);
}

// The largest file the window writes opens, and saves as it was: every text and document text
// at the length a field holds, each unit written as a six-byte escape, half a surrogate pair at
// the end of each field's text.
TEST_F(WindowFiles, LargestFileOpensAndSavesAsItWas)
{
    Frame frame = fixtures::workedExampleFrame();
    for (std::size_t i = 0; i < frame.texts.size(); ++i)
        frame.texts[i] =
            QString(maxFieldTextLength - 1, i % 2 ? QChar(0x0001) : QChar(0xDC00)) + QChar(0xD83D);
    for (std::size_t i = 0; i < frame.documents.size(); ++i)
        frame.documents[i] = QString(maxFieldTextLength, i % 2 ? QChar(0x001F) : QChar(0xDFFF));
    const QString file = path("C3.stavora");
    writeFile(file, writeFrameDocument(frame));
    ASSERT_GE(QFileInfo(file).size(), 28 * maxFieldTextLength * 6);

    ASSERT_TRUE(driver.open(file));
    EXPECT_TRUE(driver.window().currentFrame() == frame);
    ASSERT_TRUE(answering(driver, {}, [&] { shortcut(Qt::Key_S); }).kinds.isEmpty());
    FileError error;
    const std::optional<FrameDocument> document = loadFrameDocument(file, &error);
    ASSERT_TRUE(document.has_value()) << error.message.toStdString();
    EXPECT_TRUE(document->frame == patchOf(frame));
}

// ---------------------------------------------------------------------------------------------
// Refused files

class WindowRefusesFile : public WindowFiles,
                          public ::testing::WithParamInterface<fixtures::RefusedFile> {};

TEST_P(WindowRefusesFile, WithOneMessageAndChangesNothing)
{
    const QString tied = saved("C3.stavora", fixtures::workedExampleFrame());
    ASSERT_TRUE(driver.open(tied));
    driver.click("Option10");
    driver.type("Text1", "640");
    ASSERT_FALSE(driver.calculate().has_value());
    const auto before = driver.states();
    const QString title = driver.window().windowTitle();

    const QString file = path("refused.stavora");
    writeFile(file, GetParam().bytes);
    bool opened = true;
    const Dialogs dialogs = answering(driver, {pressButton(QMessageBox::Ok)},
                                      [&] { opened = driver.window().openFile(file); });
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.kinds, QStringList{"message"});
    const QString& message = dialogs.texts[0];
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().place))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().expected))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().problem))) << message.toStdString();
    EXPECT_EQ(driver.states(), before);
    EXPECT_EQ(driver.window().windowTitle(), title);

    // Still tied to the file before, with the same unsaved change.
    const Dialogs closing =
        answering(driver, {pressButton(QMessageBox::Cancel)}, [&] { closeWindow(); });
    ASSERT_EQ(closing.kinds, QStringList{"message"});
    EXPECT_TRUE(closing.texts[0].contains(u"C3.stavora")) << closing.texts[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, WindowRefusesFile, ::testing::ValuesIn(fixtures::refusedFiles()),
                         fixtures::CaseName());

TEST_F(WindowFiles, UnreadableFileIsRefusedWithOneMessage)
{
    typeExampleFrame(driver);
    const auto before = driver.states();
    for (const QString& file : {path("gone.stavora"), m_folder.path()}) {
        SCOPED_TRACE(file.toStdString());
        const Dialogs dialogs = answering(driver, {pressButton(QMessageBox::Ok)},
                                          [&] { EXPECT_FALSE(driver.window().openFile(file)); });
        ASSERT_EQ(dialogs.kinds, QStringList{"message"});
        EXPECT_TRUE(dialogs.texts[0].contains(file + " cannot be read"))
            << dialogs.texts[0].toStdString();
        EXPECT_EQ(driver.states(), before);
    }
}

} // namespace
} // namespace stavora::testing
