/*
 * Calculates a pile socketed in several rock layers, from given resistances or from frk, and
 * sweeps a single layer over ranges of its inputs. calculate() reads the form and the rock grid,
 * runs ComputeLayeredSocket(), writes the layers and totals back and keeps inputs and result for
 * bookEntry(). For a sweep, readSweepAxes() fixes the axes and options, then evaluate() reduces
 * each combination to five numbers. The result grid and the result file derive their other
 * figures, Ra among them, from those five. Grid columns are addressed by number throughout, so
 * their order is shared by the column list, the declared roles and the calculation.
 */
#include "calc/guizhou/formula_two_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "calc/common/typed_socket_length.h"
#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/scaled_product.h"
#include "calc/common/units.h"
#include "calc/guizhou/formula_one_book.h"
#include "calc/guizhou/shared_texts.h"
#include "ui_guizhou_formula_two_window.h"

using namespace korvane;
using namespace korvane::guizhou;

namespace {

// The grid state carries the strength source in its mode: -1 while the
// resistances are given, else the coefficient mode.
using State = LayerGridState;
// Any coefficient mode, 0 included, means that the resistances come from frk.
bool fromFrk(const State& s) { return s.mode >= 0; }
// Mode 0 works from typed C1 and C2 alone, so the cells for weathering and integrity are hidden.
// Mode 1 shows those cells and hides the typed coefficients; the modes above it show both.
bool automaticShown(const State& s) { return fromFrk(s) && s.mode != 0; }

// The position in this list is the column number that calculate() reads and writes, and the book
// inputs copy all 22 cells of a row. A column inserted here moves the numbers there, the cells of
// firstLayer and the roles in declaration().
std::vector<LayerColumn> rockColumns() {
  using K = LayerColumn;
  // Columns 19 to 21 are never shown, but they are filled by a run from frk and copied into the
  // book inputs.
  const auto never = [](const State&) { return false; };
  const auto expanded = [](const State& s) { return s.expanded; };
  return {
      {"strgrd00_Int_Nun", "岩层", K::Number, 40},
      {"strgrd01_Flo_lr", "嵌岩 lri(m)", K::Number, 75},
      {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PickList, 70, {"微风化", "中风化"}, automaticShown},
      {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PickList, 70, {"完整", "较完整", "较破碎"},
       [](const State& s) { return automaticShown(s) && s.basis == 0; }},
      {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Number, 78, {},
       [](const State& s) { return automaticShown(s) && s.basis == 1; }},
      {"strgrd05_Flo_frk", "   frk(MPa)", K::Number, 80, {}, fromFrk},
      {"strgrd06_Flo_c1", "端阻系数 C1", K::Number, 88, {}, [](const State& s) { return fromFrk(s) && s.mode != 1; }},
      {"strgrd07_Flo_c2", "侧阻系数 C2", K::Number, 88, {}, [](const State& s) { return fromFrk(s) && s.mode != 1; }},
      {"strgrd08_Flo_xishuC1", "计算采用 C1", K::Number, 88, {}, [](const State& s) { return fromFrk(s) && s.expanded; }},
      {"strgrd09_Flo_xishuC2", "计算采用 C2", K::Number, 88, {}, [](const State& s) { return fromFrk(s) && s.expanded; }},
      // Wide enough for the 15-digit texts a run on frk leaves for given values to read.
      {"strgrd10_Flo_qpk", "端阻 qpk(kPa)", K::Number, 112, {}, [](const State& s) { return !fromFrk(s) || s.expanded; }},
      {"strgrd11_Flo_qsrk", "侧阻 qsrk(kPa)", K::Number, 112, {}, [](const State& s) { return !fromFrk(s) || s.expanded; }},
      {"strgrd12_Flo_Quk", "   Quk(kN)", K::Number, 80, {}, expanded},
      {"strgrd13_Flo_Qpk", "   Qpk(kN)", K::Number, 80, {}, expanded},
      {"strgrd14_Flo_SegemaQsrik", " ∑Qsrik(kN)", K::Number, 80, {}, expanded},
      {"strgrd15_Flo_Qsrik", "   Qsrik(kN)", K::Number, 80, {}, expanded},
      {"strgrd16_Str_percent", "   Qsrik/Quk", K::Text, 85, {}, expanded},
      {"strgrd17_Pic_percent", "侧阻占比图例", K::Progress, 110, {}, expanded},
      {"strgrd18_Str_beizhu", "       备        注", K::Text, 200, {}, expanded},
      {"strgrd19_Str_Ysjycd", "坚硬程度", K::Text, 80, {}, never},
      {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Number, 80, {}, never},
      {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Number, 80, {}, never},
  };
}

QString general(double v) { return ShortestNumberText(v); }

// Positions of the inputs in a sweep's index array, with kAxes as their count. kind, d and c, a
// and b have separate axes, and kSection tells the shared code which is which.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kWeather, kBasis, kClass, kKv, kAxes };
// The five numbers kept for each swept row. Totals, shares and Ra are left out because they follow
// from kQsrk and kQpk.
enum Result { kC1, kC2, kQsrk, kQpk, kLr, kResults };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
constexpr RockSweepAxes kRockAxes{kSection, kHr, kFrk, kWeather, kBasis, kClass, kKv, kAxes, kResults, 3};

// Declared ahead because declaration() needs the columns, while their definition stands below with
// the helpers it uses.
QList<ResultColumn> resultColumns();

// Gathers what the base window needs to know of this calculator. It is a free function because it
// runs while the base's arguments are being built, before there is a window to ask. The role
// counts of the layer table must add up to the columns of rockColumns(): 1 + 1 + 2 + 4 + 2 + 2 +
// 10 = 22.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.caption = TKRV_FRM_GZZJ2::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  d.options = SocketOptionRows(QStringLiteral("嵌岩深度 hr(mm)"), QStringLiteral("岩石强度 frk(MPa)"))
              << IntegrityOptionRows(true, QStringLiteral("0.46"), QStringLiteral("0.66")) << QList<OptionRow>{
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.optionColumnWidths = {160, 54, 54, 54, 300};
  d.columns = resultColumns();
  d.detailColumns = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  // The numbers are positions in resultColumns(): 2 is the first dimension and 4 is Ra. A result
  // column added in front of them shifts these, the detail columns and the filter's column.
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.filters = {{13, 4}};
  // Columns 10 and 11 are the user's under the given-values basis; from frk the run writes them.
  d.layerTables = {{"StringGrid_QB2",
                    Roles({{LayerTable::Label, 1}, {LayerTable::Number, 1}, {LayerTable::Choice, 2}, {LayerTable::Number, 4},
                           {LayerTable::Output, 2}, {LayerTable::Given, 2}, {LayerTable::Output, 10}}),
                    {}, false, QStringLiteral("cbb_qiangduzhi"), 0}};
  d.resultGridNoteWidth = 100;
  d.filteredGridNoteWidth = 100;
  d.designSize = QSize(370, 800);
  d.bookFontSize = 14;
  d.logoName = QStringLiteral("img_logo");
  // Rectangles within the 370 by 800 design size. The two book pages share one place, and so do
  // the result grid and the filtered grid, so whichever is on top covers the other.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(88, 10, 192, 33)},      {"cbt_PageBook", QRect(340, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(4, 56, 362, 670)}, {"meo_jisuanjieguo_Xls", QRect(4, 56, 362, 670)},
      {"cbt_Exit", QRect(40, 732, 100, 33)},           {"cbt_Save", QRect(224, 732, 100, 33)},
      {"tcb_meoFontSize", QRect(40, 768, 281, 32)},    {"cbt_sanchu", QRect(350, 728, 16, 16)},
      {"lb_youhuabiaoti", QRect(48, 10, 280, 33)},      {"Grid1_Youhuaxuanxiang", QRect(4, 56, 362, 370)},
      {"Grid2_Youhuajieguo", QRect(4, 430, 362, 264)},  {"Grid3_Youhuasaixuan", QRect(4, 430, 362, 264)},
      {"lb_huzhu", QRect(18, 696, 260, 25)},           {"cbt_zhangkai", QRect(318, 696, 40, 25)},
      {"cbt_YHcompute", QRect(32, 732, 70, 33)},       {"cbt_YHsaixuan", QRect(112, 732, 70, 33)},
      {"cbt_YHsave", QRect(192, 732, 70, 33)},         {"cbt_YHfanhui", QRect(272, 732, 70, 33)},
      {"lb_YHxingxi", QRect(10, 770, 360, 25)},        {"pb_YH_jingdu", QRect(28, 648, 280, 10)},
  };
  return d;
}

}  // namespace

