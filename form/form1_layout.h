/*
 * Describes the main window as constexpr data: a table of ControlSpec rows, a tab order that
 * refers to those rows by name, and the conversion from twips to pixels. Small factory functions
 * build the rows, each starting from control() and adding at most what its kind needs, so one
 * record type serves all the kinds. pixelPlace() then turns a row's place into a rectangle. Row
 * order matters, because it decides which control lies on top, and names tie the rows together:
 * text boxes to labels, option buttons to frames.
 */
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The main window's controls as data: places in twips from the client area's top-left corner
// (an option button's from its frame's), converted to pixels only by toPixels().
namespace stavora::layout {

inline constexpr int twipsPerPixel = 15; // 1440 twips to the inch at 96 dots per inch

// Rounds to the nearest pixel: adding 7 before the integer division lets a remainder of 8 or more
// move up and one of 7 or less drop. An exact half cannot occur, since 15 is odd. Meant for values
// of 0 and up, as the table holds, because integer division truncates towards zero.
constexpr int toPixels(int twips) noexcept
{
    // 9610 twips give 9617 / 15 = 641, while 800 twips give 807 / 15 = 53, down from 53.33.
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// In twips like the table; toPixels() makes the client area 784 by 743 pixels.
inline constexpr int clientWidth = 11760;
inline constexpr int clientHeight = 11145;

// The kind decides how the rest of a row is read: place holds end points for a Line and
// frame-relative values for an Option, and partner and colour change meaning with it too.
enum class ControlKind { TextBox, Label, Line, Image, Frame, Option, CheckBox, Command };
// Only textBox() sets a role; rows of other kinds keep None. The table gives Copy to boxes of the
// design column at joint B, and EditableResult to the K box and the two MPc/MPb boxes.
enum class FieldRole { None, Input, Result, EditableResult, Copy };
// frame() and option() set Persian themselves, whereas a label takes its font from its row. Text
// boxes, check boxes and command buttons keep Window.
enum class FontRole { Window, Persian, PersianHeading, PersianJointName, KCaption };
enum class Align { Left, Centre };
// There is no value for a continuous far end, so that condition has no symbol of its own to show;
// None stands in rows that are not images.
enum class Bitmap { None, FixedEnd, SimpleEnd };
// One list serves three uses: the fill of a text box, the stroke of a line and the caption of a
// label. A new fixed colour also needs its case in fixedRgb(), or it would come back empty like a
// system colour.
enum class Colour {
    ButtonFace,
    ButtonText,
    WindowText,
    Window,
    Yellow,
    White,
    LightBlue,
    DarkRed,
    Green,
    Red
};

// Channels run from 0 to 255, as in the values fixedRgb() returns.
struct Rgb {
    int red;
    int green;
    int blue;
};

// The value of a colour the tables fix; none for a system colour, which follows the palette.
constexpr std::optional<Rgb> fixedRgb(Colour colour)
{
    // With no default label, a compiler that warns about unhandled enumerators can point out a
    // colour added later and forgotten here.
    switch (colour) {
    case Colour::Yellow:
        return Rgb{255, 255, 128};
    case Colour::White:
        return Rgb{255, 255, 255};
    case Colour::LightBlue:
        return Rgb{128, 128, 255};
    case Colour::DarkRed:
        return Rgb{192, 0, 0};
    case Colour::Green:
        return Rgb{0, 128, 0};
    case Colour::Red:
        return Rgb{255, 0, 0};
    // The system colours are listed so that the switch covers the whole enum; they leave it and
    // end at the empty result, and the caller must ask the system palette for the value.
    case Colour::ButtonFace:
    case Colour::ButtonText:
    case Colour::WindowText:
    case Colour::Window:
        break;
    }
    return std::nullopt;
}

// left, top, width, height; for a line its end points x1, y1, x2, y2.
struct TwipRect {
    int left = 0;
    int top = 0;
    // For a line this is x2, an absolute position and not an extent, so code that adds it to left
    // must rule lines out first.
    int width = 0;
    int height = 0;
};

// One flat record for all kinds: a field that a kind does not use keeps its default, so read it
// only after looking at kind. The strings are views, which works because the table passes string
// literals; a view of a temporary would dangle.
struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    std::string_view name;
    TwipRect place;
    std::string_view text;    // caption (UTF-8); a text box's text at start is its frame key's
    // Held as a name and not checked here, so renaming a label or frame in the table means
    // changing each row that refers to it.
    std::string_view partner; // an option button's frame, a text box's label
    std::string_view member;  // for screen readers: what a text box holds, what a frame
                              // chooses, what an option button's caption means
    FieldRole role = FieldRole::None;
    FontRole font = FontRole::Window;
    Align align = Align::Left;
    Colour colour = Colour::ButtonText; // text box fill, line colour or caption colour
    int lineWidth = 1;                  // pixels
    bool initially = true;              // line or image shown at start
    Bitmap bitmap = Bitmap::None;
};

// A rectangle in device-independent pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's rectangle in pixels; a line is one of its pixel width centred on its end points
// (only horizontal and vertical lines occur).
constexpr PixelRect pixelPlace(const ControlSpec& spec)
{
    const TwipRect& twips = spec.place;
    // Width and height are rounded apart from the corner, so controls of equal size stay equal
    // wherever they lie. The far edge can differ by a pixel from rounding the sum: left 8 and
    // width 8 give 1 + 1 = 2, while 16 twips alone give 1.
    if (spec.kind != ControlKind::Line)
        return {toPixels(twips.left), toPixels(twips.top), toPixels(twips.width),
                toPixels(twips.height)};
    // From here width and height are the second end point; the two ends may come in either order,
    // since min and max sort them below.
    const int x1 = toPixels(twips.left);
    const int y1 = toPixels(twips.top);
    const int x2 = toPixels(twips.width);
    const int y2 = toPixels(twips.height);
    // Integer halving gives 0 for a width of 1 and 1 for a width of 2, so a two-pixel line covers
    // the pixel before its coordinate and the one on it.
    const int half = spec.lineWidth / 2;
    // Compared after rounding, so ends less than a pixel apart can still count as vertical. The +
    // 1 counts both end pixels: Line11 has x 656 and y from 32 to 288 at width 2, which gives left
    // 655, top 32, width 2 and height 257.
    if (x1 == x2)
        return {x1 - half, std::min(y1, y2), spec.lineWidth,
                std::max(y1, y2) - std::min(y1, y2) + 1};
    // All other lines are taken as horizontal at y1, and y2 is ignored, so a slanting line would
    // come out flat. Line12 runs from x 568 to 752 at y 96 and becomes left 568, top 95, width
    // 185, height 2.
    return {std::min(x1, x2), y1 - half, std::max(x1, x2) - std::min(x1, x2) + 1, spec.lineWidth};
}

// The fields every control has; the factories below add what their kind needs.
constexpr ControlSpec control(ControlKind kind, std::string_view name, TwipRect place,
                              std::string_view text = {})
{
    // Starts from the defaults in ControlSpec, so whatever a factory leaves alone stays defined:
    // no partner, no role, left alignment, ButtonText and shown at start.
    ControlSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.place = place;
    spec.text = text;
    return spec;
}

// label is the name of the Label row beside the box and not a caption; it ends up in partner. The
// text stays empty here. The GA and GB boxes pass an empty member, which leaves the label as the
// only description in the row.
constexpr ControlSpec textBox(std::string_view name, TwipRect place, std::string_view label,
                              std::string_view member, FieldRole role, Colour fill)
{
    ControlSpec spec = control(ControlKind::TextBox, name, place);
    spec.partner = label;
    spec.member = member;
    spec.role = role;
    // Here colour means the fill; the table gives yellow to input fields and Window to calculated
    // ones.
    spec.colour = fill;
    return spec;
}

// The defaults fit the plain field labels, which pass just a name, a caption and a place. Colour
// comes last, so a row that wants one must spell out font and alignment as well, as Label49 does.
constexpr ControlSpec label(std::string_view name, std::string_view caption, TwipRect place,
                            FontRole font = FontRole::Window, Align align = Align::Left,
                            Colour colour = Colour::ButtonText)
{
    ControlSpec spec = control(ControlKind::Label, name, place, caption);
    spec.font = font;
    spec.align = align;
    spec.colour = colour;
    return spec;
}

// ends carries two points in the four TwipRect fields, and width is already in pixels, so it is
// not put through toPixels().
constexpr ControlSpec line(std::string_view name, TwipRect ends, Colour colour, int width,
                           bool visible)
{
    ControlSpec spec = control(ControlKind::Line, name, ends);
    spec.colour = colour;
    spec.lineWidth = width;
    // The masking lines pass false. They come after the member lines in the table, so once shown
    // they cover them: Line16, from 480 to 1440, lies over the top part of Line11.
    spec.initially = visible;
    return spec;
}

// Images show their bitmap unscaled and start hidden.
constexpr ControlSpec image(std::string_view name, TwipRect place, Bitmap bitmap)
{
    // Image rows come in pairs at almost the same spot, a fixed and a simple symbol for one beam
    // end or foot; if both were shown, the later row would cover the earlier.
    ControlSpec spec = control(ControlKind::Image, name, place);
    spec.initially = false;
    spec.bitmap = bitmap;
    return spec;
}

// chooses goes into member for screen readers. It matters because the four beam frames share one
// caption, and the member text is what tells joint A's right beam from the others.
constexpr ControlSpec frame(std::string_view name, std::string_view caption, TwipRect place,
                            std::string_view chooses)
{
    ControlSpec spec = control(ControlKind::Frame, name, place, caption);
    spec.font = FontRole::Persian;
    spec.member = chooses;
    return spec;
}

// place counts from the frame's corner, and pixelPlace() does not add that corner. Option12 at
// 240, 360 in Frame1 at 3840, 480 therefore lies at 4080, 840 in the client area, or 272, 56 in
// pixels.
constexpr ControlSpec option(std::string_view name, std::string_view frameName,
                             std::string_view caption, TwipRect place, std::string_view meaning)
{
    ControlSpec spec = control(ControlKind::Option, name, place, caption);
    // The frame is what groups the buttons: rows with the same partner form one choice.
    spec.partner = frameName;
    spec.font = FontRole::Persian;
    // Gives the Persian caption's sense in English; the same word recurs in several frames, so it
    // is clear only together with the frame's member text.
    spec.member = meaning;
    return spec;
}

constexpr ControlSpec checkBox(std::string_view name, std::string_view caption, TwipRect place)
{
    // The caption describes the control by itself, so partner and member stay empty, and the font
    // stays Window.
    return control(ControlKind::CheckBox, name, place, caption);
}

constexpr ControlSpec command(std::string_view name, std::string_view caption, TwipRect place)
{
    // Keeps the same defaults as a check box, so the kind is the one field that tells the two
    // sorts of row apart.
    return control(ControlKind::Command, name, place, caption);
}

// In creation order, which is also the drawing order from the bottom up. One control a row.
// clang-format off
inline constexpr auto controls = std::to_array<ControlSpec>({
    // Labels and the frame lines of the field area: the bottom layer.
    label("Label1", "L(cm)=", {2040, 480, 495, 375}),
    label("Label2", "I(cm^4)=", {2040, 840, 615, 375}),
    label("Label3", "Cor.Fac", {2040, 1200, 615, 375}),
    label("Label4", "(I/L)b=", {2040, 1560, 615, 375}),
    label("Label5", "L(cm)=", {6120, 480, 495, 375}),
    label("Label6", "I(cm^4)=", {6120, 840, 615, 375}),
    label("Label7", "(I/L)c=", {6120, 1560, 495, 375}),
    label("Label8", "L(cm)=", {6120, 2520, 495, 255}),
    label("Label9", "L(cm)=", {2040, 2520, 615, 375}),
    label("Label10", "I(cm^4)=", {2040, 2880, 615, 375}),
    label("Label11", "(I/L)b=", {2040, 3600, 495, 375}),
    label("Label12", "Sum(I/L)b=", {1800, 4440, 855, 375}),
    label("Label13", "GA=", {3960, 4800, 375, 375}),
    label("Label14", "I(cm^4)=", {6120, 2880, 615, 375}),
    label("Label15", "(I/L)c=", {6120, 3600, 495, 375}),
    label("Label16", "Cor.Fac", {2040, 3240, 615, 255}),
    label("Label17", "Sum(I/L)c=", {5880, 4440, 855, 375}),
    label("Label18", "L(cm)=", {2040, 5400, 735, 375}),
    label("Label19", "I(cm^4)=", {2040, 5760, 615, 375}),
    label("Label20", "L(cm)=", {6120, 5400, 615, 375}),
    label("Label21", "I(cm^4)=", {6120, 5760, 615, 255}),
    label("Label22", "Cor.Fac", {2040, 6120, 615, 375}),
    label("Label23", "(I/L)c=", {6120, 6480, 495, 255}),
    label("Label24", "(I/L)b=", {2040, 6480, 615, 375}),
    label("Label25", "L(cm)=", {6120, 7440, 495, 375}),
    label("Label26", "L(cm)=", {2040, 7440, 495, 375}),
    label("Label27", "I(cm^4)=", {6120, 7800, 615, 255}),
    label("Label28", "I(cm^4)=", {2040, 7800, 735, 375}),
    label("Label29", "Cor.Fac", {2040, 8160, 615, 375}),
    label("Label30", "(I/L)b=", {2040, 8520, 495, 375}),
    label("Label31", "(I/L)c=", {6120, 8520, 495, 255}),
    label("Label32", "GB=", {3960, 9720, 495, 375}),
    label("Label33", "Sum(I/L)b=", {1680, 9360, 855, 255}),
    label("Label34", "Sum(I/L)c=", {5760, 9360, 855, 375}),
    label("Label49", "K=", {3960, 10320, 375, 375}, FontRole::KCaption, Align::Left, Colour::Red),
    label("Label51", "fa/Fy=", {6120, 1200, 615, 255}),
    label("Label52", "Z(cm^3)=", {6120, 1920, 735, 255}),
    label("Label53", "Z(cm^3)=", {2040, 1920, 735, 255}),
    label("Label54", "Z(cm^3)=", {2040, 3960, 735, 375}),
    label("Label55", "Z(cm^3)=", {6120, 3960, 735, 255}),
    label("Label56", "fa/Fy=", {6120, 6120, 495, 255}),
    label("Label57", "Z(cm^3)=", {6120, 6840, 735, 375}),
    label("Label58", "Z(cm^3)=", {2040, 6840, 735, 255}),
    label("Label59", "fa/Fy=", {6120, 3240, 615, 375}),
    label("Label60", "fa/Fy=", {6120, 8160, 615, 255}),
    label("Label61", "Z(cm^3)=", {2040, 8880, 735, 375}),
    label("Label62", "Z(cm^3)=", {6120, 8880, 735, 375}),
    label("Label63", "Fy(SI)=", {9120, 8520, 495, 375}),
    label("Label64", "MPc/MPb=", {8400, 1080, 855, 255}),
    label("Label65", "MPc/MPb=", {8400, 3000, 855, 255}),
    label("Label35", "تير", {2280, 0, 1455, 375}, FontRole::PersianHeading, Align::Centre),
    label("Label36", "ستون", {6360, 0, 1575, 495}, FontRole::PersianHeading, Align::Centre),
    label("Label45", "گره A", {120, 1560, 615, 1215}, FontRole::PersianJointName, Align::Centre),
    label("Label46", "گره B", {240, 6600, 615, 1215}, FontRole::PersianJointName, Align::Centre),
    label("Label37", "سمت راست", {1200, 960, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label38", "سمت چپ", {1200, 3000, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label39", "سمت راست", {1200, 5880, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label40", "سمت چپ", {1200, 7920, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label41", "بالا", {5280, 960, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label42", "پايين", {5280, 3000, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label43", "بالا", {5280, 5880, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label44", "پايين", {5280, 7920, 615, 615}, FontRole::Persian, Align::Centre),
    label("Label47", "A", {10200, 1560, 615, 375}, FontRole::Window, Align::Left),
    label("Label48", "B", {10200, 3480, 615, 375}, FontRole::Window, Align::Left),
    line("Line1", {1080, 5400, 1080, 9480}, Colour::Green, 2, true),
    line("Line2", {1920, 480, 1920, 2160}, Colour::WindowText, 1, true),
    line("Line3", {1920, 2520, 1920, 4200}, Colour::WindowText, 1, true),
    line("Line4", {1080, 480, 1080, 4560}, Colour::DarkRed, 2, true),
    line("Line5", {1920, 5400, 1920, 7080}, Colour::WindowText, 1, true),
    line("Line6", {1920, 7440, 1920, 9120}, Colour::WindowText, 1, true),
    line("Line7", {6000, 480, 6000, 2160}, Colour::WindowText, 1, true),
    line("Line8", {6000, 2520, 6000, 4200}, Colour::WindowText, 1, true),
    line("Line9", {6000, 5400, 6000, 7080}, Colour::WindowText, 1, true),
    line("Line10", {6000, 7440, 6000, 9120}, Colour::WindowText, 1, true),
    // Member lines of the diagram, under the symbols and masking lines.
    line("Line11", {9840, 480, 9840, 4320}, Colour::LightBlue, 2, true),
    line("Line12", {8520, 1440, 11280, 1440}, Colour::LightBlue, 2, true),
    line("Line13", {8520, 3360, 11160, 3360}, Colour::LightBlue, 2, true),
    image("Image1", {9600, 3360, 435, 435}, Bitmap::FixedEnd),
    image("Image2", {9610, 3360, 435, 435}, Bitmap::SimpleEnd),
    image("Image3", {11040, 1440, 435, 435}, Bitmap::FixedEnd),
    image("Image4", {11040, 1440, 435, 435}, Bitmap::SimpleEnd),
    image("Image5", {8280, 1440, 435, 435}, Bitmap::FixedEnd),
    image("Image6", {8280, 1440, 435, 435}, Bitmap::SimpleEnd),
    image("Image7", {11160, 3360, 435, 435}, Bitmap::FixedEnd),
    image("Image8", {11160, 3360, 435, 435}, Bitmap::SimpleEnd),
    image("Image9", {8280, 3360, 435, 435}, Bitmap::FixedEnd),
    image("Image10", {8280, 3360, 435, 435}, Bitmap::SimpleEnd),
    line("Line14", {9840, 3800, 9840, 4320}, Colour::ButtonFace, 2, false),
    line("Line15", {8400, 1440, 9840, 1440}, Colour::ButtonFace, 2, false),
    line("Line16", {9840, 480, 9840, 1440}, Colour::ButtonFace, 2, false),
    line("Line17", {8520, 3360, 9840, 3360}, Colour::ButtonFace, 2, false),
    // Fields, frames, buttons: always on top.
    textBox("Text1", {2760, 480, 975, 285}, "Label1", "joint A right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text2", {2760, 840, 975, 285}, "Label2", "joint A right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text5", {2760, 1200, 975, 285}, "Label3", "joint A right beam", FieldRole::Result, Colour::Window),
    textBox("Text6", {2760, 1560, 975, 285}, "Label4", "joint A right beam", FieldRole::Result, Colour::Window),
    textBox("Text36", {2760, 1920, 975, 285}, "Label53", "joint A right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text9", {2760, 2520, 975, 285}, "Label9", "joint A left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text11", {2760, 2880, 975, 285}, "Label10", "joint A left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text13", {2760, 3240, 975, 285}, "Label16", "joint A left beam", FieldRole::Result, Colour::Window),
    textBox("Text14", {2760, 3600, 975, 285}, "Label11", "joint A left beam", FieldRole::Result, Colour::Window),
    textBox("Text38", {2760, 3960, 975, 285}, "Label54", "joint A left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text15", {2760, 4440, 975, 285}, "Label12", "joint A", FieldRole::Result, Colour::Window),
    textBox("Text3", {6840, 480, 975, 285}, "Label5", "joint A upper column", FieldRole::Input, Colour::Yellow),
    textBox("Text4", {6840, 840, 975, 285}, "Label6", "joint A upper column", FieldRole::Input, Colour::Yellow),
    textBox("Text40", {6840, 1200, 975, 285}, "Label51", "joint A upper column", FieldRole::Input, Colour::Yellow),
    textBox("Text7", {6840, 1560, 975, 285}, "Label7", "joint A upper column", FieldRole::Result, Colour::Window),
    textBox("Text37", {6840, 1920, 975, 285}, "Label52", "joint A upper column", FieldRole::Input, Colour::Yellow),
    textBox("Text8", {6840, 2520, 975, 285}, "Label8", "design column", FieldRole::Input, Colour::Yellow),
    textBox("Text10", {6840, 2880, 975, 285}, "Label14", "design column", FieldRole::Input, Colour::Yellow),
    textBox("Text41", {6840, 3240, 975, 285}, "Label59", "design column", FieldRole::Input, Colour::Yellow),
    textBox("Text12", {6840, 3600, 975, 285}, "Label15", "design column", FieldRole::Result, Colour::Window),
    textBox("Text39", {6840, 3960, 975, 285}, "Label55", "design column", FieldRole::Input, Colour::Yellow),
    textBox("Text16", {6840, 4440, 975, 285}, "Label17", "joint A", FieldRole::Result, Colour::Window),
    textBox("Text17", {4440, 4800, 975, 285}, "Label13", "", FieldRole::Result, Colour::Window),
    textBox("Text48", {9240, 1080, 375, 285}, "Label64", "joint A", FieldRole::EditableResult, Colour::Window),
    textBox("Text18", {2760, 5400, 975, 285}, "Label18", "joint B right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text19", {2760, 5760, 975, 285}, "Label19", "joint B right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text20", {2760, 6120, 975, 285}, "Label22", "joint B right beam", FieldRole::Result, Colour::Window),
    textBox("Text21", {2760, 6480, 975, 285}, "Label24", "joint B right beam", FieldRole::Result, Colour::Window),
    textBox("Text43", {2760, 6840, 975, 285}, "Label58", "joint B right beam", FieldRole::Input, Colour::Yellow),
    textBox("Text25", {2760, 7440, 975, 285}, "Label26", "joint B left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text26", {2760, 7800, 975, 285}, "Label28", "joint B left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text27", {2760, 8160, 975, 285}, "Label29", "joint B left beam", FieldRole::Result, Colour::Window),
    textBox("Text28", {2760, 8520, 975, 285}, "Label30", "joint B left beam", FieldRole::Result, Colour::Window),
    textBox("Text47", {2760, 8880, 975, 285}, "Label61", "joint B left beam", FieldRole::Input, Colour::Yellow),
    textBox("Text33", {2760, 9360, 975, 285}, "Label33", "joint B", FieldRole::Result, Colour::Window),
    textBox("Text22", {6840, 5400, 975, 285}, "Label20", "design column at joint B", FieldRole::Copy, Colour::Window),
    textBox("Text23", {6840, 5760, 975, 285}, "Label21", "design column at joint B", FieldRole::Copy, Colour::Window),
    textBox("Text42", {6840, 6120, 975, 285}, "Label56", "design column at joint B", FieldRole::Copy, Colour::White),
    textBox("Text24", {6840, 6480, 975, 285}, "Label23", "design column at joint B", FieldRole::Result, Colour::Window),
    textBox("Text44", {6840, 6840, 975, 285}, "Label57", "design column at joint B", FieldRole::Copy, Colour::White),
    textBox("Text29", {6840, 7440, 975, 285}, "Label25", "joint B lower column", FieldRole::Input, Colour::Yellow),
    textBox("Text30", {6840, 7800, 975, 285}, "Label27", "joint B lower column", FieldRole::Input, Colour::Yellow),
    textBox("Text45", {6840, 8160, 975, 285}, "Label60", "joint B lower column", FieldRole::Input, Colour::Yellow),
    textBox("Text31", {6840, 8520, 975, 285}, "Label31", "joint B lower column", FieldRole::Result, Colour::Window),
    textBox("Text46", {6840, 8880, 975, 285}, "Label62", "joint B lower column", FieldRole::Input, Colour::Yellow),
    textBox("Text34", {6840, 9360, 975, 285}, "Label34", "joint B", FieldRole::Result, Colour::Window),
    textBox("Text32", {4440, 9720, 975, 285}, "Label32", "", FieldRole::Result, Colour::Window),
    textBox("Text49", {9240, 3000, 375, 285}, "Label65", "joint B", FieldRole::EditableResult, Colour::Window),
    textBox("Text50", {9840, 8520, 855, 285}, "Label63", "yield stress", FieldRole::Input, Colour::Yellow),
    textBox("Text35", {4440, 10320, 975, 285}, "Label49", "effective length factor", FieldRole::EditableResult, Colour::Window),
    frame("Frame1", "انتهاي دور تير", {3840, 480, 1215, 1455}, "joint A right beam far end"),
    option("Option12", "Frame1", "ممتد", {240, 360, 735, 255}, "continuous"),
    option("Option1", "Frame1", "ساده", {240, 720, 800, 255}, "simple"),
    option("Option2", "Frame1", "گيردار", {240, 1080, 735, 255}, "fixed"),
    frame("Frame2", "انتهاي دور تير", {3840, 2520, 1215, 1455}, "joint A left beam far end"),
    option("Option13", "Frame2", "ممتد", {240, 360, 735, 255}, "continuous"),
    option("Option3", "Frame2", "ساده", {240, 720, 735, 255}, "simple"),
    option("Option4", "Frame2", "گيردار", {240, 1080, 735, 195}, "fixed"),
    frame("Frame3", "انتهاي دور تير", {3840, 5400, 1215, 1455}, "joint B right beam far end"),
    option("Option14", "Frame3", "ممتد", {240, 360, 735, 255}, "continuous"),
    option("Option5", "Frame3", "ساده", {240, 720, 800, 255}, "simple"),
    option("Option6", "Frame3", "گيردار", {240, 1080, 855, 255}, "fixed"),
    frame("Frame4", "انتهاي دور تير", {3840, 7440, 1215, 1455}, "joint B left beam far end"),
    option("Option15", "Frame4", "ممتد", {240, 360, 735, 255}, "continuous"),
    option("Option7", "Frame4", "ساده", {240, 720, 800, 255}, "simple"),
    option("Option8", "Frame4", "گيردار", {240, 1080, 855, 255}, "fixed"),
    frame("Frame5", " B-گره پاي ستون", {9120, 6480, 1575, 1935}, "joint B column foot"),
    option("Option11", "Frame5", "ممتد", {240, 360, 1000, 255}, "continuous"),
    option("Option10", "Frame5", "ساده", {240, 900, 1000, 255}, "simple"),
    option("Option9", "Frame5", "گيردار", {240, 1440, 1000, 255}, "fixed"),
    frame("Frame6", "شرايط اتصال", {9120, 3960, 1575, 2415}, "framing variant"),
    option("Option16", "Frame6", "تير بالا يكي", {120, 360, 1215, 255}, "one upper beam"),
    option("Option17", "Frame6", "حذف ستون آخر", {120, 720, 1415, 255}, "last column removed"),
    option("Option18", "Frame6", "تير پايين يكي", {120, 1080, 1415, 255}, "one lower beam"),
    option("Option20", "Frame6", "1+2", {120, 1440, 1335, 255}, "one upper beam and last column removed (1+2)"),
    option("Option19", "Frame6", "هيچكدام", {120, 1800, 1215, 255}, "none"),
    checkBox("Check1", "joint calculation", {9240, 9000, 1575, 375}),
    command("Command2", "ALL Same..!", {8160, 9360, 1455, 495}),
    command("Command3", "Side Same", {10080, 9360, 1455, 495}),
    command("Command1", "Calculate...", {9240, 9960, 1455, 495}),
    command("Command4", "About", {9240, 10560, 1455, 375}),
});
// clang-format on

// Tab order; an option frame is one stop at its selected button, disabled controls are skipped.
inline constexpr auto tabOrder = std::to_array<std::string_view>({
    "Text1",    "Text2",    "Text36",   "Option12", "Option1",  "Option2",  "Text3",    "Text4",
    "Text40",   "Text37",   "Text9",    "Text11",   "Text38",   "Option13", "Option3",  "Option4",
    "Text8",    "Text10",   "Text41",   "Text39",   "Text18",   "Text19",   "Text43",   "Option14",
    "Option5",  "Option6",  "Text42",   "Text44",   "Text25",   "Text26",   "Text47",   "Option15",
    "Option7",  "Option8",  "Text29",   "Text30",   "Text45",   "Text46",   "Option16", "Option17",
    "Option18", "Option20", "Option19", "Option11", "Option10", "Option9",  "Text50",   "Check1",
    "Command2", "Command3", "Command1", "Text5",    "Text6",    "Text7",    "Text12",   "Text13",
    "Text14",   "Text15",   "Text16",   "Text17",   "Text20",   "Text21",   "Text22",   "Text23",
    "Text24",   "Text27",   "Text28",   "Text31",   "Text32",   "Text33",   "Text34",   "Text35",
    "Text48",   "Text49",   "Command4",
});

} // namespace stavora::layout
