/*
 * Drives a three-row layer grid through its count combo, its model and its state rules. The combo
 * sets how many rows are counted, the model holds the cell texts and decides which cells a user
 * may edit, and applyState shows or hides columns by their predicates. The steps share one model,
 * so later checks rely on the count and cells left by earlier ones.
 */
#include "calc/common/rock_layer_grid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTableView>

using namespace korvane;

namespace {
std::vector<LayerColumn> columns() {
  return {{"n", "层", LayerColumn::Number},
          {"h", "h", LayerColumn::Number},
          {"w", "w", LayerColumn::PickList, 70, {"微风化", "中风化"}, [](const LayerGridState& s) { return s.mode != 0; }},
          {"c", "c", LayerColumn::Number, 70, {}, [](const LayerGridState& s) { return s.expanded; }},
          {"p", "p", LayerColumn::Progress, 70, {}, [](const LayerGridState&) { return false; }}};
}
}  // namespace

TEST(RockLayerGrid, CountsRowsKeepsCellsAndFollowsItsRules) {
  QTableView view;
  QComboBox count;
  count.addItems({"1", "2", "3"});
  RockLayerGrid grid(&view, columns(), 3, nullptr);
  grid.attachCountCombo(&count, 1);
  LayerGridModel* m = grid.model();
  // The inputs are h and w.
  m->setInputCells([](const QModelIndex& cell) { return cell.column() == 1 || cell.column() == 2; });
  EXPECT_EQ(m->rowCount(), 1);
  m->setCell(0, 1, "1.50");
  count.setCurrentIndex(2);
  EXPECT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->cell(2, 0), "3");
  // Shrinking to one row and growing to two must not lose the text typed in row 0.
  count.setCurrentIndex(0);
  count.setCurrentIndex(1);
  EXPECT_EQ(m->cell(0, 1), "1.50");

  // Only a user's edit of an input cell counts as an edit.
  QSignalSpy edits(m, &LayerGridModel::edited);
  m->setCell(0, 3, "9");
  EXPECT_EQ(edits.count(), 0);
  // setData takes the user's path and is refused outside the input cells; setCell above writes
  // column 3 without emitting edited.
  EXPECT_TRUE(m->setData(m->index(1, 1), "2.0", Qt::EditRole));
  EXPECT_FALSE(m->setData(m->index(1, 0), "7", Qt::EditRole));
  EXPECT_FALSE(m->setData(m->index(1, 3), "7", Qt::EditRole));
  EXPECT_EQ(edits.count(), 1);

  // Mode 0 hides w and an unexpanded state hides c; p stays hidden in either state.
  grid.applyState({0, 0, false});
  EXPECT_TRUE(view.isColumnHidden(2));
  EXPECT_TRUE(view.isColumnHidden(3));
  grid.applyState({1, 0, true});
  EXPECT_FALSE(view.isColumnHidden(2));
  EXPECT_FALSE(view.isColumnHidden(3));
  EXPECT_TRUE(view.isColumnHidden(4));
  // Calculation columns are cleared for the counted rows only.
  m->setCell(2, 3, "kept");
  m->clearColumns(3, 4);
  EXPECT_TRUE(m->cell(0, 3).isEmpty());
  EXPECT_EQ(m->cell(2, 3), "kept");
}
