// A layer count changed by its arrow key or by a pick from its list sets the
// rows and nothing else: no cell editor opens, the focus stays on the count,
// and the key typed next never reaches a layer. And a grid shows every row of
// a column alike, the rows a count adds as the first one. Driven with real
// keys and clicks, on every grid whose rows follow a count box.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calc/counted_grids.h"

using namespace korvane;
using namespace korvane::test::counted;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

enum class Way { ArrowKey, PickByClicks };

const char* Name(Way way) { return way == Way::ArrowKey ? "Up key" : "pick by clicks"; }

void ChangeCount(Hand& h, const QString& count, int item, Way way) {
  if (way == Way::ArrowKey) {
    auto* box = h.find<QComboBox>(count);
    ASSERT_EQ(box->currentIndex(), item + 1);
    ASSERT_NO_FATAL_FAILURE(h.choose(count, item));  // focused, then one Up
  } else {
    ASSERT_NO_FATAL_FAILURE(PickByClicks(h, count, item));
  }
}

// A cell made current as a user makes it: clicked.
void ClickCell(Hand& h, const QString& grid, int row, int column) {
  QAbstractItemView* g = h.grid(grid);
  const QModelIndex at = g->model()->index(row, column);
  g->scrollTo(at);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
  ASSERT_EQ(g->currentIndex(), at);
}

// A cell editor is open on the grid: a shown widget on its cells.
bool EditorOpen(QAbstractItemView* g) {
  for (QWidget* child : g->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) return true;
  }
  return false;
}

// Every cell of the grid as "row,column text", the rows as the model holds them.
std::string GridTexts(Hand& h, const QString& grid) {
  const QAbstractItemModel* m = h.grid(grid)->model();
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c = 0; c < m->columnCount(); ++c) out << QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(h.cell(grid, r, c));
  }
  return out.join(QStringLiteral("; ")).toStdString();
}

// The key typed after the count changed, to whatever has the focus.
void TypeKey(Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key);
  QCoreApplication::processEvents();
}

// The current cell in the row a lower count takes away, the count lowered,
// then "x": an item of no count box, a text a layer cell would take.
TEST(CountChange, OpensNoEditorAndLeavesTheKeysWithTheCount) {
  for (const Case& c : kCases) {
    for (Way way : {Way::ArrowKey, Way::PickByClicks}) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(way));
      Hand h;
      ASSERT_NO_FATAL_FAILURE(TypeTheLayer(h, c, false));
      QAbstractItemView* g = h.grid(c.grid);
      ASSERT_NO_FATAL_FAILURE(ClickCell(h, c.grid, c.row, c.keyedColumn()));

      ASSERT_NO_FATAL_FAILURE(ChangeCount(h, c.count, c.low, way));
      auto* box = h.find<QComboBox>(c.count);
      EXPECT_FALSE(EditorOpen(g));
      EXPECT_EQ(QApplication::focusWidget(), box);
      const std::string cells = GridTexts(h, c.grid);
      ASSERT_NO_FATAL_FAILURE(TypeKey(Qt::Key_X));
      EXPECT_FALSE(EditorOpen(g));
      EXPECT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(box->currentIndex(), c.low);
      // Back to the count: an editor left open would end here and write what it took.
      box->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      EXPECT_EQ(GridTexts(h, c.grid), cells);
    }
  }
}

