#include "calc/common/precision.h"

#include <cmath>

#include "calc/common/number_text.h"

namespace korvane {

namespace {
double roundSignificant(double v, int digits) {
  if (v == 0.0 || !std::isfinite(v)) return v;
  const int magnitude = int(std::floor(std::log10(std::fabs(v))));
  const double scale = std::pow(10.0, digits - 1 - magnitude);
  // Below ~1e-298 the scale is beyond a double (NAN would follow); no digit
  // that far down ever shows.
  if (!std::isfinite(scale)) return v;
  // Next to a double's end the rounded digits can lie beyond it: keep the value.
  const double rounded = std::round(v * scale) / scale;
  return std::isfinite(rounded) ? rounded : v;
}
}  // namespace

int ModeDecimals(PrecisionMode mode) {
  switch (mode) {
    case PrecisionMode::TwoDecimals: return 2;
    case PrecisionMode::OneDecimal: return 1;
    default: return 0;
  }
}

double ModeValue(double value, PrecisionMode mode) {
  switch (mode) {
    case PrecisionMode::TwoDecimals: return RoundedDecimal(value, 2);
    case PrecisionMode::OneDecimal: return RoundedDecimal(value, 1);
    case PrecisionMode::Units: return RoundedDecimal(value, 0);
    case PrecisionMode::Tens: return std::trunc(roundSignificant(value, 10) / 10.0) * 10.0;
    case PrecisionMode::Hundreds: return std::trunc(roundSignificant(value, 10) / 100.0) * 100.0;
  }
  return value;
}

QString FormatByMode(double value, PrecisionMode mode, int precision) {
  // Rounding modes are left to FormatFixed so that the text is rounded once,
  // from the exact value.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  return FormatFixed(cut ? ModeValue(value, mode) : value, precision, ModeDecimals(mode));
}

int FormatByModeTo(char16_t* out, double value, PrecisionMode mode, int precision) {
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  return FormatFixedTo(out, cut ? ModeValue(value, mode) : value, precision, ModeDecimals(mode));
}

}  // namespace korvane
