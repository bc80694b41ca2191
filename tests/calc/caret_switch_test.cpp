// A switch to another program in the middle of typing leaves the caret and
// the selection of every input where the user left them, in every window.
// Driven with real keys, clicks and window activations.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"
#include "activation.h"

namespace {

using conformance::Window;

class Switching : public ::testing::Test, public OtherProgram {
 protected:
  // A text wider than the input, its last two characters selected, a switch,
  // then "9": it replaces the selection.
  void typeAcrossSwitch(QWidget* window, QWidget* input) {
    QLineEdit* e = qobject_cast<QLineEdit*>(input);
    if (auto* combo = qobject_cast<QComboBox*>(input)) e = combo->lineEdit();
    const std::string name = input->objectName().toStdString();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    ASSERT_TRUE(input->hasFocus()) << name;
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, kLong);
    QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(switchAwayAndBack(window));
    ASSERT_TRUE(input->hasFocus()) << name;
    EXPECT_EQ(e->selectedText().toStdString(), kLong.right(2).toStdString()) << name;
    QTest::keyClick(input, Qt::Key_9);
    EXPECT_EQ(e->text().toStdString(), (kLong.chopped(2) + QLatin1Char('9')).toStdString()) << name;
    QTest::keyClick(input, Qt::Key_Tab);
  }

  const QString kLong = QStringLiteral("2333.333333333333333333333333333333");
  platform::ScriptedDialogs dialogs;
};

class CaretKept : public Switching, public ::testing::WithParamInterface<Window> {};

TEST_P(CaretKept, InputsKeepCaretAndSelectionThroughASwitch) {
  const auto w = GetParam().open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  for (QWidget* input : conformance::Inputs(w.get())) {
    if (input->isVisible()) {
      ASSERT_NO_FATAL_FAILURE(typeAcrossSwitch(w.get(), input));
    }
  }
}

TEST_F(Switching, TheInterpolationInputsKeepCaretAndSelection) {
  TChaZhi_FRM w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  for (const char* name : {"edt_X0Y0", "edt_X1Y1"}) {
    ASSERT_NO_FATAL_FAILURE(typeAcrossSwitch(&w, w.findChild<QLineEdit*>(QLatin1String(name))));
  }
}

INSTANTIATE_TEST_SUITE_P(Walk, CaretKept, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

}  // namespace
