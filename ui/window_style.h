#pragma once

#include "ui/form1_layout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace stavora {

// Installed stand-ins for the Windows fonts the captions ask for; safe to call repeatedly.
void registerFontSubstitutes();

QFont windowFont(layout::FontRole role);
QColor windowColour(layout::Colour colour);
QPixmap bitmapPixmap(layout::Bitmap bitmap);
QIcon columnIcon();

// Moves a top-level window so that it stands centred on its screen's available area.
void centreOnScreen(QWidget* window);

} // namespace stavora
