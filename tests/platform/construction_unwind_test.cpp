// Every window, failed at each place its construction allocates: the
// failure reaches the caller (or the opener refuses the window in words),
// nothing is destroyed twice and nothing built is left behind.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGesture>
#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/about_window.h"
#include "app/main_window.h"
#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/calculator_window.h"
#include "calc/common/about_windows.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/group_window.h"
#include "friction/selector_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/allocation_faults.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/low_memory.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

struct Kind {
  const char* name;
  std::function<QWidget*()> build;
  // Opens it as the program does, one per class.
  std::function<QWidget*(const QString&)> open;
  std::function<QWidget*()> opened;
  // Screens built within it (layer tables, charts, references).
  int screens = 0;
};

void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

template <class W>
Kind kind(const char* name, int screens = 0) {
  return {name, [] { return new W(nullptr); },
          [](const QString& as) -> QWidget* { return platform::FormInstance<W>::Open(as); },
          []() -> QWidget* { return platform::FormInstance<W>::get(); }, screens};
}

void dropDeleted() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each widget still alive, top-level or child.
qsizetype widgetsAlive() { return QApplication::allWidgets().size(); }

}  // namespace

// The toolkit's table of hooks for debugging tools, exported from QtCore:
// its version, its size, the toolkit's version, then the calls made at the
// end of each QObject's construction and in each one's destruction.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace {

// The QObjects made since the mark and not yet destroyed: models, timers,
// delegates and event filters as much as widgets, with a parent or without.
// The toolkit's own objects that outlive whatever made them (its caches)
// are made by the first build, before any mark; the gestures of a scroll
// area's viewport are its gesture manager's, deleted at an event of its
// choosing. The hooks run inside the allocations the injector fails, so the
// table is of fixed size and allocates nothing.
class ObjectCensus {
 public:
  static bool Begin() {
    static const bool begun = [] {
      enum { kVersion, kSize, kToolkit, kAdd, kRemove };
      if (qtHookData[kVersion] < 1 || qtHookData[kSize] <= kRemove || qtHookData[kToolkit] != QT_VERSION ||
          qtHookData[kAdd] || qtHookData[kRemove])
        return false;
      qtHookData[kAdd] = reinterpret_cast<quintptr>(&added);
      qtHookData[kRemove] = reinterpret_cast<quintptr>(&removed);
      return true;
    }();
    begun_ = begun;
    return begun;
  }
  // Whether this process's census was begun (the opener tests run without).
  static bool Begun() { return begun_; }
  static void Mark() {
    std::fill(std::begin(slots_), std::end(slots_), nullptr);
    overflow_ = false;
    seen_ = 0;
  }
  // How many objects were made since the mark: none means the hooks are
  // no longer the census's, and its "nothing left" says nothing.
  static long Seen() { return seen_; }
  // The classes of what is left since the mark, with the names given.
  static std::string Left() {
    std::string left;
    if (overflow_) left = "more than the census holds; ";
    for (QObject* o : slots_) {
      if (!o || o == kGone || qobject_cast<QGesture*>(o)) continue;
      left += o->metaObject()->className();
      if (!o->objectName().isEmpty()) left += " \"" + o->objectName().toStdString() + "\"";
      left += "; ";
    }
    return left;
  }

 private:
  static constexpr std::size_t kSlots = 1 << 15;
  static inline QObject* const kGone = reinterpret_cast<QObject*>(alignof(QObject));
  static std::size_t slot(QObject* o) { return (reinterpret_cast<quintptr>(o) >> 4) * 2654435761u % kSlots; }
  static void added(QObject* o) {
    ++seen_;
    // A gone mark stays: it leads on to the objects placed past it.
    for (std::size_t i = slot(o), tries = 0; tries < kSlots; i = (i + 1) % kSlots, ++tries) {
      if (!slots_[i]) {
        slots_[i] = o;
        return;
      }
    }
    overflow_ = true;
  }
  static void removed(QObject* o) {
    for (std::size_t i = slot(o), tries = 0; slots_[i] && tries < kSlots; i = (i + 1) % kSlots, ++tries) {
      if (slots_[i] == o) {
        slots_[i] = kGone;
        return;
      }
    }
  }
  static inline QObject* slots_[kSlots] = {};
  static inline bool overflow_ = false;
  static inline long seen_ = 0;
  static inline bool begun_ = false;
};

