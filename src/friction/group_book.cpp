/*
 * Composes the whole calculation book entry of one pile from the results of a finished run: the
 * header, row and footer of the table page, then the text page line by line. Numbers become text
 * first, and the process tables then pick their cells from those texts by position. The statements
 * that append to the text block stand in printed order, so moving one moves its line on the page.
 * Column widths are written out by hand, to add up to 180 columns on the table page and 77 inside
 * the rules of the text page.
 */
#include "friction/group_book.h"

#include "friction/friction_book.h"

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "friction/group_footnote.h"

namespace korvane::friction {

namespace {

using layout::centre;
using layout::sp;
// The pairing is crosswise: alignRight calls layout::left and alignLeft calls layout::right. The
// code below is written against the local names, so changing the pairing would move the blanks of
// the cells to their other side.
QString alignRight(const QString& s, int w) { return layout::left(s, w); }
QString alignLeft(const QString& s, int w) { return layout::right(s, w); }
QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }
// 6 + 71 = 77 columns, the width that the cells of each process table row add up to.
QString rule() { return sp(6) + rep('-', 71); }

bool twoDecimalWidths(PrecisionMode mode) {
  return mode == PrecisionMode::TwoDecimals || mode == PrecisionMode::OneDecimal;
}

// A labelled value: the label fills 51 columns, the value 13, then the unit.
QString valueLine(const char16_t* label, int blanks, const QString& value, const QString& unit = QString()) {
  // `blanks` has to bring the label to 45 columns, counting a Chinese character as two: "桩身直径d:"
  // takes 10 and gets 35. With the indent of 6 the value starts after column 51 and ends at 64.
  return sp(6) + QString::fromUtf16(label) + sp(blanks) + alignRight(value, 13) + unit;
}

// The row whose remark starts with the neutral point (not "below" it).
bool neutralRow(const QString& remark) {
  // The second test is needed because "中性点之下" also begins with "中性点".
  return remark.startsWith(QStringLiteral("中性点")) && !remark.startsWith(QStringLiteral("中性点之下"));
}

}  // namespace

// Without a group result the factor is shown as 1, which leaves the load unreduced.
QString GroupEtaText(const FrictionResult& r) { return FormatFixed(r.group ? r.group->eta : 1.0, 8, 3); }

QStringList GroupBookFootnote() {
  QStringList lines;
  for (const char16_t* line : kGroupBookFootnote) lines << QString::fromUtf16(line);
  return lines;
}

