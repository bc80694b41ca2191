/*
 * Sets out a finished rock-socketed pile calculation as fixed-width Chinese text, for the book and
 * for the result file of a sweep. A book entry takes its sizes and strengths from the texts the
 * user typed and its area, perimeter, ψr, qpa and Ra from the result, so both must come from the
 * same run. Result-file lines are built from cell texts alone, and the category cell decides which
 * columns are filled. The layout rests on column sums: an absent value becomes a dash cell as wide
 * as the number it replaces. A Chinese character counts as two columns.
 */
#include "calc/building/gb50007_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"

namespace korvane::building {

namespace {

using namespace layout;

// Not only printed: AppendGbResultFileLine compares cells with this text to choose between
// centring and left alignment, so the dashes the window passes in must be spelt the same.
const QString kDash = QStringLiteral("-");
const QString kNote = QStringLiteral(" 注: 采用《建筑地基基础设计规范》(GB 50007-2011)公式计算");

// Two-character names carry two inner spaces to reach the six columns of 椭圆桩. A square has no
// section value of its own; it is a rectangle with the square flag set.
QString sectionCell(const GbResult& r) {
  switch (r.section) {
    case GbSection::Circle: return QStringLiteral("圆  桩");
    case GbSection::Ellipse: return QStringLiteral("椭圆桩");
    default: return r.square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
}

// Ten columns, 8 + 2, matching the 6 + 4 of sizeCell, so either can fill a size column without
// moving the cells after it.
QString dashCell() { return centre(kDash, 8) + sp(2); }
QString sizeCell(const QString& text) { return left(text, 6) + sp(4); }

// qpa of the table row: decimals of the mode, tens and hundreds cut.
QString qpaCell(double qpa, PrecisionMode mode) {
  // Ten columns in either case, 8 + 2 with decimals and 7 + 3 without, which keeps Ra in its place
  // whatever the mode.
  const QString t = FormatByMode(qpa, mode, 10);
  return ModeDecimals(mode) > 0 ? left(t, 8) + sp(2) : left(t, 7) + sp(3);
}

// Nine columns, 8 + 1 or 7 + 2, closing the 110-column row: 21 up to the section, 40 for four
// sizes, 10 for the area, 20 for frk and ψr, 10 for qpa and 9 here.
QString raCell(double ra, PrecisionMode mode) {
  if (ModeDecimals(mode) > 0) return left(FormatByMode(ra, mode, 10), 8) + sp(1);
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  return left(FormatByMode(ra, mode, cut ? 7 : 10), 7) + sp(2);
}

}  // namespace

BookEntry GbBookEntry(const GbBookInputs& in, const GbResult& r, int pileNumber, PrecisionMode mode,
                      const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool circle = r.section == GbSection::Circle;
  const bool ellipse = r.section == GbSection::Ellipse;
  const bool rectangle = r.section == GbSection::Rectangle;
  const bool frkMode = r.rock == GbRock::Frk;
  // Formatted in either mode, but printed only when the strength was given as frk; with a given
  // qpa the dash cells stand in their place.
  const QString frk = FormatFixed(r.frk, 6, 2);
  const QString psi = FormatFixed(r.psi, 6, 4);

  // The title takes 14 columns between two rules of 48, which gives the 110 of the dashed lines
  // below it.
  e.tableHeader = {
      rep('=', 48) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 48), rep('-', 110),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  岩石强度  折减系数  桩端阻力  桩承载力 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)  frk(MPa)    ψr     qpa(kPa)    Ra(kN) "),
      rep('-', 110)};
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(sectionCell(r), 8) + sp(2) +
               (rectangle ? dashCell() : sizeCell(in.dText)) + (ellipse ? sizeCell(in.cText) : dashCell()) +
               (rectangle ? sizeCell(in.dText) + sizeCell(in.cText) : dashCell() + dashCell()) +
               left(FormatFixed(r.ap / 1'000'000, 6, 2), 6) + sp(4) +
               (frkMode ? left(frk, 7) + sp(3) + left(psi, 7) + sp(3) : dashCell() + dashCell()) +
               qpaCell(r.qpa, mode) + raCell(r.ra, mode); }, e.tableRowFields);
  e.tableFooter = {rep('-', 110), kNote, rep('=', 110)};

  // The first size text is either a diameter or a rectangle's long side, the second either c or
  // the short side. The a and b labels hold because the sides were exchanged before the texts were
  // kept.
  const QString dLine = QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm");
  const QString cLine = QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  const QString aLine = QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + QStringLiteral(" mm");
  const QString bLine = QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  // Built once and printed twice, under the input data and again under the calculation, so the two
  // lists cannot differ.
  QStringList sizes;
  if (circle) sizes << dLine;
  if (ellipse) sizes << dLine << cLine;
  if (rectangle) sizes << aLine << bLine;

  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  if (circle) b << QStringLiteral("      桩身截面类型:                      圆桩");
  if (ellipse) b << QStringLiteral("      桩身截面类型:                    椭圆桩");
  if (rectangle) b << QStringLiteral("      桩身截面类型:                    矩形桩");
  b << sizes << QStringLiteral("  2.2 基岩参数");
  if (!frkMode) {
    b << QStringLiteral("      桩端岩石承载力特征值qpa:     ") + left(in.qpaText, 10) + QStringLiteral(" kPa");
  } else {
    b << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(in.frkText, 10) + QStringLiteral(" MPa");
    if (r.basis == GbBasis::Manual) {
      b << QStringLiteral("      换算成承载力特征值的折减系数:  人工指定")
        << QStringLiteral("      人工指定的折减系数ψr:       ") + left(in.manualText, 10);
    } else {
      b << QStringLiteral("      换算成承载力特征值的折减系数:  自动插值");
      // A class is printed by the name in the result, an index as the user typed it. This last
      // branch takes every basis other than Manual and Class.
      if (r.basis == GbBasis::Class) {
        b << QStringLiteral("      根据经验系数自动插值依据:  岩体完整程度")
          << QStringLiteral("      岩体完整程度:              ") + left(r.integrityName, 12);
      } else {
        b << QStringLiteral("      根据经验系数自动插值依据:岩体完整性指数")
          << QStringLiteral("      岩体完整性指数:              ") + left(in.integrityText, 10);
      }
    }
  }
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范: 《建筑地基基础设计规范》")
    << QStringLiteral("                    (GB50007-2011)")
    << QStringLiteral("  3.2 规范公式:  Ra=qpa.Ap          (8.5.6-2)")
    << QStringLiteral("                 fa=ψr.frk           (5.2.6)") << QStringLiteral("4.承载力计算");
  if (circle) b << QStringLiteral("  4.1 桩身截面类型:                      圆桩");
  if (ellipse) b << QStringLiteral("  4.1 桩身截面类型:                    椭圆桩");
  if (rectangle) {
    // Equal sides are called a square from here on, while the input section above still names the
    // rectangle that was chosen.
    b << (r.square ? QStringLiteral("  4.1 桩身截面类型:                      方桩")
                   : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"));
  }
  // The result holds mm² and mm; the page shows m² and m. A circle of 1000 mm has 785398 mm²,
  // printed as 0.79, and a perimeter of 3141.6 mm, printed as 3.14.
  b << sizes
    << QStringLiteral("      桩身截面面积Ap:              ") + left(FormatFixed(r.ap / 1'000'000, 6, 2), 10) +
           QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.u / 1000, 6, 2), 10) + QStringLiteral(" m");
  // Given with two decimals whatever the precision mode, as Ra is in step 4.3. The summary below
  // and the table row follow the mode instead.
  const QString qpaFull = left(FormatFixed(r.qpa, 10, 2), 10) + QStringLiteral(" kPa");
  // With a typed ψr the integrity line stays but its value is blank, since no class or index was
  // used.
  if (frkMode) {
    b << QStringLiteral("  4.2 岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa")
      << QStringLiteral("      岩石坚硬程度:              ") + left(r.hardness, 12)
      << QStringLiteral("      岩体完整程度:              ") + left(r.basis == GbBasis::Manual ? QString() : r.integrityName, 12)
      << QStringLiteral("      折减系数ψr:                 ") + left(psi, 10)
      << QStringLiteral("      桩端岩石承载力特征值qpa:     ") + qpaFull;
  } else {
    b << QStringLiteral("  4.2 桩端岩石承载力特征值qpa:     ") + qpaFull;
  }
  b << QStringLiteral("  4.3 单桩竖向承载力特征值Ra:      ") + left(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN");

  const QString rule = QStringLiteral("      ---------------------------------------");
  b << QStringLiteral("5.基桩主要数据汇总") << rule;
  // Only the headings differ by section: the data row below always puts the first size text before
  // the second, with a dash as a circle's second size.
  if (rectangle) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ")
      << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ")
      << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  b << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(sectionCell(r), 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(circle ? kDash : in.cText, 8) + sp(1)
    << rule << rule << QStringLiteral("      岩石强度  折减系数  桩端阻力  桩承载力 ")
    << QStringLiteral("      frk(MPa)    ψr     qpa(kPa)   Ra(kN)  ") << rule
    << sp(6) + (frkMode ? centre(frk, 8) + sp(2) + centre(psi, 8) + sp(2) : dashCell() + dashCell()) +
           centre(FormatByMode(r.qpa, mode, 10), 8) + sp(2) + centre(FormatByMode(r.ra, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

QStringList GbResultFileHeader(const QString& titleWord) {
  // The fixed parts of the title line add up to 122 columns, so a title word of four Chinese
  // characters brings it to the 130 of the dashed rules.
  return {rep('=', 53) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 53),
          rep('-', 130),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  岩石强度  桩端强度  单轴强度  岩石强度  折减系数  桩端阻力  桩承载力 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)   类    别  qpa(kPa)  frk(MPa)  或 指 数    ψr     qpa(kPa)    Ra(kN) "),
          rep('-', 130)};
}

QStringList GbResultFileFooter(const QString& time) {
  return {rep('-', 130), kNote, rep('=', 130), ReportTimeLine(time)};
}

// Writes 130 columns: 11 for the margin and pile number, eleven cells of ten, and nine for Ra. The
// cells are views, read during the call and not kept.
void AppendGbResultFileLine(QString& out, const GbFileCells& row, qint64 position, qint64 count) {
  LineBuilder line(out);
  // Each of the three helpers uses ten columns (8 + 2, 6 + 4, 7 + 3), so a centred dash and a
  // left-aligned number are interchangeable.
  auto c2 = [&](QStringView t) { line.centre(t, 8, 2); };
  auto r64 = [&](QStringView t) { t == kDash ? c2(t) : line.left(t, 6, 4); };
  auto r73 = [&](QStringView t) { t == kDash ? c2(t) : line.left(t, 7, 3); };
  // The section is recognised by its displayed name, inner spaces included. A name that matches
  // none of the four gets dashes in all the size columns.
  const bool round = row.section == u"圆  桩" || row.section == u"椭圆桩";
  const bool rect = !round && (row.section == u"矩形桩" || row.section == u"方  桩");
  const bool byQpa = row.category == u"1";
  const bool byFrk = row.category == u"2";
  const QStringView dash = kDash;
  line.spaces(1);
  // The position counts from 0 and the printed number from 1.
  line.pileNumber(position + 1, count, 8);
  line.spaces(2);
  c2(row.section);
  r64(round ? row.da : dash);
  r64(row.section == u"椭圆桩" ? row.cb : dash);
  r64(rect ? row.da : dash);
  r64(rect ? row.cb : dash);
  c2(row.category);
  r64(byQpa ? row.strength : dash);
  r73(byFrk ? row.strength : dash);
  c2(byFrk ? row.integrity : dash);
  c2(byFrk ? row.psi : dash);
  r73(row.qpaUsed);
  line.left(row.ra, 7, 2);
}

}  // namespace korvane::building
