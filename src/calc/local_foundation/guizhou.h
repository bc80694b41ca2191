#pragma once

// Guizhou building foundation code DBJ 52/T045-2018: a circular pile socketed
// in rock given by its strength frk (clause 8.5.9-3, soil side resistance not
// considered, K = 2) and the compressive capacity of its shaft (clause 8.5.10).

#include <QString>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/rock_socket.h"

namespace korvane::local {

// The code's four piling methods: multiplier of ζr and ψc.
extern const std::array<PilingMethod, 4> kGuizhouPilingMethods;

// NotFinite: a figure beyond a double, whose cause the window's probe names.
enum class GuizhouField { Diameter, SocketDepth, RockStrength, NotFinite };

struct GuizhouFailure {
  GuizhouField field;
  QString message;
};

struct GuizhouInput {
  TypedNumber d;                     // mm, as typed
  std::optional<SocketDepth> depth;  // nullopt: unreadable or negative
  TypedNumber frk;                   // MPa, as typed
  int grade = 1;                     // 0..7, C25..C60
  int method = 1;                    // 0..3
};

struct GuizhouResult {
  double hr = 0;         // mm
  double ratio = 0;      // hr/d of the input
  double ratioUsed = 0;  // bounded by the table
  bool capped = false;
  double zetaR = 0;      // method multiplier included
  double psiC = 0;
  double fc = 0;         // MPa
  double ap = 0;         // m²
  double mu = 0;         // m
  double qrk = 0;        // kN
  double quk = 0;
  double ra = 0;
  double rc = 0;
};

struct GuizhouOutcome {
  std::optional<GuizhouResult> result;
  std::optional<GuizhouFailure> failure;  // set when result is not
};

GuizhouOutcome ComputeGuizhou(const GuizhouInput& in);

}  // namespace korvane::local
