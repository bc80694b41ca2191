#include "calc/guizhou/socket_pile_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <limits>

#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "calc/common/rock_layer_window.h"
#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "calc/guizhou/shared_texts.h"
#include "calc/common/sweep_tree.h"
#include "platform/guard.h"

namespace korvane::guizhou {

namespace {

// Sweep axes in the order of the options rows 0 to 13 (the equivalent-diameter
// method is the research window's row 13; formula one keeps method A);
// kNotation holds one value, 1 when the depth row gives multiples of a size.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kBasis, kClass, kKv, kGrade, kMethod, kDeq, kNotation, kAxes };
// Results kept per row: what the table gave; the section, λ and Rc follow
// from the row's inputs exactly as the calculation forms them.
enum Result { kZeta, kRa, kResults };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};

int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }

// A result-grid header left-padded to 8 columns, ideographs and the sort marks
// ▲ ▼ counting two.
QString PadHeaderMarksWide(const QString& header) {
  const int marks = int(header.count(QChar(0x25B2)) + header.count(QChar(0x25BC)));
  return PadLeftToWidth(header, QStringLiteral(" "), 8 - marks);
}

// The two sizes as the calculation left them in the inputs: a rectangle's
// longer side first.
std::pair<int, int> sizeAxes(const ResultRowView& v) {
  const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
  return {x.axis1, x.axis2};
}

QString depthText(const ResultRowView& v) {
  if (v.value(kNotation) == 0) return v.inputText(kHr);
  return v.inputText(kHr) + (kindOf(v) >= kSweptRectangle ? QLatin1Char('b') : QLatin1Char('d'));
}
bool byIndex(const ResultRowView& v) { return v.value(kBasis) == 2; }
QString integrityText(const ResultRowView& v) {
  return byIndex(v) ? v.inputText(kKv) : QString::fromUtf16(kIntegrityWords[std::size_t(v.value(kClass))]);
}
double psiCOf(const ResultRowView& v) { return GuizhouPsiC(int(v.value(kMethod)), int(v.value(kGrade))); }

PileSection sectionOf(int kind) {
  return kind == kSweptCircle ? PileSection::Circle : kind == kSweptEllipse ? PileSection::Ellipse : PileSection::Rectangle;
}

DeqMethod deqOf(const ResultRowView& v) {
  return kindOf(v) == kSweptCircle ? DeqMethod::Area : DeqMethod(int(v.value(kDeq)));
}
bool exceeds(const ResultRowView& v) { return deqOf(v) != DeqMethod::Area; }

SocketGeometry geometryOf(const ResultRowView& v) {
  const SweptSection x = SweptSectionOf(v, kSection);
  const SocketDepth depth{v.value(kHr), v.value(kNotation) == 1 ? DepthForm::MultipleOfD : DepthForm::Millimetres};
  return SocketPileGeometry(sectionOf(x.kind), x.size1, x.size2, depth, deqOf(v));
}

// hr/deq; a circle's is the multiple swept, listed as written.
QString lambdaText(const ResultRowView& v, const SocketGeometry& g) {
  return DepthRatioText(v.inputText(kHr), v.value(kHr), g.lambda, kindOf(v) == kSweptCircle && v.value(kNotation) == 1);
}
// Rc needs only the area, the same whichever side is typed first.
double rcOf(const ResultRowView& v) {
  const SweptSection x = SweptSectionOf(v, kSection);
  return ShaftCapacity(int(v.value(kMethod)), int(v.value(kGrade)), SectionArea(sectionOf(x.kind), x.size1, x.size2));
}

