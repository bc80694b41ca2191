#include "calc/guizhou/layered_socket.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "calc/common/lately_worked.h"
#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::guizhou {

namespace {

// Rows of the code's table: hard rock (frk > 30) and soft rock (5 < frk ≤ 15).
struct RangeRow {
  CoefficientRange hard;
  CoefficientRange soft;
};
constexpr RangeRow kSlightlyWeathered{{{0.70, 0.08}, {1.00, 0.12}}, {{0.50, 0.07}, {0.90, 0.11}}};
constexpr RangeRow kModeratelyWeathered{{{0.50, 0.07}, {0.90, 0.11}}, {{0.40, 0.06}, {0.80, 0.10}}};

bool SoftOrFairlySoft(const TypedNumber& frk) { return TypedAbove(frk, 5) && TypedAtMost(frk, 30); }
bool FairlySoft(const TypedNumber& frk) { return TypedAbove(frk, 15) && TypedAtMost(frk, 30); }

QString Layer(int i, const char16_t* text) {
  return QStringLiteral("第") + QString::number(i + 1) + QString::fromUtf16(text);
}

// The general number format the grid cells hold, read back.
// The chars form spares a sweep the strings. Both round correctly to 15
// digits except on an exact tie (16th digit 5, nothing after), which the
// string form rounds away from zero: those go the string way.
double ThroughCell(double v) {
  char buf[64];
  if (std::isfinite(v)) {
    const char* e = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 15).ptr;
    const char* mark = std::find(static_cast<const char*>(buf), e, 'e');
    if (mark != buf && mark[-1] != '5') {
      e = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
      double back = 0;
      std::from_chars(buf, e, back);
      return back;
    }
  }
  return QString::number(v, 'g', 15).toDouble();
}

}  // namespace

int WeatheringIndex(const QString& text) {
  if (text == QStringLiteral("微风化")) return 0;
  if (text == QStringLiteral("中风化")) return 1;
  return -1;
}

std::optional<CoefficientRange> WeatheringCoefficientRanges::of(const QString& weathering, const TypedNumber& frk) {
  return of(WeatheringIndex(weathering), frk);
}

std::optional<CoefficientRange> WeatheringCoefficientRanges::of(int weathering, const TypedNumber& frk) {
  const RangeRow* row = weathering == 0 ? &kSlightlyWeathered : weathering == 1 ? &kModeratelyWeathered : nullptr;
  if (!row || TypedAtMost(frk, 5)) return std::nullopt;
  if (TypedAtMost(frk, 15)) return row->soft;
  if (TypedAbove(frk, 30)) return row->hard;
  // On the strength as typed.
  auto at = [&frk](double soft, double hard) { return TypedInterpolation(15, soft, 30, hard, frk); };
  return CoefficientRange{{at(row->soft.lower.c1, row->hard.lower.c1), at(row->soft.lower.c2, row->hard.lower.c2)},
                          {at(row->soft.upper.c1, row->hard.upper.c1), at(row->soft.upper.c2, row->hard.upper.c2)}};
}

// On the decimals, so that a user's value equal to the program's
// (0.07·0.85 = 0.0595) is a tie.
CoefficientPair ReduceAutomatic(CoefficientPair p, const TypedNumber& frk, bool groundwater, bool softRock) {
  const auto [c1, c2] = TypedFactors(groundwater ? 0.85 : 1, softRock && SoftOrFairlySoft(frk) ? 0.8 : 1).of(p.c1, p.c2);
  return {c1, c2};
}

