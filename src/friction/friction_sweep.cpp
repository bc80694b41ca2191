/*
 * Turns a start, an end and a step of either sign into the list of swept values, and lays out the
 * saved result table: header, rows, footer and soil appendix. The value functions first ask the
 * matching count function, and a stepped range goes through CheckCombinationLimit before it is
 * built. Each range function has a form on doubles and one on a SweepRange row, which falls back
 * to the doubles when the row has no typed cells. Header, rows and footer share a width of 210
 * columns, so their cell widths have to change together.
 */
#include "friction/friction_sweep.h"

#include <algorithm>
#include <cmath>

#include "calc/common/layer_appendix.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/common/sweep.h"
#include <string>

namespace korvane::friction {

namespace {
const QString kBlank = QStringLiteral(" ");
QString alignLeft(const QString& s, int w) { return PadRightToWidth(s, kBlank, w); }
QString sp(int n) { return SpaceString(n); }
QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }
}  // namespace

// Non-finite input counts as one value. The result stays a double, so a tiny step over a long
// range gives a large number and not an integer overflow. From 0 to 10, step 4 counts 4 (0, 4, 8
// and a last value cut to 10), step 3 also counts 4 but ends at 9, and step -1 counts 1.
double SignedStepCount(double s, double e, double t) {
  if (!(std::isfinite(s) && std::isfinite(e) && std::isfinite(t))) return 1;
  if (t >= 0) {
    if (s >= e) return 1;
    if (t == 0 || t > e - s) return 2;
  } else {
    if (s <= e) return 1;
    if (t < e - s) return 2;
  }
  return StepsTo(s, e, t) + 1;
}

// For finite input this differs from SignedStepCount only when a zero step meets a start above the
// end: 5 to 2 with step 0 counts 2 here and 1 there.
double SignedSweepRangeCount(double s, double e, double t) {
  return t == 0 && s != e ? 2 : SignedStepCount(s, e, t);
}

std::vector<double> SignedStepValues(double s, double e, double t) {
  const double count = SignedStepCount(s, e, t);
  if (count == 1) return {s};
  // A count of 2 has two sources, so the step is tested again. From 0 to 10, a step of 12 is
  // longer than the range and gives 0 and 10; a step of 8 also counts 2, through StepsTo, but has
  // to give 0 and 8.
  if (count == 2 && (t == 0 || (t > 0 ? t > e - s : t < e - s))) return {s, e};
  // The count is checked while still a double, because casting a value beyond the range of qint64
  // is undefined, and before the list is built.
  CheckCombinationLimit({count});
  // Read literally the last value may pass the end by half a step: it is cut there.
  return SteppedValues(s, t, static_cast<qint64>(count), e);
}

std::vector<double> SignedSweepRange(double s, double e, double t) {
  // A zero step has no direction: start and end, whichever lies higher.
  if (t == 0 && s != e) return {s, e};
  return SignedStepValues(s, e, t);
}

// Keeps the same branches as the count on doubles, compared on the typed cells. SignedStepValues
// below repeats the two-value test, so the two must change together.
double SignedStepCount(const SweepRange& row) {
  if (!row.typed) return SignedStepCount(row.a, row.b, row.s);
  const TypedCells& c = *row.typed;
  if (c.s >= 0) {
    if (c.a >= c.b) return 1;
    if (c.s == 0 || c.s > c.b - c.a) return 2;
  } else {
    if (c.a <= c.b) return 1;
    if (c.s < c.b - c.a) return 2;
  }
  return RangeStepsTo(row) + 1;
}

double SignedSweepRangeCount(const SweepRange& row) {
  if (!row.typed) return SignedSweepRangeCount(row.a, row.b, row.s);
  return row.typed->s == 0 && row.typed->a != row.typed->b ? 2 : SignedStepCount(row);
}

