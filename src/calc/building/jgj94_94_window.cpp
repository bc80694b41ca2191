/*
 * Connects the input page and the optimisation grid to ComputeJgj9494(). For a single pile,
 * calculate() reads the widgets, shows the result and keeps it for bookEntry(). For a sweep,
 * readSweepAxes() turns the option rows and the page's current settings into axes, evaluate()
 * computes one combination from them, and cellText() formats it for both the grid and the result
 * file. writeCombination() puts a chosen combination back into the page's widgets. The change
 * handlers clear whatever results the edited input affects.
 */
#include "calc/building/jgj94_94_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/sweep.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/guard.h"
#include "ui_jgj94_94_window.h"

using namespace korvane;
using namespace korvane::building;

namespace {

// Sweep axes: the three rows, then the settings every combination keeps
// (reduction ticked, its factor, γsp) and the depth notation.
enum Axis { kD, kHr, kFrc, kReduce, kFactor, kGamma, kForm, kAxes };
// The values kept for a combination. Quk and the two shares are not among them; they are derived
// from Qrk and Qpk when a cell is drawn.
enum Result { kZs, kZp, kQrk, kQpk, kRatio, kR, kResults };

// Never 0 for a stored combination, since evaluate() turns down a pile whose Quk is not positive.
// share() relies on this when it divides.
double quk(const ResultRowView& v) { return v.result(kQrk) + v.result(kQpk); }
QString force(const ResultRowView& v, double x) { return FormatByMode(x, v.mode(), 7); }
// Shares from the computed forces, never from the rounded texts.
QString share(double part, double whole) { return FormatFixed(part / whole * 100, 10, 0) + QLatin1Char('%'); }

// Column numbers follow the `headers` list in declaration(). appendResultFileLine() picks its
// cells by the same numbers, so moving a column means changing all three places.
QString cellText(const ResultRowView& v, int column) {
  switch (column) {
    case 0: return v.pileNumber();
    case 1: return v.inputText(kD);
    case 2: return force(v, v.result(kR));
    case 3: return v.inputText(kHr);
    case 4: return v.inputText(kFrc);
    case 5: return v.value(kReduce) != 0 ? QStringLiteral("是") : QStringLiteral("否");
    // The factor's text is carried by the kReduce axis and not by kFactor, so that "1.00" appears
    // when no reduction applies.
    case 6: return v.inputText(kReduce);
    case 7: return DepthRatioText(v.inputText(kHr), v.value(kHr), v.result(kRatio));
    case 8: return FormatFixed(v.result(kZs), 7, 4);
    case 9: return force(v, v.result(kQrk));
    case 10: return share(v.result(kQrk), quk(v));
    case 11: return FormatFixed(v.result(kZp), 7, 4);
    case 12: return force(v, v.result(kQpk));
    case 13: return share(v.result(kQpk), quk(v));
    case 14: return force(v, quk(v));
    case 15: return v.inputText(kGamma);
  }
  // Reached by the last column, the remarks, which has no text from here.
  return {};
}

CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度有错"}, {"cbe_zhongfenghua", "中风化岩石折减系数有错"}, {"cbe_Gamacr", "嵌岩段抗力分项系数有错"}};
  // A pile of every row's largest value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  d.caption = TKRV_FRM_GBZG94::kCaption;
  d.storedTitle = jgj94::kStoredCalculatorTitle;
  d.storedOptimisationTitle = jgj94::kStoredOptimisationTitle;
  d.storedBookTitle = jgj94::kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_表格.txt");
  d.resultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt");
  d.filteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据JGJ94-94)_表格.txt");
  // Row positions matter: readSweepAxes() reads rows 0 to 2 by number, and the filter below refers
  // to row 4. The blank row counts as row 3. The defaults give three values in each sweep row,
  // thus 27 combinations.
  d.options = {
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frc(MPa)", "30.00", "50.00", "10.00", "岩石单轴抗压强度标准值应大于0"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 R(kN)", "10000", "15000", "", "输入0不起控制作用"},
  };
  const QStringList headers = {"桩编号", "d(mm)",   "R(kN)", "hr(mm)",  "frc(MPa)", "中风化",   "折减系数", "hr/d", "ζs",
                               "Qrk(kN)", "侧阻占比", "ζp",    "Qpk(kN)", "端阻占比", "Quk(kN)", "γsp",      "备注"};
  for (int c = 0; c < headers.size(); ++c) {
    // `c` is captured by value because the lambda is called long after the loop has ended. Columns
    // beyond the first three are also listed as detail columns.
    d.columns.append({headers[c], c == 2 ? 80 : 70, c <= 2, true, [c](const ResultRowView& v) { return cellText(v, c); }});
    if (c > 2) d.detailColumns << c;
  }
  d.columns[2].filteredWidth = 80;
  // The keys are numbers, so that sorting does not go by the text, where "1000" would come before
  // "800". The key for R is its value in the current precision mode, in line with what the cell
  // shows.
  d.columns[1].key = [](const ResultRowView& v) { return v.value(kD); };
  d.columns[2].key = [](const ResultRowView& v) { return ModeValue(v.result(kR), v.mode()); };
  d.sortColumns = {{1, "d(mm)", "d升序排列完成", "d降序排列完成"}, {2, "R(kN)", "R升序排列完成", "R降序排列完成"}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、R排序");
  // Ties option row 4, the R limits, to grid column 2, which holds R.
  d.filters = {{4, 2}};
  ShowsByMode(d.columns[2], [](const ResultRowView& v) { return v.result(kR); });
  d.resultGridNoteWidth = 120;
  d.filteredGridNoteWidth = 120;
  d.designSize = QSize(330, 692);
  d.bookFontSize = 12;
  // A failed calculation leaves the precision popup open.
  d.precisionHiddenAfterBookRun = true;
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(24, 24, 280, 33)},      {"lb_youhuabiaoti", QRect(24, 24, 280, 33)},
      {"meo_jisuanjieguo_Doc", QRect(4, 72, 322, 534)}, {"meo_jisuanjieguo_Xls", QRect(4, 72, 322, 534)},
      {"cbt_Exit", QRect(40, 617, 89, 33)},             {"cbt_Save", QRect(192, 617, 89, 33)},
      {"tcb_meoFontSize", QRect(40, 656, 241, 30)},     {"cbt_sanchu", QRect(306, 610, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(4, 72, 322, 166)}, {"Grid2_Youhuajieguo", QRect(4, 244, 322, 330)},
      {"Grid3_Youhuasaixuan", QRect(4, 244, 322, 330)}, {"lb_huzhu", QRect(10, 578, 260, 25)},
      {"cbt_zhangkai", QRect(278, 578, 40, 25)},        {"cbt_YHcompute", QRect(8, 617, 70, 33)},
      {"cbt_YHsaixuan", QRect(88, 617, 70, 33)},        {"cbt_YHsave", QRect(168, 617, 70, 33)},
      {"cbt_YHfanhui", QRect(248, 617, 70, 33)},        {"lb_YHxingxi", QRect(8, 660, 313, 25)},
      {"pb_YH_jingdu", QRect(20, 704, 280, 10)},
  };
  return d;
}

}  // namespace

