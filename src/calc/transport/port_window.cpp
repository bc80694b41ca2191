/*
 * Runs the port calculator's window, for one pile from the input fields and for a sweep over
 * diameter, depth and rock strength. For one pile, calculate() reads the fields, calls
 * ComputePort(), fills the result boxes and keeps inputs and result for bookEntry(). For a sweep,
 * readSweepAxes() turns the option rows into axes and stores the factor, γcR and depth notation,
 * which evaluate() then needs to compute a combination with ComputePortFast(). The column
 * functions and appendResultFileLine() turn the kept figures into text. The change handlers clear
 * results that an edited input makes out of date.
 */
#include "calc/transport/port_window.h"

#include <bit>
#include <cstdint>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"
#include "calc/transport/socket_depth_text.h"
#include "calc/transport/transport_texts.h"
#include "platform/guard.h"
#include "ui_port_window.h"

using namespace korvane;
using namespace korvane::transport;

namespace {

// Swept d, hr, frk; the reduction and γcR stand for the whole sweep.
enum Axis { kD, kHr, kFrk, kReduced, kFactor, kGamma, kAxes };
// Kept per row; Qck and Qcd follow from them as the compute forms them.
enum Result { kZetaS, kZetaP, kQcs, kQcp, kRatio, kResults, kQck = 100, kQcd };

// Qck and Qcd are formed from the unrounded Qcs and Qcp: 6000 and 3000 kN at γcR 1.8 give 9000 and
// 5000 kN. Their numbers start at 100 so that they cannot meet the index of a stored result.
double resultOf(const ResultRowView& v, int result) {
  if (result == kQck) return v.result(kQcs) + v.result(kQcp);
  if (result == kQcd) return (v.result(kQcs) + v.result(kQcp)) / v.value(kGamma);
  return v.result(result);
}
// The value as the precision mode shows it. The number behind the Qcd column and the shares use
// it, so they agree with the figures on the screen.
double shown(const ResultRowView& v, int result) { return ModeValue(resultOf(v, result), v.mode()); }
QString force(const ResultRowView& v, int result) { return FormatByMode(resultOf(v, result), v.mode(), 7); }
QString zeta(const ResultRowView& v, int result) { return FormatFixed(v.result(result), 7, 4); }
QString ratio(const ResultRowView& v) { return DepthRatioText(v.inputText(kHr), v.value(kHr), v.result(kRatio)); }
// A share of Qck as the grid shows them; "-" when the shown Qck is 0.
QString share(const ResultRowView& v, int part) {
  // The shares come from figures already brought to the mode, so they can be checked against the
  // row: 6000 of 9000 reads 67%. Qcs, Qcp and Qck are each brought to the mode separately, so the
  // two shares need not add up to 100.
  const double qck = shown(v, kQck);
  if (qck == 0) return QStringLiteral("-");
  return FormatFixed(shown(v, part) / qck * 100, 10, 0) + QLatin1Char('%');
}

CalculatorDeclaration declaration() {
  const CodeFiles files = FilesOfCode(QStringLiteral("JTS167-4-2012"));
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度有错"}, {"cbe_zhongfenghua", "中风化岩石折减系数有错"}, {"cbe_Gamacr", "嵌岩段抗力分项系数有错"}};
  // A pile of every row's largest value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  d.caption = TKRV_FRM_GKZJ1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = files.textPage;
  d.tablePageFile = files.tablePage;
  d.resultGridFile = files.resultGrid;
  d.filteredGridFile = files.filteredGrid;
  // Rows are addressed by position: readSweepAxes() reads rows 0 to 2 and the filter below names
  // row 4, so the blank row counts as well.
  d.options = {
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "30.00", "50.00", "10.00", "岩石单轴抗压强度标准值应大于0"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Qcd(kN)", "10000", "15000", "", "输入0不起控制作用"},
  };
  auto text = [](int axis) { return [axis](const ResultRowView& v) { return v.inputText(axis); }; };
  auto forceOf = [](int result) { return [result](const ResultRowView& v) { return force(v, result); }; };
  // Columns are addressed by position too. The detail list, the sort entries, the filter and the
  // ShowsByMode() call hold indexes into this list, so putting in or moving a column means
  // adjusting them.
  d.columns = {
      {"桩编号", 70, true, true, [](const ResultRowView& v) { return v.pileNumber(); }},
      {"d(mm)", 70, true, true, text(kD), [](const ResultRowView& v) { return v.value(kD); }},
      {"Qcd(kN)", 80, true, true, forceOf(kQcd), [](const ResultRowView& v) { return shown(v, kQcd); }},
      {"hr(mm)", 70, false, true, text(kHr)},
      {"frk(MPa)", 70, false, true, text(kFrk)},
      {"中风化", 70, false, true, text(kReduced)},
      {"折减系数", 70, false, true, text(kFactor)},
      {"hr/d", 70, false, true, ratio},
      {"ζs", 70, false, true, [](const ResultRowView& v) { return zeta(v, kZetaS); }},
      {"Qcs(kN)", 70, false, true, forceOf(kQcs)},
      {"侧阻占比", 70, false, true, [](const ResultRowView& v) { return share(v, kQcs); }},
      {"ζp", 70, false, true, [](const ResultRowView& v) { return zeta(v, kZetaP); }},
      {"Qcp(kN)", 70, false, true, forceOf(kQcp)},
      {"端阻占比", 70, false, true, [](const ResultRowView& v) { return share(v, kQcp); }},
      {"Qck(kN)", 70, false, true, forceOf(kQck)},
      {"γcR", 70, false, true, text(kGamma)},
      {"备注", 120, false, false, [](const ResultRowView&) { return QString(); }},
  };
  d.detailColumns = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  d.sortColumns = {{1, QStringLiteral("d(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {2, QStringLiteral("Qcd(kN)"), QStringLiteral("Qcd升序排列完成"), QStringLiteral("Qcd降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Qcd排序");
  // Option row 4 filters column 2, Qcd.
  d.filters = {{4, 2}};
  ShowsByMode(d.columns[2], [](const ResultRowView& v) { return resultOf(v, kQcd); });
  d.resultGridNoteWidth = 120;
  d.filteredGridNoteWidth = 120;
  d.designSize = QSize(330, 692);
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(4, 72, 322, 535)}, {"meo_jisuanjieguo_Xls", QRect(4, 72, 322, 535)},
      {"cbt_Exit", QRect(40, 617, 89, 33)},            {"cbt_Save", QRect(192, 617, 89, 33)},
      {"tcb_meoFontSize", QRect(40, 655, 241, 32)},    {"cbt_sanchu", QRect(304, 612, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(4, 72, 322, 166)}, {"Grid2_Youhuajieguo", QRect(4, 244, 322, 330)},
      {"Grid3_Youhuasaixuan", QRect(4, 244, 322, 330)}, {"lb_huzhu", QRect(8, 578, 250, 22)},
      {"cbt_zhangkai", QRect(264, 578, 59, 22)},       {"cbt_YHcompute", QRect(8, 617, 70, 33)},
      {"cbt_YHsaixuan", QRect(90, 617, 70, 33)},       {"cbt_YHsave", QRect(172, 617, 70, 33)},
      {"cbt_YHfanhui", QRect(254, 617, 70, 33)},       {"lb_YHxingxi", QRect(4, 660, 322, 30)},
      {"pb_YH_jingdu", QRect(20, 680, 280, 8)},
  };
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

// The form object and the layer it fills must exist before the base class is constructed, so both
// are made here and handed to the constructor below.
TKRV_FRM_GKZJ1::TKRV_FRM_GKZJ1(QWidget* parent)
    : TKRV_FRM_GKZJ1(std::make_unique<Ui::PortMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GKZJ1::TKRV_FRM_GKZJ1(std::unique_ptr<Ui::PortMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            // Arguments are worked out before the base constructor runs, so the layer has its
            // widgets by the time CalculatorWindow receives it. The parameter `ui` is used because
            // the member ui_ is initialised after the base; for the same reason nothing run by the
            // base constructor may touch ui_.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GKZJ1::cbe_ddChange);
  on(ui_->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_GKZJ1::cbe_hrChange);
  on(ui_->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_GKZJ1::edt_frkChange);
  on(ui_->ckb_zhongfenghua, &QCheckBox::toggled, &TKRV_FRM_GKZJ1::ckb_zhongfenghuaChange);
  on(ui_->cbe_zhongfenghua, &QComboBox::currentTextChanged, &TKRV_FRM_GKZJ1::cbe_zhongfenghuaChange);
  on(ui_->cbe_Gamacr, &QComboBox::currentTextChanged, &TKRV_FRM_GKZJ1::cbe_GamacrChange);
  for (QLineEdit* e : {ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra}) {
    setTextColour(e, colours::kGreen);
  }
  // appendResultFileLine() reads depthInD_ after the sweep to format hr/d, so the flag has to
  // belong to the rows on show and not to what the option cells say by then.
  keepWithRows(depthInD_);
  finishSetup();
}

// Defined where ui_port_window.h makes Ui::PortMainLayer complete, which the unique_ptr needs in
// order to delete it.
TKRV_FRM_GKZJ1::~TKRV_FRM_GKZJ1() = default;

// ---- change handlers ----

template <class Valid>
bool TKRV_FRM_GKZJ1::checkField(QWidget* field, const QString& text, Valid valid, const QString& message) {
  // Unreadable text and a number out of range end the same way, with the message and the field in
  // red. A return of true also tells the caller that the text reads as a number, which
  // cbe_GamacrChange() relies on.
  const auto v = ReadLocaleNumber(text);
  // Judged on the decimal typed.
  if (v && valid(TypedNumber::Written(*v, text))) {
    clearMessage();
    setTextColour(field, colours::kBlack);
    return true;
  }
  showMessage(message, colours::kRed);
  setTextColour(field, colours::kRed);
  return false;
}

// calculate() writes the shares in percent into these two captions, so clearing the results has to
// put the plain captions back.
void TKRV_FRM_GKZJ1::resetShareLabels() {
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qcs(kN)"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qcp(kN)"));
}

// For the inputs that enter ζs and ζp, which are d and hr through their ratio and the reduction: a
// change to one of them puts all six results out of date.
void TKRV_FRM_GKZJ1::resetAll() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra});
  resetShareLabels();
}

