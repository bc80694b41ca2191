#pragma once

// Decimals of any length, and ratios of them, worked exactly. Typed numbers
// longer than a double holds take this way, and so do values worked in
// several stages from typed and table decimals: every digit counts, however
// many were typed, and a result is rounded once, at the end.

#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

__extension__ typedef __int128 ExactWhole;

class ExactDecimal {
 public:
  ExactDecimal() = default;
  // A whole number.
  ExactDecimal(long long whole);  // NOLINT: a whole number is a decimal

  // The decimal written in `text`: an optional sign, digits with at most one
  // point ("." or `point`), an optional exponent ("e-3"). nullopt for any
  // other text.
  static std::optional<ExactDecimal> Parse(QStringView text, QChar point = u'.');
  static std::optional<ExactDecimal> Parse(const char* first, const char* last);
  // The shortest decimal that reads back as x; nullopt where x is not finite.
  static std::optional<ExactDecimal> ShortestOf(double x);
  // x's own value, every binary digit of it.
  static std::optional<ExactDecimal> ExactlyOf(double x);
  // mantissa · 10^exponent.
  static ExactDecimal Of(ExactWhole mantissa, int exponent);

  int sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }
  // Significant digits (trailing zeros not counted).
  int digits() const;
  // The power of ten of the leading digit (0.5 → -1, 1000 → 3); 0 for zero.
  int leadingPower() const;
  int exponent() const { return exponent_; }
  // Whether it fits mantissa · 10^exponent with |mantissa| below 10^digits.
  bool fits(int digits, ExactWhole& mantissa, int& exponent) const;
  // The double nearest it.
  double nearest() const;
  // The digits of |value| · 10^-exponent(), no sign, no leading zero ("0" for zero).
  std::string significand() const;

  ExactDecimal operator-() const;
  friend ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
  friend ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + -b; }
  friend ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b);
  friend int Compare(const ExactDecimal& a, const ExactDecimal& b);
  friend bool operator==(const ExactDecimal& a, const ExactDecimal& b) { return Compare(a, b) == 0; }

 private:
  friend class ExactRatio;
  // |value| = limbs (base 10^9, least significant first) · 10^exponent.
  std::vector<std::uint32_t> limbs_;
  int exponent_ = 0;
  bool negative_ = false;
  void trim();
};

// num/den, den ≠ 0.
class ExactRatio {
 public:
  ExactRatio() = default;
  ExactRatio(ExactDecimal value) : num_(std::move(value)), den_(1) {}  // NOLINT
  ExactRatio(ExactDecimal num, ExactDecimal den);
  // The shortest decimal that reads back as x; none for an infinity or a NaN.
  static std::optional<ExactRatio> OfDouble(double x) {
    auto d = ExactDecimal::ShortestOf(x);
    if (!d) return std::nullopt;
    return ExactRatio(std::move(*d));
  }

  int sign() const { return num_.sign() * den_.sign(); }
  friend ExactRatio operator+(const ExactRatio& a, const ExactRatio& b);
  friend ExactRatio operator-(const ExactRatio& a, const ExactRatio& b);
  friend ExactRatio operator*(const ExactRatio& a, const ExactRatio& b);
  friend ExactRatio operator/(const ExactRatio& a, const ExactRatio& b);
  friend int Compare(const ExactRatio& a, const ExactRatio& b);

  // The double that stands for it: the nearest, unless that double's
  // shortest decimal lies across a short decimal from the exact value (a
  // half at some place up to the twelfth, where a text of it rounds); then
  // its neighbour on the exact value's side, whose shortest decimal rounds
  // as the exact value does at every place shown. 1.15124999999999994
  // gives a double written 1.1512499999999999, never one written 1.15125.
  double value() const;
  // The double nearest it.
  double nearest() const;

 private:
  ExactDecimal num_, den_{1};
};

}  // namespace korvane
