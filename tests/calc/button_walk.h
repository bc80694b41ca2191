#pragma once

// The windows whose buttons a user reaches by Tab and presses by key: how
// each opens, the layers it brings on screen, what each button's press does,
// and the hands that Tab to a button and press it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "activation.h"
#include "app/dot_tab_bar.h"
#include "app/main_window.h"
#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/conformance_windows.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "friction/selector_window.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"

namespace button_walk {

using Opener = std::function<std::unique_ptr<QWidget>()>;

// A layer of a window: the user's clicks that bring it on screen (none for
// the layer the window opens on) and the widget it shows there. It is
// reached only when that widget comes on screen by those clicks: an opener
// that shows nothing, or one gone under another name, leaves it unreached,
// and the walk says so instead of walking whatever is on screen.
struct Layer {
  const char* name;  // as a failure names it
  // Clicks the layer's opener; what kept it from clicking, empty once clicked.
  std::function<QString(QWidget*)> open;
  const char* shows;  // on screen once the layer is; null: the window itself
};

// A key as the keyboard gives it: Return on the main block, Enter on the keypad.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};
inline const Key kReturn{Qt::Key_Return, Qt::NoModifier, "Return"};
inline const Key kEnter{Qt::Key_Enter, Qt::KeypadModifier, "Enter"};

inline void Press(const Key& key) {
  // Where no window is active (the last one closed) the key reaches nothing.
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  if (to) QTest::keyClick(to, key.key, key.modifiers);
  QCoreApplication::processEvents();
}

// Real Tab (or Shift+Tab) presses from wherever the focus is in `target`'s
// window (from the window itself where nothing has it) until the focus rests
// on `target`.
inline bool TabTo(QWidget* target, bool back = false) {
  for (int presses = 0; presses < 600; ++presses) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == target) return true;
    QTest::keyClick(focus && focus->window() == target->window() ? focus : target->window(), Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
  }
  return QApplication::focusWidget() == target;
}

// What a press must have done beyond the click itself: the class of the
// window it opens, or the window closed, or a result computed.
struct Effect {
  const char* opens = nullptr;
  bool closes = false;
  bool computes = false;
};

struct Window {
  const char* name;
  Opener open;
  QList<Layer> layers;
  QHash<QString, Effect> effects;
  // A button whose press gives the focus to the next step the window names.
  QHash<QString, QString> nextSteps = {};
  // Its Tab order runs backwards: buttons are reached by Shift+Tab.
  bool tabsBack = false;
};

inline void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// The layer the window opens on.
inline Layer MainLayer(const char* shows = nullptr) { return {"main", nullptr, shows}; }

// A layer opened by mouse clicks on the named buttons in turn.
inline Layer Clicks(const char* name, std::initializer_list<const char*> buttons, const char* shows) {
  const std::vector<const char*> names(buttons);
  return {name,
          [names](QWidget* w) {
            for (const char* button : names) {
              auto* b = w->findChild<QAbstractButton*>(QLatin1String(button));
              if (!b) return QStringLiteral("no button %1").arg(QLatin1String(button));
              if (!b->isVisible() || !b->isEnabled()) return QStringLiteral("%1 is not usable").arg(QLatin1String(button));
              QTest::mouseClick(b, Qt::LeftButton);
              QCoreApplication::processEvents();
            }
            return QString();
          },
          shows};
}

// The main window's pages that hold buttons Tab reaches (those of the home,
// instructions and about pages take no focus), each opened by a click on
// its dot.
inline QList<Layer> Pages() {
  const std::tuple<int, const char*, const char*> pages[] = {
      {TKRV_FRM::Industry, "industry page", "HY_FormLayer_Mid"},
      {TKRV_FRM::Local, "local page", "DB_FormLayer_Mid"},
      {TKRV_FRM::Withdrawn, "withdrawn page", "FZ_FormLayer_Mid"},
      {TKRV_FRM::Tools, "tools page", "GJ_FormLayer_Mid"}};
  QList<Layer> out;
  for (const auto& [page, name, shows] : pages) {
    out << Layer{name,
                 [page](QWidget* w) {
                   auto* dots = w->findChild<DotTabBar*>(QStringLiteral("Tab_Pages"));
                   if (!dots || !dots->isVisible()) return QStringLiteral("no page dots");
                   QTest::mouseClick(dots, Qt::LeftButton, {}, dots->tabRect(page).center());
                   QCoreApplication::processEvents();
                   return QString();
                 },
                 shows};
  }
  return out;
}

