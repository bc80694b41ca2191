/*
 * Does exact arithmetic on integers of any length and on fractions built from them, and turns a
 * fraction into a double with a single rounding. Text or a double becomes digits over a power of
 * ten, the operators combine fractions by cross-multiplying, and the last step divides numerator
 * by denominator bit by bit and rounds the quotient. Integers are kept trimmed, with no zero limb
 * on top and zero as an empty, non-negative value; comparison, bit length and the zero test rely
 * on that. Fractions are not reduced, so their parts can grow with each operation.
 */
#include "calc/common/exact_ratio.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

namespace korvane {

namespace {

// Exponents past these read as no double at all: the work stays small.
constexpr int kExponentLimit = 1000;

// k must not be negative; 0 gives 1. The power left after the factors of 10^9 is at most 10^8: k =
// 20 gives 10^9 · 10^9 · 100.
ExactWhole PowerOfTen(int k) {
  ExactWhole p(1);
  const ExactWhole billion(1000000000);
  for (; k >= 9; k -= 9) p = p * billion;
  std::int64_t rest = 1;
  for (; k > 0; --k) rest *= 10;
  return p * ExactWhole(rest);
}

}  // namespace

ExactWhole::ExactWhole(std::int64_t v) {
  negative_ = v < 0;
  // The magnitude of the most negative value, without overflow.
  std::uint64_t m = negative_ ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  while (m != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(m));
    m >>= 32;
  }
}

// Restores the stored form after a step that may leave zero limbs on top or a sign on zero, as 5 −
// 5 would.
void ExactWhole::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  if (limbs_.empty()) negative_ = false;
}

int ExactWhole::bitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(limbs_.size() - 1) * 32 + (32 - std::countl_zero(limbs_.back()));
}

