#pragma once

// Building pile code, formula one: a rock-socketed pile whose socket side and
// end resistance are combined in one coefficient ζr (soil side resistance not
// considered), and the compressive capacity of its shaft.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace korvane::jgj94 {

// ζr by hr/d in steps of 0.5: the code's table with the midpoints between its rows.
struct SocketCoefficientRow {
  double soft;
  double hard;
};
extern const std::array<SocketCoefficientRow, 18> kSocketCoefficientTable;

struct PilingMethod {
  const char16_t* name;       // item of the method list
  const char16_t* shortName;  // eight display columns, for tables
  double factor;              // on ζr
  double psiC;
};
extern const std::array<PilingMethod, 3> kPilingMethods;

// fc (MPa) of C25 ... C60.
extern const std::array<double, 8> kConcreteDesignStrength;
extern const std::array<const char16_t*, 8> kConcreteGrades;

// Rock class text by strength: 极软岩 … 坚硬岩 (upper limits included).
QString RockHardnessClass(double frk);

enum class DepthForm { MultipleOfD, Millimetres };

// A socket depth as typed: "2.0d" (a multiple of d; the text after the first
// "d" is ignored) or a depth in mm, read with the locale-aware conversion.
struct SocketDepth {
  double value;  // the multiple, or mm
  DepthForm form;
};
std::optional<SocketDepth> ReadSocketDepth(const QString& text);

enum class Field { Diameter, SocketDepth, RockStrength };

struct Failure {
  Field field;
  QString message;
};

struct FormulaOneInput {
  double d = 0;                                // mm
  std::optional<SocketDepth> depth;            // nullopt: unreadable
  double frk = 0;                              // MPa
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

// ζ of the combined table for a rock strength and depth ratio (before the
// method factor); sets `bound` and the bounded ratio when λ lies beyond it.
double SocketCoefficient(double frk, double lambda, bool* bound, double* lambdaUsed);

}  // namespace korvane::jgj94
