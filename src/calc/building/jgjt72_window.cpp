/*
 * Runs the window of a calculator for rock-socketed piles: it turns the form and a grid of rock
 * layers into capacities, and sweeps ranges of section, socket depth and rock strength for an
 * optimisation. A single calculation reads the widgets into a Jgjt72Input, has ComputeJgjt72 work
 * on it, writes the output columns and result fields, and keeps inputs and result together for the
 * book page. A sweep first has its axes and a base input built by readSweepAxes(); evaluate() then
 * computes combinations from that base without touching widgets, and writeCombination() puts a
 * chosen one back into the form. Input changes lead to reset(), so program writes to the grid are
 * bracketed by writingGrid_ to keep them from counting as typing.
 */
#include "calc/building/jgjt72_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "calc/common/section_panel.h"
#include "calc/common/cell_edits.h"
#include "calc/common/table_cells.h"
#include "calc/common/expand_button.h"
#include "calc/common/failures.h"
#include "calc/common/kept_rows.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/rock_layer_grid.h"
#include "calc/common/scaled_product.h"
#include "calc/common/sweep.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/guard.h"
#include "ui_jgjt72_window.h"

using namespace korvane;
using namespace korvane::building;

namespace {

// Positions in the axis vector and in the index array of a combination. kAxes is the count, which
// also serves as the test that the axes have been built.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kAxes };
// Slots of the results array that evaluate() fills. Qu and Ra are not stored: qu() and ra() derive
// them from the first two.
enum Result { kQsr, kQpr, kLr, kResults };
// Tells the shared section helpers which axes hold the kind and the sizes, so its order has to
// follow their parameter order.
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};

// Columns 0 to 7 are inputs and 8 to 19 outputs. The headers, the widths, the roles in
// declaration() and the column numbers in calculate() all depend on this split.
constexpr int kLayerColumns = 20;
// The padding blanks are part of the header text, so messages that name a column trim it first.
// The last column has no header and is not among those shownLayerColumns() returns; calculate()
// stores each layer's hardness there.
const QStringList kLayerHeaders = {"岩层",          "嵌岩 lr(m)",       " 风化程度",        " 完整程度",
                                   "完整性指数",    "   frk(MPa)",      "指定端阻qpr(kPa)", "指定侧阻qsir(kPa)",
                                   "插值端阻qpr(kPa)", "插值侧阻qsir(kPa)", "计算端阻qpr(kPa)", "计算侧阻qsir(kPa)",
                                   "   Qu(kN)",     "   Qpr(kN)",       " ∑Qsir(kN)",       "   Qsir(kN)",
                                   "   Qsir/Qu",    "侧阻占比图例",     "       备        注", ""};
const int kLayerWidths[kLayerColumns] = {40, 70, 70, 70, 78, 80, 120, 120, 120, 120, 120, 120, 80, 80, 80, 80, 80, 100, 200, 100};

// Input and output columns shown, by coefficient mode and basis.
QList<int> shownLayerColumns(int mode, int basis, bool expanded) {
  // Mode 0 takes specified resistances, mode 1 interpolated ones, and the others show both sets.
  // For example mode 1 with basis 0 gives columns 0, 1 and 5 when folded; unfolding adds 8 and 9
  // and then 10 to 18.
  QList<int> shown = {0, 1};
  const QList<int> byBasis[3] = {{5}, {2, 3}, {2, 4}};
  // A combo box without a selection reports index -1, which the clamp turns into the first basis
  // instead of reading outside the array.
  if (mode != 0) shown += byBasis[std::clamp(basis, 0, 2)];
  if (mode != 1) shown += {6, 7};
  if (expanded) {
    if (mode != 0) shown += {8, 9};
    for (int c = 10; c <= 18; ++c) shown << c;
  }
  return shown;
}

// The kind axis holds its values as doubles, hence the conversion before it can index
// kSweptKindNames.
int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }
double qu(const ResultRowView& v) { return v.result(kQsr) + v.result(kQpr); }
// Half the sum of side and tip resistance: 12000 and 8000 kN give Qu = 20000 and Ra = 10000.
double ra(const ResultRowView& v) { return qu(v) / 2; }
// d|a and c|b as the inputs hold them after the calculation: a rectangle's
// longer side first (b when the two are equal).
SweptSection shownSection(const ResultRowView& v) { return LongerSideFirst(SweptSectionOf(v, kSection)); }
// Gives the text of whichever axis ended up first after the ordering, so a rectangle entered as
// 800 by 1200 shows 1200 here and 800 in cbText().
QString daText(const ResultRowView& v) { return v.inputText(shownSection(v).axis1); }
double daValue(const ResultRowView& v) { return shownSection(v).size1; }
QString cbText(const ResultRowView& v) {
  const SweptSection x = shownSection(v);
  // A negative axis means that no swept axis stands behind the second size, so a dash is shown
  // instead of a text lookup with an invalid index.
  return x.axis2 < 0 ? QStringLiteral("-") : v.inputText(x.axis2);
}
// Used for the result rows and for the layer grid in writeCombination(), so a chosen row and the
// form show the same socket length.
QString lrText(double metres) { return SocketLengthText(metres); }
// Shares from the computed resistances.
QString shareText(double part, double whole) { return FormatFixed(ProductOver(whole, part, 100), 10, 0) + QLatin1Char('%'); }

