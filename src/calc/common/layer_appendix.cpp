#include "calc/common/layer_appendix.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"

namespace korvane {

using namespace layout;

QStringList LayerAppendixLines(const LayerAppendix& a) {
  QStringList out;
  const bool wide = a.downdrag;
  const QString star = QStringLiteral("*");
  out << rep('*', wide ? 65 : 50);
  if (wide) {
    out << QStringLiteral("*  附录：桩侧土体参数                                           *");
    const QString r = QStringLiteral("*        -----------------------------------------------------  *");
    out << QStringLiteral("*    1、 桩侧土体负摩阻力参数                                   *") << r
        << QStringLiteral("*        土层    地面标高    桩顶标高       地面大面积荷载      *")
        << QStringLiteral("*        数 m      Eg(m)       Ep(m)            p(kN/m2)        *") << r
        << star + sp(8) + left(a.dragCountText, 3) + sp(4) + left(FormatFixed(a.eg, 15, 3), 8) + sp(4) +
               left(FormatFixed(a.ep, 15, 3), 8) + sp(5) + left(FormatFixed(a.p, 15, 2), 13) + sp(10) + star
        << r << QStringLiteral("*        土层    层底标高    土体重度    负摩阻力    土层侧阻   *")
        << QStringLiteral("*        序号      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *") << r;
    for (const QStringList& c : a.dragRows) {
      out << star + sp(8) + left(c[0], 3) + sp(5) + left(c[1], 8) + sp(4) + left(c[2], 7) + sp(5) + left(c[3], 6) +
                 sp(6) + left(c[4], 7) + sp(4) + star;
    }
    out << r;
  } else {
    out << QStringLiteral("*  附录：桩侧土体参数                            *")
        << QStringLiteral("*    1、 桩侧土负摩阻力不考虑。                  *");
  }
  if (a.side) {
    const QString r = wide ? QStringLiteral("*        -------------------------------------                  *")
                           : QStringLiteral("*        -------------------------------------   *");
    if (wide) {
      out << QStringLiteral("*    2、 桩侧土体侧阻力参数                                     *") << r
          << QStringLiteral("*        土层    土层    土层厚度    土层侧阻                   *")
          << QStringLiteral("*        数 n    序号      li(m)     qsik(kPa)                  *") << r;
    } else {
      out << QStringLiteral("*    2、 桩侧土体侧阻力参数                      *") << r
          << QStringLiteral("*        土层    土层    土层厚度    土层侧阻    *")
          << QStringLiteral("*        数 n    序号      li(m)     qsik(kPa)   *") << r;
    }
    for (const QStringList& c : a.sideRows) {
      out << star + sp(8) + left(a.sideCountText, 3) + sp(5) + left(c[0], 3) + sp(5) + left(c[1], 7) + sp(5) +
                 left(c[2], 7) + sp(wide ? 20 : 5) + star;
    }
    out << r;
  } else {
    out << (wide ? QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                 *")
                 : QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                  *"));
  }
  out << rep('*', wide ? 65 : 50);
  return out;
}

}  // namespace korvane
