#pragma once

#include <memory>

#include "calc/chongqing2014/pile_window.h"

namespace Ui {
class Cq2014FormulaOneMainLayer;
}

// Formula one of the 2014 Chongqing pile code: Ra and Rc of a circular,
// elliptical, rectangular or square rock-socketed pile from frk or fuk.
class TKRV_FRM_CQZJ1 : public korvane::cq2014::PileWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_CQZJ1(QWidget* parent = nullptr);
  ~TKRV_FRM_CQZJ1() override;

  Ui::Cq2014FormulaOneMainLayer* ui() const { return ui_.get(); }

 protected:
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override { return kPileResults; }
  bool evaluate(const std::uint32_t* indices, double* results) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_CQZJ1(std::unique_ptr<Ui::Cq2014FormulaOneMainLayer> ui, QWidget* mainLayer, QWidget* parent);

  std::unique_ptr<Ui::Cq2014FormulaOneMainLayer> ui_;
  QList<korvane::ResultColumn> columns_;
};
