#pragma once

#include <memory>

#include "calc/common/rock_layer_window.h"
#include "calc/guizhou/layered_socket.h"
#include "calc/guizhou/layered_socket_book.h"

namespace Ui {
class GuizhouFormulaTwoMainLayer;
}

// Formula two of DBJ 52/T088-2018: a socket through one to nine rock layers,
// resistances given or formed from frk with C1, C2 in four modes.
class TKRV_FRM_GZZJ2 : public korvane::RockLayerWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ52/T088-2018)");
  explicit TKRV_FRM_GZZJ2(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ2() override;

  Ui::GuizhouFormulaTwoMainLayer* ui() const { return ui_.get(); }

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_GZZJ2(std::unique_ptr<Ui::GuizhouFormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent);

  std::unique_ptr<Ui::GuizhouFormulaTwoMainLayer> ui_;
  korvane::guizhou::LayeredBookInputs lastInputs_;
  korvane::guizhou::LayeredSocketResult lastResult_;
  // Taken when a sweep starts.
  bool sweepGroundwater_ = true;
  bool sweepSoftRock_ = false;
  korvane::guizhou::LayeredSocketInput sweepInput_;
};