// Declared ahead because the column lambdas in declaration() call it.
QString cellText(const ResultRowView& v, int column);

// Describes the window to the base class: input checks, grid roles, option rows, result columns,
// file names and layout. It reads no widget, since it runs before the base class is constructed.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.inputRows = SectionInputRows();
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_duanzhuxishu", "极限端阻力调整系数有错"}};
  // The runs add up to the twenty grid columns: 0 label, 1 number, 2 and 3 choices, 4 to 7
  // numbers, 8 to 19 outputs. A column added to the grid must be added here at the same place.
  d.layerTables = {{"StringGrid_KC1", Roles({{LayerTable::Label, 1}, {LayerTable::Number, 1}, {LayerTable::Choice, 2},
                                             {LayerTable::Number, 4}, {LayerTable::Output, 12}})}};
  d.trialAllRowsLast = true;
  d.caption = TKRV_FRM_GBKC1::kCaption;
  d.storedTitle = jgj94::kStoredCalculatorTitle;
  d.storedOptimisationTitle = jgj94::kStoredOptimisationTitle;
  d.storedBookTitle = jgj94::kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书(依据JGJT72-2017)_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书(依据JGJT72-2017)_表格.txt");
  d.resultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据JGJT72-2017)_表格.txt");
  d.filteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据JGJT72-2017)_表格.txt");
  // Rows are addressed by number elsewhere: readSweepAxes() reads the depth from row 6 and the
  // strength from row 7, and the filter below names row 9. Inserting a row means changing those
  // numbers too.
  d.options = SectionOptionRows() + QList<OptionRow>{
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.optionColumnWidths = {160, 54, 54, 54, 400};
  const QStringList headers = {"桩编号", "截面类型", "d|a(mm)", "c|b(mm)", "Ra(kN)",  "hr(m)",  "frk(MPa)",
                               "Qsr(kN)", "侧阻占比", "Qpr(kN)", "端阻占比", "Qrk(kN)", "备注"};
  // The column number is captured by value because the lambdas are called long after the loop
  // variable is gone. The columns up to Ra carry the flag set by c <= 4, and the rest are listed
  // as detail columns.
  for (int c = 0; c < headers.size(); ++c) {
    d.columns.append({headers[c], c == 2 ? 80 : 70, c <= 4, true, [c](const ResultRowView& v) { return cellText(v, c); }});
    if (c > 4) d.detailColumns << c;
  }
  d.columns[2].filteredWidth = 80;
  // Sorts by the size as a number; as text, 1000 would come before 800.
  d.columns[2].key = daValue;
  // The key is Ra as rounded by the row's precision mode, so ordering goes by the figure the cell
  // displays and not by digits hidden from the user.
  d.columns[4].key = [](const ResultRowView& v) { return ModeValue(ra(v), v.mode()); };
  d.sortColumns = {{2, "d|a(mm)", "d升序排列完成", "d降序排列完成"}, {4, "Ra(kN)", "Ra升序排列完成", "Ra降序排列完成"}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  // Links the Ra limits in option row 9 to result column 4.
  d.filters = {{9, 4}};
  ShowsByMode(d.columns[4], ra);
  d.resultGridNoteWidth = 120;
  d.filteredGridNoteWidth = 120;
  d.designSize = QSize(380, 800);
  d.bookFontSize = 14;
  // A failed calculation leaves the precision popup open.
  d.precisionHiddenAfterBookRun = true;
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(50, 18, 280, 36)},      {"lb_youhuabiaoti", QRect(50, 18, 280, 36)},
      {"meo_jisuanjieguo_Doc", QRect(6, 62, 368, 650)}, {"meo_jisuanjieguo_Xls", QRect(6, 62, 368, 650)},
      {"cbt_Exit", QRect(50, 722, 100, 33)},            {"cbt_Save", QRect(230, 722, 100, 33)},
      {"tcb_meoFontSize", QRect(50, 762, 280, 30)},     {"cbt_sanchu", QRect(356, 716, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(6, 62, 368, 250)}, {"Grid2_Youhuajieguo", QRect(6, 318, 368, 350)},
      {"Grid3_Youhuasaixuan", QRect(6, 318, 368, 350)}, {"lb_huzhu", QRect(8, 674, 280, 22)},
      {"cbt_zhangkai", QRect(300, 674, 74, 22)},        {"cbt_YHcompute", QRect(6, 704, 86, 33)},
      {"cbt_YHsaixuan", QRect(100, 704, 86, 33)},       {"cbt_YHsave", QRect(194, 704, 86, 33)},
      {"cbt_YHfanhui", QRect(288, 704, 86, 33)},        {"lb_YHxingxi", QRect(6, 744, 368, 33)},
      {"pb_YH_jingdu", QRect(20, 790, 340, 8)},
  };
  d.logoName = QStringLiteral("img_logo");
  return d;
}