QString cellText(const ResultRowView& v, int column, bool research) {
  switch (column) {
    // Plain running numbers where the sweep stopped before its end.
    case 0: return v.storedRows() >= v.plannedRows() ? v.pileNumber() : QString::number(v.row() + 1);
    case 1: return QString::fromUtf16(kSweptKindNames[kindOf(v)]);
    case 2: return v.inputText(sizeAxes(v).first);
    case 3: return kindOf(v) == kSweptCircle ? QStringLiteral("-") : v.inputText(sizeAxes(v).second);
    case 4: return FormatByMode(v.result(kRa), v.mode(), 7);
    case 5: return FormatByMode(rcOf(v), v.mode(), 7);
    case 6: return depthText(v);
    case 7: return v.inputText(kFrk);
    case 8: return QString::number(int(v.value(kBasis)));
    case 9: return integrityText(v);
    case 10: return QString::fromUtf16(kGuizhouPilingMethods[std::size_t(v.value(kMethod))].shortName);
    case 11:
      if (!research) return QStringLiteral("面积相等");
      return kindOf(v) == kSweptCircle ? QStringLiteral("-") : QString::fromUtf16(kDeqMethodShortNames[std::size_t(deqOf(v))]);
    case 12: return FormatFixed(geometryOf(v).deq, 7, 0);
    case 13: return lambdaText(v, geometryOf(v));
    case 14: return FormatFixed(v.result(kZeta), 7, 4);
    case 15: return QString::fromUtf16(kConcreteGrades[std::size_t(v.value(kGrade))]);
    case 16: return FormatFixed(psiCOf(v), 7, 2);
    case 17: return research ? (exceeds(v) ? QStringLiteral("超规") : QStringLiteral("合规")) : QString();
  }
  return {};
}

