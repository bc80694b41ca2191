#include "calc/jgj94_2008/formula_three.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "calc/common/typed_depth_ratio.h"
#include "calc/common/scaled_product.h"
#include "calc/common/side_resistance.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/formula_one.h"
#include "calc/jgj94_2008/formula_two.h"

namespace korvane::jgj94 {

const std::array<const char16_t*, 7> kStrengthRuleNames = {
    u"最下层(桩端)岩石强度", u"最上层(第1层)岩石强度", u"各层岩石自身强度",       u"各层岩石强度最小值",
    u"各层岩石强度最大值",   u"各层岩石强度算术平均值", u"各层岩石强度加权平均值"};
const std::array<const char16_t*, 3> kDepthRuleNames = {u"各岩层嵌岩长度总和", u"各岩层自身嵌岩长度",
                                                        u"最下层(桩端)嵌岩长度"};
const std::array<const char16_t*, 2> kLengthOriginNames = {u"最下层(桩端)岩石", u"最上层(第1层)岩石"};
const std::array<const char16_t*, 4> kCoefficientModeNames = {u"人工指定系数", u"程序自动插值",
                                                              u"自动插值与人工指定取大值", u"自动插值与人工指定取小值"};
const std::array<const char16_t*, 2> kAreaRuleNames = {u"按基桩原始截面尺寸计算", u"按等效直径虚拟圆桩计算"};

namespace {

constexpr double pi = std::numbers::pi;
constexpr double kSoftLimit = 15;  // MPa: soft rock up to here
constexpr double kSoftBound = 8;   // largest depth ratio of soft rock; 4 for the others
constexpr double kHardBound = 4;

QString layerMessage(int layer, const char16_t* what) {
  return QStringLiteral("第") + QString::number(layer + 1) + QString::fromUtf16(what);
}

// Out of the way of a sweep's passing piles.
[[gnu::cold, gnu::noinline]] FormulaThreeOutcome fail(FormulaThreeFailure::Field field, const QString& message, bool notice) {
  return {std::nullopt, FormulaThreeFailure{field, message, notice}};
}

// num/den (num ≥ 0, den > 0), a figure worked from typed decimals (a sum of
// lengths, a mean strength), as a typed number: its decimal written out
// whole, or where it never ends 40 significant digits and a 1 after them, so
// that it meets a bound as the exact figure does; its double the nearest.
// Worked on the main layer alone: a sweep has one layer, whose figures are
// its own values.
TypedNumber WorkedFigure(const ExactDecimal& num, const ExactDecimal& den = ExactDecimal(1)) {
  if (num.sign() <= 0 || den.sign() <= 0) return TypedNumber(ExactRatio(num, den).nearest() + 0.0);
  constexpr std::size_t kDigits = 40;
  const bool whole = den == ExactDecimal(1);
  // The quotient lies below 10^k.
  int k = num.leadingPower() - den.leadingPower() + 1;
  std::string digits;
  ExactDecimal rest = num;
  for (;; --k) {
    const ExactDecimal step = den * ExactDecimal::Of(1, k);
    int digit = 0;
    for (ExactDecimal next = rest - step; next.sign() >= 0; next = rest - step) {
      rest = std::move(next);
      ++digit;
    }
    if (digit != 0 || !digits.empty()) digits.push_back(char('0' + digit));
    if (rest.sign() == 0) break;
    if (!whole && digits.size() >= kDigits) {
      digits.push_back('1');
      --k;
      break;
    }
  }
  const QString text = QString::fromLatin1(digits) + QLatin1Char('e') + QString::number(k);
  const auto written = ExactDecimal::Parse(text);
  return TypedNumber::Written(written ? written->nearest() : ExactRatio(num, den).nearest(), text);
}

// A layer refused: the layers computed before the check go with the refusal.
[[gnu::cold, gnu::noinline]] FormulaThreeOutcome failLayers(FormulaThreeResult& r, const QString& message) {
  return {std::nullopt, FormulaThreeFailure{FormulaThreeFailure::None, message, false}, std::move(r)};
}

}  // namespace

FormulaThreeOutcome ComputeFormulaThree(const FormulaThreeInput& in) {
  using F = FormulaThreeFailure;
  FormulaThreeResult r;
  r.d = in.d;
  r.c = in.c;
  // Section checks (NaN never passes).
  if (in.section == PileSection::Rectangle) {
    if (!(in.d > 0) || !std::isfinite(in.d)) return fail(F::FirstDimension, QStringLiteral("矩形长边尺寸数据有错"), true);
    if (!(in.c > 0) || !std::isfinite(in.c)) return fail(F::SecondDimension, QStringLiteral("矩形短边尺寸数据有错"), true);
    // On the decimals typed: b of 999.99999999999999 beside a of 1000 stays,
    // and the two are no square.
    const int order = TypedOrder(in.c, in.d);
    if (order >= 0) {
      std::swap(r.d, r.c);
      r.swapped = true;
    }
    r.square = order == 0;
  } else {
    if (!(in.d > 0) || !std::isfinite(in.d)) return fail(F::FirstDimension, QStringLiteral("桩身直径数据有错"), true);
    if (in.section == PileSection::Ellipse && (!(in.c > 0) || !std::isfinite(in.c))) {
      return fail(F::SecondDimension, QStringLiteral("椭圆直段长度数据有错"), true);
    }
  }
  r.nonCircular = in.section != PileSection::Circle;
  r.geometry = SectionOf(in.section, r.d, r.c);
  if (r.nonCircular) {
    r.deq = r.geometry.deq[int(in.deqMethod)];
  } else {
    r.deq = r.d;
  }
  if (r.nonCircular && in.areaRule == AreaRule::VirtualCircle) {
    r.area = pi / 4 * r.deq * r.deq;
    r.perimeter = pi * r.deq;
  } else {
    r.area = r.geometry.a0;
    r.perimeter = r.geometry.u0;
  }

  const auto& L = in.layers;
  const int n = int(L.size());
  if (n < 1) return fail(F::None, QStringLiteral("第1层岩石嵌岩深度<0"), false);
  // Lengths, then the bearing stratum: the bottom layer and the run above it
  // of the same strength. Sums and ratios on the decimals typed, so that the
  // depth ratio meets its bound whatever the order of the layers.
  // One layer, as in every sweep, is both sums by itself (a sum starts at
  // +0, so never -0).
  const bool single = n == 1;
  for (int i = 0; i < n; ++i) {
    if (!(L[i].lr >= 0) || !std::isfinite(L[i].lr)) return fail(F::None, layerMessage(i, u"层岩石嵌岩深度<0"), false);
  }
  // Several layers' sums on every digit typed: 4 + 4.0000000000000001 m is
  // beyond a bound of 8 m, though the doubles add up to 8.
  TypedNumber sumLrTyped = L[0].lr + 0.0, hrzTyped = sumLrTyped;
  r.frkz = L[n - 1].frk;
  bool differed = false;
  if (!single) {
    ExactDecimal sumLr, hrz = TypedExact(L[n - 1].lr);
    for (int i = 0; i < n; ++i) sumLr = sumLr + TypedExact(L[i].lr);
    for (int i = n - 2; i >= 0 && !differed; --i) {
      // Equal as typed: 25.000000000000001 is another rock than 25.
      if (TypedOrder(L[i].frk, L[n - 1].frk) == 0) {
        hrz = hrz + TypedExact(L[i].lr);
      } else {
        differed = true;
      }
    }
    sumLrTyped = WorkedFigure(sumLr);
    hrzTyped = WorkedFigure(hrz);
  }
  r.sumLr = sumLrTyped;
  r.hrz = hrzTyped;
  r.uniform = n >= 2 && !differed;
  auto depthRatio = [&r](double metres) { return TypedQuotient(TypedProduct(metres, 1000), r.deq); };
  r.lambdaZ = depthRatio(r.hrz);
  // A depth of one layer's length meets the table's bound on the decimals
  // typed (lr in m over deq in mm, which a circle's d gives as typed); a sum
  // of lengths or a worked deq on its double.
  const TypedNumber deqTyped = r.nonCircular ? TypedNumber(r.deq) : in.d;
  auto typedRatio = [&](int layer, double lambda) {
    if (single && in.sweptRatio) return in.sweptRatio->withValue(lambda);
    // A worked deq is met on the ratio's double, unless the length was typed apart.
    if (r.nonCircular && !L[layer].lr.apart()) return TypedDepthRatio(lambda);
    return TypedDepthRatio::Quotient(L[layer].lr, deqTyped, lambda, 1000);
  };
  // A sum of lengths over deq likewise, on its exact decimal.
  auto sumRatio = [&](const TypedNumber& metres, double lambda) {
    if (r.nonCircular && !metres.apart()) return TypedDepthRatio(lambda);
    return TypedDepthRatio::Quotient(metres, deqTyped, lambda, 1000);
  };
  const bool bottomAlone = single || TypedOrder(L[n - 2].frk, L[n - 1].frk) != 0;
  const TypedDepthRatio ratioZ = bottomAlone ? typedRatio(n - 1, r.lambdaZ) : sumRatio(hrzTyped, r.lambdaZ);

  r.layers.resize(std::size_t(n));
  const double lambdaSum = in.depthRule != DepthRule::TotalLength ? 0.0 : single ? r.lambdaZ : depthRatio(r.sumLr);
  for (int i = 0; i < n; ++i) {
    LayerResult& lay = r.layers[std::size_t(i)];
    lay.hr = in.depthRule == DepthRule::TotalLength ? r.sumLr
             : in.depthRule == DepthRule::OwnLength ? L[i].lr.value()
                                                    : r.hrz;
    lay.lambda = in.depthRule == DepthRule::TotalLength ? lambdaSum
                 : in.depthRule == DepthRule::OwnLength ? depthRatio(lay.hr)
                                                        : r.lambdaZ;
  }
  r.reach.depths = true;
  auto layerRatio = [&](int i) {
    const double lambda = r.layers[std::size_t(i)].lambda;
    switch (in.depthRule) {
      case DepthRule::TotalLength: return single ? typedRatio(0, lambda) : sumRatio(sumLrTyped, lambda);
      case DepthRule::OwnLength: return typedRatio(i, lambda);
      case DepthRule::BottomStratum: break;
    }
    return ratioZ;
  };
  // Strengths, all layers checked before any rule uses them; the least and
  // the greatest as typed.
  TypedNumber minimum, maximum;
  ExactDecimal sum, weighted;
  auto uses = [&in](StrengthRule rule) { return in.coefficientStrength == rule || in.resistanceStrength == rule; };
  const bool meanUsed = uses(StrengthRule::Mean), weightedUsed = uses(StrengthRule::WeightedMean);
  for (int i = 0; i < n; ++i) {
    if (!(L[i].frk > 0) || !std::isfinite(L[i].frk)) {
      return failLayers(r, layerMessage(i, u"层岩石单轴抗压强度值错"));
    }
    r.reach.classified = i + 1;
    if (i == 0 || TypedOrder(L[i].frk, minimum) < 0) minimum = L[i].frk;
    if (i == 0 || TypedOrder(L[i].frk, maximum) > 0) maximum = L[i].frk;
    if (meanUsed && !single) sum = sum + TypedExact(L[i].frk);
    if (weightedUsed && !single) weighted = weighted + TypedExact(L[i].lr) * TypedExact(L[i].frk);
  }
  if (weightedUsed && !(r.sumLr > 0)) {
    return failLayers(r, QStringLiteral("各层嵌岩深度总和为0，不能按加权平均值确定岩石强度"));
  }
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [] { return fail(F::NotFinite, QString(), false); };
  // A ratio beyond a double on a section that bears something (a section
  // that bears nothing is refused by its size below).
  const bool sectionBears = std::isfinite(r.deq) && r.deq > 0 &&
                            !ShownAsZero(ProductOver(1000, r.area, kPilingMethods[1].psiC, kConcreteDesignStrength.front()));
  for (int i = 0; i < n && sectionBears; ++i) {
    if (!std::isfinite(r.layers[std::size_t(i)].lambda)) return notFinite();
  }
  // Means on every digit typed: a mean of exactly 15 MPa is soft rock, one
  // of 15 and 15.0000000000000001 is not. One layer's mean is its own strength.
  const TypedNumber mean = !meanUsed ? TypedNumber()
                           : single  ? L[0].frk
                                     : WorkedFigure(sum, ExactDecimal(n));
  const TypedNumber weightedMean = !weightedUsed ? TypedNumber()
                                   : single      ? L[0].frk
                                                 : WorkedFigure(weighted, TypedExact(sumLrTyped));
  auto strength = [&](StrengthRule rule, int i) -> TypedNumber {
    switch (rule) {
      case StrengthRule::Bottom: return L[n - 1].frk;
      case StrengthRule::Top: return L[0].frk;
      case StrengthRule::Own: return L[i].frk;
      case StrengthRule::Minimum: return minimum;
      case StrengthRule::Maximum: return maximum;
      case StrengthRule::Mean: return mean;
      case StrengthRule::WeightedMean: return weightedMean;
    }
    return L[i].frk;
  };
  std::vector<TypedNumber> fkTyped(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    fkTyped[std::size_t(i)] = strength(in.coefficientStrength, i);
    r.layers[std::size_t(i)].fk = fkTyped[std::size_t(i)];
    r.layers[std::size_t(i)].fr = strength(in.resistanceStrength, i);
  }

  const PilingMethod& method = kPilingMethods[in.method];
  r.eta = method.factor;
  r.psiC = method.psiC;
  const double k = in.beyondLimit && in.reduceEnd ? in.reduction : 1.0;
  r.sideLengths.resize(std::size_t(n));
  bool lengthsApart = deqTyped.apart();
  for (int i = 0; i < n; ++i) lengthsApart = lengthsApart || L[i].lr.apart();
  for (int i = 0; i < n; ++i) r.sideLengths[std::size_t(i)] = L[i].lr;
  r.reach.strengths = true;

  for (int i = 0; i < n; ++i) {
    LayerResult& lay = r.layers[std::size_t(i)];
    // The rock column by the strength as typed: 15.0000000000000001 MPa is no soft rock.
    const TypedNumber& f = fkTyped[std::size_t(i)];
    const bool soft = TypedAtMost(f, kSoftLimit);
    double lambdaUsed = 0;
    const SideTipCoefficients t = LookUpSideTip(f, layerRatio(i), &lay.beyond, &lambdaUsed);
    double zp = t.zetaP;
    double zs = 0;
    if (!lay.beyond) {
      zs = lay.lambda == 0 ? 0.0 : (t.zetaR - t.zetaP) / (4 * lay.lambda);
      lay.departures = 0;
    } else {
      double endFactor = 1;
      if (in.beyondLimit) {
        lay.departures = 1;
        r.sideLengths[std::size_t(i)] = L[i].lr;
        lay.wholeLength = true;
        endFactor = k;
      } else {
        lay.departures = r.uniform ? 0 : 1;
        // The length left under the bound, on the decimals typed: a layer
        // that fills it exactly is taken whole.
        const double bound = soft ? kSoftBound : kHardBound;
        auto distribute = [&](auto take) {
          if (in.origin == LengthOrigin::Bottom) {
            for (int j = n - 1; j >= 0; --j) take(j, std::size_t(j), L[j].lr);
          } else {
            for (int j = 0; j <= i; ++j) take(j, std::size_t(i), L[i].lr);
          }
        };
        if (!lengthsApart) {
          TypedSum limit{TypedQuotient(TypedProduct(bound, r.deq), 1000)};
          distribute([&](int j, std::size_t into, double whole) {
            if (TypedSum(limit).subtract(L[j].lr).value() >= 0) {
              r.sideLengths[into] = whole;
              r.layers[into].wholeLength = true;
              limit.subtract(L[j].lr);
            } else {
              r.sideLengths[into] = limit.value();
              r.layers[into].wholeLength = false;
              limit = TypedSum{};
            }
          });
        } else {
          // A length or d typed with digits its double loses: every digit.
          ExactDecimal limit = ExactDecimal(static_cast<long long>(bound)) * TypedExact(deqTyped) * ExactDecimal::Of(1, -3);
          distribute([&](int j, std::size_t into, double whole) {
            ExactDecimal rest = limit - TypedExact(L[j].lr);
            if (rest.sign() >= 0) {
              r.sideLengths[into] = whole;
              r.layers[into].wholeLength = true;
              limit = std::move(rest);
            } else {
              r.sideLengths[into] = limit.nearest() + 0.0;
              r.layers[into].wholeLength = false;
              limit = ExactDecimal();
            }
          });
        }
      }
      zs = (t.zetaR - t.zetaP) / (4 * (soft ? kSoftBound : kHardBound));
      zp = endFactor * t.zetaP;
    }
    lay.autoZs = r.eta * zs;
    lay.autoZp = r.eta * zp;
    r.reach.coefficients = i + 1;
    if (!(L[i].manualZs >= 0)) return failLayers(r, layerMessage(i, u"层岩石人工指定的侧阻系数小于0"));
    if (!(L[i].manualZp >= 0)) return failLayers(r, layerMessage(i, u"层岩石人工指定的端阻系数小于0"));
    lay.zs = lay.autoZs;
    lay.zp = lay.autoZp;
    switch (in.mode) {
      case CoefficientMode::Manual:
        for (int j = 0; j < n; ++j) {
          r.sideLengths[std::size_t(j)] = L[j].lr;
          r.layers[std::size_t(j)].wholeLength = true;
        }
        lay.zs = L[i].manualZs;
        lay.zp = L[i].manualZp;
        lay.departures += 1;
        break;
      case CoefficientMode::Automatic: break;
      case CoefficientMode::Larger:
      case CoefficientMode::Smaller: {
        const bool larger = in.mode == CoefficientMode::Larger;
        auto better = [larger](const TypedNumber& manual, double automatic) {
          return larger ? TypedAbove(manual, automatic) : TypedBelow(manual, automatic);
        };
        if (better(L[i].manualZs, lay.zs)) {
          lay.zs = L[i].manualZs;
          lay.departures += 1;
        }
        if (better(L[i].manualZp, lay.zp)) {
          lay.zp = L[i].manualZp;
          lay.departures += 1;
        }
        break;
      }
    }
    // Computed once, in the layer's own step, with the length it carries then.
    lay.sideLength = r.sideLengths[std::size_t(i)];
    lay.qrs = lay.zs * lay.fr * r.perimeter * lay.sideLength;
    r.qrs += lay.qrs;
    lay.sumQrs = r.qrs;
    if (i == n - 1) {
      r.qrp = ProductOver(1000, lay.zp * f, r.area);
      r.qrk = r.qrs + r.qrp;
      r.ra = r.qrk / 2;
    }
    r.reach.finished = i + 1;
  }
  const bool overflow = !std::isfinite(r.area) || !std::isfinite(r.perimeter) || !std::isfinite(r.deq) ||
                        !std::isfinite(ProductOver(1000, r.area, kConcreteDesignStrength.back()));
  if (overflow) return notFinite();
  // A section too small to carry anything (its area or shaft capacity
  // underflows to 0) is the smaller size's error.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  const bool sizeSound = sound(r.area) && sound(r.perimeter) && sound(r.deq) &&
                         !ShownAsZero(ProductOver(1000, r.area, kPilingMethods[1].psiC, kConcreteDesignStrength.front()));
  if (!sizeSound) {
    const bool rect = in.section == PileSection::Rectangle;
    if (in.section != PileSection::Circle && in.c < in.d) {
      return fail(F::SecondDimension, rect ? QStringLiteral("矩形短边尺寸数据有错") : QStringLiteral("椭圆直段长度数据有错"), true);
    }
    return fail(F::FirstDimension, rect ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错"), true);
  }
  auto weakest = [&] {
    int j = 0;
    for (int i = 1; i < n; ++i) j = L[i].frk < L[j].frk ? i : j;
    return j;
  };
  auto strengthFailure = [&](int i) { return failLayers(r, layerMessage(i, u"层岩石单轴抗压强度值错")); };
  if (!std::isfinite(r.qrk)) return notFinite();
  if (!(r.qrk > 0) && in.mode != CoefficientMode::Automatic) {
    return failLayers(r, QStringLiteral("嵌岩段总极限阻力Qrk不大于0，请核实人工指定的侧阻、端阻系数"));
  }
  // Shown as 0 with positive automatic coefficients and a section that bears
  // something: a strength next to 0, the weakest layer's.
  if (ShownAsZero(r.ra)) {
    if (in.mode != CoefficientMode::Automatic) {
      return failLayers(r, QStringLiteral("嵌岩段总极限阻力Qrk不大于0，请核实人工指定的侧阻、端阻系数"));
    }
    return strengthFailure(weakest());
  }

  // Verdict: the first rule that matches decides; the bottom layer's departures count.
  const int departures = r.layers.back().departures;
  const bool automatic = in.mode == CoefficientMode::Automatic;
  const bool oneLayer = n == 1;
  if (r.nonCircular) {
    r.verdictRule = 1;
  } else if (oneLayer && automatic && !in.beyondLimit) {
    r.verdictRule = 2;
  } else if (oneLayer && automatic && departures == 0) {
    r.verdictRule = 3;
  } else if (!oneLayer && automatic && r.uniform && departures == 0 &&
             (in.depthRule == DepthRule::TotalLength || in.depthRule == DepthRule::BottomStratum)) {
    r.verdictRule = 4;
  } else if (oneLayer && (in.mode == CoefficientMode::Larger || in.mode == CoefficientMode::Smaller) &&
             departures == 0) {
    r.verdictRule = 5;
  } else if (oneLayer && !automatic && departures >= 1) {
    r.verdictRule = 6;
  } else {
    r.verdictRule = 7;
  }
  r.verdict = r.verdictRule >= 2 && r.verdictRule <= 5 ? Verdict::Conforming : Verdict::Exceeding;
  r.colour = r.verdictRule == 6 ? VerdictColour::Fuchsia
             : r.verdict == Verdict::Conforming ? VerdictColour::Green
                                                : VerdictColour::Red;

  for (LayerResult& lay : r.layers) lay.share = LayerShare(lay.qrs, r.qrk);
  r.reach.shares = true;

  // Check by the combined coefficient on the bearing stratum.
  const SideTipCoefficients check = LookUpSideTip(L[n - 1].frk, ratioZ, &r.checkBeyond, &r.lambdaU);
  r.zetaRz = r.eta * check.zetaR;
  r.qrkz = ProductOver(1000, r.zetaRz * r.frkz, r.area);
  r.raz = r.qrkz / 2;
  r.fc = kConcreteDesignStrength[in.grade];
  r.rc = ProductOver(1000, r.psiC * r.fc, r.area);
  r.p = LayerShare(r.qrp, r.qrk);
  if (!std::isfinite(r.qrkz) || !std::isfinite(r.raz) || !std::isfinite(r.ra)) return notFinite();
  // The check by the bearing stratum alone.
  if (ShownAsZero(r.raz)) return strengthFailure(n - 1);
  return {std::move(r), std::nullopt};
}

}  // namespace korvane::jgj94
