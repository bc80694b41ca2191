#pragma once

// TB 10093-2017 6.2.2: the allowable bearing capacity [P] of a pile or column
// bearing on or socketed into rock, formulas 6.2.2-3 (driven piles) and
// 6.2.2-4 (bored piles and columns).

#include <QString>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/rock_socket.h"

namespace korvane::transport {

enum class Section { Circle = 0, Ellipse = 1, Rectangle = 2 };
enum class RailwayProcess { Driven = 0, Bored = 1 };

// C (driven: sound rock, badly fissured rock) or C1 and C2 (bored: good,
// fair, poor rock and cleaning of the hole).
struct RailwayCoefficientRow {
  const char16_t* condition;
  double c1;
  double c2;
};
extern const std::array<RailwayCoefficientRow, 2> kRailwayDrivenCoefficients;
extern const std::array<RailwayCoefficientRow, 3> kRailwayBoredCoefficients;
inline constexpr double kRailwayShortSocketFactor = 0.7;  // on C1 when hr ≤ 500 mm

// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class RailwayField { Size1, Size2, Depth, RockStrength, NotFinite };

struct RailwayInput {
  Section section = Section::Circle;
  TypedNumber size1;  // d, or a, as typed
  TypedNumber size2;  // c, or b, as typed
  std::optional<SocketDepth> depth;  // multiple of d (or of b), or mm; nullopt: unreadable or negative
  RailwayProcess process = RailwayProcess::Bored;
  int condition = 1;
  TypedNumber r;  // MPa, as typed
};

// The same inputs held elsewhere, by reference: a sweep passes its values
// without copying them pile after pile.
struct RailwayInputView {
  Section section;
  const TypedNumber& size1;
  const TypedNumber& size2;
  const TypedNumber* depth;  // nullptr: unreadable or negative
  DepthForm form;
  RailwayProcess process;
  int condition;
  const TypedNumber& r;
};

struct RailwayFailure {
  RailwayField field;
  QString message;
};

struct RailwayResult {
  double size1 = 0, size2 = 0;  // after the exchange of a rectangle's sides
  bool exchanged = false;       // the sides were written back (a ≤ b)
  bool square = false;          // a rectangle whose sides are one decimal as typed
  double hr = 0;                // mm, as entered (0 used for driven piles)
  double hrUsed = 0;
  double area = 0;       // mm²
  double perimeter = 0;  // mm
  double c1 = 0, c2 = 0; // used (LastC1, LastC2)
  double pp = 0, ps = 0, p = 0;  // kN (ps is LastPs)
  double share = 0;              // Pp/[P] %
  QString rockClass;
};

struct RailwayOutcome {
  std::optional<RailwayResult> result;
  std::optional<RailwayFailure> failure;
};

RailwayOutcome ComputeRailway(const RailwayInput& in);
// The same figures without the texts (no rock class, no message), for sweeps:
// false where ComputeRailway fails.
bool ComputeRailwayValues(const RailwayInput& in, RailwayResult* out);
bool ComputeRailwayValues(const RailwayInputView& in, RailwayResult* out);

}  // namespace korvane::transport
