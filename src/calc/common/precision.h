#pragma once

// How final results (forces) are shown: the five items of the precision popup.

#include <QString>

namespace korvane {

enum class PrecisionMode { TwoDecimals = 0, OneDecimal = 1, Units = 2, Tens = 3, Hundreds = 4 };

// Decimals written for the mode (2, 1 or 0).
int ModeDecimals(PrecisionMode mode);

// The value as the mode shows it: items 0 to 2 round as FormatFixed does,
// tens and hundreds cut toward zero after rounding to 10 significant digits so
// that binary noise never drops a step (10800 stays 10800).
double ModeValue(double value, PrecisionMode mode);

// FormatFixed(ModeValue(value), precision, ModeDecimals(mode)).
QString FormatByMode(double value, PrecisionMode mode, int precision);
// The same text written into `out` (room for kFixedTextRoom code units);
// returns its length. For result files of a million rows.
int FormatByModeTo(char16_t* out, double value, PrecisionMode mode, int precision);

}  // namespace korvane