CalculatorDeclaration declaration(bool research) {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}};
  // The integrity box takes the class or the index, by the basis.
  d.inputRows = SectionInputRows() + QList<std::pair<QString, QList<int>>>{
                                         {"cbe_hr", {6}}, {"edt_frk", {7}}, {"cbe_yswzcd", {9, 10}}};
  // The largest pile of each kind, its sizes, depth and strength at their last values, is tried first.
  d.trialAllRowsLast = true;
  d.caption = SocketPileWindow::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  d.options = SectionOptionRows() + QList<OptionRow>{
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", research ? "2.0d" : "1.0d", "3.0d", "1.0d",
       "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "自动插值依据", "1", "2", "1", "岩体完整程度1/岩体完整性指数2"},
      {OptionRow::Sweep, "岩体完整程度", "1", research ? "2" : "3", "1", "完整1/较完整2/较破碎3"},
      {OptionRow::Sweep, "岩体完整性指数", research ? "0.56" : "0.46", "0.66", "0.10", "取值范围[0.35,1.00]"},
      {OptionRow::Sweep, "混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
      {OptionRow::Sweep, "成桩工艺", "1", "2", "1", "人工挖孔1/泥浆护壁2/后注浆3/水下浇筑4"},
  };
  if (research) {
    d.options += {OptionRow::Sweep, "等效直径算法", "1", "2", "1",
                  "面积相等1/周长相等2/imax3/imin4/截面长边5/截面短边6/最大包络7/最小包络8"};
  }
  const int filterRow = int(d.options.size()) + 1;
  d.options += {
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
  };
  d.optionColumnWidths = {160, 54, 54, 54, research ? 550 : 300};
  const QStringList headers = {"桩编号",   "截面类型", "d|a(mm)",  "c|b(mm)",  "Ra(kN)",  "Rc(kN)",
                               "hr(mm)",   "frk(MPa)", "插值依据", "完整程度", "成桩工艺", "等效算法",
                               "deq(mm)",  "hr/deq",   "ζr",       "混凝土",   "ψc",      research ? "合规判定" : "备注"};
  for (int c = 0; c < headers.size(); ++c) {
    d.columns.append({headers[c], research && c == 2 ? 80 : 70, c <= 5, true,
                      [c, research](const ResultRowView& v) { return cellText(v, c, research); }});
    if (c > 5) d.detailColumns << c;
  }
  d.columns[2].key = [](const ResultRowView& v) { return v.value(sizeAxes(v).first); };
  d.columns[4].key = [](const ResultRowView& v) { return ModeValue(v.result(kRa), v.mode()); };
  d.columns[5].key = [](const ResultRowView& v) { return ModeValue(rcOf(v), v.mode()); };
  ShowsByMode(d.columns[4], [](const ResultRowView& v) { return v.result(kRa); });
  ShowsByMode(d.columns[5], rcOf);
  d.sortColumns = {{2, "d|a(mm)", "d升序排列完成", "d降序排列完成"},
                   {4, "Ra(kN)", "Ra升序排列完成", "Ra降序排列完成"},
                   {5, "Rc(kN)", "Rc升序排列完成", "Rc降序排列完成"}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc排序");
  d.filters = {{filterRow, 4}, {filterRow + 1, 5}};
  d.resultGridNoteWidth = 70;
  d.filteredGridNoteWidth = 70;
  d.designSize = QSize(370, research ? 800 : 764);
  d.bookFontSize = 14;
  if (research) {
    d.layerPlaces = {
        {"lb_jisuanjieguo", QRect(88, 10, 192, 33)},      {"cbt_PageBook", QRect(340, 6, 21, 21)},
        {"meo_jisuanjieguo_Doc", QRect(4, 56, 362, 661)}, {"meo_jisuanjieguo_Xls", QRect(4, 56, 362, 661)},
        {"cbt_Exit", QRect(40, 724, 100, 33)},            {"cbt_Save", QRect(224, 724, 100, 33)},
        {"tcb_meoFontSize", QRect(40, 764, 281, 32)},     {"cbt_sanchu", QRect(350, 722, 16, 16)},
        {"lb_youhuabiaoti", QRect(48, 10, 280, 33)},      {"Grid1_Youhuaxuanxiang", QRect(4, 56, 362, 440)},
        {"Grid2_Youhuajieguo", QRect(4, 500, 362, 196)},  {"Grid3_Youhuasaixuan", QRect(4, 500, 362, 196)},
        {"lb_huzhu", QRect(18, 696, 260, 25)},           {"cbt_zhangkai", QRect(318, 696, 40, 25)},
        {"cbt_YHcompute", QRect(32, 724, 70, 33)},       {"cbt_YHsaixuan", QRect(112, 724, 70, 33)},
        {"cbt_YHsave", QRect(192, 724, 70, 33)},         {"cbt_YHfanhui", QRect(272, 724, 70, 33)},
        {"lb_YHxingxi", QRect(10, 766, 360, 25)},        {"pb_YH_jingdu", QRect(28, 780, 280, 10)},
    };
    // The research window hides the popup as every calculation starts.
    return d;
  }
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 60, 354, 600)}, {"meo_jisuanjieguo_Xls", QRect(8, 60, 354, 600)},
      {"cbt_Exit", QRect(50, 668, 100, 33)},            {"cbt_Save", QRect(220, 668, 100, 33)},
      {"tcb_meoFontSize", QRect(50, 710, 270, 30)},     {"cbt_sanchu", QRect(344, 668, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 56, 354, 330)}, {"Grid2_Youhuajieguo", QRect(8, 392, 354, 270)},
      {"Grid3_Youhuasaixuan", QRect(8, 392, 354, 270)}, {"lb_huzhu", QRect(8, 666, 280, 22)},
      {"cbt_zhangkai", QRect(296, 666, 66, 22)},       {"cbt_YHcompute", QRect(8, 694, 84, 33)},
      {"cbt_YHsaixuan", QRect(98, 694, 84, 33)},       {"cbt_YHsave", QRect(188, 694, 84, 33)},
      {"cbt_YHfanhui", QRect(278, 694, 84, 33)},       {"lb_YHxingxi", QRect(8, 730, 354, 30)},
      {"pb_YH_jingdu", QRect(20, 745, 330, 10)},
  };
  // The popup stays open until a calculation has written the book.
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

namespace {
template <class T>
T* control(QWidget* layer, const char* name) {
  return layer->findChild<T*>(QLatin1String(name));
}
}  // namespace

