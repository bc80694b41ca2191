#pragma once

// DBJ 52/T088-2018, a pile socketed in one rock stratum (clauses 5.3.3-1 to
// 5.3.3-3, 5.7.1): ζr from the integrity socket table by hr/deq, the rock's
// hardness band and the rock mass's integrity (a class, or Kv); Qrk = ζr·frk·Ap,
// Ra = Qrk/2, Rc = ψc·fc·Ap. Formula one and the research window (formula
// three, eight equivalent-diameter methods) share it whole.

#include <QString>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/equivalent_diameter.h"
#include "calc/common/rock_socket.h"

namespace korvane::guizhou {

// Classes of the table; FracturedByKv is 较破碎 interpolated by Kv between
// the 较完整 (Kv 0.55) and 较破碎 (Kv 0.35) columns.
enum class Integrity { Intact, FairlyIntact, Fractured, FracturedByKv };
extern const std::array<const char16_t*, 3> kIntegrityWords;  // 完整, 较完整, 较破碎

// ζr by λ = 0, 0.5, … 6.5: soft 完整, 较完整, 较破碎, then hard likewise.
extern const std::array<std::array<double, 6>, 14> kIntegritySocketTable;

// The table's ζr (before the method factor) for frk > 0.
double IntegritySocketCoefficient(const TypedNumber& frk, double lambda, Integrity integrity, const TypedNumber& kv);

struct GuizhouPilingMethod {
  const char16_t* name;
  const char16_t* shortName;  // eight display columns
  double factor;              // on ζr
  double psiC;
};
extern const std::array<GuizhouPilingMethod, 4> kGuizhouPilingMethods;
// ψc of a method and grade (0 = C25): 0.6 from C40 up whatever the method.
double GuizhouPsiC(int method, int grade);

// The integrity as typed: one of the three words, or a number (Kv).
struct IntegrityEntry {
  bool byIndex = false;
  Integrity word = Integrity::FairlyIntact;
  TypedNumber kv;  // as typed
};
// nullopt: neither a word nor a number.
std::optional<IntegrityEntry> ReadIntegrity(const QString& text);

struct SocketPileInput {
  PileSection section = PileSection::Circle;
  TypedNumber d;  // circle, ellipse: d; rectangle: a as typed
  TypedNumber c;  // ellipse: c; rectangle: b as typed; circle: ignored
  // The socket depth as read with the section's letter ("d", or "b" for a
  // rectangle); nullopt when unreadable or negative.
  std::optional<SocketDepth> depth;
  IntegrityEntry integrity;
  TypedNumber frk;
  int method = 1;  // 0..3
  int grade = 1;   // 0..7 = C25..C60
  DeqMethod deqMethod = DeqMethod::Area;  // non-circular sections only
};

struct SocketPileResult {
  double d = 0, c = 0;   // after a rectangle's sides are ordered (a ≥ b)
  bool swapped = false;  // a rectangle typed with b ≥ a
  double hr = 0;         // mm
  bool hrAsMultiple = false;
  double area = 0, perimeter = 0, deq = 0;
  double hrOverD = 0;  // circle, ellipse hr/d; rectangle hr/deq
  double lambda = 0;   // hr/deq
  Integrity integrity = Integrity::FairlyIntact;
  TypedNumber kv;  // as typed
  bool brokenHint = false;  // 较破碎 socket shallower than deq: a hint, not a refusal
  double zeta = 0;          // after the method factor
  double factor = 0, psiC = 0, fc = 0;
  double qrk = 0, ra = 0, rc = 0;
  bool exceeds = false;  // "超规": a non-circle by any method but A
};

struct SocketPileFailure {
  // NotFinite: a figure beyond a double, whose cause the window's probe names.
  enum Field { FirstDimension, SecondDimension, Depth, Integrity, Strength, NotFinite };
  Field field;
  QString message;
};

struct SocketPileOutcome {
  std::optional<SocketPileResult> result;
  std::optional<SocketPileFailure> failure;
};

// The checks in the order the window reports them, then the calculation.
SocketPileOutcome ComputeSocketPile(const SocketPileInput& in);

// The section and depth of a pile whose sizes and depth passed the checks, as
// the calculation forms them (a sweep row recomputes them from its inputs).
struct SocketGeometry {
  double d = 0, c = 0;
  bool swapped = false;
  double hr = 0;
  double area = 0, perimeter = 0, deq = 0;
  double hrOverD = 0, lambda = 0;
};
SocketGeometry SocketPileGeometry(PileSection section, double d, double c, SocketDepth depth, DeqMethod method);
// Ap (mm²) of d, c as typed (a rectangle's sides in either order).
double SectionArea(PileSection section, double d, double c);
// Rc = ψc·fc·Ap/1000 (kN).
double ShaftCapacity(int method, int grade, double area);

// "较软岩,岩体较完整": the black message line of a calculation that passed.
QString IntegrityMessage(const TypedNumber& frk, const SocketPileResult& r);
inline const QString kBrokenRockHint = QStringLiteral("提示：较破碎岩体上嵌入深度小于1倍折算直径");

}  // namespace korvane::guizhou
