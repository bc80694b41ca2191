#include "calc/common/typed_number.h"

#include <QHash>
#include <array>
#include <bit>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "calc/common/lately_worked.h"
#include "calc/common/number_text.h"

namespace korvane {
namespace {

using namespace typed_detail;

int Sign(TypedWhole x) { return (x > 0) - (x < 0); }

// The decimals of texts longer than 17 significant digits, each kept once
// for the run: a number holds its index, so it stays a small value that
// copies freely between threads. Chunks are never moved: a reader needs no
// lock, only the chunk's address published before any index into it.
class HeldDecimals {
 public:
  static HeldDecimals& instance() {
    static HeldDecimals held;
    return held;
  }
  // 1 + the index of d, kept; 0 where no more can be kept.
  std::uint32_t hold(const ExactDecimal& d, const QString& key) {
    std::lock_guard lock(mutex_);
    if (const auto it = index_.constFind(key); it != index_.cend()) return *it;
    if (count_ >= kChunks * kChunkSize) return 0;
    const std::uint32_t i = count_;
    auto& chunk = chunks_[i / kChunkSize];
    if (!chunk.load(std::memory_order_relaxed)) chunk.store(new ExactDecimal[kChunkSize], std::memory_order_release);
    chunk.load(std::memory_order_relaxed)[i % kChunkSize] = d;
    ++count_;
    index_.insert(key, i + 1);
    return i + 1;
  }
  const ExactDecimal& at(std::uint32_t held) const {
    const std::uint32_t i = held - 1;
    return chunks_[i / kChunkSize].load(std::memory_order_acquire)[i % kChunkSize];
  }

 private:
  static constexpr std::uint32_t kChunkSize = 4096, kChunks = 4096;
  std::mutex mutex_;
  QHash<QString, std::uint32_t> index_;
  std::uint32_t count_ = 0;
  std::array<std::atomic<ExactDecimal*>, kChunks> chunks_{};
};

// The decimal a typed or written number stands for.
void DecimalOf(const TypedNumber& x, TypedWhole& m, int& e, bool& held) {
  if (x.apart()) {
    m = x.mantissa();
    e = x.exponent();
    held = true;
  } else {
    held = ShortestDecimalOf(x.value(), m, e);
  }
}

// Whether the 128-bit work serves: no term holds more than 17 digits.
bool Short(const TypedNumber& x) { return !x.held(); }


}  // namespace

ExactDecimal TypedExact(const TypedNumber& x) {
  if (x.held_) {
    const ExactDecimal& d = HeldDecimals::instance().at(x.held_);
    return x.negated_ ? -d : d;
  }
  if (x.apart()) return ExactDecimal::Of(x.mantissa(), x.exponent());
  return ExactDecimal::ShortestOf(x.value()).value_or(ExactDecimal());
}

TypedNumber TypedNumber::Read(QStringView text) { return Written(ReadLenient(text), text); }

TypedNumber TypedNumber::Written(double value, QStringView text) {
  TypedNumber n(value);
  if (value == 0 || !std::isfinite(value)) return n;
  text = text.trimmed();
  // Up to 15 significant digits a decimal is its double's shortest: counted
  // without reading the text further.
  int significant = 0;
  bool leading = true;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'e' || u == u'E') break;
    if (u >= u'0' && u <= u'9' && !(leading && u == u'0')) {
      leading = false;
      ++significant;
    }
  }
  if (significant <= 15) return n;
  const QString point = DecimalPoint();
  auto d = ExactDecimal::Parse(text, point.size() == 1 ? point[0] : QChar(u'.'));
  if (!d && point != QLatin1String(".")) d = ExactDecimal::Parse(text, u'.');
  if (!d || d->sign() == 0) return n;
  if (d->nearest() != value) return n;  // not this value's text
  if (const auto shortest = ExactDecimal::ShortestOf(value); shortest && *shortest == *d) return n;
  TypedWhole m = 0;
  int e = 0;
  if (d->fits(17, m, e)) {
    if (e < -32000 || e > 32000) return n;
  } else {
    // 17 significant digits kept, and a digit 1 after them for any others:
    // it compares with any short bound as the text does.
    std::string digits;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if (u == u'e' || u == u'E') break;
      if (u >= u'0' && u <= u'9' && !(digits.empty() && u == u'0')) digits.push_back(char(u));
    }
    TypedWhole kept = 0;
    for (int i = 0; i < 17; ++i) kept = kept * 10 + (digits[std::size_t(i)] - '0');
    const int keptExponent = d->leadingPower() - 16;
    m = kept * 10 + 1;
    e = keptExponent - 1;
    if (d->sign() < 0) m = -m;
    if (e < -32000 || e > 32000) return n;
    n.held_ = HeldDecimals::instance().hold(*d, text.toString());
  }
  n.mantissa_ = std::int64_t(m);
  n.exponent_ = std::int16_t(e);
  n.apart_ = true;
  return n;
}

