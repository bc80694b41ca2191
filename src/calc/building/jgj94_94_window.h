/*
 * Binds one calculator form to the shared CalculatorWindow base. The overridden hooks cover a
 * single calculation and its book entry, a sweep over combinations of input values, and the rows
 * of the result file. The public Change methods sit beside them, and the inputs and result of a
 * calculation are kept as members next to the form.
 */
#pragma once

#include <memory>
#include <vector>

#include "calc/building/jgj94_94.h"
#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"

namespace Ui {
class Jgj9494MainLayer;
}

// The withdrawn JGJ 94-94: R of a circular pile from its rock socket alone.
class TKRV_FRM_GBZG94 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (JGJ94-94)");
  explicit TKRV_FRM_GBZG94(QWidget* parent = nullptr);
  // Needs a body where Jgj9494MainLayer is complete, because ui_ cannot delete a type that is only
  // forward-declared here.
  ~TKRV_FRM_GBZG94() override;

  Ui::Jgj9494MainLayer* ui() const { return ui_.get(); }

  void cbe_ddChange();
  void cbe_hrChange();
  void edt_frkChange();
  void ckb_zhongfenghuaChange();
  void cbe_zhongfenghuaChange();
  void cbe_GamacrChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GBZG94(std::unique_ptr<Ui::Jgj9494MainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void resetAll();

  std::unique_ptr<Ui::Jgj9494MainLayer> ui_;
  // Declared after ui_, so it is destroyed first, while the form still exists.
  korvane::SectionPanel section_;
  korvane::building::Jgj9494BookInputs lastInputs_;
  korvane::building::Jgj9494Result lastResult_;
};
