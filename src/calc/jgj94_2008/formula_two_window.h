/*
 * Declares a window that fits one formula into the shared pile calculator: the Change handlers
 * clear outdated results, and the protected overrides serve the single calculation, the sweep and
 * the saved files.
 */
#pragma once

#include <memory>

#include "calc/jgj94_2008/formula_two.h"
#include "calc/jgj94_2008/formula_two_book.h"
#include "calc/jgj94_2008/pile_window.h"

namespace Ui {
class FormulaTwoMainLayer;
}

// Formula two of the building pile code: separate side and tip coefficients,
// with the combined coefficient's capacity as a check.
class TKRV_FRM_GBZJ2 : public korvane::jgj94::PileCalculatorWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GBZJ2(QWidget* parent = nullptr);
  ~TKRV_FRM_GBZJ2() override;

  Ui::FormulaTwoMainLayer* ui() const { return ui_.get(); }

  void cbe_ddChange() override;
  void cbe_hrChange() override;
  void edt_frkChange() override;
  void cbe_hntChange() override;
  void cbb_czgyChange() override;
  // Not an override, since the side coefficient belongs to this window and is connected in its
  // constructor.
  void cbb_chezhuxishuChange();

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
  // Takes the Ui object ready made so that the layer can be set up before the base is constructed.
  TKRV_FRM_GBZJ2(std::unique_ptr<Ui::FormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void resetShareLabels(bool blankBeforeQrp);

  std::unique_ptr<Ui::FormulaTwoMainLayer> ui_;
  // Written together with lastResult_ at the end of a successful calculate and read by bookEntry;
  // the two must describe the same run.
  korvane::jgj94::FormulaTwoBookInputs lastInputs_;
  korvane::jgj94::FormulaTwoResult lastResult_;
};
