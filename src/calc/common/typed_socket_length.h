#pragma once

// A swept socket length (m) on the decimals its rows typed, for the windows
// whose sweep turns a depth row (mm, or multiples of a size) into the layer's
// length: Σlr meets the 0.5 m bound in the sweep as on the main layer.

#include <QLatin1String>
#include <QString>
#include <string>
#include <cstdint>
#include <vector>

#include "calc/common/exact_decimal.h"
#include "calc/common/section_sweep.h"
#include "calc/common/sweep.h"
#include "calc/common/typed_number.h"

namespace korvane {

// `x` written out in full, with "." and no exponent ("0.49999999999999999").
inline QString PlainDecimalText(const ExactDecimal& x) {
  std::string digits = x.significand();
  const int e = x.exponent();
  if (e >= 0) {
    digits.append(std::size_t(e), '0');
  } else {
    if (digits.size() <= std::size_t(-e)) digits.insert(0, std::size_t(-e) - digits.size() + 1, '0');
    digits.insert(digits.size() - std::size_t(-e), 1, '.');
  }
  if (x.sign() < 0) digits.insert(0, 1, '-');
  return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

// The depth over 1000, or the multiple times the size it refers to (a
// rectangle's shorter side, b of equal ones) over 1000, as typed. Where no
// row involved holds digits its doubles lose, `length` (the sweep's value
// of the pile) is that decimal's double, and it is given as it stands.
inline TypedNumber TypedSweptLength(const std::vector<SweepAxis>& a, const std::uint32_t* idx, const SectionAxes& x,
                                    int depthAxis, double length) {
  const SweepAxis& depth = a[std::size_t(depthAxis)];
  const TypedNumber h = depth.typedValue(idx[depthAxis]);
  auto typedRow = [&a](int axis) {
    return axis >= 0 && (!a[std::size_t(axis)].typed.empty() || a[std::size_t(axis)].typedSteps.stepped());
  };
  // The usual sweep: no row typed with such digits, and no text compared.
  if (!h.apart() && !typedRow(x.d) && !typedRow(x.a) && !typedRow(x.b) && !typedRow(x.s)) return length;
  const bool multiples = depth.unit == QLatin1String("d");
  if (!h.apart() && !multiples) return length;
  TypedNumber size = 1;
  if (multiples) {
    const SweptSection s = SweptSectionAt(a, idx, x);
    // The shorter side as typed: sides whose doubles are equal may differ in their digits.
    size = s.kind == kSweptRectangle && !SecondSideLonger(s.typed1, s.typed2) ? s.typed2 : s.typed1;
  }
  if (!h.apart() && !size.apart()) return length;
  const ExactDecimal exact = TypedExact(h) * TypedExact(size) * ExactDecimal::Of(1, -3);
  ExactWhole mantissa = 0;
  int exponent = 0;
  if (exact.sign() == 0) return length;
  if (exact.fits(38, mantissa, exponent)) return TypedNumber::Decimal(exact.nearest(), mantissa, exponent);
  // Longer than 38 digits: read from its own text, every digit kept.
  return TypedNumber::Read(PlainDecimalText(exact));
}

}  // namespace korvane
