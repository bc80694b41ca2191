// Return and Enter press the focused button in every window, as Space does:
// each push button that Tab reaches on each layer of each window, Tabbed to
// and pressed by either key, is clicked once, and does what its click does
// (a window opened, the window closed, a result computed). A key held down
// presses once, as Space held down does; Return in an edit stays the edit's;
// a message box over a window keeps its own default button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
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
#include "platform/form_instance.h"
#include "platform/text_files.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using Opener = std::function<std::unique_ptr<QWidget>()>;
// Brings a layer of a fresh window on screen; false where the window has none.
using Layer = std::function<bool(QWidget*)>;

// A key as the keyboard gives it: Return on the main block, Enter on the keypad.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};
const Key kReturn{Qt::Key_Return, Qt::NoModifier, "Return"};
const Key kEnter{Qt::Key_Enter, Qt::KeypadModifier, "Enter"};

void Press(const Key& key) {
  QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
  QCoreApplication::processEvents();
}

// Real Tab (or Shift+Tab) presses from wherever the focus is in `target`'s
// window (from the window itself where nothing has it) until the focus rests
// on `target`.
bool TabTo(QWidget* target, bool back = false) {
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
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

Layer MainLayer() {
  return [](QWidget*) { return true; };
}

// A layer reached by mouse clicks on the named buttons in turn.
Layer Clicks(std::initializer_list<const char*> buttons) {
  const std::vector<const char*> names(buttons);
  return [names](QWidget* w) {
    for (const char* name : names) {
      auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
      if (!b) return false;
      EXPECT_TRUE(b->isVisible() && b->isEnabled()) << name;
      QTest::mouseClick(b, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    return true;
  };
}

// The main window's pages, as its dots show them.
QList<Layer> Pages() {
  QList<Layer> out;
  for (int i = TKRV_FRM::Home; i <= TKRV_FRM::About; ++i) {
    out << [i](QWidget* w) {
      w->findChild<DotTabBar*>(QStringLiteral("Tab_Pages"))->setCurrentIndex(i);
      QCoreApplication::processEvents();
      return true;
    };
  }
  return out;
}

template <class W>
Opener Make() {
  return [] { return std::unique_ptr<QWidget>(new W); };
}

Effect Opens(const char* className) { return {className, false, false}; }
const Effect kCloses{nullptr, true, false};
const Effect kComputes{nullptr, false, true};

QList<Window> AllWindows() {
  // The About windows are left out: their buttons take no focus.
  QList<Window> out;
  // Each calculator once, in the state it opens in, on its main layer, its
  // sweep's and its book's: 计算 computes, 退出 closes.
  for (const conformance::Window& c : conformance::Windows()) {
    if (QByteArray(c.name).contains(' ')) continue;
    out << Window{c.name, [open = c.open]() -> std::unique_ptr<QWidget> { return open(); },
                  {MainLayer(), Clicks({"cbt_YouHua"}), Clicks({"cbt_compute", "cbt_View"})},
                  {{"cbt_compute", kComputes}, {"cbt_tuichu", kCloses}}};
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
      << Window{"TChaZhi", Make<TChaZhi_FRM>(), {MainLayer()}, {{"cbt_Close", kCloses}}}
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
QList<QPushButton*> Buttons(QWidget* window) {
  QList<QPushButton*> out;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->window() == window && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) out << b;
  }
  return out;
}

// The windows without owner shown now.
std::set<QWidget*> ShownWindows() {
  std::set<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->parentWidget() && w->isVisible()) out.insert(w);
  }
  return out;
}

// Every window opened since `before` closed (and, where it goes on close, gone).
void CloseOpenedSince(const std::set<QWidget*>& before) {
  for (QWidget* w : ShownWindows()) {
    if (!before.count(w)) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ReturnKey : public ::testing::TestWithParam<Window> {
 protected:
  void TearDown() override { CloseOpenedSince(before_); }
  std::set<QWidget*> before_ = ShownWindows();
  platform::ScriptedDialogs dialogs;
};

// Each button of each layer in a window of its own, once by Return and once by
// Enter: Tabbed to, pressed, clicked once, its effect done.
TEST_P(ReturnKey, PressesTheFocusedButtonOfEveryLayer) {
  const Window& param = GetParam();
  int pressed = 0;
  for (int layer = 0; layer < param.layers.size(); ++layer) {
    QStringList names;
    {
      std::unique_ptr<QWidget> w = param.open();
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
      if (!param.layers[layer](w.get())) continue;
      for (QPushButton* b : Buttons(w.get())) names << b->objectName();
    }
    for (const QString& name : names) {
      for (const Key& key : {kReturn, kEnter}) {
        SCOPED_TRACE(QStringLiteral("layer %1, %2, %3").arg(layer).arg(name, QLatin1String(key.name)).toStdString());
        const std::set<QWidget*> before = ShownWindows();
        std::unique_ptr<QWidget> w = param.open();
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        param.layers[layer](w.get());
        auto* button = w->findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(TabTo(button)) << "Tab never reaches it";
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QPointer<QWidget> held = w.get();
        Press(key);
        EXPECT_EQ(clicked.count(), 1);
        ++pressed;
        const Effect effect = param.effects.value(name);
        if (effect.opens) {
          QStringList opened;
          for (QWidget* o : ShownWindows()) {
            if (!before.count(o) && o != w.get()) opened << QLatin1String(o->metaObject()->className());
          }
          EXPECT_EQ(opened.join(QLatin1Char(' ')).toStdString(), effect.opens);
        }
        if (effect.closes) {
          EXPECT_FALSE(held && held->isVisible()) << "the window stays open";
        }
        if (effect.computes) {
          auto* calculator = qobject_cast<korvane::CalculatorWindow*>(w.get());
          ASSERT_TRUE(calculator);
          EXPECT_EQ(calculator->calculationCount(), 1) << "no result computed";
        }
        CloseOpenedSince(before);
      }
    }
  }
  EXPECT_GE(pressed, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReturnKey, ::testing::ValuesIn(AllWindows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

// A key event as a held key repeats it.
void Send(QWidget* to, QEvent::Type type, const Key& key, bool repeat) {
  const QString text = key.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  QKeyEvent event(type, key.key, key.modifiers, text, repeat);
  QApplication::sendEvent(to, &event);
}

// A key held down, repeated `repeats` times, then let go: the clicks it gave.
int ClicksOfAHeldKey(QPushButton* button, const Key& key, int repeats) {
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  Send(button, QEvent::KeyPress, key, false);
  for (int i = 0; i < repeats; ++i) {
    Send(button, QEvent::KeyRelease, key, true);
    Send(button, QEvent::KeyPress, key, true);
  }
  Send(button, QEvent::KeyRelease, key, false);
  QCoreApplication::processEvents();
  return int(clicked.count());
}

// 计算 of a calculator: Return or Enter held down computes once, as Space
// held down does; Return typed in the pile size's edit and in a grid cell
// stays theirs and computes nothing.
TEST(ReturnKeyHeld, PressesOnceAsSpaceDoesAndLeavesEditsTheirReturn) {
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<TKRV_FRM_GBZJ3> w;
  for (const Key& key : {Key{Qt::Key_Space, Qt::NoModifier, "Space"}, kReturn, kEnter}) {
    SCOPED_TRACE(key.name);
    w = std::make_unique<TKRV_FRM_GBZJ3>();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto* compute = w->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
    ASSERT_TRUE(compute && TabTo(compute));
    EXPECT_EQ(ClicksOfAHeldKey(compute, key, 5), 1);
    EXPECT_EQ(w->calculationCount(), 1);
  }

  auto* size = w->findChild<QComboBox*>(QStringLiteral("cbe_dd"));
  ASSERT_TRUE(size && size->lineEdit());
  ASSERT_TRUE(TabTo(size));
  QTest::keyClick(size->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(size->lineEdit(), QStringLiteral("1.5"));
  Press(kReturn);
  Press(kEnter);
  EXPECT_EQ(size->currentText(), QStringLiteral("1.5"));
  EXPECT_EQ(w->calculationCount(), 1);

  auto* grid = w->findChild<QAbstractItemView*>(QStringLiteral("StringGrid_GBZJ3"));
  ASSERT_TRUE(grid);
  const QModelIndex cell = grid->model()->index(0, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  QTest::keyClick(grid->viewport(), Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor) << "no cell editor";
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("2.5"));
  Press(kReturn);
  EXPECT_EQ(cell.data().toString(), QStringLiteral("2.5"));
  EXPECT_EQ(w->calculationCount(), 1);
}

// The message boxes over a window, answered by a key on what has the focus
// in each, as the user answers them.
class BoxAnswers : public QObject {
 public:
  explicit BoxAnswers(const Key& key) : key_(key) {
    connect(&tick_, &QTimer::timeout, this, [this] { answer(); });
    tick_.start(5);
  }
  QStringList texts;     // each box's text, in order
  QStringList defaults;  // its default button's text
  QStringList stuck;     // a box the key did not close

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answering_) return;
    if (!box->isActiveWindow() && ++waited_ < 200) return;
    waited_ = 0;
    answering_ = box;
    texts << box->text();
    defaults << (box->defaultButton() ? box->defaultButton()->text() : QString());
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, key_.key, key_.modifiers);
    if (box->isVisible()) {
      stuck << box->text();
      box->reject();
    }
  }
  Key key_;
  QTimer tick_;
  QPointer<QMessageBox> answering_;
  int waited_ = 0;
};

// The interpolation tool over a report already saved: 计算, 计算书 and 保存
// pressed by the key; the box asking to overwrite keeps its default, 否, so
// the same key there keeps the file and saves under a time-stamped name.
TEST(ReturnKeyInABox, KeepsTheBoxsOwnDefaultButton) {
  QDir docs(platform::DocumentsFolder());
  ASSERT_TRUE(docs.mkpath(QStringLiteral(".")));
  const QString path = platform::DocumentsPath(QStringLiteral("线性插值计算.txt"));
  for (const Key& key : {kReturn, kEnter}) {
    SCOPED_TRACE(key.name);
    for (const QString& f : docs.entryList({QStringLiteral("线性插值计算*")}, QDir::Files)) docs.remove(f);
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("kept\r\n");
    }
    TChaZhi_FRM::State() = {};
    auto w = std::make_unique<TChaZhi_FRM>();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto* compute = w->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
    ASSERT_TRUE(compute && TabTo(compute));
    Press(key);
    ASSERT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_XiYi"))->text(), QStringLiteral("42.00")) << "no result";
    auto* view = w->findChild<QPushButton*>(QStringLiteral("cbt_View"));
    ASSERT_TRUE(view && TabTo(view));
    Press(key);
    auto* save = w->findChild<QPushButton*>(QStringLiteral("cbt_Save"));
    ASSERT_TRUE(save && save->isEnabled() && save->isVisible()) << "no report to save";
    // Back from 计算书: Tab stops in the report's memo.
    ASSERT_TRUE(TabTo(save, true));
    BoxAnswers boxes(key);
    Press(key);
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("文件已存在，是否覆盖?"), QStringLiteral("结果已附加时间改名另存。")}));
    ASSERT_FALSE(boxes.defaults.isEmpty());
    EXPECT_EQ(boxes.defaults.first(), QStringLiteral("否(&N)"));
    EXPECT_TRUE(boxes.stuck.isEmpty()) << boxes.stuck.join(QLatin1Char(' ')).toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\r\n"));
    EXPECT_EQ(docs.entryList({QStringLiteral("线性插值计算_*.txt")}, QDir::Files).size(), 1);
  }
}

}  // namespace