// qsn and qgn are turned into text once, by the precision mode, and used both in the table row and
// in the summary of section 5, so the two agree. Section 4.3 prints the same numbers with two
// fixed decimals and may therefore show other digits.
BookEntry GroupBookEntry(const GroupBookPile& pile, const FrictionResult& r, int number, PrecisionMode mode,
                         const QString& time) {
  BookEntry e;
  e.time = time;
  const QString pileNumber = QStringLiteral("ZH") + QString::number(number);
  const bool narrow = !twoDecimalWidths(mode);
  const QString qsnText = FormatByMode(r.qsn, mode, 10);
  const QString qgnText = FormatByMode(r.qgn, mode, 10);
  const QString etaText = GroupEtaText(r);
  // The trailing blanks are part of the text: right-aligned in a field of 8, they move the dash in
  // from the field's edge.
  const QString dash = QStringLiteral("-  ");
  const QString m = QString::number(pile.layers.size());

  // Table page.
  e.tableHeader = {
      rep('=', 80) + QStringLiteral(" 群桩负摩阻力计算书 ") + rep('=', 80),
      rep('-', 180),
      QStringLiteral(" 基    桩  桩 群 内  桩身直径  桩纵向中  桩横向中  桩身周长  持力层上  地面荷载  地面标高  承台底标  "
                     "地下水位  软弱土深  持 力 层  中性点比  中性点深  负摩阻力  群桩效应  下拉荷载 "),
      QStringLiteral(" 编    号  基桩类别    d(mm)   心距 sax  心距 say    μ(m)   土层数 m  p(kN/m2)    Eg(m)   高 Ec(m)  "
                     "  Ew(m)   度 l0(m)  性    质  值 ln/l0  度 ln(m)  平 均 值  系数 ηn   Qgn(kN) "),
      rep('-', 180),
  };
  // Each cell a field of the page's table (table_fields.h), made in the order it stands.
  e.tableRow = layout::MeasureLine([&] {
  // The cells and gaps add up to 180, the width of the rules above and below. MeasureLine also
  // receives tableRowFields, so a cell added or moved here has to match the field table as well.
  QString row = sp(3) + alignLeft(pileNumber, 6) + sp(2);
  row += centre(pile.category, 8) + sp(2);
  row += alignRight(pile.dText, 7) + sp(3);
  row += alignRight(pile.saxText, 7) + sp(3);
  row += alignRight(pile.sayText, 7) + sp(3);
  row += alignRight(FormatFixed(r.mu, 6, 2), 6) + sp(4);
  row += alignRight(m, 5) + sp(5);
  row += alignRight(FormatFixed(pile.pTyped, 7, 2), 7) + sp(3);
  row += alignRight(TypedLevelText(pile.egText, r.eg), 7) + sp(3);
  // The cap's bottom level is paired with r.ep: the result carries it in the member that the
  // single-pile tables print as the pile top level.
  row += alignRight(TypedLevelText(pile.ecText, r.ep), 7) + sp(3);
  row += pile.water ? alignRight(TypedLevelText(pile.ewText, r.ew), 7) + sp(3) : alignRight(QStringLiteral("-"), 5) + sp(5);
  // This cell gives up two of the usual three gap blanks so that the stratum name gets 12 columns:
  // 7 + 1 + 12 = 20, the place of two ordinary columns.
  row += alignRight(FormatFixed(r.l0, 7, 3), 7) + sp(1);
  row += centre(pile.stratum, 12);
  row += alignRight(RatioText(r.ratio), 7) + sp(3);
  row += alignRight(FormatFixed(r.ln, 8, 3), 7) + sp(3);
  // Both forms take ten places; the wider number uses one blank of the gap. The last cell of the
  // row does the same within nine.
  row += narrow ? alignRight(qsnText, 7) + sp(3) : alignRight(qsnText, 8) + sp(2);
  row += alignRight(etaText, 7) + sp(3);
  row += narrow ? alignRight(qgnText, 7) + sp(2) : alignRight(qgnText, 8) + sp(1);
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', 180), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 180)};

  // Text page.
  QStringList& t = e.textBlock;
  t << rep('=', 29) + QStringLiteral(" 群桩负摩阻力计算书 ") + rep('=', 29);
  t << QStringLiteral("1.基桩编号: ") + pileNumber;
  t << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 群桩参数");
  const QString mm = QStringLiteral(" mm");
  // dText and cText change meaning with the section: diameter and straight part for an ellipse,
  // long and short side for a rectangle. A round pile prints dText alone. The blanks before the
  // section name make it end at column 64, like the values below it.
  switch (pile.section) {
    case Section::Round:
      t << sp(6) + QStringLiteral("桩身截面类型:") + sp(41) + QStringLiteral("圆桩");
      t << valueLine(u"桩身直径d:", 35, pile.dText, mm);
      break;
    case Section::Ellipse:
      t << sp(6) + QStringLiteral("桩身截面类型:") + sp(39) + QStringLiteral("椭圆桩");
      t << valueLine(u"桩身直径d:", 35, pile.dText, mm);
      t << valueLine(u"椭圆直段长度c:", 31, pile.cText, mm);
      break;
    case Section::Rectangle:
      t << sp(6) + QStringLiteral("桩身截面类型:") + sp(39) + QStringLiteral("矩形桩");
      t << valueLine(u"矩形长边尺寸a:", 31, pile.dText, mm);
      t << valueLine(u"矩形短边尺寸b:", 31, pile.cText, mm);
      break;
  }
  // A spacing typed as a multiple of d carries no unit.
  auto spacingUnit = [&](const QString& text) { return text.contains(QLatin1Char('d')) ? QString() : mm; };
  // "3d" is printed as it stands, while "2400" gets " mm".
  t << valueLine(u"桩纵向中心距 sax:", 28, pile.saxText, spacingUnit(pile.saxText));
  t << valueLine(u"桩横向中心距 say:", 28, pile.sayText, spacingUnit(pile.sayText));
  t << valueLine(u"桩群内基桩类别:", 30, pile.category);
  t << QStringLiteral("  2.2 桩侧土体负摩阻力参数");
  // Prints the load as typed, whereas the stress table in 4.2 starts from r.p, the load of the
  // run.
  t << valueLine(u"地面大面积荷载p:", 29, FormatFixed(pile.pTyped, 10, 2), QStringLiteral(" kN/m2"));
  t << valueLine(u"地面标高Eg:", 34, TypedLevelText(pile.egText, r.eg), QStringLiteral(" m"));
  t << valueLine(u"承台底标高Ec:", 32, TypedLevelText(pile.ecText, r.ep), QStringLiteral(" m"));
  if (pile.water) {
    t << valueLine(u"地下水位Ew:", 34, TypedLevelText(pile.ewText, r.ew), QStringLiteral(" m"));
  } else {
    t << sp(6) + QStringLiteral("地下水位Ew:") + sp(41) + QStringLiteral("不考虑");
  }
  t << valueLine(u"持力层上土层数m:", 29, m);
  // Each table of the page laid out from its widest text.
  t << layout::LayOutTable(
      {rule(), sp(6) + QStringLiteral("土层   持力层上   层底标高   土 重 度   浮 重 度   负摩阻力   土层侧阻 "),
       sp(6) + QStringLiteral("序号   土层名称") + sp(5) + QStringLiteral("Ei(m)   γi(kN/m3) γi'(kN/m3) 系数ξni   qsik(kPa)"),
       rule()},
      int(pile.layers.size()),
      [&](int i) { return BookLayerRow(pile.layers[i], pile.water); },
      {rule()});
  t << valueLine(u"持力层性质:", 34, pile.stratum);
  t << valueLine(u"中性点深度比ln/l0:", 27, RatioText(r.ratio));
  t << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范:") + sp(8) + QStringLiteral("《建筑桩基技术规范》(JGJ 94-2008)") + sp(11)
    << QStringLiteral("  3.2 规范公式:") + sp(52)
    << sp(24) + QStringLiteral("qsin = ξni.σi'") + sp(17) + QStringLiteral("(5.4.4-1) ")
    << sp(24) + QStringLiteral("σi' = p+σri'") + sp(29)
    << sp(31) + QStringLiteral("i-1") + sp(33)
    << sp(23) + QStringLiteral("σri' = ∑γe.△ze+(1/2)γi.△zi  (5.4.4-2) ")
    << sp(31) + QStringLiteral("e=1") + sp(33)
    << sp(38) + QStringLiteral("n") + sp(28)
    << sp(24) + QStringLiteral("Qgn  = ηn.μ∑qsin.li") + sp(11) + QStringLiteral("(5.4.4-3) ")
    << sp(37) + QStringLiteral("i=1") + sp(27)
    << sp(24) + QStringLiteral("ηn  = sax.say/[πd(qsn/γm+d/4)](5.4.4-4) ");
  t << QStringLiteral("4.负摩阻力计算")
    << QStringLiteral("  4.1 桩身截面周长μ:") + sp(33) + alignRight(FormatFixed(r.mu, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 桩周负摩阻力");

  // Counts the process rows of the run; the layer table above goes by pile.layers instead. There
  // must be at least one row, since cells.back() below needs one.
  const int n = int(r.rows.size());
  QList<QStringList> cells;
  // Each process row becomes one list of texts, and the tables below address it by number. A
  // change in the order that GroupProcessRowTexts delivers would put values under the wrong
  // headings.
  for (int i = 0; i < n; ++i) cells << GroupProcessRowTexts(r, pile.layers, i);
  // A reference into cells, so cells must not grow or change from here on.
  const QStringList& last = cells.back();
  // Fields right-aligned to 8, three blanks between, two after the last.
  auto fields = [](const QStringList& values) {
    QString s;
    // The narrower gap after the last field brings six fields to 6 × 8 + 5 × 3 + 2 = 65 columns,
    // which with the 12 before them fill the 77 of the rule.
    for (int k = 0; k < values.size(); ++k) s += alignRight(values[k], 8) + sp(k + 1 < values.size() ? 3 : 2);
    return s;
  };
  auto lead = [&](int i) { return sp(6) + centre(cells[i][0], 4); };
  // One table of the process: its two heading lines between rules, a row per
  // process row; the last closes with a rule as wide as it.
  auto table = [&](const QString& a, const QString& b, auto&& row, bool closing = false) {
    // A table's opening rule also closes the table above it, so only the last one asks for a
    // closing rule.
    t << layout::LayOutTable({rule(), sp(6) + a, sp(6) + b, rule()}, n, row,
                             closing ? QStringList{rule()} : QStringList{});
  };
  const QString none6 = alignRight(QStringLiteral("-"), 6);

  table(QStringLiteral("土层   持力层上   层底标高   层顶标高   土层厚度   累计土厚   土 重 度 "),
       QStringLiteral("序号   土层名称") + sp(5) + QStringLiteral("Ei(m)") + sp(5) + QStringLiteral("Ei-1(m)") + sp(4) +
           QStringLiteral("△zi(m)") + sp(4) + QStringLiteral("∑△zi   γi(kN/m3)"),
        [&](int i) {
    // A row's top level is the bottom level of the row before; the first row starts at the ground
    // level.
    const QString top = i == 0 ? TypedLevelText(pile.egText, r.eg) : cells[i - 1][2];
    return lead(i) + sp(1) + centre(cells[i][1], 12) + sp(1) + alignRight(cells[i][2], 7) + sp(3) +
             fields({top, cells[i][8], cells[i][9], cells[i][3]});
        });
  table(QStringLiteral("土层   浮 重 度   计算重度   自重应力   层顶应力   层底应力   平均应力 "),
       QStringLiteral("序号 γi'(kN/m3)γis(kN/m3)σrid'(kPa) σiu'(kPa) σid'(kPa)  σi(kPa) "),
        [&](int i) {
    // The stress at a row's top is the one at the bottom of the row before. The first row has none
    // above it and takes the surface load.
    const QString top = i == 0 ? FormatFixed(r.p, 8, 2) : cells[i - 1][13];
    return lead(i) + sp(2) +
             fields({pile.water ? cells[i][6] : dash, cells[i][10], cells[i][11], top, cells[i][13], cells[i][14]});
        });
  table(QStringLiteral("土层   负摩阻力   桩侧土厚   累计厚度   中性点比   中性点深   负摩阻力 "),
       QStringLiteral("序号   系数ξni") + sp(5) + QStringLiteral("li(m)") + sp(5) +
           QStringLiteral("l0=∑li   值 ln/l0   度 ln(m)   土厚 lni "),
        [&](int i) {
    QString s = lead(i) + sp(2) + alignRight(cells[i][4], 8) + sp(3) + alignRight(cells[i][15], 8) + sp(3) +
                alignRight(cells[i][16], 8) + sp(3);
    // The depth ratio and the neutral point depth belong to the whole pile and are printed in the
    // last row alone. Both branches add 22 columns, so the cell after them stays in line.
    if (i == n - 1) {
      s += alignRight(RatioText(r.ratio), 8) + sp(3) + alignRight(FormatFixed(r.ln, 8, 3), 8) + sp(3);
    } else {
      s += centre(QStringLiteral("-"), 10) + sp(2) + centre(QStringLiteral("-"), 8) + sp(2);
    }
    return s + alignRight(cells[i][17], 8) + sp(2);
        });
  table(QStringLiteral("土层   累计厚度   顶负摩阻   底负摩阻   土层侧阻   顶计算用   底计算用 "),
       QStringLiteral("序号") + sp(5) + QStringLiteral("∑lni") + sp(6) + QStringLiteral("qsinu") + sp(6) +
           QStringLiteral("qsind") + sp(4) + QStringLiteral("qsik(kPa)   qsinus") + sp(5) + QStringLiteral("qsinds") + sp(2),
        [&](int i) {
    return lead(i) + sp(2) +
             fields({cells[i][18], cells[i][19], cells[i][20], cells[i][5], cells[i][21], cells[i][22]});
        });
  table(QStringLiteral("土层   负摩阻极   极值初始   平均负摩   厚度加权   厚度加权   桩身直径 "),
       QStringLiteral("序号   值qsinmax  位置y(m)   阻 qsin") + sp(4) + QStringLiteral("平均 qsn   平均 γm") + sp(4) +
           QStringLiteral("d (mm)") + sp(2),
        [&](int i) {
    QString s = lead(i) + sp(2) + alignRight(cells[i][23], 8) + sp(3) + alignRight(cells[i][24], 8) + sp(3) +
                alignRight(cells[i][25], 8) + sp(3);
    // The weighted averages and the diameter appear just in the row whose remark marks the neutral
    // point. Both branches come to 32 columns: 11 + 11 + 10 with values, 11 + 11 + 10 with dashes.
    if (neutralRow(cells[i][32])) {
      s += alignRight(cells[i][26], 8) + sp(3) + alignRight(cells[i][59], 8) + sp(3) + alignRight(pile.dText, 7) + sp(3);
    } else {
      s += none6 + sp(5) + none6 + sp(5) + none6 + sp(4);
    }
    return s;
        });
  table(QStringLiteral("土层   桩身周长   桩纵向中   桩横向中   群桩效应   群桩效应   下拉荷载 "),
       QStringLiteral("序号") + sp(5) + QStringLiteral("μ(m)") + sp(4) +
           QStringLiteral("心距 sax   心距 say   系数ηns   系数 ηn   Qgin(kN) "),
        [&](int i) {
    QString s = lead(i) + sp(2);
    if (neutralRow(cells[i][32])) {
      // The perimeter comes from this row, the two group factors from the last one. fields() ends
      // with two blanks where a further column follows, so they are cut and replaced by three: 52
      // + 3 = 55, the same as the five dashes of 11 in the other branch.
      s += fields({cells[i][7], pile.saxText, pile.sayText, last[60], last[61]}).chopped(2) + sp(3);
    } else {
      for (int k = 0; k < 5; ++k) s += none6 + sp(5);
    }
    return s + alignRight(cells[i][27], 8) + sp(2);
        });
  table(QStringLiteral("土层   累计荷载   层荷比例   负摩阻力") + sp(14) + QStringLiteral("特别说明") + sp(12),
       QStringLiteral("序号") + sp(4) + QStringLiteral("∑Qgin") + sp(4) + QStringLiteral("Qgin/Qgn   分 布 图") + sp(15) +
           QStringLiteral("(备注)") + sp(13),
        [&](int i) {
    return lead(i) + sp(2) + alignRight(cells[i][28], 8) + sp(3) + alignRight(cells[i][29], 8) + sp(2) +
             centre(cells[i][31], 12) + sp(1) + centre(cells[i][32], 30) + sp(1);
        }, true);
  t << QStringLiteral("  4.3 桩周考虑负摩阻力的土层总厚度(中性点深度)ln:") + sp(5) + alignRight(FormatFixed(r.ln, 10, 3), 10) +
           QStringLiteral(" m");
  // The formula is label text: nothing is calculated here, r.qsn and r.qgn come finished from the
  // run.
  t << QStringLiteral("      桩周负摩阻力加权平均值  qsn = Qgn / (μ*ln): ") + alignRight(FormatFixed(r.qsn, 10, 2), 13) +
           QStringLiteral(" kPa");
  t << QStringLiteral("      桩周负摩阻力引起的基桩下拉荷载 Qgn = ∑Qgin: ") + alignRight(FormatFixed(r.qgn, 10, 2), 13) +
           QStringLiteral(" kN");
  t << QStringLiteral("5.基桩主要数据汇总") << rule();
  t << sp(6) + QStringLiteral("基 桩   桩 群 内   桩身直径   中性点深   负摩阻力   群桩效应  下拉荷载 ")
    << sp(6) + QStringLiteral("编 号   基桩类别") + sp(5) + QStringLiteral("d(mm)") + sp(4) +
           QStringLiteral("度 ln(m)   平 均 值   系数 ηn   Qgn(kN) ");
  t << rule();
  // Both forms fill 8 columns; the mode only decides where the text stands within them.
  const QString eta = mode == PrecisionMode::Tens ? alignRight(last[61], 8) : centre(last[61], 8);
  t << sp(6) + centre(pileNumber, 5) + sp(3) + centre(pile.category, 8) + sp(3) + centre(pile.dText, 8) + sp(3) +
           centre(FormatFixed(r.ln, 8, 3), 8) + sp(3) + centre(qsnText, 8) + sp(3) + eta + sp(3) + centre(qgnText, 8);
  // The closing line has 78 signs to match the title line, 29 + 20 + 29, one more than the rules
  // between.
  t << rule() << rep('=', 78);
  return e;
}

}  // namespace korvane::friction