TKRV_FRM_GBZG94::TKRV_FRM_GBZG94(QWidget* parent)
    : TKRV_FRM_GBZG94(std::make_unique<Ui::Jgj9494MainLayer>(), korvane::PendingLayer(), parent) {}

// The base class is constructed before ui_, yet its arguments need a finished layer. The lambda
// therefore calls setupUi() through the parameter `ui`, and only afterwards is that pointer moved
// into the member. Using ui_ inside the lambda would read a member not yet constructed.
TKRV_FRM_GBZG94::TKRV_FRM_GBZG94(std::unique_ptr<Ui::Jgj9494MainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  SectionPanelConfig section = SectionPanelConfig::Of(mainLayer);
  section.reset = [this] { resetAll(); };
  section_ = SectionPanel(section, fieldChecker());
  // Connected after setupUi(), so filling the widgets there does not run the handlers.
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GBZG94::cbe_ddChange);
  on(ui_->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_GBZG94::cbe_hrChange);
  on(ui_->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_GBZG94::edt_frkChange);
  on(ui_->ckb_zhongfenghua, &QCheckBox::toggled, &TKRV_FRM_GBZG94::ckb_zhongfenghuaChange);
  on(ui_->cbe_zhongfenghua, &QComboBox::currentTextChanged, &TKRV_FRM_GBZG94::cbe_zhongfenghuaChange);
  on(ui_->cbe_Gamacr, &QComboBox::currentTextChanged, &TKRV_FRM_GBZG94::cbe_GamacrChange);
  for (QLineEdit* e : {ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra}) {
    setTextColour(e, colours::kGreen);
  }
  finishSetup();
}

// Defined here, where the generated ui header is included and unique_ptr can delete the complete
// type.
TKRV_FRM_GBZG94::~TKRV_FRM_GBZG94() = default;

