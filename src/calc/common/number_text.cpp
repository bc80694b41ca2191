#include "calc/common/number_text.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "calc/common/quoted_text.h"
#include "platform/failures.h"

namespace korvane {

namespace {

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// True when the whole of `s` matches the reader's number grammar.
bool isPlainNumber(QStringView s) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto digits = [&] {
    const qsizetype start = i;
    while (i < n && isDigit(s[i].unicode())) ++i;
    return i > start;
  };
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  if (!digits()) return false;
  if (i < n && s[i] == u'.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (!digits()) return false;
  }
  return i == n;
}

// The exact decimal digits of |v| with the place value of the first digit.
struct Digits {
  std::string digits;  // d0 d1 d2 ...
  int exponent = 0;    // place of d0 is 10^exponent
};

// The digits of a number written "d.ddde±x", where the mantissa holds at
// most `most` digits.
bool readScientific(std::string_view s, std::size_t most, Digits& d) {
  const auto e = s.find('e');
  if (e == std::string_view::npos || e > most + 1) return false;
  d.digits.clear();
  d.digits.reserve(e);
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') d.digits.push_back(s[i]);
  }
  int exponent = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  d.exponent = exponent;
  return true;
}

Digits exactDigits(double magnitude) {
  // 40 significant digits settle every rounding decision a double can need at
  // the places we round to; to_chars gives them exactly and fast.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 39);
  Digits d;
  readScientific(std::string_view(buf, std::size_t(r.ptr - buf)), 40, d);
  return d;
}

// The digits of the shortest decimal that reads back as |v| (up to 17).
Digits shortestDigits(double magnitude) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  Digits d;
  readScientific(std::string_view(buf, std::size_t(r.ptr - buf)), 17, d);
  return d;
}

// The digits of the shortest decimal that reads back as a normal |v|, where
// it has at most 15 significant digits. |v| lies within half an ulp of it,
// less than half a unit in its 15th digit: rounding |v| to 15 digits gives
// that decimal, with no exact digits to work out. (A subnormal's ulp is
// wider: those take the exact digits.)
bool shortDigits(double magnitude, Digits& d) {
  if (!std::isnormal(magnitude)) return false;
  d = shortestDigits(magnitude);
  return d.digits.size() <= 15;
}

// Rounds |v| half away from zero to a multiple of 10^place. Gives the
// multiplier as a decimal string without leading zeros ("0" for zero).
std::string roundToPlace(const Digits& d, int place) {
  const int keep = d.exponent - place + 1;  // digits kept from the front
  std::string m;
  if (keep > 0) {
    m = d.digits.substr(0, std::min<std::size_t>(keep, d.digits.size()));
    while (int(m.size()) < keep) m.push_back('0');
  }
  const bool up = keep >= 0 && std::size_t(keep) < d.digits.size() && d.digits[keep] >= '5';
  if (up) {
    int i = int(m.size()) - 1;
    while (i >= 0 && m[i] == '9') m[i--] = '0';
    if (i >= 0)
      ++m[i];
    else
      m.insert(m.begin(), '1');
  }
  const auto nz = m.find_first_not_of('0');
  return nz == std::string::npos ? std::string("0") : m.substr(nz);
}

thread_local const QString* pinnedPoint = nullptr;

QString decimalPoint() { return pinnedPoint ? *pinnedPoint : QLocale().decimalPoint(); }

// mantissa digits "d0d1d2..." (no leading zero) and exponent -> "d0.d1d2E-x"
QString scientific(bool negative, std::string m, int exponent) {
  while (m.size() > 1 && m.back() == '0') m.pop_back();
  QString out = negative ? QStringLiteral("-") : QString();
  out += QChar(m[0]);
  if (m.size() > 1) out += decimalPoint() + QString::fromLatin1(m.data() + 1, qsizetype(m.size() - 1));
  out += QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QString()) +
         QString::number(std::abs(exponent));
  return out;
}

