/*
 * Runs formula one with side resistance and down-drag load, either for the one pile on the main
 * layer or for a sweep of combinations. A single calculation runs the layer screens whose switches
 * are on, combines their totals with the pile and keeps inputs and result together for the book. A
 * sweep first goes through readSweepAxes, which computes the layer totals once per diameter;
 * evaluate then just looks them up by diameter index, so it depends on that call having been made.
 * Ra' and Ra'/Ra are not stored per row but formed again when a cell, a sort key or a file line
 * needs them.
 */
#include "calc/jgj94_2008/formula_one_downdrag_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <cmath>
#include <limits>

#include "calc/common/pending_layer.h"
#include "platform/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/layer_references.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "calc/jgj94_2008/sweep_rows.h"
#include "platform/guard.h"
#include "ui_downdrag_screen.h"
#include "ui_formula_one_downdrag_window.h"
#include "ui_side_resistance_screen.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

// Sweep axes, in the order of the options grid rows.
// The two switches are axes of one value: they hold for the whole sweep.
enum Axis { kD, kHr, kFrk, kGrade, kMethod, kIdQgn, kIdQsk };
// Results kept per row.
// Ra' and Ra'/Ra follow from Ra and Qgn exactly as the calculation forms them.
enum Result { kRa, kRc, kZetaR, kLambda, kQgn, kResultCount };
// Columns of the result grids.
enum Column { kColQgn = 11, kColRaNet = 12, kColRatio = 13, kColNote = 14 };
// Derived per row from Ra and Qgn.
constexpr int kRaNet = kResultCount;
// With five stored results, kRaNet is 5 and kRatio is 6. Both lie past the end of a row's results,
// so they may go to rowValue but not to v.result.
constexpr int kRatio = kResultCount + 1;


// Stored results pass straight through; the two derived ones are formed from the row's Ra and Qgn.
// For Ra = 5000 and Qgn = 1000 it gives 4000 for kRaNet and 80 for kRatio. Grid cells, sort keys
// and file lines use this one path, so they can't disagree.
double rowValue(const ResultRowView& v, int result) {
  if (result != kRaNet && result != kRatio) return v.result(result);
  const DowndragPileResult r = CombineWithLayersTotals(v.result(kRa), v.result(kQgn));
  return result == kRaNet ? r.raNet : r.ratio;
}
QString forceText(const ResultRowView& v, int result) { return FormatByMode(rowValue(v, result), v.mode(), 7); }
// The numeric counterpart of forceText: same value and same mode, for ordering a column as numbers
// instead of as text.
double forceKey(const ResultRowView& v, int result) { return ModeValue(rowValue(v, result), v.mode()); }
// Shared by the grid, the result file and the field on the main layer, so a share reads alike in
// the three places. The value is already in percent and isn't multiplied again.
QString ratioText(double ratio, PrecisionMode mode) {
  return FormatFixed(ratio, 7, ModeDecimals(mode)) + QLatin1Char('%');
}
// The number the ratio cell shows: rounded to the mode's decimals, never cut.
double ratioKey(const ResultRowView& v) { return RoundedDecimal(rowValue(v, kRatio), ModeDecimals(v.mode())); }
// Gets the typed depth as well as its value and the stored ratio, because a depth can be entered
// in more than one form.
QString hrPerDText(const ResultRowView& v) { return DepthRatioText(v.inputText(kHr), v.value(kHr), v.result(kLambda)); }

