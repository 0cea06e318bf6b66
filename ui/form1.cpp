#include "ui/form1.h"

#include "form/form1_layout.h"
#include "form/option_groups.h"
#include "frame/version.h"
#include "ui/client_area.h"
#include "ui/field_edit.h"
#include "ui/form2.h"
#include "ui/window_frame.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>

namespace stavora {
namespace {

using layout::ControlKind;
using layout::ControlSpec;
using layout::FieldRole;
using layout::toPixels;

// The frame key of each control of the layout table; null for a control that has none.
const std::vector<const FrameKey*>& controlKeys()
{
    static const std::vector<const FrameKey*> keys = [] {
        std::vector<const FrameKey*> found(layout::controls.size(), nullptr);
        for (const FrameKey& row : frameKeys) {
            if (row.control)
                found[row.control->index()] = &row;
        }
        return found;
    }();
    return keys;
}

// Whether an option button stands for its group's start value.
bool selectedAtStart(const ControlSpec& option)
{
    const FrameKey* key = controlKeys()[findControl(option.partner).value()];
    return key && buttonOf(*key, key->start).name() == option.name;
}

const ControlSpec* findSpec(std::string_view name)
{
    for (const ControlSpec& spec : layout::controls) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

// "joint A right beam L(cm)": what the field holds and its caption without the "=".
QString accessibleFieldName(const ControlSpec& spec)
{
    const ControlSpec* caption = findSpec(spec.partner);
    QString text = caption ? toQString(caption->text) : QString();
    if (text.endsWith(u'='))
        text.chop(1);
    return spec.member.empty() ? text : toQString(spec.member) + u' ' + text;
}

// Fills the widget with a colour of the tables: a system colour through its palette role, so
// that it follows the palette live, a fixed colour as it is.
void fillWith(QWidget* widget, layout::Colour colour)
{
    if (const auto role = systemRole(colour)) {
        widget->setBackgroundRole(*role);
    } else {
        QPalette colours = widget->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Window, windowColour(colour));
        widget->setPalette(colours);
    }
    widget->setAutoFillBackground(true);
}

// The caption in a colour of the tables; a system colour greys with the palette when disabled.
void setCaptionColour(QWidget* widget, layout::Colour colour)
{
    if (const auto role = systemRole(colour)) {
        widget->setForegroundRole(*role);
        return;
    }
    QPalette colours = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::WindowText, windowColour(colour));
    widget->setPalette(colours);
}

QWidget* makeTextBox(const ControlSpec& spec, QWidget* parent)
{
    const bool input = spec.role == FieldRole::Input;
    auto* edit = new FieldEdit(spec.colour, input, parent);
    edit->setAccessibleName(accessibleFieldName(spec));
    return edit;
}

// A caption on the window's own fill. Enabled, it shows that fill through, which is the colour
// its own would have: an opaque widget cuts the region the window paints below it, and dozens
// of such cuts cost megabytes in every paint of the window. Disabled, it fills with the
// palette's disabled colour.
class CaptionLabel : public QLabel {
public:
    CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
    {
        setBackgroundRole(*systemRole(layout::Colour::ButtonFace));
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::EnabledChange)
            setAutoFillBackground(!isEnabled());
    }
};