void TKRV_FRM_GKZJ1::cbe_ddChange() {
  resetAll();
  checkField(ui_->cbe_dd, ui_->cbe_dd->currentText(), [](double v) { return v > 0; },
             QStringLiteral("桩身直径数据有错"));
}

// The depth is not judged while it is typed. It may be a length or a multiple of d, which
// ReadDepthText() settles in calculate(), and its lower limit of 1d needs a valid diameter.
void TKRV_FRM_GKZJ1::cbe_hrChange() { resetAll(); }

void TKRV_FRM_GKZJ1::ckb_zhongfenghuaChange() {
  resetAll();
  // The factor's text stays in the disabled box, but calculate() and readSweepAxes() take 1 in its
  // place while the box is unticked.
  ui_->cbe_zhongfenghua->setEnabled(ui_->ckb_zhongfenghua->isChecked());
}

void TKRV_FRM_GKZJ1::cbe_zhongfenghuaChange() {
  resetAll();
  // 0 passes here, so a factor on its way to 0.75 is not marked after its first digit;
  // ComputePort() refuses 0 when the pile is computed.
  checkField(ui_->cbe_zhongfenghua, ui_->cbe_zhongfenghua->currentText(), [](const TypedNumber& v) { return v >= 0 && TypedAtMost(v, 1); },
             QStringLiteral("中风化岩石折减系数有错"));
}

