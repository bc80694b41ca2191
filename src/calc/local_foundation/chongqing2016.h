#pragma once

// Withdrawn Chongqing building foundation code DBJ 50-047-2016, clause 8.7.8:
// a rock-socketed pile (soil side resistance not considered) whose rock is
// given by its strength frk (circles: ζr from the socket table, K = 2) or by
// the ultimate end bearing capacity fuk (circles, ellipses, rectangles: the
// embedment coefficient, K = 3), and the shaft capacity of clause 8.7.13.

#include <QString>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/rock_socket.h"

namespace korvane::local {

enum class PileSection { Circle = 0, Ellipse = 1, Rectangle = 2 };
enum class RockInputMode { Frk, Fuk };

// Methods of the frk mode: kPilingMethods (1.2/0.9, 1.0/0.7, 1.2/0.8). The fuk
// mode knows one, whose ψc is that of item 0.
inline const QString kChongqingFukMethod = QStringLiteral("干作业成孔且清底干净");

// ShapeRatio: c/d or b/a out of its range, reported on the second dimension.
// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class ChongqingField { First, Second, SocketDepth, ShapeRatio, RockStrength, EndBearing, NotFinite };

struct ChongqingFailure {
  ChongqingField field;
  QString message;
};

struct ChongqingInput {
  PileSection section = PileSection::Circle;
  RockInputMode mode = RockInputMode::Frk;
  TypedNumber first;                 // d, or the long side a (mm), as typed
  TypedNumber second;                // c, or the short side b (mm); not read for a circle
  std::optional<SocketDepth> depth;  // a multiple of d (of b for a rectangle), or mm
  TypedNumber frk;                   // MPa, as typed
  double fuk = 0;                    // MPa
  int grade = 1;                     // 0..7, C25..C60
  int method = 1;                    // item of the method list
};

struct ChongqingResult {
  double ap = 0;         // mm²
  double mu = 0;         // mm
  double hr = 0;         // mm
  double ratio = 0;      // hr/d, or hr/b for a rectangle
  double ratioUsed = 0;  // bounded by the table
  bool capped = false;
  double shapeRatio = 0;   // c/d or b/a
  double coefficient = 0;  // ζr with the method multiplier (frk), or the embedment coefficient (fuk)
  double beta = 1;         // fuk
  double k = 2;            // safety factor
  double qrk = 0;          // kN
  double quk = 0;
  double ra = 0;
  double psiC = 0;
  double fc = 0;  // MPa
  double rc = 0;  // kN
};

struct ChongqingOutcome {
  std::optional<ChongqingResult> result;
  std::optional<ChongqingFailure> failure;  // set when result is not
};

// A rectangle's sides in order: true when b ≥ a as typed and the two were exchanged.
bool OrderRectangleSides(TypedNumber& a, TypedNumber& b);

// The section's sides must be in order already (OrderRectangleSides).
ChongqingOutcome ComputeChongqing2016(const ChongqingInput& in);

}  // namespace korvane::local
