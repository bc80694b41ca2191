/*
 * Connects the input form to the calculation and to the book. Changes of rock mode or section pass
 * through one state setter that rebuilds the lists, while changes of a value clear the results
 * that depend on it. A calculation reads the fields, puts a rectangle's sides in order, runs the
 * check and formulas, then either marks the field at fault or shows the results. On success it
 * also keeps the inputs and the result, from which the book entry is written afterwards.
 */
#include "calc/local_foundation/chongqing2016_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/local_foundation/stored_texts.h"
#include "platform/guard.h"
#include "ui_chongqing2016_window.h"

using namespace korvane;
using namespace korvane::local;

namespace {

// Gives the base window what differs for this calculator: fields with their error texts, titles,
// file names and widget positions. Fields and places are keyed by widget name as strings, so
// renaming a widget in the form needs the same change here.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}, {"edt_fuk", "桩端地基极限承载力值有错"}};
  d.caption = TKRV_FRM_CQJC1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书(依据DBJ50-047-2016)_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书(依据DBJ50-047-2016)_表格.txt");
  d.designSize = QSize(363, 693);
  d.bookFontSize = 14;
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(84, 24, 195, 33)},     {"cbt_PageBook", QRect(328, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 347, 512)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 347, 512)},
      {"cbt_sanchu", QRect(336, 587, 16, 16)},          {"cbt_Exit", QRect(50, 604, 100, 33)},
      {"cbt_Save", QRect(213, 604, 100, 33)},           {"tcb_meoFontSize", QRect(50, 646, 263, 32)},
  };
  return d;
}

// Shared by the state setter and the calculation, which both write the coefficient's label.
const QString kFrkCoefficient = QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr");
const QString kFukCoefficient = QStringLiteral("考虑嵌固力影响后承载力系数");

// Clearing and filling a combo box moves its current index and emits signals, so callers block
// them and set the index they want afterwards.
void refill(QComboBox* box, const QStringList& items) {
  box->clear();
  box->addItems(items);
}


}  // namespace

// Creates the form object and its layer first, because the base class needs the finished layer as
// an argument.
TKRV_FRM_CQJC1::TKRV_FRM_CQJC1(QWidget* parent)
    : TKRV_FRM_CQJC1(std::make_unique<Ui::Chongqing2016MainLayer>(), korvane::PendingLayer(), parent) {}

// The base is constructed before ui_, so the form is set up through the parameter inside the
// base's argument, and only then moved into the member. Using ui_ in that lambda would read a
// member that does not exist yet.
TKRV_FRM_CQJC1::TKRV_FRM_CQJC1(std::unique_ptr<Ui::Chongqing2016MainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : BookOnlyCalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}) setTextColour(e, colours::kGreen);
  // The index goes first: setting it to -1 empties the edit text of an editable box and would wipe
  // out the "0".
  ui_->cbe_tyzd->setCurrentIndex(-1);
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(6);
  panel.depth = ui_->cbe_hr;
  // Quietly: the second size's handler follows once the whole state is set.
  panel.secondRefill = Refill::Quiet;
  // A change of size alters the area, on which all three results depend, so all three are emptied.
  panel.reset = [this] { inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}); };
  section_ = SectionPanel(panel, fieldChecker());
  // Connected after the fields got their first values, so that setting those does not run the
  // handlers.
  on(ui_->rdb_frk, &QRadioButton::toggled, &TKRV_FRM_CQJC1::rdb_frkChange);
  on(ui_->rdb_fuk, &QRadioButton::toggled, &TKRV_FRM_CQJC1::rdb_fukChange);
  on(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_CQJC1::cbb_jmlxChange);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_CQJC1::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_CQJC1::cbe_tyzdChange);
  on(ui_->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_CQJC1::cbe_hrChange);
  on(ui_->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_CQJC1::edt_frkChange);
  on(ui_->edt_fuk, &QLineEdit::textChanged, &TKRV_FRM_CQJC1::edt_fukChange);
  on(ui_->cbb_czgy, &QComboBox::currentIndexChanged, &TKRV_FRM_CQJC1::cbb_czgyChange);
  on(ui_->cbb_hnt, &QComboBox::currentIndexChanged, &TKRV_FRM_CQJC1::cbb_hntChange);
  finishSetup();
}

// Defined here because the header only declares the form class, and unique_ptr needs its full
// definition to delete it.
TKRV_FRM_CQJC1::~TKRV_FRM_CQJC1() = default;

