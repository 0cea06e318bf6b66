#include "ui/window_style.h"

#include "frame/frame.h"
#include "frame/version.h"
#include "resources/support_bitmap.h"
#include "ui/window_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QRawFont>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace stavora {

void registerFontSubstitutes()
{
    // The old Windows dialog font is narrow: Liberation Sans at its point size would cut off
    // "L(cm)=" and "Fy(SI)=" in their labels, Liberation Sans Narrow fits them all. DejaVu
    // Sans covers the Arabic script of the Persian captions.
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans Narrow"),
                                    QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"),
                                                              QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    (void)registered;
}

namespace {

// Whether the family is installed, from the families read once: QFontDatabase::hasFamily asks
// fontconfig for the name's aliases on every call.
bool installed(const QString& family)
{
    return !QFontDatabase::styles(family).isEmpty();
}

// The face itself where it is installed, else the first of its stand-ins that is. One family: Qt
// then sorts the installed fonts for letters the face lacks only once a text has such a letter,
// rather than for a fallback list whenever a font engine is made.
const QString& familyFor(const char* face)
{
    static std::map<std::string, QString, std::less<>> found;
    const auto known = found.find(std::string_view(face));
    if (known != found.end())
        return known->second;
    registerFontSubstitutes();
    const QString name = QString::fromLatin1(face);
    const QStringList candidates = QStringList{name} + QFont::substitutes(name);
    const auto first = std::find_if(candidates.begin(), candidates.end(), installed);
    // With none installed, Qt's own look-up goes through the stand-ins.
    return found.emplace(face, first == candidates.end() ? name : *first).first->second;
}

} // namespace

QFont windowFont(layout::FontRole role)
{
    const auto make = [](const char* family, double points) {
        QFont font;
        font.setFamily(familyFor(family));
        font.setPointSizeF(points);
        font.setStyleHint(QFont::SansSerif);
        return font;
    };
    switch (role) {
    case layout::FontRole::Persian:
        return make("Tahoma", 8.25);
    case layout::FontRole::PersianHeading:
        return make("Tahoma", 14.25);
    case layout::FontRole::PersianJointName:
        return make("Tahoma", 20.25);
    case layout::FontRole::KCaption:
        return make("MS Sans Serif", 13.5);
    case layout::FontRole::Window:
        break;
    }
    return make("MS Sans Serif", 8.25);
}

QFont captionFont(layout::FontRole role, std::string_view caption)
{
    // At 8.25 pt (11 pixels) Noto Kufi Arabic, drawn unsmoothed, fully hinted and 2 % wide,
    // is the one packaged face that keeps every dot of the captions' letters a mark of its
    // own; at 100 % the two dots of a final teh touch. It has no Latin letters: those of a
    // caption ("B-" in Frame5's) come from the font Qt falls back to for the Latin script.
    static const QString smallPersian = QStringLiteral("Noto Kufi Arabic");
    constexpr int smallPersianStretch = 102;
    QFont font = windowFont(role);
    if (role != layout::FontRole::Persian)
        return font;
    static const bool ownFace = !installed(QStringLiteral("Tahoma")) && installed(smallPersian);
    if (!ownFace)
        return font;
    QFont face(smallPersian);
    face.setPointSizeF(font.pointSizeF());
    // With the hint the control takes from the window's font anyway, the font checked is the one
    // the control draws with, and so is its font engine.
    face.setStyleHint(font.styleHint());
    face.setStyleStrategy(QFont::NoAntialias);
    face.setHintingPreference(QFont::PreferFullHinting);
    face.setStretch(smallPersianStretch);
    const QRawFont raw = QRawFont::fromFont(face);
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    for (const char32_t character : text.toUcs4()) {
        if (character >= 0x80 && !raw.supportsCharacter(character))
            return font;
    }
    return face;
}

QColor windowColour(layout::Colour colour)
{
    if (const std::optional<layout::Rgb> rgb = layout::fixedRgb(colour))
        return {rgb->red, rgb->green, rgb->blue};
    const QPalette system = QGuiApplication::palette();
    return system.color(QPalette::Active, *systemRole(colour));
}

std::optional<QPalette::ColorRole> systemRole(layout::Colour colour)
{
    switch (colour) {
    case layout::Colour::ButtonFace:
        return QPalette::Window;
    case layout::Colour::ButtonText:
        return QPalette::ButtonText;
    case layout::Colour::WindowText:
        return QPalette::WindowText;
    case layout::Colour::Window:
        return QPalette::Base;
    case layout::Colour::Yellow:
    case layout::Colour::White:
    case layout::Colour::LightBlue:
    case layout::Colour::DarkRed:
    case layout::Colour::Green:
    case layout::Colour::Red:
        break;
    }
    return std::nullopt;
}

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

