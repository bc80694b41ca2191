/*
 * Computes the vertical capacity of a rock-socketed pile: the section first, then each layer's
 * resistances, then side and tip forces, their sum and half of it. ComputeJgjt72 stops at the
 * first fault and hands back the failure with the figures reached so far. RockResistanceTable
 * supplies the resistances by one of three keys and answers a refused layer with a message instead
 * of values. Its range tests go through the Typed helpers, so they act on the decimals as entered.
 * Section sizes are in mm, layer depths in m, resistances in kPa and forces in kN.
 */
#include "calc/building/jgjt72.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::building {

namespace {

RockResistanceLookup refuse(const char16_t* message) { return {std::nullopt, QString::fromUtf16(message)}; }

RockResistanceLookup entry(double qpr, double qsir, const char16_t* hardness, const char16_t* band,
                           const QString& name) {
  RockResistance r;
  r.qpr = qpr;
  r.qsir = qsir;
  r.hardness = QString::fromUtf16(hardness);
  r.band = QString::fromUtf16(band);
  r.integrityName = name;
  return {r, QString()};
}

// Strength ranges reported for a layer that is looked up by weathering.
const char16_t kSoft[] = u"(5～15]";
const char16_t kFairlySoft[] = u"(15～30]";
const char16_t kFairlyHard[] = u"(30～60]";

QString layerText(int i, const char16_t* text) { return QStringLiteral("第%1").arg(i) + QString::fromUtf16(text); }

}  // namespace

// Interpolates both resistances within the range that holds frk. Neighbouring ranges share their
// end values, so nothing jumps at 15 or 30, and a bound belongs to the softer class. frk = 10 is
// halfway from 5 to 15 and gives 6000 and 550 kPa.
RockResistanceLookup RockResistanceTable::byStrength(const TypedNumber& frk) {
  if (TypedBelow(frk, 5)) return refuse(u"极软岩不适用");
  auto line = [&](double f1, double f2, double p1, double p2, double s1, double s2, const char16_t* hardness) {
    return entry(InterpolateLinear(f1, p1, f2, p2, frk), InterpolateLinear(f1, s1, f2, s2, frk), hardness, u"", {});
  };
  if (TypedAtMost(frk, 15)) return line(5, 15, 3000, 9000, 300, 800, u"软岩");
  if (TypedAtMost(frk, 30)) return line(15, 30, 9000, 16000, 800, 1200, u"较软岩");
  if (TypedAtMost(frk, 60)) return line(30, 60, 16000, 32000, 1200, 2000, u"较硬岩");
  // Above 60 the values stay at the upper end of the last range, and clamped makes ComputeJgjt72
  // show its notice.
  RockResistanceLookup l = entry(32000, 2000, u"坚硬岩", u"", {});
  l.resistance->clamped = true;
  return l;
}

// Fixed values by exact text match. Any weathering other than 中风化 falls through to the 微风化 rows,
// so the caller checks that word first.
RockResistanceLookup RockResistanceTable::byClass(const QString& weathering, const QString& integrity) {
  if (weathering == QStringLiteral("中风化")) {
    if (integrity == QStringLiteral("极破碎")) return entry(3000, 300, u"软岩", kSoft, integrity);
    if (integrity == QStringLiteral("破碎")) return entry(6000, 550, u"软岩", kSoft, integrity);
    if (integrity == QStringLiteral("较破碎")) return entry(9000, 800, u"较软岩", kFairlySoft, integrity);
    if (integrity == QStringLiteral("较完整")) return entry(16000, 1200, u"较软岩", kFairlySoft, integrity);
    return refuse(u"中风化仅支持极破碎～较完整");
  }
  if (integrity == QStringLiteral("较破碎")) return entry(9000, 800, u"较硬岩", kFairlyHard, integrity);
  if (integrity == QStringLiteral("较完整")) return entry(16000, 1200, u"较硬岩", kFairlyHard, integrity);
  if (integrity == QStringLiteral("完整")) return entry(32000, 2000, u"较硬岩", kFairlyHard, integrity);
  return refuse(u"微风化仅支持较破碎～完整");
}

