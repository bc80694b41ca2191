#pragma once

// The embedment coefficient β of a rock socket by socket depth ratio and, for
// ellipses and rectangles, the section's second ratio (Chongqing pile codes:
// the tables of DBJ 50-200-2014, reused by DBJ 50-047-2016), and the band rule
// that turns it into the coefficient βr on the end resistance.

#include <array>

#include "calc/common/typed_depth_ratio.h"

namespace korvane {

enum class EmbedmentSection { Circle, Ellipse, Rectangle };

struct EmbedmentBetaTables {
  // hr/d = 1 … 5.
  static const std::array<double, 5> kCircle;
  // Rows hr/d = 1 … 5, columns c/d = 0.2, 0.4 … 2.0.
  static const std::array<std::array<double, 10>, 5> kEllipse;
  // Rows hr/b = 1 … 5, columns b/a = 0.5, 0.6 … 1.0.
  static const std::array<std::array<double, 6>, 5> kRectangle;
};

// β of the section's table for r ≥ 1 (r above 5 reads the row 5); `s` is c/d
// of an ellipse or b/a of a rectangle, already checked to lie in the table.
double BetaLookup(EmbedmentSection section, double r, double s);

struct Embedment {
  double beta = 1;
  double betaR = 1;      // 1, 1.2 or 1.2β by the band of r (its decimal worked from β's)
  double ratioUsed = 0;  // r, or 5 when capped
  bool capped = false;
};
// The bands and the cap at 5 are met on the ratio as typed.
Embedment EmbedmentCoefficient(EmbedmentSection section, const TypedDepthRatio& r, double s = 0);

}  // namespace korvane
