/*
 * Drives the calculator window for socketed piles by formula three. On the main layer, calculate()
 * turns the fields and the rock-layer grid into a FormulaThreeInput, runs ComputeFormulaThree, and
 * keeps inputs and result for the book, while the change handlers empty whatever an edit has made
 * stale. For a sweep, readSweepAxes() checks the option rows and stores the fixed settings in
 * sweepBase_; evaluate() then computes one combination at a time, and the row functions rebuild
 * the unsaved figures. writeCombination() puts a chosen row back into the fields. Writes to the
 * grid that are not edits are bracketed by writingGrid_.
 */
#include "calc/jgj94_2008/formula_three_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "calc/common/section_panel.h"
#include "calc/common/cell_edits.h"
#include "calc/common/table_cells.h"
#include "calc/common/expand_button.h"
#include "calc/common/kept_rows.h"
#include "calc/common/pending_layer.h"
#include "calc/common/scaled_product.h"
#include "platform/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/pile_window.h"
#include "platform/guard.h"
#include "ui_formula_three_window.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

// Sweep axes, in the order of the options grid's rows 0 to 11.
// kNotation holds one value: 1 when the depth row gives multiples of a size.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kGrade, kMethod, kDeq, kArea, kNotation, kAxes };
// Results kept per row: what the calculation found. The section's sizes as
// computed, deq, Qrk, Ra, Qrkz and Rc follow from the row exactly as the
// engine forms them, so that a row stays small.
enum Result { kLambda, kZs, kZp, kQrs, kQrp, kZr, kRaz, kExceeds, kResults };
// Tells the shared section helpers which axes hold the kind and the sizes, in the order they
// expect. It has to change with the Axis enumeration.
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};

// Has to equal the number of entries in kLayerHeaders and the sum of the column roles in
// declaration(): 1 label, 4 typed and 16 output columns.
constexpr int kLayerColumns = 21;
const char16_t* const kAreaBasis[2] = {u"原始截面", u"虚拟圆形"};

const QString kNotSupportedOption = QStringLiteral("超规选项，谨慎抉择，结果仅供研究");
const QString kManualHint = QStringLiteral("提示：指定的系数需自行确定其合理性");

// Texts the calculation reads back with the lenient reader, which takes "."
// only: written so under any locale.

// The end-coefficient factor as typed, in the system's notation or with a
// point (its items); NaN when it is not a number, so that the range check
// refuses it rather than taking it as 0.
TypedNumber ReductionFactor(const QString& text) {
  // The system's notation is tried first and the plain point second, so where the system writes a
  // comma both 0,8 and the list's 0.8 are accepted. The text goes along with the number because
  // the range is judged on the typed decimal.
  if (const auto v = ReadLocaleNumber(text)) return TypedNumber::Written(*v, text);
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? TypedNumber::Written(v, text) : TypedNumber(std::numeric_limits<double>::quiet_NaN());
}

// 0 to 1, on the decimals typed: 1.0000000000000001 is refused.
bool ReductionInRange(const TypedNumber& k) { return k >= 0 && TypedAtMost(k, 1); }

int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }

// The pile a row computed: a rectangle's longer side first, as the calculation
// orders them, and what its section gives.
struct RowPile {
  double d = 0, c = 0, deq = 0, area = 0;
};
// Repeats the engine's own steps for section, deq and area, since a row does not store them. If
// the engine changes how it forms one of these, this function has to follow, or the listed sizes
// and Rc no longer belong to the stored resistances.
RowPile pileOf(const ResultRowView& v) {
  const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
  // Squares take the last branch and are treated as rectangles with equal sides.
  const PileSection section = x.kind == kSweptCircle    ? PileSection::Circle
                              : x.kind == kSweptEllipse ? PileSection::Ellipse
                                                        : PileSection::Rectangle;
  RowPile p;
  p.d = x.size1;
  p.c = x.size2;
  const SectionGeometry g = SectionOf(section, p.d, p.c);
  const bool circle = section == PileSection::Circle;
  p.deq = circle ? p.d : g.deq[std::size_t(v.value(kDeq))];
  // A circle keeps its real area whatever the area axis holds. With the virtual circle chosen, a
  // deq of 1000 mm gives π/4 · 1000² = 785398 mm².
  p.area = !circle && int(v.value(kArea)) == int(AreaRule::VirtualCircle) ? std::numbers::pi / 4 * p.deq * p.deq : g.a0;
  return p;
}
// Strength in MPa times area in mm² gives newtons, and the 1000 brings them to kN: a ψc·fc of 10
// over 785398 mm² is about 7854 kN.
double rcOf(const ResultRowView& v) {
  const PilingMethod& m = kPilingMethods[std::size_t(v.value(kMethod))];
  return ProductOver(1000, m.psiC * kConcreteDesignStrength[std::size_t(v.value(kGrade))], pileOf(v).area);
}
double qrkOf(const ResultRowView& v) { return v.result(kQrs) + v.result(kQrp); }
// Half of Qrk, for the safety factor of 2; the soil's side resistance is not counted.
double raOf(const ResultRowView& v) { return qrkOf(v) / 2; }
// Sort and filter key of the Raz column. It is rounded like the cell, which shows whole numbers,
// so that rows that look equal also compare equal.
double razShown(const ResultRowView& v) { return std::round(ModeValue(v.result(kRaz), v.mode())); }
// Built from the unrounded values, so the ratio does not move with the precision mode.
double ratioOf(const ResultRowView& v) { return raOf(v) / v.result(kRaz) * 100; }

QString depthLabel(const ResultRowView& v) {
  const QString& number = v.inputText(kHr);
  if (v.value(kNotation) == 0) return number;
  // Multiples refer to the shorter side of a rectangle or square and to d for the other kinds: a
  // swept 2.0 reads 2.0b or 2.0d. The comparison relies on the square following the rectangle in
  // the order of kinds.
  return number + (kindOf(v) >= kSweptRectangle ? QLatin1Char('b') : QLatin1Char('d'));
}