// Runs when this button is switched on and also when it is switched off, so it reads the state
// instead of assuming one. A change of mode always goes back to the circle.
void TKRV_FRM_CQJC1::rdb_frkChange() {
  applyInputState(ui_->rdb_frk->isChecked() ? RockInputMode::Frk : RockInputMode::Fuk, PileSection::Circle);
}

void TKRV_FRM_CQJC1::rdb_fukChange() {
  applyInputState(ui_->rdb_fuk->isChecked() ? RockInputMode::Fuk : RockInputMode::Frk, PileSection::Circle);
}

// An index of -1 means nothing is selected and leaves the state as it is. Otherwise the index is
// the section, so the list must keep the order of PileSection: 0 circle, 1 ellipse, 2 rectangle.
void TKRV_FRM_CQJC1::cbb_jmlxChange() {
  const int index = ui_->cbb_jmlx->currentIndex();
  if (index < 0) return;
  applyInputState(ui_->rdb_fuk->isChecked() ? RockInputMode::Fuk : RockInputMode::Frk, PileSection(index));
}

// Brings lists, enabled fields and labels in line with one mode and section. Calling it again with
// the same arguments is expected, since both radio buttons report a single switch.
void TKRV_FRM_CQJC1::applyInputState(RockInputMode mode, PileSection section) {
  const bool fuk = mode == RockInputMode::Fuk;
  if (!fuk) section = PileSection::Circle;  // the frk mode knows circles only
  {
    // The lists are rebuilt quietly; what their change handlers would do follows below.
    const QSignalBlocker b1(ui_->cbb_jmlx), b2(ui_->cbb_czgy);
    const QStringList sections = fuk ? QStringList{QStringLiteral("圆桩"), QStringLiteral("椭圆桩"), QStringLiteral("矩形桩")}
                                     : QStringList{QStringLiteral("圆桩")};
    // The two lists differ in length, three items against one, so the count tells whether the
    // right one is already there.
    if (ui_->cbb_jmlx->count() != sections.size()) refill(ui_->cbb_jmlx, sections);
    ui_->cbb_jmlx->setCurrentIndex(int(section));

    ui_->edt_frk->setEnabled(!fuk);
    ui_->edt_fuk->setEnabled(fuk);
    ui_->lb_kesair->setText(fuk ? kFukCoefficient : kFrkCoefficient);
    ui_->lb_tiaowen->setText(fuk ? QStringLiteral("单桩竖向承载力计算依据: 公式 8.7.8-4、5")
                                 : QStringLiteral("单桩竖向承载力计算依据: 公式 8.7.8-6"));
    // The method list is filled anew on each call, which puts the choice back to item 0 in the fuk
    // mode and item 1 in the frk mode.
    if (fuk) {
      refill(ui_->cbb_czgy, {kChongqingFukMethod});
      ui_->cbb_czgy->setCurrentIndex(0);
    } else {
      QStringList methods;
      for (const PilingMethod& m : kPilingMethods) methods << QString::fromUtf16(m.name);
      refill(ui_->cbb_czgy, methods);
      ui_->cbb_czgy->setCurrentIndex(1);
    }

    section_.showKind(int(section));
    section_.refillLists(int(section));
  }
  // The second dimension's handler checks its new text and empties the results.
  cbe_tyzdChange();
}

void TKRV_FRM_CQJC1::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_CQJC1::cbe_tyzdChange() { section_.secondChanged(); }

// Rc comes from area, ψc and fc alone, so a new depth leaves it standing. The same holds for both
// rock strengths below.
void TKRV_FRM_CQJC1::cbe_hrChange() { inputChangeReset({ui_->edt_kesair, ui_->edt_ra}); }

void TKRV_FRM_CQJC1::edt_frkChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra});
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

void TKRV_FRM_CQJC1::edt_fukChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra});
  fieldCheck(ui_->edt_fuk, true, QStringLiteral("桩端地基极限承载力值有错"));
}

// The method sets ψc, and in the frk mode also the multiplier of ζr, so no result survives a
// change.
void TKRV_FRM_CQJC1::cbb_czgyChange() { inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}); }

// The concrete grade enters only through fc, which only Rc uses.
void TKRV_FRM_CQJC1::cbb_hntChange() { inputChangeReset({ui_->edt_rc}); }

