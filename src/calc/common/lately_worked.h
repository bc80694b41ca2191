#pragma once

// Answers worked on the decimals, kept for the inputs met lately: a sweep
// meets the same table row at the same value, or the same coefficient at
// the same strength, pile after pile. Keyed by the inputs' bits, so a kept
// answer is exactly the one the work gives. One table per thread: declare
// it thread_local.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"

namespace korvane {

template <std::size_t N, int Bits = 8>
class LatelyWorked {
 public:
  template <class Work>
  double get(const std::array<double, N>& in, Work work) {
    std::array<std::uint64_t, N> key;
    std::memcpy(key.data(), in.data(), sizeof key);
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < N; ++i) h ^= (key[i] << (7 * i + 3)) ^ (key[i] >> (61 - 7 * i));
    Entry& e = entries_[std::size_t((h * 0x9E3779B97F4A7C15ull) >> (64 - Bits))];
    if (e.used && e.key == key) [[likely]] return e.result;
    e.result = work();
    e.key = key;
    e.used = true;
    return e.result;
  }

 private:
  // One cache line an entry.
  struct alignas(64) Entry {
    std::array<std::uint64_t, N> key{};
    double result = 0;
    bool used = false;
  };
  std::array<Entry, std::size_t(1) << Bits> entries_{};
};

// As sweep.h declares them.
int FewestDecimals(double x);
double DecimalProductOver(double divisor, double x, double y);

// x·y/divisor as DecimalProductOver gives it, for a y met pile after pile (a
// section's perimeter or area). That works on the decimals only where x and
// y are whole numbers of tenths, hundredths… whose product stays below 2^52;
// a y through π has no such form, or one of twelve places or more (π·1000
// mm is 3141592653589793 thousand-billionths), and then any x not below
// 2^53/|y's whole| gives ProductOver's answer. y's whole (NaN: none) is kept
// for the y met lately, so such a product searches no decimals.
inline double SectionProductOver(double divisor, double x, double y) {
  thread_local LatelyWorked<1, 6> wholes;
  const double whole = wholes.get({y}, [y] {
    const int places = FewestDecimals(y);
    if (places < 0) return __builtin_nan("");
    double scaled = y;
    for (int i = 0; i < places; ++i) scaled *= 10;
    return __builtin_nearbyint(scaled);
  });
  if (whole != whole) return ProductOver(divisor, x, y);
  // x's own whole is |x| at least: the product of the two lies past 2^52.
  constexpr double kPastWholes = 9007199254740992.0;  // 2^53
  if (whole != 0 && !(__builtin_fabs(x) < kPastWholes / __builtin_fabs(whole))) return ProductOver(divisor, x, y);
  return DecimalProductOver(divisor, x, y);
}

// A coefficient times a strength (MPa) in kPa, c·frk·1000, as TypedProduct
// works it: a sweep meets the same few pairs pile after pile, kept lately.
inline double StrengthProduct(double c, double frk) {
  thread_local LatelyWorked<2, 8> products;
  return products.get({c, frk}, [c, frk] { return TypedProduct(TypedProduct(c, frk), 1000); });
}

}  // namespace korvane
