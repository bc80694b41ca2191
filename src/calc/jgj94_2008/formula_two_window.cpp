/*
 * Computes one pile on two routes that meet in ComputeFormulaTwo. On the main layer, calculate
 * reads the widgets, fills the result fields and keeps inputs and result for the book entry. In a
 * sweep, readSweepAxes builds the value lists, evaluate stores four numbers per combination, and
 * the grid columns and file lines derive the remaining figures from those. The Axis and Result
 * numbers tie these steps together, so their order has to match the axes from PileSweepAxes and
 * the slots evaluate writes.
 */
#include "calc/jgj94_2008/formula_two_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "calc/common/pending_layer.h"
#include "platform/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "calc/jgj94_2008/sweep_rows.h"
#include "platform/guard.h"
#include "ui_formula_two_window.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

// Sweep axes: the five rows of the options grid, then the side-coefficient
// option, which is not swept but taken once at the start and kept per row.
enum Axis { kD, kHr, kFrk, kGrade, kMethod, kSide, kAxes };
// Results kept per row; Qrk and Ra follow from Qrs and Qrp exactly as the
// engine forms them, so a row stays small.
enum Result { kZetaS, kZetaP, kQrs, kQrp, kResults, kQrk = 100, kRa, kRc };

double resultOf(const ResultRowView& v, int result) {
  if (result == kQrk) return v.result(kQrs) + v.result(kQrp);
  if (result == kRa) return (v.result(kQrs) + v.result(kQrp)) / 2;
  if (result == kRc) return ShaftCapacity(v.value(kD), int(v.value(kGrade)), int(v.value(kMethod)));
  return v.result(result);
}
// Numeric counterpart of force: both take resultOf and the row's own mode, so sort keys and shares
// follow the precision the row is displayed in.
double shown(const ResultRowView& v, int result) { return ModeValue(resultOf(v, result), v.mode()); }
QString force(const ResultRowView& v, int result) { return FormatByMode(resultOf(v, result), v.mode(), 7); }

// A share of the row's Qrk as the grid shows them; "-" when the shown Qrk is 0.
QString share(const ResultRowView& v, int part) {
  // The ratio uses the mode's figures, not the raw ones: 2000 out of 8000 gives 25 and the text
  // 25%. The two shares are formatted separately, so they need not add up to exactly 100.
  const double qrk = shown(v, kQrk);
  if (qrk == 0) return QStringLiteral("-");
  return FormatFixed(shown(v, part) / qrk * 100, 10, 0) + QLatin1Char('%');
}


QString hrPerDText(const ResultRowView& v) {
  const double d = v.value(kD);
  // The row keeps just the number, so the notation is recovered from the typed text. With d = 800,
  // "2.0d" is the multiple 2 and "1600" is millimetres; both come to 1600 mm and a ratio of 2.
  const DepthForm form = v.inputText(kHr).contains(QLatin1Char('d')) ? DepthForm::MultipleOfD : DepthForm::Millimetres;
  return DepthRatioText(v.inputText(kHr), v.value(kHr), SocketDepthMillimetres({v.value(kHr), form}, d) / d);
}
QString zetaText(const ResultRowView& v, int result) { return FormatFixed(v.result(result), 7, 4); }
QString methodText(const ResultRowView& v) {
  // Axis values are doubles holding zero-based table indices: method code 1 in the options grid is
  // stored as 0, hence the cast without any offset.
  return QString::fromUtf16(kPilingMethods[int(v.value(kMethod))].shortName);
}
QString gradeText(const ResultRowView& v) { return QString::fromUtf16(kConcreteGrades[int(v.value(kGrade))]); }
QString psiCText(const ResultRowView& v) { return FormatFixed(kPilingMethods[int(v.value(kMethod))].psiC, 10, 2); }

