#pragma once

#include <memory>

#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"
#include "calc/common/sweep_tree.h"
#include "calc/jgj94_2008/formula_three.h"
#include "calc/jgj94_2008/formula_three_book.h"
#include "calc/jgj94_2008/pile_window.h"

namespace Ui {
class FormulaThreeMainLayer;
}

// Formula three of the building pile code, the research window: non-circular
// sections through an equivalent diameter, several rock layers, options beyond
// the code's limits, and the verdict "合规"/"超规" on every result.
class TKRV_FRM_GBZJ3 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = korvane::jgj94::PileCalculatorWindow::kCaption;
  explicit TKRV_FRM_GBZJ3(QWidget* parent = nullptr);
  ~TKRV_FRM_GBZJ3() override;

  Ui::FormulaThreeMainLayer* ui() const { return ui_.get(); }
  int nonCircularFlag() const { return nonCircularFlag_; }

  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbb_deqcheckChange();
  void cbb_JmApUChange();
  void cbb_hntChange();
  void cbb_czgyChange();
  void cbb_yanchengshuChange();
  void cbb_chezhuxishuChange();
  void cbb_qiangduzhiChange();
  void cbb_qiangduquzhi_czljsChange();
  void cbb_qianyanshengduChange();
  void cbb_qianyanshengdu_czljsChange();
  void ckb_chaoguifanChange();
  void ckb_duanzhuzhejianChange();
  void cbe_duanzhuzhejianChange();
  void StringGrid_GBZJ3SelectCell(int column);
  void StringGrid_GBZJ3EditingDone();
  void cbt_kuozhanbiaogeClick();
  // 0 hides, 1 shows all columns of the rock-layer grid; anything else does nothing.
  void SetLayerColumnsVisible(int show);

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  QString unwritableReason(const std::uint32_t* indices) const override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GBZJ3(std::unique_ptr<Ui::FormulaThreeMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void clearResults(bool ddeq, bool rc, bool raz = true);
  void bumpGrid();
  void setGridCell(int row, int column, const QString& text);
  QString gridCell(int row, int column) const;
  void writeWorkingColumns(const korvane::jgj94::FormulaThreeInput& in, const korvane::jgj94::FormulaThreeResult& r,
                           const QStringList& lrTexts, const QStringList& frkTexts);
  // The sweep's nesting: the section kind outermost, then its own loops.
  korvane::SweepTree sweepTree() const;
  double sweepLr(const std::uint32_t* idx) const;

  std::unique_ptr<Ui::FormulaThreeMainLayer> ui_;
  korvane::SectionPanel section_;
  int nonCircularFlag_ = 0;
  bool writingGrid_ = false;  // the program writes cells: not an edit
  korvane::jgj94::FormulaThreeBookInputs lastInputs_;
  korvane::jgj94::FormulaThreeResult lastResult_;

  // Sweep state taken at its start.
  bool depthMultiple_ = true;
  // Socket lengths by [depth index][size index] of the size axis the kind takes.
  korvane::SocketLengthTable lengths_;
  korvane::jgj94::FormulaThreeInput sweepBase_;
  bool reductionInRange_ = true;  // the factor the sweep holds, as typed
};