QString nonFinite(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

namespace {

std::optional<double> readPointNumber(QStringView t) {
  if (!isPlainNumber(t)) return std::nullopt;
  const std::string ascii = t.toString().toStdString();
  const char* first = ascii.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double v = 0.0;
  const auto r = std::from_chars(first, ascii.data() + ascii.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;  // out of range of a double
  return v;
}

}  // namespace

std::optional<double> ReadInputNumber(QStringView text) {
  const QStringView t = text.trimmed();
  if (auto v = readPointNumber(t)) return v;
  const QString point = decimalPoint();
  if (point == QLatin1String(".") || !t.contains(point)) return std::nullopt;
  return readPointNumber(t.toString().replace(point, QStringLiteral(".")));
}

double ReadLenient(QStringView text) { return ReadInputNumber(text).value_or(0.0); }

std::optional<double> ReadLocaleNumber(const QString& text) {
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = locale.toDouble(text.trimmed(), &ok);
  if (ok && std::isfinite(v)) return v;
  return readPointNumber(QStringView(text).trimmed());
}

double ReadLocaleNumberOrThrow(const QString& text) {
  if (auto v = ReadLocaleNumber(text)) return *v;
  throw UserFacingError(QuotedText(text) + QStringLiteral("不是有效的数值"));
}

namespace {

__extension__ typedef unsigned __int128 Steps;

Steps stepsOf(const std::string& digits) {
  Steps m = 0;
  for (char c : digits) m = m * 10 + Steps(c - '0');
  return m;
}

using detail::ClearlyRounded;
using detail::kDecimalScales;

// |value| in steps of 10^-decimals: its shortest decimal rounded half away
// from zero. For 0 ≤ decimals ≤ 19 and |value|·10^decimals below 10^36.
// The value is mantissa/2^shift exactly, so |value|·10^decimals is an exact
// 128-bit fraction: its quotient and remainder round it without any decimal
// expansion. The shortest decimal lies within half an ulp of the value, so
// the two round alike unless the value lies that close to a half; only then
// (and for whole doubles past 2^53, whose shortest decimals may end in
// zeros) are the shortest digits worked out.
Steps roundedSteps(double magnitude, int decimals) {
  static constexpr auto kScales = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  // The usual case, worked in doubles.
  if (const double whole = ClearlyRounded(magnitude, decimals); whole >= 0) return Steps(std::uint64_t(whole));
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = int(bits >> 52);
  const std::uint64_t fractionBits = bits & ((std::uint64_t(1) << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fractionBits : fractionBits | (std::uint64_t(1) << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  const Steps scale = kScales[decimals];
  if (shift >= 0) {
    const Steps n = Steps(mantissa) * scale;  // < 2^117
    if (shift == 0) return n;
    // From 2^128 on the first half lies far above n and its half ulp.
    if (shift > 127) return 0;
    const Steps m = n >> shift;
    const Steps rest = n & ((Steps(1) << shift) - 1);
    const Steps half = Steps(1) << (shift - 1);
    const Steps off = rest >= half ? rest - half : half - rest;
    // Half an ulp of the value is scale/2 in these units.
    if (2 * off > scale) return rest > half ? m + 1 : m;
  }
  return stepsOf(roundToPlace(shortestDigits(magnitude), -decimals));
}

// FormatFixed where the decimals decide the rounding place (the value has at
// most precision − decimals digits before the point). Nothing when the value
// is outside that range.
int formatFixedFast(char16_t* text, double value, int precision, int decimals) {
  if (decimals < 0 || decimals > 19 || precision > 36 || precision - decimals < 1 || precision - decimals > 22) {
    return -1;
  }
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double magnitude = std::fabs(value);
  if (!(magnitude < kPowers[precision - decimals])) return -1;
  const Steps m = roundedSteps(magnitude, decimals);
  char digits[48];
  int count = 0;
  if (m <= Steps(UINT64_MAX)) {  // the usual case, without 128-bit division
    for (std::uint64_t t = std::uint64_t(m); t != 0; t /= 10) digits[count++] = char('0' + int(t % 10));
  } else {
    for (Steps t = m; t != 0; t /= 10) digits[count++] = char('0' + int(t % 10));
  }
  if (count - decimals > precision) return -1;  // carried into exponent form
  while (count <= decimals) digits[count++] = '0';
  int size = 0;
  if (m != 0 && std::signbit(value)) text[size++] = u'-';
  for (int i = count - 1; i >= decimals; --i) text[size++] = char16_t(digits[i]);
  if (decimals > 0) {
    const QString point = decimalPoint();
    if (point.size() != 1) return -1;
    text[size++] = point.front().unicode();
    for (int i = decimals - 1; i >= 0; --i) text[size++] = char16_t(digits[i]);
  }
  return size;
}

}  // namespace

QString FormatFixed(double value, int precision, int decimals) {
  if (!std::isfinite(value)) return nonFinite(value);
  char16_t text[kFixedTextRoom];
  if (const int n = formatFixedFast(text, value, precision, decimals); n >= 0) {
    return QString(reinterpret_cast<const QChar*>(text), n);
  }
  const bool negative = std::signbit(value);
  const Digits d = shortestDigits(std::fabs(value));
  const bool zero = value == 0.0;
  const int place = zero ? -decimals : std::max(d.exponent - precision + 1, -decimals);
  std::string m = zero ? std::string("0") : roundToPlace(d, place);
  if (m == "0") {
    QString z = QStringLiteral("0");
    if (decimals > 0) z += decimalPoint() + QString(decimals, QLatin1Char('0'));
    return z;
  }
  const int intDigits = int(m.size()) + place;  // digits before the point
  if (intDigits > precision) {
    // Too wide for fixed notation: significant digits in exponent form.
    const std::string sig = roundToPlace(d, d.exponent - precision + 1);
    const int sigPlace = d.exponent - precision + 1;
    return scientific(negative, sig, int(sig.size()) - 1 + sigPlace);
  }
  // value = m * 10^place; write m * 10^(place + decimals) then place the point.
  m.append(std::size_t(place + decimals), '0');
  if (int(m.size()) <= decimals) m.insert(0, std::size_t(decimals - int(m.size()) + 1), '0');
  QString out = negative ? QStringLiteral("-") : QString();
  const std::size_t cut = m.size() - std::size_t(decimals);
  out += QString::fromLatin1(m.data(), qsizetype(cut));
  if (decimals > 0) out += decimalPoint() + QString::fromLatin1(m.data() + cut, decimals);
  return out;
}

double detail::RoundedDecimalWorked(double value, int decimals) {
  // From 2^52 up every double is whole, its shortest decimal too.
  if (!(std::fabs(value) < 0x1p52) || decimals < 0) return value;
  const double magnitude = std::fabs(value);
  double rounded = 0;
  std::string text;
  if (decimals <= 19) {
    const Steps m = roundedSteps(magnitude, decimals);
    if (m < (Steps(1) << 53)) return std::copysign(double(std::uint64_t(m)) / kDecimalScales[decimals], value);
    for (Steps t = m; t != 0; t /= 10) text.insert(text.begin(), char('0' + int(t % 10)));
  } else {
    text = roundToPlace(shortestDigits(magnitude), -decimals);
  }
  text += "e-" + std::to_string(decimals);
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return std::copysign(rounded, value);
}

int FormatFixedTo(char16_t* out, double value, int precision, int decimals) {
  if (std::isfinite(value)) {
    if (const int n = formatFixedFast(out, value, precision, decimals); n >= 0) return n;
  }
  const QString text = FormatFixed(value, precision, decimals);
  const int n = int(std::min<qsizetype>(text.size(), kFixedTextRoom));
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, out);
  return n;
}

namespace {

// The decimal digits `digits` (the first not 0) whose first digit stands at
// 10^exponent, -4 ≤ exponent < 15, written in the fixed form with "." and
// no trailing zeros into `out` (room for kFixedTextRoom code units); gives
// the length.
int fixedDigitsTo(char16_t* out, bool negative, std::string_view digits, int exponent) {
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  const int n = int(digits.size());
  int k = 0;
  if (negative) out[k++] = u'-';
  if (exponent < 0) {
    out[k++] = u'0';
    out[k++] = u'.';
    for (int j = 1; j < -exponent; ++j) out[k++] = u'0';
    for (int j = 0; j < n; ++j) out[k++] = char16_t(digits[std::size_t(j)]);
    return k;
  }
  for (int j = 0; j <= exponent; ++j) out[k++] = j < n ? char16_t(digits[std::size_t(j)]) : u'0';
  if (n > exponent + 1) {
    out[k++] = u'.';
    for (int j = exponent + 1; j < n; ++j) out[k++] = char16_t(digits[std::size_t(j)]);
  }
  return k;
}

// The general layout of those digits: fixed from 10^-4 up to below 10^15,
// d.dddE-x otherwise, in the system's separator.
QString generalText(bool negative, std::string m, int exponent) {
  if (exponent < -4 || exponent >= 15) return scientific(negative, std::move(m), exponent);
  char16_t text[kFixedTextRoom];
  QString out = QString::fromUtf16(text, fixedDigitsTo(text, negative, m, exponent));
  const QString point = decimalPoint();
  return point == u"." ? out : out.replace(QLatin1Char('.'), point);
}

}  // namespace

QString ShortestNumberText(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0.0) return QStringLiteral("0");
  Digits d;
  if (!shortDigits(std::fabs(value), d)) d = exactDigits(std::fabs(value));
  const int place = d.exponent - 14;
  const std::string m = roundToPlace(d, place);  // 15 or 16 digits (carry)
  return generalText(value < 0, m, int(m.size()) - 1 + place);
}

QString InputNumberText(double value) {
  QString text = WithPointSeparator(ShortestNumberText(value));
  if (!std::isfinite(value) || ReadInputNumber(text) == value) return text;
  // More than 15 significant digits: all of the shortest decimal's.
  const Digits d = shortestDigits(std::fabs(value));
  return WithPointSeparator(generalText(std::signbit(value), d.digits, d.exponent));
}

int ShortestPointTextTo(char16_t* out, double value) {
  const double magnitude = std::fabs(value);
  if (!std::isnormal(magnitude)) return 0;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view s(buf, std::size_t(r.ptr - buf));
  const auto e = s.find('e');
  // The shortest decimal has no trailing zeros; past 15 digits ShortestNumberText rounds.
  char digits[20];
  int n = 0;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] == '.') continue;
    if (n == 15) return 0;
    digits[n++] = s[i];
  }
  int exponent = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  if (exponent < -4 || exponent >= 15) return 0;
  return fixedDigitsTo(out, value < 0, std::string_view(digits, std::size_t(n)), exponent);
}

