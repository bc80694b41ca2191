/*
 * Connects the form to the Guangdong calculation, for a single pile and for a sweep over many. A
 * single run reads the form and the rock grid into a GuangdongInput, calls ComputeGuangdong,
 * writes the figures back and keeps inputs and result for the calculation book. A sweep first
 * fixes the settings that do not vary in sweepInput_, then evaluate() fills in one combination at
 * a time and hands back six numbers, which the result grid and the result file format. Grid
 * columns, sweep axes and results are addressed by position throughout, so the tables and enums
 * here have to stay in step.
 */
#include "calc/local_foundation/guangdong_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "calc/common/typed_socket_length.h"
#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep.h"
#include "calc/local_foundation/stored_texts.h"
#include "ui_guangdong_window.h"

using namespace korvane;
using namespace korvane::local;

namespace {

// The grid's state: mode 0 manual … 3 smaller, or -1 for the given-values
// basis; basis 0 class, 1 Kv.
using State = LayerGridState;
bool givenValues(const State& s) { return s.mode < 0; }

// The reduction factor as the locale-aware conversion reads it, with the
// decimal typed; -1 for a text that is no number.
TypedNumber ReadReduction(const QString& text) {
  // -1 lies outside the accepted range above 0 and up to 1, so a text that cannot be read is
  // refused by the same check as a factor out of range.
  const std::optional<double> v = ReadInputNumber(text);
  return v ? TypedNumber::Written(*v, text) : TypedNumber(-1);
}
// True for the three modes that interpolate from the integrity of the rock (1 to 3); false for
// manual coefficients (0) and for given values (-1).
bool frkAutomatic(const State& s) { return s.mode > 0; }

// The position in this list is the column number that calculate() reads and writes, so a column
// cannot be inserted or moved without changing the numbers there and the roles in declaration().
// The predicates answer from the grid state: in mode 1 with basis 0 the integrity class column
// says yes and the index column no.
std::vector<LayerColumn> rockColumns() {
  using K = LayerColumn;
  // Columns 19 to 21 carry this predicate and are nevertheless written by each successful run on
  // the frk basis: hardness class and interpolated C1 and C2.
  const auto never = [](const State&) { return false; };
  return {
      {"strgrd00_Int_Nun", "岩层", K::Number, 38},
      {"strgrd01_Flo_lr", "嵌岩 lr(m)", K::Number, 74},
      {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PickList, 70, {"微风化", "中风化"}, never},
      {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PickList, 70, {"完整", "较完整", "较破碎", "破碎", "极破碎"},
       [](const State& s) { return frkAutomatic(s) && s.basis == 0; }},
      {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Number, 78, {},
       [](const State& s) { return frkAutomatic(s) && s.basis == 1; }},
      {"strgrd05_Flo_frk", "frk (MPa)", K::Number, 76, {}, [](const State& s) { return !givenValues(s); }},
      {"strgrd06_Flo_c1", "端阻系数 C1", K::Number, 88, {}, [](const State& s) { return s.mode == 0 || s.mode >= 2; }},
      {"strgrd07_Flo_c2", "侧阻系数 C2", K::Number, 88, {}, [](const State& s) { return s.mode == 0 || s.mode >= 2; }},
      {"strgrd08_Flo_xishuC1", "计算采用 C1", K::Number, 88, {},
       [](const State& s) { return !givenValues(s) && s.expanded; }},
      {"strgrd09_Flo_xishuC2", "计算采用 C2", K::Number, 88, {},
       [](const State& s) { return !givenValues(s) && s.expanded; }},
      {"strgrd10_Flo_qpk", "端阻 qpa(kPa)", K::Number, 90, {},
       [](const State& s) { return givenValues(s) || s.expanded; }},
      {"strgrd11_Flo_qsrk", "侧阻 qra(kPa)", K::Number, 90, {},
       [](const State& s) { return givenValues(s) || s.expanded; }},
      {"strgrd12_Flo_Quk", "   Ra (kN)", K::Number, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd13_Flo_Qpk", "   Rpa (kN)", K::Number, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd14_Flo_SegemaQsrik", " ∑Rria (kN)", K::Number, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd15_Flo_Qsrik", "   Rria (kN)", K::Number, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd16_Str_percent", "   Rria/Ra", K::Text, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd17_Pic_percent", "侧阻占比图例", K::Progress, 110, {}, [](const State& s) { return s.expanded; }},
      {"strgrd18_Str_beizhu", "       备        注", K::Text, 200, {}, [](const State& s) { return s.expanded; }},
      {"strgrd19_Str_Ysjycd", "", K::Text, 70, {}, never},
      {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Number, 80, {}, never},
      {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Number, 88, {}, never},
  };
}

QString general(double v) { return ShortestNumberText(v); }

// Positions in the index array that evaluate() receives and in the list of sweep axes; kAxes is
// their count.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kBasis, kClass, kKv, kAxes };
// Positions in the results array. evaluate() fills all six before it returns true, and the grid
// columns and file lines read them back by the same names.
enum Result { kC1, kC2, kRa, kRpa, kSumRria, kLr, kResults };
// Tells the shared section code which of this window's axes hold the type and the sizes.
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
// No weathering; written rectangles show their longer side first.
constexpr RockSweepAxes kRockAxes{kSection, kHr, kFrk, -1, kBasis, kClass, kKv, kAxes, kResults, 5, true};

const QString kFileCode = QStringLiteral("(依据DBJ15-31-2016)");

// Declared ahead because declaration() needs it; the definition further down sits in the same
// unnamed namespace and is therefore the same function.
QList<ResultColumn> resultColumns();

// A free function, because the constructor needs its value for the base class, before any member
// of the window exists.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_zhuanchongkong", "钻冲孔桩折减系数有错"}};
  // Columns 10 and 11 are the user's under the given-values basis; from frk the run writes them.
  d.layerTables = {{"StringGrid_QB2",
                    Roles({{LayerTable::Label, 1}, {LayerTable::Number, 1}, {LayerTable::Choice, 2}, {LayerTable::Number, 4},
                           {LayerTable::Output, 2}, {LayerTable::Given, 2}, {LayerTable::Output, 10}}),
                    {}, false, QStringLiteral("cbb_qiangduzhi"), 0}};
  d.caption = TKRV_FRM_GDJC1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书") + kFileCode + QStringLiteral("_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书") + kFileCode + QStringLiteral("_表格.txt");
  d.resultGridFile = QStringLiteral("嵌岩桩优化计算原始结果") + kFileCode + QStringLiteral("_表格.txt");
  d.filteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果") + kFileCode + QStringLiteral("_表格.txt");
  d.optionColumnWidths = {160, 54, 54, 54, 300};  // the rectangle's size rows show whole
  d.options = SocketOptionRows(QStringLiteral("嵌岩深度 hr(mm)"), QStringLiteral("岩石强度 frk(MPa)"))
              << IntegrityOptionRows(false, QStringLiteral("0.40"), QStringLiteral("0.80")) << QList<OptionRow>{
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "12000", "14000", "", "输入0不起控制作用"},
  };
  d.columns = resultColumns();
  d.detailColumns = {5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Columns are named by position here, so a result column inserted before d|a or Ra shifts these
  // numbers.
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.filters = {{12, 4}};
  d.designSize = QSize(370, 800);
  d.bookFontSize = 14;
  // The book and optimisation layers fill the tall window; the options grid
  // shows its thirteen rows whole.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(89, 24, 192, 33)},      {"cbt_PageBook", QRect(335, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 354, 620)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 354, 620)},
      {"cbt_sanchu", QRect(342, 695, 16, 16)},          {"cbt_Exit", QRect(50, 712, 100, 33)},
      {"cbt_Save", QRect(220, 712, 100, 33)},           {"tcb_meoFontSize", QRect(50, 756, 270, 32)},
      {"lb_youhuabiaoti", QRect(60, 14, 251, 36)},      {"Grid1_Youhuaxuanxiang", QRect(8, 56, 354, 430)},
      {"Grid2_Youhuajieguo", QRect(8, 490, 354, 180)},  {"Grid3_Youhuasaixuan", QRect(8, 490, 354, 180)},
      {"lb_huzhu", QRect(8, 674, 280, 22)},            {"cbt_zhangkai", QRect(296, 674, 66, 22)},
      {"cbt_YHcompute", QRect(8, 700, 84, 33)},        {"cbt_YHsaixuan", QRect(98, 700, 84, 33)},
      {"cbt_YHsave", QRect(188, 700, 84, 33)},         {"cbt_YHfanhui", QRect(278, 700, 84, 33)},
      {"lb_YHxingxi", QRect(8, 738, 354, 33)},         {"pb_YH_jingdu", QRect(8, 778, 354, 12)},
  };
  return d;
}

}  // namespace

