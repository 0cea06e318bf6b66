// The calculation sheet from the window: Print and Export sheet as PDF by shortcut, from a
// focused field and from the background menu; both calculate first, a rejected frame gets the
// input check's message and no sheet, and a failed export keeps the file that was there.
#include "frame/frame_file.h"
#include "sheet/sheet.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/poppler.h"
#include "tests/ui/window_commands.h"
#include "tests/ui/window_driver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <ostream>

namespace stavora::testing {
namespace {

using fixtures::popplerOutput;

// The user sets the print dialog's printer to write a PDF file and presses Print; the
// dialog's own choice of printer is left out, so that no test reaches a real printer.
Answer printTo(const QString& pdf)
{
    return [pdf](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected the print dialog";
            return static_cast<QDialog*>(modal)->reject();
        }
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    };
}

// Accepts the file dialog with the name it suggests, and tells what that was.
Answer acceptSuggestion(QString* suggested)
{
    return [suggested](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a file dialog";
            return static_cast<QDialog*>(modal)->reject();
        }
        *suggested = dialog->selectedFiles().value(0);
        static_cast<QDialog*>(dialog)->accept();
    };
}

int pageCount(const QString& pdf)
{
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                              .match(popplerOutput(STAVORA_PDFINFO, {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The page's words, without the blanks that pdftotext puts where they stand close.
QString pageText(const QString& pdf)
{
    return popplerOutput(STAVORA_PDFTOTEXT, {pdf, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// The page as poppler draws it, at a resolution that shows every line and letter.
QImage pageImage(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral(".page");
    popplerOutput(STAVORA_PDFTOPPM,
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                   QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

class WindowSheet : public ::testing::Test {
protected:
    WindowSheet() { QApplication::setQuitOnLastWindowClosed(false); }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Ties the window to the worked example's file, with a title and a note, as opened.
    void openWorkedExample()
    {
        QJsonObject root =
            QJsonDocument::fromJson(
                writeFrameDocument(fixtures::documented(fixtures::workedExampleFrame(),
                                                        QStringLiteral("Column C3"), {})))
                .object();
        root.insert(QStringLiteral("note"), QStringLiteral("storey 2, checked"));
        writeFile(path("C3.stavora"), QJsonDocument(root).toJson());
        ASSERT_TRUE(driver.open(path("C3.stavora")));
    }

    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
    WindowDriver driver;
};

// ---------------------------------------------------------------------------------------------
// Both commands

struct SheetCommand {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* menuEntry;
    const char* dialog; // what the command asks the user with, as answering() names it
};

void PrintTo(const SheetCommand& command, std::ostream* out)
{
    *out << command.name;
}

class WindowSheetCommand : public WindowSheet, public ::testing::WithParamInterface<SheetCommand> {
protected:
    void press() { driver.press(GetParam().key, GetParam().modifiers); }
};

// The keys reach the window from a focused field, where a line edit keeps some for itself.
TEST_P(WindowSheetCommand, ShortcutWorksFromAFocusedFieldAndTheMenuEntryToo)
{
    openWorkedExample();
    driver.type("Text9", "500");
    ASSERT_EQ(driver.focusName(), QStringLiteral("Text9"));
    EXPECT_EQ(answering(driver, {cancelDialog()}, [&] { press(); }).kinds,
              QStringList{GetParam().dialog});
    EXPECT_EQ(answering(driver, {cancelDialog()},
                        [&] { rightClick(driver.get("Label1"), GetParam().menuEntry); })
                  .kinds,
              QStringList{GetParam().dialog});
}

// The input check's own message, and no dialog, no sheet, no change to a sheet already there.
TEST_P(WindowSheetCommand, RejectedFrameGetsTheMessageAndNoSheet)
{
    writeFile(path("C3.stavora"), writeFrameDocument(newWindowFrame()));
    ASSERT_TRUE(driver.open(path("C3.stavora")));
    writeFile(path("C3.pdf"), "the previous sheet");
    const auto before = driver.states();
    const Dialogs dialogs = answering(driver, {pressButton(QMessageBox::Ok)}, [&] { press(); });
    EXPECT_EQ(dialogs.kinds, QStringList{"message"});
    EXPECT_EQ(dialogs.texts, QStringList{toQString(inputErrorText)});
    EXPECT_EQ(driver.states(), before);
    EXPECT_EQ(files(), (QStringList{"C3.pdf", "C3.stavora"}));
    EXPECT_EQ(contents(path("C3.pdf")), QByteArray("the previous sheet"));
}

// Calculate has run before the dialog asks, so the window shows what the sheet would.
TEST_P(WindowSheetCommand, CalculatesFirstAndACancelledDialogMakesNoSheet)
{
    openWorkedExample();
    // Results from before the command are gone.
    for (const ResultKey& key : resultKeys)
        driver.edit(std::string(key.field.name()).c_str())->clear();
    QStringList seenResults;
    const Dialogs dialogs = answering(driver, {[&](QWidget* modal) {
                                          seenResults = resultTexts(driver);
                                          static_cast<QDialog*>(modal)->reject();
                                      }},
                                      [&] { press(); });
    EXPECT_EQ(dialogs.kinds, QStringList{GetParam().dialog});
    EXPECT_EQ(seenResults, workedExampleResultTexts());
    EXPECT_EQ(resultTexts(driver), workedExampleResultTexts());
    EXPECT_EQ(files(), QStringList{"C3.stavora"});
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowSheetCommand,
                         ::testing::Values(SheetCommand{"Print", Qt::Key_P, Qt::ControlModifier,
                                                        "&Print...", "QPrintDialog"},
                                           SheetCommand{"ExportPdf", Qt::Key_E,
                                                        Qt::ControlModifier | Qt::ShiftModifier,
                                                        "&Export sheet as PDF...", "file"}),
                         fixtures::CaseName());

// ---------------------------------------------------------------------------------------------
// The sheets they make

TEST_F(WindowSheet, ExportWritesOnePageSheetBesideTheFrameFile)
{
    openWorkedExample();
    QString suggested;
    const Dialogs dialogs = answering(driver, {acceptSuggestion(&suggested)}, [&] {
        driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    });
    EXPECT_EQ(dialogs.kinds, QStringList{"file"});
    EXPECT_EQ(dialogs.texts, QStringList{"Export Sheet as PDF"});
    EXPECT_EQ(suggested, path("C3.pdf"));
    ASSERT_TRUE(QFile::exists(path("C3.pdf")));
    EXPECT_EQ(pageCount(path("C3.pdf")), 1);
    const QString text = pageText(path("C3.pdf"));
    for (const char* shown : {"C3.stavora", "ColumnC3", "storey2,checked", "K=1.4", "1.394"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    EXPECT_EQ(resultTexts(driver), workedExampleResultTexts());
}

// A window never tied to a file suggests no name and adds the suffix to the one typed (a name
// that is no folder of the working directory, which the dialog would take it for).
TEST_F(WindowSheet, ExportOfAnUntiedWindowAddsTheSuffix)
{
    typeExampleFrame(driver);
    QString suggested;
    answering(driver, {[&](QWidget* modal) {
                  suggested = static_cast<QFileDialog*>(modal)->selectedFiles().value(0);
                  chooseFile(path("C5 sheet"))(modal);
              }},
              [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_TRUE(QFileInfo(suggested).isDir()) << suggested.toStdString();
    EXPECT_EQ(files(), QStringList{"C5 sheet.pdf"});
    EXPECT_EQ(pageCount(path("C5 sheet.pdf")), 1);
    EXPECT_FALSE(pageText(path("C5 sheet.pdf")).contains(QLatin1String(".stavora")));
}

// A full disk (here a file size limit) fails the export: the message says why, and the sheet
// there stays as it was.
TEST_F(WindowSheet, FailedExportSaysWhyAndKeepsTheFileThatWasThere)
{
    typeExampleFrame(driver);
    const QString file = path(QStringLiteral("C3.pdf"));
    writeFile(file, "%PDF- the previous sheet");
    ASSERT_EQ(contents(file), QByteArray("%PDF- the previous sheet"));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const Dialogs dialogs = answering(
        driver, {chooseFile(file), pressButton(QMessageBox::Yes), pressButton(QMessageBox::Ok)},
        [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_EQ(dialogs.kinds, (QStringList{"file", "message", "message"}));
    EXPECT_TRUE(dialogs.texts[1].contains(QLatin1String("already exists")))
        << dialogs.texts[1].toStdString();
    const QString& message = dialogs.texts[2];
    EXPECT_TRUE(message.startsWith(QLatin1String("The sheet was not exported.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("Cannot write the sheet to ") + file +
                                 QLatin1String(": File too large")))
        << message.toStdString();
    EXPECT_EQ(contents(file), QByteArray("%PDF- the previous sheet"));
    EXPECT_EQ(files().size(), 1) << "no temporary left behind";
}

// Export given the tied frame file's own name, and the replace question answered yes: the
// frame file is kept, the message says why, and the window is still tied to it and unchanged.
TEST_F(WindowSheet, ExportNeverReplacesTheFrameFile)
{
    openWorkedExample();
    const QByteArray frame = contents(path("C3.stavora"));
    const Dialogs dialogs =
        answering(driver,
                  {chooseFile(path("C3.stavora")), pressButton(QMessageBox::Yes),
                   pressButton(QMessageBox::Ok)},
                  [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_EQ(dialogs.kinds, (QStringList{"file", "message", "message"}));
    EXPECT_EQ(dialogs.texts[2], QStringLiteral("The sheet was not exported.\n\n") +
                                    path("C3.stavora") +
                                    QStringLiteral(" is not a PDF file; a sheet replaces only a "
                                                   "PDF file"));
    EXPECT_EQ(contents(path("C3.stavora")), frame);
    EXPECT_EQ(files(), QStringList{"C3.stavora"});
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
}

// Printed to a PDF file, the sheet is the exported one: one renderer, the same page.
TEST_F(WindowSheet, PrintedSheetIsTheExportedOne)
{
    openWorkedExample();
    const Dialogs printing = answering(driver, {printTo(path("printed.pdf"))},
                                       [&] { driver.press(Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(printing.kinds, QStringList{"QPrintDialog"});
    EXPECT_EQ(printing.texts, QStringList{"Print Sheet"});
    answering(driver, {chooseFile(path("exported.pdf"))},
              [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_TRUE(QFile::exists(path("printed.pdf")));
    ASSERT_TRUE(QFile::exists(path("exported.pdf")));

    const QString info = popplerOutput(STAVORA_PDFINFO, {path("printed.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    const char* paper = sheetPageSize().id() == QPageSize::Letter ? "(letter)" : "(A4)";
    EXPECT_TRUE(info.contains(QLatin1String(paper))) << info.toStdString();
    EXPECT_TRUE(pageText(path("printed.pdf")).contains(QLatin1String("C3.stavora")));
    // Its text reads as the exported one's, the Persian captions included, and its document
    // information is the sheet's.
    const auto withoutDates = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("made\\d{4}-\\d\\d-\\d\\d|"
                                                             "(Creation|Mod)Date:[^\\n]*\\n")));
    };
    EXPECT_EQ(withoutDates(pageText(path("printed.pdf"))).toStdString(),
              withoutDates(pageText(path("exported.pdf"))).toStdString());
    const QString readable =
        pageText(path("printed.pdf"))
            .remove(QRegularExpression(QStringLiteral("[\u200E\u200F\u202A-\u202E]")));
    EXPECT_TRUE(
        readable.contains(toQString(layout::controls[findControl("Option12").value()].text)))
        << readable.toStdString();
    EXPECT_EQ(withoutDates(info).toStdString(),
              withoutDates(popplerOutput(STAVORA_PDFINFO, {path("exported.pdf")})).toStdString());
    const QImage printedPage = pageImage(path("printed.pdf"));
    ASSERT_FALSE(printedPage.isNull());
    EXPECT_TRUE(printedPage == pageImage(path("exported.pdf"))) << "the pages differ";
}

// A printer that cannot start (here: a PDF file in a folder that is not there) is explained.
TEST_F(WindowSheet, FailedPrintSaysWhy)
{
    openWorkedExample();
    const Dialogs dialogs = answering(
        driver, {printTo(path("no such folder/printed.pdf")), pressButton(QMessageBox::Ok)},
        [&] { driver.press(Qt::Key_P, Qt::ControlModifier); });
    ASSERT_EQ(dialogs.kinds, (QStringList{"QPrintDialog", "message"}));
    EXPECT_TRUE(dialogs.texts[1].startsWith(QLatin1String("The sheet was not printed.")))
        << dialogs.texts[1].toStdString();
    EXPECT_EQ(files(), QStringList{"C3.stavora"});
}

// The print dialog offers, for a sheet printed to a file, the file beside the frame file that
// Export suggests.
TEST_F(WindowSheet, PrintToFileSuggestsTheSheetBesideTheFrameFile)
{
    openWorkedExample();
    QString suggested;
    answering(driver, {[&](QWidget* modal) {
                  if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename")))
                      suggested = file->text();
                  static_cast<QDialog*>(modal)->reject();
              }},
              [&] { driver.press(Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(suggested, path("C3.pdf"));
}

// ---------------------------------------------------------------------------------------------
// The sheet's details

// What the user does in the details dialog: types these texts (by document key), then OK.
Answer typeDetails(std::vector<std::pair<QString, QString>> texts)
{
    return [texts](QWidget* modal) {
        for (const auto& [key, text] : texts) {
            if (auto* line = modal->findChild<QLineEdit*>(key))
                line->setText(text);
            else if (auto* lines = modal->findChild<QPlainTextEdit*>(key))
                lines->setPlainText(text);
            else
                ADD_FAILURE() << "no editor for " << key.toStdString();
        }
        QMetaObject::invokeMethod(modal, "accept");
    };
}

// The details are edited in a dialog from the shortcut or the background menu, mark the window
// changed as a field's edit does, are kept in the frame file and print on the sheet.
TEST_F(WindowSheet, DetailsAreEditedKeptInTheFileAndPrinted)
{
    openWorkedExample();
    ASSERT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
    const Dialogs edited =
        answering(driver,
                  {typeDetails({{"project", "Office building, Block 4"},
                                {"designedBy", "A. Engineer"},
                                {"note", "storey 2, checked\nagainst the hand calculation"}})},
                  [&] { driver.press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_EQ(edited.kinds, QStringList{"stavora::SheetDetails"});
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora* - Stavora"));

    driver.press(Qt::Key_S, Qt::ControlModifier);
    const std::optional<FrameDocument> document = loadFrameDocument(path("C3.stavora"), nullptr);
    ASSERT_TRUE(document.has_value());
    const Frame saved = openedFrame(document->frame);
    EXPECT_EQ(saved.document("project"), QStringLiteral("Office building, Block 4"));
    EXPECT_EQ(saved.document("designedBy"), QStringLiteral("A. Engineer"));
    EXPECT_EQ(saved.document("title"), QStringLiteral("Column C3")) << "left as it was";
    EXPECT_EQ(saved.document("note"),
              QStringLiteral("storey 2, checked\nagainst the hand calculation"));

    // A cancelled dialog changes nothing; the one after it shows the texts kept.
    QString project;
    answering(driver, {[&](QWidget* modal) {
                  project = modal->findChild<QLineEdit*>(QStringLiteral("project"))->text();
                  modal->findChild<QLineEdit*>(QStringLiteral("project"))->setText("other");
                  static_cast<QDialog*>(modal)->reject();
              }},
              [&] { rightClick(driver.get("Label1"), QStringLiteral("Sheet &details...")); });
    EXPECT_EQ(project, QStringLiteral("Office building, Block 4"));
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));

    answering(driver, {chooseFile(path("C3.pdf"))},
              [&] { driver.press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); });
    const QString text = pageText(path("C3.pdf"));
    for (const char* printed : {"Office building, Block 4", "A. Engineer", "storey 2, checked",
                                "against the hand calculation"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(printed).remove(u' '))) << printed;
}

// A text longer than a field holds is refused with a message, and the dialog stays open with
// the texts as they were typed.
TEST_F(WindowSheet, OverlongDetailIsRefusedAndTheDialogStays)
{
    openWorkedExample();
    bool stillOpen = false;
    const Dialogs dialogs =
        answering(driver,
                  {typeDetails({{"note", QString(maxFieldTextLength + 1, u'n')}}),
                   [&](QWidget* box) {
                       stillOpen = box->parentWidget() && box->parentWidget()->isVisible();
                       static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                       // Then the user gives up.
                       QTimer::singleShot(0, box->parentWidget(), [dialog = box->parentWidget()] {
                           static_cast<QDialog*>(dialog)->reject();
                       });
                   }},
                  [&] { driver.press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_EQ(dialogs.kinds, (QStringList{"stavora::SheetDetails", "message"}));
    EXPECT_EQ(dialogs.texts[1],
              QStringLiteral("The note holds 32,768 characters; it can hold 32,767."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(driver.window().windowTitle(), QStringLiteral("C3.stavora - Stavora"));
}

} // namespace
} // namespace stavora::testing
