#include "friction/friction_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/side_resistance.h"

namespace korvane::friction {

namespace {

// A cut level as the process grid writes it, three decimals.
double round3(double v) { return std::round(v * 1000) / 1000; }

QString layerMessage(const QString& n, const char16_t* what) {
  return QStringLiteral("第") + n + QString::fromUtf16(what);
}

struct LayerValues {
  double bottom = 0, gamma = 0, xi = 0, qsik = 0, buoyant = 0;
};

// A piece of a layer before its numbers are worked out.
struct Piece {
  int layer;
  QString label;
  QString bottomText;
  double bottom;
};

}  // namespace

QString SectionKindText(Section section, double a, double b) {
  switch (section) {
    case Section::Round: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return a == b ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  return QString();
}

FrictionOutcome ComputeFriction(const FrictionInput& in) {
  FrictionOutcome out;
  FrictionResult& r = out.result;
  auto fail = [&](Field field, int layer, int column, const QString& message) {
    out.failure = Failure{field, layer, column, int(r.rows.size()), message};
    return out;
  };

  // Step 1: the pile and its perimeter.
  double d = ReadLenient(in.d);
  double c = ReadLenient(in.c);
  if (in.section == Section::Rectangle) {
    if (!(d > 0)) return fail(Field::D, -1, -1, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(c > 0)) return fail(Field::C, -1, -1, QStringLiteral("矩形短边尺寸数据有错"));
    if (c >= d) {
      std::swap(d, c);
      r.swapped = true;
    }
    r.mu = 2 * (d + c) / 1000;
  } else {
    if (!(d > 0)) return fail(Field::D, -1, -1, QStringLiteral("桩身直径数据有错"));
    if (in.section == Section::Ellipse && !(c > 0)) {
      return fail(Field::C, -1, -1, QStringLiteral("椭圆直段长度数据有错"));
    }
    // A round pile has no straight part, whatever the disabled field holds.
    if (in.section == Section::Round) c = 0;
    r.mu = (std::numbers::pi * d + 2 * c) / 1000;
  }
  r.d = d;
  r.c = c;
  if (!std::isfinite(r.mu)) return fail(Field::D, -1, -1, QStringLiteral("桩身直径数据有错"));

  // Step 2: levels and load.
  r.p = ReadLenient(in.p);
  r.eg = ReadLenient(in.eg);
  r.ep = ReadLenient(in.ep);
  int s = r.eg > r.ep ? 0 : r.eg < r.ep ? 3 : 1;
  int w = 0;
  if (in.water) {
    r.ew = ReadLenient(in.ew);
    w = r.eg > r.ew ? 0 : r.eg < r.ew ? 3 : 1;
    if (w == 3) out.warnings << QStringLiteral("请注意地下水位高于地面标高");
  }
  if (r.p < 0) {
    r.p = 0;
    out.loadClamped = true;
    out.warnings << QStringLiteral("地面大面积荷载p<0,取0计算");
  }

  // Step 3: the layer table as a whole.
  QList<LayerValues> values;
  for (int i = 0; i < in.layers.size(); ++i) {
    const LayerCells& cells = in.layers[i];
    const QString& n = cells.number;
    auto read = [&](const QString& text, int column, const char16_t* what) -> std::optional<double> {
      const auto v = ReadLayerCell(text);
      if (!v) fail(Field::Layer, i, column, layerMessage(n, what));
      return v;
    };
    LayerValues v;
    const auto bottom = read(cells.bottom, kLayerBottom, u"层层底标高数据有错");
    if (!bottom) return out;
    const auto gamma = read(cells.gamma, kLayerGamma, u"层土重度数据有错");
    if (!gamma) return out;
    const auto xi = read(cells.xi, kLayerXi, u"层土负摩阻力系数数据有错");
    if (!xi) return out;
    const auto qsik = read(cells.qsik, kLayerQsik, u"层土侧阻力数据有错");
    if (!qsik) return out;
    v.bottom = *bottom;
    v.gamma = *gamma;
    v.xi = *xi;
    v.qsik = *qsik;
    if (in.water) {
      const auto buoyant = read(cells.buoyant, kLayerBuoyant, u"层土浮重度数据有错");
      if (!buoyant) return out;
      v.buoyant = *buoyant;
    }
    if (r.eg - v.bottom < 0) {
      return fail(Field::Layer, i, kLayerBottom,
                  layerMessage(n, i == 0 ? u"层层底标高高于地面标高" : u"层层底标高高于上一层底标高"));
    }
    if (v.gamma < 0) out.warnings << layerMessage(n, u"层土重度小于0,取0计算");
    if (in.water) {
      double buoyant = v.buoyant;
      if (buoyant < 0) {
        out.warnings << layerMessage(n, u"层土浮重度小于0,取0计算");
        buoyant = 0;
      }
      if (v.gamma < buoyant) out.warnings << layerMessage(n, u"层土浮重度大于重度，取重度数据计算");
    }
    if (v.xi > 1) out.warnings << QStringLiteral("请注意第") + n + QStringLiteral("层土负摩阻力系数的合理性");
    if (v.xi < 0) out.warnings << layerMessage(n, u"层土负摩阻力系数小于0,取0计算");
    if (v.qsik < 0) out.warnings << layerMessage(n, u"层土侧阻力值小于0,取0计算");
    values << v;
  }

  // Step 4: cut the layers at the pile top and the water table.
  QList<Piece> pieces;
  const double ep = r.ep, ew = r.ew;
  for (int i = 0; i < in.layers.size(); ++i) {
    const double ek = values[i].bottom;
    const LayerCells& cells = in.layers[i];
    auto cut = [&](std::initializer_list<double> levels) {
      int k = 0;
      for (double level : levels) {
        const double at = round3(level);
        pieces << Piece{i, cells.number + QStringLiteral("-%1").arg(++k), FormatFixed(at, 10, 3), at};
      }
      pieces << Piece{i, cells.number + QStringLiteral("-%1").arg(++k), cells.bottom, ek};
    };
    if (in.water) {
      if (w == 1) {
        w = 3;
      } else if (w == 0) {
        w = ek > ew ? 0 : ek < ew ? 2 : 1;
      }
    }
    if (w == 2) {
      w = 3;
      if (s == 1 || s == 3) {
        cut({ew});
        s = 3;
      } else if (ek > ep) {
        cut({ew});
      } else if (ek == ep) {
        cut({ew});
        s = 3;
      } else {
        if (ew == ep) {
          cut({ep});
        } else {
          cut({std::max(ew, ep), std::min(ew, ep)});
        }
        s = 3;
      }
    } else if (s == 0 && ek < ep) {
      cut({ep});
      s = 3;
    } else {
      pieces << Piece{i, cells.number, cells.bottom, ek};
      if (s == 1 || (s == 0 && ek == ep)) s = 3;
    }
  }

  // Step 5: the rows.
  s = r.eg > r.ep ? 0 : r.eg < r.ep ? 3 : 1;
  double pileTop = r.ep;
  if (r.eg < r.ep) pileTop = r.eg;  // the friction starts at the ground
  double previous = r.eg;
  double sigma = r.p;
  double depthSum = 0, liSum = 0, qSum = 0;
  for (int k = 0; k < pieces.size(); ++k) {
    const Piece& piece = pieces[k];
    const LayerValues& v = values[piece.layer];
    const QString& n = piece.label;
    ProcessRow row;
    row.layer = piece.layer;
    row.label = piece.label;
    row.bottomText = piece.bottomText;
    row.bottom = piece.bottom;
    row.mu = r.mu;
    row.dz = previous - row.bottom;
    const double candidate = pileTop - row.bottom;
    if (row.dz < 0) {
      return fail(Field::Layer, piece.layer, kLayerBottom,
                  layerMessage(n, k == 0 ? u"层层底标高高于地面标高" : u"层层底标高高于上一层底标高"));
    }
    row.gamma = v.gamma;
    if (row.gamma < 0) {
      row.gamma = 0;
      out.warnings << layerMessage(n, u"层土重度小于0,取0计算");
    }
    row.gammaUsed = row.gamma;
    if (in.water) {
      if (row.bottom >= ew) {
        w = 0;
      } else {
        double buoyant = v.buoyant;
        if (w == 0 && k > 0) row.belowWater = true;
        ++w;
        if (buoyant < 0) {
          buoyant = 0;
          out.warnings << layerMessage(n, u"层土浮重度小于0,取0计算");
        }
        if (buoyant > row.gamma) {
          buoyant = row.gamma;
          out.warnings << layerMessage(n, u"层土浮重度大于重度，取重度数据计算");
        }
        row.gammaUsed = buoyant;
      }
    }
    row.xi = v.xi;
    if (row.xi < 0) {
      row.xi = 0;
      out.warnings << layerMessage(n, u"层土负摩阻力系数小于0,取0计算");
    } else if (row.xi > 1) {
      out.warnings << QStringLiteral("请注意第") + n + QStringLiteral("层土负摩阻力系数的合理性");
    }
    row.qsik = v.qsik;
    if (row.qsik < 0) {
      row.qsik = 0;
      out.warnings << layerMessage(n, u"层土侧阻力值小于0,取0计算");
    }

    row.selfStress = row.gammaUsed * row.dz;
    row.topStress = sigma;
    row.bottomStress = row.topStress + row.selfStress;
    row.meanStress = (row.topStress + row.bottomStress) / 2;

    if (candidate > 0) {
      row.pile = true;
      row.marker = 1;
      if (s == 0) s = 2;
      if (s == 1) s = 3;
    } else {
      s = 0;
      row.noPile = true;
    }
    if (row.pile) {
      if (s == 3) {
        row.li = row.dz;
        row.qTop = row.xi * row.topStress;
        row.qBottom = row.xi * row.bottomStress;
      } else {  // s == 2: the pile starts inside this row
        row.li = candidate;
        const double atTop = row.topStress + row.gammaUsed * (row.dz - row.li);
        row.qTop = row.xi * atTop;
        row.qBottom = row.xi * (atTop + row.gammaUsed * row.li);
        s = 3;
      }
      row.cap = CapFriction({row.qTop, row.qBottom, row.qsik, row.xi, row.gammaUsed, row.li, row.dz, true});
      row.q = r.mu * row.li * row.cap.mean;
    }
    if (k == pieces.size() - 1) row.marker = 2;
    qSum += row.q;
    sigma = row.bottomStress;
    depthSum += row.dz;
    liSum += row.li;
    row.qSum = row.pile ? qSum : 0.0;
    row.depthSum = depthSum;
    row.liSum = liSum;
    if (!std::isfinite(qSum) || !std::isfinite(sigma) || !std::isfinite(depthSum)) {
      return fail(Field::Layer, piece.layer, kLayerBottom, layerMessage(n, u"层土层数据超出计算范围"));
    }

    if (in.axialPoints) {
      const double top = row.bottom + row.dz;
      const double above = qSum - row.q;
      const FrictionCap& cap = row.cap;
      const bool ramp = cap.shape == FrictionShape::TriangleThenRectangle ||
                        cap.shape == FrictionShape::TrapezoidThenRectangle;
      const double yp = cap.maxPosition;
      for (int j = 0; j <= 10; ++j) {
        const double z = j * row.dz / 10;
        row.levels[j] = top - z;
        if (row.marker == 0) continue;
        double mean = 0;
        if (!ramp) {
          const double qz = cap.usedTop + (j / 10.0) * (cap.usedBottom - cap.usedTop);
          mean = (cap.usedTop + qz) / 2;
        } else if (z > yp) {
          mean = ((cap.usedTop + cap.max) / 2 * yp + cap.max * (z - yp)) / z;
        } else if (yp > 0) {
          const double qz = cap.usedTop + z * (cap.usedBottom - cap.usedTop) / yp;
          mean = (cap.usedTop + qz) / 2;
        } else {
          mean = cap.usedTop;  // z = y' = 0: the point at the top
        }
        row.loads[j] = above + r.mu * z * mean;
      }
      row.loads[10] = row.qSum;
    }
    previous = row.bottom;
    r.rows << row;
  }

  // Step 6.
  r.ln = liSum;
  if (r.ln > 0) {
    r.qsn = qSum / (r.ln * r.mu);
  } else {
    r.ln = 0;
    r.qsn = 0;
  }
  r.qgn = qSum;
  for (ProcessRow& row : r.rows) row.share = r.qgn == 0 ? 0.0 : row.q * 100 / r.qgn;
  return out;
}

QStringList ProcessGridHeaders() {
  QStringList h = {
      "土层",          "土层名称",      "层底Ei(m)",      "γi(kN/m3)",       "  ξni",         "qsik(kPa)",
      "浮重度",        "周长μ(m)",      "土层Δzi(m)",     "累计土厚",        "γi'(kN/m3)",    "自重σri'(kPa)",
      "顶σiu'(kPa)",   "底σid'(kPa)",   "层平均σiv'",     "桩侧土厚li(m)",   "累计桩长",      "   lni(m)",
      "   ∑lni(m)",    "顶qsinu(kPa)",  "底qsind(kPa)",   "计算用qsinu(kPa)", "计算用qsind(kPa)", "层qsinmax",
      "qsinmax位置(m)", "层平均qsinv",  "加权平均qsinv",  "Qgin(kN)",        "∑Qgin(kN)",     "Qgin/Qgn",
      "占比图例",      "负摩阻力分布图形", "      备注",   "中性点标记",      "应力图标记",    "累计Lni",
  };
  for (int k = 0; k < 11; ++k) {
    h << QStringLiteral("标高%1").arg(k + 1, 2, 10, QLatin1Char('0'));
    h << QStringLiteral("累计Qgn%1").arg(k + 1, 2, 10, QLatin1Char('0'));
  }
  return h;
}

QStringList ProcessRowTexts(const FrictionResult& r, const QList<LayerCells>& layers, int index) {
  QStringList c(kProcessColumns);
  const ProcessRow& row = r.rows[index];
  const LayerCells& cells = layers[row.layer];
  auto f2 = [](double v) { return FormatFixed(v, 10, 2); };
  auto f3 = [](double v) { return FormatFixed(v, 10, 3); };
  const QString dash = QStringLiteral("-  ");
  c[0] = row.label;
  c[1] = cells.name;
  c[2] = row.bottomText;
  c[3] = cells.gamma;
  c[4] = cells.xi;
  c[5] = cells.qsik;
  c[6] = cells.buoyant;
  c[7] = f2(row.mu);
  c[8] = f3(row.dz);
  c[9] = f3(row.depthSum);
  c[10] = f2(row.gammaUsed);
  c[11] = f2(row.selfStress);
  c[12] = f2(row.topStress);
  c[13] = f2(row.bottomStress);
  c[14] = f2(row.meanStress);
  c[16] = f3(row.liSum);
  c[18] = f3(row.liSum);
  c[35] = f3(row.liSum);
  if (!row.pile) {
    c[15] = QStringLiteral("0.000");
    for (int k = 17; k <= 25; ++k) c[k] = dash;
    c[27] = QStringLiteral("0.00");
    c[28] = QStringLiteral("0.00");
    c[31] = dash;
    c[34] = QStringLiteral("0");
  } else {
    c[15] = f3(row.li);
    c[17] = f3(row.li);
    c[19] = f2(row.qTop);
    c[20] = f2(row.qBottom);
    c[21] = f2(row.cap.usedTop);
    c[22] = f2(row.cap.usedBottom);
    c[23] = f2(row.cap.max);
    c[24] = f3(row.cap.maxPosition);
    c[25] = f2(row.cap.mean);
    c[27] = f2(row.q);
    c[28] = f2(row.qSum);
    c[31] = FrictionShapeText(row.cap.shape);
    c[34] = QString::number(int(row.cap.shape));
  }
  if (index == r.rows.size() - 1) c[26] = f2(r.qsn);
  if (r.qgn == 0) {
    c[29] = dash;
    c[30] = QStringLiteral("0");
  } else {
    c[29] = FormatFixed(row.share, 7, 2) + QLatin1Char('%');
    c[30] = ShortestNumberText(row.share);
  }
  QStringList remarks;
  if (row.belowWater) remarks << QStringLiteral("水位之下");
  if (row.noPile) remarks << QStringLiteral("本层无桩");
  if (row.pile && row.cap.turns) remarks << QStringLiteral("负摩阻力转折");
  c[32] = remarks.join(QLatin1Char(','));
  c[33] = QString::number(row.marker);
  for (int k = 0; k <= 10; ++k) {
    c[36 + 2 * k] = f3(row.levels[k]);
    if (k < 10) c[37 + 2 * k] = row.marker == 0 ? QStringLiteral("0.00") : ShortestNumberText(row.loads[k]);
  }
  c[57] = c[28];
  return c;
}

}  // namespace korvane::friction