TKRV_FRM_GZZJ2::TKRV_FRM_GZZJ2(QWidget* parent)
    : TKRV_FRM_GZZJ2(std::make_unique<Ui::GuizhouFormulaTwoMainLayer>(), korvane::PendingLayer(), parent) {}

// The base is built before ui_, so the argument still owns the form while WithForm() uses it. In
// the body the argument has been moved from, and the form must be reached through ui_.
TKRV_FRM_GZZJ2::TKRV_FRM_GZZJ2(std::unique_ptr<Ui::GuizhouFormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : RockLayerWindow(WithForm(ui.get(), mainLayer, declaration()), mainLayer, parent, kRockAxes),
      ui_(std::move(ui)) {
  RockLayerControls c = FormControls(ui_.get());
  c.columns = rockColumns();
  // Twelve texts for columns 0 to 11. The coefficients used, 8 and 9, are blank because a run
  // writes them, while 10 and 11 start with given resistances.
  c.firstLayer = {"1", "1.00", "中风化", "较完整", "0.65", "25.00", "0.50", "0.04", "", "", "8000.00", "840.00"};
  setUpFamily(std::move(c));
  // Groundwater and soft rock are connected here to the same slot, as both enter the calculation.
  on(ui_->ckb_dixiashui, &QCheckBox::toggled, &TKRV_FRM_GZZJ2::inputChange);
  on(ui_->ckb_ruanzhiyan, &QCheckBox::toggled, &TKRV_FRM_GZZJ2::inputChange);
  keepWithRows(sweepInput_);
  // Comes after the columns, the first layer and the connections are in place.
  finishSetup();
}

TKRV_FRM_GZZJ2::~TKRV_FRM_GZZJ2() = default;

// ---- compute ----

void TKRV_FRM_GZZJ2::calculate() {
  // The run goes in a fixed order: read everything, check the cells, clear old outputs, calculate,
  // then write. Clearing waits for the check, so cells are not wiped before the inputs have been
  // read.
  LayeredSocketInput in;
  // A combo box without a selection has index -1; the clamp turns that into the first choice, here
  // and for the coefficient mode and the integrity basis.
  in.section = PileSection(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.c = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.fromFrk = ui_->cbb_qiangduzhi->currentIndex() == 1;
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuxishu->currentIndex(), 0, 3));
  in.basis = std::clamp(ui_->cbb_wanzhengchengdu->currentIndex(), 0, 1);
  in.groundwater = ui_->ckb_dixiashui->isChecked();
  in.softRock = ui_->ckb_ruanzhiyan->isChecked();
  LayerGridModel* rock = rockGrid()->model();
  // The list starts at one layer, so index 2 means three layers, and no selection still gives one.
  const int n = std::max(0, ui_->cbb_yanchengshu->currentIndex()) + 1;
  for (int i = 0; i < n; ++i) {
    auto cell = [&](int c) { return rock->cell(i, c); };
    RockLayerInput l;
    l.lr = TypedNumber::Read(cell(1));
    l.weathering = cell(2);
    l.integrityClass = cell(3);
    l.kv = TypedNumber::Read(cell(4));
    l.frk = TypedNumber::Read(cell(5));
    l.c1 = TypedNumber::Read(cell(6));
    l.c2 = TypedNumber::Read(cell(7));
    // Columns 10 and 11 are read under either basis. After a run from frk they hold what that run
    // wrote, not something the user typed.
    l.qpk = ReadLenient(cell(10));
    l.qsrk = ReadLenient(cell(11));
    in.layers.push_back(l);
  }
  // A number cell the calculation reads that holds no number is named; an
  // empty one keeps its "not entered" meaning.
  requireLayerNumbers(usedRockCells(n), true);
  // Only outputs are cleared. Columns 10 and 11 lie between the two ranges and are spared, because
  // under the given-values basis they are the user's own input.
  rock->clearColumns(8, 9);
  rock->clearColumns(12, 21);

  const LayeredSocketOutcome out = ComputeLayeredSocket(in);
  // A result that is not finite is refused before a single layer is written.
  if (out.failure && out.failure->field == LayeredSocketFailure::NotFinite) failNonFinite();
  // A layer's own cells, as the second pass writes them.
  auto writeLayer = [&](int i, const RockLayerResult& x) {
    // Where the calculation flags an input as zero, the cell is made to say 0.00, so that the grid
    // shows the value used.
    if (x.lrZero) rock->setCell(i, 1, QStringLiteral("0.00"));
    // From frk the coefficients and resistances are outputs and are written in full; with given
    // values, columns 10 and 11 stay as typed apart from the zeros.
    if (in.fromFrk) {
      if (x.c1Zero) rock->setCell(i, 6, QStringLiteral("0.00"));
      if (x.c2Zero) rock->setCell(i, 7, QStringLiteral("0.00"));
      rock->setCell(i, 8, general(x.c1u));
      rock->setCell(i, 9, general(x.c2u));
      rock->setCell(i, 10, general(x.qpk));
      rock->setCell(i, 11, general(x.qsrk));
      rock->setCell(i, 19, x.hardness);
      rock->setCell(i, 20, general(x.c1a));
      rock->setCell(i, 21, general(x.c2a));
      // The remark belongs to automatically found coefficients; otherwise column 18 stays as
      // cleared above.
      if (x.automatic) rock->setCell(i, 18, x.note);
    } else {
      if (x.qpkZero) rock->setCell(i, 10, QStringLiteral("0.00"));
      if (x.qsrkZero) rock->setCell(i, 11, QStringLiteral("0.00"));
    }
    rock->setCell(i, 14, general(x.sumQsrik));
    rock->setCell(i, 15, general(x.qsrik));
  };
  // A hint not marked black takes the colour that the text of lb_shuoming has at that moment, read
  // anew for each hint. The label is found by name, so it must exist under that name.
  auto showHints = [&] {
    for (const LayeredSocketHint& h : out.hints) {
      const QColor current = findChild<QLabel*>(QStringLiteral("lb_shuoming"))->palette().color(QPalette::WindowText);
      showMessage(h.text, h.black ? colours::kBlack : current);
    }
  };
  if (out.failure) {
    // The layers finished before the refused one stay shown, and the class
    // the refused one was given before its check.
    const std::vector<RockLayerResult>& done = out.partial.layers;
    // finishedLayers counts the complete rows. With 2 finished and 3 entries, rows 0 and 1 are
    // written in full and row 2 gets only its hardness class in column 19.
    for (int i = 0; i < out.finishedLayers; ++i) writeLayer(i, done[std::size_t(i)]);
    if (out.finishedLayers < int(done.size())) rock->setCell(out.finishedLayers, 19, done[std::size_t(out.finishedLayers)].hardness);
    // Dimensions are judged in order. A refused second one means the first was accepted, so the
    // first goes back to black; a layer failure means both were, and then the old message is
    // replaced by the hints.
    if (out.failure->field != LayeredSocketFailure::FirstDimension) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field != LayeredSocketFailure::FirstDimension &&
        out.failure->field != LayeredSocketFailure::SecondDimension) {
      setTextColour(ui_->cbe_tyzd, colours::kBlack);
      clearMessage();
      showHints();
    }
    // A failure in a layer has no input box of its own, so the field is null and only the message
    // is passed on.
    QWidget* field = out.failure->field == LayeredSocketFailure::FirstDimension    ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == LayeredSocketFailure::SecondDimension ? static_cast<QWidget*>(ui_->cbe_tyzd)
                                                                                   : nullptr;
    // The code after this block dereferences out.result, so it relies on failField() not
    // returning.
    failField(field, out.failure->message);
  }
  const LayeredSocketResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  clearMessage();
  // The boxes are exchanged before their texts are copied for the book below, so the page lists
  // the long side first, in agreement with the result.
  if (r.swapped) {
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  for (int i = 0; i < n; ++i) {
    const RockLayerResult& x = r.layers[std::size_t(i)];
    // Totals for the whole pile stand only in the last layer's row; in the rows above, columns 12
    // and 13 are emptied.
    const bool last = i == n - 1;
    writeLayer(i, x);
    rock->setCell(i, 12, last ? general(r.quk) : QString());
    rock->setCell(i, 13, last ? general(r.qpk) : QString());
    // The share is written twice, as text with two decimals and a percent sign, and as a plain
    // number for the progress column 17.
    rock->setCell(i, 16, FormatFixed(x.share, 7, 2) + QLatin1Char('%'));
    rock->setCell(i, 17, general(x.share));
  }
  showHints();
  // All three result fields carry one verdict colour, green when the result conforms.
  const QColor verdict = r.conforming() ? colours::kGreen : colours::kFuchsia;
  for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, verdict);
  const PrecisionMode mode = precisionMode();
  // The tens and hundreds modes format with 10 digits of precision and the others with 7, for the
  // forces and the share alike.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  ui_->edt_Quk->setText(FormatByMode(r.quk, mode, cut ? 10 : 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, cut ? 10 : 7));
  ui_->edt_percent->setText(FormatFixed(r.tipShare, cut ? 10 : 7, ModeDecimals(mode)) + QLatin1Char('%'));

  // A copy of the form as this run used it, including the box texts, so that the book does not
  // depend on later edits.
  LayeredBookInputs b;
  b.section = in.section;
  b.dText = ui_->cbe_dd->currentText();
  b.cText = ui_->cbe_tyzd->currentText();
  b.layerCountText = ui_->cbb_yanchengshu->currentText();
  b.fromFrk = in.fromFrk;
  b.strengthText = ui_->cbb_qiangduzhi->currentText();
  b.mode = int(in.mode);
  b.modeText = ui_->cbb_chezhuxishu->currentText();
  b.basis = in.basis;
  b.basisText = ui_->cbb_wanzhengchengdu->currentText();
  b.groundwater = in.groundwater;
  b.softRock = in.softRock;
  // Copied after the layers were written, so each row holds inputs and outputs together, hidden
  // columns included.
  for (int i = 0; i < n; ++i) {
    QStringList row;
    for (int c = 0; c < 22; ++c) row << rock->cell(i, c);
    b.cells << row;
  }
  // Inputs and result are replaced together at the very end, which keeps them a matching pair.
  lastInputs_ = b;
  lastResult_ = r;
}