SocketPileWindow::SocketPileWindow(QWidget* mainLayer, bool research, QWidget* parent)
    : CalculatorWindow(declaration(research), mainLayer, parent),
      c_{control<QComboBox>(mainLayer, "cbb_jmlx"),   control<QComboBox>(mainLayer, "cbe_dd"),
         control<QComboBox>(mainLayer, "cbe_tyzd"),   control<QComboBox>(mainLayer, "cbe_hr"),
         control<QComboBox>(mainLayer, "cbb_hnt"),    control<QComboBox>(mainLayer, "cbb_czgy"),
         control<QComboBox>(mainLayer, "cbe_yswzcd"), control<QComboBox>(mainLayer, "cbb_deqcheck"),
         control<QLineEdit>(mainLayer, "edt_frk"),    control<QLineEdit>(mainLayer, "edt_ddeq"),
         control<QLineEdit>(mainLayer, "edt_sjbeq"),  control<QLineEdit>(mainLayer, "edt_kesair"),
         control<QLineEdit>(mainLayer, "edt_ra"),     control<QLineEdit>(mainLayer, "edt_rc"),
         control<QLabel>(mainLayer, "lb_deqcheck")},
      research_(research) {
  c_.cbe_tyzd->setCurrentIndex(-1);
  c_.cbe_tyzd->setEditText(QStringLiteral("0"));
  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(4);
  panel.depth = c_.cbe_hr;
  // The item lists belong to the section: refilling them is not an edit.
  panel.secondRefill = Refill::Quiet;
  panel.reset = [this] { clearResults(true, true, true, true, true); };
  section_ = SectionPanel(panel, fieldChecker());
  on(c_.cbb_jmlx, &QComboBox::currentIndexChanged, &SocketPileWindow::cbb_jmlxChange);
  on(c_.cbe_dd, &QComboBox::currentTextChanged, &SocketPileWindow::cbe_ddChange);
  on(c_.cbe_tyzd, &QComboBox::currentTextChanged, &SocketPileWindow::cbe_tyzdChange);
  on(c_.cbe_hr, &QComboBox::currentTextChanged, &SocketPileWindow::cbe_hrChange);
  on(c_.cbb_hnt, &QComboBox::currentIndexChanged, &SocketPileWindow::cbb_hntChange);
  on(c_.cbb_czgy, &QComboBox::currentIndexChanged, &SocketPileWindow::cbb_czgyChange);
  on(c_.edt_frk, &QLineEdit::textChanged, &SocketPileWindow::edt_frkChange);
  on(c_.cbe_yswzcd, &QComboBox::currentTextChanged, &SocketPileWindow::cbe_yswzcdChange);
  if (research_) {
    on(c_.cbb_deqcheck, &QComboBox::currentIndexChanged, &SocketPileWindow::cbb_deqcheckChange);
    // Rows judged "超规" read red in both grids.
    auto red = [](const ResultRowView& v) { return exceeds(v) ? colours::kRed : QColor(); };
    resultModel()->setRowColour(red);
    filteredModel()->setRowColour(red);
  }
  // The results keep the form's green: formula one never recolours them.
  for (QLineEdit* e : {c_.edt_ddeq, c_.edt_sjbeq, c_.edt_kesair, c_.edt_ra, c_.edt_rc}) {
    setTextColour(e, colours::kGreen);
  }
  // ▲ and ▼ take two columns in this code's headers, like an ideograph.
  for (ResultGridModel* m : {resultModel(), filteredModel()}) m->setHeaderPad(PadHeaderMarksWide);
  finishSetup();
}

SocketPileWindow::~SocketPileWindow() = default;

// ---- change handlers ----

void SocketPileWindow::clearResults(bool ddeq, bool sjbeq, bool kesair, bool ra, bool rc) {
  inputChangeReset({});
  if (ddeq) c_.edt_ddeq->clear();
  if (sjbeq) c_.edt_sjbeq->clear();
  if (kesair) c_.edt_kesair->clear();
  if (ra) c_.edt_ra->clear();
  if (rc) c_.edt_rc->clear();
}

void SocketPileWindow::cbb_jmlxChange() {
  const int kind = c_.cbb_jmlx->currentIndex();
  section_.applyKind();
  setTextColour(c_.cbe_tyzd, colours::kBlack);
  if (research_) {
    c_.cbb_deqcheck->setEnabled(kind != 0);
    const bool codeMethod = c_.cbb_deqcheck->currentIndex() <= 0;
    setTextColour(c_.lb_deqcheck, kind == 0 || codeMethod ? colours::kBlack : colours::kRed);
  }
  clearResults(true, true, true, true, true);
}

