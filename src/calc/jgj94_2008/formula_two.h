#pragma once

// Building pile code, formula two: the socket resistance of a circular pile
// as the sum of a side resistance (ζs) and a tip resistance (ζp), with the
// combined coefficient ζr of formula one as a check, and the shaft capacity.

#include <QString>
#include <array>
#include <optional>

#include "calc/jgj94_2008/formula_one.h"

namespace korvane::jgj94 {

// ζp and ζs by hr/d in steps of 0.5 (the row 8.5 repeats 8.0); ζr is the
// combined table of formula one.
extern const std::array<SocketCoefficientRow, 18> kTipCoefficientTable;
extern const std::array<SocketCoefficientRow, 18> kSideCoefficientTable;

// The three coefficients of one look-up, before the method factor.
struct SideTipCoefficients {
  double zetaS = 0;
  double zetaP = 0;
  double zetaR = 0;
};

// Look-up by rock strength and depth ratio. Beyond the table (soft rock above
// 8, harder rock above 4) the values at the bound are returned, `bound` is
// set and `lambdaUsed` is the bounding ratio.
SideTipCoefficients LookUpSideTip(const TypedNumber& frk, const TypedDepthRatio& lambda, bool* bound, double* lambdaUsed);

enum class SideOption { FromCombined = 0, FromTable = 1 };

// The pile of formula one and the side option.
struct FormulaTwoInput : FormulaOneInput {
  SideOption side = SideOption::FromCombined;
};

struct FormulaTwoResult {
  double hr = 0;       // mm, as given
  double lambda = 0;   // hr/d as given
  double hru = 0;      // socket depth used (bounded)
  double lambdaU = 0;
  bool bound = false;  // beyond the table, values at the bound
  double eta = 0;
  double zetaS = 0;    // after η
  double zetaP = 0;
  double zetaR = 0;
  double psiC = 0;
  double fc = 0;
  double ap = 0;       // m²
  double u = 0;        // m
  double qrs = 0;      // kN
  double qrp = 0;
  double qrk = 0;
  double ps = 0;       // side share, %
  double pp = 0;       // tip share, %
  double quk = 0;
  double ra = 0;
  double qrkz = 0;     // check by ζr
  double raz = 0;      // qrkz / 2
  double rc = 0;
};

struct FormulaTwoOutcome {
  std::optional<FormulaTwoResult> result;
  std::optional<Failure> failure;  // set when result is not
};

FormulaTwoOutcome ComputeFormulaTwo(const FormulaTwoInput& in);

// Pieces of the calculation that depend on the inputs alone, so that a sweep
// row can form them again instead of keeping them.
double SocketDepthMillimetres(const SocketDepth& depth, double d);
double ShaftCapacity(double d, int grade, int method);

}  // namespace korvane::jgj94
