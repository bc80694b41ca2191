// Where the program puts the focus in an input by itself, it enters it as
// Tab does: the input's whole text selected, so that what the user types
// first replaces the default (a window opened from its selector by a click
// or by Return, a layer shown, an input given back after its refusal); a
// window that opens on its section-kind list takes the first arrow there. Tab
// and Shift+Tab into a group of options stop at the checked option, and the
// next press leaves the group. Tab leaves the interpolation report.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

#include "activation.h"
#include "calc/button_walk.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using namespace button_walk;

QString Name(const QWidget* w) {
  if (!w) return QStringLiteral("(nothing)");
  return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// The edit that holds an input's text: an edit's own, a combo's, a spin
// box's; null for a list box, an option, a button or a grid.
QLineEdit* TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly() ? nullptr : e;
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->findChild<QLineEdit*>();
  return nullptr;
}

// Digits typed at once where the focus is: a text input then reads them
// alone, not after its default. The input's name, or empty where the focus
// holds no text.
QString TypeAtOnce(QString typed = QStringLiteral("1200")) {
  QWidget* focus = QApplication::focusWidget();
  QLineEdit* text = focus ? TextOf(focus) : nullptr;
  if (!text) return {};
  const QString before = text->text();
  if (before == typed) typed = QStringLiteral("1500");
  QTest::keyClicks(focus, typed);
  QCoreApplication::processEvents();
  EXPECT_EQ(text->text().toStdString(), typed.toStdString())
      << Name(focus).toStdString() << " read \"" << before.toStdString() << "\" before the keys";
  return Name(focus);
}

// `className` opened as a user opens it, its button clicked or reached by
// Tab and pressed by Return: the window opened, active, or null. Where
// several buttons open it, the first one in use.
QWidget* OpenAsUser(const QByteArray& className, bool byReturn, std::unique_ptr<QWidget>& from) {
  for (const Window& way : AllWindows()) {
    for (auto it = way.effects.cbegin(); it != way.effects.cend(); ++it) {
      if (!it->opens || className != it->opens) continue;
      from = way.open();
      Activate(from.get());
      auto* button = from->findChild<QPushButton*>(it.key());
      if (!button) continue;
      for (const Layer& page : way.layers) {
        if (button->isVisible()) break;
        if (page.open) page.open(from.get());
      }
      if (!button->isVisible() || !button->isEnabled()) continue;
      const std::set<QWidget*> before = ShownWindows();
      if (byReturn) {
        EXPECT_TRUE(TabTo(button)) << "Tab never reaches " << it.key().toStdString();
        Press(kReturn);
      } else {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
      }
      for (QWidget* w : ShownWindows()) {
        if (before.count(w)) continue;
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
      }
      ADD_FAILURE() << it.key().toStdString() << " opened nothing";
      return nullptr;
    }
  }
  ADD_FAILURE() << "no button opens " << className.data();
  return nullptr;
}

// A window of the conformance list, or the interpolation tool: opened from
// its selector, or (a state of a window) made and shown.
struct Opened {
  const char* name;
  QByteArray className;  // opened by its selector's button; empty: made in its state
  std::function<std::unique_ptr<QWidget>()> make;
};

void PrintTo(const Opened& o, std::ostream* os) { *os << o.name; }

QList<Opened> OpenedWindows() {
  QList<Opened> out;
  for (const conformance::Window& c : conformance::Windows()) {
    const bool state = QByteArray(c.name).contains(' ');
    QByteArray className;
    if (!state) className = c.open()->metaObject()->className();
    out << Opened{c.name, className, [open = c.open]() -> std::unique_ptr<QWidget> { return open(); }};
  }
  out << Opened{"TChaZhi", "TChaZhi_FRM", {}};
  return out;
}

// What a user's first key does where a window opens. In a text input the
// digits typed at once replace its default. A window whose first input is
// its section-kind list opens there: the list takes no digits, and its first
// key is an arrow, which moves to the next kind (back from the last).
struct FirstKey {
  const char* input;  // where the focus lands
  const char* typed;  // typed at once; null where `key` is pressed
  Qt::Key key;
  const char* reads;  // what the input reads after
  // Why the key leaves the input as it was, where it does.
  const char* unchanged = nullptr;
};