// ---- change handlers ----

void TKRV_FRM_GBZG94::resetAll() {
  // Clears all six result fields, because diameter, depth and reduction each affect the
  // coefficients and with them every force.
  inputChangeReset({ui_->edt_kesais, ui_->edt_kesaip, ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra});
  // Restores the plain captions; calculate() adds the percentage shares to them, which would
  // otherwise outlive the result.
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qrk(kN)"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qpk(kN)"));
}

// Goes through the section panel, which was given resetAll() as its reset callback.
void TKRV_FRM_GBZG94::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_GBZG94::cbe_hrChange() { resetAll(); }

void TKRV_FRM_GBZG94::cbe_zhongfenghuaChange() {
  resetAll();
  // Text that cannot be read as a number is treated like one out of range.
  const auto v = ReadLocaleNumber(ui_->cbe_zhongfenghua->currentText());
  if (v && *v >= 0 && *v <= 1) {
    clearMessage();
    setTextColour(ui_->cbe_zhongfenghua, colours::kBlack);
  } else {
    showMessage(QStringLiteral("中风化岩石折减系数有错"), colours::kRed);
    setTextColour(ui_->cbe_zhongfenghua, colours::kRed);
  }
}

void TKRV_FRM_GBZG94::ckb_zhongfenghuaChange() {
  resetAll();
  ui_->cbe_zhongfenghua->setEnabled(false);
  // The tick picks the factor by its position in the list, so reordering the combo's items would
  // change the reduction applied. When the text changes, cbe_zhongfenghuaChange() runs as well and
  // sets message and colour.
  ui_->cbe_zhongfenghua->setCurrentIndex(ui_->ckb_zhongfenghua->isChecked() ? 3 : 4);
}

void TKRV_FRM_GBZG94::edt_frkChange() {
  // ζs and ζp stay on display, since they depend on the depth ratio and the factor but not on the
  // rock strength.
  inputChangeReset({ui_->edt_Qrs, ui_->edt_Qrp, ui_->edt_Qrk, ui_->edt_ra});
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qrk(kN)"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qpk(kN)"));
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

void TKRV_FRM_GBZG94::cbe_GamacrChange() {
  // Only R is divided by γ, so the coefficients and the characteristic forces remain valid.
  inputChangeReset({ui_->edt_ra});
  const auto v = ReadLocaleNumber(ui_->cbe_Gamacr->currentText());
  if (!v || *v <= 1) {
    showMessage(QStringLiteral("嵌岩段抗力分项系数有错"), colours::kRed);
    setTextColour(ui_->cbe_Gamacr, colours::kRed);
  } else if (*v < 1.599) {
    showMessage(QStringLiteral("提示：γcR规范值为1.7～1.8"), colours::kFuchsia);
    setTextColour(ui_->cbe_Gamacr, colours::kFuchsia);
  } else {
    clearMessage();
    setTextColour(ui_->cbe_Gamacr, colours::kBlack);
  }
}

// ---- calculation ----

