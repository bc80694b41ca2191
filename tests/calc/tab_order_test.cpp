// Tab walks every window in reading order: on each layer as it is shown,
// real Tab presses from the first control visit every control that takes the
// focus, top to bottom and, within a row, left to right, as the controls
// stand on the screen, and come back to the first; Shift+Tab walks the same
// way back. A grid counts once: Tab walks its input cells and then leaves it.
// The interpolation tool lists an order of its own. A few windows' orders are
// also written out by hand from their layouts.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

#include "activation.h"
#include "app/about_window.h"
#include "app/dot_tab_bar.h"
#include "app/main_window.h"
#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/common/about_windows.h"
#include "calc/conformance_windows.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "friction/selector_window.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

QRect Place(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The buttons of an exclusive group: one stop, wherever the toolkit puts the
// focus within it (the arrow keys move it there); the group stands where its
// first button stands.
QWidget* GroupStop(QWidget* w) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b || !b->isCheckable()) return w;
  QList<QAbstractButton*> members;
  if (QButtonGroup* group = b->group()) {
    if (!group->exclusive()) return w;
    members = group->buttons();
  } else if (b->autoExclusive()) {
    for (QAbstractButton* o : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
      if (o->autoExclusive() && o->isCheckable() && !o->group()) members << o;
    }
  } else {
    return w;
  }
  QWidget* first = b;
  for (QAbstractButton* o : members) {
    if (!o->isVisible() || !o->isEnabled()) continue;
    const QRect a = Place(o), f = Place(first);
    if (a.top() < f.top() || (a.top() == f.top() && a.left() < f.left())) first = o;
  }
  return first;
}

// A control and the widgets the focus may sit in while it has it (a
// combo's edit, a grid's cell editor): the outermost such owner.
QWidget* Owner(QWidget* w, const QWidget* window) {
  QWidget* owner = w;
  for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
        qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p)) {
      owner = p;
    }
  }
  return GroupStop(owner);
}

// The controls of the shown layer that Tab may reach.
QList<QWidget*> TabStops(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->width() <= 0 || w->height() <= 0) continue;
    QWidget* owner = Owner(w, window);
    if (owner->isEnabled() && !out.contains(owner)) out << owner;
  }
  return out;
}

// Two controls stand in one row when their heights overlap by half the
// smaller one's.
bool OneRow(const QRect& a, const QRect& b) {
  const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
  return overlap * 2 >= std::min(a.height(), b.height());
}

// Reading order: rows from the top, each row's controls from the left.
QList<QWidget*> ReadingOrder(QList<QWidget*> stops) {
  std::stable_sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) {
    const QRect pa = Place(a), pb = Place(b);
    return pa.top() != pb.top() ? pa.top() < pb.top() : pa.left() < pb.left();
  });
  QList<QList<QWidget*>> rows;
  for (QWidget* w : stops) {
    if (!rows.isEmpty() && OneRow(Place(rows.last().first()), Place(w))) {
      rows.last() << w;
    } else {
      rows << QList<QWidget*>{w};
    }
  }
  QList<QWidget*> out;
  for (QList<QWidget*>& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) {
      const QRect pa = Place(a), pb = Place(b);
      return pa.left() != pb.left() ? pa.left() < pb.left() : pa.top() < pb.top();
    });
    out += row;
  }
  return out;
}

std::string Describe(const QList<QWidget*>& list) {
  std::ostringstream s;
  for (QWidget* w : list) {
    if (!w) {
      s << "\n  (not back at the first)";
      continue;
    }
    const QRect p = Place(w);
    s << "\n  " << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString()) << " @"
      << p.x() << "," << p.y() << " " << p.width() << "x" << p.height();
  }
  return s.str();
}

// Presses enough to pass every control and every shown cell of each grid.
int PressLimit(const QList<QWidget*>& stops) {
  int limit = 4;
  for (QWidget* w : stops) {
    ++limit;
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      limit += v->model()->rowCount() * v->model()->columnCount() + 1;
    }
  }
  return limit;
}

// The controls Tab (or Shift+Tab) visits from where the focus is, once round.
QList<QWidget*> WalkFromFocus(QWidget* window, int limit, bool back = false) {
  QList<QWidget*> walked;
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return walked;
  walked << Owner(focus, window);
  for (int presses = 0; presses < limit; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    focus = QApplication::focusWidget();
    if (!focus || focus->window() != window) break;
    QWidget* owner = Owner(focus, window);
    if (owner == walked.first() && walked.size() > 1) return walked;
    if (owner != walked.last()) walked << owner;
  }
  walked << nullptr;  // never came round
  return walked;
}