void TKRV_FRM_GKZJ1::edt_frkChange() {
  // ζs and ζp depend on hr/d and the reduction and not on frk, so their boxes keep their values.
  inputChangeReset({ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra});
  resetShareLabels();
  checkField(ui_->edt_frk, ui_->edt_frk->text(), [](double v) { return v >= 0; },
             QStringLiteral("岩石单轴抗压强度值有错"));
}

void TKRV_FRM_GKZJ1::cbe_GamacrChange() {
  // γcR enters by dividing Qck, so Qcd is the one result to clear; Qcs, Qcp, Qck and the shares
  // still hold.
  inputChangeReset({ui_->edt_ra});
  const QString text = ui_->cbe_Gamacr->currentText();
  if (!checkField(ui_->cbe_Gamacr, text, [](const TypedNumber& v) { return TypedAbove(v, 1); },
                  QStringLiteral("嵌岩段抗力分项系数有错"))) {
    return;
  }
  // The optional holds a value because checkField() has just read the same text. The hint refuses
  // nothing: 1.6 is accepted with it, 1.7 without it, and 1 was already turned down above.
  if (TypedBelow(TypedNumber::Written(*ReadLocaleNumber(text), text), 1.699)) {
    showMessage(kPortGammaHint, colours::kFuchsia);
    setTextColour(ui_->cbe_Gamacr, colours::kFuchsia);
  }
}

// ---- compute ----

