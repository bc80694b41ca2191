// Every input shows the start of its text whenever the user is not working in
// it: a long text typed into any input of any window, once the focus leaves;
// a value a sweep writes, once 返回 or a taken-over row gives the input the
// focus. What is in view is read back from the painted edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/building/jgj94_94_window.h"
#include "calc/common/result_model.h"
#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "activation.h"

namespace {

using conformance::Window;

// The text positions at the edit's left and right edges, as it painted them:
// the first and the last character in view.
struct InView {
  int first;
  int last;
};

InView Painted(QLineEdit* e) {
  e->grab();
  const int y = e->height() / 2;
  return {e->cursorPositionAt(QPoint(0, y)), e->cursorPositionAt(QPoint(e->width() - 1, y))};
}

// The ellipsis that stands for what is left out, over the edit's right end.
bool EllipsisShown(const QLineEdit* e) {
  for (const QWidget* c : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isVisible() && c->geometry().right() >= e->width() - 8) return true;
  }
  return false;
}

QLineEdit* EditOf(QWidget* input) {
  if (auto* combo = qobject_cast<QComboBox*>(input)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(input);
}

// Longer than any input is wide.
const QString kLong = QStringLiteral("2333.33333333333333333333333333333333");

class EveryInput : public ::testing::TestWithParam<Window> {};

// Typed with the keyboard, the focus then moved on with Tab: what the user
// typed keeps its end in view while he types, its start once he has left.
TEST_P(EveryInput, ShowsItsStartOnceLeft) {
  platform::ScriptedDialogs dialogs;
  const auto w = GetParam().open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  int combos = 0;
  for (QWidget* input : conformance::Inputs(w.get())) {
    if (!input->isVisible()) continue;
    QLineEdit* e = EditOf(input);
    const std::string name = input->objectName().toStdString();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    ASSERT_TRUE(input->hasFocus()) << name;
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, kLong);
    ASSERT_EQ(e->text().toStdString(), kLong.toStdString()) << name;
    EXPECT_EQ(Painted(e).last, kLong.size()) << name << ": the end in view while typing";
    EXPECT_FALSE(EllipsisShown(e)) << name;

    QTest::keyClick(input, Qt::Key_Tab);
    ASSERT_FALSE(input->hasFocus()) << name;
    const InView shown = Painted(e);
    EXPECT_EQ(shown.first, 0) << name << " shows \"" << e->text().mid(shown.first, shown.last - shown.first).toStdString() << "\"";
    ASSERT_LT(shown.last - shown.first, e->text().size()) << name << ": wider than its field";
    EXPECT_TRUE(EllipsisShown(e)) << name;
    if (qobject_cast<QComboBox*>(input)) ++combos;
  }
  EXPECT_GT(combos, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryInput, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// A sweep over one diameter, 1000.123456789 mm, leaves it in cbe_dd.
class SweptDiameter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Activate(&w));
    dd = w.findChild<QComboBox*>(QStringLiteral("cbe_dd"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    auto* options = w.findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    options->item(0, 1)->setText(kSwept);
    options->item(0, 2)->setText(kSwept);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    ASSERT_GT(w.resultModel()->rowCount(), 0);
    ASSERT_EQ(dd->currentText().toStdString(), kSwept.toStdString());
  }
  // The written diameter shows its start in the field the user Tabs to, and
  // typing still replaces it whole.
  void expectStartInFocus() {
    ASSERT_TRUE(dd->isVisible());
    for (int tabs = 0; tabs < 100 && !dd->hasFocus(); ++tabs) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(dd->hasFocus());
    const InView shown = Painted(dd->lineEdit());
    EXPECT_EQ(shown.first, 0) << "shows \"" << kSwept.mid(shown.first, shown.last - shown.first).toStdString() << "\"";
    ASSERT_LT(shown.last - shown.first, kSwept.size()) << "wider than its field";
    EXPECT_TRUE(EllipsisShown(dd->lineEdit()));
    QTest::keyClicks(dd, QStringLiteral("1200"));
    EXPECT_EQ(dd->currentText().toStdString(), "1200");
  }

  const QString kSwept = QStringLiteral("1000.123456789");
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_GBZG94 w;
  QComboBox* dd = nullptr;
};

TEST_F(SweptDiameter, BackShowsItsStart) {
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
  expectStartInFocus();
}

TEST_F(SweptDiameter, ATakenOverRowShowsItsStart) {
  dd->setCurrentText(QStringLiteral("1000"));
  auto* results = w.findChild<QTableView*>(QStringLiteral("Grid2_Youhuajieguo"));
  const QRect cell = results->visualRect(results->model()->index(0, 1));
  ASSERT_TRUE(cell.isValid());
  // A double click: the first press and release, then the second.
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_EQ(dd->currentText().toStdString(), kSwept.toStdString()) << "taken over";
  expectStartInFocus();
}

}  // namespace
