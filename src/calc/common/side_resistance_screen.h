#pragma once

// The layer screen of the soil side resistance: the layer grid with its count,
// the reference table of qsik, the total label and the screen's message.
// The table itself is ComputeSideResistance; the screen reads, writes and shows.

#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>

#include "calc/common/side_resistance.h"

class QPushButton;
class QTableWidget;

namespace Ui {
class SideResistanceScreenLayer;
}

namespace korvane {

// Draws a share column ("25.00" → a quarter-filled bar) of a layer grid.
class ShareBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Rows of a layer grid: `count` rows numbered 1 … count in column 0, with
// items in every cell and only `inputColumns` editable. Other cells are kept.
void SetLayerRows(QTableWidget* grid, int count, const QList<int>& inputColumns);
// Writes a row's cells (program writes: no edit signal) and paints `redColumn` red.
void WriteLayerRow(QTableWidget* grid, int row, const QStringList& cells, int firstColumn, int redColumn = -1);
void ShowLayerMessage(QWidget* label, const QString& text, bool red);
// Stretches a layer screen drawn for a 331-wide window to `width`: groups,
// tables and long labels widen, the right-hand column of inputs moves right,
// the bottom buttons stay centred.
void WidenLayerScreen(QWidget* screen, int width);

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
  // Another code's reference table (header, rows) and note.
  void setReference(const QStringList& headers, const QList<QStringList>& rows, const QString& note);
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

 private:
  std::unique_ptr<Ui::SideResistanceScreenLayer> ui_;
  std::function<double()> diameter_;
  std::function<double()> perimeter_;
  int nameOffset_ = 0;
  QString namePrefix_;
};

// The checks of a layer name after an edit: at most six ideographs and twelve
// display columns; an information message says which, the name stays.
void CheckLayerName(const QString& name);

}  // namespace korvane
