#pragma once

// A socket's depth ratio hr/d (hr/b) as typed: the multiple itself where the
// depth was typed as one ("0.49999999999999999d"), else the typed depth over
// the typed size. Its bands, caps and the depth's own bounds (hr ≥ 1 m) are
// met on those decimals, never on the double the ratio rounds to.

#include "calc/common/typed_number.h"

namespace korvane {

// The sign of a·b − bound, on the decimals typed, worked on the decimals.
int TypedProductCompareExact(const TypedNumber& a, const TypedNumber& b, double bound);
// The same, inline where neither was typed apart and the double product lies
// clear of the bound: each double is within 2^-53 of its decimal and the
// product rounds once more, p = AB(1 + e), |e| < 3.4e-16 while p is a normal
// double; a p more than 8e-16·|bound| from the bound lies on AB's side of it.
inline int TypedProductCompare(const TypedNumber& a, const TypedNumber& b, double bound) {
  if (!a.apart() && !b.apart()) {
    const double p = a.value() * b.value();
    const double gap = p - bound, margin = 8e-16 * (bound < 0 ? -bound : bound);
    const double size = p < 0 ? -p : p;
    if ((gap > margin || gap < -margin) && size < 0x1p1023 && size > 0x1p-1020) [[likely]] {
      return (gap > 0) - (gap < 0);
    }
  }
  return TypedProductCompareExact(a, b, bound);
}

class TypedDepthRatio {
 public:
  TypedDepthRatio() = default;
  // A ratio the program holds (a capped one, a table's own): its double decides.
  TypedDepthRatio(double value) : value_(value), num_(value) {}

  // `multiple`·`size` typed as a multiple: the ratio is the multiple.
  // (Built in place, inline: a sweep builds one a pile.)
  static TypedDepthRatio Multiple(const TypedNumber& multiple, const TypedNumber& size, double value) {
    TypedDepthRatio r;
    r.value_ = value;
    r.num_ = multiple;
    r.den_ = size;
    r.form_ = Form::Multiple;
    return r;
  }
  // `depth` over `size` at `scale` (lr in m over deq in mm: 1000): `value`
  // is its worked quotient.
  static TypedDepthRatio Quotient(const TypedNumber& depth, const TypedNumber& size, double value, double scale = 1) {
    TypedDepthRatio r;
    r.scale_ = scale;
    r.value_ = value;
    r.num_ = depth;
    r.den_ = size;
    r.form_ = Form::Quotient;
    return r;
  }

  // Multiple's and Quotient's ratio, set in place: a sweep sets one a pile,
  // and a whole record copied through the stack stalls on its parts.
  void setMultiple(const TypedNumber& multiple, const TypedNumber& size, double value) {
    value_ = value;
    num_ = multiple;
    den_ = size;
    scale_ = 1;
    form_ = Form::Multiple;
  }
  void setQuotient(const TypedNumber& depth, const TypedNumber& size, double value, double scale = 1) {
    value_ = value;
    num_ = depth;
    den_ = size;
    scale_ = scale;
    form_ = Form::Quotient;
  }

  // The same ratio as typed, its double `value` (worked apart, the same decimal).
  TypedDepthRatio withValue(double value) const {
    TypedDepthRatio r = *this;
    r.value_ = value;
    return r;
  }

  double value() const { return value_; }
  // The sign of the ratio − bound.
  [[gnu::always_inline]] int compare(double bound) const {
    switch (form_) {
      case Form::Plain: return (value_ > bound) - (value_ < bound);
      case Form::Multiple: return TypedCompare(num_, bound);
      case Form::Quotient: return TypedRatioCompare(num_, den_, scale_ == 1 ? bound : bound / scale_);
    }
    return 0;
  }
  [[gnu::always_inline]] bool below(double bound) const { return compare(bound) < 0; }
  [[gnu::always_inline]] bool above(double bound) const { return compare(bound) > 0; }
  [[gnu::always_inline]] bool atLeast(double bound) const { return compare(bound) >= 0; }
  [[gnu::always_inline]] bool atMost(double bound) const { return compare(bound) <= 0; }
  // The sign of the depth (ratio × size) − bound in mm.
  int depthCompare(double bound) const;
  // The whole part of a ratio ≥ 0 as typed: 0.99999999999999999 is 0, not 1.
  [[gnu::always_inline]] int whole() const {
    if (!(value_ >= 0 && value_ < 2147483647.0)) return value_ >= 0 ? 2147483647 : 0;
    int n = int(value_);
    // The double may have rounded up onto a whole number the typed ratio lies below.
    if (n > 0 && compare(n) < 0) --n;
    return n;
  }
  // The ratio as a typed number for a line through table rows: the multiple
  // as typed, a quotient as worked.
  TypedNumber typed() const { return form_ == Form::Quotient ? TypedNumber(value_) : num_; }

 private:
  enum class Form : unsigned char { Plain, Multiple, Quotient };
  double value_ = 0;
  TypedNumber num_;  // the multiple, or the depth
  TypedNumber den_;  // the size
  double scale_ = 1;
  Form form_ = Form::Plain;
};

// x·y·10^shift with its decimal as typed where x or y was typed with digits
// its double loses (a swept multiple of a size, in m); else `value`, the
// product as worked in floating point.
TypedNumber TypedScaledProduct(const TypedNumber& x, const TypedNumber& y, int shift, double value);

}  // namespace korvane
