#include "platform/allocation_faults.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

// The bounds of this program's code, from the linker.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace allocation_faults {
namespace {

std::atomic<long> g_left{0};
std::atomic<long> g_counted{0};
std::atomic<bool> g_fired{false};
std::thread::id g_thread;

inline bool ours(const void* caller) {
  const char* p = static_cast<const char*>(caller);
  return p >= __executable_start && p < etext;
}

inline void count(const void* caller) {
  if (g_left.load(std::memory_order_relaxed) <= 0 || std::this_thread::get_id() != g_thread || !ours(caller)) return;
  g_counted.fetch_add(1, std::memory_order_relaxed);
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
  g_thread = std::this_thread::get_id();
  g_fired = false;
  g_counted = 0;
  g_left = nth > 0 ? nth : 0;
}

bool Fired() { return g_fired; }
long Counted() { return g_counted; }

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