// The 28 cells of a result row.
QString cellText(const ResultRowView& v, int column) {
  // The column numbers are a contract: keys, sort columns and filters in declaration() refer to
  // them, and FormulaThreeResultFileLine picks the cells of a saved line by the same index.
  const int kind = kindOf(v);
  switch (column) {
    case 0: return v.pileNumber();
    case 1: return QString::fromUtf16(kSweptKindNames[kind]);
    case 2: return WithPointSeparator(ShortestNumberText(pileOf(v).d));
    case 3: return kind == kSweptCircle ? QStringLiteral("-") : WithPointSeparator(ShortestNumberText(pileOf(v).c));
    case 4: return FormatByMode(raOf(v), v.mode(), 7);
    case 5: return FormatFixed(ModeValue(v.result(kRaz), v.mode()), 10, 0);
    case 6: return depthLabel(v);
    case 7: return v.inputText(kFrk);
    case 8: return QString::fromUtf16(kPilingMethods[int(v.value(kMethod))].shortName);
    case 9: return kind == kSweptCircle ? QStringLiteral("-") : QString::fromUtf16(kDeqMethodShortNames[int(v.value(kDeq))]);
    case 10: return FormatFixed(pileOf(v).deq, 7, 0);
    // A circle's hr/deq is the multiple swept, listed as written.
    case 11:
      return DepthRatioText(v.inputText(kHr), v.value(kHr), v.result(kLambda),
                            kind == kSweptCircle && v.value(kNotation) == 1);
    case 12: return QString::fromUtf16(kAreaBasis[kind == kSweptCircle ? 0 : int(v.value(kArea))]);
    case 13: return FormatFixed(v.result(kZs), 10, 4);
    case 14: return FormatFixed(v.result(kQrs), 10, 0);
    // Shares from the computed values, never from rounded texts.
    case 15: return FormatFixed(v.result(kQrs) / qrkOf(v) * 100, 10, 0) + QLatin1Char('%');
    case 16: return FormatFixed(v.result(kZp), 10, 4);
    case 17: return FormatFixed(v.result(kQrp), 10, 0);
    case 18: return FormatFixed(100 - v.result(kQrs) / qrkOf(v) * 100, 10, 0) + QLatin1Char('%');
    // The complement of the unrounded side share, as Qrk has no third part.
    case 19: return FormatFixed(qrkOf(v), 10, 0);
    case 20: return FormatFixed(v.result(kZr), 7, 4);
    // Qrkz is twice Raz, for the same safety factor of 2, so it need not be stored.
    case 21: return FormatFixed(2 * v.result(kRaz), 10, 0);
    case 22: return FormatFixed(ratioOf(v), 10, 0) + QLatin1Char('%');
    case 23: return QString::fromUtf16(kConcreteGrades[int(v.value(kGrade))]);
    case 24: return FormatFixed(kPilingMethods[int(v.value(kMethod))].psiC, 10, 2);
    case 25: return FormatByMode(rcOf(v), v.mode(), 7);
    case 26: return RockHardnessClass(TypedNumber::Read(v.inputText(kFrk)));
    case 27: return v.result(kExceeds) != 0 ? QStringLiteral("超规") : QStringLiteral("合规");
  }
  return {};
}

// Starts from the shared pile declaration and replaces what differs. The order of the option rows
// and of the columns carries meaning, because the rest of the class addresses both by number.
CalculatorDeclaration declaration() {
  // The code's caption, titles and file names; rows and columns of its own.
  CalculatorDeclaration d = PileDeclaration();
  d.inputRows = SectionInputRows();
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_duanzhuzhejian", "端阻折减系数有错"}};
  // Only the four number columns are typed into; the label and the 16 outputs are written by the
  // program.
  d.layerTables = {{"StringGrid_GBZJ3", Roles({{LayerTable::Label, 1}, {LayerTable::Number, 4}, {LayerTable::Output, 16}})}};
  d.trialAllRowsLast = true;
  d.columns.clear();
  d.detailColumns.clear();
  // The section rows come first, as rows 0 to 5, so the depth is row 6 and the area rule row 11,
  // which are the numbers readSweepAxes() uses. The blank row is 12 and the two filter rows are 13
  // and 14; inserting a row shifts all of these.
  d.options = SectionOptionRows() + QList<OptionRow>{
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "2.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
      {OptionRow::Sweep, "成桩工艺", "1", "2", "1", "干作业成孔(清底干净)1/泥浆护壁2/泥浆护壁后注浆3"},
      {OptionRow::Sweep, "等效直径算法", "1", "2", "1",
       "面积相等1/周长相等2/imax3/imin4/截面长边5/截面短边6/最大包络7/最小包络8"},
      {OptionRow::Sweep, "截面面积周长", "1", "2", "1", "按基桩原截面1/按等效桩径确定的虚拟圆截面2"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra、Raz(kN)", "12000", "13000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
  };
  const QStringList headers = {"桩编号",   "截面类型", "d|a(mm)", "c|b(mm)", "Ra(kN)",   "Raz(kN)",  "hr(mm)",
                               "frk(MPa)", "成桩工艺", "等效算法", "deq(mm)", "hr/deq",   "截面取值", "ζs",
                               "Qrs(kN)",  "侧阻占比", "ζp",       "Qrp(kN)", "端阻占比", "Qrk(kN)",  "ζr",
                               "Qrkz(kN)", "Ra/Raz",   "混凝土",   "ψc",      "Rc(kN)",   "坚硬程度", "合规判定"};
  for (int c = 0; c < headers.size(); ++c) {
    // Eight columns stay in view when the grid is folded: 0 to 5, the ratio and Rc. The other 20
    // go to detailColumns.
    const bool folded = c <= 5 || c == 22 || c == 25;
    const int width = c == 2 || c == 5 || c == 22 ? 80 : 70;
    d.columns.append({headers[c], width, folded, true, [c](const ResultRowView& v) { return cellText(v, c); }});
    if (width != 70) d.columns.last().filteredWidth = width;
    if (!folded) d.detailColumns << c;
  }
  // Sorting works on these numbers, not on the cell texts, where 1200 would come before 800. The
  // keys of Ra and Rc carry the rounding of the current mode.
  d.columns[2].key = [](const ResultRowView& v) { return pileOf(v).d; };
  d.columns[4].key = [](const ResultRowView& v) { return ModeValue(raOf(v), v.mode()); };
  d.columns[5].key = razShown;
  d.columns[22].key = [](const ResultRowView& v) { return std::round(ratioOf(v)); };
  d.columns[25].key = [](const ResultRowView& v) { return ModeValue(rcOf(v), v.mode()); };
  d.sortColumns = {{2, "d|a(mm)", "d升序排列完成", "d降序排列完成"},
                   {4, "Ra(kN)", "Ra升序排列完成", "Ra降序排列完成"},
                   {5, "Raz(kN)", "Raz升序排列完成", "Raz降序排列完成"},
                   {22, "Ra/Raz", "Ra/Raz升序排列完成", "Ra/Raz降序排列完成"},
                   {25, "Rc(kN)", "Rc升序排列完成", "Rc降序排列完成"}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Raz、Ra/Raz、Rc排序");
  // Condition one bounds Ra and Raz together; the sweep writes the bounds of
  // each entry in turn, so Ra's, listed last for row 13, stay in the grid.
  d.filters = {{13, 5}, {13, 4}, {14, 25}};
  ShowsByMode(d.columns[4], raOf);
  ShowsByMode(d.columns[25], rcOf);
  // The text made here has to match case 5 of cellText(): the mode's rounding first, then no
  // decimals.
  d.columns[5].rawKey = [](const ResultRowView& v) { return v.result(kRaz); };
  d.columns[5].rawText = [](double raz, PrecisionMode mode) { return FormatFixed(ModeValue(raz, mode), 10, 0); };
  d.resultGridNoteWidth = 70;
  d.filteredGridNoteWidth = 70;
  d.optionColumnWidths = {160, 54, 54, 54, 550};
  // The rectangles below are laid out on this size. The result boxes, for example, start at 8 and
  // are 354 wide, which leaves 8 free on the right of 370.
  d.designSize = QSize(370, 920);
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 354, 760)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 354, 760)},
      {"cbt_Exit", QRect(50, 842, 100, 33)},            {"cbt_Save", QRect(220, 842, 100, 33)},
      {"tcb_meoFontSize", QRect(50, 882, 270, 30)},     {"cbt_sanchu", QRect(340, 842, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 72, 354, 380)}, {"Grid2_Youhuajieguo", QRect(8, 458, 354, 340)},
      {"Grid3_Youhuasaixuan", QRect(8, 458, 354, 340)}, {"lb_huzhu", QRect(8, 804, 280, 22)},
      {"cbt_zhangkai", QRect(296, 804, 66, 22)},       {"cbt_YHcompute", QRect(8, 840, 84, 33)},
      {"cbt_YHsaixuan", QRect(98, 840, 84, 33)},       {"cbt_YHsave", QRect(188, 840, 84, 33)},
      {"cbt_YHfanhui", QRect(278, 840, 84, 33)},       {"lb_YHxingxi", QRect(8, 880, 354, 33)},
      {"pb_YH_jingdu", QRect(20, 895, 330, 10)},
  };
  return d;
}

