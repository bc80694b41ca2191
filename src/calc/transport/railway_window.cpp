/*
 * Runs the calculator window for a pile bearing on or socketed into rock, both for one pile typed
 * into the form and for a sweep over ranges of inputs. For one pile, calculate reads the controls,
 * hands them to ComputeRailway, writes the results back and keeps inputs and result together for
 * bookEntry. For a sweep, readSweepAxes turns the option rows into axes, RailwayTree says which
 * combinations of them run, and evaluate fills four results for a combination. Grid cells and
 * result-file lines are then formatted from those stored values through the same small helpers,
 * and writeCombination puts a combination back into the controls. The Axis and Result enumerators
 * index the axes and results throughout, so their order binds all these steps.
 */
#include "calc/transport/railway_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/sweep_tree.h"
#include "calc/common/units.h"
#include "calc/transport/socket_depth_text.h"
#include "calc/transport/transport_texts.h"
#include "ui_railway_window.h"

using namespace korvane;
using namespace korvane::transport;

namespace {

// Section kind (code − 1: circle, ellipse, rectangle, square), the sizes of
// each kind, depth, strength, process and condition.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kR, kProcess, kCond, kAxes };
// Slots of the results array that evaluate fills. kC1 holds C for a driven pile and C1 for a bored
// one; the total is not stored but summed by pOf.
enum Result { kC1, kC2, kPp, kPs, kResults };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
// No rock-layer grid: the family gives the section, the sweep's plumbing and its first columns.
constexpr RockSweepAxes kRockAxes{.section = kSection, .count = kAxes, .results = kResults};

// The kind, its own sizes, then depth, strength, process and condition. A
// driven pile has two conditions and no socket: it runs at the first depth
// and under conditions 1 and 2 only (codes ascend, so driven values and
// conditions 1-2 lead their axes).
SweepTree RailwayTree(const std::vector<SweepAxis>* axes) {
  // The condition loop below keeps a reference to this vector, so the axes must outlive the
  // returned tree.
  const auto& a = *axes;
  // Counts the values at the head of an axis that are at most upTo, stopping at the first larger
  // one, so it is right only for ascending values. Conditions 1, 2 and 3 are stored as 0, 1 and 2,
  // and leading(kCond, 1) gives 2; with condition 3 alone it gives 0 and a driven pile has nothing
  // to run.
  auto leading = [&a](int axis, double upTo) {
    std::uint32_t n = 0;
    while (n < a[std::size_t(axis)].values.size() && a[std::size_t(axis)].values[n] <= upTo) ++n;
    return n;
  };
  const std::uint32_t drivenValues = leading(kProcess, 0);
  const std::uint32_t drivenConditions = leading(kCond, 1);
  // An upper bound that sets no limit of its own.
  static constexpr std::uint32_t kAll = std::numeric_limits<std::uint32_t>::max();
  std::vector<SweepLoop> loops = SectionLoops(axes, kSection);
  // The order matters: a bound may read only indices of loops further out. The process loop looks
  // at idx[kHr], and the condition loop at idx[kProcess]. With both processes chosen, the first
  // depth starts at process 0, while later depths start at 1 and so skip the driven pile instead
  // of repeating it.
  loops.insert(loops.end(), {
      {kHr, {}, true},
      {kR},
      {kProcess, {}, true,
       [drivenValues](const std::uint32_t* idx) { return std::pair{idx[kHr] > 0 ? drivenValues : 0u, kAll}; }},
      {kCond, {}, false,
       [&a, drivenConditions](const std::uint32_t* idx) {
         return std::pair{0u, a[kProcess].values[idx[kProcess]] == 0 ? drivenConditions : kAll};
       }},
  });
  return SweepTree(axes, std::move(loops));
}

int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }
// Process values are the row's codes less one, so code 1, the driven pile, is 0 here.
bool driven(const ResultRowView& v) { return v.value(kProcess) == 0; }


