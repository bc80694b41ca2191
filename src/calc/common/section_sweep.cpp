/*
 * Turns the section rows of a sweep into axes, loops and the section of each combination.
 * FillSectionAxes() gives each size both as input text and as the number that text stands for, and
 * SectionLoops() ties each size axis to the kinds that use it. A combination is an array `idx`
 * holding, at each axis number, a position in that axis's values; SectionFrom() turns it into
 * sizes for the calculation and the inputs. SocketLengthTable is laid out by the same positions,
 * so it is built after the axes are filled and asked with those same axes.
 */
#include "calc/common/section_sweep.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>

#include "calc/common/calculator_window.h"
#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"

namespace korvane {

// Kinds add up while the two sizes of one kind multiply: with kinds 1 and 2, three diameters and
// two straight lengths, 3 + 3·2 = 9. Worked in double, so that wide rows cannot overflow an
// integer.
double SectionRows::count() const {
  double n = 0;
  for (int k : kinds) {
    switch (k) {
      case 1: n += d.count(); break;
      case 2: n += d.count() * c.count(); break;
      case 3: n += a.count() * b.count(); break;
      default: n += s.count(); break;
    }
  }
  return n;
}

// Only the kind axis gets real values, since the loop conditions are set on them; the sizes are
// given as bare counts. `counts` must already reach the highest axis number in `x`.
void SectionRows::countInto(std::vector<SweepAxis>& shape, std::vector<double>& counts, const SectionAxes& x) const {
  for (int k : kinds) shape[std::size_t(x.kind)].values.push_back(k - 1);
  counts[std::size_t(x.d)] = d.count();
  counts[std::size_t(x.c)] = c.count();
  counts[std::size_t(x.a)] = a.count();
  counts[std::size_t(x.b)] = b.count();
  counts[std::size_t(x.s)] = s.count();
}

void AddNumberAxis(SweepAxis& axis, const std::vector<double>& values, int decimals, int precision) {
  axis.codes = false;
  // A row of millions of values: the locale asked once, the lists grown once.
  const DecimalPointScope point;
  // Short decimals read back as themselves: their texts are written when asked for.
  if (decimals < 0 && axis.inputTexts.appendShortest(values)) {
    axis.values.insert(axis.values.end(), values.begin(), values.end());
    return;
  }
  axis.inputTexts.reserve(axis.inputTexts.size() + qsizetype(values.size()));
  axis.values.reserve(axis.values.size() + values.size());
  const QStringList texts = decimals < 0 ? QStringList() : SweptTexts(values, decimals, precision);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Every digit of a value of more than 15 (1000.000000000001), never the 15 that read as another.
    const QString text = decimals < 0 ? InputNumberText(values[i]) : texts[qsizetype(i)];
    axis.inputTexts << text;
    // The number is taken from the text, not from values[i], so that the calculation uses what the
    // input shows even where the text was rounded.
    axis.values.push_back(ReadLenient(text));
  }
}

void AddNumberAxis(SweepAxis& axis, const SweptValues& values, int decimals, int precision) {
  const std::vector<double>& plain = values;
  if (values.typed.size() != qsizetype(values.size())) return AddNumberAxis(axis, plain, decimals, precision);
  // A row typed with more digits than its doubles keep, stepped: its values
  // kept, each text and decimal written when asked for.
  axis.codes = false;
  // With a precision of 15 the bound is 1e15. A row with either end at or past it is listed text
  // by text below.
  const double beyond = std::pow(10.0, precision);
  // The axis must still be empty because typedSteps describes one row from its first value on;
  // values already there would shift every position.
  if (values.typed.stepped() && axis.values.empty() && axis.inputTexts.isEmpty() &&
      std::fabs(values.front()) < beyond && std::fabs(values.back()) < beyond) {
    axis.values = values;
    // Padding never cuts typed digits: asked for 2 decimals, a row whose longest value has 17 gets
    // 17.
    axis.inputTexts.appendTyped(values.typed, decimals < 0 ? 0 : std::max(decimals, values.typed.mostDecimals()));
    axis.typedSteps = values.typed;
    return;
  }
  // Otherwise its texts as typed, listed.
  const QStringList texts = decimals < 0 ? values.typed : SweptTexts(values, decimals, precision);
  axis.inputTexts.reserve(axis.inputTexts.size() + texts.size());
  axis.values.reserve(axis.values.size() + values.size());
  axis.typed.reserve(axis.values.size() + values.size());
  // An earlier row's values: their own decimals.
  for (std::size_t i = axis.typed.size(); i < axis.values.size(); ++i) axis.typed.push_back(axis.typedValue(i));
  // Cleared only after the loop above has asked typedValue() for the earlier decimals. From here
  // `typed` runs level with `values`, one entry for each.
  axis.typedSteps = {};
  for (const QString& text : texts) {
    axis.inputTexts << text;
    axis.values.push_back(ReadLenient(text));
    axis.typed.push_back(TypedNumber::Read(text));
  }
}

