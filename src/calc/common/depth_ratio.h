#pragma once

// A depth ratio (hr/d, lr/deq) as a table's bound meets it: on the decimals
// typed. A depth typed as a multiple of d is that multiple itself; a depth
// in mm over a size is the quotient of the two decimals; a ratio worked
// through a root or a sum is compared on its double.

#include "calc/common/typed_decimal.h"
#include "calc/common/typed_number.h"

namespace korvane {

class DepthRatio {
 public:
  DepthRatio() = default;
  // A worked ratio: its double is all there is.
  DepthRatio(double value) : value_(value) {}

  // k·d over d: k as typed.
  static DepthRatio Multiple(const TypedNumber& k, double value) {
    DepthRatio r(value);
    r.kind_ = Kind::Multiple;
    r.num_ = k;
    return r;
  }
  // num/den (den > 0) at `scale` (lr in m over deq in mm: 1000), as typed.
  static DepthRatio Quotient(const TypedNumber& num, const TypedNumber& den, double value, double scale = 1) {
    DepthRatio r(value);
    r.kind_ = Kind::Quotient;
    r.num_ = num;
    r.den_ = den;
    r.scale_ = scale;
    return r;
  }
  // The same ratio as typed, its double `value` (worked apart, the same decimal).
  DepthRatio withValue(double value) const {
    DepthRatio r = *this;
    r.value_ = value;
    return r;
  }

  double value() const { return value_; }
  operator double() const { return value_; }

  // The sign of the ratio − bound (a short decimal).
  int compare(double bound) const {
    switch (kind_) {
      case Kind::Multiple: return TypedCompare(num_, bound);
      case Kind::Quotient: return TypedRatioCompare(num_, den_, bound / scale_);
      case Kind::Worked: break;
    }
    return (value_ > bound) - (value_ < bound);
  }
  bool atMost(double bound) const { return compare(bound) <= 0; }
  bool above(double bound) const { return compare(bound) > 0; }
  bool below(double bound) const { return compare(bound) < 0; }

 private:
  enum class Kind : unsigned char { Worked, Multiple, Quotient };
  double value_ = 0;
  Kind kind_ = Kind::Worked;
  TypedNumber num_, den_;
  double scale_ = 1;
};

// The sign of a·b − bound (a short decimal), on the decimals typed: a depth
// of 0.50000000000000001 times 1000 mm lies above 500 mm.
int TypedProductCompare(const TypedNumber& a, const TypedNumber& b, double bound);

// x·y·10^shift with its decimal as typed where x or y was typed with digits
// its double loses (a swept multiple of a size, in m); else `value`, the
// product as worked in floating point.
TypedNumber TypedScaledProduct(const TypedNumber& x, const TypedNumber& y, int shift, double value);

}  // namespace korvane
