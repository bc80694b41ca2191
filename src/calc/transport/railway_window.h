#pragma once

#include <memory>

#include "calc/common/rock_layer_window.h"
#include "calc/transport/railway.h"
#include "calc/transport/railway_book.h"

namespace Ui {
class RailwayMainLayer;
}

// The railway code window: [P] of a pile bearing on or socketed into rock
// after TB 10093-2017 6.2.2.
class TKRV_FRM_TQJC1 : public korvane::RockLayerWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (TB10093-2017)");
  explicit TKRV_FRM_TQJC1(QWidget* parent = nullptr);
  ~TKRV_FRM_TQJC1() override;

  Ui::RailwayMainLayer* ui() const { return ui_.get(); }
  // What the last calculation that passed used: C or C1, C2 and Ps.
  double lastC1() const { return last_.c1; }
  double lastC2() const { return last_.c2; }
  double lastPs() const { return last_.ps; }

  void cbb_czgyChange();
  void edt_frkChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  korvane::SweepTree sweepTree(const std::vector<korvane::SweepAxis>* axes) const override;
  void sectionKindChanged(bool rectangle) override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  QString pileItemText(int axis, const std::uint32_t* indices) const override;
  void rowTakenOver() override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_TQJC1(std::unique_ptr<Ui::RailwayMainLayer> ui, QWidget* mainLayer, QWidget* parent);

  std::unique_ptr<Ui::RailwayMainLayer> ui_;
  korvane::transport::RailwayBookInputs lastInputs_;
  korvane::transport::RailwayResult last_;
  bool depthInD_ = true;
};
