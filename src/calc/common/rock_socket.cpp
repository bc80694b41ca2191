#include "calc/common/rock_socket.h"

#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane {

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

double SocketCoefficient(const TypedNumber& frk, const DepthRatio& ratio, bool* bound, double* lambdaUsed) {
  const auto& t = kSocketCoefficientTable;
  const double lambda = ratio;
  const double x = lambda / 0.5;
  // A huge ratio has no row index; one typed a hair below a row reads as it.
  const int k = lambda <= 8 ? std::min(int(x), 16) : 0;
  *bound = false;
  *lambdaUsed = lambda;
  if (TypedAtMost(frk, 15)) {
    if (ratio.atMost(8)) return InterpolateLinear(k, t[k].soft, k + 1, t[k + 1].soft, x);
    *bound = true;
    *lambdaUsed = 8;
    return 1.70;
  }
  if (TypedAbove(frk, 30)) {
    if (ratio.atMost(4)) return InterpolateLinear(k, t[k].hard, k + 1, t[k + 1].hard, x);
    *bound = true;
    *lambdaUsed = 4;
    return 1.04;
  }
  if (ratio.atMost(4)) {
    return InterpolateBilinear(k, t[k].soft, k + 1, t[k + 1].soft, t[k].hard, t[k + 1].hard, 15, 30, x, frk);
  }
  *bound = true;
  *lambdaUsed = 4;
  return InterpolateLinear(15, 1.48, 30, 1.04, frk);
}

}  // namespace korvane
