/*
 * Turns typed layer cells into side resistances and formats the results as grid text.
 * ComputeSideResistance reads and checks the layers in order, keeps a running sum, and fills in
 * the shares in a second pass, once the total is known. The first bad cell ends the run with an
 * error and no layers; the row texts then carry only the number and the inputs.
 */
#include "calc/common/side_resistance.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"

namespace korvane {

std::optional<double> ReadLayerCell(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  QLocale c = QLocale::c();
  // With this option "1,234" fails here and is left to ReadLocaleNumber, instead of being read as
  // 1234 whatever the locale.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = c.toDouble(t, &ok);
  if (ok && std::isfinite(v)) return v;
  return ReadLocaleNumber(t);
}

double SectionPerimeter(double d, double mu) {
  if (mu > 0 && std::isfinite(mu)) return mu;
  // The division turns mm into m: a `d` of 1000 gives about 3.14.
  return d > 0 && std::isfinite(d) ? std::numbers::pi * d / 1000 : 0.0;
}

namespace {

QString layerText(int layer, const char16_t* what) {
  return QStringLiteral("第%1层").arg(layer + 1) + QString::fromUtf16(what);
}

}  // namespace

SideResistanceOutcome ComputeSideResistance(const SideResistanceInput& in) {
  SideResistanceOutcome out;
  // An unreadable diameter gives no perimeter; the pile's own calculation
  // refuses it before it runs this table.
  const double mu = SectionPerimeter(in.d, in.mu);
  // Drops the layers already computed, so no caller sees a partial table. `column` is a table
  // column, not yet shifted for a name column.
  auto fail = [&](int layer, int column, const char16_t* what) {
    out.layers.clear();
    out.total = 0;
    out.error = LayerError{layer, column, layerText(layer, what)};
    return out;
  };
  double sum = 0;
  for (int i = 0; i < in.layers.size(); ++i) {
    const auto li = ReadLayerCell(in.layers[i].li);
    if (!li) return fail(i, kSideThickness, u"土厚度数据有错");
    if (*li < 0) return fail(i, kSideThickness, u"土厚度错");
    const auto qsik = ReadLayerCell(in.layers[i].qsik);
    if (!qsik) return fail(i, kSideQsik, u"土侧阻力数据有错");
    if (*qsik < 0) return fail(i, kSideQsik, u"土侧阻力错");
    SideResistanceLayer l;
    l.li = *li;
    l.qsik = *qsik;
    l.mu = mu;
    l.q = mu * l.li * l.qsik;
    sum += l.q;
    l.sum = sum;
    // A layer that overflows makes the sum infinite or NaN, so testing the sum covers the layer's
    // own q too.
    if (!std::isfinite(sum)) {
      out.layers.clear();
      out.total = 0;
      out.error = LayerError{-1, -1, QStringLiteral("计算结果超出数值范围，请检查输入数据"), true};
      return out;
    }
    out.layers << l;
  }
  out.total = sum;
  for (SideResistanceLayer& l : out.layers) l.share = LayerShare(l.q, sum);
  return out;
}

double LayerShare(double q, double sum) {
  if (sum == 0) return 0.0;
  // The ratio first: 100·q itself may lie beyond a double.
  return 100 * (q / sum);
}

QString LayerShareText(double share) { return FormatFixed(share, 7, 2) + QLatin1Char('%'); }

QStringList SideResistanceRowTexts(const SideResistanceInput& in, const SideResistanceOutcome& out, int row) {
  QStringList cells(kSideColumnCount);
  cells[kSideNumber] = QString::number(row + 1);
  cells[kSideThickness] = in.layers[row].li;
  cells[kSideQsik] = in.layers[row].qsik;
  if (out.error || row >= out.layers.size()) return cells;
  const SideResistanceLayer& l = out.layers[row];
  cells[kSidePerimeter] = FormatFixed(l.mu, 10, 2);
  cells[kSideLayerQ] = FormatFixed(l.q, 10, 2);
  cells[kSideSum] = FormatFixed(l.sum, 10, 2);
  cells[kSideShare] = LayerShareText(l.share);
  // No percent sign here: the bar's delegate reads this cell back as a number.
  cells[kSideShareBar] = FormatFixed(l.share, 7, 2);
  return cells;
}

// A total of 1256.637 comes back as 1256.64; should the text not read back, the unrounded total is
// used.
double ShownLayerTotal(double total) { return ReadLayerCell(FormatFixed(total, 10, 2)).value_or(total); }

QString SideResistanceTotalText(double total) {
  return QStringLiteral("Qsk=") + FormatFixed(total, 10, 2) + QStringLiteral("kN");
}

}  // namespace korvane
