#include "calc/chongqing2014/result_file.h"

#include "calc/common/book.h"
#include "calc/common/layout.h"
#include "calc/common/units.h"

namespace korvane::cq2014 {

using namespace layout;

namespace {

// Lines of a million rows are built in place: no temporary per cell.
void blanks(QString& out, int n) {
  for (int i = 0; i < n; ++i) out += QLatin1Char(' ');
}
void right(QString& out, const QString& s, int width, int after) {
  blanks(out, width - DisplayWidth(s));
  out += s;
  blanks(out, after);
}
void centred(QString& out, const QString& s, int width = 8, int after = 2) {
  const int n = width - DisplayWidth(s);
  blanks(out, n - n / 2);
  out += s;
  blanks(out, n / 2 + after);
}
void value(QString& out, const QString& s) { right(out, s, 6, 4); }
void dash(QString& out) { out += QLatin1String("    -     "); }

const QString kHeading1 = QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  单轴强度  极限强度  成    桩  综合系数  综合系数  桩承载力  桩混凝土  桩身强度 ");
const QString kHeading2 = QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   类    别  frk(MPa)  fuk(MPa)  工    艺    ζr        βr     Ra(kN)   强度等级   Rc(kN)  ");
const QString kNote = QStringLiteral("注: 采用《建筑桩基础设计与施工验收规范》(DBJ50-200-2014)公式计算");

// The pile's section and size fields, then depth and rock fields.
void pileFields(QString& line, const QStringList& c) {
  centred(line, c[1]);
  const QString& kind = c[1];
  if (kind == QStringLiteral("圆  桩")) {
    value(line, c[2]);
    dash(line);
    dash(line);
    dash(line);
  } else if (kind == QStringLiteral("椭圆桩")) {
    value(line, c[2]);
    value(line, c[3]);
    dash(line);
    dash(line);
  } else if (kind == QStringLiteral("矩形桩") || kind == QStringLiteral("方  桩")) {
    dash(line);
    dash(line);
    value(line, c[2]);
    value(line, c[3]);
  }
  value(line, c[6]);
  centred(line, c[7]);
  if (c[7] == QLatin1String("1")) {
    value(line, c[8]);
    dash(line);
    centred(line, c[9]);
    centred(line, c[10]);
    dash(line);
  } else if (c[7] == QLatin1String("2")) {
    dash(line);
    value(line, c[8]);
    centred(line, c[9]);
    dash(line);
    centred(line, c[10]);
  }
}

// The fields both windows write, up to the concrete grade.
QString lineStart(const QStringList& c, qint64 position, qint64 count, int reserve) {
  QString line;
  line.reserve(reserve);
  line += QLatin1Char(' ');
  centred(line, QStringLiteral("ZH-") + PadLeftToWidth(QString::number(position + 1), QStringLiteral("0"),
                                                        int(QString::number(count).size())));
  pileFields(line, c);
  right(line, c[4], 7, 3);
  centred(line, c[11]);
  return line;
}

}  // namespace

QStringList FormulaOneResultFileHeader(const QString& title) {
  return {rep('=', 68) + QLatin1Char(' ') + title + QLatin1Char(' ') + rep('=', 68), rep('-', 160),
          kHeading1, kHeading2, rep('-', 160)};
}


QString FormulaOneResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  QString line = lineStart(c, position, count, 176);
  right(line, c[5], 7, 2);
  return line;
}

QStringList FormulaTwoResultFileHeader(const QString& title) {
  return {rep('=', 93) + QLatin1Char(' ') + title + QLatin1Char(' ') + rep('=', 93), rep('-', 210),
          kHeading1 + QStringLiteral(" 下拉荷载  荷载限值  荷载比率  荷载限值  荷载比率 "),
          kHeading2 + QStringLiteral("  Qgn(kN)  [Nk](kN)   [Nk]/Ra   [N](kN)   [N]/Rc  "), rep('-', 210)};
}

QString FormulaTwoResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  QString line = lineStart(c, position, count, 226);
  for (int col : {5, 12, 13, 14, 15}) right(line, c[col], 7, 3);
  right(line, c[16], 7, 2);
  return line;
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