// Reads the form, calculates, and shows either a failure or the results. The stored inputs and
// result are written last, so they change only after a success.
void TKRV_FRM_CQJC1::calculate() {
  const int sectionIndex = ui_->cbb_jmlx->currentIndex();
  if (sectionIndex < 0) throw SilentAbort();
  ChongqingInput in;
  in.section = PileSection(sectionIndex);
  in.mode = ui_->rdb_fuk->isChecked() ? RockInputMode::Fuk : RockInputMode::Frk;
  in.first = TypedNumber::Read(ui_->cbe_dd->currentText());
  // A circle has no second size, so whatever text its field holds is not read.
  in.second = in.section == PileSection::Circle ? TypedNumber() : TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.frk = TypedNumber::Read(ui_->edt_frk->text());
  in.fuk = ReadLenient(ui_->edt_fuk->text());
  // No selection gives -1, which becomes the first item because the number is used as an array
  // index.
  in.grade = std::max(0, ui_->cbb_hnt->currentIndex());
  in.method = std::max(0, ui_->cbb_czgy->currentIndex());
  const bool rectangle = in.section == PileSection::Rectangle;
  // Valid sides go in order before the depth is read; the next run starts from them.
  if (rectangle && in.first > 0 && in.second > 0 && std::isfinite(in.first) && std::isfinite(in.second) &&
      OrderRectangleSides(in.first, in.second)) {
    // The fields are exchanged along with the numbers, so the form and the book show the long side
    // first, as the calculation has it.
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  // A multiple refers to b for a rectangle and to d for the other sections, and the letter tells
  // the reader which one to accept.
  in.depth = ReadSocketDepth(ui_->cbe_hr->currentText(), rectangle ? QLatin1Char('b') : QLatin1Char('d'));

  const ChongqingOutcome out = ComputeChongqing2016(in);
  // Handled apart because this failure carries no message and names no field; the mapping below
  // would put it on the fuk field.
  if (out.failure && out.failure->field == ChongqingField::NotFinite) failNonFinite();
  QWidget* passed[] = {ui_->cbe_dd, in.section == PileSection::Circle ? nullptr : ui_->cbe_tyzd, ui_->cbe_hr};
  if (out.failure) {
    // The fields checked before the failing one passed.
    const ChongqingField f = out.failure->field;
    // Follows the order of checks in ComputeChongqing2016. A depth failure gives 2, so both sizes
    // turn black; shape and strength failures come later and give 3.
    const int before = f == ChongqingField::First ? 0 : f == ChongqingField::Second ? 1 : f == ChongqingField::SocketDepth ? 2 : 3;
    for (int i = 0; i < before; ++i) {
      if (passed[i]) setTextColour(passed[i], colours::kBlack);
    }
    // The failing field is marked after the others turned black, which matters for a shape
    // failure: the second size is among those just reset.
    QWidget* field = f == ChongqingField::First                                      ? static_cast<QWidget*>(ui_->cbe_dd)
                     : f == ChongqingField::Second || f == ChongqingField::ShapeRatio ? static_cast<QWidget*>(ui_->cbe_tyzd)
                     : f == ChongqingField::SocketDepth                               ? static_cast<QWidget*>(ui_->cbe_hr)
                     : f == ChongqingField::RockStrength                              ? static_cast<QWidget*>(ui_->edt_frk)
                                                                                      : static_cast<QWidget*>(ui_->edt_fuk);
    // Must leave the function, as the result read next is empty after a failure.
    failField(field, out.failure->message);
  }
  const ChongqingResult& r = *out.result;
  for (QWidget* w : passed) {
    if (w) setTextColour(w, colours::kBlack);
  }
  // A ratio beyond its table shows only in the book.
  if (in.mode == RockInputMode::Frk) {
    showMessage(RockHardnessClass(in.frk), colours::kBlack);
  } else {
    clearMessage();
  }
  ui_->lb_kesair->setText(in.mode == RockInputMode::Frk ? kFrkCoefficient : kFukCoefficient);
  ui_->edt_kesair->setText(FormatFixed(r.coefficient, 7, 4));
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_rc->setText(FormatByMode(r.rc, mode, 7));
  // Listed in the order of the members of ChongqingBookInputs, which must be kept. The texts are
  // read after any exchange of sides, and a rectangle counts as square when its sides are equal as
  // typed.
  lastInputs_ = {in.section,
                 in.mode,
                 ui_->cbe_dd->currentText(),
                 ui_->cbe_tyzd->currentText(),
                 ui_->cbe_hr->currentText(),
                 in.depth->form,
                 rectangle && TypedOrder(in.first, in.second) == 0,
                 in.frk,
                 in.fuk,
                 in.grade,
                 in.method,
                 ui_->cbb_czgy->currentText()};
  lastResult_ = r;
}

// Uses the values kept by the last successful calculation, not the fields, which may have been
// edited since.
BookEntry TKRV_FRM_CQJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return ChongqingBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}
