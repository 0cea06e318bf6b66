#pragma once

#include "ui/form1_layout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>

class QWidget;

namespace stavora {

// Installed stand-ins for the Windows fonts the captions ask for; safe to call repeatedly.
void registerFontSubstitutes();

QFont windowFont(layout::FontRole role);
QColor windowColour(layout::Colour colour);

// The contrast of two colours as the web's accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
QPixmap bitmapPixmap(layout::Bitmap bitmap);
QIcon columnIcon();

// A rectangle of the twips tables in device-independent pixels.
QRect pixelRect(const layout::TwipRect& place);

// Centres a top-level window of its final size on its screen's available area; call before the
// first show (a move after it leaves the window unpainted on X11). The frame a window manager
// adds may shift it by the frame's size.
void placeOnScreen(QWidget* window);

} // namespace stavora
