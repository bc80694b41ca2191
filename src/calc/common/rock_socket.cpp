/*
 * Computes the socket coefficient from rock strength and depth ratio, and reads the typed depths
 * that such a ratio starts from. ReadSocketDepth splits a text into number and form, and
 * AddSweptTexts uses it to fill a sweep axis. SocketCoefficient then picks a table column by
 * strength and interpolates by ratio, deciding limits on the decimal as typed. The functions share
 * nothing but constant tables.
 */
#include "calc/common/rock_socket.h"

#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane {

// Row k belongs to the ratio 0.5k, so row 8 is ratio 4 and row 16 is ratio 8. The last row repeats
// row 16 so that k + 1 still exists at exactly 8.
const std::array<SocketCoefficientRow, 18> kSocketCoefficientTable = {{
    {0.60, 0.45},  {0.80, 0.65},  {0.95, 0.81},  {1.065, 0.855}, {1.18, 0.90},  {1.265, 0.95},
    {1.35, 1.00},  {1.415, 1.02}, {1.48, 1.04},  {1.525, 1.04},  {1.57, 1.04},  {1.60, 1.04},
    {1.63, 1.04},  {1.645, 1.04}, {1.66, 1.04},  {1.68, 1.04},   {1.70, 1.04},  {1.70, 1.04},
}};

const std::array<PilingMethod, 3> kPilingMethods = {{
    {u"干作业成桩(清底干净)", u"干 作 业", 1.2, 0.90},
    {u"泥浆护壁成桩", u"泥浆护壁", 1.0, 0.70},
    {u"泥浆护壁成桩后注浆", u"后 注 浆", 1.2, 0.80},
}};

const std::array<double, 8> kConcreteDesignStrength = {11.9, 14.3, 16.7, 19.1, 21.1, 23.1, 25.3, 27.5};
const std::array<const char16_t*, 8> kConcreteGrades = {u"C25", u"C30", u"C35", u"C40",
                                                        u"C45", u"C50", u"C55", u"C60"};

QString RockHardnessClass(const TypedNumber& frk) {
  if (TypedAtMost(frk, 5)) return QStringLiteral("极软岩");
  if (TypedAtMost(frk, 15)) return QStringLiteral("软岩");
  if (TypedAtMost(frk, 30)) return QStringLiteral("较软岩");
  if (TypedAtMost(frk, 60)) return QStringLiteral("较硬岩");
  return QStringLiteral("坚硬岩");
}

std::optional<SocketDepth> ReadSocketDepth(const QString& text, QChar suffix) {
  const qsizetype at = text.indexOf(suffix);
  const QString number = at >= 0 ? text.left(at) : text;
  const auto v = ReadLocaleNumber(number);
  if (!v || *v < 0) return std::nullopt;
  return SocketDepth{TypedNumber::Written(*v, number), at >= 0 ? DepthForm::MultipleOfD : DepthForm::Millimetres};
}

double SocketCoefficient(const TypedNumber& frk, const TypedDepthRatio& ratio, bool* bound, double* lambdaUsed) {
  const auto& t = kSocketCoefficientTable;
  const double lambda = ratio.value();
  const double x = lambda / 0.5;
  // The row at or below λ as typed (a huge ratio has no row index).
  int k = ratio.atMost(8) ? int(x) : 0;
  // Rounding can lift a ratio onto the next row: 1.9999999999999999 becomes 2.0 as a double and
  // gives k = 4, but as typed it lies below 2.0, so row 3 is used.
  if (k > 0 && ratio.below(0.5 * k)) --k;
  *bound = false;
  *lambdaUsed = lambda;
  // A line between rows k and k + 1 at λ; a ratio typed with more digits
  // than its double keeps ("1.8749999999999999d") is met on those digits.
  const TypedNumber typed = ratio.typed();
  auto line = [&](double yk, double yk1) {
    if (!typed.apart()) return InterpolateLinear(k, yk, k + 1, yk1, x);
    return TypedInterpolation(0.5 * k, yk, 0.5 * (k + 1), yk1, typed);
  };
  if (TypedAtMost(frk, 15)) {
    // At ratio 1.25, x is 2.5 and k is 2, so the soft value is midway between 0.95 and 1.065,
    // 1.0075.
    if (ratio.atMost(8)) return line(t[k].soft, t[k + 1].soft);
    *bound = true;
    *lambdaUsed = 8;
    return 1.70;
  }
  if (TypedAbove(frk, 30)) {
    if (ratio.atMost(4)) return line(t[k].hard, t[k + 1].hard);
    *bound = true;
    *lambdaUsed = 4;
    return 1.04;
  }
  if (ratio.atMost(4)) {
    if (typed.apart() || frk.apart()) {
      return TypedInterpolation(15, line(t[k].soft, t[k + 1].soft), 30, line(t[k].hard, t[k + 1].hard), frk);
    }
    return InterpolateBilinear(k, t[k].soft, k + 1, t[k + 1].soft, t[k].hard, t[k + 1].hard, 15, 30, x, frk);
  }
  *bound = true;
  *lambdaUsed = 4;
  // Beyond ratio 4 only strength still counts: 22.5 MPa lies midway, giving 1.26.
  return TypedInterpolation(15, 1.48, 30, 1.04, frk);
}

void AddSweptTexts(SweepAxis& axis, const SweptValues& row, const QStringList& texts, bool depth) {
  const bool typed = row.typed.size() == qsizetype(row.size());
  for (const QString& text : texts) {
    axis.inputTexts << text;
    if (!typed) {
      // With `depth`, each text must already be known to read as a depth, as the optional is
      // dereferenced directly. Only the number is stored, so "1.5d" becomes 1.5 and the caller
      // keeps track of the unit.
      axis.values.push_back(depth ? ReadSocketDepth(text)->value.value() : ReadLenient(text));
      continue;
    }
    const TypedNumber v = depth ? ReadSocketDepth(text)->value : TypedNumber::Read(text);
    axis.values.push_back(v);
    axis.typed.push_back(v);
  }
}

}  // namespace korvane
