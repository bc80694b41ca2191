#pragma once

#include <memory>
#include <vector>

#include "calc/common/calculator_window.h"
#include "calc/transport/port.h"
#include "calc/transport/port_book.h"

namespace Ui {
class PortMainLayer;
}

class QLineEdit;

// The port code window: the socket of a circular pile after JTS 167-4-2012.
class TKRV_FRM_GKZJ1 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (JTS167-4-2012)");
  explicit TKRV_FRM_GKZJ1(QWidget* parent = nullptr);
  ~TKRV_FRM_GKZJ1() override;

  Ui::PortMainLayer* ui() const { return ui_.get(); }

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
  TKRV_FRM_GKZJ1(std::unique_ptr<Ui::PortMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void resetAll();
  void resetShareLabels();
  // A change handler's check of its own field: `valid` on the converted value.
  template <class Valid>
  bool checkField(QWidget* field, const QString& text, Valid valid, const QString& message);

  std::unique_ptr<Ui::PortMainLayer> ui_;
  korvane::transport::PortBookInputs lastInputs_;
  korvane::transport::PortResult lastResult_;
  bool depthInD_ = true;
  // The socket k·d of the pile size last swept (every strength of a size
  // shares it): k, d and k·d, which 0, 0 and 0 start consistent.
  double sweptK_ = 0, sweptD_ = 0, sweptHr_ = 0;
  korvane::TypedNumber sweptFactor_ = 1.0, sweptGamma_ = 1.8;
};
