// A paste that an input cannot hold whole (a line edit holds 32,767 UTF-16
// units) is refused in words and changes nothing, never cut to the limit,
// inside a character or not: every edit and combo edit of every window's
// main layer, a layer grid's cell and the options grid's. Pasted with Ctrl+V
// from the clipboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <string>

#include "activation.h"
#include "calc/conformance_windows.h"
#include "calc/user_hand.h"

namespace {

using korvane::test::Hand;

struct Paste {
  const char* what;
  QString text;
};

// One unit more than an edit holds, all of it replacing the edit's text.
const Paste kPastes[] = {
    {"32,768 digits", QString(32768, QLatin1Char('1'))},
    // 16,384 emoji of two units each: cut to 32,767 units, the last is half a character.
    {"16,384 emoji", QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(16384))},
};

// Ctrl+A, Ctrl+V where the focus is: the text is as it was and a box said
// why; where `fitting`, then a paste that fits goes in whole.
void ExpectRefused(Hand& h, QLineEdit* edit, bool fitting) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  const QString before = edit->text();
  for (const Paste& p : kPastes) {
    SCOPED_TRACE(p.what);
    QApplication::clipboard()->setText(p.text);
    h.dialogs.clear();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().size(), before.size());
    EXPECT_TRUE(edit->text() == before);
    ASSERT_EQ(h.dialogs.shown().size(), 1);
    EXPECT_EQ(h.dialogs.shown()[0].text.toStdString(), "粘贴的文本有32768个字符，此处最多容纳32767个字符，未粘贴");
  }
  if (!fitting) return;
  const QString fits = QString(32767, QLatin1Char('2'));
  QApplication::clipboard()->setText(fits);
  h.dialogs.clear();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(edit->text() == fits);
  EXPECT_TRUE(h.dialogs.shown().isEmpty());
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_Delete);
}

// Every edit and combo edit the user can type in on the main layer.
TEST(WholePaste, EveryEditOfEveryWindowRefusesAPasteItCannotHold) {
  for (const conformance::Window& row : conformance::EachWindowOnce()) {
    SCOPED_TRACE(row.name);
    Hand h;
    h.w = row.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    int edits = 0;
    for (QLineEdit* edit : h.w->findChildren<QLineEdit*>()) {
      if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || edit->objectName().startsWith(QLatin1String("qt_"))) {
        continue;
      }
      auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
      SCOPED_TRACE((combo ? combo->objectName() : edit->objectName()).toStdString());
      QTest::mouseClick(edit, Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(ExpectRefused(h, edit, edits == 0));
      ++edits;
    }
    EXPECT_GT(edits, 0);
  }
}

// A grid's cell editor: FMZL1's layer name, and the options grid's cells of every window with a sweep.
TEST(WholePaste, ACellEditorRefusesAPasteItCannotHold) {
  {
    Hand h;
    h.w = conformance::Windows().front().open();
    for (const conformance::Window& row : conformance::Windows()) {
      if (QLatin1String(row.name) == QLatin1String("FMZL1")) h.w = row.open();
    }
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(h.openCell(QStringLiteral("Grid0_Fumozhulichanshu"), 0, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(h, editor, true));
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  for (const conformance::Window& row : conformance::EachWindowOnce()) {
    SCOPED_TRACE(row.name);
    Hand h;
    h.w = row.open();
    h.w->show();
    auto* sweep = h.w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"));
    if (!sweep) continue;
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    QTest::mouseClick(sweep, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(h.openCell(QStringLiteral("Grid1_Youhuaxuanxiang"), 1, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(h, editor, false));
    QTest::keyClick(editor, Qt::Key_Escape);
  }
}

}  // namespace