void TKRV_FRM_GBZG94::calculate() {
  // Reads the widgets, computes, then colours the fields and writes the results. Nothing is stored
  // in lastInputs_ or lastResult_ unless the computation succeeded.
  Jgj9494Input in;
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.frc = TypedNumber::Read(ui_->edt_frk->text());
  const QString hrText = ui_->cbe_hr->currentText();
  // The letter d decides the notation: "3.0d" is three diameters, "3000" is millimetres. Only the
  // part before the d is read as the number.
  const qsizetype at = hrText.indexOf(QLatin1Char('d'));
  if (at >= 0) {
    in.form = DepthForm::MultipleOfD;
    const auto m = ReadLocaleNumber(hrText.left(at));
    // The multiple is not guarded: a text that is no number is named in a dialog.
    if (!m && in.d > 0) throw UserFacingError(QuotedText(hrText.left(at)) + QStringLiteral("不是有效的数值"));
    in.depth = m ? TypedNumber::Written(*m, hrText.left(at)) : TypedNumber(0);
  } else {
    in.form = DepthForm::Millimetres;
    const auto hr = ReadLocaleNumber(hrText);
    // Unreadable text becomes −1, which the depth check refuses, so the failure is shown on the
    // depth field.
    in.depth = hr ? TypedNumber::Written(*hr, hrText) : TypedNumber(-1);
  }
  in.reduce = ui_->ckb_zhongfenghua->isChecked();
  in.factor = ReadLenient(ui_->cbe_zhongfenghua->currentText());
  in.gamma = ReadLenient(ui_->cbe_Gamacr->currentText());
  const Jgj9494Outcome out = ComputeJgj9494(in);
  if (out.failure) {
    const Jgj9494Field f = out.failure->field;
    if (f == Jgj9494Field::NotFinite) failNonFinite();
    // The checks passed before the failing one leave their fields black.
    if (f != Jgj9494Field::D) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (f != Jgj9494Field::D && f != Jgj9494Field::Hr) setTextColour(ui_->cbe_hr, colours::kBlack);
    // γ is the starting choice, so the Gamma case needs no branch of its own in the switch.
    QWidget* field = ui_->cbe_Gamacr;
    switch (f) {
      case Jgj9494Field::D: field = ui_->cbe_dd; break;
      case Jgj9494Field::Hr: field = ui_->cbe_hr; break;
      case Jgj9494Field::Frc: field = ui_->edt_frk; break;
      case Jgj9494Field::Factor: field = ui_->cbe_zhongfenghua; break;
      default: break;
    }
    // Must not return, and nor must failNonFinite() above: the next statement dereferences a
    // result that a failed outcome does not have.
    failField(field, out.failure->message);
  }
  const Jgj9494Result& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_hr, colours::kBlack);
  setTextColour(ui_->edt_frk, r.frcHint ? colours::kFuchsia : colours::kBlack);
  // Without a hint the colour is left alone, as cbe_GamacrChange() has already set it.
  if (r.gammaHint) setTextColour(ui_->cbe_Gamacr, colours::kFuchsia);
  showMessage(r.message, r.messageHint ? colours::kFuchsia : colours::kBlack);
  const PrecisionMode mode = precisionMode();
  // The coefficients always show four decimals; the precision mode applies to the forces and the
  // shares.
  ui_->edt_kesais->setText(FormatFixed(r.zetaS, 7, 4));
  ui_->edt_kesaip->setText(FormatFixed(r.zetaP, 7, 4));
  ui_->edt_Qrs->setText(FormatByMode(r.qrk, mode, 7));
  ui_->edt_Qrp->setText(FormatByMode(r.qpk, mode, 7));
  ui_->edt_Qrk->setText(FormatByMode(r.quk, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.r, mode, 7));
  ui_->lb_Qrs->setText(QStringLiteral("侧阻力Qrk(kN) [ ") + Jgj9494Share(r.sideShare, mode) + QStringLiteral("% ]"));
  ui_->lb_Qrp->setText(QStringLiteral("端阻力Qpk(kN) [ ") + Jgj9494Share(r.tipShare, mode) + QStringLiteral("% ]"));
  // Copies the texts as they were calculated, so that a book entry made later matches lastResult_
  // even if the fields have since been edited.
  lastInputs_ = {ui_->cbe_dd->currentText(), hrText, ui_->cbe_Gamacr->currentText(), in.reduce};
  lastResult_ = r;
}

BookEntry TKRV_FRM_GBZG94::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return Jgj9494BookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

int TKRV_FRM_GBZG94::resultCount() const { return kResults; }