// Three layers, the current cell in layer 3's socket length, the count
// lowered to two and its own digit "2" typed, then 计算: the two layers left
// are computed as typed. Circle d 1000 mm, U = π·1000 = 3141.593 mm,
// Ap = π·1000²/4 = 785398.2 mm², layer 1 the window's lr 1.00 m, frk 25 MPa.
//
// JGJ/T 72, frk basis, automatic: layer 1 (15 < 25 ≤ 30) qsir = 800 + 400·10/15
// = 1066.667 kPa, Qs1 = 1066.667·1.00·3141.593/1000 = 3351.03 kN; layer 2,
// lr 1.20, frk 32 (30 < 32 ≤ 60) qsir = 1200 + 800·2/30 = 1253.333 kPa,
// Qs2 = 1253.333·1.20·3.141593 = 4724.96 kN, the bottom's qpr = 16000 +
// 16000·2/30 = 17066.67 kPa, Qpr = 17066.67·0.7853982 = 13404.13 kN;
// Qu = 21480.12 kN, Ra = Qu/2 = 10740.06 kN (a "2" in layer 2's lr would give
// Qu 24630).
//
// JGJ 94-2008 formula three, defaults (η 1.0, strength of the bottom layer for
// the coefficients, each layer's own for the resistance, depth Σlr): layer 2
// lr 1.00, frk 30. λ = Σlr/deq = 2.00/1.000 = 2.0 for both layers; f = 30
// lies on the hard column's edge of the transition, so at hr/d 2.0 ζr = 0.90,
// ζp = 0.50 and ζs = (0.90 − 0.50)/(4·2.0) = 0.05. Qrs1 = 0.05·25·3141.593·1.00
// = 3926.99 kN, Qrs2 = 0.05·30·3141.593·1.00 = 4712.39 kN, Qrp = 0.50·30·
// 785398.2/1000 = 11780.97 kN; Qrk = 20420.35 kN, Ra = 10210.18 kN.
TEST(CountChange, TheLayersLeftAreComputedAsTyped) {
  const struct {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QString grid;
    Cells layer2, layer3;
    QStringList fields, shown;  // result edits, as shown in 个位取整
  } cases[] = {
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), "StringGrid_KC1", {{1, "1.20"}, {5, "32"}}, {{1, "0.80"}, {5, "45"}},
       {"edt_Quk", "edt_ra"}, {"21480", "10740"}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), "StringGrid_GBZJ3", {{1, "1.00"}, {2, "30"}}, {{1, "0.80"}, {2, "45"}},
       {"edt_Quk", "edt_ra"}, {"20420", "10210"}},
  };
  for (const auto& c : cases) {
    for (Way way : {Way::ArrowKey, Way::PickByClicks}) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(way));
      Hand h;
      h.w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      ASSERT_NO_FATAL_FAILURE(h.choose(kRock, 2));
      ASSERT_NO_FATAL_FAILURE(Type(h, c.grid, 1, c.layer2));
      ASSERT_NO_FATAL_FAILURE(Type(h, c.grid, 2, c.layer3));
      ASSERT_NO_FATAL_FAILURE(ClickCell(h, c.grid, 2, 1));

      ASSERT_NO_FATAL_FAILURE(ChangeCount(h, kRock, 1, way));
      ASSERT_NO_FATAL_FAILURE(TypeKey(Qt::Key_2));
      EXPECT_EQ(h.find<QComboBox>(kRock)->currentIndex(), 1);
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
      for (const auto& [column, text] : c.layer2) {
        EXPECT_EQ(h.cell(c.grid, 1, column).toStdString(), text.toStdString()) << "column " << column;
      }
      for (int i = 0; i < c.fields.size(); ++i) {
        EXPECT_EQ(h.find<QLineEdit>(c.fields[i])->text().toStdString(), c.shown[i].toStdString()) << c.fields[i].toStdString();
      }
    }
  }
}

// The alignment a cell is drawn with.
int Alignment(const QModelIndex& index) {
  const QVariant a = index.data(Qt::TextAlignmentRole);
  return a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
}

// A count raised, a layer typed in the row it adds (and computed where 计算
// reads the grid): every cell with a text in a column is aligned as the others.
TEST(CountChange, EveryRowOfAColumnIsAlignedAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeTheLayer(h, c));
    const QAbstractItemModel* m = h.grid(c.grid)->model();
    for (int column = 0; column < m->columnCount(); ++column) {
      std::map<int, QList<int>> rowsBy;  // rows with a text, by alignment
      for (int r = 0; r <= c.row; ++r) {
        const QModelIndex at = m->index(r, column);
        if (!at.data().toString().isEmpty()) rowsBy[Alignment(at)] << r;
      }
      EXPECT_LE(rowsBy.size(), 1u) << "column " << column << ": rows " << [&] {
        std::string out;
        for (const auto& [alignment, rows] : rowsBy) {
          out += " [";
          for (int r : rows) out += std::to_string(r + 1) + " ";
          out += "aligned " + std::to_string(alignment) + "]";
        }
        return out;
      }();
    }
  }
}

}  // namespace
