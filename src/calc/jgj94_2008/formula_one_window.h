/*
 * Declares the calculator window for ζr, Ra and Rc. The base class drives it through the protected
 * overrides: calculate() for a single pile, then bookEntry() from what that stored;
 * readSweepAxes(), evaluate() and the result file methods for a sweep.
 */
#pragma once

#include <memory>
#include <optional>

#include "calc/jgj94_2008/formula_one.h"
#include "calc/jgj94_2008/formula_one_book.h"
#include "calc/jgj94_2008/pile_window.h"

namespace Ui {
class FormulaOneMainLayer;
}

// Formula one of the building pile code: ζr, Ra and Rc of a rock-socketed pile.
class TKRV_FRM_GBZJ1 : public korvane::jgj94::PileCalculatorWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GBZJ1(QWidget* parent = nullptr);
  ~TKRV_FRM_GBZJ1() override;

  Ui::FormulaOneMainLayer* ui() const { return ui_.get(); }

  void cbe_ddChange() override;
  void cbe_hrChange() override;
  void edt_frkChange() override;
  void cbe_hntChange() override;
  void cbb_czgyChange() override;

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  // Must equal the number of slots evaluate() fills, one per value of Result.
  int resultCount() const override { return 4; }
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;
  // Must produce the same text as resultFileLine(), only without building a string for each
  // number.
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position,
                            qint64 count) override;

 private:
  // Takes the Ui object ready made, because its widgets must be set up before the base class is
  // constructed.
  TKRV_FRM_GBZJ1(std::unique_ptr<Ui::FormulaOneMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  korvane::jgj94::FormulaOneFileRow fileRow(const korvane::ResultRowView& row) const;
  static const korvane::jgj94::FormulaOneFileRow& codeTexts(int method, int grade);

  std::unique_ptr<Ui::FormulaOneMainLayer> ui_;
  // The last calculation, for its book entry.
  korvane::jgj94::FormulaOneBookInputs lastInputs_;
  // Kept unrounded, so a book entry can be written in whichever precision mode is asked for.
  korvane::jgj94::FormulaOneResult lastResult_;
};
