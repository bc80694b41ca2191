/*
 * Walks the soil layers from the ground down, carrying the vertical stress and the level reached
 * from one layer to the next, and turns the stress beside the pile into capped friction and a
 * running drag load. The layers must come in order of falling level, since each starts where the
 * one above ended. The first input found wrong stops the run with an error and no layers. The text
 * functions lay out a finished or failed run as grid cells by column number.
 */
#include "calc/common/downdrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/common/friction_cap.h"
#include "calc/common/number_text.h"

namespace korvane {

namespace {

QString layerText(int layer, const char16_t* what) {
  return QStringLiteral("第%1层").arg(layer + 1) + QString::fromUtf16(what);
}

// Friction capped by qsik along the pile part of one layer.
void capBySideResistance(DowndragLayer& l) {
  const FrictionCap c = CapFriction({l.qTop, l.qBottom, l.qsik, l.xi, l.gamma, l.li, l.dz, false});
  l.usedTop = c.usedTop;
  l.usedBottom = c.usedBottom;
  l.max = c.max;
  l.maxPosition = c.maxPosition;
  l.mean = c.mean;
  l.shape = FrictionShapeText(c.shape);
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A cell as the table reads it; "-0" is 0, so that no "-0.00" is shown.
std::optional<double> readCell(const QString& text) {
  std::optional<double> v = ReadLayerCell(text);
  if (v) *v += 0.0;
  return v;
}

// A value beyond a double in layer `i` (the last of `out.layers`) or in the
// running total. No input is named here: the calculator's 计算 names the one
// that changed, if one alone did.
bool beyondRange(const DowndragOutcome& out, int i) {
  const DowndragLayer& l = out.layers[i];
  // The pile length is worked again here because the layer does not store it: out.ep - l.bottom
  // can overflow though both levels are finite.
  return !finite({l.dz, out.ep - l.bottom, l.soilTop, l.soilSelf, l.soilBottom, l.soilMean, l.li, l.pileTop,
                  l.pileSelf, l.pileBottom, l.pileMean, l.qTop, l.qBottom, l.usedTop, l.usedBottom, l.max,
                  l.maxPosition, l.mean, l.q, l.sum});
}

}  // namespace

DowndragOutcome ComputeDowndrag(const DowndragInput& in) {
  DowndragOutcome out;
  // Drops the layers worked so far and the total, so a failed run leaves no partial results; the
  // load, the levels and the notice stay as they were set.
  auto fail = [&](int layer, int column, const QString& message, bool notFinite = false) {
    out.layers.clear();
    out.total = 0;
    out.error = LayerError{layer, column, message, notFinite};
    return out;
  };
  const auto p = readCell(in.p);
  if (!p) return fail(-1, kDragFieldLoad, QStringLiteral("地面大面积荷载数据有错"));
  const auto eg = readCell(in.eg);
  if (!eg) return fail(-1, kDragFieldGround, QStringLiteral("地面标高数据有错"));
  const auto ep = readCell(in.ep);
  if (!ep) return fail(-1, kDragFieldPileTop, QStringLiteral("桩顶标高数据有错"));
  out.p = *p;
  out.eg = *eg;
  out.ep = *ep;
  if (out.p < 0) {
    out.p = 0;
    // Kept as a flag because a later warning about ξni replaces the notice.
    out.loadClamped = true;
    out.notice = QStringLiteral("地面大面积荷载p<0,取0计算");
  }
  const double mu = SectionPerimeter(in.d, in.mu);

  double sigma = out.p;
  double above = out.eg;  // bottom of the layer above; the ground for the first
  double sum = 0;
  std::vector<StressStep> steps;  // the layers' weights, for a friction at its cap
  steps.reserve(std::size_t(in.layers.size()));
  // Entering lasts for the one layer that holds the pile top. Bottoms only fall, so once the pile
  // is Through it stays so. With the pile top level with the ground, the first layer is Entering,
  // with li equal to dz.
  enum class Pile { None, Entering, Through };
  // A pile top above the ground runs through every layer from the first.
  Pile state = out.eg < out.ep ? Pile::Through : Pile::None;

  for (int i = 0; i < in.layers.size(); ++i) {
    const DowndragInput::Layer& cells = in.layers[i];
    const auto bottom = readCell(cells.bottom);
    if (!bottom) return fail(i, kDragBottom, layerText(i, u"层底标高数据有错"));
    // A bottom at or above the one above would count the pile length twice.
    if (!(*bottom < above)) return fail(i, kDragBottom, layerText(i, u"层底标高高于上一层底标高"));
    const auto gamma = readCell(cells.gamma);
    if (!gamma) return fail(i, kDragWeight, layerText(i, u"土重度数据有错"));
    if (*gamma < 0) return fail(i, kDragWeight, layerText(i, u"土重度小于0"));
    const auto xi = readCell(cells.xi);
    if (!xi) return fail(i, kDragXi, layerText(i, u"土负摩阻力系数数据有错"));
    if (*xi < 0) return fail(i, kDragXi, layerText(i, u"土负摩阻力系数小于0"));
    if (*xi > 1) out.notice = QStringLiteral("请注意第%1层土负摩阻力系数的合理性").arg(i + 1);
    const auto qsik = readCell(cells.qsik);
    if (!qsik) return fail(i, kDragQsik, layerText(i, u"土侧阻力数据有错"));
    if (*qsik < 0) return fail(i, kDragQsik, layerText(i, u"土侧阻力值小于0"));

    DowndragLayer l;
    l.bottom = *bottom;
    l.gamma = *gamma;
    l.xi = *xi;
    l.qsik = *qsik;
    l.mu = mu;
    l.dz = above - l.bottom;
    const double lp = out.ep - l.bottom;  // pile length from its top to this bottom

    l.soilTop = sigma;
    l.soilSelf = l.gamma * l.dz;
    l.soilBottom = l.soilTop + l.soilSelf;
    l.soilMean = (l.soilTop + l.soilBottom) / 2;

    if (lp > 0) {
      if (state == Pile::None) {
        state = Pile::Entering;
        if (!in.capRemarks) l.remark = QStringLiteral("本层有桩");
      }
    } else {
      state = Pile::None;
      l.remark = QStringLiteral("本层无桩");
    }
    if (state == Pile::Through) {
      // The soil's thickness counts here, not lp, so a pile standing out of the ground gets no
      // friction on its free length.
      l.li = l.dz;
      l.pileTop = l.soilTop;
      l.pileSelf = l.soilSelf;
      l.pileBottom = l.soilBottom;
      l.pileMean = l.soilMean;
    } else if (state == Pile::Entering) {
      l.li = lp;
      l.pileSelf = l.gamma * l.li;
      // Soil above the pile top adds to the stress but not to the friction. With p = 10, γ = 18,
      // ground 0, pile top -2 and bottom -5: dz = 5, li = 3, and the stress is 18·2 + 10 = 46 at
      // the pile top and 54 + 46 = 100 at the bottom, mean 73.
      l.pileTop = l.gamma * (l.dz - l.li) + l.soilTop;
      l.pileBottom = l.gamma * l.li + l.pileTop;
      l.pileMean = (l.pileTop + l.pileBottom) / 2;
      state = Pile::Through;
    }
    if (state != Pile::None) {
      l.pile = true;
      l.qTop = l.xi * l.pileTop;
      l.qBottom = l.xi * l.pileBottom;
      // A friction within a hair of qsik: the cap decided on the decimals typed.
      if (NearCap(l.qTop, l.qsik) || NearCap(l.qBottom, l.qsik)) {
        const bool entering = l.li != l.dz;
        // steps holds just the layers above, as this one is added at the end of the loop; its own
        // part is passed apart, down to the pile top when the pile enters here.
        l.qTop = TypedFriction(l.xi, out.p, steps, {l.gamma, above, entering ? out.ep : above});
        l.qBottom = TypedFriction(l.xi, out.p, steps, {l.gamma, above, l.bottom});
      }
      capBySideResistance(l);
      if (in.capRemarks) {
        QString cap;
        // The remark is chosen by the wording of the diagram's name, so these texts must match
        // those of FrictionShapeText.
        if (l.shape == QStringLiteral("矩形")) cap = QStringLiteral("qsin≥qsk，取qsik");
        if (l.shape.endsWith(QStringLiteral("+矩形"))) cap = QStringLiteral("qsin≥qsik处，取qsik");
        if (!cap.isEmpty()) l.remark = l.remark.isEmpty() ? cap : l.remark + QStringLiteral("，") + cap;
      }
      // With ξ = 0.3 and a mean stress of 73, uncapped, the mean friction is 21.9 kPa; over 3 m at
      // μ = 2 m that is 131.4 kN.
      l.q = mu * l.li * l.mean;
    } else {
      l.shape = QStringLiteral("-");
    }
    sum += l.q;
    l.sum = l.pile ? sum : 0.0;
    out.layers << l;
    // The check reads the layer from out.layers, so it must follow the append; the error names
    // neither layer nor column.
    if (beyondRange(out, i)) return fail(-1, -1, QStringLiteral("计算结果超出数值范围，请检查输入数据"), true);
    steps.push_back({l.gamma, above, l.bottom});
    sigma = l.soilBottom;
    above = l.bottom;
  }
  out.total = sum;
  for (DowndragLayer& l : out.layers) l.share = LayerShare(l.q, sum);
  return out;
}

QStringList DowndragRowTexts(const DowndragInput& in, const DowndragOutcome& out, int row) {
  QStringList c(kDragColumnCount);
  const DowndragInput::Layer& cells = in.layers[row];
  c[kDragNumber] = QString::number(row + 1);
  c[kDragName] = cells.name;
  c[kDragBottom] = cells.bottom;
  c[kDragWeight] = cells.gamma;
  c[kDragXi] = cells.xi;
  c[kDragQsik] = cells.qsik;
  if (out.error || row >= out.layers.size()) return c;
  const DowndragLayer& l = out.layers[row];
  auto f = [](double v) { return FormatFixed(v, 10, 2); };
  const double soil[] = {l.mu, l.dz, l.soilTop, l.soilSelf, l.soilBottom, l.soilMean};
  for (int k = 0; k < 6; ++k) c[kDragPerimeter + k] = f(soil[k]);
  if (!l.pile) {
    c[kDragPileLength] = f(0);
    for (int k = kDragPileTop; k <= kDragMean; ++k) c[k] = QStringLiteral("-");
    c[kDragLayerQ] = f(0);
    c[kDragSum] = f(0);
  } else {
    const double pile[] = {l.li,    l.pileTop,    l.pileSelf,  l.pileBottom, l.pileMean, l.qTop,      l.qBottom,
                           l.usedTop, l.usedBottom, l.max,     l.maxPosition, l.mean,    l.q,         l.sum};
    // The values fill columns 12 to 25 by position, as the six soil values fill 6 to 11, so both
    // arrays must keep the order of the column enum.
    for (int k = 0; k < 14; ++k) c[kDragPileLength + k] = f(pile[k]);
  }
  c[kDragShare] = LayerShareText(l.share);
  c[kDragShareBar] = FormatFixed(l.share, 7, 2);
  c[kDragShape] = l.shape;
  c[kDragRemark] = l.remark;
  return c;
}

QString DowndragTotalText(double total) {
  return QStringLiteral("Qgn=") + FormatFixed(total, 10, 2) + QStringLiteral("kN");
}

}  // namespace korvane
