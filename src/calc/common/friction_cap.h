#pragma once

// The negative skin friction of one pile piece, capped point by point by the
// layer's positive side resistance qsik. The friction grows linearly from
// qTop at the top of the pile part to qBottom at its bottom; where it would
// pass qsik it stays at qsik. Shared by every down-drag calculation.

#include <QString>
#include <cmath>
#include <span>

namespace korvane {

// The shape of the capped friction line; the numbers are the codes the
// friction windows keep per row.
enum class FrictionShape {
  None = 0, Triangle = 1, Trapezoid = 2, Rectangle = 3, TriangleThenRectangle = 4, TrapezoidThenRectangle = 5
};

struct FrictionCap {
  double usedTop = 0, usedBottom = 0;  // qsinus, qsinds
  double max = 0;                      // qsinmax
  double maxPosition = 0;              // below the piece's top, m
  double mean = 0;                     // qsin over li
  FrictionShape shape = FrictionShape::None;
  bool turns = false;  // the line reaches qsik inside the pile part
};

struct FrictionCapInput {
  double qTop = 0, qBottom = 0, qsik = 0;
  double xi = 0, gamma = 0;  // slope of the friction is ξ·γ per metre
  double li = 0;             // pile length in the piece
  double dz = 0;             // thickness of the piece
  // An uncapped line with equal ends is a rectangle (the friction windows);
  // the layer screen of the pile calculators calls it a trapezoid.
  bool levelIsRectangle = false;
};

FrictionCap CapFriction(const FrictionCapInput& in);

// One piece of soil above a point: its weight γ over top − bottom (levels as typed).
struct StressStep {
  double gamma = 0, top = 0, bottom = 0;
};
// Whether a friction q lies within a hair of qsik, where the last bits of
// floating sums could put it on the wrong side of the cap.
inline bool NearCap(double q, double qsik) { return qsik > 0 && !(std::abs(q - qsik) > 1e-9 * qsik); }
// ξ·σ' with σ' = load + Σ γ·(top − bottom) over the steps, on the decimals
// typed: friction that meets qsik exactly meets it. Walks every step: for
// the near ties only.
double TypedFriction(double xi, double load, std::span<const StressStep> steps, const StressStep& last);

// "三角形", "梯形", "矩形", "三角形+矩形", "梯形+矩形"; empty for None.
QString FrictionShapeText(FrictionShape shape);

}  // namespace korvane