TKRV_FRM_GDJC1::TKRV_FRM_GDJC1(QWidget* parent)
    : TKRV_FRM_GDJC1(std::make_unique<Ui::GuangdongMainLayer>(), korvane::PendingLayer(), parent) {}

// The base class is built before ui_, so WithForm works on the form while the parameter still owns
// it. Moving the pointer afterwards leaves the form at its address, and pointers taken from it
// stay valid.
TKRV_FRM_GDJC1::TKRV_FRM_GDJC1(std::unique_ptr<Ui::GuangdongMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : RockLayerWindow(WithForm(ui.get(), mainLayer, declaration()), mainLayer, parent, kRockAxes),
      ui_(std::move(ui)) {
  // The clause line follows the strength basis before the family's handler runs.
  on(ui_->cbb_qiangduzhi, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::cbb_qiangduzhiChange);
  // This box is what calculate() and the sweep read as GuangdongInput::drilled.
  on(ui_->ckb_dixiashui, &QCheckBox::toggled, &TKRV_FRM_GDJC1::ckb_dixiashuiChange);
  on(ui_->cbe_zhuanchongkong, &QComboBox::currentTextChanged, &TKRV_FRM_GDJC1::cbe_zhuanchongkongChange);
  on(ui_->ckb_ruanzhiyan, &QCheckBox::toggled, &TKRV_FRM_GDJC1::inputChange);
  // The enable rule holds after every grid state, also for the drilling factor.
  RockLayerControls c = FormControls(ui_.get());
  c.columns = rockColumns();
  // Texts for columns 0 to 11 in order. Columns 8 and 9 are blank because they hold the adopted
  // coefficients, which a run supplies; the last two are the given qpa and qra.
  c.firstLayer = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04", "", "", "8400.00", "840.00"};
  c.modeWarning = colours::kRed;
  c.ruleWithEveryState = true;
  setUpFamily(std::move(c));
  keepWithRows(sweepInput_);
  finishSetup();
}

// Defined here, where the generated form header makes the form type complete; the unique_ptr needs
// that to delete it.
TKRV_FRM_GDJC1::~TKRV_FRM_GDJC1() = default;

// ---- change handlers ----

void TKRV_FRM_GDJC1::applyOwnEnableRule(bool automatic) {
  // The factor matters only where coefficients are interpolated and the pile is drilled, so both
  // conditions must hold for its label and box to be enabled.
  const bool factor = automatic && ui_->ckb_dixiashui->isChecked();
  ui_->lb_zhuanchongkong->setEnabled(factor);
  ui_->cbe_zhuanchongkong->setEnabled(factor);
}

// The strength basis rewrites the clause line.
void TKRV_FRM_GDJC1::cbb_qiangduzhiChange() {
  // Index 1 is the frk basis. A successful run later replaces this text with the clause line of
  // its result, which names the same clause for the same basis.
  ui_->lb_guifan2->setText(ui_->cbb_qiangduzhi->currentIndex() == 1
                               ? QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条")
                               : QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条"));
}

// Reapplying the grid state also runs applyOwnEnableRule(), which enables or greys the factor to
// match the box.
void TKRV_FRM_GDJC1::ckb_dixiashuiChange() {
  applyGridState();
  resetResults();
}

// Accepts a factor above 0 and up to 1: 0.7 and 1 pass, 0 and 1.2 do not. A refused text turns red
// and returns early, so the buttons are switched back to computing only for a usable factor.
void TKRV_FRM_GDJC1::cbe_zhuanchongkongChange() {
  inputChanged();
  // The same reader as the calculation's, so that both agree on every text.
  const QString text = ui_->cbe_zhuanchongkong->currentText();
  const std::optional<double> factor = ReadInputNumber(text);
  // The negated comparison also catches NaN. The upper limit is tested on the decimals typed, so
  // 1.00000000000000001 counts as above 1 although its double is exactly 1.
  if (!factor || !(*factor > 0) || TypedAbove(TypedNumber::Written(*factor, text), 1)) {
    showMessage(QStringLiteral("钻冲孔桩折减系数有错"), colours::kRed);
    setTextColour(ui_->cbe_zhuanchongkong, colours::kRed);
    return;
  }
  // Clears the message and the red colour that an earlier refused text may have left behind.
  showMessage(QString(), colours::kBlack);
  setTextColour(ui_->cbe_zhuanchongkong, colours::kBlack);
  ui_->cbt_compute->setEnabled(true);
  ui_->cbt_compute->show();
  ui_->cbt_View->hide();
}

// ---- compute ----

void TKRV_FRM_GDJC1::calculate() {
  // Runs one pile in a fixed order: read the form, check the cells, put the longer side first,
  // clear old output, compute, then either report the failure or write the results. lastInputs_
  // and lastResult_ are set at the very end, so a failed run leaves the pair of the last good one
  // in place.
  GuangdongInput in;
  // The enum is cast from the list index, so the list must keep the order of the enum. The clamp
  // turns the -1 of an empty selection into the first choice.
  in.section = PileSection(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  const TypedNumber first = TypedNumber::Read(ui_->cbe_dd->currentText());
  // The second box is not read for a circle. Both sizes stay here as typed, in the order of the
  // boxes, for the comparison of the sides and the test for a square.
  const TypedNumber second = in.section == PileSection::Circle ? TypedNumber() : TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.first = first;
  in.second = second;
  in.basis = StrengthBasis(std::clamp(ui_->cbb_qiangduzhi->currentIndex(), 0, 1));
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuxishu->currentIndex(), 0, 3));
  in.interpolation = InterpolationBasis(std::clamp(ui_->cbb_wanzhengchengdu->currentIndex(), 0, 1));
  in.drilled = ui_->ckb_dixiashui->isChecked();
  in.softRockExposed = ui_->ckb_ruanzhiyan->isChecked();
  // Read once: the check and the reduction use the same number.
  in.reduction = ReadReduction(ui_->cbe_zhuanchongkong->currentText());
  LayerGridModel* rock = rockGrid()->model();
  // The first entry of the list means one layer: index 2 gives 3 rows, and no selection counts as
  // 1.
  const int n = std::max(0, ui_->cbb_yanchengshu->currentIndex()) + 1;
  // The values are listed in the order of GuangdongLayerInput's fields, which is how they find
  // their place. Columns 10 and 11 may hold figures of an earlier run on the frk basis; the engine
  // reads them for given values only.
  for (int i = 0; i < n; ++i) {
    auto cell = [&](int c) { return rock->cell(i, c); };
    in.layers.push_back({TypedNumber::Read(cell(1)), cell(3), TypedNumber::Read(cell(4)), TypedNumber::Read(cell(5)),
                         TypedNumber::Read(cell(6)), TypedNumber::Read(cell(7)), ReadLenient(cell(10)),
                         ReadLenient(cell(11))});
  }
  // A number cell the calculation reads that holds no number is named; an
  // empty one keeps its "not entered" meaning.
  requireLayerNumbers(usedRockCells(n), true);
  bool exchanged = false;
  // The longer side decided on the sides as typed.
  if (in.section == PileSection::Rectangle && TypedOrder(second, first) >= 0 && in.first > 0) {
    // The engine expects the longer side first: 800 × 1200 goes in as 1200 × 800. Equal sides are
    // exchanged too, which changes no value but is allowed for when a failure is reported. A first
    // side that is not above 0 stays where it is, so the engine names the first box.
    std::swap(in.first, in.second);
    exchanged = true;
  }
  // Removes the output of the previous run, so that a run stopped part-way shows just the layers
  // it reached. Columns 10 and 11 are left alone because they can be the user's own values.
  rock->clearColumns(8, 9);
  rock->clearColumns(12, 21);

  GuangdongOutcome out = ComputeGuangdong(in);
  // Handled before the rest because such a failure has no field or layer to point at.
  if (out.failure && out.failure->field == GuangdongField::NotFinite) failNonFinite();
  // The sides went in exchanged: a side at fault is named where it was typed;
  // of equal sides (a square), the first.
  if (exchanged && out.failure &&
      (out.failure->field == GuangdongField::First || out.failure->field == GuangdongField::Second)) {
    // Exchanged back: typed 1 × 1200 went in as 1200 × 1, so a fault in the engine's second side
    // belongs to the first box. This bool hides the typed size of the same name inside the block.
    const bool first = out.failure->field == GuangdongField::Second || in.first == in.second;
    out.failure->field = first ? GuangdongField::First : GuangdongField::Second;
    out.failure->message = first ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("矩形短边尺寸数据有错");
  }
  // Serves failed and successful runs alike. Zeros that were implied by empty cells are written as
  // 0.00, which is also the text the book later picks up from the grid. On the given basis columns
  // 10 and 11 are touched for that purpose alone, as they are input there.
  auto writeLayer = [&](int i, const GuangdongLayerResult& x) {
    if (x.lrImplied) rock->setCell(i, 1, QStringLiteral("0.00"));
    if (x.c1Implied) rock->setCell(i, 6, QStringLiteral("0.00"));
    if (x.c2Implied) rock->setCell(i, 7, QStringLiteral("0.00"));
    if (in.basis == StrengthBasis::Given) {
      if (x.qpaImplied) rock->setCell(i, 10, QStringLiteral("0.00"));
      if (x.qraImplied) rock->setCell(i, 11, QStringLiteral("0.00"));
    } else {
      rock->setCell(i, 8, general(x.c1));
      rock->setCell(i, 9, general(x.c2));
      rock->setCell(i, 10, general(x.qpa));
      rock->setCell(i, 11, general(x.qra));
      rock->setCell(i, 18, x.remark);
      rock->setCell(i, 19, x.rockClass);
      rock->setCell(i, 20, general(x.c1Interpolated));
      rock->setCell(i, 21, general(x.c2Interpolated));
    }
    rock->setCell(i, 14, general(x.sumRria));
    rock->setCell(i, 15, general(x.rria));
  };
  if (out.failure) {
    // These are the layers finished before the one at fault; the list is empty when the section or
    // a socket length was refused.
    const auto& done = out.failure->layersDone;
    for (std::size_t i = 0; i < done.size(); ++i) writeLayer(int(i), done[i]);
    // A size box loses its red once the check has got past it. The second stays as it is when the
    // first is at fault, since it may not have been judged yet.
    if (out.failure->field != GuangdongField::First) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field == GuangdongField::None || out.failure->field == GuangdongField::Reduction) {
      setTextColour(ui_->cbe_tyzd, colours::kBlack);
    }
    // A fault in a layer has no box of its own: the pointer stays null and the message names the
    // trouble.
    QWidget* field = out.failure->field == GuangdongField::First       ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == GuangdongField::Second    ? static_cast<QWidget*>(ui_->cbe_tyzd)
                     : out.failure->field == GuangdongField::Reduction ? static_cast<QWidget*>(ui_->cbe_zhuanchongkong)
                                                                       : nullptr;
    // Must not return: out.result is empty after a failure, and the next statement dereferences
    // it.
    failField(field, out.failure->message);
  }
  const GuangdongResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  // The texts in the boxes change places only after a successful run, so a failure is shown on the
  // sides as they were typed. It has to happen before the book inputs are read from the boxes
  // below.
  if (exchanged) {
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  for (int i = 0; i < n; ++i) {
    // A successful result has one entry for each input layer, so the index stays in range up to n.
    const GuangdongLayerResult& x = r.layers[std::size_t(i)];
    writeLayer(i, x);
    const bool last = i == n - 1;
    // The capacity and the tip resistance belong to the pile and stand in the row of the last
    // layer; the rows above are blanked.
    rock->setCell(i, 12, last ? general(r.ra) : QString());
    rock->setCell(i, 13, last ? general(r.rpa) : QString());
    // The share is written twice: as text with its sign, and as a bare number for the progress
    // column.
    rock->setCell(i, 16, FormatFixed(x.share, 7, 2) + QLatin1Char('%'));
    rock->setCell(i, 17, general(x.share));
  }
  ui_->lb_guifan2->setText(r.clauseLine);
  if (r.message.colour) {
    showMessage(r.message.text, *r.message.colour == MessageColour::Black ? colours::kBlack : colours::kFuchsia);
  } else {
    // The last message set no colour, so the colour the label has now is read and passed back
    // unchanged.
    auto* line = findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    showMessage(r.message.text, line->palette().color(QPalette::WindowText));
  }
  setTextColour(ui_->cbe_zhuanchongkong, colours::kBlack);
  // Beyond the code: red.
  const QColor verdict = r.conforming() ? colours::kGreen : colours::kRed;
  for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, verdict);
  const PrecisionMode mode = precisionMode();
  ui_->edt_Quk->setText(FormatByMode(r.rpa, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  // As in the book, a share is rounded to the decimals of the mode and does not go through
  // FormatByMode like the forces.
  ui_->edt_percent->setText(FormatFixed(r.endShare, cut ? 10 : 7, ModeDecimals(mode)) + QLatin1Char('%'));

  // Collected after the grid was rewritten and the sides exchanged, so the book prints the texts
  // the user now sees.
  GuangdongBookInputs b;
  b.section = in.section;
  b.firstText = ui_->cbe_dd->currentText();
  b.secondText = ui_->cbe_tyzd->currentText();
  // Compared on the sides as typed; whether they were exchanged makes no difference to equality.
  b.square = in.section == PileSection::Rectangle && TypedOrder(first, second) == 0;
  b.basis = in.basis;
  b.mode = in.mode;
  b.interpolation = in.interpolation;
  b.layerCountText = ui_->cbb_yanchengshu->currentText();
  b.basisText = ui_->cbb_qiangduzhi->currentText();
  b.modeText = ui_->cbb_chezhuxishu->currentText();
  b.interpolationText = ui_->cbb_wanzhengchengdu->currentText();
  b.drilled = in.drilled;
  b.reductionText = ui_->cbe_zhuanchongkong->currentText();
  b.softRockExposed = in.softRockExposed;
  for (int i = 0; i < n; ++i) {
    b.layers.push_back({rock->cell(i, 1), rock->cell(i, 3), rock->cell(i, 4), rock->cell(i, 5), rock->cell(i, 6),
                        rock->cell(i, 7)});
  }
  // Stored together, because the book prints texts from one and figures from the other.
  lastInputs_ = b;
  lastResult_ = r;
}

// Prints the last successful run, not the present state of the form, so calculate() must have
// succeeded before.
BookEntry TKRV_FRM_GDJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GuangdongBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_GDJC1::readSweepAxes() {
  // Prepares a sweep: the axes come from the option rows, and what stays constant is read from the
  // form once. evaluate() then works without touching a widget.
  std::vector<SweepAxis> axes = rockAxes(readRockRows());
  startRockSweep(axes);
  // Starts from a fresh input so that nothing of an earlier sweep remains. evaluate() writes to
  // layers[0] directly and relies on the single layer made here.
  sweepInput_ = {};
  sweepInput_.layers.resize(1);
  // Skips the remark, class and clause texts, which a sweep does not read.
  sweepInput_.withTexts = false;
  sweepInput_.drilled = ui_->ckb_dixiashui->isChecked();
  sweepInput_.softRockExposed = ui_->ckb_ruanzhiyan->isChecked();
  sweepInput_.reduction = ReadReduction(ui_->cbe_zhuanchongkong->currentText());
  return axes;
}

// Computes the combination that idx selects, one position per axis. False means the socket length
// is not finite or the engine refused the input; results is untouched then. The shared sweepInput_
// is overwritten on each call, so two calls on one window must not overlap.
bool TKRV_FRM_GDJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const auto p = sweptPile<PileSection>(idx);
  if (!std::isfinite(p.length)) return false;  // a socket beyond a double
  GuangdongInput& in = sweepInput_;
  in.section = p.section;
  in.first = p.size1;
  in.second = p.size2;
  // A sweep covers interpolated coefficients from frk; the user's own C1 and C2 and given
  // resistances play no part in it.
  in.basis = StrengthBasis::Frk;
  in.mode = CoefficientMode::Automatic;
  in.interpolation = InterpolationBasis(int(a[kBasis].values[idx[kBasis]]));
  GuangdongLayerInput& l = in.layers[0];
  // As typed: Σlr meets 0.5 m on the digits of the depth row.
  l.lr = TypedSweptLength(a, idx, axes_.section, axes_.depth, p.length);
  l.frk = a[kFrk].typedValue(idx[kFrk]);
  // Just the input in use is refreshed. The other may still hold the value of an earlier
  // combination, which the engine does not read on this basis.
  if (in.interpolation == InterpolationBasis::IntegrityClass) {
    l.integrityClass = a[kClass].inputTexts[idx[kClass]];
  } else {
    l.kv = a[kKv].typedValue(idx[kKv]);
  }
  const GuangdongOutcome out = ComputeGuangdong(in);
  if (!out.result) return false;
  const GuangdongResult& r = *out.result;
  results[kC1] = r.layers[0].c1;
  // The adopted value: 0 for a socket shorter than 0.5 m, where the engine drops the side
  // resistance.
  results[kC2] = r.layers[0].c2;
  results[kRa] = r.ra;
  results[kRpa] = r.rpa;
  results[kSumRria] = r.layers[0].sumRria;
  results[kLr] = p.length;
  return true;
}

namespace {

QString whole(double x) { return FormatFixed(x, 10, 0); }

QList<ResultColumn> resultColumns() {
  // The section columns come first, then the rock columns, then forces and shares. The captions
  // and the sort positions in declaration() depend on this order.
  QList<ResultColumn> columns = SectionResultColumns(kSection, QStringLiteral("Ra(kN)"),
                                                     [](const ResultRowView& v) { return v.result(kRa); });
  columns << RockResultColumns(kRockAxes, QStringLiteral("hr(m)"), kLr, QStringLiteral("c"));
  // The shares are derived from the stored forces: Ra 12000 with Rpa 9000 gives 25% side and 75%
  // tip. The division is sound because evaluate() passes on no result whose Ra shows as zero.
  return columns << QList<ResultColumn>{
      {"Qsr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kSumRria)); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole((1 - v.result(kRpa) / v.result(kRa)) * 100) + QLatin1Char('%'); }},
      {"Qpr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kRpa)); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole(ProductOver(v.result(kRa), v.result(kRpa), 100)) + QLatin1Char('%'); }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
}

}  // namespace

namespace {

// Both title lines are spaced for the cells that appendResultFileLine() writes; a width changed
// there has to be changed here as well.
const QString kFileTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  桩承载力 ");
const QString kFileTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)  或 指 数     c1        c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)  ");

}  // namespace

CalculatorWindow::ResultFileFrame TKRV_FRM_GDJC1::resultFileFrame(const QString& titleWord, const QString& time) {
  using namespace layout;
  // The filtered file has its own title word before the grid's.
  const QString what = titleWord == QStringLiteral("筛选结果") ? QStringLiteral(" 嵌岩桩筛选计算") : QStringLiteral(" 嵌岩桩优化计算");
  // The title line fills the 160 columns of the rules with a titleWord of four characters: 67 + 15
  // + 8 + 1 + 69.
  ResultFileFrame f;
  f.header = {rep('=', 67) + what + titleWord + QLatin1Char(' ') + rep('=', 69), rep('-', 160), kFileTitles1, kFileTitles2,
              rep('-', 160)};
  f.footer = {rep('-', 160), QStringLiteral(" 注: 采用《建筑地基基础设计规范》(DBJ 15-31-2016)公式计算"), rep('=', 160),
              ReportTimeLine(time)};
  return f;
}

// One result-file line, built in place: numbers written into buffers on the
// stack, each as the grid's cell writes it.
void TKRV_FRM_GDJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // One buffer for each of the eight formatted figures. The views returned below point into them,
  // so a slot must not be used again while its text is still needed.
  char16_t buffers[8][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  // The sign goes right behind the digits, so the buffer needs room for one character more than
  // the number.
  auto percent = [&buffers, &fixed](int i, double value) {
    const int n = int(fixed(i, value, 10, 0).size());
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  // ZH- and the position, padded with "0" to the digits of the count.
  char16_t pile[32] = {u'Z', u'H', u'-'};
  // Count 250 gives 3 digits, and position 4, counted from 0, becomes ZH-005. The digits are
  // filled in from the right, and zeros follow once p has run out. The longest qint64 has 19
  // digits, so the 32 characters suffice.
  int digits = 1;
  for (qint64 c = count; c >= 10; c /= 10) ++digits;
  int at = 3 + digits;
  for (qint64 p = position + 1, k = 0; k < digits; ++k, p /= 10) pile[--at] = char16_t(u'0' + p % 10);
  // 0 is a circle, 1 an ellipse, and 2 or above a rectangle; this decides below which size columns
  // get a dash.
  const int kind = int(v.value(kKind));
  const bool rect = kind >= 2;
  const auto [first, second] = SweptSizeTexts(v, kSection);
  const double ra = v.result(kRa), rpa = v.result(kRpa);
  layout::LineBuilder b(out);
  // Width and gap add up to 10 in these calls, like the 8 + 2 of mid, apart from the closing Ra
  // with 7 + 2. With the leading blank that makes 1 + 15 × 10 + 9 = 160 columns.
  auto num = [&b](QStringView t, int width, int after) {
    b.left(t, width);
    b.spaces(after);
  };
  auto mid = [&b](QStringView t) {
    b.centre(t, 8);
    b.spaces(2);
  };
  const QStringView dash = u"-";
  b.spaces(1);
  mid(QStringView(pile, 3 + digits));
  mid(v.inputText(kKind));
  rect ? mid(dash) : num(first, 6, 4);
  kind == 1 ? num(second, 6, 4) : mid(dash);
  rect ? num(first, 6, 4) : mid(dash);
  rect ? num(second, 6, 4) : mid(dash);
  num(QStringView(buffers[0], SweptTextTo(buffers[0], v.result(kLr), 2, 10)), 6, 4);
  num(v.inputText(kFrk), 6, 4);
  // The column shows whichever integrity input the row was computed from: the class for basis 0,
  // else the index.
  mid(v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv));
  // Three decimals, because reduced coefficients are small: 0.06 × 0.7 × 0.8 = 0.0336 shows as
  // 0.034, where two decimals would leave 0.03.
  mid(fixed(1, v.result(kC1), 10, 3));
  mid(fixed(2, v.result(kC2), 10, 3));
  num(fixed(3, v.result(kSumRria), 10, 0), 7, 3);
  num(percent(4, (1 - rpa / ra) * 100), 6, 4);
  num(fixed(5, rpa, 10, 0), 7, 3);
  num(percent(6, ProductOver(ra, rpa, 100)), 6, 4);
  // Ra alone follows the precision mode; the other forces and the shares in this line are whole
  // numbers.
  num(QStringView(buffers[7], FormatByModeTo(buffers[7], ra, v.mode(), 7)), 7, 2);
}
