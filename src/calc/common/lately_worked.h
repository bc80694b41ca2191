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

}  // namespace korvane
