/*
 * Turns finished results into text and computes no capacity itself. For the book, one entry is
 * assembled from a wide table (header, row, footer) and a narrow text block that runs from inputs
 * through formulas and results to a summary; the downdrag and side switches decide whether a
 * section prints its tables or a single line saying the item is not considered. Layer cells come
 * from the row-text helpers as string lists, picked by index. The result files get their header,
 * data lines and footer from three separate functions that take texts already formatted by the
 * window.
 */
#include "calc/jgj94_2008/formula_one_downdrag_book.h"

#include "calc/common/layer_appendix.h"
#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

namespace {

using namespace layout;
// n counts the dashes after a six-space indent, so it has to equal the sum of the cell widths and
// gaps of the rows beneath it; a changed column means a changed n.
QString rule(int n) { return sp(6) + rep('-', n); }

// Shared by the wide table row and the closing summary, since the section type is fixed for these
// piles.
const QString kSection = QStringLiteral("圆  桩");

// Section A: the down-drag inputs.
void dragInputs(QStringList& b, const DowndragBookInputs& in) {
  // Holds the numbers the load calculation worked with, while in.drag holds the texts as typed;
  // the rows below need both.
  const DowndragOutcome& o = in.dragOut;
  // The load p is printed from the computed number with two decimals. The two levels also hand
  // over their typed text, with the three-decimal form as the alternative.
  b << QStringLiteral("  2.4 桩侧土体负摩阻力参数")
    << QStringLiteral("      地面大面积荷载p:             ") + left(FormatFixed(o.p, 10, 2), 10) + QStringLiteral(" kN/m2")
    << QStringLiteral("      地面标高Eg:                  ") + left(AsTypedOr(in.drag.eg, o.eg, 3, FormatFixed(o.eg, 10, 3)), 10) + QStringLiteral(" m")
    << QStringLiteral("      桩顶标高Ep:                  ") + left(AsTypedOr(in.drag.ep, o.ep, 3, FormatFixed(o.ep, 10, 3)), 10) + QStringLiteral(" m")
    << QStringLiteral("      考虑负摩阻力土层数m:         ") + left(in.dragCountText, 10);
  // Each table laid out from its widest text (a level typed long).
  b << LayOutTable({rule(42), QStringLiteral("      土  层底标高  土体重度  负摩阻力  土层侧阻"),
                    QStringLiteral("      层    Ei(m)  γi(kN/m3) 系数ξni  qsik(kPa)"), rule(42)},
                   int(in.drag.layers.size()),
                   [&](int r) {
                     // Widths and gaps add up to the rule: 2+2+8+2+7+3+6+4+7+1 = 42.
                     const QStringList c = DowndragRowTexts(in.drag, o, r);
                     return sp(6) + left(c[kDragNumber], 2) + sp(2) + left(c[kDragBottom], 8) + sp(2) +
                            left(c[kDragWeight], 7) + sp(3) + left(c[kDragXi], 6) + sp(4) + left(c[kDragQsik], 7) + sp(1);
                   },
                   {rule(42)});
}

// Section B: the side-resistance inputs.
void sideInputs(QStringList& b, const DowndragBookInputs& in) {
  // The count is the text of the chosen list item, not the number of rows, which the table below
  // takes from the layer list itself.
  b << QStringLiteral("  2.5 桩侧土体侧阻力参数")
    << QStringLiteral("      考虑侧阻力土层数n:           ") + left(in.sideCountText, 10);
  // The rule is passed in the heading and again as the closing line, so the table is framed on
  // both sides.
  b << LayOutTable({rule(22), QStringLiteral("      土  土层厚度  土层侧阻"), QStringLiteral("      层    li(m)  qsik(kPa)"),
                    rule(22)},
                   int(in.sideIn.layers.size()),
                   [&](int r) {
                     // Cells are picked by named index, so the order inside the row list doesn't
                     // matter here. The widths give 2+2+7+2+8+1 = 22, the length of the rule.
                     const QStringList c = SideResistanceRowTexts(in.sideIn, in.sideOut, r);
                     return sp(6) + left(c[kSideNumber], 2) + sp(2) + left(c[kSideThickness], 7) + sp(2) +
                            left(c[kSideQsik], 8) + sp(1);
                   },
                   {rule(22)});
}

// Section C: the side resistance layer by layer.
void sideTable(QStringList& b, const DowndragBookInputs& in, double qsk) {
  // The rows are formed once because two tables print them: first the layer's inputs and
  // perimeter, then its resistance, running sum and share.
  QList<QStringList> rows;
  for (int r = 0; r < in.sideIn.layers.size(); ++r) rows << SideResistanceRowTexts(in.sideIn, in.sideOut, r);
  b << QStringLiteral("  4.4 桩侧土侧阻力") << rule(32) << QStringLiteral("      土  土层厚度  土层侧阻  桩身周长")
    << QStringLiteral("      层    li(m)   qsik(kPa)   μ(m) ") << rule(32);
  // Columns add up to 2+2+7+2+8+2+8+1 = 32, as in rule(32).
  for (const QStringList& c : rows) {
    b << sp(6) + left(c[kSideNumber], 2) + sp(2) + left(c[kSideThickness], 7) + sp(2) + left(c[kSideQsik], 8) +
             sp(2) + left(c[kSidePerimeter], 8) + sp(1);
  }
  // This rule closes the first table and opens the heading of the second, so no blank line may
  // come between them.
  b << rule(32) << QStringLiteral("      土  分层侧阻  合计侧阻  侧阻比例")
    << QStringLiteral("      层  Qsik(kN)   ∑Qsik   Qsik/Qsk") << rule(32);
  // The layer number is repeated in this half so that a reader can match its rows to those above;
  // the widths are again 32 in total.
  for (const QStringList& c : rows) {
    b << sp(6) + left(c[kSideNumber], 2) + sp(2) + left(c[kSideLayerQ], 7) + sp(2) + left(c[kSideSum], 8) + sp(2) +
             left(c[kSideShare], 8) + sp(1);
  }
  // The total is the value that went into Quk, handed in by the caller, not a sum of the rounded
  // cells above.
  b << rule(32) << QStringLiteral("      土的总极限侧阻力标准值Qsk:   ") + left(FormatFixed(qsk, 10, 2), 10) + QStringLiteral(" kN");
}

// Section D: the down-drag load layer by layer, nine tables.
void dragTable(QStringList& b, const DowndragBookInputs& in, const DowndragPileResult& r) {
  // Collected before any table is laid out, since the eight three-column tables and the closing
  // list of shapes read the same rows.
  QList<QStringList> rows;
  for (int i = 0; i < in.drag.layers.size(); ++i) rows << DowndragRowTexts(in.drag, in.dragOut, i);
  // One table of the set: two heading lines, then the positions in a row's text list of the three
  // cells printed after the layer number.
  struct Table {
    const char16_t* head1;
    const char16_t* head2;
    int a, b, c;
  };
  // The numbers must follow the cell order of DowndragRowTexts. The first entry, 2, 7, 8, prints
  // bottom level, thickness and stress at the top of the layer; if that order moves, cells land
  // silently under the wrong heading.
  static const Table tables[] = {
      {u"      土     层底标高     土层厚度     层顶应力", u"      层       Ei(m)      △zi(m)    σisu'(kPa)", 2, 7, 8},
      {u"      土     自重应力     层底应力     平均应力", u"      层    σris'(kPa) σisd'(kPa)  σisv'(kPa)", 9, 10, 11},
      {u"      土     桩侧土厚     层顶应力     自重应力", u"      层       li(m)    σipu'(kPa)  σrip'(kPa)", 12, 13, 14},
      {u"      土     层底应力     平均应力     负摩阻力", u"      层    σisd'(kPa)  σisv'(kPa)   系数ξni", 15, 16, 4},
      {u"      土     顶负摩阻     底负摩阻     土层侧阻", u"      层      qsinpu       qsinpd      qsik(kPa)", 17, 18, 5},
      {u"      土     顶计算用     底计算用     应力极值", u"      层      qsinpu       qsinpd      qsinpmax", 19, 20, 21},
      {u"      土     极值初始     平均负摩     桩身周长", u"      层     位置y(m)     阻qsinpv       μ(m) ", 22, 23, 6},
      {u"      土     下拉荷载     合计荷载     层荷比例", u"      层     Qgin(kN)    ∑Qgin(kN)    Qgin/Qgn", 24, 25, 26},
  };
  b << QStringLiteral("  4.6 桩侧土负摩阻力");
  // Each table ends with a rule that also serves as the upper border of the next, so just the
  // first needs one of its own above the heading.
  bool first = true;
  for (const Table& t : tables) {
    QStringList head = {QString::fromUtf16(t.head1), QString::fromUtf16(t.head2), rule(41)};
    if (first) head.prepend(rule(41));
    first = false;
    // With no layers the row callback isn't needed, as the row count is then 0 and rows[i] must
    // not be touched.
    b << LayOutTable(head, int(rows.size()),
                     [&](int i) {
                       const QStringList& c = rows[i];
                       // Same cell widths for each of the eight tables: 2+5+8+5+7+6+7+1 = 41.
                       return sp(6) + left(c[kDragNumber], 2) + sp(5) + left(c[t.a], 8) + sp(5) + left(c[t.b], 7) +
                              sp(6) + left(c[t.c], 7) + sp(1);
                     },
                     {rule(41)});
  }
  // The closing rule of the last table stands directly above and serves as the upper border here
  // too.
  b << QStringLiteral("      土         计算下拉荷载采用的桩侧土      ")
    << QStringLiteral("      层             负摩阻力分布图形          ") << rule(41);
  // The shape name takes the place of the three number columns: 2+9+24+6 = 41.
  for (const QStringList& c : rows) b << sp(6) + left(c[kDragNumber], 2) + sp(9) + centre(c[kDragShape], 24) + sp(6);
  // The share is padded to nine places before the percent sign, which makes the field ten wide
  // like the forces above it.
  b << rule(41)
    << QStringLiteral("      桩侧土体引起的下拉荷载Qgn:   ") + left(FormatFixed(r.qgn, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.7 单桩竖向净承载力特征值Ra':   ") + left(FormatFixed(r.raNet, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      单桩净承载力特征值占比Ra'/Ra:") + left(FormatFixed(r.ratio, 10, 2), 9) + QStringLiteral("%");
}

}  // namespace

// Fills both halves of the entry from one calculation. The precision mode reaches the force cells
// of the table row and the summary at the end; the result lines between them keep two decimals in
// either case. The inputs and the result must come from the same run, or the printed layers won't
// lead to the printed totals.
BookEntry FormulaOneDowndragBookEntry(const DowndragBookInputs& in, const DowndragPileResult& r, int pileNumber,
                                      PrecisionMode mode, const QString& time) {
  BookEntry e;
  // Quk and Ra in here already include Qsk. With Qrk = 8000, Qsk = 2000 and Qgn = 1000, quk is
  // 10000 and ra 5000, while raNet is 4000 and ratio 80.
  const FormulaOneResult& f = r.pile;
  const FormulaOneBookInputs& p = in.pile;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  // Grade and method index fixed tables without a range check, so the inputs must hold valid
  // positions.
  const QString grade = QString::fromUtf16(kConcreteGrades[p.grade]);
  const PilingMethod& method = kPilingMethods[p.method];
  const QString methodName = QString::fromUtf16(method.name);
  const QString frk = FormatFixed(p.frk, 6, 2);

  // The headings fix the order of the cells in the row built below; a column added to one has to
  // be added to the other.
  e.tableHeader = {
      rep('=', 78) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 78),
      rep('-', 170),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  综合系数  嵌岩阻力  土侧阻力  极限承载  桩承载力  下拉荷载  净承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζr      Qrk(kN)   Qsk(kN)   Quk(kN)   Ra(kN)    Qgn(kN)   Ra'(kN)  强度等级    ψc      Rc(kN)  "),
      rep('-', 170),
  };
  // Binds the mode for the force cells; the second argument is the gap after the cell, two between
  // columns and one at the end of the row.
  auto force = [&](double v, int spaceAfter) { return BookForceCell(v, mode, spaceAfter); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + left(p.dText, 6) + sp(4) +
               left(p.hrText, 6) + sp(4) + left(frk, 6) + sp(4) + QString::fromUtf16(method.shortName) + sp(2) +
               left(FormatFixed(f.lambda, 6, 2), 6) + sp(4) + left(FormatFixed(f.zetaR, 5, 4), 7) + sp(3) +
               force(f.qrk, 2) + force(r.qsk, 2) + force(f.quk, 2) + force(f.ra, 2) + force(r.qgn, 2) +
               force(r.raNet, 2) + left(grade, 6) + sp(4) + left(FormatFixed(f.psiC, 3, 2), 6) + sp(4) +
               force(f.rc, 1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 170), QStringLiteral("注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 170)};

  // A reference into the entry: everything appended from here on is already in the result, in the
  // order it is printed.
  QStringList& b = e.textBlock;
  b << PileBookOpening(p, pile);
  // A switched-off item still prints its numbered line, so 2.5 keeps its number whichever way the
  // switch stands.
  if (in.downdrag) {
    dragInputs(b, in);
  } else {
    b << QStringLiteral("  2.4 桩侧土负摩阻力不考虑。");
  }
  if (in.side) {
    sideInputs(b, in);
  } else {
    b << QStringLiteral("  2.5 桩侧土体侧阻力不考虑。");
  }
  b << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范: 《建筑桩基技术规范》")
    << QStringLiteral("                   (JGJ 94-2008)")
    << QStringLiteral("  3.2 规范公式:   Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                  Quk=Qsk+Qrk        (5.3.9-1)")
    << QStringLiteral("                  Qsk=μ∑qsik.li    (5.3.9-2)")
    << QStringLiteral("                  Qrk=ζr.frk.Ap     (5.3.9-3)");
  // The two lines holding i-1 and e=1 are the upper and lower limits of the sum between them,
  // placed by spaces alone; shifting one line breaks the formula.
  if (in.downdrag) {
    b << QStringLiteral("                  Nk+Qgn≤Ra         (5.4.3-2)")
      << QStringLiteral("                  Qgn=μ∑qsin.li             ")
      << QStringLiteral("                  qsin=ξni.σi'     (5.4.4-1)")
      << QStringLiteral("                  σi'=p+σri'                ")
      << QStringLiteral("            i-1                               ")
      << QStringLiteral("      σri'=∑γe.△ze+(1/2)γi.△zi (5.4.4-2)")
      << QStringLiteral("            e=1                               ");
  }
  b << QStringLiteral("                  N≤ψc.fc.Aps      (5.8.2-2)")
    << PileSectionLines(p.dText, f, p.frk, QStringLiteral("m2"));
  b << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(FormatFixed(f.zetaR, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(FormatFixed(f.qrk, 10, 2), 10) + QStringLiteral(" kN");
  // The zero is fixed text in the other branch, which agrees with r.qsk as long as the caller
  // leaves it at 0 when the side switch is off.
  if (in.side) {
    sideTable(b, in, r.qsk);
  } else {
    b << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN");
  }
  // K is printed as fixed text and has to agree with the division by 2 in CombineWithLayers.
  b << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(FormatFixed(f.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(FormatFixed(f.ra, 10, 2), 10) + QStringLiteral(" kN");
  // The load tables use up 4.6 and 4.7, so the piling method becomes 4.8; without them the load is
  // one line, 4.6, and the method moves up to 4.7.
  if (in.downdrag) {
    dragTable(b, in, r);
    b << QStringLiteral("  4.8 基桩成桩工艺:") + left(methodName, 26);
  } else {
    b << QStringLiteral("  4.6 桩侧土体引起的下拉荷载Qgn(不考虑): 0.00 kN")
      << QStringLiteral("  4.7 基桩成桩工艺:") + left(methodName, 26);
  }
  b << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(f.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(f.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(FormatFixed(f.rc, 10, 2), 10) + QStringLiteral(" kN");

  // Covers the four-column blocks of the summary: 2+6+2+8+2+8+2+8+1 = 39 after the six-space
  // indent.
  const QString summaryRule = rule(39);
  // Takes the number of decimals from the mode but is formatted by FormatFixed, unlike the forces
  // beside it, which go through FormatByMode.
  const QString ratio = FormatFixed(r.ratio, 10, ModeDecimals(mode)) + QLatin1Char('%');
  // The verdict looks at Ra' before rounding, and zero still passes: Ra = 5000 with Qgn = 5000
  // prints 正常 and a share of 0.
  b << QStringLiteral("5.基桩主要数据汇总") << summaryRule
    << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << summaryRule
    << sp(8) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + centre(p.dText, 8) + sp(2) +
           centre(p.hrText, 8) + sp(1)
    << summaryRule << QStringLiteral("      岩石强度  桩承载力  下拉荷载  净承载力 ")
    << QStringLiteral("      frk(MPa)   Ra(kN)    Qgn(kN)   Ra'(kN) ") << summaryRule
    << sp(6) + centre(frk, 8) + sp(2) + centre(FormatByMode(f.ra, mode, 10), 8) + sp(2) +
           centre(FormatByMode(r.qgn, mode, 10), 8) + sp(2) + centre(FormatByMode(r.raNet, mode, 10), 8) + sp(1)
    << summaryRule << QStringLiteral("      净承载力  净承载力  桩混凝土  桩身强度 ")
    << QStringLiteral("      占百分比  结果判定  强度等级   Rc(kN)  ") << summaryRule
    << sp(6) + centre(ratio, 8) + sp(2) +
           centre(r.raNet >= 0 ? QStringLiteral("正常") : QStringLiteral("异常"), 8) + sp(2) + centre(grade, 8) +
           sp(2) + centre(FormatByMode(f.rc, mode, 10), 8) + sp(1)
    << summaryRule << rep('=', 50);
  e.time = time;
  return e;
}

// Unlike the book's table, the file has no columns for Qrk, Qsk and Quk but has one for Ra'/Ra.
// The column order must match FormulaOneDowndragFileLine.
QStringList FormulaOneDowndragFileHeader(const QString& titleWord) {
  return {rep('=', 63) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 63),
          rep('-', 150),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  综合系数  桩承载力  下拉荷载  净承载力  净承载力  桩混凝土  工艺系数  桩身强度 "),
          QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζr      Ra(kN)    Qgn(kN)   Ra'(kN)  占百分比  强度等级    ψc      Rc(kN)  "),
          rep('-', 150)};
}

// Joins texts that are already rounded to the mode, so nothing is computed or rounded here.
QString FormulaOneDowndragFileLine(const DowndragFileRow& r, qint64 position, qint64 count) {
  QString line = CircularPileFileLineStart(position, count, 160);
  // Each of these columns is ten places wide: a text of six and the remaining four as spaces.
  const std::pair<const QString*, int> fields[] = {{&r.d, 6}, {&r.hr, 6}, {&r.frk, 6}};
  for (const auto& [text, width] : fields) line += left(*text, width) + sp(10 - width);
  line += centre(r.method, 8) + sp(2);
  line += left(r.hrPerD, 6) + sp(4);
  // Seven places and a gap of three keep the pitch of ten, so these five stay under their
  // headings.
  for (const QString* t : {&r.zetaR, &r.ra, &r.qgn, &r.raNet, &r.ratio}) line += left(*t, 7) + sp(3);
  line += left(r.grade, 6) + sp(4);
  line += left(r.psiC, 6) + sp(4);
  line += left(r.rc, 7) + sp(2);
  return line;
}

// The empty string after the time line leaves a blank line between the table's end and the
// appendix.
QStringList FormulaOneDowndragFileFooter(const QString& time, const DowndragAppendix& a) {
  QStringList out = {rep('-', 150), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"),
                     rep('=', 150), ReportTimeLine(time), QString()};
  out << LayerAppendixLines(a);
  return out;
}

}  // namespace korvane::jgj94
