/*
 * Does decimal arithmetic on limbs of nine digits with a power of ten beside them, and rounds to a
 * double just once, at the end. Text and doubles enter through Parse, ShortestOf and ExactlyOf;
 * sums and products work on the bare limbs through the small helpers and then pass through trim(),
 * which brings the result back to its one normal form. Compare, digits and leadingPower rely on
 * that form. ExactRatio keeps a fraction unreduced with its denominator's sign moved to the
 * numerator, so comparing is cross-multiplying. Its nearest() estimates in long double and
 * corrects the estimate exactly, and value() may then move one double over.
 */
#include "calc/common/exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace korvane {
namespace {

using Limbs = std::vector<std::uint32_t>;
__extension__ typedef unsigned __int128 ExactMagnitude;
// Two limbs multiplied stay below 10^18 and so fit 64 bits, and a shift by nine decimal places is
// a whole limb.
constexpr std::uint32_t kBase = 1000000000;
// Indexed by the power. It ends at 10^8 because nine places are already a limb, so an index must
// stay below 9.
constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
// An exponent beyond this is no typed number's: such texts are refused
// rather than grown into millions of digits.
constexpr int kExponentLimit = 100000;

// Drops zero limbs at the top. CompareMagnitudes decides by size first, so a zero left there would
// make a number look larger than it is; zero itself is the empty vector.
void Trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

void MulSmall(Limbs& a, std::uint32_t f) {
  // f may exceed the base (ExactlyOf passes 5^13 = 1220703125), so the carry left at the end can
  // fill two limbs, hence the loop below rather than a single push.
  std::uint64_t carry = 0;
  for (auto& limb : a) {
    const std::uint64_t cur = std::uint64_t(limb) * f + carry;
    limb = std::uint32_t(cur % kBase);
    carry = cur / kBase;
  }
  while (carry) {
    a.push_back(std::uint32_t(carry % kBase));
    carry /= kBase;
  }
}

// a · 10^k, k ≥ 0.
void ShiftUp(Limbs& a, int k) {
  // Zero must stay empty: inserted limbs would turn it into a non-empty row of zeros.
  if (a.empty() || k == 0) return;
  a.insert(a.begin(), std::size_t(k / 9), 0u);
  if (k % 9) MulSmall(a, kPow10[k % 9]);
}

// Both must be free of zero limbs at the top, since the longer one is taken as the larger. Limbs
// are then met from the most significant down.
int CompareMagnitudes(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs AddMagnitudes(const Limbs& a, const Limbs& b) {
  // One limb more than the longer operand takes the last carry, which is at most 1; Trim removes
  // it when unused.
  Limbs out(std::max(a.size(), b.size()) + 1, 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint64_t cur = carry;
    if (i < a.size()) cur += a[i];
    if (i < b.size()) cur += b[i];
    out[i] = std::uint32_t(cur % kBase);
    carry = std::uint32_t(cur / kBase);
  }
  Trim(out);
  return out;
}

// a − b, a ≥ b.
Limbs SubtractMagnitudes(const Limbs& a, const Limbs& b) {
  // With a ≥ b no borrow is left after the top limb. With a < b the result would be wrong without
  // any sign of it, so operator+ compares first.
  Limbs out(a);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::int64_t cur = std::int64_t(out[i]) - borrow - (i < b.size() ? std::int64_t(b[i]) : 0);
    borrow = cur < 0;
    if (cur < 0) cur += kBase;
    out[i] = std::uint32_t(cur);
  }
  Trim(out);
  return out;
}

Limbs MultiplyMagnitudes(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<std::uint64_t> acc(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // At most (10^9 − 1)² + 2·(10^9 − 1) = 10^18 − 1, so the sum fits 64 bits and the carry
      // stays below the base.
      const std::uint64_t cur = acc[i + j] + std::uint64_t(a[i]) * b[j] + carry;
      acc[i + j] = cur % kBase;
      carry = cur / kBase;
    }
    for (std::size_t k = i + b.size(); carry; ++k) {
      const std::uint64_t cur = acc[k] + carry;
      acc[k] = cur % kBase;
      carry = cur / kBase;
    }
  }
  Limbs out(acc.begin(), acc.end());
  Trim(out);
  return out;
}

// Gives 1 for a limb of 0. The test n < 9 comes first and keeps the index inside kPow10.
int DigitsOf(std::uint32_t limb) {
  int n = 1;
  while (n < 9 && limb >= kPow10[n]) ++n;
  return n;
}

