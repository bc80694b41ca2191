#include "calc/chongqing2014/result_file.h"

#include "calc/common/book.h"
#include "calc/common/layout.h"
#include "calc/common/units.h"

namespace korvane::cq2014 {

using namespace layout;

namespace {

QString value(const QString& s) { return left(s, 6) + sp(4); }
QString centred(const QString& s) { return centre(s, 8) + sp(2); }
QString dash() { return centre(QStringLiteral("-"), 8) + sp(2); }

// The pile's section and size fields, then depth and rock fields.
QString pileFields(const QStringList& c) {
  QString line;
  line += centred(c[1]);
  const QString& kind = c[1];
  if (kind == QStringLiteral("圆  桩")) {
    line += value(c[2]) + dash() + dash() + dash();
  } else if (kind == QStringLiteral("椭圆桩")) {
    line += value(c[2]) + value(c[3]) + dash() + dash();
  } else if (kind == QStringLiteral("矩形桩") || kind == QStringLiteral("方  桩")) {
    line += dash() + dash() + value(c[2]) + value(c[3]);
  }
  line += value(c[6]) + centred(c[7]);
  if (c[7] == QLatin1String("1")) {
    line += value(c[8]) + dash() + centred(c[9]) + centred(c[10]) + dash();
  } else if (c[7] == QLatin1String("2")) {
    line += dash() + value(c[8]) + centred(c[9]) + dash() + centred(c[10]);
  }
  return line;
}

}  // namespace

QStringList FormulaOneResultFileHeader(const QString& title) {
  return {rep('=', 68) + QLatin1Char(' ') + title + QLatin1Char(' ') + rep('=', 68), rep('-', 160),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  单轴强度  极限强度  成    桩  综合系数  综合系数  桩承载力  桩混凝土  桩身强度 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   类    别  frk(MPa)  fuk(MPa)  工    艺    ζr        βr     Ra(kN)   强度等级   Rc(kN)  "),
          rep('-', 160)};
}

QString FormulaOneResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  const QString pile = QStringLiteral("ZH-") + PadLeftToWidth(QString::number(position + 1), QStringLiteral("0"),
                                                               int(QString::number(count).size()));
  return sp(1) + centred(pile) + pileFields(c) + left(c[4], 7) + sp(3) + centred(c[11]) + left(c[5], 7) + sp(2);
}

QStringList FormulaOneResultFileFooter(const QString& time) {
  return {rep('-', 160), QStringLiteral("注: 采用《建筑桩基础设计与施工验收规范》(DBJ50-200-2014)公式计算"), rep('=', 160),
          ReportTimeLine(time)};
}

}  // namespace korvane::cq2014
