#include "calc/chongqing2014/book.h"

#include <algorithm>

#include "calc/common/layout.h"
#include "calc/common/number_text.h"

namespace korvane::cq2014 {

using namespace layout;

namespace {

QString dash() { return centre(QStringLiteral("-"), 8) + sp(2); }
QString num(const QString& s, int width, int after) { return left(s, width) + sp(after); }
QString F(double v, int p, int k) { return FormatFixed(v, p, k); }

QString table220(char c) { return rep(c, 220); }

}  // namespace

bool IsSquare(const PileBookInputs& in, const PileResult& r) { return in.section == Section::Rectangle && r.a == r.b; }

QString SectionCellName(const PileBookInputs& in, const PileResult& r) {
  switch (in.section) {
    case Section::Circle: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return IsSquare(in, r) ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  return {};
}

QString MethodCell(const PileBookInputs& in) {
  if (in.mode == RockMode::Fuk) return QString::fromUtf16(kPilingMethods[0].shortName) + sp(2);
  if (in.section != Section::Circle) return QStringLiteral("人工挖孔") + sp(2);
  return QString::fromUtf16(kPilingMethods[std::size_t(std::clamp(in.method, 0, 2))].shortName) + sp(2);
}

QString ForceCell(double value, PrecisionMode mode, int spaceAfter) {
  return ModeDecimals(mode) > 0 ? left(FormatByMode(value, mode, 10), 8) + sp(spaceAfter)
                                : left(FormatByMode(value, mode, 10), 7) + sp(spaceAfter + 1);
}

BookEntry FormulaOneBookEntry(const PileBookInputs& in, const PileResult& r, int pileNumber, PrecisionMode mode,
                              const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool frk = in.mode == RockMode::Frk;
  const bool circle = in.section == Section::Circle;
  const bool ellipse = in.section == Section::Ellipse;
  const bool rect = in.section == Section::Rectangle;
  const bool square = IsSquare(in, r);
  const QString strength = F(frk ? in.frk : in.fuk, 6, 2);
  const QString k = frk && circle ? QStringLiteral("2.00") : QStringLiteral("3.00");

  e.tableHeader = {
      rep('=', 103) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 103),
      table220('-'),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  嵌岩深度  单轴强度  极限强度  成    桩  深 径 比  综合系数  深 宽 比  截面比值  综合系数  嵌岩阻力  安全系数  桩承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   hr(mm)   frk(MPa)  fuk(MPa)  工    艺    hr/d      ζr       hr/b    c/d(b/a)     βr     Qrk(kN)      K      Ra(kN)   强度等级    ψc      Rc(kN)  "),
      table220('-'),
  };
  QString row = sp(3) + right(pile, 6) + sp(2) + centre(SectionCellName(in, r), 8) + sp(2);
  row += rect ? dash() : num(in.first, 6, 4);
  row += ellipse ? num(in.second, 6, 4) : dash();
  row += rect ? num(in.first, 6, 4) + num(in.second, 6, 4) : dash() + dash();
  row += num(F(r.ap / 1e6, 6, 2), 6, 4) + num(in.depth, 6, 4);
  row += frk ? num(strength, 7, 3) + dash() : dash() + num(strength, 7, 3);
  row += MethodCell(in);
  row += rect ? dash() : num(F(r.r, 6, 2), 6, 4);
  row += r.usesZeta ? num(F(r.zetaR, 5, 4), 7, 3) : dash();
  row += rect ? num(F(r.r, 6, 2), 6, 4) : dash();
  row += circle ? dash() : num(F(r.s, 6, 2), 6, 4);
  row += r.usesZeta ? dash() : num(F(r.betaR, frk ? 5 : 6, 4), 7, 3);
  row += ForceCell(r.qrk, mode, 2) + centre(k, 8) + sp(2) + ForceCell(r.ra, mode, 2) + num(in.gradeText, 6, 4) +
         num(F(r.psiC, 3, 2), 6, 4) + ForceCell(r.rc, mode, 1);
  e.tableRow = row;
  e.tableFooter = {table220('-'), QStringLiteral(" 注: 采用《建筑桩基础设计与施工验收规范》(DBJ50-200-2014)公式计算"),
                   table220('=')};

  auto mm = [](const QString& label, const QString& text) { return label + left(text, 10) + QStringLiteral(" mm"); };
  const QString dLine = mm(QStringLiteral("      桩身直径d:                   "), in.first);
  const QString cLine = mm(QStringLiteral("      椭圆直段长度c:               "), in.second);
  const QString aLine = mm(QStringLiteral("      矩形长边尺寸a:               "), in.first);
  const QString bLine = mm(QStringLiteral("      矩形短边尺寸b:               "), in.second);
  const QString frkLine = QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(strength, 10) + QStringLiteral(" MPa");
  const QString fukLine = QStringLiteral("      桩端地基极限承载力标准值fuk: ") + left(strength, 10) + QStringLiteral(" MPa");
  const QString methodLine = QStringLiteral("  2.3 基桩成桩工艺:") + left(in.methodText, 26);
  const QString betaLines[] = {
      QStringLiteral("      考虑嵌固力影响后承载力综合系数β:") + left(F(r.beta, 5, 4), 6),
      QStringLiteral("      考虑系数后承载力最终综合系数βr: ") + left(F(r.betaR, 5, 4), 6),
  };

  QStringList& b = e.textBlock;
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18) << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  if (circle) b << QStringLiteral("      桩身截面类型:                      圆桩") << dLine;
  if (ellipse) b << QStringLiteral("      桩身截面类型:                    椭圆桩") << dLine << cLine;
  if (rect) b << QStringLiteral("      桩身截面类型:                    矩形桩") << aLine << bLine;
  b << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.depth, 10) +
           (r.depthForm == DepthForm::Millimetres ? QStringLiteral(" mm") : QString())
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(in.gradeText, 10) << QStringLiteral("  2.2 基岩参数");
  if (frk) {
    b << frkLine;
    if (!circle) {
      b << QStringLiteral("      是否桩中心距边坡水平距离大于边坡高") << QStringLiteral("          度、位于斜坡上桩基嵌岩段桩边距")
        << (in.slope ? QStringLiteral("          斜坡边最小水平距离不小于5m:      是")
                     : QStringLiteral("          斜坡边最小水平距离不小于5m:      否"));
    }
  } else {
    b << fukLine;
  }
  b << methodLine;
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范: ")
    << QStringLiteral("            《建筑桩基础设计与施工验收规范》") << QStringLiteral("                   (DBJ50-200-2014)")
    << QStringLiteral("  3.2 规范公式: ") << QStringLiteral("               Ra=Quk/K               (5.2.2)")
    << QStringLiteral("              Quk=Qsk+Qrk             (5.3.4)")
    << QStringLiteral("              Qsk=μ∑ψsi.qsik.li    (5.3.6)");
  if (frk && circle) {
    b << QStringLiteral("              Qrk=ζr.frk.Ap          (5.3.7)");
  } else if (frk) {
    b << QStringLiteral("       1、桩中心距边坡水平距离大于边坡高") << QStringLiteral("          度、位于斜坡上桩基嵌岩段桩边距")
      << QStringLiteral("          斜坡边最小水平距离不小于5m:   ") << QStringLiteral("          hr＜0.5d 或 0.5b 时")
      << QStringLiteral("              Qrk=α0.frk.Ap        (5.3.9-1)") << QStringLiteral("          hr≥0.5d 或 0.5b 时")
      << QStringLiteral("              Qrk=1.2α0.βfrk.Ap   (5.3.9-2)") << QStringLiteral("       2、嵌岩段岩石条件不满足第1款：   ")
      << QStringLiteral("          hr＜0.5d 或 0.5b 时") << QStringLiteral("              Qrk=frk.Ap            (5.3.9-3)")
      << QStringLiteral("          hr≥0.5d 或 0.5b 时") << QStringLiteral("              Qrk=1.2βfrk.Ap       (5.3.9-4)");
  } else {
    b << QStringLiteral("          hr＜0.5d 或 0.5b 时") << QStringLiteral("              Qrk=fuk.Ap            (5.3.8-1)")
      << QStringLiteral("          hr≥0.5d 或 0.5b 时") << QStringLiteral("              Qrk=1.2βfuk.Ap       (5.3.8-2)");
  }
  b << QStringLiteral("        1.2Qgn+γ0.N≤ψc.fc.A        (5.4.5)") << QStringLiteral("4.承载力计算");
  if (circle) b << QStringLiteral("  4.1 桩身截面类型:                      圆桩") << dLine;
  if (ellipse) b << QStringLiteral("  4.1 桩身截面类型:                    椭圆桩") << dLine << cLine;
  if (rect) {
    b << (square ? QStringLiteral("  4.1 桩身截面类型:                      方桩") : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"))
      << aLine << bLine;
  }
  b << QStringLiteral("      桩身截面面积Ap(A):           ") + left(F(r.ap / 1e6, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(F(r.u / 1000, 6, 2), 10) + QStringLiteral(" m");
  if (frk) {
    b << QStringLiteral("  4.2 岩石单轴抗压强度标准值frk:   ") + left(strength, 10) + QStringLiteral(" MPa")
      << QStringLiteral("      岩石坚硬程度:              ") + left(r.rockClass, 12);
  } else {
    b << QStringLiteral("  4.2 桩端地基极限承载力标准值fuk: ") + left(strength, 10) + QStringLiteral(" MPa");
  }
  if (rect) {
    b << QStringLiteral("  4.3 嵌岩深宽比hr/b:              ") + left(F(r.r, 6, 2), 10);
    if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深宽比:  ") + left(F(r.ratioUsed, 6, 2), 10);
    b << QStringLiteral("      矩形桩短边尺寸与长边尺寸之比b/a:") + left(F(r.s, 6, 2), 7);
  } else {
    b << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(F(r.r, 6, 2), 10);
    if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深径比:  ") + left(F(r.ratioUsed, 6, 2), 10);
    if (ellipse) b << QStringLiteral("      椭圆桩直段长度与直径之比c/d:") + left(F(r.s, 6, 2), 11);
  }
  if (r.usesZeta) {
    b << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(F(r.zetaR, 5, 4), 10);
  } else {
    b << betaLines[0] << betaLines[1];
  }
  b << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(F(r.qrk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(F(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         ") + k
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(F(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(in.methodText, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(F(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(F(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(F(r.rc, 10, 2), 10) + QStringLiteral(" kN");

  const QString rule = sp(6) + rep('-', 39);
  b << QStringLiteral("5.基桩主要数据汇总") << rule;
  if (rect) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  b << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(SectionCellName(in, r), 8) + sp(2) + centre(in.first, 8) + sp(2) +
           centre(circle ? QStringLiteral("-") : in.second, 8) + sp(1)
    << rule;
  if (frk) {
    b << QStringLiteral("      嵌岩深度  岩石强度  桩承载力  桩身强度 ") << QStringLiteral("       hr(mm)   frk(MPa)   Ra(kN)    Rc(kN)  ");
  } else {
    b << QStringLiteral("      嵌岩深度  极限强度  桩承载力  桩身强度 ") << QStringLiteral("       hr(mm)   fuk(MPa)   Ra(kN)    Rc(kN)  ");
  }
  b << rule
    << sp(6) + centre(in.depth, 8) + sp(2) + centre(strength, 8) + sp(2) + centre(FormatByMode(r.ra, mode, 10), 8) +
           sp(2) + centre(FormatByMode(r.rc, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace korvane::cq2014
