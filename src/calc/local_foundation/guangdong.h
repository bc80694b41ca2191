#pragma once

// Guangdong building foundation code DBJ 15-31-2016, clauses 10.2.4 and
// 10.2.5: Ra = Rpa + ΣRria of a pile socketed through one to nine rock
// layers, from given characteristic resistances qpa and qra, or from the rock
// strength frk with the tip and side coefficients C1 and C2 (given, by the
// integrity of the rock mass, or the larger or smaller of the two).

#include <QString>
#include <optional>
#include <vector>

#include "calc/common/typed_number.h"
#include "calc/common/rock_integrity.h"
#include "calc/local_foundation/chongqing2016.h"

namespace korvane::local {

// C1 and C2 by integrity level for this code.
inline constexpr IntegrityLevels kGuangdongIntegrityLevels{{{{0.6, 0.06}, {0.5, 0.05}, {0.4, 0.04}}}};

enum class StrengthBasis { Given = 0, Frk = 1 };
enum class InterpolationBasis { IntegrityClass = 0, IntegrityIndex = 1 };

// One row of the rock layer table as the calculation reads it (numbers by the
// lenient reader, the integrity class as text).
struct GuangdongLayerInput {
  TypedNumber lr;  // m, as typed
  QString integrityClass;
  TypedNumber kv;   // as typed
  TypedNumber frk;  // MPa, as typed
  TypedNumber c1;   // the user's, as typed
  TypedNumber c2;
  double qpa = 0;  // kPa, given-values basis
  double qra = 0;
};

struct GuangdongInput {
  PileSection section = PileSection::Circle;
  double first = 0;   // d, or the long side a (mm)
  double second = 0;  // c (0 for a circle), or the short side b (mm); sides in order
  std::vector<GuangdongLayerInput> layers;  // top first; the last carries the tip
  StrengthBasis basis = StrengthBasis::Frk;
  CoefficientMode mode = CoefficientMode::Automatic;
  InterpolationBasis interpolation = InterpolationBasis::IntegrityClass;
  TypedNumber reduction = 0.7;  // drilled or percussion-bored piles, as typed
  bool drilled = true;
  bool softRockExposed = true;
  bool withTexts = true;  // false: no remark, class or clause texts (the sweep reads only numbers)
};

// What a calculation writes into a layer's row.
struct GuangdongLayerResult {
  double lr = 0;
  bool lrImplied = false;  // 0: the cell is rewritten "0.00"
  bool qpaImplied = false, qraImplied = false;  // given values of 0
  bool c1Implied = false, c2Implied = false;    // manual coefficients of 0
  QString rockClass;       // frk basis
  QString remark;          // interpolated coefficients: class and integrity
  double c1Interpolated = 0, c2Interpolated = 0;  // after the reductions
  double c1 = 0, c2 = 0;   // adopted
  double qpa = 0, qra = 0;
  double rria = 0;         // kN
  double sumRria = 0;      // from the top layer down to this one
  double share = 0;        // % of Ra
};

// The message line as a calculation leaves it: the text of its last message
// and, when one of them set it, the colour (otherwise the line keeps its own).
enum class MessageColour { Black, Fuchsia };
struct MessageState {
  QString text;
  std::optional<MessageColour> colour;
};

struct GuangdongResult {
  double u = 0;   // mm
  double ap = 0;  // mm²
  double sumLr = 0;
  std::vector<GuangdongLayerResult> layers;
  double rpa = 0, ra = 0, endShare = 0;
  int manualCount = 0;  // user's values adopted: "超规" when above 0
  bool conforming() const { return manualCount == 0; }
  QString verdict() const { return conforming() ? QStringLiteral("合规") : QStringLiteral("超规"); }
  QString clauseLine;  // 单桩竖向承载力特征值计算依据：…
  MessageState message;
};

// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class GuangdongField { First, Second, Reduction, None, NotFinite };

struct GuangdongFailure {
  GuangdongField field;
  QString message;
  std::vector<GuangdongLayerResult> layersDone;  // the layers written before the abort
};

struct GuangdongOutcome {
  std::optional<GuangdongResult> result;
  std::optional<GuangdongFailure> failure;
};

GuangdongOutcome ComputeGuangdong(const GuangdongInput& in);

}  // namespace korvane::local