// The controls Tab (or Shift+Tab) visits from `first`, once round.
QList<QWidget*> Walk(QWidget* window, QWidget* first, int limit, bool back = false) {
  first->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  return WalkFromFocus(window, limit, back);
}

// The walk back from the first of `order`: the first, then the rest from the
// last.
QList<QWidget*> Backwards(const QList<QWidget*>& order) {
  QList<QWidget*> out;
  if (order.isEmpty()) return out;
  out << order.first();
  for (qsizetype i = order.size() - 1; i > 0; --i) out << order[i];
  return out;
}

// A layer: how to bring it on screen in a fresh window.
enum class Reached { Shown, NotInWindow, Unreachable };
using Layer = std::function<Reached(QWidget*)>;

// Clicks the named buttons in turn (a tick already ticked stays so). A
// window without one of them has no such layer; a button there but hidden or
// disabled when its turn comes leaves the layer out of reach.
Layer Clicks(std::initializer_list<const char*> buttons) {
  const std::vector<const char*> names(buttons);
  return [names](QWidget* w) {
    for (const char* name : names) {
      if (!w->findChild<QAbstractButton*>(QLatin1String(name))) return Reached::NotInWindow;
    }
    for (const char* name : names) {
      auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
      if (!b->isVisible() || !b->isEnabled()) return Reached::Unreachable;
      if (b->isCheckable() && b->isChecked()) continue;
      QTest::mouseClick(b, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    return Reached::Shown;
  };
}

// The calculators' layers: the main one, the sweep's options, the layer
// screens, the book, the process grid, the reference data and the charts.
QList<Layer> CalculatorLayers() {
  return {Clicks({}),
          Clicks({"cbt_YouHua"}),
          Clicks({"ckb_zhengmozhuli", "cbt_zhengmozhuli"}),
          Clicks({"ckb_fumozhuli", "cbt_fumozhuli"}),
          Clicks({"cbt_compute"}),
          Clicks({"cbt_compute", "cbt_View"}),
          Clicks({"cbt_compute", "cbt_guochengshuju"}),
          Clicks({"cbt_chankaoshuju"}),
          Clicks({"cbt_compute", "cbt_fmzltushi"})};
}

// The main window's pages, as its dots show them.
QList<Layer> Pages() {
  QList<Layer> out;
  for (int i = TKRV_FRM::Home; i <= TKRV_FRM::About; ++i) {
    out << [i](QWidget* w) {
      auto* pages = w->findChild<DotTabBar*>(QStringLiteral("Tab_Pages"));
      if (!pages) return Reached::Unreachable;
      pages->setCurrentIndex(i);
      QCoreApplication::processEvents();
      return Reached::Shown;
    };
  }
  return out;
}

struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  QList<Layer> layers;
  // False where the window gives an order of its own (written out below).
  bool readingOrder = true;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

template <class W>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<W>();
}

QList<Window> AllWindows() {
  QList<Window> out;
  for (const conformance::Window& c : conformance::Windows()) {
    out << Window{c.name, [open = c.open]() -> std::unique_ptr<QWidget> { return open(); }, CalculatorLayers()};
  }
  out << Window{"GBZJ0", Make<TKRV_FRM_GBZJ0>, {Clicks({})}} << Window{"CQZB0", Make<TKRV_FRM_CQZB0>, {Clicks({})}}
      << Window{"CQZJ0", Make<TKRV_FRM_CQZJ0>, {Clicks({})}} << Window{"GZZJ0", Make<TKRV_FRM_GZZJ0>, {Clicks({})}}
      << Window{"FMZL0", Make<TKRV_FRM_FMZL0>, {Clicks({})}}
      << Window{"CopyRight", Make<TKRV_FRM_CopyRight>, {Clicks({})}}
      << Window{"CZL_CopyRight", Make<TKRV_CZL_FRM_CopyRight>, {Clicks({})}}
      << Window{"FMZL_CopyRight", Make<TKRV_FMZL_FRM_CopyRight>, {Clicks({})}}
      << Window{"TChaZhi", Make<TChaZhi_FRM>, {Clicks({}), Clicks({"cbt_compute"})}, false}
      << Window{"TKRV_FRM", Make<TKRV_FRM>, Pages()};
  return out;
}

class TabOrder : public ::testing::TestWithParam<Window> {
 protected:
  void TearDown() override {
    delete platform::FormInstance<TKRV_FRM_CopyRight>::get();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::ScriptedDialogs dialogs;
};

TEST_P(TabOrder, FollowsTheReadingOrderOfEveryLayerBothWays) {
  int walked = 0;
  for (int i = 0; i < GetParam().layers.size(); ++i) {
    std::unique_ptr<QWidget> w = GetParam().open();
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    const Reached reached = GetParam().layers[i](w.get());
    if (reached == Reached::NotInWindow) continue;
    EXPECT_TRUE(reached == Reached::Shown) << "layer " << i << " is out of reach";
    if (reached != Reached::Shown) continue;
    if (!w->isActiveWindow()) {
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    }
    const QList<QWidget*> stops = TabStops(w.get());
    ++walked;
    if (stops.size() < 2) continue;  // nothing to put in order
    const QList<QWidget*> reading = ReadingOrder(stops);
    // Back first, while no group has had the focus yet.
    const QList<QWidget*> back = Walk(w.get(), reading.first(), PressLimit(stops), true);
    const QList<QWidget*> got = Walk(w.get(), reading.first(), PressLimit(stops));
    if (GetParam().readingOrder) {
      EXPECT_TRUE(got == reading) << "layer " << i << "\nTab visits:" << Describe(got) << "\nreading order:"
                                  << Describe(reading);
    } else {
      // Its own order: every stop once.
      QList<QWidget*> once = got;
      std::sort(once.begin(), once.end());
      QList<QWidget*> all = stops;
      std::sort(all.begin(), all.end());
      EXPECT_TRUE(once == all) << "layer " << i << "\nTab visits:" << Describe(got) << "\nstops:" << Describe(stops);
    }
    if (got.contains(nullptr)) continue;
    EXPECT_TRUE(back == Backwards(got)) << "layer " << i << "\nShift+Tab visits:" << Describe(back)
                                        << "\nTab visited, reversed:" << Describe(Backwards(got));
  }
  EXPECT_GE(walked, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TabOrder, ::testing::ValuesIn(AllWindows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

// Orders written out from the windows' layouts, by object name: a combo or a
// grid by its own name, an exclusive group by its first button.
struct HandOrder {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  Layer layer;
  QStringList order;
};

void PrintTo(const HandOrder& h, std::ostream* os) { *os << h.name; }

std::function<std::unique_ptr<QWidget>()> Calculator(const char* name) {
  return [name]() -> std::unique_ptr<QWidget> {
    for (const conformance::Window& c : conformance::Windows()) {
      if (QLatin1String(c.name) == QLatin1String(name)) return c.open();
    }
    return nullptr;
  };
}

QList<HandOrder> HandOrders() {
  return {
      // The main layer: the title row's ©, the pile, the rock (its two
      // strength radios one group, the disabled fuk row passed over), the soil
      // ticks beside the method group and the research box in use, ≈ above
      // the seven results, and the bottom row.
      {"CQZB2",
       Calculator("CQZB2"),
       Clicks({}),
       {"cbt_CopyRight", "cbb_jmlx", "cbe_dd", "cbe_hr", "cbb_hnt", "cbb_czgy", "cbe_czgyxs", "rdb_frk", "edt_frk",
        "cbe_yswzcd", "ckb_fumozhuli", "rdb_zhonghexishufa", "ckb_kesai_zhxsf_Kv_chazhi", "ckb_zhengmozhuli",
        "cbt_JingDu", "edt_kesair", "edt_ra", "edt_Qgn", "edt_rc", "edt_Nkxianzhi", "edt_Nxianzhi", "edt_NxianzhiBi",
        "cbt_compute", "cbt_YouHua", "cbt_tuichu"}},
      // The main layer: ©, the group parameters, the soil parameters (the
      // water level and the ratio by their ticks, their fields disabled), the
      // soil grid, the small buttons that are enabled, ≈ and the four results,
      // and the bottom row.
      {"FMZL3",
       Calculator("FMZL3"),
       Clicks({}),
       {"cbt_CopyRight", "cbe_dd", "cbe_sax", "cbe_say", "cbb_jzwz", "cbb_TuchengshuFu", "cbe_Junbuhezai",
        "edt_Dimianbiaogao", "edt_Zhuangdingbiaogao", "ckb_Dixiashuiwei", "cbb_chilichengxinzhi",
        "ckb_zhongxingdianshendubi", "Grid0_Fumozhulichanshu", "cbt_chankaoshuju", "cbt_chanshudaoru",
        "cbt_chanshudaochu", "cbt_JingDu", "edt_ln", "edt_Zhangceyinglipingjun", "edt_Yitan", "edt_Qgn", "cbt_compute",
        "cbt_YouHua", "cbt_tuichu"}},
      // The grid backwards, from its last cell to its first, as the form
      // lists it; then the mode group, the three decimals and the buttons.
      {"TChaZhi",
       Make<TChaZhi_FRM>,
       Clicks({}),
       {"edt_XiYi", "edt_X2Yi", "edt_X1Yi", "edt_X0Yi", "edt_XiY2", "edt_X2Y2", "edt_X1Y2", "edt_X0Y2", "edt_XiY1",
        "edt_X2Y1", "edt_X1Y1", "edt_X0Y1", "edt_XiY0", "edt_X2Y0", "edt_X1Y0", "edt_X0Y0", "rd_Yiwei_x", "spb_Brown",
        "spb_Blue", "spb_Green", "cbt_compute", "cbt_Close"}},
  };
}

QStringList Names(const QList<QWidget*>& walked) {
  QStringList out;
  for (QWidget* w : walked) out << (w ? w->objectName() : QStringLiteral("(not back at the first)"));
  return out;
}

class TabOrderByHand : public ::testing::TestWithParam<HandOrder> {
 protected:
  void TearDown() override {
    delete platform::FormInstance<TKRV_FRM_CopyRight>::get();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::ScriptedDialogs dialogs;
};

// Each way in a window of its own: a group the focus has not been in yet
// still offers every button to Tab.
TEST_P(TabOrderByHand, TabAndShiftTabFollowTheLayout) {
  const HandOrder& hand = GetParam();
  QStringList backward{hand.order.first()};
  for (qsizetype i = hand.order.size() - 1; i > 0; --i) backward << hand.order[i];
  for (const bool back : {false, true}) {
    std::unique_ptr<QWidget> w = hand.open();
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    ASSERT_TRUE(hand.layer(w.get()) == Reached::Shown);
    auto* first = w->findChild<QWidget*>(hand.order.first());
    ASSERT_TRUE(first) << hand.order.first().toStdString();
    const QStringList walked = Names(Walk(w.get(), first, PressLimit(TabStops(w.get())), back));
    EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(), (back ? backward : hand.order).join(QLatin1Char(' ')).toStdString())
        << (back ? "Shift+Tab" : "Tab");
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TabOrderByHand, ::testing::ValuesIn(HandOrders()),
                         [](const ::testing::TestParamInfo<HandOrder>& info) { return std::string(info.param.name); });

// ---- grids the focus left with an edit pending or kept open ----

void ClickCell(QAbstractItemView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
}

// A double click as the window system gives it, to the widget under the pointer.
void DoubleClickCell(QAbstractItemView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QWidget* window = g->window();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                     g->viewport()->mapTo(window, g->visualRect(cell).center()));
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCoreApplication::processEvents();
}

// Longer than the toolkit waits after a click on the selected cell before it
// opens the cell's editor: the user's pause before the next key. Once it is
// past, one more pass of the event loop runs the toolkit's timer, however
// late the machine let the wait run.
void Pause() {
  QTest::qWait(2 * QApplication::doubleClickInterval() + 100);
  QCoreApplication::processEvents();
}

bool Within(const QWidget* g, const QWidget* w) { return w && (w == g || g->isAncestorOf(w)); }

// The shown cells of `g` that take text, in reading order.
QList<QModelIndex> InputCells(QAbstractItemView* g) {
  QList<QModelIndex> out;
  const QAbstractItemModel* m = g->model();
  auto* table = qobject_cast<QTableView*>(g);
  for (int r = 0; m && r < m->rowCount(); ++r) {
    for (int c = 0; c < m->columnCount(); ++c) {
      if (table && (table->isRowHidden(r) || table->isColumnHidden(c))) continue;
      const QModelIndex at = m->index(r, c);
      if ((at.flags() & Qt::ItemIsEditable) && (at.flags() & Qt::ItemIsEnabled)) out << at;
    }
  }
  return out;
}

// The highway window as the user left it: layer 2 of the rock grid typed
// through its pick cells by Tab and ended by Return; its last cell clicked
// once more (the toolkit would open it after the double-click time) and left
// by Tab; a double click into the soil grid, and a pause. The focus stays in
// the soil cell, and Shift+Tab walks back through the layout (written out
// below) to the soil grid again: the rock grid comes after ≈, never after the
// section type. Tab and Shift+Tab then walk the window each the other's way
// back.
TEST(TabOrderLeftGrids, HighwayWindowAfterItsGridsWereTyped) {
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> w = Calculator("GQJC1")();
  ASSERT_TRUE(w);
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  auto* rock = w->findChild<QTableView*>(QStringLiteral("StringGrid_YC1"));
  auto* soil = w->findChild<QTableView*>(QStringLiteral("StringGrid_TC1"));
  auto* count = w->findChild<QComboBox*>(QStringLiteral("cbb_yanchengshu"));
  ASSERT_TRUE(rock && soil && count && soil->isVisible());
  count->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Down);
  ASSERT_EQ(rock->model()->rowCount(), 2);

  ClickCell(rock, rock->model()->index(1, 1));
  Press(Qt::Key_F2);
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
  Press(Qt::Key_Tab);
  ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget())) << "no pick list in column 2";
  Press(Qt::Key_Tab);
  ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget())) << "no pick list in column 3";
  Press(Qt::Key_Tab);
  ASSERT_EQ(rock->currentIndex(), rock->model()->index(1, 5));
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
  Press(Qt::Key_Return);
  ASSERT_EQ(rock->model()->index(1, 5).data().toString(), QStringLiteral("30"));
  Pause();

  ClickCell(rock, rock->model()->index(1, 5));
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cbt_JingDu"));
  DoubleClickCell(soil, soil->model()->index(0, 1));
  ASSERT_TRUE(Within(soil, QApplication::focusWidget()) && QApplication::focusWidget() != soil)
      << "no editor open in the soil grid";
  Pause();
  EXPECT_TRUE(Within(soil, QApplication::focusWidget()))
      << "the focus went to " << Describe({QApplication::focusWidget()});

  const QStringList back = Names(WalkFromFocus(w.get(), PressLimit(TabStops(w.get())), true));
  const QStringList byHand = {"StringGrid_TC1",  "cbt_kuozhanbiaoge", "ckb_zhuankongzhuang", "cbb_chazhiyiju",
                              "cbb_chezhuxishu", "cbb_yanchengshu",   "cbb_tuchengshu",      "cbe_dd",
                              "cbb_jmlx",        "cbt_CopyRight",     "cbt_tuichu",          "cbt_YouHua",
                              "cbt_compute",     "edt_percent",       "edt_ra",              "cbt_JingDu",
                              "StringGrid_YC1"};
  EXPECT_EQ(back.join(QLatin1Char(' ')).toStdString(), byHand.join(QLatin1Char(' ')).toStdString());

  QWidget* first = w->findChild<QWidget*>(QStringLiteral("cbt_CopyRight"));
  const QList<QWidget*> forward = Walk(w.get(), first, PressLimit(TabStops(w.get())));
  const QList<QWidget*> backward = Walk(w.get(), first, PressLimit(TabStops(w.get())), true);
  EXPECT_FALSE(forward.contains(nullptr)) << Describe(forward);
  EXPECT_TRUE(backward == Backwards(forward)) << "Shift+Tab visits:" << Describe(backward)
                                              << "\nTab visited, reversed:" << Describe(Backwards(forward));
}