// These texts are also used in messages: calculate() reads them back from the grid's header to
// name a faulty cell, and unwritableReason() takes the second one.
const QStringList kLayerHeaders = {
    "岩层",          "嵌岩 lr(m)",     "岩石强度frk (MPa)", "人工指定 ζs",     "人工指定 ζp",
    "hr(m)[插值用]", "深径比[插值用]", "frk(MPa)[插值用]",  "插值侧阻 ζs",     "插值端阻 ζp",
    "计算侧阻 ζs",   "计算端阻 ζp",    "侧阻计算用 lr",     "承载力计算用 frk", "总阻力 Qrk(kN)",
    "端阻力 Qrp(kN)", "      ∑Qrsi(kN)", "侧阻力 Qrsi(kN)",  "     Qrsi/Qrk",    "侧阻占比图例",
    "       备        注"};

// The rock-layer grid's column widths at design.
int layerColumnWidth(int column) {
  // Also the base width that writeWorkingColumns() hands to FitColumnToTexts, so it serves beyond
  // the first layout.
  const int first[5] = {35, 70, 130, 90, 90};
  if (column < 5) return first[column];
  if (column == 7 || column == 13) return 120;
  if (column >= 14 && column <= 17) return 110;
  if (column == 20) return 150;
  return 100;
}

}  // namespace

TKRV_FRM_GBZJ3::TKRV_FRM_GBZJ3(QWidget* parent)
    : TKRV_FRM_GBZJ3(std::make_unique<Ui::FormulaThreeMainLayer>(), korvane::PendingLayer(), parent) {}

// The base class needs widgets that already exist, so setupUi() runs inside the argument for the
// declaration, before the base is constructed. The member ui_ is initialised after the base, which
// is why the pointer can still be used in the lambda and is moved only then.
TKRV_FRM_GBZJ3::TKRV_FRM_GBZJ3(std::unique_ptr<Ui::FormulaThreeMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  // No list item is selected and the text is a plain 0, the unused second size of a circle. The
  // handlers are connected further down, so this does not count as an edit.
  ui_->cbe_tyzd->setCurrentIndex(-1);
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));

  QTableWidget* g = ui_->StringGrid_GBZJ3;
  g->setColumnCount(kLayerColumns);
  g->setRowCount(1);
  g->setHorizontalHeaderLabels(kLayerHeaders);
  g->verticalHeader()->hide();
  // Every cell centred, the ones typed into rows a count adds as the program's own.
  auto* centred = new QTableWidgetItem;
  centred->setTextAlignment(Qt::AlignCenter);
  g->setItemPrototype(centred);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Starts folded, with the layer number, length and strength in view.
  for (int c = 0; c < kLayerColumns; ++c) {
    g->setColumnWidth(c, layerColumnWidth(c));
    g->setColumnHidden(c, c > 2);
  }
  // The coefficients show 4 decimals; their cells keep the whole text the run reads back.
  for (int c = 8; c <= 11; ++c) g->setItemDelegateForColumn(c, new DecimalsDelegate(4, g));
  // Typing is off until a cell is selected; StringGrid_GBZJ3SelectCell then switches it by column.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QString first[] = {"1", "1.00", "25.00", "0.0100", "0.5000"};
  writingGrid_ = true;
  for (int c = 0; c < 5; ++c) setGridCell(0, c, first[c]);
  writingGrid_ = false;

  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(4);
  panel.secondRefill = Refill::Quiet;  // the item list belongs to the section: not an edit of the value
  // A change of section or size affects everything shown, deq and Rc included, so both are emptied
  // along with the resistances.
  panel.reset = [this] { clearResults(true, true); };
  section_ = SectionPanel(panel, fieldChecker());
  // Connected after the starting values are in place, so that filling the fields does not run the
  // handlers.
  on(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_jmlxChange);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GBZJ3::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_GBZJ3::cbe_tyzdChange);
  on(ui_->cbb_deqcheck, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_deqcheckChange);
  on(ui_->cbb_JmApU, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_JmApUChange);
  on(ui_->cbb_hnt, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_hntChange);
  on(ui_->cbb_czgy, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_czgyChange);
  on(ui_->cbb_yanchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_yanchengshuChange);
  on(ui_->cbb_chezhuxishu, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_chezhuxishuChange);
  on(ui_->cbb_qiangduzhi, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_qiangduzhiChange);
  on(ui_->cbb_qiangduquzhi_czljs, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_qiangduquzhi_czljsChange);
  on(ui_->cbb_qianyanshengdu, &QComboBox::currentIndexChanged, &TKRV_FRM_GBZJ3::cbb_qianyanshengduChange);
  on(ui_->cbb_qianyanshengdu_czljs, &QComboBox::currentIndexChanged,
     &TKRV_FRM_GBZJ3::cbb_qianyanshengdu_czljsChange);
  on(ui_->ckb_chaoguifan, &QCheckBox::toggled, &TKRV_FRM_GBZJ3::ckb_chaoguifanChange);
  on(ui_->ckb_duanzhuzhejian, &QCheckBox::toggled, &TKRV_FRM_GBZJ3::ckb_duanzhuzhejianChange);
  on(ui_->cbe_duanzhuzhejian, &QComboBox::currentTextChanged, &TKRV_FRM_GBZJ3::cbe_duanzhuzhejianChange);
  on(ui_->cbt_kuozhanbiaoge, &QPushButton::clicked, &TKRV_FRM_GBZJ3::cbt_kuozhanbiaogeClick);
  connect(g, &QTableWidget::currentCellChanged, this,
          platform::guard([this](int, int column, int, int) { StringGrid_GBZJ3SelectCell(column); }));
  // The table sends itemChanged for the program's own writes as well. Without the flag, writing
  // the outputs would count as an edit and empty the results just computed.
  connect(g, &QTableWidget::itemChanged, this, platform::guard([this] {
            if (!writingGrid_) StringGrid_GBZJ3EditingDone();
          }));
  on(CellEdits::Of(g), &CellEdits::typed, &TKRV_FRM_GBZJ3::StringGrid_GBZJ3EditingDone);

  for (QLineEdit* e : {ui_->edt_ddeq, ui_->edt_ra, ui_->edt_percent, ui_->edt_Quk, ui_->edt_kersair}) {
    setTextColour(e, colours::kRed);
  }
  setTextColour(ui_->edt_RaZW, colours::kBlue);
  setTextColour(ui_->lb_RaZW, colours::kBlue);
  setTextColour(ui_->edt_Rc, colours::kGreen);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->ckb_chaoguifan, ui_->ckb_duanzhuzhejian, ui_->cbe_duanzhuzhejian}) {
    setTextColour(w, colours::kRed);
  }
  // "超规" rows read red in both grids, from the verdict the calculation reached.
  auto red = [](const ResultRowView& v) { return v.result(kExceeds) != 0 ? colours::kRed : QColor(); };
  resultModel()->setRowColour(red);
  filteredModel()->setRowColour(red);
  keepWithRows(depthMultiple_, lengths_, sweepBase_);
  finishSetup();
}

TKRV_FRM_GBZJ3::~TKRV_FRM_GBZJ3() = default;

// ---- rock-layer grid ----

void TKRV_FRM_GBZJ3::setGridCell(int row, int column, const QString& text) {
  CellItem(ui_->StringGrid_GBZJ3, row, column)->setText(text);
}