SweptValues SignedStepValues(const SweepRange& row) {
  if (!row.typed) return SignedStepValues(row.a, row.b, row.s);
  const TypedCells& c = *row.typed;
  const double count = SignedStepCount(row);
  if (count == 1) return RangeEnds(row, false);
  if (count == 2 && (c.s == 0 || (c.s > 0 ? c.s > c.b - c.a : c.s < c.b - c.a))) return RangeEnds(row, true);
  CheckCombinationLimit({count});
  return RangeSteps(row, static_cast<qint64>(count));
}

SweptValues SignedSweepRange(const SweepRange& row) {
  if (!row.typed) return SignedSweepRange(row.a, row.b, row.s);
  // Has to come before SignedStepValues, which gives the start alone for a falling range with a
  // zero step.
  if (row.typed->s == 0 && row.typed->a != row.typed->b) return RangeEnds(row, true);
  return SignedStepValues(row);
}

// The order of the causes is fixed: load and water give "荷+水". No cause gives an empty text.
QString ChangeReason(bool load, bool soil, bool water) {
  QStringList causes;
  if (load) causes << QStringLiteral("荷");
  if (soil) causes << QStringLiteral("土");
  if (water) causes << QStringLiteral("水");
  return causes.join(QLatin1Char('+'));
}

// With a titleWord of four full-width characters the title line is as wide as the rules: 89 + 21 +
// 8 + 1 + 91 = 210.
QStringList ResultFileHeader(const QString& titleWord) {
  return {
      rep('=', 89) + QStringLiteral(" 单桩负摩阻力优化计算") + titleWord + kBlank + rep('=', 91),
      rep('-', 210),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  地面荷载  地面标高  桩顶标高  "
                     "土层底标  是否考虑  地下水位  中性点上  中性点桩  负摩阻应  下拉荷载  初始下拉  差值 Δ=  差    率  "
                     "下拉荷载 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   p(kN/m2)    Eg(m)     Ep(m)   "
                     "高 Ei(m)  地下水位    Ew(m)   土层数 m  长 ln(m)  力平均值   Qgn(kN)  荷载Qgn0  Qgn-Qgn0  Δ/Qgn0   "
                     "变动原因 "),
      rep('-', 210),
  };
}

// The two titles differ in width, and their runs of signs make up for it: 91 + 26 + 93 and 89 + 30
// + 91 both come to 210.
QStringList StratumResultFileHeader(bool filtered) {
  return {
      filtered ? rep('=', 91) + QStringLiteral(" 负摩阻力优化计算筛选结果 ") + rep('=', 93)
               : rep('=', 89) + QStringLiteral(" 单桩负摩阻力优化计算原始结果 ") + rep('=', 91),
      rep('-', 210),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  地面荷载  地面标高  桩顶标高  "
                     "土层底标  是否考虑  地下水位  持力层上  中性点深  负摩阻力  下拉荷载  初始下拉  差值 Δ=  差    率  "
                     "下拉荷载 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   p(kN/m2)    Eg(m)     Ep(m)   "
                     "高 Ei(m)  地下水位    Ew(m)   土层数 m  度 ln(m)  平 均 值   Qgn(kN)  荷载Qgn0  Qgn-Qgn0  Δ/Qgn0   "
                     "变动原因 "),
      rep('-', 210),
  };
}

QString ResultFileLine(const ResultFileRow& r, bool twoDecimalWidths) {
  QString out;
  out.reserve(256);
  AppendResultFileLine(out, r, twoDecimalWidths);
  return out;
}

