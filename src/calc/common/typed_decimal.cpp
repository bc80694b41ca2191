#include "calc/common/typed_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <system_error>

#include "calc/common/lately_worked.h"

namespace korvane {
namespace {

using Whole = TypedWhole;

// A decimal: mantissa · 10^exponent.
struct Decimal {
  Whole mantissa = 0;
  int exponent = 0;
};

bool Times(Whole a, Whole b, Whole& out) { return !__builtin_mul_overflow(a, b, &out); }

constexpr std::uint64_t kTenPowers[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};

// a · 10^k, k ≥ 0, when it fits.
bool Shifted(Whole a, int k, Whole& out) {
  if (a == 0) {
    out = 0;
    return true;
  }
  // Below 2^63 times below 2^64 is below 2^127: one multiplication, no check.
  if (k >= 0 && k <= 19 && a < (Whole(1) << 63) && a > -(Whole(1) << 63)) {
    out = a * Whole(kTenPowers[k]);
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
  // The first 19 digits in 64 bits, the rest in 128 with a check each.
  std::uint64_t head = 0;
  int count = 0;
  for (; p != last; ++p) {
    if (*p == '.') {
      point = true;
    } else if (*p >= '0' && *p <= '9') {
      if (count < 19) {
        head = head * 10 + std::uint64_t(*p - '0');
        ++count;
      } else {
        if (count == 19) d.mantissa = Whole(head), ++count;
        if (!Times(d.mantissa, 10, d.mantissa)) return std::nullopt;
        d.mantissa += *p - '0';
      }
      if (point) --d.exponent;
      digits = true;
    } else {
      break;
    }
  }
  if (count <= 19) d.mantissa = Whole(head);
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

// A whole number below 2^53 is its own decimal, and plain arithmetic on such
// numbers rounds once, to the double nearest the exact result: no text needed.
bool ExactWhole(double x) { return std::abs(x) < 9007199254740992.0 && x == std::trunc(x); }

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The shortest decimal that reads back as x.
std::optional<Decimal> Worked(double x) {
  if (ExactWhole(x)) return Decimal{Whole(x), 0};
  if (!std::isfinite(x)) return std::nullopt;
  // Up to four decimals (typed sizes and coefficients), the fewest that read
  // back as x, while x·10^k stays below 2^50: then one whole number at most
  // lies within half a unit of x·10^k, and it divided by 10^k rounds once,
  // so the reading back is exact.
  const double size = std::abs(x);
  for (int k = 1; k <= 4 && size * kPowers[k] < 1125899906842624.0; ++k) {
    const double t = std::nearbyint(x * kPowers[k]);
    if (t / kPowers[k] == x) return Decimal{Whole(t), -k};
  }
  // Any other: the shortest text holds every digit a user may type (up to
  // seventeen), and those of a worked value alike.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  if (r.ec != std::errc()) return std::nullopt;
  return Parse(buf, r.ptr);
}

// A sweep asks for the same few values again and again: the last answers
// are kept, a small table per thread indexed by the values' bits.
constexpr int kMemoBits = 10;

std::uint64_t Bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

std::size_t Slot(std::uint64_t a, std::uint64_t b) {
  return std::size_t(((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (b >> 29)) >> (64 - kMemoBits));
}

std::optional<Decimal> Typed(double x) {
  struct Entry {
    bool used = false;
    std::uint64_t bits = 0;
    std::optional<Decimal> decimal;
  };
  thread_local Entry memo[1 << kMemoBits];
  const std::uint64_t bits = Bits(x);
  Entry& e = memo[Slot(bits, 0)];
  if (!e.used || e.bits != bits) {
    e.decimal = Worked(x);
    e.bits = bits;
    e.used = true;
  }
  return e.decimal;
}

// The result of `op` on x and y, worked once for each pair met lately.
enum class Op : std::uint8_t { Difference, Product, Quotient };

template <class Work>
double Remembered(Op op, double x, double y, Work work) {
  struct Entry {
    bool used = false;
    std::uint64_t x = 0, y = 0;
    Op op = Op::Difference;
    double result = 0;
  };
  thread_local Entry memo[1 << kMemoBits];
  const std::uint64_t bx = Bits(x), by = Bits(y);
  Entry& e = memo[Slot(bx + std::uint64_t(op), by)];
  if (!e.used || e.x != bx || e.y != by || e.op != op) {
    e.result = work();
    e.x = bx;
    e.y = by;
    e.op = op;
    e.used = true;
  }
  return e.result;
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

// A mantissa below 2^53 and a power of ten up to 10^22 are both doubles:
// one multiplication or division rounds to the nearest.
constexpr Whole kShortMantissa = Whole(1) << 53;

static_assert(std::numeric_limits<long double>::digits == 64, "the x87's 64-bit significand");
constexpr long double kLongPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                       1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                       1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The double nearest a decimal of up to 19 digits (17 typed, a sweep's
// values), without its text. A mantissa below 2^64 and 10^k up to 10^27
// (5^27 < 2^64) are exact in the 64-bit significand: one multiplication or
// division rounds the exact value once, to 64 bits, within the doubles'
// normal range. Rounding that again to 53 bits gives the double nearest the
// exact value unless the 64-bit result is itself a midpoint between two
// doubles (its low 11 bits 10000000000): rounding is monotonic and every
// midpoint has 54 bits, so the exact value and its 64-bit rounding lie on one
// side of each midpoint, or the rounding is the midpoint. There, and past
// these bounds, none is given: the text decides.
std::optional<double> NearestInExtended(const Decimal& d) {
  if (d.exponent < -27 || d.exponent > 27) return std::nullopt;
  const Whole magnitude = d.mantissa < 0 ? -d.mantissa : d.mantissa;
  if (magnitude >> 64 != 0) return std::nullopt;
  const long double m = static_cast<long double>(static_cast<std::uint64_t>(magnitude));
  const long double q = d.exponent >= 0 ? m * kLongPowers[d.exponent] : m / kLongPowers[-d.exponent];
  std::uint64_t significand = 0;
  std::memcpy(&significand, &q, sizeof significand);
  if ((significand & 0x7FF) == 0x400) return std::nullopt;
  const double out = static_cast<double>(q);
  return d.mantissa < 0 ? -out : out;
}

// The double nearest the decimal; `otherwise` where no finite double is.
double Nearest(const Decimal& d, double otherwise) {
  if (d.mantissa < kShortMantissa && d.mantissa > -kShortMantissa && d.exponent >= -22 && d.exponent <= 22) {
    const double m = double(d.mantissa);
    return d.exponent >= 0 ? m * kPowers[d.exponent] : m / kPowers[-d.exponent];
  }
  if (const auto near = NearestInExtended(d)) return *near;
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
  // Below 2^64 the digits are taken in 64 bits, a multiplication each.
  if (auto low = std::uint64_t(m); Whole(low) == m) {
    do {
      *--p = char('0' + int(low % 10));
      low /= 10;
    } while (low);
  } else {
    do {
      *--p = char('0' + int(m % 10));
      m /= 10;
    } while (m);
  }
  if (d.mantissa < 0) *--p = '-';
  double out = 0;
  const auto r = std::from_chars(p, end, out);
  return r.ec == std::errc() ? out : otherwise;
}

// n/d exactly, when it ends within 17 significant digits: d's mantissa
// over the common factor has no prime but 2 and 5.
std::optional<Decimal> ExactQuotient(const Decimal& n, const Decimal& d) {
  const auto magnitude = [](Whole m) { return std::uint64_t(m < 0 ? -m : m); };
  std::uint64_t num = magnitude(n.mantissa), den = magnitude(d.mantissa);
  if (den == 0 || num == 0) return std::nullopt;
  const std::uint64_t common = std::gcd(num, den);
  num /= common;
  den /= common;
  int twos = 0, fives = 0;
  for (; den % 2 == 0; den /= 2) ++twos;
  for (; den % 5 == 0; den /= 5) ++fives;
  if (den != 1) return std::nullopt;
  // num/(2^twos·5^fives) = num·2^(k−twos)·5^(k−fives)/10^k.
  const int k = std::max(twos, fives);
  Decimal q{Whole(num), n.exponent - d.exponent - k};
  for (int i = twos; i < k; ++i) {
    if (!Times(q.mantissa, 2, q.mantissa)) return std::nullopt;
  }
  for (int i = fives; i < k; ++i) {
    if (!Times(q.mantissa, 5, q.mantissa)) return std::nullopt;
  }
  while (q.mantissa % 10 == 0) {
    q.mantissa /= 10;
    ++q.exponent;
  }
  if (q.mantissa >= Whole(100000000000000000)) return std::nullopt;
  if ((n.mantissa < 0) != (d.mantissa < 0)) q.mantissa = -q.mantissa;
  return q;
}

}  // namespace

TypedSum& TypedSum::addWorked(double x) {
  if (form_ == Form::Eighths) {
    // The eighths so far, exact, are where the decimal work starts.
    if (plain_ != 0) {
      const auto start = Worked(plain_);
      if (!start) {
        exact_ = false;
      } else {
        mantissa_ = start->mantissa;
        exponent_ = start->exponent;
      }
    }
  } else if (form_ == Form::Scaled) {
    // The ten-thousandths so far, at the exponent the decimal work holds.
    mantissa_ = Whole(scaled_);
    for (int e = -4; e < exponent_; ++e) mantissa_ /= 10;
  }
  form_ = Form::Worked;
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

int TypedSum::compare(double bound) const {
  const double v = value();
  if (form_ != Form::Worked || !exact_) return (v > bound) - (v < bound);
  const auto b = Typed(bound);
  if (!b) return (v > bound) - (v < bound);
  return typed_detail::CompareDecimals(mantissa_, exponent_, b->mantissa, b->exponent);
}

bool TypedSum::decimal(TypedWhole& mantissa, int& exponent) const {
  if (form_ == Form::Scaled) {
    mantissa = Whole(scaled_);
    exponent = -4;
    return true;
  }
  if (form_ == Form::Eighths) {
    // Eighths below 10^12 are short decimals: the shortest is the exact sum.
    const auto d = Worked(plain_);
    if (!d) return false;
    mantissa = d->mantissa;
    exponent = d->exponent;
    return true;
  }
  mantissa = mantissa_;
  exponent = exponent_;
  return exact_;
}

double TypedSum::workedValue() const { return exact_ ? Nearest({mantissa_, exponent_}, plain_) : plain_; }

namespace typed_detail {

bool ShortestDecimalOf(double x, TypedWhole& mantissa, int& exponent) {
  const auto d = Typed(x);
  if (!d) return false;
  mantissa = d->mantissa;
  exponent = d->exponent;
  return true;
}

bool ParseDecimal(const char* first, const char* last, TypedWhole& mantissa, int& exponent) {
  const auto d = Parse(first, last);
  if (!d) return false;
  mantissa = d->mantissa;
  exponent = d->exponent;
  return true;
}

bool AddDecimal(TypedWhole& m, int& e, TypedWhole n, int f) {
  Decimal a{m, e}, b{n, f};
  if (a.mantissa == 0) a.exponent = b.exponent;
  if (b.mantissa == 0) b.exponent = a.exponent;
  if (!Aligned(a, b)) return false;
  if (__builtin_add_overflow(a.mantissa, b.mantissa, &m)) return false;
  e = a.exponent;
  return true;
}

int CompareDecimals(TypedWhole m, int e, TypedWhole n, int f) {
  const auto sign = [](TypedWhole x) { return (x > 0) - (x < 0); };
  const int sm = sign(m), sn = sign(n);
  if (sm != sn) return sm > sn ? 1 : -1;
  if (sm == 0) return 0;
  Decimal a{m, e}, b{n, f};
  if (Aligned(a, b)) return sign(a.mantissa - b.mantissa);
  a = {m, e};
  b = {n, f};
  // Too far apart to align: the one of more places before the point is the larger in size.
  const auto places = [](Decimal d) {
    int k = d.exponent;
    for (Whole x = d.mantissa < 0 ? -d.mantissa : d.mantissa; x >= 10; x /= 10) ++k;
    return k;
  };
  const int bigger = places(a) > places(b) ? 1 : -1;
  return m > 0 ? bigger : -bigger;
}

double NearestDouble(TypedWhole m, int e, double otherwise) { return Nearest({m, e}, otherwise); }

double WorkedDifference(double a, double b) {
  if (ExactWhole(a) && ExactWhole(b)) return a - b;
  return Remembered(Op::Difference, a, b, [a, b] { return TypedSum{a}.subtract(b).value(); });
}

double WorkedProduct(double x, double y) {
  if (ExactWhole(x) && ExactWhole(y)) return x * y;
  return Remembered(Op::Product, x, y, [x, y] {
    const auto a = Typed(x), b = Typed(y);
    Decimal p;
    if (!a || !b || !Times(a->mantissa, b->mantissa, p.mantissa)) return x * y;
    p.exponent = a->exponent + b->exponent;
    return Nearest(p, x * y);
  });
}

double WorkedQuotient(double num, double den) {
  const double q = num / den;
  if (ExactWhole(num) && ExactWhole(den)) return q;
  return Remembered(Op::Quotient, num, den, [num, den, q] {
    const auto n = Typed(num), d = Typed(den);
    if (!n || !d || !std::isfinite(q) || q == 0) return q;
    const auto c = ExactQuotient(*n, *d);
    return c ? Nearest(*c, q) : q;
  });
}

}  // namespace typed_detail

TypedFactors::Pair TypedFactors::of(double a, double b) const {
  if (f_ == 1 && g_ == 1) return {a, b};
  struct Entry {
    std::uint64_t a, b, f, g;
    Pair result;
  };
  // An entry of zero bits holds a = b = f = g = +0 with its answer, +0 and
  // +0: no entry needs a mark of use.
  thread_local Entry memo[1 << kMemoBits] = {};
  const std::uint64_t ba = Bits(a), bb = Bits(b), bf = Bits(f_), bg = Bits(g_);
  Entry& e = memo[Slot(ba ^ (bf >> 1) ^ (bg >> 2), bb)];
  if (e.a != ba || e.b != bb || e.f != bf || e.g != bg) {
    const auto reduced = [this](double x) {
      if (f_ != 1) x = TypedProduct(x, f_);
      if (g_ != 1) x = TypedProduct(x, g_);
      return x;
    };
    e = {ba, bb, bf, bg, {reduced(a), reduced(b)}};
  }
  return e.result;
}

namespace {

// 10^k as a whole number, k = 0 … 38.
constexpr auto kWholePowers = [] {
  std::array<Whole, 39> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// a·b where that fits; factors below 2^62 multiply inline.
bool Product(Whole a, Whole b, Whole& out) {
  constexpr Whole kSmall = Whole(1) << 62;
  if (a < kSmall && a > -kSmall && b < kSmall && b > -kSmall) {
    out = a * b;
    return true;
  }
  return Times(a, b, out);
}

// x as a decimal: of up to eight places at once (x·10^k a whole number below
// 2^50 that divided back is x), else its shortest decimal, of at most
// seventeen digits, read off its shortest text.
std::optional<Decimal> Read(double x) {
  const double size = std::fabs(x);
  for (int k = 0; k <= 8 && size * kPowers[k] < 1125899906842624.0; ++k) {
    const double t = typed_detail::NearbyWhole(x * kPowers[k]);
    if (t / kPowers[k] == x) return Decimal{Whole(t), -k};
  }
  if (!std::isfinite(x)) return std::nullopt;
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, x);
  if (r.ec != std::errc()) return std::nullopt;
  std::uint64_t digits = 0;
  int exponent = 0;
  bool point = false;
  const char* p = text + (text[0] == '-');
  for (; p != r.ptr && *p != 'e'; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    digits = digits * 10 + std::uint64_t(*p - '0');  // seventeen digits at most
    if (point) --exponent;
  }
  if (p != r.ptr) {
    int e = 0;
    const auto q = std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e);
    if (q.ec != std::errc()) return std::nullopt;
    exponent += e;
  }
  const Whole m = Whole(digits);
  return Decimal{x < 0 ? -m : m, exponent};
}

// The decimals brought to the smallest exponent among them, when that fits.
bool AllAligned(std::initializer_list<Decimal*> decimals) {
  int exponent = 0;
  bool first = true;
  for (const Decimal* d : decimals) {
    if (first || d->exponent < exponent) exponent = d->exponent;
    first = false;
  }
  for (Decimal* d : decimals) {
    const int shift = d->exponent - exponent;
    if (shift >= int(kWholePowers.size()) || !Product(d->mantissa, kWholePowers[std::size_t(shift)], d->mantissa)) {
      return false;
    }
    d->exponent = exponent;
  }
  return true;
}

// Whether every value within `error` of v, and v's shortest decimal, lie
// clear of each decimal of at most twelve places (a half at any places
// shown, or a short decimal itself), on one side of each.
bool ClearOfShortDecimals(double v, double error) {
  constexpr double kSteps = 2e12;  // halves of the twelfth place
  const double scaled = std::fabs(v) * kSteps;
  if (!(scaled < 0x1p52)) return false;
  return std::fabs(scaled - typed_detail::NearbyWhole(scaled)) > error * kSteps + scaled * 1.2e-16;
}

// m·10^e / divisor in extended floating point, 10^|e| exact there up to 10^27.
std::optional<double> Extended(Whole m, int e, Whole divisor) {
  if (e < -27 || e > 27) return std::nullopt;
  long double power = 1;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) power *= 10;
  const long double v = static_cast<long double>(m) / static_cast<long double>(divisor);
  return static_cast<double>(e < 0 ? v / power : v * power);
}

// y1 + (y2 − y1)·(x − x1)/(x2 − x1) on the decimals of the five. With the
// abscissae at one exponent and the ordinates at another it is
// (y1·run + (y2 − y1)·(x − x1))/run · 10^exponent, run = x2 − x1, a decimal
// when run without its twos and fives divides the numerator: then the double
// nearest it; otherwise the quotient in extended floating point.
std::optional<double> ExactInterpolation(double x1, double y1, double x2, double y2, double x) {
  const auto p1 = Read(x1), q1 = Read(y1), p2 = Read(x2), q2 = Read(y2), p = Read(x);
  if (!p1 || !q1 || !p2 || !q2 || !p) return std::nullopt;
  Decimal a1 = *p1, b1 = *q1, a2 = *p2, b2 = *q2, a = *p;
  if (!AllAligned({&a1, &a2, &a}) || !AllAligned({&b1, &b2})) return std::nullopt;
  Whole run = 0, rise = 0, along = 0, start = 0, numerator = 0, offset = 0;
  if (__builtin_sub_overflow(a2.mantissa, a1.mantissa, &run) || run == 0 ||
      __builtin_sub_overflow(a.mantissa, a1.mantissa, &offset) ||
      __builtin_sub_overflow(b2.mantissa, b1.mantissa, &rise) || !Product(rise, offset, along) ||
      !Product(b1.mantissa, run, start) || __builtin_add_overflow(start, along, &numerator)) {
    return std::nullopt;
  }
  if (numerator == 0) return 0.0;
  if (run < 0) {
    run = -run;
    numerator = -numerator;
  }
  if (run > Whole(UINT64_MAX)) return std::nullopt;
  // run = 2^twos · 5^fives · rest.
  std::uint64_t rest = std::uint64_t(run);
  int twos = 0, fives = 0;
  for (; rest % 2 == 0; rest /= 2) ++twos;
  for (; rest % 5 == 0; rest /= 5) ++fives;
  // No decimal (a third of a step): no half either.
  if (rest != 1 && numerator % Whole(rest) != 0) return Extended(numerator, b1.exponent, run);
  // numerator/run = (numerator/rest)·2^(k−twos)·5^(k−fives)/10^k.
  const int k = std::max(twos, fives);
  Decimal out{rest == 1 ? numerator : numerator / Whole(rest), b1.exponent - k};
  if (!Product(out.mantissa, Whole(1) << (k - twos), out.mantissa)) return std::nullopt;
  for (int i = fives; i < k; ++i) {
    if (!Product(out.mantissa, 5, out.mantissa)) return std::nullopt;
  }
  // A long decimal (a line through a ratio worked by a root) clear of every
  // short one rounds alike from extended floating point.
  constexpr Whole kLong = Whole(1) << 53;
  if (out.mantissa >= kLong || out.mantissa <= -kLong) {
    if (const auto v = Extended(out.mantissa, out.exponent, 1); v && ClearOfShortDecimals(*v, 1e-18 * std::fabs(*v))) {
      return v;
    }
  }
  for (; out.mantissa % 10 == 0; out.mantissa /= 10) ++out.exponent;
  const double nearest = Nearest(out, std::numeric_limits<double>::quiet_NaN());
  return std::isnan(nearest) ? std::nullopt : std::optional<double>(nearest);
}

}  // namespace

namespace {

// y1 + (y2 − y1)·(x − x1)/(x2 − x1) where the five have at most four
// places: in ten-thousandths their differences and products are whole
// numbers, exact below 2^53 (a sum or product that reaches 2^53 rounds to
// 2^53 or beyond), so one division rounds the exact value.
std::optional<double> ShortInterpolation(double x1, double y1, double x2, double y2, double x) {
  using typed_detail::kScales;
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0, a = 0;
  auto scaled = [](double v, double& out) {
    double whole = 0;
    int places = 0;
    if (!typed_detail::ShortDecimal(v, whole, places)) return false;
    out = whole * kScales[4 - places];
    return true;
  };
  if (!scaled(x, a) || !scaled(x1, a1) || !scaled(x2, a2) || !scaled(y1, b1) || !scaled(y2, b2)) return std::nullopt;
  const double run = a2 - a1;
  const double along = (b2 - b1) * (a - a1);
  const double start = b1 * run;
  const double numerator = start + along;
  const double denominator = run * kScales[4];
  using typed_detail::WholeFits;
  if (run == 0 || !WholeFits(along) || !WholeFits(start) || !WholeFits(numerator) || !WholeFits(denominator)) {
    return std::nullopt;
  }
  return numerator / denominator;
}

}  // namespace

namespace {

[[gnu::noinline]] double WorkedInterpolation(double x1, double y1, double x2, double y2, double x);

}  // namespace

double TypedInterpolation(double x1, double y1, double x2, double y2, double x) {
  thread_local LatelyWorked<5> lines;
  return lines.get({x1, y1, x2, y2, x}, [&] { return WorkedInterpolation(x1, y1, x2, y2, x); });
}

namespace {

double WorkedInterpolation(double x1, double y1, double x2, double y2, double x) {
  // The usual table line, on values of at most four places: one division.
  if (const auto v = ShortInterpolation(x1, y1, x2, y2, x)) return *v + 0.0;  // never -0
  const double floating = static_cast<double>(
      (static_cast<long double>(y2) - y1) / (static_cast<long double>(x2) - x1) * (static_cast<long double>(x) - x1) + y1);
  if (!(x1 != x2) || !std::isfinite(floating)) return floating;
  // On a point, or along a level line: that value as it stands.
  if (x == x1 || y1 == y2) return y1 + 0.0;
  if (x == x2) return y2 + 0.0;
  // The floating value lies this near the exact one: each double is within
  // 2^-53 of its decimal, carried through the line (to first order), and
  // rounded once more.
  const double across = 1 / (x2 - x1);
  const double at = (x - x1) * across, rising = std::fabs((y2 - y1) * across);
  const double error =
      1.2e-16 * (std::fabs(y1 * (1 - at)) + std::fabs(y2 * at) +
                 rising * (std::fabs(x) + std::fabs(x1 * (1 - at)) + std::fabs(x2 * at)) + std::fabs(floating));
  // Clear of every short decimal (a ratio worked through a root, a third of
  // a step): the floating value rounds as the exact one.
  if (ClearOfShortDecimals(floating, error)) return floating;
  const auto exact = ExactInterpolation(x1, y1, x2, y2, x);
  return exact ? *exact + 0.0 : floating;
}

}  // namespace

double TypedBilinearInterpolation(double x1, double q11, double x2, double q21, double q12, double q22, double y1,
                                  double y2, double x, double y) {
  return TypedInterpolation(y1, TypedInterpolation(x1, q11, x2, q21, x), y2, TypedInterpolation(x1, q12, x2, q22, x),
                            y);
}

double TypedCoefficientProduct(double factor, double value) {
  using namespace typed_detail;
  // A factor of 1 is no product: value's own decimal, which the work below gives.
  if (factor == 1 && std::isfinite(value)) return value + 0.0;
  // Values of at most four places: whole numbers multiplied, one division.
  double wf = 0, wv = 0;
  int pf = 0, pv = 0;
  if (ShortDecimal(value, wv, pv) && ShortDecimal(factor, wf, pf)) {
    const double p = wf * wv;
    if (WholeFits(p)) return p / kScales[pf + pv] + 0.0;
  }
  const double floating = factor * value;
  // Each double within 2^-53 of its decimal, and one rounding.
  if (std::isfinite(floating) && ClearOfShortDecimals(floating, 3.5e-16 * std::fabs(floating))) return floating;
  return TypedProduct(factor, value);
}

}  // namespace korvane