int ExactWhole::CompareMagnitude(const Limbs& a, const Limbs& b) {
  // Both sides are trimmed, so more limbs means a larger magnitude.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

ExactWhole::Limbs ExactWhole::AddMagnitude(const Limbs& a, const Limbs& b) {
  const Limbs& longer = a.size() >= b.size() ? a : b;
  const Limbs& shorter = a.size() >= b.size() ? b : a;
  // The extra top limb takes the last carry and may stay zero, so the caller trims.
  Limbs sum(longer.size() + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    carry += std::uint64_t(longer[i]) + (i < shorter.size() ? shorter[i] : 0);
    sum[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  sum[longer.size()] = static_cast<std::uint32_t>(carry);
  return sum;
}

ExactWhole::Limbs ExactWhole::SubtractMagnitude(const Limbs& a, const Limbs& b) {
  Limbs difference(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // d is at least −2^32 (0 less a full limb less a borrow), so adding 2^32 once brings it back
    // into a limb's range.
    std::int64_t d = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = d < 0;
    if (d < 0) d += std::int64_t(1) << 32;
    difference[i] = static_cast<std::uint32_t>(d);
  }
  return difference;
}

ExactWhole operator+(const ExactWhole& a, const ExactWhole& b) {
  ExactWhole r;
  // Equal signs add magnitudes; otherwise the smaller is taken from the larger, whose sign wins: 3
  // + (−5) subtracts 3 from 5 and is negative.
  if (a.negative_ == b.negative_) {
    r.limbs_ = ExactWhole::AddMagnitude(a.limbs_, b.limbs_);
    r.negative_ = a.negative_;
  } else if (ExactWhole::CompareMagnitude(a.limbs_, b.limbs_) >= 0) {
    r.limbs_ = ExactWhole::SubtractMagnitude(a.limbs_, b.limbs_);
    r.negative_ = a.negative_;
  } else {
    r.limbs_ = ExactWhole::SubtractMagnitude(b.limbs_, a.limbs_);
    r.negative_ = b.negative_;
  }
  r.trim();
  return r;
}

ExactWhole ExactWhole::operator-() const {
  ExactWhole r = *this;
  if (!r.limbs_.empty()) r.negative_ = !r.negative_;
  return r;
}

ExactWhole operator-(const ExactWhole& a, const ExactWhole& b) { return a + (-b); }

ExactWhole operator*(const ExactWhole& a, const ExactWhole& b) {
  ExactWhole r;
  if (a.isZero() || b.isZero()) return r;
  r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // A full product plus a full limb plus a full carry is exactly 2^64 − 1, so this sum cannot
      // overflow.
      carry += std::uint64_t(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j];
      r.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Earlier rows reached no further than the limb below this one, so it is assigned, not added
    // to.
    r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  r.negative_ = a.negative_ != b.negative_;
  r.trim();
  return r;
}

int Compare(const ExactWhole& a, const ExactWhole& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
  const int m = ExactWhole::CompareMagnitude(a.limbs_, b.limbs_);
  return a.negative_ ? -m : m;
}

ExactWhole ExactWhole::shiftedLeft(int bits) const {
  ExactWhole r;
  if (isZero()) return r;
  const int limbs = bits / 32, rest = bits % 32;
  // A shift of 40 moves one limb and 8 bits; the extra limb takes the bits pushed out of the top
  // one. bits must not be negative.
  r.limbs_.assign(limbs_.size() + limbs + 1, 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t v = std::uint64_t(limbs_[i]) << rest;
    r.limbs_[i + limbs] |= static_cast<std::uint32_t>(v);
    r.limbs_[i + limbs + 1] |= static_cast<std::uint32_t>(v >> 32);
  }
  r.negative_ = negative_;
  r.trim();
  return r;
}

bool ExactWhole::testBit(int bit) const {
  const std::size_t limb = static_cast<std::size_t>(bit / 32);
  return limb < limbs_.size() && ((limbs_[limb] >> (bit % 32)) & 1u) != 0;
}

std::uint64_t ExactWhole::low64() const {
  std::uint64_t v = 0;
  if (!limbs_.empty()) v = limbs_[0];
  if (limbs_.size() > 1) v |= std::uint64_t(limbs_[1]) << 32;
  return v;
}

// Brings the dividend's bits down into r from the top and sets a quotient bit wherever the divisor
// fits: 7 / 2 ends with q = 3, r = 1. q and r are cleared before the dividend is read, so neither
// may be this object.
void ExactWhole::divideMagnitude(const ExactWhole& d, ExactWhole& q, ExactWhole& r) const {
  // Long division a bit at a time: the values here are a few hundred bits.
  ExactWhole divisor = d;
  divisor.negative_ = false;
  q = ExactWhole();
  r = ExactWhole();
  const int bits = bitLength();
  q.limbs_.assign(limbs_.size(), 0);
  for (int bit = bits - 1; bit >= 0; --bit) {
    r = r.shiftedLeft(1);
    if (testBit(bit)) {
      if (r.limbs_.empty()) r.limbs_.push_back(0);
      r.limbs_[0] |= 1u;
    }
    // r was below the divisor before the shift, so it is now below twice the divisor and one
    // subtraction is enough.
    if (CompareMagnitude(r.limbs_, divisor.limbs_) >= 0) {
      r.limbs_ = SubtractMagnitude(r.limbs_, divisor.limbs_);
      r.trim();
      q.limbs_[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32);
    }
  }
  q.trim();
}

// The sign moves to the numerator, which lets nearest() read it there alone.
ExactRatio::ExactRatio(ExactWhole num, ExactWhole den) : num_(std::move(num)), den_(std::move(den)) {
  if (den_.negative()) {
    num_ = -num_;
    den_ = -den_;
  }
}

// Gathers all digits as one integer and counts those after the point in the exponent: "-1.25e1"
// gives digits 125 and exponent −2 + 1 = −1, so −125/10.
std::optional<ExactRatio> ExactRatio::OfDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  ExactWhole digits;
  const ExactWhole ten(10);
  int exponent = 0, count = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * ten + ExactWhole(c - '0');
      ++count;
      if (point) --exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool down = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) down = text[i++] == '-';
    int written = 0, places = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
      // Further digits are skipped once the value passes 10000, so it never exceeds 100009 and
      // cannot overflow an int.
      if (written <= 10 * kExponentLimit) written = written * 10 + (text[i] - '0');
    }
    if (places == 0) return std::nullopt;
    exponent += down ? -written : written;
  }
  // Leftover text is refused too. The lower limit is relaxed by the digit count because digits
  // after the point lower the exponent.
  if (i != text.size() || exponent > kExponentLimit || exponent < -kExponentLimit - count) return std::nullopt;
  if (negative) digits = -digits;
  if (exponent >= 0) return ExactRatio(digits * PowerOfTen(exponent), ExactWhole(1));
  return ExactRatio(digits, PowerOfTen(-exponent));
}

