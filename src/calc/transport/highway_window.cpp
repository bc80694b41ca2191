/*
 * Joins the form of the highway socket calculator to the calculation, for single piles and for
 * sweeps over many. For one pile, calculate() reads the form and both layer grids, checks the
 * number cells, runs ComputeHighway and writes the figures back, keeping inputs and result for
 * bookEntry(). For a sweep, readSweepAxes() must come first: it checks the options and takes a
 * copy of the soil layers, which evaluate() then uses for each combination. Evaluate() stores just
 * six numbers per combination; the grid columns and the result file lines derive forces and shares
 * from these through the same figures() helper. Grid columns, option rows and sweep axes are
 * addressed by position throughout, so the tables here and the code that indexes them have to
 * change together.
 */
#include "calc/transport/highway_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <cmath>
#include <numbers>

#include "calc/common/section_panel.h"
#include "calc/common/cell_edits.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep_tree.h"
#include "calc/common/units.h"
#include "calc/transport/file_line.h"
#include "calc/transport/transport_texts.h"
#include "platform/scaled_layer.h"
#include "ui_highway_window.h"

using namespace korvane;
using namespace korvane::transport;

namespace {

using State = LayerGridState;
bool expanded(const State& s) { return s.expanded; }
bool automatic(const State& s) { return s.mode != 0; }
// Modes 2 and 3 pass both this test and automatic(), so the typed coefficients and the rock
// description then show side by side.
bool given(const State& s) { return s.mode != 1; }

// The position in this list is the column number calculate() uses: 1 and 2 are read as thickness
// and resistance, 3 to 7 are written. A column inserted in between shifts those numbers and the
// roles in declaration().
std::vector<LayerColumn> soilColumns() {
  using K = LayerColumn;
  return {
      {"strgrd_t00_Int_Num", "土层", K::Number, 40},
      {"strgrd_t01_Flo_li", "土厚 li(m)", K::Number, 80},
      {"strgrd_t02_Flo_qik", " qik (KPa)", K::Number, 80},
      {"strgrd_t03_Flo_Kesais", "侧阻力发挥系数 ζs", K::Number, 120, {}, expanded},
      {"strgrd_t04_Flo_SegemaQsik", " ∑Rsik (kN)", K::Number, 90, {}, expanded},
      {"strgrd_t05_Flo_Qsik", "  Rsik (kN)", K::Number, 90, {}, expanded},
      {"strgrd_t06_Str_percent", "   Rsik/Ra", K::Text, 80, {}, expanded},
      {"strgrd_t07_Pic_percent", "土侧阻占比图例", K::Progress, 110, {}, expanded},
      {"strgrd_t08_Str_beizhu", "       备        注", K::Text, 120, {}, expanded},
  };
}

// Columns by the coefficient mode (0 given, 1 automatic, 2 and 3 both), the
// basis of the automatic values (0 class, 1 Kv) and the expand state.
std::vector<LayerColumn> rockColumns() {
  using K = LayerColumn;
  // Columns 19 to 21 stay hidden in any state, yet calculate() still fills them with the hardness
  // and the automatic coefficients, so they have to remain in the list.
  const auto never = [](const State&) { return false; };
  return {
      {"strgrd00_Int_Nun", "岩层", K::Number, 40},
      {"strgrd01_Flo_lr", "嵌岩hi(m)", K::Number, 80},
      {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PickList, 80, {"微风化", "中风化"}, automatic},
      {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PickList, 80, {"完整", "较完整", "较破碎", "破碎", "极破碎"},
       [](const State& s) { return automatic(s) && s.basis == 0; }},
      {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Number, 80, {},
       [](const State& s) { return automatic(s) && s.basis == 1; }},
      {"strgrd05_Flo_frk", "frki (MPa)", K::Number, 80},
      {"strgrd06_Flo_c1", "端阻系数 c1", K::Number, 80, {}, given},
      {"strgrd07_Flo_c2", "侧阻系数c2", K::Number, 80, {}, given},
      {"strgrd08_Flo_xishuC1", "计算采用 c1", K::Number, 80, {}, expanded},
      {"strgrd09_Flo_xishuC2", "计算采用c2", K::Number, 80, {}, expanded},
      {"strgrd10_Flo_qpk", "端阻 qpa(kPa)", K::Number, 90, {}, expanded},
      {"strgrd11_Flo_qsrk", "侧阻 qra(kPa)", K::Number, 90, {}, expanded},
      {"strgrd12_Flo_Quk", "   Ra (kN)", K::Number, 90, {}, expanded},
      {"strgrd13_Flo_Qpk", "   Rra (kN)", K::Number, 90, {}, expanded},
      {"strgrd14_Flo_SegemaQsrik", " ∑Rria (kN)", K::Number, 90, {}, expanded},
      {"strgrd15_Flo_Qsrik", "   Rria (kN)", K::Number, 90, {}, expanded},
      {"strgrd16_Str_percent", "   Rria/Ra", K::Text, 80, {}, expanded},
      {"strgrd17_Pic_percent", "侧阻占比图例", K::Progress, 110, {}, expanded},
      {"strgrd18_Str_beizhu", "       备        注", K::Text, 140, {}, expanded},
      {"strgrd19_Str_Ysjycd", "", K::Text, 70, {}, never},
      {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Number, 80, {}, never},
      {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Number, 80, {}, never},
  };
}

QString general(double v) { return ShortestNumberText(v); }

// Section kind (code − 1: circle, ellipse, rectangle, square), the sizes of
// each kind, socket thickness, strength, weathering, basis, then the class or
// the index by the basis; the overburden switch holds for the whole sweep.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kWeather, kBasis, kClass, kKv, kOverburden, kAxes };
// Slots of the results array that evaluate() fills and ResultRowView::result() reads. The last
// name is no slot but their count, so a new one goes before kResults.
enum Result { kC1, kC2, kQsr, kQpr, kRsk, kThickness, kResults };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
// kAxes and kResults are handed over as counts, which holds only while they stay last in their
// enums.
constexpr RockSweepAxes kRockAxes{kSection, kHr, kFrk, kWeather, kBasis, kClass, kKv, kAxes, kResults};

// Declared ahead because declaration() needs the columns, while their definition needs the figures
// helpers further down. Both unnamed namespaces are the same one within this source file.
QList<ResultColumn> resultColumns();

CalculatorDeclaration declaration() {
  const CodeFiles files = FilesOfCode(QStringLiteral("JTG3363-2019"));
  CalculatorDeclaration d;
  d.caption = TKRV_FRM_GQJC1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = files.textPage;
  d.tablePageFile = files.tablePage;
  d.resultGridFile = files.resultGrid;
  d.filteredGridFile = files.filteredGrid;
  d.optionColumnWidths = {160, 54, 54, 54, 300};  // the rectangle's size rows show whole
  // Rows are found by number later: readSweepAxes() reads the overburden switch at row 12, and the
  // Ra filter two rows below it is row 14 in d.filters. A row added above them moves both numbers.
  d.options = SocketOptionRows(QStringLiteral("嵌岩厚度 h(mm)"), QStringLiteral("岩石强度 frk(MPa)"))
              << IntegrityOptionRows(true, QStringLiteral("0.40"), QStringLiteral("0.80")) << QList<OptionRow>{
      {OptionRow::Switch, "覆盖层是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.columns = resultColumns();
  d.detailColumns = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  // The first number of each entry is a position in resultColumns(): 2 for the diameter or side, 4
  // for Ra. The filter below pairs option row 14 with that same column 4.
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.filters = {{14, 4}};
  // The roles run left to right over the grid columns and must add up to their number: 1 + 2 + 6 =
  // 9 for the soil, 1 + 1 + 2 + 4 + 14 = 22 for the rock. The two choices are weathering and
  // integrity class, at rock columns 2 and 3.
  d.layerTables = {{"StringGrid_TC1", Roles({{LayerTable::Label, 1}, {LayerTable::Number, 2}, {LayerTable::Output, 6}})},
                   {"StringGrid_YC1", Roles({{LayerTable::Label, 1}, {LayerTable::Number, 1}, {LayerTable::Choice, 2},
                                             {LayerTable::Number, 4}, {LayerTable::Output, 14}})}};
  d.resultGridNoteWidth = 100;
  d.filteredGridNoteWidth = 100;
  d.designSize = QSize(380, 800);
  d.bookFontSize = 14;
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 60, 364, 670)}, {"meo_jisuanjieguo_Xls", QRect(8, 60, 364, 670)},
      {"cbt_Exit", QRect(50, 742, 100, 32)},           {"cbt_Save", QRect(230, 742, 100, 32)},
      {"tcb_meoFontSize", QRect(50, 774, 280, 24)},    {"cbt_sanchu", QRect(352, 736, 16, 16)},
      {"lb_youhuabiaoti", QRect(48, 2, 280, 33)},       {"Grid1_Youhuaxuanxiang", QRect(5, 40, 370, 400)},
      {"Grid2_Youhuajieguo", QRect(5, 444, 370, 260)},  {"Grid3_Youhuasaixuan", QRect(5, 444, 370, 260)},
      {"lb_huzhu", QRect(18, 704, 260, 25)},           {"cbt_zhangkai", QRect(318, 704, 40, 25)},
      {"cbt_YHcompute", QRect(32, 732, 70, 33)},       {"cbt_YHsaixuan", QRect(112, 732, 70, 33)},
      {"cbt_YHsave", QRect(192, 732, 70, 33)},         {"cbt_YHfanhui", QRect(272, 732, 70, 33)},
      {"lb_YHxingxi", QRect(10, 770, 360, 25)},        {"pb_YH_jingdu", QRect(28, 648, 280, 10)},
  };
  return d;
}

}  // namespace