QString TKRV_FRM_GBZJ3::gridCell(int row, int column) const {
  return CellText(ui_->StringGrid_GBZJ3, row, column);
}

void TKRV_FRM_GBZJ3::bumpGrid() { ui_->StringGrid_GBZJ3->viewport()->update(); }

// Applies to the whole grid, the first three columns included, so a caller that hides has to bring
// those back itself. Values other than 0 and 1 are ignored.
void TKRV_FRM_GBZJ3::SetLayerColumnsVisible(int show) {
  if (show != 0 && show != 1) return;
  for (int c = 0; c < kLayerColumns; ++c) ui_->StringGrid_GBZJ3->setColumnHidden(c, show == 0);
}

void TKRV_FRM_GBZJ3::StringGrid_GBZJ3SelectCell(int column) {
  // Edit triggers belong to the whole table, not to a cell, so they are set anew with every move
  // to another column.
  ui_->StringGrid_GBZJ3->setEditTriggers(layerCellTakesText(QStringLiteral("StringGrid_GBZJ3"), column)
                                             ? QAbstractItemView::AllEditTriggers
                                             : QAbstractItemView::NoEditTriggers);
}

// The layers influence neither deq nor Rc, so these two stay.
void TKRV_FRM_GBZJ3::StringGrid_GBZJ3EditingDone() { clearResults(false, false); }

void TKRV_FRM_GBZJ3::cbt_kuozhanbiaogeClick() {
  QTableWidget* g = ui_->StringGrid_GBZJ3;
  const int mode = ui_->cbb_chezhuxishu->currentIndex();
  // An empty answer matches neither branch below, and the columns stay as they are.
  const std::optional<bool> expand = ToggleExpandButton(ui_->cbt_kuozhanbiaoge);
  if (expand == true) {
    SetLayerColumnsVisible(1);
    // The given coefficients are hidden in automatic mode, the interpolated columns when the
    // coefficients are given. The larger and smaller modes need both groups, so they show every
    // column.
    for (int c = 3; c <= 4; ++c) g->setColumnHidden(c, mode == 1);
    for (int c = 5; c <= 9; ++c) g->setColumnHidden(c, mode == 0);
  } else if (expand == false) {
    SetLayerColumnsVisible(0);
    // Folding hid everything, so the three basic columns are reopened, and the given coefficients
    // too unless the mode is automatic: they are inputs and have to stay within reach.
    for (int c = 0; c <= 2; ++c) g->setColumnHidden(c, false);
    for (int c = 3; c <= 4; ++c) g->setColumnHidden(c, mode == 1);
  }
  bumpGrid();
}

// ---- change handlers ----

// Every handler brings the compute button back and empties Qrk, Ra, the share
// and (unless told) Raz; deq and Rc only where asked.
void TKRV_FRM_GBZJ3::clearResults(bool ddeq, bool rc, bool raz) {
  inputChangeReset({ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent});
  if (raz) ui_->edt_RaZW->clear();
  if (ddeq) ui_->edt_ddeq->clear();
  if (rc) ui_->edt_Rc->clear();
}

void TKRV_FRM_GBZJ3::cbb_jmlxChange() {
  const int kind = ui_->cbb_jmlx->currentIndex();
  // Lets the section panel adapt the size fields to the new kind before the colours and messages
  // are set here.
  section_.applyKind();
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  const bool circle = kind == 0;
  ui_->cbb_deqcheck->setEnabled(!circle);
  ui_->cbb_JmApU->setEnabled(!circle);
  if (circle) {
    // The area rule goes back to the original section for a circle. Its handler is kept quiet
    // because this method sets the message and the colours itself and empties the results at the
    // end.
    const QSignalBlocker quiet(ui_->cbb_JmApU);
    ui_->cbb_JmApU->setCurrentIndex(0);
  }
  const QColor c = circle ? colours::kBlack : colours::kRed;
  setTextColour(ui_->lb_deqcheck, c);
  setTextColour(ui_->lb_jmApU, c);
  setTextColour(ui_->lb_jmlx, c);
  if (circle) {
    showMessage(QString(), colours::kBlack);
  } else {
    showMessage(kind == 1 ? QStringLiteral("规范不支持椭圆桩，结果仅供研究") : QStringLiteral("规范不支持矩形桩，结果仅供研究"),
                colours::kRed);
  }
  clearResults(true, true);
}

void TKRV_FRM_GBZJ3::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_GBZJ3::cbe_tyzdChange() { section_.secondChanged(); }

void TKRV_FRM_GBZJ3::cbb_deqcheckChange() {
  // The warning follows the section, not the method chosen.
  if (ui_->cbb_jmlx->currentIndex() == 0) {
    showMessage(QString(), colours::kBlack);
    setTextColour(ui_->lb_deqcheck, colours::kBlack);
  } else {
    showMessage(kNotSupportedOption, colours::kRed);
    setTextColour(ui_->lb_deqcheck, colours::kRed);
  }
  clearResults(true, false);
}

void TKRV_FRM_GBZJ3::cbb_JmApUChange() {
  if (ui_->cbb_JmApU->currentIndex() == 1) {
    showMessage(kNotSupportedOption, colours::kRed);
    setTextColour(ui_->lb_jmApU, colours::kRed);
  } else {
    showMessage(QString(), colours::kBlack);
    setTextColour(ui_->lb_jmApU, colours::kBlack);
  }
  clearResults(true, false);
}

void TKRV_FRM_GBZJ3::cbb_hntChange() {
  // The concrete grade enters Rc alone, so the resistances of the rock socket remain valid and
  // stay on screen.
  inputChangeReset({ui_->edt_Rc});
}

// The piling method affects the coefficients as well as ψc, so Rc is emptied with the resistances;
// deq depends on the section only.
void TKRV_FRM_GBZJ3::cbb_czgyChange() { clearResults(false, true); }

void TKRV_FRM_GBZJ3::cbb_yanchengshuChange() {
  const int n = ui_->cbb_yanchengshu->currentIndex() + 1;
  QTableWidget* g = ui_->StringGrid_GBZJ3;
  writingGrid_ = true;
  // A layer left out keeps what was typed in it, for when it counts again.
  SetCountedRows(g, n);
  // Rows that come into the count may have no number yet, so all counted rows are numbered again
  // from 1.
  for (int r = 0; r < n; ++r) setGridCell(r, 0, QString::number(r + 1));
  writingGrid_ = false;
  emptyLayerOutputs();
  bumpGrid();
  clearResults(false, false);
  const bool several = n > 1;
  if (several) {
    showMessage(QStringLiteral("提示：规范不支持多层基岩嵌岩桩计算，计算结果仅供研究"), colours::kFuchsia);
  } else {
    setTextColour(ui_->lb_shuoming, colours::kBlack);
    clearMessage();
  }
  setTextColour(ui_->lb_yanchengshu, several ? colours::kRed : colours::kBlack);
  for (QWidget* w : {static_cast<QWidget*>(ui_->cbb_qiangduzhi), static_cast<QWidget*>(ui_->cbb_qiangduquzhi_czljs),
                     static_cast<QWidget*>(ui_->cbb_qianyanshengdu),
                     static_cast<QWidget*>(ui_->cbb_qianyanshengdu_czljs)}) {
    w->setEnabled(several);
  }
}