bool WrittenInPlace(double value, int& decimals) {
  // The double nearest a decimal n·10^-k of n < 10^15 is n / 10^k, one
  // rounding of exact numbers: where that is the value, its shortest decimal
  // has at most 15 digits, between 10^-4 and 10^14 written in the fixed form.
  const double magnitude = std::fabs(value);
  if (decimals >= 0 && decimals <= 15 && magnitude >= 2e-4 && magnitude <= 1e14) {
    const double scale = kDecimalScales[decimals];
    if (const double t = magnitude * scale; t < 1e15 && double(std::int64_t(t + 0.5)) / scale == magnitude) return true;
  }
  char16_t text[kFixedTextRoom];
  const int n = ShortestPointTextTo(text, value);
  if (n == 0) return false;
  const auto point = QStringView(text, n).indexOf(u'.');
  decimals = point < 0 ? 0 : int(n - point - 1);
  return true;
}

std::optional<double> ShownNumber(const QString& text) {
  QStringView t = QStringView(text).trimmed();
  if (t.endsWith(u'%')) t.chop(1);
  // The point notation first: where both read a text they read the same
  // number, and this one needs no locale.
  if (const auto v = readPointNumber(t.trimmed())) return v;
  return ReadLocaleNumber(t.toString());
}

namespace {

// Finite doubles in order as 64-bit integers (both zeros at 0).
std::int64_t orderOf(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}
double valueAt(std::int64_t order) {
  return std::bit_cast<double>(order < 0 ? std::numeric_limits<std::int64_t>::min() - order : order);
}

// The first finite x at which `holds` turns true, `holds` false then true as
// x grows; +inf when it never does, -inf when it holds from the start. The
// change is looked for near `near` first: a text rounds a value to a step
// close by, and the search stays among ordinary numbers.
double firstHolding(const std::function<bool(double)>& holds, double near) {
  constexpr double top = std::numeric_limits<double>::max();
  double no = -top, yes = top;
  bool bracketed = false;
  for (double d = (std::fabs(near) + 1) * 1e-7; !bracketed && std::isfinite(near - d) && std::isfinite(near + d);
       d *= 32) {
    if (!holds(near - d) && holds(near + d)) no = near - d, yes = near + d, bracketed = true;
  }
  if (!bracketed) {
    if (holds(-top)) return -std::numeric_limits<double>::infinity();
    if (!holds(top)) return std::numeric_limits<double>::infinity();
  }
  std::int64_t below = orderOf(no), at = orderOf(yes);
  // The span of every finite double does not fit a signed difference.
  for (std::uint64_t span; (span = std::uint64_t(at) - std::uint64_t(below)) > 1;) {
    const std::int64_t mid = std::int64_t(std::uint64_t(below) + span / 2);
    (holds(valueAt(mid)) ? at : below) = mid;
  }
  return valueAt(at);
}

}  // namespace

