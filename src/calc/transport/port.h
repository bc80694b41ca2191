#pragma once

// JTS 167-4-2012 clause 4.2.4.4: the socket of a circular pile, its side and
// tip resistance, their sum and the design value.

#include <QString>
#include <array>
#include <limits>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/rock_socket.h"

namespace korvane::transport {

// ζs and ζp by hr/d = 1 … 5; the sixth entry repeats the fifth.
struct PortCoefficientRow {
  double zetaS;
  double zetaP;
};
extern const std::array<PortCoefficientRow, 6> kPortSocketCoefficients;

// NotFinite: a result beyond a double or shown as 0, no value refused; which
// input is at fault is not the engine's to say.
enum class PortField { None, Diameter, Depth, RockStrength, Reduction, GammaCR, NotFinite };

struct PortInput {
  TypedNumber d;                      // mm, as typed
  std::optional<SocketDepth> depth;   // nullopt: unreadable or negative
  TypedNumber frk;                    // MPa, as typed
  bool reduced = true;                // socket in moderately weathered rock
  TypedNumber factor = 1;             // the reduction, read when `reduced`, as typed
  TypedNumber gammaCR = 1.8;          // as typed
};

struct PortFailure {
  PortField field;
  QString message;
};

struct PortResult {
  double hr = 0;       // entered, mm
  double hrUsed = 0;   // capped at 5d
  double ratio = 0;    // hr/d of the entered hr
  bool capped = false;
  double factor = 1;
  double zetaS = 0, zetaP = 0;
  double area = 0;       // m²
  double perimeter = 0;  // m
  double qcs = 0, qcp = 0, qck = 0, qcd = 0;
  double tipShare = 0, sideShare = 0;  // %
  QString rockClass;
  bool frkHint = false;    // frk < 10: "提示：frk<10MPa,宜按灌注桩计算"
  bool gammaHint = false;  // 1 < γcR < 1.699
};

struct PortOutcome {
  std::optional<PortResult> result;
  std::optional<PortFailure> failure;
};

PortOutcome ComputePort(const PortInput& in);

// The three fast figures a sweep keeps: ζs, ζp, Qcs, Qcp (Qck and Qcd follow).
// Returns false where ComputePort would fail. `multiple`: hr/d as typed,
// where the depth is a multiple of d; else NaN, and hr/d is worked out.
// `ratio` is hr/d as typed (TypedDepthRatio), its double the ratio the table reads.
bool ComputePortFast(double d, double hr, double frk, const TypedNumber& factor, const TypedNumber& gammaCR,
                     double* zetaS, double* zetaP, double* qcs, double* qcp, const TypedDepthRatio& ratio);

inline const QString kPortFrkHint = QStringLiteral("提示：frk<10MPa,宜按灌注桩计算");
inline const QString kPortGammaHint = QStringLiteral("提示：γcR规范值为1.7～1.8");

}  // namespace korvane::transport