void TKRV_FRM_GBZJ3::cbb_chezhuxishuChange() {
  QTableWidget* g = ui_->StringGrid_GBZJ3;
  const int mode = ui_->cbb_chezhuxishu->currentIndex();
  const bool manual = mode == 0;
  for (int c = 3; c <= 4; ++c) g->setColumnHidden(c, mode == 1);
  // The button names what it will do next, so the word for folding means that the grid is now
  // expanded and the interpolated columns are in view.
  if (manual && ui_->cbt_kuozhanbiaoge->text() == QStringLiteral("折叠")) {
    for (int c = 5; c <= 9; ++c) g->setColumnHidden(c, true);
  }
  // Nothing is interpolated from given coefficients, so the option beyond the limit has no
  // meaning. Clearing it runs ckb_chaoguifanChange, which drops the end reduction and blanks the
  // message; this therefore has to come before the hint is shown below.
  if (manual) ui_->ckb_chaoguifan->setChecked(false);
  for (QWidget* w : {static_cast<QWidget*>(ui_->cbb_qiangduzhi), static_cast<QWidget*>(ui_->cbb_qianyanshengdu),
                     static_cast<QWidget*>(ui_->cbb_qianyanshengdu_czljs), static_cast<QWidget*>(ui_->ckb_chaoguifan)}) {
    w->setEnabled(!manual);
  }
  if (mode == 1) {
    setTextColour(ui_->lb_chezhuxishu, colours::kBlack);
    showMessage(QString(), colours::kBlack);
  } else {
    setTextColour(ui_->lb_chezhuxishu, colours::kFuchsia);
    showMessage(kManualHint, colours::kFuchsia);
  }
  bumpGrid();
  clearResults(false, false);
}

void TKRV_FRM_GBZJ3::cbb_qiangduzhiChange() {
  // The rule has no effect on a single layer, so the warning appears only from two layers on.
  if (ui_->StringGrid_GBZJ3->rowCount() > 1) {
    showMessage(QStringLiteral("提示：规范未明确支持多层不同强度基岩嵌岩桩深径比计算，计算结果仅供研究"), colours::kFuchsia);
  }
  clearResults(false, false);
}

void TKRV_FRM_GBZJ3::cbb_qiangduquzhi_czljsChange() {
  if (ui_->StringGrid_GBZJ3->rowCount() > 1) {
    showMessage(QStringLiteral("提示：规范未明确支持多层不同强度基岩嵌岩桩阻力计算，计算结果仅供研究"), colours::kFuchsia);
  }
  clearResults(false, false);
}

void TKRV_FRM_GBZJ3::cbb_qianyanshengduChange() { clearResults(false, false); }

void TKRV_FRM_GBZJ3::cbb_qianyanshengdu_czljsChange() { clearResults(false, false); }

void TKRV_FRM_GBZJ3::ckb_chaoguifanChange() {
  if (ui_->ckb_chaoguifan->isChecked()) {
    ui_->ckb_duanzhuzhejian->setEnabled(true);
    // The factor can be typed only while both boxes are ticked.
    ui_->cbe_duanzhuzhejian->setEnabled(ui_->ckb_duanzhuzhejian->isChecked());
    showMessage(kNotSupportedOption, colours::kRed);
  } else {
    // Unticked before it is disabled, so a reduction cannot stay switched on, out of the user's
    // reach, when the option it depends on is gone.
    ui_->ckb_duanzhuzhejian->setChecked(false);
    ui_->ckb_duanzhuzhejian->setEnabled(false);
    ui_->cbe_duanzhuzhejian->setEnabled(false);
    showMessage(QString(), colours::kBlack);
  }
  clearResults(false, false);
}

void TKRV_FRM_GBZJ3::ckb_duanzhuzhejianChange() {
  ui_->cbe_duanzhuzhejian->setEnabled(ui_->ckb_duanzhuzhejian->isChecked());
  clearResults(false, false);
}

void TKRV_FRM_GBZJ3::cbe_duanzhuzhejianChange() {
  // A text that is not a number is refused like a factor out of range: this
  // runs at every keystroke, where an error dialog would interrupt typing.
  const TypedNumber k = ReductionFactor(ui_->cbe_duanzhuzhejian->currentText());
  setTextColour(ui_->cbe_duanzhuzhejian, colours::kRed);
  if (!ReductionInRange(k)) {
    showMessage(QStringLiteral("端阻折减系数有错"), colours::kRed);
    // Leaves the handler without a dialog and before the results are emptied.
    throw SilentAbort();
  }
  showMessage(kNotSupportedOption, colours::kRed);
  // Raz stays: the factor acts on the end coefficient, while the check value comes from the
  // combined coefficient.
  clearResults(false, false, false);
}

// ---- calculation ----

