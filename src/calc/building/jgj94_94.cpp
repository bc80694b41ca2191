/*
 * Works out the design resistance of a circular rock-socketed pile from its socket alone and lays
 * the result out as text. ComputeJgj9494() checks the input, settles the depth ratio hr/d, gets ζs
 * and ζp through reducedAt(), and turns them into side, tip and total forces and R. The formatting
 * functions take that result, or grid texts already made, and recompute no force. Bounds on depth
 * and rock strength are compared on the decimals as typed, so that rounding in a double cannot
 * push a value across one.
 */
#include "calc/building/jgj94_94.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

#include "calc/common/exact_decimal.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::building {

using namespace layout;

// Picks the band of the table and interpolates linearly inside it. A ratio of 2.5 gives k = 2, so
// ζs lies halfway between 0.07 and 0.065 at 0.0675, and ζp halfway between 0.3 and 0.2 at 0.25. At
// exactly 5 the row k + 1 = 6 is read, which is why the arrays have a seventh entry. The ratio
// must not be NaN, since it would reach the conversion to int.
std::pair<double, double> WithdrawnBuildingSocketCoefficients::at(double ratio) {
  // Up to 0.5 ζs rises from 0 while ζp stays at 0.5, so a pile with no socket depth still has tip
  // resistance. The table's entry 0 is never used for this.
  if (ratio <= 0.5) return {InterpolateLinear(0, 0, 0.5, 0.025, ratio), 0.5};
  if (ratio <= 1) return {InterpolateLinear(0.5, 0.025, 1, 0.055, ratio), InterpolateLinear(0.5, 0.5, 1, 0.4, ratio)};
  if (ratio > 5) return {zetaS[5], zetaP[5]};
  const int k = int(ratio);
  return {InterpolateLinear(k, zetaS[k], k + 1, zetaS[k + 1], ratio),
          InterpolateLinear(k, zetaP[k], k + 1, zetaP[k + 1], ratio)};
}

namespace {

// A table or typed value's shortest decimal, exactly.
ExactRatio Exact(double v) { return ExactRatio(*ExactDecimal::ShortestOf(v)); }

// The line through (x1, y1) and (x2, y2) at an exact x.
ExactRatio LineAt(double x1, double y1, double x2, double y2, const ExactRatio& x) {
  // x1 and x2 must differ, since their difference is the divisor. All steps stay exact; rounding
  // is left to the caller.
  return Exact(y1) + (Exact(y2) - Exact(y1)) * (x - Exact(x1)) / (Exact(x2) - Exact(x1));
}

}  // namespace

// Has two routes to the same pair: the double `worked` with at() when both numbers are short
// decimals, and exact ratios otherwise. The bands and end points below must therefore stay the
// same as those in at().
std::pair<double, double> WithdrawnBuildingSocketCoefficients::reducedAt(const TypedNumber& depth,
                                                                         const TypedNumber& d, bool multiple,
                                                                         double factor, double worked) {
  // Both short decimals: the ratio's double is its decimal.
  if (!depth.apart() && !d.apart()) {
    // A sweep meets the same ratio and factor pile after pile: the pair last
    // worked is kept, keyed by the values' bits.
    struct Last {
      bool held = false;
      std::uint64_t worked = 0, factor = 0;
      std::pair<double, double> pair;
    };
    // One cache per thread, so concurrent calls need no lock. It holds a single pair, and a change
    // of either the ratio or the factor replaces it.
    thread_local Last last;
    const std::uint64_t w = std::bit_cast<std::uint64_t>(worked), f = std::bit_cast<std::uint64_t>(factor);
    if (!last.held || last.worked != w || last.factor != f) {
      const auto [zs, zp] = at(worked);
      last = {true, w, f, {TypedCoefficientProduct(zs, factor), TypedCoefficientProduct(zp, factor)}};
    }
    return last.pair;
  }
  // A depth or d typed with more digits than its double holds: every stage
  // on the exact ratio, rounded once, as a hand rounds it.
  const ExactRatio ratio = multiple ? ExactRatio(TypedExact(depth)) : ExactRatio(TypedExact(depth), TypedExact(d));
  auto compare = [&](double bound) { return Compare(ratio, Exact(bound)); };
  // The factor is multiplied in before value() is taken, so each coefficient is rounded once and
  // not once per stage.
  auto reduced = [&](const ExactRatio& zs, const ExactRatio& zp) {
    return std::pair{(zs * Exact(factor)).value(), (zp * Exact(factor)).value()};
  };
  if (compare(0.5) <= 0) return reduced(LineAt(0, 0, 0.5, 0.025, ratio), Exact(0.5));
  if (compare(1) <= 0) return reduced(LineAt(0.5, 0.025, 1, 0.055, ratio), LineAt(0.5, 0.5, 1, 0.4, ratio));
  // Has to come before the search for k, which stops at 5 and would otherwise extend the last line
  // past the table.
  if (compare(5) > 0) return reduced(Exact(zetaS[5]), Exact(zetaP[5]));
  // The row below the ratio: k ≤ ratio < k + 1 (k = 5 only at 5 itself).
  int k = 1;
  while (k < 5 && compare(k + 1) >= 0) ++k;
  // For a ratio of 3.2 the loop stops at k = 3, giving ζs = 0.065 − 0.003·0.2 = 0.0644 and ζp =
  // 0.2 − 0.1·0.2 = 0.18, before the factor.
  return reduced(LineAt(k, zetaS[k], k + 1, zetaS[k + 1], ratio), LineAt(k, zetaP[k], k + 1, zetaP[k + 1], ratio));
}