namespace {

QColor computeGreyText(const QColor& fill, const QColor& ink)
{
    constexpr double readable = 4.5;
    // Small text never covers a whole pixel with ink: its stems reach this share of the pen.
    constexpr double strokeCoverage = 0.75;
    constexpr int steps = 64;
    const QColor grey(109, 109, 109);
    for (int step = 0; step <= steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        const auto mix = [t](int from, int to) {
            return static_cast<int>(std::lround(from + (to - from) * t));
        };
        const QColor candidate(mix(grey.red(), ink.red()), mix(grey.green(), ink.green()),
                               mix(grey.blue(), ink.blue()));
        const auto stroke = [&](int pen, int paper) {
            return static_cast<int>(std::lround(paper + (pen - paper) * strokeCoverage));
        };
        const QColor drawn(stroke(candidate.red(), fill.red()),
                           stroke(candidate.green(), fill.green()),
                           stroke(candidate.blue(), fill.blue()));
        if (contrastRatio(drawn, fill) >= readable)
            return candidate;
    }
    return ink;
}

} // namespace

QColor greyText(const QColor& fill, const QColor& ink)
{
    // Every field of a fill asks again under the same palette: the answers are kept.
    struct Answer {
        QColor fill;
        QColor ink;
        QColor grey;
    };
    static std::vector<Answer> answers;
    for (const Answer& known : answers) {
        if (known.fill == fill && known.ink == ink)
            return known.grey;
    }
    constexpr std::size_t keptAnswers = 16;
    if (answers.size() == keptAnswers)
        answers.clear();
    const QColor grey = computeGreyText(fill, ink);
    answers.push_back({fill, ink, grey});
    return grey;
}

QColor outlineColour(const QColor& fill, const QColor& ink)
{
    constexpr double distinct = 3.0;
    constexpr double strokeCoverage = 0.75;
    constexpr int steps = 64;
    const auto mix = [](const QColor& from, const QColor& to, double t) {
        const auto channel = [t](int a, int b) {
            return static_cast<int>(std::lround(a + (b - a) * t));
        };
        return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                      channel(from.blue(), to.blue()));
    };
    for (int step = 0; step <= steps; ++step) {
        const QColor candidate = mix(fill, ink, static_cast<double>(step) / steps);
        if (contrastRatio(mix(fill, candidate, strokeCoverage), fill) >= distinct)
            return candidate;
    }
    return ink;
}

namespace {

// Where a frame's title and top line go: the title's letters from the frame's second pixel row,
// the line two rows below their lowest pixel.
struct FrameTitle {
    QRect text;
    int line = 0;
};

FrameTitle frameTitle(const QStyleOptionGroupBox& box, int left)
{
    const QFontMetrics& metrics = box.fontMetrics;
    const QRect ink = metrics.tightBoundingRect(box.text);
    const int baseline = box.rect.top() + 1 - ink.top();
    FrameTitle title;
    title.text = QRect(left, baseline - metrics.ascent(),
                       box.rect.width() - (left - box.rect.left()), metrics.height());
    title.line = baseline + ink.bottom() + 2;
    return title;
}

class CaptionStyle : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override
    {
        if (enabled || textRole == QPalette::NoRole) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        QPalette readable = palette;
        readable.setColor(palette.currentColorGroup(), textRole, greyedInk(palette, textRole));
        QProxyStyle::drawItemText(painter, rect, flags, readable, true, text, textRole);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette& palette = option->palette;
        const bool enabled = option->state & State_Enabled;
        const QColor face = palette.color(QPalette::Active, QPalette::Window);
        const QColor outline =
            outlineColour(face, palette.color(QPalette::Active, QPalette::WindowText));
        // The circle fits the button: a button lower than the style's circle gets one a pixel
        // lower than itself, centred, which no edge cuts.
        QRect room = option->rect;
        if (widget)
            room &= widget->rect();
        const int square = std::min(room.width(), room.height());
        const int side = square < option->rect.height() ? square - 1 : square;
        QRectF circle(0, 0, side, side);
        circle.moveCenter(QRectF(room).center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(outline, 1.0));
        painter->setBrush(enabled ? palette.color(QPalette::Active, QPalette::Base) : face);
        painter->drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        if (option->state & State_On) {
            const qreal dot = side / 3.0;
            QRectF centre(0, 0, dot, dot);
            centre.moveCenter(circle.center());
            painter->setPen(Qt::NoPen);
            painter->setBrush(enabled ? palette.color(QPalette::Active, QPalette::Text) : outline);
            painter->drawEllipse(centre);
        }
        painter->restore();
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
        const FrameTitle title = frameTitle(*box, label.left());
        const QPalette& palette = box->palette;
        const QColor face = palette.color(QPalette::Active, QPalette::Window);
        const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
        painter->save();
        painter->setPen(outlineColour(face, ink));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box->rect.adjusted(0, title.line - box->rect.top(), -1, -1));
        const bool enabled = box->state & State_Enabled;
        painter->setPen(enabled ? palette.color(QPalette::WindowText)
                                : greyedInk(palette, QPalette::WindowText));
        painter->drawText(title.text, Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic,
                          box->text);
        painter->restore();
    }

private:
    static QColor greyedInk(const QPalette& palette, QPalette::ColorRole role)
    {
        return outlineColour(palette.color(QPalette::Active, QPalette::Window),
                             palette.color(QPalette::Active, role));
    }
};

} // namespace