void TKRV_FRM_GBZJ3::calculate() {
  // The order of the checks is deliberate: the reduction factor, then the layer texts, then the
  // section and the layers inside the engine. The working columns are not emptied before the
  // section has passed, and the data for the book are replaced only at the very end, so a refusal
  // leaves the last good book entry intact.
  QTableWidget* g = ui_->StringGrid_GBZJ3;
  FormulaThreeInput in;
  // An empty selection, index -1, becomes the circle. The other lists fall back to their first
  // item in the same way through max(0, …).
  in.section = PileSection(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.c = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.deqMethod = DeqMethod(std::max(0, ui_->cbb_deqcheck->currentIndex()));
  in.areaRule = AreaRule(std::max(0, ui_->cbb_JmApU->currentIndex()));
  in.grade = std::max(0, ui_->cbb_hnt->currentIndex());
  in.method = std::max(0, ui_->cbb_czgy->currentIndex());
  in.mode = CoefficientMode(std::max(0, ui_->cbb_chezhuxishu->currentIndex()));
  in.coefficientStrength = StrengthRule(std::max(0, ui_->cbb_qiangduzhi->currentIndex()));
  in.resistanceStrength = StrengthRule(std::max(0, ui_->cbb_qiangduquzhi_czljs->currentIndex()));
  in.depthRule = DepthRule(std::max(0, ui_->cbb_qianyanshengdu->currentIndex()));
  in.origin = LengthOrigin(std::max(0, ui_->cbb_qianyanshengdu_czljs->currentIndex()));
  in.beyondLimit = ui_->ckb_chaoguifan->isChecked();
  in.reduceEnd = ui_->ckb_duanzhuzhejian->isChecked();
  const TypedNumber reduction = ReductionFactor(ui_->cbe_duanzhuzhejian->currentText());
  in.reduction = reduction;
  // Refused before the layers are read, so that no layer is blamed for it.
  if (in.beyondLimit && in.reduceEnd && !ReductionInRange(reduction)) {
    failField(ui_->cbe_duanzhuzhejian, QStringLiteral("端阻折减系数有错"));
  }

  const int n = g->rowCount();
  // A length, strength or given coefficient that is no number is named, never read as 0.
  const QList<int> usedColumns = in.mode == CoefficientMode::Automatic ? QList<int>{1, 2} : QList<int>{1, 2, 3, 4};
  QList<LayerCell> used;
  for (int i = 0; i < n; ++i) {
    // The cell travels with its row and its column heading, so that a refusal can say which layer
    // and which quantity is meant.
    for (int c : usedColumns) used << LayerCell{i, g->model()->headerData(c, Qt::Horizontal).toString(), gridCell(i, c)};
  }
  requireLayerNumbers(used, true);
  QStringList lrTexts, frkTexts;
  for (int i = 0; i < n; ++i) {
    // The zero is written into the grid before it is read, so the working column, the book and the
    // calculation all see the same 0.00. The flag keeps this from counting as an edit.
    if (gridCell(i, 1).trimmed().isEmpty()) {
      writingGrid_ = true;
      setGridCell(i, 1, QStringLiteral("0.00"));
      writingGrid_ = false;
    }
    // The typed texts are kept beside the numbers because the working columns repeat them
    // literally: 1.00 stays 1.00 and does not turn into 1.
    lrTexts << gridCell(i, 1);
    frkTexts << gridCell(i, 2);
    in.layers.push_back({TypedNumber::Read(gridCell(i, 1)), TypedNumber::Read(gridCell(i, 2)),
                         TypedNumber::Read(gridCell(i, 3)), TypedNumber::Read(gridCell(i, 4))});
  }

  const FormulaThreeOutcome out = ComputeFormulaThree(in);
  // Has to come before the next test, which takes any field other than the first dimension for the
  // second and would blame that size for a figure out of range.
  if (out.failure && out.failure->field == FormulaThreeFailure::NotFinite) failNonFinite();
  if (out.failure && out.failure->field != FormulaThreeFailure::None) {
    // The second size is at fault, so the first one loses any red left from an earlier refusal.
    if (out.failure->field == FormulaThreeFailure::SecondDimension) setTextColour(ui_->cbe_dd, colours::kBlack);
    failField(out.failure->field == FormulaThreeFailure::FirstDimension ? static_cast<QWidget*>(ui_->cbe_dd)
                                                                        : static_cast<QWidget*>(ui_->cbe_tyzd),
              out.failure->message);
  }
  // The section passed its checks.
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  clearMessage();
  nonCircularFlag_ = in.section == PileSection::Circle ? 0 : 1;
  // Which side is the longer, on the decimals typed; sides of one decimal keep their texts.
  if (in.section == PileSection::Rectangle && TypedOrder(in.c, in.d) > 0) {
    // The engine orders the sides itself; here the fields follow, so that the screen and the texts
    // read further down for the book match the result. Sides typed as 800 and 1200 end up as 1200
    // and 800.
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  writingGrid_ = true;
  for (int i = 0; i < n; ++i) {
    // All outputs go first, so that rows a refused check does not reach show nothing from an
    // earlier run. The share's bar is a widget on top of the cell and does not vanish with its
    // text, so it is removed separately.
    for (int c = 5; c < kLayerColumns; ++c) setGridCell(i, c, QString());
    g->removeCellWidget(i, 19);
  }
  writingGrid_ = false;
  if (out.failure) {
    // Layer checks name the layer and colour no field; a sweep they end still
    // says so on its own screen. What rests on the layers goes with them; the
    // layers computed before the check stay shown.
    writeWorkingColumns(in, out.partial, lrTexts, frkTexts);
    for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent, ui_->edt_kersair, ui_->edt_RaZW}) e->clear();
    // During a sweep the refusal goes through failField, with no field to colour; on the main
    // layer the lines below show it as a plain message.
    if (optimisationMode() == 1) failField(nullptr, out.failure->message);
    showMessage(out.failure->message, colours::kRed);
    throw SilentAbort();
  }
  const FormulaThreeResult& r = *out.result;
  writeWorkingColumns(in, r, lrTexts, frkTexts);

  // Verdict colours.
  if (r.verdictRule == 1) {
    // The first row of the decision table paints deq and Raz red too. For the other rows these two
    // have fixed colours, and the verdict's colour goes to Qrk, Ra and the share.
    for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ddeq, ui_->edt_ra, ui_->edt_percent, ui_->edt_RaZW}) {
      setTextColour(e, colours::kRed);
    }
  } else {
    setTextColour(ui_->edt_ddeq, colours::kGreen);
    setTextColour(ui_->edt_RaZW, colours::kBlue);
    const QColor c = r.colour == VerdictColour::Green     ? colours::kGreen
                     : r.colour == VerdictColour::Fuchsia ? colours::kFuchsia
                                                          : colours::kRed;
    for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, c);
  }

  const PrecisionMode mode = precisionMode();
  ui_->edt_ddeq->setText(FormatFixed(r.deq, 7, 0));
  ui_->edt_kersair->setText(FormatFixed(r.zetaRz, 7, 4));
  ui_->edt_Quk->setText(FormatByMode(r.qrk, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_Rc->setText(FormatByMode(r.rc, mode, 7));
  ui_->edt_RaZW->setText(FormatByMode(r.raz, mode, 7));
  // The share is cut to a whole number in the tens and hundreds modes.
  // (a hair above, so that binary noise never drops a whole 75 to 74).
  const double p = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds ? std::trunc(r.p + 1e-9) : r.p;
  // With a share of 74.6 the tens mode shows 74%, not 75%. The other modes leave it to FormatFixed
  // with their own number of decimals.
  ui_->edt_percent->setText(FormatFixed(p, 7, ModeDecimals(mode)) + QLatin1Char('%'));

  // A snapshot for bookEntry(), so that later typing does not alter what the book prints. It has
  // to be taken after the sides are exchanged and the edits filled, because the sizes, deq and Raz
  // are read back from those widgets.
  FormulaThreeBookInputs& b = lastInputs_;
  b = {};
  b.section = in.section;
  b.dText = ui_->cbe_dd->currentText();
  b.cText = ui_->cbe_tyzd->currentText();
  b.deqMethod = int(in.deqMethod);
  b.areaRule = int(in.areaRule);
  b.grade = in.grade;
  b.method = in.method;
  b.mode = in.mode;
  b.coefficientStrength = int(in.coefficientStrength);
  b.resistanceStrength = int(in.resistanceStrength);
  b.depthRule = int(in.depthRule);
  b.origin = int(in.origin);
  b.beyondLimit = in.beyondLimit;
  b.reduceEnd = in.reduceEnd;
  b.reductionText = ui_->cbe_duanzhuzhejian->currentText();
  b.ddeqText = ui_->edt_ddeq->text();
  b.razText = ui_->edt_RaZW->text();
  for (int i = 0; i < n; ++i) {
    b.layers.push_back({gridCell(i, 0), gridCell(i, 1), gridCell(i, 2), gridCell(i, 3), gridCell(i, 4)});
  }
  lastResult_ = r;
}

void TKRV_FRM_GBZJ3::writeWorkingColumns(const FormulaThreeInput& in, const FormulaThreeResult& r,
                                         const QStringList& lrTexts, const QStringList& frkTexts) {
  QTableWidget* g = ui_->StringGrid_GBZJ3;
  // Taken from the result, not from the grid: a refused calculation may come with fewer layers,
  // and the loop then writes only those.
  const int n = int(r.layers.size());
  auto num = [](double v) { return ShortestNumberText(v); };
  // The rules that name one layer copy its strength as typed.
  auto strengthText = [&](StrengthRule rule, int i, double value) {
    // Copying keeps 25.00 as 25.00 where the number alone would read 25. The computed rules, such
    // as the mean or the minimum, have no typed text and show the shortest form of the value.
    switch (rule) {
      case StrengthRule::Bottom: return frkTexts[n - 1];
      case StrengthRule::Top: return frkTexts[0];
      case StrengthRule::Own: return frkTexts[i];
      default: return num(value);
    }
  };
  const FormulaThreeReach& reach = r.reach;
  // A rule that names one layer gives a layer its strength as soon as the
  // layer passed; the others need every layer's.
  const bool namesOneLayer = in.coefficientStrength == StrengthRule::Bottom ||
                             in.coefficientStrength == StrengthRule::Top || in.coefficientStrength == StrengthRule::Own;
  writingGrid_ = true;
  // The stages below follow the engine's order, and a row stops at the first one it did not reach.
  // If the strength of the third of three layers is refused, all three show depth and ratio, while
  // only the first two show a rock class.
  for (int i = 0; i < n && reach.depths; ++i) {
    const LayerResult& lay = r.layers[std::size_t(i)];
    setGridCell(i, 5, num(lay.hr));
    setGridCell(i, 6, num(lay.lambda));
    if (i < reach.classified) {
      setGridCell(i, 20, RockHardnessClass(in.layers[std::size_t(i)].frk));
      if (namesOneLayer || reach.strengths) setGridCell(i, 7, strengthText(in.coefficientStrength, i, lay.fk));
    }
    if (!reach.strengths) continue;
    const double side = r.sideLengths[std::size_t(i)];
    // A length counted in full repeats the typed text; one cut at the limit shows the computed
    // figure.
    setGridCell(i, 12, lay.wholeLength ? lrTexts[i] : num(side));
    setGridCell(i, 13, strengthText(in.resistanceStrength, i, lay.fr));
    if (i >= reach.coefficients) continue;
    setGridCell(i, 8, num(lay.autoZs));
    setGridCell(i, 9, num(lay.autoZp));
    if (i >= reach.finished) continue;
    setGridCell(i, 10, num(lay.zs));
    setGridCell(i, 11, num(lay.zp));
    // Total and end resistance stand at the bottom layer only, the same place the book gives them.
    if (i == n - 1) {
      setGridCell(i, 14, num(r.qrk));
      setGridCell(i, 15, num(r.qrp));
    }
    setGridCell(i, 16, num(lay.sumQrs));
    setGridCell(i, 17, num(lay.qrs));
    if (!reach.shares) continue;
    setGridCell(i, 18, FormatFixed(lay.share, 7, 2) + QLatin1Char('%'));
    // The share is also written as text under the bar, where it remains part of the cell's data.
    setGridCell(i, 19, num(lay.share));
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    // Whole percents within 0 to 100, so 62.6 fills the bar to 63. Handing the bar to the table
    // also hands over its ownership.
    bar->setValue(int(std::clamp(std::round(lay.share), 0.0, 100.0)));
    g->setCellWidget(i, 19, bar);
  }
  writingGrid_ = false;
  // A working text longer than its design width shows whole.
  for (int c = 5; c < kLayerColumns; ++c) FitColumnToTexts(g, c, layerColumnWidth(c));
}

BookEntry TKRV_FRM_GBZJ3::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  // Prints the last successful calculation, whatever the fields hold now.
  return FormulaThreeBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

int TKRV_FRM_GBZJ3::resultCount() const { return kResults; }

namespace {
// One nesting for every kind: each kind runs its own sizes, the non-circular
// ones also the equivalent-diameter method and the area rule.
SweepTree SweepTreeOver(const std::vector<SweepAxis>* a) {
  // A loop with such a condition runs only for the kinds listed. Elsewhere its axis does not
  // multiply the count.
  auto kinds = [a](std::vector<int> k) { return WhenValue(a, kKind, std::move(k)); };
  const auto notCircle = kinds({kSweptEllipse, kSweptRectangle, kSweptSquare});
  std::vector<SweepLoop> loops = SectionLoops(a, kSection);
  // Later loops turn faster, so the area rule changes first from row to row. With the two values
  // that each row is set up with, a circle size gives 2·2·2·2 = 16 combinations and a size of
  // another kind 64, as the method and the area rule join in.
  loops.insert(loops.end(), {{kDeq, notCircle}, {kHr}, {kFrk}, {kGrade}, {kMethod}, {kArea, notCircle}});
  return SweepTree(a, std::move(loops));
}
}  // namespace

SweepTree TKRV_FRM_GBZJ3::sweepTree() const { return SweepTreeOver(&sweepAxes()); }

qint64 TKRV_FRM_GBZJ3::plannedCombinations() const {
  // Before a sweep has been read the axes are not there, and the tree would index axes that do not
  // exist; the answer is then zero combinations.
  if (sweepAxes().size() != kAxes) return 0;
  return qint64(sweepTree().count());
}

void TKRV_FRM_GBZJ3::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTree().visit(visit);
}