namespace {
// Leaves `result` empty, so an outcome carries either a result or a failure and callers can test
// either one.
Jgj9494Outcome fail(Jgj9494Field field, const char16_t* message) {
  Jgj9494Outcome o;
  o.failure = Jgj9494Failure{field, QString::fromUtf16(message)};
  return o;
}
}  // namespace

// Checks run in the order d, depth, frc, factor, γ, and the first to fail is the one reported.
// Example: d = 1000, depth 3d, frc = 30, no reduction and γ = 1.65 give ζs = 0.065 and ζp = 0.2,
// so Qrk ≈ 18378 kN, Qpk ≈ 4712 kN, Quk ≈ 23091 kN and R ≈ 13994 kN.
Jgj9494Outcome ComputeJgj9494(const Jgj9494Input& in) {
  Jgj9494Result r;
  if (!(in.d > 0)) return fail(Jgj9494Field::D, u"桩身直径数据有错");
  // A depth of 0 is accepted: ζs is then 0, and the whole resistance comes from the tip.
  if (!(in.depth >= 0)) return fail(Jgj9494Field::Hr, u"嵌岩深度数据有错");
  r.form = in.form;
  // On the decimals typed: a depth of exactly 5d is within the table.
  if (in.form == DepthForm::MultipleOfD) {
    const TypedMultipleOf depth = TypedMultiple(in.depth, in.d);
    r.hr = depth.product;
    r.ratio = depth.ratio;
  } else {
    r.hr = in.depth;
    r.ratio = TypedQuotient(r.hr, in.d);
  }
  r.hrUsed = r.hr;
  // The cap at 5d on the depth typed: a multiple, or the millimetres over d.
  const bool beyondTable = in.form == DepthForm::MultipleOfD ? TypedAbove(in.depth, 5)
                                                             : TypedRatioCompare(in.depth, in.d, 5) > 0;
  // A size beyond a double has no ratio to look up: no pile, whatever else holds.
  const bool sized = std::isfinite(in.d) && std::isfinite(r.hr) && std::isfinite(r.ratio);
  // Keeps the table lookup below defined, as an infinite or NaN ratio must not reach it. The
  // failure itself is returned later, so that a wrong frc, factor or γ is named first.
  if (!sized) r.ratio = 0;
  if (!(in.frc > 0)) return fail(Jgj9494Field::Frc, u"岩石单轴抗压强度有错");
  r.frcValue = in.frc;
  r.hardness = RockHardnessClass(in.frc);
  r.message = r.hardness;
  // A hint does not stop the calculation. It replaces the hardness class in `message`, while
  // `hardness` keeps the class for the book.
  if (TypedBelow(in.frc, 10)) {
    r.frcHint = true;
    r.message = QStringLiteral("提示：frk<10MPa,宜按灌注桩计算");
    r.messageHint = true;
  }

  if (beyondTable) {
    r.capped = true;
    // Only the depth used for side resistance is cut; `ratio` stays as entered for display. With d
    // = 1000 and 7d, the ratio remains 7 and hrUsed becomes 5000. The coefficients are then those
    // at 5, where ζp is 0, so the tip adds nothing.
    r.hrUsed = 5 * in.d;
  }
  // A factor of 0 would leave no capacity at all (and the shares 0/0).
  if (in.reduce && !(in.factor > 0 && in.factor <= 1)) return fail(Jgj9494Field::Factor, u"中风化岩石折减系数有错");
  // Without reduction the factor in the input is neither checked nor used.
  r.factor = in.reduce ? in.factor : 1;
  std::tie(r.zetaS, r.zetaP) =
      WithdrawnBuildingSocketCoefficients::reducedAt(in.depth, in.d, in.form == DepthForm::MultipleOfD, r.factor, r.ratio);
  // Written as a negation so that a NaN is refused along with values up to 1.
  if (!(in.gamma > 1)) return fail(Jgj9494Field::Gamma, u"嵌岩段抗力分项系数有错");
  r.gamma = in.gamma;
  // Comes after the frc hint and overwrites its message. When both apply, both flags are set but
  // the text shown is this one. A γ of 1.6 passes without a hint.
  if (in.gamma < 1.599) {
    r.gammaHint = true;
    r.message = QStringLiteral("提示：γcR规范值为1.7～1.8");
    r.messageHint = true;
  }
  const double pi = std::numbers::pi;
  // d is in mm, so πd²/4 is divided by a further 10⁶ to give m²: d = 1000 gives about 0.785.
  r.area = ProductOver(4'000'000, pi * in.d, in.d);
  r.perimeter = pi * in.d / 1000;
  // MPa times mm² is N, and the 1000 turns it into kN. The capped depth is used here, not the
  // entered one.
  r.qrk = ProductOver(1000, r.zetaS * in.frc * pi * in.d, r.hrUsed);
  r.qpk = ProductOver(1000, pi / 4 * in.d * in.d, r.zetaP, in.frc);
  r.quk = r.qrk + r.qpk;
  r.tipShare = r.qpk / r.quk * 100;
  // Taken as the remainder, so that the two shares add up to 100.
  r.sideShare = 100 - r.tipShare;
  r.r = r.quk / in.gamma;
  // A resistance beyond a double, or one shown as 0 at every precision,
  // computes no pile.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  // Reported only now that the other inputs have passed their own checks.
  if (!sized) return fail(Jgj9494Field::NotFinite, u"");
  for (double v : {r.area, r.perimeter, r.quk, r.r}) {
    if (!sound(v)) return fail(Jgj9494Field::NotFinite, u"");
  }
  // These need only be finite, because 0 is a legitimate value for some of them: Qrk is 0 at depth
  // 0, and Qpk is 0 from 5d onwards, where ζp is 0.
  for (double v : {r.hrUsed, r.qrk, r.qpk, r.tipShare, r.sideShare}) {
    if (!std::isfinite(v)) return fail(Jgj9494Field::NotFinite, u"");
  }
  // Tests the displayed form too: a positive but tiny resistance would otherwise be printed as 0.
  if (ShownAsZero(r.quk) || ShownAsZero(r.r)) return fail(Jgj9494Field::NotFinite, u"");
  Jgj9494Outcome o;
  o.result = r;
  return o;
}

