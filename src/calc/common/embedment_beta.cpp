#include "calc/common/embedment_beta.h"

#include <algorithm>

#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane {

const std::array<double, 5> EmbedmentBetaTables::kCircle = {1.105, 1.210, 1.315, 1.420, 1.525};

// The code's table as printed: c/d 0.6 of the first two rows lies above 0.4.
const std::array<std::array<double, 10>, 5> EmbedmentBetaTables::kEllipse = {{
    {1.094, 1.087, 1.090, 1.082, 1.075, 1.073, 1.071, 1.070, 1.068, 1.067},
    {1.188, 1.174, 1.180, 1.164, 1.151, 1.146, 1.142, 1.139, 1.137, 1.134},
    {1.282, 1.261, 1.246, 1.235, 1.226, 1.219, 1.214, 1.209, 1.205, 1.201},
    {1.376, 1.348, 1.328, 1.313, 1.302, 1.292, 1.285, 1.278, 1.273, 1.269},
    {1.471, 1.435, 1.410, 1.392, 1.377, 1.365, 1.356, 1.348, 1.341, 1.336},
}};

// As printed, with 1.175 at hr/b 2, b/a 0.7.
const std::array<std::array<double, 6>, 5> EmbedmentBetaTables::kRectangle = {{
    {1.075, 1.080, 1.085, 1.090, 1.095, 1.100},
    {1.150, 1.160, 1.175, 1.180, 1.190, 1.200},
    {1.225, 1.240, 1.255, 1.270, 1.285, 1.300},
    {1.300, 1.320, 1.340, 1.360, 1.380, 1.400},
    {1.375, 1.400, 1.425, 1.450, 1.475, 1.500},
}};

namespace {

// Piecewise bilinear look-up in a grid whose columns are numbered first..last
// (column position y); rows 1 … 5 by r. The column beyond the last never takes part.
template <std::size_t N>
double gridLookup(const std::array<std::array<double, N>, 5>& t, int first, double r, double y) {
  const int last = first + int(N) - 1;
  const int j = std::clamp(int(y), first, last);
  const int j1 = std::min(j + 1, last);
  auto at = [&](int row, int col) { return t[row - 1][col - first]; };
  if (r >= 5) return InterpolateLinear(j, at(5, j), j + 1, at(5, j1), y);
  const int i = std::clamp(int(r), 1, 4);
  return InterpolateBilinear(i, at(i, j), i + 1, at(i + 1, j), at(i, j1), at(i + 1, j1), j, j + 1, r, y);
}

}  // namespace

double BetaLookup(EmbedmentSection section, double r, double s) {
  switch (section) {
    case EmbedmentSection::Circle: {
      const auto& t = EmbedmentBetaTables::kCircle;
      if (r >= 5) return t[4];
      const int i = std::clamp(int(r), 1, 4);
      return InterpolateLinear(i, t[i - 1], i + 1, t[i], r);
    }
    case EmbedmentSection::Ellipse:
      // Column positions on the decimals typed: c/d 0.6 is column 3, not 2.9999….
      return gridLookup(EmbedmentBetaTables::kEllipse, 1, r, TypedQuotient(s, 0.2));
    case EmbedmentSection::Rectangle:
      return gridLookup(EmbedmentBetaTables::kRectangle, 5, r, TypedQuotient(s, 0.1));
  }
  return 1;
}

Embedment EmbedmentCoefficient(EmbedmentSection section, const TypedDepthRatio& r, double s) {
  Embedment e;
  e.ratioUsed = r.value();
  if (r.below(0.5)) return e;
  if (r.below(1)) {
    e.betaR = 1.2;
    return e;
  }
  if (r.atLeast(5)) {
    e.ratioUsed = 5;
    e.capped = true;
  }
  // A ratio typed just below a row reads between the rows, however close.
  e.beta = BetaLookup(section, e.capped ? 5.0 : std::max(1.0, std::min(r.value(), 5.0)), s);
  // 1.2β on the decimals: 1.2 × 1.110625 = 1.33275 reads 1.3328.
  e.betaR = TypedCoefficientProduct(1.2, e.beta);
  return e;
}

}  // namespace korvane