std::optional<SweepTree> TKRV_FRM_GBZJ3::combinationTree() const {
  if (sweepAxes().size() != kAxes) return std::nullopt;
  return sweepTree();
}

std::vector<SweepAxis> TKRV_FRM_GBZJ3::readSweepAxes() {
  const SectionRows sections = sectionRows();
  // The first cell of the depth row decides for the whole row: with a d in it the values are
  // multiples of a size, otherwise depths. The two are not mixed.
  const bool depthMultiple = optionCell(6, 1).contains(QLatin1Char('d'));
  // No sign check: the calculation refuses a negative depth at its first pile.
  const SweepRange hrRange = depthRange(6, {});
  const SweepRange frkRange = rangeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> grades = ConcreteGradeValues(optionCell(8, 1), optionCell(8, 2), optionCell(8, 3));
  const std::vector<int> methods = codeRow(9, 1, 3);
  const std::vector<int> deqs = codeRow(10, 1, 8);
  const std::vector<int> areas = codeRow(11, 1, 2);

  // The tree's count, not the product of every row, from the rows' bounds:
  // nothing is built for a sweep that is refused.
  {
    std::vector<SweepAxis> shape(kAxes);
    // One value per axis unless a count is entered below, so the notation axis does not change the
    // product.
    std::vector<double> counts(kAxes, 1.0);
    sections.countInto(shape, counts, kSection);
    counts[kHr] = hrRange.count();
    counts[kFrk] = frkRange.count();
    counts[kGrade] = double(grades.size());
    counts[kMethod] = double(methods.size());
    counts[kDeq] = double(deqs.size());
    counts[kArea] = double(areas.size());
    // Refused here, before the value lists are expanded. The member depthMultiple_ is also set
    // only afterwards, so a refused sweep does not change how the rows already listed are read.
    CheckCombinationLimit({SweepTreeOver(&shape).count(&counts)});
  }
  depthMultiple_ = depthMultiple;
  const SweptValues hrValues = hrRange.values();
  const SweptValues frkValues = frkRange.values();

  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection);
  axes[kHr].values = hrValues;
  // A row typed with digits its doubles lose keeps each depth's decimal as typed.
  if (hrValues.typed.size() == qsizetype(hrValues.size())) {
    for (const QString& text : hrValues.typed) axes[kHr].typed.push_back(TypedNumber::Read(text));
  }
  // The depth's label in the system's notation, as it was typed.
  axes[kHr].inputTexts = SweptTexts(hrValues, depthMultiple_ ? 1 : 0);
  // Only the label changes to the system's separator; the values themselves were taken above.
  for (QString& text : axes[kHr].inputTexts) text.replace(QLatin1Char('.'), DecimalPoint());
  AddNumberAxis(axes[kFrk], frkValues, 2);
  for (int g : grades) {
    // Grades run in steps of five from C25, so C25 is index 0, C40 is 3 and C60 is 7.
    axes[kGrade].values.push_back((g - 25) / 5);
    axes[kGrade].inputTexts << QString::fromUtf16(kConcreteGrades[(g - 25) / 5]);
  }
  // A code is named by the item its result column shows ("干 作 业").
  auto items = [&](int axis, const std::vector<int>& values, auto name) {
    for (int v : values) {
      // Codes are typed from 1 and tables count from 0, so code 3 becomes index 2. The typed code
      // is kept as the input text and the item's short name as the row text.
      axes[std::size_t(axis)].values.push_back(v - 1);
      axes[std::size_t(axis)].inputTexts << QString::number(v);
      axes[std::size_t(axis)].rowTexts << QString::fromUtf16(name(v - 1));
    }
  };
  items(kMethod, methods, [](int m) { return kPilingMethods[std::size_t(m)].shortName; });
  items(kDeq, deqs, [](int m) { return kDeqMethodShortNames[std::size_t(m)]; });
  items(kArea, areas, [](int m) { return kAreaBasis[m]; });
  // An axis with a single value, so that every row carries the notation with it and depthLabel()
  // can tell multiples from depths.
  axes[kNotation].values.push_back(depthMultiple_ ? 1 : 0);
  axes[kNotation].inputTexts << QString();
  GivenByRows(axes, kHr, kArea);
  if (depthMultiple_) axes[kHr].unit = QStringLiteral("d");

  // Built once the size and depth axes are filled, because sweepLr() later looks a length up by
  // the indices on those axes.
  lengths_.build(axes, kSection, hrValues, depthMultiple_, 15);

  // One layer with automatic coefficients; every other setting as the user left it.
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  sweepBase_ = {};
  sweepBase_.mode = CoefficientMode::Automatic;
  sweepBase_.coefficientStrength = StrengthRule(std::max(0, ui_->cbb_qiangduzhi->currentIndex()));
  sweepBase_.resistanceStrength = StrengthRule(std::max(0, ui_->cbb_qiangduquzhi_czljs->currentIndex()));
  sweepBase_.depthRule = DepthRule(std::max(0, ui_->cbb_qianyanshengdu->currentIndex()));
  sweepBase_.origin = LengthOrigin(std::max(0, ui_->cbb_qianyanshengdu_czljs->currentIndex()));
  sweepBase_.beyondLimit = ui_->ckb_chaoguifan->isChecked();
  sweepBase_.reduceEnd = ui_->ckb_duanzhuzhejian->isChecked();
  const TypedNumber reduction = ReductionFactor(ui_->cbe_duanzhuzhejian->currentText());
  sweepBase_.reduction = reduction;
  // Judged once here; evaluate() needs only the answer, and only when the reduction is in use.
  reductionInRange_ = ReductionInRange(reduction);
  // Length and strength are placeholders that evaluate() fills for each combination. The given
  // coefficients are read leniently, since the automatic mode does not use them.
  sweepBase_.layers = {{0, 0, ReadLenient(gridCell(0, 3)), ReadLenient(gridCell(0, 4))}};
  return axes;
}