// Starts from the declaration common to the pile calculators and adds to it. Option rows, grid
// columns and axes are tied together by plain numbers, so inserting a row or column means
// adjusting the filters, the detail lists, the Column enum and readSweepAxes.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d = PileDeclaration();
  // Links each check box, by its object name, to the sweep axis that carries its 0 or 1.
  d.screenSwitches = {{QStringLiteral("ckb_fumozhuli"), kIdQgn}, {QStringLiteral("ckb_zhengmozhuli"), kIdQsk}};
  // A pile of every row's largest value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  // The screens' inputs 计算 reads, for naming the cause of a result beyond range.
  d.numericFields += {{"cbe_Junbuhezai", "地面大面积荷载数据有错"}, {"edt_Dimianbiaogao", "地面标高数据有错"},
                      {"edt_Zhuangdingbiaogao", "桩顶标高数据有错"}};
  d.layerTables = {SideResistanceTable(false), DowndragTable(false)};
  d.designSize = QSize(331, 793);
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 315, 621)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 315, 621)},
      {"cbt_sanchu", QRect(304, 696, 16, 16)},          {"cbt_Exit", QRect(40, 712, 89, 33)},
      {"cbt_Save", QRect(192, 712, 89, 33)},            {"tcb_meoFontSize", QRect(40, 752, 241, 32)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 60, 315, 300)},
      {"Grid2_Youhuajieguo", QRect(8, 366, 315, 320)},  {"Grid3_Youhuasaixuan", QRect(8, 366, 315, 320)},
      {"lb_huzhu", QRect(8, 690, 250, 22)},             {"cbt_zhangkai", QRect(264, 690, 59, 22)},
      {"cbt_YHcompute", QRect(8, 718, 74, 33)},         {"cbt_YHsaixuan", QRect(88, 718, 74, 33)},
      {"cbt_YHsave", QRect(168, 718, 74, 33)},          {"cbt_YHfanhui", QRect(248, 718, 75, 33)},
      {"lb_YHxingxi", QRect(8, 754, 315, 26)},          {"pb_YH_jingdu", QRect(8, 782, 315, 8)},
  };
  // These follow the pile's five rows, 0 to 4: the switches are rows 5 and 6, the blank is 7 and
  // the filters are 8, 9 and 10. readSweepAxes and d.filters use these numbers directly.
  d.options += {
      {OptionRow::Switch, "负摩阻力是否考虑", "1", "", "", "不考虑0/考虑1"},
      {OptionRow::Switch, "土侧阻力是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Ra'(kN)", "9000", "10000", "", "筛选条件二，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件三，输入0不起控制作用"},
  };
  // The result index is captured by value because the returned function lives on in the column
  // list after this one has returned.
  auto force = [](int result) { return [result](const ResultRowView& v) { return forceText(v, result); }; };
  auto forceK = [](int result) { return [result](const ResultRowView& v) { return forceKey(v, result); }; };
  // Position is identity here: Ra is column 2, Rc 3, and Qgn, Ra', Ra'/Ra and the note are 11 to
  // 14, as in the Column enum. The last two, without a heading, carry the switch settings of the
  // row.
  d.columns = {
      PileNumberColumn(70),
      PileDiameterColumn(72),
      {"Ra(kN)", 72, true, true, force(kRa), forceK(kRa)},
      {"Rc(kN)", 72, true, true, force(kRc), forceK(kRc)},
      PileInputColumn("hr(mm)", kHr, 72),
      PileInputColumn("frk(MPa)", kFrk, 72),
      PileGradeColumn(72),
      PileMethodColumn(72),
      {"hr/d", 72, false, true, hrPerDText},
      {"ζr", 72, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kZetaR), 7, 4); }},
      PilePsiCColumn(72),
      {"Qgn(kN)", 70, true, true, force(kQgn), forceK(kQgn)},
      {"Ra'(kN)", 70, true, true, force(kRaNet), forceK(kRaNet)},
      {"Ra'/Ra", 70, true, true, [](const ResultRowView& v) { return ratioText(rowValue(v, kRatio), v.mode()); },
       ratioKey},
      NoteColumn(150),
      {"", 72, false, true, [](const ResultRowView& v) { return v.inputText(kIdQgn); }},
      {"", 72, false, true, [](const ResultRowView& v) { return v.inputText(kIdQsk); }},
  };
  d.detailColumns = {4, 5, 6, 7, 8, 9, 10, kColNote};
  // Same list as for the result grid, with Qgn, Ra' and Ra'/Ra added.
  d.filteredDetailColumns = {4, 5, 6, 7, 8, 9, 10, kColQgn, kColRaNet, kColRatio, kColNote};
  d.sortColumns = PileSortColumns();
  d.sortColumns += {{kColRaNet, "Ra'(kN)", "Ra'升序排列完成", "Ra'降序排列完成"},
                    {kColRatio, "Ra'/Ra", "Ra'/Ra升序排列完成", "Ra'/Ra降序排列完成"}};
  // Names the sortable columns in fixed text, so it has to be changed along with d.sortColumns.
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc、Ra'、Ra'/Ra排序");
  // Pairs an option row with a grid column: row 8 limits Ra in column 2, row 9 Ra', row 10 Rc in
  // column 3.
  d.filters = {{8, 2}, {9, kColRaNet}, {10, 3}};
  // Gives the three filtered columns access to the value before it is formatted for the mode.
  for (const auto& [column, result] : {std::pair{2, int(kRa)}, {int(kColRaNet), int(kRaNet)}, {3, int(kRc)}}) {
    ShowsByMode(d.columns[column], [result](const ResultRowView& v) { return rowValue(v, result); });
  }
  return d;
}

}  // namespace

