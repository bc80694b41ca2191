#pragma once

// Building pile code, formula three (research): the socket resistance as a
// side resistance per rock layer plus the end resistance of the bottom layer,
// for circular, elliptical and rectangular sections through an equivalent
// diameter, with the options the code itself does not cover and the verdict
// "合规"/"超规" on every result.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "calc/common/equivalent_diameter.h"
#include "calc/common/typed_depth_ratio.h"
#include "calc/common/typed_number.h"

namespace korvane::jgj94 {

using korvane::DeqMethod;
using korvane::PileSection;
enum class AreaRule { Original, VirtualCircle };
enum class StrengthRule { Bottom, Top, Own, Minimum, Maximum, Mean, WeightedMean };
enum class DepthRule { TotalLength, OwnLength, BottomStratum };
enum class LengthOrigin { Bottom, Top };
enum class CoefficientMode { Manual, Automatic, Larger, Smaller };

using korvane::kDeqMethodNames;
using korvane::kDeqMethodShortNames;
extern const std::array<const char16_t*, 7> kStrengthRuleNames;
extern const std::array<const char16_t*, 3> kDepthRuleNames;
extern const std::array<const char16_t*, 2> kLengthOriginNames;
extern const std::array<const char16_t*, 4> kCoefficientModeNames;
extern const std::array<const char16_t*, 2> kAreaRuleNames;

using korvane::SectionGeometry;
using korvane::SectionOf;

// Each value as typed: a bound or a class meets its decimal.
struct RockLayer {
  TypedNumber lr;        // socket length in the layer, m
  TypedNumber frk;       // MPa
  TypedNumber manualZs;  // coefficients given by the user
  TypedNumber manualZp;
};

struct FormulaThreeInput {
  PileSection section = PileSection::Circle;
  TypedNumber d;  // mm; a for a rectangle
  TypedNumber c;  // mm; b for a rectangle
  DeqMethod deqMethod = DeqMethod::Area;
  AreaRule areaRule = AreaRule::Original;
  int grade = 1;   // 0..7
  int method = 1;  // 0..2
  std::vector<RockLayer> layers;  // top first, 1 to 9
  CoefficientMode mode = CoefficientMode::Automatic;
  StrengthRule coefficientStrength = StrengthRule::Bottom;
  StrengthRule resistanceStrength = StrengthRule::Own;
  DepthRule depthRule = DepthRule::TotalLength;
  LengthOrigin origin = LengthOrigin::Bottom;
  bool beyondLimit = false;   // side resistance over the whole length beyond the code's limit
  bool reduceEnd = false;     // reduce the end coefficient beyond the limit
  double reduction = 1;       // its factor, 0 … 1
  // A single layer's hr/deq as a sweep typed it (a multiple of d, or a depth
  // over d), where the length it gives the layer is worked from it.
  std::optional<TypedDepthRatio> sweptRatio;
};

struct LayerResult {
  double hr = 0;        // m, depth that sets the ratio
  double lambda = 0;    // hr/deq
  double fk = 0;        // strength for the coefficients
  double autoZs = 0;    // found automatically, after η
  double autoZp = 0;
  double zs = 0;        // used
  double zp = 0;
  double sideLength = 0;  // m, length carrying side resistance when the layer was computed
  bool wholeLength = true;  // the final side length is the layer's whole lr, as typed
  double fr = 0;        // strength for the resistance
  double qrs = 0;       // kN, this layer
  double sumQrs = 0;    // kN, running sum from the top
  double share = 0;     // % of Qrk
  bool beyond = false;  // depth ratio beyond the code's limit
  int departures = 0;
};

enum class Verdict { Conforming, Exceeding };
enum class VerdictColour { Green, Fuchsia, Red };

// How far a calculation came through the layers; a finished one reaches everything.
struct FormulaThreeReach {
  bool depths = false;     // hr and λ of every layer
  int classified = 0;      // layers whose strength passed, with their class
  bool strengths = false;  // every layer's strengths and side lengths
  int coefficients = 0;    // layers with their automatic coefficients
  int finished = 0;        // layers with their coefficients used and resistance
  bool shares = false;
};

struct FormulaThreeResult {
  double d = 0, c = 0;        // after the rectangle's sides are ordered
  bool swapped = false;       // b ≥ a: the inputs show the sides swapped
  bool square = false;        // a rectangle whose sides are one decimal as typed
  bool nonCircular = false;
  SectionGeometry geometry;
  double deq = 0;
  double area = 0;            // mm², by the area rule
  double perimeter = 0;       // mm
  double sumLr = 0;
  double hrz = 0;             // m, socket length of the bearing stratum
  double frkz = 0;
  double lambdaZ = 0;
  bool uniform = false;
  std::vector<LayerResult> layers;
  std::vector<double> sideLengths;  // final side lengths of every layer, m
  double eta = 0, psiC = 0, fc = 0;
  double qrs = 0, qrp = 0, qrk = 0, ra = 0, p = 0;
  double zetaRz = 0;          // check coefficient after η
  double lambdaU = 0;
  bool checkBeyond = false;
  double qrkz = 0, raz = 0, rc = 0;
  Verdict verdict = Verdict::Conforming;
  VerdictColour colour = VerdictColour::Green;
  int verdictRule = 0;        // the row of the decision table, 1 … 7
  FormulaThreeReach reach;
};

struct FormulaThreeFailure {
  // NotFinite: a figure beyond a double, whose cause the window's probe names.
  enum Field { None, FirstDimension, SecondDimension, NotFinite };
  Field field = None;
  QString message;
  bool notice = false;  // the section checks also write the notice on the optimisation screen
};

struct FormulaThreeOutcome {
  std::optional<FormulaThreeResult> result;
  std::optional<FormulaThreeFailure> failure;
  // A refused layer check: what was computed before it (its reach says how far).
  FormulaThreeResult partial = {};
};

FormulaThreeOutcome ComputeFormulaThree(const FormulaThreeInput& in);

inline QString VerdictText(Verdict v) {
  return v == Verdict::Conforming ? QStringLiteral("合规") : QStringLiteral("超规");
}

}  // namespace korvane::jgj94
