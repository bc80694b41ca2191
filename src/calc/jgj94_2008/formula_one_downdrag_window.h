#pragma once

#include <memory>
#include <vector>

#include "calc/common/downdrag_screen.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/jgj94_2008/formula_one_downdrag.h"
#include "calc/jgj94_2008/formula_one_downdrag_book.h"
#include "calc/jgj94_2008/pile_window.h"

namespace Ui {
class FormulaOneDowndragMainLayer;
}

// Formula one of the building pile code with the soil side resistance (Qsk)
// and the down-drag load (Qgn): Ra = (Qsk + Qrk)/2 and the net capacity Ra' = Ra − Qgn.
class TKRV_FRM_GBZJ1_1 : public korvane::jgj94::PileCalculatorWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GBZJ1_1(QWidget* parent = nullptr);
  ~TKRV_FRM_GBZJ1_1() override;

  Ui::FormulaOneDowndragMainLayer* ui() const { return ui_.get(); }
  korvane::SideResistanceScreen* sideScreen() const { return side_; }
  korvane::DowndragScreen* downdragScreen() const { return drag_; }

  void cbe_ddChange() override;
  void cbe_hrChange() override;
  void edt_frkChange() override;
  void cbe_hntChange() override;
  void cbb_czgyChange() override;
  void ckb_fumozhuliChange();
  void ckb_zhengmozhuliChange();
  void cbt_fumozhuliClick();
  void cbt_zhengmozhuliClick();
  void cbt_FmzlfanhuiClick();
  void cbt_ZmzlfanhuiClick();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GBZJ1_1(std::unique_ptr<Ui::FormulaOneDowndragMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  double diameter() const;
  [[noreturn]] void failLayer(const QString& table, const korvane::LayerError& error);

  std::unique_ptr<Ui::FormulaOneDowndragMainLayer> ui_;
  korvane::SideResistanceScreen* side_ = nullptr;
  korvane::DowndragScreen* drag_ = nullptr;
  // The last calculation, for its book entry.
  korvane::jgj94::DowndragBookInputs lastInputs_;
  korvane::jgj94::DowndragPileResult lastResult_;
  // The running sweep: its depth notation, switches, layer totals per
  // diameter and the layer parameters its result files list.
  std::vector<double> qskByD_, qgnByD_;
  korvane::jgj94::DowndragAppendix appendix_;
};