// The total [P] is the tip part plus the side part, unrounded; callers apply the precision mode.
double pOf(const ResultRowView& v) { return v.result(kPp) + v.result(kPs); }
// The tip share as the share edit shows it: rounded, or cut in tens and hundreds.
QString percentEditText(double share, PrecisionMode mode) {
  // In these two modes the share loses its decimals without rounding: 63.78 gives 63, not 64.
  if (mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds) return FormatFixed(std::trunc(share), 7, 0);
  return FormatFixed(share, 7, ModeDecimals(mode));
}
// The number the share edit shows, without writing it.
double ppShareShown(const ResultRowView& v) {
  // The share comes from the unrounded parts, not from the rounded figures shown beside it.
  const double share = v.result(kPp) / pOf(v) * 100;
  // Pp 7000 and Ps 4000 give 63.636, which the tens and hundreds modes cut to 63. The side share
  // is taken as 100 less this number, here 37, so the two shares shown are complementary.
  switch (v.mode()) {
    case PrecisionMode::Tens:
    case PrecisionMode::Hundreds: return std::trunc(share);
    default: return ModeValue(share, v.mode());
  }
}
// The sweep writes multiples with a closing d whatever the section, so for a rectangle or square
// "2.0d" becomes "2.0b" here. A depth in mm has no letter and passes unchanged. A driven pile
// reads "0" whatever depth its combination carries.
QString hrCellText(const ResultRowView& v) {
  if (driven(v)) return QStringLiteral("0");
  QString t = v.inputText(kHr);
  if ((kindOf(v) == kSweptRectangle || kindOf(v) == kSweptSquare) && t.endsWith(QLatin1Char('d'))) {
    t.chop(1);
    t += QLatin1Char('b');
  }
  return t;
}
// C and C1 share the slot kC1, and forDriven says which kind of pile the column belongs to; a row
// of the other kind shows a dash. C2 is asked for with false, so it shows only for bored piles.
QString coefficient(const ResultRowView& v, int result, bool forDriven) {
  return driven(v) == forDriven ? FormatFixed(v.result(result), 10, 2) : QStringLiteral("-");
}