// The grids of a calculator's optimisation screen read the window's own
// parts, so the screen must go while the window is still whole: before its
// members, not among the children its QWidget base deletes last. Seen from
// the screen's return button as it goes (its destructor sends it Destroy):
// a window already down to its QWidget base is no calculator any more.
class OptimisationScreenWatch : public QObject {
 public:
  static OptimisationScreenWatch& Get() {
    static OptimisationScreenWatch* watch = [] {
      auto* w = new OptimisationScreenWatch;
      qApp->installEventFilter(w);
      return w;
    }();
    return *watch;
  }
  // How many screens went late since last asked.
  int TakeGoneLate() { return std::exchange(goneLate_, 0); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Destroy && watched->objectName() == QLatin1String("cbt_YHfanhui")) {
      QObject* window = watched;
      while (window->parent()) window = window->parent();
      if (!qobject_cast<korvane::CalculatorWindow*>(window)) ++goneLate_;
    }
    return false;
  }

 private:
  int goneLate_ = 0;
};

// A whole build of the window: the allocations it counts, and of them the
// ones worth failing.
struct Build {
  long total = 0;
  std::set<long> sites;
};

Build noteABuild(const Kind& k) {
  ObjectCensus::Mark();
  allocation_faults::NoteSites();
  QWidget* w = k.build();
  Build b{allocation_faults::Counted(), allocation_faults::Sites()};
  allocation_faults::FailAt(0);
  delete w;
  dropDeleted();
  EXPECT_GT(b.total, 10) << "the injector counts nothing of " << k.name;
  if (ObjectCensus::Begun()) {
    EXPECT_GT(ObjectCensus::Seen(), 0) << "the census saw no object of a whole build of " << k.name;
  }
  EXPECT_EQ(ObjectCensus::Left(), "") << "objects left behind by a whole build of " << k.name;
  return b;
}

long allocationsOfABuild(const Kind& k) { return noteABuild(k).total; }

// Each window's failures are dealt out to this many tests, so that the
// suite's shards share them.
constexpr int kShares = 2;
// The fewest failure points a share of any window's build gives (the
// selectors' seven): fewer, and the sites are no longer noted (their hook
// taken), so that little or nothing is tried.
constexpr std::size_t kFloorOfFailures = 5;

class ConstructionUnwind : public ::testing::TestWithParam<std::tuple<Kind, int>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ObjectCensus::Begin()) << "the toolkit's object hooks are taken or unknown";
    OptimisationScreenWatch::Get().TakeGoneLate();
  }
  void TearDown() override {
    EXPECT_EQ(OptimisationScreenWatch::Get().TakeGoneLate(), 0)
        << "the optimisation screen went after the window's own parts";
  }
};

// Failed at the first and the last allocation of each distinct call stack
// of the build (this test's share of them): bad_alloc reaches the caller, the
// process goes on, no object is left, and the window still builds whole
// afterwards.
TEST_P(ConstructionUnwind, EveryFailureTakesTheHalfBuiltWindowApart) {
  const auto& [k, share] = GetParam();
  // A first build takes the toolkit's caches, which stay.
  delete k.build();
  dropDeleted();
  const qsizetype widgets = widgetsAlive();
  const Build build = noteABuild(k);
  ASSERT_EQ(widgetsAlive(), widgets);
  const std::vector<long> sites(build.sites.begin(), build.sites.end());
  std::size_t tried = 0;
  for (std::size_t i = share; i < sites.size(); i += kShares) {
    ++tried;
    const long n = sites[i];
    SCOPED_TRACE(std::string(k.name) + " failed at allocation " + std::to_string(n) + " of " +
                 std::to_string(build.total));
    ObjectCensus::Mark();
    QWidget* w = nullptr;
    bool threw = false;
    allocation_faults::FailAt(n);
    try {
      w = k.build();
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    const bool fired = allocation_faults::Fired();
    allocation_faults::FailAt(0);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(threw) << "the failure did not reach the caller";
    delete w;
    // Deleted later is deleted; the rest of the event loop (the closed
    // window's trim of the heap) is not wanted after each failure.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(widgetsAlive(), widgets) << "widgets left behind";
    EXPECT_EQ(ObjectCensus::Left(), "") << "objects left behind";
    EXPECT_EQ(OptimisationScreenWatch::Get().TakeGoneLate(), 0)
        << "the optimisation screen went after the window's own parts";
    if (::testing::Test::HasFailure()) break;
  }
  if (!::testing::Test::HasFailure()) {
    EXPECT_GE(tried, kFloorOfFailures) << k.name << ": " << tried << " failure points tried of " << build.total << " allocations";
  }
  // And it builds whole afterwards.
  QWidget* w = k.build();
  ASSERT_TRUE(w);
  w->show();
  QApplication::processEvents();
  delete w;
  dropDeleted();
  EXPECT_EQ(widgetsAlive(), widgets);
}

// The windows the program opens one per class (the main window is built by
// the start, which ends in words where it cannot), opened as the program
// opens them.
class OpenerRefusal : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    dropDeleted();
    alive = widgetsAlive();
  }
  QWidget* open() {
    dialogs.clear();
    return GetParam().open(name);
  }
  // Refused in words, naming the window as it was opened, nothing left.
  void expectRefused(QWidget* w) {
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(GetParam().opened(), nullptr);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("内存不足，无法打开窗口“%1”，其他窗口及其数据保持不变").arg(name)});
    dropDeleted();
    EXPECT_EQ(widgetsAlive(), alive);
  }
  // With the memory back, it opens.
  void expectOpened(QWidget* w) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    w->close();
    dropDeleted();
    EXPECT_EQ(widgetsAlive(), alive);
  }
  platform::ScriptedDialogs dialogs;
  const QString name = QStringLiteral("窗口") + QLatin1String(GetParam().name);
  qsizetype alive = 0;
};