FirstKey Types(const char* input, const char* digits) { return {input, digits, Qt::Key_unknown, digits}; }
FirstKey Moves(const char* list, Qt::Key key, const char* reads) { return {list, nullptr, key, reads}; }
FirstKey Down(const char* reads) { return Moves("cbb_jmlx", Qt::Key_Down, reads); }
FirstKey Up(const char* reads) { return Moves("cbb_jmlx", Qt::Key_Up, reads); }

// Every entry of the conformance list and the tool: a window missing here fails.
const std::pair<const char*, FirstKey> kFirstKeys[] = {
    {"GBZJ1", Types("cbe_dd", "1200")},
    {"GBZJ1_1", Types("cbe_dd", "1200")},
    {"GBZJ1_1 downdrag", Types("cbe_dd", "1200")},
    {"GBZJ2", Types("cbe_dd", "1200")},
    {"GBZJ3", Down("椭圆桩")},
    {"GBZJ3 ellipse", Down("矩形桩")},
    {"GBZJ3 manual", Down("椭圆桩")},
    {"GBZJ3 rectangle", Up("椭圆桩")},
    {"GBJC1", Moves("cbe_jmlx", Qt::Key_Down, "椭圆桩")},
    {"GBJC1 qpa", Moves("cbe_jmlx", Qt::Key_Down, "矩形桩")},
    {"GBJC1 manual", Moves("cbe_jmlx", Qt::Key_Up, "椭圆桩")},
    {"GBKC1", Down("椭圆桩")},
    {"GBKC1 ellipse", Down("矩形桩")},
    {"GBKC1 rectangle", Up("椭圆桩")},
    {"GBZG94", Types("cbe_dd", "1200")},
    {"GQJC1", Down("椭圆桩")},
    {"GQJC1 ellipse", Down("矩形桩")},
    {"GQJC1 rectangle", Up("椭圆桩")},
    {"TQJC1", Down("椭圆桩")},
    {"TQJC1 ellipse", Down("矩形桩")},
    {"TQJC1 rectangle", Up("椭圆桩")},
    {"GKZJ1", Types("cbe_dd", "1200")},
    {"CQZB1", Down("椭圆桩")},
    {"CQZB1 downdrag", Down("椭圆桩")},
    {"CQZB1 craft", Down("椭圆桩")},
    {"CQZB1 ellipse", Down("矩形桩")},
    {"CQZB1 rectangle", Up("椭圆桩")},
    {"CQZB2", Down("椭圆桩")},
    {"CQZB2 downdrag", Down("椭圆桩")},
    {"CQZB2 rectangle", Up("椭圆桩")},
    {"CQZJ1", Down("椭圆桩")},
    {"CQZJ1 ellipse", Down("矩形桩")},
    {"CQZJ1 rectangle", Up("椭圆桩")},
    {"CQZJ2", Down("椭圆桩")},
    {"CQZJ2 downdrag", Down("椭圆桩")},
    {"CQZJ2 rectangle", Up("椭圆桩")},
    {"CQJC1", {"cbb_jmlx", nullptr, Qt::Key_Down, "圆桩", "on frk the list holds round piles alone"}},
    {"CQJC1 rectangle", Up("椭圆桩")},
    {"GZJC1", Types("cbe_dd", "1200")},
    {"GDJC1", Down("椭圆桩")},
    {"GDJC1 rectangle", Up("椭圆桩")},
    {"GZZJ1", Down("椭圆桩")},
    {"GZZJ1 rectangle", Up("椭圆桩")},
    {"GZZJ2", Down("椭圆桩")},
    {"GZZJ2 ellipse", Down("矩形桩")},
    {"GZZJ2 rectangle", Up("椭圆桩")},
    {"GZZJ3", Down("椭圆桩")},
    {"GZZJ3 ellipse", Down("矩形桩")},
    {"FMZL1", Down("椭圆桩")},
    {"FMZL1 rectangle", Up("椭圆桩")},
    {"FMZL1 water", Down("椭圆桩")},
    {"FMZL2", Down("椭圆桩")},
    {"FMZL2 ellipse", Down("矩形桩")},
    {"FMZL2 water ratio", Down("椭圆桩")},
    // The group window stands d before its list.
    {"FMZL3", Types("cbe_dd", "1200")},
    {"FMZL3 rectangle", Types("cbe_dd", "1200")},
    {"FMZL3 water ratio", Types("cbe_dd", "1200")},
    // yi "23" as the tool opens: 24 typed makes "24", not "2324".
    {"TChaZhi", Types("edt_X0Yi", "24")},
};