CalculatorDeclaration declaration() {
  CalculatorDeclaration d = PileDeclaration();
  // A pile of every row's largest value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  // These follow the five pile rows 0 to 4: the blank row becomes row 5 and the two filters rows 6
  // and 7, the numbers d.filters uses below.
  d.options += {
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
  };
  auto forceColumn = [](int result) { return [result](const ResultRowView& v) { return force(v, result); }; };
  // A numeric key beside the text, because as strings "10000" would sort before "9000".
  auto shownKey = [](int result) { return [result](const ResultRowView& v) { return shown(v, result); }; };
  // Positions in this list are used as numbers below and in PileSortColumns: d is column 1, Ra 2
  // and Rc 3. Inserting a column before another shifts those references, so they must be updated
  // together.
  d.columns = {
      PileNumberColumn(70),
      PileDiameterColumn(70),
      {"Ra(kN)", 70, true, true, forceColumn(kRa), shownKey(kRa)},
      {"Rc(kN)", 70, true, true, forceColumn(kRc), shownKey(kRc)},
      PileInputColumn("hr(mm)", kHr, 70),
      PileInputColumn("frk(MPa)", kFrk, 70),
      PileMethodColumn(70),
      {"hr/d", 70, false, true, hrPerDText},
      {"ζs", 70, false, true, [](const ResultRowView& v) { return zetaText(v, kZetaS); }},
      {"Qrs(kN)", 70, false, true, forceColumn(kQrs)},
      {"侧阻占比", 70, false, true, [](const ResultRowView& v) { return share(v, kQrs); }},
      {"ζp", 70, false, true, [](const ResultRowView& v) { return zetaText(v, kZetaP); }},
      {"Qrp(kN)", 70, false, true, forceColumn(kQrp)},
      {"端阻占比", 70, false, true, [](const ResultRowView& v) { return share(v, kQrp); }},
      {"Qrk(kN)", 70, false, true, forceColumn(kQrk)},
      PileGradeColumn(70),
      PilePsiCColumn(70),
      NoteColumn(120),
      {"侧阻系数取值", 70, false, true, [](const ResultRowView& v) { return QString::number(int(v.value(kSide))); }},
  };
  // Columns 4 to 17 are the ones declared hidden, except column 18, the side-coefficient option,
  // which is left out of the details.
  d.detailColumns = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  d.sortColumns = PileSortColumns();
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc排序");
  // Pairs of options row and result column: row 6 filters Ra in column 2, row 7 filters Rc in
  // column 3.
  d.filters = {{6, 2}, {7, 3}};
  ShowsByMode(d.columns[2], [](const ResultRowView& v) { return resultOf(v, kRa); });
  ShowsByMode(d.columns[3], [](const ResultRowView& v) { return resultOf(v, kRc); });
  d.resultGridNoteWidth = 70;  // the last column is the hidden option column
  d.filteredGridNoteWidth = 70;
  d.designSize = QSize(331, 761);
  // Controls that share a place have equal rectangles, such as the result and filter grids at (8,
  // 304). Moving one of such a pair means moving the other, and all have to fit in the 331 by 761
  // design size.
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 315, 605)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 315, 605)},
      {"cbt_Exit", QRect(40, 684, 89, 33)},            {"cbt_Save", QRect(192, 684, 89, 33)},
      {"tcb_meoFontSize", QRect(40, 724, 241, 32)},    {"cbt_sanchu", QRect(304, 683, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 72, 315, 225)}, {"Grid2_Youhuajieguo", QRect(8, 304, 315, 335)},
      {"Grid3_Youhuasaixuan", QRect(8, 304, 315, 335)}, {"lb_huzhu", QRect(8, 645, 250, 22)},
      {"cbt_zhangkai", QRect(264, 645, 59, 22)},       {"cbt_YHcompute", QRect(8, 684, 74, 33)},
      {"cbt_YHsaixuan", QRect(88, 684, 74, 33)},       {"cbt_YHsave", QRect(168, 684, 74, 33)},
      {"cbt_YHfanhui", QRect(248, 684, 75, 33)},       {"lb_YHxingxi", QRect(8, 724, 315, 33)},
      {"pb_YH_jingdu", QRect(20, 739, 280, 10)},
  };
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