// Failed at the window itself, its first part, the middle of its build and
// its last step.
TEST_P(OpenerRefusal, TheOpenerRefusesAWindowThatCannotBeBuilt) {
  const long total = allocationsOfABuild(GetParam());
  for (long n : {1L, 2L, total / 2, total}) {
    SCOPED_TRACE(n);
    allocation_faults::FailAt(n);
    QWidget* w = open();
    allocation_faults::FailAt(0);
    expectRefused(w);
  }
  expectOpened(open());
}

// Room probed short before the window, before each screen built within it
// and before it is shown: each is refused.
TEST_P(OpenerRefusal, EveryRoomProbeRefusesTheWindow) {
  int refused = 0;
  for (int probe = 1; probe < 20; ++probe) {
    SCOPED_TRACE("room probe " + std::to_string(probe));
    platform::FailRoomProbeAt(probe);
    QWidget* w = open();
    platform::FailRoomProbeAt(0);
    if (w) {
      expectOpened(w);
      break;
    }
    ++refused;
    expectRefused(w);
  }
  // Before it is built, before each of its screens and before it is shown.
  EXPECT_EQ(refused, 2 + GetParam().screens);
}

// The main window first: the program's start builds it, not an opener. The
// windows with layer tables build a side resistance and a down-drag screen,
// the friction windows a chart and a reference screen.
const Kind kKinds[] = {
    kind<TKRV_FRM>("TKRV_FRM"),
    kind<TKRV_FRM_CopyRight>("TKRV_FRM_CopyRight"),
    kind<TKRV_CZL_FRM_CopyRight>("TKRV_CZL_FRM_CopyRight"),
    kind<TKRV_FMZL_FRM_CopyRight>("TKRV_FMZL_FRM_CopyRight"),
    kind<TChaZhi_FRM>("TChaZhi_FRM"),
    kind<TKRV_FRM_GBZJ0>("GBZJ0"),
    kind<TKRV_FRM_GBZJ1>("GBZJ1"),
    kind<TKRV_FRM_GBZJ1_1>("GBZJ1_1", 2),
    kind<TKRV_FRM_GBZJ2>("GBZJ2"),
    kind<TKRV_FRM_GBZJ3>("GBZJ3"),
    kind<TKRV_FRM_GBJC1>("GBJC1"),
    kind<TKRV_FRM_GBKC1>("GBKC1"),
    kind<TKRV_FRM_GBZG94>("GBZG94"),
    kind<TKRV_FRM_GQJC1>("GQJC1"),
    kind<TKRV_FRM_TQJC1>("TQJC1"),
    kind<TKRV_FRM_GKZJ1>("GKZJ1"),
    kind<TKRV_FRM_CQZB0>("CQZB0"),
    kind<TKRV_FRM_CQZB1>("CQZB1", 2),
    kind<TKRV_FRM_CQZB2>("CQZB2", 2),
    kind<TKRV_FRM_GZZJ0>("GZZJ0"),
    kind<TKRV_FRM_GZZJ1>("GZZJ1"),
    kind<TKRV_FRM_GZZJ2>("GZZJ2"),
    kind<TKRV_FRM_GZZJ3>("GZZJ3"),
    kind<TKRV_FRM_GZJC1>("GZJC1"),
    kind<TKRV_FRM_GDJC1>("GDJC1"),
    kind<TKRV_FRM_CQZJ0>("CQZJ0"),
    kind<TKRV_FRM_CQZJ1>("CQZJ1"),
    kind<TKRV_FRM_CQZJ2>("CQZJ2", 2),
    kind<TKRV_FRM_CQJC1>("CQJC1"),
    kind<TKRV_FRM_FMZL0>("FMZL0"),
    kind<TKRV_FRM_FMZL1>("FMZL1", 2),
    kind<TKRV_FRM_FMZL2>("FMZL2", 2),
    kind<TKRV_FRM_FMZL3>("FMZL3", 2),
};

std::string kindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryWindow, ConstructionUnwind,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Range(0, kShares)),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param) + 1) + "of" + std::to_string(kShares);
                         });
INSTANTIATE_TEST_SUITE_P(EveryOpenedWindow, OpenerRefusal, ::testing::ValuesIn(std::begin(kKinds) + 1, std::end(kKinds)),
                         kindName);

}  // namespace