// The form object is made here and passed on, because the base class constructor already needs it,
// before the member ui_ exists.
TKRV_FRM_GQJC1::TKRV_FRM_GQJC1(QWidget* parent)
    : TKRV_FRM_GQJC1(std::make_unique<Ui::HighwayMainLayer>(), korvane::PendingLayer(), parent) {}

// Bases are initialised before members, so ui.get() is still valid for the base call, and
// ownership moves to ui_ only afterwards.
TKRV_FRM_GQJC1::TKRV_FRM_GQJC1(std::unique_ptr<Ui::HighwayMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : RockLayerWindow(WithForm(ui.get(), mainLayer, declaration()), mainLayer, parent, kRockAxes),
      ui_(std::move(ui)) {
  // The soil grid follows the rock grid's state; its count starts at none.
  soil_ = new RockLayerGrid(ui_->StringGrid_TC1, soilColumns(), 9, this);
  // Index 0 of the combo means no soil layer, so the index is the layer count itself, unlike the
  // rock combo, whose index 0 means one layer.
  soil_->attachCountCombo(ui_->cbb_tuchengshu, 0);
  const QStringList soilRow = {"1", "5.00", "200.00"};
  for (int c = 0; c < soilRow.size(); ++c) soil_->model()->setCell(0, c, soilRow[c]);
  RockLayerControls c = FormControls(ui_.get());
  c.columns = rockColumns();
  // Texts for rock columns 0 to 7 in order: number, depth, weathering, integrity class, integrity
  // index, strength, c1, c2.
  c.firstLayer = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04"};
  c.followers = {soil_};
  // The soil grid is listed as a follower, so it has to be created before this call.
  setUpFamily(std::move(c));
  on(ui_->cbb_tuchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_tuchengshuChange);
  on(ui_->ckb_zhuankongzhuang, &QCheckBox::toggled, &TKRV_FRM_GQJC1::inputChange);
  on(soil_->model(), &LayerGridModel::edited, &TKRV_FRM_GQJC1::inputChange);
  on(CellEdits::Of(soil_->view()), &CellEdits::typed, &TKRV_FRM_GQJC1::inputChange);
  keepWithRows(sweepOverburden_, sweepSoil_, sweepSoilCells_, sweepSoilCountText_, sweepInput_);
  finishSetup();
}

TKRV_FRM_GQJC1::~TKRV_FRM_GQJC1() = default;

// ---- change handlers ----

void TKRV_FRM_GQJC1::cbb_tuchengshuChange() {
  const bool soil = ui_->cbb_tuchengshu->currentIndex() > 0;
  // Remembers the last count above zero. With 3 layers chosen and then none, soilRows_ stays 3,
  // and a sweep that takes the overburden into account selects 3 again.
  if (soil) soilRows_ = ui_->cbb_tuchengshu->currentIndex();
  ui_->StringGrid_TC1->setVisible(soil);
  ui_->StringGrid_TC1->setEnabled(soil);
  // Without soil the rock grid takes the soil grid's place as well.
  platform::ScaledLayer::Place(ui_->StringGrid_YC1, soil ? QRect(8, 286, 352, 100) : QRect(8, 184, 352, 202));
  // Figures shown for the former number of layers no longer fit the form, so both the results and
  // the grids' output cells are emptied.
  resetResults();
  emptyLayerOutputs();
}

// ---- compute ----

void TKRV_FRM_GQJC1::calculate() {
  HighwayInput in;
  // QComboBox gives index -1 when nothing is selected; the clamp turns that into the first entry,
  // so the cast does not produce a value outside the enumeration.
  in.section = Section(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.size1 = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.size2 = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuxishu->currentIndex(), 0, 3));
  in.basis = IntegrityBasis(std::clamp(ui_->cbb_chazhiyiju->currentIndex(), 0, 1));
  in.bored = ui_->ckb_zhuankongzhuang->isChecked();
  LayerGridModel* rock = rockGrid()->model();
  LayerGridModel* soil = soil_->model();
  // The rock combo starts at one layer and the soil combo at none: index 2 in both gives m = 3 and
  // n = 2.
  const int m = std::max(0, ui_->cbb_yanchengshu->currentIndex()) + 1;
  const int n = std::max(0, ui_->cbb_tuchengshu->currentIndex());
  QList<QStringList> rockCells, soilCells;
  for (int i = 0; i < m; ++i) {
    auto cell = [&](int c) { return rock->cell(i, c); };
    // A text that is neither of the two grades becomes -1 and is left for ComputeHighway to judge.
    const int weathering = cell(2) == QStringLiteral("微风化") ? 0 : cell(2) == QStringLiteral("中风化") ? 1 : -1;
    in.rock.push_back({TypedNumber::Read(cell(1)), weathering, IntegrityClassIndex(cell(3)),
                       TypedNumber::Read(cell(4)), TypedNumber::Read(cell(5)), TypedNumber::Read(cell(6)),
                       TypedNumber::Read(cell(7))});
    QStringList cells;
    // The texts of the input columns are kept beside the parsed values, so that the book prints
    // what was typed and not a reformatted number.
    for (int c = 0; c <= 7; ++c) cells << cell(c);
    rockCells << cells;
  }
  for (int i = 0; i < n; ++i) {
    // The lenient reading raises no complaint at this point; the same two cells are added to the
    // list that requireLayerNumbers() checks below, before the values are used.
    in.soil.push_back({ReadLenient(soil->cell(i, 1)), ReadLenient(soil->cell(i, 2))});
    soilCells << QStringList{soil->cell(i, 0), soil->cell(i, 1), soil->cell(i, 2)};
  }
  // A number cell the calculation uses that holds no number is named, never read as 0.
  QList<LayerCell> used = usedRockCells(m);
  for (int i = 0; i < n; ++i) {
    for (int c : {1, 2}) used << LayerCell{i, soil->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), soil->cell(i, c)};
  }
  // Reports a bad cell by throwing, as the catch in checkedSweepSoil() shows, and stands ahead of
  // the clearing and the calculation, so neither takes place on a refused text.
  requireLayerNumbers(used, true);
  // The calculation columns go first, so that a refused layer leaves none of the old values.
  rock->clearColumns(8, 9);
  rock->clearColumns(12, 21);
  if (n > 0) soil->clearColumns(3, 8);

  const HighwayOutcome out = ComputeHighway(in);
  if (out.failure && out.failure->field == HighwayField::NotFinite) failNonFinite();
  // The rows' own cells, as each row's step writes them (the shares come last).
  auto writeRock = [&](const HighwayResult& r, int i) {
    const HighwayRockResult& x = r.rock[std::size_t(i)];
    const bool last = i == m - 1;
    rock->setCell(i, 8, general(x.c1));
    rock->setCell(i, 9, general(x.c2));
    rock->setCell(i, 10, general(x.qpa));
    rock->setCell(i, 11, general(x.qra));
    // The totals belong to the whole pile and appear in the last rock row only; with three layers,
    // rows 0 and 1 get an empty text. The total here is rock tip plus rock side, without the soil.
    rock->setCell(i, 12, last ? general(r.rra + r.sumRsia) : QString());
    rock->setCell(i, 13, last ? general(r.rra) : QString());
    rock->setCell(i, 14, general(x.runningRsia));
    rock->setCell(i, 15, general(x.rsia));
    rock->setCell(i, 18, x.note);
    rock->setCell(i, 19, x.hardness);
    rock->setCell(i, 20, general(x.autoC1));
    rock->setCell(i, 21, general(x.autoC2));
  };
  auto writeSoil = [&](const HighwayResult& r, int i) {
    const HighwaySoilResult& x = r.soil[std::size_t(i)];
    // The factor is one value for the whole pile, taken from the result and not from the row, so
    // it repeats in each soil row.
    soil->setCell(i, 3, general(r.zetaS));
    soil->setCell(i, 4, general(x.runningRsik));
    soil->setCell(i, 5, general(x.rsik));
  };
  if (out.failure) {
    // The rows computed before the refused one stay shown, and what the
    // refused rock row was given before its check.
    const HighwayResult& p = out.partial;
    // The lower of the two counts keeps writeRock() inside the partial result. With three rows of
    // which two are finished, rows 0 and 1 are written whole and row 2 gets only its note and
    // hardness below.
    const int finished = std::min(out.finishedRock, int(p.rock.size()));
    for (int i = 0; i < finished; ++i) writeRock(p, i);
    if (finished < int(p.rock.size())) {
      rock->setCell(out.finishedRock, 18, p.rock[std::size_t(out.finishedRock)].note);
      rock->setCell(out.finishedRock, 19, p.rock[std::size_t(out.finishedRock)].hardness);
    }
    for (int i = 0; i < int(p.soil.size()) && i < n; ++i) writeSoil(p, i);
    // The first size loses its warning colour unless it is the refused one. The second is reset
    // only when the failure names no field, so a failure at the first size leaves its colour
    // untouched.
    if (out.failure->field != HighwayField::Size1) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field == HighwayField::None) setTextColour(ui_->cbe_tyzd, colours::kBlack);
    QWidget* field = out.failure->field == HighwayField::Size1   ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == HighwayField::Size2 ? static_cast<QWidget*>(ui_->cbe_tyzd)
                                                                 : nullptr;
    // Control must not come back from this call, because the next statement dereferences
    // out.result.
    failField(field, out.failure->message);
  }
  const HighwayResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  // The sizes passed: no earlier message or hint stays beside these results.
  clearMessage();
  // Sides of one decimal keep their texts; a longer b, as typed, changes places with a.
  if (r.exchanged && TypedOrder(in.size2, in.size1) > 0) {
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  for (int i = 0; i < m; ++i) {
    const HighwayRockResult& x = r.rock[std::size_t(i)];
    writeRock(r, i);
    // Column 16 takes the share as text with two decimals, column 17 the plain number for the
    // progress bar.
    rock->setCell(i, 16, FormatFixed(x.share, 7, 2) + QLatin1Char('%'));
    rock->setCell(i, 17, general(x.share));
  }
  for (int i = 0; i < n; ++i) {
    const HighwaySoilResult& s = r.soil[std::size_t(i)];
    writeSoil(r, i);
    soil->setCell(i, 6, FormatFixed(s.share, 7, 2) + QLatin1Char('%'));
    soil->setCell(i, 7, general(s.share));
  }
  ui_->lb_guifan2->setText(QStringLiteral("单桩轴向受压承载力特征值计算依据：第6.3.7条"));
  if (r.notice) {
    showMessage(r.notice->text, r.notice->colour == NoticeColour::Black ? colours::kBlack : colours::kFuchsia);
  }
  const QColor verdict = r.verdict.conforming() ? colours::kGreen : colours::kFuchsia;
  setTextColour(ui_->edt_ra, verdict);
  setTextColour(ui_->edt_percent, verdict);
  // Comes after the notice, so a verdict that does not conform has the last word in the message
  // area. The text is taken from a label of the form, which must exist under this name.
  if (!r.verdict.conforming()) showMessage(findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(), colours::kFuchsia);
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_Quk->setText(FormatByMode(r.ra, mode, 7));
  // In the tens and hundreds modes the tip share is cut towards zero before it is formatted: 37.8
  // becomes 37, not 38.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  ui_->edt_percent->setText(FormatFixed(cut ? std::trunc(r.tipShare) : r.tipShare, 7, ModeDecimals(mode)) +
                            QLatin1Char('%'));
  // The size texts are read again here, after a possible exchange of the sides, while in keeps the
  // values in the order they were read. The order of this list follows the fields of
  // HighwayBookInputs.
  lastInputs_ = {in, ui_->cbe_dd->currentText(), ui_->cbe_tyzd->currentText(), ui_->cbb_tuchengshu->currentText(),
                 ui_->cbb_yanchengshu->currentText(), ui_->cbb_chezhuxishu->currentText(),
                 ui_->cbb_chazhiyiju->currentText(), soilCells, rockCells};
  // Inputs and result are stored together at the very end, so a calculation that fails leaves the
  // last completed pair for the book.
  lastResult_ = r;
}