// Creates the form object and the main layer first and delegates, since the base class constructor
// needs both.
TKRV_FRM_GBZJ1_1::TKRV_FRM_GBZJ1_1(QWidget* parent)
    : TKRV_FRM_GBZJ1_1(std::make_unique<Ui::FormulaOneDowndragMainLayer>(), korvane::PendingLayer(), parent) {}

// The base class is constructed before ui_, so the widgets are created inside its first argument,
// while ui still owns the form. Moving ui any earlier would leave that lambda with a null pointer.
TKRV_FRM_GBZJ1_1::TKRV_FRM_GBZJ1_1(std::unique_ptr<Ui::FormulaOneDowndragMainLayer> ui, QWidget* mainLayer,
                                   QWidget* parent)
    : PileCalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  // The order is diameter, depth, rock strength, concrete grade, piling method, the same as the
  // first five axes.
  setPileFields({ui_->cbe_dd, ui_->cbe_hr, ui_->edt_frk, ui_->cbe_hnt, ui_->cbb_czgy});
  // The screens receive a function instead of a number, so each run reads the diameter that is in
  // the field at that moment.
  side_ = new SideResistanceScreen([this] { return diameter(); }, this);
  drag_ = new DowndragScreen([this] { return diameter(); }, this);
  side_->setReference(jgj94::SideResistanceReference());
  drag_->setReference(jgj94::DowndragReference());
  addLayer(side_);
  addLayer(drag_);

  // toggled is also emitted when code changes the state, so the setChecked calls in readSweepAxes
  // run these two handlers as well.
  connect(ui_->ckb_fumozhuli, &QCheckBox::toggled, this, platform::guard([this] { ckb_fumozhuliChange(); }));
  connect(ui_->ckb_zhengmozhuli, &QCheckBox::toggled, this, platform::guard([this] { ckb_zhengmozhuliChange(); }));
  connect(ui_->cbt_fumozhuli, &QPushButton::clicked, this, platform::guard([this] { cbt_fumozhuliClick(); }));
  connect(ui_->cbt_zhengmozhuli, &QPushButton::clicked, this, platform::guard([this] { cbt_zhengmozhuliClick(); }));
  connect(drag_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_FmzlfanhuiClick(); }));
  connect(side_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_ZmzlfanhuiClick(); }));
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_Qgn, ui_->edt_Rajin, ui_->edt_RajinPercent, ui_->edt_rc}) {
    setTextColour(e, colours::kGreen);
  }
  // The note column is 150 wide in both grids and shown at first in the filtered one.
  for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
    // A grid that isn't found by its name is skipped and keeps its own width.
    if (auto* v = findChild<QTableView*>(QLatin1String(name))) v->setColumnWidth(kColNote, 150);
  }
  if (auto* v = findChild<QTableView*>(QStringLiteral("Grid3_Youhuasaixuan"))) v->setColumnHidden(kColNote, false);
  // These three are filled together in readSweepAxes and describe the same sweep, so they have to
  // stay with the rows computed from them.
  keepWithRows(qskByD_, qgnByD_, appendix_);
  finishSetup();
}

