#include "friction/chart_painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <optional>

#include "calc/common/number_text.h"

namespace korvane::friction {

namespace {

const QColor kBlack(0xFF000000u), kBlue(0xFF0000FFu), kGrey(0xFF808080u), kBrown(0xFFA52A2Au), kRed(0xFFFF0000u),
    kFuchsia(0xFFFF00FFu), kWhite(0xFFFFFFFFu), kGreen(0xFF008000u);

void font(QPainter& p, double size) {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(std::max(1, int(std::lround(size))));
  p.setFont(f);
}
void pen(QPainter& p, const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pn(c, width, style, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(pn);
}
void line(QPainter& p, double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
enum class Align { Left, Centre, Right };
void text(QPainter& p, double left, double top, double right, double bottom, const QString& s, Align a,
          const QColor& c) {
  p.setPen(c);
  const int h = a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
  // A label wider than its box runs past it: clipped, "-15.000" would lose its sign.
  p.drawText(QRectF(QPointF(left, top), QPointF(right, bottom)),
             h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, s);
}
void box(QPainter& p, double x1, double y1, double x2, double y2, const QColor& outline, double width,
         const QColor& fill) {
  const QRectF r(QPointF(x1, y1), QPointF(x2, y2));
  pen(p, outline, width);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.normalized());
  p.fillRect(r.normalized(), fill);
}
QString fixed(double v, int decimals) { return FormatFixed(v, 10, decimals); }
// A horizontal line from x1 to x2, left open where it would cross one of `keepClear`.
void lineAround(QPainter& p, double x1, double x2, double y, QList<QRectF> keepClear) {
  std::sort(keepClear.begin(), keepClear.end(), [](const QRectF& a, const QRectF& c) { return a.left() < c.left(); });
  double x = x1;
  for (const QRectF& r : keepClear) {
    if (y < r.top() || y > r.bottom() || r.right() <= x || r.left() >= x2) continue;
    if (r.left() > x) line(p, x, y, r.left(), y);
    x = r.right();
  }
  if (x < x2) line(p, x, y, x2, y);
}

// Boxes stacked in one column: each wants its top at `top`.
struct Span {
  double top, height;
};
// Moves the spans, in their order, the least needed so that none overlaps
// the next and all lie within lo … hi; spans that cannot fit shrink
// together. Returns the shrink factor (1: kept their heights).
double Spread(QList<Span>& spans, double lo, double hi) {
  double total = 0;
  for (const Span& s : spans) total += s.height;
  const double factor = total > hi - lo && total > 0 ? std::max(0.0, hi - lo) / total : 1;
  for (Span& s : spans) {
    const double mid = s.top + s.height / 2;
    s.height *= factor;
    s.top = mid - s.height / 2;
  }
  double floor = lo;
  for (Span& s : spans) {
    s.top = std::max(s.top, floor);
    floor = s.top + s.height;
  }
  double ceiling = hi;
  for (int i = int(spans.size()) - 1; i >= 0; --i) {
    spans[i].top = std::min(spans[i].top, ceiling - spans[i].height);
    ceiling = spans[i].top;
  }
  return factor;
}

// A text further than this from its place gets a leader; the lane the
// leaders of the level texts take between the texts and the pile.
constexpr double kAway = 6, kLane = 8;

// The frame every chart shares.
struct Frame {
  const ChartData& d;
  const ChartBox& b;
  double x0, y0, pw, ph, etop, ys, xa, xs = 0;
  bool scaled = false;  // a largest value above 0: values can be placed

  Frame(const ChartData& data, const ChartBox& box)
      : d(data),
        b(box),
        x0(box.x + box.ml),
        y0(box.y + box.mt),
        pw(box.w - box.ml - box.mr),
        ph(box.h - box.mt - box.mb),
        etop(std::max({data.eg, data.ep, data.water ? data.ew : data.eg})),
        ys(ph / (etop - data.eb + 3)),
        xa(x0 + 10) {
    if (!std::isfinite(ys)) ys = 0;  // a zero depth range places every level on one row
  }
  bool stratum() const { return d.neutral == ChartNeutral::FromStratum; }
  double y(double e) const { return y0 + (etop - e) * ys; }
  double X(double v) const { return xa + v * xs; }
  // The largest value of the chart; 0 (or less) leaves the values undrawn.
  void scale(double largest) {
    scaled = largest > 0 && std::isfinite(largest) && std::isfinite(pw);
    xs = scaled ? pw / largest : 0;
  }
  void pile(QPainter& p) const {
    const QRectF r(QPointF(x0, y(d.ep)), QPointF(x0 + 10, y0 + ph));
    pen(p, kBlack, 2);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.normalized());
    p.fillRect(r.normalized(), kGreen);
    fills << r.normalized().adjusted(-1, -1, 1, 1);
  }
  // Texts left of the pile, right-aligned at x0 - 4 about `centre`: drawn
  // with the title, where levels too close to each other make room.
  struct Side {
    QString s;
    double left, centre;
    QColor colour;
    double anchor;  // the level a leader goes to when the text cannot stay at `centre`
  };
  mutable QList<Side> side;
  mutable std::optional<std::pair<double, double>> band;  // top and bottom of a band no text may stand on
  void sideText(double left, double centre, const QString& s, const QColor& c, double anchor = qQNaN()) const {
    side << Side{s, left, centre, c, std::isnan(anchor) ? centre : anchor};
  }
  void level(QPainter&, double e, double at) const { sideText(x0 - 44, at, fixed(e, 3), kBlack); }
  // What the value labels keep clear of: the lines drawn (with their pens'
  // widths), the fills and the texts already standing.
  struct Ink {
    QLineF l;
    double width;
  };
  mutable QList<Ink> ink;
  mutable QList<QRectF> fills, taken;
  void stroke(QPainter& p, double x1, double y1, double x2, double y2) const {
    line(p, x1, y1, x2, y2);
    ink << Ink{QLineF(x1, y1, x2, y2), p.pen().widthF()};
  }
  void bar(QPainter& p, double x1, double y1, double x2, double y2, const QColor& fill) const {
    box(p, x1, y1, x2, y2, kBlack, 2, fill);
    fills << QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-1, -1, 1, 1);
  }
  // A value's label, in the box left … right, top … bottom (left-aligned, or
  // centred), for the value at `point`. The labels are placed together once
  // the figures are drawn (placeValues).
  struct Label {
    QString s;
    QRectF want;
    QPointF point;
    QColor colour;
    int size;
  };
  mutable QList<Label> labels;
  void value(QPainter& p, double left, double top, double right, double bottom, const QString& s, const QColor& c,
             QPointF point, bool centred = false) const {
    const double w = QFontMetricsF(p.font()).horizontalAdvance(s), h = p.font().pixelSize(), mid = (top + bottom) / 2;
    if (centred) left = (left + right - w) / 2;
    labels << Label{s, QRectF(left, mid - h / 2, w, h), point, c, p.font().pixelSize()};
  }
  // Clears a box to white: a label meant for it is not drawn.
  void erase(QPainter& p, const QRectF& r) const {
    p.fillRect(r, kWhite);
    labels.erase(std::remove_if(labels.begin(), labels.end(), [&](const Label& l) { return r.contains(l.want.center()); }),
                 labels.end());
  }
  static bool hits(const QLineF& s, const QRectF& r) {
    if (r.contains(s.p1()) || r.contains(s.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF& e) { return s.intersects(e, nullptr) == QLineF::BoundedIntersection; });
  }
  // Each label stands in its own box where no line, fill or text is there;
  // else at the nearest free place, tied to its value by a leader when that
  // place is away from it. Leaders cross no text either.
  void placeValues(QPainter& p) const {
    const double xmin = std::max(b.x + 1, xa + 1), xmax = b.x + b.w - 1, ymin = top_(),
                 ymax = std::min(titleTop(), b.y + b.h - 1);
    const auto distance = [](const QRectF& r, QPointF at) {
      const double dx = std::max({r.left() - at.x(), 0.0, at.x() - r.right()}),
                   dy = std::max({r.top() - at.y(), 0.0, at.y() - r.bottom()});
      return std::hypot(dx, dy);
    };
    const auto nearest = [](const QRectF& r, QPointF at) {
      return QPointF(std::clamp(at.x(), r.left() - 1, r.right() + 1), std::clamp(at.y(), r.top() - 1, r.bottom() + 1));
    };
    // One trial placement works on its own copies of what is taken.
    QList<QRectF> tk;
    QList<Ink> lk;
    const auto clearOf = [&](const QRectF& r) {
      if (r.left() < xmin || r.right() > xmax || r.top() < ymin || r.bottom() > ymax) return false;
      const QRectF g = r.adjusted(-1, -1, 1, 1);
      if (std::any_of(tk.cbegin(), tk.cend(), [&](const QRectF& t) { return t.intersects(g); })) return false;
      if (std::any_of(fills.cbegin(), fills.cend(), [&](const QRectF& f) { return f.intersects(g); })) return false;
      return std::none_of(lk.cbegin(), lk.cend(), [&](const Ink& i) {
        const double m = i.width / 2;
        return hits(i.l, g.adjusted(-m, -m, m, m));
      });
    };
    // A leader from a label to its value: straight, or with one bend where
    // the straight one would cross a text; none where every way does.
    const auto leaderTo = [&](const QRectF& r, QPointF at) -> std::optional<QList<QLineF>> {
      const auto clear = [&](const QLineF& l) {
        return std::none_of(tk.cbegin(), tk.cend(), [&](const QRectF& t) { return hits(l, t.adjusted(-1, -1, 1, 1)); });
      };
      const QLineF straight(nearest(r, at), at);
      if (clear(straight)) return QList<QLineF>{straight};
      for (const QPointF bend : {QPointF(r.center().x(), at.y()), QPointF(at.x(), r.center().y())}) {
        if (r.adjusted(-1, -1, 1, 1).contains(bend)) continue;
        const QLineF first(nearest(r, bend), bend), second(bend, at);
        if (clear(first) && clear(second)) return QList<QLineF>{first, second};
      }
      return std::nullopt;
    };
    struct Spot {
      Label l;
      QRectF r;
      int size;
      QList<QLineF> leader;
    };
    const auto attempt = [&](const QList<Label>& order, int& misses) {
      tk = taken;
      lk = ink;
      misses = 0;
      QList<Spot> spots;
      for (const Label& l : order) {
        const double away = distance(l.want, l.point) + kAway;
        const auto usable = [&](const QRectF& r) {
          return clearOf(r) && (distance(r, l.point) <= away || leaderTo(r, l.point));
        };
        std::optional<QRectF> at;
        int size = l.size;
        // Where no place is free, the label is written smaller.
        for (double shrink : {1.0, 5.0 / 6, 2.0 / 3, 0.5}) {
          size = std::max(1, int(std::lround(l.size * shrink)));
          const double k = double(size) / l.size;
          const QRectF want(l.want.left(), l.want.center().y() - size / 2.0, l.want.width() * k, size);
          if (usable(want)) at = want;
          // Rings of places around the label's own, nearest first; in a ring
          // the place nearest the value wins.
          constexpr double step = 3;
          const int rings = int(std::max(xmax - xmin, ymax - ymin) / step) + 1;
          for (int n = 1; !at && n <= rings; ++n) {
            double best = 1e300;
            for (int i = -n; i <= n; ++i) {
              for (int j = -n; j <= n; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != n) continue;
                const QRectF r = want.translated(i * step, j * step);
                const double score = std::hypot(i * step, j * step) + distance(r, l.point);
                if (score < best && usable(r)) best = score, at = r;
              }
            }
          }
          if (at) break;
        }
        if (!at) size = l.size, ++misses;
        const QRectF r = at.value_or(l.want);
        QList<QLineF> leader;
        if (distance(r, l.point) > away) leader = leaderTo(r, l.point).value_or(QList<QLineF>{QLineF(nearest(r, l.point), l.point)});
        tk << r;
        for (const QLineF& s : leader) lk << Ink{s, 1};
        spots << Spot{l, r, size, leader};
      }
      return spots;
    };
    // First the labels whose own places are free, then the others from the
    // top down (the upper ones take the room above the chart); where that
    // leaves a label without a place, from the bottom up, or as drawn.
    QList<Label> own, moved;
    tk = taken;
    lk = ink;
    for (const Label& l : labels) (clearOf(l.want) ? own : moved) << l;
    std::stable_sort(moved.begin(), moved.end(), [](const Label& a, const Label& c) { return a.point.y() < c.point.y(); });
    QList<Label> upwards = moved;
    std::reverse(upwards.begin(), upwards.end());
    QList<Spot> spots;
    int fewest = INT_MAX;
    QList<Label> outwards = moved;  // the labels of the furthest values first
    std::stable_sort(outwards.begin(), outwards.end(), [](const Label& a, const Label& c) { return a.point.x() > c.point.x(); });
    for (const QList<Label>& order : {own + moved, own + upwards, own + outwards, labels}) {
      int misses = 0;
      QList<Spot> trial = attempt(order, misses);
      if (misses < fewest) fewest = misses, spots = trial;
      if (misses == 0) break;
    }
    for (const Spot& s : spots) {
      taken << s.r;
      font(p, s.size);
      text(p, s.r.left(), s.r.center().y() - s.size, s.r.right(), s.r.center().y() + s.size, s.l.s, Align::Left,
           s.l.colour);
      pen(p, s.l.colour, 1);
      for (const QLineF& l : s.leader) {
        line(p, l.x1(), l.y1(), l.x2(), l.y2());
        ink << Ink{l, 1};
      }
    }
    labels.clear();
  }
  double top_() const { return std::max(b.y, b.clear); }
  // Texts stay above the title.
  double titleTop() const { return y0 + ph + 40 - 12 / b.k - 1; }
  // Foot of the friction zone: the neutral point, ln below the top of the pile-side soil.
  double neutralY() const {
    if (!stratum() || d.rows.isEmpty()) return y(d.eb);
    return y(d.eb) - (d.rows.last().liSum - d.ln) * ys;
  }
  void pileTop(QPainter& p) const {
    if (d.ep > d.eg) level(p, d.ep, y(d.ep));
  }
  void title(QPainter& p, const QString& name) const {
    placeValues(p);
    QList<int> order(side.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int c) { return side[a].centre < side[c].centre; });
    // The texts of levels above a band (the ground) stay above it, the
    // others below it: none is written on the band.
    QList<Span> above, below;
    for (int i : order) {
      (band && side[i].centre < (band->first + band->second) / 2 ? above : below) << Span{side[i].centre - 6.5, 13};
    }
    double squeeze = 1;
    if (band) {
      if (!above.isEmpty()) squeeze = Spread(above, top_(), band->first);
      if (!below.isEmpty()) squeeze = std::min(squeeze, Spread(below, std::max(top_(), band->second), titleTop()));
    } else {
      squeeze = Spread(below, top_(), titleTop());
    }
    const QList<Span> spans = above + below;
    QList<double> centre(side.size());
    for (int k = 0; k < order.size(); ++k) centre[order[k]] = spans[k].top + spans[k].height / 2;
    // A text moved off its level by more than half its height is tied to the
    // level by a leader. The leaders need a lane beside the pile: all texts
    // then end that much further left, so that the leaders, which keep the
    // texts' order, cross neither a text nor each other.
    const auto away = [&](int i) { return std::abs(centre[i] - side[i].centre) > kAway; };
    bool leaders = false;
    for (int i = 0; i < side.size(); ++i) leaders = leaders || away(i);
    const double end = x0 - 4 - (leaders ? kLane : 0);
    for (int i = 0; i < side.size(); ++i) {
      // Narrower than the margin where it would run into the chart beside.
      QFont f(QStringLiteral("宋体"));
      f.setPixelSize(std::max(1, int(12 * squeeze)));
      const double w = QFontMetricsF(f).horizontalAdvance(side[i].s), room = end - b.x;
      font(p, w > room && w > 0 ? std::floor(f.pixelSize() * room / w) : f.pixelSize());
      text(p, side[i].left - (x0 - 4 - end), centre[i] - 6, end, centre[i] + 6, side[i].s, Align::Right,
           side[i].colour);
      if (away(i)) {
        pen(p, side[i].colour, 1);
        line(p, end + 1, centre[i], x0 - 2, side[i].anchor);
      }
    }
    font(p, 24 / b.k);
    text(p, b.x, y0 + ph + 20, b.x + b.w, y0 + ph + 60, name, Align::Centre, kBlue);
  }
};

