/*
 * Drives the main window as a user would, by dots, wheel, swipes and buttons, and checks which
 * page shows and which windows exist afterwards. Windows opened from buttons are looked up through
 * FormInstance, which gives null once such a window is gone. Closing may only schedule a deletion,
 * so several tests run the pending deletions before they look again. Tests that open windows the
 * fixture does not delete close them themselves.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include "calc/common/stored_texts.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "app_test_support.h"
#include "friction/selector_window.h"
#include "platform/dialogs.h"

using platform::FormInstance;

TEST_F(MainWindowFixture, StartsOnTheHomePageWithTheDecodedTitles) {
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->count(), 7);
  EXPECT_EQ(shownPage(), 0);
  EXPECT_EQ(child<QLabel>("lb_ProgName")->text(), QStringLiteral("Korvane"));
  EXPECT_EQ(child<QLabel>("lb_ProgVer")->text(), QStringLiteral("KVX2022 (V1.5)"));
  EXPECT_EQ(window->size(), QSize(400, 740));
  // The About window is not built along with the main window; it appears when its page is opened.
  EXPECT_EQ(aboutWindow(), nullptr);
}

TEST_F(MainWindowFixture, EachDotShowsItsPage) {
  // Goes through the pages in order, then from the last to the first, and ends on page 3, which
  // was already shown once.
  for (int i : {1, 2, 3, 4, 5, 6, 0, 3}) {
    clickDot(i);
    EXPECT_EQ(tabs->currentIndex(), i);
    EXPECT_EQ(shownPage(), i) << "dot " << i;
  }
}

TEST_F(MainWindowFixture, WheelStepsPagesTowardsTheUserForward) {
  // Negative deltas step forward and the rest step back, around a ring of seven: from 0 a step
  // back gives 6, from 6 a step forward gives 0.
  const struct {
    int from, delta, to;
  } cases[] = {
      {0, -120, 1}, {5, -120, 6}, {6, -120, 0},  // the About page wraps to home
      {0, 120, 6},  {4, 120, 3},  {3, 0, 2},     // a zero turn steps back
  };
  for (const auto& c : cases) {
    // Sets the starting page directly, so that the wheel's step alone is measured.
    tabs->setCurrentIndex(c.from);
    wheel(window.get(), c.delta);
    EXPECT_EQ(tabs->currentIndex(), c.to) << "from " << c.from << " delta " << c.delta;
    EXPECT_EQ(shownPage(), c.to);
  }
}

// Qt passes a wheel event that a child ignores on to its parent. If the turn were handled at more
// than one level on the way, the page would move by two, so the exact index is checked after each
// turn.
TEST_F(MainWindowFixture, WheelOverChildWidgetsStepsOncePerTurn) {
  clickDot(1);
  wheel(child("bt_HY_GBZJ"), -120);
  EXPECT_EQ(tabs->currentIndex(), 2);

  clickDot(5);
  child<QPushButton>("bt_LiShiGuiJi")->click();
  auto* grid = child<QTableWidget>("strg_lishiguiji");
  // The event goes to the viewport, the part of a table that receives the wheel and would normally
  // scroll it. Here the turn must change the page instead.
  wheel(grid->viewport(), -120);
  EXPECT_EQ(tabs->currentIndex(), 6);
  wheel(child("lb_About1"), 120);
  EXPECT_EQ(tabs->currentIndex(), 5);
}

namespace {
// A three-finger stroke across the window from `from` by `by`.
void swipe(QWidget* w, QPointingDevice* device, QPoint from, QPoint by) {
  // The fingers start 40 pixels apart, one below the other, and keep that distance through the
  // stroke.
  const QPoint fingers[] = {QPoint(0, 0), QPoint(0, 40), QPoint(0, 80)};
  auto press = QTest::touchEvent(w, device);
  for (int i = 0; i < 3; ++i) press.press(i, from + fingers[i]);
  press.commit();
  // Moves in four separate steps so that the gesture is seen as a movement. For a stroke of -200
  // the offsets are -50, -100, -150 and -200.
  for (int step = 1; step <= 4; ++step) {
    auto move = QTest::touchEvent(w, device);
    for (int i = 0; i < 3; ++i) move.move(i, from + fingers[i] + by * step / 4);
    move.commit();
  }
  auto release = QTest::touchEvent(w, device);
  for (int i = 0; i < 3; ++i) release.release(i, from + fingers[i] + by);
  release.commit();
  QCoreApplication::processEvents();
}
}  // namespace

TEST_F(MainWindowFixture, LeftAndRightSwipesStepPagesOthersDoNothing) {
  // Static, so one touch device is registered for the process even when the test is repeated.
  static QPointingDevice* device = QTest::createTouchDevice();
  // Page 2 has neighbours on both sides, so neither swipe depends on wrapping round.
  tabs->setCurrentIndex(2);
  swipe(window.get(), device, QPoint(300, 300), QPoint(-200, 0));
  EXPECT_EQ(tabs->currentIndex(), 3);
  swipe(window.get(), device, QPoint(100, 300), QPoint(200, 0));
  EXPECT_EQ(tabs->currentIndex(), 2);
  swipe(window.get(), device, QPoint(200, 450), QPoint(0, -250));
  swipe(window.get(), device, QPoint(200, 150), QPoint(0, 250));
  EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(MainWindowFixture, AboutWindowLivesOnlyWhileTheAboutPageIsShown) {
  clickDot(6);
  TKRV_FRM_CopyRight* about = aboutWindow();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(about->findChild<QWidget*>("lb_yingshi")->isVisible());
  EXPECT_TRUE(about->findChild<QWidget*>("cbt_update")->isVisible());

  clickDot(6);  // the same dot: no change, no second window
  EXPECT_EQ(aboutWindow(), about);
  // Counts real top level windows, which would also reveal a second About window that FormInstance
  // does not know of.
  int abouts = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) abouts += qobject_cast<TKRV_FRM_CopyRight*>(w) != nullptr;
  EXPECT_EQ(abouts, 1);

  wheel(window.get(), -120);  // About -> home
  EXPECT_EQ(shownPage(), 0);
  // No pending deletions are run before this check: FormInstance must already give null when the
  // page step returns.
  EXPECT_EQ(aboutWindow(), nullptr);

  wheel(window.get(), 120);  // home -> About: a new window, privacy label hidden
  ASSERT_NE(aboutWindow(), nullptr);
  EXPECT_TRUE(aboutWindow()->isVisible());
  EXPECT_FALSE(aboutWindow()->findChild<QWidget*>("lb_yingshi")->isVisible());
  clickDot(5);
  EXPECT_EQ(aboutWindow(), nullptr);
}

TEST_F(MainWindowFixture, AboutWindowClosesWhenAnotherWindowIsActivated) {
  clickDot(6);
  // The About window must hold the activation first, since it cannot lose what it never had.
  ASSERT_TRUE(QTest::qWaitForWindowActive(aboutWindow()));
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // Unlike a page change, this check first runs the pending deletions, so a window whose deletion
  // was only scheduled by the loss of activation is gone too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(aboutWindow(), nullptr);
  // Coming back to the page opens it again.
  clickDot(0);
  clickDot(6);
  ASSERT_NE(aboutWindow(), nullptr);
  EXPECT_TRUE(aboutWindow()->isVisible());
}

TEST_F(MainWindowFixture, ChongqingFoundationButtonWarnsFirst) {
  platform::ScriptedDialogs dialogs;
  clickDot(2);
  // Taken before the click, so the count below shows that exactly one window was added, whatever
  // was open before.
  const int windowsBefore = int(QApplication::topLevelWidgets().size());
  QTest::mouseClick(child("bt_DB_CQJB"), Qt::LeftButton);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Warning);
  EXPECT_EQ(dialogs.shown()[0].text,
            QStringLiteral("按重庆市地方标准《建筑桩基础技术标准》（DBJ50/T-200-2024）规定计算。"));
  // The warning's close opens the Chongqing 2024 selector, as the code button does.
  TKRV_FRM_CQZB0* selector = FormInstance<TKRV_FRM_CQZB0>::get();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore + 1);
  selector->close();
  QTest::mouseClick(child("bt_DB_CQZB"), Qt::LeftButton);
  ASSERT_NE(FormInstance<TKRV_FRM_CQZB0>::get(), nullptr);
  EXPECT_EQ(dialogs.shown().size(), 1);  // the code button warns not
  // TearDown does not delete windows of this class by name, so the test closes the selector
  // itself.
  FormInstance<TKRV_FRM_CQZB0>::get()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowFixture, ToolButtonOpensOneWindowAtATime) {
  clickDot(4);
  QWidget* button = child("bt_GJ_ZMZL");
  QTest::mouseClick(button, Qt::LeftButton);
  TChaZhi_FRM* first = FormInstance<TChaZhi_FRM>::get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(FormInstance<TChaZhi_FRM>::get(), first);
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) open += qobject_cast<TChaZhi_FRM*>(w) != nullptr;
  EXPECT_EQ(open, 1);

  // QPointer turns null when the object is destroyed, so the check below proves a real deletion
  // and not just that FormInstance let go of the window.
  QPointer<TChaZhi_FRM> closed = first;
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(FormInstance<TChaZhi_FRM>::get(), nullptr);

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_NE(FormInstance<TChaZhi_FRM>::get(), nullptr);
  // This last window stays open on purpose; TearDown deletes it.
  EXPECT_TRUE(FormInstance<TChaZhi_FRM>::get()->isVisible());
}

TEST_F(MainWindowFixture, FrictionButtonOpensItsSelectorOnce) {
  clickDot(4);
  QTest::mouseClick(child("bt_GJ_FMZL"), Qt::LeftButton);
  TKRV_FRM_FMZL0* selector = FormInstance<TKRV_FRM_FMZL0>::get();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(child("bt_GJ_FMZL"), Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_FMZL0>::get(), selector);
  // Closed here because the fixture's cleanup does not name this selector.
  selector->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FormInstance<TKRV_FRM_FMZL0>::get(), nullptr);
}

TEST_F(MainWindowFixture, BuildingPileCodeButtonOpensItsSelector) {
  clickDot(1);
  QTest::mouseClick(child("bt_HY_GBZJ"), Qt::LeftButton);
  ASSERT_NE(FormInstance<TKRV_FRM_GBZJ0>::get(), nullptr);
  EXPECT_TRUE(FormInstance<TKRV_FRM_GBZJ0>::get()->isVisible());
}

TEST_F(MainWindowFixture, CaptionsAndBlankToolButtons) {
  // The captions are compared with their line breaks and the blanks that indent the second line.
  const struct {
    const char* button;
    const char16_t* caption;
  } captions[] = {
      {"bt_HY_GBJC", u"《建筑地基基础设计规范》\n   (GB 50007-2011)"},
      {"bt_DB_CQJB", u"《(重庆)建筑地基基础设计标准》\n (DBJ 50/T-047-2024)"},
      {"bt_DB_CQZJ2014", u"《(重庆)建筑桩基础设计与施工验收规范》\n (DBJ 50-200-2014)\n有效期：2014.11.1-2025.1.31"},
      {"bt_GJ_ZMZL", u"线性插值计算"},
  };
  for (const auto& c : captions) {
    EXPECT_EQ(child<QPushButton>(c.button)->text(), QString::fromUtf16(c.caption)) << c.button;
  }
  // These six buttons hold their places in the layout but must be both disabled and without a
  // caption.
  for (const char* name : {"bt_GJ_KBL", "bt_GJ_HR", "bt_GJ_RC", "bt_GJ_GCL", "bt_GJ_CZLDB", "bt_GJ_JZSY"}) {
    auto* b = child<QPushButton>(name);
    EXPECT_FALSE(b->isEnabled()) << name;
    EXPECT_TRUE(b->text().isEmpty()) << name;
  }
}

TEST_F(MainWindowFixture, CloseButtonClosesTheAboutWindowAndEndsTheProgram) {
  // Attached before the click, so the one signal expected below cannot be missed.
  QSignalSpy ended(window.get(), &TKRV_FRM::closed);
  clickDot(6);
  ASSERT_NE(aboutWindow(), nullptr);
  QTest::mouseClick(child("bt_Close"), Qt::LeftButton);
  EXPECT_EQ(aboutWindow(), nullptr);
  // The window is still read after its close, so closing must hide it and not delete it: the
  // fixture's unique_ptr owns it and frees it in TearDown.
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ended.count(), 1);
}

TEST_F(MainWindowFixture, BuildingCodeButtonsOpenTheirCalculatorsOnce) {
  // The null pointer argument only lets the compiler deduce W and is not read. An ASSERT that
  // fails returns from the lambda alone, so the remaining calculators are still tried.
  auto once = [this]<class W>(const char* name, W*) {
    // click() works on an enabled button whose page is not shown, so no dot has to be clicked
    // first.
    child<QPushButton>(name)->click();
    W* first = FormInstance<W>::get();
    ASSERT_NE(first, nullptr) << name;
    EXPECT_TRUE(first->isVisible());
    child<QPushButton>(name)->click();
    EXPECT_EQ(FormInstance<W>::get(), first);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormInstance<W>::get(), nullptr);
  };
  once("bt_HY_GBJC", static_cast<TKRV_FRM_GBJC1*>(nullptr));
  once("bt_HY_GBKC", static_cast<TKRV_FRM_GBKC1*>(nullptr));
  once("bt_HY_JGJ94_94", static_cast<TKRV_FRM_GBZG94*>(nullptr));
}