// The one source of cell texts for both the result columns and the lines of the result file. The
// remark column, number 12, has no case and so comes out empty.
QString cellText(const ResultRowView& v, int column) {
  switch (column) {
    case 0: return v.pileNumber();
    case 1: return QString::fromUtf16(kSweptKindNames[kindOf(v)]);
    case 2: return daText(v);
    case 3: return cbText(v);
    case 4: return FormatByMode(ra(v), v.mode(), 7);
    case 5: return lrText(v.result(kLr));
    case 6: return v.inputText(kFrk);
    case 7: return FormatFixed(v.result(kQsr), 10, 0);
    case 8: return shareText(v.result(kQsr), qu(v));
    case 9: return FormatFixed(v.result(kQpr), 10, 0);
    case 10: return shareText(v.result(kQpr), qu(v));
    // The total is recomputed from the two stored parts, so it is rounded once from their full
    // values and can differ by one from the sum of the two rounded cells: 100.4 and 200.4 show as
    // 100 and 200, the total as 301.
    case 11: return FormatFixed(qu(v), 10, 0);
  }
  return {};
}

}  // namespace

// Creates the Ui object and the layer widget first and hands both to the second constructor,
// because the base class needs them before this class has members.
TKRV_FRM_GBKC1::TKRV_FRM_GBKC1(QWidget* parent)
    : TKRV_FRM_GBKC1(std::make_unique<Ui::Jgjt72MainLayer>(), korvane::PendingLayer(), parent) {}

// The widgets are set up while the base class's arguments are being evaluated, so that they exist
// when its constructor runs. Until the base is done ui_ is not constructed, which is why the
// lambda uses the parameter ui; the move into ui_ follows afterwards.
TKRV_FRM_GBKC1::TKRV_FRM_GBKC1(std::unique_ptr<Ui::Jgjt72MainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  SectionPanelConfig section = SectionPanelConfig::Of(mainLayer);
  // The section panel clears results through this callback, so its changes take the same path as
  // those of the other fields.
  section.reset = [this] { reset(); };
  section_ = SectionPanel(section, fieldChecker());
  ui_->cbe_duanzhuxishu->setEditText(QStringLiteral("1.1"));

  QTableWidget* g = ui_->StringGrid_KC1;
  g->setColumnCount(kLayerColumns);
  g->setRowCount(1);
  g->setHorizontalHeaderLabels(kLayerHeaders);
  g->verticalHeader()->hide();
  // Every cell centred, the ones typed into rows a count adds as the program's own.
  auto* centred = new QTableWidgetItem;
  centred->setTextAlignment(Qt::AlignCenter);
  g->setItemPrototype(centred);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  for (int c = 0; c < kLayerColumns; ++c) g->setColumnWidth(c, kLayerWidths[c]);
  // Editing starts switched off; StringGrid_KC1SelectCell() turns it on according to the column of
  // the current cell.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setItemDelegateForColumn(2, new PickListDelegate({"微风化", "中风化"}, g));
  g->setItemDelegateForColumn(3, new PickListDelegate({"完整", "较完整", "较破碎", "破碎", "极破碎"}, g));
  // Starting values for columns 0 to 7 of the first layer, in grid order. The two words have to
  // match entries of the pick lists above.
  const QString first[] = {"1", "1.00", "中风化", "较完整", "0.65", "25.00", "9000.00", "800.00"};
  writingGrid_ = true;
  for (int c = 0; c < 8; ++c) setGridCell(0, c, first[c]);
  writingGrid_ = false;
  applyLayerColumns();

  // The handlers are connected after the starting values are in place, so filling the form does
  // not run them.
  on(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_GBKC1::cbb_jmlxChange);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GBKC1::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_GBKC1::cbe_tyzdChange);
  on(ui_->cbb_yanchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GBKC1::cbb_yanchengshuChange);
  on(ui_->cbb_chezhuduanzhuquzhi, &QComboBox::currentIndexChanged, &TKRV_FRM_GBKC1::cbb_chezhuduanzhuquzhiChange);
  on(ui_->cbb_chazhiyiju, &QComboBox::currentIndexChanged, &TKRV_FRM_GBKC1::cbb_chazhiyijuChange);
  on(ui_->ckb_duanzhuxishu, &QCheckBox::toggled, &TKRV_FRM_GBKC1::ckb_duanzhuxishuChange);
  on(ui_->cbe_duanzhuxishu, &QComboBox::currentTextChanged, &TKRV_FRM_GBKC1::cbe_duanzhuxishuChange);
  on(ui_->cbt_kuozhanbiaoge, &QPushButton::clicked, &TKRV_FRM_GBKC1::cbt_kuozhanbiaogeClick);
  connect(g, &QTableWidget::currentCellChanged, this,
          platform::guard([this](int, int column, int, int) { StringGrid_KC1SelectCell(column); }));
  // itemChanged is also emitted when the program sets a cell. Without the flag, the output cells
  // written by calculate() would each start a reset.
  connect(g, &QTableWidget::itemChanged, this, platform::guard([this] {
            if (!writingGrid_) StringGrid_KC1EditingDone();
          }));
  on(CellEdits::Of(g), &CellEdits::typed, &TKRV_FRM_GBKC1::StringGrid_KC1EditingDone);
  // QLabel has no double-click signal, so the label's events are watched in eventFilter().
  ui_->lb_chazhiyiju->installEventFilter(this);
  for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, colours::kGreen);
  // readSweepAxes() sets these three, and sweepLr() and evaluate() rely on lengths_ and sweepBase_
  // afterwards, so they have to stay in step with the rows they were built for.
  keepWithRows(depthMultiple_, lengths_, sweepBase_);
  finishSetup();
}

