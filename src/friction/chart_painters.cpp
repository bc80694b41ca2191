#include "friction/chart_painters.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "friction/chart_levels.h"

namespace korvane::friction {

namespace {

const QColor kBlack(0xFF000000u), kBlue(0xFF0000FFu), kGrey(0xFF808080u), kBrown(0xFFA52A2Au), kRed(0xFFFF0000u),
    kFuchsia(0xFFFF00FFu), kWhite(0xFFFFFFFFu), kGreen(0xFF008000u);

const QString& chartFamily() {
  static const QString family = QStringLiteral("Noto Serif CJK SC");
  return family;
}
void pen(QPainter& p, const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pn(c, width, style, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(pn);
}
enum class Align { Left, Centre, Right };
// Two levels are one where they differ by no more than the sums that place
// a row's top could err by: a level typed a hair beside another is another.
bool SameLevel(double a, double b) {
  return std::abs(a - b) <= 1e-11 * std::max({1.0, std::abs(a), std::abs(b)});
}
// The number a level's text writes, after its names: "-1.500" of "(Ep)(Ew)-1.500".
QStringView LevelNumber(const QString& s) {
  qsizetype at = 0;
  while (at < s.size() && s[at] == QLatin1Char('(')) {
    const qsizetype close = s.indexOf(QLatin1Char(')'), at);
    if (close < 0) break;
    at = close + 1;
  }
  return QStringView(s).mid(at);
}
// Number texts each made once: a repaint writes the same numbers again.
QString fixedText(double v, int decimals) { return FormatFixed(v, 10, decimals); }
QString fixed(double v, int decimals) { return RememberedNumberText<fixedText>(v, decimals); }
QString levelTextOf(double e, int) { return LevelText(e); }
QString levelText(double e) { return RememberedNumberText<levelTextOf>(e, 0); }
QString valueText(double v, int decimals) { return RememberedNumberText<CellValueText>(v, decimals); }

// Text widths at the sizes a paint asks for, each size's metrics made once.
class Widths {
 public:
  double of(const QString& s, int size) { return at(size).horizontalAdvance(s); }
  // The width of a digit.
  double digit(int size) {
    size = std::clamp(size, 1, int(std::size(digits_)) - 1);
    if (!(digits_[size] > 0)) digits_[size] = at(size).horizontalAdvance(QLatin1Char('0'));
    return digits_[size];
  }
  const QFontMetricsF& at(int size) {
    size = std::clamp(size, 1, int(std::size(metrics_)) - 1);
    std::optional<QFontMetricsF>& m = metrics_[size];
    if (!m) m.emplace(ChartFont(size));
    return *m;
  }

 private:
  std::optional<QFontMetricsF> metrics_[25];
  double digits_[25] = {};
};

// Texts side by side keep a space apart (two numbers a pixel apart read as
// one); one above the other, their ink half a pixel.
constexpr double kBeside = 3, kAbove = 0.5;

// The width and the ink of a text at a size: the ink about the pen's point
// on the baseline. A repaint writes the same numbers again, so they are kept
// between paints.
struct TextShape {
  double advance;
  QRectF ink;
  QRectF lead;  // the ink of its first character
};
const TextShape& ShapeOf(Widths& widths, const QString& s, int size) {
  thread_local QHash<std::pair<int, QString>, TextShape> known;
  const std::pair<int, QString> key(size, s);
  const auto found = known.constFind(key);
  if (found != known.cend()) return *found;
  if (known.size() > 8192) known.clear();
  const QFontMetricsF& m = widths.at(size);
  return *known.insert(key, TextShape{m.horizontalAdvance(s), m.tightBoundingRect(s), m.tightBoundingRect(s.left(1))});
}

// A text's glyphs at a size, placed about the pen's point on the baseline,
// shaped as drawText shapes them: a repaint draws them without shaping its
// texts again.
using GlyphCache = QHash<std::pair<int, QString>, QList<QGlyphRun>>;
GlyphCache& Glyphs() {
  thread_local GlyphCache known;
  // The glyphs hold their fonts: the application's thread lets them go
  // before the application closes its fonts.
  thread_local const bool released = [] {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) qAddPostRoutine([] { Glyphs().clear(); });
    return true;
  }();
  Q_UNUSED(released);
  return known;
}
const QList<QGlyphRun>& GlyphsOf(const QString& s, int size) {
  GlyphCache& known = Glyphs();
  const std::pair<int, QString> key(size, s);
  const auto found = known.constFind(key);
  if (found != known.cend()) return *found;
  if (known.size() > 8192) known.clear();
  QTextLayout layout(s, ChartFont(size));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  QList<QGlyphRun> runs = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
  const double ascent = line.isValid() ? line.ascent() : 0;
  for (QGlyphRun& r : runs) {
    QList<QPointF> at = r.positions();
    for (QPointF& q : at) q.ry() -= ascent;
    r.setPositions(at);
  }
  return *known.insert(key, runs);
}
// A text at `size` from the pen's point on the baseline. A picture drawn
// as it is takes the glyphs shaped once; any other device or a transformed
// painter is given the text.
void DrawText(QPainter& p, const QPointF& at, const QString& s, int size) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine && engine->type() == QPaintEngine::Raster && p.combinedTransform().type() == QTransform::TxNone) {
    for (const QGlyphRun& r : GlyphsOf(s, size)) p.drawGlyphRun(at, r);
    return;
  }
  const int px = std::max(1, size);
  // Setting the font the painter holds again costs as much as a new one.
  if (p.font().pixelSize() != px || p.font().family() != chartFamily()) p.setFont(ChartFont(px));
  p.drawText(at, s);
}

// The value labels and elevation texts of one picture, drawn once every
// figure is. Each stands in its own box at its own size: a label moved off
// its level, or written smaller, reads as another value or another level.
// A chart chooses levels, not texts: a level's texts are its elevation text
// and the values at that level, and they are all drawn or none is, so that
// a number never stands level with another level's elevation text. The book
// and the process grid hold every value.
class ChartTexts {
 public:
  explicit ChartTexts(const QRectF& picture) : picture_(picture) {}

  // The texts added next belong to the chart in `box`, its pile's left edge at `pile`.
  void chart(const QRectF& box, double pile) {
    charts_ << box;
    piles_ << pile;
  }
  // A title, or the surface load over the ground: always drawn.
  void always(const QString& s, const QRectF& box, Align a, const QColor& c, int size) { push(-1, 0, s, box, a, c, size); }
  // A text of the level `e` of the current chart: its elevation text or a
  // value there. `rank` places the level in the order the chart keeps its
  // levels in (a level takes the first rank of its texts); levels of one
  // rank go from the top.
  // `at` is the level's height in the picture.
  void add(int rank, double e, double at, const QString& s, const QRectF& box, Align a, const QColor& c, int size) {
    push(rank, e, s, box, a, c, size);
    texts_.back().at = at;
  }
  // The elevation text of level `e` at height `at`, right-aligned in its box.
  void elevation(int rank, double e, double at, const QString& s, const QRectF& box, const QColor& c) {
    push(rank, e, s, box, Align::Right, c, 12);
    texts_.back().elevation = true;
    texts_.back().at = at;
  }
  // A text drawn already: the others keep clear of it.
  void taken(const QRectF& extent) { taken_ << extent; }
  // A line of a legend, written from x about its centre line in a box of
  // `width`: it stands as a title does, except under a neighbour chart's
  // neutral point, foot, pile top or ground, which beats it.
  // A legend leaves its lines out in its keeping order's reverse: a line
  // beaten takes those after it in `keep` of the same `group` with it.
  void legend(const QString& s, int size, double x, double centre, double width, int group, int keep) {
    push(-1, 0, s, QRectF(x, centre - size / 2.0, width, size), Align::Left, kBlack, size);
    Text& t = texts_.back();
    t.legend = true;
    t.group = group;
    t.keep = keep;
  }
  // The texts added next name the bar drawn last (`on`), or none.
  void ownBar(bool on) { ownBar_ = on ? int(areas_.size()) - 1 : -1; }
  // What the painters drew. A moved text keeps clear of a bar, a band, a
  // sign and a line across levels; a value moved off a neighbour's text
  // keeps clear of the lines along its level too, where it can. Whatever of
  // these still runs through a text's ink, a white ground hides under it.
  void drawnLine(const QLineF& l, const QPen& pen) {
    (l.y1() == l.y2() ? along_ : lines_).push_back({l, pen.widthF() / 2, pen.color().rgba(), pen.style()});
  }
  void drawnArea(const QRectF& r) { areas_ << r; }
  // The texts meant for a box cleared to white are not drawn.
  void eraseIn(const QRectF& r) {
    std::erase_if(texts_, [&](const Text& t) { return r.contains(t.box.center()); });
    cleared_ << r;
  }
  Widths& widths() { return widths_; }

