/*
 * Runs the pile calculator that adds soil side resistance, down-drag and vertical load limits to
 * the shared pile window. A single calculation ends in finishPile, which runs the two layer
 * screens, puts their totals into the pile result and keeps the layers for the calculation book. A
 * sweep starts in readSweepAxes, which computes the layer totals once per section size; evaluate
 * then looks them up by index for its row. The grid and the file lines take their texts from one
 * column list. The switches, totals and appendix belong to the sweep that filled them and must not
 * change while its rows are in use.
 */
#include "calc/chongqing2014/formula_two_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>
#include <numbers>

#include "calc/chongqing2014/book.h"
#include "calc/chongqing2014/layer_references.h"
#include "calc/chongqing2014/result_file.h"
#include "calc/chongqing2014/shared_texts.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/sweep.h"
#include "platform/guard.h"
#include "ui_chongqing2014_formula_two_window.h"
#include "ui_downdrag_screen.h"
#include "ui_side_resistance_screen.h"

using namespace korvane;
using namespace korvane::cq2014;

namespace {

// The usual colour of the two limit fields; showLimits turns a field red while its limit is
// negative.
const QColor kOrangeRed{0xFFFF4500u};

// [Nk]/Ra and [N]/Rc as the row's cells show them: the shown texts read back.
double shownRatio(const ResultRowView& v, int part, int whole) {
  // Working from the shown texts keeps the percentage in step with the two cells beside it: 12000
  // and 12500 as shown give 96, whatever digits the precision mode has dropped.
  const double a = ReadLenient(FormatByMode(v.result(part), v.mode(), 7));
  const double b = ReadLenient(FormatByMode(v.result(whole), v.mode(), 7));
  return a / b * 100;
}
// A whole shown as 0 (a coarse precision) gives no ratio: a dash, never NAN%.
QString ratioText(double x) { return std::isfinite(x) ? FormatFixed(x, 10, 0) + QLatin1Char('%') : QStringLiteral("-"); }
// The numeric key of the same cell, rounded to a whole percent: 96.4 gives 96. A ratio that is
// infinite or NaN becomes 0, because NaN compares false with everything and would upset an
// ordering.
double ratioKey(double x) { return std::isfinite(x) ? std::round(x) : 0; }

// Appends to the pile's columns 0 to 11: Qgn is 12, [Nk] 13, its ratio 14, [N] 15, its ratio 16,
// the note 17, the switches 18 and 19. The sort list, the filters and appendResultFileLine address
// columns by these numbers, so an inserted column shifts them all.
QList<ResultColumn> columns() {
  QList<ResultColumn> c = PileWindow::PileResultColumns();
  // The slot is captured by value, since the returned functions live on in the column list after
  // this call.
  auto force = [](int slot) {
    return [slot](const ResultRowView& v) { return FormatByMode(v.result(slot), v.mode(), 7); };
  };
  auto forceKey = [](int slot) { return [slot](const ResultRowView& v) { return ModeValue(v.result(slot), v.mode()); }; };
  using W = TKRV_FRM_CQZJ2;
  c << ResultColumn{"Qgn(kN)", 62, true, true, force(W::kQgn), forceKey(W::kQgn)}
    << ResultColumn{"[Nk](kN)", 66, true, true, force(W::kNk), forceKey(W::kNk)}
    << ResultColumn{"[Nk]/Ra", 62, true, true,
                    [](const ResultRowView& v) { return ratioText(shownRatio(v, W::kNk, PileWindow::kRa)); },
                    [](const ResultRowView& v) { return ratioKey(shownRatio(v, W::kNk, PileWindow::kRa)); }}
    << ResultColumn{"[N](kN)", 66, true, true, force(W::kN), forceKey(W::kN)}
    << ResultColumn{"[N]/Rc", 62, true, true,
                    [](const ResultRowView& v) { return ratioText(shownRatio(v, W::kN, PileWindow::kRc)); },
                    [](const ResultRowView& v) { return ratioKey(shownRatio(v, W::kN, PileWindow::kRc)); }}
    << ResultColumn{"备注", 60, false, false, [](const ResultRowView&) { return QString(); }}
    // The sweep's two switches, for the take-over and the file's appendix.
    << ResultColumn{"IdQgn", 40, false, true, [](const ResultRowView& v) { return v.inputText(PileWindow::kPileAxes); }}
    << ResultColumn{"IdFsk", 40, false, true,
                    [](const ResultRowView& v) { return v.inputText(PileWindow::kPileAxes + 1); }};
  for (const auto& [column, slot] : {std::pair{13, int(W::kNk)}, {15, int(W::kN)}}) {
    ShowsByMode(c[column], [slot](const ResultRowView& v) { return v.result(slot); });
  }
  return c;
}

// Starts from the pile's shared option, input and sort rows and appends this window's own, so the
// row and column numbers below depend on how many entries the shared lists hold.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}, {"edt_fuk", "桩端地基极限承载力值有错"}};
  d.caption = kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  // The down-drag screen's inputs 计算 reads, for naming the cause of a result
  // beyond range, under their screen's name as every refusal of the screen.
  d.numericFields += {{"cbe_Junbuhezai", "负摩阻力：地面大面积荷载数据有错"}, {"edt_Dimianbiaogao", "负摩阻力：地面标高数据有错"},
                      {"edt_Zhuangdingbiaogao", "负摩阻力：桩顶标高数据有错"}};
  d.layerTables = {SideResistanceTable(false, QStringLiteral("土侧阻力：")), DowndragTable(false, QStringLiteral("负摩阻力："))};
  // Ties each check box to the axis that carries its switch; the positions must match the two axes
  // readSweepAxes puts behind the pile's.
  d.screenSwitches = {{QStringLiteral("ckb_fumozhuli"), PileWindow::kPileAxes},
                      {QStringLiteral("ckb_zhengmozhuli"), PileWindow::kPileAxes + 1}};
  d.options = PileWindow::PileOptionRows();
  d.inputRows = PileWindow::PileInputRows();
  // Behind the shared rows the switches become option rows 12 and 13, which readSweepAxes reads by
  // number; the blank is row 14 and the filters are rows 15 to 18.
  d.options += {
      {OptionRow::Switch, "负摩阻力是否考虑", "1", "", "", "不考虑0/考虑1"},
      {OptionRow::Switch, "土侧阻力是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "12000", "14000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 [Nk](kN)", "12000", "14000", "", "筛选条件三，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 [N](kN)", "6000", "8000", "", "筛选条件四，输入0不起控制作用"},
  };
  d.optionColumnWidths = {150, 56, 56, 56, 300};
  d.columns = columns();
  d.detailColumns = {6, 7, 8, 9, 10, 11, 17};
  d.sortColumns = PileWindow::PileSortColumns();
  d.sortColumns += {
      {13, QStringLiteral("[Nk](kN)"), QStringLiteral("[Nk]升序排列完成"), QStringLiteral("[Nk]降序排列完成")},
      {14, QStringLiteral("[Nk]/Ra"), QStringLiteral("[Nk]/Ra升序排列完成"), QStringLiteral("[Nk]/Ra降序排列完成")},
      {15, QStringLiteral("[N](kN)"), QStringLiteral("[N]升序排列完成"), QStringLiteral("[N]降序排列完成")},
      {16, QStringLiteral("[N]/Rc"), QStringLiteral("[N]/Rc升序排列完成"), QStringLiteral("[N]/Rc降序排列完成")},
  };
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc、[Nk]、[N]及比率排序");
  // Each pair is an option row and the column it filters: row 15 goes with column 4 (Ra), 16 with
  // 5 (Rc), 17 with 13 ([Nk]) and 18 with 15 ([N]).
  d.filters = {{15, 4}, {16, 5}, {17, 13}, {18, 15}};
  // A bound of 0 leaves its side of the range open, as the filter rows tell the user: 0 and 14000
  // limit from above only.
  d.zeroFilterBoundOpen = true;
  d.returnShowsBookButtons = true;
  d.resultGridNoteWidth = 40;
  d.filteredGridNoteWidth = 40;
  d.filteredGridWidth = 62;
  d.precisionHiddenAfterBookRun = true;
  d.designSize = QSize(363, 915);
  d.bookFontSize = 14;
  // The result grid and the filtered grid have the same rectangle, so only one of them can be seen
  // at a time; a change to one place belongs in the other too.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(84, 12, 192, 33)},      {"cbt_PageBook", QRect(330, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(4, 56, 355, 766)}, {"meo_jisuanjieguo_Xls", QRect(4, 56, 355, 766)},
      {"cbt_sanchu", QRect(344, 823, 16, 16)},          {"cbt_Exit", QRect(56, 833, 89, 33)},
      {"cbt_Save", QRect(208, 833, 89, 33)},            {"tcb_meoFontSize", QRect(56, 875, 241, 32)},
      {"lb_youhuabiaoti", QRect(84, 12, 192, 33)},      {"Grid1_Youhuaxuanxiang", QRect(4, 56, 355, 330)},
      {"Grid2_Youhuajieguo", QRect(4, 392, 355, 408)},  {"Grid3_Youhuasaixuan", QRect(4, 392, 355, 408)},
      {"lb_huzhu", QRect(4, 805, 270, 22)},             {"cbt_zhangkai", QRect(290, 805, 69, 22)},
      {"cbt_YHcompute", QRect(4, 833, 84, 33)},         {"cbt_YHsaixuan", QRect(94, 833, 84, 33)},
      {"cbt_YHsave", QRect(184, 833, 84, 33)},          {"cbt_YHfanhui", QRect(274, 833, 85, 33)},
      {"lb_YHxingxi", QRect(4, 875, 355, 32)},          {"pb_YH_jingdu", QRect(20, 891, 320, 10)},
  };
  return d;
}

}  // namespace

