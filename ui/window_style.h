#pragma once

#include "form/form1_layout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRect>

#include <optional>
#include <string_view>

class QString;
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

// The contrast of two colours as the web's accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
QPixmap bitmapPixmap(layout::Bitmap bitmap);
QIcon columnIcon();

// A rectangle of the twips tables in device-independent pixels.
QRect pixelRect(const layout::TwipRect& place);

// A modal message with the window's title in the window's own font, a plain OK button and no
// icon.
void showWindowMessage(QWidget* window, const QString& text);

// Centres a top-level window of its final size on its screen's available area; call before the
// first show (a move after it leaves the window unpainted on X11). The frame a window manager
// adds may shift it by the frame's size.
void placeOnScreen(QWidget* window);

} // namespace stavora