QWidget* makeLabel(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new CaptionLabel(toQString(spec.text), parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop |
                        (spec.align == layout::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    setCaptionColour(label, spec.colour);
    return label;
}

QWidget* makeLine(const ControlSpec& spec, QWidget* parent)
{
    auto* line = new QWidget(parent);
    fillWith(line, spec.colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

QWidget* makeImage(const ControlSpec& spec, QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setPixmap(bitmapPixmap(spec.bitmap));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QWidget* makeFrame(const ControlSpec& spec, QWidget* parent)
{
    auto* frame = new QGroupBox(toQString(spec.text), parent);
    fillWith(frame, layout::Colour::ButtonFace);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setAccessibleName(toQString(spec.member));
    return frame;
}

// "joint A right beam far end: continuous": what the frame chooses and what the button means;
// its text stays the Persian caption.
QWidget* makeOption(const ControlSpec& spec, QWidget* frame)
{
    auto* option = new QRadioButton(toQString(spec.text), frame);
    const ControlSpec* group = findSpec(spec.partner);
    option->setAccessibleName((group ? toQString(group->member) : QString()) +
                              QStringLiteral(": ") + toQString(spec.member));
    return option;
}

QWidget* makeCheckBox(const ControlSpec& spec, QWidget* parent)
{
    auto* box = new QCheckBox(toQString(spec.text), parent);
    box->setAccessibleName(box->text());
    return box;
}

QWidget* makeCommand(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new QPushButton(toQString(spec.text), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setAccessibleName(button->text());
    return button;
}

// Each option button's frame is made before it: the table lists the frame first.
constexpr bool framesComeFirst()
{
    for (std::size_t i = 0; i < layout::controls.size(); ++i) {
        const ControlSpec& spec = layout::controls[i];
        if (spec.kind != ControlKind::Option)
            continue;
        const std::optional<std::size_t> frame = findControl(spec.partner);
        if (!frame || *frame >= i || layout::controls[*frame].kind != ControlKind::Frame)
            return false;
    }
    return true;
}
static_assert(framesComeFirst(), "an option button is listed before its frame");

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    // Answered while the fonts are looked up.
    askWindowManagerAhead();
    registerFontSubstitutes();
    // The desktop entry the window belongs to, whose name and icon a Wayland desktop shows.
    QGuiApplication::setDesktopFileName(toQString(applicationId));
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(programName));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont(layout::FontRole::Window));
    placeOnScreen(this, fitOnItsScreen());
    // The title bar's icon is the window manager's to draw, not part of the window's picture.
    afterFirstPaint(this, [this] { setWindowIcon(columnIcon()); });

    createControls();
    applyTabOrder();
    connectHandlers();
    createFileCommands();
    control("Text1")->setFocus();
}

Form1::~Form1() = default;

QMargins Form1::fitOnItsScreen()
{
    const QSize specified(toPixels(layout::clientWidth), toPixels(layout::clientHeight));
    m_content = new QWidget(this);
    m_content->resize(specified);
    // The platform window, which the room on the screen needs, is made at the window's size.
    resize(specified);
    const QMargins frame = windowManagerFrame(this);
    const QSize room = roomOnScreen(this, frame);
    QSize fitted = specified.boundedTo(room);
    if (fitted != specified) {
        // A side cut short brings a scroll bar along the other, which gets room for it, and a
        // pixel for a window manager that rounds a fractional scale's size down.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
        if (fitted.height() < specified.height())
            fitted.setWidth(std::min(room.width(), specified.width() + bar));
        if (fitted.width() < specified.width())
            fitted.setHeight(std::min(room.height(), specified.height() + bar));
        m_client = new ClientArea(m_content, this);
        resize(fitted);
        m_client->resize(fitted);
    }
    withholdMaximise(this);
    return frame;
}

bool Form1::scrollsClientArea() const
{
    return m_client != nullptr;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    if (m_client)
        m_client->resize(event->size());
    QWidget::resizeEvent(event);
}

void Form1::changeEvent(QEvent* event)
{
    // Some window managers offer maximising whatever the window asks; it is undone at once.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    QWidget::changeEvent(event);
}

void Form1::createControls()
{
    QWidget* area = m_content;
    for (const ControlSpec& spec : layout::controls) {
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case ControlKind::TextBox:
            widget = makeTextBox(spec, area);
            break;
        case ControlKind::Label:
            widget = makeLabel(spec, area);
            break;
        case ControlKind::Line:
            widget = makeLine(spec, area);
            break;
        case ControlKind::Image:
            widget = makeImage(spec, area);
            break;
        case ControlKind::Frame:
            widget = makeFrame(spec, area);
            break;
        case ControlKind::Option:
            widget = makeOption(spec, m_controls[findControl(spec.partner).value()]);
            break;
        case ControlKind::CheckBox:
            widget = makeCheckBox(spec, area);
            break;
        case ControlKind::Command:
            widget = makeCommand(spec, area);
            break;
        }
        if (spec.kind == ControlKind::Label || spec.kind == ControlKind::Frame ||
            spec.kind == ControlKind::Option)
            widget->setStyle(captionStyle());
        widget->setObjectName(toQString(spec.name));
        if (spec.kind != ControlKind::TextBox && spec.font != layout::FontRole::Window)
            widget->setFont(captionFont(spec.font, spec.text));
        const layout::PixelRect place = layout::pixelPlace(spec);
        widget->setGeometry(place.left, place.top, place.width, place.height);
        m_controls.push_back(widget);
        showAsAtStart(m_controls.size() - 1);
    }
}

void Form1::showAsAtStart(std::size_t control)
{
    QWidget* widget = m_controls[control];
    const ControlSpec& spec = layout::controls[control];
    const FrameKey* key = controlKeys()[control];
    switch (spec.kind) {
    case ControlKind::TextBox: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = key ? toQString(key->start) : QString();
        // An empty field with nothing to undo, as every new one is, already shows an empty
        // start text: setting it again would only lay the field out anew.
        const bool untouched = edit->text().isEmpty() && !edit->isUndoAvailable() &&
                               !edit->isRedoAvailable() && !edit->isModified() && !edit->hasFocus();
        if (!text.isEmpty() || !untouched)
            edit->setText(text);
        widget->setEnabled(spec.role == FieldRole::Input || spec.role == FieldRole::EditableResult);
        return;
    }
    case ControlKind::Line:
    case ControlKind::Image:
        widget->setVisible(spec.initially);
        return;
    case ControlKind::Option:
        // A group's buttons are exclusive: selecting the one selected at start clears the rest.
        if (selectedAtStart(spec))
            static_cast<QAbstractButton*>(widget)->setChecked(true);
        break;
    case ControlKind::CheckBox:
        static_cast<QAbstractButton*>(widget)->setChecked(key && key->start == "true");
        break;
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::Command:
        break;
    }
    widget->setEnabled(true);
}

void Form1::restoreNewWindow()
{
    // Selections first: the handlers they run change only what the second pass sets again.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlKind kind = layout::controls[i].kind;
        if (kind == ControlKind::Option || kind == ControlKind::CheckBox)
            showAsAtStart(i);
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        showAsAtStart(i);
    m_documents = newWindowFrame().documents;
}

void Form1::applyTabOrder()
{
    constexpr auto& stops = controlNames<layout::tabOrder>;
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(control(stops[i - 1]), control(stops[i]));
}

void Form1::onSelected(ControlName name, std::function<void()> handler)
{
    QRadioButton* option = optionButton(name);
    // Tab stops only at the selected button of a frame; a click still focuses any of them.
    const auto keepTabStop = [option](bool selected) {
        option->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    };
    keepTabStop(option->isChecked());
    connect(option, &QRadioButton::toggled, this,
            [keepTabStop, run = std::move(handler)](bool selected) {
                keepTabStop(selected);
                if (selected)
                    run();
            });
}

QWidget* Form1::control(ControlName name) const
{
    return m_controls[name.index()];
}

QLineEdit* Form1::field(ControlName name) const
{
    Q_ASSERT(layout::controls[name.index()].kind == ControlKind::TextBox);
    return static_cast<QLineEdit*>(control(name));
}

QRadioButton* Form1::optionButton(ControlName name) const
{
    Q_ASSERT(layout::controls[name.index()].kind == ControlKind::Option);
    return static_cast<QRadioButton*>(control(name));
}

bool Form1::isSelected(ControlName option) const
{
    return optionButton(option)->isChecked();
}

void Form1::select(ControlName option)
{
    optionButton(option)->setChecked(true);
}

void Form1::setControlsEnabled(Names names, bool enabled)
{
    setControlsEnabled(std::span(names.begin(), names.size()), enabled);
}

void Form1::setControlsEnabled(std::span<const ControlName> names, bool enabled)
{
    for (const ControlName name : names)
        control(name)->setEnabled(enabled);
}

void Form1::setControlsShown(Names names, bool shown)
{
    for (const ControlName name : names)
        control(name)->setVisible(shown);
}

void Form1::showAbout()
{
    if (!m_about)
        m_about = new Form2();
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

} // namespace stavora