QStyle* captionStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new CaptionStyle();
        style->setParent(qApp);
    }
    return style;
}

namespace {

// A PNG of the resources, read by Qt's own PNG reader: told the format, the reader does not load
// every image plugin first to ask whether it reads PNG.
QImage resourcePng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The support symbols are pixel drawings: on a high-density screen each pixel becomes a square
// block of whole device pixels, which Qt's own scaling of a pixmap would blur. Drawn here from
// their symbols, they need no image file read at start.
QPixmap pixelDrawing(const symbols::SupportSymbol& symbol, layout::Bitmap bitmap)
{
    const int ratio = std::max(1, static_cast<int>(std::ceil(qGuiApp->devicePixelRatio())));
    // Drawn once for all the images that show it.
    const QString key =
        QStringLiteral("stavora/support%1@%2").arg(static_cast<int>(bitmap)).arg(ratio);
    QPixmap drawing;
    if (QPixmapCache::find(key, &drawing))
        return drawing;
    QImage image = symbols::supportBitmap(symbol);
    if (ratio > 1) {
        image = image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.setDevicePixelRatio(ratio);
    }
    drawing = QPixmap::fromImage(image);
    QPixmapCache::insert(key, drawing);
    return drawing;
}

} // namespace

QPixmap bitmapPixmap(layout::Bitmap bitmap)
{
    const symbols::SupportSymbol* symbol = symbols::symbolOf(bitmap);
    return symbol ? pixelDrawing(*symbol, bitmap) : QPixmap();
}

QIcon columnIcon()
{
    return QIcon(QPixmap::fromImage(resourcePng(QStringLiteral(":/stavora/column_icon.png"))));
}

namespace {

// Watches a window for its first exposure, which paints it at once, then runs the step from the
// event loop.
class FirstPaint : public QObject {
public:
    FirstPaint(QWindow* window, std::function<void()> step)
        : QObject(window), m_step(std::move(step))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(m_step));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> step)
{
    window->winId();
    new FirstPaint(window->windowHandle(), std::move(step));
}

QRect pixelRect(const layout::TwipRect& place)
{
    return {layout::toPixels(place.left), layout::toPixels(place.top),
            layout::toPixels(place.width), layout::toPixels(place.height)};
}

namespace {

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The client position that puts the frame around a client of the window's size centred on
// the area, or, where it is larger, at the area's top-left corner.
QPoint centredClient(const QWidget* window, const QMargins& frame, const QRect& area)
{
    // Halves rounded down: at a fractional scale a pixel more would reach past the screen.
    const QSize outer = window->size().grownBy(frame);
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    return {left + frame.left(), top + frame.top()};
}

// A move places a window's frame where the platform knows it, else its client area.
void moveClientTo(QWidget* window, QPoint client)
{
    window->move(client - (window->geometry().topLeft() - window->pos()));
}

class WindowMessageBox : public QMessageBox {
public:
    WindowMessageBox(QWidget* window, const QString& text, StandardButtons buttons)
        : QMessageBox(NoIcon, toQString(programName), text, buttons, window,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    {
        setFont(windowFont(layout::FontRole::Window));
        // File names and texts from files show as they are, never as markup.
        setTextFormat(Qt::PlainText);
        for (QAbstractButton* button : this->buttons())
            button->setIcon(QIcon());
        if (auto* row = findChild<QDialogButtonBox*>())
            row->setCenterButtons(true);
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setAlignment(Qt::AlignCenter);
            // Room for the title in the window manager's title bar beside its close button, and
            // for the text's longest line up to the width where the box wraps it.
            const QFontMetrics metrics(font());
            const int titleRoom =
                metrics.horizontalAdvance(windowTitle()) + titleRoomInLines * metrics.height();
            label->setMinimumWidth(
                std::max(titleRoom, std::min(label->sizeHint().width(), wrappingWidth)));
        }
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // gives the box its size
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = over ? over->frameGeometry() : availableArea(this);
        moveClientTo(this, centredClient(this, windowManagerFrame(this), area));
    }

private:
    static constexpr int titleRoomInLines = 8;
    static constexpr int wrappingWidth = 500; // QMessageBox wraps a text wider than this
};

} // namespace

QMessageBox::StandardButton showWindowMessage(QWidget* window, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    WindowMessageBox box(window, text, buttons);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QSize roomOnScreen(QWidget* window, const QMargins& frame)
{
    const QSize available = availableArea(window).size().shrunkBy(frame);
    // A rounded logical size may stand for half a device pixel more than the screen has.
    const qreal ratio = window->devicePixelRatioF();
    const auto whole = [ratio](int logical) {
        const double device = std::floor(logical * ratio);
        return static_cast<int>(std::floor(device / ratio));
    };
    return {whole(available.width()), whole(available.height())};
}

void placeOnScreen(QWidget* window, const QMargins& frame)
{
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    moveClientTo(window, centredClient(window, frame, available));
}

void placeOnScreen(QWidget* window)
{
    placeOnScreen(window, windowManagerFrame(window));
}

} // namespace stavora