// Every grid of every calculator's main layer, sweep options and layer
// screens, left two ways: its last input
// cell clicked twice and left by Tab at once, then a pause; and a cell
// editor open while another program had the activation, during which a
// click went to the first input of the window. Either way no editor is open
// afterwards and the focus stays where the user put it; Tab and Shift+Tab
// walk the layer in reading order, each the other's way back.
class TabOrderLeftGrid : public ::testing::TestWithParam<conformance::Window> {
 protected:
  void TearDown() override {
    delete platform::FormInstance<TKRV_FRM_CopyRight>::get();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::ScriptedDialogs dialogs;
};

// The open editors of `g`.
QList<QWidget*> OpenEditors(QAbstractItemView* g) {
  QList<QWidget*> out;
  for (QWidget* e : g->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (e->isVisible()) out << e;
  }
  return out;
}

// The first shown edit of the window a click gives the focus to: a line
// edit or an editable combo's edit, outside every grid.
QLineEdit* FirstEdit(QWidget* window) {
  for (QWidget* w : ReadingOrder(TabStops(window))) {
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) return c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly()) return e;
  }
  return nullptr;
}

void ExpectWalksInReadingOrder(QWidget* window, const std::string& state) {
  const QList<QWidget*> stops = TabStops(window);
  const QList<QWidget*> reading = ReadingOrder(stops);
  const QList<QWidget*> back = Walk(window, reading.first(), PressLimit(stops), true);
  const QList<QWidget*> got = Walk(window, reading.first(), PressLimit(stops));
  EXPECT_TRUE(got == reading) << state << "\nTab visits:" << Describe(got) << "\nreading order:" << Describe(reading);
  EXPECT_TRUE(back == Backwards(got)) << state << "\nShift+Tab visits:" << Describe(back)
                                      << "\nTab visited, reversed:" << Describe(Backwards(got));
}