// The magnitude in long double and the power of ten it is to be scaled by.
long double Approximate(const Limbs& a, int& scale) {
  long double v = 0;
  // Three limbs hold at least 19 digits when there are that many, enough for an estimate. The
  // limbs left out count nine powers of ten apiece in `scale`.
  const std::size_t top = std::min<std::size_t>(a.size(), 3);
  for (std::size_t i = 0; i < top; ++i) v = v * kBase + a[a.size() - 1 - i];
  scale = int(9 * (a.size() - top));
  return v;
}

}  // namespace

ExactDecimal::ExactDecimal(long long whole) {
  negative_ = whole < 0;
  // Negated as unsigned: the smallest long long has no positive counterpart, and negating it as
  // signed would overflow.
  unsigned long long m = negative_ ? 0ull - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
  while (m) {
    limbs_.push_back(std::uint32_t(m % kBase));
    m /= kBase;
  }
  trim();
}

ExactDecimal ExactDecimal::Of(ExactWhole mantissa, int exponent) {
  ExactDecimal d;
  d.negative_ = mantissa < 0;
  ExactMagnitude m = d.negative_ ? -static_cast<ExactMagnitude>(mantissa) : static_cast<ExactMagnitude>(mantissa);
  while (m) {
    d.limbs_.push_back(std::uint32_t(m % kBase));
    m /= kBase;
  }
  d.exponent_ = exponent;
  d.trim();
  return d;
}

// Brings the number to its normal form; to be called after limbs_ or exponent_ is changed by hand.
// 1500000000000 is the limbs {0, 1500}: the zero limb goes and gives exponent 9, then 1500 is
// divided by 100, leaving 15 with exponent 11. Zero loses its exponent and its sign.
void ExactDecimal::trim() {
  Trim(limbs_);
  if (limbs_.empty()) {
    exponent_ = 0;
    negative_ = false;
    return;
  }
  // Trailing zeros go into the exponent: one form for each value.
  std::size_t zeroLimbs = 0;
  while (limbs_[zeroLimbs] == 0) ++zeroLimbs;
  if (zeroLimbs) {
    limbs_.erase(limbs_.begin(), limbs_.begin() + std::ptrdiff_t(zeroLimbs));
    exponent_ += int(9 * zeroLimbs);
  }
  // The lowest limb is now non-zero and below 10^9, so it can end in at most eight zeros.
  int k = 0;
  while (k < 8 && limbs_[0] % kPow10[k + 1] == 0) ++k;
  if (k) {
    // Divide by 10^k, limb by limb from the top.
    const std::uint32_t d = kPow10[k];
    std::uint64_t rest = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t cur = rest * kBase + limbs_[i];
      limbs_[i] = std::uint32_t(cur / d);
      rest = cur % d;
    }
    // The division can empty the top limb: {…, 3} divided by 10 leaves 0 there.
    Trim(limbs_);
    exponent_ += k;
  }
}