// Builds one axis per Axis entry. The three option rows give many values, and the remaining axes
// hold one value each, so they do not multiply the number of combinations.
std::vector<SweepAxis> TKRV_FRM_GBZG94::readSweepAxes() {
  const SweepRange dRow = rangeRow(0, QStringLiteral("桩径不能为负值"));
  // One cell of the depth row sets the notation for the whole sweep, hence the note in the options
  // that the two cannot be mixed.
  const bool multiple = optionCell(1, 1).contains(QLatin1Char('d'));
  const SweepRange hrRow = depthRange(1, QStringLiteral("嵌岩深度不能为负值"));
  const SweepRange frcRow = rangeRow(2, QStringLiteral("岩石单轴抗压强度不能为负值"));
  // Counted from the bounds before any row is built.
  CheckCombinationLimit({dRow.count(), hrRow.count(), frcRow.count()});
  const SweptValues dValues = dRow.values(), hrValues = hrRow.values(), frcValues = frcRow.values();

  std::vector<SweepAxis> axes(kAxes);
  // Each value with its decimal as typed: the bounds are met on it.
  for (const QString& text : SweptGeneralTexts(dValues)) {
    axes[kD].inputTexts << text;
    // The number is read back from the displayed text, so that the pile computed is the pile shown
    // in the grid.
    axes[kD].values.push_back(ReadLenient(text));
    axes[kD].typed.push_back(TypedNumber::Written(axes[kD].values.back(), text));
  }
  // The depth reaches the calculation as its text, read with the system's conversion.
  const QStringList numbers = SweptDepthTexts(hrValues, multiple, QChar(), 10);
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    // The "d" is added to the shown text alone; `values` and `typed` hold the bare multiple.
    // writeCombination() needs the suffix so that calculate() recognises the notation again.
    axes[kHr].inputTexts << (multiple ? numbers[i] + QLatin1Char('d') : numbers[i]);
    axes[kHr].values.push_back(ReadLocaleNumber(numbers[i]).value_or(hrValues[std::size_t(i)]));
    axes[kHr].typed.push_back(TypedNumber::Written(axes[kHr].values.back(), numbers[i]));
  }
  for (const QString& text : SweptTexts(frcValues, 2, 10)) {
    axes[kFrc].inputTexts << text;
    axes[kFrc].values.push_back(ReadLenient(text));
    axes[kFrc].typed.push_back(TypedNumber::Written(axes[kFrc].values.back(), text));
  }
  // The settings the main layer holds now serve every combination.
  const bool reduce = ui_->ckb_zhongfenghua->isChecked();
  // The value is the tick and the text is the factor as displayed. kFactor holds the combo's
  // number even when unticked, which does no harm, as ComputeJgj9494() ignores it then.
  axes[kReduce].values.push_back(reduce ? 1 : 0);
  axes[kReduce].inputTexts << (reduce ? ui_->cbe_zhongfenghua->currentText() : QStringLiteral("1.00"));
  axes[kFactor].values.push_back(ReadLenient(ui_->cbe_zhongfenghua->currentText()));
  axes[kFactor].inputTexts << ui_->cbe_zhongfenghua->currentText();
  axes[kGamma].values.push_back(ReadLenient(ui_->cbe_Gamacr->currentText()));
  axes[kGamma].inputTexts << ui_->cbe_Gamacr->currentText();
  axes[kForm].values.push_back(multiple ? 1 : 0);
  axes[kForm].inputTexts << QString();
  GivenByRows(axes, kD, kFrc);
  return axes;
}

// `idx` holds one position for each axis in Axis order. Input comes from the axes and not from the
// widgets, so editing the page cannot alter a sweep already read.
bool TKRV_FRM_GBZG94::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  Jgj9494Input in;
  in.d = v(kD);
  in.depth = v(kHr);
  in.form = v(kForm) != 0 ? DepthForm::MultipleOfD : DepthForm::Millimetres;
  in.frc = v(kFrc);
  in.reduce = v(kReduce) != 0;
  in.factor = v(kFactor);
  in.gamma = v(kGamma);
  const Jgj9494Outcome out = ComputeJgj9494(in);
  // A combination that fails any check is reported as false, with `results` left untouched.
  if (!out.result) return false;
  const Jgj9494Result& r = *out.result;
  results[kZs] = r.zetaS;
  results[kZp] = r.zetaP;
  results[kQrk] = r.qrk;
  results[kQpk] = r.qpk;
  // The swept ratio: the multiple as written, or the depth over d.
  results[kRatio] = in.form == DepthForm::MultipleOfD ? in.depth.value() : r.ratio;
  results[kR] = r.r;
  return true;
}

void TKRV_FRM_GBZG94::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  // Setting these texts runs the change handlers, which clear the old results. γ is not written,
  // since its axis was read from the page itself.
  ui_->cbe_dd->setCurrentText(text(kD));
  ui_->cbe_hr->setCurrentText(text(kHr));
  ui_->edt_frk->setText(text(kFrc));
  // Has to precede the factor's text: toggling the box makes ckb_zhongfenghuaChange() select a
  // list entry, which would overwrite a text set earlier.
  ui_->ckb_zhongfenghua->setChecked(a[kReduce].values[idx[kReduce]] != 0);
  ui_->cbe_zhongfenghua->setEditText(text(kReduce));
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GBZG94::resultFileFrame(const QString& titleWord, const QString& time) {
  return {Jgj9494ResultFileHeader(titleWord), Jgj9494ResultFileFooter(time)};
}

void TKRV_FRM_GBZG94::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  auto c = [&](int column) { return cellText(v, column); };
  // The cells are QStringViews onto temporary strings from cellText(). Those live until the end of
  // this full expression, so the row must be built inside the call and not stored in a variable
  // first. The order is that of Jgj9494FileCells, with R from column 2 placed last.
  AppendJgj9494ResultFileLine(out,
                              {c(1), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), c(12), c(13), c(14),
                               c(15), c(2)},
                              position, count);
}
