#pragma once

#include <memory>

#include "calc/common/calculator_window.h"
#include "calc/guizhou/formula_one_book.h"
#include "calc/guizhou/socket_pile.h"

namespace Ui {
class GuizhouFormulaOneMainLayer;
}

// Formula one of DBJ 52/T088-2018: a pile socketed in one rock stratum, ζr by
// depth ratio, hardness and integrity; Ra and the shaft capacity Rc.
class TKRV_FRM_GZZJ1 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GZZJ1(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ1() override;

  Ui::GuizhouFormulaOneMainLayer* ui() const { return ui_.get(); }

  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_hrChange();
  void cbb_hntChange();
  void cbb_czgyChange();
  void edt_frkChange();
  void cbe_yswzcdChange();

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
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GZZJ1(std::unique_ptr<Ui::GuizhouFormulaOneMainLayer> ui, QWidget* mainLayer,
                 std::shared_ptr<bool> completed, QWidget* parent);
  void clearResults(bool ddeq, bool sjbeq, bool kesair, bool ra, bool rc);

  std::unique_ptr<Ui::GuizhouFormulaOneMainLayer> ui_;
  // Rows show plain running numbers until a sweep has run to its end.
  std::shared_ptr<bool> sweepCompleted_;
  korvane::guizhou::SocketBookInputs lastInputs_;
  korvane::guizhou::SocketPileResult lastResult_;
};
