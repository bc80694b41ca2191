/*
 * Composes the printed book of one pile purely as text: the numbers come from a finished
 * FrictionResult and the typed texts from BookPile. FrictionBookEntry first builds the wide table
 * page (header, one row, footer), then appends the text page to textBlock in reading order: input
 * data, formulas, process tables, totals and a summary row. The process tables take their cells
 * from ProcessRowTexts by column number. A non-null BookStratum selects wider table rows and other
 * process tables. Layout is counted in display columns, a Chinese character taking two, so a
 * field's width has to change together with the heading above it.
 */
#include "friction/friction_book.h"

#include "calc/common/laid_table.h"
#include "calc/common/layer_appendix.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "friction/friction_footnote.h"

namespace korvane::friction {

namespace {

const QString kBlank = QStringLiteral(" ");
// Each a field of the table being laid out, if any (table_fields.h).
QString alignRight(const QString& s, int w) { return layout::left(s, w); }
QString alignLeft(const QString& s, int w) { return layout::right(s, w); }
QString centre(const QString& s, int w) { return layout::centre(s, w); }
QString sp(int n) { return SpaceString(n); }
QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }
// Six blanks and 71 dashes end at column 77, the width to which the text page's table rows add up.
QString rule() { return sp(6) + rep('-', 71); }

// Decides only how a fixed-width slot is split between text and gap; the formatting itself is done
// by FormatByMode.
bool twoDecimalWidths(PrecisionMode mode) {
  return mode == PrecisionMode::TwoDecimals || mode == PrecisionMode::OneDecimal;
}

}  // namespace

// The fallback, LevelText, writes at least three decimals and more where the level itself holds
// more.
QString TypedLevelText(const QString& typed, double used) {
  return AsTypedOr(typed, used, 3, LevelText(used));
}

// The widths and gaps add up to 77 columns, the same as rule(), as long as the texts fit their
// fields.
QString BookLayerRow(const LayerCells& l, bool water) {
  return sp(6) + centre(l.number, 4) + sp(1) + centre(l.name, 12) + sp(1) + alignRight(l.bottom, 8) + sp(3) +
         alignRight(l.gamma, 7) + sp(4) + alignRight(water ? l.buoyant : QStringLiteral("-  "), 7) + sp(4) +
         alignRight(l.xi, 6) + sp(5) + alignRight(l.qsik, 7) + sp(2);
}

// Builds a new list on each call, so a caller may change lines in its own copy. fromUtf16 gets no
// length here, so each entry has to end in a null character.
QStringList FrictionBookFootnote() {
  QStringList lines;
  for (const char16_t* line : kBookFootnote) lines << QString::fromUtf16(line);
  return lines;
}

// The same terms; the layers are also cut at the neutral point, and ln is
// counted from the ground when the pile top stands above it.
QStringList StratumBookFootnote() {
  // The two replacements below go by position counted from zero, so a line inserted into or
  // removed from kBookFootnote ahead of them means changing the indexes 2 and 36 as well.
  QStringList lines = FrictionBookFootnote();
  lines[2] = QStringLiteral("1、自动在桩顶、地下水位、中性点位置分层计算。");
  lines[36] = QStringLiteral("   ln_______自桩顶算起的中性点深度，桩顶高于地面从地面算起；");
  return lines;
}