// A free function because the constructor passes its result to the base class, before any member
// of the window exists.
CalculatorDeclaration declaration() {
  const CodeFiles files = FilesOfCode(QStringLiteral("TB10093-2017"));
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}};
  d.caption = TKRV_FRM_TQJC1::kCaption;
  d.bookFontSize = 14;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = files.textPage;
  d.tablePageFile = files.tablePage;
  d.resultGridFile = files.resultGrid;
  d.filteredGridFile = files.filteredGrid;
  d.optionColumnWidths = {160, 54, 54, 54, 300};  // the rectangle's size rows show whole
  // The rows added here are addressed by number elsewhere: readSweepAxes reads the process from
  // row 8 and the condition from row 9, which puts the filter in row 11. A row inserted above them
  // shifts all these numbers.
  d.options = SocketOptionRows(QStringLiteral("嵌岩深度 h(mm)"), QStringLiteral("岩石强度 R(MPa)")) << QList<OptionRow>{
      {OptionRow::Sweep, "成桩工艺", "1", "2", "1", "打入桩、震动下沉桩1/钻(挖)孔灌注桩、管柱2"},
      {OptionRow::Sweep, "岩层层开裂(破碎)情况", "1", "2", "1", "匀质无裂缝1/严重裂缝2，清底良好1/一般2/较差3"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 [P](kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.columns = SectionResultColumns(
      kSection, QStringLiteral("[P](kN)"), [](const ResultRowView& v) { return pOf(v); },
      [](const ResultRowView& v) {
        // The section type has no square of its own: a square goes in as a rectangle, and the
        // second argument tells the two apart.
        return RailwaySectionName(kindOf(v) == kSweptCircle    ? Section::Circle
                                  : kindOf(v) == kSweptEllipse ? Section::Ellipse
                                                               : Section::Rectangle,
                                  kindOf(v) == kSweptSquare);
      });
  d.columns << QList<ResultColumn>{
      {"hr(mm)", 70, false, true, hrCellText},
      {"R(MPa)", 70, false, true, [](const ResultRowView& v) { return v.inputText(kR); }},
      {"成桩工艺", 70, false, true,
       [](const ResultRowView& v) { return RailwayProcessShort(RailwayProcess(int(v.value(kProcess)))); }},
      {"岩石状况", 70, false, true,
       [](const ResultRowView& v) {
         // The text needs the process as well as the condition, as the same condition number means
         // something else for a driven and a bored pile.
         return RailwayConditionShort(RailwayProcess(int(v.value(kProcess))), int(v.value(kCond)));
       }},
      {"系数 C", 70, false, true, [](const ResultRowView& v) { return coefficient(v, kC1, true); }},
      {"系数 C1", 70, false, true, [](const ResultRowView& v) { return coefficient(v, kC1, false); }},
      {"系数 C2", 70, false, true, [](const ResultRowView& v) { return coefficient(v, kC2, false); }},
      {"Pp(kN)", 70, false, true,
       [](const ResultRowView& v) { return FormatFixed(ModeValue(v.result(kPp), v.mode()), 10, 0); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) { return FormatFixed(ppShareShown(v), 10, 0) + QLatin1Char('%'); }},
      {"Ps(kN)", 70, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kPs), 10, 0); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) { return FormatFixed(100 - ppShareShown(v), 10, 0) + QLatin1Char('%'); }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
  // Twelve column numbers, as many as the columns appended above. These, and the numbers used for
  // sorting and filtering, have to be kept in step when a column is added or moved.
  d.detailColumns = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("[P](kN)"), QStringLiteral("[P]升序排列完成"), QStringLiteral("[P]降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、[P]排序");
  // Option row 11, the [P] filter, works on column 4, the same [P] column that sortColumns names.
  d.filters = {{11, 4}};
  d.resultGridNoteWidth = 100;
  d.filteredGridNoteWidth = 100;
  d.designSize = QSize(380, 700);
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 64, 364, 540)}, {"meo_jisuanjieguo_Xls", QRect(8, 64, 364, 540)},
      {"cbt_Exit", QRect(50, 612, 100, 36)},           {"cbt_Save", QRect(230, 612, 100, 36)},
      {"tcb_meoFontSize", QRect(50, 656, 280, 32)},    {"cbt_sanchu", QRect(352, 608, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 64, 364, 230)}, {"Grid2_Youhuajieguo", QRect(8, 300, 364, 270)},
      {"Grid3_Youhuasaixuan", QRect(8, 300, 364, 270)}, {"lb_huzhu", QRect(8, 576, 280, 24)},
      {"cbt_zhangkai", QRect(300, 576, 72, 24)},       {"cbt_YHcompute", QRect(8, 612, 84, 36)},
      {"cbt_YHsaixuan", QRect(100, 612, 84, 36)},      {"cbt_YHsave", QRect(192, 612, 84, 36)},
      {"cbt_YHfanhui", QRect(284, 612, 88, 36)},       {"lb_YHxingxi", QRect(8, 656, 364, 32)},
      {"pb_YH_jingdu", QRect(20, 690, 340, 8)},
  };
  return d;
}

// Multiples without their letter; sectionKindChanged appends d or b.
const QStringList kDepthItems = {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0"};

}  // namespace

// Creates the form object first and delegates, because the base class needs it while it is being
// constructed.
TKRV_FRM_TQJC1::TKRV_FRM_TQJC1(QWidget* parent)
    : TKRV_FRM_TQJC1(std::make_unique<Ui::RailwayMainLayer>(), korvane::PendingLayer(), parent) {}

