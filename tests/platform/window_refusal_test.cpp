// A window that memory cannot hold is refused in words, and a window whose
// building fails is taken apart with nothing destroyed twice: the other
// windows and their work stay. Run in a copy of this binary of its own, so
// that a crash is this test's failure, not the run's end.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <new>

#include "calc/building/jgj94_94_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "platform/low_memory.h"
#include "platform/memory_edge.h"
#include "platform/test_child.h"

namespace {

// GDJC1 whose building runs out of memory once the whole window is made:
// everything it made is taken apart by the unwinding.
bool g_failBuilding = false;
class FailingGuangdong : public TKRV_FRM_GDJC1 {
 public:
  explicit FailingGuangdong(QWidget* parent) : TKRV_FRM_GDJC1(parent) {
    if (g_failBuilding) throw std::bad_alloc();
  }
};

void dropClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

const QString kRefusal = QStringLiteral("内存不足，无法打开窗口“%1”，其他窗口及其数据保持不变");

}  // namespace

class WindowRefusal : public WindowTest<TKRV_FRM_GBZG94> {
 protected:
  void SetUp() override {
    if (!InTestChild()) return;
    WindowTest<TKRV_FRM_GBZG94>::SetUp();
    // The other window's work: a sweep, kept unsaved.
    sweep();
    rows = w->resultModel()->rowCount();
    ASSERT_GT(rows, 0);
  }
  void expectOthersStay() {
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->resultModel()->rowCount(), rows);
  }
  int rows = 0;
};

#define RUN_IN_OWN_PROCESS()                                       \
  if (!InTestChild()) {                                            \
    ExpectChildPassed(RunCurrentTestInChild([] { return true; })); \
    return;                                                        \
  }

// The building fails: refused in words, named by the button that opened it.
TEST_F(WindowRefusal, AWindowWhoseBuildingFailsIsRefusedAndDestroysNothingTwice) {
  RUN_IN_OWN_PROCESS();
  using Opening = platform::FormInstance<FailingGuangdong>;
  // The button clicked takes no focus; another has it: the name is the clicked one's.
  QWidget panel;
  auto* other = new QPushButton(QStringLiteral("其他"), &panel);
  auto* opener = new QPushButton(QStringLiteral("《(广东)建筑地基基础设计规范》\n (DBJ 15-31-2016)"), &panel);
  opener->move(0, 40);
  opener->setFocusPolicy(Qt::NoFocus);
  int clicks = 0;
  FailingGuangdong* clicked = nullptr;
  QObject::connect(opener, &QPushButton::clicked, [&] {
    ++clicks;
    clicked = Opening::Open();
  });
  panel.show();
  QApplication::setActiveWindow(&panel);
  other->setFocus();
  for (int round = 0; round < 2; ++round) {
    dialogs.clear();
    g_failBuilding = true;
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_EQ(clicks, round + 1);
    EXPECT_EQ(clicked, nullptr);
    g_failBuilding = false;
    dropClosedWindows();
    EXPECT_EQ(Opening::get(), nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{kRefusal.arg(QStringLiteral("《(广东)建筑地基基础设计规范》 (DBJ 15-31-2016)"))});
    expectOthersStay();
  }
  // With the memory back, it opens.
  dialogs.clear();
  FailingGuangdong* opened = Opening::Open();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isVisible());
  EXPECT_TRUE(dialogs.texts().isEmpty());
  opened->close();
  dropClosedWindows();
}

// Built, then no room to show it: refused in words under the name it was
// opened by, the built window taken apart.
TEST_F(WindowRefusal, AWindowBuiltWithoutRoomToShowItIsRefused) {
  RUN_IN_OWN_PROCESS();
  using Opening = platform::FormInstance<TKRV_FRM_GDJC1>;
  const qsizetype windows = QApplication::topLevelWidgets().size();
  const QString name = QStringLiteral("《(广东)建筑地基基础设计规范》 (DBJ 15-31-2016)");
  dialogs.clear();
  platform::FailRoomProbeAt(2);  // the first before it is built, the second before it is shown
  TKRV_FRM_GDJC1* opened = Opening::Open(name);
  platform::FailRoomProbeAt(0);
  EXPECT_EQ(opened, nullptr);
  dropClosedWindows();
  EXPECT_EQ(Opening::get(), nullptr);
  EXPECT_EQ(dialogs.texts(), QStringList{kRefusal.arg(name)});
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  expectOthersStay();
}

// No room for the window: refused before anything is built, at every room
// from none to what it needs.
TEST_F(WindowRefusal, AWindowWithoutRoomIsRefusedBeforeItIsBuilt) {
  RUN_IN_OWN_PROCESS();
  using Opening = platform::FormInstance<TKRV_FRM_GDJC1>;
  for (rlim_t room : {rlim_t(0), rlim_t(1) << 20, rlim_t(8) << 20, platform::kWindowRoom - (rlim_t(1) << 20)}) {
    SCOPED_TRACE(std::to_string(room >> 20) + " MB");
    dialogs.clear();
    rlimit was{};
    getrlimit(RLIMIT_AS, &was);
    rlimit now = was;
    now.rlim_cur = memory_edge::HeldAddressSpace() + room;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &now), 0);
    TKRV_FRM_GDJC1* opened = Opening::Open();
    setrlimit(RLIMIT_AS, &was);
    EXPECT_EQ(opened, nullptr);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("内存不足，无法打开窗口"))) << dialogs.texts().first().toStdString();
    expectOthersStay();
  }
}