TKRV_FRM_GBZJ1_1::~TKRV_FRM_GBZJ1_1() = default;

// Read from the field's current text on each call; nothing is cached.
double TKRV_FRM_GBZJ1_1::diameter() const { return ReadLenient(ui_->cbe_dd->currentText()); }

// ---- change handlers and screens ----

void TKRV_FRM_GBZJ1_1::cbe_ddChange() {
  // The diameter enters the pile's own results and both layer tables, so none of the six outputs
  // can stay.
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_Qgn, ui_->edt_Rajin, ui_->edt_RajinPercent, ui_->edt_rc});
  // Both screens were run for another diameter.
  emptyScreenOutputs();
  section_.checkFirst();
}

void TKRV_FRM_GBZJ1_1::cbe_hrChange() {
  // Socket depth affects ζr and what follows from it. Qgn depends on the layers and the diameter,
  // and Rc on the shaft section, so those two stay on show.
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_Rajin, ui_->edt_RajinPercent});
  clearMessage();
}

void TKRV_FRM_GBZJ1_1::edt_frkChange() {
  // Rock strength enters through Qrk, so the same four outputs are affected as for the socket
  // depth.
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_Rajin, ui_->edt_RajinPercent});
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

// Of the six outputs the concrete grade affects Rc alone.
void TKRV_FRM_GBZJ1_1::cbe_hntChange() { inputChangeReset({ui_->edt_rc}); }

void TKRV_FRM_GBZJ1_1::cbb_czgyChange() {
  // Besides ζr and the capacities, the piling method sets ψc and with it Rc; Qgn doesn't depend on
  // it and is kept.
  inputChangeReset({ui_->edt_kesair, ui_->edt_ra, ui_->edt_Rajin, ui_->edt_RajinPercent, ui_->edt_rc});
}

void TKRV_FRM_GBZJ1_1::ckb_fumozhuliChange() {
  // Ra is formed before the load is taken off, so it stays valid; Qgn and the two net values
  // don't.
  inputChangeReset({ui_->edt_Qgn, ui_->edt_Rajin, ui_->edt_RajinPercent});
  ui_->cbt_fumozhuli->setEnabled(ui_->ckb_fumozhuli->isChecked());
}

void TKRV_FRM_GBZJ1_1::ckb_zhengmozhuliChange() {
  // Side resistance is part of Quk, so Ra goes along with the net values, while Qgn is unaffected.
  inputChangeReset({ui_->edt_ra, ui_->edt_Rajin, ui_->edt_RajinPercent});
  ui_->cbt_zhengmozhuli->setEnabled(ui_->ckb_zhengmozhuli->isChecked());
}

void TKRV_FRM_GBZJ1_1::cbt_fumozhuliClick() { showLayer(drag_); }

void TKRV_FRM_GBZJ1_1::cbt_zhengmozhuliClick() { showLayer(side_); }

void TKRV_FRM_GBZJ1_1::cbt_FmzlfanhuiClick() {
  showLayer(mainLayer());
  // Done on each return from the screen, whether or not a layer was edited, so an old load can't
  // stand beside new layers.
  inputChangeReset({ui_->edt_Qgn, ui_->edt_Rajin, ui_->edt_RajinPercent});
}

void TKRV_FRM_GBZJ1_1::cbt_ZmzlfanhuiClick() {
  showLayer(mainLayer());
  // The counterpart for side resistance: here Ra is reset and Qgn stays.
  inputChangeReset({ui_->edt_ra, ui_->edt_Rajin, ui_->edt_RajinPercent});
}

// ---- calculation ----

void TKRV_FRM_GBZJ1_1::failLayer(const QString& table, const LayerError& error) {
  // A refused layer table leaves no capacity on show.
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_Qgn, ui_->edt_Rajin, ui_->edt_RajinPercent, ui_->edt_rc}) {
    e->clear();
  }
  // No single field is at fault, hence the null pointer; the table's name in front of the message
  // tells which screen to open.
  failField(nullptr, table + QStringLiteral("：") + error.message);
}

