#include "calc/common/typed_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace korvane {
namespace {

using Whole = TypedWhole;

// A decimal: mantissa · 10^exponent.
struct Decimal {
  Whole mantissa = 0;
  int exponent = 0;
};

bool Times(Whole a, Whole b, Whole& out) { return !__builtin_mul_overflow(a, b, &out); }

// a · 10^k, k ≥ 0, when it fits.
bool Shifted(Whole a, int k, Whole& out) {
  if (a == 0) {
    out = 0;
    return true;
  }
  if (k > 38) return false;
  out = a;
  for (int i = 0; i < k; ++i) {
    if (!Times(out, 10, out)) return false;
  }
  return true;
}

// The decimal written in `text` (digits, an optional point and exponent).
std::optional<Decimal> Parse(const char* first, const char* last) {
  Decimal d;
  bool negative = false, point = false, digits = false;
  const char* p = first;
  if (p != last && (*p == '-' || *p == '+')) negative = *p++ == '-';
  for (; p != last; ++p) {
    if (*p == '.') {
      point = true;
    } else if (*p >= '0' && *p <= '9') {
      if (!Times(d.mantissa, 10, d.mantissa)) return std::nullopt;
      d.mantissa += *p - '0';
      if (point) --d.exponent;
      digits = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (p != last && (*p == 'e' || *p == 'E')) {
    int e = 0;
    const auto r = std::from_chars(p + 1 + (p[1] == '+'), last, e);
    if (r.ec != std::errc()) return std::nullopt;
    d.exponent += e;
  }
  if (negative) d.mantissa = -d.mantissa;
  return d;
}

// The shortest decimal that reads back as x.
std::optional<Decimal> Typed(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  if (r.ec != std::errc()) return std::nullopt;
  return Parse(buf, r.ptr);
}

// Both brought to the smaller exponent, when that fits.
bool Aligned(Decimal& a, Decimal& b) {
  if (a.exponent > b.exponent) {
    if (!Shifted(a.mantissa, a.exponent - b.exponent, a.mantissa)) return false;
    a.exponent = b.exponent;
  } else if (b.exponent > a.exponent) {
    if (!Shifted(b.mantissa, b.exponent - a.exponent, b.mantissa)) return false;
    b.exponent = a.exponent;
  }
  return true;
}

// The double nearest the decimal; `otherwise` where no finite double is.
double Nearest(const Decimal& d, double otherwise) {
  char buf[64];
  char* end = buf + sizeof buf;
  char* p = end;
  // The exponent, then the digits, written backwards.
  int e = d.exponent;
  const bool negativeExponent = e < 0;
  if (negativeExponent) e = -e;
  do {
    *--p = char('0' + e % 10);
    e /= 10;
  } while (e);
  if (negativeExponent) *--p = '-';
  *--p = 'e';
  Whole m = d.mantissa < 0 ? -d.mantissa : d.mantissa;
  do {
    *--p = char('0' + int(m % 10));
    m /= 10;
  } while (m);
  if (d.mantissa < 0) *--p = '-';
  double out = 0;
  const auto r = std::from_chars(p, end, out);
  return r.ec == std::errc() ? out : otherwise;
}

bool Equal(Decimal a, Decimal b) { return Aligned(a, b) && a.mantissa == b.mantissa; }

// Whether x is exactly the decimal it is typed as (a whole number, a half, a
// quarter or an eighth of modest size): then floating point works on the
// exact values and rounds its result once, as the decimal work would. The
// sweeps' common sizes take this way at the cost of a multiplication.
bool ExactlyTyped(double x) {
  const double eighths = x * 8;
  return std::fabs(x) < 1e12 && eighths == std::trunc(eighths);
}

}  // namespace

TypedSum::TypedSum(std::initializer_list<double> terms) {
  for (double x : terms) add(x);
}

TypedSum::TypedSum(std::span<const double> terms) {
  for (double x : terms) add(x);
}

TypedSum& TypedSum::add(double x) {
  plain_ += x;
  if (!exact_) return *this;
  auto term = Typed(x);
  Decimal sum{mantissa_, exponent_};
  if (!term || (sum.mantissa != 0 && !Aligned(sum, *term))) {
    exact_ = false;
    return *this;
  }
  if (mantissa_ == 0) sum.exponent = term->exponent;
  if (__builtin_add_overflow(sum.mantissa, term->mantissa, &mantissa_)) {
    exact_ = false;
    return *this;
  }
  exponent_ = sum.exponent;
  return *this;
}

double TypedSum::value() const { return exact_ ? Nearest({mantissa_, exponent_}, plain_) : plain_; }

double TypedDifference(double a, double b) {
  if (ExactlyTyped(a) && ExactlyTyped(b)) return a - b;
  return TypedSum{a}.subtract(b).value();
}

double TypedProduct(double x, double y) {
  if (ExactlyTyped(x) && ExactlyTyped(y)) return x * y;
  const auto a = Typed(x), b = Typed(y);
  Decimal p;
  if (!a || !b || !Times(a->mantissa, b->mantissa, p.mantissa)) return x * y;
  p.exponent = a->exponent + b->exponent;
  return Nearest(p, x * y);
}

double TypedQuotient(double num, double den) {
  const double q = num / den;
  if (ExactlyTyped(num) && ExactlyTyped(den)) return q;
  const auto n = Typed(num), d = Typed(den);
  if (!n || !d || !std::isfinite(q) || q == 0) return q;
  // The quotient, if it is a short decimal, is one of q's short texts.
  for (int digits : {0, 15, 16, 17}) {
    char buf[64];
    const auto r = digits == 0 ? std::to_chars(buf, buf + sizeof buf, q)
                               : std::to_chars(buf, buf + sizeof buf, q, std::chars_format::general, digits);
    if (r.ec != std::errc()) continue;
    const auto c = Parse(buf, r.ptr);
    Decimal back;
    if (!c || !Times(c->mantissa, d->mantissa, back.mantissa)) continue;
    back.exponent = c->exponent + d->exponent;
    if (Equal(back, *n)) return Nearest(*c, q);
  }
  return q;
}

}  // namespace korvane