BookEntry TKRV_FRM_GQJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  // Prints from the stored pair and not from the form, so edits made since the calculation do not
  // reach the book. The precision is the caller's and may differ from the one shown in the form.
  return HighwayBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_GQJC1::readSweepAxes() {
  const RockRows rows = readRockRows();
  const int overburden = ReadWholeNumber(optionCell(12, 1));
  if (overburden != 0 && overburden != 1) failSweepRow(QStringLiteral("是否考虑覆盖层标记只能是0或1"));
  // The four names stand in the order of the section codes 1 to 4; the square is a rectangle with
  // the flag set.
  std::vector<SweepAxis> axes =
      rockAxes(rows, {HighwaySectionName(Section::Circle, false), HighwaySectionName(Section::Ellipse, false),
                      HighwaySectionName(Section::Rectangle, false), HighwaySectionName(Section::Rectangle, true)});
  // An axis with a single value adds no combinations, yet lets the result rows tell through
  // value(kOverburden) whether the soil counts. Value and text go in as a pair.
  axes[kOverburden].values.push_back(overburden);
  axes[kOverburden].inputTexts << QString::number(overburden);
  // The soil every combination will use is read and checked as 计算 reads it,
  // before anything on either layer changes.
  const std::vector<HighwaySoilLayer> soil = overburden == 1 ? checkedSweepSoil(rows.sections) : std::vector<HighwaySoilLayer>{};
  sweepOverburden_ = overburden == 1;
  // The soil of the main layer takes part or not; it stays after the sweep.
  startRockSweep(axes);
  // A changed index runs cbb_tuchengshuChange(), which clears results and layer outputs. Setting 0
  // does not touch soilRows_, so the layer count is not lost.
  ui_->cbb_tuchengshu->setCurrentIndex(overburden == 1 ? soilRows_ : 0);
  sweepSoil_ = soil;
  // The copy is taken after the combo has been set, so it holds the layers of this sweep, or none
  // when the overburden is off. The result file prints its appendix from it.
  sweepSoilCells_.clear();
  const int n = ui_->cbb_tuchengshu->currentIndex();
  for (int i = 0; i < n; ++i) {
    LayerGridModel* m = soil_->model();
    sweepSoilCells_ << QStringList{m->cell(i, 0), m->cell(i, 1), m->cell(i, 2)};
  }
  sweepSoilCountText_ = ui_->cbb_tuchengshu->currentText();
  // An empty input has no rock layer, which is the sign for evaluate() to build it anew. Without
  // this reset the soil of the sweep before would stay in use.
  sweepInput_ = {};
  sweepBored_ = ui_->ckb_zhuankongzhuang->isChecked();
  return axes;
}