// Formats the last stored run and reads no widget, so changes typed since then do not appear until
// the next calculation.
BookEntry TKRV_FRM_GZZJ2::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return LayeredSocketBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_GZZJ2::readSweepAxes() {
  std::vector<SweepAxis> axes = rockAxes(readRockRows());
  // The user's other layers keep their cells for when the count grows again.
  startRockSweep(axes);
  // The check boxes are read once here, and evaluate() uses these copies for every combination of
  // the sweep.
  sweepGroundwater_ = ui_->ckb_dixiashui->isChecked();
  sweepSoftRock_ = ui_->ckb_ruanzhiyan->isChecked();
  // Emptying the input is what makes evaluate() build it again with the new options. Without this,
  // the groundwater and soft-rock flags of an earlier sweep would stay in force.
  sweepInput_ = {};
  return axes;
}

// Takes one index per axis and fills the five results; false means the combination gives none, and
// results is then left untouched.
bool TKRV_FRM_GZZJ2::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  LayeredSocketInput& in = sweepInput_;
  const auto p = sweptPile<PileSection>(idx);
  if (!std::isfinite(p.length)) return false;  // a socket beyond a double
  // The input is kept between calls, so its fixed part is set only when the layer is missing.
  // Texts and shares are switched off because only numbers are taken from the result.
  if (in.layers.size() != 1) {
    in = LayeredSocketInput{};
    in.fromFrk = true;
    in.mode = CoefficientMode::Automatic;
    in.groundwater = sweepGroundwater_;
    in.softRock = sweepSoftRock_;
    in.withTexts = false;
    in.withShares = false;
    in.layers.resize(1);
  }
  // Every field that varies has to be assigned on each call, since the input still holds the
  // previous combination.
  in.section = p.section;
  in.d = p.size1;
  in.c = p.size2;
  in.basis = int(a[kBasis].values[idx[kBasis]]);
  RockLayerInput& l = in.layers[0];
  // As typed: Σlr meets 0.5 m on the digits of the depth row.
  l.lr = TypedSweptLength(a, idx, axes_.section, axes_.depth, p.length);
  l.frk = a[kFrk].typedValue(idx[kFrk]);
  // Weathering and class are passed as indices here, where calculate() passes the words from the
  // grid.
  l.weatheringIndex = int(a[kWeather].values[idx[kWeather]]);
  l.classIndex = int(a[kClass].values[idx[kClass]]);
  l.kv = a[kKv].typedValue(idx[kKv]);
  const LayeredSocketOutcome out = ComputeLayeredSocket(in);
  if (!out.result) return false;
  const LayeredSocketResult& r = *out.result;
  // With a single layer, its coefficients and the pile's sums describe the whole row.
  results[kC1] = r.layers[0].c1u;
  results[kC2] = r.layers[0].c2u;
  results[kQsrk] = r.sumQsrik;
  results[kQpk] = r.qpk;
  results[kLr] = p.length;
  return true;
}