double TKRV_FRM_GBZJ3::sweepLr(const std::uint32_t* idx) const { return lengths_.at(sweepAxes(), idx, kSection, kHr); }

QString TKRV_FRM_GBZJ3::unwritableReason(const std::uint32_t* idx) const {
  // A socket beyond a double is no length the layer grid can hold: refused as
  // the main layer refuses its first layer's socket, never computed as 0.
  return std::isfinite(sweepLr(idx)) ? QString() : QStringLiteral("第1层%1数据超出计算范围").arg(kLayerHeaders[1]);
}

// Takes one index per axis and fills kResults doubles in the order of the Result enumeration.
// False means the combination is refused, and results is then untouched. The inputs are assembled
// in the member sweepBase_, so two calls on the same window must not overlap.
bool TKRV_FRM_GBZJ3::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  // The settings taken at the start stay; only the swept inputs change.
  FormulaThreeInput& in = sweepBase_;
  const int kind = int(a[kKind].values[idx[kKind]]);
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  in.section = kind == kSweptCircle    ? PileSection::Circle
               : kind == kSweptEllipse ? PileSection::Ellipse
                                       : PileSection::Rectangle;
  // The sizes as typed, so that the longer side is told on their decimals.
  in.d = a[std::size_t(x.axis1)].typedValue(idx[x.axis1]);
  // A negative second axis marks a kind that sweeps one size only; the other size then comes as a
  // plain number from the section helper.
  in.c = x.axis2 >= 0 ? a[std::size_t(x.axis2)].typedValue(idx[x.axis2]) : TypedNumber(x.size2);
  in.deqMethod = DeqMethod(int(v(kDeq)));
  in.areaRule = kind == kSweptCircle ? AreaRule::Original : AreaRule(int(v(kArea)));
  in.grade = int(v(kGrade));
  in.method = int(v(kMethod));
  in.layers[0].lr = sweepLr(idx);
  // Stops before the engine, for the same lengths that unwritableReason() explains to the user.
  if (!std::isfinite(in.layers[0].lr)) return false;
  in.layers[0].frk = v(kFrk);
  // A circle's depth ratio as the row typed it: the multiple, or the depth over d.
  in.sweptRatio.reset();
  // The ratio is cleared just before because sweepBase_ outlives the call, and a circle's ratio
  // would otherwise reach the next ellipse. For a d of 1000, a swept multiple of 2.0 gives 2, and
  // a swept depth of 2500 gives 2.5.
  if (kind == kSweptCircle) {
    in.sweptRatio = depthMultiple_ ? TypedDepthRatio::Multiple(v(kHr), in.d, 0) : TypedDepthRatio::Quotient(v(kHr), in.d, 0);
  }
  if (in.beyondLimit && in.reduceEnd && !reductionInRange_) return false;
  const FormulaThreeOutcome out = ComputeFormulaThree(in);
  if (!out.result) return false;
  const FormulaThreeResult& r = *out.result;
  results[kLambda] = r.layers[0].lambda;
  results[kZs] = r.layers[0].zs;
  results[kZp] = r.layers[0].zp;
  results[kQrs] = r.qrs;
  results[kQrp] = r.qrp;
  results[kZr] = r.zetaRz;
  results[kRaz] = r.raz;
  // The verdict the calculation reached, not the section's shape alone.
  results[kExceeds] = r.verdict == Verdict::Exceeding ? 1 : 0;
  return true;
}

void TKRV_FRM_GBZJ3::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const int kind = int(a[kKind].values[idx[kKind]]);
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  auto item = [&](int axis) { return int(a[std::size_t(axis)].values[idx[axis]]); };
  // Layer count and mode come first, then the section, and only then the sizes: the section's
  // handler rearranges the size fields and may reset the area rule, so values written earlier
  // could be lost.
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  // The list has three kinds, so a swept square is entered as a rectangle.
  ui_->cbb_jmlx->setCurrentIndex(std::min(kind, 2));
  WriteSectionSizes(ui_->cbe_dd, ui_->cbe_tyzd, a, idx, kSection, false);
  if (kind != kSweptCircle) ui_->cbb_deqcheck->setCurrentIndex(item(kDeq));
  // A circle's row reads "原始截面", whatever the area row: so do its inputs.
  ui_->cbb_JmApU->setCurrentIndex(kind == kSweptCircle ? 0 : item(kArea));
  // Written without raising writingGrid_, so both cells count as edits and empty the old results
  // like typing would.
  setGridCell(0, 1, SocketLengthText(sweepLr(idx), 15));
  setGridCell(0, 2, text(kFrk));
  ui_->cbb_hnt->setCurrentIndex(item(kGrade));
  ui_->cbb_czgy->setCurrentIndex(item(kMethod));
  // A row taken over shows no result until computed again.
  ui_->edt_ddeq->clear();
  ui_->edt_Rc->clear();
  clearResults(true, true);
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GBZJ3::resultFileFrame(const QString& titleWord, const QString& time) {
  return {FormulaThreeResultFileHeader(titleWord), FormulaThreeResultFileFooter(time)};
}

QString TKRV_FRM_GBZJ3::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  QStringList cells;
  // All 28 cells in grid order, as the line's layout picks them by index.
  for (int c = 0; c < 28; ++c) cells << cellText(v, c);
  return FormulaThreeResultFileLine(cells, position, count);
}