TypedNumber TypedNumber::Decimal(double value, TypedWhole m, int e) {
  TypedNumber n(value);
  if (value == 0 || !std::isfinite(value) || m == 0) return n;
  while (m % 10 == 0) {
    m /= 10;
    ++e;
  }
  // Up to 15 significant digits a decimal is its double's shortest.
  constexpr TypedWhole kShort = 1'000'000'000'000'000, kKept = kShort * 100;  // 10^15, 10^17
  const TypedWhole magnitude = m < 0 ? -m : m;
  if (magnitude < kShort) return n;
  // Past 17 digits, and near the ends of the doubles, as its text reads.
  if (magnitude >= kKept || e < -290 || e > 290) {
    char digits[64];
    char* p = digits + sizeof digits;
    const auto exponent = std::to_chars(digits, digits + 16, e);
    for (TypedWhole rest = magnitude; rest > 0; rest /= 10) *--p = char('0' + int(rest % 10));
    char16_t text[96];
    int len = 0;
    if (m < 0) text[len++] = u'-';
    for (; p < digits + sizeof digits; ++p) text[len++] = char16_t(*p);
    text[len++] = u'e';
    for (const char* q = digits; q < exponent.ptr; ++q) text[len++] = char16_t(*q);
    return Written(value, QStringView(text, len));
  }
  // Not this value's decimal, or the shortest that reads as it: its double decides.
  if (NearestDouble(m, e, std::numeric_limits<double>::quiet_NaN()) != value) return n;
  char shortestText[32];
  const auto written = std::to_chars(shortestText, shortestText + sizeof shortestText, value);
  TypedWhole shortest = 0;
  int shortestExponent = 0;
  if (written.ec == std::errc() && ParseDecimal(shortestText, written.ptr, shortest, shortestExponent) &&
      CompareDecimals(m, e, shortest, shortestExponent) == 0) {
    return n;
  }
  n.mantissa_ = std::int64_t(m);
  n.exponent_ = std::int16_t(e);
  n.apart_ = true;
  return n;
}

int TypedCompareApart(const TypedNumber& x, double bound) {
  TypedWhole m = 0, b = 0;
  int e = 0, f = 0;
  bool held = false;
  DecimalOf(x, m, e, held);
  if (!held || !ShortestDecimalOf(bound, b, f)) return (x.value() > bound) - (x.value() < bound);
  return CompareDecimals(m, e, b, f);
}

int TypedOrder(const TypedNumber& a, const TypedNumber& b) {
  if (!a.apart() && !b.apart()) return (a.value() > b.value()) - (a.value() < b.value());
  if (Short(a) && Short(b)) {
    TypedWhole m = 0, n = 0;
    int e = 0, f = 0;
    bool heldA = false, heldB = false;
    DecimalOf(a, m, e, heldA);
    DecimalOf(b, n, f, heldB);
    if (heldA && heldB) return CompareDecimals(m, e, n, f);
  }
  return Compare(TypedExact(a), TypedExact(b));
}

int TypedRatioCompareExact(const TypedNumber& num, const TypedNumber& den, double bound) {
  // num/den − bound has the sign of num − bound·den, den > 0.
  if (Short(num) && Short(den)) {
    TypedWhole n = 0, d = 0, b = 0, product = 0;
    int e = 0, f = 0, g = 0;
    bool heldN = false, heldD = false;
    DecimalOf(num, n, e, heldN);
    DecimalOf(den, d, f, heldD);
    if (heldN && heldD && ShortestDecimalOf(bound, b, g) && Sign(d) > 0 && !__builtin_mul_overflow(b, d, &product)) {
      return CompareDecimals(n, e, product, f + g);
    }
  }
  const auto b = ExactDecimal::ShortestOf(bound);
  const ExactDecimal d = TypedExact(den);
  if (!b || d.sign() <= 0) {
    const double q = TypedQuotient(num.value(), den.value());
    return (q > bound) - (q < bound);
  }
  return Compare(TypedExact(num), *b * d);
}

TypedNumberSum& TypedNumberSum::add(const TypedNumber& x) {
  if (!apart_ && !x.apart()) {
    if (count_ == 0) {
      first_ = x.value();
    } else {
      if (count_ == 1) sum_.add(first_);
      sum_.add(x.value());
    }
    ++count_;
    return *this;
  }
  if (!apart_) {
    if (count_ == 1) sum_.add(first_);
    // The exact sum so far, however its terms were added up.
    apart_ = true;
    TypedWhole m = 0;
    int e = 0;
    if (sum_.decimal(m, e)) {
      exact_ = ExactDecimal::Of(m, e);
    } else {
      exact_ = ExactDecimal::ShortestOf(sum_.value()).value_or(ExactDecimal());
    }
  }
  exact_ = exact_ + TypedExact(x);
  nearest_ = exact_.nearest();
  return *this;
}

