#pragma once

#include "resources/support_symbols.h"

#include <QImage>

// The support bitmaps of the window's frame diagram, drawn pixel by pixel from their symbols:
// the window draws them so, and the committed PNGs are made by the same drawing.
namespace stavora::symbols {

namespace bitmap {

inline constexpr QRgb outerLight = qRgb(255, 255, 255);
inline constexpr QRgb innerLight = qRgb(241, 239, 226);
inline constexpr QRgb innerDark = qRgb(172, 168, 153);
inline constexpr QRgb outerDark = qRgb(113, 111, 100);
inline constexpr QRgb fieldGrey = qRgb(192, 192, 192);
inline constexpr QRgb fieldFoot = qRgb(236, 233, 216);
inline constexpr QRgb ink = qRgb(0, 0, 0);

inline void hLine(QImage& image, int left, int right, int row, QRgb colour)
{
    for (int x = left; x <= right; ++x)
        image.setPixel(x, row, colour);
}

inline void vLine(QImage& image, int column, int top, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        image.setPixel(column, y, colour);
}

// Raised two-pixel edge; the bottom/right line of each ring owns the corners it shares with
// top/left.
inline void drawRaisedFrame(QImage& image)
{
    const int last = supportSize - 1;
    hLine(image, 0, last - 1, 0, outerLight);
    vLine(image, 0, 0, last - 1, outerLight);
    hLine(image, 0, last, last, outerDark);
    vLine(image, last, 0, last, outerDark);

    hLine(image, 1, last - 2, 1, innerLight);
    vLine(image, 1, 1, last - 2, innerLight);
    hLine(image, 1, last - 1, last - 1, innerDark);
    vLine(image, last - 1, 1, last - 1, innerDark);
}

} // namespace bitmap

// The symbol in black on a grey field with a lighter foot, inside a raised edge; 29 x 29, opaque.
inline QImage supportBitmap(const SupportSymbol& symbol)
{
    using namespace bitmap;
    QImage image(supportSize, supportSize, QImage::Format_RGB32);
    image.fill(fieldGrey);
    const int fieldLast = supportSize - 3;
    hLine(image, 2, fieldLast, fieldLast - 1, fieldFoot);
    hLine(image, 2, fieldLast, fieldLast, fieldFoot);
    drawRaisedFrame(image);

    vLine(image, symbol.postColumn, symbol.postTop, symbol.postBottom, ink);
    if (symbol.hinged) {
        for (int y = symbol.postBottom + 1; y < symbol.baseRow; ++y) {
            const int spread = y - symbol.postBottom;
            image.setPixel(symbol.postColumn - spread, y, ink);
            image.setPixel(symbol.postColumn + spread, y, ink);
        }
    }
    hLine(image, symbol.baseLeft, symbol.baseRight, symbol.baseRow, ink);
    for (int top : symbol.hatchTops)
        for (int i = 0; i < hatchLength; ++i)
            image.setPixel(top - i, symbol.baseRow + 1 + i, ink);
    return image;
}

} // namespace stavora::symbols