  void draw(QPainter& p) {
    fixed_ = taken_;
    fixedBy_.assign(taken_.size(), nullptr);
    std::vector<Text*> shown;
    for (Text& t : texts_) {
      if (t.rank >= 0) continue;
      fixed_ << (t.legend ? t.box.united(t.ink) : t.ink);
      fixedBy_.push_back(&t);
      shown.push_back(&t);
    }
    const size_t titles = shown.size();
    elevations_.clear();
    for (const Text& t : texts_) {
      if (t.elevation) elevations_.emplace_back(t.chart, t.ink);
    }
    for (Text& t : texts_) {
      if (t.rank >= 0) settle(t);
    }
    for (int c = 0; c < charts_.size(); ++c) chooseLevels(c, shown);
    // A text running into the chart beside meets that chart's texts there.
    // A chart's elevation text stays and the neighbour's value moves along
    // its level, or goes where no place is clear; of two elevation texts the
    // end of the pile or the ground stays; else each chart keeps its own and
    // the neighbour's text moves or goes.
    std::vector<bool> gone(shown.size(), false);
    for (size_t i = titles; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size() && !gone[i]; ++j) {
        const Text &a = *shown[i], &c = *shown[j];
        if (gone[j] || a.chart == c.chart || !near(a.ink, c.ink)) continue;
        size_t loser;
        if (a.elevation != c.elevation) loser = a.elevation ? j : i;
        else if (a.elevation && end(a) != end(c)) loser = end(a) ? j : i;
        else loser = overhang(c) > overhang(a) ? j : i;
        if (!shown[loser]->elevation && relocate(*shown[loser], shown, gone)) continue;
        gone[loser] = true;
      }
    }
    std::vector<const Text*> drawn;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (!gone[i] && !shown[i]->beaten) drawn.push_back(shown[i]);
    }
    // Written in the order the painters gave them, each on a white ground
    // where a line or its own bar would run through its digits or sign.
    std::sort(drawn.begin(), drawn.end(), [](const Text* a, const Text* c) { return a->seq < c->seq; });
    bandStrokes();
    // A curve drawn again where a line was wiped goes under the white grounds.
    clearSignPlaces(p, drawn);
    for (const Text* t : drawn) {
      if (t->rank >= 0 && crossed(*t)) p.fillRect(t->ink.adjusted(-1, -1, 1, 1), kWhite);
    }
    for (const Text* t : drawn) {
      p.setPen(t->colour);
      DrawText(p, QPointF(t->left, t->baseline), t->s, t->size);
    }
    texts_.clear();
  }

 private:
  struct Text {
    int chart, rank;
    double e;
    int seq;
    QString s;
    QRectF box;  // the box its chart's rules give it
    QColor colour;
    int size;
    double left, baseline, advance;
    QRectF ink;  // the glyphs' own bounds where it is written
    QRectF part;   // and where its chart's rules put it
    bool elevation = false;
    bool placed = true;  // false: cut, with no whole and clear place along its level
    bool legend = false;
    bool beaten = false;  // a legend line under a neighbour's end of the pile or ground
    int bar = -1;         // the bar it names, among the drawn areas
    int group = -1, keep = 0;  // a legend line's legend and its place in the keeping order
    QRectF lead{};  // its first character's ink about the pen's point
    double at = 0;  // its level's height
    int level = -1;  // its level among its chart's (chooseLevels)
    std::vector<int> also{};  // the other levels it names, joined into it
  };
  // A level of a chart and its texts: one value, one number written.
  struct Level {
    int rank;
    double e, at;  // the level and its height
    QString number;  // its elevation text's number, empty for a level of values
    std::vector<Text*> texts;
    bool elevation;  // it has an elevation text
    double shift = 0;  // how far its texts stand stacked off their places
    bool away = false;  // its elevation text has no room in its chart's column
    TypedNumber typed = 0;  // the number, read once
  };
  // Whether level `a` lies above `b`: by the numbers their texts write, as typed.
  static bool above(const Level& a, const Level& b) {
    if (!a.number.isEmpty() && !b.number.isEmpty()) {
      if (const int order = TypedOrder(a.typed, b.typed)) return order > 0;
    }
    return a.e > b.e;
  }
  // The elevation texts of chart `c` placed by the column's rule (chart_levels):
  // each level's texts move with its elevation text, up or down; a level
  // whose elevation text has no room is away.
  void column(int c, std::vector<Level>& levels, const std::vector<Text*>& shown) {
    std::vector<LevelLabel>& labels = labels_;
    std::vector<std::pair<int, Text*>>& of = labelled_;
    labels.clear();
    of.clear();
    // Levels on one line that write one value in one place share it: it
    // stays with the level first in the order, so that stacking them apart
    // leaves one value, not two over each other.
    for (Level& l : levels) {
      for (const Level& o : levels) {
        if (&o == &l || !(std::abs(o.at - l.at) <= kTogether) || o.rank > l.rank || (o.rank == l.rank && &o > &l)) {
          continue;
        }
        std::erase_if(l.texts, [&](const Text* v) {
          return !v->elevation && std::any_of(o.texts.cbegin(), o.texts.cend(), [&](const Text* k) {
            return !k->elevation && k->s == v->s && k->colour == v->colour && near(k->part, v->part);
          });
        });
      }
    }
    for (size_t i = 0; i < levels.size(); ++i) {
      Level& l = levels[i];
      const auto t = std::find_if(l.texts.begin(), l.texts.end(), [](const Text* x) { return x->elevation; });
      if (t == l.texts.end()) continue;
      LevelLabel& label = labels.emplace_back(LevelLabel{(*t)->s, l.at, (*t)->ink, l.rank <= kGround, l.rank});
      // A level stacked with one of its line moves its values with it: they
      // need room in the column as well (an end keeps its place first).
      const bool together = std::any_of(levels.cbegin(), levels.cend(), [&](const Level& o) {
        return &o != &l && o.elevation && std::abs(o.at - l.at) <= kTogether;
      });
      for (const Text* v : l.texts) {
        if (!together || v->elevation || label.always) continue;
        label.above = std::max(label.above, (*t)->ink.top() - v->ink.top());
        label.below = std::max(label.below, v->ink.bottom() - (*t)->ink.bottom());
      }
      of.emplace_back(int(i), *t);
    }
    if (labels.empty()) return;
    LevelRoom room;
    room.pileLeft = piles_[c];
    room.pileRight = piles_[c] + 10;
    // Its chart's height, and the picture's width: where its chart's rules put
    // a text reaching into the chart beside, it stays (the pass over the
    // charts side by side settles what meets there).
    const QRectF& own = charts_[c];
    room.area = QRectF(picture_.left(), own.top(), picture_.width(), own.height()) & picture_;
    room.chart = own & picture_;
    room.rightmost = picture_.right();
    for (int n = 0; n < charts_.size(); ++n) {
      const QRectF& o = charts_[n];
      if (n != c && o.left() >= own.right() - 1 && o.top() < own.bottom() && own.top() < o.bottom()) {
        room.rightmost = std::min(room.rightmost, piles_[n] - kBeside);
      }
    }
    room.together = kTogether;
    room.apart = kAbove;
    room.beside = kBeside;
    for (int k = 0; k < fixed_.size(); ++k) room.taken.push_back(fixed_[k]);
    // The level texts of the charts beside where they now stand: those
    // before it as kept, those after it where their rules put them.
    for (const Text* t : shown) {
      if (t->chart != c && t->rank >= 0 && t->elevation) room.taken.push_back(t->ink);
    }
    for (const Text& t : texts_) {
      if (t.chart > c && t.elevation) room.taken.push_back(t.ink);
      if (t.chart == c && !t.elevation && t.rank >= 0) room.values.push_back(t.ink);
    }
    const std::vector<LevelPlace> places = PlaceLevelLabels(labels, room);
    for (size_t k = 0; k < places.size(); ++k) {
      Level& l = levels[of[k].first];
      Text& t = *of[k].second;
      if (!places[k].kept) {
        l.away = true;
        continue;
      }
      const double dx = places[k].ink.left() - t.ink.left(), dy = places[k].ink.top() - t.ink.top();
      if (dx != 0) {
        for (Text* o : l.texts) {
          if (o->elevation) move(*o, dx);
        }
      }
      if (dy != 0) shift(l, l.texts, dy);
      // Moved onto a value of its own level, it names the level there: the value goes.
      std::erase_if(l.texts, [&](const Text* v) { return !v->elevation && near(v->ink, t.ink); });
    }
  }

  void push(int rank, double e, const QString& s, const QRectF& box, Align a, const QColor& c, int size) {
    const TextShape& shape = ShapeOf(widths_, s, size);
    const QFontMetricsF& m = widths_.at(size);
    const double w = shape.advance;
    double left = a == Align::Left ? box.left() : a == Align::Right ? box.right() - w : (box.left() + box.right() - w) / 2;
    // Centred in its box as the box's line would centre it.
    const double baseline = box.center().y() + (m.ascent() - m.descent()) / 2;
    const QRectF ink = shape.ink.translated(left, baseline);
    texts_.push_back({int(charts_.size()) - 1, rank, e, int(texts_.size()), s, box, c, size, left, baseline, w, ink, ink});
    texts_.back().bar = ownBar_;
    texts_.back().lead = shape.lead;
  }

  // A text that the picture's edge would cut, or an elevation text that its
  // own chart's edge would, moves along its level to the nearest place where
  // it is whole and meets no drawn shape (bar, band, sign or circle), no title
  // or legend, and, where there is such a place, no line. A plain number
  // passes nothing on its way (beyond the pile an elevation text would read
  // as a value); a named level, "(Eg)-0.300", and a value may. An elevation
  // text with no such place in its chart stays where its rules put it, or,
  // cut, stands past its pile; a value the picture cuts with none is not drawn.
  void settle(Text& t) {
    const QRectF& own = charts_[t.chart];
    // The picture holds its width and its ink.
    double lo = picture_.left() + std::max(0.0, t.ink.left() - t.left),
           hi = picture_.right() - std::max(0.0, t.left + t.advance - t.ink.right());
    const bool cut = t.ink.left() < lo || t.ink.right() > hi;
    if (t.elevation) {
      lo = std::max(lo, own.left());
      hi = std::min(hi, named(t) ? own.right() : piles_[t.chart]);
    }
    if (t.ink.left() >= lo && t.ink.right() <= hi) return;
    const int dir = t.ink.left() < lo ? 1 : -1;
    const double from = dir > 0 ? lo - t.ink.left() : hi - t.ink.right();
    std::optional<double> by;
    for (Lines rule : {Lines::Clear, Lines::ClearOfDigits, Lines::Cross}) {
      for (bool onBar : {false, true}) {
        if (!by && (!onBar || t.bar >= 0)) by = along(t, from, dir, lo, hi, fixed_, rule, onBar);
      }
    }
    // A level with no room left of its pile (a level typed is written whole,
    // every decimal) stands past it, at the nearest clear place along its
    // level. It keeps to the picture's edge where it ends left of the pile,
    // else it passes the pile clear of the chart's other texts: over the
    // pile it would read as a value.
    if (!by && cut && t.elevation && !named(t)) {
      if (dir > 0 && t.ink.right() + from <= piles_[t.chart]) {
        by = from;
      } else {
        QList<QRectF> clearOf = fixed_;
        for (const Text& o : texts_) {
          if (&o != &t && o.chart == t.chart && o.rank >= 0) clearOf << o.ink;
        }
        const double far = std::min(picture_.right() - std::max(0.0, t.left + t.advance - t.ink.right()), own.right());
        for (Lines rule : {Lines::Clear, Lines::Cross}) {
          if (!by) by = along(t, from, dir, lo, far, clearOf, rule, false, false, true);
        }
      }
    }
    // A named end with no place left beats its own chart's legend lines.
    if (!by && cut && named(t) && end(t)) {
      QList<QRectF> clearOf;
      for (int k = 0; k < fixed_.size(); ++k) {
        if (!(fixedBy_[k] && fixedBy_[k]->legend)) clearOf << fixed_[k];
      }
      for (Lines rule : {Lines::Clear, Lines::ClearOfDigits, Lines::Cross}) {
        if (!by) by = along(t, from, dir, lo, hi, clearOf, rule);
      }
    }
    // Else a level stands whole at the nearest place clear of texts, on a
    // white ground over the shapes it crosses, or where the edge leaves it.
    if (!by && t.elevation && cut) {
      QList<QRectF> shapes;
      std::swap(shapes, areas_);
      const double far = std::min(picture_.right() - std::max(0.0, t.left + t.advance - t.ink.right()), own.right());
      for (Lines rule : {Lines::Clear, Lines::Cross}) {
        if (!by) by = along(t, from, dir, lo, far, fixed_, rule, false, false, true);
      }
      std::swap(shapes, areas_);
      // Past the pile where the edge would leave it over the pile.
      const double past = piles_[t.chart] + 10 + kBeside - t.ink.left();
      if (!by && t.ink.right() + from > piles_[t.chart] && t.ink.right() + past <= far) by = past;
      if (!by) by = from;
    }
    if (by) move(t, *by);
    else t.placed = !cut;
  }
  // A value meeting a text of the chart beside moves along its level to the
  // nearest place in the picture clear of every text kept, every shape and
  // every line, on its own bar where nothing else is free: false where
  // there is none.
  bool relocate(Text& t, const std::vector<Text*>& shown, const std::vector<bool>& gone) {
    QList<QRectF> clearOf = fixed_;
    for (size_t k = 0; k < shown.size(); ++k) {
      if (!gone[k] && shown[k] != &t && !shown[k]->beaten && shown[k]->rank >= 0) clearOf << shown[k]->ink;
    }
    // Within its own chart: beside another chart's figure a value reads as that chart's.
    const QRectF& own = charts_[t.chart];
    const double lo = std::max(own.left(), picture_.left() + std::max(0.0, t.ink.left() - t.left)),
                 hi = std::min(own.right(), picture_.right() - std::max(0.0, t.left + t.advance - t.ink.right()));
    for (const auto& [onBar, levelLines] : {std::pair{false, true}, {false, false}, {true, true}, {true, false}}) {
      if (onBar && t.bar < 0) break;
      std::optional<double> found;
      for (int dir : {1, -1}) {
        const std::optional<double> d = along(t, 0, dir, lo, hi, clearOf, Lines::Clear, onBar, levelLines);
        if (d && (!found || std::abs(*d) < std::abs(*found))) found = d;
      }
      if (found) {
        move(t, *found);
        return true;
      }
    }
    return false;
  }
  // What a line may cross of a moved text, tried in this order: nothing;
  // its name "(Eg)" but no digit, since a line between digits reads as
  // another number; anything, where no better place is left.
  enum class Lines { Clear, ClearOfDigits, Cross };
  // How far `t` moves, from `from` on in direction `dir`, to the first place
  // where its ink stays within lo … hi and meets none of `clearOf`, no
  // neighbour chart's elevation text, no drawn shape and no line that
  // `rule` keeps it from: none where there is no such place.
  std::optional<double> along(const Text& t, double from, int dir, double lo, double hi, const QList<QRectF>& clearOf,
                              Lines rule, bool onBar = false, bool levelLines = false, bool pass = false) const {
    const bool jump = pass || !t.elevation || named(t);
    const double top = t.ink.top() - kAbove, bottom = t.ink.bottom() + kAbove;
    // What stands within the text's height, each as the x range it blocks.
    std::vector<std::pair<double, double>>& blocks = blocks_;
    blocks.clear();
    for (int i = 0; i < areas_.size(); ++i) {
      const QRectF& r = areas_[i];
      if (onBar && i == t.bar) continue;
      if (r.top() < bottom && r.bottom() > top) blocks.emplace_back(r.left() - kAbove, r.right() + kAbove);
    }
    // A space and a pixel from a text: a legend's ink, measured whole, is drawn in runs of its faces.
    auto text = [&](const QRectF& r) {
      if (r.top() < bottom && r.bottom() > top) blocks.emplace_back(r.left() - kBeside - 1, r.right() + kBeside + 1);
    };
    for (const QRectF& r : clearOf) text(r);
    for (const auto& [chart, r] : elevations_) {
      if (chart != t.chart) text(r);
    }
    // Lines block the text from `digits` on: its whole ink, or where its
    // number begins after its name.
    const size_t shapes = blocks.size();
    double digits = 0;
    if (rule == Lines::ClearOfDigits) {
      if (!named(t)) return std::nullopt;
      const QString name = t.s.left(t.s.indexOf(QLatin1Char(')')) + 1);
      digits = std::max(0.0, t.left + ShapeOf(widths_, name, t.size).advance - t.ink.left());
    }
    if (levelLines) {
      for (const Stroke& k : along_) {
        if (k.l.y1() + k.half >= top && k.l.y1() - k.half <= bottom) {
          blocks.emplace_back(std::min(k.l.x1(), k.l.x2()) - k.half - kAbove, std::max(k.l.x1(), k.l.x2()) + k.half + kAbove);
        }
      }
    }
    for (const Stroke& k : lines_) {
      if (rule == Lines::Cross) break;
      const QLineF& l = k.l;
      const double half = k.half;
      // The part of the line within the text's height.
      const double y1 = l.y1(), y2 = l.y2();
      if (std::max(y1, y2) < top - half || std::min(y1, y2) > bottom + half) continue;

      const double t1 = std::clamp((top - half - y1) / (y2 - y1), 0.0, 1.0),
                   t2 = std::clamp((bottom + half - y1) / (y2 - y1), 0.0, 1.0);
      if (t1 == t2) continue;
      const double x1 = l.x1() + t1 * (l.x2() - l.x1()), x2 = l.x1() + t2 * (l.x2() - l.x1());
      blocks.emplace_back(std::min(x1, x2) - half - kAbove, std::max(x1, x2) + half + kAbove);
    }
    double by = from;
    // Each step passes a block: no more steps than blocks, whatever the numbers.
    for (size_t step = 0; step <= blocks.size(); ++step) {
      const double left = t.ink.left() + by, right = t.ink.right() + by;
      if (left < lo - 1e-9 || right > hi + 1e-9) return std::nullopt;
      double next = by;
      for (size_t i = 0; i < blocks.size(); ++i) {
        const auto& [l, r] = blocks[i];
        const double from = i < shapes ? 0 : digits;
        if (r <= left + from || l >= right) continue;
        next = dir > 0 ? std::max(next, r - t.ink.left() - from) : std::min(next, l - t.ink.right());
      }
      if (next == by) return by;
      if (!jump) return std::nullopt;
      by = next;
    }
    return std::nullopt;
  }
  static bool named(const Text& t) { return t.s.startsWith(QLatin1Char('(')); }
  static void move(Text& t, double by) {
    t.left += by;
    t.ink.translate(by, 0);
  }

  // The levels of chart `c` in its order, each kept when its texts meet no
  // text kept before it, no title or legend, and stay in the picture, and
  // none of its values reads level with another level's elevation text.
  // Two levels share one text only where they write one number. A level
  // that meets a kept one falling together with it stands stacked beside it
  // (stack); the neutral point, the foot, the pile top and the ground are
  // never left out: one with no other place joins the kept text it meets,
  // so that one text names both ("-1.500、-0.300"), and only a value of
  // theirs with no place goes.
  void chooseLevels(int c, std::vector<Text*>& shown) {
    std::vector<Level>& levels = levels_;
    levels.clear();
    for (Text& t : texts_) {
      if (t.chart != c || t.rank < 0) continue;
      // A level is its value and, written, its number: a value joins the first of its value.
      const QStringView number = t.elevation ? LevelNumber(t.s) : QStringView();
      auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) {
        return SameLevel(l.e, t.e) && (number.isEmpty() || l.number.isEmpty() || l.number == number);
      });
      if (it == levels.end()) {
        levels.push_back({t.rank, t.e, t.at, {}, {}, false});
        it = levels.end() - 1;
      }
      if (t.elevation && !it->elevation) {
        it->number = number.toString();
        it->typed = LevelTextNumber(it->number);
        it->at = t.at;
        it->elevation = true;
      }
      t.level = int(it - levels.begin());
      it->rank = std::min(it->rank, t.rank);
      // Two texts of one level in one place: two named levels of one number
      // become one text naming both ("(Ep)(Ew)-1.500"), a name stands over
      // its plain number ("(Ew)-4.000" over the layer bottom "-4.000"); else
      // the one of the level first in the order stays, or the first.
      const auto same = std::find_if(it->texts.begin(), it->texts.end(), [&](const Text* o) { return near(o->part, t.part); });
      if (same == it->texts.end()) it->texts.push_back(&t);
      else if (t.elevation && (*same)->elevation && named(t) && named(**same)) {
        // No place for both: the label of the level first in the order stands.
        if (!join(**same, t) && t.rank < (*same)->rank) *same = &t;
      }
      else if (named(t) || (t.elevation && (*same)->elevation && !named(**same) && t.rank < (*same)->rank)) *same = &t;
    }
    std::vector<int>& order = order_;
    order.resize(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) order[i] = int(i);
    column(c, levels, shown);
    // The levels the column keeps written come first: where a value of
    // another level meets one, the value goes.
    auto written = [&](const Level& l) { return l.elevation && !l.away; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      if (written(levels[a]) != written(levels[b])) return written(levels[a]);
      if (levels[a].rank != levels[b].rank) return levels[a].rank < levels[b].rank;
      return above(levels[a], levels[b]);
    });
    std::vector<const Text*>& kept = keptTexts_;  // the texts of the levels kept
    kept.clear();
    for (int li : order) {
      Level& l = levels[li];
      const bool end = l.rank <= kGround;
      if (l.away) continue;
      std::vector<Text*> texts;
      for (Text* t : l.texts) {
        if (t->placed && within(t->ink)) texts.push_back(t);
      }
      if (texts.empty() || (!end && texts.size() < l.texts.size())) continue;
      // The kept text `t` meets: its ink, or an elevation text level with
      // a value of another level that it does not name.
      auto meets = [&](const Text* t) -> const Text* {
        for (const Text* k : kept) {
          if (clash(*t, *k)) return k;
        }
        return nullptr;
      };
      const bool crowded = std::any_of(texts.cbegin(), texts.cend(), [&](const Text* t) { return meets(t) != nullptr; });
      // The ends of the pile and the ground beat a neighbour chart's legend line.
      bool underFixed = false;
      std::vector<int> beats;
      auto fixedOver = [&](const Text* t, std::vector<int>* beaten) {
        bool under = false;
        for (int k = 0; k < fixed_.size(); ++k) {
          if (!near(fixed_[k], t->ink)) continue;
          const Text* by = fixedBy_[k];
          if (end && by && by->legend) {
            if (beaten) beaten->push_back(k);
          } else {
            under = true;
          }
        }
        return under;
      };
      for (const Text* t : texts) underFixed = fixedOver(t, &beats) || underFixed;
      if (crowded && stack(l, texts, kept, levels)) {
        beats.clear();
      } else if (crowded || underFixed) {
        if (!moveNamed(texts, shown)) {
          // A level whose elevation text has its place in the column stays
          // written: its values that meet a kept text go.
          if (!end) {
            const bool placed = std::any_of(texts.cbegin(), texts.cend(), [&](const Text* t) {
              return t->elevation && !meets(t) && !fixedOver(t, nullptr);
            });
            if (!placed) continue;
            std::erase_if(texts, [&](const Text* t) { return meets(t) || fixedOver(t, nullptr); });
            beats.clear();
            kept.insert(kept.end(), texts.begin(), texts.end());
            shown.insert(shown.end(), texts.begin(), texts.end());
            continue;
          }
          // An elevation text joins the kept elevation text of its chart it
          // meets, or that of the level of the kept value it reads level with.
          std::vector<Text*> stay;
          for (Text* t : texts) {
            const Text* by = t->elevation ? meets(t) : nullptr;
            Text* k = nullptr;
            for (const Text* o : kept) {
              if (by && o->elevation && o->chart == c && (o == by || o->level == by->level)) k = const_cast<Text*>(o);
            }
            if (k && join(*k, *t)) {
              // A value it now meets goes: the joined text names the level.
              auto over = [&](const Text* v) { return v != k && !v->elevation && v->chart == c && near(v->ink, k->ink); };
              std::erase_if(kept, over);
              std::erase_if(shown, over);
              std::erase_if(texts, [&](const Text* v) { return v != t && over(v); });
            } else if (!k) {
              stay.push_back(t);
            }
          }
          texts.clear();
          for (Text* t : stay) {
            if (!meets(t) && !fixedOver(t, nullptr)) texts.push_back(t);
          }
          beats.clear();
        }
      }
      for (int k : beats) {
        const Text& by = *fixedBy_[k];
        for (int o = 0; o < fixed_.size(); ++o) {
          Text* other = fixedBy_[o];
          if (other == &by || (other && other->legend && other->chart == by.chart && other->group == by.group &&
                               by.group >= 0 && other->keep > by.keep)) {
            other->beaten = true;
            fixed_[o] = QRectF(-1e9, -1e9, 0, 0);
          }
        }
      }
      kept.insert(kept.end(), texts.begin(), texts.end());
      shown.insert(shown.end(), texts.begin(), texts.end());
    }
  }
  // Whether text `t` may not stand with the kept text `k` of its chart: their
  // inks meet, or one is an elevation text level with a value of another
  // level that it does not name.
  bool clash(const Text& t, const Text& k) const {
    if (near(t.ink, k.ink)) return true;
    if (t.elevation == k.elevation || !level(t.ink, k.ink)) return false;
    // A joined elevation text names its levels, a shared value its own.
    const Text &e = t.elevation ? t : k, &v = t.elevation ? k : t;
    return v.level != e.level && std::find(e.also.cbegin(), e.also.cend(), v.level) == e.also.cend() &&
           std::find(v.also.cbegin(), v.also.cend(), e.level) == v.also.cend();
  }
  // Level `l`, whose texts meet kept texts of levels that fall together with
  // it (their lines within kTogether), stacked beside them: its texts moved
  // up or down together, away from those levels (a level below another
  // stands below its texts), as little as clears every kept text, title,
  // legend and the elevation texts of the charts beside; or, where it has no
  // such place and it meets one level, that level's texts moved away from it
  // so. A stacked level still reads as itself (stackRoom). False, and
  // nothing moved, where it meets a level apart from it or neither has a place.
  // A value of one text in one place with a kept value of such a level is
  // one value of both: `texts` keeps it out.
  bool stack(Level& l, std::vector<Text*>& texts, const std::vector<const Text*>& kept, std::vector<Level>& levels) {
    if (!l.elevation) return false;
    // A value that writes what a kept value of a level falling together with
    // it writes, in its place, is that value: the two levels share it.
    std::vector<Text*>& own = own_;
    std::vector<Text*>& shared = shared_;
    own.clear();
    shared.clear();
    const int index = int(&l - levels.data());
    for (Text* t : texts) {
      const auto k = t->elevation ? kept.cend() : std::find_if(kept.cbegin(), kept.cend(), [&](const Text* k) {
        return !k->elevation && k->s == t->s && k->colour == t->colour && near(k->part, t->part) &&
               std::abs(levels[k->level].at - l.at) <= kTogether;
      });
      if (k == kept.cend()) {
        own.push_back(t);
      } else {
        shared.push_back(const_cast<Text*>(*k));
        shared.back()->also.push_back(index);
      }
    }
    auto fail = [&] {
      for (Text* k : shared) k->also.pop_back();
      return false;
    };
    // The way it moves: away from the levels of the kept texts it meets.
    int dir = 0, met = -1;
    for (const Text* t : own) {
      for (const Text* k : kept) {
        if (!clash(*t, *k)) continue;
        const Level& o = levels[k->level];
        if (!(std::abs(o.at - l.at) <= kTogether)) return fail();
        const int way = above(o, l) || (!above(l, o) && &o != &l) ? 1 : -1;
        if (dir != 0 && way != dir) return fail();
        dir = way;
        met = met == -1 || met == k->level ? k->level : -2;
      }
    }
    if (dir == 0) return fail();
    std::vector<const Text*>& others = others_;
    others.assign(kept.cbegin(), kept.cend());
    double by = clearing(own, dir, others, stackRoom(l, own, dir, kept, levels));
    if (!std::isnan(by)) {
      shift(l, own, dir * by);
      texts = own;
      return true;
    }
    // The one level it meets moves the other way, clear of it where it stands.
    if (met < 0 || !levels[met].elevation || std::any_of(own.cbegin(), own.cend(), [&](const Text* t) {
          return std::any_of(fixed_.cbegin(), fixed_.cend(), [&](const QRectF& r) { return near(r, t->ink); });
        })) {
      return fail();
    }
    Level& o = levels[met];
    std::vector<Text*> moved;
    others.clear();
    for (const Text* k : kept) {
      if (k->level == met) moved.push_back(const_cast<Text*>(k));
      else others.push_back(k);
    }
    others.insert(others.end(), own.cbegin(), own.cend());
    by = clearing(moved, -dir, others, stackRoom(o, moved, -dir, others, levels));
    if (std::isnan(by)) return fail();
    shift(o, moved, -dir * by);
    texts = own;
    return true;
  }
  // How far level `l` may move its texts `texts` in direction `dir` and
  // still read as itself: no more than three lines from its place, nor
  // halfway to the next level beyond (a level that falls together with it
  // stands in order beyond it), never past a kept elevation text
  // of a level beyond it (of `kept`), its texts whole in the picture and in
  // its chart's height.
  double stackRoom(const Level& l, const std::vector<Text*>& texts, int dir, const std::vector<const Text*>& kept,
                   const std::vector<Level>& levels) const {
    const double done = dir * l.shift;
    double room = 3 * 14.0 - done;
    const QRectF& own = charts_[l.texts.front()->chart];
    for (const Text* t : texts) {
      room = std::min(room, dir > 0 ? std::min(picture_.bottom(), own.bottom()) - t->ink.bottom()
                                    : t->ink.top() - std::max(picture_.top(), own.top()));
    }
    for (const Level& o : levels) {
      const double beyond = dir * (o.at - l.at);
      if (&o == &l || !o.elevation || !(beyond > kTogether)) continue;
      room = std::min(room, beyond / 2 - 0.5 - done);
    }
    for (const Text* k : kept) {
      const Level& o = levels[k->level];
      if (!k->elevation || &o == &l || !(dir > 0 ? above(l, o) : above(o, l))) continue;
      for (const Text* t : texts) {
        if (!t->elevation) continue;
        const double gap = dir > 0 ? k->ink.top() - t->ink.bottom() : t->ink.top() - k->ink.bottom();
        if (gap >= 0) room = std::min(room, gap - kAbove);
      }
    }
    return room;
  }
  // The least way, at most `room`, that `texts` move in direction `dir` to
  // clash with none of `others`, and meet no title, legend or elevation text
  // of the charts beside: NaN where there is none.
  double clearing(const std::vector<Text*>& texts, int dir, const std::vector<const Text*>& others, double room) {
    if (!(room >= 0) || texts.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<QRectF>& clear = clear_;
    clear.clear();
    for (const QRectF& r : fixed_) clear.push_back(r);
    for (const auto& [chart, r] : elevations_) {
      if (chart != texts.front()->chart) clear.push_back(r);
    }
    // Step past what it meets, one obstacle a step at the least.
    double by = 0;
    const size_t steps = others.size() + clear.size() + 2;
    for (size_t step = 0; step <= steps; ++step) {
      double next = by;
      for (const Text* t : texts) {
        Text moved = *t;
        moved.ink.translate(0, dir * by);
        // The way still to go past `r`: its ink above or below the other's.
        auto past = [&](const QRectF& r) {
          return dir > 0 ? r.bottom() + kAbove - t->ink.top() : t->ink.bottom() + kAbove - r.top();
        };
        for (const Text* k : others) {
          if (!clash(moved, *k)) continue;
          double need = past(k->ink);
          // Level with a value: its middle past the other's height, and the other's middle past its own.
          if (!near(moved.ink, k->ink)) {
            const double middle = dir > 0 ? k->ink.bottom() - t->ink.center().y() : t->ink.center().y() - k->ink.top();
            const double other = dir > 0 ? k->ink.center().y() - t->ink.top() : t->ink.bottom() - k->ink.center().y();
            need = std::max(middle, other);
          }
          next = std::max(next, need + 1e-6);
        }
        for (const QRectF& r : clear) {
          if (near(moved.ink, r)) next = std::max(next, past(r) + 1e-6);
        }
      }
      if (next > room) return std::numeric_limits<double>::quiet_NaN();
      if (next == by) return by;
      by = next;
    }
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Two levels whose lines lie within this many pixels read as one line.
  static constexpr double kTogether = 2;
  static void shift(Level& l, const std::vector<Text*>& texts, double by) {
    for (Text* t : texts) {
      t->baseline += by;
      t->ink.translate(0, by);
      t->box.translate(0, by);
    }
    l.shift += by;
  }
  // Elevation text `t` joined into `k`: one text naming both levels. Names
  // of one number share it ("(Ep)(Ew)-1.500"); two numbers stand side by
  // side, "、" between them. Laid out anew where its box puts it.
  // False where the joined text has no place in its chart clear of the
  // titles and legends: `k` then stays as it was and `t` goes.
  bool join(Text& k, const Text& t) {
    const QString joined = JoinedLevels(k.s, t.s);
    if (joined != k.s && !joinedFits(k, joined)) return false;
    if (k.level != t.level) k.also.push_back(t.level);
    k.also.insert(k.also.end(), t.also.cbegin(), t.also.cend());
    if (joined == k.s) return true;
    if (joined == t.s) k.colour = t.colour;
    reshape(k, joined);
    return true;
  }
  bool joinedFits(const Text& k, const QString& joined) {
    Text trial = k;
    reshape(trial, joined);
    // Whole in its own chart: reaching into the chart beside, it would cost that chart its own.
    const QRectF& own = charts_[k.chart];
    return trial.placed && within(trial.ink) && trial.ink.left() >= own.left() && trial.ink.right() <= own.right() &&
           std::none_of(fixed_.cbegin(), fixed_.cend(), [&](const QRectF& r) { return near(r, trial.ink); });
  }
  void reshape(Text& k, const QString& joined) {
    k.s = joined;
    const TextShape& shape = ShapeOf(widths_, k.s, k.size);
    k.advance = shape.advance;
    k.left = k.box.right() - k.advance;
    k.ink = shape.ink.translated(k.left, k.baseline);
    k.part = k.ink;
    k.lead = shape.lead;
    k.placed = true;
    settle(k);
  }
  static QString JoinedLevels(const QString& a, const QString& b) {
    if (a.split(QStringLiteral("、")).contains(b)) return a;
    // The names before a number: "(Ep)(Ew)".
    auto split = [](const QString& s) {
      qsizetype at = 0;
      while (at < s.size() && s[at] == QLatin1Char('(')) {
        const qsizetype close = s.indexOf(QLatin1Char(')'), at);
        if (close < 0) break;
        at = close + 1;
      }
      return std::pair(s.left(at), s.mid(at));
    };
    const auto [na, va] = split(a);
    const auto [nb, vb] = split(b);
    if (!a.contains(QStringLiteral("、")) && va == vb) return (nb.isEmpty() || na.contains(nb) ? na : na + nb) + va;
    return a + QStringLiteral("、") + b;
  }
  // A level that says its name, "(Eg)-0.300", reads as itself wherever it
  // stands along its level: crowded out where its rules put it, it moves
  // along its level to the nearest place clear of the texts kept, the titles
  // and legends and every drawn shape.
  bool moveNamed(const std::vector<Text*>& texts, const std::vector<Text*>& shown) {
    if (!std::all_of(texts.cbegin(), texts.cend(), [](const Text* t) { return named(*t); })) return false;
    QList<QRectF> clearOf = fixed_;
    for (const Text* k : shown) {
      if (k->rank >= 0) clearOf << k->ink;
    }
    std::vector<double> by;
    for (const Text* t : texts) {
      const QRectF& own = charts_[t->chart];
      const double lo = std::max(picture_.left(), own.left()), hi = std::min(picture_.right(), own.right());
      std::optional<double> found;
      for (Lines rule : {Lines::Clear, Lines::ClearOfDigits, Lines::Cross}) {
        for (int dir : {1, -1}) {
          const std::optional<double> d = along(*t, 0, dir, lo, hi, clearOf, rule);
          if (d && (!found || std::abs(*d) < std::abs(*found))) found = d;
        }
        if (found) break;
      }
      if (!found) return false;
      by.push_back(*found);
    }
    for (size_t i = 0; i < texts.size(); ++i) move(*texts[i], by[i]);
    return true;
  }
  // Whether a drawn line, bar, band or sign runs through a text's ink (or
  // within half a pixel of it).
  bool crossed(const Text& t) const {
    const QRectF r = t.ink.adjusted(-kAbove, -kAbove, kAbove, kAbove);
    for (const QRectF& a : areas_) {
      if (a.intersects(r)) return true;
    }
    auto through = [&r](const Stroke& k) {
      const QRectF near = r.adjusted(-k.half, -k.half, k.half, k.half);
      const QLineF& l = k.l;
      if (std::max(l.y1(), l.y2()) < near.top() || std::min(l.y1(), l.y2()) > near.bottom() ||
          std::max(l.x1(), l.x2()) < near.left() || std::min(l.x1(), l.x2()) > near.right()) {
        return false;
      }
      if (near.contains(l.p1()) || near.contains(l.p2())) return true;
      const QLineF edges[] = {{near.topLeft(), near.topRight()}, {near.topRight(), near.bottomRight()},
                              {near.bottomRight(), near.bottomLeft()}, {near.bottomLeft(), near.topLeft()}};
      for (const QLineF& e : edges) {
        if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
      }
      return false;
    };
    // Only the strokes of the bands the text's rows reach can cross it.
    if (bands_.empty() || !std::isfinite(r.top()) || !std::isfinite(r.bottom())) {
      return std::any_of(strokes_.cbegin(), strokes_.cend(), through);
    }
    for (const Stroke* k : unbanded_) {
      if (through(*k)) return true;
    }
    for (int b = band(r.top()), last = band(r.bottom()); b <= last; ++b) {
      for (const Stroke* k : bands_[b]) {
        if (through(*k)) return true;
      }
    }
    return false;
  }
  // Each stroke whose pen reaches the rows top … bottom, some more than once.
  template <class F>
  void eachStroke(double top, double bottom, F&& f) const {
    if (bands_.empty() || !std::isfinite(top) || !std::isfinite(bottom)) {
      for (const Stroke& k : strokes_) f(k);
      return;
    }
    for (const Stroke* k : unbanded_) f(*k);
    for (int b = band(top), last = band(bottom); b <= last; ++b) {
      for (const Stroke* k : bands_[b]) f(*k);
    }
  }
  // A thin line that runs level into a number at its digits' middle (or
  // lower middle) and ends within a digit's width before the number reads
  // as its minus ("-2348.53"). Such a line is wiped from a digit's width and a pixel
  // before the number on, and only it: bars, bands, signs, circles, boxes
  // cleared to white and the other thin lines through the wiped strip
  // stay as drawn, and a thick curve there is drawn again.
  void clearSignPlaces(QPainter& p, const std::vector<const Text*>& drawn) {
    std::vector<QRectF>& strips = strips_;
    strips.clear();
    cut_.assign(strokes_.size(), 0);
    int number = 0;
    for (const Text* t : drawn) {
      if (t->rank < 0 || t->s.isEmpty() || !t->s.front().isDigit()) continue;
      ++number;
      // From a quarter of the first digit's height down to an eighth above
      // its foot, where its minus would stand: a line at the digits' lower
      // middle reads as one too.
      const QRectF digit = t->lead.translated(t->left, t->baseline);
      const double top = digit.top() + digit.height() / 4, bottom = digit.bottom() - digit.height() / 8;
      const double width = widths_.digit(t->size);
      const double right = t->ink.left(), left = right - width - 1;
      eachStroke(top - 2, bottom + 2, [&](const Stroke& k) {
        const QLineF& l = k.l;
        int& tag = cut_[&k - strokes_.data()];
        // A thick line or a steep one reads as a figure, not a sign.
        if (tag == number || k.half > 1 || !(std::abs(l.dy()) <= std::abs(l.dx()) / 2) || l.dx() == 0) return;
        // A stub shorter than a digit left before the gap goes too.
        const double start = std::min(l.x1(), l.x2()) - k.half - 1;
        const double x1 = left - start < width ? start : left, x2 = std::min(right, std::max(l.x1(), l.x2()) + k.half);
        if (!(x1 < x2)) return;
        auto at = [&l](double x) { return l.y1() + l.dy() * std::clamp((x - l.x1()) / l.dx(), 0.0, 1.0); };
        // Its pen and the pixel its edge shades.
        const double reach = k.half + 1, y1 = std::min(at(x1), at(x2)) - reach, y2 = std::max(at(x1), at(x2)) + reach;
        if (y2 < top || y1 > bottom) return;
        strips.push_back(QRectF(QPointF(x1, y1), QPointF(right, y2)));
        tag = number;
      });
    }
    // Each strip is wiped in whole pixels, row by row, but where a shape or
    // another line (its pen's breadth and the pixel its edge shades) meets it.
    std::vector<QRect>& kept = kept_;
    std::vector<std::pair<int, int>>& row = row_;
    for (const QRectF& strip : strips) {
      const QRect r = strip.toAlignedRect();
      kept.clear();
      for (const QList<QRectF>* shapes : {&areas_, &cleared_}) {
        for (const QRectF& a : *shapes) {
          if (a.intersects(r)) kept.push_back((a & QRectF(r)).toAlignedRect());
        }
      }
      // A thick curve through it is drawn again there, as drawn: kept
      // whole, its bounds would keep the line under its end.
      redraw_.clear();
      eachStroke(r.top(), r.bottom() + 1, [&](const Stroke& k) {
        if (cut_[&k - strokes_.data()]) return;
        const double reach = k.half + 1;
        const QRectF near = QRectF(r).adjusted(-reach, -reach, reach, reach);
        const std::optional<std::pair<double, double>> piece = Within(k.l, near);
        if (!piece) return;
        // A thick curve is drawn again; a thin line keeps its pixels.
        if (k.half > 1) {
          if (std::find(redraw_.cbegin(), redraw_.cend(), &k) == redraw_.cend()) redraw_.push_back(&k);
          return;
        }
        const QRectF span = QRectF(k.l.pointAt(piece->first), k.l.pointAt(piece->second)).normalized();
        kept.push_back((span.adjusted(-reach, -reach, reach, reach) & QRectF(r)).toAlignedRect());
      });
      const auto drawAgain = [&] {
        if (redraw_.empty()) return;
        p.save();
        p.setClipRect(r);
        for (const Stroke* k : redraw_) {
          pen(p, QColor::fromRgba(k->colour), 2 * k->half, k->style);
          p.drawLine(k->l);
        }
        p.restore();
      };
      if (kept.empty()) {
        p.fillRect(r, kWhite);
        drawAgain();
        continue;
      }
      // The columns wiped in a row; rows alike are wiped as one.
      auto gaps = [&](int y, std::vector<std::pair<int, int>>& out) {
        row.clear();
        for (const QRect& k : kept) {
          if (k.top() <= y && y <= k.bottom()) row.emplace_back(k.left(), k.right() + 1);
        }
        std::sort(row.begin(), row.end());
        out.clear();
        int x = r.left();
        for (const auto& [from, to] : row) {
          if (from > x) out.emplace_back(x, from);
          x = std::max(x, to);
        }
        if (x <= r.right()) out.emplace_back(x, r.right() + 1);
      };
      int first = r.top();
      gaps(first, wiped_);
      for (int y = r.top() + 1; y <= r.bottom() + 1; ++y) {
        if (y <= r.bottom()) gaps(y, next_);
        if (y <= r.bottom() && next_ == wiped_) continue;
        for (const auto& [from, to] : wiped_) p.fillRect(QRect(from, first, to - from, y - first), kWhite);
        first = y;
        std::swap(wiped_, next_);
      }
      drawAgain();
    }
  }
  // The part t0 … t1 of segment l within r (Liang and Barsky's clipping).
  static std::optional<std::pair<double, double>> Within(const QLineF& l, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double d[4][2] = {{-l.dx(), l.x1() - r.left()}, {l.dx(), r.right() - l.x1()},
                            {-l.dy(), l.y1() - r.top()}, {l.dy(), r.bottom() - l.y1()}};
    for (const auto& [q, room] : d) {
      if (q == 0) {
        if (room < 0) return std::nullopt;
        continue;
      }
      const double t = room / q;
      if (q < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    if (!(t0 <= t1)) return std::nullopt;
    return std::pair(t0, t1);
  }
  // The lines drawn, each noted in the bands of rows its pen reaches.
  static constexpr double kBand = 16;
  int band(double y) const {
    return int(std::clamp(std::floor((y - picture_.top()) / kBand), 0.0, double(bands_.size() - 1)));
  }
  void bandStrokes() {
    strokes_.clear();
    strokes_.insert(strokes_.end(), lines_.cbegin(), lines_.cend());
    strokes_.insert(strokes_.end(), along_.cbegin(), along_.cend());
    unbanded_.clear();
    bands_.clear();
    const double rows = std::ceil(picture_.height() / kBand);
    if (!std::isfinite(picture_.top()) || !(rows >= 1 && rows <= 4096)) return;
    bands_.resize(size_t(rows));
    for (const Stroke& k : strokes_) {
      // A pixel more each way than the pen reaches: the exact test decides.
      const double top = std::min(k.l.y1(), k.l.y2()) - k.half - 1,
                   bottom = std::max(k.l.y1(), k.l.y2()) + k.half + 1;
      if (!(top <= bottom)) {
        unbanded_.push_back(&k);
        continue;
      }
      for (int b = band(top), last = band(bottom); b <= last; ++b) bands_[b].push_back(&k);
    }
  }
  // The ground's rank and those before it: the neutral point, the foot, the pile top.
  static constexpr int kGround = 3;
  static bool end(const Text& t) { return t.rank <= kGround; }
  // How far a text reaches out of its own chart's box.
  double overhang(const Text& t) const {
    const QRectF& b = charts_[t.chart];
    return std::max(0.0, b.left() - t.ink.left()) + std::max(0.0, t.ink.right() - b.right()) +
           std::max(0.0, b.top() - t.ink.top()) + std::max(0.0, t.ink.bottom() - b.bottom());
  }
  // Not finite, or not wholly within the picture: cut, a number reads as another.
  bool within(const QRectF& r) const {
    return r.left() >= picture_.left() && r.right() <= picture_.right() && r.top() >= picture_.top() &&
           r.bottom() <= picture_.bottom();
  }
  // Two texts read level with each other where the middle of either's ink
  // lies within the other's height: a value beside another level's
  // elevation text so would name that level.
  static bool level(const QRectF& a, const QRectF& c) {
    const double ma = a.center().y(), mc = c.center().y();
    return (ma >= c.top() && ma <= c.bottom()) || (mc >= a.top() && mc <= a.bottom());
  }
  static bool near(const QRectF& a, const QRectF& c) {
    return !(a.right() + kBeside <= c.left() || c.right() + kBeside <= a.left() || a.bottom() + kAbove <= c.top() ||
             c.bottom() + kAbove <= a.top());
  }

  QRectF picture_;
  QList<QRectF> charts_;
  QList<double> piles_;
  std::vector<Text> texts_;
  QList<QRectF> taken_;
  struct Stroke {
    QLineF l;
    double half;  // half the pen's width
    QRgb colour;  // and its colour and dash, to draw it again
    Qt::PenStyle style;
  };
  std::vector<Stroke> lines_;
  std::vector<Stroke> along_;  // the lines along a level
  std::vector<Stroke> strokes_;  // both, as bandStrokes found them
  std::vector<std::vector<const Stroke*>> bands_;
  std::vector<const Stroke*> unbanded_;  // not finite: looked at for every text
  QList<QRectF> areas_;
  QList<QRectF> cleared_;  // boxes cleared to white
  std::vector<QRectF> strips_;  // wiped before numbers
  std::vector<QRect> kept_;  // what of a strip stays as drawn
  std::vector<std::pair<int, int>> row_, wiped_, next_;  // its columns kept and wiped in a row
  std::vector<int> cut_;  // per stroke: the last number it was wiped before, 0 for none
  std::vector<const Stroke*> redraw_;  // the lines drawn again through a wiped strip
  std::vector<std::pair<int, QRectF>> elevations_;  // each chart's, where its rules put them
  mutable std::vector<std::pair<double, double>> blocks_;
  std::vector<Level> levels_;        // of the chart chooseLevels looks at
  std::vector<LevelLabel> labels_;   // their elevation texts in the column
  std::vector<std::pair<int, Text*>> labelled_;  // and the level and text of each
  std::vector<int> order_;           // their order
  std::vector<const Text*> keptTexts_;  // the texts it kept
  std::vector<QRectF> clear_;        // what a stacked level clears
  std::vector<const Text*> others_;  // and the texts it keeps clear of
  std::vector<Text*> own_, shared_;  // its texts, and the kept values it shares
  QList<QRectF> fixed_;          // titles and legends: what no level's text meets
  std::vector<Text*> fixedBy_;   // the text each is, none for a text drawn already
  int ownBar_ = -1;
  mutable Widths widths_;
};

// The painter and the texts of one picture. What is drawn is noted in the
// texts, so that a text moved along its level keeps clear of it.
struct Canvas {
  QPainter& p;
  ChartTexts& texts;
};
void line(Canvas& c, double x1, double y1, double x2, double y2) {
  c.p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  c.texts.drawnLine(QLineF(x1, y1, x2, y2), c.p.pen());
}
void box(Canvas& c, double x1, double y1, double x2, double y2, const QColor& outline, double width,
         const QColor& fill) {
  const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  pen(c.p, outline, width);
  c.p.setBrush(Qt::NoBrush);
  c.p.drawRect(r);
  c.p.fillRect(r, fill);
  c.texts.drawnArea(r.adjusted(-width / 2, -width / 2, width / 2, width / 2));
}
// A horizontal line from x1 to x2, left open where it would cross one of `keepClear`.
void lineAround(Canvas& c, double x1, double x2, double y, QList<QRectF> keepClear) {
  std::sort(keepClear.begin(), keepClear.end(), [](const QRectF& a, const QRectF& r) { return a.left() < r.left(); });
  double x = x1;
  for (const QRectF& r : keepClear) {
    if (y < r.top() || y > r.bottom() || r.right() <= x || r.left() >= x2) continue;
    if (r.left() > x) line(c, x, y, r.left(), y);
    x = r.right();
  }
  if (x < x2) line(c, x, y, x2, y);
}

}  // namespace

QFont ChartFont(double pixelSize) {
  QFont f(chartFamily());
  f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  return f;
}

namespace {

// A value as its cell of `decimals` decimals holds it.
double cell(double v, int decimals) { return RoundedDecimal(v, decimals); }
// The cell reads "0.000".
bool zeroLength(double v) { return cell(v, 3) == 0; }

// The frame every chart shares.
struct Frame {
  const ChartData& d;
  const ChartBox& b;
  ChartTexts& texts;
  double x0, y0, pw, ph, etop, ys, xa, xs = 0, most = 0;
  bool scaled = false;  // a largest value above 0: values can be placed
  // The neutral point worked from a ratio, where a row ends there; NaN where none does.
  double worked = std::numeric_limits<double>::quiet_NaN();

  Frame(const ChartData& data, const ChartBox& box, ChartTexts& t)
      : d(data),
        b(box),
        texts(t),
        x0(box.x + box.ml),
        y0(box.y + box.mt),
        pw(box.w - box.ml - box.mr),
        ph(box.h - box.mt - box.mb),
        etop(std::max({data.eg, data.ep, data.water ? data.ew : data.eg})),
        ys(ph / (etop - data.eb + 3)),
        xa(x0 + 10) {
    if (!std::isfinite(ys)) ys = 0;  // a zero depth range places every level on one row
    texts.chart(QRectF(box.x, box.y, box.w, box.h), x0);
    for (const ChartRow& r : data.rows) {
      if (!r.workedBottom.isEmpty()) worked = r.bottom;
    }
  }
  bool stratum() const { return d.neutral == ChartNeutral::FromStratum; }
  double y(double e) const { return y0 + (etop - e) * ys; }
  double X(double v) const { return xa + v * xs; }
  // The largest value of the chart; 0 (or less) leaves the values undrawn.
  void scale(double largest) {
    scaled = largest > 0 && std::isfinite(largest) && std::isfinite(pw);
    xs = scaled ? pw / largest : 0;
    most = largest;
  }
  void pile(Canvas& c) const { box(c, x0, y(d.ep), x0 + 10, y0 + ph, kBlack, 2, kGreen); }
  // The neutral point: the foot, or ln below the top of the pile-side soil.
  double neutral() const {
    if (!stratum() || d.rows.isEmpty()) return d.eb;
    return d.eb + (d.rows.last().liSum - d.ln);
  }
  double neutralY() const { return y(neutral()); }
  // The place of level e in the order the chart keeps its levels in: the
  // neutral point, the foot, the pile top (or cap bottom), the ground, the
  // water table, then the level of the largest value (kLargest), then the
  // rest (kOther) from the top. A level is itself: one typed a hair beside
  // another is another level, which its text names apart from it.
  static constexpr int kLargest = 5, kOther = 6;
  int rank(double e) const {
    if (SameLevel(e, std::isnan(worked) ? neutral() : worked)) return 0;
    if (SameLevel(e, d.eb)) return 1;
    if (SameLevel(e, d.ep)) return 2;
    if (SameLevel(e, d.eg)) return 3;
    if (d.water && SameLevel(e, d.ew)) return 4;
    return kOther;
  }
  // An elevation text of level e right-aligned in `box`, the level at height `at`.
  void sideText(const QRectF& box, const QString& s, const QColor& c, double e, double at) const {
    texts.elevation(rank(e), e, at, s, box, c);
  }
  // The text of level e: a level typed as typed, else its own decimals.
  QString text(double e) const {
    for (const TypedLevel& t : d.typed) {
      if (t.e == e) return t.text;
    }
    return levelText(e);
  }
  // The elevation text of level e at height `at`: a level typed as typed,
  // one the program works out by the text its rows write (`written`).
  void level(double e, double at, const QString& written = {}) const {
    sideText(QRectF(QPointF(x0 - 44, at - 6), QPointF(x0 - 4, at + 6)), written.isEmpty() ? text(e) : written, kBlack,
             e, at);
  }
  // A row's top worked out as its bottom plus its length: the ground or the
  // pile top where it lies there, as typed.
  double typedTop(double e) const {
    for (double typed : {d.ep, d.eg}) {
      if (std::abs(e - typed) < 1e-9) return typed;
    }
    return e;
  }
  // The elevation text of a top at level e, the ground or the pile top
  // where it lies there. Typed apart though their doubles are one
  // ("-0.300" and "-0.30000000000000001"), both are written.
  void topLevel(double e, double at) const {
    const double top = typedTop(e);
    if ((top == d.ep || top == d.eg) && d.ep == d.eg && !d.epText.isEmpty() && !d.egText.isEmpty() &&
        LevelTextOrder(d.epText, d.egText) != 0) {
      level(d.eg, at, d.egText);
      level(d.ep, at, d.epText);
      return;
    }
    level(top, at);
  }
  // A value's label in its box (left … right, top … bottom), for the value v at level e.
  void value(double left, double top, double right, double bottom, const QString& s, const QColor& c, Align a,
             int size, double e, double v) const {
    const int place = scaled && cell(v, 2) >= cell(most, 2) ? std::min(rank(e), kLargest) : rank(e);
    texts.add(place, e, y(e), s, QRectF(QPointF(left, top), QPointF(right, bottom)), a, c, size);
  }
  void pileTop() const {
    if (d.ep > d.eg) level(d.ep, y(d.ep));
  }
  void title(const QString& name) const {
    const int size = int(std::lround(24 / b.k));
    texts.always(name, QRectF(QPointF(b.x, y0 + ph + 20), QPointF(b.x + b.w, y0 + ph + 60)), Align::Centre, kBlue, size);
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

// Level texts of a drawn row: its bottom, and its top where nothing is drawn above.
void rowLevels(const Frame& f, const Placed& pl) {
  const ChartRow& r = f.d.rows[pl.row];
  f.level(r.bottom, pl.bottom, r.bottomText);
  if (pl.row == 0 || zeroLength(f.d.rows[pl.row - 1].liSum)) f.topLevel(r.bottom + r.li, pl.top);
}

// The smallest text of a layer's legend, in a thin band.
constexpr int kSmallestText = 6;

// A text at `size` (`m` its metrics) from x, vertically centred about y as
// a box would centre it: the many legend lines are written without laying
// each out in a box.
void textAt(QPainter& p, const QFontMetricsF& m, int size, double x, double y, const QString& s) {
  p.setPen(kBlack);
  DrawText(p, QPointF(x, y + (m.ascent() - m.descent()) / 2), s, size);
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

void paintCanshu(Canvas& c, const ChartData& d, const ChartBox& b) {
  QPainter& p = c.p;
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  f.pile(c);
  const double xl = f.xa - b.ml / 2, xr = f.xa + f.pw - 20 + b.mr / 2;
  const double elast = d.layers.isEmpty() ? d.eb : d.layers.last().bottom;
  auto at = [&](double e) { return f.y(d.eb) - (e - elast) * f.ys; };
  const double yg = at(d.eg);
  const double yp = f.y(d.ep);
  auto typed = [&](const QString& text, double e) { return text.isEmpty() ? f.text(e) : text; };
  f.sideText(QRectF(QPointF(f.x0 - 84, yp - 8), QPointF(f.x0 - 4, yp + 8)),
             (d.capBottom ? QStringLiteral("(Ec)") : QStringLiteral("(Ep)")) + typed(d.epText, d.ep), kBlack, d.ep, yp);
  if (d.ep > d.eg) {
    box(c, xl, yg, f.x0, yg + 8, kBlack, 1, kBlack);
    box(c, f.xa, yg, xr, yg + 8, kBlack, 1, kBlack);
  } else {
    box(c, xl, yg, xr, yg + 8, kBlack, 1, kBlack);
  }
  f.sideText(QRectF(QPointF(f.x0 - 84, yg - 18), QPointF(f.x0 - 4, yg - 2)), QStringLiteral("(Eg)") + typed(d.egText, d.eg),
             kBlack, d.eg, yg);
  if (d.p != 0) {
    pen(p, kBlack, 1);
    line(c, f.xa, yg - 20, xr, yg - 20);
    for (int i = 0; i <= 5; ++i) {
      const double xi = f.xa + i * (xr - f.xa) / 5;
      line(c, xi, yg - 20, xi, yg);
      line(c, xi, yg, xi - 2, yg - 5);
      line(c, xi, yg, xi + 2, yg - 5);
    }
    texts.always(QStringLiteral("(p)") + fixed(d.p, 2) + QStringLiteral(" kN/m2"), QRectF(QPointF(f.xa, yg - 38), QPointF(xr, yg - 24)),
                 Align::Centre, kBlack, 12);
  }
  // Each layer's legend, its number in a circle and its lines, stands about
  // the layer's middle and inside the layer's band, between its top line
  // (or the ground's band, where that lies lower) and its bottom line: a legend in
  // another band would name the wrong layer. "中性点" stands on the last
  // bottom, the bearing stratum's name in the 3 m below it.
  const double right = b.x + b.w - 2;
  Widths& widths = texts.widths();
  struct Legend {
    int layer;
    QStringList lines;  // top to bottom
    QList<int> drawn;   // the lines kept, top to bottom
    QList<double> widths;  // theirs
    QList<int> keeps;      // and their places in the keeping order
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
    // The last bottom is the foot.
    f.sideText(QRectF(QPointF(f.x0 - 44, yb - 6), QPointF(f.x0 - 4, yb + 6)), typed(l.bottomText, l.bottom), kBlack,
               l.bottom, yb);
    Legend g{i, {l.name, QStringLiteral("γ  = ") + fixed(l.gamma, 2) + QStringLiteral(" kN/m3")}, {}, {}, {}, {}};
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
      g.widths << w;
      g.keeps << int(byKeep.indexOf(g.drawn[k]));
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
      line(c, xm - 10, yw, xm + 10, yw);
      line(c, xm - 6, yw + 4, xm + 6, yw + 4);
      line(c, xm - 2, yw + 8, xm + 2, yw + 8);
      QPainterPath tri;
      tri.addPolygon(QPolygonF({QPointF(xm, yw), QPointF(xm + 8, yw - 8), QPointF(xm - 8, yw - 8)}));
      tri.closeSubpath();
      p.fillPath(tri, kGreen);
      texts.drawnArea(tri.boundingRect());
    }
    pen(p, kGreen, 1, Qt::DashLine);
    lineAround(c, f.xa, xr, yw, around);
    f.sideText(QRectF(QPointF(f.x0 - 84, yw - 8), QPointF(f.x0 - 4, yw + 8)), QStringLiteral("(Ew)") + typed(d.ewText, d.ew),
               kGreen, d.ew, yw);
  }
  for (double yb : bottoms) {
    pen(p, kGrey, 1);
    lineAround(c, f.xa, xr, yb, clear);
  }
  // A legend text written from x about its centre line: its box and its ink.
  auto take = [&](const QString& s, int size, double x, double centre, double width) {
    const QFontMetricsF& m = widths.at(size);
    const QRectF ink = ShapeOf(widths, s, size).ink.translated(x, centre + (m.ascent() - m.descent()) / 2);
    texts.taken(QRectF(x, centre - size / 2.0, width, size).united(ink));
  };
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
    textAt(p, widths.at(numberSize), numberSize, g.cx - numberWidth / 2, g.cy, number);
    take(number, numberSize, g.cx - numberWidth / 2, g.cy, numberWidth);
    pen(p, kBlack, 1);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(g.cx, g.cy + 1), s, s);
    texts.drawnArea(QRectF(g.cx - s - 0.5, g.cy + 1 - s - 0.5, 2 * s + 1, 2 * s + 1));
    for (int k = 0; k < g.drawn.size(); ++k) {
      texts.legend(g.lines[g.drawn[k]], g.fit.size, g.colX, g.linesTop + (k + 0.5) * pitch, g.widths[k], g.layer, g.keeps[k]);
    }
  }
  if (mark) texts.legend(mark->s, mark->size, mark->x, mark->centre, mark->width, -1, 0);
  f.title(QStringLiteral("负摩阻力计算参数"));
}

void paintYingli(Canvas& c, const ChartData& d, const ChartBox& b) {
  QPainter& p = c.p;
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  double most = 0;
  for (const ChartRow& r : d.rows) most = std::max(most, r.bottomStress);
  f.scale(most);
  f.pile(c);
  double bottom = f.y(d.eb), firstTop = bottom;
  for (int i = int(d.rows.size()) - 1; i >= 0; --i) {
    const ChartRow& r = d.rows[i];
    const double top = bottom - r.dz * f.ys;
    if (f.scaled) {
      const double xu = f.X(r.topStress), xd = f.X(r.bottomStress);
      pen(p, kBlue, 2);
      line(c, xu, top, xd, bottom);
      line(c, f.xa, top, xu, top);
      line(c, f.xa, bottom, xd, bottom);
      f.value(xu + 2, top - 14, xu + 42, top - 2, valueText(r.topStress, 2), kBrown, Align::Left, 12,
              r.bottom + r.dz, r.topStress);
      const QString below = i + 1 < d.rows.size() ? fixed(d.rows[i + 1].topStress, 2) : QString();
      if (fixed(r.bottomStress, 2) != below) {
        f.value(xd + 2, bottom - 14, xd + 42, bottom - 2, valueText(r.bottomStress, 2), kBrown, Align::Left, 12,
                r.bottom, r.bottomStress);
      }
    }
    // An inner pile of a group labels no level above its cap bottom.
    if (!(d.innerPile && cell(r.bottom, 3) > cell(d.ep, 3))) {
      f.level(r.bottom, bottom, r.bottomText);
      if (i == 0) f.topLevel(r.bottom + r.dz, top);
    }
    firstTop = top;
    bottom = top;
  }
  if (d.ep < d.eg) {
    pen(p, kBlack, 2);
    line(c, f.xa, firstTop, f.xa, f.y(d.ep));
  } else if (d.ep > d.eg) {
    f.level(d.ep, f.y(d.ep));
  }
  f.title(QStringLiteral("土竖向有效应力"));
}

void paintFumozhuli(Canvas& c, const ChartData& d, const ChartBox& b) {
  QPainter& p = c.p;
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  double most = 0;
  for (const ChartRow& r : d.rows) most = std::max(most, r.usedBottom);
  f.scale(most);
  f.pile(c);
  QString below;  // the qsinus text of the row drawn before
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    // The turning depth and the length as their cells hold them: a depth
    // written "0.000" is no turn.
    const double z = cell(r.maxPosition, 3), li = cell(r.li, 3);
    const bool turns = z > 0 && z < li;
    // With the point from the bearing stratum a row without friction is left out.
    const bool outline = turns || !f.stratum() || f.X(r.max) > f.xa;
    const double top = r.bottom + r.li;  // the row's top level
    if (f.scaled && outline) {
      if (turns) {
        const double yt = pl.bottom - (r.li - z) * f.ys, xm = f.X(r.max), xd = f.X(r.usedBottom);
        pen(p, kBlue, 2);
        line(c, xm, yt, xd, pl.bottom);
        line(c, f.xa, pl.bottom, xd, pl.bottom);
        pen(p, kGrey, 1, Qt::DashLine);
        line(c, f.xa, yt, xm, yt);
        f.value(xm + 2, yt - 14, xm + 42, yt - 2, valueText(r.max, 2), kBrown, Align::Left, 12, top - z, r.max);
        if (fixed(r.usedBottom, 2) != below) {
          f.value(xd - 20, pl.bottom + 2, xd + 20, pl.bottom + 14, valueText(r.max, 2), kRed, Align::Centre, 12,
                  r.bottom, r.max);
        }
        f.level(top - z, yt, WorkedLevelText(top - z, top, r.bottom));
        pen(p, kBlue, 2);
        line(c, f.X(r.usedTop), pl.top, xm, yt);
        line(c, f.xa, pl.top, f.X(r.usedTop), pl.top);
      } else {
        pen(p, kBlue, 2);
        line(c, f.X(r.usedTop), pl.top, f.X(r.max), pl.bottom);
        line(c, f.xa, pl.top, f.X(r.usedTop), pl.top);
        line(c, f.xa, pl.bottom, f.X(r.max), pl.bottom);
        if (fixed(r.usedBottom, 2) != below) {
          f.value(f.X(r.max) - 20, pl.bottom + 2, f.X(r.max) + 20, pl.bottom + 14, valueText(r.usedBottom, 2),
                  kRed, Align::Centre, 12, r.bottom, r.usedBottom);
        }
      }
      f.value(f.X(r.usedTop) + 2, pl.top - 14, f.X(r.usedTop) + 42, pl.top - 2, valueText(r.usedTop, 2), kBrown,
              Align::Left, 12, top, r.usedTop);
    }
    if (outline) below = fixed(r.usedTop, 2);
    rowLevels(f, pl);
  }
  f.pileTop();
  f.title(QStringLiteral("桩周负摩阻力"));
}

void paintPingjunzhi(Canvas& c, const ChartData& d, const ChartBox& b) {
  QPainter& p = c.p;
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  double most = 0;
  int withFriction = 0;
  for (const ChartRow& r : d.rows) {
    most = std::max(most, r.mean);
    if (cell(r.mean, 2) > 0) ++withFriction;
  }
  f.scale(most);
  f.pile(c);
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    const double x = f.X(r.mean);
    if (f.scaled && (!f.stratum() || x > f.xa)) {
      const double ym = (pl.top + pl.bottom) / 2;
      pen(p, kBlue, 2);
      line(c, x, pl.top, x, pl.bottom);
      line(c, f.xa, pl.top, x, pl.top);
      line(c, f.xa, pl.bottom, x, pl.bottom);
      f.value(x + 4, ym - 10, x + 44, ym + 10, valueText(r.mean, 2), kBrown, Align::Left, 12, r.bottom + r.li / 2,
              r.mean);
    }
    rowLevels(f, pl);
  }
  f.pileTop();
  if (f.scaled && !d.rows.isEmpty()) {
    const ChartRow& last = d.rows.last();
    const double yb = f.neutralY(), yt = yb - (f.stratum() ? d.ln : last.liSum) * f.ys, ym = (yt + yb) / 2,
                 x = f.X(d.qsn);
    pen(p, kFuchsia, 2);
    line(c, x, yt, x, yb);
    line(c, f.xa, yt, x, yt);
    line(c, f.xa, yb, x, yb);
    // One row's mean label would repeat qsn beside the zone.
    const bool clear = f.stratum() ? withFriction == 1 : fixed(last.mean, 2) == fixed(d.qsn, 2);
    if (clear) {
      const QRectF r(QPointF(x + 4, ym - 10), QPointF(x + 44, ym + 10));
      p.fillRect(r, kWhite);
      texts.eraseIn(r);
    }
    // The weighted mean over the whole zone, written at its head: a text of the head's level.
    const double head = f.neutral() + (f.stratum() ? d.ln : last.liSum);
    f.value(x + 4, yt - 12, x + 84, yt + 8, valueText(d.qsn, 2), kFuchsia, Align::Left, 18, head, d.qsn);
  }
  f.title(QStringLiteral("负摩阻力平均值"));
}

void paintXialaHezai(Canvas& c, const ChartData& d, const ChartBox& b) {
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  f.scale(d.qgn);
  f.pile(c);
  for (const Placed& pl : placeByLength(f, withPile)) {
    const ChartRow& r = d.rows[pl.row];
    if (f.scaled && (!f.stratum() || f.X(r.q) > f.xa)) {
      const double ym = (pl.top + pl.bottom) / 2;
      box(c, f.xa, ym - 8, f.X(r.q), ym + 8, kBlack, 2, kBlue);
      texts.ownBar(true);
      f.value(f.X(r.q) + 4, ym - 10, f.X(r.q) + 200, ym + 10,
              valueText(r.q, 2) + QStringLiteral(" [") + r.share + QStringLiteral("]"), kBrown, Align::Left, 12,
              r.bottom + r.li / 2, r.q);
      texts.ownBar(false);
    }
    rowLevels(f, pl);
  }
  f.pileTop();
  if (f.scaled) {
    const double yn = f.neutralY();
    box(c, f.xa, yn, f.X(d.qgn), yn + 15, kBlack, 2, kFuchsia);
    const QString qgn = QStringLiteral("Qgn=") + valueText(d.qgn, 2) + QStringLiteral(" [100%]");
    f.value(f.xa, yn + 20, f.X(d.qgn), yn + 40, qgn, kFuchsia, Align::Centre, 16, f.neutral(), d.qgn);
  }
  f.title(QStringLiteral("下拉荷载统计图"));
}

void paintZhouli(Canvas& c, const ChartData& d, const ChartBox& b) {
  QPainter& p = c.p;
  ChartTexts& texts = c.texts;
  Frame f(d, b, texts);
  f.scale(d.qgn);
  f.pile(c);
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
        const double yj = at - (r.levels[j] - r.levels[j + 1]) * f.ys, x = f.X(r.loads[j + 1]);
        if (!(x > f.xa)) continue;
        pen(p, kFuchsia, 4);
        line(c, f.X(r.loads[j]), yj, x, at);
        if (labelled(j + 1)) {
          pen(p, kBlack, 1, Qt::DashLine);
          line(c, f.xa, at, x, at);
          f.value(x + 8, at - 8, x + 84, at + 4, fixed(r.loads[j + 1], 2), kBlue, Align::Left, 12, r.levels[j + 1],
                  r.loads[j + 1]);
        }
        at = yj;
      }
    }
    rowLevels(f, pl);
  }
  f.pileTop();
  f.title(QStringLiteral("负摩阻力作用下的轴力图"));
}