std::optional<ExactDecimal> ExactDecimal::Parse(QStringView text, QChar point) {
  std::string s;
  s.reserve(std::size_t(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Both kinds of point become '.', so a text with one of each holds two points and is refused
    // by the Parse below.
    if (u == point.unicode()) {
      s.push_back('.');
    } else if (u < 128) {
      s.push_back(char(u));
    } else {
      return std::nullopt;
    }
  }
  return Parse(s.data(), s.data() + s.size());
}

std::optional<ExactDecimal> ExactDecimal::Parse(const char* first, const char* last) {
  ExactDecimal d;
  const char* p = first;
  if (p != last && (*p == '-' || *p == '+')) d.negative_ = *p++ == '-';
  // The digits read in nines, most significant first.
  std::string digits;
  bool point = false, any = false;
  int fraction = 0;
  for (; p != last; ++p) {
    if (*p == '.' && !point) {
      point = true;
    } else if (*p >= '0' && *p <= '9') {
      any = true;
      // Leading zeros are not stored, but those after the point still count as places: "0.0050"
      // gives the digits 50 and four places, 50·10^-4, which trim() makes 5·10^-3.
      if (digits.empty() && *p == '0') {
        if (point) ++fraction;
        continue;
      }
      digits.push_back(*p);
      if (point) ++fraction;
    } else {
      break;
    }
  }
  // Refuses an empty text, a lone sign and a lone point.
  if (!any) return std::nullopt;
  long long exponent = -static_cast<long long>(fraction);
  if (p != last) {
    if (*p != 'e' && *p != 'E') return std::nullopt;
    ++p;
    // from_chars reads a minus but no plus, and to_chars writes exponents such as "1e+20", which
    // ShortestOf hands back here.
    if (p != last && *p == '+') ++p;
    int e = 0;
    const auto r = std::from_chars(p, last, e);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    exponent += e;
  }
  // Comes before the limit, so a zero with a huge exponent still reads as zero, and "-0" has no
  // sign.
  if (digits.empty()) return ExactDecimal();
  // The exponent has already been lowered by the digits after the point, so the lower bound is
  // 40000 wider: a text with e-100000 and 40000 places still passes.
  if (exponent < -kExponentLimit - 40000 || exponent > kExponentLimit) return std::nullopt;
  const std::size_t n = digits.size();
  d.limbs_.reserve(n / 9 + 1);
  // Cut in nines from the right end, so the short group is the top limb: 12345678901 gives
  // {345678901, 12}.
  for (std::size_t end = n; end > 0;) {
    const std::size_t start = end >= 9 ? end - 9 : 0;
    std::uint32_t limb = 0;
    for (std::size_t i = start; i < end; ++i) limb = limb * 10 + std::uint32_t(digits[i] - '0');
    d.limbs_.push_back(limb);
    end = start;
  }
  d.exponent_ = int(exponent);
  d.trim();
  return d;
}

std::optional<ExactDecimal> ExactDecimal::ShortestOf(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  if (r.ec != std::errc()) return std::nullopt;
  return Parse(buf, r.ptr);
}

std::optional<ExactDecimal> ExactDecimal::ExactlyOf(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  if (x == 0) return ExactDecimal();
  int e = 0;
  const double f = std::frexp(std::fabs(x), &e);
  // x = m · 2^(e − 53), m a whole number.
  const auto m = static_cast<long long>(std::ldexp(f, 53));
  // The constructor may already have moved trailing zeros of m into exponent_, which is why k is
  // added to it below and not assigned. For 0.75, m is 0.75·2^53 and k is -53; times 5^53 and
  // 10^-53 that is 75·10^-2.
  ExactDecimal d(m);
  int k = e - 53;
  if (k > 0) {
    for (; k >= 29; k -= 29) MulSmall(d.limbs_, 1u << 29);
    if (k) MulSmall(d.limbs_, 1u << k);
  } else if (k < 0) {
    // 2^-k = 10^-k / 5^-k: times 5^-k, exponent −k.
    d.exponent_ += k;
    // The largest power of five that fits 32 bits; the rest, 5^12 at most, follows in one more
    // step.
    for (k = -k; k >= 13; k -= 13) MulSmall(d.limbs_, 1220703125u);  // 5^13
    std::uint32_t five = 1;
    for (; k > 0; --k) five *= 5;
    MulSmall(d.limbs_, five);
  }
  d.negative_ = x < 0;
  d.trim();
  return d;
}

int ExactDecimal::digits() const {
  if (limbs_.empty()) return 0;
  return int(9 * (limbs_.size() - 1)) + DigitsOf(limbs_.back());
}

int ExactDecimal::leadingPower() const { return limbs_.empty() ? 0 : digits() - 1 + exponent_; }

bool ExactDecimal::fits(int maxDigits, ExactWhole& mantissa, int& exponent) const {
  // 38 digits is the most a signed 128-bit number holds in full. When this returns false the two
  // outputs are left untouched.
  if (digits() > maxDigits || maxDigits > 38) return false;
  ExactMagnitude m = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) m = m * kBase + limbs_[i];
  mantissa = negative_ ? -static_cast<ExactWhole>(m) : static_cast<ExactWhole>(m);
  exponent = exponent_;
  return true;
}

double ExactDecimal::nearest() const {
  if (limbs_.empty()) return 0;
  // The C library reads a decimal of any length to its nearest double.
  std::string s;
  if (negative_) s.push_back('-');
  s += std::to_string(limbs_.back());
  for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
    std::string part = std::to_string(limbs_[i]);
    // Lower limbs need their leading zeros: {5, 12} is 12000000005, not 125. No point is written,
    // so strtod's result does not hang on the locale.
    s.append(9 - part.size(), '0');
    s += part;
  }
  s += 'e';
  s += std::to_string(exponent_);
  return std::strtod(s.c_str(), nullptr);
}