std::optional<ExactRatio> ExactRatio::OfDouble(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  char text[64];
  // The shortest form takes at most 24 characters, so the buffer suffices. 0.1 thus becomes 1/10,
  // not its binary neighbour.
  const auto written = std::to_chars(text, text + sizeof text, x);
  return OfDecimal(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

ExactRatio operator+(const ExactRatio& a, const ExactRatio& b) {
  return ExactRatio(a.num_ * b.den_ + b.num_ * a.den_, a.den_ * b.den_);
}

ExactRatio operator-(const ExactRatio& a, const ExactRatio& b) {
  return ExactRatio(a.num_ * b.den_ - b.num_ * a.den_, a.den_ * b.den_);
}

ExactRatio operator*(const ExactRatio& a, const ExactRatio& b) {
  return ExactRatio(a.num_ * b.num_, a.den_ * b.den_);
}

// A negative b gives a negative denominator, which the constructor turns round: (1/2) / (−3/4) is
// 4/−6, kept as −4/6.
ExactRatio operator/(const ExactRatio& a, const ExactRatio& b) {
  return ExactRatio(a.num_ * b.den_, a.den_ * b.num_);
}

double ExactRatio::nearest() const {
  if (num_.isZero()) return 0.0;
  const double sign = num_.negative() ? -1.0 : 1.0;
  // A quotient of 56 or 57 bits, then its leading 53 (fewer below the
  // normal range), rounded half to even on the bits dropped and the rest.
  const int s = 56 - (num_.bitLength() - den_.bitLength());
  ExactWhole q, r;
  // For 1/3, s = 56 − (1 − 2) = 57 and q = 2^57 / 3 has 56 bits, so lead = −2 and 3 bits are
  // dropped. A negative s scales the denominator instead, so no bit of the numerator is lost.
  if (s >= 0) {
    num_.shiftedLeft(s).divideMagnitude(den_, q, r);
  } else {
    num_.divideMagnitude(den_.shiftedLeft(-s), q, r);
  }
  const int length = q.bitLength();
  const int lead = length - 1 - s;  // the leading bit's power of two
  if (lead > 1023) return sign * HUGE_VAL;
  int keep = 53;
  // Below 2^−1022 each further power of two costs a bit: lead −1074 keeps 1. At −1075 none is
  // kept, yet rounding may still give the smallest double; lower still, the value is under half of
  // that.
  if (lead < -1022) keep -= -1022 - lead;
  if (keep < 0) return sign * 0.0;
  const int drop = length - keep;
  const std::uint64_t bits = q.low64();
  std::uint64_t mantissa = bits >> drop;
  // At least 3 bits are dropped (length is 56 or more, keep at most 53), so the shift by drop − 1
  // is valid.
  const bool half = ((bits >> (drop - 1)) & 1u) != 0;
  const bool rest = (bits & ((std::uint64_t(1) << (drop - 1)) - 1)) != 0 || !r.isZero();
  // Rounding up may reach 2^53, which a double still holds exactly; ldexp then only scales, or
  // overflows to infinity at the top of the range.
  if (half && (rest || (mantissa & 1u) != 0)) ++mantissa;
  return sign * std::ldexp(static_cast<double>(mantissa), drop - s);
}

}  // namespace korvane