// A calculator's layers: the main one; its sweep's, before and after a
// sweep (CQJC1 and GZJC1 give their book only, without one); its book's,
// shown by 计算 then 结果; a friction window's charts, drawn by 计算, and its
// reference table.
inline QList<Layer> CalculatorLayers(const QByteArray& name) {
  QList<Layer> out{MainLayer("MainFormLayer")};
  if (name != "CQJC1" && name != "GZJC1") {
    out << Clicks("sweep", {"cbt_YouHua"}, "YouHuaFormLayer")
        << Clicks("sweep results", {"cbt_YouHua", "cbt_YHcompute"}, "Grid2_Youhuajieguo");
  }
  out << Clicks("book", {"cbt_compute", "cbt_View"}, "JieGuo_DocLayer");
  if (name == "FMZL1" || name == "FMZL2" || name == "FMZL3") {
    out << Clicks("charts", {"cbt_compute", "cbt_fmzltushi"}, "Jisuantushi_FormLayer")
        << Clicks("reference table", {"cbt_chankaoshuju"}, "Chankaoshuju_FormLayer");
  }
  return out;
}

// On screen: shown, and for a grid, holding rows.
inline bool OnScreen(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  auto* view = qobject_cast<QAbstractItemView*>(w);
  return !view || (view->model() && view->model()->rowCount() > 0);
}

// Brings `layer` on screen in `w`, a fresh `window`: empty where it came, else
// the failure, naming the window and the layer.
inline QString Reach(const char* window, QWidget* w, const Layer& layer) {
  auto shown = [&] { return layer.shows ? w->findChild<QWidget*>(QLatin1String(layer.shows)) : w; };
  QString why;
  if (layer.open) {
    why = OnScreen(shown()) ? QStringLiteral("it is on screen before its opener") : layer.open(w);
    if (why.isEmpty() && !OnScreen(shown())) why = QStringLiteral("its opener shows nothing");
  } else if (!OnScreen(shown())) {
    why = QStringLiteral("it is not on screen");
  }
  if (why.isEmpty()) return why;
  return QStringLiteral("%1: the %2 layer (%3) is not reached: %4")
      .arg(QLatin1String(window), QLatin1String(layer.name),
           layer.shows ? QLatin1String(layer.shows) : QLatin1String("the window"), why);
}

template <class W>
Opener Make() {
  return [] { return std::unique_ptr<QWidget>(new W); };
}

inline Effect Opens(const char* className) { return {className, false, false}; }
inline const Effect kCloses{nullptr, true, false};
inline const Effect kComputes{nullptr, false, true};

