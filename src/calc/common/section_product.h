#pragma once

// A section's area times a coefficient and a strength, in kN (Ap in mm²,
// a strength in MPa): the rock capacity Qrk = Ap·ζ·frk, the shaft's
// Rc = Ap·ψc·fc.

#include <optional>

#include "calc/common/typed_decimal.h"

namespace korvane {

// Ap/1000 · f · g where Ap/1000 is a short decimal (a rectangle of typed
// sides): worked on the decimals, so that a half at the places shown
// (142057.5) reads as a hand rounds it. nullopt elsewhere (a circle's π),
// where the caller's floating product stands.
inline std::optional<double> ShortSectionProduct(double ap, double f, double g) {
  const double area = ap / 1000;
  double whole = 0;
  int places = 0;
  if (!typed_detail::ShortDecimal(area, whole, places)) return std::nullopt;
  return TypedProduct(TypedProduct(area, f), g);
}

}  // namespace korvane
