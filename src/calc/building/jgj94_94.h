#pragma once

// The withdrawn JGJ 94-94, clause 5.2.11: the design value R of a circular
// rock-socketed pile from its socket alone, R = (Qrk + Qpk)/γsp.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/common/rock_socket.h"

namespace korvane::building {

// ζs and ζp by hr/d at 1 … 5 (entry 6 repeats 5, the upper neighbour of hr/d = 5).
struct WithdrawnBuildingSocketCoefficients {
  static constexpr std::array<double, 7> zetaS = {0, 0.055, 0.07, 0.065, 0.062, 0.05, 0.05};
  static constexpr std::array<double, 7> zetaP = {0, 0.4, 0.3, 0.2, 0.1, 0, 0};
  // ζs, ζp for a ratio ≥ 0; beyond 5 the values at 5.
  static std::pair<double, double> at(double ratio);
  // The same times `factor`, for hr/d as typed: `depth` a multiple of d, or
  // mm over `d`; the bands met and the lines worked on the decimals typed.
  // `worked` is hr/d as already worked, which serves where both are short.
  static std::pair<double, double> reducedAt(const TypedNumber& depth, const TypedNumber& d, bool multiple,
                                             double factor, double worked);
};

// NotFinite: a result beyond a double or shown as 0, no value refused; which
// input is at fault is not the engine's to say.
enum class Jgj9494Field { D, Hr, Frc, Factor, Gamma, NotFinite };

struct Jgj9494Input {
  TypedNumber d;          // mm, as typed
  TypedNumber depth;      // the multiple of d, or mm, as typed
  DepthForm form = DepthForm::MultipleOfD;
  TypedNumber frc;        // MPa, as typed
  bool reduce = true;     // socket in moderately weathered rock
  double factor = 1;      // the reduction when `reduce`
  double gamma = 1.65;    // γsp
};

struct Jgj9494Failure {
  Jgj9494Field field;
  QString message;
};

struct Jgj9494Result {
  DepthForm form = DepthForm::MultipleOfD;
  double frcValue = 0;  // MPa
  double gamma = 0;
  double ratio = 0;   // hr/d as entered
  double hr = 0;      // mm, entered
  double hrUsed = 0;  // mm, capped at 5·d
  bool capped = false;
  double factor = 1;
  double zetaS = 0, zetaP = 0;  // after the reduction
  double area = 0;   // m²
  double perimeter = 0;  // m
  double qrk = 0, qpk = 0, quk = 0;  // kN
  double sideShare = 0, tipShare = 0;  // %
  double r = 0;  // kN
  QString hardness;
  // The message line at the end: the class (black) unless a hint followed.
  QString message;
  bool messageHint = false;
  bool frcHint = false;
  bool gammaHint = false;
};

struct Jgj9494Outcome {
  std::optional<Jgj9494Result> result;
  std::optional<Jgj9494Failure> failure;
};

Jgj9494Outcome ComputeJgj9494(const Jgj9494Input& in);

struct Jgj9494BookInputs {
  QString dText, hrText, gammaText;
  bool reduce = true;
};

BookEntry Jgj9494BookEntry(const Jgj9494BookInputs& in, const Jgj9494Result& r, int pileNumber, PrecisionMode mode,
                           const QString& time);

// A share as the mode shows it: the mode's decimals, never cut to tens.
QString Jgj9494Share(double share, PrecisionMode mode);

QStringList Jgj9494ResultFileHeader(const QString& titleWord);
QStringList Jgj9494ResultFileFooter(const QString& time);
// Cells 1 to 15 of a grid row (d … γsp) and R, as the grid shows them.
struct Jgj9494FileCells {
  QStringView d, hr, frc, reduce, factor, ratio, zetaS, qrk, sideShare, zetaP, qpk, tipShare, quk, gamma, r;
};
void AppendJgj9494ResultFileLine(QString& out, const Jgj9494FileCells& row, qint64 position, qint64 count);

}  // namespace korvane::building
