// The focus moves only by the user's hand: a button that hides or disables
// itself when pressed keeps the focus at its place, so that the next Return
// presses nothing the user did not reach; a window and a layer open on their
// first input, and 返回 gives the focus back to the button that opened the
// layer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "activation.h"
#include "calc/button_walk.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"

namespace {

using namespace button_walk;

QString Name(const QWidget* w) {
  if (!w) return QStringLiteral("(nothing)");
  return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// What a press changes beyond the focus: the windows on screen, the layers
// shown in each, and the files under the home folder (the documents folder
// among them).
struct Scene {
  std::set<QWidget*> windows;
  std::map<QString, bool> layers;
  std::map<QString, qint64> files;
  bool operator==(const Scene&) const = default;
};

Scene Look() {
  Scene s;
  s.windows = ShownWindows();
  for (QWidget* w : s.windows) {
    for (QWidget* layer : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      s.layers[Name(w) + QLatin1Char('/') + Name(layer)] = layer->isVisible();
    }
  }
  QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    s.files[f.filePath()] = f.size() * 1000003 + f.lastModified().toMSecsSinceEpoch();
  }
  return s;
}

QStringList Difference(const Scene& a, const Scene& b) {
  QStringList out;
  if (a.windows != b.windows) out << QStringLiteral("the windows shown changed");
  for (const auto& [name, shown] : b.layers) {
    const auto at = a.layers.find(name);
    if (at != a.layers.end() && at->second != shown) out << name + (shown ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
  }
  for (const auto& [path, stamp] : b.files) {
    if (!a.files.count(path) || a.files.at(path) != stamp) out << path + QStringLiteral(" written");
  }
  for (const auto& [path, stamp] : a.files) {
    if (!b.files.count(path)) out << path + QStringLiteral(" deleted");
  }
  return out;
}

// Spies on the clicks of every button of every window on screen.
class Presses {
 public:
  Presses() {
    for (QWidget* w : ShownWindows()) {
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        QObject::connect(b, &QAbstractButton::clicked, &context_, [this, b = QPointer<QAbstractButton>(b)] {
          pressed << (b ? b->objectName() : QStringLiteral("(gone)"));
        });
      }
    }
  }
  QStringList pressed;

 private:
  QObject context_;
};

using FocusPlace = ButtonWalk;

// Each button of each layer, Tabbed to and pressed by Return, then Return
// twice more: the later presses press that button again, the step the window
// names after it, or the button that opened the layer (where 返回 gave the
// focus back), or nothing at all: no window closes or opens, no layer is
// left or entered, no file is written or deleted.
TEST_P(FocusPlace, LaterReturnsPressOnlyWhatTheUserReached) {
  const Window& param = GetParam();
  for (int layer = 0; layer < param.layers.size(); ++layer) {
    for (const QString& name : LayerButtons(layer)) {
      SCOPED_TRACE(QStringLiteral("%1 layer, %2").arg(QLatin1String(param.layers[layer].name), name).toStdString());
      const std::set<QWidget*> before = ShownWindows();
      std::unique_ptr<QWidget> w = param.open();
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
      // The buttons clicked to reach the layer: the last one opened it.
      Presses reaching;
      const QString unreached = Reach(w.get(), layer);
      ASSERT_TRUE(unreached.isEmpty()) << unreached.toStdString();
      // The button that opened the layer: the last clicked that went with the layer left.
      QString opener;
      for (const QString& clicked : std::as_const(reaching.pressed)) {
        if (!w->findChild<QWidget*>(clicked)->isVisible()) opener = clicked;
      }
      auto* button = w->findChild<QPushButton*>(name);
      ASSERT_TRUE(button);
      ASSERT_TRUE(TabTo(button, param.tabsBack)) << "Tab never reaches it";
      QPointer<QWidget> held = w.get();
      Press(kReturn);
      if (param.effects.value(name).closes) {
        EXPECT_FALSE(held && held->isVisible()) << "the window stays open";
        CloseOpenedSince(before);
        continue;
      }
      const Scene pressed = Look();
      QStringList allowed{name, param.nextSteps.value(name)};
      if (!opener.isEmpty()) allowed << opener;
      Presses later;
      Press(kReturn);
      Press(kReturn);
      QStringList unasked;
      for (const QString& p : std::as_const(later.pressed)) {
        if (!allowed.contains(p)) unasked << p;
      }
      EXPECT_TRUE(unasked.isEmpty()) << "pressed unasked: " << unasked.join(QLatin1Char(' ')).toStdString()
                                     << " (the focus on " << Name(QApplication::focusWidget()).toStdString() << ")";
      if (later.pressed.isEmpty()) {
        const QStringList changed = Difference(pressed, Look());
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
      } else {
        EXPECT_TRUE(held && held->isVisible()) << "the window was closed";
      }
      CloseOpenedSince(before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusPlace, ::testing::ValuesIn(AllWindows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

// Real keys: Tab pressed `count` times from the focus.
void Tabs(int count) {
  for (int i = 0; i < count; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
}

// An edit (a combo's edit) clicked and its text replaced by keys.
void Type(QWidget* window, const char* name, const QString& text) {
  QWidget* f = window->findChild<QWidget*>(QLatin1String(name));
  ASSERT_TRUE(f) << name;
  if (auto* c = qobject_cast<QComboBox*>(f)) f = c->lineEdit();
  QTest::mouseClick(f, Qt::LeftButton);
  QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(f, text);
  QCoreApplication::processEvents();
}

template <class T = QWidget>
T* Find(QWidget* window, const char* name) {
  return window->findChild<T*>(QLatin1String(name));
}

// 计算 hides itself after a good run: the next Return presses nothing, so the
// calculation, its book and the inputs stay on screen, and Tab goes on from
// 计算's place.
TEST(FocusPlaceKept, ASecondReturnAfterComputeClosesNothing) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
    int tabs;          // from d to 计算
    const char* ra;    // by hand, or null where only a result is asked for
  };
  // CQJC1 at its defaults (hr 1.0d, frk 25, 泥浆护壁成桩, 个位取整) with d 1234:
  // Ap = π·1234²/4 = 1195969.77 mm²; 较软岩, hr/d 1: ζr = 0.95 + (0.81 − 0.95)·(25 − 15)/15
  // = 0.856667, times 1.0; Qrk = Ap·ζr·frk/1000 = 25613.69 kN; Ra = Qrk/2 = 12806.84, shown 12807.
  const Case cases[] = {{"CQJC1", conformance::Open<TKRV_FRM_CQJC1>(), 10, "12807"},
                        {"GZJC1", conformance::Open<TKRV_FRM_GZJC1>(), 9, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<korvane::CalculatorWindow> w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    ASSERT_NO_FATAL_FAILURE(Type(w.get(), "cbe_dd", QStringLiteral("1234")));
    Tabs(c.tabs);
    ASSERT_EQ(Name(QApplication::focusWidget()).toStdString(), "cbt_compute");
    Press(kReturn);
    ASSERT_EQ(w->calculationCount(), 1) << "no result";
    const QString ra = Find<QLineEdit>(w.get(), "edt_ra")->text();
    if (c.ra) {
      EXPECT_EQ(ra.toStdString(), c.ra);
    }
    QPointer<QWidget> held = w.get();
    Press(kReturn);
    Press(kReturn);
    ASSERT_TRUE(held && held->isVisible()) << "the window was closed";
    EXPECT_EQ(Find<QComboBox>(w.get(), "cbe_dd")->currentText(), QStringLiteral("1234"));
    EXPECT_EQ(Find<QLineEdit>(w.get(), "edt_ra")->text(), ra);
    EXPECT_EQ(w->calculationCount(), 1);
    // Tab goes on from 计算's place: to 结果, shown where it stood (the forms
    // put both at x 50, y 604 in CQJC1 and at x 40, y 536 in GZJC1).
    Tabs(1);
    EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "cbt_View");
  }
}

// The interpolation tool's 计算 disables itself and enables 计算书: the focus
// goes to 计算书, the next step the tool offers, never to 关闭.
TEST(FocusPlaceKept, InterpolationComputeLeadsToItsReport) {
  platform::ScriptedDialogs dialogs;
  TChaZhi_FRM::State() = {};
  auto w = std::make_unique<TChaZhi_FRM>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  for (const auto& [edit, text] : {std::pair{"edt_X1Y0", "1"}, {"edt_X2Y0", "3"}, {"edt_X1Y1", "10"}, {"edt_X2Y1", "30"},
                                   {"edt_XiY0", "2"}}) {
    ASSERT_NO_FATAL_FAILURE(Type(w.get(), edit, QLatin1String(text)));
  }
  ASSERT_TRUE(TabTo(Find(w.get(), "cbt_compute")));
  Press(kReturn);
  // Two dimensions, the other inputs at their design texts (y1 21, y2 25, yi 23, z12 50, z22 60):
  // zi1 = 10 + (30 − 10)/(3 − 1)·(2 − 1) = 20; zi2 = 50 + (60 − 50)/(3 − 1)·(2 − 1) = 55;
  // zii = 20 + (55 − 20)/(25 − 21)·(23 − 21) = 37.5.
  EXPECT_EQ(Find<QLabel>(w.get(), "Lb_Jieguo")->text().toStdString(), "37.5");
  EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "cbt_View");
  QPointer<QWidget> held = w.get();
  Press(kReturn);
  ASSERT_TRUE(held && held->isVisible()) << "the tool was closed";
  EXPECT_TRUE(Find(w.get(), "ScaledLayout_jieguo")->isVisible()) << "the report is not shown";
  EXPECT_TRUE(Find<QPlainTextEdit>(w.get(), "Memo_jieguo")->toPlainText().contains(QStringLiteral("37.5")));
  Press(kReturn);
  EXPECT_TRUE(held && held->isVisible()) << "the tool was closed";
}

// FMZL1's book: 保存 saves the text page and disables itself; the next
// Returns and Space delete nothing (ZH2 stays on both pages, the table page
// unsaved).
TEST(FocusPlaceKept, ASecondReturnAfterSaveDeletesNoPile) {
  platform::ScriptedDialogs dialogs;
  QDir docs(platform::DocumentsFolder());
  docs.removeRecursively();
  auto w = std::make_unique<TKRV_FRM_FMZL1>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  for (const char* load : {"10.00", "20.00"}) {
    ASSERT_NO_FATAL_FAILURE(Type(w.get(), "cbe_Junbuhezai", QLatin1String(load)));
    QTest::mouseClick(Find(w.get(), "cbt_compute"), Qt::LeftButton);
  }
  ASSERT_EQ(w->calculationCount(), 2);
  QTest::mouseClick(Find(w.get(), "cbt_View"), Qt::LeftButton);
  auto* save = Find<QPushButton>(w.get(), "cbt_Save");
  ASSERT_TRUE(TabTo(save));
  Press(kReturn);
  EXPECT_FALSE(save->isEnabled()) << "the page was not saved";
  const QStringList saved = docs.entryList(QDir::Files);
  EXPECT_EQ(saved.size(), 1) << saved.join(QLatin1Char(' ')).toStdString();
  Press(kReturn);
  Press(kReturn);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(w->calculationCount(), 2);
  // Tab goes on from 保存's place: to x, beside it on its row (返回 at x 40,
  // 保存 at 224, x at 350, all at y 765-767).
  Tabs(1);
  EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "cbt_sanchu");
  EXPECT_TRUE(Find<QPlainTextEdit>(w.get(), "meo_jisuanjieguo_Doc")->toPlainText().contains(QStringLiteral("ZH2")));
  EXPECT_TRUE(Find<QPlainTextEdit>(w.get(), "meo_jisuanjieguo_Xls")->toPlainText().contains(QStringLiteral("ZH2")));
  EXPECT_EQ(docs.entryList(QDir::Files), saved);
}

// A window opens on its first input in reading order; one without inputs
// holds the focus itself, so that Return presses none of its buttons. The
// first inputs as the forms place them: CQJC1's section box stands topmost
// (y 88, above d at 105); FMZL3 hides its section, so d leads; the
// interpolation grid is read from its last cell back, and its result cells
// (the Yi row right of X0) take no input.
TEST(FocusPlaceOpen, AWindowOpensOnItsFirstInput) {
  platform::ScriptedDialogs dialogs;
  const std::pair<Opener, const char*> cases[] = {
      {Make<TKRV_FRM_CQJC1>(), "cbb_jmlx"},
      {Make<TKRV_FRM_FMZL3>(), "cbe_dd"},
      {Make<TChaZhi_FRM>(), "edt_X0Yi"},
      {Make<TKRV_FRM_GBZJ0>(), nullptr},
      {Make<TKRV_FRM>(), nullptr},
  };
  for (const auto& [open, first] : cases) {
    std::unique_ptr<QWidget> w = open();
    SCOPED_TRACE(w->metaObject()->className());
    const std::set<QWidget*> before = ShownWindows();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    QWidget* focus = QApplication::focusWidget();
    if (first) {
      EXPECT_EQ(Name(focus).toStdString(), first);
      continue;
    }
    EXPECT_EQ(focus, w.get()) << Name(focus).toStdString();
    Presses presses;
    Press(kReturn);
    EXPECT_TRUE(presses.pressed.isEmpty()) << presses.pressed.join(QLatin1Char(' ')).toStdString();
    CloseOpenedSince(before);
  }
}

// A layer opens on its first input, and its 返回, pressed by Return, gives
// the focus back to the button that opened it. FMZL3's spacing keeps its
// text unselected, so that the next key does not replace it.
TEST(FocusPlaceOpen, BackFromALayerToTheButtonThatOpenedIt) {
  struct Case {
    const char* window;
    Opener open;
    std::vector<const char*> before;  // clicks that make the layer's button usable
    const char* opener;
    const char* first;  // the layer's first input, or null where it has none
    const char* back;
  };
  // First inputs as the layers place them: the book's font slider (its
  // memos only show), the sweep's options grid, the chart layout box, the
  // reference table, the down-drag screen's layer count at its top.
  const Case cases[] = {
      {"CQJC1 book", Make<TKRV_FRM_CQJC1>(), {"cbt_compute"}, "cbt_View", "tcb_meoFontSize", "cbt_Exit"},
      {"CQZB1 sweep", Make<TKRV_FRM_CQZB1>(), {}, "cbt_YouHua", "Grid1_Youhuaxuanxiang", "cbt_YHfanhui"},
      {"FMZL3 book", Make<TKRV_FRM_FMZL3>(), {"cbt_compute"}, "cbt_View", nullptr, "cbt_Exit"},
      {"FMZL3 charts", Make<TKRV_FRM_FMZL3>(), {"cbt_compute"}, "cbt_fmzltushi", "cbb_shujutushichk", "cbt_Jstsfanhui"},
      {"FMZL3 reference", Make<TKRV_FRM_FMZL3>(), {}, "cbt_chankaoshuju", "Grid2_Fumozhulixishubiao", "cbt_Gfbgfanhui"},
      {"CQZJ2 downdrag", [] { return conformance::Open<TKRV_FRM_CQZJ2>({"+ckb_fumozhuli"})(); }, {}, "cbt_fumozhuli",
       "cbb_Tuchengshu", "cbt_Fmzlfanhui"},
      {"TChaZhi report", Make<TChaZhi_FRM>(), {"cbt_compute"}, "cbt_View", nullptr, "cbt_fanhui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    platform::ScriptedDialogs dialogs;
    TChaZhi_FRM::State() = {};
    std::unique_ptr<QWidget> w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    for (const char* b : c.before) QTest::mouseClick(Find(w.get(), b), Qt::LeftButton);
    QWidget* opener = Find(w.get(), c.opener);
    ASSERT_TRUE(opener && TabTo(opener)) << "Tab never reaches " << c.opener;
    Press(kReturn);
    if (c.first) {
      EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), c.first);
    }
    QWidget* back = Find(w.get(), c.back);
    ASSERT_TRUE(back && back->isVisible()) << "the layer is not shown";
    ASSERT_TRUE(TabTo(back, c.first == nullptr));
    Press(kReturn);
    EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), c.opener);
    if (auto* spacing = Find<QComboBox>(w.get(), "cbe_sax")) {
      EXPECT_FALSE(spacing->lineEdit()->hasSelectedText());
    }
  }
}

