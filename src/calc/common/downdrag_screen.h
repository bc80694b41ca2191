#pragma once

// The layer screen of negative skin friction: surface load, ground and pile-top
// levels, the layer grid with its count, the ξn reference table, the total
// label and the screen's message. The table itself is ComputeDowndrag.

#include <QWidget>
#include <functional>
#include <memory>

#include "calc/common/downdrag.h"
#include "calc/common/layer_reference.h"
#include "calc/common/layer_table.h"

class QPushButton;

namespace Ui {
class DowndragScreenLayer;
}

namespace korvane {

class LayerReferenceView;

class DowndragScreen : public QWidget {
  Q_OBJECT
 public:
  // `diameter` gives d (mm) as the pile's calculation reads it.
  explicit DowndragScreen(std::function<double()> diameter, QWidget* parent = nullptr);
  ~DowndragScreen() override;

  Ui::DowndragScreenLayer* ui() const { return ui_.get(); }
  QPushButton* backButton() const;
  // Sections other than a circle give their own perimeter (m); without one, π·d.
  void setPerimeter(std::function<double()> perimeter);
  // The layer-name column shown and checked after every edit; new rows are
  // named `prefix` and their number. The first row gets `firstName`.
  void useLayerNames(const QString& prefix, const QString& firstName);
  // The window's code's reference table (its first row is the heading), title and note.
  void setReference(const LayerReference& reference);
  // Remarks where qsik caps the friction (none where the pile enters).
  void setCapRemarks(bool on) { capRemarks_ = on; }

  DowndragInput input() const;
  QString layerCountText() const;

  // The screen's "计算": runs the table from the inputs and shows it.
  DowndragOutcome cbt_FmzlComputerClick();
  void cbb_TuchengshuChange();
  void cbt_fmzlzhankaiClick();
  void Grid1_FumozhulijisuanEditingDone(int row, int column);
  // A key in a cell of `column`: as an input change, when the column counts.
  bool cellTyped(int column);
  // An input changed, here (the surface load, a level, the count, a layer)
  // or on the main layer (the pile's size, a row taken over): the run's
  // outputs in every row and its total go, 计算 comes back; the inputs stay.
  void emptyOutputs();

 private:
  std::unique_ptr<Ui::DowndragScreenLayer> ui_;
  std::function<double()> diameter_;
  std::function<double()> perimeter_;
  LayerReferenceView* reference_ = nullptr;
  bool names_ = false;
  QString namePrefix_;
  bool capRemarks_ = false;
};

// The down-drag grid as a window declares it: number, name (the user's only
// where the window names its layers), bottom, γ, ξ and qsik, then the
// screen's run's columns.
LayerTable DowndragTable(bool names, const QString& prefix = {});

}  // namespace korvane