// Runs the pile first, then the layer tables that are switched on, then the combination. After
// each fail call the code reads results that exist on success alone, so those calls have to leave
// the function and not return.
void TKRV_FRM_GBZJ1_1::calculate() {
  const FormulaOneInput in = readPileInputs();
  const FormulaOneOutcome out = ComputeFormulaOne(in);
  if (out.failure) failPileInput(*out.failure);
  const FormulaOneResult& pile = *out.result;
  pileInputsPassed();
  // Shown before the layer tables have run, which is why failLayer has to empty this field too.
  ui_->edt_kesair->setText(FormatFixed(pile.zetaR, 7, 4));

  DowndragBookInputs used;
  used.pile = {ui_->cbe_dd->currentText(), ui_->cbe_hr->currentText(), in.depth->form, in.frk, in.grade, in.method};
  // The tables run from their screens on every calculation; their totals
  // come from the computation, never from a grid cell.
  used.side = ui_->ckb_zhengmozhuli->isChecked();
  // Stays 0 when the switch is off, so CombineWithLayers needs no case of its own for a missing
  // table.
  double qsk = 0;
  if (used.side) {
    // The inputs are copied next to the run that uses them, so the book prints the layers behind
    // this total even if the screen is edited later.
    used.sideIn = side_->input();
    used.sideOut = side_->cbt_ZmzlComputerClick();
    // Tested before the general case: failLayer would otherwise report an overflow as an ordinary
    // fault of the table.
    if (used.sideOut.error && used.sideOut.error->notFinite) failNonFinite();
    if (used.sideOut.error) failLayer(QStringLiteral("土侧阻力"), *used.sideOut.error);
    used.sideCountText = side_->layerCountText();
    qsk = used.sideOut.total;
  }
  used.downdrag = ui_->ckb_fumozhuli->isChecked();
  double qgn = 0;
  if (used.downdrag) {
    // Same sequence as for side resistance: copy the inputs, run the screen, sort out the two
    // kinds of error, then take the total.
    used.drag = drag_->input();
    used.dragOut = drag_->cbt_FmzlComputerClick();
    if (used.dragOut.error && used.dragOut.error->notFinite) failNonFinite();
    if (used.dragOut.error) failLayer(QStringLiteral("负摩阻力"), *used.dragOut.error);
    used.dragCountText = drag_->layerCountText();
    qgn = used.dragOut.total;
  }
  // With Qrk = 8000, Qsk = 2000 and Qgn = 1000 this gives Quk = 10000, Ra = 5000, Ra' = 4000 and a
  // share of 80.
  const DowndragPileResult r = CombineWithLayers(pile, qsk, qgn);
  // Totals beyond a double are never a result; which input is at fault is the probe's to find.
  if (!std::isfinite(r.pile.ra) || !std::isfinite(r.raNet) || !std::isfinite(r.ratio)) failNonFinite();

  // When hr/d is beyond the limits, ζr is a boundary value and Ra is built on it, so both fields
  // take the warning colour.
  const QColor c = pile.bound ? colours::kFuchsia : colours::kGreen;
  setTextColour(ui_->edt_kesair, c);
  setTextColour(ui_->edt_ra, c);
  if (pile.bound) {
    showMessage(QStringLiteral("深径比超界，结果取边界值"), colours::kFuchsia);
  } else {
    showMessage(RockHardnessClass(in.frk), colours::kBlack);
  }
  // Zero still counts as in order, the same limit the book uses for its verdict.
  const bool netOk = r.raNet >= 0;
  setTextColour(ui_->edt_Rajin, netOk ? colours::kGreen : colours::kFuchsia);
  setTextColour(ui_->edt_RajinPercent, netOk ? colours::kGreen : colours::kFuchsia);
  if (!netOk) showMessage(QStringLiteral("下拉荷载太大，引发Ra‘<0异常"), colours::kFuchsia);

  // The mode affects the texts alone; r keeps the full values, so the book can print the same
  // result in another mode.
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.pile.ra, mode, 7));
  ui_->edt_rc->setText(FormatByMode(r.pile.rc, mode, 7));
  ui_->edt_Qgn->setText(FormatByMode(r.qgn, mode, 7));
  ui_->edt_Rajin->setText(FormatByMode(r.raNet, mode, 7));
  ui_->edt_RajinPercent->setText(ratioText(r.ratio, mode));
  // Set last and together: a run that fails leaves the earlier inputs and result as a matching
  // pair.
  lastInputs_ = used;
  lastResult_ = r;
}

