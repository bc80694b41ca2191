#pragma once

#include <memory>

#include "calc/guizhou/socket_pile_window.h"

namespace Ui {
class GuizhouFormulaThreeMainLayer;
}

// The research window of DBJ 52/T088-2018 (formula three): formula one with
// eight equivalent diameters of non-circles and the verdict on every result.
class TKRV_FRM_GZZJ3 : public korvane::guizhou::SocketPileWindow {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GZZJ3(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ3() override;
  Ui::GuizhouFormulaThreeMainLayer* ui() const { return ui_.get(); }

 private:
  TKRV_FRM_GZZJ3(std::unique_ptr<Ui::GuizhouFormulaThreeMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  std::unique_ptr<Ui::GuizhouFormulaThreeMainLayer> ui_;
};