void FillSectionAxes(std::vector<SweepAxis>& axes, const SectionRows& rows, const SectionAxes& x,
                     const QStringList& names) {
  SweepAxis& kind = axes[std::size_t(x.kind)];
  kind.codes = true;
  for (int k : rows.kinds) {
    kind.values.push_back(k - 1);
    // Kinds count from 1 and names from 0. A `names` list too short for a kind falls back to the
    // built-in name.
    kind.inputTexts << (names.size() >= k ? names[k - 1] : QString::fromUtf16(kSweptKindNames[k - 1]));
  }
  // A size row no swept kind uses keeps its first value: it is never
  // visited, however wide its range.
  auto swept = [&rows](std::initializer_list<int> kinds) {
    for (int k : rows.kinds) {
      for (int wanted : kinds) {
        if (k == wanted) return true;
      }
    }
    return false;
  };
  // An unused row still yields its first value, so SocketLengthTable::build() has a size to work
  // on for that axis.
  auto values = [](const SweepRange& r, bool used) { return used ? r.values() : r.first(); };
  AddNumberAxis(axes[std::size_t(x.d)], values(rows.d, swept({1, 2})), -1);
  AddNumberAxis(axes[std::size_t(x.c)], values(rows.c, swept({2})), -1);
  AddNumberAxis(axes[std::size_t(x.a)], values(rows.a, swept({3})), -1);
  AddNumberAxis(axes[std::size_t(x.b)], values(rows.b, swept({3})), -1);
  AddNumberAxis(axes[std::size_t(x.s)], values(rows.s, swept({4})), -1);
  // Rows 0–5 give the kind and the sizes, as sectionRows reads them.
  int row = 0;
  for (int axis : {x.kind, x.d, x.c, x.a, x.b, x.s}) axes[std::size_t(axis)].row = row++;
}

std::vector<SweepLoop> SectionLoops(const std::vector<SweepAxis>* axes, const SectionAxes& x, int circle) {
  // With `circle` = 1 the diameter loop runs for kind values 1 and 2 instead of 0 and 1.
  // SweptSectionAt() and SocketLengthTable::at() read the unshifted codes 0–3.
  const int shift = circle - kSweptCircle;
  auto when = [&](std::vector<int> kinds) {
    for (int& k : kinds) k += shift;
    return WhenValue(axes, x.kind, std::move(kinds));
  };
  return {{x.kind, {}, true},
          {x.d, when({kSweptCircle, kSweptEllipse})},
          {x.c, when({kSweptEllipse})},
          {x.a, when({kSweptRectangle})},
          {x.b, when({kSweptRectangle})},
          {x.s, when({kSweptSquare})}};
}

namespace {

// `value` and `typed` take an axis number and give that axis's entry for the combination, so axis
// vectors and result rows share these rules. Sizes keep the order of their rows here; only
// LongerSideFirst() exchanges them.
template <typename Value, typename Typed>
SweptSection SectionFrom(int kind, const SectionAxes& x, Value value, Typed typed) {
  SweptSection s;
  s.kind = kind;
  switch (kind) {
    case kSweptCircle: s.axis1 = x.d; break;
    case kSweptEllipse: s.axis1 = x.d, s.axis2 = x.c; break;
    case kSweptRectangle: s.axis1 = x.a, s.axis2 = x.b; break;
    default: s.axis1 = s.axis2 = x.s; break;
  }
  s.size1 = value(s.axis1);
  s.size2 = s.axis2 < 0 ? 0 : value(s.axis2);
  s.typed1 = typed(s.axis1);
  s.typed2 = s.axis2 < 0 ? TypedNumber() : typed(s.axis2);
  // A rectangle of 1000 by 800 refers to 800, and so does 800 by 1000; the other kinds refer to
  // their first size.
  s.reference = kind == kSweptRectangle && s.size2 < s.size1 ? s.size2 : s.size1;
  return s;
}

}  // namespace