// The layers in pile must be the ones the run used, in the same order, because each process row
// finds its layer by index. Pass stratum exactly when the run had a depth ratio: the tables are
// chosen by this pointer, while ProcessRowTexts fills its cells by r.stratum. The time is only
// stored in the entry, not written into either page.
BookEntry FrictionBookEntry(const BookPile& pile, const FrictionResult& r, int number, PrecisionMode mode,
                            const QString& time, const BookStratum* stratum) {
  BookEntry e;
  e.time = time;
  const QString pileNumber = QStringLiteral("ZH") + QString::number(number);
  // r.square was decided on the typed decimals of both sides, so a rectangle with equal sides is
  // named as a square pile.
  const QString kind = SectionKindText(pile.section, r.square);
  const bool rect = pile.section == Section::Rectangle;
  const bool narrow = !twoDecimalWidths(mode);
  // These two texts follow the chosen precision and serve both the table row and the closing
  // summary row.
  const QString qsnText = FormatByMode(r.qsn, mode, 10);
  const QString qgnText = FormatByMode(r.qgn, mode, 10);

  // Table page.
  const int width = stratum ? 180 : 150;
  if (stratum) {
    // Title, rules and data row share one width: 80 + 20 + 80 = 180 columns here, 65 + 20 + 65 =
    // 150 without a stratum, the title with its two blanks taking 20.
    e.tableHeader = {
        rep('=', 80) + QStringLiteral(" 单桩负摩阻力计算书 ") + rep('=', 80),
        rep('-', 180),
        QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  持力层上  地面荷载  地面标高  "
                       "桩顶标高  地下水位  软弱土深  持 力 层  中性点比  中性点深  负摩阻力  下拉荷载 "),
        QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   土层数 m  p(kN/m2)    "
                       "Eg(m)     Ep(m)     Ew(m)   度 l0(m)  性    质  值 ln/l0  度 ln(m)  平 均 值   Qgn(kN) "),
        rep('-', 180),
    };
  } else e.tableHeader = {
      rep('=', 65) + QStringLiteral(" 单桩负摩阻力计算书 ") + rep('=', 65),
      rep('-', 150),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  中性点上  地面荷载  地面标高  "
                     "桩顶标高  地下水位  中性点深  负摩阻应  下拉荷载 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   土层数 m  p(kN/m2)    "
                     "Eg(m)     Ep(m)     Ew(m)   度 ln(m)  力平均值   Qgn(kN) "),
      rep('-', 150),
  };
  // The load as typed; the stresses below start from the load used.
  const double typedP = stratum ? stratum->typedP : r.p;
  // Each cell a field of the page's table (table_fields.h), made in the order it stands.
  e.tableRow = layout::MeasureLine([&] {
  QString row = sp(3) + alignLeft(pileNumber, 6) + sp(2);
  row += centre(kind, 8) + sp(2);
  // A size takes 6 + 4 columns and a missing one 8 + 2, so either fills ten and the later columns
  // stay in place.
  auto size = [&](const QString& text) { row += alignRight(text, 6) + sp(4); };
  auto none = [&] { row += centre(QStringLiteral("-"), 8) + sp(2); };
  // The comma operator runs its operands from left to right, which puts the cells in heading order
  // d, c, a, b. Each branch must append four cells.
  switch (pile.section) {
    case Section::Round: size(pile.dText), none(), none(), none(); break;
    case Section::Ellipse: size(pile.dText), size(pile.cText), none(), none(); break;
    case Section::Rectangle: none(), none(), size(pile.dText), size(pile.cText); break;
  }
  row += alignRight(FormatFixed(r.mu, 6, 2), 6) + sp(4);
  // Counts the layers as entered, not the process rows: one layer cut once at the water level
  // still counts as 1 though it gives two rows.
  row += alignRight(QString::number(pile.layers.size()), 5) + sp(5);
  row += alignRight(FormatFixed(typedP, 7, 2), 7) + sp(3);
  row += alignRight(TypedLevelText(pile.egText, r.eg), 7) + sp(3);
  row += alignRight(TypedLevelText(pile.epText, r.ep), 7) + sp(3);
  // Both forms fill ten columns, 7 + 3 or 5 + 5.
  row += pile.water ? alignRight(TypedLevelText(pile.ewText, r.ew), 7) + sp(3) : alignRight(QStringLiteral("-"), 5) + sp(5);
  // These three cells take 8 + 12 + 10 = 30 columns, the difference between the 150 and 180 column
  // pages.
  if (stratum) {
    row += alignRight(FormatFixed(r.l0, 7, 3), 7) + sp(1);
    row += centre(stratum->stratum, 12);
    row += alignRight(RatioText(r.ratio), 7) + sp(3);
  }
  row += alignRight(FormatFixed(r.ln, 8, 3), 7) + sp(3);
  // The wider field takes its extra column from the gap after it: 7 + 3 or 8 + 2 here, 7 + 2 or 8
  // + 1 for the load below, so the row keeps its total width.
  row += narrow ? alignRight(qsnText, 7) + sp(3) : alignRight(qsnText, 8) + sp(2);
  row += narrow ? alignRight(qgnText, 7) + sp(2) : alignRight(qgnText, 8) + sp(1);
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', width), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', width)};
  // "持力层上" where the layers reach the bearing stratum, "中性点上" where they end at the point.
  const QString above = stratum ? QStringLiteral("持力层上") : QStringLiteral("中性点上");
  // For labels of differing length: padding to 51 columns makes the values start at the same
  // column.
  auto labelLine = [](const QString& label, const QString& value) {
    return PadRightToWidth(sp(6) + label, kBlank, 51) + alignRight(value, 13);
  };

  // Text page.
  QStringList& t = e.textBlock;
  t << rep('=', 29) + QStringLiteral(" 单桩负摩阻力计算书 ") + rep('=', 29);
  t << QStringLiteral("1.基桩编号: ") + pileNumber;
  t << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  auto sizeLine = [](const QString& head, const QString& text) {
    return head + alignRight(text, 13) + QStringLiteral(" mm");
  };
  // Shared by the two three-character kinds; the round pile's name is one character shorter and
  // has its own literal with a wider gap.
  const QString kindHead = QStringLiteral("      桩身截面类型:                                       ");
  switch (pile.section) {
    case Section::Round:
      t << QStringLiteral("      桩身截面类型:                                         圆桩");
      t << sizeLine(QStringLiteral("      桩身直径d:                                   "), pile.dText);
      break;
    case Section::Ellipse:
      t << kindHead + QStringLiteral("椭圆桩");
      t << sizeLine(QStringLiteral("      桩身直径d:                                   "), pile.dText);
      t << sizeLine(QStringLiteral("      椭圆直段长度c:                               "), pile.cText);
      break;
    case Section::Rectangle:
      t << kindHead + QStringLiteral("矩形桩");
      t << sizeLine(QStringLiteral("      矩形长边尺寸a:                               "), pile.dText);
      t << sizeLine(QStringLiteral("      矩形短边尺寸b:                               "), pile.cText);
      break;
  }
  t << QStringLiteral("  2.2 桩侧土体负摩阻力参数");
  t << QStringLiteral("      地面大面积荷载p:                             ") + alignRight(FormatFixed(typedP, 10, 2), 13) +
           QStringLiteral(" kN/m2");
  t << QStringLiteral("      地面标高Eg:                                  ") + alignRight(TypedLevelText(pile.egText, r.eg), 13) +
           QStringLiteral(" m");
  t << QStringLiteral("      桩顶标高Ep:                                  ") + alignRight(TypedLevelText(pile.epText, r.ep), 13) +
           QStringLiteral(" m");
  if (pile.water) {
    t << QStringLiteral("      地下水位Ew:                                  ") +
             alignRight(TypedLevelText(pile.ewText, r.ew), 13) + QStringLiteral(" m");
  } else {
    t << QStringLiteral("      地下水位Ew:                                         不考虑");
  }
  t << labelLine(above + QStringLiteral("土层数m:"), QString::number(pile.layers.size()));
  const QString dash = QStringLiteral("-  ");
  // Each table of the page laid out from its widest text.
  t << layout::LayOutTable(
      {rule(), QStringLiteral("      土层   ") + above + QStringLiteral("   层底标高   土 重 度   浮 重 度   负摩阻力   土层侧阻 "),
       QStringLiteral("      序号   土层名称     Ei(m)   γi(kN/m3) γi'(kN/m3) 系数ξni   qsik(kPa)"), rule()},
      int(pile.layers.size()),
      [&](int i) { return BookLayerRow(pile.layers[i], pile.water); },
      {rule()});
  if (stratum) {
    t << labelLine(QStringLiteral("持力层性质:"), stratum->stratum);
    t << labelLine(QStringLiteral("中性点深度比ln/l0:"), RatioText(r.ratio));
  }
  t << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范:        《建筑桩基技术规范》(JGJ 94-2008)           ")
    << QStringLiteral("  3.2 规范公式:          Qgn = μ∑qsin.li                         ")
    << QStringLiteral("                        qsin = ξni.σi'                 (5.4.4-1) ")
    << QStringLiteral("                        σi' = p+σri'                             ")
    << QStringLiteral("                               i-1                                 ")
    << QStringLiteral("                       σri' = ∑γe.△ze+(1/2)γi.△zi  (5.4.4-2) ")
    << QStringLiteral("                               e=1                                 ");
  t << QStringLiteral("4.负摩阻力计算")
    << QStringLiteral("  4.1 桩身截面周长μ:                                 ") + alignRight(FormatFixed(r.mu, 6, 2), 10) +
           QStringLiteral(" m")
    << QStringLiteral("  4.2 桩周负摩阻力");

  // One list of texts per process row, in the column order of ProcessRowTexts. The bare indexes in
  // the tables below depend on that order, so moving a column there silently puts other values
  // under these headings.
  QList<QStringList> cells;
  for (int i = 0; i < r.rows.size(); ++i) cells << ProcessRowTexts(r, pile.layers, i);
  // Fields right-aligned to 8, three blanks between, two after the last.
  auto fields = [](const QStringList& values) {
    QString s;
    // Six values give 5 × 11 + 10 = 65 columns; with the 10 of lead and a gap of 2 the row reaches
    // 77.
    for (int k = 0; k < values.size(); ++k) s += alignRight(values[k], 8) + sp(k + 1 < values.size() ? 3 : 2);
    return s;
  };
  auto lead = [&](int i) { return sp(6) + centre(cells[i][0], 4); };
  const int n = int(cells.size());
  // One table of the process: its two heading lines between rules, a row per process row.
  // The last one closes with a rule as wide as it.
  auto table = [&](const char16_t* a, const char16_t* b, auto&& row, bool last = false) {
    // The opening rule of the next table also closes the one before it, so only the final table
    // needs a rule of its own at the end.
    t << layout::LayOutTable({rule(), QString::fromUtf16(a), QString::fromUtf16(b), rule()}, n, row,
                             last ? QStringList{rule()} : QStringList{});
  };
  table(stratum ? u"      土层   持力层上   层底标高   层顶标高   土层厚度   累计土厚   土 重 度 "
               : u"      土层   中性点上   层底标高   层顶标高   土层厚度   累计土厚   土 重 度 ",
       u"      序号   土层名称     Ei(m)     Ei-1(m)    △zi(m)    ∑△zi   γi(kN/m3)",
        [&](int i) {
    // A row starts where the one above ends, so that row's bottom text is reused and the two agree
    // digit for digit. The first row has none above it and starts at the ground level.
    const QString top = i == 0 ? TypedLevelText(pile.egText, r.eg) : cells[i - 1][2];
    return lead(i) + sp(1) + centre(cells[i][1], 12) + sp(1) + alignRight(cells[i][2], 7) + sp(3) +
             fields({top, cells[i][8], cells[i][9], cells[i][3]});
        });
  table(u"      土层   浮 重 度   计算重度   自重应力   层顶应力   层底应力   平均应力 ",
       u"      序号 γi'(kN/m3)γis(kN/m3)σrid'(kPa) σiu'(kPa) σid'(kPa)  σi(kPa) ",
        [&](int i) {
    // The stress at a row's top is the bottom stress of the row above; the first row takes the
    // load used. With a typed load of -5 the input data of a stratum book show -5.00, but this
    // column starts at 0.00. With p = 10 and a self-weight stress of 36 in the first row, the
    // second starts at 46.00.
    const QString top = i == 0 ? FormatFixed(r.p, 8, 2) : cells[i - 1][13];
    return lead(i) + sp(2) +
             fields({pile.water ? cells[i][6] : dash, cells[i][10], cells[i][11], top, cells[i][13], cells[i][14]});
        });
  if (stratum) {
    table(u"      土层   负摩阻力   桩侧土厚   累计厚度   中性点比   中性点深   负摩阻力 ",
         u"      序号   系数ξni     li(m)     l0=∑li   值 ln/l0   度 ln(m)   土厚 lni ",
          [&](int i) {
      // The ratio and ln stand in the last row only.
      const QString point = i + 1 == cells.size()
                                ? alignRight(RatioText(r.ratio), 8) + sp(3) +
                                      alignRight(FormatFixed(r.ln, 8, 3), 8) + sp(3)
                                : centre(QStringLiteral("-"), 10) + sp(2) + centre(QStringLiteral("-"), 8) + sp(2);
      // The two closing blanks of fields are dropped and three put in their place, giving the
      // usual gap before the next column. Either form of point is 22 columns wide, so the last
      // field lines up in each row.
      return lead(i) + sp(2) + fields({cells[i][4], cells[i][15], cells[i][16]}).chopped(2) + sp(3) + point +
               alignRight(cells[i][17], 8) + sp(2);
          });
    table(u"      土层   累计厚度   顶负摩阻   底负摩阻   土层侧阻   顶计算用   底计算用 ",
         u"      序号     ∑lni      qsinu      qsind    qsik(kPa)   qsinus     qsinds  ",
          [&](int i) {
      return lead(i) + sp(2) +
               fields({cells[i][18], cells[i][19], cells[i][20], cells[i][5], cells[i][21], cells[i][22]});
          });
    table(u"      土层   负摩阻极   极值初始   平均负摩   加权平均   桩身周长   下拉荷载 ",
         u"      序号   值qsinmax  位置y(m)   阻 qsin    负摩阻力     μ(m)    Qgin(kN) ",
          [&](int i) {
      return lead(i) + sp(2) +
               fields({cells[i][23], cells[i][24], cells[i][25], cells[i][26], cells[i][7], cells[i][27]});
          });
    table(u"      土层   累计荷载   层荷比例   负摩阻力              特别说明            ",
         u"      序号    ∑Qgin    Qgin/Qgn   分 布 图               (备注)             ",
          [&](int i) {
      // Shape and remarks get 12 and 30 columns here, as this table has one number column fewer
      // than its counterpart without a stratum.
      return lead(i) + sp(2) + alignRight(cells[i][28], 8) + sp(3) + alignRight(cells[i][29], 8) + sp(2) +
               centre(cells[i][31], 12) + sp(1) + centre(cells[i][32], 30) + sp(1);
          }, true);
  } else {
    // Without a stratum the layers end at the neutral point, so the friction length of a row
    // equals its pile length and needs no columns of its own. The running mean is left out too,
    // since ProcessRowTexts fills it only in the last row of such a run.
    table(u"      土层   负摩阻力   桩侧土厚   累计厚度   顶负摩阻   底负摩阻   土层侧阻 ",
         u"      序号   系数ξni     li(m)      ∑li       qsinu      qsind    qsik(kPa)",
          [&](int i) {
      return lead(i) + sp(2) + fields({cells[i][4], cells[i][15], cells[i][16], cells[i][19], cells[i][20], cells[i][5]});
          });
    table(u"      土层   顶计算用   底计算用   负摩阻极   极值初始   平均负摩   桩身周长 ",
         u"      序号    qsinus     qsinds    值qsinmax  位置y(m)   阻 qsin      μ(m)  ",
          [&](int i) {
      return lead(i) + sp(2) +
               fields({cells[i][21], cells[i][22], cells[i][23], cells[i][24], cells[i][25], cells[i][7]});
          });
    table(u"      土层   下拉荷载   累计荷载   层荷比例   负摩阻力         特别说明      ",
         u"      序号   Qgin(kN)    ∑Qgin    Qgin/Qgn   分 布 图          (备注)       ",
          [&](int i) {
      // The same 77 columns with three numbers: 12 + 32 + 12 + 21, the remarks following the shape
      // without a gap.
      return lead(i) + sp(2) + alignRight(cells[i][27], 8) + sp(3) + alignRight(cells[i][28], 8) + sp(3) +
               alignRight(cells[i][29], 8) + sp(2) + centre(cells[i][31], 12) + centre(cells[i][32], 21);
          }, true);
  }
  // With a stratum ln is the ratio times the summed pile length, so a ratio of 0.8 over 20 m gives
  // 16.000; otherwise it is the sum itself, which is why only that label says so.
  t << (stratum ? QStringLiteral("  4.3 桩周考虑负摩阻力的土层总厚度(中性点深度)ln:") + sp(5)
                : QStringLiteral("  4.3 桩周考虑负摩阻力的土层总厚度(中性点深度)ln=∑li:")) +
           alignRight(FormatFixed(r.ln, 10, 3), 10) +
           QStringLiteral(" m");
  // This line and the next keep two decimals whatever the mode, so they may differ in digits from
  // the summary row. For μ = 2 m, ln = 10 m and Qgn = 400 kN the mean is 20.00; where ln is zero
  // the run sets the mean to zero instead of dividing.
  t << QStringLiteral("      桩周负摩阻力加权平均值  qsn = Qgn / (μ*ln): ") + alignRight(FormatFixed(r.qsn, 10, 2), 13) +
           QStringLiteral(" kPa");
  t << QStringLiteral("      桩周负摩阻力引起的基桩下拉荷载 Qgn = ∑Qgin: ") + alignRight(FormatFixed(r.qgn, 10, 2), 13) +
           QStringLiteral(" kN");
  t << QStringLiteral("5.基桩主要数据汇总") << rule();
  // Round and elliptical piles share the other heading, d and c; a rectangle shows its sides a and
  // b in the same two columns.
  if (rect) {
    t << QStringLiteral("      基 桩   桩身截面   矩形长边   矩形短边   中性点深   负摩阻力   下拉荷载")
      << QStringLiteral("      编 号   类    型     a(mm)      b(mm)    度 ln(m)   平 均 值    Qgn(kN)");
  } else {
    t << QStringLiteral("      基 桩   桩身截面   桩身直径   椭圆直段   中性点深   负摩阻力   下拉荷载")
      << QStringLiteral("      编 号   类    型     d(mm)      c(mm)    度 ln(m)   平 均 值    Qgn(kN)");
  }
  t << rule();
  // A round pile ignores the second size, so whatever text its field still holds must not be
  // printed.
  const QString second = pile.section == Section::Round ? QStringLiteral("-") : pile.cText;
  t << sp(6) + centre(pileNumber, 5) + sp(3) + centre(kind, 8) + sp(3) + centre(pile.dText, 8) + sp(3) +
           centre(second, 8) + sp(3) + centre(FormatFixed(r.ln, 8, 3), 8) + sp(3) + centre(qsnText, 8) + sp(3) +
           centre(qgnText, 8);
  // The closing line is 78 columns, as wide as the page title, one more than the table rules.
  t << rule() << rep('=', 78);
  return e;
}

}  // namespace korvane::friction
