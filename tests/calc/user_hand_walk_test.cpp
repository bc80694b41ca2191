// An input changes only by the user's hand, in every window: a typed number
// stays as typed (no completion to a list item), Return adds nothing to a
// list, and a wheel turn over an input without the focus changes nothing and
// takes no focus. Keys and clicks are QTest's; a wheel turn arrives as the
// window system delivers it.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "calc/conformance_windows.h"
#include "friction/chart_screen.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"
#include "activation.h"

namespace {

using conformance::Window;

// A turn of the wheel with the pointer over the middle of `over`: given, as
// by the window system, to the widget under the pointer, and on to its
// parents while none handles it.
void Wheel(QWidget* over, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* window = over->window();
  const QPoint at = over->mapTo(window, over->rect().center());
  QWidget* under = window->childAt(at);
  ASSERT_TRUE(under == over || over->isAncestorOf(under)) << over->objectName().toStdString() << " is covered";
  const QPointF local = under->mapFrom(window, at);
  QWheelEvent event(local, under->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(under, &event);
}

QStringList Items(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// What a wheel turn could change of an input.
QString State(QWidget* input) {
  if (auto* c = qobject_cast<QComboBox*>(input)) {
    return QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText() + QLatin1Char('|') +
           Items(c).join(QLatin1Char(','));
  }
  if (auto* s = qobject_cast<QAbstractSpinBox*>(input)) return s->text();
  return QString::number(qobject_cast<QSlider*>(input)->value());
}

// The inputs a wheel turn may reach: every shown, enabled combo, spin box and slider.
QList<QWidget*> WheelInputs(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool input = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QSlider*>(w);
    if (input && w->isVisible() && w->isEnabled()) out << w;
  }
  return out;
}

// Every unfocused input keeps its state and leaves the focus where it was,
// turned either way. In the active window only: elsewhere no input has the
// focus, and the focus a turn could take is another window's.
void ExpectWheelChangesNothing(QWidget* window) {
  ASSERT_NO_FATAL_FAILURE(Activate(window));
  const QList<QWidget*> inputs = WheelInputs(window);
  EXPECT_FALSE(inputs.isEmpty());
  for (QWidget* input : inputs) {
    const std::string name = input->objectName().toStdString();
    ASSERT_TRUE(window->isActiveWindow()) << name;
    // The focus moved on as a user moves it.
    for (int i = 0; i < 3 && input->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(input->hasFocus()) << name;
    QWidget* focus = QApplication::focusWidget();
    const QString before = State(input);
    for (int delta : {-120, 120, -120}) {
      Wheel(input, delta);
      EXPECT_EQ(State(input).toStdString(), before.toStdString()) << name << " turned " << delta;
      EXPECT_EQ(QApplication::focusWidget(), focus) << name << " took the focus";
    }
  }
}

// Replaces an editable combo's text by keys, the pointer first in its edit;
// the keys reach it only in the active window, with the focus in it.
void TypeInto(QComboBox* c, const QString& text) {
  QLineEdit* e = c->lineEdit();
  ASSERT_TRUE(c->window()->isActiveWindow()) << c->objectName().toStdString();
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
  ASSERT_TRUE(c->hasFocus() && e->hasFocus()) << c->objectName().toStdString();
  QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(c, text);
}

// The longest number that starts an item of the list without being one: what
// completion would turn into that item.
QString StartOfAnItem(const QComboBox* c) {
  for (const QString& item : Items(c)) {
    for (qsizetype n = item.size() - 1; n > 0; --n) {
      const QString start = item.left(n);
      bool number = false;
      QLocale::c().toDouble(start, &number);
      if (number && start.back().isDigit() && c->findText(start, Qt::MatchFixedString) < 0) return start;
    }
  }
  return {};
}

// The texts that hold what was typed into `c` once computed: 计算 puts a
// rectangle's sides in order, the long one into cbe_dd.
QStringList Held(QComboBox* c) {
  QStringList out = {c->currentText()};
  const QStringList sides = {QStringLiteral("cbe_dd"), QStringLiteral("cbe_tyzd")};
  if (!sides.contains(c->objectName())) return out;
  for (const QString& side : sides) {
    if (auto* other = c->parentWidget()->findChild<QComboBox*>(side)) out << other->currentText();
  }
  return out;
}

// A window as the walk sees it: opened, then one of its screens brought up.
struct Surface {
  std::unique_ptr<korvane::CalculatorWindow> window;
  QPushButton* compute = nullptr;
};

// The main layer, and each sub-screen its enabled buttons open (down-drag, side resistance).
std::vector<Surface> Surfaces(const Window& param) {
  std::vector<Surface> out;
  for (const char* opener : {"", "cbt_fumozhuli", "cbt_zhengmozhuli"}) {
    Surface s{param.open()};
    Activate(s.window.get());
    if (*opener) {
      auto* b = s.window->findChild<QPushButton*>(QLatin1String(opener));
      if (!b || !b->isVisible() || !b->isEnabled()) continue;
      QTest::mouseClick(b, Qt::LeftButton);
    }
    for (const char* name : {"cbt_compute", "cbt_FmzlComputer", "cbt_ZmzlComputer"}) {
      if (auto* b = s.window->findChild<QPushButton*>(QLatin1String(name)); b && b->isVisible()) s.compute = b;
    }
    out.push_back(std::move(s));
  }
  return out;
}

class HandInput : public ::testing::TestWithParam<Window> {
 protected:
  platform::ScriptedDialogs dialogs;
};

// A number that starts a list item, left by Tab and then by a click on 计算,
// stays as typed; Return after a number that starts no item leaves the list
// as it was.
TEST_P(HandInput, TypedNumbersStayAsTyped) {
  int typed = 0;
  for (Surface& s : Surfaces(GetParam())) {
    ASSERT_NE(s.compute, nullptr);
    // The walk opened every surface first: this one is brought to the front.
    ASSERT_NO_FATAL_FAILURE(Activate(s.window.get()));
    for (QComboBox* c : s.window->findChildren<QComboBox*>()) {
      if (!c->isEditable() || !c->isVisible() || !c->isEnabled()) continue;
      const std::string name = c->objectName().toStdString();
      const QStringList items = Items(c);
      const QString start = StartOfAnItem(c);
      if (start.isEmpty()) continue;
      ++typed;
      ASSERT_NO_FATAL_FAILURE(TypeInto(c, start));
      EXPECT_EQ(c->currentText().toStdString(), start.toStdString()) << name << " while typing";
      QTest::keyClick(c, Qt::Key_Tab);
      EXPECT_EQ(c->currentText().toStdString(), start.toStdString()) << name << " after Tab";
      ASSERT_TRUE(s.compute->isVisible() && s.compute->isEnabled()) << name << ": a typed change brings 计算 back";
      QTest::mouseClick(s.compute, Qt::LeftButton);
      EXPECT_TRUE(Held(c).contains(start)) << name << " after 计算: " << c->currentText().toStdString();

      ASSERT_NO_FATAL_FAILURE(TypeInto(c, QStringLiteral("4321.5")));
      QTest::keyClick(c, Qt::Key_Return);
      EXPECT_EQ(c->currentText().toStdString(), "4321.5") << name << " after Return";
      EXPECT_EQ(Items(c), items) << name << ": the list after Return";
    }
  }
  EXPECT_GT(typed, 0);
}

// A wheel turn over any unfocused input of the window or its screens.
TEST_P(HandInput, WheelOverAnUnfocusedInputChangesNothing) {
  for (Surface& s : Surfaces(GetParam())) ExpectWheelChangesNothing(s.window.get());
}

INSTANTIATE_TEST_SUITE_P(Conformance, HandInput, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

// The figures of the faults as a user met them.
class Figures : public ::testing::Test {
 protected:
  template <class W>
  std::unique_ptr<W> open() {
    auto w = std::make_unique<W>();
    Activate(w.get());
    return w;
  }
  template <class T>
  static T* find(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  platform::ScriptedDialogs dialogs;
};

// TB 10093-2017 6.2.2-4, a bored pile d 1000 with its socket hr 300 mm ≤ 500:
// C1 = 0.4·0.7 = 0.28, C2 = 0, [P] = 0.28·25 MPa·π·1000²/4 mm² = 5497.79 kN
// (completed to 3000 mm it was 14923).
TEST_F(Figures, ShallowSocketTypedIsComputed) {
  const auto w = open<TKRV_FRM_TQJC1>();
  auto* hr = find<QComboBox>(w.get(), "cbe_hr");
  ASSERT_NO_FATAL_FAILURE(TypeInto(hr, QStringLiteral("300")));
  QTest::mouseClick(find<QPushButton>(w.get(), "cbt_compute"), Qt::LeftButton);
  EXPECT_EQ(hr->currentText().toStdString(), "300");
  EXPECT_EQ(find<QLineEdit>(w.get(), "edt_ra")->text().toStdString(), "5498");
}

// JGJ 94-94 5.2.11 at the defaults (d 1000, hr 1.0d, frc 25 MPa, ζs 0.0495,
// ζp 0.36): R = (3887.72 + 7068.58)/1.65 = 6640.18 kN, whatever the wheel
// did over d and hr (turned to 1200 and 1.5d it was 11181).
TEST_F(Figures, WheelOverSizesLeavesTheDefaultPile) {
  const auto w = open<TKRV_FRM_GBZG94>();
  auto* dd = find<QComboBox>(w.get(), "cbe_dd");
  auto* hr = find<QComboBox>(w.get(), "cbe_hr");
  // The user was in the strength field.
  auto* frk = find<QLineEdit>(w.get(), "edt_frk");
  QTest::mouseClick(frk, Qt::LeftButton, {}, QPoint(4, frk->height() / 2));
  ASSERT_TRUE(frk->hasFocus());
  for (QComboBox* c : {dd, dd, hr}) Wheel(c, -120);
  EXPECT_TRUE(frk->hasFocus());
  QTest::mouseClick(find<QPushButton>(w.get(), "cbt_compute"), Qt::LeftButton);
  EXPECT_EQ(dd->currentText().toStdString(), "1000");
  EXPECT_EQ(hr->currentText().toStdString(), "1.0d");
  EXPECT_EQ(find<QLineEdit>(w.get(), "edt_ra")->text().toStdString(), "6640");
}

// Three rock layers, a depth typed into the third while its editor is open,
// then a wheel turn over the layer count: the count, the editor and the
// typed text stay, and the text is the cell's once confirmed.
TEST_F(Figures, WheelOverTheLayerCountKeepsACellBeingTyped) {
  const auto w = open<TKRV_FRM_GQJC1>();
  auto* count = find<QComboBox>(w.get(), "cbb_yanchengshu");
  count->setCurrentIndex(2);
  auto* grid = find<QTableView>(w.get(), "StringGrid_YC1");
  const QModelIndex cell = grid->model()->index(2, 1);
  grid->scrollTo(cell);
  // The cell chosen, then typed over: the first key opens its editor.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  QTest::keyClick(grid, Qt::Key_2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral(".5"));
  Wheel(count, -120);
  EXPECT_EQ(count->currentIndex(), 2);
  ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor lost the focus";
  EXPECT_EQ(editor->text().toStdString(), "2.5");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes the text once the key is handled
  EXPECT_EQ(cell.data().toString().toStdString(), "2.5");
}

// The book: its font slider keeps its value under a wheel turn without the
// focus, while Ctrl with the wheel over the page still zooms it.
TEST_F(Figures, BookZoomsByCtrlWheelOnly) {
  const auto w = open<TKRV_FRM_GBZG94>();
  QTest::mouseClick(find<QPushButton>(w.get(), "cbt_compute"), Qt::LeftButton);
  QTest::mouseClick(find<QPushButton>(w.get(), "cbt_View"), Qt::LeftButton);
  auto* size = find<QSlider>(w.get(), "tcb_meoFontSize");
  ExpectWheelChangesNothing(w.get());
  const int before = size->value();
  Wheel(find<QPlainTextEdit>(w.get(), "meo_jisuanjieguo_Doc")->viewport(), 120, Qt::ControlModifier);
  EXPECT_EQ(size->value(), before + 1);
}

// The chart screen's choice: a turn over it, unfocused, goes on to the screen,
// whose own wheel rule steps to the next chart; the focus stays.
TEST_F(Figures, WheelOverTheChartChoiceReachesTheScreen) {
  const auto w = open<TKRV_FRM_FMZL1>();
  QTest::mouseClick(find<QPushButton>(w.get(), "cbt_compute"), Qt::LeftButton);
  auto* chart = find<QPushButton>(w.get(), "cbt_fmzltushi");
  ASSERT_TRUE(chart->isEnabled());
  QTest::mouseClick(chart, Qt::LeftButton);
  auto* choice = find<QComboBox>(w.get(), "cbb_shujutushichk");
  ASSERT_TRUE(choice->isVisible());
  QWidget* focus = QApplication::focusWidget();
  const int before = choice->currentIndex();
  Wheel(choice, -120);
  EXPECT_EQ(choice->currentIndex(), (before + 1) % 16);
  EXPECT_EQ(QApplication::focusWidget(), focus);
}

// The interpolation tool's decimal places.
TEST_F(Figures, InterpolationSpinBoxesKeepTheirValues) {
  const auto w = open<TChaZhi_FRM>();
  ExpectWheelChangesNothing(w.get());
}

}  // namespace
