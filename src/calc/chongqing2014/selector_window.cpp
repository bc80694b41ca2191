/*
 * Shows a small fixed-size window with two round buttons that open the formula one and formula two
 * calculators through FormInstance, and a third that closes it. The constructor does all the
 * wiring, and the click methods hold nothing but the call that opens the calculator.
 */
#include "calc/chongqing2014/selector_window.h"

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2014/shared_texts.h"
#include "calc/common/units.h"
#include "platform/form_instance.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/scaled_layer.h"
#include "ui_chongqing2014_selector_window.h"

using namespace korvane;
using namespace korvane::cq2014;

TKRV_FRM_CQZJ0::TKRV_FRM_CQZJ0(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Cq2014SelectorWindow>()) {
  ui_->setupUi(this);
  setWindowTitle(kCaption);
  // These flags ask for a title bar without a close button, so cbt_guanbi is the window's own way
  // out.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(230, 370);
  platform::KeepReadingTabOrder(this);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #7a8da6; border-radius: 30px;"
                               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f0); }"
                               "QPushButton:pressed { background: #c8d6e6; }"));
  ui_->lb_guifanming->setText(DecodeScrambledText(kStoredSelectorTitle));
  ui_->cbt_Gongshi1->setText(DecodeScrambledText(kStoredFormulaOne));
  ui_->cbt_Gongshi2->setText(DecodeScrambledText(kStoredFormulaTwo));
  connect(ui_->cbt_Gongshi1, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi1Click(); }));
  connect(ui_->cbt_Gongshi2, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi2Click(); }));
  connect(ui_->cbt_guanbi, &QPushButton::clicked, this, &QWidget::close);
  // The layer is given the same 230 by 370 as setFixedSize; change both together.
  platform::ScaledLayer::Attach(this, QSize(230, 370));
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TKRV_FRM_CQZJ0::~TKRV_FRM_CQZJ0() = default;

void TKRV_FRM_CQZJ0::cbt_Gongshi1Click() { platform::FormInstance<TKRV_FRM_CQZJ1>::Open(); }
void TKRV_FRM_CQZJ0::cbt_Gongshi2Click() { platform::FormInstance<TKRV_FRM_CQZJ2>::Open(); }

void TKRV_FRM_CQZJ0::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF1E90FFu)); }