int TypedNumberSum::compare(double bound) const {
  // One term: its decimal is its double's shortest, and shortest decimals
  // are in the order of their doubles (each lies within its double's own
  // rounding interval), so the doubles decide.
  if (!apart_ && count_ == 1) return (first_ > bound) - (first_ < bound);
  if (!apart_) return sum_.compare(bound);
  const auto b = ExactDecimal::ShortestOf(bound);
  if (!b) return (nearest_ > bound) - (nearest_ < bound);
  return Compare(exact_, *b);
}

namespace {

// The shortest decimal that reads back as x > 0, the one nearest x of
// those (std::to_chars' digits): digits · 10^exponent. x = m·2^e and the
// halves to its neighbours, scaled to 17 digits before the point, are whole
// numbers times 5^k·2^(e + k − 2) below 2^118: worked exactly in 128 bits.
// A half belongs to x where m is even (it reads as x). false where the
// shortest has 14 digits or fewer (a short decimal: the kept answers serve
// it), where two are equally near x, and beyond 10^-9 … 10^16.
__extension__ typedef unsigned __int128 Wide;

bool ExactShortest(double x, std::uint64_t& digits, int& exponent) {
  if (!(x > 1e-9 && x < 1e16)) return false;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = int((bits >> 52) & 0x7ff);
  const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int e = biased - 1075;  // x = m·2^e
  // x lies in [10^p, 10^(p + 2)) for this p; k makes it 17 digits before the point.
  // (78913/2^18 is log10 2 to within 2^-20: whole for the exponents here.)
  int k = 16 - ((biased - 1023) * 78913 >> 18);
  static constexpr auto kFives = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
  }();
  // In quarters of x's last place: x is 4m, its halves 4m − 2 (− 1 below a
  // power of two, whose lower neighbour is nearer) and 4m + 2.
  const Wide quarters[3] = {4 * Wide(m) - (m == (std::uint64_t(1) << 52) ? 1 : 2), 4 * Wide(m), 4 * Wide(m) + 2};
  Wide whole[3] = {}, rest[3] = {};
  int shift = 0;
  auto scale = [&] {
    if (k < 0 || k > 27) return false;
    shift = e - 2 + k;
    if (shift >= 0) return false;  // x ≥ 2^52·… : no such x below 10^16 has 17 digits before the point
    const int right = -shift;
    if (right >= 120) return false;
    for (int i = 0; i < 3; ++i) {
      const Wide v = quarters[i] * kFives[std::size_t(k)];
      whole[i] = v >> right;
      rest[i] = v & ((Wide(1) << right) - 1);
    }
    return true;
  };
  if (!scale()) return false;
  constexpr Wide kTop = Wide(100000000000000000ull);  // 10^17
  if (whole[1] >= kTop) {
    --k;
    if (!scale()) return false;
  }
  if (whole[1] < kTop / 10 || whole[1] >= kTop) return false;
  const bool even = (m & 1) == 0;
  // The whole numbers inside x's interval: first … last.
  const Wide first = rest[0] == 0 && even ? whole[0] : whole[0] + 1;
  const Wide last = rest[2] == 0 && !even ? whole[2] - 1 : whole[2];
  if (first > last) return false;
  // The widest step of which a multiple lies inside: the fewest digits.
  const auto lo = std::uint64_t(first), hi = std::uint64_t(last);
  const auto inside = [lo, hi](auto step) { return (lo + step - 1) / step * step <= hi; };
  std::uint64_t step = 1;
  if (inside(std::integral_constant<std::uint64_t, 10>())) {
    if (!inside(std::integral_constant<std::uint64_t, 100>())) {
      step = 10;
    } else if (!inside(std::integral_constant<std::uint64_t, 1000>())) {
      step = 100;
    } else {
      return false;  // fourteen digits or fewer
    }
  }
  std::uint64_t pick = step == 1 ? lo : step == 10 ? (lo + 9) / 10 * 10 : (lo + 99) / 100 * 100;
  if (pick + step <= hi) {
    // Several: the one nearest x, which is whole[1] + rest[1]/2^right.
    const int right = -shift;
    if (step == 1) {
      const Wide half = Wide(1) << (right - 1);
      if (rest[1] == half) return false;
      std::uint64_t nearest = std::uint64_t(whole[1]) + (rest[1] > half ? 1 : 0);
      if (nearest > hi) nearest = hi;
      digits = nearest < pick ? pick : nearest;
      exponent = -k;
      return true;
    }
    const Wide at = (Wide(whole[1]) << right) | rest[1];
    const Wide unit = Wide(step) << right;
    const Wide below = at / unit, past = at % unit;
    if (2 * past == unit) return false;
    std::uint64_t nearest = std::uint64_t(below + (2 * past > unit ? 1 : 0)) * step;
    if (nearest > hi) nearest = hi / step * step;
    if (nearest > pick) pick = nearest;
  }
  digits = pick;
  exponent = -k;
  return true;
}

