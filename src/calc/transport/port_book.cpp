/*
 * Lays out one computed pile as a calculation report and as a table row, and writes the same table
 * line by line for result files. PortBookEntry() takes the entered texts from PortBookInputs and
 * the figures from PortResult; it computes no resistance, and the precision mode changes just how
 * figures are printed. A result file is PortResultFileHeader(), then AppendPortResultFileLine()
 * for each row, then PortResultFileFooter(). Both tables share the column titles and the note, so
 * their cell widths must stay in step with the titles and with each other.
 */
#include "calc/transport/port_book.h"

#include "calc/transport/file_line.h"

#include <tuple>

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"
#include "calc/common/units.h"

namespace korvane::transport {

namespace {

using namespace layout;

const QString kSection = QStringLiteral("圆  桩");
// After the first 21 columns come fourteen cells of 10 columns and a last one of 9, which makes
// 170, the length of the rules; a Chinese character counts as two columns. A title of another
// width needs the matching cell changed in PortBookEntry() and in AppendPortResultFileLine().
const QString kColumnTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  嵌入中等  侧阻端阻  深 径 比  侧阻系数  极限侧阻  极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  抗力分项  桩承载力 ");
const QString kColumnTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  风化岩石  折减系数    hr/d      ζs      Qcs(kN)  占百分比    ζp      Qcp(kN)  占百分比   Qck(kN)  系数γcR   Qcd(kN) ");
const QString kNote = QStringLiteral(" 注: 采用《港口工程桩基规范》(JTS 167-4-2012)公式计算");

}  // namespace

BookEntry PortBookEntry(const PortBookInputs& in, const PortResult& r, int pileNumber, PrecisionMode mode,
                        const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  // Modes with decimals print longer numbers, so the forces and shares below then get one more
  // column of text and one blank less.
  const bool wide = ModeDecimals(mode) > 0;
  const QString frk = FormatFixed(in.frk, 6, 2);
  const QString factor = FormatFixed(r.factor, 6, 2);
  // The ratio of the depth as entered, also beyond 5, where ζs and ζp no longer change with it.
  const QString ratio = FormatFixed(r.ratio, 6, 2);
  // Shares are rounded to the mode's decimals, never cut to tens or hundreds.
  const int shareDecimals = ModeDecimals(mode);
  const QString sideShare = FormatFixed(r.sideShare, 7, shareDecimals) + QLatin1Char('%');
  const QString tipShare = FormatFixed(r.tipShare, 7, shareDecimals) + QLatin1Char('%');
  const QString reduced = in.reduced ? QStringLiteral("是") : QStringLiteral("否");

  // The title with its two blanks takes 14 columns, and 83 + 14 + 73 brings the line to the 170 of
  // the rules.
  e.tableHeader = {rep('=', 83) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 73), rep('-', 170), kColumnTitles1,
                   kColumnTitles2, rep('-', 170)};
  // The cell is narrowGap + 7 columns wide in either layout: a gap of 3 gives 8 + 2 or 7 + 3, so
  // the cells after it stay under their titles. Qcd, the last cell, takes a gap of 2 and ends the
  // row at column 170.
  auto force = [&](double v, int narrowGap) {
    return wide ? left(FormatByMode(v, mode, 10), 8) + sp(narrowGap - 1) : left(FormatByMode(v, mode, 10), 7) + sp(narrowGap);
  };
  auto share = [&](const QString& s) { return wide ? left(s, 7) + sp(3) : left(s, 6) + sp(4); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + left(in.dText, 6) + sp(4) +
               left(in.hrText, 6) + sp(4) + left(frk, 6) + sp(4) + centre(reduced, 8) + sp(2) + left(factor, 6) +
               sp(4) + left(ratio, 6) + sp(4) + left(FormatFixed(r.zetaS, 5, 4), 7) + sp(3) + force(r.qcs, 3) +
               share(sideShare) + left(FormatFixed(r.zetaP, 5, 4), 7) + sp(3) + force(r.qcp, 3) + share(tipShare) +
               force(r.qck, 3) + left(FormatFixed(in.gamma, 10, 2), 6) +
               sp(4) + force(r.qcd, 2); }, e.tableRowFields);
  e.tableFooter = {rep('-', 170), kNote, rep('=', 170)};

  // The worked steps print forces with two decimals whatever the mode, while the summary tables at
  // the end follow the mode, so the same force can read differently in the two places.
  auto kn = [](double v) { return left(FormatFixed(v, 10, 2), 10) + QStringLiteral(" kN"); };
  const QString rule = sp(6) + rep('-', 39);
  // A multiple of d is printed as entered, without a unit; mm is added to a depth given in
  // millimetres.
  const bool inMm = in.depthForm == DepthForm::Millimetres;
  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================")
    << QStringLiteral("1.基桩编号: ") + pile << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数")
    << QStringLiteral("      桩身截面类型:                      圆桩")
    << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) + (inMm ? QStringLiteral(" mm") : QString())
    << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa")
    << (in.reduced ? QStringLiteral("      嵌入中等风化岩石:                    是")
                   : QStringLiteral("      嵌入中等风化岩石:                    否"))
    << QStringLiteral("      岩石侧阻端阻计算系数折减:    ") + left(factor, 10) << QStringLiteral("  2.3 分项系数")
    << QStringLiteral("      单桩轴向承载力抗力分项系数γcR:") + left(in.gammaText, 8)
    << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("                    《港口工程桩基规范》")
    << QStringLiteral("                      (JTS 167-4-2012)") << QStringLiteral("  3.2 规范公式:")
    << QStringLiteral("                Qd=Qk/γR              (4.2.2)")
    << QStringLiteral("               Qcd=U1∑ζfi.qfi.li/γcs")
    << QStringLiteral("         +(U2ζs.frk.hr+ζp.frk.A)/γcR")
    << QStringLiteral("                                     (4.2.4-4)") << QStringLiteral("4.承载力计算")
    << QStringLiteral("  4.1 桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身截面面积A:               ") + left(FormatFixed(r.area, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长U2:              ") + left(FormatFixed(r.perimeter, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(r.rockClass, 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(ratio, 10);
  if (r.capped) b << QStringLiteral("      计算承载力采用的嵌岩深径比:        5.00");
  // ζs and ζp already contain the reduction: 0.07 at a factor of 0.75 is printed as 0.0525. Qk
  // repeats Qck because the side resistance of the overburden is put at 0.
  b << QStringLiteral("  4.4 嵌岩段侧阻力计算采用嵌岩深度:") + left(FormatFixed(r.hrUsed, 6, 0), 10) + QStringLiteral(" mm")
    << QStringLiteral("      嵌岩段侧阻力系数ζs:         ") + left(FormatFixed(r.zetaS, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限侧阻力标准值Qcs: ") + kn(r.qcs)
    << QStringLiteral("  4.5 嵌岩段端阻力系数ζp:         ") + left(FormatFixed(r.zetaP, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限端阻力标准值Qcp: ") + kn(r.qcp)
    << QStringLiteral("  4.6 嵌岩段总极限阻力标准值Qck:   ") + kn(r.qck)
    << QStringLiteral("      嵌岩段总极限侧阻力所占比例:    ") + left(FormatFixed(r.sideShare, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("      嵌岩段总极限端阻力所占比例:    ") + left(FormatFixed(r.tipShare, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("  4.7 覆盖层桩周极限侧阻力(不考虑)：     0.00 kN")
    << QStringLiteral("  4.8 单桩轴向极限承载力标准值Qk:  ") + kn(r.qck)
    << QStringLiteral("      单桩轴向承载力抗力分项系数γcR:") + left(in.gammaText, 8)
    << QStringLiteral("      单桩轴向承载力设计值Qcd:     ") + kn(r.qcd) << QStringLiteral("5.基桩主要数据汇总")
    << rule << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.hrText, 8) + sp(1)
    << rule << QStringLiteral("      岩石强度  极限侧阻  极限端阻  嵌岩阻力 ")
    << QStringLiteral("      frk(MPa)   Qcs(kN)   Qcp(kN)   Qck(kN) ") << rule
    << sp(6) + centre(frk, 8) + sp(2) + centre(FormatByMode(r.qcs, mode, 10), 8) + sp(2) +
           centre(FormatByMode(r.qcp, mode, 10), 8) + sp(2) + centre(FormatByMode(r.qck, mode, 10), 8) + sp(1)
    << rule << QStringLiteral("      桩承载力  极限侧阻  极限端阻  岩石坚硬 ")
    << QStringLiteral("       Qcd(kN)  占百分比  占百分比  程    度 ") << rule
    << sp(6) + centre(FormatByMode(r.qcd, mode, 6), 8) + sp(2) + centre(sideShare, 8) + sp(2) + centre(tipShare, 8) +
           sp(2) + centre(r.rockClass, 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

// The fixed parts of the first line take 162 columns, so a title word of four Chinese characters
// brings it level with the rules.
QStringList PortResultFileHeader(const QString& titleWord) {
  return {rep('=', 73) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 73), rep('-', 170),
          kColumnTitles1, kColumnTitles2, rep('-', 170)};
}

// The cells arrive as finished text and are just placed here, so the views in `r` must stay valid
// until the call returns. The line takes 1 + 8 + 2 + 8 + 2 = 21 columns up to the diameter and 149
// for the fields after it.
void AppendPortResultFileLine(QString& out, const PortFileCells& r, qint64 position, qint64 count) {
  LineBuilder line(out);
  line.spaces(1);
  AppendCentredPileNumber(line, position, count, 8);
  line.spaces(2);
  line.centre(kSection, 8);
  line.spaces(2);
  // (text, width, blanks after); a width of 0 centres the text in 8 columns.
  const std::tuple<QStringView, int, int> fields[] = {
      {r.d, 6, 4},        {r.hr, 6, 4},    {r.frk, 6, 4},      {r.reduced, 0, 2}, {r.factor, 0, 2},
      {r.ratio, 6, 4},    {r.zetaS, 7, 3}, {r.qcs, 7, 3},      {r.sideShare, 6, 4}, {r.zetaP, 7, 3},
      {r.qcp, 7, 3},      {r.tipShare, 6, 4}, {r.qck, 7, 3},   {r.gamma, 0, 2},   {r.qcd, 7, 2}};
  for (const auto& [text, width, after] : fields) {
    // The centred cells take 8 + 2 columns, as many as the 6 + 4 and 7 + 3 cells, so either kind
    // keeps the next one in place.
    if (width == 0) line.centre(text, 8);
    else line.left(text, width);
    line.spaces(after);
  }
}

// The time is a line of the file here, while a book entry carries it apart in its `time`.
QStringList PortResultFileFooter(const QString& time) {
  return {rep('-', 170), kNote, rep('=', 170), ReportTimeLine(time)};
}

}  // namespace korvane::transport
