#pragma once

// The pile section as a sweep runs it: options row 0 chooses among circle,
// ellipse, rectangle and square (1–4, stored as 0–3) and rows 1–5 give the
// sizes of each kind. Every window with these rows sweeps them alike: each
// kind loops over its own sizes only.

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/common/sweep.h"
#include "calc/common/sweep_tree.h"

class QComboBox;

namespace korvane {

class ResultRowView;

enum SweptKind : int { kSweptCircle = 0, kSweptEllipse = 1, kSweptRectangle = 2, kSweptSquare = 3 };
inline constexpr const char16_t* kSweptKindNames[4] = {u"圆  桩", u"椭圆桩", u"矩形桩", u"方  桩"};

// Where the kind and its five sizes sit among a window's axes.
struct SectionAxes {
  int kind = 0, d = 1, c = 2, a = 3, b = 4, s = 5;
};

// Rows 0–5 as read, nothing built yet.
struct SectionRows {
  std::vector<int> kinds;  // 1–4
  SweepRange d, c, a, b, s;
  // The size combinations of all kinds together.
  double count() const;
  // For counting a tree before anything is built: the kinds into `shape`'s
  // kind axis, each size row's count into `counts`.
  void countInto(std::vector<SweepAxis>& shape, std::vector<double>& counts, const SectionAxes& x) const;
};

// The kind axis (codes 0–3, the kinds' names, or `names` when given) and the
// five size axes: each size as the input gets it (shortest form, with a
// point) and as the calculation reads it back. Builds the values of the rows
// the swept kinds use.
void FillSectionAxes(std::vector<SweepAxis>& axes, const SectionRows& rows, const SectionAxes& x,
                     const QStringList& names = {});

// A number axis (magnitudes, never codes): texts with a point in the shortest
// form (`decimals` < 0) or as SweptTexts writes them with at least `decimals`
// decimals (a notation of `precision` digits), values read back from them.
void AddNumberAxis(SweepAxis& axis, const std::vector<double>& values, int decimals, int precision = 15);
// The same of a row's values as typed: where the row has typed decimals,
// their texts (padded to `decimals` as SweptTexts pads them).
void AddNumberAxis(SweepAxis& axis, const SweptValues& values, int decimals, int precision = 15);

// The loops of the kind and its sizes, the kind outermost; the kind axis
// holds `circle` for a circle and the next values for the other kinds.
std::vector<SweepLoop> SectionLoops(const std::vector<SweepAxis>* axes, const SectionAxes& x, int circle = kSweptCircle);

// One combination's section: the sizes as typed (d and c, a and b, the
// square's side twice, a circle's second 0), and the size a socket depth in
// multiples refers to (a rectangle's shorter side).
struct SweptSection {
  int kind = kSweptCircle;
  double size1 = 0, size2 = 0, reference = 0;
  int axis1 = 0, axis2 = -1;  // the axes of the two sizes (-1: none)
  TypedNumber typed1, typed2;  // the two sizes as their rows typed them
};
SweptSection SweptSectionAt(const std::vector<SweepAxis>& a, const std::uint32_t* idx, const SectionAxes& x);
SweptSection SweptSectionOf(const ResultRowView& v, const SectionAxes& x);

// Whether a rectangle's second side is the longer, on the decimals typed:
// the one check by which every window, on its main layer and in its sweep,
// puts the longer side first. Sides of one decimal ("1600" and "1600.0")
// stay as typed; 999.99999999999999 is shorter than 1000 and
// 1000.0000000000000001 longer, though each reads as the double 1000.
inline bool SecondSideLonger(const TypedNumber& first, const TypedNumber& second) {
  if (!first.apart() && !second.apart()) return second.value() > first.value();
  return TypedOrder(second, first) > 0;
}

// The section as the calculation leaves it in the inputs: a rectangle's
// longer side first (SecondSideLonger).
SweptSection LongerSideFirst(SweptSection s);

// Writes a combination's sizes into the two size inputs ("0" as a circle's
// second), a rectangle's longer side first when `longerFirst`.
void WriteSectionSizes(QComboBox* first, QComboBox* second, const std::vector<SweepAxis>& a,
                       const std::uint32_t* idx, const SectionAxes& x, bool longerFirst);

// A swept socket length (m) as its layer cell gets it: two decimals, more
// where the depth and size give more (1.235d of 1000 mm is "1.235").
QString SocketLengthText(double metres, int precision = 10);

// The socket length (m) of every depth and size of a sweep, as its layer
// cell gives it back: built once, so no combination formats a number. A
// depth in multiples refers to the size, a rectangle's shorter side (b when
// the two are equal). A length beyond a double (1e308 times a size) is
// HUGE_VAL: its pile is refused, never computed.
class SocketLengthTable {
 public:
  void build(const std::vector<SweepAxis>& axes, const SectionAxes& x, const std::vector<double>& depths,
             bool multiples, int precision);
  double at(const std::vector<SweepAxis>& axes, const std::uint32_t* idx, const SectionAxes& x, int depthAxis) const;

 private:
  bool multiples_ = false;
  std::vector<std::vector<double>> byD_, byA_, byB_, byS_;
  std::vector<double> plain_;
};

}  // namespace korvane
