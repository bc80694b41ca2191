/*
 * Lays out a finished Guizhou pile calculation as one calculation-book entry: a row with header
 * and footer for a 130-column table, and a 50-column report in five numbered sections. The
 * capacities and coefficients are taken from the GuizhouResult as they stand, and the typed texts,
 * grade and method from the inputs. Both must belong to the same run, or the report would print a
 * grade or method that does not match its fc, ζr and ψc.
 */
#include "calc/local_foundation/guizhou_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/book_cells.h"

namespace korvane::local {

using namespace layout;

// Needs the result of a successful ComputeGuizhou. Grade and method index their tables unchecked,
// so they must stay within 0..7 and 0..3.
BookEntry GuizhouBookEntry(const GuizhouBookInputs& in, const GuizhouResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time) {
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const QString section = QStringLiteral("圆  桩");
  const QString grade = QString::fromUtf16(kConcreteGrades[std::size_t(in.grade)]);
  // The row inserts shortName without padding, so each must fill eight columns itself, a Chinese
  // character counting two: the spaces in "后 注 浆" make 3 × 2 + 2 = 8.
  const PilingMethod& method = kGuizhouPilingMethods[std::size_t(in.method)];
  const QString methodName = QString::fromUtf16(method.name);
  const QString frk = FormatFixed(in.frk, 6, 2);
  const QString mm = QStringLiteral(" mm");
  // Only the table row and the section 5 summary follow mode; section 4 prints its forces with two
  // decimals whatever the mode.
  auto force = [&](double v, int spaceAfter) { return BookForceCell(v, mode, spaceAfter); };

  BookEntry e;
  // The title line sets the width: 58 + 14 + 58 = 130 columns. Column order here must match the
  // cell order of tableRow below.
  e.tableHeader = {
      rep('=', 58) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 58),
      rep('-', 130),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  综合系数  嵌岩阻力  桩承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζr      Qrk(kN)   Ra(kN)   强度等级    ψc      Rc(kN)  "),
      rep('-', 130),
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + left(in.dText, 6) + sp(4) +
               left(in.hrText, 6) + sp(4) + left(frk, 6) + sp(4) + QString::fromUtf16(method.shortName) + sp(2) +
               left(FormatFixed(r.ratio, 6, 2), 6) + sp(4) + left(FormatFixed(r.zetaR, 5, 4), 7) + sp(3) +
               force(r.qrk, 2) + force(r.ra, 2) + left(grade, 6) + sp(4) + left(FormatFixed(r.psiC, 3, 2), 6) +
               sp(4) + force(r.rc, 1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 130), QStringLiteral("注: 采用《贵州建筑地基基础设计规范》(DBJ 52/T045-2018)公式计算"),
                   rep('=', 130)};

  const QString rule = sp(6) + rep('-', 39);
  QStringList& b = e.textBlock;
  // Labels are padded by hand so that values line up: the one for d takes 6 + 8 + 2 + 19 = 35
  // columns. The depth gets its mm only when entered in millimetres; a multiple of d goes out
  // without a unit.
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18)
    << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据")
    << QStringLiteral("  2.1 基桩参数")
    << QStringLiteral("      桩身截面类型:                      圆桩")
    << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + mm
    << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (in.depthForm == DepthForm::Millimetres ? mm : QString())
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10)
    << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa")
    << QStringLiteral("  2.3 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范: ")
    << QStringLiteral("                 《贵州建筑地基基础设计规范》")
    << QStringLiteral("                      (DBJ 52/T045-2018)")
    << QStringLiteral("  3.2 规范公式:  ")
    << QStringLiteral("      Ra=1/2ζr.frk.Ap+μp∑qsia.Li (8.5.9-3)")
    << QStringLiteral("                       Q≤ψc.Ap.fc  (8.5.10)")
    << QStringLiteral("4.承载力计算")
    << QStringLiteral("  4.1 桩身直径d:                   ") + left(in.dText, 10) + mm
    << QStringLiteral("      桩身截面面积Ap(Aps):         ") + left(FormatFixed(r.ap, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.mu, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(RockHardnessClass(in.frk), 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(FormatFixed(r.ratio, 6, 2), 10);
  // The ratio above is the one entered. With hr 10000 mm and d 1000 mm it reads 10.00, and this
  // extra row shows the table's end that ζr was really taken at.
  if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深径比:  ") + left(FormatFixed(r.ratioUsed, 6, 2), 10);
  // Qsk 0.00 and K 2.00 are fixed text that mirrors ComputeGuizhou, where Quk equals Qrk and Ra is
  // half of it; a change there must be repeated here. For d 1000 mm, ζr 1.0 and frk 10 MPa, Qrk
  // and Quk are 7853.98 kN and Ra 3926.99 kN.
  b << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(FormatFixed(r.zetaR, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(FormatFixed(r.qrk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(FormatFixed(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(FormatFixed(r.rc, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("5.基桩主要数据汇总") << rule
    << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.hrText, 8) + sp(1)
    << rule << QStringLiteral("      岩石强度  桩承载力  桩混凝土  桩身强度 ")
    << QStringLiteral("      frk(MPa)   Ra(kN)   强度等级   Rc(kN)  ") << rule
    << sp(6) + centre(frk, 8) + sp(2) + centre(FormatByMode(r.ra, mode, 10), 8) + sp(2) + centre(grade, 8) + sp(2) +
           centre(FormatByMode(r.rc, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace korvane::local