// Delegates so that the Ui object and the layer widget already exist when the base constructor
// needs them; as a member, ui_ is initialised only after the base.
TKRV_FRM_GBZJ2::TKRV_FRM_GBZJ2(QWidget* parent)
    : TKRV_FRM_GBZJ2(std::make_unique<Ui::FormulaTwoMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GBZJ2::TKRV_FRM_GBZJ2(std::unique_ptr<Ui::FormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : PileCalculatorWindow(
          [&] {
            // Runs while the base's arguments are evaluated, so the layer has its widgets before
            // PileCalculatorWindow receives it. The parameter ui is still valid here and is moved
            // into ui_ afterwards; the constructor body must use ui_.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  // The order is that of PileFields: d, hr, frk, grade, method. Four of the five are combo boxes,
  // so swapping two of them would still compile.
  setPileFields({ui_->cbe_dd, ui_->cbe_hr, ui_->edt_frk, ui_->cbe_hnt, ui_->cbb_czgy});
  // The side coefficient is not one of the five shared pile inputs, so setPileFields does not
  // connect it.
  connect(ui_->cbb_chezhuxishu, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_chezhuxishuChange(); }));
  for (QLineEdit* e : {ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra,
                       ui_->edt_rc}) {
    setTextColour(e, colours::kGreen);
  }
  setTextColour(ui_->edt_raZW, colours::kBlue);
  setTextColour(ui_->lb_raZW, colours::kBlue);
  finishSetup();
}

TKRV_FRM_GBZJ2::~TKRV_FRM_GBZJ2() = default;

// Removes the percentages that calculate writes into the two captions, since they no longer hold
// once an input has changed. The flag picks between two spellings of the Qrp caption, with and
// without a space.
void TKRV_FRM_GBZJ2::resetShareLabels(bool blankBeforeQrp) {
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qrs(kN)"));
  ui_->lb_Qrp->setText(blankBeforeQrp ? QStringLiteral("端阻力 Qrp(kN)") : QStringLiteral("端阻力Qrp(kN)"));
}

// The diameter enters the rock results and the shaft capacity alike, so Rc is cleared too. The
// check runs after the reset.
void TKRV_FRM_GBZJ2::cbe_ddChange() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra,
                    ui_->edt_rc, ui_->edt_raZW});
  resetShareLabels(false);
  section_.checkFirst();
}

// Rc stays, because ShaftCapacity takes diameter, grade and method but not the socket depth.
void TKRV_FRM_GBZJ2::cbe_hrChange() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra,
                    ui_->edt_raZW});
  resetShareLabels(false);
  clearMessage();
}

// Rc stays here as well: rock strength is no argument of ShaftCapacity.
void TKRV_FRM_GBZJ2::edt_frkChange() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra,
                    ui_->edt_raZW});
  resetShareLabels(false);
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

// The grade touches Rc alone, so the rock results and their percentages remain valid.
void TKRV_FRM_GBZJ2::cbe_hntChange() { inputChangeReset({ui_->edt_rc}); }

void TKRV_FRM_GBZJ2::cbb_czgyChange() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra,
                    ui_->edt_rc, ui_->edt_raZW});
  resetShareLabels(true);
}

// Clears the side coefficient, Qrs and the sums that contain it, and leaves ζp, Qrp and Rc
// standing. Both captions are reset all the same, because the tip share also depends on Qrk.
void TKRV_FRM_GBZJ2::cbb_chezhuxishuChange() {
  inputChangeReset({ui_->edt_kesais, ui_->edt_Qrs, ui_->edt_Qrk, ui_->edt_ra});
  resetShareLabels(true);
}