std::string ExactDecimal::significand() const {
  if (limbs_.empty()) return "0";
  std::string s = std::to_string(limbs_.back());
  for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs_[i]);
    s.append(9 - part.size(), '0');
    s += part;
  }
  return s;
}

ExactDecimal ExactDecimal::operator-() const {
  ExactDecimal d = *this;
  // Zero keeps no sign.
  if (!d.limbs_.empty()) d.negative_ = !d.negative_;
  return d;
}

namespace {
// a and b as magnitudes at one exponent, the smaller of theirs.
void Align(const Limbs& la, int ea, const Limbs& lb, int eb, Limbs& outA, Limbs& outB) {
  outA = la;
  outB = lb;
  if (ea > eb) ShiftUp(outA, ea - eb);
  if (eb > ea) ShiftUp(outB, eb - ea);
}
}  // namespace

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
  // Zero has exponent 0, and aligning to it would write out all the zeros of a number such as
  // 1e5000.
  if (a.limbs_.empty()) return b;
  if (b.limbs_.empty()) return a;
  Limbs x, y;
  Align(a.limbs_, a.exponent_, b.limbs_, b.exponent_, x, y);
  ExactDecimal out;
  out.exponent_ = std::min(a.exponent_, b.exponent_);
  if (a.negative_ == b.negative_) {
    out.limbs_ = AddMagnitudes(x, y);
    out.negative_ = a.negative_;
  } else {
    const int c = CompareMagnitudes(x, y);
    if (c == 0) return ExactDecimal();
    out.limbs_ = c > 0 ? SubtractMagnitudes(x, y) : SubtractMagnitudes(y, x);
    out.negative_ = c > 0 ? a.negative_ : b.negative_;
  }
  out.trim();
  return out;
}

// A product with zero comes out with no limbs, and trim() then clears its exponent and sign.
ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal out;
  out.limbs_ = MultiplyMagnitudes(a.limbs_, b.limbs_);
  out.exponent_ = a.exponent_ + b.exponent_;
  out.negative_ = a.negative_ != b.negative_;
  out.trim();
  return out;
}

int Compare(const ExactDecimal& a, const ExactDecimal& b) {
  // Signs first: leadingPower() is 0 for zero as well as for 1 to 9, so zero must be settled
  // before powers are compared. With equal powers the shift in Align is bounded by the digits
  // held, however large the exponents are.
  const int sa = a.sign(), sb = b.sign();
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  // Leading powers of ten decide most pairs without aligning.
  const int pa = a.leadingPower(), pb = b.leadingPower();
  int magnitude = 0;
  if (pa != pb) {
    magnitude = pa < pb ? -1 : 1;
  } else {
    Limbs x, y;
    Align(a.limbs_, a.exponent_, b.limbs_, b.exponent_, x, y);
    magnitude = CompareMagnitudes(x, y);
  }
  return sa > 0 ? magnitude : -magnitude;
}

// Keeps the denominator from being negative; Compare and the candidate test in nearest() multiply
// by it and would otherwise turn their order round.
ExactRatio::ExactRatio(ExactDecimal num, ExactDecimal den) : num_(std::move(num)), den_(std::move(den)) {
  if (den_.sign() < 0) {
    num_ = -num_;
    den_ = -den_;
  }
}

ExactRatio operator+(const ExactRatio& a, const ExactRatio& b) {
  // Nothing is ever reduced, so keeping a shared denominator stops sums from growing with each
  // term.
  if (Compare(a.den_, b.den_) == 0) return ExactRatio(a.num_ + b.num_, a.den_);
  return ExactRatio(a.num_ * b.den_ + b.num_ * a.den_, a.den_ * b.den_);
}

ExactRatio operator-(const ExactRatio& a, const ExactRatio& b) { return a + ExactRatio(-b.num_, b.den_); }

ExactRatio operator*(const ExactRatio& a, const ExactRatio& b) { return ExactRatio(a.num_ * b.num_, a.den_ * b.den_); }

// Dividing by zero raises nothing here: the denominator becomes zero and nearest() and value()
// give NaN. A negative divisor is put right by the constructor.
ExactRatio operator/(const ExactRatio& a, const ExactRatio& b) { return ExactRatio(a.num_ * b.den_, a.den_ * b.num_); }

int Compare(const ExactRatio& a, const ExactRatio& b) {
  // Denominators are positive.
  return Compare(a.num_ * b.den_, b.num_ * a.den_);
}

