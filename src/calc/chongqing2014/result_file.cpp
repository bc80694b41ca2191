/*
 * Lays out the optimisation grid's cells as fixed-width text, with a header, a line builder and a
 * footer for both formulas. The two line builders go through lineStart, which writes the shared
 * columns up to the concrete grade, and then add their own results. Nothing is kept between calls:
 * a line is appended to the caller's string, and the caller puts header, lines and footer in
 * order.
 */
#include "calc/chongqing2014/result_file.h"

#include "calc/common/book.h"
#include "calc/common/layout.h"
#include "calc/common/units.h"

namespace korvane::cq2014 {

using namespace layout;

namespace {

// Lines of a million rows are built in place: no temporary per cell.
void value(LineBuilder& line, QStringView s) { line.left(s, 6, 4); }
void dash(LineBuilder& line) { line.centre(u"-", 8, 2); }
void centred(LineBuilder& line, QStringView s) { line.centre(s, 8, 2); }

const QString kHeading1 = QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  单轴强度  极限强度  成    桩  综合系数  综合系数  桩承载力  桩混凝土  桩身强度 ");
const QString kHeading2 = QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   类    别  frk(MPa)  fuk(MPa)  工    艺    ζr        βr     Ra(kN)   强度等级   Rc(kN)  ");
const QString kNote = QStringLiteral("注: 采用《建筑桩基础设计与施工验收规范》(DBJ50-200-2014)公式计算");

// The pile's section and size fields, then depth and rock fields.
void pileFields(LineBuilder& line, const FileCells& c) {
  // The section cell decides which size columns take c[2] and c[3]; the others get a dash so that
  // later columns keep their place. The match is on the exact cell text, inner blanks included.
  centred(line, c[1]);
  const QStringView kind = c[1];
  if (kind == u"圆  桩") {
    value(line, c[2]);
    dash(line);
    dash(line);
    dash(line);
  } else if (kind == u"椭圆桩") {
    value(line, c[2]);
    value(line, c[3]);
    dash(line);
    dash(line);
  } else if (kind == u"矩形桩" || kind == u"方  桩") {
    dash(line);
    dash(line);
    value(line, c[2]);
    value(line, c[3]);
  }
  value(line, c[6]);
  centred(line, c[7]);
  // Mode 1 puts c[8] under frk and c[10] under ζr; mode 2 puts the same cells under fuk and βr.
  if (c[7] == u"1") {
    value(line, c[8]);
    dash(line);
    centred(line, c[9]);
    centred(line, c[10]);
    dash(line);
  } else if (c[7] == u"2") {
    dash(line);
    value(line, c[8]);
    centred(line, c[9]);
    dash(line);
    centred(line, c[10]);
  }
}

// The fields both windows write, up to the concrete grade.
void lineStart(LineBuilder& line, const FileCells& c, qint64 position, qint64 count) {
  line.spaces(1);
  line.pileNumber(position + 1, count, 8);
  line.spaces(2);
  pileFields(line, c);
  line.left(c[4], 7, 3);
  centred(line, c[11]);
}

}  // namespace

QStringList FormulaOneResultFileHeader(const QString& title) {
  // Two runs of 68 signs and two blanks leave 22 columns for the title above a rule of 160.
  return {rep('=', 68) + QLatin1Char(' ') + title + QLatin1Char(' ') + rep('=', 68), rep('-', 160),
          kHeading1, kHeading2, rep('-', 160)};
}


void AppendFormulaOneResultFileLine(QString& out, const FileCells& c, qint64 position, qint64 count) {
  LineBuilder line(out);
  lineStart(line, c, position, count);
  // Width and gap make ten columns a field and nine for this last one: 1 + 10 + 12 × 10 + 10 + 10
  // + 9 = 160, the length of the rule.
  line.left(c[5], 7, 2);
}

QStringList FormulaTwoResultFileHeader(const QString& title) {
  return {rep('=', 93) + QLatin1Char(' ') + title + QLatin1Char(' ') + rep('=', 93), rep('-', 210),
          kHeading1 + QStringLiteral(" 下拉荷载  荷载限值  荷载比率  荷载限值  荷载比率 "),
          kHeading2 + QStringLiteral("  Qgn(kN)  [Nk](kN)   [Nk]/Ra   [N](kN)   [N]/Rc  "), rep('-', 210)};
}

void AppendFormulaTwoResultFileLine(QString& out, const FileCells& c, qint64 position, qint64 count) {
  LineBuilder line(out);
  lineStart(line, c, position, count);
  for (int col : {5, 12, 13, 14, 15}) line.left(c[std::size_t(col)], 7, 3);
  // After the 151 columns of lineStart, five fields of ten and this one of nine make 210.
  line.left(c[16], 7, 2);
}

QStringList FormulaTwoResultFileFooter(const QString& time, const LayerAppendix& appendix) {
  QStringList out = {rep('-', 210), kNote, rep('=', 210), ReportTimeLine(time), QString()};
  out << LayerAppendixLines(appendix);
  return out;
}

QStringList FormulaOneResultFileFooter(const QString& time) {
  return {rep('-', 160), kNote, rep('=', 160), ReportTimeLine(time)};
}

}  // namespace korvane::cq2014
