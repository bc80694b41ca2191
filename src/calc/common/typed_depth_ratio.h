#pragma once

// A socket's depth ratio hr/d (hr/b) as typed: the multiple itself where the
// depth was typed as one ("0.49999999999999999d"), else the typed depth over
// the typed size. Its bands, caps and the depth's own bounds (hr ≥ 1 m) are
// met on those decimals, never on the double the ratio rounds to.

#include "calc/common/typed_number.h"

namespace korvane {

// The sign of a·b − bound, on the decimals typed.
int TypedProductCompare(const TypedNumber& a, const TypedNumber& b, double bound);

class TypedDepthRatio {
 public:
  TypedDepthRatio() = default;
  // A ratio the program holds (a capped one, a table's own): its double decides.
  TypedDepthRatio(double value) : value_(value), num_(value) {}

  // `multiple`·`size` typed as a multiple: the ratio is the multiple.
  static TypedDepthRatio Multiple(const TypedNumber& multiple, const TypedNumber& size, double value);
  // `depth` in mm over `size`: `value` is its worked quotient.
  static TypedDepthRatio Quotient(const TypedNumber& depth, const TypedNumber& size, double value);

  double value() const { return value_; }
  // The sign of the ratio − bound.
  int compare(double bound) const {
    return form_ == Form::Quotient ? TypedRatioCompare(num_, den_, bound) : TypedCompare(num_, bound);
  }
  bool below(double bound) const { return compare(bound) < 0; }
  bool above(double bound) const { return compare(bound) > 0; }
  bool atLeast(double bound) const { return compare(bound) >= 0; }
  bool atMost(double bound) const { return compare(bound) <= 0; }
  // The sign of the depth (ratio × size) − bound in mm.
  int depthCompare(double bound) const;
  // The whole part of a ratio ≥ 0 as typed: 0.99999999999999999 is 0, not 1.
  int whole() const;
  // The ratio as a typed number for a line through table rows: the multiple
  // as typed, a quotient as worked.
  TypedNumber typed() const { return form_ == Form::Quotient ? TypedNumber(value_) : num_; }

 private:
  enum class Form : unsigned char { Plain, Multiple, Quotient };
  double value_ = 0;
  TypedNumber num_;  // the multiple, or the depth
  TypedNumber den_;  // the size
  Form form_ = Form::Plain;
};

}  // namespace korvane
