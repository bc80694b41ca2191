#pragma once

// Pieces of a rock socket that several codes share: the combined socket
// coefficient table by depth ratio, the piling methods with their factors,
// concrete design strengths, the rock class by strength and the reading of a
// socket depth typed as a multiple ("2.0d") or in millimetres.

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "calc/common/sweep.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/typed_depth_ratio.h"
#include "calc/common/typed_number.h"

namespace korvane {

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
// On the decimal typed: 5.0000000000000001 MPa is 软岩.
QString RockHardnessClass(const TypedNumber& frk);

enum class DepthForm { MultipleOfD, Millimetres };

// A socket depth as typed: "2.0d" (a multiple of the section's reference size,
// whose letter is `suffix`; the text after it is ignored) or a depth in mm,
// read with the locale-aware conversion. nullopt: unreadable or negative.
struct SocketDepth {
  TypedNumber value;  // the multiple, or mm, with its decimal as typed
  DepthForm form;
};
std::optional<SocketDepth> ReadSocketDepth(const QString& text, QChar suffix = QLatin1Char('d'));

// hr (mm) and hr/d of a depth as typed, on the decimals typed, so that a
// ratio meets its table's bounds exactly.
inline TypedMultipleOf SocketAndRatio(const SocketDepth& depth, double d) {
  if (depth.form == DepthForm::MultipleOfD) return TypedMultiple(depth.value, d);
  return {depth.value, TypedQuotient(depth.value, d)};
}

// hr/d of a depth as typed over the diameter as typed, `ratio` its double.
inline TypedDepthRatio SocketRatio(const SocketDepth& depth, const TypedNumber& d, double ratio) {
  return depth.form == DepthForm::MultipleOfD ? TypedDepthRatio::Multiple(depth.value, d, ratio)
                                              : TypedDepthRatio::Quotient(depth.value, d, ratio);
}

// ζ of the combined table for a rock strength and depth ratio (before the
// method factor); sets `bound` and the bounded ratio when λ lies beyond it.
// The bounds of λ are met on the ratio as typed (a plain double converts).
double SocketCoefficient(const TypedNumber& frk, const TypedDepthRatio& lambda, bool* bound, double* lambdaUsed);

// Appends a row's texts to `axis`, each read back as a number or, with
// `depth`, as a socket depth; a row typed with digits its doubles lose keeps
// each value's decimal as typed, the others decide on their doubles.
void AddSweptTexts(SweepAxis& axis, const SweptValues& row, const QStringList& texts, bool depth);

// A capacity (kN) that every precision shows as 0: no pile bears it, so the
// input that made it so is at fault rather than the result valid.
inline bool ShownAsZero(double kN) { return !(kN >= 0.005); }

}  // namespace korvane