void TKRV_FRM_GBZJ2::calculate() {
  // Qt reports -1 for a combo box without a selection; max turns that into the first option.
  const FormulaTwoInput in{readPileInputs(), SideOption(std::max(0, ui_->cbb_chezhuxishu->currentIndex()))};
  const FormulaTwoOutcome out = ComputeFormulaTwo(in);
  // failPileInput does not return, so the result is dereferenced only when no failure was
  // reported.
  if (out.failure) failPileInput(*out.failure);
  const FormulaTwoResult& r = *out.result;
  pileInputsPassed();
  // A result taken at a bound is marked in fuchsia in the fields and the message. The next
  // calculation within bounds has to set green and blue again, which is why the colours are
  // assigned in both cases.
  const QColor c = r.bound ? colours::kFuchsia : colours::kGreen;
  for (QLineEdit* e : {ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra}) {
    setTextColour(e, c);
  }
  setTextColour(ui_->edt_raZW, r.bound ? colours::kFuchsia : colours::kBlue);
  if (r.bound) {
    showMessage(QStringLiteral("深径比超界，结果取边界值"), colours::kFuchsia);
  } else {
    showMessage(RockHardnessClass(in.frk), colours::kBlack);
  }
  const PrecisionMode mode = precisionMode();
  const int shareDecimals = ModeDecimals(mode);
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qrs(kN)[") + FormatFixed(r.ps, 7, shareDecimals) + QStringLiteral("%]"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qrp(kN)[") + FormatFixed(r.pp, 7, shareDecimals) + QStringLiteral("%]"));
  ui_->edt_kesais->setText(FormatFixed(r.zetaS, 7, 4));
  ui_->edt_kesaip->setText(FormatFixed(r.zetaP, 7, 4));
  ui_->edt_Qrs->setText(FormatByMode(r.qrs, mode, 7));
  ui_->edt_Qrp->setText(FormatByMode(r.qrp, mode, 7));
  ui_->edt_Qrk->setText(FormatByMode(r.qrk, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_rc->setText(FormatByMode(r.rc, mode, 7));
  ui_->edt_raZW->setText(FormatByMode(r.raz, mode, 7));
  // Reached only after the checks passed, so a failed calculation leaves the previous pair intact.
  // Depth and diameter are kept as typed, the depth together with its notation.
  lastInputs_ = {ui_->cbe_dd->currentText(), ui_->cbe_hr->currentText(), in.depth->form, in.frk, in.grade,
                 in.method, in.side};
  lastResult_ = r;
}

// Uses the pair saved by calculate and not the widgets, so inputs edited since then do not mix
// with an older result.
BookEntry TKRV_FRM_GBZJ2::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return FormulaTwoBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

int TKRV_FRM_GBZJ2::resultCount() const { return kResults; }

std::vector<SweepAxis> TKRV_FRM_GBZJ2::readSweepAxes() {
  const PileSweepRows rows = readPileSweepRows();
  // The count is checked before the axes are built. The preset rows give 3 diameters, 3 depths, 3
  // strengths, 2 grades and 3 methods, which is 162 combinations.
  checkCombinationCount(rows.counts());
  std::vector<SweepAxis> axes = PileSweepAxes(rows);
  // PileSweepAxes returns five axes; this adds the sixth, kSide. It gets a single value, so the
  // number of combinations does not change.
  axes.resize(kAxes);
  const int side = std::max(0, ui_->cbb_chezhuxishu->currentIndex());
  axes[kSide].values.push_back(side);
  axes[kSide].inputTexts << QString::number(side);
  return axes;
}

// Fills the four slots that resultCount announces, or returns false without touching them when the
// engine gives no result. The side option comes from its axis, so changing the combo box during a
// run has no effect on it.
bool TKRV_FRM_GBZJ2::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const FormulaTwoInput in{sweptPileInput(idx), SideOption(int(a[kSide].values[idx[kSide]]))};
  const FormulaTwoOutcome out = ComputeFormulaTwo(in);
  if (!out.result) return false;
  const FormulaTwoResult& r = *out.result;
  results[kZetaS] = r.zetaS;
  results[kZetaP] = r.zetaP;
  results[kQrs] = r.qrs;
  results[kQrp] = r.qrp;
  return true;
}

// Restores the side option along with the five pile inputs, so that a calculation from the main
// layer uses the row's settings. Inputs that change fire their handlers, which clear the old
// results.
void TKRV_FRM_GBZJ2::writeCombination(const std::uint32_t* idx) {
  writePileCombination(idx);
  const auto& a = sweepAxes();
  ui_->cbb_chezhuxishu->setCurrentIndex(int(a[kSide].values[idx[kSide]]));
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GBZJ2::resultFileFrame(const QString& titleWord, const QString& time) {
  return {FormulaTwoResultFileHeader(titleWord), FormulaTwoResultFileFooter(time)};
}

QString TKRV_FRM_GBZJ2::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  // Filled by position with sixteen texts, so a swapped pair would compile unnoticed. The helpers
  // are those of the grid columns, which keeps the file and the grid in agreement.
  const FormulaTwoFileRow row{v.inputText(kD),  v.inputText(kHr),    v.inputText(kFrk),  methodText(v),
                              hrPerDText(v),    zetaText(v, kZetaS), force(v, kQrs),     share(v, kQrs),
                              zetaText(v, kZetaP), force(v, kQrp),   share(v, kQrp),     force(v, kQrk),
                              force(v, kRa),    gradeText(v),        psiCText(v),        force(v, kRc)};
  return FormulaTwoResultFileLine(row, position, count);
}
