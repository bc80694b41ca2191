/*
 * Lets the user work out ζr, Ra and Rc for one pile or for every combination of a sweep.
 * calculate() and evaluate() both go through ComputeFormulaOne(), so a swept row and a single
 * calculation of the same inputs agree. calculate() shows its figures and keeps them for
 * bookEntry(). evaluate() stores plain doubles in the slots of Result, and the grid columns and
 * result file lines read them back by the same slots. The precision mode is applied only when a
 * figure is shown or compared, so the stored results stay unrounded.
 */
#include "calc/jgj94_2008/formula_one_window.h"

#include <QComboBox>
#include <QLocale>
#include <QLineEdit>
#include <array>

#include "calc/common/pending_layer.h"
#include "platform/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "calc/jgj94_2008/sweep_rows.h"
#include "platform/guard.h"
#include "ui_formula_one_window.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

// Sweep axes, in the order of the options grid rows.
enum Axis { kD, kHr, kFrk, kGrade, kMethod };
// Results kept per row.
enum Result { kRa, kRc, kZetaR, kLambda };

// Compares rows by the figure after the precision mode, not by the stored double.
double raKey(const ResultRowView& v) { return ModeValue(v.result(kRa), v.mode()); }
double rcKey(const ResultRowView& v) { return ModeValue(v.result(kRc), v.mode()); }

// Shared by the grid column and the result file, so both write hr/d alike.
QString hrPerDText(const ResultRowView& v) { return DepthRatioText(v.inputText(kHr), v.value(kHr), v.result(kLambda)); }

// Extends the common pile declaration with this formula's filters and columns. Later assignments
// refer to columns by position, so their order matters.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d = PileDeclaration();
  // A pile of every row's largest value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  d.options += {
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
  };
  d.columns = {
      PileNumberColumn(70),
      PileDiameterColumn(72),
      {"Ra(kN)", 72, true, true, [](const ResultRowView& v) { return FormatByMode(v.result(kRa), v.mode(), 7); }, raKey},
      {"Rc(kN)", 72, true, true, [](const ResultRowView& v) { return FormatByMode(v.result(kRc), v.mode(), 7); }, rcKey},
      PileInputColumn("hr(mm)", kHr, 72),
      PileInputColumn("frk(MPa)", kFrk, 72),
      PileGradeColumn(72),
      PileMethodColumn(72),
      {"hr/d", 72, false, true, hrPerDText},
      {"ζr", 72, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kZetaR), 7, 4); }},
      PilePsiCColumn(72),
      NoteColumn(150),
  };
  // Positions in d.columns: 4 is hr and 11 the note. A column inserted earlier shifts these, the
  // filters and the two ShowsByMode() calls.
  d.detailColumns = {4, 5, 6, 7, 8, 9, 10, 11};
  d.sortColumns = PileSortColumns();
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc排序");
  // Pairs an options row with the column it filters: row 6 with Ra in column 2, row 7 with Rc in
  // column 3. The axes take rows 0 to 4 and the blank row is 5.
  d.filters = {{6, 2}, {7, 3}};
  // Must follow the assignment of d.columns, which replaces the whole list.
  ShowsByMode(d.columns[2], [](const ResultRowView& v) { return v.result(kRa); });
  ShowsByMode(d.columns[3], [](const ResultRowView& v) { return v.result(kRc); });
  return d;
}

}  // namespace

TKRV_FRM_GBZJ1::TKRV_FRM_GBZJ1(QWidget* parent)
    : TKRV_FRM_GBZJ1(std::make_unique<Ui::FormulaOneMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GBZJ1::TKRV_FRM_GBZJ1(std::unique_ptr<Ui::FormulaOneMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : PileCalculatorWindow(
          [&] {
            // Runs while the base class's arguments are being built, so the widgets exist before
            // the base constructor starts. Here ui is still the parameter; it moves into ui_ only
            // after the base is done.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  // Same order as Axis: d, hr, frk, grade, method.
  setPileFields({ui_->cbe_dd, ui_->cbe_hr, ui_->edt_frk, ui_->cbe_hnt, ui_->cbb_czgy});
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}) setTextColour(e, colours::kGreen);
  finishSetup();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TKRV_FRM_GBZJ1::~TKRV_FRM_GBZJ1() = default;

void TKRV_FRM_GBZJ1::cbe_ddChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc});
  section_.checkFirst();
}

// The depth enters ζr and Ra but not Rc, so the Rc on show stays.
void TKRV_FRM_GBZJ1::cbe_hrChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra});
  clearMessage();
}

void TKRV_FRM_GBZJ1::edt_frkChange() {
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra});
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

// The concrete grade enters Rc alone.
void TKRV_FRM_GBZJ1::cbe_hntChange() { inputChangeReset({ui_->edt_rc}); }

// The method brings both the factor on ζr and ψc, so all three results lapse.
void TKRV_FRM_GBZJ1::cbb_czgyChange() { inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc}); }