inline QList<Window> AllWindows() {
  // The About windows are left out: their buttons take no focus.
  QList<Window> out;
  // Each calculator once, in the state it opens in, on each of its layers:
  // 计算 computes, 退出 closes. Those with down-drag screens once more, with
  // both screens ticked on, on the screens.
  for (const conformance::Window& c : conformance::Windows()) {
    const QByteArray name(c.name);
    auto open = [open = c.open]() -> std::unique_ptr<QWidget> { return open(); };
    if (name.endsWith(" downdrag")) {
      out << Window{c.name, open,
                    {Clicks("down-drag screen", {"cbt_fumozhuli"}, "Fumozhuli_FormLayer"),
                     Clicks("side-resistance screen", {"cbt_zhengmozhuli"}, "Zhengmozhuli_FormLayer")},
                    {{"cbt_tuichu", kCloses}}};
    } else if (!name.contains(' ')) {
      out << Window{c.name, open, CalculatorLayers(name), {{"cbt_compute", kComputes}, {"cbt_tuichu", kCloses}}};
    }
  }
  out << Window{"GBZJ0", Make<TKRV_FRM_GBZJ0>(), {MainLayer()},
                {{"cbt_Gongshi1", Opens("TKRV_FRM_GBZJ1")},
                 {"cbt_Gongshi1_1", Opens("TKRV_FRM_GBZJ1_1")},
                 {"cbt_Gongshi2", Opens("TKRV_FRM_GBZJ2")},
                 {"cbt_Gongshi3", Opens("TKRV_FRM_GBZJ3")},
                 {"cbt_guanbi", kCloses}}}
      << Window{"CQZB0", Make<TKRV_FRM_CQZB0>(), {MainLayer()},
                {{"cbt_shuxiangchengzaili_biaozhun", Opens("TKRV_FRM_CQZB1")},
                 {"cbt_shuxiangchengzaili_tuozhan", Opens("TKRV_FRM_CQZB2")},
                 {"cbt_tuichu", kCloses}}}
      << Window{"CQZJ0", Make<TKRV_FRM_CQZJ0>(), {MainLayer()},
                {{"cbt_Gongshi1", Opens("TKRV_FRM_CQZJ1")},
                 {"cbt_Gongshi2", Opens("TKRV_FRM_CQZJ2")},
                 {"cbt_guanbi", kCloses}}}
      << Window{"GZZJ0", Make<TKRV_FRM_GZZJ0>(), {MainLayer()},
                {{"cbt_Gongshi1", Opens("TKRV_FRM_GZZJ1")},
                 {"cbt_Gongshi2", Opens("TKRV_FRM_GZZJ2")},
                 {"cbt_Gongshi3", Opens("TKRV_FRM_GZZJ3")},
                 {"cbt_guanbi", kCloses}}}
      << Window{"FMZL0", Make<TKRV_FRM_FMZL0>(), {MainLayer()},
                {{"cbt_Gongshi1_DZRG", Opens("TKRV_FRM_FMZL1")},
                 {"cbt_Gongshi2_DZZD", Opens("TKRV_FRM_FMZL2")},
                 {"cbt_Gongshi3_QZGF", Opens("TKRV_FRM_FMZL3")},
                 {"cbt_Gongshi4_QZYJ", Opens("TKRV_FRM_FMZL3")},
                 {"cbt_CopyRight_FMZL", Opens("TKRV_FMZL_FRM_CopyRight")},
                 {"cbt_guanbi", kCloses}}}
      << Window{"TChaZhi", Make<TChaZhi_FRM>(), {MainLayer("ScaledLayout_chazhi")}, {{"cbt_Close", kCloses}},
                {{"cbt_compute", "cbt_View"}}}
      << Window{"TChaZhi report", Make<TChaZhi_FRM>(),
                {Clicks("report", {"cbt_compute", "cbt_View"}, "ScaledLayout_jieguo")}, {}, {}, true}
      << Window{"TKRV_FRM", Make<TKRV_FRM>(), Pages(),
                {{"bt_HY_GBZJ", Opens("TKRV_FRM_GBZJ0")},
                 {"bt_HY_GBJC", Opens("TKRV_FRM_GBJC1")},
                 {"bt_HY_GBKC", Opens("TKRV_FRM_GBKC1")},
                 {"bt_HY_GQJC", Opens("TKRV_FRM_GQJC1")},
                 {"bt_HY_TQJC", Opens("TKRV_FRM_TQJC1")},
                 {"bt_HY_GKZJ", Opens("TKRV_FRM_GKZJ1")},
                 {"bt_DB_CQZB", Opens("TKRV_FRM_CQZB0")},
                 {"bt_DB_CQJB", Opens("TKRV_FRM_CQZB0")},
                 {"bt_DB_GZZJ", Opens("TKRV_FRM_GZZJ0")},
                 {"bt_DB_GZJC", Opens("TKRV_FRM_GZJC1")},
                 {"bt_DB_GDJC", Opens("TKRV_FRM_GDJC1")},
                 {"bt_HY_JGJ94_94", Opens("TKRV_FRM_GBZG94")},
                 {"bt_DB_CQZJ2014", Opens("TKRV_FRM_CQZJ0")},
                 {"bt_DB_CQJC2016", Opens("TKRV_FRM_CQJC1")},
                 {"bt_GJ_FMZL", Opens("TKRV_FRM_FMZL0")},
                 {"bt_GJ_ZMZL", Opens("TChaZhi_FRM")},
                 {"bt_Close", kCloses}}};
  return out;
}

// The push buttons of the shown layer that Tab may reach.
inline QList<QPushButton*> Buttons(QWidget* window) {
  QList<QPushButton*> out;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->window() == window && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) out << b;
  }
  return out;
}

// The windows without owner shown now.
inline std::set<QWidget*> ShownWindows() {
  std::set<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->parentWidget() && w->isVisible()) out.insert(w);
  }
  return out;
}

// Every window opened since `before` closed (and, where it goes on close, gone).
inline void CloseOpenedSince(const std::set<QWidget*>& before) {
  for (QWidget* w : ShownWindows()) {
    if (!before.count(w)) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A walk over the buttons of a window's layers, each test a window: the
// windows it opens are closed after it, its dialogs answered by script.
class ButtonWalk : public ::testing::TestWithParam<Window> {
 protected:
  void TearDown() override { CloseOpenedSince(before_); }
  // The buttons Tab may reach on `layer` of a fresh window, each layer
  // reached and showing one at least.
  QStringList LayerButtons(int layer) {
    std::unique_ptr<QWidget> w = GetParam().open();
    Activate(w.get());
    QStringList names;
    if (const QString failure = Reach(w.get(), layer); !failure.isEmpty()) {
      ADD_FAILURE() << failure.toStdString();
      return names;
    }
    for (QPushButton* b : Buttons(w.get())) names << b->objectName();
    EXPECT_FALSE(names.isEmpty()) << GetParam().name << ": the " << GetParam().layers[layer].name
                                  << " layer shows no button Tab reaches";
    return names;
  }
  // Brings `layer` of `w`, a fresh window, on screen: empty where it came.
  QString Reach(QWidget* w, int layer) { return button_walk::Reach(GetParam().name, w, GetParam().layers[layer]); }
  std::set<QWidget*> before_ = ShownWindows();
  platform::ScriptedDialogs dialogs;
};

}  // namespace button_walk
