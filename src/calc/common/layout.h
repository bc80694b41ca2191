#pragma once

// Short names for laying out fixed-width book and file lines: pads with
// blanks in display columns, runs of blanks, rules of one character.

#include <QString>

#include "calc/common/units.h"

namespace korvane::layout {

inline QString left(const QString& s, int width) { return PadLeftToWidth(s, QStringLiteral(" "), width); }
inline QString centre(const QString& s, int width) { return PadCentreToWidth(s, QStringLiteral(" "), width); }
inline QString right(const QString& s, int width) { return PadRightToWidth(s, QStringLiteral(" "), width); }
inline QString sp(int n) { return SpaceString(n); }
inline QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }

}  // namespace korvane::layout