std::vector<HighwaySoilLayer> TKRV_FRM_GQJC1::checkedSweepSoil(const SectionRows& sections) {
  LayerGridModel* m = soil_->model();
  QList<LayerCell> cells;
  std::vector<HighwaySoilLayer> soil;
  // Counts by soilRows_ and not by the combo, which may stand at none until the sweep switches the
  // soil on.
  for (int i = 0; i < soilRows_; ++i) {
    for (int c : {1, 2}) cells << LayerCell{i, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(), m->cell(i, c)};
    soil.push_back({ReadLenient(m->cell(i, 1)), ReadLenient(m->cell(i, 2))});
  }
  try {
    requireLayerNumbers(cells, true);
  } catch (const UserFacingError& e) {
    // Turns the cell error into a sweep failure with the same message, so that it is reported like
    // the other refused options.
    failSweepRow(e.message());
  }
  // The widest pile of the sweep bounds every side resistance (ζs is at most 1).
  auto top = [](const SweepRange& r) { return std::max(r.a, r.b); };
  // Largest perimeter in mm among the chosen kinds. A circle swept from 1000 to 1500 gives π ·
  // 1500 ≈ 4712; an ellipse adds two straight parts c, and a square counts four sides.
  double u = 0;
  for (int k : sections.kinds) {
    const double uk = k == 1 ? std::numbers::pi * top(sections.d)
                      : k == 2 ? std::numbers::pi * top(sections.d) + 2 * top(sections.c)
                      : k == 3 ? 2 * (top(sections.a) + top(sections.b))
                               : 4 * top(sections.s);
    u = std::max(u, uk);
  }
  double sum = 0;
  for (std::size_t i = 0; i < soil.size(); ++i) {
    const HighwaySoilLayer& l = soil[i];
    const QString layer = QStringLiteral("第%1层").arg(i + 1);
    // Zero is accepted; negative, infinite and NaN values are refused, with the layer number
    // counted from 1.
    if (l.li < 0 || !std::isfinite(l.li)) failSweepRow(layer + QStringLiteral("土厚度错"));
    if (l.qik < 0 || !std::isfinite(l.qik)) failSweepRow(layer + QStringLiteral("土侧阻力错"));
    // Division by 1000 brings the perimeter from mm to m. With qik = 200, li = 5 and u ≈ 4712 the
    // layer adds 200 · 5 · 0.5 · 4712 / 1000 ≈ 2356 kN.
    sum += l.qik * l.li * 0.5 * u / 1000;
    if (!std::isfinite(sum)) {
      // Both values are finite here, so the sum has overflowed, and the message names the one more
      // out of scale. With li = 1e200 and qik = 1e150, li exceeds 1e147 and the thickness is
      // named.
      failSweepRow(layer + (l.li > l.qik / 1000 ? QStringLiteral("土厚度错") : QStringLiteral("土侧阻力错")));
    }
  }
  return soil;
}