// The shortest decimal that reads back as x, finite and not 0.
bool ShortestOfWorked(double x, TypedWhole& mantissa, int& exponent) {
  std::uint64_t digits = 0;
  if (ExactShortest(std::fabs(x), digits, exponent)) {
    mantissa = x < 0 ? -TypedWhole(digits) : TypedWhole(digits);
    return true;
  }
  return ShortestDecimalOf(x, mantissa, exponent);
}

}  // namespace

double TypedNumberSum::Of(double a, double b) {
  // A sum of nothing and a value is that value (never -0).
  if (a == 0) return b + 0.0;
  if (b == 0) return a + 0.0;
  // Eighths add up exactly in floating point there.
  if ((ExactlyTyped(a) && ExactlyTyped(b)) || !std::isfinite(a) || !std::isfinite(b)) return TypedAddition(a, b);
  TypedWhole ma = 0, mb = 0;
  int ea = 0, eb = 0;
  if (!ShortestOfWorked(a, ma, ea) || !ShortestOfWorked(b, mb, eb)) return TypedAddition(a, b);
  // At the smaller exponent: each mantissa of 17 digits at most, shifted by
  // up to 19 places still fits 128 bits.
  const int e = ea < eb ? ea : eb;
  const int shiftA = ea - e, shiftB = eb - e;
  if (shiftA > 19 || shiftB > 19) return TypedAddition(a, b);
  static constexpr auto kTens = [] {
    std::array<TypedWhole, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  const TypedWhole sum = ma * kTens[std::size_t(shiftA)] + mb * kTens[std::size_t(shiftB)];
  if (sum == 0) return 0.0;
  // The double nearest sum·10^e, as the sweep's decimals are rounded.
  const double out = NearestDouble(sum, e, std::numeric_limits<double>::quiet_NaN());
  return std::isnan(out) ? TypedAddition(a, b) : out;
}

namespace {

// A decimal of at most 17 digits typed apart, as key bits: its double, its
// mantissa and its exponent. (A longer one is worked each time.)
std::array<double, 3> DecimalKey(const TypedNumber& x) {
  return {x.value(), std::bit_cast<double>(x.mantissa()), double(x.exponent())};
}

double WorkedTypedInterpolation(double x1, double y1, double x2, double y2, const TypedNumber& x) {
  const auto a1 = ExactDecimal::ShortestOf(x1), b1 = ExactDecimal::ShortestOf(y1), a2 = ExactDecimal::ShortestOf(x2),
             b2 = ExactDecimal::ShortestOf(y2);
  if (!a1 || !b1 || !a2 || !b2 || *a1 == *a2) return TypedInterpolation(x1, y1, x2, y2, x.value());
  // y1 + (y2 − y1)·(x − x1)/(x2 − x1), one division at the end.
  const ExactRatio line = ExactRatio(*b1) + ExactRatio((*b2 - *b1) * (TypedExact(x) - *a1), *a2 - *a1);
  return line.value() + 0.0;
}

double WorkedTypedProduct(const TypedNumber& factor, double value) {
  const auto v = ExactDecimal::ShortestOf(value);
  if (!v) return factor.value() * value;
  return ExactRatio(TypedExact(factor) * *v).value() + 0.0;
}

}  // namespace

double TypedInterpolation(double x1, double y1, double x2, double y2, const TypedNumber& x) {
  if (!x.apart()) return TypedInterpolation(x1, y1, x2, y2, x.value());
  if (x.held()) return WorkedTypedInterpolation(x1, y1, x2, y2, x);
  // A sweep meets a typed index or strength on the same table lines pile
  // after pile: the exact lines met lately are kept.
  thread_local LatelyWorked<7> lines;
  const auto k = DecimalKey(x);
  return lines.get({x1, y1, x2, y2, k[0], k[1], k[2]}, [&] { return WorkedTypedInterpolation(x1, y1, x2, y2, x); });
}

double TypedCoefficientProduct(const TypedNumber& factor, double value) {
  if (!factor.apart()) return TypedCoefficientProduct(factor.value(), value);
  if (factor.held()) return WorkedTypedProduct(factor, value);
  thread_local LatelyWorked<4> products;
  const auto k = DecimalKey(factor);
  return products.get({value, k[0], k[1], k[2]}, [&] { return WorkedTypedProduct(factor, value); });
}

}  // namespace korvane