// Defined here, where the Ui class is a complete type, as unique_ptr requires for deleting it.
TKRV_FRM_GBKC1::~TKRV_FRM_GBKC1() = default;

bool TKRV_FRM_GBKC1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->lb_chazhiyiju && event->type() == QEvent::MouseButtonDblClick) {
    lb_chazhiyijuDblClick();
    // Returning true ends the handling of this double-click; other events go on to the base class.
    return true;
  }
  return CalculatorWindow::eventFilter(watched, event);
}

// ---- rock-layer grid ----

void TKRV_FRM_GBKC1::setGridCell(int row, int column, const QString& text) {
  // Setting the text emits itemChanged, so callers set writingGrid_ around it once the signals are
  // connected.
  CellItem(ui_->StringGrid_KC1, row, column)->setText(text);
}

QString TKRV_FRM_GBKC1::gridCell(int row, int column) const {
  return CellText(ui_->StringGrid_KC1, row, column);
}

void TKRV_FRM_GBKC1::SetRockLayerColumnsVisible(int show) {
  // Values other than 0 and 1 are ignored. The loop below leaves the last column as it is.
  if (show != 0 && show != 1) return;
  for (int c = 0; c < kLayerColumns - 1; ++c) ui_->StringGrid_KC1->setColumnHidden(c, show == 0);
}

void TKRV_FRM_GBKC1::applyLayerColumns() {
  // The button's own caption is the record of the unfolded state, so the caption has to be
  // switched before this method is called.
  const bool expanded = ui_->cbt_kuozhanbiaoge->text() == QStringLiteral("折叠");
  const QList<int> shown = shownLayerColumns(ui_->cbb_chezhuduanzhuquzhi->currentIndex(),
                                             ui_->cbb_chazhiyiju->currentIndex(), expanded);
  for (int c = 0; c < kLayerColumns; ++c) ui_->StringGrid_KC1->setColumnHidden(c, !shown.contains(c));
  ui_->StringGrid_KC1->viewport()->update();
}

void TKRV_FRM_GBKC1::StringGrid_KC1SelectCell(int column) {
  // Triggers belong to the whole grid, not to a column, so they are set again whenever the current
  // cell changes.
  ui_->StringGrid_KC1->setEditTriggers(layerCellTakesText(QStringLiteral("StringGrid_KC1"), column)
                                           ? QAbstractItemView::AllEditTriggers
                                           : QAbstractItemView::NoEditTriggers);
}

void TKRV_FRM_GBKC1::StringGrid_KC1EditingDone() { reset(); }

void TKRV_FRM_GBKC1::cbt_kuozhanbiaogeClick() {
  // Switches the caption that applyLayerColumns() reads; an empty return leaves the columns as
  // they are.
  const std::optional<bool> expand = ToggleExpandButton(ui_->cbt_kuozhanbiaoge);
  if (!expand) return;
  SetRockLayerColumnsVisible(*expand ? 1 : 0);
  // Has the last word on visibility: the call before it shows or hides columns wholesale, this one
  // picks them by mode and basis.
  applyLayerColumns();
}

// ---- change handlers ----

void TKRV_FRM_GBKC1::reset() { inputChangeReset({ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}); }

void TKRV_FRM_GBKC1::cbb_jmlxChange() { section_.kindChanged(); }

void TKRV_FRM_GBKC1::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_GBKC1::cbe_tyzdChange() { section_.secondChanged(); }

void TKRV_FRM_GBKC1::cbe_duanzhuxishuChange() {
  // Comes first so that old results are dropped even when the new text is refused below.
  reset();
  const auto v = ReadLocaleNumber(ui_->cbe_duanzhuxishu->currentText());
  // Text that is no number and negative values stop here with the field in red. Zero passes this
  // test and gets just the hint below.
  if (!v || *v < 0) {
    showMessage(QStringLiteral("极限端阻力调整系数有错"), colours::kRed);
    setTextColour(ui_->cbe_duanzhuxishu, colours::kRed);
    throw SilentAbort();
  }
  // Keeps the number together with its typed text, so the comparisons with the limits go by the
  // decimals as written. A value outside them, such as 1.3, brings a hint but is still accepted.
  const TypedNumber typed = TypedNumber::Written(*v, ui_->cbe_duanzhuxishu->currentText());
  if (TypedBelow(typed, 1) || TypedAbove(typed, 1.2)) {
    showMessage(QStringLiteral("提示：极限端阻力调整系数规范建议1.1~1.2"), colours::kFuchsia);
  } else {
    clearMessage();
  }
  setTextColour(ui_->cbe_duanzhuxishu, colours::kBlack);
}

