/*
 * Runs the Guizhou rock-socketed pile screen: it reads three typed numbers and two picked options,
 * hands them to ComputeGuizhou() and shows ζr, Ra and Rc. A changed input goes to its own handler,
 * which names the result fields that no longer hold. calculate() either reports the field at fault
 * or fills the results and then stores inputs and result together. bookEntry() works from that
 * stored pair, not from the widgets, so it needs a successful calculate() before it.
 */
#include "calc/local_foundation/guizhou_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/local_foundation/stored_texts.h"
#include "platform/guard.h"
#include "ui_guizhou_window.h"

using namespace korvane;
using namespace korvane::local;

namespace {

CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  // The names repeat the form's widget names as strings, so a widget renamed in the form has to be
  // renamed here by hand.
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}};
  d.caption = TKRV_FRM_GZJC1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书(依据DBJ52T045-2018)_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书(依据DBJ52T045-2018)_表格.txt");
  return d;
}

}  // namespace

TKRV_FRM_GZJC1::TKRV_FRM_GZJC1(QWidget* parent)
    : TKRV_FRM_GZJC1(std::make_unique<Ui::GuizhouMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GZJC1::TKRV_FRM_GZJC1(std::unique_ptr<Ui::GuizhouMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : BookOnlyCalculatorWindow(
          [&] {
            // Done inside the base's argument so that the layer is filled before the base
            // constructor runs. `ui` is still valid here because ui_, which takes it over, is
            // initialised after the base.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}) setTextColour(e, colours::kGreen);
  SectionPanelConfig section = SectionPanelConfig::Of(mainLayer);
  section.reset = [this] { inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}); };
  section_ = SectionPanel(section, fieldChecker());
  connect(ui_->cbe_dd, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_ddChange(); }));
  connect(ui_->cbe_hr, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_hrChange(); }));
  connect(ui_->edt_frk, &QLineEdit::textChanged, this, platform::guard([this] { edt_frkChange(); }));
  connect(ui_->cbe_hnt, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbe_hntChange(); }));
  connect(ui_->cbb_czgy, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_czgyChange(); }));
  finishSetup();
}

// Defined here because the header only forward-declares the form's type, and unique_ptr needs the
// complete type to delete it.
TKRV_FRM_GZJC1::~TKRV_FRM_GZJC1() = default;

void TKRV_FRM_GZJC1::cbe_ddChange() { section_.firstChanged(); }

// A socket-depth message stays until the next calculation or checked input.
void TKRV_FRM_GZJC1::cbe_hrChange() { inputChangeReset({ui_->edt_kesair, ui_->edt_ra}); }

void TKRV_FRM_GZJC1::edt_frkChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra});
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

// Names only Rc, while the depth and rock strength handlers name only ζr and Ra. A result that
// comes to depend on another input must be added to that input's handler.
void TKRV_FRM_GZJC1::cbe_hntChange() { inputChangeReset({ui_->edt_rc}); }

void TKRV_FRM_GZJC1::cbb_czgyChange() { inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}); }

void TKRV_FRM_GZJC1::calculate() {
  GuizhouInput in;
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.depth = ReadSocketDepth(ui_->cbe_hr->currentText());
  in.frk = TypedNumber::Read(ui_->edt_frk->text());
  // currentIndex() is -1 when nothing is picked, which becomes 0 here.
  in.grade = std::max(0, ui_->cbe_hnt->currentIndex());
  in.method = std::max(0, ui_->cbb_czgy->currentIndex());
  const GuizhouOutcome out = ComputeGuizhou(in);
  if (out.failure && out.failure->field == GuizhouField::NotFinite) failNonFinite();
  // Neither failNonFinite() nor failField() may return to this point: out.result and in.depth are
  // dereferenced below without a test.
  if (out.failure) {
    // The fields checked before the failing one passed.
    if (out.failure->field != GuizhouField::Diameter) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field == GuizhouField::RockStrength) setTextColour(ui_->cbe_hr, colours::kBlack);
    QWidget* field = out.failure->field == GuizhouField::Diameter      ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == GuizhouField::SocketDepth ? static_cast<QWidget*>(ui_->cbe_hr)
                                                                       : static_cast<QWidget*>(ui_->edt_frk);
    failField(field, out.failure->message);
  }
  const GuizhouResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_hr, colours::kBlack);
  // A ratio beyond the table shows only in the book.
  showMessage(RockHardnessClass(in.frk), colours::kBlack);
  ui_->edt_kesair->setText(FormatFixed(r.zetaR, 7, 4));
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_rc->setText(FormatByMode(r.rc, mode, 7));
  // Filled by position in the order of GuizhouBookInputs; grade and method are both int, so
  // exchanging them would still compile. A failed run does not get this far and leaves the
  // previous pair in place.
  lastInputs_ = {ui_->cbe_dd->currentText(), ui_->cbe_hr->currentText(), in.depth->form, in.frk, in.grade, in.method};
  lastResult_ = r;
}

BookEntry TKRV_FRM_GZJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GuizhouBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}
