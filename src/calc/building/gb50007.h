#pragma once

// GB 50007-2011 rock-socketed pile: Ra = qpa·Ap (formula 8.5.6-2), with qpa
// given or taken as ψr·frk (formula 5.2.6), ψr by the rock mass's integrity
// class, its integrity index Kv, or typed.

#include <QString>
#include <optional>

#include "calc/common/typed_number.h"

namespace korvane::building {

enum class GbSection { Circle, Ellipse, Rectangle };
enum class GbRock { Qpa, Frk };
enum class GbCoefficient { Automatic, Manual };
// Which input a failure or hint belongs to.
// NotFinite: a capacity beyond a double or shown as 0, no value refused;
// which input is at fault is not the engine's to say.
enum class GbField { D, C, Qpa, Frk, Integrity, Manual, NotFinite };
// How ψr was found.
enum class GbBasis { None, Class, Index, Manual };

struct GbInput {
  GbSection section = GbSection::Circle;
  TypedNumber d;  // d, or a of a rectangle (mm), as typed
  TypedNumber c;  // c of an ellipse, or b of a rectangle (mm), as typed
  GbRock rock = GbRock::Frk;
  double qpa = 0;  // kPa
  TypedNumber frk;  // MPa, as typed
  GbCoefficient coefficient = GbCoefficient::Automatic;
  QString integrity;  // "完整", "较完整", "较破碎" or an index Kv as typed
  std::optional<TypedNumber> index;  // an index already read (the sweep's); wins over the text
  TypedNumber manual;  // typed ψr
  // The message texts; a sweep that keeps numbers only leaves them out.
  bool texts = true;
};

struct GbFailure {
  GbField field;
  QString message;
  // The integrity text is neither a class nor a number: an error dialog naming it.
  bool notANumber = false;
};

// ψr bands by Kv; the bounds lie a millionth beyond the class limits.
inline constexpr double kKvWhole = 0.750001;
inline constexpr double kKvFairlyWhole = 0.550001;
inline constexpr double kKvBroken = 0.349999;

// Applicability hints, added up.
enum GbHint { kSoftRock = 1, kBrokenRock = 2, kManualAbove = 4 };

struct GbResult {
  GbSection section = GbSection::Circle;
  double d = 0, c = 0;   // after a rectangle's sides were put longer first
  bool swapped = false;  // the two sides were exchanged
  bool square = false;
  double ap = 0;  // mm²
  double u = 0;   // mm
  GbRock rock = GbRock::Frk;
  double frk = 0;
  GbBasis basis = GbBasis::None;
  double psi = 0;
  double qpa = 0;  // kPa, used
  double ra = 0;   // kN
  QString hardness;       // rock class by frk
  QString integrityName;  // 完整, 较完整, 较破碎; empty when typed or qpa given
  int hints = 0;
  // What the message line holds at the end and whether it is a hint (fuchsia).
  QString message;
  bool messageHint = false;
  // Colours the fields keep: hint (fuchsia) or plain (black).
  bool frkHint = false;
  bool integrityHint = false;
  bool manualHint = false;
};

struct GbOutcome {
  std::optional<GbResult> result;
  std::optional<GbFailure> failure;
};

GbOutcome ComputeGb(const GbInput& in);

// ψr of an integrity index in (0, 1], its bands met on the decimal typed;
// nullopt below the broken class.
std::optional<double> PsiByIndex(const TypedNumber& kv);

// The message line's hint for a sum of GbHint codes (empty for 0).
QString GbHintText(int hints);

}  // namespace korvane::building
