#pragma once

// Chongqing pile code DBJ 50-200-2014: one rock-socketed pile of circular,
// elliptical or rectangular section, the rock given by frk (clauses 5.3.7,
// 5.3.9) or fuk (5.3.8); Ra and the shaft capacity Rc (5.4.5). Formula two
// adds the soil side resistance Qsk and the down-drag load Qgn with the
// vertical load limits [Nk] (5.4.2) and [N] (5.4.5).

#include <QString>
#include <optional>

#include "calc/common/embedment_beta.h"
#include "calc/common/rock_socket.h"
#include "calc/common/typed_number.h"

namespace korvane::cq2014 {

enum class Section { Circle = 0, Ellipse = 1, Rectangle = 2 };
enum class RockMode { Frk = 0, Fuk = 1 };
// SectionRatio: c/d or b/a beyond the table (reported on the second field).
// None: no result (a value beyond a double, or a capacity every precision
// shows as 0); the window names the input that changed, if one alone did.
enum class Field { First, Second, SocketDepth, SectionRatio, Frk, Fuk, None };

struct Failure {
  Field field;
  QString message;
};

struct PileInput {
  Section section = Section::Circle;
  TypedNumber first;   // d, or the side typed first of a rectangle (mm)
  TypedNumber second;  // c of an ellipse, the other side of a rectangle (mm)
  QString depthText;   // "2.0d", "1.5b" or mm
  std::optional<SocketDepth> depth;  // already read (a sweep): depthText is not
  RockMode mode = RockMode::Frk;
  TypedNumber frk;     // MPa
  double fuk = 0;      // MPa
  bool slope = false;  // slope condition of clause 5.3.9 met
  int method = 1;      // item of the method list (ψc; ζr factor of a circle)
  int grade = 1;       // C25 … C60
  // Formula two: the layer totals, used when their switch is on.
  double qsk = 0;
  double qgn = 0;
  bool downdrag = false;
  // The soil's side resistance is added after the pile's checks: Ra may
  // still come from it, so only the caller can tell whether Ra vanishes.
  bool sideFollows = false;
};

enum class LimitState { Normal, NkAbnormal, NAbnormal, BothAbnormal };

struct LoadLimits {
  double nk = 0;
  double n = 0;
  LimitState state = LimitState::Normal;
};

struct PileResult {
  double a = 0, b = 0;     // rectangle after ordering: a ≥ b
  bool swapped = false;    // the sides were exchanged (equal sides too)
  bool square = false;     // a rectangle whose sides are one decimal as typed
  double hr = 0;           // mm
  DepthForm depthForm = DepthForm::MultipleOfD;
  double r = 0;            // hr/d, hr/b
  double s = 0;            // c/d or b/a
  double ratioUsed = 0;
  bool capped = false;
  QString rockClass;       // frk mode
  double zeta = 0;         // circle, frk: table value before the method factor
  double zetaR = 0;        // circle, frk: after it
  double beta = 1, betaR = 1;  // βr includes α0 in frk mode
  double alpha0 = 1;
  double factor = 1;       // ζr factor of the method
  double psiC = 0, fc = 0;
  double ap = 0;           // mm²
  double u = 0;            // mm
  double qrk = 0, qsk = 0, quk = 0;
  int k = 2;
  double ra = 0, rc = 0;
  double qgn = 0;
  LoadLimits limits;
  bool usesZeta = false;   // a circle given by frk (clause 5.3.7)
  // The coefficient the window shows: ζr, or βr.
  double coefficient() const { return usesZeta ? zetaR : betaR; }
};

struct PileOutcome {
  std::optional<PileResult> result;
  std::optional<Failure> failure;
  // A rectangle's sides once ordered (long side first); `swapped` also when a
  // later check fails, for the window writes them back before it.
  bool swapped = false;
  double a = 0, b = 0;
};

// α0 of clause 5.3.9: 1.2 up to 15 MPa, 1.1 above, 1.0 when the slope
// condition is not met.
double SlopeFactorAlpha0(bool slopeMet, const TypedNumber& frk);

// [Nk] = Min(Ra, 1.5Ra − Qgn), [N] = Rc − 1.2Qgn; a limit below 0 is abnormal.
LoadLimits VerticalLoadLimits(double ra, double rc, double qgn);
QString LimitStateText(LimitState s);

// Checks in the order of the window's messages, then computes.
PileOutcome ComputePile(const PileInput& in);

// A capacity every precision shows as 0 is no result (Field::None).
std::optional<Failure> VanishedCapacity(const PileResult& r, bool checkRa);

// Formula two: the layer totals enter once the pile has passed its checks
// (Quk = Qsk + Qrk, Ra = Quk/K, the limits from Qgn).
void AddLayerLoads(PileResult& r, double qsk, double qgn, bool downdrag);

}  // namespace korvane::cq2014
