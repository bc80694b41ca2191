// A paste that an input cannot hold whole (a line edit holds 32,767 UTF-16
// units) is refused in words and changes nothing, never cut to the limit,
// inside a character or not: every edit and combo edit of every window's
// main layer, a layer grid's cell and the options grid's. Pasted with Ctrl+V
// and from the edit's right-click menu; a character typed past the limit is
// refused the same way, and an edit holding all it can still selects all.
// One unit short of the limit, a character of two units goes in by no way,
// the toolkit's tables knowing it or not, and the refusal counts characters
// as a person does, naming the places they take.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <string>

#include "activation.h"
#include "calc/conformance_windows.h"
#include "calc/user_hand.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using korvane::test::Hand;

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

struct Paste {
  const char* what;
  QString text;
  const char* said;
};

// More than an edit holds, all of it replacing the edit's text.
const Paste kPastes[] = {
    {"32,768 digits", QString(32768, QLatin1Char('1')), "粘贴的文本有32768个字符，此处最多容纳32767个字符，未粘贴"},
    // 16,384 emoji of two units each: cut to 32,767 units, the last is half a character.
    {"16,384 emoji", kEmoji.repeated(16384), "粘贴的文本有16384个字符，占32768个位置，此处只有32767个位置，未粘贴"},
    {"10^6 ideographs", QString(1000000, QChar(0x5CA9)), "粘贴的文本有1000000个字符，此处最多容纳32767个字符，未粘贴"},
};

enum class Way { Keys, Menu };

// Ctrl+V where the focus is, or 粘贴 clicked in the menu a right click on `edit` opens.
void PasteBy(Way way, QLineEdit* edit, QWidget* target) {
  if (way == Way::Keys) {
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    return;
  }
  QWidget* window = edit->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, edit->mapTo(window, edit->rect().center()));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no menu";
  QAction* paste = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text().startsWith(QStringLiteral("粘贴(&P)"))) paste = a;
  }
  ASSERT_NE(paste, nullptr) << "no paste in the menu";
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
}

// One box said `said`, and the edit's text is `text`.
void ExpectSaid(platform::ScriptedDialogs& dialogs, QLineEdit* edit, const QString& text, const char* said) {
  EXPECT_EQ(edit->text().size(), text.size());
  EXPECT_TRUE(edit->text() == text);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].text.toStdString(), said);
  dialogs.clear();
}
void ExpectSaid(Hand& h, QLineEdit* edit, const QString& text, const char* said) { ExpectSaid(h.dialogs, edit, text, said); }

// At the limit: an emoji typed one unit short of it, a digit typed at it,
// and pastes into the full edit, at its end and once Ctrl+A selected it all.
void ExpectHeldWhole(Hand& h, QLineEdit* edit, QWidget* target) {
  const QString held(32766, QLatin1Char('1'));
  QApplication::clipboard()->setText(held);
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(edit->text() == held);
  QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, kEmoji, Qt::NoModifier);
  ASSERT_NO_FATAL_FAILURE(ExpectSaid(h, edit, held, "输入的文本有1个字符，占2个位置，此处只有1个位置，未输入"));
  QTest::keyClick(target, Qt::Key_1);
  const QString full(32767, QLatin1Char('1'));
  ASSERT_TRUE(edit->text() == full);
  QTest::keyClick(target, Qt::Key_2);
  ASSERT_NO_FATAL_FAILURE(ExpectSaid(h, edit, full, "此处已满，最多容纳32767个字符，未输入"));
  for (const Way way : {Way::Keys, Way::Menu}) {
    SCOPED_TRACE(way == Way::Keys ? "Ctrl+V" : "menu");
    QApplication::clipboard()->setText(QStringLiteral("2"));
    QTest::keyClick(target, Qt::Key_End);
    ASSERT_NO_FATAL_FAILURE(PasteBy(way, edit, target));
    ASSERT_NO_FATAL_FAILURE(ExpectSaid(h, edit, full, "此处已满，最多容纳32767个字符，未粘贴"));
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText().size(), 32767);
    QApplication::clipboard()->setText(kPastes[0].text);
    ASSERT_NO_FATAL_FAILURE(PasteBy(way, edit, target));
    ASSERT_NO_FATAL_FAILURE(ExpectSaid(h, edit, full, kPastes[0].said));
  }
}

