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
QPixmap bitmapPixmap(layout::Bitmap bitmap);
QIcon columnIcon();

// A rectangle of the twips tables in device-independent pixels.
QRect pixelRect(const layout::TwipRect& place);

// Centres a top-level window on its screen's available area when it is first shown.
void centreWhenFirstShown(QWidget* window);

} // namespace stavora
