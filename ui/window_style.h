#pragma once

#include "form/form1_layout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <string_view>

class QString;
class QStyle;
class QWidget;

namespace stavora {

// Installed stand-ins for the Windows fonts the captions ask for; safe to call repeatedly.
void registerFontSubstitutes();

QFont windowFont(layout::FontRole role);
// The font a control's caption is drawn in: its role's font, and for the small Persian captions
// where Tahoma is missing the face that keeps their letters' dots apart at that size.
QFont captionFont(layout::FontRole role, std::string_view caption);
// The colour as it is now; a system colour is the current palette's.
QColor windowColour(layout::Colour colour);
// The palette role of a system colour, which follows the palette when it changes; none for a
// fixed colour.
std::optional<QPalette::ColorRole> systemRole(layout::Colour colour);
// Greyed text on a fill: the usual grey-text colour (109, 109, 109) moved toward ink until the
// strokes of small text, which never cover a whole pixel, reach 4.5:1 against the fill.
QColor greyText(const QColor& fill, const QColor& ink);

// A line or a caption that stands out from the fill: ink moved toward the fill as far as an
// antialiased one-pixel stroke, which covers about three quarters of a pixel, keeps 3:1.
QColor outlineColour(const QColor& fill, const QColor& ink);

// The style of the frames, option buttons and labels: a frame's title stands above its line and
// clear of its buttons, an option's circle fits the button's height and is outlined readably,
// and greyed captions keep 3:1 against their fill in any palette.
QStyle* captionStyle();

// The contrast of two colours as the web's accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
QPixmap bitmapPixmap(layout::Bitmap bitmap);
QIcon columnIcon();
// Runs `step` once, from the event loop, after the top-level window's first paint: for what a
// window needs soon but not in its first picture. Creates the platform window.
void afterFirstPaint(QWidget* window, std::function<void()> step);

// A rectangle of the twips tables in device-independent pixels.
QRect pixelRect(const layout::TwipRect& place);

// Every message box of the program: modal over the window, in the window font, titled with the
// program's name, no icon, plain buttons, no minimise or maximise button, centred on the window.
// Returns the button pressed.
QMessageBox::StandardButton
showWindowMessage(QWidget* window, const QString& text,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The largest client area whose window, with the window manager's `frame` around it, lies inside
// the available area of the window's screen, in whole device pixels.
QSize roomOnScreen(QWidget* window, const QMargins& frame);

// Centres a top-level window of its final size, with `frame` around it (by default the window
// manager's, asked), on its screen's available area; one too large keeps its title bar and
// top-left corner on the screen. Call before the first show (a move after it leaves the window
// unpainted on X11).
void placeOnScreen(QWidget* window, const QMargins& frame);
void placeOnScreen(QWidget* window);

} // namespace stavora
