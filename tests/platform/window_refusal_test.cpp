// A window that memory cannot hold is refused in words, and a window whose
// building fails is taken apart with nothing destroyed twice: the other
// windows and their work stay. Run in a copy of this binary of its own, so
// that a crash is this test's failure, not the run's end.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <new>
#include <optional>

#include "app/dot_tab_bar.h"
#include "app/main_window.h"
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
const QString kGuangdongCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ15-31-2016)");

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

// The building fails: refused in words, named by the caption its opener gives.
TEST_F(WindowRefusal, AWindowWhoseBuildingFailsIsRefusedAndDestroysNothingTwice) {
  RUN_IN_OWN_PROCESS();
  using Opening = platform::FormInstance<FailingGuangdong>;
  QWidget panel;
  auto* opener = new QPushButton(QStringLiteral("《(广东)建筑地基基础设计规范》\n (DBJ 15-31-2016)"), &panel);
  int clicks = 0;
  FailingGuangdong* clicked = nullptr;
  QObject::connect(opener, &QPushButton::clicked, [&] {
    ++clicks;
    clicked = Opening::Open(kGuangdongCaption);
  });
  panel.show();
  QApplication::setActiveWindow(&panel);
  for (int round = 0; round < 2; ++round) {
    dialogs.clear();
    g_failBuilding = true;
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_EQ(clicks, round + 1);
    EXPECT_EQ(clicked, nullptr);
    g_failBuilding = false;
    dropClosedWindows();
    EXPECT_EQ(Opening::get(), nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{kRefusal.arg(kGuangdongCaption)});
    expectOthersStay();
  }
  // With the memory back, it opens.
  dialogs.clear();
  FailingGuangdong* opened = Opening::Open(kGuangdongCaption);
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
  dialogs.clear();
  platform::FailRoomProbeAt(2);  // the first before it is built, the second before it is shown
  TKRV_FRM_GDJC1* opened = Opening::Open(kGuangdongCaption);
  platform::FailRoomProbeAt(0);
  EXPECT_EQ(opened, nullptr);
  dropClosedWindows();
  EXPECT_EQ(Opening::get(), nullptr);
  EXPECT_EQ(dialogs.texts(), QStringList{kRefusal.arg(kGuangdongCaption)});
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
    TKRV_FRM_GDJC1* opened = nullptr;
    {
      memory_edge::AddressSpaceLimit limit(room);
      ASSERT_TRUE(limit.set());
      opened = Opening::Open(kGuangdongCaption);
    }
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{kRefusal.arg(kGuangdongCaption)});
    expectOthersStay();
  }
}

namespace {

// A window the program opens one at a time, reached as a user reaches it:
// the main window's page and button, then, where that opens a selector, the
// selector's button; with the caption its title bar shows.
struct Reached {
  const char* window;
  int page;  // 1 trade codes, 2 local codes, 3 older codes, 4 tools
  const char* button;
  const char* selectorButton;  // none: the main window's button opens it
  const char16_t* caption;
};

const Reached kReached[] = {
    {"GBZJ0", 1, "bt_HY_GBZJ", nullptr, u"嵌岩桩承载力计算(JGJ94-2008)"},
    {"GBZJ1", 1, "bt_HY_GBZJ", "cbt_Gongshi1", u"嵌岩桩承载力计算 (JGJ94-2008)"},
    {"GBZJ1_1", 1, "bt_HY_GBZJ", "cbt_Gongshi1_1", u"嵌岩桩承载力计算 (JGJ94-2008)"},
    {"GBZJ2", 1, "bt_HY_GBZJ", "cbt_Gongshi2", u"嵌岩桩承载力计算 (JGJ94-2008)"},
    {"GBZJ3", 1, "bt_HY_GBZJ", "cbt_Gongshi3", u"嵌岩桩承载力计算 (JGJ94-2008)"},
    {"GBJC1", 1, "bt_HY_GBJC", nullptr, u"嵌岩桩承载力计算 (GB50007-2011)"},
    {"GBKC1", 1, "bt_HY_GBKC", nullptr, u"嵌岩桩承载力计算 (JGJ/T72-2017)"},
    {"GQJC1", 1, "bt_HY_GQJC", nullptr, u"嵌岩桩承载力计算 (JTG3363-2019)"},
    {"TQJC1", 1, "bt_HY_TQJC", nullptr, u"嵌岩桩承载力计算 (TB10093-2017)"},
    {"GKZJ1", 1, "bt_HY_GKZJ", nullptr, u"嵌岩桩承载力计算 (JTS167-4-2012)"},
    {"CQZB0", 2, "bt_DB_CQZB", nullptr, u"嵌岩桩承载力计算 (DBJ50/T-200-2024)"},
    // After the main window's warning.
    {"CQZB0", 2, "bt_DB_CQJB", nullptr, u"嵌岩桩承载力计算 (DBJ50/T-200-2024)"},
    // After the selector's warnings.
    {"CQZB1", 2, "bt_DB_CQZB", "cbt_shuxiangchengzaili_biaozhun", u"嵌岩桩竖向承载力计算 (DBJ50/T-200-2024)"},
    {"CQZB2", 2, "bt_DB_CQZB", "cbt_shuxiangchengzaili_tuozhan", u"嵌岩桩竖向承载力计算 (DBJ50/T-200-2024)"},
    {"GZZJ0", 2, "bt_DB_GZZJ", nullptr, u"嵌岩桩承载力计算(DBJ52/T088-2018)"},
    {"GZZJ1", 2, "bt_DB_GZZJ", "cbt_Gongshi1", u"嵌岩桩承载力计算 (DBJ52/T088-2018)"},
    {"GZZJ2", 2, "bt_DB_GZZJ", "cbt_Gongshi2", u"嵌岩桩承载力计算 (DBJ52/T088-2018)"},
    {"GZZJ3", 2, "bt_DB_GZZJ", "cbt_Gongshi3", u"嵌岩桩承载力计算 (DBJ52/T088-2018)"},
    {"GZJC1", 2, "bt_DB_GZJC", nullptr, u"嵌岩桩承载力计算 (DBJ52/45-2018)"},
    {"GDJC1", 2, "bt_DB_GDJC", nullptr, u"嵌岩桩承载力计算 (DBJ15-31-2016)"},
    {"GBZG94", 3, "bt_HY_JGJ94_94", nullptr, u"嵌岩桩承载力计算 (JGJ94-94)"},
    {"CQZJ0", 3, "bt_DB_CQZJ2014", nullptr, u"嵌岩桩承载力计算 (DBJ50-200-2014)"},
    {"CQZJ1", 3, "bt_DB_CQZJ2014", "cbt_Gongshi1", u"嵌岩桩承载力计算 (DBJ50-200-2014)"},
    {"CQZJ2", 3, "bt_DB_CQZJ2014", "cbt_Gongshi2", u"嵌岩桩承载力计算 (DBJ50-200-2014)"},
    {"CQJC1", 3, "bt_DB_CQJC2016", nullptr, u"嵌岩桩承载力计算 (DBJ50-047-2016)"},
    {"FMZL0", 4, "bt_GJ_FMZL", nullptr, u"负摩阻力计算(JGJ94-2008)"},
    {"FMZL1", 4, "bt_GJ_FMZL", "cbt_Gongshi1_DZRG", u"单桩负摩阻力计算（人工指定中性点）"},
    {"FMZL2", 4, "bt_GJ_FMZL", "cbt_Gongshi2_DZZD", u"单桩负摩阻力计算（自动确定中性点）"},
    {"FMZL3", 4, "bt_GJ_FMZL", "cbt_Gongshi3_QZGF", u"群桩负摩阻力计算（自动确定中性点）"},
    {"TChaZhi", 4, "bt_GJ_ZMZL", nullptr, u"插值计算"},
};

QSet<QWidget*> shownWindows() {
  QSet<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) shown << w;
  }
  return shown;
}

