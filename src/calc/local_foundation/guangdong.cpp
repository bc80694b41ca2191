#include "calc/local_foundation/guangdong.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/lately_worked.h"
#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep.h"
#include "calc/common/typed_decimal.h"

namespace korvane::local {

namespace {

QString layerText(int n, const char16_t* rest) { return QStringLiteral("第%1").arg(n) + QString::fromUtf16(rest); }

}  // namespace

GuangdongOutcome ComputeGuangdong(const GuangdongInput& in) {
  GuangdongResult r;
  auto fail = [&r](GuangdongField f, const QString& message) {
    return GuangdongOutcome{std::nullopt, GuangdongFailure{f, message, r.layers}};
  };
  auto say = [&r](const QString& text, std::optional<MessageColour> colour = std::nullopt) {
    r.message.text = text;
    if (colour) r.message.colour = colour;
  };
  const bool rectangle = in.section == PileSection::Rectangle;
  // NaN never passes these checks.
  if (!(in.first > 0) || !std::isfinite(in.first)) {
    return fail(GuangdongField::First, rectangle ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错"));
  }
  const bool second = in.section != PileSection::Circle;
  if (second && (!(in.second > 0) || !std::isfinite(in.second))) {
    return fail(GuangdongField::Second,
                rectangle ? QStringLiteral("矩形短边尺寸数据有错") : QStringLiteral("椭圆直段长度数据有错"));
  }
  say(QString());
  constexpr double pi = std::numbers::pi;
  if (rectangle) {
    r.u = 2 * (in.first + in.second);
    r.ap = in.first * in.second;
  } else {
    const double c = second ? in.second : 0.0;
    r.u = pi * in.first + 2 * c;
    r.ap = pi / 4 * in.first * in.first + in.first * c;
  }
  // A section too small to bear anything: the first size (d, or the long
  // side), a rectangle's short side.
  auto failSmallSection = [&] {
    if (rectangle) return fail(GuangdongField::Second, QStringLiteral("矩形短边尺寸数据有错"));
    return fail(GuangdongField::First, QStringLiteral("桩身直径数据有错"));
  };
  // A figure beyond a double: which input is at fault is not the engine's to tell.
  auto notFinite = [&r] { return GuangdongOutcome{std::nullopt, GuangdongFailure{GuangdongField::NotFinite, {}, r.layers}}; };
  if (!std::isfinite(r.u) || !std::isfinite(r.ap)) return notFinite();

  const int n = int(in.layers.size());
  // The first pass marks empty lengths; the second writes the layers.
  std::vector<GuangdongLayerResult> done(static_cast<std::size_t>(n));
  // Σlr on the decimals typed: 0.03 + 0.29 + 0.18 meets the 0.5 m socket in any order.
  TypedNumberSum sumLr;
  for (int i = 0; i < n; ++i) {
    const TypedNumber& lr = in.layers[std::size_t(i)].lr;
    if (lr < 0 || std::isnan(lr)) return fail(GuangdongField::None, layerText(i + 1, u"层岩石嵌岩深度<0"));
    if (!std::isfinite(r.sumLr + lr)) return notFinite();
    if (lr == 0) {
      say(layerText(i + 1, u"层岩石嵌岩深度未输入，隐含取0.00"));
      done[std::size_t(i)].lrImplied = true;
    }
    r.sumLr += lr;
    sumLr.add(lr);
  }
  // Below 0.5 m on the decimals typed: 0.49999999999999999 is short.
  const bool shortSocket = sumLr.compare(0.5) < 0;
  // One layer, as in every sweep, is its own sum: 0 + lr either way.
  if (n > 1) r.sumLr = sumLr.value();
  // A failure part-way keeps the layers written before it.
  auto failLayer = [&](const QString& message) {
    return GuangdongOutcome{std::nullopt, GuangdongFailure{GuangdongField::None, message, r.layers}};
  };

  ConformityVerdict verdict;
  double sumRria = 0;
  for (int i = 0; i < n; ++i) {
    const GuangdongLayerInput& li = in.layers[std::size_t(i)];
    GuangdongLayerResult lo = done[std::size_t(i)];
    lo.lr = li.lr;
    const int N = i + 1;
    if (in.basis == StrengthBasis::Given) {
      if (li.qpa < 0 || std::isnan(li.qpa)) return failLayer(layerText(N, u"层岩石端阻qpk<0"));
      if (li.qpa == 0) {
        say(layerText(N, u"层岩石端阻未输入，隐含取0.00"));
        lo.qpaImplied = true;
      }
      if (li.qra < 0 || std::isnan(li.qra)) return failLayer(layerText(N, u"层岩石侧阻qsrk<0"));
      if (li.qra == 0) {
        say(layerText(N, u"层岩石侧阻未输入，隐含取0.00"));
        lo.qraImplied = true;
      }
      lo.qpa = li.qpa;
      lo.qra = li.qra;
      r.clauseLine = QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条");
    } else {
      if (!(li.frk > 0)) return failLayer(QStringLiteral("岩石单轴抗压强度值错"));
      if (in.withTexts) lo.rockClass = RockHardnessClass(li.frk);
      // 软岩 and 较软岩, by the limits of the hardness classes.
      const bool softRock = TypedAbove(li.frk, 5) && TypedAtMost(li.frk, 30);
      // The range and the advised values on the decimals typed.
      auto checkUser = [&](const TypedNumber& v, bool tip, bool manual, bool* implied) -> std::optional<QString> {
        if (v < 0 || TypedAbove(v, 1) || std::isnan(v)) {
          return layerText(N, tip ? u"层岩石端阻系数C1有错" : u"层岩石侧阻系数C2有错");
        }
        const double low = tip ? 0.4 : 0.04, high = tip ? 0.6 : 0.06;
        if (manual && v == 0) {
          say(layerText(N, tip ? u"层岩石端阻系数未输入，隐含取0.00" : u"层岩石侧阻系数未输入，隐含取0.00"));
          *implied = true;
        } else if (TypedBelow(v, low) || TypedAbove(v, high)) {
          say(QStringLiteral("提示：") +
                  layerText(N, tip ? u"层岩石端阻系数C1不在规范建议值0.4～0.6之内" : u"层岩石侧阻系数C2不在规范建议值0.04～0.06之内"),
              MessageColour::Fuchsia);
        }
        return std::nullopt;
      };
      if (in.mode == CoefficientMode::User) {
        if (auto m = checkUser(li.c1, true, true, &lo.c1Implied)) return failLayer(*m);
        if (auto m = checkUser(li.c2, false, true, &lo.c2Implied)) return failLayer(*m);
        lo.c1 = li.c1;
        lo.c2 = li.c2;
        verdict.userPairGiven();
      } else {
        std::optional<CoefficientPair> pair;
        QString integrity;
        if (in.interpolation == InterpolationBasis::IntegrityClass) {
          const int cls = IntegrityClassIndex(li.integrityClass);
          pair = IntegrityByClass(cls, kGuangdongIntegrityLevels);
          if (!pair) return failLayer(layerText(N, u"层岩体完整程度未明确"));
          if (in.withTexts) integrity = QStringLiteral("岩体") + li.integrityClass;
        } else {
          const auto kv = IntegrityByKv(li.kv, kGuangdongIntegrityLevels);
          if (!kv) return failLayer(layerText(N, u"层岩体完整性指数有错"));
          pair = kv->pair;
          if (in.withTexts) integrity = QString::fromUtf16(kKvClassNames[std::size_t(kv->kvClass)]);
        }
        if (in.withTexts) lo.remark = lo.rockClass + QLatin1Char(',') + integrity;
        // A factor of 0 would zero every coefficient: refused like one above 1.
        if (!(in.reduction > 0) || TypedAbove(in.reduction, 1)) {
          return GuangdongOutcome{std::nullopt, GuangdongFailure{GuangdongField::Reduction,
                                                                 QStringLiteral("钻冲孔桩折减系数有错"), r.layers}};
        }
        say(QString(), MessageColour::Black);
        // Reduced on the decimals typed, so that a user's value equal to
        // the program's is a tie.
        const auto [c1, c2] =
            TypedFactors(in.drilled ? in.reduction.value() : 1.0, in.softRockExposed && softRock ? 0.8 : 1).of(pair->c1, pair->c2);
        lo.c1Interpolated = c1;
        lo.c2Interpolated = c2;
        lo.c1 = c1;
        lo.c2 = c2;
        if (in.mode == CoefficientMode::Larger || in.mode == CoefficientMode::Smaller) {
          bool unused = false;
          if (auto m = checkUser(li.c1, true, false, &unused)) return failLayer(*m);
          if (auto m = checkUser(li.c2, false, false, &unused)) return failLayer(*m);
          lo.c1 = verdict.choose(in.mode, c1, li.c1);
          lo.c2 = verdict.choose(in.mode, c2, li.c2);
        }
      }
      // On the decimals: a coefficient times a strength is a short decimal.
      lo.qpa = StrengthProduct(lo.c1, li.frk);
      if (shortSocket) {
        lo.c2 = 0;
        lo.qra = 0;
        say(QStringLiteral("桩身嵌岩深度<0.5m，不计侧阻力"), MessageColour::Black);
      } else {
        lo.qra = StrengthProduct(lo.c2, li.frk);
      }
      if (in.withTexts) r.clauseLine = QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条");
    }
    // A rectangle's perimeter is a short decimal too: its Rria is worked on them.
    lo.rria = SectionProductOver(1000, TypedProduct(lo.qra, lo.lr), r.u);
    sumRria = TypedNumberSum::Of(sumRria, lo.rria);
    if (!std::isfinite(lo.qpa) || !std::isfinite(sumRria)) return notFinite();
    if (N == n && !std::isfinite(ProductOver(1e6, lo.qpa, r.ap))) return notFinite();
    lo.sumRria = sumRria;
    r.layers.push_back(std::move(lo));
  }
  r.rpa = r.layers.empty() ? 0.0 : SectionProductOver(1e6, r.layers.back().qpa, r.ap);
  r.ra = TypedNumberSum::Of(r.rpa, sumRria);
  r.manualCount = verdict.adopted();
  if (!std::isfinite(r.ra)) return notFinite();
  // A capacity shown as 0 from values next to 0: the section when even the
  // strongest rock would bear nothing on it, else the tip layer's strength or
  // resistance (a given 0 keeps the message below).
  if (ShownAsZero(r.ra) && n > 0) {
    if (ShownAsZero(r.ap + r.u * r.sumLr)) return failSmallSection();
    const GuangdongLayerInput& tip = in.layers.back();
    if (in.basis == StrengthBasis::Frk) {
      double most = tip.frk * r.ap / 1000;
      if (!shortSocket) {
        for (const GuangdongLayerInput& l : in.layers) most += l.frk * l.lr * r.u;
      }
      if (ShownAsZero(most)) return failLayer(layerText(n, u"层岩石单轴抗压强度值错"));
    } else if (tip.qpa > 0) {
      return failLayer(layerText(n, u"层岩石端阻qpk数据有错"));
    } else {
      for (int i = 0; i < n; ++i) {
        if (in.layers[std::size_t(i)].qra > 0) return failLayer(layerText(i + 1, u"层岩石侧阻qsrk数据有错"));
      }
    }
  }
  // A drilled pile's factor next to 0 zeroes every interpolated coefficient.
  const bool reduced = in.basis == StrengthBasis::Frk && in.mode != CoefficientMode::User && in.drilled && TypedBelow(in.reduction, 1);
  auto reductionAtFault = [&] {
    GuangdongInput whole = in;
    whole.reduction = 1;
    whole.withTexts = false;
    const GuangdongOutcome o = ComputeGuangdong(whole);
    return o.result && !ShownAsZero(o.result->ra);
  };
  if (ShownAsZero(r.ra) && n > 0 && reduced && reductionAtFault()) {
    return GuangdongOutcome{std::nullopt, GuangdongFailure{GuangdongField::Reduction,
                                                           QStringLiteral("钻冲孔桩折减系数有错"), r.layers}};
  }
  // A tip that bears on rock but shows 0 for want of section: the smaller side.
  if (!ShownAsZero(r.ra) && ShownAsZero(r.rpa) && n > 0 && r.layers.back().qpa > 0 && ShownAsZero(r.ap)) {
    return failSmallSection();
  }
  // Zero coefficients or resistances leave nothing to share out.
  if (ShownAsZero(r.ra)) return failLayer(QStringLiteral("单桩竖向承载力Ra为0（系数或阻力均为0），无法计算占比"));
  for (GuangdongLayerResult& l : r.layers) l.share = ProductOver(r.ra, l.rria, 100);
  r.endShare = ProductOver(r.ra, 100, r.rpa);
  return {std::move(r), std::nullopt};
}

}  // namespace korvane::local