// Ctrl+A, then each paste by the keys and by the menu where the focus is:
// the text is as it was and a box said why; where `fitting`, then a paste
// that fits goes in whole, and the limit holds whole what is typed and pasted.
void ExpectRefused(Hand& h, QLineEdit* edit, bool fitting) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  const QString before = edit->text();
  for (const Way way : {Way::Keys, Way::Menu}) {
    for (const Paste& p : kPastes) {
      SCOPED_TRACE(std::string(p.what) + (way == Way::Keys ? " by Ctrl+V" : " by the menu"));
      QApplication::clipboard()->setText(p.text);
      h.dialogs.clear();
      QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
      ASSERT_NO_FATAL_FAILURE(PasteBy(way, edit, target));
      ASSERT_NO_FATAL_FAILURE(ExpectSaid(h, edit, before, p.said));
    }
  }
  if (!fitting) return;
  const QString fits = QString(32767, QLatin1Char('2'));
  QApplication::clipboard()->setText(fits);
  h.dialogs.clear();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(edit->text() == fits);
  EXPECT_TRUE(h.dialogs.shown().isEmpty());
  ASSERT_NO_FATAL_FAILURE(ExpectHeldWhole(h, edit, target));
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_Delete);
}

// Texts of characters of two units: the toolkit's tables know 𠀀 and 😀, not
// 🫨 (U+1FAE8) or the ideograph U+31350, which came later. One unit short
// of the limit each is refused whole. Counted by hand: 𠀀 is one character
// of two units, "1𠀀" two characters of 1 + 2 = 3 units; the room is 1.
struct TwoUnits {
  const char* what;
  QString text;
  const char* typed;
  const char* pasted;
};

const char kOneTyped[] = "输入的文本有1个字符，占2个位置，此处只有1个位置，未输入";
const char kOnePasted[] = "粘贴的文本有1个字符，占2个位置，此处只有1个位置，未粘贴";
const TwoUnits kTwoUnits[] = {
    {"U+20000", QString::fromUcs4(U"\U00020000"), kOneTyped, kOnePasted},
    {"U+1F600", kEmoji, kOneTyped, kOnePasted},
    {"1 and U+20000", QString::fromUcs4(U"1\U00020000"), "输入的文本有2个字符，占3个位置，此处只有1个位置，未输入",
     "粘贴的文本有2个字符，占3个位置，此处只有1个位置，未粘贴"},
    {"U+1FAE8", QString::fromUcs4(U"\U0001FAE8"), kOneTyped, kOnePasted},
    {"U+31350", QString::fromUcs4(U"\U00031350"), kOneTyped, kOnePasted},
};

enum class By { Key, Paste, InputMethod };

// Each text by one key, by Ctrl+V and by an input method's commit where the
// focus is, `edit` one unit short of its limit: it keeps its text, never
// half a character, and a box said why. Then, the edit full of emoji and a
// digit, a digit typed is refused naming the places, not 32,767 characters.
void ExpectTwoUnitsRefused(platform::ScriptedDialogs& dialogs, QLineEdit* edit) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  const auto hold = [&](const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    dialogs.clear();
  };
  const QString before = edit->text();
  const QString held(32766, QLatin1Char('1'));
  hold(held);
  ASSERT_TRUE(edit->text() == held);
  for (const TwoUnits& t : kTwoUnits) {
    for (const By by : {By::Key, By::Paste, By::InputMethod}) {
      SCOPED_TRACE(std::string(t.what) +
                   (by == By::Key ? " by a key" : by == By::Paste ? " by Ctrl+V" : " by an input method"));
      if (by == By::Key) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, t.text, Qt::NoModifier);
      } else if (by == By::Paste) {
        QApplication::clipboard()->setText(t.text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(t.text);
        QApplication::sendEvent(target, &commit);
      }
      ExpectSaid(dialogs, edit, held, by == By::Paste ? t.pasted : t.typed);
      if (edit->text() != held) hold(held);
      dialogs.clear();
    }
  }
  const QString full = kEmoji.repeated(16383) + QLatin1Char('1');
  hold(full);
  ASSERT_TRUE(edit->text() == full);
  QTest::keyClick(target, Qt::Key_End);
  QTest::keyClick(target, Qt::Key_2);
  EXPECT_NO_FATAL_FAILURE(ExpectSaid(dialogs, edit, full, "此处已满，全部32767个位置已占用，未输入"));
  // Its own text back: a window may hold the focus in an edit left empty.
  hold(before);
  if (before.isEmpty()) QTest::keyClick(target, Qt::Key_Delete);
}

// Texts holding a surrogate out of its pair, half a character: alone, after
// digits, before a digit, a pair's halves the wrong way round.
const QString kHalves[] = {QString(QChar(0xD800)), QString(QChar(0xDC00)), QStringLiteral("12") + QChar(0xD83D),
                           QString(QChar(0xDE00)) + QStringLiteral("3"), QString(QChar(0xDE00)) + QChar(0xD83D)};
enum class Into { Key, Keys, Menu, InputMethod };