// The base is initialised before ui_, so it works on the form while the parameter still owns it;
// only afterwards does the move hand ownership to the member.
TKRV_FRM_TQJC1::TKRV_FRM_TQJC1(std::unique_ptr<Ui::RailwayMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : RockLayerWindow(WithForm(ui.get(), mainLayer, declaration()), mainLayer, parent, kRockAxes),
      ui_(std::move(ui)) {
  setUpFamily(FormControls(ui_.get()));
  // The process has its own handler because it also changes which conditions can be chosen and
  // whether a depth applies.
  on(ui_->cbb_czgy, &QComboBox::currentIndexChanged, &TKRV_FRM_TQJC1::cbb_czgyChange);
  on(ui_->cbb_ysjqdqk, &QComboBox::currentIndexChanged, &TKRV_FRM_TQJC1::inputChange);
  on(ui_->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_TQJC1::inputChange);
  on(ui_->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_TQJC1::edt_frkChange);
  // depthInD_ belongs to the axes it was read with: readSweepAxes sets it and evaluate relies on
  // it to interpret the depth values.
  keepWithRows(depthInD_);
  finishSetup();
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TKRV_FRM_TQJC1::~TKRV_FRM_TQJC1() = default;

// ---- change handlers ----

void TKRV_FRM_TQJC1::edt_frkChange() {
  resetResults();
  fieldCheck(ui_->edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

// The depth list follows the kind: a rectangle's multiples are of b.
void TKRV_FRM_TQJC1::sectionKindChanged(bool rect) {
  QStringList depths;
  for (const QString& k : kDepthItems) depths << k + (rect ? QLatin1Char('b') : QLatin1Char('d'));
  // These have no letter, so ReadDepthText takes them as mm for either kind of section.
  depths << "1000" << "1500" << "2000" << "2500" << "3000";
  {
    // Clearing and filling would otherwise send a change signal at intermediate states of the
    // list.
    const QSignalBlocker quiet(ui_->cbe_hr);
    ui_->cbe_hr->clear();
    ui_->cbe_hr->addItems(depths);
    // Filling an empty combo box can already select its first item. Going back to -1 while signals
    // are blocked makes the selection below a real change, so inputChange runs once for the new
    // list.
    ui_->cbe_hr->setCurrentIndex(-1);
  }
  ui_->cbe_hr->setCurrentIndex(0);
}

// Fits the form to the process: label, width and items of the condition list, use of the depth
// field, and the formula number. A driven pile offers two conditions, a bored one three.
void TKRV_FRM_TQJC1::cbb_czgyChange() {
  const bool drivenPile = ui_->cbb_czgy->currentIndex() == 0;
  ui_->lb_ysjqdqk->setText(drivenPile ? QStringLiteral("岩石状况") : QStringLiteral("岩石层破碎程度和清底情况"));
  QRect g = ui_->cbb_ysjqdqk->geometry();
  ui_->cbb_ysjqdqk->setGeometry(drivenPile ? 130 : 272, g.y(), drivenPile ? 230 : 88, g.height());
  {
    // The refill stays silent. For a bored pile the move to index 1 afterwards can signal
    // inputChange, whereas a driven pile may already stand at 0 and signal nothing; the
    // resetResults at the end covers both.
    const QSignalBlocker quiet(ui_->cbb_ysjqdqk);
    ui_->cbb_ysjqdqk->clear();
    if (drivenPile) {
      ui_->cbb_ysjqdqk->addItems({RailwayConditionItem(RailwayProcess::Driven, 0), RailwayConditionItem(RailwayProcess::Driven, 1)});
    } else {
      for (int i = 0; i < 3; ++i) ui_->cbb_ysjqdqk->addItem(RailwayConditionItem(RailwayProcess::Bored, i));
    }
  }
  ui_->cbb_ysjqdqk->setCurrentIndex(drivenPile ? 0 : 1);
  // A driven pile has no socket, so its depth cannot be edited.
  ui_->cbe_hr->setEnabled(!drivenPile);
  ui_->lb_hr->setEnabled(!drivenPile);
  ui_->lb_guifan2->setText(drivenPile ? QStringLiteral("容许承载力计算公式：6.2.2-3") : QStringLiteral("容许承载力计算公式：6.2.2-4"));
  resetResults();
}

// ---- compute ----

void TKRV_FRM_TQJC1::calculate() {
  RailwayInput in;
  // With nothing selected the index is -1, which clamps to 0 and keeps the cast inside the range 0
  // to 2.
  in.section = Section(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.size1 = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.size2 = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  in.process = RailwayProcess(std::clamp(ui_->cbb_czgy->currentIndex(), 0, 1));
  in.condition = std::max(0, ui_->cbb_ysjqdqk->currentIndex());
  in.r = TypedNumber::Read(ui_->edt_frk->text());
  const bool rect = in.section == Section::Rectangle;
  // A circle needs only its first size, an ellipse or rectangle both. The test decides only
  // whether the depth is read; the failure itself is reported through ComputeRailway.
  const bool sizesPass = rect ? in.size1 > 0 && in.size2 > 0
                              : in.size1 > 0 && (in.section != Section::Ellipse || in.size2 > 0);
  // The depth is read only once the sizes passed, as the checks run in order.
  if (sizesPass) in.depth = ReadDepthText(ui_->cbe_hr->currentText(), rect ? QLatin1Char('b') : QLatin1Char('d'));
  const RailwayOutcome out = ComputeRailway(in);
  QWidget* fields[] = {ui_->cbe_dd, ui_->cbe_tyzd, ui_->cbe_hr, ui_->edt_frk};
  // Handled before the field number is used, since the code below takes that number as an index
  // into fields[].
  if (out.failure && out.failure->field == RailwayField::NotFinite) failNonFinite();
  if (out.failure) {
    // The failure's field number doubles as the index here, so fields[] has to follow the order of
    // RailwayField. A failure at 2 turns both sizes black, marks the depth and leaves the
    // strength's colour as it was.
    const int at = int(out.failure->field);
    for (int i = 0; i < at; ++i) setTextColour(fields[i], colours::kBlack);
    clearMessage();
    // The code after this branch dereferences out.result, so it depends on failField not
    // returning.
    failField(fields[at], out.failure->message);
  }
  const RailwayResult& r = *out.result;
  for (QWidget* f : fields) setTextColour(f, colours::kBlack);
  // Sides of one decimal keep their texts; a longer b, as typed, changes places with a.
  if (r.exchanged && TypedOrder(in.size2, in.size1) > 0) {
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  const bool drivenPile = in.process == RailwayProcess::Driven;
  ui_->lb_guifan2->setText(drivenPile ? QStringLiteral("容许承载力计算公式：6.2.2-3") : QStringLiteral("容许承载力计算公式：6.2.2-4"));
  showMessage(r.rockClass, colours::kBlack);
  // The mode affects only the texts written below; last_ keeps the unrounded result, and bookEntry
  // receives a mode of its own.
  const PrecisionMode mode = precisionMode();
  ui_->edt_Pr->setText(FormatByMode(r.pp, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.p, mode, 7));
  ui_->edt_percent->setText(percentEditText(r.share, mode) + QLatin1Char('%'));
  // The texts are read from the controls again, after a possible exchange of sides, so the book
  // shows the sizes as they now stand in the form. Inputs and result are stored together at the
  // end, which keeps bookEntry on one and the same calculation.
  lastInputs_ = {in.section, ui_->cbe_dd->currentText(), ui_->cbe_tyzd->currentText(), ui_->cbe_hr->currentText(),
                 in.depth->form, in.process, in.condition, in.r};
  last_ = r;
}

BookEntry TKRV_FRM_TQJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return RailwayBookEntry(lastInputs_, last_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_TQJC1::readSweepAxes() {
  const SectionRows sections = sectionRows();
  // One d in the first cell makes the whole depth row multiples; without it the row is in mm.
  const bool inD = optionCell(6, 1).contains(QLatin1Char('d'));
  // No sign check: a negative depth, as a zero size or strength, is refused
  // by the calculation of the first pile that uses it, named with its value.
  const SweepRange hrRange = depthRange(6, {});
  const SweepRange rRange = rangeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> processes = codeRow(8, 1, 2);
  const std::vector<int> conditions = codeRow(9, 1, 3);
  // Counted as if every condition ran at every depth, before anything is built.
  CheckCombinationLimit({sections.count() * hrRange.count() * rRange.count() * double(processes.size()) *
                         double(conditions.size())});
  const SweptValues hv = hrRange.values();

  // One axis for each enumerator before kAxes, so the enumerators can be used directly as indices.
  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection);
  // The compute reads the multiple as written; a negative depth, which the
  // depth field refuses, stays as the row gives it, and its pile is refused.
  const QStringList hrTexts = SweptDepthTexts(hv, inD, QLatin1Char('d'), 10);
  // A row typed with digits its doubles lose keeps each depth's decimal as typed.
  const bool typedDepths = hv.typed.size() == qsizetype(hv.size());
  for (qsizetype i = 0; i < hrTexts.size(); ++i) {
    const std::optional<SocketDepth> depth = ReadSocketDepth(hrTexts[i]);
    axes[kHr].inputTexts << hrTexts[i];
    // The fallback keeps a negative depth as a number. evaluate then sees a value below zero and
    // passes no depth to the calculation.
    axes[kHr].values.push_back(depth ? depth->value.value() : hv[std::size_t(i)]);
    // The typed list is filled for every depth or for none, so it stays parallel to the values.
    if (typedDepths) axes[kHr].typed.push_back(depth ? depth->value : TypedNumber(hv[std::size_t(i)]));
  }
  AddNumberAxis(axes[kR], rRange.values(), 2, 10);
  // Codes 1 and 2 become 0 and 1, the values RailwayProcess is cast from and driven() tests.
  for (int p : processes) {
    axes[kProcess].values.push_back(p - 1);
    axes[kProcess].inputTexts << RailwayProcessShort(RailwayProcess(p - 1));
  }
  // The value is zero-based for the calculation while the text keeps the code: condition 3 is
  // stored as 2 and written "3".
  for (int c : conditions) {
    axes[kCond].values.push_back(c - 1);
    axes[kCond].inputTexts << QString::number(c);
  }
  GivenByRows(axes, kHr, kCond);
  depthInD_ = inD;
  return axes;
}

QString TKRV_FRM_TQJC1::pileItemText(int axis, const std::uint32_t* idx) const {
  // A condition as the result grid lists it under the pile's process.
  if (axis != kCond) return {};
  const auto& a = sweepAxes();
  return RailwayConditionShort(RailwayProcess(int(a[kProcess].values[idx[kProcess]])), int(a[kCond].values[idx[kCond]]));
}

SweepTree TKRV_FRM_TQJC1::sweepTree(const std::vector<SweepAxis>* axes) const { return RailwayTree(axes); }

// Calculates one combination from its axis indices. When the values are refused it returns false
// and leaves results untouched.
bool TKRV_FRM_TQJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const int kind = int(a[kKind].values[idx[kKind]]);
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  // A square runs as a rectangle here too; its sizes come from SweptSectionAt.
  const Section section = kind == kSweptCircle ? Section::Circle : kind == kSweptEllipse ? Section::Ellipse : Section::Rectangle;
  // Each value as typed, so that the sweep decides as the main layer does
  // (a circle's second size 0), passed where it stands.
  const TypedNumber hr = a[kHr].typedValue(idx[kHr]);
  const TypedNumber rock = a[kR].typedValue(idx[kR]);
  // The values stand in the member order of RailwayInputView. The view points at the local hr, so
  // it must not be kept beyond this call; a negative depth is passed as null, meaning no depth.
  const RailwayInputView in{section,
                            x.typed1,
                            x.typed2,
                            hr >= 0 ? &hr : nullptr,
                            depthInD_ ? DepthForm::MultipleOfD : DepthForm::Millimetres,
                            RailwayProcess(int(a[kProcess].values[idx[kProcess]])),
                            int(a[kCond].values[idx[kCond]]),
                            rock};
  RailwayResult r;
  if (!ComputeRailwayValues(in, &r)) return false;
  results[kC1] = r.c1;
  results[kC2] = r.c2;
  results[kPp] = r.pp;
  results[kPs] = r.ps;
  return true;
}

// Puts a combination into the form in an order that later writes do not undo. A change of section
// kind refills the depth list and selects its first item, so the depth is written after the
// section.
void TKRV_FRM_TQJC1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const int kind = int(a[kKind].values[idx[kKind]]);
  writeSection(idx);
  QString hr = a[kHr].inputTexts[idx[kHr]];
  // calculate expects b as the suffix for rectangles; "2.0d" would be tried there as a plain
  // number of mm and give no depth. The comparison relies on rectangle and square being the last
  // two kinds.
  if (kind >= kSweptRectangle && hr.endsWith(QLatin1Char('d'))) {
    hr.chop(1);
    hr += QLatin1Char('b');
  }
  ui_->cbe_hr->setCurrentText(hr);
  ui_->edt_frk->setText(a[kR].inputTexts[idx[kR]]);
  // The process refills the conditions, so the condition comes after it.
  ui_->cbb_czgy->setCurrentIndex(int(a[kProcess].values[idx[kProcess]]));
  ui_->cbb_ysjqdqk->setCurrentIndex(int(a[kCond].values[idx[kCond]]));
  // Clears the results even where the values written equal those already in the controls and no
  // change signal is sent.
  resetResults();
}

// The row's depth cell reads "0" for a driven pile, and that is what is taken.
void TKRV_FRM_TQJC1::rowTakenOver() {
  // ReadDepthText takes this "0" as a depth of 0 mm, which is a valid reading and not a missing
  // depth.
  if (ui_->cbb_czgy->currentIndex() == int(RailwayProcess::Driven)) ui_->cbe_hr->setCurrentText(QStringLiteral("0"));
}

CalculatorWindow::ResultFileFrame TKRV_FRM_TQJC1::resultFileFrame(const QString& titleWord, const QString& time) {
  return {RailwayResultFileHeader(titleWord), RailwayResultFileFooter(time)};
}


// One result-file line, built in place: numbers written into buffers on the stack.
void TKRV_FRM_TQJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // Indexed by the swept kind, so the order must remain circle, ellipse, rectangle, square. Being
  // static, the names are built once and not again for each line.
  static const QString kNames[] = {RailwaySectionName(Section::Circle, false), RailwaySectionName(Section::Ellipse, false),
                                   RailwaySectionName(Section::Rectangle, false),
                                   RailwaySectionName(Section::Rectangle, true)};
  // Each number on the line has a slot of its own: 0 to 6 for the formatted figures and 7 for a
  // depth whose letter changes. The views point into these slots until the line is appended, so
  // using a slot twice would alter an earlier field.
  char16_t buffers[8][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  auto percent = [&buffers](int i, double value) {
    const int n = FormatFixedTo(buffers[i], value, 10, 0);
    // Written straight after the n characters of the number, so the buffer needs room for one
    // more; the view is n + 1 long.
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  const int kind = kindOf(v);
  const bool isDriven = driven(v);
  const RailwayProcess process = RailwayProcess(int(v.value(kProcess)));
  const auto [size1, size2] = SweptSizeTexts(v, kSection);
  QStringView hr = isDriven ? QStringView(u"0") : QStringView(v.inputText(kHr));
  if (!isDriven && kind >= kSweptRectangle && hr.endsWith(u'd')) {
    // The view cannot be edited in place, so all but the last letter is copied to slot 7 and b is
    // added: "2.0d" becomes "2.0b" at the same length.
    std::copy(hr.utf16(), hr.utf16() + hr.size() - 1, buffers[7]);
    buffers[7][hr.size() - 1] = u'b';
    hr = QStringView(buffers[7], hr.size());
  }
  const PrecisionMode mode = v.mode();
  // In the tens and hundreds modes the total goes through ModeValue before it is formatted; in the
  // others the mode's number of decimals does the rounding.
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  const double p = pOf(v);
  const double share = ppShareShown(v);
  const QString processText = RailwayProcessShort(process);
  const QString condition = RailwayConditionShort(process, int(v.value(kCond)));
  const QStringView dash = u"-";
  // Formatted once and placed either under C for a driven pile or under C1 for a bored one, with a
  // dash in the other column, as in the grid.
  const QStringView c1 = fixed(0, v.result(kC1), 10, 2);
  // The fields follow the order of the file's columns. Those passed as views refer to the buffers
  // and strings above, which live until this call has returned.
  AppendRailwayResultFileLine(
      out,
      {kNames[kind], size1, size2, fixed(1, cut ? ModeValue(p, mode) : p, 7, ModeDecimals(mode)), hr,
       v.inputText(kR), processText, condition, isDriven ? c1 : dash, isDriven ? dash : c1,
       isDriven ? dash : fixed(2, v.result(kC2), 10, 2), fixed(3, ModeValue(v.result(kPp), mode), 10, 0),
       percent(4, share), fixed(5, v.result(kPs), 10, 0), percent(6, 100 - share)},
      position, count);
}