void SocketPileWindow::cbb_deqcheckChange() {
  const int method = c_.cbb_deqcheck->currentIndex();
  const bool circle = c_.cbb_jmlx->currentIndex() == 0;
  if (method == 0) {
    showMessage(circle ? QString() : QStringLiteral("规范推荐算法"), colours::kBlack);
    setTextColour(c_.lb_deqcheck, colours::kBlack);
  } else if (method > 0) {
    showMessage(circle ? QString() : QStringLiteral("超规选项，谨慎抉择，结果仅供研究"),
                circle ? colours::kBlack : colours::kRed);
    setTextColour(c_.lb_deqcheck, circle ? colours::kBlack : colours::kRed);
  }
  clearResults(true, true, true, true, false);
}

void SocketPileWindow::cbe_ddChange() { section_.firstChanged(); }

void SocketPileWindow::cbe_tyzdChange() { section_.secondChanged(); }

void SocketPileWindow::cbe_hrChange() { clearResults(false, true, true, true, false); }

void SocketPileWindow::edt_frkChange() {
  clearResults(false, false, true, true, false);
  fieldCheck(c_.edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

void SocketPileWindow::cbe_yswzcdChange() { clearResults(false, false, true, true, false); }

void SocketPileWindow::cbb_hntChange() { clearResults(false, false, false, false, true); }

void SocketPileWindow::cbb_czgyChange() { clearResults(false, false, true, true, true); }

// ---- calculation ----

void SocketPileWindow::calculate() {
  const int kind = std::clamp(c_.cbb_jmlx->currentIndex(), 0, 2);
  SocketPileInput in;
  in.section = PileSection(kind);
  in.d = TypedNumber::Read(c_.cbe_dd->currentText());
  in.c = TypedNumber::Read(c_.cbe_tyzd->currentText());
  in.frk = TypedNumber::Read(c_.edt_frk->text());
  in.depth = ReadSocketDepth(c_.cbe_hr->currentText(), kind == 2 ? QLatin1Char('b') : QLatin1Char('d'));
  in.method = std::max(0, c_.cbb_czgy->currentIndex());
  in.grade = std::max(0, c_.cbb_hnt->currentIndex());
  if (research_ && kind != 0) in.deqMethod = DeqMethod(std::max(0, c_.cbb_deqcheck->currentIndex()));
  const QString integrityText = c_.cbe_yswzcd->currentText();
  // An integrity that is neither a class nor a number is an index out of
  // range: refused by the field's own message where the calculation reads
  // it, after the sizes and the depth.
  in.integrity = ReadIntegrity(integrityText)
                     .value_or(IntegrityEntry{true, Integrity::FracturedByKv, std::numeric_limits<double>::quiet_NaN()});
  const SocketPileOutcome out = ComputeSocketPile(in);

  using F = SocketPileFailure;
  QWidget* const fields[] = {c_.cbe_dd, c_.cbe_tyzd, c_.cbe_hr, c_.cbe_yswzcd};
  auto passedUpTo = [&](int n) {
    for (int i = 0; i < n; ++i) setTextColour(fields[i], colours::kBlack);
    clearMessage();
  };
  const F::Field reached = out.failure ? out.failure->field : F::Strength;
  if (out.failure && reached <= F::SecondDimension) {
    passedUpTo(int(reached));
    failField(fields[int(reached)], out.failure->message);
  }
  passedUpTo(2);
  // A rectangle's sides are put in order on screen, the longer in cbe_dd.
  // Which side is longer is decided on the sides as typed.
  if (kind == 2 && TypedOrder(in.c, in.d) >= 0 && in.d > 0) {
    ExchangeSideTexts(c_.cbe_dd, c_.cbe_tyzd);
  }
  // A depth that is no number, a multiplier's as well, is refused by the field.
  if (out.failure && reached == F::Depth && out.failure->message == QStringLiteral("嵌岩深度数据有错")) {
    failField(c_.cbe_hr, out.failure->message);
  }
  if (reached == F::NotFinite) failNonFinite();
  if (out.failure) {
    // The integrity was read before the broken-rock depth and the strength.
    if (reached != F::Integrity) setTextColour(c_.cbe_yswzcd, colours::kBlack);
    if (reached != F::Depth) setTextColour(c_.cbe_hr, colours::kBlack);
    QWidget* field = reached == F::Depth       ? static_cast<QWidget*>(c_.cbe_hr)
                     : reached == F::Integrity ? static_cast<QWidget*>(c_.cbe_yswzcd)
                                               : static_cast<QWidget*>(c_.edt_frk);
    failField(field, out.failure->message);
  }
  const SocketPileResult& r = *out.result;
  if (research_) {
    // The verdict's colour; Rc keeps its own.
    for (QLineEdit* e : {c_.edt_ddeq, c_.edt_sjbeq, c_.edt_kesair, c_.edt_ra}) {
      setTextColour(e, r.exceeds ? colours::kRed : colours::kGreen);
    }
  }
  setTextColour(c_.cbe_hr, colours::kBlack);
  setTextColour(c_.cbe_yswzcd, colours::kBlack);
  if (r.brokenHint) {
    showMessage(kBrokenRockHint, colours::kFuchsia);
  } else {
    showMessage(IntegrityMessage(in.frk, r), colours::kBlack);
  }
  const PrecisionMode mode = precisionMode();
  c_.edt_ddeq->setText(FormatFixed(r.deq, 7, 0));
  c_.edt_sjbeq->setText(FormatFixed(r.lambda, 7, 2));
  c_.edt_kesair->setText(FormatFixed(r.zeta, 7, 4));
  c_.edt_ra->setText(FormatByMode(r.ra, mode, 7));
  c_.edt_rc->setText(FormatByMode(r.rc, mode, 7));
  lastInputs_ = {in.section, c_.cbe_dd->currentText(), c_.cbe_tyzd->currentText(), c_.cbe_hr->currentText(),
                 integrityText, in.frk, in.method, in.grade, int(in.deqMethod)};
  lastResult_ = r;
}

BookEntry SocketPileWindow::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  if (research_) return FormulaThreeBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
  return FormulaOneBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

namespace {

// One nesting for every kind: each kind runs its own sizes (and, in the
// research window, the method of a non-circle); the class runs under basis 1,
// Kv under basis 2.
SweepTree sweepTreeOver(const std::vector<SweepAxis>* a, bool research) {
  auto kinds = [a](std::vector<int> k) { return WhenValue(a, kKind, std::move(k)); };
  std::vector<SweepLoop> loops = SectionLoops(a, kSection);
  if (research) loops.push_back({kDeq, kinds({kSweptEllipse, kSweptRectangle, kSweptSquare})});
  loops.insert(loops.end(), {{kHr},
                             {kFrk},
                             {kBasis, {}, true},
                             {kClass, WhenValue(a, kBasis, {1})},
                             {kKv, WhenValue(a, kBasis, {2})},
                             {kGrade},
                             {kMethod}});
  return SweepTree(a, std::move(loops));
}

}  // namespace

int SocketPileWindow::resultCount() const { return kResults; }

qint64 SocketPileWindow::plannedCombinations() const {
  if (sweepAxes().size() != kAxes) return 0;
  return qint64(sweepTreeOver(&sweepAxes(), research_).count());
}

void SocketPileWindow::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTreeOver(&sweepAxes(), research_).visit(visit);
}

std::optional<SweepTree> SocketPileWindow::combinationTree() const {
  if (sweepAxes().size() != kAxes) return std::nullopt;
  return sweepTreeOver(&sweepAxes(), research_);
}

std::vector<SweepAxis> SocketPileWindow::readSweepAxes() {
  const SectionRows sections = sectionRows();
  const bool multiples = optionCell(6, 1).contains(QLatin1Char('d'));
  // No sign check: a negative depth, as a zero size or strength, is refused
  // by the calculation of the first pile that uses it, named with its value.
  const SweepRange hrRange = depthRange(6, {});
  const SweepRange frkRange = rangeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> bases = codeRow(8, 1, 2);
  const std::vector<int> classes = codeRow(9, 1, 3);
  const SweepRange kvRange = rangeRow(10, QStringLiteral("岩体完整性指数不能小于0.35"));
  // The row's limits on its cells as typed, as the calculation meets Kv.
  {
    const TypedNumber kvMin = TypedNumber::Written(kvRange.a, optionCell(10, 1));
    const TypedNumber kvMax = TypedNumber::Written(kvRange.b, optionCell(10, 2));
    if (TypedBelow(kvMin, 0.349999) || TypedBelow(kvMax, 0.349999)) {
      failSweepRow(QStringLiteral("岩体完整性指数不能小于0.35"));
    }
    if (TypedAbove(kvMin, 1) || TypedAbove(kvMax, 1)) failSweepRow(QStringLiteral("岩体完整性指数不能大于1"));
  }
  const std::vector<int> grades = ConcreteGradeValues(optionCell(11, 1), optionCell(11, 2), optionCell(11, 3));
  const std::vector<int> methods = codeRow(12, 1, 4);
  const std::vector<int> deqs = research_ ? codeRow(13, 1, 8) : std::vector<int>{1};

  // The tree's count from the rows' bounds: nothing is built for a sweep
  // that is refused.
  {
    std::vector<SweepAxis> shape(kAxes);
    for (int b : bases) shape[kBasis].values.push_back(b);
    std::vector<double> counts(kAxes, 1.0);
    sections.countInto(shape, counts, kSection);
    counts[kHr] = hrRange.count();
    counts[kFrk] = frkRange.count();
    counts[kClass] = double(classes.size());
    counts[kKv] = kvRange.count();
    counts[kGrade] = double(grades.size());
    counts[kMethod] = double(methods.size());
    counts[kDeq] = double(deqs.size());
    CheckCombinationLimit({sweepTreeOver(&shape, research_).count(&counts)});
  }

  // Each value as the input gets it, and as the calculation reads it back.
  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection);
  const SweptValues hrValues = hrRange.values();
  const QStringList hrTexts = SweptDepthTexts(hrValues, multiples, QChar());
  // A row typed with more digits than its doubles keep: each depth as typed.
  const bool hrTyped = !hrValues.typed.isEmpty();
  for (qsizetype i = 0; i < hrTexts.size(); ++i) {
    axes[kHr].inputTexts << hrTexts[i];
    const double value = ReadLocaleNumber(hrTexts[i]).value_or(hrValues[std::size_t(i)]);
    axes[kHr].values.push_back(value);
    if (hrTyped) axes[kHr].typed.push_back(TypedNumber::Written(value, hrTexts[i]));
  }
  AddNumberAxis(axes[kFrk], frkRange.values(), 2);
  for (int b : bases) {
    axes[kBasis].values.push_back(b);
    axes[kBasis].inputTexts << QString::number(b);
  }
  for (int c : classes) {
    axes[kClass].values.push_back(c - 1);
    axes[kClass].inputTexts << QString::fromUtf16(kIntegrityWords[std::size_t(c - 1)]);
  }
  // The index in the system's notation, as the field reads it; as typed
  // where the row holds digits its doubles do not keep.
  const SweptValues kvValues = kvRange.values();
  const bool kvTyped = !kvValues.typed.isEmpty();
  for (QString text : SweptTexts(kvValues, 2)) {
    text.replace(QLatin1Char('.'), DecimalPoint());
    axes[kKv].inputTexts << text;
    const double value = ReadLocaleNumber(text).value_or(0);
    axes[kKv].values.push_back(value);
    if (kvTyped) axes[kKv].typed.push_back(TypedNumber::Written(value, text));
  }
  for (int g : grades) {
    axes[kGrade].values.push_back((g - 25) / 5);
    axes[kGrade].inputTexts << QString::fromUtf16(kConcreteGrades[std::size_t((g - 25) / 5)]);
  }
  // A method is named by the item its result column shows ("干 作 业").
  for (int m : methods) {
    axes[kMethod].values.push_back(m - 1);
    axes[kMethod].inputTexts << QString::number(m);
    axes[kMethod].rowTexts << QString::fromUtf16(kGuizhouPilingMethods[std::size_t(m - 1)].shortName);
  }
  for (int m : deqs) {
    axes[kDeq].values.push_back(m - 1);
    axes[kDeq].inputTexts << QString::number(m);
    axes[kDeq].rowTexts << QString::fromUtf16(kDeqMethodShortNames[std::size_t(m - 1)]);
  }
  axes[kNotation].values.push_back(multiples ? 1 : 0);
  axes[kNotation].inputTexts << QString();
  GivenByRows(axes, kHr, research_ ? kDeq : kMethod);
  if (multiples) axes[kHr].unit = QStringLiteral("d");

  return axes;
}

