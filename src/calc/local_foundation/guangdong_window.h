#pragma once

#include <memory>

#include "calc/common/rock_layer_window.h"
#include "calc/local_foundation/guangdong.h"
#include "calc/local_foundation/guangdong_book.h"

namespace Ui {
class GuangdongMainLayer;
}

// Guangdong foundation code DBJ 15-31-2016: Ra of a pile socketed through one
// to nine rock layers (clauses 10.2.4 and 10.2.5), with the optimisation sweep.
class TKRV_FRM_GDJC1 : public korvane::RockLayerWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ15-31-2016)");
  explicit TKRV_FRM_GDJC1(QWidget* parent = nullptr);
  ~TKRV_FRM_GDJC1() override;

  Ui::GuangdongMainLayer* ui() const { return ui_.get(); }

  void cbb_qiangduzhiChange();
  void ckb_dixiashuiChange();
  void cbe_zhuanchongkongChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GDJC1(std::unique_ptr<Ui::GuangdongMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void applyOwnEnableRule(bool automatic) override;

  std::unique_ptr<Ui::GuangdongMainLayer> ui_;
  korvane::local::GuangdongBookInputs lastInputs_;
  korvane::local::GuangdongResult lastResult_;
  // Taken when a sweep starts.
  korvane::local::GuangdongInput sweepInput_;
};
