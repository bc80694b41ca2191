#pragma once

// The layer screen of the soil side resistance: the layer grid with its count,
// the reference table of qsik, the total label and the screen's message.
// The table itself is ComputeSideResistance; the screen reads, writes and shows.

#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>

#include "calc/common/layer_reference.h"
#include "calc/common/layer_table.h"
#include "calc/common/side_resistance.h"
#include "calc/common/table_cells.h"

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class SideResistanceScreenLayer;
}

namespace korvane {

// Draws a share column ("25.00" → a quarter-filled bar) of a layer grid.
class ShareBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // The bar shows no text: a column is never widened for its number.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Shows a number column of a layer grid with `decimals` decimals, while its
// cells keep the whole text a later step reads back.
class DecimalsDelegate : public QStyledItemDelegate {
 public:
  DecimalsDelegate(int decimals, QObject* parent) : QStyledItemDelegate(parent), decimals_(decimals) {}
  QString displayText(const QVariant& value, const QLocale& locale) const override;

 private:
  int decimals_;
};

// Widens `column` of a grid to the longest text painted in it, in any row:
// at least `designWidth` while hidden, at least its width now while shown.
void FitColumnToTexts(QTableView* view, int column, int designWidth);

// Rows of a layer grid: `count` rows numbered 1 … count in column 0, with
// items in every cell, taking text as `table` says. Input cells are kept;
// a run's outputs are emptied in every row.
void SetLayerRows(QTableWidget* grid, int count, const LayerTable& table);
// Empties the cells `table` gives a run to write, in every row, those a
// smaller count hides included, as the program writes: no edit signal.
void EmptyLayerRunCells(QTableWidget* grid, const LayerTable& table);
// A screen's input changed: its run's cells in every row and its total go,
// its 计算 comes back; the inputs stay.
void ForgetLayerRun(QTableWidget* grid, const LayerTable& table, QLabel* total, QPushButton* compute);
// Writes a row's cells (program writes: no edit signal) and paints `redColumn` red.
void WriteLayerRow(QTableWidget* grid, int row, const QStringList& cells, int firstColumn, int redColumn = -1);
void ShowLayerMessage(QWidget* label, const QString& text, bool red);
// Stretches a layer screen drawn for a 331-wide window to `width`: groups,
// tables and long labels widen, the right-hand column of inputs moves right,
// the bottom buttons stay centred.
void WidenLayerScreen(QWidget* screen, int width);

// The reference group of a layer screen: title, read-only grid and note show
// the table a window gives. Every column keeps its design width or widens to
// its longest text, also when the window scales the grid's font.
class LayerReferenceView : public QObject {
 public:
  LayerReferenceView(QLabel* title, QTableWidget* grid, QLabel* note, QList<int> designWidths);
  void show(const LayerReference& reference);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitColumns();
  QLabel* title_;
  QTableWidget* grid_;
  QLabel* note_;
  QList<int> designWidths_;
};

class SideResistanceScreen : public QWidget {
  Q_OBJECT
 public:
  // `diameter` gives d (mm) as the pile's calculation reads it.
  explicit SideResistanceScreen(std::function<double()> diameter, QWidget* parent = nullptr);
  ~SideResistanceScreen() override;

  Ui::SideResistanceScreenLayer* ui() const { return ui_.get(); }
  QPushButton* backButton() const;
  // Sections other than a circle give their own perimeter (m); without one, π·d.
  void setPerimeter(std::function<double()> perimeter);
  // A layer-name column after the number, checked after every edit; new rows
  // are named `prefix` and their number. The first row gets `firstName`.
  void useLayerNames(const QString& prefix, const QString& firstName);
  // The window's code's reference table, title and note.
  void setReference(const LayerReference& reference);
  // Grid column of a table column (kSide…): after the name column when there is one.
  int gridColumn(int tableColumn) const { return tableColumn == 0 ? 0 : tableColumn + nameOffset_; }

  // The grid's layers as typed and the diameter.
  SideResistanceInput input() const;
  QString layerCountText() const;

  // The screen's "计算": runs the table from the grid and shows it.
  SideResistanceOutcome cbt_ZmzlComputerClick();
  void cbb_ZhengTuchengshuChange();
  void cbt_ZhengZhankaiClick();
  void Grid1_ZhengmozhulijisuanEditingDone(int row, int column);
  // A key in a cell of `column`: as an input change. False for a column that
  // takes no part in the table.
  bool cellTyped(int column);
  // An input changed, here or on the main layer (the pile's size, a row
  // taken over): the run's outputs in every row and its total go, 计算
  // comes back; the inputs stay.
  void emptyOutputs();

 private:
  std::unique_ptr<Ui::SideResistanceScreenLayer> ui_;
  std::function<double()> diameter_;
  std::function<double()> perimeter_;
  LayerReferenceView* reference_ = nullptr;
  int nameOffset_ = 0;
  QString namePrefix_;
};

// A layer name the program writes (a default, a new row's): its own, never judged.
void WriteProgramLayerName(QTableWidgetItem* item, const QString& name);
// Rows 0 … count-1 whose name cell in `column` is empty get `prefix` and their number.
void FillEmptyLayerNames(QTableWidget* grid, int column, int count, const QString& prefix);
// The checks of the layer name in `item` after an edit of its row: at most six
// ideographs and twelve display columns; an information message says which,
// the name stays. A name the program wrote is skipped until the user edits
// the name cell itself (`nameEdited`).
void CheckLayerName(QTableWidgetItem* item, bool nameEdited);

// The side-resistance grid as a window declares it: number, (name,) li and
// qsik, then the screen's run's columns.
LayerTable SideResistanceTable(bool names, const QString& prefix = {});

}  // namespace korvane
