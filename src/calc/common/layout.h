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

// The same in place, for lines built by the million: no text per piece.
inline void appendSpaces(QString& out, int n) {
  static constexpr char16_t kBlanks[] = u"                                ";  // 32
  for (; n > 32; n -= 32) out.append(QStringView(kBlanks, 32));
  if (n > 0) out.append(QStringView(kBlanks, n));
}
inline void appendLeft(QString& out, QStringView s, int width) {
  appendSpaces(out, width - DisplayWidth(s));
  out.append(s);
}
inline void appendCentre(QString& out, QStringView s, int width) {
  const int n = width - DisplayWidth(s);
  const int h = n > 0 ? n / 2 : 0;
  appendSpaces(out, n - h);
  out.append(s);
  appendSpaces(out, h);
}

}  // namespace korvane::layout
