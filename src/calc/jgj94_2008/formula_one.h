#pragma once

// Building pile code, formula one: a rock-socketed pile whose socket side and
// end resistance are combined in one coefficient ζr (soil side resistance not
// considered), and the compressive capacity of its shaft.

#include <QString>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/rock_socket.h"

namespace korvane::jgj94 {

// NotFinite: no value the calculation refuses, but a result beyond a double
// or shown as 0; which input is at fault is not the engine's to say.
enum class Field { Diameter, SocketDepth, RockStrength, NotFinite };

struct Failure {
  Field field;
  QString message;
};

struct FormulaOneInput {
  TypedNumber d;                               // mm, as typed
  std::optional<SocketDepth> depth;            // nullopt: unreadable
  TypedNumber frk;                             // MPa, as typed
  int grade = 1;                               // 0..7, C25..C60
  int method = 1;                              // 0..2
};

struct FormulaOneResult {
  double hr = 0;       // mm
  double lambda = 0;   // hr/d of the input
  double hru = 0;      // depth used (bounded)
  double lambdaU = 0;
  bool bound = false;  // depth ratio beyond the table, result at the bound
  double zeta = 0;     // before the method factor
  double zetaR = 0;
  double psiC = 0;
  double fc = 0;
  double ap = 0;       // m²
  double mu = 0;       // m
  double qrk = 0;      // kN
  double quk = 0;
  double ra = 0;
  double rc = 0;
};

struct FormulaOneOutcome {
  std::optional<FormulaOneResult> result;
  std::optional<Failure> failure;  // set when result is not
};

FormulaOneOutcome ComputeFormulaOne(const FormulaOneInput& in);

}  // namespace korvane::jgj94