bool TKRV_FRM_GQJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const auto p = sweptPile<Section>(idx);
  if (!std::isfinite(p.length)) return false;  // a socket beyond a double
  // One input reused for every combination: only its figures change.
  HighwayInput& in = sweepInput_;
  // True for the first combination after readSweepAxes() has emptied the input. The fixed parts,
  // soil layers included, are set once here and not copied again for later combinations.
  if (in.rock.size() != 1) {
    in = HighwayInput{};
    in.mode = CoefficientMode::Automatic;
    in.withTexts = false;
    in.rock.resize(1);
    in.soil = sweepSoil_;
  }
  in.section = p.section;
  // The sizes as typed, in the row's order: the calculation tells the longer side on their decimals.
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  in.size1 = a[std::size_t(x.axis1)].typedValue(idx[x.axis1]);
  // A kind described by one size has no second axis, marked by a negative number; its second size
  // then comes from SweptSectionAt().
  in.size2 = x.axis2 >= 0 ? a[std::size_t(x.axis2)].typedValue(idx[x.axis2]) : TypedNumber(x.size2);
  in.basis = IntegrityBasis(int(a[kBasis].values[idx[kBasis]]));
  in.bored = sweepBored_;
  // The socket as typed where its row was typed with digits its doubles lose:
  // a multiple of the pile's reference size (a rectangle's shorter side), or mm.
  TypedNumber length = p.length;
  if (!a[kHr].typed.empty()) {
    const TypedNumber depth = a[kHr].typedValue(idx[kHr]);
    if (a[kHr].unit.isEmpty()) {
      // An empty unit means the depth was typed in mm: 2500 becomes 2.5 m. Otherwise it is a
      // multiple of the pile size: 3 times 1200 mm gives 3.6 m.
      length = TypedScaledProduct(depth, 1.0, -3, p.length);
    } else {
      // Picks the shorter side of a rectangle. With 1000 and 800 the second is taken; for equal
      // sides either gives the same length.
      const bool second = x.kind == kSweptRectangle && TypedOrder(in.size2, in.size1) <= 0;
      length = TypedScaledProduct(depth, second ? in.size2 : in.size1, -3, p.length);
    }
  }
  // Class and index are both filled in, and in.basis decides which one counts. The two zeros stand
  // in the places of the given c1 and c2, as the sweep runs in automatic mode.
  in.rock[0] = {length, int(a[kWeather].values[idx[kWeather]]), int(a[kClass].values[idx[kClass]]),
                a[kKv].typedValue(idx[kKv]), a[kFrk].typedValue(idx[kFrk]), 0, 0};
  const HighwayOutcome out = ComputeHighway(in);
  // A combination the calculation refuses is dropped without a message, and results is left
  // unwritten.
  if (!out.result) return false;
  const HighwayResult& r = *out.result;
  results[kC1] = r.rock[0].c1;
  results[kC2] = r.rock[0].c2;
  results[kQsr] = r.sumRsia;
  results[kQpr] = r.rra;
  results[kRsk] = r.sumRsik;
  results[kThickness] = p.length;
  return true;
}

