#pragma once

// Reading numbers the user typed and writing the numbers we show.
// "The system's decimal separator" is QLocale()'s, so a test can switch it
// with QLocale::setDefault.

#include <QHash>
#include <QString>
#include <QStringView>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace korvane {

// The compute handlers' reader: surrounding blanks are ignored; a text that is
// wholly a number ([+-]digits[.digits][(e|E)[+-]digits], "." as separator)
// gives its value; anything else gives 0 so that the field's range check
// reports it. Never fails. The system's decimal separator stands for "." as
// well, so that a number typed in the system's notation is the number.
double ReadLenient(QStringView text);

// The number an input holds, as the compute handlers and the field checks
// both read it: surrounding blanks ignored, the whole text a number in the
// reader's grammar with "." or the system's decimal separator; otherwise
// nothing. ReadLenient gives its value or 0.
std::optional<double> ReadInputNumber(QStringView text);

// Locale-aware conversion as the grids and filters use it: blanks around the
// number are allowed, group separators are not. A text in the program's own
// point notation (design cells, item lists) reads the same under any locale.
std::optional<double> ReadLocaleNumber(const QString& text);
// Same, throwing UserFacingError naming the text when it is not a number.
double ReadLocaleNumberOrThrow(const QString& text);

// Every text of fixed decimals rounds the decimal a value stands for (its
// shortest decimal, up to 17 significant digits), halves away from zero:
// a typed or exactly worked 0.0595 shows "0.060" however its double lies.

// Rounded so once, at whichever is coarser of `precision` significant digits
// and `decimals` decimals, and written with exactly `decimals` decimals. An
// integer part longer than `precision` digits is written in exponent form
// instead.
QString FormatFixed(double value, int precision, int decimals);

// The same text written into `out` (room for kFixedTextRoom code units), for
// lines built by the million; gives its length.
inline constexpr int kFixedTextRoom = 96;
int FormatFixedTo(char16_t* out, double value, int precision, int decimals);

// The number a text of `decimals` decimals shows for `value`: the double
// nearest that rounded decimal. Values from 2^52 up are whole and come back
// as they are; a negative `decimals` gives the value back.
namespace detail {

inline constexpr double kDecimalScales[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                            1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// The shortest decimal of |value| in steps of 10^-decimals, rounded half away
// from zero, worked in doubles (0 ≤ decimals ≤ 19); -1 where the steps reach
// 2^31. Below that a product is off the exact one, and the shortest
// decimal's, by less than 2^-21 steps, so a fraction clear of the half rounds
// all three alike. Near the half, the half itself H = whole + 0.5 steps has
// few enough digits that it is the shortest decimal of the double nearest
// it, and of no other: the value is at or beyond that double exactly when
// its shortest decimal is at or beyond H.
inline double ClearlyRounded(double magnitude, int decimals) {
  const double t = magnitude * kDecimalScales[decimals];
  if (!(t < 0x1p31)) return -1;
  const double whole = double(std::int64_t(t));  // t ≥ 0: the cast floors, without a call
  const double fraction = t - whole;
  if (std::fabs(fraction - 0.5) > 0x1p-18) return whole + double(fraction > 0.5);  // no branch: a coin toss
  // Exact numerator and denominator: one division gives the double nearest H.
  return magnitude >= (2 * whole + 1) / (2 * kDecimalScales[decimals]) ? whole + 1 : whole;
}

double RoundedDecimalWorked(double value, int decimals);

}  // namespace detail

// Sort keys round a value a row: the usual case is worked in place.
inline double RoundedDecimal(double value, int decimals) {
  if (decimals >= 0 && decimals <= 19) {
    // Both exact doubles: one division rounds to the nearest.
    if (const double whole = detail::ClearlyRounded(std::fabs(value), decimals); whole >= 0) {
      return std::copysign(whole / detail::kDecimalScales[decimals], value);
    }
  }
  return detail::RoundedDecimalWorked(value, decimals);
}

// The general text of a number: 15 significant digits, no trailing zeros;
// fixed from 0.0001 up to below 1e15 (and for 0), otherwise d.dddE-x.
QString ShortestNumberText(double value);
// The text a value is written back into an input with, so that the input
// reads back as that very value: WithPointSeparator(ShortestNumberText(value))
// wherever that text does, otherwise the shortest decimal that does (16 or 17
// significant digits) in the same layout, "." as the point.
QString InputNumberText(double value);
// WithPointSeparator(ShortestNumberText(value)) written into `out` (room for
// kFixedTextRoom code units) where that text reads back as `value` itself (a
// normal value of at most 15 significant digits written in the fixed form);
// 0 otherwise. A row of millions of values is written by it.
int ShortestPointTextTo(char16_t* out, double value);
// Whether ShortestPointTextTo writes `value`. A row's values are tried first
// at `decimals`, a place an earlier one of them was met at, which this keeps.
bool WrittenInPlace(double value, int& decimals);

// The system's decimal separator (as pinned by a DecimalPointScope).
QString DecimalPoint();

// A number's text made once and kept, per thread, for the decimal separator
// as it stands: a chart's repaint and a result file's rows write the same
// few values again and again.
template <QString (*Make)(double, int)>
QString RememberedNumberText(double v, int decimals) {
  thread_local QHash<std::pair<quint64, int>, QString> known;
  thread_local QString point;
  const QString now = DecimalPoint();
  if (now != point || known.size() > 8192) {
    known.clear();
    point = now;
  }
  const std::pair<quint64, int> key(std::bit_cast<quint64>(v), decimals);
  const auto found = known.constFind(key);
  if (found != known.cend()) return *found;
  return *known.insert(key, Make(v, decimals));
}

// Holds the system's decimal separator for the life of the scope, so that a
// long run of formatting (a result file of a million rows) asks the locale
// once. Only for code that does not change the locale meanwhile.
class DecimalPointScope {
 public:
  DecimalPointScope();
  ~DecimalPointScope();
  DecimalPointScope(const DecimalPointScope&) = delete;
  DecimalPointScope& operator=(const DecimalPointScope&) = delete;

 private:
  QString point_;
  const QString* outer_;
};

// A number text with "." in place of the system's decimal separator, for
// fields that the lenient reader reads back.
QString WithPointSeparator(QString text);
// FormatFixedTo with "." in place of the system's decimal separator: the
// text WithPointSeparator(FormatFixed(...)) gives, an exponent form kept whole.
int FormatFixedPointTo(char16_t* out, double value, int precision, int decimals);

// The number a result cell shows: its text read as ReadLocaleNumber reads it,
// a "%" after the number aside.
std::optional<double> ShownNumber(const QString& text);

// Where a bound on a shown number falls among the values shown, for a
// shown(x) that never falls as x grows: shown(x) >= bound exactly when
// x >= ValueShowingAtLeast(shown, bound), and shown(x) <= bound exactly when
// x <= ValueShowingAtMost(shown, bound), for every finite x. An infinite
// bound is its own threshold; a bound no finite value meets gives the
// infinity on its far side.
double ValueShowingAtLeast(const std::function<double(double)>& shown, double bound);
double ValueShowingAtMost(const std::function<double(double)>& shown, double bound);

// Writes a value so that ReadLocaleNumber gives back exactly the same double.
QString RoundTripText(double value);

}  // namespace korvane
