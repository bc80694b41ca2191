/*
 * Builds the formula-three form inside the base window's constructor argument, so the widgets
 * exist before the base does, with the flag formula one leaves false set to true.
 */
#include "calc/guizhou/formula_three_window.h"

#include "calc/common/pending_layer.h"
#include "ui_guizhou_formula_three_window.h"

TKRV_FRM_GZZJ3::TKRV_FRM_GZZJ3(QWidget* parent)
    : TKRV_FRM_GZZJ3(std::make_unique<Ui::GuizhouFormulaThreeMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GZZJ3::TKRV_FRM_GZZJ3(std::unique_ptr<Ui::GuizhouFormulaThreeMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : SocketPileWindow(
          [&] {
            ui->setupUi(mainLayer);
            return mainLayer;
          }(),
          true, parent),
      ui_(std::move(ui)) {}

// Defined here, where the form class is complete for deletion.
TKRV_FRM_GZZJ3::~TKRV_FRM_GZZJ3() = default;
