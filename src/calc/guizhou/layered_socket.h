#pragma once

// DBJ 52/T088-2018 clauses 5.3.3-4 to 5.3.3-9: a pile socketed through one to
// nine rock layers. Per layer the tip and side resistances are given (qpk,
// qsrk) or formed from frk with C1, C2, which come from the user, from the
// code's ranges by weathering, hardness and integrity, or from the larger or
// smaller of the two. Quk = Qpk + ΣQsrik, Ra = Quk/2.

#include <QString>
#include <optional>
#include <vector>

#include "calc/common/typed_number.h"
#include "calc/common/equivalent_diameter.h"
#include "calc/common/rock_integrity.h"

namespace korvane::guizhou {

// The code's C1 and C2 ranges of a layer: lower and upper bounds.
struct CoefficientRange {
  CoefficientPair lower;
  CoefficientPair upper;
};

// The ranges by weathering (微风化 or 中风化) and rock strength; 较软岩 is
// interpolated by frk between the 软岩 and the hard-rock rows. nullopt for
// another weathering text or for frk ≤ 5 (极软岩).
struct WeatheringCoefficientRanges {
  static std::optional<CoefficientRange> of(const QString& weathering, const TypedNumber& frk);
  // By index: 0 微风化, 1 中风化; any other index gives nullopt.
  static std::optional<CoefficientRange> of(int weathering, const TypedNumber& frk);
};
// 0 微风化, 1 中风化, -1 any other text.
int WeatheringIndex(const QString& text);

// Reductions of automatic coefficients: ×0.85 under groundwater, then ×0.8
// for 软岩 and 较软岩 when soft rock is declared.
CoefficientPair ReduceAutomatic(CoefficientPair pair, const TypedNumber& frk, bool groundwater, bool softRock);

struct RockLayerInput {
  TypedNumber lr;  // m, as typed
  QString weathering;
  QString integrityClass;  // basis 0
  TypedNumber kv;          // basis 1, as typed
  TypedNumber frk;         // MPa, as typed
  TypedNumber c1, c2;      // the user's, as typed
  double qpk = 0, qsrk = 0;  // given, kPa
  // A sweep passes the picks as indices (weathering 0 微风化, 1 中风化;
  // class 0 完整, 1 较完整, 2 较破碎) instead of texts; -1 reads the texts.
  int weatheringIndex = -1;
  int classIndex = -1;
};

struct LayeredSocketInput {
  PileSection section = PileSection::Circle;
  TypedNumber d;  // circle, ellipse: d; rectangle: a as typed
  TypedNumber c;  // ellipse: c; rectangle: b as typed
  bool fromFrk = true;  // false: given qpk, qsrk
  CoefficientMode mode = CoefficientMode::Automatic;
  int basis = 0;  // 0 class text, 1 Kv
  bool groundwater = true;
  bool softRock = false;
  // The hardness and note texts of each layer; a sweep goes without.
  bool withTexts = true;
  // Each layer's share of Quk, and Quk on the decimals; a sweep reads no
  // share, and of Quk only whether it is shown as 0.
  bool withShares = true;
  std::vector<RockLayerInput> layers;
};

// What a calculation writes into a layer's row.
struct RockLayerResult {
  bool lrZero = false, c1Zero = false, c2Zero = false, qpkZero = false, qsrkZero = false;
  double c1u = 0, c2u = 0;  // frk input
  double qpk = 0, qsrk = 0;
  double c1a = 0, c2a = 0;  // after the reductions; 0 in mode 0
  double qsrik = 0, sumQsrik = 0;
  double share = 0;          // Qsrik·100/Quk
  QString note;              // 中风化较软岩,岩体较完整 (automatic family)
  QString hardness;          // frk input
  bool automatic = false;    // frk input, modes 1 to 3
};

struct LayeredSocketResult {
  double d = 0, c = 0;   // a rectangle's sides ordered (a ≥ b)
  bool swapped = false;  // a rectangle typed with b ≥ a (rewritten even when equal)
  double u = 0, ap = 0, length = 0;
  std::vector<RockLayerResult> layers;
  double sumQsrik = 0, qpk = 0, quk = 0, ra = 0;
  double tipShare = 0;  // Qpk·100/Quk
  int adopted = 0;      // user coefficients taken
  bool conforming() const { return adopted == 0; }
};

struct LayeredSocketFailure {
  // NotFinite: a figure beyond a double, whose cause the window's probe names.
  enum Field { FirstDimension, SecondDimension, Layer, Results, NotFinite };
  Field field;
  int layer;  // 0-based; -1 when none
  QString message;
};

struct LayeredSocketHint {
  QString text;
  bool black;  // the socket-length hint
};

struct LayeredSocketOutcome {
  std::optional<LayeredSocketResult> result;
  std::optional<LayeredSocketFailure> failure;
  // Hints in the order given; the last one stands in the message line.
  std::vector<LayeredSocketHint> hints;
  // The layers' cells as far as the calculation came (also on failure).
  LayeredSocketResult partial;
  int finishedLayers = 0;  // layers whose cells are complete (the one after them may hold its class)
  bool swapped = false;
};

LayeredSocketOutcome ComputeLayeredSocket(const LayeredSocketInput& in);

}  // namespace korvane::guizhou