// Rows placed by their pile lengths from the neutral point upwards.
struct Placed {
  int row;
  double top, bottom;
};
QList<Placed> placeByLength(const Frame& f, bool (*drawn)(const ChartRow&)) {
  QList<Placed> out;
  double bottom = f.y(f.d.eb);
  for (int i = int(f.d.rows.size()) - 1; i >= 0; --i) {
    const ChartRow& r = f.d.rows[i];
    if (!drawn(r)) continue;
    const double top = bottom - r.li * f.ys;
    out << Placed{i, top, bottom};
    bottom = top;
  }
  return out;
}
bool withPile(const ChartRow& r) { return r.liSum > 0; }
bool withFrictionLength(const ChartRow& r) { return r.lniSum > 0; }

// A value as its cell of `decimals` decimals holds it.
double cell(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}
// The cell reads "0.000".
bool zeroLength(double v) { return cell(v, 3) == 0; }

// Level texts of a drawn row: its bottom, and its top where nothing is drawn above.
void rowLevels(QPainter& p, const Frame& f, const Placed& pl) {
  const ChartRow& r = f.d.rows[pl.row];
  f.level(p, r.bottom, pl.bottom);
  if (pl.row == 0 || zeroLength(f.d.rows[pl.row - 1].liSum)) f.level(p, r.bottom + r.li, pl.top);
}

}  // namespace

void DrawCanshuTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  f.pile(p);
  const double xl = f.xa - b.ml / 2, xr = f.xa + f.pw - 20 + b.mr / 2;
  const double elast = d.layers.isEmpty() ? d.eb : d.layers.last().bottom;
  auto at = [&](double e) { return f.y(d.eb) - (e - elast) * f.ys; };
  const double yg = at(d.eg);
  f.sideText(f.x0 - 84, f.y(d.ep), (d.capBottom ? QStringLiteral("(Ec)") : QStringLiteral("(Ep)")) + fixed(d.ep, 3),
             kBlack);
  if (d.ep > d.eg) {
    box(p, xl, yg, f.x0, yg + 8, kBlack, 1, kBlack);
    box(p, f.xa, yg, xr, yg + 8, kBlack, 1, kBlack);
  } else {
    box(p, xl, yg, xr, yg + 8, kBlack, 1, kBlack);
  }
  f.sideText(f.x0 - 84, yg - 10, QStringLiteral("(Eg)") + fixed(d.eg, 3), kBlack, yg);
  f.band = {yg, yg + 8};  // the ground reaches left of the pile, under the level texts
  if (d.p != 0) {
    pen(p, kBlack, 1);
    line(p, f.xa, yg - 20, xr, yg - 20);
    for (int i = 0; i <= 5; ++i) {
      const double xi = f.xa + i * (xr - f.xa) / 5;
      line(p, xi, yg - 20, xi, yg);
      line(p, xi, yg, xi - 2, yg - 5);
      line(p, xi, yg, xi + 2, yg - 5);
    }
    font(p, 12);
    text(p, f.xa, yg - 38, xr, yg - 24, QStringLiteral("(p)") + fixed(d.p, 2) + QStringLiteral(" kN/m2"),
         Align::Centre, kBlack);
  }
  // The texts right of the pile form one column: each layer's number and
  // legend about its middle, the neutral point or bearing stratum under the
  // last bottom. They stand where the layers put them unless they would run
  // into each other, the ground or the title, or out of the chart; one that
  // has left its layer (or its level) is tied to it by a leader. The layer
  // lines and the water table are drawn around the texts, never through them.
  struct Entry {
    QStringList lines;
    double want;
    int layer;              // -1: the neutral point or the bearing stratum
    double bandTop, bandBottom;  // where the entry may stand without a leader
    double anchor;          // the level its leader goes to
  };
  QList<Entry> column;
  QList<double> bottoms;
  for (int i = 0; i < d.layers.size(); ++i) {
    const ChartLayer& l = d.layers[i];
    const double yb = at(l.bottom);
    const double yt = at(i == 0 ? d.eg : d.layers[i - 1].bottom);
    bottoms << yb;
    f.level(p, l.bottom, yb);
    QStringList lines = {l.name, QStringLiteral("γ  = ") + fixed(l.gamma, 2) + QStringLiteral(" kN/m3")};
    if (d.water) lines << QStringLiteral("γ '= ") + fixed(l.buoyant, 2) + QStringLiteral(" kN/m3");
    lines << QStringLiteral("ξn =  ") + fixed(l.xi, 2) << QStringLiteral("qsk = ") + fixed(l.qsik, 2) + QStringLiteral(" kPa");
    column << Entry{lines, (yt + yb) / 2, i, yt, yb, (yt + yb) / 2};
    if (i == d.layers.size() - 1) {
      // The neutral point on the last bottom, or the stratum in the middle of the 3 m below it.
      if (d.bearingStratum.isEmpty()) {
        column << Entry{{QStringLiteral("中性点")}, yb, -1, yb - kAway, yb + kAway, yb};
      } else {
        const double want = yb + 1.5 * f.ys - 1;
        column << Entry{{d.bearingStratum + QStringLiteral("(持力层)")}, want, -1, yb, f.y0 + f.ph, want};
      }
    }
  }
  // Beside the circles while the widest line fits the chart, else under them,
  // a lane for the leaders kept beside the pile.
  double size = 12, colX = f.xa + 40;
  const double right = b.x + b.w - 2;
  double widest = 0;
  {
    QFont measure(QStringLiteral("宋体"));
    measure.setPixelSize(12);
    const QFontMetricsF fm(measure);
    for (const Entry& c : column) {
      for (const QString& s : c.lines) widest = std::max(widest, fm.horizontalAdvance(s));
    }
  }
  const bool beside = colX + widest <= right;
  if (!beside) {
    colX = f.xa + kLane;
    if (colX + widest > right && widest > 0) size = std::max(6.0, std::floor(12 * (right - colX) / widest));
  }
  const double pitch = 14 * size / 12, circle = beside ? 0 : 26;
  QList<Span> spans;
  for (const Entry& c : column) {
    const double h = c.lines.size() * pitch + (c.layer >= 0 ? circle : 0);
    spans << Span{c.want - h / 2, h};
  }
  const double squeeze = Spread(spans, yg + 8, f.y0 + f.ph + 40 - 12 / b.k - 1);
  const double step = pitch * squeeze, textSize = std::min(size, step - 2), radius = 12 * std::min(1.0, squeeze);
  QFont measure(QStringLiteral("宋体"));
  measure.setPixelSize(std::max(1, int(std::lround(textSize))));
  const QFontMetricsF fm(measure);
  // Where each entry's circle and lines stand, and what lines must go around.
  struct Placed {
    double top, linesTop, cx, cy;
  };
  QList<Placed> placed;
  QList<QRectF> clear;
  for (int e = 0; e < column.size(); ++e) {
    const Entry& c = column[e];
    const double top = spans[e].top;
    Placed pl{top, top + (c.layer >= 0 ? circle * squeeze : 0), 0, 0};
    if (c.layer >= 0) {
      pl.cy = beside ? top + c.lines.size() * step / 2 : top + 13 * squeeze;
      pl.cx = beside ? f.xa + 20 : colX + 12;
      clear << QRectF(pl.cx - radius - 1, pl.cy + 1 - radius - 1, 2 * radius + 2, 2 * radius + 2);
    }
    double y = pl.linesTop;
    for (const QString& s : c.lines) {
      const double w = fm.horizontalAdvance(s);
      if (w > 0) clear << QRectF(colX - 2, y + step / 2 - textSize / 2 - 1, w + 4, textSize + 2);
      y += step;
    }
    placed << pl;
  }
  if (d.water) {
    const double yw = at(d.ew);
    // The sign stands in the middle of the line unless a text is there: then
    // at the nearest free place along it, or, with none, it is left out.
    double xm = (f.xa + xr) / 2;
    auto free = [&](double x) {
      const QRectF sign(x - 11, yw - 9, 22, 18);
      return x - 10 >= f.xa + 2 && x + 10 <= xr &&
             std::none_of(clear.cbegin(), clear.cend(), [&](const QRectF& r) { return r.intersects(sign); });
    };
    QList<double> places = {xm};
    for (const QRectF& r : clear) places << r.right() + 11 << r.left() - 11;
    std::stable_sort(places.begin(), places.end(), [xm](double a, double c) { return std::abs(a - xm) < std::abs(c - xm); });
    const auto found = std::find_if(places.cbegin(), places.cend(), free);
    QList<QRectF> around = clear;
    if (found != places.cend()) {
      xm = *found;
      around << QRectF(xm - 20, yw - 1, 40, 2);
      pen(p, kGreen, 1);
      line(p, xm - 10, yw, xm + 10, yw);
      line(p, xm - 6, yw + 4, xm + 6, yw + 4);
      line(p, xm - 2, yw + 8, xm + 2, yw + 8);
      QPainterPath tri;
      tri.addPolygon(QPolygonF({QPointF(xm, yw), QPointF(xm + 8, yw - 8), QPointF(xm - 8, yw - 8)}));
      tri.closeSubpath();
      p.fillPath(tri, kGreen);
    }
    pen(p, kGreen, 1, Qt::DashLine);
    lineAround(p, f.xa, xr, yw, around);
    f.sideText(f.x0 - 84, yw, QStringLiteral("(Ew)") + fixed(d.ew, 3), kGreen);
  }
  for (double yb : bottoms) {
    pen(p, kGrey, 1);
    lineAround(p, f.xa, xr, yb, clear);
  }
  for (int e = 0; e < column.size(); ++e) {
    const Entry& c = column[e];
    const Placed& pl = placed[e];
    if (c.layer >= 0) {
      font(p, 18 * std::min(1.0, squeeze));
      text(p, pl.cx - 10, pl.cy - 12, pl.cx + 10, pl.cy + 12, d.layers[c.layer].number, Align::Centre, kBlack);
      pen(p, kBlack, 1);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(pl.cx, pl.cy + 1), radius, radius);
      // Out of its own layer: a leader from the circle to the layer's middle,
      // in the lane by the pile, clear of the texts under a circle.
      if (pl.cy < c.bandTop || pl.cy > c.bandBottom) {
        const double edge = pl.cx - radius, lane = std::min(edge, colX - 2);
        line(p, f.xa + 3, c.anchor, lane, pl.cy + 1);
        if (lane < edge) line(p, lane, pl.cy + 1, edge, pl.cy + 1);
      }
    } else {
      const double centre = pl.linesTop + step / 2;
      if (centre < c.bandTop || centre > c.bandBottom) {
        pen(p, kBlack, 1);
        line(p, colX - 6, c.anchor, colX - 2, centre);
      }
    }
    font(p, textSize);
    double y = pl.linesTop;
    for (const QString& s : c.lines) {
      text(p, colX, y, colX + 160, y + step, s, Align::Left, kBlack);
      y += step;
    }
  }
  f.title(p, QStringLiteral("负摩阻力计算参数"));
}

void DrawYingliTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  double most = 0;
  for (const ChartRow& r : d.rows) most = std::max(most, r.bottomStress);
  f.scale(most);
  f.pile(p);
  double bottom = f.y(d.eb), firstTop = bottom;
  for (int i = int(d.rows.size()) - 1; i >= 0; --i) {
    const ChartRow& r = d.rows[i];
    const double top = bottom - r.dz * f.ys;
    if (f.scaled) {
      const double xu = f.X(r.topStress), xd = f.X(r.bottomStress);
      pen(p, kBlue, 2);
      f.stroke(p, xu, top, xd, bottom);
      f.stroke(p, f.xa, top, xu, top);
      f.stroke(p, f.xa, bottom, xd, bottom);
      font(p, 12);
      f.value(p, xu + 2, top - 14, xu + 42, top - 2, CellValueText(r.topStress, 2), kBrown, {xu, top});
      const QString below = i + 1 < d.rows.size() ? fixed(d.rows[i + 1].topStress, 2) : QString();
      if (fixed(r.bottomStress, 2) != below) {
        f.value(p, xd + 2, bottom - 14, xd + 42, bottom - 2, CellValueText(r.bottomStress, 2), kBrown, {xd, bottom});
      }
    }
    // An inner pile of a group labels no level above its cap bottom.
    if (!(d.innerPile && cell(r.bottom, 3) > cell(d.ep, 3))) {
      f.level(p, r.bottom, bottom);
      if (i == 0) f.level(p, r.bottom + r.dz, top);
    }
    firstTop = top;
    bottom = top;
  }
  if (d.ep < d.eg) {
    pen(p, kBlack, 2);
    f.stroke(p, f.xa, firstTop, f.xa, f.y(d.ep));
  } else if (d.ep > d.eg) {
    f.level(p, d.ep, f.y(d.ep));
  }
  f.title(p, QStringLiteral("土竖向有效应力"));
}

void DrawFumozhuliTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  double most = 0;
  for (const ChartRow& r : d.rows) most = std::max(most, r.usedBottom);
  f.scale(most);
  f.pile(p);
  QString below;  // the qsinus text of the row drawn before
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    // The turning depth and the length as their cells hold them: a depth
    // written "0.000" is no turn.
    const double z = cell(r.maxPosition, 3), li = cell(r.li, 3);
    const bool turns = z > 0 && z < li;
    // With the point from the bearing stratum a row without friction is left out.
    const bool outline = turns || !f.stratum() || f.X(r.max) > f.xa;
    if (f.scaled && outline) {
      font(p, 12);
      if (turns) {
        const double yt = pl.bottom - (r.li - z) * f.ys;
        pen(p, kBlue, 2);
        f.stroke(p, f.X(r.max), yt, f.X(r.usedBottom), pl.bottom);
        f.stroke(p, f.xa, pl.bottom, f.X(r.usedBottom), pl.bottom);
        pen(p, kGrey, 1, Qt::DashLine);
        f.stroke(p, f.xa, yt, f.X(r.max), yt);
        f.value(p, f.X(r.max) + 2, yt - 14, f.X(r.max) + 42, yt - 2, CellValueText(r.max, 2), kBrown, {f.X(r.max), yt});
        if (fixed(r.usedBottom, 2) != below) {
          f.value(p, f.X(r.usedBottom) - 20, pl.bottom + 2, f.X(r.usedBottom) + 20, pl.bottom + 14,
                  CellValueText(r.max, 2), kRed, {f.X(r.usedBottom), pl.bottom}, true);
        }
        f.level(p, r.bottom + r.li - z, yt);
        pen(p, kBlue, 2);
        f.stroke(p, f.X(r.usedTop), pl.top, f.X(r.max), yt);
        f.stroke(p, f.xa, pl.top, f.X(r.usedTop), pl.top);
      } else {
        pen(p, kBlue, 2);
        f.stroke(p, f.X(r.usedTop), pl.top, f.X(r.max), pl.bottom);
        f.stroke(p, f.xa, pl.top, f.X(r.usedTop), pl.top);
        f.stroke(p, f.xa, pl.bottom, f.X(r.max), pl.bottom);
        if (fixed(r.usedBottom, 2) != below) {
          font(p, 12);
          f.value(p, f.X(r.max) - 20, pl.bottom + 2, f.X(r.max) + 20, pl.bottom + 14, CellValueText(r.usedBottom, 2),
                  kRed, {f.X(r.max), pl.bottom}, true);
        }
      }
      font(p, 12);
      f.value(p, f.X(r.usedTop) + 2, pl.top - 14, f.X(r.usedTop) + 42, pl.top - 2, CellValueText(r.usedTop, 2),
              kBrown, {f.X(r.usedTop), pl.top});
    }
    if (outline) below = fixed(r.usedTop, 2);
    rowLevels(p, f, pl);
  }
  f.pileTop(p);
  f.title(p, QStringLiteral("桩周负摩阻力"));
}

void DrawPingjunzhiTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  double most = 0;
  int withFriction = 0;
  for (const ChartRow& r : d.rows) {
    most = std::max(most, r.mean);
    if (cell(r.mean, 2) > 0) ++withFriction;
  }
  f.scale(most);
  f.pile(p);
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    const double x = f.X(r.mean);
    if (f.scaled && (!f.stratum() || x > f.xa)) {
      const double ym = (pl.top + pl.bottom) / 2;
      pen(p, kBlue, 2);
      f.stroke(p, x, pl.top, x, pl.bottom);
      f.stroke(p, f.xa, pl.top, x, pl.top);
      f.stroke(p, f.xa, pl.bottom, x, pl.bottom);
      font(p, 12);
      f.value(p, x + 4, ym - 10, x + 44, ym + 10, CellValueText(r.mean, 2), kBrown, {x, ym});
    }
    rowLevels(p, f, pl);
  }
  f.pileTop(p);
  if (f.scaled && !d.rows.isEmpty()) {
    const ChartRow& last = d.rows.last();
    const double yb = f.neutralY(), yt = yb - (f.stratum() ? d.ln : last.liSum) * f.ys, ym = (yt + yb) / 2,
                 x = f.X(d.qsn);
    pen(p, kFuchsia, 2);
    f.stroke(p, x, yt, x, yb);
    f.stroke(p, f.xa, yt, x, yt);
    f.stroke(p, f.xa, yb, x, yb);
    font(p, 18);
    // One row's mean label would repeat qsn beside the zone.
    const bool clear = f.stratum() ? withFriction == 1 : fixed(last.mean, 2) == fixed(d.qsn, 2);
    if (clear) f.erase(p, QRectF(QPointF(x + 4, ym - 10), QPointF(x + 44, ym + 10)));
    f.value(p, x + 4, yt - 12, x + 84, yt + 8, CellValueText(d.qsn, 2), kFuchsia, {x, yt});
  }
  f.title(p, QStringLiteral("负摩阻力平均值"));
}

void DrawXialaHezaiTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  f.scale(d.qgn);
  f.pile(p);
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    if (f.scaled && (!f.stratum() || f.X(r.q) > f.xa)) {
      const double ym = (pl.top + pl.bottom) / 2;
      f.bar(p, f.xa, ym - 8, f.X(r.q), ym + 8, kBlue);
      font(p, 12);
      f.value(p, f.X(r.q) + 4, ym - 10, f.X(r.q) + 200, ym + 10,
              CellValueText(r.q, 2) + QStringLiteral(" [") + r.share + QStringLiteral("]"), kBrown, {f.X(r.q), ym});
    }
    rowLevels(p, f, pl);
  }
  f.pileTop(p);
  if (f.scaled) {
    const double yn = f.neutralY();
    f.bar(p, f.xa, yn, f.X(d.qgn), yn + 15, kFuchsia);
    font(p, 16);
    const QString qgn = QStringLiteral("Qgn=") + CellValueText(d.qgn, 2) + QStringLiteral(" [100%]");
    text(p, f.xa, yn + 20, f.X(d.qgn), yn + 40, qgn, Align::Centre, kFuchsia);
    const double w = QFontMetricsF(p.font()).horizontalAdvance(qgn);
    f.taken << QRectF((f.xa + f.X(d.qgn) - w) / 2, yn + 30 - 8, w, 16);
  }
  f.title(p, QStringLiteral("下拉荷载统计图"));
}