BookEntry TKRV_FRM_GBZJ1_1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  // Prints the kept calculation, not what the fields hold now.
  return FormulaOneDowndragBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

int TKRV_FRM_GBZJ1_1::resultCount() const { return kResultCount; }

// Besides returning the axes, it ticks the two check boxes to match the options and fills qskByD_,
// qgnByD_ and appendix_, which evaluate and the result files read later.
std::vector<SweepAxis> TKRV_FRM_GBZJ1_1::readSweepAxes() {
  const PileSweepRows rows = readPileSweepRows();
  const std::vector<double>& dValues = rows.d;
  // The two switches hold for the whole sweep.
  const bool downdrag = ReadWholeNumber(optionCell(5, 1)) >= 1;
  // Any whole number from 1 up switches the item on; 0 and negative numbers switch it off.
  const bool side = ReadWholeNumber(optionCell(6, 1)) >= 1;
  // Checked ahead of the per-diameter loop, so an unsuitable number of combinations is found
  // before any layer table is run.
  checkCombinationCount(rows.counts());

  // The texts written into the inputs, and the values the calculation reads back from them.
  std::vector<SweepAxis> axes = PileSweepAxes(rows);
  // Makes room for kIdQgn = 5 and kIdQsk = 6. Each gets exactly one value, so the number of
  // combinations doesn't grow: 3 diameters by 4 depths remain 12.
  axes.resize(7);
  axes[kIdQgn].values = {downdrag ? 1.0 : 0.0};
  axes[kIdQgn].inputTexts = {downdrag ? QStringLiteral("1") : QStringLiteral("0")};
  axes[kIdQsk].values = {side ? 1.0 : 0.0};
  axes[kIdQsk].inputTexts = {side ? QStringLiteral("1") : QStringLiteral("0")};
  // The main layer must have the same switches as the sweep, because writeCombination puts just
  // the pile's own inputs there.
  ui_->ckb_fumozhuli->setChecked(downdrag);
  ui_->ckb_zhengmozhuli->setChecked(side);

  // The layer tables depend on the pile only through its diameter: each is
  // run once per swept diameter, from the screens as they stand now. A table
  // refused at a diameter refuses that diameter's piles (not finite here), so
  // that the trial finds them before the grids are touched and the main layer
  // gives the reason.
  SideResistanceInput sideIn = side_->input();
  DowndragInput dragIn = drag_->input();
  const std::size_t n = dValues.size();
  // NaN marks a refused diameter, since 0 is already the regular value for a switched-off table.
  constexpr double refused = std::numeric_limits<double>::quiet_NaN();
  // Also discards the previous sweep's totals. Entry k belongs to axes[kD].values[k], the position
  // evaluate receives as idx[kD].
  qskByD_.assign(n, 0.0);
  qgnByD_.assign(n, 0.0);
  DowndragOutcome firstDrag;
  for (std::size_t k = 0; k < n; ++k) {
    if (side) {
      // Just the diameter changes from one pass to the next; the layers are the copy taken before
      // the loop.
      sideIn.d = axes[kD].values[k];
      const SideResistanceOutcome o = ComputeSideResistance(sideIn);
      qskByD_[k] = o.error ? refused : o.total;
    }
    if (downdrag) {
      dragIn.d = axes[kD].values[k];
      const DowndragOutcome o = ComputeDowndrag(dragIn);
      qgnByD_[k] = o.error ? refused : o.total;
      // p and the two levels are inputs common to every diameter, so the first outcome is enough
      // for the appendix. With the switch off, firstDrag keeps its defaults.
      if (k == 0) firstDrag = o;
    }
  }
  // The appendix of this sweep's files lists the layers its rows were computed with.
  DowndragAppendix a;
  // Layer rows of both tables are copied below whatever the switches say; these two flags tell the
  // appendix which of them took part.
  a.downdrag = downdrag;
  a.side = side;
  a.dragCountText = drag_->layerCountText();
  a.p = firstDrag.p;
  a.eg = firstDrag.eg;
  a.ep = firstDrag.ep;
  a.egText = dragIn.eg;
  a.epText = dragIn.ep;
  // Rows are numbered from 1 and carry the typed texts, so the appendix shows the layers as
  // entered.
  for (int i = 0; i < dragIn.layers.size(); ++i) {
    const auto& l = dragIn.layers[i];
    a.dragRows << QStringList{QString::number(i + 1), l.bottom, l.gamma, l.xi, l.qsik};
  }
  a.sideCountText = side_->layerCountText();
  for (int i = 0; i < sideIn.layers.size(); ++i) {
    a.sideRows << QStringList{QString::number(i + 1), sideIn.layers[i].li, sideIn.layers[i].qsik};
  }
  appendix_ = a;
  return axes;
}