bool SocketPileWindow::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  SocketPileInput in;
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  const int kind = x.kind;
  in.section = sectionOf(kind);
  // The sizes as typed, so that a bound and the longer side are met as on the main layer.
  in.d = v(x.axis1);
  in.c = x.axis2 < 0 ? TypedNumber(x.size2) : v(x.axis2);
  in.depth = SocketDepth{v(kHr), v(kNotation) == 1 ? DepthForm::MultipleOfD : DepthForm::Millimetres};
  if (in.depth->value < 0) in.depth.reset();
  if (v(kBasis) == 2) {
    in.integrity = {true, Integrity::FracturedByKv, v(kKv)};
  } else {
    in.integrity = {false, Integrity(int(v(kClass))), 0};
  }
  in.frk = v(kFrk);
  in.grade = int(v(kGrade));
  in.method = int(v(kMethod));
  if (kind != kSweptCircle) in.deqMethod = DeqMethod(int(v(kDeq)));
  const SocketPileOutcome out = ComputeSocketPile(in);
  if (!out.result) return false;
  const SocketPileResult& r = *out.result;
  results[kZeta] = r.zeta;
  results[kRa] = r.ra;
  return true;
}

void SocketPileWindow::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  auto value = [&](int axis) { return a[std::size_t(axis)].values[idx[axis]]; };
  const int kind = int(value(kKind));
  c_.cbb_jmlx->setCurrentIndex(std::min(kind, 2));
  // Both sizes every time; a rectangle's longer side first, as computed, but
  // the combination that ended a sweep as the rows gave them, so that the
  // main layer's refusal names the row at fault.
  WriteSectionSizes(c_.cbe_dd, c_.cbe_tyzd, a, idx, kSection, !isStoppingCombination(idx));
  if (research_ && kind != kSweptCircle) c_.cbb_deqcheck->setCurrentIndex(int(value(kDeq)));
  const QString letter = value(kNotation) == 0 ? QString() : kind >= kSweptRectangle ? QStringLiteral("b") : QStringLiteral("d");
  c_.cbe_hr->setCurrentText(text(kHr) + letter);
  c_.edt_frk->setText(text(kFrk));
  if (value(kBasis) == 2) {
    c_.cbe_yswzcd->setCurrentText(text(kKv));
  } else {
    c_.cbe_yswzcd->setCurrentIndex(int(value(kClass)));
  }
  c_.cbb_hnt->setCurrentIndex(int(value(kGrade)));
  c_.cbb_czgy->setCurrentIndex(int(value(kMethod)));
  // A row taken over shows no result until computed again.
  clearResults(true, true, true, true, true);
}

