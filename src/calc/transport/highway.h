#pragma once

// JTG 3363-2019 clause 6.3.7: the characteristic axial bearing capacity Ra of
// a rock-socketed pile from its rock layers (tip and side resistance) and the
// overburden soil layers (side resistance developed by ζs).

#include <QString>
#include <optional>
#include <vector>

#include "calc/common/typed_number.h"
#include "calc/common/rock_integrity.h"
#include "calc/transport/railway.h"

namespace korvane::transport {

enum class IntegrityBasis { Class = 0, Kv = 1 };

// A rock layer as the grid holds it, read with the lenient reader.
struct HighwayRockLayer {
  TypedNumber hi;       // m, as typed
  int weathering = 0;     // 0 "微风化", 1 "中风化", -1 any other text (none picked)
  int integrityClass = -1;  // index into kIntegrityClassNames, -1 for other text
  TypedNumber kv;
  TypedNumber frk;  // MPa, as typed
  TypedNumber c1, c2;  // the user's, as typed
};

struct HighwaySoilLayer {
  double li = 0;   // m
  double qik = 0;  // kPa
};

struct HighwayInput {
  Section section = Section::Circle;
  TypedNumber size1, size2;  // d and c, or a and b (mm), as typed
  CoefficientMode mode = CoefficientMode::Automatic;
  IntegrityBasis basis = IntegrityBasis::Class;
  bool bored = true;
  std::vector<HighwayRockLayer> rock;  // 1 … 9
  std::vector<HighwaySoilLayer> soil;  // 0 … 9
  bool withTexts = true;               // a sweep needs no classes or notes
};

// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class HighwayField { None, Size1, Size2, NotFinite };

struct HighwayFailure {
  HighwayField field;
  QString message;
};

struct HighwayRockResult {
  double c1 = 0, c2 = 0;      // used
  double autoC1 = 0, autoC2 = 0;  // after the reductions; 0 in mode 0
  double qpa = 0, qra = 0;    // kPa
  double rsia = 0;            // kN
  double runningRsia = 0;
  double share = 0;           // Rsia/Ra %
  QString hardness;           // rock hardness class
  QString note;               // hardness and integrity, empty in mode 0
};

struct HighwaySoilResult {
  double rsik = 0, runningRsik = 0, share = 0;
};

// A message that does not stop the calculation (the last one stays shown).
enum class NoticeColour { Black, Fuchsia };
struct HighwayNotice {
  QString text;
  NoticeColour colour;
};

struct HighwayResult {
  double size1 = 0, size2 = 0;
  bool exchanged = false;
  bool square = false;  // a rectangle whose sides are one decimal as typed
  double perimeter = 0;  // mm
  double area = 0;       // mm²
  double depth = 0;      // Σ hi, m
  double tipFrk = 0;
  double rra = 0, sumRsia = 0, zetaS = 0, sumRsik = 0, soilDepth = 0;
  double ra = 0, tipShare = 0;
  std::vector<HighwayRockResult> rock;
  std::vector<HighwaySoilResult> soil;
  ConformityVerdict verdict;
  std::optional<HighwayNotice> notice;
};

struct HighwayOutcome {
  std::optional<HighwayResult> result;
  std::optional<HighwayFailure> failure;
  std::optional<HighwayNotice> notice;  // hints shown before a failure
  // A refused layer: the rows computed before the check, and the refused rock
  // row as far as it came (after the `finishedRock` complete ones). A refused
  // size hands back no rows.
  HighwayResult partial = {};
  int finishedRock = 0;
};

HighwayOutcome ComputeHighway(const HighwayInput& in, const IntegrityLevels& levels = kHighwayIntegrityLevels);

inline const QString kHighwayKvNotice = QStringLiteral("提示 ： 根据完整性指数在规范发挥系数下限区间插值");
inline const QString kHighwayShallowNotice = QStringLiteral("桩身嵌岩深度<0.5m，不计嵌岩段侧阻力");

}  // namespace korvane::transport
