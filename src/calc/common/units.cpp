/*
 * Converts stored hex text to characters and back, passes table interpolation to the typed-decimal
 * routines, and pads text to a width in display columns. Decoding and encoding share one key,
 * indexed by character position modulo 9, so a change to either must be matched in the other. The
 * padding functions measure through DisplayWidth and turn the missing columns into a number of
 * fills.
 */
#include "calc/common/units.h"

#include <algorithm>

#include "calc/common/quoted_text.h"
#include "calc/common/typed_decimal.h"
#include "platform/failures.h"

namespace korvane {

namespace {

// Any fixed value serves; the stored texts are made with the same one.
constexpr char16_t kKey[9] = {0x4B6F, 0x7276, 0x616E, 0x6521, 0x2D53, 0x6372, 0x616D, 0x626C, 0x6521};

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Counts the extra column of each wide code unit, stopping at a NUL. Surrogates lie above 0x9FA5
// and add nothing here: a pair already takes two columns by its size.
int countWide(QStringView text, bool greek) {
  int n = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0) break;
    if ((u >= 0x1000 && u <= 0x9FA5) || (greek && u >= 0x0100 && u <= 0x03F0)) ++n;
  }
  return n;
}

QString repeated(const QString& fill, int n) {
  return n > 0 ? fill.repeated(n) : QString();
}

}  // namespace

QString DecodeScrambledText(QStringView scrambled) {
  QString out;
  const qsizetype groups = scrambled.size() / 4;
  out.reserve(groups);
  for (qsizetype j = 0; j < groups; ++j) {
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hexDigit(scrambled[4 * j + i]);
      if (d < 0) {
        throw UserFacingError(QuotedText(scrambled.mid(4 * j, 4).toString()) + QStringLiteral("不是有效的十六进制数"));
      }
      v = v * 16 + d;
    }
    // Four digits give at most 0xFFFF, so the cast loses nothing.
    out.append(QChar(char16_t(v ^ kKey[j % 9])));
  }
  return out;
}

QString EncodeScrambledText(QStringView plain) {
  QString out;
  out.reserve(plain.size() * 4);
  for (qsizetype j = 0; j < plain.size(); ++j) {
    // Zero filling to four digits keeps the groups aligned, as decoding splits by position alone:
    // 0x4B must become 004B.
    out += QStringLiteral("%1").arg(int(plain[j].unicode() ^ kKey[j % 9]), 4, 16, QLatin1Char('0'))
               .toUpper();
  }
  return out;
}

double InterpolateLinear(double x1, double y1, double x2, double y2, double x) {
  return TypedInterpolation(x1, y1, x2, y2, x);
}

double InterpolateBilinear(double x1, double q11, double x2, double q21, double q12,
                           double q22, double y1, double y2, double x, double y) {
  return TypedBilinearInterpolation(x1, q11, x2, q21, q12, q22, y1, y2, x, y);
}

double InterpolateLinearChecked(double x1, double x2, double x, double y1, double y2) {
  if (x1 == x2) throw SilentAbort();
  return InterpolateLinear(x1, y1, x2, y2, x);
}

int CountWideChars(QStringView text) { return countWide(text, false); }
int CountWideCharsExt(QStringView text) { return countWide(text, true); }

int DisplayWidth(QStringView text, WideRule rule) {
  return int(text.size()) + countWide(text, rule == WideRule::CjkAndGreek);
}

namespace {

// One allocation: `before` fills, the text, `after` fills.
QString padded(const QString& text, const QString& fill, int before, int after) {
  // A text wider than its field gives a negative count; clamped to 0, the text comes back whole,
  // never cut.
  before = std::max(before, 0);
  after = std::max(after, 0);
  if (before == 0 && after == 0) return text;
  QString out;
  out.reserve(text.size() + fill.size() * (before + after));
  for (int i = 0; i < before; ++i) out += fill;
  out += text;
  for (int i = 0; i < after; ++i) out += fill;
  return out;
}

}  // namespace

// One fill is added per missing column, so the width is met exactly only with a one-column fill:
// one ideograph in width 5 gets 3.
QString PadRightToWidth(const QString& text, const QString& fill, int width, WideRule rule) {
  return padded(text, fill, 0, width - DisplayWidth(text, rule));
}

QString PadLeftToWidth(const QString& text, const QString& fill, int width, WideRule rule) {
  return padded(text, fill, width - DisplayWidth(text, rule), 0);
}

QString PadCentreToWidth(const QString& text, const QString& fill, int width, WideRule rule) {
  const int n = width - DisplayWidth(text, rule);
  if (n <= 0) return text;
  // An odd column goes to the left: n = 5 gives 3 fills before and 2 after.
  const int h = n / 2;
  return padded(text, fill, n - h, h);
}

QString SpaceString(int count) { return repeated(QStringLiteral(" "), count); }

}  // namespace korvane