// What an input reads: a text input its text, a list its current item.
QString Reads(QWidget* w) {
  if (QLineEdit* text = TextOf(w)) return text->text();
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
  return QStringLiteral("(no input)");
}

// The first key pressed where the focus is, as the window system hands it
// on: it does what the table says, and nothing it shows a message for.
void PressFirstKey(const char* window, const platform::ScriptedDialogs& dialogs) {
  const auto* entry = std::find_if(std::begin(kFirstKeys), std::end(kFirstKeys),
                                   [&](const auto& e) { return QByteArray(e.first) == window; });
  ASSERT_NE(entry, std::end(kFirstKeys)) << "no first key named for " << window;
  const FirstKey& key = entry->second;
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(Name(focus).toStdString(), key.input);
  const QString before = Reads(focus);
  const QString reads = QString::fromUtf8(key.reads);
  const QStringList shown = dialogs.texts();
  if (!key.unchanged) {
    ASSERT_NE(before.toStdString(), reads.toStdString()) << "the key would show nothing";
  }
  if (key.typed) {
    QTest::keyClicks(focus, QString::fromLatin1(key.typed));
  } else {
    QTest::keyClick(focus, key.key);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), key.input);
  EXPECT_EQ(Reads(focus).toStdString(), reads.toStdString()) << key.input << " read \"" << before.toStdString() << "\" before";
  EXPECT_EQ(dialogs.texts(), shown);
}

class TypedFirst : public ::testing::TestWithParam<Opened> {
 protected:
  void SetUp() override { TChaZhi_FRM::State() = {}; }
  void TearDown() override { CloseOpenedSince(before_); }
  std::set<QWidget*> before_ = ShownWindows();
  platform::ScriptedDialogs dialogs;
};

// GBZJ1 from its selector's 公式一: 1200 typed at once makes d "1200", not
// "10001200"; GBZJ3's first key moves its list from 圆桩 to 椭圆桩.
TEST_P(TypedFirst, TheFirstKeyActsOnTheInputAWindowOpensOn) {
  const Opened& o = GetParam();
  if (o.className.isEmpty()) {
    std::unique_ptr<QWidget> w = o.make();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w.get());
    PressFirstKey(o.name, dialogs);
    return;
  }
  for (const bool byReturn : {false, true}) {
    SCOPED_TRACE(byReturn ? "by Return" : "by a click");
    std::unique_ptr<QWidget> from;
    QWidget* w = OpenAsUser(o.className, byReturn, from);
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w);
    PressFirstKey(o.name, dialogs);
    CloseOpenedSince(before_);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TypedFirst, ::testing::ValuesIn(OpenedWindows()),
                         conformance::TestName<::testing::TestParamInfo<Opened>>);

// A double click on a sweep's first row takes its pile over and shows the
// main layer on its first input: what is typed there first replaces the
// value taken over.
TEST(FocusEntryTakeOver, TheMainLayerTakesTheTypedValueWhole) {
  int typed = 0;
  for (const conformance::Window& c : conformance::Windows()) {
    if (QByteArray(c.name).contains(' ')) continue;
    SCOPED_TRACE(c.name);
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto* sweep = w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"));
    if (!sweep) continue;
    QTest::mouseClick(sweep, Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* results = w->findChild<QTableView*>(QStringLiteral("Grid2_Youhuajieguo"));
    ASSERT_TRUE(results && results->model()->rowCount() > 0) << "no row swept";
    const QModelIndex first = results->model()->index(0, 1);
    results->scrollTo(first);
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {},
                       results->viewport()->mapTo(w.get(), results->visualRect(first).center()));
    QCoreApplication::processEvents();
    ASSERT_FALSE(results->isVisible()) << "no take-over";
    ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w.get());
    if (!TypeAtOnce().isEmpty()) ++typed;
  }
  // GBZJ1, GBZJ1_1, GBZJ2, GBZG94, GKZJ1 and FMZL3 stand d first on their main layer.
  EXPECT_GE(typed, 6);
}

