/*
 * Builds the printed record of one rock-socketed pile: a fixed-width table header, row and footer,
 * and a text block that runs from the inputs through the formulas to the results. Both public
 * entry functions end in composeEntry and differ only in the layers pointer, which is null for
 * formula one and switches on the layer tables, Qgn and the limits for formula two. The
 * calculation must already have run, because apart from unit changes and two percentages the
 * numbers come ready-made from PileResult and the layer outcomes. Widths are counted in printed
 * columns, where a Chinese character takes two.
 */
#include "calc/chongqing2014/book.h"

#include <algorithm>

#include "calc/common/book_cells.h"
#include "calc/common/laid_table.h"
#include "calc/common/layer_appendix.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"

namespace korvane::cq2014 {

using namespace layout;

namespace {

// Stands in for a value the pile does not have. It fills ten columns, 8 and 2 blanks, the same as
// num(s, 6, 4) and num(s, 7, 3), so a row keeps its width whichever of them is used.
QString dash() { return centre(QStringLiteral("-"), 8) + sp(2); }
QString num(const QString& s, int width, int after) { return left(s, width) + sp(after); }
QString F(double v, int p, int k) { return FormatFixed(v, p, k); }

// Sections 2.4 and 2.5: the layers as typed.
QStringList layerInputLines(const LayerBook& l) {
  // Each half is either a parameter block with its table or a single line saying the effect is not
  // considered, so the numbering 2.4 and 2.5 holds in both cases.
  QStringList b;
  if (l.downdrag) {
    // The rule is 42 dashes after 6 blanks, 48 columns in all, which is also the sum of the row
    // below: 6+2+2+8+2+7+3+6+4+7+1. A changed cell width needs the rule and both heading lines
    // changed with it.
    const QString rule = sp(6) + rep('-', 42);
    b << QStringLiteral("  2.4 桩侧土体负摩阻力参数")
      << QStringLiteral("      地面大面积荷载p:             ") + left(F(l.dragOut.p, 10, 2), 10) + QStringLiteral(" kN/m2")
      << QStringLiteral("      地面标高Eg:                  ") + left(AsTypedOr(l.dragIn.eg, l.dragOut.eg, 3, F(l.dragOut.eg, 10, 3)), 10) + QStringLiteral(" m")
      << QStringLiteral("      桩顶标高Ep:                  ") + left(AsTypedOr(l.dragIn.ep, l.dragOut.ep, 3, F(l.dragOut.ep, 10, 3)), 10) + QStringLiteral(" m")
      << QStringLiteral("      考虑负摩阻力土层数m:         ") + left(l.dragCountText, 10);
    // Laid out from its widest text (a level typed long).
    b << LayOutTable({rule, QStringLiteral("      土  层底标高  土体重度  负摩阻力  土层侧阻"),
                      QStringLiteral("      层    Ei(m)  γi(kN/m3) 系数ξni  qsik(kPa)"), rule},
                     int(l.dragIn.layers.size()),
                     [&](int i) {
                       // Section 4.7 takes its cells from this same function, so a layer's level
                       // or coefficient reads the same here and in the results.
                       const QStringList c = DowndragRowTexts(l.dragIn, l.dragOut, i);
                       return sp(6) + left(c[kDragNumber], 2) + sp(2) + left(c[kDragBottom], 8) + sp(2) +
                              left(c[kDragWeight], 7) + sp(3) + left(c[kDragXi], 6) + sp(4) + left(c[kDragQsik], 7) + sp(1);
                     },
                     {rule});
  } else {
    b << QStringLiteral("  2.4 桩侧土负摩阻力不考虑。");
  }
  if (l.side) {
    // 6 blanks and 22 dashes make 28 columns, matching the row: 6+2+2+7+2+8+1.
    const QString rule = sp(6) + rep('-', 22);
    b << QStringLiteral("  2.5 桩侧土体侧阻力参数") << QStringLiteral("      考虑侧阻力土层数n:           ") + left(l.sideCountText, 10)
      << LayOutTable({rule, QStringLiteral("      土  土层厚度  土层侧阻"), QStringLiteral("      层    li(m)  qsik(kPa)"), rule},
                     int(l.sideIn.layers.size()),
                     [&](int i) {
                       const QStringList c = SideResistanceRowTexts(l.sideIn, l.sideOut, i);
                       return sp(6) + left(c[kSideNumber], 2) + sp(2) + left(c[kSideThickness], 7) + sp(2) +
                              left(c[kSideQsik], 8) + sp(1);
                     },
                     {rule});
  } else {
    b << QStringLiteral("  2.5 桩侧土体侧阻力不考虑。");
  }
  return b;
}

// Section 4.4 with the side-resistance table.
QStringList sideResistanceLines(const LayerBook& l, const PileResult& r) {
  // 38 columns, the width that the row lambda below gives: 6+2+2+7+2+8+2+8+1.
  const QString rule = sp(6) + rep('-', 32);
  QStringList b;
  QList<QStringList> rows;
  // The row texts are built once because both tables below read them, each picking different
  // columns.
  for (int i = 0; i < l.sideIn.layers.size(); ++i) rows << SideResistanceRowTexts(l.sideIn, l.sideOut, i);
  // The layer number plus three columns chosen by index. Sharing it keeps the two tables equally
  // wide, so the first one's closing rule can serve as the top rule of the second, whose heading
  // therefore starts without one.
  auto row = [](const QStringList& c, int x, int y, int z) {
    return sp(6) + left(c[kSideNumber], 2) + sp(2) + left(c[x], 7) + sp(2) + left(c[y], 8) + sp(2) + left(c[z], 8) +
           sp(1);
  };
  // Each table laid out from its widest text (a thickness typed long), closed by its own rule.
  b << QStringLiteral("  4.4 桩侧土侧阻力")
    << LayOutTable({rule, QStringLiteral("      土  土层厚度  土层侧阻  桩身周长"), QStringLiteral("      层    li(m)   qsik(kPa)   μ(m) "), rule},
                   int(rows.size()), [&](int i) { return row(rows[i], kSideThickness, kSideQsik, kSidePerimeter); }, {rule})
    << LayOutTable({QStringLiteral("      土  分层侧阻  合计侧阻  侧阻比例"), QStringLiteral("      层  Qsik(kN)   ∑Qsik   Qsik/Qsk"), rule},
                   int(rows.size()), [&](int i) { return row(rows[i], kSideLayerQ, kSideSum, kSideShare); }, {rule})
    << QStringLiteral("      土的总极限侧阻力标准值Qsk:   ") + left(F(r.qsk, 10, 2), 10) + QStringLiteral(" kN");
  return b;
}

// Section 4.7 with the nine down-drag tables.
QStringList downdragLines(const LayerBook& l, const PileResult& r) {
  // Without down-drag the section shrinks to one line with a literal 0.00, and the layer inputs
  // and outcomes are not touched.
  if (!l.downdrag) return {QStringLiteral("  4.7 桩侧土体引起的下拉荷载Qgn(不考虑): 0.00 kN")};
  struct Table {
    const char16_t* head1;
    const char16_t* head2;
    int a, b, c;
  };
  // One entry per printed table: two heading lines and the indices of the columns under them. A
  // negative b marks a table with a single wide text column, as in the last entry, where c is
  // unused too. The order here is the order on the page.
  static const Table tables[] = {
      {u"      土     层底标高     土层厚度     层顶应力", u"      层       Ei(m)      △zi(m)    σisu'(kPa)", kDragBottom, kDragThickness, kDragSoilTop},
      {u"      土     自重应力     层底应力     平均应力", u"      层    σris'(kPa) σisd'(kPa)  σisv'(kPa)", kDragSoilSelf, kDragSoilBottom, kDragSoilMean},
      {u"      土     桩侧土厚     层顶应力     自重应力", u"      层       li(m)    σipu'(kPa)  σrip'(kPa)", kDragPileLength, kDragPileTop, kDragPileSelf},
      {u"      土     层底应力     平均应力     负摩阻力", u"      层    σisd'(kPa)  σisv'(kPa)   系数ξni", kDragPileBottom, kDragPileMean, kDragXi},
      {u"      土     顶负摩阻     底负摩阻     土层侧阻", u"      层      qsinpu       qsinpd      qsik(kPa)", kDragQTop, kDragQBottom, kDragQsik},
      {u"      土     顶计算用     底计算用     应力极值", u"      层      qsinpu       qsinpd      qsinpmax", kDragUsedTop, kDragUsedBottom, kDragMax},
      {u"      土     极值初始     平均负摩     桩身周长", u"      层     位置y(m)     阻qsinpv       μ(m) ", kDragMaxPosition, kDragMean, kDragPerimeter},
      {u"      土     下拉荷载     合计荷载     层荷比例", u"      层     Qgin(kN)    ∑Qgin(kN)    Qgin/Qgn", kDragLayerQ, kDragSum, kDragShare},
      {u"      土         计算下拉荷载采用的桩侧土      ", u"      层             负摩阻力分布图形          ", kDragShape, -1, -1},
  };
  // Built once ahead of the loop, since all nine tables print the same layers and differ only in
  // the columns they pick.
  QList<QStringList> rows;
  for (int i = 0; i < l.dragIn.layers.size(); ++i) rows << DowndragRowTexts(l.dragIn, l.dragOut, i);
  // 47 columns, equal to both row forms below: 6+2+5+8+5+7+6+7+1 for three values and 6+2+9+24+6
  // for the single wide one.
  const QString rule = sp(6) + rep('-', 41);
  // Each table laid out from its widest text (a level typed long), closed by its own rule.
  QStringList b{QStringLiteral("  4.7 桩侧土负摩阻力")};
  for (const Table& t : tables) {
    QStringList head = {QString::fromUtf16(t.head1), QString::fromUtf16(t.head2), rule};
    // Only the first table opens with a rule; each later one starts right under the closing rule
    // of the table before. The address comparison finds the first entry, so t has to stay a
    // reference: a copy would never match.
    if (&t == tables) head.prepend(rule);
    b << LayOutTable(head, int(rows.size()), [&](int i) {
      const QStringList& c = rows[i];
      // This test must come before the three-value form, which would otherwise index the row with
      // -1.
      if (t.b < 0) return sp(6) + left(c[kDragNumber], 2) + sp(9) + centre(c[t.a], 24) + sp(6);
      return sp(6) + left(c[kDragNumber], 2) + sp(5) + left(c[t.a], 8) + sp(5) + left(c[t.b], 7) + sp(6) +
             left(c[t.c], 7) + sp(1);
    }, {rule});
  }
  b << QStringLiteral("      桩侧土体引起的下拉荷载Qgn:   ") + left(F(r.qgn, 10, 2), 10) + QStringLiteral(" kN");
  return b;
}

// Sections 4.8 and 4.9: the limits and their ratios to Ra and Rc.
QStringList limitLines(const PileResult& r) {
  // The ratios are percentages: [Nk] = 9000 against Ra = 12000 gives 75. Their labels take 35 and
  // 37 columns, so the value widths 9 and 7 put both percent signs in column 45.
  return {QStringLiteral("  4.8 单桩竖向荷载标准值限值[Nk]:  ") + left(F(r.limits.nk, 10, 2), 10) + QStringLiteral(" kN"),
          QStringLiteral("      限值与承载力特征值比[Nk]/Ra: ") + left(F(r.limits.nk / r.ra * 100, 10, 2), 9) + QStringLiteral("%"),
          QStringLiteral("  4.9 结构重要性系数γ0:                  1.0"),
          QStringLiteral("      单桩竖向荷载设计值限值[N]:   ") + left(F(r.limits.n, 10, 2), 10) + QStringLiteral(" kN"),
          QStringLiteral("      限值与桩身承载力设计值比[N]/Rc:") + left(F(r.limits.n / r.rc * 100, 10, 2), 7) + QStringLiteral("%")};
}

}  // namespace

// For a circle or an ellipse the answer is false whatever r.square holds.
bool IsSquare(const PileBookInputs& in, const PileResult& r) { return in.section == Section::Rectangle && r.square; }

// The names with inner blanks are padded to six columns, as wide as the three-character ones, so
// centring places them all alike. A section that matches no case gives an empty string.
QString SectionCellName(const PileBookInputs& in, const PileResult& r) {
  switch (in.section) {
    case Section::Circle: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return IsSquare(in, r) ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  return {};
}

// in.method counts only for a circular pile in Frk mode. Fuk mode prints the first method's short
// name for any section, and the other sections in Frk mode print a fixed name, which is 8 columns
// and 2 blanks like the rest.
QString MethodCell(const PileBookInputs& in) {
  if (in.mode == RockMode::Fuk) return QString::fromUtf16(kPilingMethods[0].shortName) + sp(2);
  if (in.section != Section::Circle) return QStringLiteral("人工挖孔") + sp(2);
  // The clamp keeps the index inside the first three methods: -1 reads entry 0 and 5 reads entry
  // 2.
  return QString::fromUtf16(kPilingMethods[std::size_t(std::clamp(in.method, 0, 2))].shortName) + sp(2);
}

namespace {

// Writes the entry for both formulas. layers may be null, which means formula one; every use of it
// below therefore sits behind two. The mode affects only the force cells of the table row and the
// closing summary in section 5, while section 4 prints through F with fixed settings, so one force
// can show different digits in the two places.
BookEntry composeEntry(const PileBookInputs& in, const PileResult& r, const LayerBook* layers, int pileNumber,
                       PrecisionMode mode, const QString& time) {
  BookEntry e;
  const bool two = layers != nullptr;
  // Formula two is 30 columns wider for its three extra cells, Qgn, [Nk] and [N].
  const int width = two ? 250 : 220;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool frk = in.mode == RockMode::Frk;
  const bool circle = in.section == Section::Circle;
  const bool ellipse = in.section == Section::Ellipse;
  const bool rect = in.section == Section::Rectangle;
  const bool square = IsSquare(in, r);
  // One text for whichever strength the mode uses, so the table, the inputs, section 4 and the
  // summary cannot disagree.
  const QString strength = F(frk ? in.frk : in.fuk, 6, 2);
  // The safety factor K as text: 2.00 for a circular pile in Frk mode, 3.00 otherwise. It is
  // chosen here and not read from the result, so it has to stay in step with the factor behind
  // r.ra.
  const QString k = frk && circle ? QStringLiteral("2.00") : QStringLiteral("3.00");

  // The title takes 14 columns with its blanks, and the signs on both sides fill the rest:
  // 103+14+103 = 220, or 118+14+118 = 250.
  e.tableHeader = {
      rep('=', (width - 14) / 2) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', (width - 14) / 2),
      rep('-', width),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  嵌岩深度  单轴强度  极限强度  成    桩  深 径 比  综合系数  深 宽 比  截面比值  综合系数  嵌岩阻力  安全系数  桩承载力  桩混凝土  工艺系数  桩身强度 ") +
          (two ? QStringLiteral(" 下拉荷载  标准荷载  设计荷载 ") : QString()),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   hr(mm)   frk(MPa)  fuk(MPa)  工    艺    hr/d      ζr       hr/b    c/d(b/a)     βr     Qrk(kN)      K      Ra(kN)   强度等级    ψc      Rc(kN)  ") +
          (two ? QStringLiteral("  Qgn(kN)  限值[Nk]  限值 [N] ") : QString()),
      rep('-', width),
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] {
  // The cells follow the headings above from left to right, and each heading gets either a value
  // or a dash. With force cells of 8 columns plus their blanks, formula one comes to 220: 21 for
  // number and section, 140 up to βr, 30 for K, grade and ψc, and 10+10+9 for the forces.
  QString row = sp(3) + right(pile, 6) + sp(2) + centre(SectionCellName(in, r), 8) + sp(2);
  // in.first is the diameter d, except for a rectangle, where it is the long side a; in.second is
  // then the short side b, and for an ellipse the straight length c.
  row += rect ? dash() : num(in.first, 6, 4);
  row += ellipse ? num(in.second, 6, 4) : dash();
  row += rect ? num(in.first, 6, 4) + num(in.second, 6, 4) : dash() + dash();
  row += num(F(r.ap / 1e6, 6, 2), 6, 4) + num(in.depth, 6, 4);
  row += frk ? num(strength, 7, 3) + dash() : dash() + num(strength, 7, 3);
  row += MethodCell(in);
  // r.r is a single ratio with two meanings, hr/d or, for a rectangle, hr/b, so it lands in one of
  // two columns and the other gets a dash. r.s works likewise as c/d or b/a and is left out for a
  // circle.
  row += rect ? dash() : num(F(r.r, 6, 2), 6, 4);
  row += r.usesZeta ? num(F(r.zetaR, 5, 4), 7, 3) : dash();
  row += rect ? num(F(r.r, 6, 2), 6, 4) : dash();
  row += circle ? dash() : num(F(r.s, 6, 2), 6, 4);
  row += r.usesZeta ? dash() : num(F(r.betaR, frk ? 5 : 6, 4), 7, 3);
  row += BookForceCell(r.qrk, mode, 2) + centre(k, 8) + sp(2) + BookForceCell(r.ra, mode, 2) + num(in.gradeText, 6, 4) +
         num(F(r.psiC, 3, 2), 6, 4);
  // The last cell of a row gets one trailing blank instead of two, so Rc changes its spacing when
  // the formula two cells follow it.
  if (two) {
    row += BookForceCell(r.rc, mode, 2) + BookForceCell(r.qgn, mode, 2) + BookForceCell(r.limits.nk, mode, 2) +
           BookForceCell(r.limits.n, mode, 1);
  } else {
    row += BookForceCell(r.rc, mode, 1);
  }
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', width), QStringLiteral(" 注: 采用《建筑桩基础设计与施工验收规范》(DBJ50-200-2014)公式计算"),
                   rep('=', width)};

  // Lengths are printed as the texts that were entered, not as reformatted numbers.
  auto mm = [](const QString& label, const QString& text) { return label + left(text, 10) + QStringLiteral(" mm"); };
  const QString dLine = mm(QStringLiteral("      桩身直径d:                   "), in.first);
  const QString cLine = mm(QStringLiteral("      椭圆直段长度c:               "), in.second);
  const QString aLine = mm(QStringLiteral("      矩形长边尺寸a:               "), in.first);
  const QString bLine = mm(QStringLiteral("      矩形短边尺寸b:               "), in.second);
  const QString frkLine = QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(strength, 10) + QStringLiteral(" MPa");
  const QString fukLine = QStringLiteral("      桩端地基极限承载力标准值fuk: ") + left(strength, 10) + QStringLiteral(" MPa");
  const QString methodLine = QStringLiteral("  2.3 基桩成桩工艺:") + left(in.methodText, 26);
  // Used only when the result rests on βr; a result with usesZeta prints the single ζr line
  // instead.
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
  // The unit is added only if the depth was understood as millimetres; in any other form the typed
  // text stands alone.
  b << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.depth, 10) +
           (r.depthForm == DepthForm::Millimetres ? QStringLiteral(" mm") : QString())
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(in.gradeText, 10) << QStringLiteral("  2.2 基岩参数");
  if (frk) {
    b << frkLine;
    // The slope condition is asked only for non-circular piles in Frk mode, since it decides
    // between the two formula pairs of 5.3.9 listed further down.
    if (!circle) {
      b << QStringLiteral("      是否桩中心距边坡水平距离大于边坡高") << QStringLiteral("          度、位于斜坡上桩基嵌岩段桩边距")
        << (in.slope ? QStringLiteral("          斜坡边最小水平距离不小于5m:      是")
                     : QStringLiteral("          斜坡边最小水平距离不小于5m:      否"));
    }
  } else {
    b << fukLine;
  }
  b << methodLine;
  if (two) b << layerInputLines(*layers);
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范: ")
    << QStringLiteral("            《建筑桩基础设计与施工验收规范》") << QStringLiteral("                   (DBJ50-200-2014)")
    << QStringLiteral("  3.2 规范公式: ") << QStringLiteral("               Ra=Quk/K               (5.2.2)")
    << QStringLiteral("              Quk=Qsk+Qrk             (5.3.4)")
    << QStringLiteral("              Qsk=μ∑ψsi.qsik.li    (5.3.6)");
  // Only the formulas open to this pile are quoted: 5.3.7 for a circle in Frk mode, 5.3.9 for the
  // other sections in Frk mode, and 5.3.8 for any section in Fuk mode.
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
  if (two) {
    b << QStringLiteral("              Nk≤Ra                (5.4.2-1)");
    // The short lines around a sum are its limits, n or i-1 above and i=1 or e=1 below, so these
    // lines must keep their order to read as formulas.
    if (layers->downdrag) {
      b << QStringLiteral("              Qgn+Nk≤1.5Ra         (5.4.2-2)") << QStringLiteral("                    n                        ")
        << QStringLiteral("              Qgn=μ∑qsin.li       (5.4.3-1)") << QStringLiteral("                    i=1                      ")
        << QStringLiteral("              qsin=ξni.σi'        (5.4.3-2)") << QStringLiteral("              σi'=p+σri'                   ")
        << QStringLiteral("            i-1                              ") << QStringLiteral("      σri'=∑γe.△ze+(1/2)γi.△zi         ")
        << QStringLiteral("            e=1                              ");
    }
  }
  b << QStringLiteral("        1.2Qgn+γ0.N≤ψc.fc.A        (5.4.5)") << QStringLiteral("4.承载力计算");
  if (circle) b << QStringLiteral("  4.1 桩身截面类型:                      圆桩") << dLine;
  if (ellipse) b << QStringLiteral("  4.1 桩身截面类型:                    椭圆桩") << dLine << cLine;
  if (rect) {
    b << (square ? QStringLiteral("  4.1 桩身截面类型:                      方桩") : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"))
      << aLine << bLine;
  }
  // The result holds mm² and mm, and the book shows m² and m: an area of 2000000 prints as 2 m²
  // and a perimeter of 5000 as 5 m.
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
    // When the ratio was capped, both values are shown: the real one above and the one the
    // resistance was calculated with here.
    if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深宽比:  ") + left(F(r.ratioUsed, 6, 2), 10);
    // The value width makes up for the label length: 38+7 here and 34+11 for the ellipse both end
    // in column 45, like the 35+10 of the ordinary lines.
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
  b << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(F(r.qrk, 10, 2), 10) + QStringLiteral(" kN");
  // two is tested first because layers is null for formula one; that case and formula two without
  // side resistance share the line below.
  if (two && layers->side) {
    b << sideResistanceLines(*layers, r);
  } else {
    b << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN");
  }
  b << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(F(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         ") + k
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(F(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(in.methodText, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(F(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(F(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(F(r.rc, 10, 2), 10) + QStringLiteral(" kN");
  if (two) b << downdragLines(*layers, r) << limitLines(r);

  // 45 columns, shared by all the summary tables: 8+6+2+8+2+8+2+8+1 in the first and
  // 6+8+2+8+2+8+2+8+1 in the others.
  const QString rule = sp(6) + rep('-', 39);
  b << QStringLiteral("5.基桩主要数据汇总") << rule;
  if (rect) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  // A circle shows a dash in the last cell whatever in.second holds.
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
    << rule;
  // Formula two ends with the limits and the verdict from r.limits.state, under the same rule.
  if (two) {
    b << QStringLiteral("      下拉荷载  标准荷载  设计荷载  竖向荷载 ") << QStringLiteral("       Qgn(kN)  限值[Nk]  限值 [N]  限值判定 ")
      << rule
      << sp(6) + centre(FormatByMode(r.qgn, mode, 10), 8) + sp(2) + centre(FormatByMode(r.limits.nk, mode, 10), 8) +
             sp(2) + centre(FormatByMode(r.limits.n, mode, 10), 8) + sp(2) +
             centre(LimitStateText(r.limits.state), 8) + sp(1)
      << rule;
  }
  b << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace

BookEntry FormulaOneBookEntry(const PileBookInputs& in, const PileResult& r, int pileNumber, PrecisionMode mode,
                              const QString& time) {
  return composeEntry(in, r, nullptr, pileNumber, mode, time);
}

BookEntry FormulaTwoBookEntry(const PileBookInputs& in, const PileResult& r, const LayerBook& layers, int pileNumber,
                              PrecisionMode mode, const QString& time) {
  return composeEntry(in, r, &layers, pileNumber, mode, time);
}

}  // namespace korvane::cq2014