// Cell and gap together take ten places in each of the twenty columns before the reason. With the
// leading blank and the nine places of the reason that makes 210, the width of the rules.
void AppendResultFileLine(QString& out, const ResultFileRow& r, bool twoDecimalWidths) {
  layout::LineBuilder s(out);
  const QString dash = QStringLiteral("-");
  s.spaces(1);
  s.centre(r.pileNumber, 8);
  s.spaces(2);
  s.centre(r.section, 8);
  s.spaces(2);
  auto none = [&] {
    s.centre(dash, 8);
    s.spaces(2);
  };
  auto size = [&](const QString& t) {
    s.left(t, 6);
    s.spaces(4);
  };
  // Each branch fills all four size columns: d and the ellipse's straight part belong in the first
  // two, the rectangle's sides in the last two. The section text must match exactly, including the
  // two blanks inside "圆  桩" and "方  桩".
  if (r.section == QStringLiteral("圆  桩")) {
    size(r.size1), none(), none(), none();
  } else if (r.section == QStringLiteral("椭圆桩")) {
    size(r.size1), size(r.size2), none(), none();
  } else if (r.section == QStringLiteral("矩形桩") || r.section == QStringLiteral("方  桩")) {
    none(), none(), size(r.size1), size(r.size2);
  }
  auto f7 = [&](const QString& t) {
    s.left(t, 7);
    s.spaces(3);
  };
  f7(r.mu), f7(r.p), f7(r.eg), f7(r.ep), f7(r.lastBottom);
  if (r.waterFlag == QLatin1String("0")) {
    s.centre(QStringLiteral("否"), 8);
    s.spaces(2);
    s.centre(r.ew, 8);
    s.spaces(2);
  } else if (r.waterFlag == QLatin1String("1")) {
    s.centre(QStringLiteral("是"), 8);
    s.spaces(2);
    f7(r.ew);
  }
  s.left(r.layerCount, 5);
  s.spaces(5);
  f7(r.ln);
  // The wider cell takes its extra place from the gap, 8 + 2 against 7 + 3, so the columns stay
  // under their headings.
  for (const QString* v : {&r.qsn, &r.qgn, &r.initial, &r.difference, &r.rate}) {
    s.left(*v, twoDecimalWidths ? 8 : 7);
    s.spaces(twoDecimalWidths ? 2 : 3);
  }
  s.left(r.reason, 8);
  s.spaces(1);
  s.flush();
}

QStringList SoilAppendixLines(const QString& layerCount, const QString& p, const QString& eg, const QString& ep,
                              bool water, const QString& ew, const QList<LayerCells>& layers,
                              const NeutralLineData* neutral) {
  QStringList tables = AppendixTable(u"----土层数------地面大面积荷载--地面标高--桩顶标高--水位开关--地下水位",
                                     {10, 20, 10, 10, 10, 10},
                                     {{layerCount, p, eg, ep, water ? QStringLiteral("1") : QStringLiteral("0"), ew}}, 10);
  if (neutral) {
    tables << AppendixTable(u"----中性点----------持力层性质--比例开关--深度比值", {10, 20, 10, 10},
                            {{QStringLiteral("1"), neutral->stratum, neutral->manual, neutral->ratio}}, 30);
  }
  QList<QStringList> rows;
  rows.reserve(layers.size());
  for (const LayerCells& c : layers) rows << QStringList{c.number, c.name, c.bottom, c.gamma, c.xi, c.qsik, c.buoyant};
  tables << AppendixTable(u"--土层序号------------土层名称--层底标高--天然重度--摩阻系数----侧阻力--浮 重 度",
                          {10, 20, 10, 10, 10, 10, 10}, rows);
  // Measured once all tables are in the list, so that both rules cover the widest line; 80 is the
  // least width.
  int width = 80;
  for (const QString& l : tables) width = std::max(width, DisplayWidth(l));
  return QStringList{sp(20), alignLeft(QStringLiteral("附录：土体参数"), 19), rep('-', width)} << tables
                                                                                             << rep('-', width);
}

QStringList ResultFileFooter(const QString& time, const QString& layerCount, const QString& p, const QString& eg,
                             const QString& ep, bool water, const QString& ew, const QList<LayerCells>& layers,
                             const NeutralLineData* neutral) {
  return QStringList{rep('-', 210), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 210),
                     QStringLiteral("计算时间：") + time}
         << SoilAppendixLines(layerCount, p, eg, ep, water, ew, layers, neutral);
}

}  // namespace korvane::friction