// Returns false for a combination without a result, and results is then left unwritten. Otherwise
// it fills the kResultCount entries in the order of the Result enum.
bool TKRV_FRM_GBZJ1_1::evaluate(const std::uint32_t* idx, double* results) {
  const FormulaOneInput in = sweptPileInput(idx);
  const FormulaOneOutcome out = ComputeFormulaOne(in);
  if (!out.result) return false;
  // Both totals depend on the diameter index alone, so combinations differing in depth, rock,
  // grade or method share them.
  const double qsk = qskByD_[idx[kD]], qgn = qgnByD_[idx[kD]];
  // Has to come before the combination, otherwise the NaN would be carried into Ra or Ra' and
  // stored as if it were a result.
  if (std::isnan(qsk) || std::isnan(qgn)) return false;
  const DowndragPileResult r = CombineWithLayers(*out.result, qsk, qgn);
  results[kRa] = r.pile.ra;
  results[kRc] = r.pile.rc;
  results[kZetaR] = r.pile.zetaR;
  results[kLambda] = r.pile.lambda;
  results[kQgn] = r.qgn;
  return true;
}

// The switches need no writing here, as readSweepAxes has already set the check boxes for the
// whole sweep.
void TKRV_FRM_GBZJ1_1::writeCombination(const std::uint32_t* idx) { writePileCombination(idx); }

CalculatorWindow::ResultFileFrame TKRV_FRM_GBZJ1_1::resultFileFrame(const QString& titleWord, const QString& time) {
  // The footer takes the layers kept from the sweep, not those on the screens now, so the file
  // matches its rows.
  return {FormulaOneDowndragFileHeader(titleWord), FormulaOneDowndragFileFooter(time, appendix_)};
}

QString TKRV_FRM_GBZJ1_1::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  // Axis values are doubles; for method and grade they hold a position in a table and are cast
  // back before use.
  const int method = int(v.value(kMethod));
  // Filled by position in the field order of DowndragFileRow. Each field is a QString, so two
  // swapped entries would compile and end up under the wrong heading.
  const DowndragFileRow row{v.inputText(kD),
                            v.inputText(kHr),
                            v.inputText(kFrk),
                            QString::fromUtf16(kPilingMethods[method].shortName),
                            hrPerDText(v),
                            FormatFixed(v.result(kZetaR), 7, 4),
                            forceText(v, kRa),
                            forceText(v, kQgn),
                            forceText(v, kRaNet),
                            ratioText(rowValue(v, kRatio), v.mode()),
                            QString::fromUtf16(kConcreteGrades[int(v.value(kGrade))]),
                            FormatFixed(kPilingMethods[method].psiC, 10, 2),
                            forceText(v, kRc)};
  return FormulaOneDowndragFileLine(row, position, count);
}