// Creates the form and takes the layer widget first, because the base class needs the layer as a
// constructor argument.
TKRV_FRM_CQZJ2::TKRV_FRM_CQZJ2(QWidget* parent)
    : TKRV_FRM_CQZJ2(std::make_unique<Ui::Cq2014FormulaTwoMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_CQZJ2::TKRV_FRM_CQZJ2(std::unique_ptr<Ui::Cq2014FormulaTwoMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : PileWindow(
          [&] {
            // Base classes are built before members, so the layer is filled inside the base's
            // argument list, through the parameter ui. That parameter moves into ui_ only after
            // the base is complete.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)),
      columns_(columns()) {
  // Read at each call, so the screens get the diameter that stands in the box at that moment.
  auto diameter = [this] { return ReadLenient(ui_->cbe_dd->currentText()); };
  side_ = new SideResistanceScreen(diameter, this);
  drag_ = new DowndragScreen(diameter, this);
  side_->setReference(SideResistanceReference());
  drag_->setReference(DowndragReference());
  // The tables take the perimeter of the section chosen.
  side_->setPerimeter([this] { return sectionPerimeter(); });
  drag_->setPerimeter([this] { return sectionPerimeter(); });
  side_->setObjectName(QStringLiteral("Zhengmozhuli_FormLayer"));
  drag_->setObjectName(QStringLiteral("Fumozhuli_FormLayer"));
  addLayer(side_);
  addLayer(drag_);
  placeDowndragScreen();
  placeSideResistanceScreen();
  using platform::guard;
  connect(ui_->ckb_fumozhuli, &QCheckBox::toggled, this, guard([this] { ckb_fumozhuliChange(); }));
  connect(ui_->ckb_zhengmozhuli, &QCheckBox::toggled, this, guard([this] { ckb_zhengmozhuliChange(); }));
  connect(ui_->cbt_fumozhuli, &QPushButton::clicked, this, guard([this] { cbt_fumozhuliClick(); }));
  connect(ui_->cbt_zhengmozhuli, &QPushButton::clicked, this, guard([this] { cbt_zhengmozhuliClick(); }));
  connect(drag_->backButton(), &QPushButton::clicked, this, guard([this] { cbt_FmzlfanhuiClick(); }));
  connect(side_->backButton(), &QPushButton::clicked, this, guard([this] { cbt_ZmzlfanhuiClick(); }));
  setTextColour(ui_->edt_Qgn, colours::kGreen);
  setTextColour(ui_->edt_Nkxianzhi, kOrangeRed);
  setTextColour(ui_->edt_Nxianzhi, kOrangeRed);
  // State that belongs to one sweep: evaluate reads the switches and totals, the file footer the
  // appendix. A new member of that sort belongs in this list.
  keepWithRows(sweepDowndrag_, sweepSide_, circleTotals_, ellipseTotals_, rectangleTotals_, squareTotals_, appendix_);
  finishSetup();
}

TKRV_FRM_CQZJ2::~TKRV_FRM_CQZJ2() = default;

// The down-drag screen at this window's own design places, which give the
// reference group the height of its six-line note; the note is given the
// height those lines need (the design's 90 cut the sixth).
void TKRV_FRM_CQZJ2::placeDowndragScreen() {
  // Qt places a widget relative to its parent, so positions inside a group box count from that
  // box. The upper group ends at 72 + 458 = 530, the lower one runs from 534 to 834, and the
  // buttons follow at 846.
  const std::pair<const char*, QRect> places[] = {
      {"lb_FMZLbiaoti", QRect(18, 24, 332, 33)},          {"gpb_tccs", QRect(8, 72, 347, 458)},
      {"lb_Tuchengshu", QRect(8, 33, 226, 32)},           {"cbb_Tuchengshu", QRect(248, 33, 89, 32)},
      {"lb_Junbuhezai", QRect(8, 73, 226, 32)},           {"cbe_Junbuhezai", QRect(248, 73, 89, 32)},
      {"lb_Dimianbiaogao", QRect(8, 113, 226, 32)},       {"edt_Dimianbiaogao", QRect(248, 113, 89, 32)},
      {"lb_Zhuangdingbiaogao", QRect(8, 153, 226, 32)},   {"edt_Zhuangdingbiaogao", QRect(248, 153, 89, 32)},
      {"Grid1_Fumozhulijisuan", QRect(8, 190, 330, 230)}, {"lb_FQgn", QRect(8, 420, 160, 32)},
      {"cbt_fmzlzhankai", QRect(266, 424, 40, 24)},       {"gpb_cksj", QRect(8, 534, 347, 300)},
      {"lb_fmzlxsbiao", QRect(6, 24, 332, 32)},           {"Grid2_Fumozhulixishubiao", QRect(24, 60, 298, 136)},
      {"lb_fmzlxssm", QRect(32, 198, 297, 100)},          {"cbt_Fmzlfanhui", QRect(56, 846, 89, 33)},
      {"cbt_FmzlComputer", QRect(208, 846, 89, 33)},      {"lb_FMZxinxi", QRect(20, 882, 300, 25)},
  };
  // The result of findChild is used directly, so each name in the table must exist on the screen's
  // form; a widget renamed there has to be renamed here.
  for (const auto& [name, place] : places) drag_->findChild<QWidget*>(QLatin1String(name))->setGeometry(place);
}

// The side-resistance screen at this window's own design places. The note
// is given the height its seven lines need and its group grows with it (the
// design's 110 in a 400 group cut the last line); the message line goes
// below the buttons, as on the down-drag screen: at the design's y 760 it
// would lie on that note.
void TKRV_FRM_CQZJ2::placeSideResistanceScreen() {
  // These heights hang together: the note ends at 296 + 112 = 408 inside its group's 412, the
  // group ends at 428 + 412 = 840, and the buttons begin at 846. A taller note needs the rest
  // moved as well.
  const std::pair<const char*, QRect> places[] = {
      {"lb_ZMZLbiaoti", QRect(18, 24, 332, 33)},             {"gpb_Ztccs", QRect(8, 72, 347, 352)},
      {"lb_ZhengTuchengshu", QRect(8, 33, 226, 32)},         {"cbb_ZhengTuchengshu", QRect(248, 33, 89, 32)},
      {"Grid1_Zhengmozhulijisuan", QRect(8, 70, 330, 246)}, {"lb_Qsk", QRect(8, 314, 160, 32)},
      {"cbt_ZhengZhankai", QRect(266, 318, 40, 24)},         {"gpb_Zcksj", QRect(8, 428, 347, 412)},
      {"lb_Zmzlzbiao", QRect(6, 24, 332, 32)},               {"Grid2_Zhengmozhulizhibiao", QRect(8, 60, 330, 226)},
      {"lb_Zmzlzsm", QRect(24, 296, 297, 112)},              {"cbt_Zmzlfanhui", QRect(56, 846, 89, 33)},
      {"cbt_ZmzlComputer", QRect(208, 846, 89, 33)},         {"lb_ZMZxinxi", QRect(20, 882, 300, 25)},
  };
  for (const auto& [name, place] : places) side_->findChild<QWidget*>(QLatin1String(name))->setGeometry(place);
}

// ---- change handlers and screens ----

void TKRV_FRM_CQZJ2::emptyResults(bool coefficient, bool ra, bool rc) {
  // [Nk] is derived from Ra and [N] from Rc, so each limit is emptied with the capacity it was
  // computed from.
  PileWindow::emptyResults(coefficient, ra, rc);
  if (ra) ui_->edt_Nkxianzhi->clear();
  if (rc) ui_->edt_Nxianzhi->clear();
}

void TKRV_FRM_CQZJ2::dimensionsChanged() {
  ui_->edt_Qgn->clear();
  ui_->edt_Nkxianzhi->clear();
  ui_->edt_Nxianzhi->clear();
  // Both screens were run for another perimeter.
  emptyScreenOutputs();
}

void TKRV_FRM_CQZJ2::rockModeChanged() { emptyResults(false, false, true); }

void TKRV_FRM_CQZJ2::ckb_fumozhuliChange() {
  ui_->cbt_fumozhuli->setEnabled(ui_->ckb_fumozhuli->isChecked());
  ui_->edt_Qgn->clear();
  // Ra and Rc do not depend on Qgn, so their flags are false. Both limits do depend on it and are
  // cleared by hand, as emptyResults clears them only along with those flags.
  emptyResults(false, false, false);
  ui_->edt_Nkxianzhi->clear();
  ui_->edt_Nxianzhi->clear();
  inputChangeReset({});
}

void TKRV_FRM_CQZJ2::ckb_zhengmozhuliChange() {
  ui_->cbt_zhengmozhuli->setEnabled(ui_->ckb_zhengmozhuli->isChecked());
  // Qsk enters Ra, and emptyResults takes [Nk] along with it. Rc, [N] and Qgn do not depend on the
  // side resistance.
  emptyResults(false, true, false);
  inputChangeReset({});
}

void TKRV_FRM_CQZJ2::cbt_fumozhuliClick() { showLayer(drag_); }

void TKRV_FRM_CQZJ2::cbt_zhengmozhuliClick() { showLayer(side_); }

void TKRV_FRM_CQZJ2::cbt_FmzlfanhuiClick() {
  // The layers may have changed: what follows from Qgn is computed again.
  showLayer(mainLayer());
  ui_->edt_Qgn->clear();
  emptyResults(false, false, false);
  ui_->edt_Nkxianzhi->clear();
  ui_->edt_Nxianzhi->clear();
  inputChangeReset({});
}

void TKRV_FRM_CQZJ2::cbt_ZmzlfanhuiClick() {
  showLayer(mainLayer());
  // The same reset as for the side switch: edited layers change Qsk and through it Ra and [Nk],
  // but not Rc.
  emptyResults(false, true, false);
  inputChangeReset({});
}

// ---- calculation ----

void TKRV_FRM_CQZJ2::failLayer(const QString& table, const LayerError& error) {
  // A refused layer table leaves no capacity on show.
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc, ui_->edt_Qgn, ui_->edt_Nkxianzhi, ui_->edt_Nxianzhi}) {
    e->clear();
  }
  // This function is declared [[noreturn]], and finishPile relies on that: the total of a refused
  // table must not reach the pile.
  failField(nullptr, table + QStringLiteral("：") + error.message);
}

// Takes the pile's own result, adds the layer totals and fills the fields. While a switch is off
// its screen is not run and its total stays 0.
void TKRV_FRM_CQZJ2::finishPile(PileResult& r) {
  // The tables run on every calculation; their totals come from the
  // computation, taken as their last cells show them.
  LayerBook used;
  used.side = ui_->ckb_zhengmozhuli->isChecked();
  double qsk = 0;
  if (used.side) {
    used.sideIn = side_->input();
    used.sideOut = side_->cbt_ZmzlComputerClick();
    // The beyond-range case is sorted out first; the next test would otherwise report it as an
    // error of the layer table.
    if (used.sideOut.error && used.sideOut.error->notFinite) failNonFinite();
    if (used.sideOut.error) failLayer(QStringLiteral("土侧阻力"), *used.sideOut.error);
    used.sideCountText = side_->layerCountText();
    qsk = ShownLayerTotal(used.sideOut.total);
  }
  used.downdrag = ui_->ckb_fumozhuli->isChecked();
  double qgn = 0;
  if (used.downdrag) {
    used.dragIn = drag_->input();
    used.dragOut = drag_->cbt_FmzlComputerClick();
    if (used.dragOut.error && used.dragOut.error->notFinite) failNonFinite();
    if (used.dragOut.error) failLayer(QStringLiteral("负摩阻力"), *used.dragOut.error);
    used.dragCountText = drag_->layerCountText();
    qgn = ShownLayerTotal(used.dragOut.total);
  }
  // Recomputes Quk, Ra, Qgn and both limits in r, so the two totals must be known by now.
  AddLayerLoads(r, qsk, qgn, used.downdrag);
  // ComputePile leaves out the zero check on Ra when side resistance is still to come, since the
  // rock's share alone may vanish. It is made up for here, with Qsk included.
  if (used.side && VanishedCapacity(r, true)) failNonFinite();
  showPile(r);
  showLimits(r.limits);
  const PrecisionMode mode = precisionMode();
  ui_->edt_Qgn->setText(FormatByMode(r.qgn, mode, 7));
  ui_->edt_Nkxianzhi->setText(FormatByMode(r.limits.nk, mode, 7));
  ui_->edt_Nxianzhi->setText(FormatByMode(r.limits.n, mode, 7));
  // bookEntry prints these layers with the last result. Storing them last means that a calculation
  // which fails above does not replace them.
  lastLayers_ = used;
}

// A sweep takes the switch from the option grid, a single calculation from the check box. For a
// sweep the answer holds only once readSweepAxes has set sweepSide_.
bool TKRV_FRM_CQZJ2::sideResistanceFollows(bool sweep) const {
  return sweep ? sweepSide_ : ui_->ckb_zhengmozhuli->isChecked();
}

void TKRV_FRM_CQZJ2::showLimits(const LoadLimits& l) {
  auto* line = mainLayer()->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  // Each field is coloured by its own limit, while the message follows the joint state: [Nk] 800
  // with [N] -40 keeps the first orange-red, turns the second red and reports [N] alone.
  setTextColour(ui_->edt_Nkxianzhi, l.nk < 0 ? colours::kRed : kOrangeRed);
  // A negative [N] is red whatever [Nk] is.
  setTextColour(ui_->edt_Nxianzhi, l.n < 0 ? colours::kRed : kOrangeRed);
  switch (l.state) {
    case LimitState::Normal:
      clearMessage();
      setTextColour(line, colours::kBlack);
      break;
    case LimitState::NkAbnormal:
      showMessage(QStringLiteral("下拉荷载太大，引发[Nk]<0异常"), colours::kRed);
      break;
    case LimitState::NAbnormal:
      showMessage(QStringLiteral("下拉荷载太大，引发[N]<0异常"), colours::kRed);
      break;
    case LimitState::BothAbnormal:
      showMessage(QStringLiteral("下拉荷载太大，引发竖向荷载限值异常"), colours::kRed);
      break;
  }
}

BookEntry TKRV_FRM_CQZJ2::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return FormulaTwoBookEntry(lastBookInputs(), lastResult(), lastLayers_, pileNumber, mode, time);
}

// ---- optimisation ----

std::vector<SweepAxis> TKRV_FRM_CQZJ2::readSweepAxes() {
  // The side switch is looked at before the pile rows are checked (Ra may
  // come from the soil alone); it is read and refused in its row's turn.
  bool ok = false;
  // A lenient first look: text that is no whole number counts as off here and is left for
  // ReadWholeNumber below.
  sweepSide_ = QLocale().toInt(optionCell(13, 1).trimmed(), &ok) >= 1 && ok;
  std::vector<SweepAxis> axes = readPileSweepAxes();
  // The two switches hold for the whole sweep.
  sweepDowndrag_ = ReadWholeNumber(optionCell(12, 1)) >= 1;
  sweepSide_ = ReadWholeNumber(optionCell(13, 1)) >= 1;
  // Each switch becomes an axis with a single value, so it multiplies the number of rows by one,
  // yet every row carries its text for the columns IdQgn and IdFsk.
  axes.resize(kPileAxes + 2);
  axes[kPileAxes].values = {sweepDowndrag_ ? 1.0 : 0.0};
  axes[kPileAxes].inputTexts = {sweepDowndrag_ ? QStringLiteral("1") : QStringLiteral("0")};
  axes[kPileAxes + 1].values = {sweepSide_ ? 1.0 : 0.0};
  axes[kPileAxes + 1].inputTexts = {sweepSide_ ? QStringLiteral("1") : QStringLiteral("0")};

  // The tables depend on the pile only through its perimeter: each runs once
  // per swept section size, from the screens as they stand now.
  SideResistanceInput sideIn = side_->input();
  DowndragInput dragIn = drag_->input();
  DowndragOutcome firstDrag;
  bool first = true;
  // A layer table the sweep cannot use ends it before any row is built,
  // named as 计算 names it. A total beyond a double names no input here: the
  // piles of that size fail, and the main layer names the cause as 计算 does.
  auto refuseLayers = [this](const QString& table, const std::optional<LayerError>& error) {
    if (error && !error->notFinite) failSweepRow(table + QStringLiteral("：") + error->message);
  };
  // The shown total is tested as well as the raw one, because the shown one goes into the pile.
  auto usable = [](const std::optional<LayerError>& error, double total) {
    return !error && std::isfinite(total) && std::isfinite(ShownLayerTotal(total));
  };
  // Runs the tables that are switched on for one perimeter. An unusable side total does not skip
  // the down-drag table, so a layer error there is still refused by name. Either unusable total
  // marks the size as failed.
  auto totals = [&](double mu) {
    Totals t;
    if (sweepSide_) {
      sideIn.mu = mu;
      const SideResistanceOutcome o = ComputeSideResistance(sideIn);
      refuseLayers(QStringLiteral("土侧阻力"), o.error);
      t.failed = !usable(o.error, o.total);
      t.qsk = t.failed ? 0 : ShownLayerTotal(o.total);
    }
    if (sweepDowndrag_) {
      dragIn.mu = mu;
      const DowndragOutcome o = ComputeDowndrag(dragIn);
      refuseLayers(QStringLiteral("负摩阻力"), o.error);
      t.failed = t.failed || !usable(o.error, o.total);
      t.qgn = usable(o.error, o.total) ? ShownLayerTotal(o.total) : 0;
      // The appendix takes p, eg and ep from this first outcome.
      if (first) firstDrag = o;
      first = false;
    }
    return t;
  };
  constexpr double pi = std::numbers::pi;
  auto v = [&](int axis) -> const std::vector<double>& { return axes[std::size_t(axis)].values; };
  circleTotals_.clear();
  ellipseTotals_.clear();
  rectangleTotals_.clear();
  squareTotals_.clear();
  // Only the section kinds being swept get totals; the other vectors stay empty. The kind values
  // serve as indices and must lie in 0 to 3.
  bool kinds[4] = {false, false, false, false};
  for (double k : v(kKind)) kinds[int(k)] = true;
  if (kinds[0]) {
    // Sizes in mm give a perimeter in m: d = 1000 gives 3.1416.
    for (double d : v(kD)) circleTotals_.push_back(totals(pi * d / 1000));
  }
  if (kinds[1]) {
    // d is the outer loop and c the inner one, the order sweptLayerTotals counts on. d = 1000 with
    // c = 500 gives (3141.6 + 1000) / 1000 = 4.1416.
    for (double d : v(kD)) {
      for (double c : v(kC)) ellipseTotals_.push_back(totals((pi * d + 2 * c) / 1000));
    }
  }
  if (kinds[2]) {
    // Here a is outside and b inside; 1000 and 800 give 2 × 1800 / 1000 = 3.6.
    for (double a : v(kA)) {
      for (double b : v(kB)) rectangleTotals_.push_back(totals(2 * (a + b) / 1000));
    }
  }
  if (kinds[3]) {
    for (double s : v(kS)) squareTotals_.push_back(totals(4 * s / 1000));
  }
  // The appendix of this sweep's files lists the layers its rows were computed with.
  LayerAppendix a;
  a.downdrag = sweepDowndrag_;
  a.side = sweepSide_;
  a.dragCountText = drag_->layerCountText();
  if (first) firstDrag = ComputeDowndrag(dragIn);  // levels and load as read, for a sweep without down-drag
  a.p = firstDrag.p;
  a.eg = firstDrag.eg;
  a.ep = firstDrag.ep;
  a.egText = dragIn.eg;
  a.epText = dragIn.ep;
  for (int i = 0; i < dragIn.layers.size(); ++i) {
    const auto& l = dragIn.layers[i];
    a.dragRows << QStringList{QString::number(i + 1), l.bottom, l.gamma, l.xi, l.qsik};
  }
  a.sideCountText = side_->layerCountText();
  for (int i = 0; i < sideIn.layers.size(); ++i) {
    a.sideRows << QStringList{QString::number(i + 1), sideIn.layers[i].li, sideIn.layers[i].qsik};
  }
  // Replaced in one step at the end, so a layer table refused above leaves the former appendix as
  // it was.
  appendix_ = a;
  // The check boxes follow the sweep's switches. A box whose state changes emits toggled, which
  // runs its change handler and empties the dependent results.
  ui_->ckb_fumozhuli->setChecked(sweepDowndrag_);
  ui_->ckb_zhengmozhuli->setChecked(sweepSide_);
  return axes;
}

bool TKRV_FRM_CQZJ2::sweptLayerTotals(const std::uint32_t* idx, double* qsk, double* qgn) const {
  const auto& a = sweepAxes();
  const Totals* t = nullptr;
  switch (int(a[kKind].values[idx[kKind]])) {
    case 0: t = &circleTotals_[idx[kD]]; break;
    // Finds the entry in the order the totals were stored: with three c values, the second d and
    // the third c give 1 × 3 + 2 = 5.
    case 1: t = &ellipseTotals_[idx[kD] * std::size_t(a[kC].size()) + idx[kC]]; break;
    case 2: t = &rectangleTotals_[idx[kA] * std::size_t(a[kB].size()) + idx[kB]]; break;
    default: t = &squareTotals_[idx[kS]]; break;
  }
  *qsk = t->qsk;
  *qgn = t->qgn;
  // A table refused outright has already ended the sweep in readSweepAxes, so false here means a
  // total beyond range for this section size.
  return !t->failed;
}

// Adds the stored layer totals to the pile evaluatePile worked out; no layer table is run per row.
bool TKRV_FRM_CQZJ2::evaluate(const std::uint32_t* idx, double* results) {
  PileResult pile;
  if (!evaluatePile(idx, results, &pile)) return false;
  double qsk = 0, qgn = 0;
  if (!sweptLayerTotals(idx, &qsk, &qgn)) return false;
  AddLayerLoads(pile, qsk, qgn, sweepDowndrag_);
  // The counterpart of the VanishedCapacity test in finishPile. Rc needs no second look, as
  // AddLayerLoads leaves it unchanged.
  if (sweepSide_ && ShownAsZero(pile.ra)) return false;
  results[kRa] = pile.ra;
  results[kQgn] = pile.qgn;
  results[kNk] = pile.limits.nk;
  results[kN] = pile.limits.n;
  return true;
}

void TKRV_FRM_CQZJ2::rowTakenOver() {
  PileWindow::rowTakenOver();
  // Only finishPile fills this field, so it stays empty until the row taken over is calculated.
  ui_->edt_Qgn->clear();
}

CalculatorWindow::ResultFileFrame TKRV_FRM_CQZJ2::resultFileFrame(const QString& titleWord, const QString& time) {
  // The footer gets the appendix built when the sweep was read, so it does not follow later edits
  // on the layer screens.
  return {FormulaTwoResultFileHeader(QStringLiteral("嵌岩桩优化计算") + titleWord),
          FormulaTwoResultFileFooter(time, appendix_)};
}

void TKRV_FRM_CQZJ2::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // Built from the cells the file reads (not the pile number, the note or the
  // switches); the ratios from the texts shown beside them, as the grid does.
  std::array<QString, 17> texts;
  // Entries are numbered like the columns: 0, the pile number, stays unused, and 12 stays empty
  // because Qgn has its own stored text.
  for (int c = 1; c <= 11; ++c) texts[std::size_t(c)] = columns_[c].text(v);
  // Qgn follows the section size alone: consecutive rows mostly share it.
  if (v.result(kQgn) != fileQgn_.value || fileQgn_.text.isEmpty()) {
    fileQgn_ = {v.result(kQgn), columns_[12].text(v)};
  }
  texts[13] = columns_[13].text(v);
  texts[15] = columns_[15].text(v);
  auto ratio = [](const QString& part, const QString& whole) {
    const double w = ReadLenient(whole);
    // Equal texts give 100% without a division; without down-drag [Nk] equals Ra and [N] equals
    // Rc, so this is the usual way there. A whole of 0 goes on to ratioText and becomes a dash.
    return part == whole && w != 0 ? QStringLiteral("100%") : ratioText(ReadLenient(part) / w * 100);
  };
  texts[14] = ratio(texts[13], texts[4]);
  texts[16] = ratio(texts[15], texts[5]);
  FileCells cells;
  for (std::size_t c = 1; c < texts.size(); ++c) cells[c] = texts[c];
  // Has to follow the loop, which has just put the empty texts[12] into this cell.
  cells[12] = fileQgn_.text;
  AppendFormulaTwoResultFileLine(out, cells, position, count);
}
