#pragma once

// A pile section (circle, ellipse with semicircular ends, rectangle) and the
// eight ways a non-circular section is reduced to an equivalent diameter.

#include <array>

namespace korvane {

enum class PileSection { Circle, Ellipse, Rectangle };
enum class DeqMethod { Area, Perimeter, MaxGyration, MinGyration, LongSide, ShortSide, MaxOfAToD, MinOfAToD };

extern const std::array<const char16_t*, 8> kDeqMethodNames;       // "A-面积相等折算" …
extern const std::array<const char16_t*, 8> kDeqMethodShortNames;  // "面积相等" … for tables

struct SectionGeometry {
  double a0 = 0;  // full-section area, mm²
  double u0 = 0;  // full-section perimeter, mm
  // Equivalent diameters by every method, in the order of DeqMethod (mm).
  std::array<double, 8> deq{};
};
// d, c of an ellipse (semicircular ends, straight sides c); a ≥ b of a rectangle.
SectionGeometry SectionOf(PileSection section, double d, double c);

}  // namespace korvane