// The interpolation tool gives the focus back to an input whose text is no
// number once its refusal is answered: the next keys replace that text.
TEST(FocusEntryRefusal, TheInputGivenBackTakesTheTypedValueWhole) {
  platform::ScriptedDialogs dialogs;
  TChaZhi_FRM::State() = {};
  auto w = std::make_unique<TChaZhi_FRM>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  auto* yi = w->findChild<QLineEdit*>(QStringLiteral("edt_X0Yi"));
  ASSERT_EQ(QApplication::focusWidget(), yi);
  QTest::keyClicks(yi, QStringLiteral("2x"));
  QTest::keyClick(yi, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("输入数据有非数字字符")});
  ASSERT_EQ(QApplication::focusWidget(), yi) << Name(QApplication::focusWidget()).toStdString();
  QTest::keyClicks(yi, QStringLiteral("24"));
  EXPECT_EQ(yi->text().toStdString(), "24");
}

bool SameGroup(const QWidget* w, const QAbstractButton* b) {
  const auto* o = qobject_cast<const QAbstractButton*>(w);
  if (!o || !o->isCheckable()) return false;
  if (b->group()) return o->group() == b->group();
  return !o->group() && o->autoExclusive() && o->parentWidget() == b->parentWidget();
}

void Key(QWidget* window, bool back) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
  QCoreApplication::processEvents();
}

struct GroupCase {
  const char* name;
  Opener open;
  const char* checked;
};

// Tab and Shift+Tab from where a window opens, until the focus enters a
// group of options: it stands on the checked option, as on Windows (Space
// there changes nothing). The next press in the same way leaves the group,
// and the press back returns to the checked option.
TEST(FocusEntryGroups, TabIntoAGroupLandsOnTheCheckedOption) {
  const GroupCase cases[] = {
      // 二维 is the mode the tool opens in; Tab from edt_X0Y0 stood on 一维 X向.
      {"TChaZhi", Make<TChaZhi_FRM>(), "rd_erwei_xy"},
      // frk below qpa, and below fuk, is the basis the windows open with.
      {"GBJC1", [] { return std::unique_ptr<QWidget>(conformance::Open<TKRV_FRM_GBJC1>()()); }, "rdb_frk"},
      {"GBJC1 manual", [] { return std::unique_ptr<QWidget>(conformance::Open<TKRV_FRM_GBJC1>({"rdb_rengongxishu"})()); },
       "rdb_rengongxishu"},
      {"CQZJ1", [] { return std::unique_ptr<QWidget>(conformance::Open<TKRV_FRM_CQZJ1>()()); }, "rdb_frk"},
      {"CQZJ2", [] { return std::unique_ptr<QWidget>(conformance::Open<TKRV_FRM_CQZJ2>()()); }, "rdb_frk"},
      {"CQZB2 method",
       [] { return std::unique_ptr<QWidget>(conformance::Open<TKRV_FRM_CQZB2>({"rdb_jingyanxishufa"})()); },
       "rdb_jingyanxishufa"},
  };
  for (const GroupCase& c : cases) {
    for (const bool back : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (back ? ", Shift+Tab" : ", Tab"));
      platform::ScriptedDialogs dialogs;
      TChaZhi_FRM::State() = {};
      std::unique_ptr<QWidget> w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
      auto* checked = w->findChild<QAbstractButton*>(QLatin1String(c.checked));
      ASSERT_TRUE(checked && checked->isChecked());
      for (int presses = 0; presses < 200 && !SameGroup(QApplication::focusWidget(), checked); ++presses) Key(w.get(), back);
      EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), c.checked);
      EXPECT_TRUE(checked->isChecked());
      Key(w.get(), back);
      EXPECT_FALSE(SameGroup(QApplication::focusWidget(), checked))
          << "the next press stays in the group, on " << Name(QApplication::focusWidget()).toStdString();
      Key(w.get(), !back);
      EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), c.checked);
    }
  }
}