void TKRV_FRM_GBKC1::cbb_yanchengshuChange() {
  // The list starts at one layer, so index 0 means 1.
  const int n = ui_->cbb_yanchengshu->currentIndex() + 1;
  writingGrid_ = true;
  // A layer left out keeps what was typed in it, for when it counts again.
  SetCountedRows(ui_->StringGrid_KC1, n);
  // Numbers the layers again, since rows just added have no label yet.
  for (int r = 0; r < n; ++r) setGridCell(r, 0, QString::number(r + 1));
  writingGrid_ = false;
  // Totals and shares depend on the set of layers, so the outputs of the former count are emptied.
  emptyLayerOutputs();
  reset();
}

void TKRV_FRM_GBKC1::cbb_chezhuduanzhuquzhiChange() {
  const int mode = ui_->cbb_chezhuduanzhuquzhi->currentIndex();
  applyLayerColumns();
  const bool manual = mode == 0;
  ui_->lb_chazhiyiju->setEnabled(!manual);
  ui_->ckb_duanzhuxishu->setEnabled(!manual);
  // The factor field needs both an interpolating mode and a ticked box.
  const bool factor = !manual && ui_->ckb_duanzhuxishu->isChecked();
  ui_->lb_duanzhuxishu->setEnabled(factor);
  ui_->cbe_duanzhuxishu->setEnabled(factor);
  // The basis list is switched off for specified values but not switched on again when the mode
  // changes back; that takes a double-click on its label.
  if (manual) ui_->cbb_chazhiyiju->setEnabled(false);
  // Mode 1 uses no specified resistances and so needs no reminder to the user to justify them.
  if (mode == 1) {
    setTextColour(ui_->lb_chezhuduanzhuquzhi, colours::kBlack);
    showMessage(QString(), colours::kBlack);
  } else {
    setTextColour(ui_->lb_chezhuduanzhuquzhi, colours::kFuchsia);
    showMessage(QStringLiteral("提示：指定的值需自行确定其合理性"), colours::kFuchsia);
  }
  reset();
}

void TKRV_FRM_GBKC1::cbb_chazhiyijuChange() {
  applyLayerColumns();
  setTextColour(ui_->lb_chazhiyiju, ui_->cbb_chazhiyiju->currentIndex() == 0 ? colours::kBlack : colours::kRed);
  ui_->lb_chazhiyiju->setEnabled(true);
  ui_->ckb_duanzhuxishu->setEnabled(true);
  ui_->lb_duanzhuxishu->setEnabled(ui_->ckb_duanzhuxishu->isChecked());
  ui_->cbe_duanzhuxishu->setEnabled(ui_->ckb_duanzhuxishu->isChecked());
  reset();
}

void TKRV_FRM_GBKC1::ckb_duanzhuxishuChange() {
  const bool on = ui_->ckb_duanzhuxishu->isChecked();
  ui_->lb_duanzhuxishu->setEnabled(on);
  ui_->cbe_duanzhuxishu->setEnabled(on);
  reset();
}

void TKRV_FRM_GBKC1::lb_chazhiyijuDblClick() {
  // Toggles the basis list, so a second double-click locks it again.
  ui_->cbb_chazhiyiju->setEnabled(!ui_->cbb_chazhiyiju->isEnabled());
}

// ---- calculation ----