// Each text by a key (those a key types: a digit first), by Ctrl+V, by the
// menu's 粘贴 and by an input method's commit where the focus is: `edit`
// keeps its text and a box said why, in words.
void ExpectHalvesRefused(platform::ScriptedDialogs& dialogs, QLineEdit* edit) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  const QString before = edit->text();
  for (const QString& half : kHalves) {
    for (const Into into : {Into::Key, Into::Keys, Into::Menu, Into::InputMethod}) {
      SCOPED_TRACE(std::to_string(half.at(0).unicode()) + "/" + std::to_string(half.size()) + " by way " +
                   std::to_string(int(into)));
      dialogs.clear();
      if (into == Into::Key) {
        if (!half.at(0).isDigit()) continue;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, half, Qt::NoModifier);
      } else if (into == Into::InputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(half);
        QApplication::sendEvent(target, &commit);
      } else {
        QApplication::clipboard()->setText(half);
        ASSERT_NO_FATAL_FAILURE(PasteBy(into == Into::Keys ? Way::Keys : Way::Menu, edit, target));
      }
      const bool pasted = into == Into::Keys || into == Into::Menu;
      ASSERT_NO_FATAL_FAILURE(ExpectSaid(dialogs, edit, before,
                                         pasted ? "粘贴的文本含有不完整的字符（半个字符），未粘贴"
                                                : "输入的文本含有不完整的字符（半个字符），未输入"));
    }
  }
}

// The edits of `window`'s main layer the user can type in.
QList<QLineEdit*> Typable(QWidget* window) {
  QList<QLineEdit*> edits;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !edit->objectName().startsWith(QLatin1String("qt_"))) {
      edits << edit;
    }
  }
  return edits;
}

std::string NameOf(const QLineEdit* edit) {
  auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
  return (combo ? combo->objectName() : edit->objectName()).toStdString();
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
    // The first plain edit and the first combo edit are also tried at the limit.
    QSet<bool> tried;
    for (QLineEdit* edit : Typable(h.w.get())) {
      auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
      SCOPED_TRACE(NameOf(edit));
      QTest::mouseClick(edit, Qt::LeftButton);
      const bool first = !tried.contains(combo != nullptr);
      tried.insert(combo != nullptr);
      ASSERT_NO_FATAL_FAILURE(ExpectRefused(h, edit, first));
      ++edits;
    }
    EXPECT_GT(edits, 0);
  }
}

using Expect = void (*)(platform::ScriptedDialogs&, QLineEdit*);

// `expect` on every edit and combo edit of every window, FMZL1's layer name,
// the interpolation tool's edits and, with `optionsCell`, an options grid's cell.
void ExpectOfEveryInput(Expect expect, bool optionsCell) {
  for (const conformance::Window& row : conformance::EachWindowOnce()) {
    SCOPED_TRACE(row.name);
    Hand h;
    h.w = row.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    int edits = 0;
    for (QLineEdit* edit : Typable(h.w.get())) {
      SCOPED_TRACE(NameOf(edit));
      QTest::mouseClick(edit, Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(expect(h.dialogs, edit));
      ++edits;
    }
    EXPECT_GT(edits, 0);
    auto inCell = [&](const char* grid, int r, int col) {
      ASSERT_NO_FATAL_FAILURE(h.openCell(QLatin1String(grid), r, col));
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(editor, nullptr);
      ASSERT_NO_FATAL_FAILURE(expect(h.dialogs, editor));
      QTest::keyClick(editor, Qt::Key_Escape);
    };
    if (QLatin1String(row.name) == QLatin1String("FMZL1")) {
      SCOPED_TRACE("layer name");
      ASSERT_NO_FATAL_FAILURE(inCell("Grid0_Fumozhulichanshu", 0, 1));
    }
    auto* sweep = h.w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"));
    if (optionsCell && sweep) {
      SCOPED_TRACE("options cell");
      QTest::mouseClick(sweep, Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(inCell("Grid1_Youhuaxuanxiang", 1, 1));
    }
  }
  SCOPED_TRACE("interpolation");
  platform::ScriptedDialogs dialogs;
  TChaZhi_FRM tool;
  ASSERT_NO_FATAL_FAILURE(Activate(&tool));
  const QList<QLineEdit*> edits = Typable(&tool);
  ASSERT_FALSE(edits.isEmpty());
  for (QLineEdit* edit : edits) {
    SCOPED_TRACE(NameOf(edit));
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(expect(dialogs, edit));
  }
}

// Every edit and combo edit of every window and of the interpolation tool,
// and a layer grid's cell editor.
TEST(WholePaste, NoInputTakesHalfACharacter) { ExpectOfEveryInput(ExpectTwoUnitsRefused, false); }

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

// A surrogate out of its pair enters no input, whole or in part: every edit
// and combo edit of every window, FMZL1's layer name (whose half character
// would stop its export), an options grid's cell and the interpolation tool.
TEST(WholePaste, NoInputTakesASurrogateOutOfItsPair) { ExpectOfEveryInput(ExpectHalvesRefused, true); }

}  // namespace