namespace {

// Total resistance is side plus tip, and Ra is half of it: 6000 and 4000 kN give 10000 and an Ra
// of 5000 kN.
double qukOf(const ResultRowView& v) { return v.result(kQsrk) + v.result(kQpk); }
double raOf(const ResultRowView& v) { return qukOf(v) / 2; }
QString whole(double x) { return FormatFixed(x, 10, 0); }

QList<ResultColumn> resultColumns() {
  // The section columns come first and take Ra as a callback, since Ra is derived from the row and
  // not stored in it.
  QList<ResultColumn> columns = SectionResultColumns(kSection, QStringLiteral("Ra(kN)"),
                                                     [](const ResultRowView& v) { return raOf(v); });
  columns << RockResultColumns(kRockAxes, QStringLiteral("lr(m)"), kLr, QStringLiteral("C"));
  // The shares are taken on the unrounded values: with 6000 kN of side and 4000 kN of tip
  // resistance they read 60% and 40%. The remark column is blank in every row.
  return columns << QList<ResultColumn>{
      {"Qsrk(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kQsrk)); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole((1 - v.result(kQpk) / qukOf(v)) * 100) + QLatin1Char('%'); }},
      {"Qpk(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kQpk)); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole(ProductOver(qukOf(v), v.result(kQpk), 100)) + QLatin1Char('%'); }},
      {"Qrk(kN)", 70, false, true, [](const ResultRowView& v) { return whole(qukOf(v)); }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
}

// Eighteen titles of eight columns with two blanks between them and one at each end make 1 + 144 +
// 34 + 1 = 180 columns; the second line has to match.
const QString kFileTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  岩石风化  完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  嵌岩阻力  桩承载力 ");
const QString kFileTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   frk(MPa)  程    度  或 指 数     C1        C2     Qsrk(kN)  占百分比   Qpk(kN)  占百分比   Qrk(kN)   Ra(kN)  ");

}  // namespace

CalculatorWindow::ResultFileFrame TKRV_FRM_GZZJ2::resultFileFrame(const QString& titleWord, const QString& time) {
  using namespace layout;
  ResultFileFrame f;
  // With a four-character titleWord the line is 77 + 15 + 8 + 1 + 79 = 180 columns.
  f.header = {rep('=', 77) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 79),
              rep('-', 180), kFileTitles1, kFileTitles2, rep('-', 180)};
  f.footer = {rep('-', 180), QStringLiteral(" 注: 采用《贵州省建筑桩基设计与施工技术规程》(DBJ 52/T088-2018)公式计算"),
              rep('=', 180), ReportTimeLine(time)};
  return f;
}

// One result-file line, built in place: the files run to a million rows.
void TKRV_FRM_GZZJ2::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  using namespace layout;
  // One buffer serves every number of the line. A view from fixed() or percent() lasts only until
  // the next formatting, so each must be appended before another is made.
  char16_t buf[kFixedTextRoom];
  auto fixed = [&buf](double x, int precision, int decimals) {
    return QStringView(buf, FormatFixedTo(buf, x, precision, decimals));
  };
  // The value's width and its blanks always add up to ten columns, as do the 8 + 2 of a dash, so
  // the fields stay under their titles.
  auto num = [&out](QStringView t, int width) {
    appendLeft(out, t, width);
    appendSpaces(out, 10 - width);
  };
  auto dash = [&out] {
    appendCentre(out, u"-", 8);
    appendSpaces(out, 2);
  };
  auto percent = [&](double x) {
    const int n = FormatFixedTo(buf, x, 10, 0);
    // The sign overwrites the place just past the digits, and the length grows by one to include
    // it.
    buf[n] = u'%';
    return QStringView(buf, n + 1);
  };
  const int kind = int(v.value(kKind));
  // Kind 0 is a circle and 1 an ellipse; from 2 on, the two sizes are the sides of a rectangle.
  const bool rect = kind >= 2;
  const auto [first, second] = SweptSizeTexts(v, kSection);
  out.append(u' ');
  appendCentre(out, PileNumber(position + 1, count), 8);
  appendSpaces(out, 2);
  appendCentre(out, v.inputText(kKind), 8);
  appendSpaces(out, 2);
  // One pair of sizes is spread over four fields: an ellipse fills the first two, a rectangle the
  // last two, and a circle only the first.
  if (rect) dash(); else num(first, 6);
  if (kind == 1) num(second, 6); else dash();
  if (rect) num(first, 6); else dash();
  if (rect) num(second, 6); else dash();
  {
    const int n = SweptTextTo(buf, v.result(kLr), 2, 10);  // as the grid shows it
    num(QStringView(buf, n), 6);
  }
  num(v.inputText(kFrk), 6);
  num(v.inputText(kWeather), 7);
  // Basis 0 means the row was worked out by integrity class, otherwise by the index, and the one
  // used is shown.
  appendCentre(out, v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv), 8);
  appendSpaces(out, 2);
  appendCentre(out, fixed(v.result(kC1), 10, 3), 8);
  appendSpaces(out, 2);
  appendCentre(out, fixed(v.result(kC2), 10, 3), 8);
  appendSpaces(out, 2);
  // The total is formed here once and serves both shares, the resistance and Ra.
  const double qpk = v.result(kQpk), qsrk = v.result(kQsrk), quk = qpk + qsrk;
  num(fixed(qsrk, 10, 0), 7);
  num(percent((1 - qpk / quk) * 100), 6);
  num(fixed(qpk, 10, 0), 7);
  num(percent(ProductOver(quk, qpk, 100)), 6);
  num(fixed(quk, 10, 0), 7);
  const PrecisionMode mode = v.mode();
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  // In the tens and hundreds modes Ra goes through ModeValue() before it is formatted. Its 7
  // columns and 2 blanks close the line at column 180.
  appendLeft(out, fixed(cut ? ModeValue(quk / 2, mode) : quk / 2, 7, ModeDecimals(mode)), 7);
  appendSpaces(out, 2);
}