using Painter = void (*)(Canvas&, const ChartData&, const ChartBox&);

// A painter by itself: its texts in the picture the painter paints on.
void paintAlone(Painter painter, QPainter& p, const ChartData& d, const ChartBox& b) {
  const DecimalPointScope point;
  const QPaintDevice* device = p.device();
  ChartTexts texts(device ? QRectF(0, 0, device->width(), device->height()) : QRectF());
  Canvas c{p, texts};
  painter(c, d, b);
  texts.draw(p);
}

}  // namespace

void DrawCanshuTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintCanshu, p, d, b); }
void DrawYingliTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintYingli, p, d, b); }
void DrawFumozhuliTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintFumozhuli, p, d, b); }
void DrawPingjunzhiTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintPingjunzhi, p, d, b); }
void DrawXialaHezaiTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintXialaHezai, p, d, b); }
void DrawZhouliTu(QPainter& p, const ChartData& d, const ChartBox& b) { paintAlone(paintZhouli, p, d, b); }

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
  const Painter singles[] = {paintCanshu, paintYingli, paintFumozhuli, paintPingjunzhi, paintZhouli, paintXialaHezai};
  struct Pair {
    Painter first, second;
  };
  // 6 … 13: pairs, stacked on even indexes and side by side on odd ones.
  const Pair pairs[] = {{paintYingli, paintFumozhuli}, {paintFumozhuli, paintZhouli},
                        {paintCanshu, paintYingli},    {paintCanshu, paintFumozhuli}};
  if (index < 0 || index >= kChartLayouts) return;
  const DecimalPointScope point;
  p.fillRect(QRectF(x0, 0, w, h), kWhite);
  // The texts of every chart of the picture, drawn over all figures once each
  // chart has drawn its own: a text keeps clear of the charts beside it too.
  ChartTexts texts(QRectF(x0, 0, w, h));
  Canvas c{p, texts};
  if (index >= 0 && index <= 5) {
    const auto [z, s] = bars.limit(200, 300);
    singles[index](c, d, {x0, 0, w, h, z, z, s, s, 1});
  } else if (index >= 6 && index <= 13) {
    const Pair& pair = pairs[(index - 6) / 2];
    if (index % 2 == 0) {
      const auto [z, s] = bars.limit(200, 150);
      pair.first(c, d, {x0, 0, w, h / 2, z, z, s, s / 2, 1});
      const auto [z2, s2] = bars.limit(200, 150);
      pair.second(c, d, {x0, h / 2, w, h / 2, z2, z2, s2 / 2, s2, 1});
    } else {
      const auto [z, s] = bars.limit(100, 300);
      pair.first(c, d, {x0, 0, w / 2, h, z, z / 2, s, s, 2});
      const auto [z2, s2] = bars.limit(100, 300);
      pair.second(c, d, {x0 + w / 2, 0, w / 2, h, z2 / 2, z2, s2, s2, 2});
    }
  } else if (index == 14 || index == 15) {
    const Painter second = index == 14 ? paintYingli : paintFumozhuli;
    const Painter third = index == 14 ? paintFumozhuli : paintZhouli;
    const auto [z, s] = bars.limit(200, 150);
    paintCanshu(c, d, {x0, 0, w, h / 2, z, z, s, s / 2, 1});
    const auto [z2, s2] = bars.limit(100, 150);
    second(c, d, {x0, h / 2, w / 2, h / 2, z2, z2 / 2, s2, s2, 2});
    const auto [z3, s3] = bars.limit(100, 150);
    third(c, d, {x0 + w / 2, h / 2, w / 2, h / 2, z3 / 2, z3, s3, s3, 2});
  }
  texts.draw(p);
}

}  // namespace korvane::friction
