/*
 * Names the causes of a changed load in a group sweep and lays out the saved result table, one
 * line per row. Header, rows and footer are 238 columns wide and have to change together. The soil
 * appendix comes from the single-pile code.
 */
#include "friction/group_sweep.h"

#include <cmath>

#include "calc/common/layout.h"
#include "friction/friction_sweep.h"

namespace korvane::friction {

namespace {

using layout::centre;
using layout::rep;
using layout::sp;
// Crosswise on purpose of the local names: alignRight calls layout::left, alignLeft layout::right.
QString alignRight(const QString& s, int w) { return layout::left(s, w); }
QString alignLeft(const QString& s, int w) { return layout::right(s, w); }

}  // namespace

QString GroupChangeReason(const GroupChange& c) {
  QStringList causes;
  if (c.sax) causes << QStringLiteral("x距");
  if (c.say) causes << QStringLiteral("y距");
  if (c.load) causes << QStringLiteral("荷");
  if (c.soil) causes << QStringLiteral("土");
  if (c.water) causes << QStringLiteral("水");
  return causes.join(QLatin1Char('+'));
}

// Load, soil and water weigh the same as in ChangeCode; x spacing and soil together give 7 + 3 =
// 10.
int GroupChangeCode(const GroupChange& c) {
  return (c.sax ? 7 : 0) + (c.say ? 9 : 0) + (c.load ? 1 : 0) + (c.soil ? 3 : 0) + (c.water ? 5 : 0);
}

// A titleWord of four full-width characters brings the title line to 238 columns.
QStringList GroupResultFileHeader(const QString& titleWord) {
  return {
      rep('=', 103) + QStringLiteral(" 群桩负摩阻力优化计算") + titleWord + QStringLiteral(" ") + rep('=', 105),
      rep('-', 238),
      QStringLiteral(" 基    桩  桩 群 内  桩身直径  桩纵向中  桩横向中  地面荷载  地面标高  承台底标  土层底标  是否考虑  "
                     "地下水位  持力层上  中性点深  摩 阻 力  土 重 度  计算效应  群桩效应  桩身周长  下拉荷载  初始下拉  "
                     "差值 Δ=  差    率  下拉荷载变动原因 "),
      QStringLiteral(" 编    号  基桩类别    d(mm)   心距 sax  心距 say  p(kN/m2)    Eg(m)   高 Ec(m)  高 Ei(m)  地下水位  "
                     "  Ew(m)   土层数 m  度 ln(m)  加权均值  加权均值  系数ηns  系数 ηn    μ(m)    Qgn(kN)  荷载Qgn0  "
                     "Qgn-Qgn0  Δ/Qgn0    (相同桩径比较)  "),
      rep('-', 238),
  };
}

// Twenty-two columns of ten places, the leading blank and 17 for the reason make 238.
QString GroupResultFileLine(const GroupResultFileRow& r, bool twoDecimalWidths) {
  QString s;
  s.reserve(256);
  s += sp(1) + centre(r.pileNumber, 8) + sp(2);
  s += centre(r.category, 8) + sp(2);
  for (const QString* v : {&r.d, &r.sax, &r.say}) s += alignRight(*v, 6) + sp(4);
  for (const QString* v : {&r.p, &r.eg, &r.ec, &r.lastBottom}) s += alignRight(*v, 7) + sp(3);
  const bool water = r.waterFlag == QLatin1String("1");
  s += centre(water ? QStringLiteral("是") : QStringLiteral("否"), 8) + sp(2);
  // With any flag but "1" the level is not printed; a dash fills the same ten places.
  s += water ? alignRight(r.ew, 7) + sp(3) : centre(QStringLiteral("-"), 8) + sp(2);
  s += alignRight(r.layerCount, 5) + sp(5);
  for (const QString* v : {&r.ln, &r.qsn, &r.gammaM, &r.etaS, &r.eta, &r.mu}) s += alignRight(*v, 7) + sp(3);
  for (const QString* v : {&r.qgn, &r.initial, &r.difference, &r.rate}) {
    s += twoDecimalWidths ? alignRight(*v, 8) + sp(2) : alignRight(*v, 7) + sp(3);
  }
  s += alignLeft(r.reason, 16) + sp(1);
  return s;
}

QStringList GroupResultFileFooter(const QString& time, const GroupResultAppendix& a) {
  // The appendix is always given a neutral-point line here. The local outlives the call that takes
  // its address.
  const NeutralLineData neutral{a.stratum, a.manualRatio ? QStringLiteral("1") : QStringLiteral("0"), a.ratio};
  return QStringList{rep('-', 238), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 238),
                     QStringLiteral("计算时间：") + time}
         << SoilAppendixLines(a.layerCount, a.p, a.eg, a.ec, a.water, a.ew, a.layers, &neutral);
}

}  // namespace korvane::friction
