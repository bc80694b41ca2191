#include "platform/allocation_faults.h"

#include <execinfo.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <thread>
#include <unordered_map>

// The bounds of this program's code, from the linker.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace allocation_faults {
namespace {

std::atomic<long> g_left{0};
std::atomic<long> g_counted{0};
std::atomic<bool> g_fired{false};
std::thread::id g_thread;

// While sites are noted: each distinct call stack's first and last
// allocation. The notes allocate too; those are not counted.
bool g_noting = false;
thread_local bool t_inside = false;
struct Seen {
  long first, last;
};
std::unordered_map<std::uint64_t, Seen>* g_sites = nullptr;

inline bool ours(const void* caller) {
  const char* p = static_cast<const char*>(caller);
  return p >= __executable_start && p < etext;
}

// The frames of this program on the way to the allocation, as one key: the
// toolkit's frames between them say nothing of where in our code it was.
std::uint64_t stackKey() {
  void* frames[96];
  const int depth = backtrace(frames, 96);
  std::uint64_t key = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) {
    if (!ours(frames[i])) continue;
    key = (key ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
  }
  return key;
}

void note(long index) {
  t_inside = true;
  const auto [it, fresh] = g_sites->try_emplace(stackKey(), Seen{index, index});
  if (!fresh) it->second.last = index;
  t_inside = false;
}

inline void count(const void* caller) {
  if (g_left.load(std::memory_order_relaxed) <= 0 || t_inside || std::this_thread::get_id() != g_thread ||
      !ours(caller))
    return;
  const long index = g_counted.fetch_add(1, std::memory_order_relaxed) + 1;
  if (g_noting) note(index);
  if (g_left.fetch_sub(1, std::memory_order_relaxed) == 1) {
    g_fired = true;
    throw std::bad_alloc();
  }
}

inline void* allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void FailAt(long nth) {
  g_noting = false;
  g_thread = std::this_thread::get_id();
  g_fired = false;
  g_counted = 0;
  g_left = nth > 0 ? nth : 0;
}

bool Fired() { return g_fired; }
long Counted() { return g_counted; }

void NoteSites() {
  // The first walk of a stack loads the unwinder; not in the middle of a count.
  void* warm[1];
  backtrace(warm, 1);
  FailAt(std::numeric_limits<long>::max());
  t_inside = true;
  if (!g_sites) g_sites = new std::unordered_map<std::uint64_t, Seen>;
  g_sites->clear();
  t_inside = false;
  g_noting = true;
}

std::set<long> Sites() {
  t_inside = true;
  std::set<long> at;
  if (g_sites) {
    for (const auto& [key, seen] : *g_sites) {
      at.insert(seen.first);
      at.insert(seen.last);
    }
  }
  t_inside = false;
  return at;
}

}  // namespace allocation_faults

void* operator new(std::size_t size) {
  allocation_faults::count(__builtin_return_address(0));
  return allocation_faults::allocate(size);
}
// Never failed: the toolkit's hash tables allocate their arrays inline in
// functions declared not to throw, where any failure ends the process.
void* operator new[](std::size_t size) { return allocation_faults::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
