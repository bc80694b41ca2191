#include "calc/transport/highway.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"

namespace korvane::transport {

namespace {
constexpr NoticeColour kFuchsia = NoticeColour::Fuchsia;
constexpr NoticeColour kBlack = NoticeColour::Black;
QString layer(int i) { return QStringLiteral("第") + QString::number(i) + QStringLiteral("层"); }

// c times 0.75 `quarters` times and then 0.8 if `bored`, each product on
// the decimals typed. A nonzero coefficient of at most four places below
// 10^6 stays such a decimal through every product, so one product by the
// factors' product gives the same: whole numbers below 2^53 over 10^8,
// rounded once. Zero stays 0, made +0 by a product by 0.8.
double Reduced(double c, int quarters, bool bored) {
  // The factors' products in ten-thousandths: 1, 0.8; 0.75, 0.6; 0.5625, 0.45.
  static constexpr double kAtOnce[3][2] = {{10000, 8000}, {7500, 6000}, {5625, 4500}};
  if (quarters == 0 && !bored) return c;
  if (c == 0) return bored ? 0.0 : c;
  double whole = 0;
  int places = 0;
  if (c < 1e6 && c > -1e6 && typed_detail::ShortDecimal(c, whole, places)) {
    return whole * kAtOnce[quarters][bored ? 1 : 0] / typed_detail::kScales[places + 4];
  }
  for (int i = 0; i < quarters; ++i) c = TypedProduct(c, 0.75);
  return bored ? TypedProduct(c, 0.8) : c;
}
}  // namespace

HighwayOutcome ComputeHighway(const HighwayInput& in, const IntegrityLevels& levels) {
  HighwayOutcome out;
  auto fail = [&out](HighwayField f, const QString& m) {
    out.failure = HighwayFailure{f, m};
    return out;
  };
  constexpr double kPi = std::numbers::pi;
  HighwayResult r;
  r.size1 = in.size1;
  r.size2 = in.size2;
  if (in.section != Section::Rectangle) {
    if (!(in.size1 > 0)) return fail(HighwayField::Size1, QStringLiteral("桩身直径数据有错"));
    if (in.section == Section::Ellipse && !(in.size2 > 0)) {
      return fail(HighwayField::Size2, QStringLiteral("椭圆直段长度数据有错"));
    }
    r.perimeter = kPi * r.size1 + 2 * r.size2;
    r.area = kPi / 4 * r.size1 * r.size1 + r.size1 * r.size2;
  } else {
    if (!(in.size1 > 0)) return fail(HighwayField::Size1, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(in.size2 > 0)) return fail(HighwayField::Size2, QStringLiteral("矩形短边尺寸数据有错"));
    // Which side is the longer, and a square, on the decimals typed:
    // 999.99999999999999 beside 1000 is a rectangle.
    const int order = TypedOrder(in.size2, in.size1);
    if (order >= 0) {
      std::swap(r.size1, r.size2);
      r.exchanged = true;
    }
    r.square = order == 0;
    r.perimeter = 2 * (r.size1 + r.size2);
    r.area = r.size1 * r.size2;
  }
  // The smaller size as typed of a section too small to bear anything.
  auto failSmallSection = [&] {
    const bool rect = in.section == Section::Rectangle;
    if (in.section != Section::Circle && std::abs(in.size2) < std::abs(in.size1)) {
      return fail(HighwayField::Size2, rect ? QStringLiteral("矩形短边尺寸数据有错") : QStringLiteral("椭圆直段长度数据有错"));
    }
    return fail(HighwayField::Size1, rect ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错"));
  };
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [&fail] { return fail(HighwayField::NotFinite, QString()); };
  if (!std::isfinite(r.perimeter) || !std::isfinite(r.area)) return notFinite();
  const double u = r.perimeter;
  // The socket depth on the decimals typed: 0.03 + 0.29 + 0.18 meets 0.5 m in any order.
  // One layer, as in every sweep, is the sum by itself (a sum starts at +0).
  TypedNumberSum depth;
  for (const HighwayRockLayer& l : in.rock) depth.add(l.hi);
  r.depth = in.rock.size() == 1 ? in.rock.front().hi + 0.0 : depth.value();
  // Below 0.5 m on the decimals typed: 0.49999999999999999 is shallow.
  const bool shallow = depth.compare(0.5) < 0;
  auto notice = [&out](const QString& t, NoticeColour c) { out.notice = HighwayNotice{t, c}; };

  const int m = int(in.rock.size());
  r.rock.reserve(std::size_t(m));
  r.soil.reserve(in.soil.size());
  for (int i = 1; i <= m; ++i) {
    const HighwayRockLayer& l = in.rock[std::size_t(i - 1)];
    HighwayRockResult row;
    // The rows before a refused one, and what it had.
    auto keepRows = [&] {
      r.rock.push_back(row);
      out.partial = std::move(r);
      return out;
    };
    auto refuse = [&](const QString& m) {
      fail(HighwayField::None, m);
      return keepRows();
    };
    if (!(l.frk > 0)) return refuse(layer(i) + QStringLiteral("岩石单轴抗压强度值错"));
    // On the decimal typed: 1.9999999999999999 MPa is refused.
    if (TypedBelow(l.frk, 2)) return refuse(layer(i) + QStringLiteral("岩石单轴抗压强度值小于2MPa"));
    // A negative length would lower Ra and still pass as conforming.
    if (l.hi < 0) return refuse(layer(i) + QStringLiteral("岩石嵌岩深度<0"));
    if (!std::isfinite(r.depth)) return notFinite();
    if (in.withTexts) row.hardness = RockHardnessClass(l.frk);
    if (i == m) r.tipFrk = l.frk;

    auto checkUser = [&]() -> bool {
      // Ranges and hints on the decimals typed.
      if (l.c1 < 0 || TypedAbove(l.c1, 1)) {
        fail(HighwayField::None, layer(i) + QStringLiteral("岩石端阻系数c1有错"));
        return false;
      }
      if (TypedBelow(l.c1, 0.39) || TypedAbove(l.c1, 0.61)) {
        notice(QStringLiteral("提示：") + layer(i) + QStringLiteral("岩石端阻系数c1不在规范建议值0.4～0.6之内"), kFuchsia);
      }
      if (l.c2 < 0 || TypedAbove(l.c2, 1)) {
        fail(HighwayField::None, layer(i) + QStringLiteral("岩石侧阻系数c2有错"));
        return false;
      }
      if (TypedBelow(l.c2, 0.029) || TypedAbove(l.c2, 0.051)) {
        notice(QStringLiteral("提示：") + layer(i) + QStringLiteral("岩石侧阻系数c2不在规范建议值0.03～0.05之内"),
               kFuchsia);
      }
      return true;
    };

    if (in.mode == CoefficientMode::User) {
      if (!checkUser()) return keepRows();
      row.c1 = l.c1;
      row.c2 = l.c2;
      r.verdict.userPairGiven();
    } else {
      // Only a picked weathering is computed: an empty cell is no 微风化.
      if (l.weathering != 0 && l.weathering != 1) return refuse(layer(i) + QStringLiteral("岩石风化程度未明确"));
      CoefficientPair pair{};
      if (in.basis == IntegrityBasis::Class) {
        const auto p = IntegrityByClass(l.integrityClass, levels);
        if (!p) return refuse(layer(i) + QStringLiteral("岩体完整程度未明确"));
        pair = *p;
        if (in.withTexts) {
          row.note = row.hardness + QStringLiteral(",岩体") +
                     QString::fromUtf16(kIntegrityClassNames[std::size_t(l.integrityClass)]);
        }
      } else {
        const auto p = IntegrityByKv(l.kv, levels);
        if (!p) return refuse(layer(i) + QStringLiteral("岩体完整性指数有错"));
        pair = p->pair;
        if (in.withTexts) row.note = row.hardness + QLatin1Char(',') + QString::fromUtf16(kKvClassNames[std::size_t(p->kvClass)]);
      }
      // Reduced on the decimals, so that a user's value equal to the
      // program's (0.05·0.75·0.8 = 0.03) is a tie.
      // Shallow: c1 by 0.75 and no c2; weathered: both by 0.75; bored: both by 0.8.
      const int weathered = l.weathering == 1 ? 1 : 0;
      pair.c1 = Reduced(pair.c1, (shallow ? 1 : 0) + weathered, in.bored);
      pair.c2 = shallow ? 0.0 : Reduced(pair.c2, weathered, in.bored);
      row.autoC1 = pair.c1;
      row.autoC2 = pair.c2;
      if (in.mode == CoefficientMode::Automatic) {
        row.c1 = pair.c1;
        row.c2 = pair.c2;
      } else {
        if (!checkUser()) return keepRows();
        row.c1 = r.verdict.choose(in.mode, pair.c1, l.c1);
        row.c2 = r.verdict.choose(in.mode, pair.c2, l.c2);
      }
    }
    row.qpa = row.c1 * l.frk * 1000;
    if (shallow) {
      row.c2 = 0;
      row.qra = 0;
      if (in.withTexts) notice(kHighwayShallowNotice, kBlack);
    } else {
      row.qra = l.frk * row.c2 * 1000;
    }
    row.rsia = ProductOver(1000, row.qra * l.hi, u);
    r.sumRsia += row.rsia;
    row.runningRsia = r.sumRsia;
    if (i == m) r.rra = ProductOver(1'000'000, row.qpa, r.area);
    if (!std::isfinite(row.qpa) || !std::isfinite(r.sumRsia) || !std::isfinite(r.rra)) return notFinite();
    r.rock.push_back(row);
    out.finishedRock = i;
  }

  if (!in.soil.empty()) {
    r.zetaS = OverburdenSideFactor(r.tipFrk);
    for (int i = 1; i <= int(in.soil.size()); ++i) {
      const HighwaySoilLayer& l = in.soil[std::size_t(i - 1)];
      if (l.li < 0 || l.qik < 0) {
        out.partial = std::move(r);
        return fail(HighwayField::None, layer(i) + (l.li < 0 ? QStringLiteral("土厚度错") : QStringLiteral("土侧阻力错")));
      }
      r.soilDepth += l.li;
      HighwaySoilResult s;
      s.rsik = ProductOver(1000, l.qik * l.li, r.zetaS * 0.5 * u);
      r.sumRsik += s.rsik;
      if (!std::isfinite(r.sumRsik) || !std::isfinite(r.soilDepth)) return notFinite();
      s.runningRsik = r.sumRsik;
      r.soil.push_back(s);
    }
  }
  r.ra = (r.rra + r.sumRsia) + r.sumRsik;
  if (!std::isfinite(r.ra)) return notFinite();
  // A capacity shown as 0: the section when even coefficients of 1 and every
  // soil layer at full strength would bear nothing, else the coefficients.
  if (ShownAsZero(r.ra)) {
    double most = r.tipFrk * r.area / 1000;
    for (const HighwayRockLayer& l : in.rock) most += l.frk * l.hi * u;
    for (const HighwaySoilLayer& l : in.soil) most += l.qik * l.li * u / 2000;
    if (ShownAsZero(most)) return failSmallSection();
  }
  // Only given coefficients of 0 (or next to 0) reach this: no capacity, no shares.
  if (ShownAsZero(r.ra)) {
    out.partial = std::move(r);
    return fail(HighwayField::None, QStringLiteral("承载力为0，请检查岩石端阻系数c1、侧阻系数c2"));
  }
  for (auto& row : r.rock) row.share = ProductOver(r.ra, row.rsia, 100);
  for (auto& s : r.soil) s.share = ProductOver(r.ra, s.rsik, 100);
  r.tipShare = ProductOver(r.ra, r.rra, 100);
  if (!r.verdict.conforming() && in.basis == IntegrityBasis::Kv && in.mode != CoefficientMode::User) {
    notice(kHighwayKvNotice, kFuchsia);
  }
  r.notice = out.notice;
  out.result = std::move(r);
  return out;
}

}  // namespace korvane::transport