// The report: Tab enters the memo and leaves it again, both ways, writing
// nothing into it; 保存 then writes the report as computed.
TEST(FocusEntryReport, TabLeavesTheReportAndItsFileHoldsWhatItShowed) {
  platform::ScriptedDialogs dialogs;
  QDir docs(platform::DocumentsFolder());
  for (const QString& f : docs.entryList({QStringLiteral("线性插值计算*")}, QDir::Files)) docs.remove(f);
  TChaZhi_FRM::State() = {};
  auto w = std::make_unique<TChaZhi_FRM>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_View")), Qt::LeftButton);
  auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo_jieguo"));
  ASSERT_TRUE(memo->isVisible());
  const QString shown = memo->toPlainText();
  for (const bool back : {false, true}) {
    QStringList visited;
    for (int presses = 0; presses < 8; ++presses) {
      Key(w.get(), back);
      visited << Name(QApplication::focusWidget());
    }
    const std::string walk = visited.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(visited.contains(QStringLiteral("Memo_jieguo"))) << walk;
    EXPECT_TRUE(visited.contains(QStringLiteral("cbt_Save")) && visited.contains(QStringLiteral("cbt_fanhui"))) << walk;
  }
  EXPECT_EQ(memo->toPlainText().toStdString(), shown.toStdString());
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_Save")), Qt::LeftButton);
  QFile saved(platform::DocumentsPath(QStringLiteral("线性插值计算.txt")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  QFile fixture(QStringLiteral(KORVANE_TEST_DATA "/interpolation/report_2d.txt"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  EXPECT_FALSE(bytes.contains('\t'));
  EXPECT_EQ(bytes, fixture.readAll());
}

// A layer that takes the place of the one holding the focus: the toolkit
// would leave the focus on the hidden 计算书 (nothing else on screen takes
// it as the layer goes), where a Return would press it unseen. The window
// holds it there instead, and 返回 gives it back to 计算书.
TEST(FocusPlaceHidden, ALayerLeftByAClickGivesTheFocusBackToItsOpener) {
  platform::ScriptedDialogs dialogs;
  TChaZhi_FRM::State() = {};
  auto w = std::make_unique<TChaZhi_FRM>();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  auto* view = w->findChild<QPushButton*>(QStringLiteral("cbt_View"));
  QTest::mouseClick(view, Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_FALSE(view->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.get()) << Name(QApplication::focusWidget()).toStdString();
  auto* back = w->findChild<QPushButton*>(QStringLiteral("cbt_fanhui"));
  ASSERT_TRUE(TabTo(back, true));
  Press(kReturn);
  EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "cbt_View");
}

// A button that holds itself off while its work runs and is usable again
// once it ends keeps the focus: the next Return presses it again, not nothing.
TEST(FocusPlaceHidden, AButtonUsableAgainAfterItsHandlerTakesTheFocusBack) {
  QWidget w;
  auto* layout = new QVBoxLayout(&w);
  auto* input = new QLineEdit(QStringLiteral("1000"), &w);
  auto* work = new QPushButton(QStringLiteral("计算"), &w);
  work->setObjectName(QStringLiteral("work"));
  auto* other = new QPushButton(QStringLiteral("保存"), &w);
  other->setObjectName(QStringLiteral("other"));
  layout->addWidget(input);
  layout->addWidget(work);
  layout->addWidget(other);
  int worked = 0;
  int others = 0;
  QObject::connect(work, &QPushButton::clicked, [&] {
    work->setEnabled(false);
    ++worked;
    work->setEnabled(true);
  });
  QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  ASSERT_TRUE(TabTo(work));
  Press(kReturn);
  EXPECT_EQ(Name(QApplication::focusWidget()).toStdString(), "work");
  Press(kReturn);
  EXPECT_EQ(worked, 2);
  EXPECT_EQ(others, 0);
}

}  // namespace