QString Jgj9494Share(double share, PrecisionMode mode) { return FormatFixed(share, 7, ModeDecimals(mode)); }

// Fills the book's two forms of one pile: a table row with its header and footer, and a text
// block. Diameter, depth and γ in the text block are the strings as entered, while computed values
// are formatted from `r`.
BookEntry Jgj9494BookEntry(const Jgj9494BookInputs& in, const Jgj9494Result& r, int pileNumber, PrecisionMode mode,
                           const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool wide = ModeDecimals(mode) > 0;
  auto force = [&](double v) { return FormatByMode(v, mode, 10); };
  // Width and gap trade off so that the column keeps its place in either mode: 8 + 2 or 7 + 3 is
  // 10 for the inner cells, and 8 + 1 or 7 + 2 is 9 for the last. shareCell follows the same rule
  // with 7 + 3 and 6 + 4.
  auto forceCell = [&](double v, int gapWide, int gapNarrow) {
    return wide ? left(force(v), 8) + sp(gapWide) : left(force(v), 7) + sp(gapNarrow);
  };
  auto shareCell = [&](double s) {
    const QString t = Jgj9494Share(s, mode) + QLatin1Char('%');
    return wide ? left(t, 7) + sp(3) : left(t, 6) + sp(4);
  };
  // Rules and title are 170 columns wide, with a Chinese character counted as two: 83 + 14 + 73. A
  // change to a column below has to be matched in both heading lines.
  e.tableHeader = {
      rep('=', 83) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 73), rep('-', 170),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  嵌入中等  侧阻端阻  深 径 比  侧阻系数  极限侧阻  极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  抗力分项  桩承载力 "),
      QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frc(MPa)  风化岩石  折减系数    hr/d      ζs      Qrs(kN)  占百分比    ζp      Qrp(kN)  占百分比   Quk(kN)  系数γsR    R (kN) "),
      rep('-', 170)};
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(QStringLiteral("圆  桩"), 8) + sp(2) + left(in.dText, 6) + sp(4) +
               left(in.hrText, 6) + sp(4) + left(FormatFixed(r.frcValue, 6, 2), 6) + sp(4) +
               centre(in.reduce ? QStringLiteral("是") : QStringLiteral("否"), 8) + sp(2) +
               left(FormatFixed(r.factor, 6, 2), 6) + sp(4) + left(FormatFixed(r.ratio, 6, 2), 6) + sp(4) +
               left(FormatFixed(r.zetaS, 5, 4), 7) + sp(3) + forceCell(r.qrk, 2, 3) + shareCell(r.sideShare) +
               left(FormatFixed(r.zetaP, 5, 4), 7) + sp(3) + forceCell(r.qpk, 2, 3) + shareCell(r.tipShare) +
               forceCell(r.quk, 2, 3) + left(FormatFixed(r.gamma, 10, 2), 6) + sp(4) + forceCell(r.r, 1, 2); }, e.tableRowFields);
  e.tableFooter = {rep('-', 170), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-94)公式计算"), rep('=', 170)};

  const QString frcText = FormatFixed(r.frcValue, 6, 2);
  const QString rule = QStringLiteral("      ---------------------------------------");
  // The calculation steps show two decimals whatever the mode is; the summary tables at the end
  // use `force`, which follows the mode.
  auto kn = [](double v) { return left(FormatFixed(v, 10, 2), 10) + QStringLiteral(" kN"); };
  // In the multiple form hrText carries its own "d", so "mm" is appended only to a depth given in
  // millimetres.
  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数")
    << QStringLiteral("      桩身截面类型:                      圆桩")
    << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (r.form == DepthForm::Millimetres ? QStringLiteral(" mm") : QString())
    << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frc:   ") + left(frcText, 10) + QStringLiteral(" MPa")
    << (in.reduce ? QStringLiteral("      嵌入中等风化岩石:                    是")
                  : QStringLiteral("      嵌入中等风化岩石:                    否"))
    << QStringLiteral("      岩石侧阻端阻修正系数折减:    ") + left(FormatFixed(r.factor, 6, 2), 10)
    << QStringLiteral("  2.3 分项系数")
    << QStringLiteral("      桩侧阻端阻综合抗力分项系数γsp:") + left(in.gammaText, 8)
    << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("                    《建筑桩基技术规范》") << QStringLiteral("                         (JGJ 94-94)")
    << QStringLiteral("  3.2 规范公式:") << QStringLiteral("          R=Quk/γsp             (5.2.2-2)")
    << QStringLiteral("          Quk=Qsk+Qrk+Qpk        (5.2.11-1)")
    << QStringLiteral("          Qsk=μ∑ζsi.qsik.li   (5.2.11-2)")
    << QStringLiteral("          Qrk=μ.ζs.frc.hr      (5.2.11-3)")
    << QStringLiteral("          Qpk=ζp.frc.Ap         (5.2.11-4)") << QStringLiteral("4.承载力计算")
    << QStringLiteral("  4.1 桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身截面面积A:               ") + left(FormatFixed(r.area, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.perimeter, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(r.hardness, 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(FormatFixed(r.ratio, 6, 2), 10);
  // Explains the difference between the entered ratio printed just above and the shorter depth
  // printed next.
  if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深径比:        5.00");
  // Items 4.6 and 4.8 both print Quk, since the shaft resistance of the overburden between them is
  // fixed at 0.
  b << QStringLiteral("  4.4 嵌岩段侧阻力计算采用嵌岩深度:") + left(FormatFixed(r.hrUsed, 6, 0), 10) + QStringLiteral(" mm")
    << QStringLiteral("      嵌岩段侧阻力系数ζs:         ") + left(FormatFixed(r.zetaS, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限侧阻力标准值Qrk: ") + kn(r.qrk)
    << QStringLiteral("  4.5 嵌岩段端阻力系数ζp:         ") + left(FormatFixed(r.zetaP, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限端阻力标准值Qpk: ") + kn(r.qpk)
    << QStringLiteral("  4.6 嵌岩段总极限阻力标准值Qck:   ") + kn(r.quk)
    << QStringLiteral("      嵌岩段总极限侧阻力所占比例:    ") + left(FormatFixed(r.sideShare, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("      嵌岩段总极限端阻力所占比例:    ") + left(FormatFixed(r.tipShare, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("  4.7 覆盖层桩周极限侧阻力(不考虑)：     0.00 kN")
    << QStringLiteral("  4.8 单桩轴向极限承载力标准值Quk: ") + kn(r.quk)
    << QStringLiteral("      单桩轴向承载力抗力分项系数γsp:") + left(in.gammaText, 8)
    << QStringLiteral("      单桩轴向承载力设计值R:       ") + kn(r.r) << QStringLiteral("5.基桩主要数据汇总") << rule
    << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(QStringLiteral("圆  桩"), 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.hrText, 8) + sp(1)
    << rule << QStringLiteral("      岩石强度  极限侧阻  极限端阻  嵌岩阻力 ")
    << QStringLiteral("      frc(MPa)   Qrk(kN)   Qpk(kN)   Qck(kN) ") << rule
    << sp(6) + centre(frcText, 8) + sp(2) + centre(force(r.qrk), 8) + sp(2) + centre(force(r.qpk), 8) + sp(2) +
           centre(force(r.quk), 8) + sp(1)
    << rule << QStringLiteral("      桩承载力  极限侧阻  极限端阻  岩石坚硬 ")
    << QStringLiteral("       R (kN)   占百分比  占百分比  程    度 ") << rule
    << sp(6) + centre(FormatByMode(r.r, mode, 6), 8) + sp(2) +
           centre(Jgj9494Share(r.sideShare, mode) + QLatin1Char('%'), 8) + sp(2) +
           centre(Jgj9494Share(r.tipShare, mode) + QLatin1Char('%'), 8) + sp(2) + centre(r.hardness, 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

// The title line reaches 170 columns when titleWord takes up eight, that is, four Chinese
// characters.
QStringList Jgj9494ResultFileHeader(const QString& titleWord) {
  return {rep('=', 73) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 73), rep('-', 170),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  嵌入中等  侧阻端阻  深 径 比  侧阻系数  极限侧阻  极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  抗力分项  桩承载力 "),
          QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frc(MPa)  风化岩石  折减系数    hr/d      ζs      Qrk(kN)  占百分比    ζp      Qpk(kN)  占百分比   Qck(kN)  系数γsp   R (kN)  "),
          rep('-', 170)};
}

QStringList Jgj9494ResultFileFooter(const QString& time) {
  return {rep('-', 170), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ94-94)公式计算"), rep('=', 170),
          ReportTimeLine(time)};
}

// `position` counts from 0 and the printed number from 1. Each text width plus its gap makes 10
// columns, except for the last cell with 9; with the leading space the line comes to the 170
// columns of the header.
void AppendJgj9494ResultFileLine(QString& out, const Jgj9494FileCells& f, qint64 position, qint64 count) {
  LineBuilder line(out);
  line.spaces(1);
  line.pileNumber(position + 1, count, 8);
  line.spaces(2);
  line.centre(u"圆  桩", 8, 2);
  line.left(f.d, 6, 4);
  line.left(f.hr, 6, 4);
  line.left(f.frc, 6, 4);
  line.centre(f.reduce, 8, 2);
  line.centre(f.factor, 8, 2);
  line.left(f.ratio, 6, 4);
  line.left(f.zetaS, 7, 3);
  line.left(f.qrk, 7, 3);
  line.left(f.sideShare, 6, 4);
  line.left(f.zetaP, 7, 3);
  line.left(f.qpk, 7, 3);
  line.left(f.tipShare, 6, 4);
  line.left(f.quk, 7, 3);
  line.centre(f.gamma, 8, 2);
  line.left(f.r, 7, 2);
}

}  // namespace korvane::building