void TKRV_FRM_GBKC1::calculate() {
  // Clears the previous results first, so a calculation that stops early does not leave old
  // figures beside new inputs.
  reset();
  QTableWidget* g = ui_->StringGrid_KC1;
  Jgjt72Input in;
  // The clamps here and below keep an index of -1, meaning nothing selected, inside the enum's
  // range.
  in.section = std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2);
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.c = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuduanzhuquzhi->currentIndex(), 0, 3));
  in.basis = InterpolationBasis(std::clamp(ui_->cbb_chazhiyiju->currentIndex(), 0, 2));
  in.tipFactorOn = ui_->ckb_duanzhuxishu->isChecked();
  // What the field's check refuses, 计算 refuses.
  in.tipFactor = in.tipFactorOn && ui_->cbe_duanzhuxishu->isEnabled()
                     ? TypedNumber::Written(readField(ui_->cbe_duanzhuxishu, true, QStringLiteral("极限端阻力调整系数有错")),
                                            ui_->cbe_duanzhuxishu->currentText())
                     : TypedNumber::Read(ui_->cbe_duanzhuxishu->currentText());
  const int n = g->rowCount();
  std::vector<QStringList> cells;
  for (int i = 0; i < n; ++i) {
    QStringList row;
    // The eight input cells are kept as typed because the book page prints these texts, not the
    // parsed numbers.
    for (int c = 0; c < 8; ++c) row << gridCell(i, c);
    cells.push_back(row);
    RockLayerInput layer;
    layer.lr = ReadLenient(row[1]);
    layer.weathering = row[2];
    layer.integrity = row[3];
    layer.kv = TypedNumber::Read(row[4]);
    layer.frk = TypedNumber::Read(row[5]);
    layer.qprGiven = TypedNumber::Read(row[6]);
    layer.qsirGiven = TypedNumber::Read(row[7]);
    in.layers.push_back(layer);
  }
  // A number cell the calculation uses that holds no number would read as 0:
  // named in a dialog (layer, column, text) before anything changes. Empty cells count as 0.
  QList<int> used = {1};
  // Limits the check to columns that matter for this mode and basis. Automatic mode by strength
  // checks 1 and 5; the basis that works from the words in columns 2 and 3 adds no number column.
  if (in.mode != CoefficientMode::Manual) {
    if (in.basis == InterpolationBasis::Strength) used << 5;
    if (in.basis == InterpolationBasis::WeatheringIndex) used << 4;
  }
  if (in.mode != CoefficientMode::Automatic) used << 6 << 7;
  QList<LayerCell> numberCells;
  for (int i = 0; i < n; ++i) {
    for (int c : used) numberCells << LayerCell{i, kLayerHeaders[c].trimmed(), cells[std::size_t(i)][c]};
  }
  requireLayerNumbers(numberCells, true);
  // The outcome can carry both a failure and the layers computed before it, which is why the grid
  // is filled below before the failure is reported.
  const Jgjt72Outcome out = ComputeJgjt72(in);
  // Checked before the grid and the fields are rewritten.
  if (out.failure && out.failure->field == Jgjt72Field::NotFinite) failNonFinite();
  const Jgjt72Result& r = out.result;
  // Anything other than a failure on one of the two size fields means the section itself was
  // accepted.
  const bool sectionPassed = !out.failure || (out.failure->field != Jgjt72Field::D && out.failure->field != Jgjt72Field::C);
  if (sectionPassed) {
    clearMessage();
    setTextColour(ui_->cbe_dd, colours::kBlack);
    setTextColour(ui_->cbe_tyzd, colours::kBlack);
    // Done before the outputs are written, because the change handlers it triggers lead to a
    // reset.
    if (r.swapped) {
      // The long side goes first; the change handlers run as for a typed text.
      ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
    }
  } else if (out.failure->field == Jgjt72Field::C) {
    // A failure on the second size means the first one was accepted, so its red is taken back.
    setTextColour(ui_->cbe_dd, colours::kBlack);
  }
  // The output columns: emptied, then what the layers reached.
  writingGrid_ = true;
  for (int i = 0; i < n; ++i) {
    for (int c = 8; c < kLayerColumns; ++c) setGridCell(i, c, QString());
    // Bars from an earlier run are separate widgets on top of the cells and do not go away with
    // the cell text.
    g->removeCellWidget(i, 17);
  }
  auto num = [](double v) { return ShortestNumberText(v); };
  // Bounded by the layers in the result, not by the rows, because a failure can leave fewer of
  // them.
  for (int i = 0; i < int(r.layers.size()); ++i) {
    const LayerResult& l = r.layers[std::size_t(i)];
    // Without interpolation columns 8 and 9 stay empty instead of showing a meaningless 0.
    if (l.interpolated) {
      setGridCell(i, 8, num(l.qprInterp));
      setGridCell(i, 9, num(l.qsirInterp));
    }
    setGridCell(i, 10, num(l.qprUsed));
    setGridCell(i, 11, num(l.qsirUsed));
    setGridCell(i, 14, num(l.sumQsir));
    setGridCell(i, 15, num(l.qsir));
    setGridCell(i, 18, l.remark);
    setGridCell(i, 19, l.hardness);
  }
  if (!out.failure) {
    // Qu and the tip resistance belong to the whole pile and are written once, in the bottom
    // layer's row.
    setGridCell(n - 1, 12, num(r.qu));
    setGridCell(n - 1, 13, num(r.qpr));
    for (int i = 0; i < n; ++i) {
      const double share = r.layers[std::size_t(i)].share;
      setGridCell(i, 16, FormatFixed(share, 7, 2) + QLatin1Char('%'));
      // The share stays in the cell as text underneath the bar that covers it.
      setGridCell(i, 17, num(share));
      auto* bar = new QProgressBar;
      bar->setRange(0, 100);
      // A bar takes whole numbers, so 66.6 becomes 67; clamping before the conversion keeps the
      // value within the bar's range.
      bar->setValue(int(std::clamp(std::round(share), 0.0, 100.0)));
      g->setCellWidget(i, 17, bar);
    }
  }
  writingGrid_ = false;
  // Reported after the grid is filled, so the user can see how far the layers got. The lines after
  // this block present a complete result and must not be reached with a failure.
  if (out.failure) {
    if (out.failure->field == Jgjt72Field::Factor) {
      failField(ui_->cbe_duanzhuxishu, out.failure->message);
    }
    // Failures that belong to neither size field are reported without a field to mark.
    failField(out.failure->field == Jgjt72Field::D   ? static_cast<QWidget*>(ui_->cbe_dd)
              : out.failure->field == Jgjt72Field::C ? static_cast<QWidget*>(ui_->cbe_tyzd)
                                                     : nullptr,
              out.failure->message);
  }
  // The factor has been accepted at this point, but just where the mode makes use of it.
  if (in.tipFactorOn && in.mode != CoefficientMode::Manual) setTextColour(ui_->cbe_duanzhuxishu, colours::kBlack);
  if (r.message.isEmpty()) {
    clearMessage();
  } else {
    showMessage(r.message, r.messageColour == VerdictColour::Fuchsia ? colours::kFuchsia : colours::kRed);
  }
  const QColor c = r.colour == VerdictColour::Green     ? colours::kGreen
                   : r.colour == VerdictColour::Fuchsia ? colours::kFuchsia
                                                        : colours::kRed;
  for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, c);
  // Read once so that the three result fields are formatted in the same mode.
  const PrecisionMode mode = precisionMode();
  ui_->edt_Quk->setText(FormatByMode(r.qu, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  // Tens and hundreds cut the share to a whole percent (a hair above, so that
  // binary noise never drops a whole 75 to 74).
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  // In the coarse modes 75.8 shows as 75, and 74.9999999999 becomes 75 thanks to the added 1e-9;
  // the other modes keep the fraction for FormatFixed() to round.
  ui_->edt_percent->setText(FormatFixed(cut ? std::trunc(r.tipShare + 1e-9) : r.tipShare, 7, ModeDecimals(mode)) +
                            QLatin1Char('%'));

  // Inputs and result are stored together at the end, so that a book page does not mix two
  // calculations.
  Jgjt72BookInputs& b = lastInputs_;
  b = {};
  b.section = in.section;
  // Read from the field again, not from the start of the calculation, because the sides may have
  // been exchanged since then.
  b.dText = ui_->cbe_dd->currentText();
  b.cText = ui_->cbe_tyzd->currentText();
  b.layerCountText = ui_->cbb_yanchengshu->currentText();
  b.modeText = ui_->cbb_chezhuduanzhuquzhi->currentText();
  b.basisText = ui_->cbb_chazhiyiju->currentText();
  b.tipFactorText = ui_->cbe_duanzhuxishu->currentText();
  b.mode = in.mode;
  b.basis = in.basis;
  b.tipFactorOn = in.tipFactorOn;
  b.layerCells = cells;
  lastResult_ = r;
}

BookEntry TKRV_FRM_GBKC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  // Formats the stored calculation without computing again, so the page can be made in another
  // precision mode.
  return Jgjt72BookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

int TKRV_FRM_GBKC1::resultCount() const { return kResults; }

namespace {
// The one definition of the loop order (section, then hr, then frk). Counting, visiting and the
// tree handed out all use it, so they agree on the sequence of combinations.
SweepTree sweepTree(const std::vector<SweepAxis>* axes) {
  std::vector<SweepLoop> loops = SectionLoops(axes, kSection);
  loops.insert(loops.end(), {{kHr}, {kFrk}});
  return SweepTree(axes, std::move(loops));
}
}  // namespace

qint64 TKRV_FRM_GBKC1::plannedCombinations() const {
  const auto& a = sweepAxes();
  // Until readSweepAxes() has delivered a full set of axes there is nothing to count.
  if (a.size() != kAxes) return 0;
  return qint64(sweepTree(&a).count());
}

void TKRV_FRM_GBKC1::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  // Expects a full set of axes, for which plannedCombinations() gives a count.
  sweepTree(&sweepAxes()).visit(visit);
}