// Takes the values from the index and derives the class name from it. The 0.000001 added to or
// taken from the bounds keeps the bounds themselves inside: a typed 0.35 is 破碎 under 中风化, and
// under 微风化 it is accepted as 较破碎.
RockResistanceLookup RockResistanceTable::byIndex(const QString& weathering, const TypedNumber& kv) {
  // Shared by both weathering grades above 0.35 and up to 0.55; kv = 0.45 lies halfway and gives
  // 12500 and 1000 kPa.
  auto broken = [&](const char16_t* hardness, const char16_t* band) {
    return entry(InterpolateLinear(0.35, 9000, 0.55, 16000, kv), InterpolateLinear(0.35, 800, 0.55, 1200, kv),
                 hardness, band, QStringLiteral("较破碎"));
  };
  if (weathering == QStringLiteral("中风化")) {
    if (TypedBelow(kv, 0.350001)) {
      const QString name = TypedBelow(kv, 0.150001) ? QStringLiteral("极破碎") : QStringLiteral("破碎");
      // One line runs through both classes and only the name changes at 0.15. kv = 0.175 is
      // halfway and gives 6000 and 550 kPa.
      return entry(InterpolateLinear(0, 3000, 0.35, 9000, kv), InterpolateLinear(0, 300, 0.35, 800, kv), u"软岩",
                   kSoft, name);
    }
    if (TypedAtMost(kv, 0.550001)) return broken(u"较软岩", kFairlySoft);
    if (TypedAtMost(kv, 0.750001)) return entry(16000, 1200, u"较软岩", kFairlySoft, QStringLiteral("较完整"));
    return refuse(u"中风化仅支持完整性指数≤0.75");
  }
  if (TypedBelow(kv, 0.349999)) return refuse(u"微风化仅支持完整性指数≥0.35");
  if (TypedAtMost(kv, 0.550001)) return broken(u"较硬岩", kFairlyHard);
  if (TypedAtMost(kv, 0.750001)) return entry(16000, 1200, u"较硬岩", kFairlyHard, QStringLiteral("较完整"));
  return entry(32000, 2000, u"较硬岩", kFairlyHard, QStringLiteral("完整"));
}

