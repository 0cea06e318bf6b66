#pragma once

#include "form/form1_layout.h"

#include <array>

// The support symbols of the frame diagram, pixel by pixel in a 29 x 29 tile: the bitmaps are
// drawn from these, and so is the calculation sheet's diagram.
namespace stavora::symbols {

inline constexpr int supportSize = 29;
inline constexpr int hatchLength = 3; // pixels of a hatch stroke, slanting down to the left

// All coordinates are pixel columns and rows of the tile.
struct SupportSymbol {
    int postColumn;
    int postTop;
    int postBottom; // last row of the straight post
    bool hinged;    // legs spread one pixel per row from postBottom+1 down to the base
    int baseRow;
    int baseLeft;
    int baseRight;
    std::array<int, 5> hatchTops; // column of each hatch stroke's top pixel, under the base
};

inline constexpr SupportSymbol fixedEnd{15, 6, 17, false, 18, 7, 23, {9, 12, 15, 18, 21}};
inline constexpr SupportSymbol simpleEnd{14, 6, 13, true, 18, 6, 22, {8, 11, 14, 17, 20}};

// The symbol a bitmap of the window's layout shows; none for layout::Bitmap::None.
constexpr const SupportSymbol* symbolOf(layout::Bitmap bitmap)
{
    switch (bitmap) {
    case layout::Bitmap::FixedEnd:
        return &fixedEnd;
    case layout::Bitmap::SimpleEnd:
        return &simpleEnd;
    case layout::Bitmap::None:
        break;
    }
    return nullptr;
}

} // namespace stavora::symbols
