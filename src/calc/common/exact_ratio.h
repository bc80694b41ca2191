#pragma once

// A fraction of whole numbers of any size, for a value worked in several
// stages from short decimals (a two-way interpolation) that must read as a
// hand works it: every stage exact, rounded once, at the end, to the double
// nearest the exact value. A third of a step times three is then the step,
// and a result that is exactly a half at the places shown is that half.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane {

// A whole number of any size, sign and magnitude (32-bit limbs, least first).
class ExactWhole {
 public:
  ExactWhole() = default;
  ExactWhole(std::int64_t v);  // NOLINT: a small whole number is one

  bool isZero() const { return limbs_.empty(); }
  bool negative() const { return negative_; }
  int bitLength() const;

  friend ExactWhole operator+(const ExactWhole& a, const ExactWhole& b);
  friend ExactWhole operator-(const ExactWhole& a, const ExactWhole& b);
  friend ExactWhole operator*(const ExactWhole& a, const ExactWhole& b);
  ExactWhole operator-() const;
  // The sign of a − b.
  friend int Compare(const ExactWhole& a, const ExactWhole& b);

  ExactWhole shiftedLeft(int bits) const;
  // |this| = q·|d| + r with 0 ≤ r < |d|, both non-negative; d not zero.
  void divideMagnitude(const ExactWhole& d, ExactWhole& q, ExactWhole& r) const;
  // The lowest 64 bits of the magnitude.
  std::uint64_t low64() const;
  bool testBit(int bit) const;

 private:
  using Limbs = std::vector<std::uint32_t>;
  static int CompareMagnitude(const Limbs& a, const Limbs& b);
  static Limbs AddMagnitude(const Limbs& a, const Limbs& b);
  static Limbs SubtractMagnitude(const Limbs& a, const Limbs& b);  // |a| ≥ |b|
  void trim();

  Limbs limbs_;
  bool negative_ = false;
};

// numerator / denominator, the denominator positive.
class ExactRatio {
 public:
  ExactRatio() : den_(1) {}
  ExactRatio(ExactWhole num, ExactWhole den);  // den not zero

  // The decimal written in text: [+-]digits[.digits][(e|E)[+-]digits]; none
  // for any other text (or an exponent beyond any double's).
  static std::optional<ExactRatio> OfDecimal(std::string_view text);
  // The shortest decimal that reads back as x (what was typed, for a text of
  // up to 17 significant digits); none for an infinity or a NaN.
  static std::optional<ExactRatio> OfDouble(double x);

  friend ExactRatio operator+(const ExactRatio& a, const ExactRatio& b);
  friend ExactRatio operator-(const ExactRatio& a, const ExactRatio& b);
  friend ExactRatio operator*(const ExactRatio& a, const ExactRatio& b);
  // b not zero.
  friend ExactRatio operator/(const ExactRatio& a, const ExactRatio& b);

  bool isZero() const { return num_.isZero(); }
  // The double nearest the exact value, halves to even; an infinity beyond
  // the largest double.
  double nearest() const;

 private:
  ExactWhole num_, den_;
};

}  // namespace korvane