// The walks stand on reaching each layer: a window whose opener shows
// nothing, or whose opener goes by another name, is named with the layer it
// leaves unreached, where the walks would otherwise walk the main layer again.
TEST(ButtonWalkReach, AnOpenerThatShowsNothingOrIsGoneLeavesItsLayerUnreached) {
  struct Case {
    const char* opener;  // the button's name in the window
    bool shows;          // its click shows the layer
    const char* failure;
  };
  const Case cases[] = {
      {"cbt_View", true, ""},
      {"cbt_View", false, "W: the book layer (Book) is not reached: its opener shows nothing"},
      {"cbt_View2", true, "W: the book layer (Book) is not reached: no button cbt_View"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    QWidget w;
    auto* main = new QWidget(&w);
    auto* book = new QWidget(&w);
    book->setObjectName(QStringLiteral("Book"));
    book->hide();
    auto* opener = new QPushButton(QStringLiteral("x"), main);
    opener->setObjectName(QLatin1String(c.opener));
    if (c.shows) QObject::connect(opener, &QPushButton::clicked, book, &QWidget::show);
    ASSERT_NO_FATAL_FAILURE(Activate(&w));
    EXPECT_EQ(Reach("W", &w, Clicks("book", {"cbt_View"}, "Book")).toStdString(), c.failure);
  }
}

}  // namespace
