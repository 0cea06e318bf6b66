// Saves pictures of the windows for a look by eye: screenshots <folder> [scenario...]
// Scenarios: start, calculated, fixed-foot, simple-foot, one-upper-beam, remove-last-column,
// one-lower-beam, combined, ends, about. Runs on the offscreen platform unless told otherwise.
#include "tests/support/offscreen_screen.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <map>

namespace {

// Sends a real mouse click, so the button reacts as it does for a user. The point lies 6 pixels
// from the left edge at half height, where a radio button has its indicator; the middle of a wide
// one can fall outside the area that takes clicks. The name must be the object name of a button in
// the window.
void click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// setText replaces the whole content and emits textChanged but not textEdited, unlike keys typed
// by hand.
void type(QWidget& window, const char* name, const char* text)
{
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    edit->setText(QString::fromLatin1(text));
}

// The complete example frame of the manual.
void fillExample(QWidget& w)
{
    // The map is ordered by the addresses of the names, not by this list, so the fields must not
    // depend on being filled in a particular order.
    for (const auto& [name, text] : std::map<const char*, const char*>{
             {"Text1", "600"},  {"Text2", "12000"},  {"Text9", "500"},  {"Text11", "10000"},
             {"Text3", "300"},  {"Text4", "6000"},   {"Text8", "300"},  {"Text10", "6000"},
             {"Text18", "600"}, {"Text19", "12000"}, {"Text25", "600"}, {"Text26", "12000"},
             {"Text29", "350"}, {"Text30", "7000"},  {"Text36", "100"}, {"Text37", "100"},
             {"Text38", "100"}, {"Text39", "100"},   {"Text43", "100"}, {"Text46", "100"},
             {"Text47", "100"}})
        type(w, name, text);
    click(w, "Option3");
    click(w, "Option6");
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes before the QApplication, which chooses its platform when it is constructed.
    stavora::testing::useOffscreenScreen({1920, 1080});
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(folder);

    // The map sorts by name, so "calculated" runs first whatever the order here. Each entry only
    // brings a window into its state; the loop below shows and saves it.
    const std::map<QString, std::function<void(QWidget&)>> scenarios{
        {"start", [](QWidget&) {}},
        {"calculated",
         [](QWidget& w) {
             fillExample(w);
             click(w, "Command1");
         }},
        {"fixed-foot", [](QWidget& w) { click(w, "Option9"); }},
        {"simple-foot", [](QWidget& w) { click(w, "Option10"); }},
        {"one-upper-beam", [](QWidget& w) { click(w, "Option16"); }},
        {"remove-last-column", [](QWidget& w) { click(w, "Option17"); }},
        {"one-lower-beam", [](QWidget& w) { click(w, "Option18"); }},
        {"combined", [](QWidget& w) { click(w, "Option20"); }},
        {"ends",
         [](QWidget& w) {
             for (const char* name : {"Option1", "Option4", "Option5", "Option8"})
                 click(w, name);
         }},
    };
    // The first argument is the folder, so scenario names begin at the second. No names means all
    // scenarios, and an unknown name matches nothing.
    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    for (const auto& [name, setUp] : scenarios) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        // A new window for each scenario keeps the clicks of one out of the picture of the next.
        stavora::Form1 window;
        window.show();
        setUp(window);
        window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }
    // Handled apart from the map because it pictures a Form2, while the scenarios all work on a
    // Form1.
    if (wanted.isEmpty() || wanted.contains(QStringLiteral("about"))) {
        auto* about = new stavora::Form2();
        about->show();
        about->grab().save(folder + QStringLiteral("/about.png"));
        about->close();
    }
    return 0;
}