void TKRV_FRM_GBZJ1::calculate() {
  const FormulaOneInput in = readPileInputs();
  const FormulaOneOutcome out = ComputeFormulaOne(in);
  // The next line dereferences the result, so control must not come back from failPileInput().
  if (out.failure) failPileInput(*out.failure);
  const FormulaOneResult& r = *out.result;
  pileInputsPassed();
  ui_->edt_kesair->setText(FormatFixed(r.zetaR, 7, 4));
  // Ra is built on ζr, so both take the warning colour when the depth ratio is held at its bound;
  // Rc does not depend on it.
  const QColor c = r.bound ? colours::kFuchsia : colours::kGreen;
  setTextColour(ui_->edt_kesair, c);
  setTextColour(ui_->edt_ra, c);
  if (r.bound) {
    showMessage(QStringLiteral("深径比超界，结果取边界值"), colours::kFuchsia);
  } else {
    showMessage(RockHardnessClass(in.frk), colours::kBlack);
  }
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_rc->setText(FormatByMode(r.rc, mode, 7));
  // Stored only after a successful calculation, with d and hr as the boxes show them.
  lastInputs_ = {ui_->cbe_dd->currentText(), ui_->cbe_hr->currentText(), in.depth->form, in.frk, in.grade, in.method};
  lastResult_ = r;
}

// Works from the stored calculation, not the fields, so later edits do not leak into the entry.
BookEntry TKRV_FRM_GBZJ1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return FormulaOneBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

std::vector<SweepAxis> TKRV_FRM_GBZJ1::readSweepAxes() {
  const PileSweepRows rows = readPileSweepRows();
  // Checked on the row counts, before any axis is built.
  checkCombinationCount(rows.counts());
  return PileSweepAxes(rows);
}

bool TKRV_FRM_GBZJ1::evaluate(const std::uint32_t* idx, double* results) {
  const FormulaOneInput in = sweptPileInput(idx);
  const FormulaOneOutcome out = ComputeFormulaOne(in);
  // A refused combination leaves results untouched.
  if (!out.result) return false;
  results[kRa] = out.result->ra;
  results[kRc] = out.result->rc;
  results[kZetaR] = out.result->zetaR;
  results[kLambda] = out.result->lambda;
  return true;
}

void TKRV_FRM_GBZJ1::writeCombination(const std::uint32_t* idx) { writePileCombination(idx); }

CalculatorWindow::ResultFileFrame TKRV_FRM_GBZJ1::resultFileFrame(const QString& titleWord, const QString& time) {
  return {FormulaOneResultFileHeader(titleWord), FormulaOneResultFileFooter(time)};
}

// The reference points into the calling thread's own table, which is refilled when the decimal
// point changes.
const FormulaOneFileRow& TKRV_FRM_GBZJ1::codeTexts(int method, int grade) {
  // Texts that only name a code are made once, not for each of a million
  // rows; ψc follows the method, and is written in the system's notation.
  static thread_local std::array<FormulaOneFileRow, 3 * 8> rows;
  // Starts empty, so the first call on each thread fills the table.
  static thread_local QString point;
  if (const QString now = DecimalPoint(); now != point) {
    point = now;
    for (int m = 0; m < 3; ++m) {
      for (int g = 0; g < 8; ++g) {
        FormulaOneFileRow& r = rows[std::size_t(m * 8 + g)];
        r.method = QString::fromUtf16(kPilingMethods[m].shortName);
        r.grade = QString::fromUtf16(kConcreteGrades[g]);
        r.psiC = FormatFixed(kPilingMethods[m].psiC, 10, 2);
      }
    }
  }
  // Method must be 0 to 2 and grade 0 to 7: method 2 with grade 3 gives row 19 of 24.
  return rows[std::size_t(method * 8 + grade)];
}

// The cells are positional and must keep the member order of FormulaOneFileRow.
FormulaOneFileRow TKRV_FRM_GBZJ1::fileRow(const ResultRowView& v) const {
  const FormulaOneFileRow& names = codeTexts(int(v.value(kMethod)), int(v.value(kGrade)));
  return {v.inputText(kD),
          v.inputText(kHr),
          v.inputText(kFrk),
          names.method,
          hrPerDText(v),
          FormatFixed(v.result(kZetaR), 7, 4),
          FormatByMode(v.result(kRa), v.mode(), 7),
          names.grade,
          names.psiC,
          FormatByMode(v.result(kRc), v.mode(), 7)};
}

QString TKRV_FRM_GBZJ1::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  return FormulaOneResultFileLine(fileRow(v), position, count);
}

void TKRV_FRM_GBZJ1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // The same cells as fileRow(), the numbers written into buffers on the stack.
  const FormulaOneFileRow& names = codeTexts(int(v.value(kMethod)), int(v.value(kGrade)));
  // Each figure needs its own buffer, since the views stay in use until the line is appended.
  char16_t buffers[5][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  const PrecisionMode mode = v.mode();
  const int modeDecimals = ModeDecimals(mode);
  // Tens and hundreds change the value itself before formatting; the other modes differ only in
  // decimals.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  auto byMode = [&](int i, double value) { return fixed(i, cut ? ModeValue(value, mode) : value, 7, modeDecimals); };
  // A multiple as the grid lists it; a ratio of millimetres with two decimals.
  const QString multiple = v.inputText(kHr).endsWith(QLatin1Char('d')) ? hrPerDText(v) : QString();
  // The views point into buffers and multiple, which both outlive this call. An hr typed in
  // millimetres, say 2400 with d 800, gives 3.00 here.
  AppendFormulaOneResultFileLine(out,
                                 {v.inputText(kD), v.inputText(kHr), v.inputText(kFrk), names.method,
                                  multiple.isEmpty() ? fixed(0, v.result(kLambda), 10, 2) : QStringView(multiple),
                                  fixed(1, v.result(kZetaR), 7, 4),
                                  byMode(2, v.result(kRa)), names.grade, names.psiC, byMode(3, v.result(kRc))},
                                 position, count);
}
