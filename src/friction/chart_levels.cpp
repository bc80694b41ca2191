#include "friction/chart_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "calc/common/typed_number.h"

namespace korvane::friction {

namespace {

// The number a level's text writes, after its names: "-1.500" of "(Ep)(Ew)-1.500".
QStringView NumberOf(QStringView s) {
  qsizetype at = 0;
  while (at < s.size() && s[at] == QLatin1Char('(')) {
    const qsizetype close = s.indexOf(QLatin1Char(')'), at);
    if (close < 0) break;
    at = close + 1;
  }
  return s.mid(at);
}

bool Meets(const QRectF& a, const QRectF& b, double beside, double apart) {
  return !(a.right() + beside <= b.left() || b.right() + beside <= a.left() || a.bottom() + apart <= b.top() ||
           b.bottom() + apart <= a.top());
}

// One text in the column: the range its ink's top may take.
struct Slot {
  int label;
  double top, height;  // where its chart puts it
  double lo, hi;       // the tops it may stand at
};

struct Pool {
  double sum;
  int count;
};
// What Stand works in, kept from one trial to the next.
struct StandScratch {
  std::vector<double> first, last, offset, wanted;
  std::vector<Pool> pools;
};

// The tops of `places` (in the column's order) standing each below the one
// before, each within its range, as near their own places as that leaves
// them, into `tops`; false (and `tops` empty) where there are none.
bool Stand(const std::vector<Slot>& places, double apart, std::vector<double>& tops, StandScratch& scratch) {
  const size_t n = places.size();
  tops.clear();
  std::vector<double>& first = scratch.first;
  std::vector<double>& last = scratch.last;
  first.resize(n);
  last.resize(n);
  for (size_t k = 0; k < n; ++k) {
    first[k] = k == 0 ? places[k].lo : std::max(places[k].lo, first[k - 1] + places[k - 1].height + apart);
    if (!(first[k] <= places[k].hi)) return false;
  }
  for (size_t k = n; k-- > 0;) {
    last[k] = k + 1 == n ? places[k].hi : std::min(places[k].hi, last[k + 1] - places[k].height - apart);
  }
  // Each top less the heights above it must not fall: the nearest such
  // sequence to the places (adjacent violators pooled), held within the
  // first and last tops the column allows.
  std::vector<double>& offset = scratch.offset;
  std::vector<double>& wanted = scratch.wanted;
  offset.resize(n);
  wanted.resize(n);
  for (size_t k = 0; k < n; ++k) {
    offset[k] = k == 0 ? 0 : offset[k - 1] + places[k - 1].height + apart;
    wanted[k] = places[k].top - offset[k];
  }
  std::vector<Pool>& pools = scratch.pools;
  pools.clear();
  for (size_t k = 0; k < n; ++k) {
    pools.push_back({wanted[k], 1});
    while (pools.size() > 1) {
      const Pool& b = pools.back();
      const Pool& a = pools[pools.size() - 2];
      if (a.sum / a.count <= b.sum / b.count) break;
      const Pool merged{a.sum + b.sum, a.count + b.count};
      pools.pop_back();
      pools.back() = merged;
    }
  }
  for (const Pool& p : pools) {
    for (int i = 0; i < p.count; ++i) {
      const size_t k = tops.size();
      tops.push_back(std::clamp(p.sum / p.count + offset[k], first[k], last[k]));
    }
  }
  return !tops.empty();
}

}  // namespace

TypedNumber LevelTextNumber(QStringView text) { return TypedNumber::Read(NumberOf(text)); }

int LevelTextOrder(QStringView a, QStringView b) { return TypedOrder(LevelTextNumber(a), LevelTextNumber(b)); }

std::vector<LevelPlace> PlaceLevelLabels(const std::vector<LevelLabel>& labels, const LevelRoom& room) {
  const int n = int(labels.size());
  std::vector<LevelPlace> out(labels.size());
  // Left of the pile where the text is whole there; else past it, a space clear.
  std::vector<QRectF> ink(labels.size());
  std::vector<bool> roomy(labels.size(), true), whole(labels.size(), true);
  for (int i = 0; i < n; ++i) {
    QRectF r = labels[i].ink;
    QRectF past = r;
    if (past.left() < room.pileRight + room.beside) past.moveLeft(room.pileRight + room.beside);
    const bool over = r.left() < room.pileRight && r.right() > room.pileLeft;
    // Reaching far into the chart beside, it would read as that chart's.
    const bool beside = !room.chart.isEmpty() && r.left() < room.chart.left() - room.overhang;
    const bool cut = over || r.left() < room.area.left();
    if (cut || beside) {
      // Past the pile, along its level to the first place clear of the
      // chart's values, short of the next chart's pile; where there is none,
      // beside the pile.
      QRectF at = past;
      for (size_t step = 0; step <= room.values.size(); ++step) {
        double next = at.left();
        for (const QRectF& v : room.values) {
          if (Meets(at, v, room.beside, room.apart)) next = std::max(next, v.right() + room.beside);
        }
        if (next == at.left()) break;
        at.moveLeft(next);
      }
      const double edge = std::min(room.area.right(), room.rightmost);
      r = at.right() <= edge ? at : past;
    }
    ink[i] = r;
    // Past the pile it ends short of the chart beside's pile.
    whole[i] = r.left() >= room.area.left() && r.right() <= room.area.right() &&
               !(r.left() >= room.pileRight && r.right() > room.rightmost);
    roomy[i] = std::isfinite(r.top()) && std::isfinite(r.bottom()) && std::isfinite(labels[i].line) && whole[i];
  }
  // The column's order: the numbers written, from the highest; one number
  // written twice by its place.
  std::vector<int> order(labels.size());
  std::iota(order.begin(), order.end(), 0);
  // Each number read once: its double decides where it is its double's shortest.
  std::vector<TypedNumber> numbers(labels.size());
  for (int i = 0; i < n; ++i) numbers[i] = LevelTextNumber(labels[i].text);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = TypedOrder(numbers[a], numbers[b]);
    if (c != 0) return c > 0;
    return labels[a].line < labels[b].line;
  });
  std::vector<int> position(labels.size());
  for (int k = 0; k < n; ++k) position[order[k]] = k;
  // How far each may stand off its place: a few lines, less than halfway to
  // a level apart from it, and whole in the area.
  std::vector<Slot> slot(labels.size());
  // The lines from the highest on the page (the least height): the nearest
  // lines apart from a level are its neighbours there, as the differences
  // of finite lines keep their order. Any other line: every one is looked at.
  const bool finite = room.together >= 0 && std::all_of(labels.cbegin(), labels.cend(), [](const LevelLabel& l) {
    return std::isfinite(l.line);
  });
  std::vector<int> byLine;
  std::vector<int> lineRank(labels.size());
  if (finite) {
    byLine.resize(labels.size());
    std::iota(byLine.begin(), byLine.end(), 0);
    std::sort(byLine.begin(), byLine.end(), [&](int a, int b) { return labels[a].line < labels[b].line; });
    for (int k = 0; k < n; ++k) lineRank[byLine[k]] = k;
  }
  for (int i = 0; i < n; ++i) {
    // Only a level on one line with another stands off its place: beside a
    // level of its own line it reads as its own, beside another it would not.
    bool together = false;
    double nearestAbove = 0, nearestBelow = 0;  // the least −d and d past `together`
    bool anyAbove = false, anyBelow = false;
    if (finite) {
      const int at = lineRank[i];
      for (int k = at - 1; k >= 0; --k) {
        const double d = labels[byLine[k]].line - labels[i].line;
        if (std::abs(d) > room.together) {
          anyAbove = d < 0;
          nearestAbove = d;
          break;
        }
        together = true;
      }
      for (int k = at + 1; k < n; ++k) {
        const double d = labels[byLine[k]].line - labels[i].line;
        if (std::abs(d) > room.together) {
          anyBelow = !(d < 0);
          nearestBelow = d;
          break;
        }
        together = true;
      }
    }
    double up = 0, down = 0;
    if (finite) {
      up = together ? room.reach : 0;
      down = up;
      if (anyAbove) up = std::min(up, -nearestAbove / 2 - 0.5);
      if (anyBelow) down = std::min(down, nearestBelow / 2 - 0.5);
    } else {
      for (int j = 0; j < n; ++j) together = together || (j != i && std::abs(labels[j].line - labels[i].line) <= room.together);
      up = together ? room.reach : 0;
      down = up;
      for (int j = 0; j < n; ++j) {
        const double d = labels[j].line - labels[i].line;
        if (!(std::abs(d) > room.together)) continue;
        if (d < 0) up = std::min(up, -d / 2 - 0.5);
        else down = std::min(down, d / 2 - 0.5);
      }
    }
    // The texts that move with it stand in the column too.
    const double top = ink[i].top() - labels[i].above, h = ink[i].height() + labels[i].above + labels[i].below;
    double lo = top - std::max(0.0, up), hi = top + std::max(0.0, down);
    lo = std::max(lo, room.area.top());
    hi = std::min(hi, room.area.bottom() - h);
    slot[i] = {i, top, h, lo, hi};
    if (!(lo <= hi)) roomy[i] = false;
  }
  // A text kept keeps where it stands: one kept after it finds room beside
  // it, and only where it has none moves the levels of its own line.
  std::vector<double> standing(labels.size(), std::numeric_limits<double>::quiet_NaN());
  auto keep = [&](const auto& stood) {
    for (size_t k = 0; k < stood.tops.size(); ++k) standing[stood.places[k].label] = stood.tops[k];
  };
  int joining = -1;      // the text tried in the column
  bool loosen = false;   // whether the levels of its line may move for it
  // Whether the texts `in` all stand, and where: into `trial`.
  struct Column {
    std::vector<Slot> places;
    std::vector<double> tops;
  };
  Column trial, stood;
  StandScratch scratch;
  auto tryStand = [&](const std::vector<char>& in) {
    std::vector<Slot>& column = trial.places;
    column.clear();
    for (int k = 0; k < n; ++k) {
      const int i = order[k];
      if (!in[i]) continue;
      Slot s = slot[i];
      // A level of the line of the one joining moves with it, as far as its reach.
      const bool ownLine = loosen && joining >= 0 && std::abs(labels[i].line - labels[joining].line) <= room.together;
      if (!std::isnan(standing[i]) && !ownLine) s.lo = s.hi = standing[i];
      if (!std::isfinite(s.top)) continue;
      column.push_back(s);
    }
    return Stand(column, room.apart, trial.tops, scratch);
  };
  std::vector<char> in(labels.size(), false);  // bytes: read for every text of every trial
  std::vector<bool> blocked(labels.size(), false);
  // The ends, then the rest, each by rank, each level from the top: a text
  // kept wherever it has room.
  std::vector<int> endLabels, rest;
  for (int i = 0; i < n; ++i) (labels[i].always ? endLabels : rest).push_back(i);
  auto byRank = [&](int a, int b) {
    return labels[a].rank != labels[b].rank ? labels[a].rank < labels[b].rank : position[a] < position[b];
  };
  std::stable_sort(endLabels.begin(), endLabels.end(), byRank);
  std::stable_sort(rest.begin(), rest.end(), byRank);
  // Whether text `i` joins the column, every text in it keeping its place
  // or, where it has none so, the levels of its line moving for it.
  auto join = [&](int i) {
    in[i] = true;
    joining = i;
    loosen = false;
    bool stands = tryStand(in);
    if (!stands) {
      loosen = true;
      stands = tryStand(in);
    }
    joining = -1;
    if (!stands) {
      in[i] = false;
      return false;
    }
    std::swap(stood, trial);
    keep(stood);
    return true;
  };
  std::vector<Slot> column;
  std::vector<double> tops;
  // Ends with no room even so stand at their places, apart from the column
  // (their chart joins those that meet into one text), and the rest keep off them.
  std::vector<QRectF> ends;
  for (int round = 0; round <= n; ++round) {
    std::fill(in.begin(), in.end(), false);
    std::fill(standing.begin(), standing.end(), std::numeric_limits<double>::quiet_NaN());
    stood.places.clear();
    stood.tops.clear();
    ends.clear();
    bool endsStand = true;
    for (int i : endLabels) {
      if (whole[i] && std::isfinite(ink[i].top())) endsStand = join(i) && endsStand;
    }
    if (!endsStand) {
      for (int i : endLabels) {
        if (whole[i] && std::isfinite(ink[i].top())) ends.push_back(ink[i]);
      }
      std::fill(in.begin(), in.end(), false);
      std::fill(standing.begin(), standing.end(), std::numeric_limits<double>::quiet_NaN());
      stood.places.clear();
      stood.tops.clear();
    }
    for (int i : rest) {
      if (roomy[i] && !blocked[i]) join(i);
    }
    column.swap(stood.places);
    tops.swap(stood.tops);
    // A text that meets a title or a legend where it stands goes, and the column stands again.
    // An end stacked with a level of its line moves clear of them where it can.
    bool again = false;
    for (size_t k = 0; k < tops.size(); ++k) {
      const int i = column[k].label;
      const QRectF at = ink[i].translated(0, tops[k] - column[k].top);
      if (labels[i].always) {
        Slot& s = slot[i];
        if (s.lo == s.hi) continue;
        const double above = at.top() - tops[k];  // from the slot's top to its ink's
        for (const QRectF& t : room.taken) {
          if (!Meets(at, t, room.beside, room.apart)) continue;
          const bool below = t.center().y() >= at.center().y();
          const double a = below ? s.lo : std::max(s.lo, t.bottom() + room.apart - above);
          const double b = below ? std::min(s.hi, t.top() - room.apart - at.height() - above) : s.hi;
          if (a <= b && (a != s.lo || b != s.hi)) {
            s.lo = a;
            s.hi = b;
            again = true;
          }
        }
        continue;
      }
      // Ends standing apart from the column take their rows whole: beside
      // one, a text would stand out of the column's order.
      const bool meets = std::any_of(room.taken.cbegin(), room.taken.cend(),
                                     [&](const QRectF& t) { return Meets(at, t, room.beside, room.apart); }) ||
                         std::any_of(ends.cbegin(), ends.cend(), [&](const QRectF& e) {
                           return at.top() < e.bottom() + room.apart && e.top() < at.bottom() + room.apart;
                         });
      if (meets && !blocked[i]) {
        blocked[i] = true;
        again = true;
      }
    }
    if (!again) break;
  }
  for (size_t k = 0; k < column.size(); ++k) {
    const int i = column[k].label;
    out[i].kept = true;
    out[i].ink = tops.empty() ? ink[i] : ink[i].translated(0, tops[k] - column[k].top);
  }
  // Ends the column cannot hold still stand, at their places, where they are whole.
  for (int i = 0; i < n; ++i) {
    if (labels[i].always && whole[i] && !out[i].kept) out[i] = {true, ink[i]};
    if (!out[i].kept) out[i].ink = ink[i];
  }
  return out;
}

}  // namespace korvane::friction
