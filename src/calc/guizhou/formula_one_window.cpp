/*
 * Builds the formula-one form before the shared base window, whose constructor argument runs
 * setupUi(), and only then moves the form into its member.
 */
#include "calc/guizhou/formula_one_window.h"

#include "calc/common/pending_layer.h"
#include "ui_guizhou_formula_one_window.h"

TKRV_FRM_GZZJ1::TKRV_FRM_GZZJ1(QWidget* parent)
    : TKRV_FRM_GZZJ1(std::make_unique<Ui::GuizhouFormulaOneMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GZZJ1::TKRV_FRM_GZZJ1(std::unique_ptr<Ui::GuizhouFormulaOneMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : SocketPileWindow(
          [&] {
            ui->setupUi(mainLayer);
            return mainLayer;
          }(),
          false, parent),
      ui_(std::move(ui)) {}

// Defined here, where the form class is complete for unique_ptr to delete.
TKRV_FRM_GZZJ1::~TKRV_FRM_GZZJ1() = default;