double ExactRatio::nearest() const {
  if (num_.sign() == 0 || den_.sign() == 0) return den_.sign() == 0 ? std::numeric_limits<double>::quiet_NaN() : 0.0;
  int sn = 0, sd = 0;
  const long double n = Approximate(num_.limbs_, sn), d = Approximate(den_.limbs_, sd);
  const int scale = sn + num_.exponent_ - sd - den_.exponent_;
  // n / d lies between about 10^-27 and 10^27, so a scale this far out is certain to leave a
  // double's range. It also keeps the power below within bounds.
  if (scale > 4000 || scale < -4000) return scale > 0 ? (sign() * HUGE_VAL) : 0.0 * sign();
  const long double approx = n / d * std::pow(10.0L, static_cast<long double>(scale));
  double c = static_cast<double>(num_.negative_ ? -approx : approx);
  if (!std::isfinite(c)) return c;
  // The exact sign of candidate − value: c·den − num.
  const auto side = [&](double candidate) {
    return Compare(*ExactDecimal::ExactlyOf(candidate) * den_, num_);
  };
  int s = side(c);
  if (s == 0) return c;
  // Walk to the two doubles around the value (a step or two at most).
  double lo = c, hi = c;
  // A candidate below the value becomes lo, and hi steps up until it reaches or passes the value
  // with lo trailing one double behind; the other branch mirrors this. Afterwards the two are
  // neighbours with the value strictly between them.
  if (s < 0) {
    for (hi = std::nextafter(c, HUGE_VAL); std::isfinite(hi) && side(hi) < 0; hi = std::nextafter(hi, HUGE_VAL)) lo = hi;
    if (!std::isfinite(hi)) return lo;
    if (side(hi) == 0) return hi;
  } else {
    for (lo = std::nextafter(c, -HUGE_VAL); std::isfinite(lo) && side(lo) > 0; lo = std::nextafter(lo, -HUGE_VAL)) hi = lo;
    if (!std::isfinite(lo)) return hi;
    if (side(lo) == 0) return lo;
  }
  // Nearer of the two: 2·value against lo + hi, on the exact values.
  const ExactDecimal mid = *ExactDecimal::ExactlyOf(lo) + *ExactDecimal::ExactlyOf(hi);
  const int t = Compare(num_ * ExactDecimal(2), mid * den_);
  if (t < 0) return lo;
  if (t > 0) return hi;
  // A tie: the even one.
  std::int64_t bits = 0;
  // Neighbouring doubles differ by one in their bit pattern, so when lo is odd, hi is the even
  // one.
  std::memcpy(&bits, &lo, sizeof bits);
  return (bits & 1) ? hi : lo;
}

double ExactRatio::value() const {
  const double d0 = nearest();
  // Leaves out NaN, infinity and zero, so ShortestOf below has a decimal to give.
  if (!std::isfinite(d0) || d0 == 0) return d0;
  const auto s0 = ExactDecimal::ShortestOf(d0);
  const ExactRatio written(*s0);
  const int t = Compare(written, *this);
  if (t == 0) return d0;
  // The places up to the twelfth at which halves lie apart by more than the
  // double's own step.
  int places = 12;
  while (places > 0 && std::fabs(d0) * 2 * std::pow(10.0, places) >= 0x1p52) --places;
  if (std::fabs(d0) * 2 * std::pow(10.0, places) >= 0x1p52) return d0;
  // Halves at `places`: multiples of 5·10^-(places + 1). The one nearest the
  // written decimal, and those either side, lie across it from the exact
  // value or not.
  const double k0 = std::nearbyint(d0 * 2 * std::pow(10.0, places));
  // Halves at fewer places are also multiples of this step, so one grid covers them. For
  // 1.15124999999999994, d0 is written 1.15125 and k0 is 2302500000000, whose half is 1.15125
  // itself: on the written decimal and above the value, so the next double down is returned.
  for (double k = k0 - 1; k <= k0 + 1; ++k) {
    const ExactRatio half(ExactDecimal::Of(static_cast<ExactWhole>(k) * 5, -(places + 1)));
    const int toWritten = Compare(half, written), toValue = Compare(half, *this);
    // The product is zero or negative when the half lies on the written decimal or between it and
    // the exact value. A half equal to the exact value does not count.
    if (toValue != 0 && toWritten * toValue <= 0) return std::nextafter(d0, t > 0 ? -HUGE_VAL : HUGE_VAL);
  }
  return d0;
}

}  // namespace korvane