Jgjt72Outcome ComputeJgjt72(const Jgjt72Input& in) {
  Jgjt72Outcome o;
  Jgjt72Result& r = o.result;
  auto fail = [&](Jgjt72Field field, const QString& message) {
    o.failure = Jgjt72Failure{field, message};
    return o;
  };
  r.d = in.d;
  r.c = in.section == 0 ? 0 : in.c.value();
  if (in.section == 2) {
    if (!(r.d > 0)) return fail(Jgjt72Field::D, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(r.c > 0)) return fail(Jgjt72Field::C, QStringLiteral("矩形短边尺寸数据有错"));
    // The sides' order and a square on the decimals typed.
    const int order = TypedOrder(in.c, in.d);
    // Puts the longer side in r.d whichever box it was typed in: d = 800 and c = 1000 become 1000
    // and 800. Equal sides pass through here too, which leaves the figures as they were.
    if (order >= 0) {
      std::swap(r.d, r.c);
      r.swapped = true;
    }
    r.square = order == 0;
    r.u = 2 * (r.d + r.c);
    r.ap = r.d * r.c;
  } else {
    if (!(r.d > 0)) return fail(Jgjt72Field::D, QStringLiteral("桩身直径数据有错"));
    if (in.section == 1 && !(r.c > 0)) return fail(Jgjt72Field::C, QStringLiteral("椭圆直段长度数据有错"));
    // Serves circle and ellipse alike, since c is 0 for a circle; an ellipse adds two straight
    // sides of length c and a middle part of d by c. d = 1000 with c = 0 gives u = 3141.59 mm and
    // ap = 785398 mm².
    r.u = std::numbers::pi * r.d + 2 * r.c;
    r.ap = std::numbers::pi / 4 * r.d * r.d + r.d * r.c;
  }
  // The smaller size (as typed) of a section too small to bear anything: a
  // rectangle's smaller side, else d.
  auto failSmallSection = [&] {
    if (in.section == 2) {
      return in.c.value() < in.d.value() ? fail(Jgjt72Field::C, QStringLiteral("矩形短边尺寸数据有错"))
                         : fail(Jgjt72Field::D, QStringLiteral("矩形长边尺寸数据有错"));
    }
    return fail(Jgjt72Field::D, QStringLiteral("桩身直径数据有错"));
  };
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [&fail] { return fail(Jgjt72Field::NotFinite, QString()); };
  if (!std::isfinite(r.u) || !std::isfinite(r.ap)) return notFinite();
  const int n = int(in.layers.size());
  for (int i = 0; i < n; ++i) {
    // A zero depth passes and adds no side force. This loop comes before the resistances, so a
    // negative depth in any layer is reported before the first lookup.
    if (in.layers[std::size_t(i)].lr < 0) return fail(Jgjt72Field::None, layerText(i + 1, u"层岩石嵌岩深度<0"));
    r.sumLr += in.layers[std::size_t(i)].lr;
  }
  const QString clampNotice = QStringLiteral("坚硬岩按较硬岩上限取值");
  const QString factorHint = QStringLiteral("提示：极限端阻力调整系数规范建议1.1~1.2");
  double sum = 0;
  r.layers.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const RockLayerInput& layer = in.layers[std::size_t(i)];
    LayerResult out;
    if (in.mode == CoefficientMode::Manual) {
      if (layer.qprGiven < 0) return fail(Jgjt72Field::None, layerText(i + 1, u"层岩石端阻qpk<0"));
      if (layer.qsirGiven < 0) return fail(Jgjt72Field::None, layerText(i + 1, u"层岩石侧阻qsrk<0"));
      out.qprUsed = layer.qprGiven;
      out.qsirUsed = layer.qsirGiven;
      out.hardness = QStringLiteral("-");
      // Each layer with given values counts once, and any count above 0 turns the verdict to 超规.
      r.nonConformity += 1;
    } else {
      RockResistanceLookup l;
      switch (in.basis) {
        case InterpolationBasis::Strength:
          if (!(layer.frk > 0)) return fail(Jgjt72Field::None, QStringLiteral("岩石单轴抗压强度值错"));
          l = RockResistanceTable::byStrength(layer.frk);
          break;
        case InterpolationBasis::WeatheringClass:
          // Both weathering bases count every layer, so a completed result that uses them is never
          // 合规.
          r.nonConformity += 1;
          if (layer.weathering != QStringLiteral("中风化") && layer.weathering != QStringLiteral("微风化")) {
            return fail(Jgjt72Field::None, layerText(i + 1, u"层岩石风化程度未明确"));
          }
          if (layer.integrity.isEmpty()) return fail(Jgjt72Field::None, layerText(i + 1, u"层岩体完整程度未明确"));
          l = RockResistanceTable::byClass(layer.weathering, layer.integrity);
          break;
        case InterpolationBasis::WeatheringIndex:
          r.nonConformity += 1;
          if (TypedAtMost(layer.kv, 0) || TypedAbove(layer.kv, 1)) return fail(Jgjt72Field::None, layerText(i + 1, u"层岩体完整性指数有错"));
          if (layer.weathering != QStringLiteral("中风化") && layer.weathering != QStringLiteral("微风化")) {
            return fail(Jgjt72Field::None, layerText(i + 1, u"层岩石风化程度未明确"));
          }
          l = RockResistanceTable::byIndex(layer.weathering, layer.kv);
          break;
      }
      if (!l.resistance) return fail(Jgjt72Field::None, l.message);
      const RockResistance& t = *l.resistance;
      if (t.clamped) {
        r.clamped = true;
        r.message = clampNotice;
        r.messageColour = VerdictColour::Red;
      }
      double qpr = t.qpr;
      if (in.tipFactorOn) {
        if (in.tipFactor < 0) return fail(Jgjt72Field::Factor, QStringLiteral("极限端阻力调整系数有错"));
        // Only a negative factor stops the calculation. One outside 1 to 1.2 is still applied, and
        // its hint replaces a clamp notice.
        if (TypedBelow(in.tipFactor, 1) || TypedAbove(in.tipFactor, 1.2)) {
          r.message = factorHint;
          r.messageColour = VerdictColour::Fuchsia;
        } else if (r.message != clampNotice) {
          // A passing factor leaves the clamp notice standing.
          r.message.clear();
        }
        // As typed: a given qpk equal to the adjusted one is taken.
        qpr = TypedProduct(qpr, in.tipFactor);
        if (!std::isfinite(qpr)) return notFinite();
      }
      out.interpolated = true;
      out.qprInterp = qpr;
      out.qsirInterp = t.qsir;
      out.qprUsed = qpr;
      out.qsirUsed = t.qsir;
      if (in.mode == CoefficientMode::Larger || in.mode == CoefficientMode::Smaller) {
        const bool larger = in.mode == CoefficientMode::Larger;
        // The given value against the table's, on the decimal typed.
        auto pick = [&](const TypedNumber& given, double interp, double* used) {
          const int order = TypedCompare(given, interp);
          // Ties go to the given value in both modes. Each given value taken is counted, so one
          // layer can add two here, one for the tip and one for the side.
          if (larger ? order >= 0 : order <= 0) {
            *used = given;
            r.nonConformity += 1;
          }
        };
        pick(layer.qprGiven, qpr, &out.qprUsed);
        pick(layer.qsirGiven, t.qsir, &out.qsirUsed);
      }
      out.hardness = t.hardness;
      out.band = t.band;
      if (in.texts) {
        out.remark = in.basis == InterpolationBasis::Strength
                         ? t.hardness
                         : layer.weathering + QStringLiteral("，岩体") + t.integrityName;
      }
    }
    // The divisor comes first: kPa times m times mm over 1000 gives kN. 800 kPa over 2 m with u =
    // 3141.59 mm gives 5026.5 kN.
    out.qsir = ProductOver(1000, out.qsirUsed * layer.lr, r.u);
    sum += out.qsir;
    // The tip force is tested for the last layer only, because no other layer's qpr enters the
    // capacity.
    if (!std::isfinite(sum) || (i == n - 1 && !std::isfinite(ProductOver(1'000'000, out.qprUsed, r.ap)))) return notFinite();
    out.sumQsir = sum;
    r.layers.push_back(out);
  }
  r.qsr = sum;
  // The tip stands on the last layer, so only its qpr counts: 9000 kPa on 785398 mm² gives 7068.6
  // kN. The test on n keeps back() away from an empty list.
  r.qpr = n > 0 ? ProductOver(1'000'000, r.layers.back().qprUsed, r.ap) : 0;
  r.qu = r.qpr + r.qsr;
  // Halving is the safety factor of 2: side 5026.5 and tip 7068.6 make qu = 12095.1 and ra =
  // 6047.6 kN.
  r.ra = r.qu / 2;
  if (!std::isfinite(r.ra)) return notFinite();
  // A capacity shown as 0 from a size next to 0: the section, when even the
  // strongest rock would bear nothing on it.
  if (ShownAsZero(r.ra) && n > 0 && ShownAsZero(r.ap + r.u * r.sumLr)) return failSmallSection();
  // No capacity at all would divide the shares by zero.
  if (ShownAsZero(r.ra)) return fail(Jgjt72Field::None, QStringLiteral("极限承载力Qu≤0，请检查嵌岩深度及端阻"));
  // Each share is of the whole qu, so the layers add up to sideShare and not to 100. The zero
  // check above must stay ahead of these divisions.
  for (LayerResult& l : r.layers) l.share = ProductOver(r.qu, l.qsir, 100);
  r.tipShare = ProductOver(r.qu, r.qpr, 100);
  // Taken as the remainder, so side and tip make 100 together: 58.4 at the tip leaves 41.6.
  r.sideShare = (1 - r.qpr / r.qu) * 100;
  if (r.nonConformity == 0) {
    r.colour = r.clamped ? VerdictColour::Fuchsia : VerdictColour::Green;
  } else {
    // Given values, alone or weighed against the strength table, show fuchsia; a weathering basis
    // outside Manual mode shows red. Automatic by Strength does not get here, since it adds
    // nothing to the count.
    const bool soft = in.mode == CoefficientMode::Manual ||
                      ((in.mode == CoefficientMode::Larger || in.mode == CoefficientMode::Smaller) &&
                       in.basis == InterpolationBasis::Strength);
    r.colour = soft ? VerdictColour::Fuchsia : VerdictColour::Red;
  }
  return o;
}

}  // namespace korvane::building