void DrawZhouliTu(QPainter& p, const ChartData& d, const ChartBox& b) {
  Frame f(d, b);
  f.scale(d.qgn);
  f.pile(p);
  for (const Placed& pl : placeByLength(f, withFrictionLength)) {
    const ChartRow& r = d.rows[pl.row];
    if (f.scaled) {
      const double rh = pl.bottom - pl.top;
      auto labelled = [rh](int point) {
        if (rh <= 20) return point == 10;
        if (rh <= 50) return point == 5 || point == 10;
        if (rh <= 100) return point % 2 == 0 && point > 0;
        return point >= 1;
      };
      double at = pl.bottom;
      for (int j = 9; j >= 0; --j) {
        const double yj = at - (r.levels[j] - r.levels[j + 1]) * f.ys;
        if (!(f.X(r.loads[j + 1]) > f.xa)) continue;
        pen(p, kFuchsia, 4);
        f.stroke(p, f.X(r.loads[j]), yj, f.X(r.loads[j + 1]), at);
        if (labelled(j + 1)) {
          pen(p, kBlack, 1, Qt::DashLine);
          f.stroke(p, f.xa, at, f.X(r.loads[j + 1]), at);
          font(p, 12);
          f.value(p, f.X(r.loads[j + 1]) + 8, at - 8, f.X(r.loads[j + 1]) + 84, at + 4, fixed(r.loads[j + 1], 2),
                  kBlue, {f.X(r.loads[j + 1]), at});
        }
        at = yj;
      }
    }
    rowLevels(p, f, pl);
  }
  f.pileTop(p);
  f.title(p, QStringLiteral("负摩阻力作用下的轴力图"));
}

QStringList ChartLayoutNames() {
  return {"负摩阻力计算参数",
          "土竖向有效应力",
          "桩周负摩阻力",
          "负摩阻力平均值",
          "负摩阻力作用下的轴力图",
          "下拉荷载统计图",
          "土竖向应力+负摩阻力（上下排列）",
          "土竖向应力+负摩阻力（左右排列）",
          "负摩阻力+下拉荷载（上下排列）",
          "负摩阻力+下拉荷载（左右排列）",
          "计算参数+土竖向应力（上下排列）",
          "计算参数+土竖向应力（左右排列）",
          "计算参数+负摩阻力（上下排列）",
          "计算参数+负摩阻力（左右排列）",
          "计算参数+土竖向应力+负摩阻力（品字排列）",
          "计算参数+负摩阻力+下拉荷载（品字排列）"};
}

std::pair<int, int> LayoutMarginMaxima(int index) {
  if (index >= 6 && index <= 13) return index % 2 == 0 ? std::pair{200, 150} : std::pair{100, 300};
  if (index == 14 || index == 15) return {100, 150};
  return {200, 300};
}

void PaintChartLayout(QPainter& p, const ChartData& d, int index, double x0, double w, double h, MarginBars& bars) {
  using Painter = void (*)(QPainter&, const ChartData&, const ChartBox&);
  const Painter singles[] = {DrawCanshuTu, DrawYingliTu, DrawFumozhuliTu, DrawPingjunzhiTu, DrawZhouliTu,
                             DrawXialaHezaiTu};
  struct Pair {
    Painter first, second;
  };
  // 6 … 13: pairs, stacked on even indexes and side by side on odd ones.
  const Pair pairs[] = {{DrawYingliTu, DrawFumozhuliTu}, {DrawFumozhuliTu, DrawZhouliTu},
                        {DrawCanshuTu, DrawYingliTu},    {DrawCanshuTu, DrawFumozhuliTu}};
  if (index < 0 || index >= kChartLayouts) return;
  // The upper chart's title stands 20 to 60 below its plot area, which ends S/2 above the middle.
  auto titleBottom = [h](double s) { return h / 2 - s / 2 + 52; };
  p.fillRect(QRectF(x0, 0, w, h), kWhite);
  if (index >= 0 && index <= 5) {
    const auto [z, s] = bars.limit(200, 300);
    singles[index](p, d, {x0, 0, w, h, z, z, s, s, 1});
  } else if (index >= 6 && index <= 13) {
    const Pair& pair = pairs[(index - 6) / 2];
    if (index % 2 == 0) {
      const auto [z, s] = bars.limit(200, 150);
      pair.first(p, d, {x0, 0, w, h / 2, z, z, s, s / 2, 1});
      const auto [z2, s2] = bars.limit(200, 150);
      pair.second(p, d, {x0, h / 2, w, h / 2, z2, z2, s2 / 2, s2, 1, titleBottom(s)});
    } else {
      const auto [z, s] = bars.limit(100, 300);
      pair.first(p, d, {x0, 0, w / 2, h, z, z / 2, s, s, 2});
      const auto [z2, s2] = bars.limit(100, 300);
      pair.second(p, d, {x0 + w / 2, 0, w / 2, h, z2 / 2, z2, s2, s2, 2});
    }
  } else if (index == 14 || index == 15) {
    const Painter second = index == 14 ? DrawYingliTu : DrawFumozhuliTu;
    const Painter third = index == 14 ? DrawFumozhuliTu : DrawZhouliTu;
    const auto [z, s] = bars.limit(200, 150);
    DrawCanshuTu(p, d, {x0, 0, w, h / 2, z, z, s, s / 2, 1});
    const auto [z2, s2] = bars.limit(100, 150);
    second(p, d, {x0, h / 2, w / 2, h / 2, z2, z2 / 2, s2, s2, 2, titleBottom(s)});
    const auto [z3, s3] = bars.limit(100, 150);
    third(p, d, {x0 + w / 2, h / 2, w / 2, h / 2, z3 / 2, z3, s3, s3, 2, titleBottom(s)});
  }
}

}  // namespace korvane::friction
