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
#include "calc/button_walk.h"
#include "friction/single_pile_window.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/text_files.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using namespace button_walk;

using ReturnKey = ButtonWalk;

// Each button of each layer in a window of its own, once by Return and once by
// Enter: Tabbed to, pressed, clicked once, its effect done.
TEST_P(ReturnKey, PressesTheFocusedButtonOfEveryLayer) {
  const Window& param = GetParam();
  for (int layer = 0; layer < param.layers.size(); ++layer) {
    for (const QString& name : LayerButtons(layer)) {
      for (const Key& key : {kReturn, kEnter}) {
        SCOPED_TRACE(QStringLiteral("%1 layer, %2, %3")
                         .arg(QLatin1String(param.layers[layer].name), name, QLatin1String(key.name))
                         .toStdString());
        const std::set<QWidget*> before = ShownWindows();
        std::unique_ptr<QWidget> w = param.open();
        ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
        const QString unreached = Reach(w.get(), layer);
        ASSERT_TRUE(unreached.isEmpty()) << unreached.toStdString();
        auto* button = w->findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(TabTo(button, param.tabsBack)) << "Tab never reaches it";
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QPointer<QWidget> held = w.get();
        Press(key);
        EXPECT_EQ(clicked.count(), 1);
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

// FMZL1's book over a text page already saved: 保存 pressed by Return asks
// whether to overwrite, the key keeps the box's default 否, the page goes
// under a time-stamped name and 保存 disables itself while the boxes hold the
// window inactive. Back in the window the focus keeps 保存's place: the next
// Returns delete no pile.
TEST(ReturnKeyInABox, BehindTheBoxesTheFocusKeepsItsPlace) {
  QDir docs(platform::DocumentsFolder());
  ASSERT_TRUE(docs.removeRecursively() && docs.mkpath(QStringLiteral(".")));
  auto w = std::make_unique<TKRV_FRM_FMZL1>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  auto click = [&](const char* name) {
    QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    QCoreApplication::processEvents();
  };
  // The first pile's page saved by a click, with nothing there to overwrite.
  for (const char* name : {"cbt_compute", "cbt_View", "cbt_Save", "cbt_Exit"}) click(name);
  ASSERT_EQ(docs.entryList(QDir::Files).size(), 1);
  // A second pile makes the page unsaved again.
  auto* load = w->findChild<QComboBox*>(QStringLiteral("cbe_Junbuhezai"));
  QTest::mouseClick(load->lineEdit(), Qt::LeftButton);
  QTest::keyClick(load->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(load->lineEdit(), QStringLiteral("20.00"));
  for (const char* name : {"cbt_compute", "cbt_View"}) click(name);
  ASSERT_EQ(w->calculationCount(), 2);
  auto* save = w->findChild<QPushButton*>(QStringLiteral("cbt_Save"));
  ASSERT_TRUE(save && TabTo(save));
  {
    BoxAnswers boxes(kReturn);
    Press(kReturn);
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("文件已存在，是否覆盖?"), QStringLiteral("结果已附加时间改名另存。")}));
  }
  ASSERT_FALSE(save->isEnabled()) << "the page was not saved";
  // The window comes back to the front as the boxes go.
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  Press(kReturn);
  Press(kReturn);
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_EQ(docs.entryList(QDir::Files).size(), 2);
}

}  // namespace
