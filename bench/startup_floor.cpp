// The floor of the window's start-up: the controls of the main window's layout table as plain Qt
// Widgets, in their places, with their captions and the font faces the window's controls end up
// with, and nothing else: no handlers, no palettes, no frame library. bench/startup_figures.sh
// times the program against it.
#include "form/form1_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <vector>

namespace {

using namespace stavora::layout;

QString text(std::string_view utf8)
{
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont face(const char* family, double points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    return font;
}

// The faces the window's controls are drawn in where Tahoma and MS Sans Serif are missing.
QFont fontOf(FontRole role)
{
    // Window leaves the switch and takes the return at the end, which also serves any value
    // outside the enum.
    switch (role) {
    case FontRole::Persian: {
        QFont font = face("Noto Kufi Arabic", 8.25);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        // Stretch is a percentage of the normal width, so 102 is slightly wider.
        font.setStretch(102);
        return font;
    }
    case FontRole::PersianHeading:
        return face("DejaVu Sans", 14.25);
    case FontRole::PersianJointName:
        return face("DejaVu Sans", 20.25);
    case FontRole::KCaption:
        return face("Liberation Sans Narrow", 13.5);
    case FontRole::Window:
        break;
    }
    return face("Liberation Sans Narrow", 8.25);
}

QWidget* makeLine(const ControlSpec& spec, QWidget* parent)
{
    auto* line = new QFrame(parent);
    const PixelRect place = pixelPlace(spec);
    // Only a place taller than it is wide gives a vertical line; a square one counts as
    // horizontal.
    line->setFrameShape(place.height > place.width ? QFrame::VLine : QFrame::HLine);
    return line;
}

QWidget* makeLabel(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new QLabel(text(spec.text), parent);
    label->setWordWrap(true);
    // QLabel centres its text vertically by default, so the top has to be asked for. Any alignment
    // other than Centre becomes left.
    label->setAlignment(Qt::AlignTop |
                        (spec.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    return label;
}

QWidget* parentOf(const ControlSpec& spec, const std::vector<QWidget*>& made, QWidget* window)
{
    if (spec.kind != ControlKind::Option)
        return window;
    // made[i] is the widget of controls[i], so the name found in the table leads to its widget.
    // Only controls already made are searched: a partner must stand before its options in the
    // table, or they land on the window. The parent matters because radio buttons exclude each
    // other within one parent and are placed relative to it.
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (controls[i].name == spec.partner)
            return made[i];
    }
    return window;
}

QWidget* makeControl(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case ControlKind::TextBox:
        return new QLineEdit(parent);
    case ControlKind::Label:
        return makeLabel(spec, parent);
    case ControlKind::Line:
        return makeLine(spec, parent);
    case ControlKind::Image:
        // The label stays empty; no picture is loaded for it.
        return new QLabel(parent);
    case ControlKind::Frame:
        return new QGroupBox(text(spec.text), parent);
    case ControlKind::Option:
        return new QRadioButton(text(spec.text), parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text(spec.text), parent);
    case ControlKind::Command:
        return new QPushButton(text(spec.text), parent);
    }
    // Every kind listed above returns its own widget. A new kind needs a case too, since main uses
    // the pointer at once.
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stavora"));
    // Children inherit this font, so the loop sets one only for controls with another role. Text
    // boxes keep it whatever their role says.
    window.setFont(fontOf(FontRole::Window));
    window.resize(toPixels(clientWidth), toPixels(clientHeight));
    // These pointers do not own the widgets; each belongs to its parent and is deleted with the
    // window.
    std::vector<QWidget*> made;
    made.reserve(controls.size());
    for (const ControlSpec& spec : controls) {
        QWidget* widget = makeControl(spec, parentOf(spec, made, &window));
        if (spec.kind != ControlKind::TextBox && spec.font != FontRole::Window)
            widget->setFont(fontOf(spec.font));
        const PixelRect place = pixelPlace(spec);
        widget->setGeometry(place.left, place.top, place.width, place.height);
        // A child hidden explicitly stays hidden when the window is shown, while the others appear
        // with it.
        if (!spec.initially)
            widget->hide();
        // Exactly one entry is added per control, in table order, because parentOf relies on equal
        // indexes.
        made.push_back(widget);
    }
    window.show();
    return QApplication::exec();
}
