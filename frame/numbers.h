#pragma once

#include <QString>

namespace stavora {

// A field's text as a number: blanks, tabs, line feeds and the invisible marks of right-to-left
// text ignored, then the longest leading decimal number (sign, digits with at most one point,
// exponent E or D); 0 when there is none. Digits are 0-9 in Latin, Arabic-Indic or Persian
// form; the point is "." or the Arabic decimal separator. Beyond the double range the result
// is +-inf; never NaN.
double readNumber(const QString& text);

// The same, and whether the text was read whole (see isReadWhole) in the same pass.
double readNumber(const QString& text, bool& whole);

// Whether readNumber takes all of a text: nothing but blanks and the ignored marks stands beside
// the number it reads ("12,000", "12E" and "abc" are not read whole). A text of blanks only is
// read whole, as 0.
bool isReadWhole(const QString& text);

// Whether a text holds nothing but blanks and the ignored marks: it reads 0 as an empty one does.
bool isBlank(const QString& text);

enum class Rounding { TwoDecimals, AsIs };

// A number as a field's text: optionally rounded to 0.01 (exact halves to even), then at most
// 15 significant digits in plain decimal with "." and no trailing zeros; 1E+15 form from 10^15
// upward; never "-0". Meant for finite values; others give "inf", "-inf" or "nan".
QString formatNumber(double value, Rounding rounding);

// The same into a text, in its own storage when that is not shared.
void formatNumber(double value, Rounding rounding, QString& text);

} // namespace stavora
