#include "friction/friction_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <type_traits>

#include "calc/common/layer_appendix.h"
#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "calc/common/side_resistance.h"
#include "calc/common/sweep.h"
#include "calc/common/typed_decimal.h"

namespace korvane::friction {

namespace {

// Every level (ground, pile top, water, layer bottoms, the neutral point) is
// one number: the rows are cut at it and compared with it as it is. A level
// typed is written as typed; a level worked out (the neutral point from a
// ratio) is worked on the decimals typed and written to the millimetre.

constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// The decimals that a level's twelve leading digits reach (a level below 1e12).
int leadingPlaces(double level) {
  int places = 12;
  for (double a = std::fabs(level); a >= 1 && places > 0; a /= 10) --places;
  return places;
}

// The decimals a typed number holds: its own short form, else its twelve
// leading digits without trailing zeros; -1 beyond both (past 1e12).
int levelPlaces(double level) {
  if (const int own = FewestDecimals(level); own >= 0) return own;
  if (!(std::fabs(level) < 1e12)) return -1;
  int places = leadingPlaces(level);
  double whole = std::nearbyint(level * kTens[places]);
  while (places > 0 && std::fmod(whole, 10) == 0) {
    whole /= 10;
    --places;
  }
  return places;
}

// A load as the grid shows it, two decimals: the group reduction works on it.
double shown2(double v) { return RoundedDecimal(v, 2); }

// A positive number as m·2^e: products and quotients of doubles whose
// intermediate steps leave a double's range while the result does not. Where
// a double's steps stay in range the result is the same to the last bit.
struct Wide {
  double m = 0;
  int e = 0;
};
Wide wide(double v) {
  Wide w;
  w.m = std::frexp(v, &w.e);
  return w;
}
Wide operator*(Wide a, Wide b) {
  Wide w = wide(a.m * b.m);
  w.e += a.e + b.e;
  return w;
}
Wide operator/(Wide a, Wide b) {
  Wide w = wide(a.m / b.m);
  w.e += a.e - b.e;
  return w;
}
Wide operator+(Wide a, Wide b) {
  if (a.e < b.e) std::swap(a, b);
  Wide w = wide(a.m + std::ldexp(b.m, b.e - a.e));
  w.e += a.e;
  return w;
}
double value(Wide w) { return std::ldexp(w.m, w.e); }

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

QString layerMessage(const QString& n, const char16_t* what) {
  return QStringLiteral("第") + n + QString::fromUtf16(what);
}

// The order of two typed numbers, on their decimals: their doubles' where
// both are their doubles' shortest, as most are.
inline int Order(const TypedNumber& a, const TypedNumber& b) {
  if (!a.apart() && !b.apart()) return (a.value() > b.value()) - (a.value() < b.value());
  return TypedOrder(a, b);
}
// Levels of a run where no number is apart: their doubles decide.
inline int Order(double a, double b) { return (a > b) - (a < b); }
template <class Level>
inline bool Above(const Level& a, const Level& b) {
  return Order(a, b) > 0;
}
template <class Level>
inline bool Same(const Level& a, const Level& b) {
  return Order(a, b) == 0;
}
template <class Level>
inline const Level& Higher(const Level& a, const Level& b) {
  return Above(b, a) ? b : a;
}
template <class Level>
inline const Level& Lower(const Level& a, const Level& b) {
  return Above(a, b) ? b : a;
}

// A typed number as a run of `Level`s holds it.
template <class Level>
inline Level LevelOf(const TypedNumber& x) {
  if constexpr (std::is_same_v<Level, double>) {
    return x.value();
  } else {
    return x;
  }
}

// Whether some number the run orders or bounds is typed with digits its
// double loses: else every order is its doubles' and the run goes on them.
bool AnyApart(const FrictionNumbers& n) {
  bool apart = n.d.apart() | n.c.apart() | n.eg.apart() | n.ep.apart() | n.ew.apart();
  if (n.ratio) apart |= n.ratio->apart();
  if (n.group) apart |= n.group->sax.value.apart() | n.group->say.value.apart();
  for (const LayerNumbers& v : n.layers) apart |= v.bottom.apart() | v.gamma.apart() | v.xi.apart() | v.buoyant.apart();
  return apart;
}

// Steps 1 to 6 on numbers. With `full` the rows, texts, warnings and
// failures are written there; without it only the totals are worked out,
// with the same arithmetic, for sweeps. `Level` is TypedNumber, or double
// where no number is apart (AnyApart) and no rows are written.
template <class Level>
bool run(const FrictionNumbers& n, const FrictionInput* textsIn, FrictionOutcome* fullIn, FrictionTotals& t,
         FrictionWorkspace& scratch) {
  constexpr bool kTyped = std::is_same_v<Level, TypedNumber>;
  static_assert(kTyped || std::is_same_v<Level, double>);
  // Known to be none on doubles: what only rows need is left out there.
  const FrictionInput* const texts = kTyped ? textsIn : nullptr;
  FrictionOutcome* const full = kTyped ? fullIn : nullptr;
  using Piece = PieceAt<Level>;
  std::vector<Piece>& pieces = scratch.piecesOf<Level>();
  std::vector<StressStep>& steps = scratch.steps;
  std::vector<double>& weights = scratch.weights;  // γ' of the rows so far
  FrictionResult* r = full ? &full->result : nullptr;
  auto number = [&](int layer) { return texts ? texts->layers[layer].number : QString::number(layer + 1); };
  auto label = [&](const Piece& pc) {
    return pc.k == 0 ? number(pc.layer) : number(pc.layer) + QStringLiteral("-%1").arg(pc.k);
  };
  auto fail = [&](Field field, int layer, int column, const QString& message) {
    if (full) full->failure = Failure{field, layer, column, int(r->rows.size()), message};
    return false;
  };
  auto warn = [&](const QString& message) {
    if (full) full->warnings << message;
  };

  // Step 1: the pile and its perimeter.
  Level d = LevelOf<Level>(n.d), c = LevelOf<Level>(n.c);
  double mu = 0;
  bool swapped = false;
  if (n.section == Section::Rectangle) {
    if (!(d > 0)) return full && fail(Field::D, -1, -1, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(c > 0)) return full && fail(Field::C, -1, -1, QStringLiteral("矩形短边尺寸数据有错"));
    // The sides' order as typed: 999.99999999999999 is the shorter beside 1000.
    if (Order(c, d) >= 0) {
      std::swap(d, c);
      swapped = true;
    }
    mu = PilePerimeter(n.section, d, c);
  } else {
    if (!(d > 0)) return full && fail(Field::D, -1, -1, QStringLiteral("桩身直径数据有错"));
    if (n.section == Section::Ellipse && !(c > 0)) {
      return full && fail(Field::C, -1, -1, QStringLiteral("椭圆直段长度数据有错"));
    }
    // A round pile has no straight part, whatever the disabled field holds.
    if (n.section == Section::Round) c = Level(0);
    mu = PilePerimeter(n.section, d, c);
  }
  if (!std::isfinite(mu)) return full && fail(Field::NotFinite, -1, -1, QString());
  t.mu = mu;
  if (r) {
    r->d = d;
    r->c = c;
    r->swapped = swapped;
    r->square = n.section == Section::Rectangle && Same(d, c);
    r->mu = mu;
  }

  // A pile in a group: the spacings, sax then say, each above d.
  double sax = 0, say = 0;
  if (n.group) {
    struct Check {
      const Spacing& typed;
      Field field;
      const char16_t* bad;
      const char16_t* unreasonable;
      double* value;
    };
    const Check checks[] = {
        {n.group->sax, Field::Sax, u"桩纵向中心距数据有错", u"桩纵向中心距数据不合理", &sax},
        {n.group->say, Field::Say, u"桩横向中心距数据有错", u"桩横向中心距数据不合理", &say},
    };
    for (int i = 0; i < 2; ++i) {
      const Check& c = checks[i];
      const double v = c.typed.perD ? scratch.spacingTimesD(i, c.typed.value, d) : c.typed.value.value();
      if (!(c.typed.value >= 0)) return full && fail(c.field, -1, -1, QString::fromUtf16(c.bad));
      if (!std::isfinite(v)) return full && fail(Field::NotFinite, -1, -1, QString());
      // Above d as typed: a factor above 1, or a length above d's decimal.
      const bool above = c.typed.perD ? TypedCompare(c.typed.value, 1) > 0 : Above(LevelOf<Level>(c.typed.value), d);
      if (!above) return full && fail(c.field, -1, -1, QString::fromUtf16(c.unreasonable));
      *c.value = v;
    }
  }

  // Step 2: levels, the neutral point from the bearing stratum, load.
  double p = n.p;
  const Level eg = LevelOf<Level>(n.eg), ep = LevelOf<Level>(n.ep), ew = LevelOf<Level>(n.ew);
  const bool stratum = n.ratio.has_value();
  Level en = 0;
  if (stratum) {
    const TypedNumber& ratio = *n.ratio;
    if (std::isnan(ratio.value()) || TypedCompare(ratio, 0) < 0 || TypedCompare(ratio, 1) > 0) {
      return full && fail(Field::Ratio, -1, -1, QStringLiteral("中性点深度比有错"));
    }
    const Level& es = Lower(eg, ep);
    // A point at either end of the soft layer is that level as typed.
    const Level bottom = n.layers.empty() ? es : LevelOf<Level>(n.layers.back().bottom);
    en = n.layers.empty() || TypedCompare(ratio, 0) == 0 ? es
         : TypedCompare(ratio, 1) == 0 && Above(es, bottom) ? bottom
                                                             : Level(scratch.neutralPoint(es, bottom, ratio));
  }
  const int pileState = Order(eg, ep) > 0 ? 0 : Order(eg, ep) < 0 ? 3 : 1;
  int s = pileState;
  int w = 0;
  if (n.water) {
    w = Order(eg, ew) > 0 ? 0 : Order(eg, ew) < 0 ? 3 : 1;
    if (w == 3) warn(QStringLiteral("请注意地下水位高于地面标高"));
  }
  if (p < 0) {
    p = 0;
    if (full) full->loadClamped = true;
    warn(QStringLiteral("地面大面积荷载p<0,取0计算"));
  }
  if (r) {
    r->p = p;
    r->eg = eg;
    r->ep = ep;
    r->ew = n.water ? double(ew) : 0.0;
    // Rows a refusal leaves are written as this kind of run writes them.
    r->stratum = stratum;
    r->ratio = stratum ? n.ratio->value() : 0.0;
    r->en = en;
  }

  // Step 3: the layer table as a whole.
  const int m = int(n.layers.size());
  for (int i = 0; i < m; ++i) {
    const LayerNumbers& v = n.layers[i];
    if (Above(LevelOf<Level>(v.bottom), eg)) {
      return full && fail(Field::Layer, i, kLayerBottom,
                          layerMessage(number(i), i == 0 ? u"层层底标高高于地面标高" : u"层层底标高高于上一层底标高"));
    }
    if (!full) continue;
    const QString ni = number(i);
    if (v.gamma < 0) warn(layerMessage(ni, u"层土重度小于0,取0计算"));
    if (n.water) {
      TypedNumber buoyant = v.buoyant;
      if (buoyant < 0) {
        warn(layerMessage(ni, u"层土浮重度小于0,取0计算"));
        buoyant = 0;
      }
      if (Above(buoyant, v.gamma)) warn(layerMessage(ni, u"层土浮重度大于重度，取重度数据计算"));
    }
    if (TypedCompare(v.xi, 1) > 0) warn(QStringLiteral("请注意第") + ni + QStringLiteral("层土负摩阻力系数的合理性"));
    if (v.xi < 0) warn(layerMessage(ni, u"层土负摩阻力系数小于0,取0计算"));
    if (v.qsik < 0) warn(layerMessage(ni, u"层土侧阻力值小于0,取0计算"));
  }

  // Step 4: cut the layers at the pile top and the water table (and, from the
  // bearing stratum, at the neutral point).
  // At most four pieces a layer: three cuts and its bottom.
  if (pieces.size() < std::size_t(4 * m)) pieces.resize(std::size_t(4 * m));
  int pieceCount = 0;
  auto put = [&](int layer, int k, const Level& bottom, bool cut) { pieces[std::size_t(pieceCount++)] = {layer, k, bottom, cut}; };
  if (stratum) {
    std::array<Level, 3> points{};
    int count = 0;
    if (Above(eg, ep)) points[count++] = ep;
    if (n.water) points[count++] = Above(eg, ew) ? ew : eg;
    points[count++] = en;
    std::sort(points.begin(), points.begin() + count, [](const Level& a, const Level& b) { return Above(a, b); });
    count = int(std::unique(points.begin(), points.begin() + count,
                            [](const Level& a, const Level& b) { return Same(a, b); }) -
                points.begin());
    Level top = eg;
    for (int i = 0; i < m; ++i) {
      const Level ek = LevelOf<Level>(n.layers[i].bottom);
      int k = 0;
      for (int j = 0; j < count; ++j) {
        if (Above(top, points[j]) && Above(points[j], ek)) put(i, ++k, points[j], true);
      }
      put(i, k == 0 ? 0 : k + 1, ek, false);
      top = ek;
    }
    if (n.water) w = Above(eg, ew) ? 0 : 1;
  }
  for (int i = 0; i < m && !stratum; ++i) {
    const Level ek = LevelOf<Level>(n.layers[i].bottom);
    auto cut1 = [&](const Level& level) {
      put(i, 1, level, true);
      put(i, 2, ek, false);
    };
    if (n.water) {
      if (w == 1) {
        w = 3;
      } else if (w == 0) {
        w = Order(ek, ew) > 0 ? 0 : Order(ek, ew) < 0 ? 2 : 1;
      }
    }
    if (w == 2) {
      w = 3;
      if (s == 1 || s == 3) {
        cut1(ew);
        s = 3;
      } else if (Above(ek, ep)) {
        cut1(ew);
      } else if (Same(ek, ep)) {
        cut1(ew);
        s = 3;
      } else {
        if (Same(ew, ep)) {
          cut1(ep);
        } else {
          put(i, 1, Higher(ew, ep), true);
          put(i, 2, Lower(ew, ep), true);
          put(i, 3, ek, false);
        }
        s = 3;
      }
    } else if (s == 0 && Above(ep, ek)) {
      cut1(ep);
      s = 3;
    } else {
      put(i, 0, ek, false);
      if (s == 1 || (s == 0 && Same(ek, ep))) s = 3;
    }
  }

  // Step 5: the rows.
  if (weights.size() < std::size_t(pieceCount)) weights.resize(std::size_t(pieceCount));
  s = pileState;
  const Level pileTop = Lower(eg, ep);  // above the ground the friction starts at the ground
  // An inner pile of a group feels no soil above the cap bottom (or the ground).
  const bool inner = n.group && n.group->inner;
  const Level firstTop = inner ? pileTop : eg;
  // A row above an inner pile's cap bottom (its top above its bottom) has no
  // soil; the next row starts at the bottom, or at the cap bottom above it.
  auto aboveCapBottom = [inner](const Level& top, const Level& bottom) {
    return inner && Above(bottom, top);
  };
  auto nextTop = [inner, &pileTop](const Level& bottom) -> Level { return inner ? Lower(bottom, pileTop) : bottom; };
  Level previous = firstTop;
  QString previousText;
  if (full) previousText = LevelText(previous);
  // The cut at the neutral point worked out from the ratio is the one level
  // the user did not type (where it meets the pile top or water it is theirs).
  auto cutText = [&](const Level& level, double above, double below) {
    const bool typed = !stratum || !Same(level, en) || Same(level, ep) || (n.water && Same(level, Above(eg, ew) ? ew : eg));
    if (!typed) return WorkedLevelText(level, above, below);
    // A cut at a level typed with digits its double loses names it as typed.
    if constexpr (kTyped) {
      if (level.apart()) {
        if (Same(level, ep)) return AsTypedOr(texts->ep, ep, 3, LevelText(level));
        if (n.water && Same(level, ew)) return AsTypedOr(texts->ew, ew, 3, LevelText(level));
      }
    }
    return LevelText(level);
  };
  double sigma = p;
  double depthSum = 0, liSum = 0, qSum = 0, lniSum = 0, gammaLSum = 0;
  bool lastPile = false;
  const int count = pieceCount;
  for (int k = 0; k < count; ++k) {
    const Piece& piece = pieces[std::size_t(k)];
    const LayerNumbers& v = n.layers[piece.layer];
    const Level& bottom = piece.bottom;
    double dz = previous - bottom;
    double candidate = pileTop - bottom;
    // Whether the pile reaches into the row, and the row lies below the one above, as typed.
    bool reaches = Above(pileTop, bottom);
    QString rowLabel;
    if (full) rowLabel = label(piece);
    bool aboveCap = false;
    if (aboveCapBottom(previous, bottom)) {
      // Above the cap bottom the row adds neither weight nor friction.
      if (!Above(bottom, pileTop)) {
        return full && fail(Field::Layer, piece.layer, kLayerBottom, layerMessage(rowLabel, u"层层底标高高于上一层底标高"));
      }
      dz = 0;
      candidate = 0;
      reaches = false;
      aboveCap = true;
    } else if (Above(bottom, previous)) {
      return full && fail(Field::Layer, piece.layer, kLayerBottom,
                          layerMessage(rowLabel, k == 0 ? u"层层底标高高于地面标高" : u"层层底标高高于上一层底标高"));
    }
    Level gamma = LevelOf<Level>(v.gamma);
    if (gamma < 0) {
      gamma = 0;
      warn(layerMessage(rowLabel, u"层土重度小于0,取0计算"));
    }
    double gammaUsed = gamma;
    bool belowWater = false;
    if (n.water) {
      if (Order(bottom, ew) >= 0) {
        w = 0;
      } else {
        Level buoyant = LevelOf<Level>(v.buoyant);
        if (w == 0 && k > 0) belowWater = true;
        ++w;
        if (buoyant < 0) {
          buoyant = 0;
          warn(layerMessage(rowLabel, u"层土浮重度小于0,取0计算"));
        }
        if (Above(buoyant, gamma)) {
          buoyant = gamma;
          warn(layerMessage(rowLabel, u"层土浮重度大于重度，取重度数据计算"));
        }
        gammaUsed = buoyant;
      }
    }
    double xi = v.xi;
    if (xi < 0) {
      xi = 0;
      warn(layerMessage(rowLabel, u"层土负摩阻力系数小于0,取0计算"));
    } else if (TypedCompare(v.xi, 1) > 0) {
      warn(QStringLiteral("请注意第") + rowLabel + QStringLiteral("层土负摩阻力系数的合理性"));
    }
    double qsik = v.qsik;
    if (qsik < 0) {
      qsik = 0;
      warn(layerMessage(rowLabel, u"层土侧阻力值小于0,取0计算"));
    }

    const double selfStress = gammaUsed * dz;
    const double topStress = sigma;
    const double bottomStress = topStress + selfStress;

    bool pile = false;
    double li = 0, qTop = 0, qBottom = 0, q = 0, lni = 0;
    bool below = false, at = false;
    FrictionCap cap;
    if (reaches) {
      pile = true;
      if (s == 0) s = 2;
      if (s == 1) s = 3;
    } else {
      s = 0;
    }
    if (pile) {
      const bool entering = s != 3;
      if (s == 3) {
        li = dz;
        qTop = xi * topStress;
        qBottom = xi * bottomStress;
      } else {  // s == 2: the pile starts inside this row
        li = candidate;
        const double atTop = topStress + gammaUsed * (dz - li);
        qTop = xi * atTop;
        qBottom = xi * (atTop + gammaUsed * li);
        s = 3;
      }
      // A friction within a hair of qsik: the cap decided on the decimals
      // typed. qTop ≤ qBottom (ξ, γ' and the depths are not negative), so a
      // qBottom under qsik, or a qTop over it, by twice the hair leaves
      // neither near it.
      const double twoHairs = 2e-9 * qsik;
      if (!(qBottom < qsik - twoHairs || qTop > qsik + twoHairs) && (NearCap(qTop, qsik) || NearCap(qBottom, qsik))) {
        // The rows above, each its weight over its depth.
        steps.clear();
        Level top = firstTop;
        for (int j = 0; j < k; ++j) {
          const Level& b = pieces[std::size_t(j)].bottom;
          if (!aboveCapBottom(top, b)) steps.push_back({weights[std::size_t(j)], top, b});
          top = nextTop(b);
        }
        qTop = TypedFriction(xi, p, steps, {gammaUsed, previous, entering ? pileTop : previous});
        qBottom = TypedFriction(xi, p, steps, {gammaUsed, previous, bottom});
      }
      lni = li;
      if (stratum && Above(en, bottom)) {  // below the neutral point: no down-drag
        below = true;
        li = dz;
        lni = 0;
        qTop = qBottom = 0;
      } else if (stratum && Same(bottom, en)) {
        at = true;
      }
      cap = CapFriction({qTop, qBottom, qsik, xi, gammaUsed, li, dz, true});
      // Without friction at either end the line has no shape here.
      if (full && stratum && cap.shape == FrictionShape::Triangle && qTop == 0 && qBottom == 0) {
        cap.shape = FrictionShape::None;
      }
      q = mu * li * cap.mean;
    }
    qSum += q;
    lniSum += lni;
    gammaLSum += gammaUsed * lni;
    lastPile = pile;
    sigma = bottomStress;
    depthSum += dz;
    liSum += li;
    if (!std::isfinite(qSum) || !std::isfinite(sigma) || !std::isfinite((topStress + bottomStress) / 2) ||
        !std::isfinite(qTop) || !std::isfinite(qBottom) || !std::isfinite(depthSum)) {
      return full && fail(Field::NotFinite, -1, -1, QString());
    }
    weights[std::size_t(k)] = gammaUsed;
    previous = nextTop(bottom);
    if (!full) continue;

    ProcessRow row;
    row.layer = piece.layer;
    row.label = rowLabel;
    // A cut lies between the row's top and the next level cut or typed below it.
    row.bottomText = piece.cut ? cutText(bottom, bottom + dz, pieces[std::size_t(k) + 1].bottom)
                               : texts->layers[piece.layer].bottom;
    // A row above an inner pile's cap bottom starts where it ends.
    row.topText = aboveCap ? row.bottomText : previousText;
    previousText = inner && Above(bottom, pileTop) ? previousText : row.bottomText;
    row.bottom = bottom;
    row.gamma = gamma;
    row.xi = xi;
    row.qsik = qsik;
    row.mu = mu;
    row.dz = dz;
    row.gammaUsed = gammaUsed;
    row.selfStress = selfStress;
    row.topStress = topStress;
    row.bottomStress = bottomStress;
    row.meanStress = (topStress + bottomStress) / 2;
    row.pile = pile;
    row.noPile = !pile;
    row.belowWater = belowWater;
    if (stratum) {
      row.marker = !pile ? 0 : below ? 3 : at ? 2 : 1;
      row.lni = lni;
      row.lniSum = lniSum;
      row.atNeutral = at;
      row.belowNeutral = below;
      if (pile && lniSum > 0) row.runningMean = qSum / (mu * lniSum);
      row.gammaLSum = gammaLSum;
      if (pile && lniSum > 0) row.runningGammaM = gammaLSum / lniSum;
    } else {
      row.marker = k == count - 1 ? 2 : pile ? 1 : 0;
      row.lni = li;
      row.lniSum = liSum;
    }
    row.li = li;
    row.qTop = qTop;
    row.qBottom = qBottom;
    row.cap = cap;
    row.q = q;
    row.qSum = pile ? qSum : 0.0;
    row.depthSum = depthSum;
    row.liSum = liSum;
    if (full->result.rows.capacity() == 0) full->result.rows.reserve(count);
    if (texts->axialPoints) {
      const double top = bottom + dz;
      const double above = qSum - q;
      const bool ramp = cap.shape == FrictionShape::TriangleThenRectangle ||
                        cap.shape == FrictionShape::TrapezoidThenRectangle;
      const double yp = cap.maxPosition;
      for (int j = 0; j <= 10; ++j) {
        const double z = j * dz / 10;
        row.levels[j] = top - z;
        if (row.marker == 0 || row.marker == 3) continue;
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
        row.loads[j] = above + mu * z * mean;
      }
      row.loads[10] = row.marker == 3 ? 0.0 : row.qSum;
    }
    r->rows << row;
  }

  // Step 6.
  t.ln = stratum ? *n.ratio * liSum : liSum;
  if (t.ln > 0) {
    t.qsn = qSum / (t.ln * mu);
  } else {
    t.ln = 0;
    t.qsn = 0;
  }
  if (!std::isfinite(t.qsn)) return full && fail(Field::NotFinite, -1, -1, QString());
  t.qgn = qSum;
  // Formula 5.4.4-4 in mm, kPa and kN/m3; without friction length or weight
  // γm has no value and the pile keeps its whole down-drag.
  double gammaM = kNone, etaS = kNone, eta = 1;
  // With a large qsn (or spacings, or a tiny d) the steps of ηns leave a
  // double's range while ηn·ΣQgin stays an ordinary load: then ηns is kept wide.
  bool widened = false;
  Wide etaWide;
  auto reduce = [&](double v) { return widened ? value(etaWide * wide(v)) : eta * v; };
  if (n.group) {
    if (lniSum > 0 && gammaLSum > 0) {
      gammaM = gammaLSum / lniSum;
      const double side = std::numbers::pi * d, term = 1000 * t.qsn / gammaM + d / 4;
      const double above = sax * say, below = side * term;
      if (std::isnormal(side) && std::isfinite(term) && std::isnormal(above) && std::isnormal(below)) {
        etaS = above / below;
      }
      if (!std::isnormal(etaS)) {
        widened = true;
        etaWide = wide(sax) * wide(say) /
                  (wide(std::numbers::pi) * wide(d) * (wide(1000) * wide(t.qsn) / wide(gammaM) + wide(d / 4)));
        etaS = value(etaWide);
      }
      // An ηns beyond a double is shown: not to be passed off as none.
      if (!std::isfinite(etaS)) return full && fail(Field::NotFinite, -1, -1, QString());
    }
    if (etaS < 1) eta = etaS;
    if (eta < 1) t.qgn = reduce(shown2(qSum));
    t.gammaM = gammaM;
    t.etaS = etaS;
    t.eta = eta;
    t.lastMean = !lastPile ? 0.0 : lniSum > 0 ? qSum / (mu * lniSum) : kNone;
  }
  if (r) {
    r->ln = t.ln;
    r->qsn = t.qsn;
    r->qgn = t.qgn;
    r->stratum = stratum;
    r->ratio = stratum ? n.ratio->value() : 0.0;
    r->l0 = liSum;
    r->en = en;
    for (ProcessRow& row : r->rows) row.share = LayerShare(row.q, qSum);
    if (n.group) {
      GroupEffect g;
      g.sax = sax;
      g.say = say;
      g.inner = inner;
      if (!std::isnan(gammaM)) g.gammaM = gammaM;
      if (!std::isnan(etaS)) g.etaS = etaS;
      g.eta = eta;
      g.qgnBefore = qSum;
      g.reduced = eta < 1;
      // The loads as shown, times ηn; the shares and means stay unreduced.
      if (g.reduced) {
        for (ProcessRow& row : r->rows) {
          const double shownSum = shown2(row.qSum);
          row.q = reduce(shown2(row.q));
          row.qSum = reduce(shownSum);
          for (int k = 0; k < 10; ++k) row.loads[std::size_t(k)] = reduce(row.loads[std::size_t(k)]);
          row.loads[10] = row.marker == 1 || row.marker == 2 ? reduce(shownSum) : 0.0;
        }
      }
      r->group = g;
    }
  }
  return true;
}

}  // namespace

namespace {

// A typed number with the decimals it holds, three at least.
QString typedText(double v) {
  const int places = levelPlaces(v);
  if (places < 0) return FormatFixed(v, 12, 3);
  const int decimals = std::max(3, places);
  return FormatFixed(v, decimals + 17, decimals);
}

}  // namespace

QString LevelText(double level) { return typedText(level); }

QString WorkedLevelText(double level) { return FormatFixed(level, 10, 3); }

QString WorkedLevelText(double level, double above, double below) {
  // Within a hair of a neighbour counts as at it: the levels are sums of typed ones.
  const double hair = 1e-12 * std::max({1.0, std::fabs(above), std::fabs(below)});
  auto at = [hair](double a, double b) { return std::fabs(a - b) <= hair; };
  for (int places = 3; places <= 12; ++places) {
    const double rounded = RoundedDecimal(level, places);
    const bool inOrder = rounded <= above + hair && rounded >= below - hair;
    // A text that reads as a neighbour the level is not at would name that neighbour.
    const bool apart = (at(level, above) || !at(rounded, above)) && (at(level, below) || !at(rounded, below));
    if (inOrder && apart) return FormatFixed(level, places + 7, places);
  }
  return typedText(level);
}

QString RatioText(double ratio) { return typedText(ratio); }

QString NeutralPointText(const FrictionResult& r) {
  if (!r.stratum) return r.rows.isEmpty() ? QString() : r.rows.last().bottomText;
  for (const ProcessRow& row : r.rows) {
    if (row.bottom == r.en) return row.bottomText;
  }
  // The point at the top of the pile-side soil ends no row.
  for (double typed : {r.eg, r.ep}) {
    if (r.en == typed) return LevelText(typed);
  }
  return WorkedLevelText(r.en);
}

double PilePerimeter(Section section, double d, double c) {
  if (section == Section::Rectangle) return 2 * (d + c) / 1000;
  return (std::numbers::pi * d + 2 * c) / 1000;
}

QString SectionKindText(Section section, double a, double b) { return SectionKindText(section, a == b); }

QString SectionKindText(Section section, bool square) {
  switch (section) {
    case Section::Round: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  return QString();
}

TypedNumber ReadRatio(const QString& text) {
  const std::optional<double> v = ReadLocaleNumber(text);
  return v ? TypedNumber::Written(*v, text) : TypedNumber(kNone);
}

std::optional<TypedNumber> ReadLayerNumber(const QString& text) {
  const std::optional<double> v = ReadLayerCell(text);
  if (!v) return std::nullopt;
  return TypedNumber::Written(*v, text);
}

Spacing ReadSpacing(const QString& text) {
  // "3.0d": the factor before the first "d"; anything after it is ignored.
  const qsizetype at = text.indexOf(QLatin1Char('d'));
  const QString number = at < 0 ? text : text.left(at);
  const std::optional<double> v = ReadLocaleNumber(number);
  if (!v) return {kNone, at >= 0};
  return {TypedNumber::Written(*v, number), at >= 0};
}

FrictionOutcome ComputeFriction(const FrictionInput& in) {
  FrictionOutcome out;
  FrictionNumbers n;
  if (in.group) n.group = GroupNumbers{ReadSpacing(in.group->sax), ReadSpacing(in.group->say), in.group->inner};
  n.section = in.section;
  n.d = TypedNumber::Read(in.d);
  n.c = TypedNumber::Read(in.c);
  n.p = ReadLenient(in.p);
  n.eg = TypedNumber::Read(in.eg);
  n.ep = TypedNumber::Read(in.ep);
  n.water = in.water;
  n.ew = in.water ? TypedNumber::Read(in.ew) : TypedNumber(0);
  // An unreadable ratio fails its range check.
  if (in.ratio) n.ratio = ReadRatio(*in.ratio);
  // An empty or other text in a layer cell names its layer and column.
  for (int i = 0; i < in.layers.size(); ++i) {
    const LayerCells& cells = in.layers[i];
    struct Cell {
      const QString& text;
      int column;
      const char16_t* what;
      TypedNumber* value;
    };
    TypedNumber qsik;
    LayerNumbers v;
    const Cell list[] = {{cells.bottom, kLayerBottom, u"层层底标高数据有错", &v.bottom},
                         {cells.gamma, kLayerGamma, u"层土重度数据有错", &v.gamma},
                         {cells.xi, kLayerXi, u"层土负摩阻力系数数据有错", &v.xi},
                         {cells.qsik, kLayerQsik, u"层土侧阻力数据有错", &qsik},
                         {cells.buoyant, kLayerBuoyant, u"层土浮重度数据有错", &v.buoyant}};
    for (const Cell& cell : list) {
      if (cell.column == kLayerBuoyant && !in.water) break;
      const auto value = ReadLayerCell(cell.text);
      if (!value) {
        // The pile's own checks come first.
        FrictionTotals t;
        FrictionWorkspace scratch;
        FrictionNumbers pileOnly = n;
        pileOnly.layers.clear();
        run<TypedNumber>(pileOnly, &in, &out, t, scratch);
        if (out.failure) return out;
        out = FrictionOutcome{};
        out.failure = Failure{Field::Layer, i, cell.column, 0, layerMessage(cells.number, cell.what)};
        return out;
      }
      *cell.value = TypedNumber::Written(*value, cell.text);
    }
    v.qsik = qsik;
    n.layers.push_back(v);
  }
  FrictionTotals t;
  FrictionWorkspace scratch;
  run<TypedNumber>(n, &in, &out, t, scratch);
  return out;
}

double FrictionWorkspace::neutralPoint(double es, double bottom, double ratio) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  if (bits(es) == bits(pointEs_) && bits(bottom) == bits(pointBottom_) && bits(ratio) == bits(pointRatio_)) {
    return point_;
  }
  // On the decimals typed: a point that falls on a typed level is that level.
  double l0 = TypedDifference(es, bottom);
  if (!(l0 > 0)) l0 = 0;
  // At either end of the soft layer the point is that level itself (a ratio
  // of 1 takes l0 whole: 1·l0 is l0).
  const double ln = ratio == 1 ? l0 : TypedProduct(ratio, l0);
  pointEs_ = es;
  pointBottom_ = bottom;
  pointRatio_ = ratio;
  point_ = ln == 0 ? es : ratio == 1 ? bottom : TypedDifference(es, ln);
  return point_;
}

FrictionTotals ComputeFrictionTotals(const FrictionNumbers& n, FrictionWorkspace& scratch) {
  FrictionTotals t;
  t.ok = AnyApart(n) ? run<TypedNumber>(n, nullptr, nullptr, t, scratch) : run<double>(n, nullptr, nullptr, t, scratch);
  return t;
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
  c[18] = f3(row.lniSum);
  c[35] = f3(row.lniSum);
  if (!row.pile) {
    c[15] = QStringLiteral("0.000");
    for (int k = 17; k <= 25; ++k) c[k] = dash;
    c[27] = QStringLiteral("0.00");
    c[28] = QStringLiteral("0.00");
    if (r.stratum) {
      c[26] = QStringLiteral("0.00");
      c[28] = dash;
    }
    // No shape above the pile: the stratum's grid leaves the cell empty.
    c[31] = r.stratum ? QString() : dash;
    c[34] = QStringLiteral("0");
  } else {
    c[15] = f3(row.li);
    c[17] = f3(row.lni);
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
    if (r.stratum) {
      c[26] = row.runningMean ? f2(*row.runningMean) : dash;
      if (row.belowNeutral) {
        c[17] = dash;
        c[18] = dash;
        c[24] = QStringLiteral("0.00");
      }
    }
  }
  if (!r.stratum && index == r.rows.size() - 1) c[26] = f2(r.qsn);
  if (r.qgn == 0) {
    c[29] = dash;
    c[30] = QStringLiteral("0");
  } else {
    c[29] = FormatFixed(row.share, 7, 2) + QLatin1Char('%');
    c[30] = ShortestNumberText(row.share);
  }
  QStringList remarks;
  if (row.belowNeutral && row.cap.shape == FrictionShape::None) remarks << QStringLiteral("中性点之下");
  if (row.atNeutral) remarks << QStringLiteral("中性点");
  if (row.belowWater) remarks << QStringLiteral("水位之下");
  if (row.noPile) remarks << QStringLiteral("本层无桩");
  if (row.pile && row.cap.turns) remarks << QStringLiteral("负摩阻力转折");
  c[32] = remarks.join(QLatin1Char(','));
  c[33] = QString::number(row.marker);
  for (int k = 0; k <= 10; ++k) {
    // The row's ends are its levels; the points between are worked out, but
    // in a row of no thickness they are its bottom.
    c[36 + 2 * k] = k == 0                    ? row.topText
                    : k == 10 || row.dz == 0 ? row.bottomText
                                             : WorkedLevelText(row.levels[k], row.levels[0], row.levels[10]);
    if (k < 10) {
      c[37 + 2 * k] = row.marker == 0 || row.marker == 3 ? QStringLiteral("0.00") : ShortestNumberText(row.loads[k]);
    }
  }
  c[57] = row.marker == 0 || row.marker == 3 ? QStringLiteral("0.00") : c[28];
  return c;
}

QStringList GroupProcessGridHeaders() {
  QStringList h = ProcessGridHeaders();
  h[16] = QStringLiteral("累计土厚");
  h[18] = QStringLiteral("∑lni(m)");
  h[32] = QStringLiteral("备注");
  h << QStringLiteral("加权qsin") << QStringLiteral("加权γm") << QStringLiteral("计算ηn") << QStringLiteral("ηn");
  return h;
}

QStringList GroupProcessRowTexts(const FrictionResult& r, const QList<LayerCells>& layers, int index) {
  QStringList c = ProcessRowTexts(r, layers, index);
  c.resize(kGroupProcessColumns);
  const ProcessRow& row = r.rows[index];
  const QString dash = QStringLiteral("-  ");
  if (!row.pile) c[31].clear();
  // Below the neutral point the first row has no length above it to carry.
  if (index == 0 && row.belowNeutral) c[35].clear();
  const bool reduced = r.group && r.group->reduced;
  if (reduced) {
    const bool loaded = row.marker == 1 || row.marker == 2;
    for (int k = 0; k <= 10; ++k) {
      c[37 + 2 * k] = loaded ? ShortestNumberText(row.loads[std::size_t(k)]) : QStringLiteral("0");
    }
  }
  if (row.pile) {
    c[58] = FormatFixed(row.gammaLSum, 10, 2);
    c[59] = row.runningGammaM ? FormatFixed(*row.runningGammaM, 10, 2) : dash;
  }
  if (index == r.rows.size() - 1 && r.group) {
    c[60] = r.group->etaS ? FormatFixed(*r.group->etaS, 10, 3) : dash;
    c[61] = FormatFixed(r.group->eta, 10, 3);
  }
  return c;
}

}  // namespace korvane::friction