SweptSection SweptSectionAt(const std::vector<SweepAxis>& a, const std::uint32_t* idx, const SectionAxes& x) {
  auto value = [&](int axis) { return a[std::size_t(axis)].values[idx[axis]]; };
  return SectionFrom(int(value(x.kind)), x, value,
                     [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); });
}

SweptSection SweptSectionOf(const ResultRowView& v, const SectionAxes& x) {
  return SectionFrom(int(v.value(x.kind)), x, [&](int axis) { return v.value(axis); },
                     [&](int axis) { return v.typedValue(axis); });
}

SweptSection LongerSideFirst(SweptSection s) {
  // Size, axis and typed decimal move together, because WriteSectionSizes() finds each text
  // through the axis. `reference` stays, being the shorter side in either order.
  if (s.kind == kSweptRectangle && SecondSideLonger(s.typed1, s.typed2)) {
    std::swap(s.size1, s.size2);
    std::swap(s.axis1, s.axis2);
    std::swap(s.typed1, s.typed2);
  }
  return s;
}

void WriteSectionSizes(QComboBox* first, QComboBox* second, const std::vector<SweepAxis>& a,
                       const std::uint32_t* idx, const SectionAxes& x, bool longerFirst) {
  SweptSection s = SweptSectionAt(a, idx, x);
  if (longerFirst) s = LongerSideFirst(s);
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  first->setCurrentText(text(s.axis1));
  second->setCurrentText(s.axis2 < 0 ? QStringLiteral("0") : text(s.axis2));
}

QString SocketLengthText(double metres, int precision) { return SweptText(metres, 2, precision); }

void SocketLengthTable::build(const std::vector<SweepAxis>& axes, const SectionAxes& x,
                              const std::vector<double>& depths, bool multiples, int precision) {
  // A length beyond a double, or one its rounded text puts beyond one, stays
  // beyond one: read back from its text it would be 0.
  auto metres = [precision](double m) {
    if (!std::isfinite(m)) return HUGE_VAL;
    const double back = ReadLenient(SocketLengthText(m, precision));
    // A true length under 1 m may round to 0 and stays 0; from 1 m up, a 0 can only mean that the
    // text did not read back.
    return back == 0 && m >= 1 ? HUGE_VAL : back;
  };
  auto table = [&](int axis) {
    std::vector<std::vector<double>> t(depths.size());
    for (std::size_t h = 0; h < depths.size(); ++h) {
      // Indexed by depth, then by position on the size axis. A depth of 1.5 and a size of 800 mm
      // give 1.5·800/1000 = 1.2 m.
      for (double size : axes[std::size_t(axis)].values) t[h].push_back(metres(DecimalProductOver(1000, depths[h], size)));
    }
    return t;
  };
  multiples_ = multiples;
  byD_ = table(x.d);
  byA_ = table(x.a);
  byB_ = table(x.b);
  byS_ = table(x.s);
  plain_.clear();
  for (double depth : depths) plain_.push_back(metres(depth / 1000));
}

double SocketLengthTable::at(const std::vector<SweepAxis>& axes, const std::uint32_t* idx, const SectionAxes& x,
                             int depthAxis) const {
  const std::uint32_t h = idx[depthAxis];
  // Depths not in multiples are millimetres and need no size: 1500 gives 1.5 m for each kind.
  if (!multiples_) return plain_[h];
  switch (int(axes[std::size_t(x.kind)].values[idx[x.kind]])) {
    case kSweptCircle:
    case kSweptEllipse: return byD_[h][idx[x.d]];
    case kSweptRectangle:
      // The strict comparison sends equal sides to b's table.
      return axes[std::size_t(x.a)].values[idx[x.a]] < axes[std::size_t(x.b)].values[idx[x.b]] ? byA_[h][idx[x.a]]
                                                                                                : byB_[h][idx[x.b]];
    default: return byS_[h][idx[x.s]];
  }
}

}  // namespace korvane