LayeredSocketOutcome ComputeLayeredSocket(const LayeredSocketInput& in) {
  LayeredSocketOutcome out;
  LayeredSocketResult& r = out.partial;
  auto fail = [&out](LayeredSocketFailure::Field f, int layer, QString message) {
    out.failure = LayeredSocketFailure{f, layer, std::move(message)};
    return out;
  };
  auto hint = [&out](QString text, bool black = false) { out.hints.push_back({std::move(text), black}); };

  // Section.
  double d = in.d, c = in.section == PileSection::Circle ? 0.0 : in.c.value();
  if (in.section == PileSection::Rectangle) {
    if (!(d > 0)) return fail(LayeredSocketFailure::FirstDimension, -1, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(c > 0)) return fail(LayeredSocketFailure::SecondDimension, -1, QStringLiteral("矩形短边尺寸数据有错"));
    // The longer side decided on the sides as typed.
    if (TypedOrder(in.c, in.d) >= 0) {
      std::swap(d, c);
      r.swapped = out.swapped = true;
    }
    r.u = 2 * (d + c);
    r.ap = d * c;
  } else {
    if (!(d > 0)) return fail(LayeredSocketFailure::FirstDimension, -1, QStringLiteral("桩身直径数据有错"));
    if (in.section == PileSection::Ellipse && !(c > 0))
      return fail(LayeredSocketFailure::SecondDimension, -1, QStringLiteral("椭圆直段长度数据有错"));
    r.u = std::numbers::pi * d + 2 * c;
    r.ap = std::numbers::pi / 4 * d * d + d * c;
  }
  r.d = d;
  r.c = c;
  // The smaller size as typed of a section too small to bear anything (of
  // equal sides, the first).
  auto failSmallSection = [&] {
    if (in.section == PileSection::Rectangle) {
      if (std::abs(in.c) < std::abs(in.d)) return fail(LayeredSocketFailure::SecondDimension, -1, QStringLiteral("矩形短边尺寸数据有错"));
      return fail(LayeredSocketFailure::FirstDimension, -1, QStringLiteral("矩形长边尺寸数据有错"));
    }
    return fail(LayeredSocketFailure::FirstDimension, -1, QStringLiteral("桩身直径数据有错"));
  };
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [&fail] { return fail(LayeredSocketFailure::NotFinite, -1, QString()); };
  if (!std::isfinite(r.u) || !std::isfinite(r.ap)) return notFinite();
  const int n = static_cast<int>(in.layers.size());
  r.layers.assign(static_cast<size_t>(n), RockLayerResult{});

  // First pass: the socket length is whole before any resistance, summed on
  // the decimals typed (0.03 + 0.29 + 0.18 meets 0.5 m in any order).
  TypedNumberSum length;
  for (int i = 0; i < n; ++i) {
    const TypedNumber& lr = in.layers[static_cast<size_t>(i)].lr;
    if (lr < 0) return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石嵌岩深度<0"));
    if (!std::isfinite(r.length + lr)) return notFinite();
    if (lr == 0) {
      hint(Layer(i, u"层岩石嵌岩深度未输入，隐含取0.00"));
      r.layers[static_cast<size_t>(i)].lrZero = true;
    }
    r.length += lr;
    length.add(lr);
  }
  // One layer, as in every sweep, is its own sum: 0 + lr either way.
  if (n > 1) r.length = length.value();
  // Below 0.5 m on the decimals typed: 0.49999999999999999 is short.
  const bool shortSocket = length.compare(0.5) < 0;
  const QString shortHint = QStringLiteral("桩身嵌岩深度<0.5m，不计侧阻力");

  // The user's coefficient of the automatic family and of mode 0: 0 to 1.
  auto userCoefficient = [&](int i, const TypedNumber& v, const char16_t* empty, bool& zero) {
    if (v < 0 || TypedAbove(v, 1)) return false;
    if (v == 0) {
      hint(Layer(i, empty));
      zero = true;
    }
    return true;
  };

  ConformityVerdict verdict;
  double qpkLast = 0;
  for (int i = 0; i < n; ++i) {
    const RockLayerInput& L = in.layers[static_cast<size_t>(i)];
    RockLayerResult& row = r.layers[static_cast<size_t>(i)];
    double lr = L.lr;
    if (!in.fromFrk) {
      if (L.qpk < 0) return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石端阻qpk<0"));
      if (L.qpk == 0) {
        hint(Layer(i, u"层岩石端阻未输入，隐含取0.00"));
        row.qpkZero = true;
      }
      if (L.qsrk < 0) return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石侧阻qsrk<0"));
      if (L.qsrk == 0) {
        hint(Layer(i, u"层岩石侧阻未输入，隐含取0.00"));
        row.qsrkZero = true;
      }
      row.qpk = L.qpk;
      row.qsrk = L.qsrk;
      if (shortSocket) {
        lr = 0;
        hint(shortHint, true);
      }
    } else {
      const TypedNumber& frk = L.frk;
      if (frk <= 0) return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石单轴抗压强度值错"));
      if (TypedAtMost(frk, 5)) return fail(LayeredSocketFailure::Layer, i, QStringLiteral("极软岩不适用"));
      if (in.withTexts) row.hardness = RockHardnessClass(frk);
      CoefficientPair used{0, 0};
      if (in.mode == CoefficientMode::User) {
        if (!userCoefficient(i, L.c1, u"层岩石端阻系数未输入，隐含取0.00", row.c1Zero))
          return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石端阻系数C1有错"));
        if (!userCoefficient(i, L.c2, u"层岩石侧阻系数未输入，隐含取0.00", row.c2Zero))
          return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石侧阻系数C2有错"));
        verdict.userPairGiven();
        used = {L.c1, L.c2};
      } else {
        const int weathering = L.weatheringIndex >= 0 ? L.weatheringIndex : WeatheringIndex(L.weathering);
        const auto range = WeatheringCoefficientRanges::of(weathering, frk);
        if (!range) return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石风化程度未明确"));
        CoefficientPair automatic{};
        const char16_t* integrity = u"";
        if (in.basis == 0) {
          const int cls = L.classIndex >= 0                                  ? L.classIndex
                          : L.integrityClass == QStringLiteral("完整")   ? 0
                          : L.integrityClass == QStringLiteral("较完整") ? 1
                          : L.integrityClass == QStringLiteral("较破碎") ? 2
                                                                         : -1;
          if (cls == 0) {
            automatic = range->upper;
            integrity = u"岩体完整";
          } else if (cls == 1) {
            automatic = {TypedAddition(range->lower.c1, range->upper.c1) / 2,
                         TypedAddition(range->lower.c2, range->upper.c2) / 2};
            integrity = u"岩体较完整";
          } else if (cls == 2) {
            automatic = range->lower;
            integrity = u"岩体较破碎";
          } else {
            return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩体完整程度未明确"));
          }
        } else {
          // The classes on the decimal typed.
          const TypedNumber& kv = L.kv;
          if (kv <= 0 || TypedAbove(kv, 1)) {
            const bool slightFairlySoft = weathering == 0 && FairlySoft(frk);
            return fail(LayeredSocketFailure::Layer, i,
                        slightFairlySoft ? QStringLiteral("微风化较软岩,岩体完整性指数有错")
                                         : Layer(i, u"层岩体完整性指数有错"));
          }
          if (TypedAbove(kv, 0.750001)) {
            automatic = range->upper;
            integrity = u"岩体完整";
          } else if (TypedAbove(kv, 0.550001)) {
            // For 较软岩 this equals the bilinear form over frk and Kv.
            automatic = {TypedInterpolation(0.55, range->lower.c1, 0.75, range->upper.c1, kv),
                         TypedInterpolation(0.55, range->lower.c2, 0.75, range->upper.c2, kv)};
            integrity = u"岩体较完整";
          } else if (TypedAtLeast(kv, 0.349999)) {
            automatic = range->lower;
            integrity = u"岩体较破碎";
          } else {
            return fail(LayeredSocketFailure::Layer, i,
                        FairlySoft(frk) ? QStringLiteral("破碎、极破碎岩体不适用嵌岩桩")
                                        : Layer(i, u"层破碎、极破碎岩体不适用嵌岩桩"));
          }
        }
        automatic = ReduceAutomatic(automatic, frk, in.groundwater, in.softRock);
        row.c1a = automatic.c1;
        row.c2a = automatic.c2;
        row.automatic = true;
        if (in.withTexts) row.note = QString::fromUtf16(weathering == 0 ? u"微风化" : u"中风化") + row.hardness + QStringLiteral(",") + QString::fromUtf16(integrity);
        used = automatic;
        if (in.mode != CoefficientMode::Automatic) {
          // The user's values get the same check as in mode 0.
          if (!userCoefficient(i, L.c1, u"层岩石端阻系数未输入，隐含取0.00", row.c1Zero))
            return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石端阻系数C1有错"));
          if (!userCoefficient(i, L.c2, u"层岩石侧阻系数未输入，隐含取0.00", row.c2Zero))
            return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石侧阻系数C2有错"));
          used.c1 = verdict.choose(in.mode, automatic.c1, L.c1);
          used.c2 = verdict.choose(in.mode, automatic.c2, L.c2);
        }
      }
      row.c1u = used.c1;
      // On the decimals: a coefficient times a strength is a short decimal.
      row.qpk = StrengthProduct(used.c1, frk);
      if (shortSocket) {
        used.c2 = 0;
        row.qsrk = 0;
        hint(shortHint, true);
      } else {
        row.qsrk = StrengthProduct(used.c2, frk);
      }
      row.c2u = used.c2;
    }
    // A rectangle's perimeter is a short decimal too: its Qsrik is worked on them.
    row.qsrik = SectionProductOver(1000, TypedProduct(row.qsrk, lr), r.u);
    r.sumQsrik = TypedNumberSum::Of(r.sumQsrik, row.qsrik);
    row.sumQsrik = r.sumQsrik;
    qpkLast = row.qpk;
    if (!std::isfinite(row.qpk) || !std::isfinite(r.sumQsrik)) return notFinite();
    if (i == n - 1 && !std::isfinite(ProductOver(1000000, row.qpk, r.ap))) return notFinite();
    out.finishedLayers = i + 1;
  }
  r.adopted = verdict.adopted();
  if (n > 0) {
    r.qpk = SectionProductOver(1000000, qpkLast, r.ap);
    // A sweep's row adds Qpk and ΣQsrik itself: of Quk the sweep reads only
    // whether it is shown as 0. Both are at least 0, so their floating sum
    // lies within two units of its last place of the sum on the decimals,
    // and decides that wherever it is clear of 0.005 by more.
    const double floating = r.qpk + r.sumQsrik;
    const bool clear = floating < 1e300 && std::fabs(floating - 0.005) > 1e-12;
    r.quk = !in.withShares && clear ? floating : TypedNumberSum::Of(r.qpk, r.sumQsrik);
  }
  if (!std::isfinite(r.quk)) return notFinite();
  // A capacity shown as 0 from values next to 0: the section when even the
  // strongest rock would bear nothing on it, else the tip layer's given
  // resistance (given zeros keep the message below).
  if (ShownAsZero(r.quk) && n > 0) {
    if (ShownAsZero(r.ap + r.u * r.length)) return failSmallSection();
    if (!in.fromFrk) {
      if (in.layers.back().qpk > 0) return fail(LayeredSocketFailure::Layer, n - 1, Layer(n - 1, u"层岩石端阻qpk数据有错"));
      for (int i = 0; i < n; ++i) {
        if (in.layers[std::size_t(i)].qsrk > 0) {
          return fail(LayeredSocketFailure::Layer, i, Layer(i, u"层岩石侧阻qsrk数据有错"));
        }
      }
    }
  }
  if (ShownAsZero(r.quk)) return fail(LayeredSocketFailure::Results, -1, QStringLiteral("Quk=0，无计算结果，请检查各层岩石端阻、侧阻"));
  if (in.withShares)
    for (RockLayerResult& row : r.layers) row.share = ProductOver(r.quk, ThroughCell(row.qsrik), 100);
  r.ra = r.quk / 2;
  r.tipShare = ProductOver(r.quk, r.qpk, 100);
  out.result = std::move(r);
  return out;
}

}  // namespace korvane::guizhou
