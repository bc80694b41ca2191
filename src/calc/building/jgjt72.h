#pragma once

// JGJ/T 72-2017 clauses 8.3.12 and 8.3.9: Qu = μr·Σqsir·hri + qpr·Ap over the
// rock layers of the socket (the soil term is not counted), Ra = Qu/2, with
// each layer's resistances taken from the code's table (by rock strength, or
// beyond the code by weathering with the integrity class or index) or given.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "calc/common/typed_number.h"

namespace korvane::building {

enum class CoefficientMode { Manual, Automatic, Larger, Smaller };
enum class InterpolationBasis { Strength, WeatheringClass, WeatheringIndex };

// The ultimate resistances of one layer by the table.
struct RockResistance {
  double qpr = 0;   // kPa
  double qsir = 0;  // kPa
  QString hardness;       // rock class
  QString band;           // StrengthBand, "(5～15]" …; empty by strength
  QString integrityName;  // the class, given or derived from Kv
  bool clamped = false;   // frk above 60 taken at the table's upper bound
};

// A table entry, or the message that refuses the layer.
struct RockResistanceLookup {
  std::optional<RockResistance> resistance;
  QString message;
};

struct RockResistanceTable {
  static RockResistanceLookup byStrength(const TypedNumber& frk);  // frk > 0
  static RockResistanceLookup byClass(const QString& weathering, const QString& integrity);
  static RockResistanceLookup byIndex(const QString& weathering, const TypedNumber& kv);
};

struct RockLayerInput {
  double lr = 0;  // m
  QString weathering;
  QString integrity;
  TypedNumber kv;         // as typed
  TypedNumber frk;        // MPa, as typed
  TypedNumber qprGiven;   // kPa, as typed
  TypedNumber qsirGiven;  // kPa, as typed
};

struct Jgjt72Input {
  int section = 0;  // 0 circle, 1 ellipse, 2 rectangle
  TypedNumber d;    // d, or a (mm), as typed
  TypedNumber c;    // c, or b (mm), as typed
  CoefficientMode mode = CoefficientMode::Automatic;
  InterpolationBasis basis = InterpolationBasis::Strength;
  bool tipFactorOn = false;
  TypedNumber tipFactor = 1;  // as typed
  std::vector<RockLayerInput> layers;
  bool texts = true;  // the layers' remarks; a sweep keeps numbers only
};

// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class Jgjt72Field { None, D, C, Factor, NotFinite };

struct LayerResult {
  bool interpolated = false;  // columns 08 and 09 hold values
  double qprInterp = 0, qsirInterp = 0;
  double qprUsed = 0, qsirUsed = 0;
  double qsir = 0;     // kN, Qsir of the layer
  double sumQsir = 0;  // kN, down to this layer
  double share = 0;    // %
  QString remark;      // column 18
  QString hardness;    // column 19 ("-" when given)
  QString band;
};

enum class VerdictColour { Green, Fuchsia, Red };

struct Jgjt72Result {
  double d = 0, c = 0;
  bool swapped = false;
  bool square = false;
  double u = 0;   // mm
  double ap = 0;  // mm²
  double sumLr = 0;  // m
  std::vector<LayerResult> layers;
  double qsr = 0, qpr = 0, qu = 0, ra = 0;
  double sideShare = 0, tipShare = 0;
  int nonConformity = 0;
  bool clamped = false;
  VerdictColour colour = VerdictColour::Green;
  // The message line at the end of the calculation (may be empty).
  QString message;
  VerdictColour messageColour = VerdictColour::Red;  // red notice or fuchsia hint
  QString verdict() const { return nonConformity == 0 ? QStringLiteral("合规") : QStringLiteral("超规"); }
};

struct Jgjt72Failure {
  Jgjt72Field field = Jgjt72Field::None;
  QString message;
};

struct Jgjt72Outcome {
  Jgjt72Result result;  // complete on success; the layers done so far on a failure
  std::optional<Jgjt72Failure> failure;
};

Jgjt72Outcome ComputeJgjt72(const Jgjt72Input& in);

}  // namespace korvane::building
