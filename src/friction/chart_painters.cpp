#include "friction/chart_painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <map>
#include <cmath>
#include <numeric>
#include <optional>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"

namespace korvane::friction {

namespace {

const QColor kBlack(0xFF000000u), kBlue(0xFF0000FFu), kGrey(0xFF808080u), kBrown(0xFFA52A2Au), kRed(0xFFFF0000u),
    kFuchsia(0xFFFF00FFu), kWhite(0xFFFFFFFFu), kGreen(0xFF008000u);

const QString& chartFamily() {
  static const QString family = QStringLiteral("Noto Serif CJK SC");
  return family;
}
// Setting the font the painter holds again costs as much as a new one.
void font(QPainter& p, double size) {
  const int px = std::max(1, int(std::lround(size)));
  if (p.font().pixelSize() == px && p.font().family() == chartFamily()) return;
  p.setFont(ChartFont(px));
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
// Texts side by side keep a space apart: two numbers a pixel apart read as one.
constexpr double kBeside = 3;

ValueLabelSearch& labelSearch() {
  static ValueLabelSearch search;
  return search;
}

// A line meets a box: an end inside it, or a crossing of one of its edges.
bool hits(const QLineF& s, const QRectF& r) {
  if (r.contains(s.p1()) || r.contains(s.p2())) return true;
  const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                          {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
  return std::any_of(std::begin(edges), std::end(edges),
                     [&](const QLineF& e) { return s.intersects(e, nullptr) == QLineF::BoundedIntersection; });
}
double gap(const QRectF& r, QPointF at) {
  const double dx = std::max({r.left() - at.x(), 0.0, at.x() - r.right()}),
               dy = std::max({r.top() - at.y(), 0.0, at.y() - r.bottom()});
  return std::hypot(dx, dy);
}
// gap(r, at) <= limit, without the root where the answer is plain.
bool within(const QRectF& r, QPointF at, double limit) {
  const double dx = std::max({r.left() - at.x(), 0.0, at.x() - r.right()}),
               dy = std::max({r.top() - at.y(), 0.0, at.y() - r.bottom()});
  if (std::max(dx, dy) > limit) return false;  // the root is never below the longer side
  return std::hypot(dx, dy) <= limit;
}
QPointF nearest(const QRectF& r, QPointF at) {
  return QPointF(std::clamp(at.x(), r.left() - 1, r.right() + 1), std::clamp(at.y(), r.top() - 1, r.bottom() + 1));
}

// The search tries thousands of places for a label; a line or box is tested
// against a place only where it comes nearer to it than this, far beyond
// what rounding can move an edge. Extents of coordinates beyond kHuge (or
// not finite) are tested everywhere.
constexpr double kNear = 0.5, kHuge = 1e9;
struct Extent {
  double l, t, r, b;
  bool everywhere;
};
Extent extentOf(double x1, double y1, double x2, double y2) {
  Extent e{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false};
  for (double v : {x1, y1, x2, y2}) e.everywhere = e.everywhere || !(std::abs(v) < kHuge);
  return e;
}
Extent extentOf(const QRectF& r) { return extentOf(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
// The two extents lie apart by more than kNear.
bool apart(const Extent& a, const Extent& c) {
  if (a.everywhere || c.everywhere) return false;
  return a.r < c.l - kNear || c.r < a.l - kNear || a.b < c.t - kNear || c.b < a.t - kNear;
}

// Most tests of a place have an answer no rounding can sway: a box well
// inside or well apart, a line's end well inside, a level or upright line
// well across, a box wholly on one side of a line. Only the others are left
// to the exact tests (hits, QRectF::intersects).
enum class Plain { No, Yes, Unclear };
constexpr double kSure = 1e-3;
bool bounded(std::initializer_list<double> vs) {
  return std::all_of(vs.begin(), vs.end(), [](double v) { return std::abs(v) < kHuge; });
}
// `sure`: the caller knows every coordinate lies within kHuge.
Plain plainOverlap(const QRectF& o, const QRectF& g, bool sure = false) {
  const double ol = o.left(), ot = o.top(), orr = ol + o.width(), ob = ot + o.height();
  const double gl = g.left(), gt = g.top(), gr = gl + g.width(), gb = gt + g.height();
  if (!(sure || bounded({ol, ot, orr, ob, gl, gt, gr, gb})) || !(o.width() > kSure && o.height() > kSure) ||
      !(g.width() > kSure && g.height() > kSure)) {
    return Plain::Unclear;
  }
  if (gl >= orr + kSure || ol >= gr + kSure || gt >= ob + kSure || ot >= gb + kSure) return Plain::No;
  if (gl < orr - kSure && ol < gr - kSure && gt < ob - kSure && ot < gb - kSure) return Plain::Yes;
  return Plain::Unclear;
}
Plain plainHit(const QLineF& s, const QRectF& g, bool sure = false) {
  const double x1 = s.x1(), y1 = s.y1(), x2 = s.x2(), y2 = s.y2();
  const double gl = g.left(), gt = g.top(), gr = gl + g.width(), gb = gt + g.height();
  if (!(sure || bounded({x1, y1, x2, y2, gl, gt, gr, gb})) || !(g.width() > kSure && g.height() > kSure)) {
    return Plain::Unclear;
  }
  if (std::max(x1, x2) < gl - kSure || std::min(x1, x2) > gr + kSure || std::max(y1, y2) < gt - kSure ||
      std::min(y1, y2) > gb + kSure) {
    return Plain::No;
  }
  const auto inside = [&](double x, double y) {
    return x > gl + kSure && x < gr - kSure && y > gt + kSure && y < gb - kSure;
  };
  if (inside(x1, y1) || inside(x2, y2)) return Plain::Yes;
  const auto across = [](double a, double b, double at) {
    return std::min(a, b) < at - kSure && std::max(a, b) > at + kSure;
  };
  if (y1 == y2 && y1 > gt + kSure && y1 < gb - kSure && (across(x1, x2, gl) || across(x1, x2, gr))) return Plain::Yes;
  if (x1 == x2 && x1 > gl + kSure && x1 < gr - kSure && (across(y1, y2, gt) || across(y1, y2, gb))) return Plain::Yes;
  // A sloping line well across an edge, away from its corners.
  if (x1 != x2 && y1 != y2) {
    for (double ex : {gl, gr}) {
      if (!across(x1, x2, ex)) continue;
      const double yc = y1 + (ex - x1) * (y2 - y1) / (x2 - x1);
      if (yc > gt + kSure && yc < gb - kSure) return Plain::Yes;
    }
    for (double ey : {gt, gb}) {
      if (!across(y1, y2, ey)) continue;
      const double xc = x1 + (ey - y1) * (x2 - x1) / (y2 - y1);
      if (xc > gl + kSure && xc < gr - kSure) return Plain::Yes;
    }
  }
  const double ax = x2 - x1, ay = y2 - y1, margin = kSure * (std::abs(ax) + std::abs(ay));  // at least the length
  if (margin > 0) {
    int above = 0, below = 0;
    for (const auto& [px, py] : {std::pair{gl, gt}, std::pair{gr, gt}, std::pair{gr, gb}, std::pair{gl, gb}}) {
      const double side = ax * (py - y1) - ay * (px - x1);
      above += side > margin;
      below += side < -margin;
    }
    if (above == 4 || below == 4) return Plain::No;
  }
  return Plain::Unclear;
}

// The places a label may take, nearest first, and what keeps them taken.
// Every place is judged by the same tests on the same numbers as a plain
// walk over every place would; the grid of places and the extents only pass
// over the tests that cannot be met.
class LabelPlacer {
 public:
  LabelPlacer(const QList<ValueLabel>& labels, const LabelRoom& room) : labels_(labels), room_(room) {}

  QList<LabelSpot> place() {
    // First the labels whose own places are free, then the others from the
    // top down (the upper ones take the room above the chart); where that
    // leaves a label without a place, from the bottom up, or as drawn. A
    // label left without a place is left out: the book and the tables hold
    // its value, and written anywhere it would stand on something drawn.
    QList<int> own, moved;
    tk_ = room_.taken;
    lk_ = room_.ink;
    for (int i = 0; i < labels_.size(); ++i) (clearOf(labels_[i].want) ? own : moved) << i;
    std::stable_sort(moved.begin(), moved.end(),
                     [this](int a, int c) { return labels_[a].point.y() < labels_[c].point.y(); });
    QList<int> upwards = moved;
    std::reverse(upwards.begin(), upwards.end());
    QList<int> outwards = moved;  // the labels of the furthest values first
    std::stable_sort(outwards.begin(), outwards.end(),
                     [this](int a, int c) { return labels_[a].point.x() > labels_[c].point.x(); });
    QList<int> asGiven(labels_.size());
    std::iota(asGiven.begin(), asGiven.end(), 0);
    QList<LabelSpot> spots;
    int fewest = INT_MAX;
    for (const QList<int>& order : {own + moved, own + upwards, own + outwards, asGiven}) {
      int misses = 0;
      QList<LabelSpot> trial = attempt(order, misses);
      if (misses < fewest) fewest = misses, spots = trial;
      if (misses == 0) break;
    }
    return spots;
  }

 private:
  struct Trial {
    QList<int> order;
    QList<LabelSpot> spots;
    QList<bool> missed;
  };

  // Places the labels in `order`. Labels placed as in an earlier trial with
  // the same labels before them are not searched again.
  QList<LabelSpot> attempt(const QList<int>& order, int& misses) {
    Trial t;
    t.order = order;
    int shared = 0;
    const Trial* from = nullptr;
    for (const Trial& e : trials_) {
      int k = 0;
      while (k < e.order.size() && k < order.size() && e.order[k] == order[k]) ++k;
      if (k > shared) shared = k, from = &e;
    }
    tk_ = room_.taken;
    lk_ = room_.ink;
    order_.clear();
    misses = 0;
    for (int k = 0; k < shared; ++k) keep(t, from->spots[k], from->missed[k], misses);
    for (int k = shared; k < order.size(); ++k) {
      bool missed = false;
      const LabelSpot s = placeOne(order[k], missed);
      keep(t, s, missed, misses);
    }
    trials_ << t;
    QList<LabelSpot> placed;
    for (int k = 0; k < t.spots.size(); ++k) {
      if (!t.missed[k]) placed << t.spots[k];
    }
    return placed;
  }
  void keep(Trial& t, const LabelSpot& s, bool missed, int& misses) {
    if (!missed) {
      tk_ << s.r;
      for (const QLineF& l : s.leader) lk_ << LabelInk{l, 1};
      order_ << std::pair{labels_[s.label].want.center().y(), s.r.center().y()};
    }
    t.spots << s;
    t.missed << missed;
    if (missed) ++misses;
  }

  LabelSpot placeOne(int index, bool& missed) {
    const ValueLabel& l = labels_[index];
    const double away = gap(l.want, l.point) + kAway;
    prepareTexts();
    // Labels keep the order their own places give them from the top down: a
    // label moves apart from the others, never past one (the value below
    // another would read as the higher one). It stands below every label
    // placed whose own place is above its own, and above every one below.
    const double mine = l.want.center().y();
    above_ = -qInf(), below_ = qInf();
    for (const auto& [want, at] : order_) {
      if (want < mine) above_ = std::max(above_, at);
      if (want > mine) below_ = std::min(below_, at);
    }
    std::optional<QRectF> at;
    int size = l.size;
    // Where no place is free, the label is written smaller.
    for (double shrink : {1.0, 5.0 / 6, 2.0 / 3, 0.5}) {
      size = std::max(1, int(std::lround(l.size * shrink)));
      const double k = double(size) / l.size;
      const QRectF want(l.want.left(), l.want.center().y() - size / 2.0, l.want.width() * k, size);
      if (inOrder(want) && clearOf(want) && (gap(want, l.point) <= away || leaderTo(want, l.point))) at = want;
      // The near rings first: most labels find a place close to their own,
      // and only the rows those rings reach are gathered; the far rings
      // follow only where the near ones hold none, and begin beyond them.
      int from = 1;
      for (int limit : {kNearRings, INT_MAX}) {
        bool whole = false;
        if (!at) at = rings(want, l.point, away, index * 4096 + size, from, limit, whole);
        if (at || whole) break;
        from = limit + 1;
      }
      if (at) break;
    }
    missed = !at;
    if (missed) return LabelSpot{index, l.want, l.size, {}};
    const QRectF r = *at;
    QList<QLineF> leader;
    if (gap(r, l.point) > away) {
      leader = leaderTo(r, l.point).value_or(QList<QLineF>{QLineF(nearest(r, l.point), l.point)});
    }
    return LabelSpot{index, r, size, leader};
  }

  // Between the labels placed above and below it (see placeOne).
  bool inOrder(const QRectF& r) const {
    const double y = r.center().y();
    return !(y <= above_) && !(y >= below_);
  }
  // Within the room and clear of every text, fill and line.
  bool clearOf(const QRectF& r) const {
    if (r.left() < room_.xmin || r.right() > room_.xmax || r.top() < room_.ymin || r.bottom() > room_.ymax) {
      return false;
    }
    const QRectF g = r.adjusted(-1, -1, 1, 1), beside = r.adjusted(-kBeside, -1, kBeside, 1);
    if (std::any_of(tk_.cbegin(), tk_.cend(), [&](const QRectF& t) { return t.intersects(beside); })) return false;
    if (std::any_of(room_.fills.cbegin(), room_.fills.cend(), [&](const QRectF& f) { return f.intersects(g); })) {
      return false;
    }
    return std::none_of(lk_.cbegin(), lk_.cend(), [&](const LabelInk& i) {
      const double m = i.width / 2;
      return hits(i.l, g.adjusted(-m, -m, m, m));
    });
  }

  // The texts standing, as the leaders keep clear of them.
  void prepareTexts() {
    textBoxes_.clear();
    textExtents_.clear();
    for (const QRectF& t : tk_) {
      textBoxes_ << t.adjusted(-1, -1, 1, 1);
      textExtents_ << extentOf(textBoxes_.last());
    }
    std::fill(std::begin(lastText_), std::end(lastText_), -1);
    // By their tops, to look only at the texts a line's height reaches.
    byTop_.resize(textBoxes_.size());
    std::iota(byTop_.begin(), byTop_.end(), 0);
    std::sort(byTop_.begin(), byTop_.end(), [this](int a, int c) { return textExtents_[a].t < textExtents_[c].t; });
    tops_.resize(byTop_.size());
    tallest_ = 0;
    sorted_ = true;
    for (int k = 0; k < byTop_.size(); ++k) {
      const Extent& e = textExtents_[byTop_[k]];
      tops_[k] = e.t;
      sorted_ = sorted_ && !e.everywhere;
      tallest_ = std::max(tallest_, e.b - e.t);
    }
    sorted_ = sorted_ && std::isfinite(tallest_);
  }
  // No text stands on the line; `slot` keeps the text that last stood on a
  // line of its kind, tried first.
  bool clearLine(const QLineF& l, int slot) {
    const Extent e = extentOf(l.x1(), l.y1(), l.x2(), l.y2());
    const auto meets = [&](int i) {
      if (apart(e, textExtents_[i])) return false;
      const Plain plain = plainHit(l, textBoxes_[i], !e.everywhere && !textExtents_[i].everywhere);
      return plain == Plain::Unclear ? hits(l, textBoxes_[i]) : plain == Plain::Yes;
    };
    int& last = lastText_[slot];
    if (last >= 0 && meets(last)) return false;
    if (!sorted_ || e.everywhere) {
      for (int i = 0; i < textBoxes_.size(); ++i) {
        if (i != last && meets(i)) return last = i, false;
      }
      return true;
    }
    // A text whose top lies below the line's lowest point, or whose bottom
    // above its highest, is apart from it (apart() would say so too).
    const auto from = std::lower_bound(tops_.cbegin(), tops_.cend(), e.t - tallest_ - 2 * kNear);
    for (auto k = from; k != tops_.cend() && *k <= e.b + 2 * kNear; ++k) {
      const int i = byTop_[k - tops_.cbegin()];
      if (i != last && meets(i)) return last = i, false;
    }
    return true;
  }
  // A leader from a label to its value: straight, or with one bend where
  // the straight one would cross a text; none where every way does. On the
  // grid of places, the leg from a bend to the value is the same for every
  // place of a column (the first bend) or of a row (the second): `column`
  // and `row` keep what was found of it.
  std::optional<QList<QLineF>> leaderTo(const QRectF& r, QPointF at) {
    const QLineF straight(nearest(r, at), at);
    if (clearLine(straight, 0)) return QList<QLineF>{straight};
    int slot = 1;
    for (const QPointF bend : {QPointF(r.center().x(), at.y()), QPointF(at.x(), r.center().y())}) {
      const int first = slot++, second = slot++;
      if (r.adjusted(-1, -1, 1, 1).contains(bend)) continue;
      const QLineF a(nearest(r, bend), bend), c(bend, at);
      if (clearLine(a, first) && clearLine(c, second)) return QList<QLineF>{a, c};
    }
    return std::nullopt;
  }
  // Whether a place of the grid has a leader, whichever it is. The leg from
  // a bend to the value is the same for every place of a column (the first
  // bend) or of a row (the second): `column` and `row` keep what was found of
  // it, and the legs known blocked are looked at first.
  bool hasLeader(const QRectF& r, QPointF at, signed char& column, signed char& row) {
    const QPointF bends[] = {QPointF(r.center().x(), at.y()), QPointF(at.x(), r.center().y())};
    signed char* known[] = {&column, &row};
    const QRectF g = r.adjusted(-1, -1, 1, 1);
    // The bend lies in the grown box: plainly, or as QRectF::contains tells.
    const auto within = [&](QPointF p) {
      const double l = g.left(), t = g.top(), rr = l + g.width(), bb = t + g.height();
      if (!bounded({l, t, rr, bb, p.x(), p.y()})) return g.contains(p);
      if (p.x() < l - kSure || p.x() > rr + kSure || p.y() < t - kSure || p.y() > bb + kSure) return false;
      if (p.x() > l + kSure && p.x() < rr - kSure && p.y() > t + kSure && p.y() < bb - kSure) return true;
      return g.contains(p);
    };
    bool open[2];
    for (int b = 0; b < 2; ++b) {
      open[b] = !within(bends[b]);
      if (open[b] && *known[b] == 1) {
        if (clearLine(QLineF(nearest(r, bends[b]), bends[b]), 1 + 2 * b)) return true;
        open[b] = false;
      }
    }
    if (clearLine(QLineF(nearest(r, at), at), 0)) return true;
    for (int b = 0; b < 2; ++b) {
      if (!open[b] || *known[b] == 0) continue;
      *known[b] = clearLine(QLineF(bends[b], at), 2 + 2 * b);
      if (*known[b] && clearLine(QLineF(nearest(r, bends[b]), bends[b]), 1 + 2 * b)) return true;
    }
    return false;
  }

  // Rings of places around the label's own, nearest first, from ring `from`
  // (the nearer ones known to hold no place) up to ring `limit` (`whole`: no
  // ring lies beyond it); in a ring the place nearest the value wins.
  static constexpr int kNearRings = 8;
  std::optional<QRectF> rings(const QRectF& want, QPointF point, double away, int key, int from, int limit,
                              bool& whole) {
    constexpr double step = 3;
    const int rings = int(std::max(room_.xmax - room_.xmin, room_.ymax - room_.ymin) / step) + 1;
    const int span = 2 * rings + 1;
    // The columns and rows of places within the room, the rows also between
    // the labels placed above and below. An edge only moves on as its index
    // grows: each is one run of places, from the first index whose near edges
    // are within to the last whose far edges are, found by halving.
    const auto first = [rings](auto from) {  // the first index from which `from` holds on
      int lo = -rings, hi = rings + 1;
      while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (from(mid)) hi = mid;
        else lo = mid + 1;
      }
      return lo;
    };
    const auto column = [&](int i) { return want.translated(i * step, 0); };
    const auto row = [&](int j) { return want.translated(0, j * step); };
    const int iLo = first([&](int i) { return !(column(i).left() < room_.xmin); });
    const int iHi = first([&](int i) { return column(i).right() > room_.xmax; }) - 1;
    int jLo = first([&](int j) {
      const QRectF c = row(j);
      return !(c.top() < room_.ymin) && !(c.center().y() <= above_);
    });
    int jHi = first([&](int j) {
      const QRectF c = row(j);
      return c.bottom() > room_.ymax || c.center().y() >= below_;
    }) - 1;
    if (iLo > iHi || jLo > jHi) return whole = true, std::nullopt;
    whole = std::max({std::abs(iLo), std::abs(iHi), std::abs(jLo), std::abs(jHi)}) <= limit;
    jLo = std::max(jLo, -limit), jHi = std::min(jHi, limit);
    if (jLo > jHi) return std::nullopt;
    // What the chart itself has drawn is the same for every trial order (kept
    // by label, size and rows); what the labels placed before have taken is
    // gathered anew.
    auto known = fixed_.find({key, jLo, jHi});
    if (known == fixed_.end()) {
      known = fixed_.emplace(std::array{key, jLo, jHi}, Grid{}).first;
      gather(known->second, want, iLo, iHi, jLo, jHi, true);
    }
    fixedGrid_ = &known->second;
    gather(placed_, want, iLo, iHi, jLo, jHi, false);
    const auto x = [&](int i) { return i >= iLo && i <= iHi; };
    const auto y = [&](int j) { return j >= jLo && j <= jHi; };
    const int reach = std::max({std::abs(iLo), std::abs(iHi), std::abs(jLo), std::abs(jHi)});
    columnLegs_.assign(span, -1);
    rowLegs_.assign(span, -1);
    // Places taken for certain are skipped a word of places at a time.
    const Grid& own = *fixedGrid_;
    const int words = own.words;
    blocked_.resize(own.sure.size());
    for (size_t k = 0; k < blocked_.size(); ++k) blocked_[k] = own.sure[k] | own.taken[k] | placed_.sure[k];
    const auto open = [&](int i, int j) {
      const int c = i - iLo;
      return !((blocked_[size_t(j - jLo) * words + c / 64] >> (c % 64)) & 1);
    };
    // In a ring the place of the lowest score wins, and of equal scores the
    // first in the walk: by columns from the left, each from the top.
    std::optional<QRectF> at;
    double best = 0;
    int bestI = 0, bestJ = 0;
    bool finite = true;
    for (double v : {point.x(), point.y(), want.left(), want.top(), want.width(), want.height()}) {
      finite = finite && std::abs(v) < kHuge;
    }
    const auto usable = [&](const QRectF& r, int i, int j) {
      return within(r, point, away) || hasLeader(r, point, columnLegs_[i + rings], rowLegs_[j + rings]);
    };
    rowSpans_.assign(span, -1);
    rowStart_.assign(span, 0);
    rowAbove_.assign(span, false);
    nearTop_.assign(span, qQNaN());
    nearBottom_.assign(span, qQNaN());
    spans_.clear();
    const auto consider = [&](int i, int j) {
      const QRectF r = want.translated(i * step, j * step);
      if (leaderless(r, i, j, point, away, rings)) return;
      if (!free(i, j, r)) return;
      if (!at && finite) {
        // Any finite score beats the start.
        if (usable(r, i, j)) best = std::hypot(i * step, j * step) + gap(r, point), bestI = i, bestJ = j, at = r;
        return;
      }
      const double score = std::hypot(i * step, j * step) + gap(r, point);
      const bool better = at ? score < best || (score == best && std::pair(i, j) < std::pair(bestI, bestJ))
                             : score < 1e300;
      if (better && usable(r, i, j)) best = score, bestI = i, bestJ = j, at = r;
    };
    const auto scanRow = [&](int n, int j) {
      if (!y(j)) return;
      const quint64* bits = &blocked_[size_t(j - jLo) * words];
      const int end = std::min(n, iHi);
      for (int i = std::max(-n, iLo); i <= end;) {
        const int c = i - iLo;
        const quint64 clear = ~bits[c / 64] >> (c % 64);
        if (clear == 0) {
          i += 64 - c % 64;
          continue;
        }
        i += std::countr_zero(clear);
        if (i > end) break;
        if (x(i)) consider(i, j);
        ++i;
      }
    };
    for (int n = from; !at && n <= rings && n <= reach && n <= limit; ++n) {
      scanRow(n, -n);
      for (int i : {-n, n}) {
        if (!x(i)) continue;
        for (int j = std::max(-n + 1, jLo); j <= std::min(n - 1, jHi); ++j) {
          if (y(j) && open(i, j)) consider(i, j);
        }
      }
      scanRow(n, n);
    }
    return at;
  }

  // A place of a row well above or below the value whose leaders all cross
  // a text, for certain: no bend leads on from its column or its row, and
  // the straight one crosses a text's near edge well away from its corners
  // (as plainHit says Yes). Such places are passed over without the tests.
  bool leaderless(const QRectF& r, int i, int j, QPointF at, double away, int rings) {
    const int row = j + rings;
    if (rowSpans_[row] < 0) {
      rowSpans_[row] = int(spans_.size());
      spans_.push_back({0, 0});  // how many spans follow
      rowSpansOf(r, at, away, row);
      spans_[rowSpans_[row]].first = double(spans_.size() - rowSpans_[row] - 1);
    }
    const int n = int(spans_[rowSpans_[row]].first);
    if (n == 0) return false;
    const double sx = std::clamp(at.x(), r.left() - 1, r.right() + 1);
    const auto from = spans_.cbegin() + rowSpans_[row] + 1, to = from + n;
    const auto k = std::upper_bound(from, to, sx, [](double v, const std::pair<double, double>& s) { return v < s.first; });
    if (k == from || !(sx <= (k - 1)->second)) return false;
    const int c = i + rings;
    signed char& column = columnLegs_[c];
    if (column < 0) column = clearLine(QLineF(QPointF(r.center().x(), at.y()), at), 2);
    if (column == 0) return true;
    // The leg from the place down (or up) to the first bend crosses a
    // text's near edge, the bend lying beyond it.
    if (std::isnan(nearTop_[c])) {
      const double cx = r.center().x(), py = at.y();
      double top = -qInf(), bottom = qInf();
      constexpr double m = 0.01;
      if (std::abs(cx) < 1e5 && std::abs(py) < 1e5) {
        for (int t = 0; t < textBoxes_.size(); ++t) {
          const QRectF& b = textBoxes_[t];
          const double l = b.left(), rr = l + b.width(), tt = b.top(), bb = tt + b.height();
          if (!(cx > l + m && cx < rr - m) || textExtents_[t].everywhere ||
              !(std::max({std::abs(l), std::abs(rr), std::abs(tt), std::abs(bb)}) < 1e5) ||
              !(b.width() > 4 * m && b.height() > 4 * m)) {
            continue;
          }
          if (tt < py - m) top = std::max(top, tt);
          if (bb > py + m) bottom = std::min(bottom, bb);
        }
      }
      nearTop_[c] = top, nearBottom_[c] = bottom;
    }
    const double sy = rowStart_[row];
    return rowAbove_[row] ? sy < nearTop_[c] - 0.01 : sy > nearBottom_[c] + 0.01;
  }
  // The spans of the straight leader's start (on the row's near side) that
  // cross a text, sorted and joined; none unless the row's bend is blocked.
  void rowSpansOf(const QRectF& r, QPointF at, double away, int row) {
    const double top = r.top(), bottom = r.top() + r.height(), px = at.x(), py = at.y();
    if (!bounded({top, bottom, px, py, r.left(), r.width()}) || std::abs(px) > 1e5 || std::abs(py) > 1e5 ||
        std::abs(top) > 1e5 || std::abs(bottom) > 1e5) {
      return;
    }
    // The row lies further from the value than `away` in height alone.
    const bool above = bottom + away + 0.01 < py, below = top - away - 0.01 > py;
    if (!above && !below) return;
    const double sy = above ? bottom + 1 : top - 1;
    rowStart_[row] = sy, rowAbove_[row] = above;
    if (std::abs(py - sy) < 1) return;
    signed char& leg = rowLegs_[row];
    if (leg < 0) leg = clearLine(QLineF(QPointF(px, r.center().y()), at), 4);
    if (leg != 0) return;
    constexpr double m = 0.01;  // ten times kSure: no rounding here reaches it
    const size_t first = spans_.size();
    // Only the texts whose tops lie between the row and the value (above),
    // or up to the tallest text's height before (below), are crossed.
    int k0 = 0, k1 = int(textBoxes_.size());
    if (sorted_) {
      const double lo = above ? sy : py - tallest_ - 1, hi = above ? py : sy;
      k0 = int(std::lower_bound(tops_.cbegin(), tops_.cend(), lo) - tops_.cbegin());
      k1 = int(std::upper_bound(tops_.cbegin(), tops_.cend(), hi) - tops_.cbegin());
    }
    for (int k = k0; k < k1; ++k) {
      const int t = sorted_ ? byTop_[k] : k;
      if (textExtents_[t].everywhere) continue;
      const QRectF& b = textBoxes_[t];
      const double l = b.left(), rr = l + b.width(), tt = b.top(), bb = tt + b.height();
      if (!(std::max({std::abs(l), std::abs(rr), std::abs(tt), std::abs(bb)}) < 1e5) ||
          !(b.width() > 4 * m && b.height() > 4 * m)) {
        continue;
      }
      const double ey = above ? tt : bb;
      if (!(std::min(sy, py) + m < ey && ey < std::max(sy, py) - m)) continue;
      const double u = (ey - sy) / (py - sy);
      if (!(u > 0 && 1 - u > 0.01)) continue;
      // sx + (ey - sy) * (px - sx) / (py - sy) within l + m … rr - m.
      const double lo = (l + 2 * m - px * u) / (1 - u), hi = (rr - 2 * m - px * u) / (1 - u);
      if (lo < hi) spans_.push_back({lo, hi});
    }
    std::sort(spans_.begin() + first, spans_.end());
    size_t w = first;
    for (size_t k = first; k < spans_.size(); ++k) {
      if (w > first && spans_[k].first <= spans_[w - 1].second) {
        spans_[w - 1].second = std::max(spans_[w - 1].second, spans_[k].second);
      } else {
        spans_[w++] = spans_[k];
      }
    }
    spans_.resize(w);
  }

  // What may stand on a place of the grid, listed by the rows of places it
  // comes near, with the columns it comes near; the places it takes for
  // certain marked a bit each.
  struct Obstacle {
    int kind;  // 0 a text, 1 a fill, 2 a line
    int index;
    int i0, i1, j0, j1;
    bool sure;  // its coordinates and the grid's lie within kHuge
  };
  struct Grid {
    int iLo = 0, iHi = -1, jLo = 0, jHi = -1, words = 0;
    std::vector<Obstacle> obstacles;
    std::vector<int> rowStart, rowItems;  // the obstacles near each row, row by row
    std::vector<quint64> sure;
    std::vector<unsigned char> known;  // the chart's own: 0 not yet looked at, 1 taken, 2 free
    std::vector<quint64> taken;        // the chart's own found taken, a bit each
    int last = -1;                     // the obstacle that took the last place looked at
  };
  // The chart's own texts, fills and lines (`own`), or what the labels
  // placed so far have taken.
  void gather(Grid& grid, const QRectF& want, int iLo, int iHi, int jLo, int jHi, bool own) {
    grid.iLo = iLo, grid.iHi = iHi, grid.jLo = jLo, grid.jHi = jHi;
    grid.obstacles.clear();
    grid.last = -1;
    const int columns = iHi - iLo + 1, words = (columns + 63) / 64;
    grid.words = words;
    grid.sure.assign(size_t(words) * (jHi - jLo + 1), 0);
    if (own) grid.known.assign(size_t(columns) * (jHi - jLo + 1), 0), grid.taken.assign(grid.sure.size(), 0);
    const double wl = want.left(), wt = want.top(), ww = want.width(), wh = want.height();
    // Places within a grid's reach of a want inside kHuge / 10 stay inside kHuge.
    const bool nearWant = std::max({std::abs(wl), std::abs(wt), std::abs(ww), std::abs(wh)}) < kHuge / 10 &&
                          3.0 * (std::max({std::abs(iLo), std::abs(iHi), std::abs(jLo), std::abs(jHi)}) + 2) < kHuge / 10;
    // The cells whose box, grown by `grow`, comes within kNear of `e`.
    const auto add = [&](int kind, int index, const Extent& e, double grow) -> bool {
      int i0 = iLo, i1 = iHi, j0 = jLo, j1 = jHi;
      const auto lower = [](double v, int lo) { return v > lo ? int(std::ceil(std::min(v, 1e6))) : lo; };
      const auto upper = [](double v, int hi) { return v < hi ? int(std::floor(std::max(v, -1e6))) : hi; };
      if (!e.everywhere && std::isfinite(wl + wt + ww + wh)) {
        const double g = grow + kNear + 1e-3;
        i0 = lower((e.l - g - wl - ww) / 3, iLo);
        i1 = upper((e.r + g - wl) / 3, iHi);
        j0 = lower((e.t - g - wt - wh) / 3, jLo);
        j1 = upper((e.b + g - wt) / 3, jHi);
      }
      if (i0 > i1 || j0 > j1) return false;
      grid.obstacles.push_back({kind, index, i0, i1, j0, j1, !e.everywhere && nearWant});
      return true;
    };
    // The places an obstacle meets for certain, by the plain answers above
    // with a further margin for the rounding of these sums.
    constexpr double s = 0.01;
    // The steps k at which a box base + 3k - grow … base + 3k + len + grow
    // holds `p` inside, overlaps lo … hi, or has its near (far) edge crossed by lo … hi.
    const auto first = [](double v) { return int(std::floor(std::clamp(v, -1e6, 1e6))) + 1; };
    const auto last = [](double v) { return int(std::ceil(std::clamp(v, -1e6, 1e6))) - 1; };
    struct Steps {
      int from, to;
    };
    const auto holds = [&](double p, double base, double len, double grow) {
      return Steps{first((p - base - len - grow + kSure + s) / 3), last((p - base + grow - kSure - s) / 3)};
    };
    const auto overlaps = [&](double lo, double hi, double base, double len, double grow) {
      return Steps{first((lo - base - len - grow + kSure + s) / 3), last((hi - base + grow - kSure - s) / 3)};
    };
    const auto crossesNear = [&](double lo, double hi, double base, double grow) {
      return Steps{first((lo - base + grow + kSure + s) / 3), last((hi - base + grow - kSure - s) / 3)};
    };
    const auto crossesFar = [&](double lo, double hi, double base, double len, double grow) {
      return Steps{first((lo - base - len - grow + kSure + s) / 3), last((hi - base - len - grow - kSure - s) / 3)};
    };
    const auto mark = [&](Steps cols, Steps rows) {
      cols.from = std::max(cols.from, iLo), cols.to = std::min(cols.to, iHi);
      rows.from = std::max(rows.from, jLo), rows.to = std::min(rows.to, jHi);
      if (cols.from > cols.to) return;
      // Every row takes the same bits: the masks of the first and last words are found once.
      const int c0 = cols.from - iLo, c1 = cols.to - iLo, w0 = c0 / 64, w1 = c1 / 64;
      const quint64 head = ~quint64(0) << (c0 % 64), tail = ~quint64(0) >> (63 - c1 % 64);
      for (int j = rows.from; j <= rows.to; ++j) {
        quint64* row = &grid.sure[size_t(j - jLo) * words];
        if (w0 == w1) {
          row[w0] |= head & tail;
          continue;
        }
        row[w0] |= head;
        for (int w = w0 + 1; w < w1; ++w) row[w] = ~quint64(0);
        row[w1] |= tail;
      }
    };
    const bool plainWant = bounded({wl, wt, ww, wh});
    const auto box = [&](int kind, int index, const QRectF& r) {
      const double side = kind == 0 ? kBeside : 1;
      if (!add(kind, index, extentOf(r), side) || !plainWant) return;
      const double l = r.left(), t = r.top(), rr = l + r.width(), b = t + r.height();
      if (!bounded({l, t, rr, b}) || !(r.width() > kSure && r.height() > kSure)) return;
      mark(overlaps(l, rr, wl, ww, side), overlaps(t, b, wt, wh, 1));
    };
    const int texts = int(room_.taken.size()), lines = int(room_.ink.size());
    for (int i = own ? 0 : texts; i < (own ? texts : int(tk_.size())); ++i) box(0, i, tk_[i]);
    if (own) {
      for (int i = 0; i < room_.fills.size(); ++i) box(1, i, room_.fills[i]);
    }
    const auto lineAt = [&](int i) {
      const QLineF& l = lk_[i].l;
      const double grow = 1 + lk_[i].width / 2;
      if (!add(2, i, extentOf(l.x1(), l.y1(), l.x2(), l.y2()), 1 + std::abs(lk_[i].width) / 2) || !plainWant) return;
      const double x1 = l.x1(), y1 = l.y1(), x2 = l.x2(), y2 = l.y2();
      if (!bounded({x1, y1, x2, y2}) || !(grow >= 1)) return;
      const double lo = std::min(x1, x2), hi = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
      if (y1 == y2) {
        const Steps band = holds(y1, wt, wh, grow);
        mark(holds(x1, wl, ww, grow), band);
        mark(holds(x2, wl, ww, grow), band);
        mark(crossesNear(lo, hi, wl, grow), band);
        mark(crossesFar(lo, hi, wl, ww, grow), band);
      } else if (x1 == x2) {
        const Steps band = holds(x1, wl, ww, grow);
        mark(band, holds(y1, wt, wh, grow));
        mark(band, holds(y2, wt, wh, grow));
        mark(band, crossesNear(top, bottom, wt, grow));
        mark(band, crossesFar(top, bottom, wt, wh, grow));
      } else {
        // A sloping line is taken for certain where one of its ends is.
        mark(holds(x1, wl, ww, grow), holds(y1, wt, wh, grow));
        mark(holds(x2, wl, ww, grow), holds(y2, wt, wh, grow));
      }
    };
    if (!own) {
      for (int i = lines; i < int(lk_.size()); ++i) lineAt(i);
    } else {
      // The chart's lines come near only the rows they reach in height: those
      // whose tops lie from the tallest line's height above the rows searched
      // to their bottom (the others add() would pass over), and any line
      // whose extent is tested everywhere.
      sortInk();
      const double lo = wt + 3.0 * jLo - inkReach_, hi = wt + wh + 3.0 * jHi + inkReach_;
      if (!(std::abs(lo) < kHuge && std::abs(hi) < kHuge) || !std::isfinite(inkTallest_)) {
        for (int i = 0; i < lines; ++i) lineAt(i);
      } else {
        for (int i : inkEverywhere_) lineAt(i);
        auto k = std::lower_bound(inkByTop_.cbegin(), inkByTop_.cend(), std::pair{lo - inkTallest_, -1});
        for (; k != inkByTop_.cend() && k->first <= hi; ++k) lineAt(k->second);
      }
    }
    listByRows(grid);
  }
  // The chart's own lines by the tops of their extents (those not tested
  // everywhere), their tallest extent and the furthest a line's test reaches
  // beyond its extent.
  void sortInk() {
    if (inkSorted_) return;
    inkSorted_ = true;
    for (int i = 0; i < room_.ink.size(); ++i) {
      const QLineF& l = room_.ink[i].l;
      const Extent e = extentOf(l.x1(), l.y1(), l.x2(), l.y2());
      const double reach = 1 + std::abs(room_.ink[i].width) / 2 + kNear + 1;
      if (e.everywhere || !(reach < kHuge)) {
        inkEverywhere_ << i;
        continue;
      }
      inkByTop_ << std::pair{e.t, i};
      inkTallest_ = std::max(inkTallest_, e.b - e.t);
      inkReach_ = std::max(inkReach_, reach);
    }
    std::sort(inkByTop_.begin(), inkByTop_.end());
  }
  static void listByRows(Grid& grid) {
    const int rows = grid.jHi - grid.jLo + 1;
    grid.rowStart.assign(rows + 1, 0);
    for (const Obstacle& o : grid.obstacles) {
      for (int j = o.j0; j <= o.j1; ++j) ++grid.rowStart[j - grid.jLo + 1];
    }
    for (int j = 0; j < rows; ++j) grid.rowStart[j + 1] += grid.rowStart[j];
    grid.rowItems.resize(grid.rowStart[rows]);
    std::vector<int> fill(grid.rowStart.begin(), grid.rowStart.end() - 1);
    for (int k = 0; k < int(grid.obstacles.size()); ++k) {
      const Obstacle& o = grid.obstacles[k];
      for (int j = o.j0; j <= o.j1; ++j) grid.rowItems[fill[j - grid.jLo]++] = k;
    }
  }
  bool blocks(const Obstacle& o, const QRectF& g) const {
    if (o.kind != 2) {
      const QRectF& r = o.kind == 0 ? tk_[o.index] : room_.fills[o.index];
      const QRectF near = o.kind == 0 ? g.adjusted(1 - kBeside, 0, kBeside - 1, 0) : g;
      const Plain plain = plainOverlap(r, near, o.sure);
      return plain == Plain::Unclear ? r.intersects(near) : plain == Plain::Yes;
    }
    const double m = lk_[o.index].width / 2;
    const QRectF grown = g.adjusted(-m, -m, m, m);
    const Plain plain = plainHit(lk_[o.index].l, grown, o.sure && std::abs(m) < kHuge / 10);
    return plain == Plain::Unclear ? hits(lk_[o.index].l, grown) : plain == Plain::Yes;
  }
  // Clear of every obstacle of `grid` (the place lies within the room).
  bool clearIn(Grid& grid, int i, int j, const QRectF& g) const {
    const int c = i - grid.iLo;
    if ((grid.sure[size_t(j - grid.jLo) * grid.words + c / 64] >> (c % 64)) & 1) return false;
    if (grid.last >= 0) {
      const Obstacle& o = grid.obstacles[grid.last];
      if (i >= o.i0 && i <= o.i1 && j >= o.j0 && j <= o.j1 && blocks(o, g)) return false;
    }
    for (int n = grid.rowStart[j - grid.jLo], end = grid.rowStart[j - grid.jLo + 1]; n < end; ++n) {
      const int k = grid.rowItems[n];
      const Obstacle& o = grid.obstacles[k];
      if (k == grid.last || i < o.i0 || i > o.i1) continue;
      if (blocks(o, g)) return grid.last = k, false;
    }
    return true;
  }
  // Clear of every text, fill and line (the place lies within the room).
  bool free(int i, int j, const QRectF& r) {
    const QRectF g = r.adjusted(-1, -1, 1, 1);
    Grid& own = *fixedGrid_;
    unsigned char& known = own.known[size_t(j - own.jLo) * (own.iHi - own.iLo + 1) + (i - own.iLo)];
    if (known == 0) {
      known = clearIn(own, i, j, g) ? 2 : 1;
      const int c = i - own.iLo;
      if (known == 1) own.taken[size_t(j - own.jLo) * own.words + c / 64] |= quint64(1) << (c % 64);
    }
    return known == 2 && clearIn(placed_, i, j, g);
  }

  const QList<ValueLabel>& labels_;
  const LabelRoom& room_;
  QList<QRectF> tk_;
  QList<LabelInk> lk_;
  QList<Trial> trials_;
  QList<QRectF> textBoxes_;
  QList<Extent> textExtents_;
  int lastText_[5] = {-1, -1, -1, -1, -1};
  QList<int> byTop_;
  QList<double> tops_;
  double tallest_ = 0;
  bool sorted_ = false;
  // The labels placed in this trial: their own places' and their places'
  // middles in height; the band a label is placed in lies between above_ and below_.
  QList<std::pair<double, double>> order_;
  double above_ = 0, below_ = 0;
  bool inkSorted_ = false;
  QList<std::pair<double, int>> inkByTop_;
  QList<int> inkEverywhere_;
  double inkTallest_ = 0, inkReach_ = 0;
  std::vector<signed char> columnLegs_, rowLegs_;
  std::vector<quint64> blocked_;
  std::vector<int> rowSpans_;                    // where a row's spans start in spans_, -1 not yet found
  std::vector<std::pair<double, double>> spans_;  // a count, then that many spans, row by row
  std::vector<double> rowStart_;                 // where a row's straight leaders start in height
  std::vector<bool> rowAbove_;                   // the row lies above the value
  std::vector<double> nearTop_, nearBottom_;     // by column: the nearest text edge above (below) the value
  std::map<std::array<int, 3>, Grid> fixed_;  // by label and size, and the rows searched
  Grid* fixedGrid_ = nullptr;
  Grid placed_;
};

}  // namespace

QFont ChartFont(double pixelSize) {
  QFont f(chartFamily());
  f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  return f;
}

QList<LabelSpot> PlaceValueLabels(const QList<ValueLabel>& labels, const LabelRoom& room) {
  return LabelPlacer(labels, room).place();
}

void SetValueLabelSearch(ValueLabelSearch search) { labelSearch() = std::move(search); }

namespace {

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
  mutable QList<LabelInk> ink;
  mutable QList<QRectF> fills, taken;
  void stroke(QPainter& p, double x1, double y1, double x2, double y2) const {
    line(p, x1, y1, x2, y2);
    ink << LabelInk{QLineF(x1, y1, x2, y2), p.pen().widthF()};
  }
  void bar(QPainter& p, double x1, double y1, double x2, double y2, const QColor& fill) const {
    box(p, x1, y1, x2, y2, kBlack, 2, fill);
    fills << QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-1, -1, 1, 1);
  }
  // A value's label, in the box left … right, top … bottom (left-aligned, or
  // centred), for the value at `point`. The labels are placed together once
  // the figures are drawn (placeValues).
  mutable QList<ValueLabel> labels;
  mutable double labelsAbove = qInf();  // the labels stay above this row
  void value(QPainter& p, double left, double top, double right, double bottom, const QString& s, const QColor& c,
             QPointF point, bool centred = false) const {
    const double w = QFontMetricsF(p.font()).horizontalAdvance(s), h = p.font().pixelSize(), mid = (top + bottom) / 2;
    if (centred) left = (left + right - w) / 2;
    labels << ValueLabel{s, QRectF(left, mid - h / 2, w, h), point, c, p.font().pixelSize()};
  }
  // Clears a box to white: a label meant for it is not drawn.
  void erase(QPainter& p, const QRectF& r) const {
    p.fillRect(r, kWhite);
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [&](const ValueLabel& l) { return r.contains(l.want.center()); }),
                 labels.end());
  }
  void placeValues(QPainter& p) const {
    // A pixel below the title of the chart above, as from any other text,
    // and a space from the level texts of the chart beside.
    const LabelRoom room{std::max(b.x + 1, xa + 1), b.x + b.w - kBeside, std::max(b.y, b.clear + 1),
                         std::min({titleTop(), b.y + b.h - 1, labelsAbove}), taken, fills, ink};
    const QList<LabelSpot> spots = labelSearch() ? labelSearch()(labels, room) : PlaceValueLabels(labels, room);
    for (const LabelSpot& s : spots) {
      const ValueLabel& l = labels[s.label];
      taken << s.r;
      font(p, s.size);
      text(p, s.r.left(), s.r.center().y() - s.size, s.r.right(), s.r.center().y() + s.size, l.s, Align::Left,
           l.colour);
      pen(p, l.colour, 1);
      for (const QLineF& leader : s.leader) {
        line(p, leader.x1(), leader.y1(), leader.x2(), leader.y2());
        ink << LabelInk{leader, 1};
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
    // A pixel between squeezed rows; narrower than the margin where it
    // would run into the chart beside.
    const QFont f = ChartFont(std::max(1, int(std::min(12.0, 13 * squeeze - 1))));
    const QFontMetricsF fm(f);
    for (int i = 0; i < side.size(); ++i) {
      const double w = fm.horizontalAdvance(side[i].s), room = end - b.x;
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
double cell(double v, int decimals) { return RoundToScale(v, std::pow(10.0, decimals)); }
// The cell reads "0.000".
bool zeroLength(double v) { return cell(v, 3) == 0; }

// Level texts of a drawn row: its bottom, and its top where nothing is drawn above.
void rowLevels(QPainter& p, const Frame& f, const Placed& pl) {
  const ChartRow& r = f.d.rows[pl.row];
  f.level(p, r.bottom, pl.bottom);
  if (pl.row == 0 || zeroLength(f.d.rows[pl.row - 1].liSum)) f.level(p, r.bottom + r.li, pl.top);
}

// The smallest text the charts write: a value label at half its size, a
// legend line in a thin band.
constexpr int kSmallestText = 6;

// Text widths at the sizes a paint asks for, each size's metrics made once.
class Widths {
 public:
  double of(const QString& s, int size) { return at(size).horizontalAdvance(s); }
  const QFontMetricsF& at(int size) {
    size = std::clamp(size, 1, int(std::size(metrics_)) - 1);
    std::optional<QFontMetricsF>& m = metrics_[size];
    if (!m) m.emplace(ChartFont(size));
    return *m;
  }

 private:
  std::optional<QFontMetricsF> metrics_[25];
};

// A text of the painter's font (`m` its metrics) from x, vertically centred
// about y as a box would centre it: the many legend lines are written
// without laying each out in a box.
void textAt(QPainter& p, const QFontMetricsF& m, double x, double y, const QString& s) {
  p.setPen(kBlack);
  p.drawText(QPointF(x, y + (m.ascent() - m.descent()) / 2), s);
}

// How a layer's legend fits its band: the number in a circle of radius
// `size`, the first `kept` lines of the keeping order at `size` px, beside
// the circle or under it. The largest size that holds every line wins; at
// the smallest, lines are left out in the keeping order's reverse.
struct LegendFit {
  int kept = -1;  // -1: not even the number fits
  int size = 12;
  bool beside = true;
  QList<double> widths;  // of the lines kept, in the keeping order
};
double LegendColumn(double xa, const LegendFit& fit) { return fit.beside ? xa + 16 + 2 * fit.size : xa + 8; }
LegendFit FitLegend(const QStringList& byKeep, double height, double xa, double right, Widths& widths) {
  for (int n = int(byKeep.size()); n >= 0; --n) {
    for (int s = 12; s >= kSmallestText; --s) {
      for (bool beside : {true, false}) {
        if (!beside && n == 0) continue;
        const double rows = n * (s + 2.0), h = beside ? std::max(2.0 * s + 3, rows) : 2.0 * s + 3 + rows;
        if (!(h <= height) || !(xa + 9 + 2 * s <= right)) continue;
        LegendFit fit{n, s, beside, {}};
        const double colX = LegendColumn(xa, fit);
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) {
          fit.widths << widths.of(byKeep[k], s);
          fits = colX + fit.widths.last() <= right;
        }
        if (fits) return fit;
      }
    }
  }
  return {};
}

// "中性点" or the bearing stratum's name: at xa + 40, or by the pile and
// smaller where the chart is narrow; none where even the smallest runs out.
struct LegendMark {
  QString s;
  int size;
  double x, width, centre = 0;
};
std::optional<LegendMark> FitLegendMark(const QString& s, double xa, double right, Widths& widths) {
  for (int size = 12; size >= kSmallestText; --size) {
    for (double x : {xa + 40, xa + 8}) {
      const double w = widths.of(s, size);
      if (x + w <= right) return LegendMark{s, size, x, w};
    }
  }
  return std::nullopt;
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
    f.stroke(p, f.xa, yg - 20, xr, yg - 20);
    for (int i = 0; i <= 5; ++i) {
      const double xi = f.xa + i * (xr - f.xa) / 5;
      f.stroke(p, xi, yg - 20, xi, yg);
      f.stroke(p, xi, yg, xi - 2, yg - 5);
      f.stroke(p, xi, yg, xi + 2, yg - 5);
    }
    // Placed as a value is: where narrow margins leave no room above the
    // load line it moves, written smaller, or is left out; never below the ground.
    f.labelsAbove = yg - 1;
    font(p, 12);
    f.value(p, f.xa, yg - 38, xr, yg - 24, QStringLiteral("(p)") + fixed(d.p, 2) + QStringLiteral(" kN/m2"), kBlack,
            {(f.xa + xr) / 2, yg - 20}, true);
  }
  // Each layer's legend, its number in a circle and its lines, stands about
  // the layer's middle and inside the layer's band, between its top line
  // (or the ground's band, where that lies lower) and its bottom line: a legend in
  // another band would name the wrong layer. "中性点" stands on the last
  // bottom, the bearing stratum's name in the 3 m below it.
  const double right = b.x + b.w - 2;
  Widths widths;
  struct Legend {
    int layer;
    QStringList lines;  // top to bottom
    QList<int> drawn;   // the lines kept, top to bottom
    LegendFit fit;
    double cx = 0, cy = 0, colX = 0, linesTop = 0;
  };
  QList<Legend> legends;
  QList<double> bottoms;
  QList<QRectF> clear;  // what the layer lines and the water table go around
  // The neutral point or the bearing stratum: placed first, the last
  // layer's legend keeps clear of it.
  std::optional<LegendMark> mark;
  if (!d.layers.isEmpty()) {
    const double yb = at(d.layers.last().bottom);
    const double lastTop = d.layers.size() == 1 ? yg + 8 : std::max(yg + 8, at(d.layers[d.layers.size() - 2].bottom));
    if (d.bearingStratum.isEmpty()) {
      mark = FitLegendMark(QStringLiteral("中性点"), f.xa, right, widths);
      if (mark) mark->centre = std::max(yb, lastTop + 0.5 + (mark->size + 2) / 2.0);
    } else {
      mark = FitLegendMark(d.bearingStratum + QStringLiteral("(持力层)"), f.xa, right, widths);
      if (mark) mark->centre = std::max(yb + 1.5 * f.ys - 1, yb + 0.5 + (mark->size + 2) / 2.0);
    }
    if (mark) {
      clear << QRectF(mark->x - 2, mark->centre - mark->size / 2.0 - 1, mark->width + 4,
                      mark->size + 2);
    }
  }
  for (int i = 0; i < d.layers.size(); ++i) {
    const ChartLayer& l = d.layers[i];
    const double yb = at(l.bottom);
    const double yt = at(i == 0 ? d.eg : d.layers[i - 1].bottom);
    bottoms << yb;
    f.level(p, l.bottom, yb);
    Legend g{i, {l.name, QStringLiteral("γ  = ") + fixed(l.gamma, 2) + QStringLiteral(" kN/m3")}, {}, {}};
    if (d.water) g.lines << QStringLiteral("γ '= ") + fixed(l.buoyant, 2) + QStringLiteral(" kN/m3");
    g.lines << QStringLiteral("ξn =  ") + fixed(l.xi, 2) << QStringLiteral("qsk = ") + fixed(l.qsik, 2) + QStringLiteral(" kPa");
    // Kept longest: ξn and qsk, what the friction is made of, then the
    // weights, the name first to go (the number names the layer).
    const int n = int(g.lines.size());
    QList<int> byKeep = {n - 2, n - 1};
    for (int k = n - 3; k >= 0; --k) byKeep << k;
    QStringList keep;
    for (int k : byKeep) keep << g.lines[k];
    // What the ground's band leaves of the layer: a thin layer above may lie
    // wholly under it, and the band covers the top of this one.
    const double top = std::max(yt, yg + 8);
    double bottom = yb;
    if (mark && i == d.layers.size() - 1 && d.bearingStratum.isEmpty()) {
      bottom = std::min(bottom, mark->centre - (mark->size + 2) / 2.0);
    }
    g.fit = FitLegend(keep, bottom - top - 1, f.xa, right, widths);
    if (g.fit.kept < 0) continue;
    g.drawn = byKeep.mid(0, g.fit.kept);
    std::sort(g.drawn.begin(), g.drawn.end());
    const double s = g.fit.size, pitch = s + 2, rows = double(g.drawn.size()) * pitch;
    const double h = g.fit.beside ? std::max(2 * s + 3, rows) : 2 * s + 3 + rows;
    const double blockTop = std::min(std::max((yt + yb) / 2 - h / 2, top + 0.5), bottom - 0.5 - h);
    g.cx = f.xa + 8 + s;
    g.colX = LegendColumn(f.xa, g.fit);
    if (g.fit.beside) {
      g.cy = blockTop + h / 2 - 1;
      g.linesTop = blockTop + (h - rows) / 2;
    } else {
      g.cy = blockTop + s + 0.5;
      g.linesTop = blockTop + 2 * s + 3;
    }
    clear << QRectF(g.cx - s - 1, g.cy - s, 2 * s + 2, 2 * s + 2);
    for (int k = 0; k < g.drawn.size(); ++k) {
      const double w = g.fit.widths[byKeep.indexOf(g.drawn[k])];
      if (w > 0) clear << QRectF(g.colX - 2, g.linesTop + k * pitch, w + 4, pitch);
    }
    legends << g;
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
  for (const Legend& g : legends) {
    const double s = g.fit.size, pitch = s + 2;
    // The number as large as its circle holds it.
    const QString& number = d.layers[g.layer].number;
    int numberSize = int(std::lround(1.5 * s));
    double numberWidth = widths.of(number, numberSize);
    if (numberWidth > 2 * s - 2) {
      numberSize = std::max(kSmallestText, int(std::floor(numberSize * (2 * s - 2) / numberWidth)));
      numberWidth = widths.of(number, numberSize);
    }
    font(p, numberSize);
    textAt(p, widths.at(numberSize), g.cx - numberWidth / 2, g.cy, number);
    pen(p, kBlack, 1);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(g.cx, g.cy + 1), s, s);
    font(p, s);
    for (int k = 0; k < g.drawn.size(); ++k) {
      textAt(p, widths.at(g.fit.size), g.colX, g.linesTop + (k + 0.5) * pitch, g.lines[g.drawn[k]]);
    }
  }
  if (mark) {
    font(p, mark->size);
    textAt(p, widths.at(mark->size), mark->x, mark->centre, mark->s);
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
    // Placed as the values are: off the pile and the texts where the bar is short.
    font(p, 16);
    const QString qgn = QStringLiteral("Qgn=") + CellValueText(d.qgn, 2) + QStringLiteral(" [100%]");
    f.value(p, f.xa, yn + 20, f.X(d.qgn), yn + 40, qgn, kFuchsia, {(f.xa + f.X(d.qgn)) / 2, yn + 15}, true);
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