// The rock layer as the family writes it; the soil as the sweep took it.
void TKRV_FRM_GQJC1::writeCombination(const std::uint32_t* idx) {
  RockLayerWindow::writeCombination(idx);
  // The overburden axis has one value, so its entry 0 holds for whichever combination is written.
  // This follows the base class call, which writes the rock side.
  ui_->cbb_tuchengshu->setCurrentIndex(sweepAxes()[kOverburden].values[0] == 1 ? soilRows_ : 0);
}

namespace {

// Forces of one result row in kN: rock side, rock tip, their sum, soil side, and the total of rock
// and soil.
struct RowFigures {
  double qsr, qpr, qrk, rsk, total;
  bool soil;
};
// Rebuilds the sums from the stored slots. A rock side of 3000, a tip of 5000 and a soil side of
// 2000 give qrk = 8000 and total = 10000; with the overburden off, the soil counts as 0 and the
// total is 8000.
RowFigures figures(const ResultRowView& v) {
  RowFigures f{};
  f.qsr = v.result(kQsr);
  f.qpr = v.result(kQpr);
  f.qrk = f.qsr + f.qpr;
  f.soil = v.value(kOverburden) == 1;
  f.rsk = f.soil ? v.result(kRsk) : 0;
  f.total = f.qrk + f.rsk;
  return f;
}
double ra(const ResultRowView& v) { return figures(v).total; }
QString whole(double x) { return FormatFixed(x, 10, 0); }
double roundedPercent(double x) { return std::round(x); }

// Sorting, filtering and detailColumns in declaration() refer to positions in this list, so a
// column added anywhere but at the end shifts them.
QList<ResultColumn> resultColumns() {
  QList<ResultColumn> columns =
      SectionResultColumns(kSection, QStringLiteral("Ra(kN)"), [](const ResultRowView& v) { return ra(v); });
  columns << RockResultColumns(kRockAxes, QStringLiteral("hr(m)"), kThickness, QStringLiteral("c"));
  return columns << QList<ResultColumn>{
      {"Qsr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qsr); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) {
         // The rock side share takes what the other two rounded shares leave. Three equal forces
         // would each round to 33 and sum to 99; here the side gets 100 − 33 − 33 = 34.
         const RowFigures f = figures(v);
         // With the soil the three shown shares add up to 100.
         const double side = f.soil ? 100 - roundedPercent(ProductOver(f.total, f.qpr, 100)) - roundedPercent(ProductOver(f.total, f.rsk, 100))
                                    : (1 - f.qpr / f.total) * 100;
         return whole(side) + QLatin1Char('%');
       }},
      {"Qpr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qpr); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) {
         const RowFigures f = figures(v);
         return whole(ProductOver(f.total, f.qpr, 100)) + QLatin1Char('%');
       }},
      {"Qrk(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qrk); }},
      {"Rsk(kN)", 70, false, true,
       [](const ResultRowView& v) { return figures(v).soil ? whole(figures(v).rsk) : QStringLiteral("-"); }},
      {"土侧阻占比", 70, false, true,
       [](const ResultRowView& v) {
         const RowFigures f = figures(v);
         // A dash marks a sweep without overburden, so that it is not taken for a soil share of
         // 0%.
         return f.soil ? whole(ProductOver(f.total, f.rsk, 100)) + QLatin1Char('%') : QStringLiteral("-");
       }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
}

// Both title lines hold 20 fields of 10 columns, a Chinese character counting as two, which gives
// the 200 columns of the rules. The field widths in appendResultFileLine() have to match them.
const QString kFileTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  岩石风化  完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  嵌岩阻力  土侧阻力  土侧阻力  桩承载力 ");
const QString kFileTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)  程    度  或 指 数     c1        c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Rra(kN)   Rsk(kN)  占百分比   Ra(kN)  ");

}  // namespace