QPushButton* shownButton(const char* name) {
  for (QWidget* w : shownWindows()) {
    if (auto* b = w->findChild<QPushButton*>(QLatin1String(name)); b && b->isVisible()) return b;
  }
  return nullptr;
}

void closeAllBut(QWidget* kept) {
  for (QWidget* w : shownWindows()) {
    if (w != kept) w->close();
  }
  dropClosedWindows();
}

}  // namespace

// Every window the program opens, clicked open from the main window and its
// selectors as a user opens it, when memory cannot hold it (an address-space
// limit just above what the program holds) and when it was built but cannot
// be shown: refused by its own caption, nothing opened, and the selector it
// was clicked on stays.
TEST(WindowRefusalByName, EveryWindowIsRefusedByItsCaption) {
  RUN_IN_OWN_PROCESS();
  platform::ScriptedDialogs dialogs;
  TKRV_FRM main;
  main.show();
  auto* pages = main.findChild<DotTabBar*>(QStringLiteral("Tab_Pages"));
  ASSERT_TRUE(pages);
  enum class Short { NoRoom, NoRoomToShow };
  for (const Reached& r : kReached) {
    for (const Short fault : {Short::NoRoom, Short::NoRoomToShow}) {
      SCOPED_TRACE(std::string(r.window) + " from " + r.button + (r.selectorButton ? std::string(", ") + r.selectorButton : "") +
                   (fault == Short::NoRoom ? ", no room" : ", no room to show it"));
      QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(r.page).center());
      QPushButton* opener = main.findChild<QPushButton*>(QLatin1String(r.button));
      ASSERT_TRUE(opener);
      // Only the main window open: a selector's button is the one it opened.
      closeAllBut(&main);
      if (r.selectorButton) {
        QTest::mouseClick(opener, Qt::LeftButton);
        opener = shownButton(r.selectorButton);
        ASSERT_TRUE(opener) << "the selector did not open";
      }
      const QSet<QWidget*> before = shownWindows();
      dialogs.clear();
      {
        std::optional<memory_edge::AddressSpaceLimit> limit;
        if (fault == Short::NoRoom) {
          limit.emplace(rlim_t(8) << 20);
          ASSERT_TRUE(limit->set());
        } else {
          platform::FailRoomProbeAt(2);  // the first before it is built, the second before it is shown
        }
        QTest::mouseClick(opener, Qt::LeftButton);
        platform::FailRoomProbeAt(0);
      }
      dropClosedWindows();
      const QStringList texts = dialogs.texts();
      ASSERT_FALSE(texts.isEmpty());
      // A warning the way there is the window's own; the refusal is last.
      EXPECT_EQ(texts.last().toStdString(), kRefusal.arg(QString::fromUtf16(r.caption)).toStdString());
      EXPECT_EQ(texts.filter(QStringLiteral("内存不足")).size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(shownWindows(), before);
    }
  }
  closeAllBut(&main);
}