double ValueShowingAtLeast(const std::function<double(double)>& shown, double bound) {
  if (!std::isfinite(bound)) return bound;
  return firstHolding([&](double x) { return shown(x) >= bound; }, bound);
}

double ValueShowingAtMost(const std::function<double(double)>& shown, double bound) {
  if (!std::isfinite(bound)) return bound;
  const double above = firstHolding([&](double x) { return shown(x) > bound; }, bound);
  // The last value before the first one shown above the bound.
  if (std::isinf(above)) return above;
  return valueAt(orderOf(above) - 1);
}

QString DecimalPoint() { return decimalPoint(); }

DecimalPointScope::DecimalPointScope() : point_(QLocale().decimalPoint()), outer_(pinnedPoint) {
  pinnedPoint = &point_;
}

DecimalPointScope::~DecimalPointScope() { pinnedPoint = outer_; }

QString WithPointSeparator(QString text) { return text.replace(decimalPoint(), QStringLiteral(".")); }

int FormatFixedPointTo(char16_t* out, double value, int precision, int decimals) {
  const int n = FormatFixedTo(out, value, precision, decimals);
  // The pinned separator read in place: this runs once a row of a result file.
  QString asked;
  const QString& point = pinnedPoint ? *pinnedPoint : (asked = decimalPoint());
  if (point.size() == 1 && point.at(0) == u'.') return n;
  if (point.size() == 1) {
    std::replace(out, out + n, char16_t(point.at(0).unicode()), u'.');
    return n;
  }
  const QString text = WithPointSeparator(QString::fromUtf16(out, n));
  const int m = int(std::min<qsizetype>(text.size(), kFixedTextRoom));
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), m, out);
  return m;
}

QString RoundTripText(double value) {
  QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
  return s.replace(QLatin1Char('.'), decimalPoint());
}

}  // namespace korvane