std::optional<SweepTree> TKRV_FRM_GBKC1::combinationTree() const {
  if (sweepAxes().size() != kAxes) return std::nullopt;
  return sweepTree(&sweepAxes());
}

std::vector<SweepAxis> TKRV_FRM_GBKC1::readSweepAxes() {
  const SectionRows sections = sectionRows();
  // A letter d in the start cell makes the whole row multiples of the section size, as in 1.0d to
  // 3.0d; plain numbers are lengths.
  depthMultiple_ = optionCell(6, 1).contains(QLatin1Char('d'));
  // The message passed along is for a negative depth; the strength row below has its own.
  const SweepRange hrRow = depthRange(6, QStringLiteral("第1层岩石嵌岩深度<0"), {}, true);
  const SweepRange frkRow = rangeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  // The count from the rows' bounds, before any row is built.
  CheckCombinationLimit({sections.count() * hrRow.count() * frkRow.count()});
  const std::vector<double> hrValues = hrRow.values();

  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection);
  // The texts stay empty because a multiple becomes a length only when the section size of a
  // combination is known. An entry is still added for each value so that texts and values keep the
  // same length.
  for (double v : hrValues) {
    axes[kHr].values.push_back(v);
    axes[kHr].inputTexts << QString();
  }
  AddNumberAxis(axes[kFrk], frkRow.values(), 2, 10);
  GivenByRows(axes, kHr, kFrk);
  if (depthMultiple_) axes[kHr].unit = QStringLiteral("d");
  // Needs the section axes filled above, since multiples are resolved against their sizes.
  lengths_.build(axes, kSection, hrValues, depthMultiple_, 10);

  // One layer interpolated by rock strength; the tip factor as the user left it.
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  // Sets the form to the case a sweep computes: a single layer, automatic mode, basis by strength.
  // writeCombination() sets the same three lists.
  ui_->cbb_chezhuduanzhuquzhi->setCurrentIndex(1);
  ui_->cbb_chazhiyiju->setCurrentIndex(0);
  sweepBase_ = {};
  // evaluate() takes just the two resistances from the result, so the texts are switched off for
  // the sweep.
  sweepBase_.texts = false;
  sweepBase_.tipFactorOn = ui_->ckb_duanzhuxishu->isChecked();
  // Read here once, so that computing a combination does not depend on the widgets.
  sweepBase_.tipFactor = TypedNumber::Read(ui_->cbe_duanzhuxishu->currentText());
  // evaluate() writes into layers[0], so this one layer has to exist beforehand.
  sweepBase_.layers = {RockLayerInput{}};
  return axes;
}

