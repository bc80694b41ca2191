#pragma once

#include <memory>

#include "calc/guizhou/socket_pile_window.h"

namespace Ui {
class GuizhouFormulaOneMainLayer;
}

// Formula one of DBJ 52/T088-2018: a pile socketed in one rock stratum, ζr by
// depth ratio, hardness and integrity; Ra and the shaft capacity Rc.
class TKRV_FRM_GZZJ1 : public korvane::guizhou::SocketPileWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GZZJ1(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ1() override;
  Ui::GuizhouFormulaOneMainLayer* ui() const { return ui_.get(); }

 private:
  TKRV_FRM_GZZJ1(std::unique_ptr<Ui::GuizhouFormulaOneMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  std::unique_ptr<Ui::GuizhouFormulaOneMainLayer> ui_;
};
