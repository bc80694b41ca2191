#pragma once

#include <memory>
#include <vector>

#include "calc/chongqing2014/pile_window.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/layer_appendix.h"
#include "calc/common/side_resistance_screen.h"

namespace Ui {
class Cq2014FormulaTwoMainLayer;
}

// Formula two of the 2014 Chongqing pile code: formula one's pile with the
// soil side resistance Qsk, the down-drag load Qgn and the vertical load
// limits [Nk] and [N].
class TKRV_FRM_CQZJ2 : public korvane::cq2014::PileWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_CQZJ2(QWidget* parent = nullptr);
  ~TKRV_FRM_CQZJ2() override;

  Ui::Cq2014FormulaTwoMainLayer* ui() const { return ui_.get(); }
  korvane::SideResistanceScreen* sideScreen() const { return side_; }
  korvane::DowndragScreen* downdragScreen() const { return drag_; }

  void ckb_fumozhuliChange();
  void ckb_zhengmozhuliChange();
  void cbt_fumozhuliClick();
  void cbt_zhengmozhuliClick();
  void cbt_FmzlfanhuiClick();
  void cbt_ZmzlfanhuiClick();

  // Sweep results kept beyond the pile's.
  enum { kQgn = kPileResults, kNk, kN, kResultCount };

 protected:
  void emptyResults(bool coefficient, bool ra, bool rc) override;
  void dimensionsChanged() override;
  void rockModeChanged() override;
  void finishPile(korvane::cq2014::PileResult& r) override;
  bool sideResistanceFollows(bool sweep) const override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override { return kResultCount; }
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void rowTakenOver() override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  void placeDowndragScreen();
  void placeSideResistanceScreen();
  TKRV_FRM_CQZJ2(std::unique_ptr<Ui::Cq2014FormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  [[noreturn]] void failLayer(const QString& table, const korvane::LayerError& error);
  void showLimits(const korvane::cq2014::LoadLimits& limits);
  // Layer totals of a swept pile, by its section's sizes; false when a table refuses.
  bool sweptLayerTotals(const std::uint32_t* idx, double* qsk, double* qgn) const;

  std::unique_ptr<Ui::Cq2014FormulaTwoMainLayer> ui_;
  korvane::SideResistanceScreen* side_ = nullptr;
  korvane::DowndragScreen* drag_ = nullptr;
  QList<korvane::ResultColumn> columns_;
  korvane::cq2014::LayerBook lastLayers_;
  // The sweep's switches and the layer totals of every swept section size.
  bool sweepDowndrag_ = false;
  bool sweepSide_ = false;
  struct Totals {
    double qsk = 0, qgn = 0;
    bool failed = false;
  };
  std::vector<Totals> circleTotals_, ellipseTotals_, rectangleTotals_, squareTotals_;
  korvane::LayerAppendix appendix_;
  struct Memo {
    double value = 0;
    QString text;
  } fileQgn_;  // the last Qgn text a file line wrote
};