// The single source of the socket length for checking, computing and writing a combination, so the
// three cannot disagree.
double TKRV_FRM_GBKC1::sweepLr(const std::uint32_t* idx) const { return lengths_.at(sweepAxes(), idx, kSection, kHr); }

// An empty text means the combination can be written into the form.
QString TKRV_FRM_GBKC1::unwritableReason(const std::uint32_t* idx) const {
  // A socket beyond a double is no length the layer grid can hold: refused as
  // the main layer refuses its first layer's socket, never computed as 0.
  return std::isfinite(sweepLr(idx)) ? QString() : QStringLiteral("第1层%1数据超出计算范围").arg(kLayerHeaders[1]);
}

bool TKRV_FRM_GBKC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  // A reference, not a copy: the section, sizes, socket and strength are overwritten on each call
  // and the rest stays as readSweepAxes() left it. Calls on the same window must therefore not
  // overlap.
  Jgjt72Input& in = sweepBase_;
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  // Kinds above 2 are computed as kind 2, matching the three entries of the form's list;
  // writeCombination() applies the same limit.
  in.section = std::min(x.kind, 2);
  // The sizes with their decimals as typed: a rectangle's sides are ordered on them.
  in.d = x.axis1 < 0 ? TypedNumber(x.size1) : v(x.axis1);
  in.c = x.axis2 < 0 ? TypedNumber(x.size2) : v(x.axis2);
  in.layers[0].lr = sweepLr(idx);
  if (!std::isfinite(in.layers[0].lr)) return false;
  in.layers[0].frk = v(kFrk);
  const Jgjt72Outcome out = ComputeJgjt72(in);
  // Returns before results is touched, so the caller must not read the array after false.
  if (out.failure) return false;
  results[kQsr] = out.result.qsr;
  results[kQpr] = out.result.qpr;
  // Stored because the result columns show the length in metres, while the axis may hold a
  // multiple of the size.
  results[kLr] = in.layers[0].lr;
  return true;
}

void TKRV_FRM_GBKC1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  // Sets the kind before the sizes are written, so the size fields already belong to the right
  // section.
  ui_->cbb_jmlx->setCurrentIndex(std::min(int(v(kKind)), 2));
  // The longer side first, as the calculation leaves them; the combination
  // that ends a sweep as the rows gave them.
  WriteSectionSizes(ui_->cbe_dd, ui_->cbe_tyzd, a, idx, kSection, !isStoppingCombination(idx));
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_chezhuduanzhuquzhi->setCurrentIndex(1);
  ui_->cbb_chazhiyiju->setCurrentIndex(0);
  // The two cells are written as the program's own, and the single reset() at the end takes the
  // place of one per cell.
  writingGrid_ = true;
  setGridCell(0, 1, lrText(sweepLr(idx)));
  setGridCell(0, 5, text(kFrk));
  writingGrid_ = false;
  reset();
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GBKC1::resultFileFrame(const QString& titleWord, const QString& time) {
  // Just the frame of the file; its lines come one by one from appendResultFileLine().
  return {Jgjt72ResultFileHeader(titleWord), Jgjt72ResultFileFooter(time)};
}

void TKRV_FRM_GBKC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  auto c = [&](int column) { return cellText(v, column); };
  // Column 0, the pile number, is left out and the row's position is passed instead. The texts
  // must stay in the field order of Jgjt72FileCells, because they are assigned by position and a
  // swap would still compile.
  AppendJgjt72ResultFileLine(out, {c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11)}, position,
                             count);
}
