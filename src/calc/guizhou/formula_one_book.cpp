/*
 * Lays out socket-pile results as fixed-width text, for a book page and for the lines of a result
 * file. A book entry is built in one pass from the typed inputs and the finished result: a one-row
 * table with its header and footer, then a text block that repeats the calculation step by step.
 * The result-file functions work from grid cells that are already text, and both formulas share
 * lineFields() for the columns they have in common. Nothing is calculated here beyond unit
 * conversion and rounding for display. Titles, rules and rows agree only through their widths, so
 * a change to one field has to be carried into the others.
 */
#include "calc/guizhou/formula_one_book.h"

#include "calc/common/book_cells.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"
#include "calc/common/units.h"

namespace korvane::guizhou {

namespace {

using namespace layout;  // left() right-aligns, right() left-aligns

// The note closes both the book tables and the result files; the files put one blank before it.
const QString kNote = QStringLiteral("注: 采用《贵州省建筑桩基设计与施工技术规程》(DBJ 52/T088-2018)公式计算");
const QString kDash = QStringLiteral("-");

// A size field: the value right in 6 and 4 blanks, or "-" centred in 8 and 2.
QString sizeCell(bool shown, const QString& text) { return shown ? left(text, 6) + sp(4) : centre(kDash, 8) + sp(2); }

}  // namespace

// A circle or an ellipse answers false before its texts are read. The comparison is made on the
// typed decimals, so sides that differ only beyond the digits of a double still count as a
// rectangle.
bool SquareAsTyped(PileSection section, QStringView dText, QStringView cText) {
  return section == PileSection::Rectangle && TypedOrder(TypedNumber::Read(dText), TypedNumber::Read(cText)) == 0;
}

// The two blanks inside 圆  桩 and 方  桩 bring them to the six columns of the three-character words.
// lineFields() compares cells with these same spellings, so a word changed here must be changed
// there too.
QString SectionWord(PileSection section, bool square) {
  switch (section) {
    case PileSection::Circle: return QStringLiteral("圆  桩");
    case PileSection::Ellipse: return QStringLiteral("椭圆桩");
    default: return square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
}

// The grade and method indices go straight into their tables, so the caller must pass positions
// that exist there. dText and cText change their meaning with the section: diameter and straight
// length for an ellipse, long and short side for a rectangle; a circle uses dText alone.
BookEntry FormulaOneBookEntry(const SocketBookInputs& in, const SocketPileResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool circle = in.section == PileSection::Circle;
  const bool ellipse = in.section == PileSection::Ellipse;
  const bool rectangle = in.section == PileSection::Rectangle;
  const QString section = SectionWord(in.section, SquareAsTyped(in.section, in.dText, in.cText));
  const QString grade = QString::fromUtf16(kConcreteGrades[std::size_t(in.grade)]);
  const GuizhouPilingMethod& method = kGuizhouPilingMethods[std::size_t(in.method)];
  const QString methodName = QString::fromUtf16(method.name);
  // These texts are made once and used in the table, the text block and the summary, so that the
  // same quantity reads alike in all three.
  const QString frk = FormatFixed(in.frk, 6, 2);
  const QString deq = FormatFixed(r.deq, 6, 0);
  const QString zeta = FormatFixed(r.zeta, 5, 4);
  auto two = [](double v) { return FormatFixed(v, 10, 2); };

  // The title line is 83 + 14 + 83 = 180 columns, counting a Chinese character as two, which is
  // the length of the dashed rules.
  e.tableHeader = {
      rep('=', 83) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 83),
      rep('-', 180),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  等效直径  嵌岩深度  岩石强度  完整程度  成    桩  深 径 比  综合系数  嵌岩阻力  桩承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    deq(mm)   hr(mm)   frk(MPa)  (或指数)  工    艺   hr/deq     ζr      Qrk(kN)   Ra(kN)   强度等级    ψc      Rc(kN)  "),
      rep('-', 180),
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + sizeCell(!rectangle, in.dText) +
               sizeCell(ellipse, in.cText) + sizeCell(rectangle, in.dText) + sizeCell(rectangle, in.cText) +
               left(deq, 6) + sp(4) + left(in.hrText, 6) + sp(4) + left(frk, 6) + sp(4) +
               centre(in.integrityText, 8) + sp(2) + QString::fromUtf16(method.shortName) + sp(2) +
               left(FormatFixed(r.lambda, 6, 2), 6) + sp(4) + left(zeta, 7) + sp(3) + BookForceCell(r.qrk, mode, 2) +
               BookForceCell(r.ra, mode, 2) + left(grade, 6) + sp(4) + left(FormatFixed(r.psiC, 3, 2), 6) + sp(4) +
               BookForceCell(r.rc, mode, 1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 180), kNote, rep('=', 180)};

  // Six blanks and 39 dashes end at column 45, where the rows of the summary tables end too.
  const QString rule = sp(6) + rep('-', 39);
  QStringList& b = e.textBlock;
  // The text block's title is 18 + 14 + 18 = 50 columns, matching the closing rule. In the lines
  // below, label and value fields are sized together so that values end at column 45 and the unit
  // follows: the diameter's label takes 35 columns and its value 10.
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18) << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  // Only the dimensions the section has are listed, as typed rather than as converted numbers. The
  // last branch takes whatever is neither circle nor ellipse, as SectionWord() does.
  if (circle) {
    b << QStringLiteral("      桩身截面类型:                      圆桩")
      << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm");
  } else if (ellipse) {
    b << QStringLiteral("      桩身截面类型:                    椭圆桩")
      << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
      << QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  } else {
    b << QStringLiteral("      桩身截面类型:                    矩形桩")
      << QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + QStringLiteral(" mm")
      << QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  }
  // A depth given as a multiple is not a length, so its typed text is printed without the mm. For
  // example, 3000 is followed by mm when hrAsMultiple is false, and stands alone when it is true.
  b << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (r.hrAsMultiple ? QString() : QStringLiteral(" mm"))
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10) << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa");
  // The integrity field holds either one of three words or a number. The words are matched
  // exactly; other text is taken as an index, and then the value printed is the result's kv, not
  // the text.
  const bool word = in.integrityText == QString::fromUtf16(kIntegrityWords[0]) ||
                    in.integrityText == QString::fromUtf16(kIntegrityWords[1]) ||
                    in.integrityText == QString::fromUtf16(kIntegrityWords[2]);
  // The widths 25 and 21 make up for labels of different length: 20 + 25 and 24 + 21 both end at
  // column 45.
  if (word) {
    b << QStringLiteral("      岩石完整程度：") + left(in.integrityText, 25);
  } else {
    b << QStringLiteral("      岩石完整性指数:   ") + left(FormatFixed(r.kv, 6, 2), 21);
  }
  // The method's long name is used here and the short one in the table row. The short name enters
  // that row without padding, so the name itself has to fill its column.
  b << QStringLiteral("  2.3 基桩成桩工艺:") + left(methodName, 26) << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范:") << QStringLiteral("        《贵州省建筑桩基设计与施工技术规程》")
    << QStringLiteral("                 (DBJ 52/T088-2018)")
    << QStringLiteral("  3.2 规范公式:  Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                 Quk=Qsk+Qrk        (5.3.3-1)")
    << QStringLiteral("                 Qsk=μ∑qsik.li    (5.3.3-2)")
    << QStringLiteral("                 Qrk=ζr.frk.Ap     (5.3.3-3)")
    << QStringLiteral("                  Q≤ψc.Ap.fc        (5.7.1)") << QStringLiteral("4.承载力计算");
  // A circle shows its own diameter; other sections show the equivalent diameter that the depth
  // ratio hr/deq is taken on.
  if (circle) {
    b << QStringLiteral("  4.1 桩身直径d:                   ") + left(FormatFixed(r.d, 6, 0), 10) + QStringLiteral(" mm");
  } else {
    b << QStringLiteral("  4.1 按面积相等折算等效直径deq:   ") + left(deq, 10) + QStringLiteral(" mm");
  }
  // The result holds mm² and mm, hence the divisions: a 1000 mm circle has 785398 mm² and 3141.6
  // mm, shown as 0.79 m^2 and 3.14 m. The hardness class is looked up only for a positive frk and
  // is blank otherwise. Soil friction Qsk is printed as a fixed 0.00, so Quk repeats Qrk, and the
  // safety factor 2.00 is fixed text as well; should the calculation come to use other values,
  // these lines must follow by hand.
  b << QStringLiteral("      桩身截面面积Ap:              ") + left(FormatFixed(r.area / 1000000, 6, 2), 10) +
           QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.perimeter / 1000, 6, 2), 10) +
           QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(in.frk > 0 ? RockHardnessClass(in.frk) : QString(), 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/deq:            ") + left(FormatFixed(r.lambda, 6, 2), 10)
    << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(zeta, 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(two(r.qrk), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(two(r.qrk), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(two(r.ra), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(two(r.rc), 10) + QStringLiteral(" kN")
    << QStringLiteral("5.基桩主要数据汇总") << rule;
  // The two dimension columns are shared by all sections, so their titles switch while the row
  // below keeps taking dText and cText.
  if (rectangle) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  // Forces in the summary follow the chosen precision mode, unlike those in section 4, which keep
  // two decimals.
  auto mode8 = [&](double v) { return centre(FormatByMode(v, mode, 10), 8); };
  // Each summary table has four fields of eight columns. The pile number starts two blanks into
  // its field: 8 blanks and 6 columns end where 6 blanks and 8 columns would. Only a circle lacks
  // a second dimension and gets the dash.
  b << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(circle ? kDash : in.cText, 8) + sp(1)
    << rule << QStringLiteral("      等效直径  嵌岩深度  岩石强度  完整程度 ")
    << QStringLiteral("       deq(mm)   hr(mm)   frk(MPa)  (或指数) ") << rule
    << sp(6) + centre(deq, 8) + sp(2) + centre(in.hrText, 8) + sp(2) + centre(frk, 8) + sp(2) +
           centre(in.integrityText, 8) + sp(1)
    << rule << QStringLiteral("      综合系数  桩承载力  桩混凝土  桩身强度 ")
    << QStringLiteral("        ζr      Ra(kN)   强度等级   Rc(kN)  ") << rule
    << sp(6) + centre(zeta, 8) + sp(2) + mode8(r.ra) + sp(2) + centre(grade, 8) + sp(2) + mode8(r.rc) + sp(1) << rule
    << rep('=', 50);
  // The time is kept apart from the page's text, so the lines built above do not depend on it.
  e.time = time;
  return e;
}

// The fixed parts of the title line take 78 + 15 + 1 + 78 = 172 columns, so titleWord has to be
// four Chinese characters wide for the line to reach the 180 of the rules.
QStringList FormulaOneResultFileHeader(const QString& titleWord) {
  return {rep('=', 78) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 78),
          rep('-', 180),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  完整程度  成    桩  等效直径  等效直径  深 径 比  综合系数  桩承载力  桩混凝土  工艺系数  桩身强度 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(mm)  frk(MPa)  或 指 数  工    艺  算    法   deq(mm)    hr/d      ζr      Ra(kN)   强度等级    ψc      Rc(kN)  "),
          rep('-', 180)};
}

namespace {

// The fields both formulas write, up to Rc (without its blanks).
void lineFields(LineBuilder& out, const SocketFileCells& cells, qint64 position, qint64 count) {
  // The cells come in grid order and are written in file order: Ra and Rc, cells 4 and 5, move
  // behind the values they depend on. Cell 0 is passed over because the row is numbered afresh,
  // cell 8 is not written, and cell 17 is left to formula three.
  const QStringView kind = cells[1];
  // The section is known only by its word. A word that matches none of the four would leave all
  // four dimension fields as dashes.
  const bool round = kind == u"圆  桩" || kind == u"椭圆桩";
  const bool ellipse = kind == u"椭圆桩";
  const bool rectangle = kind == u"矩形桩" || kind == u"方  桩";
  // Both branches fill ten columns, 6 + 4 for a value and 8 + 2 for a dash, so a dimension that
  // does not apply never shifts the fields after it.
  auto size = [&](bool shown, QStringView s) {
    if (shown) {
      out.left(s, 6, 4);
    } else {
      out.centre(kDash, 8, 2);
    }
  };
  out.spaces(1);
  // The position counts from zero, so the first row is number 1.
  out.pileNumber(position + 1, count, 8);
  out.spaces(2);
  out.centre(kind, 8, 2);
  // Cells 2 and 3 are offered twice, first as diameter and straight length, then as long and short
  // side. A rectangle of 1200 by 800 gives dash, dash, 1200, 800; a circle of 1000 gives 1000 and
  // three dashes.
  size(round, cells[2]);
  size(ellipse, cells[3]);
  size(rectangle, cells[2]);
  size(rectangle, cells[3]);
  out.left(cells[6], 6, 4);
  out.left(cells[7], 6, 4);
  out.centre(cells[9], 8, 2);
  out.centre(cells[10], 8, 2);
  out.centre(cells[11], 8, 2);
  out.left(cells[12], 6, 4);
  out.centre(cells[13], 8, 2);
  out.left(cells[14], 7, 3);
  // Ra comes from near the front of the grid row and is set between the coefficient and the
  // concrete grade, as the titles have it.
  out.left(cells[4], 7, 3);
  out.centre(cells[15], 8, 2);
  out.centre(cells[16], 8, 2);
  // Rc ends at column 178 and brings no blanks, because the two formulas go on differently from
  // here.
  out.left(cells[5], 7);
}

}  // namespace

void AppendFormulaOneResultFileLine(QString& out, const SocketFileCells& cells, qint64 position, qint64 count) {
  LineBuilder line(out);
  lineFields(line, cells, position, count);
  // Two blanks bring the line from 178 to the 180 columns of the header.
  line.spaces(2);
}

// The rules must be as long as those of the header, 180 here and 190 for formula three.
QStringList FormulaOneResultFileFooter(const QString& time) {
  return {rep('-', 180), sp(1) + kNote, rep('=', 180), ReportTimeLine(time)};
}

namespace {

// Long names of the equivalent-diameter methods in section 4.1, ellipse and rectangle.
const char16_t* const kEllipseMethodNames[8] = {u"面积相等折算", u"周长相等折算", u"最大回转半径折算", u"最小回转半径折算",
                                                u"截面长边尺寸", u"截面短边尺寸", u"折算直径最大包络", u"折算直径最小包络"};
// Both tables are indexed by deqMethod, 0 to 7, and must keep the order of the short names used in
// the table row; the wording differs from the ellipse's only at 4 and 5.
const char16_t* const kRectangleMethodNames[8] = {u"面积相等折算",   u"周长相等折算",   u"最大回转半径折算",
                                                  u"最小回转半径折算", u"取截面长边尺寸", u"取截面短边尺寸",
                                                  u"折算直径最大包络", u"折算直径最小包络"};

QString verdictText(bool exceeds) { return exceeds ? QStringLiteral("超规") : QStringLiteral("合规"); }

}  // namespace

// Follows the same plan as FormulaOneBookEntry(), with the equivalent-diameter method and the
// verdict added to the table and the summary. Those two fields take the 20 columns by which this
// page is wider, 200 against 180. Wording common to both pages is written out in each, so a change
// usually belongs in both.
BookEntry FormulaThreeBookEntry(const SocketBookInputs& in, const SocketPileResult& r, int pileNumber,
                                PrecisionMode mode, const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool circle = in.section == PileSection::Circle;
  const bool ellipse = in.section == PileSection::Ellipse;
  const bool rectangle = in.section == PileSection::Rectangle;
  const QString section = SectionWord(in.section, SquareAsTyped(in.section, in.dText, in.cText));
  // A circle needs no equivalent diameter, so it shows a dash and its deqMethod is not looked up
  // at all.
  const QString shortMethod = circle ? kDash : QString::fromUtf16(kDeqMethodShortNames[std::size_t(in.deqMethod)]);
  const QString grade = QString::fromUtf16(kConcreteGrades[std::size_t(in.grade)]);
  const GuizhouPilingMethod& method = kGuizhouPilingMethods[std::size_t(in.method)];
  const QString methodName = QString::fromUtf16(method.name);
  const QString methodShort = QString::fromUtf16(method.shortName);
  const QString frk = FormatFixed(in.frk, 6, 2);
  const QString deq = FormatFixed(r.deq, 6, 0);
  const QString lambda = FormatFixed(r.lambda, 6, 2);
  const QString zeta = FormatFixed(r.zeta, 5, 4);
  // The verdict is taken from the result's own flag and not worked out again from the printed,
  // rounded figures.
  const QString verdict = verdictText(r.exceeds);
  auto two = [](double v) { return FormatFixed(v, 10, 2); };

  // The title line is 93 + 14 + 93 = 200 columns here.
  e.tableHeader = {
      rep('=', 93) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 93),
      rep('-', 200),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  等效直径  等效直径  嵌岩深度  岩石强度  完整程度  成    桩  深 径 比  综合系数  嵌岩阻力  桩承载力  桩混凝土  工艺系数  桩身强度  计算结果 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)   算    法   deq(mm)   hr(mm)   frk(MPa)  (或指数)  工    艺   hr/deq     ζr      Qrk(kN)   Ra(kN)   强度等级    ψc      Rc(kN)   合规判定 "),
      rep('-', 200),
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + sizeCell(!rectangle, in.dText) +
               sizeCell(ellipse, in.cText) + sizeCell(rectangle, in.dText) + sizeCell(rectangle, in.cText) +
               centre(shortMethod, 8) + sp(2) + left(deq, 6) + sp(4) + left(in.hrText, 6) + sp(4) + left(frk, 6) +
               sp(4) + centre(in.integrityText, 8) + sp(2) + methodShort + sp(2) + left(lambda, 6) + sp(4) +
               left(zeta, 7) + sp(3) + BookForceCell(r.qrk, mode, 2) + BookForceCell(r.ra, mode, 2) + left(grade, 6) + sp(4) +
               left(FormatFixed(r.psiC, 3, 2), 6) + sp(4) + BookForceCell(r.rc, mode, 2) + centre(verdict, 8) + sp(1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 200), kNote, rep('=', 200)};

  const QString rule = sp(6) + rep('-', 39);
  QStringList& b = e.textBlock;
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18) << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  if (circle) {
    b << QStringLiteral("      桩身截面类型:                      圆桩")
      << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm");
  } else if (ellipse) {
    b << QStringLiteral("      桩身截面类型:                    椭圆桩")
      << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
      << QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  } else {
    b << QStringLiteral("      桩身截面类型:                    矩形桩")
      << QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + QStringLiteral(" mm")
      << QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  }
  b << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (r.hrAsMultiple ? QString() : QStringLiteral(" mm"))
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10) << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa");
  // The text is read by the parser instead of being compared with the three words. Text it cannot
  // read falls back to an entry marked as an index, so kv from the result is printed then.
  if (ReadIntegrity(in.integrityText).value_or(IntegrityEntry{true, Integrity::FracturedByKv, {}}).byIndex) {
    b << QStringLiteral("      岩石完整性指数:   ") + left(FormatFixed(r.kv, 6, 2), 21);
  } else {
    b << QStringLiteral("      岩石完整程度：") + left(in.integrityText, 25);
  }
  b << QStringLiteral("  2.3 基桩成桩工艺:") + left(methodName, 26) << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("        《贵州省建筑桩基设计与施工技术规程》")
    << QStringLiteral("                 (DBJ 52/T088-2018)")
    << QStringLiteral("  3.2 规范公式:  Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                 Quk=Qsk+Qrk        (5.3.3-1)")
    << QStringLiteral("                 Qsk=μ∑qsik.li    (5.3.3-2)")
    << QStringLiteral("                 Qrk=ζr.frk.Ap     (5.3.3-3)")
    << QStringLiteral("                  Q≤ψc.Ap.fc        (5.7.1)") << QStringLiteral("4.承载力计算");
  if (circle) {
    b << QStringLiteral("  4.1 桩身直径d:                   ") + left(FormatFixed(r.d, 6, 0), 10) + QStringLiteral(" mm");
  } else {
    // deqMethod has to be within 0 to 7 here, since it picks the long name without a check.
    const std::size_t m = std::size_t(in.deqMethod);
    if (ellipse) {
      b << QStringLiteral("  4.1 椭圆桩等效直径算法:   ") + left(QString::fromUtf16(kEllipseMethodNames[m]), 17);
    } else {
      b << (m == 2 ? QStringLiteral("  4.1 矩形桩桩等效直径算法:   ") : QStringLiteral("  4.1 矩形桩等效直径算法:   ")) +
               left(QString::fromUtf16(kRectangleMethodNames[m]), 17);
    }
    // Label and value take 28 + 17 columns, which again puts the end of the number at column 45.
    b << QStringLiteral("      等效直径deq:          ") + left(deq, 17) + QStringLiteral(" mm");
  }
  // Area and perimeter are converted from mm² and mm as on the formula-one page, and section 4.4
  // again prints Qsk as a fixed zero, so Quk and Qrk show one value.
  b << QStringLiteral("      桩身截面面积Ap:              ") + left(FormatFixed(r.area / 1000000, 6, 2), 10) +
           QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.perimeter / 1000, 6, 2), 10) +
           QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(in.frk > 0 ? RockHardnessClass(in.frk) : QString(), 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/deq:            ") + left(lambda, 10)
    << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(zeta, 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(two(r.qrk), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(two(r.qrk), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(two(r.ra), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(two(r.rc), 10) + QStringLiteral(" kN")
    << QStringLiteral("5.基桩主要数据汇总") << rule;
  if (rectangle) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  auto mode8 = [&](double v) { return centre(FormatByMode(v, mode, 10), 8); };
  // The summary runs to four tables of four fields, sixteen in all, so that the method and the
  // verdict fit without widening the 45-column rule. The short piling method is again unpadded and
  // has to bring its own width.
  b << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(circle ? kDash : in.cText, 8) + sp(1)
    << rule << QStringLiteral("      等效直径  等效直径  嵌岩深度  岩石强度 ")
    << QStringLiteral("      算    法   deq(mm)   hr(mm)   frk(MPa) ") << rule
    << sp(6) + centre(shortMethod, 8) + sp(2) + centre(deq, 8) + sp(2) + centre(in.hrText, 8) + sp(2) +
           centre(frk, 8) + sp(1)
    << rule << QStringLiteral("      完整程度  成    桩  深 径 比  综合系数 ")
    << QStringLiteral("      (或指数)  工    艺   hr/deq     ζr    ") << rule
    << sp(6) + centre(in.integrityText, 8) + sp(2) + methodShort + sp(2) + centre(lambda, 8) + sp(2) +
           centre(zeta, 8) + sp(1)
    << rule << QStringLiteral("      桩承载力  桩混凝土  桩身强度  计算结果 ")
    << QStringLiteral("       Ra(kN)   强度等级   Rc(kN)   合规判定 ") << rule
    << sp(6) + mode8(r.ra) + sp(2) + centre(grade, 8) + sp(2) + mode8(r.rc) + sp(2) + centre(verdict, 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

QStringList FormulaThreeResultFileHeader(const QString& titleWord) {
  // The filtered grid's file names the method column 方法, the other 算法.
  const bool filtered = titleWord == QStringLiteral("筛选结果");
  // The title line is 83 + 15 + 8 + 1 + 83 = 190 columns with a four-character titleWord. Either
  // character put in for %1 is two columns wide, so the titles stay aligned with the rows.
  return {rep('=', 83) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 83),
          rep('-', 190),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  完整程度  成    桩  等效直径  等效直径  深 径 比  综合系数  桩承载力  桩混凝土  工艺系数  桩身强度  计算结果 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   frk(MPa)  或 指 数  工    艺  %1    法   deq(mm)    hr/d      ζr      Ra(kN)   强度等级    ψc      Rc(kN)   合规判定 ")
              .arg(filtered ? QStringLiteral("方") : QStringLiteral("算")),
          rep('-', 190)};
}

void AppendFormulaThreeResultFileLine(QString& out, const SocketFileCells& cells, qint64 position, qint64 count) {
  LineBuilder line(out);
  lineFields(line, cells, position, count);
  // From column 178, three blanks, the verdict's 8 and one more blank make up the 190 columns.
  line.spaces(3);
  line.centre(cells[17], 8, 1);
}

// The note and the time line are those of formula one; only the rules are longer.
QStringList FormulaThreeResultFileFooter(const QString& time) {
  return {rep('-', 190), sp(1) + kNote, rep('=', 190), ReportTimeLine(time)};
}

}  // namespace korvane::guizhou
