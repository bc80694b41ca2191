#pragma once

#include <memory>

#include "calc/common/calculator_window.h"
#include "calc/common/rock_layer_grid.h"
#include "calc/common/sweep_tree.h"
#include "calc/guizhou/layered_socket.h"
#include "calc/guizhou/layered_socket_book.h"

namespace Ui {
class GuizhouFormulaTwoMainLayer;
}

// Formula two of DBJ 52/T088-2018: a socket through one to nine rock layers,
// resistances given or formed from frk with C1, C2 in four modes.
class TKRV_FRM_GZZJ2 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GZZJ2(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ2() override;

  Ui::GuizhouFormulaTwoMainLayer* ui() const { return ui_.get(); }
  korvane::RockLayerGrid* rockGrid() const { return rock_; }

  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbb_yanchengshuChange();
  void cbb_qiangduzhiChange();
  void cbb_chezhuxishuChange();
  void cbb_wanzhengchengduChange();
  void cbt_kuozhanbiaogeClick();
  void inputChange();  // check boxes, the grid's EditingDone

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GZZJ2(std::unique_ptr<Ui::GuizhouFormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void resetResults();
  void applyGridState();
  void applyEnableRule();
  static korvane::SweepTree sweepTree(const std::vector<korvane::SweepAxis>* axes);

  std::unique_ptr<Ui::GuizhouFormulaTwoMainLayer> ui_;
  korvane::RockLayerGrid* rock_ = nullptr;
  korvane::guizhou::LayeredBookInputs lastInputs_;
  korvane::guizhou::LayeredSocketResult lastResult_;
  // Taken when a sweep starts.
  bool sweepGroundwater_ = true;
  bool sweepSoftRock_ = false;
  korvane::guizhou::LayeredSocketInput sweepInput_;
  korvane::SocketLengthTable lengths_;
};