TEST_P(TabOrderLeftGrid, NoEditOutlivesTheFocusLeavingItsGrid) {
  // The main layer, the sweep's options and the two layer screens.
  const QList<Layer> layers = CalculatorLayers().mid(0, 4);
  int grids = 0;
  for (int i = 0; i < layers.size(); ++i) {
    std::unique_ptr<QWidget> probe = GetParam().open();
    ASSERT_NO_FATAL_FAILURE(Activate(probe.get()));
    if (layers[i](probe.get()) != Reached::Shown) continue;
    QStringList names;
    for (QAbstractItemView* g : probe->findChildren<QAbstractItemView*>()) {
      if (g->window() == probe.get() && !g->objectName().isEmpty() && g->isVisible() && g->isEnabled() &&
          !InputCells(g).isEmpty()) {
        names << g->objectName();
      }
    }
    probe.reset();
    for (const QString& name : names) {
      const std::string at = "layer " + std::to_string(i) + ", " + name.toStdString();
      ++grids;
      {
        std::unique_ptr<QWidget> w = GetParam().open();
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        ASSERT_TRUE(layers[i](w.get()) == Reached::Shown) << at;
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        auto* g = w->findChild<QAbstractItemView*>(name);
        const QModelIndex last = InputCells(g).last();
        ClickCell(g, last);
        ClickCell(g, last);
        ASSERT_TRUE(g->hasFocus()) << at;
        Press(Qt::Key_Tab);
        QWidget* left = QApplication::focusWidget();
        ASSERT_FALSE(Within(g, left)) << at << ": Tab stayed in the grid";
        Pause();
        EXPECT_EQ(QApplication::focusWidget(), left) << at << ": the focus went to"
                                                     << Describe({QApplication::focusWidget()});
        EXPECT_TRUE(OpenEditors(g).isEmpty()) << at;
        ExpectWalksInReadingOrder(w.get(), at + " clicked twice and left by Tab");
      }
      {
        std::unique_ptr<QWidget> w = GetParam().open();
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        ASSERT_TRUE(layers[i](w.get()) == Reached::Shown) << at;
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        auto* g = w->findChild<QAbstractItemView*>(name);
        QLineEdit* edit = FirstEdit(w.get());
        if (!edit) continue;  // a layer without an edit of its own: nothing to click while away
        DoubleClickCell(g, InputCells(g).first());
        // A reference table's cells are flagged editable but take no text.
        if (OpenEditors(g).isEmpty() && g->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
        ASSERT_FALSE(OpenEditors(g).isEmpty()) << at << ": no editor opened";
        QWidget elsewhere;
        ASSERT_NO_FATAL_FAILURE(Activate(&elsewhere));
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        EXPECT_EQ(Owner(QApplication::focusWidget(), w.get()), Owner(edit, w.get())) << at;
        EXPECT_TRUE(OpenEditors(g).isEmpty()) << at << ": an editor stayed open";
        ExpectWalksInReadingOrder(w.get(), at + " edited while the window was away");
      }
    }
  }
  // The windows without a grid that takes text, on any layer, written by hand:
  // any other window must have given the walk at least one grid.
  const QStringList gridless{QStringLiteral("CQJC1"), QStringLiteral("CQJC1 rectangle"), QStringLiteral("GZJC1")};
  EXPECT_EQ(grids == 0, gridless.contains(QLatin1String(GetParam().name))) << grids << " grids walked";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TabOrderLeftGrid, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<conformance::Window>>);

}  // namespace
