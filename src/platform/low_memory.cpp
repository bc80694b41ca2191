#include "platform/low_memory.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QWidget>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <new>
#ifdef __linux__
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

namespace platform {

namespace {

// A message box, its layout and its window's backing store, with room to spare.
constexpr std::size_t kReserve = std::size_t(8) << 20;
void* g_reserve = nullptr;
int g_released = 0;

// Address space only: an untouched mapping costs no memory, and what it
// holds is what a limit on the address space counts.
void* mapBlock(std::size_t bytes, bool accessible) {
#ifdef __linux__
  void* p = mmap(nullptr, bytes, accessible ? PROT_READ | PROT_WRITE : PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | (accessible ? 0 : MAP_NORESERVE), -1, 0);
  return p == MAP_FAILED ? nullptr : p;
#else
  (void)accessible;
  return ::operator new(bytes, std::nothrow);
#endif
}

void unmapBlock(void* p, std::size_t bytes) {
#ifdef __linux__
  munmap(p, bytes);
#else
  (void)bytes;
  ::operator delete(p);
#endif
}

void takeReserve() {
  if (!g_reserve) g_reserve = mapBlock(kReserve, false);
}

// A painter thread's work is a share of one fill, on buffers of the stack: a
// stack of the system's default size (8 MB each) would hold address space
// never used.
constexpr uint kPaintThreadStack = 2u << 20;

// Qt's painter splits large fills across the global pool and waits for every
// part; a part whose thread could not be started never ends. Started now and
// never expired, the threads are there whenever a fill needs them.
bool keepPaintThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (!pool) return true;
  pool->setExpiryTimeout(-1);
  pool->setStackSize(kPaintThreadStack);
  const int threads = pool->maxThreadCount();
  // Each part waits until all have started, so that each gets a thread.
  const auto started = std::make_shared<QSemaphore>();
  const auto go = std::make_shared<QSemaphore>();
  for (int i = 0; i < threads; ++i) {
    pool->start([started, go] {
      started->release();
      go->acquire();
    });
  }
  // A thread that could not be started never releases its part.
  const bool all = started->tryAcquire(threads, 10000);
  go->release(threads);
  return all;
}

// A probe maps and unmaps, which costs tens of microseconds in a process
// with threads. It is needed only where a mapping of `bytes` can fail: under
// a limit on the address space, under strict overcommit, or for a size that
// is a fair share of the machine's memory.
bool mayFail(std::size_t bytes) {
#ifdef __linux__
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return true;
  static const bool strict = [] {
    std::ifstream mode("/proc/sys/vm/overcommit_memory");
    int value = 0;
    return !(mode >> value) || value == 2;
  }();
  static const double memory = double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
  return strict || !(double(bytes) < memory / 4);
#else
  (void)bytes;
  return true;
#endif
}

// The allocator keeps the pages a closed window freed; handed back to the
// system, they are memory again for other programs on a small machine (what
// the heap holds of the address space stays, its free chunks serving the
// next allocations). Once the window is gone, and once for windows closed
// together: one timer, made at the start, so that a destructor only starts it
// and allocates nothing of its own.
QTimer* g_giveBack = nullptr;

void giveMemoryBack() {
#ifdef __linux__
  malloc_trim(0);
#endif
}

class ClosedWindowWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Destroy && g_giveBack && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      // Sent from a window's destructor: the timer fires after it.
      g_giveBack->start();
    }
    return false;
  }
};

void watchClosedWindows() {
  g_giveBack = new QTimer(qApp);
  g_giveBack->setSingleShot(true);
  g_giveBack->setInterval(0);
  QObject::connect(g_giveBack, &QTimer::timeout, &giveMemoryBack);
  qApp->installEventFilter(new ClosedWindowWatch);
}
Q_COREAPP_STARTUP_FUNCTION(watchClosedWindows)

}  // namespace

void ShareOneMallocArena() {
#ifdef __linux__
  mallopt(M_ARENA_MAX, 1);
#endif
}

bool PrepareForLowMemory() {
  const bool threads = keepPaintThreads();
  takeReserve();
  return threads && g_reserve;
}

namespace {
int g_probesToFailure = 0;  // armed by tests only
}  // namespace

void FailRoomProbeAt(int nth) { g_probesToFailure = nth > 0 ? nth : 0; }

void EnsureRoom(std::size_t bytes) {
  if (g_probesToFailure > 0 && --g_probesToFailure == 0) throw std::bad_alloc();
  if (bytes == 0 || !mayFail(bytes)) return;
  void* p = mapBlock(bytes, true);
  if (!p) throw std::bad_alloc();
  unmapBlock(p, bytes);
}

void RefuseWindow(const QString& name) {
  // The text itself needs memory: the reserve is there for it.
  const ReserveReleased room;
  ShowError(name.isEmpty() ? QStringLiteral("内存不足，无法打开窗口，其他窗口及其数据保持不变")
                           : QStringLiteral("内存不足，无法打开窗口“%1”，其他窗口及其数据保持不变").arg(name));
}

ReserveReleased::ReserveReleased() {
  if (g_released++ == 0 && g_reserve) {
    unmapBlock(g_reserve, kReserve);
    g_reserve = nullptr;
  }
}

ReserveReleased::~ReserveReleased() {
  if (--g_released == 0) takeReserve();
}

}  // namespace platform
