#pragma once

#include <memory>

#include "calc/common/rock_layer_window.h"
#include "calc/transport/highway.h"
#include "calc/transport/highway_book.h"

namespace Ui {
class HighwayMainLayer;
}

// The highway code window: Ra of a rock-socketed pile after JTG 3363-2019
// clause 6.3.7 from its rock and overburden soil layers.
class TKRV_FRM_GQJC1 : public korvane::RockLayerWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (JTG3363-2019)");
  explicit TKRV_FRM_GQJC1(QWidget* parent = nullptr);
  ~TKRV_FRM_GQJC1() override;

  Ui::HighwayMainLayer* ui() const { return ui_.get(); }
  korvane::RockLayerGrid* soilGrid() const { return soil_; }

  void cbb_tuchengshuChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  // The soil layers a sweep with the overburden will use, refused by layer
  // and column before the sweep changes anything.
  std::vector<korvane::transport::HighwaySoilLayer> checkedSweepSoil(const korvane::SectionRows& sections);
  TKRV_FRM_GQJC1(std::unique_ptr<Ui::HighwayMainLayer> ui, QWidget* mainLayer, QWidget* parent);

  std::unique_ptr<Ui::HighwayMainLayer> ui_;
  korvane::RockLayerGrid* soil_ = nullptr;
  korvane::transport::HighwayBookInputs lastInputs_;
  korvane::transport::HighwayResult lastResult_;
  int soilRows_ = 1;  // the soil rows entered, also while the count shows 0
  // Taken when a sweep starts: how the sweep treats the soil, and the
  // appendix its result files list.
  bool sweepBored_ = true;
  bool sweepOverburden_ = false;
  std::vector<korvane::transport::HighwaySoilLayer> sweepSoil_;
  QList<QStringList> sweepSoilCells_;
  QString sweepSoilCountText_;
  korvane::transport::HighwayInput sweepInput_;
};