CalculatorWindow::ResultFileFrame SocketPileWindow::resultFileFrame(const QString& titleWord, const QString& time) {
  if (research_) return {FormulaThreeResultFileHeader(titleWord), FormulaThreeResultFileFooter(time)};
  return {FormulaOneResultFileHeader(titleWord), FormulaOneResultFileFooter(time)};
}

void SocketPileWindow::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // The cells the file writes, the section worked out once; the numbers of
  // the calculation written into buffers on the stack.
  const SocketGeometry g = geometryOf(v);
  std::array<QString, 18> texts;
  SocketFileCells cells;
  for (int c : {1, 2, 3, 6, 7, 9, 10, 11, 14, 15, 16, 17}) {
    cells[std::size_t(c)] = texts[std::size_t(c)] = cellText(v, c, research_);
  }
  char16_t buffers[4][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  auto byMode = [&buffers, &v](int i, double value) {
    return QStringView(buffers[i], FormatByModeTo(buffers[i], value, v.mode(), 7));
  };
  cells[4] = byMode(0, v.result(kRa));
  cells[5] = byMode(1, ShaftCapacity(int(v.value(kMethod)), int(v.value(kGrade)), g.area));
  cells[12] = fixed(2, g.deq, 7, 0);
  const QString lambda = lambdaText(v, g);
  cells[13] = lambda;
  if (research_) {
    AppendFormulaThreeResultFileLine(out, cells, position, count);
  } else {
    AppendFormulaOneResultFileLine(out, cells, position, count);
  }
}

}  // namespace korvane::guizhou
