// The layer names of the side resistance and down-drag screens, typed as a
// user types them: after an edit of any cell of a row, that row's name is
// checked, and the check waits for the end of the edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "activation.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "platform/dialogs.h"

namespace {

struct Screen {
  const char* window;
  std::function<std::unique_ptr<QWidget>()> open;
  const char* tick;
  const char* button;
  const char* grid;
  QList<int> numberColumns;  // the row's other inputs, with a number each takes
  QStringList numbers;
  const char* count;  // the layer count list
  const char* prefix;  // the name the program gives a new layer, before its number
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.window << " " << s.grid; }

template <class W>
std::function<std::unique_ptr<QWidget>()> Open() {
  return [] { return std::make_unique<W>(); };
}

const Screen kScreens[] = {
    {"CQZB1", Open<TKRV_FRM_CQZB1>(), "ckb_zhengmozhuli", "cbt_zhengmozhuli", "Grid1_Zhengmozhulijisuan", {2, 3},
     {"12", "45"}, "cbb_ZhengTuchengshu", "正摩阻土层 "},
    {"CQZB1", Open<TKRV_FRM_CQZB1>(), "ckb_fumozhuli", "cbt_fumozhuli", "Grid1_Fumozhulijisuan", {2, 3, 4, 5},
     {"-12", "18", "0.25", "30"}, "cbb_Tuchengshu", "负摩阻土层 "},
    {"CQZB2", Open<TKRV_FRM_CQZB2>(), "ckb_zhengmozhuli", "cbt_zhengmozhuli", "Grid1_Zhengmozhulijisuan", {2, 3},
     {"12", "45"}, "cbb_ZhengTuchengshu", "正摩阻土层 "},
    {"CQZB2", Open<TKRV_FRM_CQZB2>(), "ckb_fumozhuli", "cbt_fumozhuli", "Grid1_Fumozhulijisuan", {2, 3, 4, 5},
     {"-12", "18", "0.25", "30"}, "cbb_Tuchengshu", "负摩阻土层 "},
};

class LayerName : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    w = GetParam().open();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    QTest::mouseClick(w->findChild<QCheckBox*>(QLatin1String(GetParam().tick)), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(GetParam().button)), Qt::LeftButton);
    grid = w->findChild<QTableView*>(QLatin1String(GetParam().grid));
    ASSERT_TRUE(grid && grid->isVisible());
  }

  // The editor of a cell (of row 0 unless told), opened as a user opens it
  // (a click, F2), its text selected.
  QLineEdit* open(int column, int row = 0) {
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(editor && grid->isAncestorOf(editor)) << column;
    if (editor) QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    return editor;
  }
  // Ideographs come from the input method, committed whole.
  static void commit(QLineEdit* editor, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
  }
  static void confirm(QLineEdit* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  QString cell(int column, int row = 0) const { return grid->model()->index(row, column).data().toString(); }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> w;
  QTableView* grid = nullptr;
};

// A name of seven ideographs, then each other input of its row typed: every
// edit of the row gives the name's message again; the name stays.
TEST_P(LayerName, IsCheckedAfterAnEditOfAnyCellOfItsRow) {
  const QString name = QStringLiteral("七个汉字的名称");
  QLineEdit* editor = open(1);
  ASSERT_TRUE(editor);
  commit(editor, name);
  confirm(editor);
  ASSERT_EQ(cell(1), name);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("土层名称最多6个汉字")});
  for (int i = 0; i < GetParam().numberColumns.size(); ++i) {
    const int column = GetParam().numberColumns[i];
    dialogs.clear();
    editor = open(column);
    ASSERT_TRUE(editor) << column;
    QTest::keyClicks(editor, GetParam().numbers[i]);
    confirm(editor);
    ASSERT_EQ(cell(column), GetParam().numbers[i]) << column;
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("土层名称最多6个汉字")}) << "column " << column;
    EXPECT_EQ(cell(1), name);
  }
}

// Thirteen letters typed key by key: the name is too wide only once the edit
// ends, and said so once.
TEST_P(LayerName, TypedKeyByKeyIsCheckedWhenTheEditEnds) {
  QLineEdit* editor = open(1);
  ASSERT_TRUE(editor);
  const QString name = QStringLiteral("abcdefghijklm");
  for (const QChar c : name) {
    QTest::keyClick(editor, c.toLatin1());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "after " << editor->text().toStdString();
  }
  EXPECT_EQ(editor->text(), name);
  confirm(editor);
  EXPECT_EQ(cell(1), name);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("土层名称字符超长")});
}

// Twelve layers chosen by the keys: the names the program gives layers 10 to
// 12 ("负摩阻土层 10": five ideographs, a blank and two digits, 13 columns)
// bring no box when the user types into their rows; a name over the limit
// that the user types there brings its box once.
TEST_P(LayerName, NamesTheProgramWroteBringNoBox) {
  auto* count = w->findChild<QComboBox*>(QLatin1String(GetParam().count));
  ASSERT_TRUE(count);
  count->setFocus(Qt::TabFocusReason);
  while (count->currentIndex() < 11) QTest::keyClick(count, Qt::Key_Down);
  ASSERT_EQ(count->currentIndex(), 11);
  ASSERT_EQ(grid->model()->rowCount(), 12);
  for (int row = 9; row < 12; ++row) {
    ASSERT_EQ(cell(1, row), QString::fromUtf8(GetParam().prefix) + QString::number(row + 1));
    for (int i = 0; i < GetParam().numberColumns.size(); ++i) {
      const int column = GetParam().numberColumns[i];
      QLineEdit* editor = open(column, row);
      ASSERT_TRUE(editor) << row << ":" << column;
      QTest::keyClicks(editor, GetParam().numbers[i]);
      confirm(editor);
      ASSERT_EQ(cell(column, row), GetParam().numbers[i]) << row << ":" << column;
    }
  }
  EXPECT_EQ(dialogs.texts(), QStringList());

  QLineEdit* editor = open(1, 10);
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, QStringLiteral("abcdefghijklm"));
  confirm(editor);
  EXPECT_EQ(cell(1, 10), QStringLiteral("abcdefghijklm"));
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("土层名称字符超长")});

  // The name is the user's now: an edit of another cell of its row checks it
  // again, as it checks every name the user gave.
  dialogs.clear();
  const int column = GetParam().numberColumns[0];
  const QString number = GetParam().numbers[0] + QLatin1Char('0');
  editor = open(column, 10);
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, number);
  confirm(editor);
  ASSERT_EQ(cell(column, 10), number);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("土层名称字符超长")});
  // A row whose name the program wrote still brings none.
  dialogs.clear();
  editor = open(column, 11);
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, number);
  confirm(editor);
  EXPECT_EQ(dialogs.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothScreens, LayerName, ::testing::ValuesIn(kScreens), [](const auto& info) {
  return std::string(info.param.window) + (QLatin1String(info.param.grid).contains(QLatin1String("Fumo")) ? "Downdrag" : "Side");
});

}  // namespace