void TKRV_FRM_GKZJ1::calculate() {
  PortInput in;
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.frk = TypedNumber::Read(ui_->edt_frk->text());
  in.reduced = ui_->ckb_zhongfenghua->isChecked();
  in.factor = in.reduced ? TypedNumber::Read(ui_->cbe_zhongfenghua->currentText()) : TypedNumber(1.0);
  in.gammaCR = TypedNumber::Read(ui_->cbe_Gamacr->currentText());
  // An invalid diameter leaves in.depth empty. ComputePort() tests the diameter first, so it
  // reports that and not the missing depth.
  if (in.d > 0) {
    clearMessage();
    setTextColour(ui_->cbe_dd, colours::kBlack);
    // Only a valid diameter lets the depth be read, as the checks run in order.
    in.depth = ReadDepthText(ui_->cbe_hr->currentText(), QLatin1Char('d'));
  }
  const PortOutcome out = ComputePort(in);
  // ComputePort() stops at the first refusal, in the order d, hr, frk, hr/d, factor, γcR, so the
  // field it names also tells which inputs passed. Those get their normal colour back before the
  // failing one is marked.
  if (out.failure) {
    const PortField f = out.failure->field;
    if (f == PortField::NotFinite) failNonFinite();
    if (f != PortField::Diameter && f != PortField::Depth) {
      clearMessage();
      setTextColour(ui_->cbe_hr, colours::kBlack);
    }
    // These three are tested after frk, so frk is valid here and turns black, or fuchsia below 10
    // MPa.
    if (f == PortField::None || f == PortField::Reduction || f == PortField::GammaCR) {
      setTextColour(ui_->edt_frk, TypedBelow(in.frk, 10) ? colours::kFuchsia : colours::kBlack);
    }
    // None stands for a depth of less than one diameter, which concerns d and hr together, so no
    // single field is passed on.
    QWidget* field = f == PortField::Diameter       ? static_cast<QWidget*>(ui_->cbe_dd)
                     : f == PortField::Depth        ? static_cast<QWidget*>(ui_->cbe_hr)
                     : f == PortField::RockStrength ? static_cast<QWidget*>(ui_->edt_frk)
                     : f == PortField::Reduction    ? static_cast<QWidget*>(ui_->cbe_zhongfenghua)
                     : f == PortField::GammaCR      ? static_cast<QWidget*>(ui_->cbe_Gamacr)
                                                    : nullptr;
    // *out.result is read right after this block and is empty on a failure, so control must not
    // come back from failField().
    failField(field, out.failure->message);
  }
  const PortResult& r = *out.result;
  setTextColour(ui_->cbe_hr, colours::kBlack);
  showMessage(r.rockClass, colours::kBlack);
  setTextColour(ui_->edt_frk, colours::kBlack);
  if (r.frkHint) {
    showMessage(kPortFrkHint, colours::kFuchsia);
    setTextColour(ui_->edt_frk, colours::kFuchsia);
  }
  if (r.gammaHint) {
    showMessage(kPortGammaHint, colours::kFuchsia);
    setTextColour(ui_->cbe_Gamacr, colours::kFuchsia);
  }
  // The mode shapes just the texts. `r` goes into lastResult_ unrounded, so bookEntry() can print
  // it in whatever mode it is given.
  const PrecisionMode mode = precisionMode();
  const int shareDecimals = ModeDecimals(mode);
  ui_->edt_kesais->setText(FormatFixed(r.zetaS, 7, 4));
  ui_->edt_kesaip->setText(FormatFixed(r.zetaP, 7, 4));
  ui_->edt_Qrs->setText(FormatByMode(r.qcs, mode, 7));
  ui_->edt_Qrp->setText(FormatByMode(r.qcp, mode, 7));
  ui_->edt_Qrk->setText(FormatByMode(r.qck, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.qcd, mode, 7));
  // Unlike the shares in the grid, these come from the unrounded forces and carry the mode's
  // decimals.
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qcs(kN) [ ") + FormatFixed(r.sideShare, 7, shareDecimals) +
                       QStringLiteral("% ]"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qcp(kN) [ ") + FormatFixed(r.tipShare, 7, shareDecimals) +
                       QStringLiteral("% ]"));
  // in.depth holds a value here, since ComputePort() fails without one. The texts are stored as
  // entered because the book prints them that way, and bookEntry() reads this copy and not the
  // fields, which may have changed since.
  lastInputs_ = {ui_->cbe_dd->currentText(), ui_->cbe_hr->currentText(), in.depth->form, in.frk, in.reduced,
                 ui_->cbe_Gamacr->currentText(), in.gammaCR};
  lastResult_ = r;
}

BookEntry TKRV_FRM_GKZJ1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return PortBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

int TKRV_FRM_GKZJ1::resultCount() const { return kResults; }

std::vector<SweepAxis> TKRV_FRM_GKZJ1::readSweepAxes() {
  // Rows are read in order, each completely before the next.
  auto range = [this](int row, const QString& negative, auto&& cellValue) {
    const double a = cellValue(optionCell(row, 1));
    const double b = cellValue(optionCell(row, 2));
    const double s = cellValue(optionCell(row, 3));
    // Tested after all three cells have converted, so an unreadable cell is reported before a
    // negative one. A minimum of 0 passes; ComputePortFast() turns down the combinations that
    // contain it.
    if (a < 0 || b < 0) failSweepRow(negative);
    return TypedSweepRange(a, b, s, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3)).values();
  };
  auto number = [](const QString& t) { return ReadLocaleNumberOrThrow(t); };
  const SweptValues d = range(0, QStringLiteral("桩径不能为负值"), number);
  const bool inD = optionCell(1, 1).contains(QLatin1Char('d'));
  // Every cell in the notation of the minimum: a cell without "d" beside a
  // minimum with one does not convert.
  auto depthCell = [inD](const QString& t) { return ReadDepthCell(t, inD); };
  // With the default cells 1.0d, 3.0d and 1.0d the axis holds the multiples 1, 2 and 3; without
  // the "d" it holds millimetres. evaluate() tells the two apart by depthInD_.
  const SweptValues hr = range(1, QStringLiteral("嵌岩深度不能为负值"), depthCell);
  const SweptValues frk = range(2, QStringLiteral("岩石单轴抗压强度不能为负值"), number);
  // The default rows give 3 × 3 × 3 = 27. The reduction, its factor and γcR have a single value
  // each and add nothing to the count, which is checked before the texts of the axes are made.
  checkCombinationCount({qint64(d.size()), qint64(hr.size()), qint64(frk.size())});

  std::vector<SweepAxis> axes(kAxes);
  // A row typed with digits its doubles lose keeps each value's decimal as typed.
  const auto add = AddSweptTexts;
  add(axes[kD], d, SweptGeneralTexts(d), false);
  // The compute reads the multiple as written.
  add(axes[kHr], hr, SweptDepthTexts(hr, inD, QLatin1Char('d'), 10), true);
  add(axes[kFrk], frk, SweptTexts(frk, 2, 10), false);
  const bool reduced = ui_->ckb_zhongfenghua->isChecked();
  axes[kReduced].values.push_back(reduced ? 1 : 0);
  axes[kReduced].inputTexts << (reduced ? QStringLiteral("是") : QStringLiteral("否"));
  const QString factorText = reduced ? ui_->cbe_zhongfenghua->currentText() : QStringLiteral("1.00");
  // The factor and γcR as typed, held by every pile.
  sweptFactor_ = reduced ? TypedNumber::Read(factorText) : TypedNumber(1.0);
  axes[kFactor].values.push_back(sweptFactor_);
  axes[kFactor].inputTexts << factorText;
  const QString gammaText = ui_->cbe_Gamacr->currentText();
  sweptGamma_ = TypedNumber::Read(gammaText);
  // resultOf() divides by this axis value to get Qcd, while evaluate() tests γcR with sweptGamma_,
  // which keeps the decimal as typed.
  axes[kGamma].values.push_back(sweptGamma_);
  axes[kGamma].inputTexts << gammaText;
  GivenByRows(axes, kD, kFrk);
  // Set after the cells have been read and the count checked, so a sweep refused there leaves the
  // flag that the rows already on show depend on.
  depthInD_ = inD;
  return axes;
}

bool TKRV_FRM_GKZJ1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const double d = a[kD].values[idx[kD]];
  const double hrValue = a[kHr].values[idx[kHr]];
  // The product of multiple and diameter is kept while both stay the same, as they do when just
  // frk changes; 2.5 at d = 1200 is worked once as 3000 mm. Comparing bits makes the test exact.
  // Depths in millimetres need no product and skip this.
  if (depthInD_ && (std::bit_cast<std::uint64_t>(hrValue) != std::bit_cast<std::uint64_t>(sweptK_) ||
                    std::bit_cast<std::uint64_t>(d) != std::bit_cast<std::uint64_t>(sweptD_))) {
    sweptK_ = hrValue;
    sweptD_ = d;
    sweptHr_ = TypedProduct(hrValue, d);
  }
  const double hr = depthInD_ ? sweptHr_ : hrValue;
  // hr/d: the multiple as written, or the depth over d; bounds meet it as
  // typed. A multiple that is its double's shortest decimal meets them as
  // that double: the plain ratio, nothing more to carry.
  const double ratioValue = depthInD_ ? hrValue : TypedQuotient(hr, d);
  const TypedNumber hrTyped = a[kHr].typedValue(idx[kHr]);
  const TypedDepthRatio ratio = !depthInD_        ? TypedDepthRatio::Quotient(hrTyped, a[kD].typedValue(idx[kD]), ratioValue)
                                : hrTyped.apart() ? TypedDepthRatio::Multiple(hrTyped, a[kD].typedValue(idx[kD]), ratioValue)
                                                  : TypedDepthRatio(ratioValue);
  // On false, ζs, ζp, Qcs and Qcp may already have been written while kRatio has not, so the
  // results of such a combination must not be used.
  if (!ComputePortFast(d, hr, a[kFrk].values[idx[kFrk]], sweptFactor_, sweptGamma_, &results[kZetaS],
                       &results[kZetaP], &results[kQcs], &results[kQcp], ratio)) {
    return false;
  }
  // The ratio as entered is kept, not the cap: a depth of 6d stores 6, although ζs, ζp and Qcs are
  // worked at 5.
  results[kRatio] = ratioValue;
  return true;
}