// One result-file line, built in place: numbers written into buffers on the stack.
void TKRV_FRM_GQJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // The views made below point into these buffers, so each figure has a slot of its own; slot 0
  // holds the thickness until its field is written.
  char16_t buffers[12][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  auto percent = [&buffers](int i, double value) {
    const int n = FormatFixedTo(buffers[i], value, 10, 0);
    // The sign goes right behind the digits, so the buffer needs room for one character more than
    // the number. The text is not null-terminated; its length travels in the view.
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  const int kind = int(v.value(kKind));
  // Swept kinds count from 0, so 2 and 3 are rectangle and square, whereas checkedSweepSoil() sees
  // the typed codes 1 to 4.
  const bool rect = kind >= 2;
  const auto [size1, size2] = SweptSizeTexts(v, kSection);
  // The thickness as the grid shows it: with a point whatever the locale says.
  const int hrSize = SweptTextTo(buffers[0], v.result(kThickness), 2, 10);
  const RowFigures f = figures(v);
  const PrecisionMode mode = v.mode();
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  // The same rule as in the grid's share column; both places must change together, or file and
  // grid will show different percentages.
  const double side = f.soil ? 100 - roundedPercent(ProductOver(f.total, f.qpr, 100)) - roundedPercent(ProductOver(f.total, f.rsk, 100))
                             : (1 - f.qpr / f.total) * 100;

  layout::LineBuilder line(out);
  auto dash = [&line] {
    line.centre(u"-", 8);
    line.spaces(2);
  };
  // Pads each field to 10 columns, so the width passed in must not exceed 10.
  auto num = [&line](QStringView t, int width) {
    line.left(t, width);
    line.spaces(10 - width);
  };
  auto centred = [&line](QStringView t) {
    line.centre(t, 8);
    line.spaces(2);
  };
  line.spaces(1);
  AppendCentredPileNumber(line, position, count, 8);
  line.spaces(2);
  centred(v.inputText(kKind));
  // The four size fields are written for any kind, with dashes where one does not apply, to keep
  // the columns aligned. An ellipse fills d and c and leaves a and b as dashes; a square fills a
  // and b.
  rect ? dash() : num(size1, 6);
  kind == 1 ? num(size2, 6) : dash();
  rect ? num(size1, 6) : dash();
  rect ? num(size2, 6) : dash();
  num(QStringView(buffers[0], hrSize), 6);
  num(v.inputText(kFrk), 6);
  num(v.inputText(kWeather), 7);
  // Shows the class text when the basis is 0 and the integrity index otherwise, since the two
  // share one column.
  centred(v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv));
  centred(fixed(1, v.result(kC1), 10, 3));
  centred(fixed(2, v.result(kC2), 10, 3));
  num(fixed(3, f.qsr, 10, 0), 7);
  num(percent(4, side), 6);
  num(fixed(5, f.qpr, 10, 0), 7);
  num(percent(6, ProductOver(f.total, f.qpr, 100)), 6);
  num(fixed(7, f.qrk, 10, 0), 7);
  f.soil ? num(fixed(8, f.rsk, 10, 0), 7) : dash();
  f.soil ? num(percent(9, ProductOver(f.total, f.rsk, 100)), 6) : dash();
  // Tens and hundreds pass through ModeValue() first, as a number of decimals alone cannot express
  // them. This last field takes 7 + 2 columns, which together with the leading space completes the
  // 200.
  line.left(fixed(10, cut ? ModeValue(f.total, mode) : f.total, 7, ModeDecimals(mode)), 7);
  line.spaces(2);
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GQJC1::resultFileFrame(const QString& titleWord, const QString& time) {
  using namespace layout;
  ResultFileFrame f;
  f.header = {rep('=', 87) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 89),
              rep('-', 200), kFileTitles1, kFileTitles2, rep('-', 200)};
  f.footer = {rep('-', 200), QStringLiteral(" 注: 采用《公路桥涵地基与基础设计规范》(JTG 3363-2019)公式计算"),
              rep('=', 200), ReportTimeLine(time), QString()};
  // The soil of the sweep's start, whatever the options or grids say now.
  if (sweepOverburden_) {
    const QString rule = QStringLiteral("*        -------------------------------------   *");
    f.footer << QString(50, QLatin1Char('*')) << QStringLiteral("*  附录：桩侧土体侧阻力参数                      *")
             << rule << QStringLiteral("*        土层    土层    土层厚度    土层侧阻    *")
             << QStringLiteral("*        数 n    序号      li(m)      qik(kPa)   *") << rule;
    for (const QStringList& s : sweepSoilCells_) {
      // The parts add up to 1 + 8 + 3 + 5 + 3 + 5 + 7 + 5 + 7 + 5 + 1 = 50, the width of the
      // asterisk frame. QList::value() gives an empty text for a missing cell, so a short row
      // still prints.
      f.footer << QStringLiteral("*") + sp(8) + left(sweepSoilCountText_, 3) + sp(5) + left(s.value(0), 3) + sp(5) +
                      left(s.value(1), 7) + sp(5) + left(s.value(2), 7) + sp(5) + QStringLiteral("*");
    }
    f.footer << rule << QString(50, QLatin1Char('*'));
  }
  return f;
}

