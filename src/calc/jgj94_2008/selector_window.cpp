/*
 * Shows a small fixed-size window with one button for each of four calculators and another that
 * closes it. The constructor builds the widgets, decodes their stored captions, connects the
 * clicks and finally attaches the scaling. A click handler does no calculation itself; it opens
 * the chosen window through platform::FormInstance.
 */
#include "calc/jgj94_2008/selector_window.h"

#include <QPainter>

#include "calc/common/units.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/form_instance.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/scaled_layer.h"
#include "ui_jgj94_selector_window.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {
// Decodes the two lines separately, which lets buttons share a stored line: the first line serves
// two buttons in each pair, and the code formula line serves one of each pair.
QString twoLines(const QString& first, const QString& second) {
  return DecodeScrambledText(first) + QStringLiteral("\r\n") + DecodeScrambledText(second);
}
}  // namespace

TKRV_FRM_GBZJ0::TKRV_FRM_GBZJ0(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SelectorWindow>()) {
  ui_->setupUi(this);
  setWindowTitle(kCaption);
  // CustomizeWindowHint drops Qt's default title bar buttons and only the title is asked for
  // again, so cbt_guanbi is the window's own way to close.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(230, 480);
  platform::KeepReadingTabOrder(this);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #7a8da6; border-radius: 30px;"
                               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f0); }"
                               "QPushButton:pressed { background: #c8d6e6; }"));
  ui_->lb_guifan->setText(DecodeScrambledText(kStoredSelectorTitle));
  ui_->cbt_Gongshi1->setText(twoLines(kStoredCombinedLine, kStoredCodeFormulaLine));
  ui_->cbt_Gongshi1_1->setText(twoLines(kStoredCombinedLine, kStoredSideDowndragLine));
  ui_->cbt_Gongshi2->setText(twoLines(kStoredSeparateLine, kStoredCodeFormulaLine));
  ui_->cbt_Gongshi3->setText(twoLines(kStoredSeparateLine, kStoredResearchLine));
  connect(ui_->cbt_Gongshi1, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi1Click(); }));
  connect(ui_->cbt_Gongshi1_1, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi1_1Click(); }));
  connect(ui_->cbt_Gongshi2, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi2Click(); }));
  connect(ui_->cbt_Gongshi3, &QPushButton::clicked, this, platform::guard([this] { cbt_Gongshi3Click(); }));
  connect(ui_->cbt_guanbi, &QPushButton::clicked, this, &QWidget::close);
  // The size repeats the one given to setFixedSize; change both together, or the scaling starts
  // from a different layout.
  platform::ScaledLayer::Attach(this, QSize(230, 480));
}

TKRV_FRM_GBZJ0::~TKRV_FRM_GBZJ0() = default;

void TKRV_FRM_GBZJ0::cbt_Gongshi1Click() { platform::FormInstance<TKRV_FRM_GBZJ1>::Open(); }
void TKRV_FRM_GBZJ0::cbt_Gongshi1_1Click() { platform::FormInstance<TKRV_FRM_GBZJ1_1>::Open(); }
void TKRV_FRM_GBZJ0::cbt_Gongshi2Click() { platform::FormInstance<TKRV_FRM_GBZJ2>::Open(); }
void TKRV_FRM_GBZJ0::cbt_Gongshi3Click() { platform::FormInstance<TKRV_FRM_GBZJ3>::Open(); }

// Paints the window's own background; child widgets are drawn over it, and the buttons bring their
// own gradient from the style sheet.
void TKRV_FRM_GBZJ0::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF115DD9u)); }