void TKRV_FRM_GKZJ1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  // The axis texts are written and not the doubles, so a later calculate() reads the same decimals
  // as the sweep. Each changed field runs its change handler, which clears the results shown
  // before.
  ui_->cbe_dd->setCurrentText(a[kD].inputTexts[idx[kD]]);
  ui_->cbe_hr->setCurrentText(a[kHr].inputTexts[idx[kHr]]);
  ui_->edt_frk->setText(a[kFrk].inputTexts[idx[kFrk]]);
  ui_->ckb_zhongfenghua->setChecked(a[kReduced].values[idx[kReduced]] != 0);
  ui_->cbe_zhongfenghua->setCurrentText(a[kFactor].inputTexts[idx[kFactor]]);
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GKZJ1::resultFileFrame(const QString& titleWord, const QString& time) {
  return {PortResultFileHeader(titleWord), PortResultFileFooter(time)};
}

// One result-file line, built in place: numbers written into buffers on the stack.
void TKRV_FRM_GKZJ1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // Each formatted number of the line has its own buffer, 0 to 8. The views point into them until
  // the line is appended, so using an index twice would overwrite an earlier cell.
  char16_t buffers[9][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  const PrecisionMode mode = v.mode();
  // Tens and hundreds have to be applied to the value itself; in the other modes the number of
  // decimals given to the formatter is enough.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  const int decimals = ModeDecimals(mode);
  auto forceText = [&](int i, int result) {
    const double value = resultOf(v, result);
    return fixed(i, cut ? ModeValue(value, mode) : value, 7, decimals);
  };
  // Worked once for both shares, on the shown values as in share(), so the file and the grid give
  // the same percentages.
  const double qck = shown(v, kQck);
  auto shareText = [&](int i, int part) {
    if (qck == 0) return QStringView(u"-");
    const int n = FormatFixedTo(buffers[i], shown(v, part) / qck * 100, 10, 0);
    // The sign goes straight after the n characters written, so a buffer needs room for one
    // character more than the number.
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  // Held in a named string because the cell below is a view into it, which must last until the
  // line has been appended. For depths in millimetres it stays empty and buffer 0 takes the ratio.
  const QString ratioText = depthInD_ ? ratio(v) : QString();
  // The values fill PortFileCells by position, so their order must follow its members; swapping
  // two would compile and put figures under the wrong titles.
  AppendPortResultFileLine(out,
                           {v.inputText(kD), v.inputText(kHr), v.inputText(kFrk), v.inputText(kReduced),
                            v.inputText(kFactor), depthInD_ ? QStringView(ratioText) : fixed(0, v.result(kRatio), 10, 2),
                            fixed(1, v.result(kZetaS), 7, 4),
                            forceText(2, kQcs), shareText(3, kQcs), fixed(4, v.result(kZetaP), 7, 4),
                            forceText(5, kQcp), shareText(6, kQcp), forceText(7, kQck), v.inputText(kGamma),
                            forceText(8, kQcd)},
                           position, count);
}
