// The sweep's rows of the window: their axes, the columns and result-file
// lines read from a row, and the sweep itself.

#include "calc/chongqing2024/socketed_pile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/chongqing2024/socketed_pile_rows.h"
#include "calc/chongqing2024/result_file.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"
#include "calc/common/section_sweep.h"
#include "calc/common/sweep.h"
#include "calc/common/sweep_tree.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/units.h"
#include "ui_chongqing2024_window.h"

using namespace korvane;
using namespace korvane::cq2024;
using namespace korvane::cq2024::research;

namespace {

// Sweep axes, by the options rows 0 to 13, then what holds for the whole sweep.
enum Axis {
  kKind, kD, kC, kA, kB, kS, kHr, kStrength, kIntegrity, kFrk, kFuk, kHardness, kGrade, kMethod,
  kNotation, kDowndrag, kSide, kEta, kEtaValue, kPsiC, kZetaFactor, kAxes,
  // The research window's switches (rows 19 to 22) and the ζs-frk state the sweep keeps.
  kRowZetaKv = kAxes, kRowAlphaKv, kRowBetaKv, kRowBetaFrk, kZetaSFrkState, kResearchAxes
};
enum Kind { kCircle, kEllipse, kRectangle, kSquare };
// Results kept per row; the rest follows from them and the row's inputs
// exactly as the calculation forms it, so that a row stays small.
enum Result { kCoef, kQrk, kQsk, kQgn, kNk, kResults, kQuk = 100, kK, kRa, kRc, kN };

const char16_t* const kKindNames[4] = {u"圆  桩", u"椭圆桩", u"矩形桩", u"方  桩"};

// The integrity axis holds a class 0..2, or −Kv for an index typed as a
// number: the sign keeps the index to its last digit, as an offset would not.
bool kvCode(double integrity) { return std::signbit(integrity); }
bool kvOf(const ResultRowView& v) { return kvCode(v.value(kIntegrity)); }

int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }
bool fukOf(const ResultRowView& v) { return v.value(kStrength) != 0; }
// The method the calculation took: only a circle on frk has the choice.
bool combinedOf(const ResultRowView& v) { return kindOf(v) == kCircle && !fukOf(v) && v.value(kMethod) == 0; }
// The research state of a row's combination: which rows the case reads.
// Only the research window's rows carry these axes.
int researchOf(const ResultRowView& v, int option) {
  if (option == kZetaSFrk) return int(v.value(kZetaSFrkState));
  const bool on = [&] {
    switch (option) {
      case kZetaKv: return v.value(kRowZetaKv) != 0;
      case kAlphaKv: return v.value(kRowAlphaKv) != 0;
      case kBetaKv: return v.value(kRowBetaKv) != 0;
      default: return v.value(kRowBetaFrk) != 0;
    }
  }();
  if (!on) return 0;
  if (fukOf(v)) return option == kBetaKv ? 1 : 0;
  return (option == kZetaKv) == combinedOf(v) ? 1 : 0;
}
// Whether a rectangle's b is the longer side as typed (equal sides too), as the calculation orders them.
bool bFirst(const ResultRowView& v) { return TypedOrder(v.typedValue(kB), v.typedValue(kA)) >= 0; }
// The pile computed: a rectangle's longer side first.
std::pair<double, double> pileOf(const ResultRowView& v) {
  switch (kindOf(v)) {
    case kCircle: return {v.value(kD), 0};
    case kEllipse: return {v.value(kD), v.value(kC)};
    case kRectangle: return bFirst(v) ? std::pair{v.value(kB), v.value(kA)} : std::pair{v.value(kA), v.value(kB)};
    default: return {v.value(kS), v.value(kS)};
  }
}
// The axes of those two sizes (-1: none), whose texts are the sizes as typed.
std::pair<int, int> pileAxesOf(const ResultRowView& v) {
  switch (kindOf(v)) {
    case kCircle: return {kD, -1};
    case kEllipse: return {kD, kC};
    case kRectangle: return bFirst(v) ? std::pair{kB, kA} : std::pair{kA, kB};
    default: return {kS, kS};
  }
}
// A size as its row wrote it, in the general form's notation.
QString sizeTextOf(const ResultRowView& v, int axis) {
  if (axis < 0) return QStringLiteral("0");
  QString text = v.inputText(axis);
  return text.replace(QLatin1Char('.'), DecimalPoint());
}
double resultOf(const ResultRowView& v, int result) {
  if (result < kResults) return v.result(result);
  const double k = combinedOf(v) ? 2 : 3;
  if (result == kK) return k;
  if (result == kQuk) return v.result(kQsk) + v.result(kQrk);
  if (result == kRa) return (v.result(kQsk) + v.result(kQrk)) / k;
  const auto [d, c] = pileOf(v);
  const Section section = kindOf(v) == kCircle ? Section::Circle : kindOf(v) == kEllipse ? Section::Ellipse : Section::Rectangle;
  // As the calculation forms it: the area divided first.
  const double rc = SectionArea(section, d, c) / 1000 * v.value(kPsiC) * ConcreteDesignStrength(int(v.value(kGrade)));
  if (result == kRc) return rc;
  return v.value(kDowndrag) != 0 ? rc - 1.3 * v.result(kQgn) : rc;
}
QString force(const ResultRowView& v, int result) { return FormatByMode(resultOf(v, result), v.mode(), 7); }
double shown(const ResultRowView& v, int result) { return ModeValue(resultOf(v, result), v.mode()); }
QString share(double part, double whole) {
  if (whole == 0) return QStringLiteral("-");
  return FormatFixed(part / whole * 100, 10, 0) + QLatin1Char('%');
}
std::optional<double> ratioOf(const ResultRowView& v) {
  const double n = resultOf(v, kN);
  return n == 0 ? std::nullopt : std::optional<double>(v.result(kNk) / n);
}
QString depthText(const ResultRowView& v) {
  const QString& n = v.inputText(kHr);
  if (v.value(kNotation) == 0) return n;
  return n + (kindOf(v) >= kRectangle ? QLatin1Char('b') : QLatin1Char('d'));
}

QString cellText(const ResultRowView& v, int column) {
  const bool fuk = fukOf(v);
  switch (column) {
    case 0: return v.pileNumber();
    case 1: return QString::fromUtf16(kKindNames[kindOf(v)]);
    case 2: return sizeTextOf(v, pileAxesOf(v).first);
    case 3: return kindOf(v) == kCircle ? QStringLiteral("-") : sizeTextOf(v, pileAxesOf(v).second);
    case 4: return force(v, kRa);
    case 5: return force(v, kRc);
    case 6: return depthText(v);
    case 7: return fuk ? QStringLiteral("fuk") : QStringLiteral("frk");
    case 8: {
      if (kvOf(v)) return v.inputText(kIntegrity);
      const int i = int(v.value(kIntegrity));
      return i == 0 ? QStringLiteral("完  整") : IntegrityName(Integrity(i));
    }
    case 9: return fuk ? v.inputText(kFuk) : v.inputText(kFrk);
    case 10: {
      const bool hard = fuk ? v.value(kHardness) != 0 : v.value(kFrk) > 30;
      return HardnessName(hard ? Hardness::Hard : Hardness::Soft);
    }
    case 11: return QString::fromUtf16(kConcreteGrades[int(v.value(kGrade))]);
    case 12: return combinedOf(v) ? QStringLiteral("机械成孔") : QStringLiteral("干 作 业");
    case 13: return v.inputText(kPsiC);
    case 14: return combinedOf(v) ? QStringLiteral("综合系数") : QStringLiteral("经验系数");
    case 15: return FormatFixed(v.result(kCoef), 7, 4);
    case 16: return force(v, kQrk);
    case 17: return force(v, kQsk);
    case 18: return force(v, kQuk);
    case 19: return FormatFixed(resultOf(v, kK), 7, 0);
    case 20: return force(v, kQgn);
    case 21: return force(v, kNk);
    case 22: return share(shown(v, kNk), shown(v, kRa));
    case 23: return force(v, kN);
    case 24: return share(shown(v, kN), shown(v, kRc));
    case 25: return RatioPercentText(ratioOf(v), v.mode());
    case 26: return v.value(kDowndrag) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case 27: return v.value(kSide) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case 28: return v.value(kEta) != 0 && !combinedOf(v) && !fuk ? QStringLiteral("1") : QStringLiteral("0");
    case 29: return v.inputText(kEtaValue);
    case 30: return v.inputText(kZetaFactor);
    case 32: case 33: case 34: case 35: case 36:
      return researchOf(v, column - 32) != 0 ? QStringLiteral("1") : QStringLiteral("0");
  }
  return {};
}

const QStringList kHeaders = {"桩编号",   "截面类型", "d|a(mm)", "c|b(mm)",  "Ra(kN)",  "Rc(kN)",  "hr(mm)",  "强度类别",
                              "完整程度", "frk(fuk)", "硬度属性", "混凝土",   "成桩工艺", "工艺系数", "计算方法", "ζr(β|ɑβ)",
                              "Qck(kN)",  "Qsk(kN)",  "Quk(kN)",  "K",        "Qgn(kN)", "[Nk](kN)", "[Nk]/Ra",  "[N](kN)",
                              "[N]/Rc",   "[Nk]/[N]", "IdQgn",    "IdQsk",    "IdYita",  "η",        "ζ_xs",     "备注"};

}  // namespace

CalculatorDeclaration research::SocketedPileDeclaration(bool research) {
  CalculatorDeclaration d;
  d.inputRows = SectionInputRows() + QList<std::pair<QString, QList<int>>>{
                                         {"cbe_hr", {6}}, {"cbb_yswzcd", {8}}, {"edt_frk", {9}}, {"edt_fuk", {10}}};
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"cbe_czgyxs", "成桩工艺系数值有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}, {"edt_fuk", "桩端地基极限承载力值有错"}, {"edt_djtjxs", "地基条件系数有错"}, {"edt_kesaitzxs", "综合系数的调整系数值有错"}};
  // The side-resistance grid carries the layer names in its column 1.
  // The down-drag screen's inputs 计算 reads, for naming the cause of a result beyond range.
  d.numericFields += {{"cbe_Junbuhezai", "地面大面积荷载数据有错"}, {"edt_Dimianbiaogao", "地面标高数据有错"},
                      {"edt_Zhuangdingbiaogao", "桩顶标高数据有错"}};
  d.layerTables = {SideResistanceTable(true), DowndragTable(true)};
  d.screenSwitches = {{QStringLiteral("ckb_fumozhuli"), kDowndrag}, {QStringLiteral("ckb_zhengmozhuli"), kSide}};
  d.caption = TKRV_FRM_CQZB1::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  d.designSize = QSize(491, 1014);
  d.precisionHiddenAfterBookRun = true;
  d.bookClosingLine = kBookClosingLine;
  d.textPageName = QStringLiteral("meo_jisuanjieguo_DocNew");
  d.options = SectionOptionRows();
  d.options[0].max = QStringLiteral("1");     // the default sweep takes circles only
  d.options[4].min = QStringLiteral("1500");  // the short side starts higher here
  d.options += QList<OptionRow>{
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "2.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度类型", "1", "1", "1", "岩石单轴抗压强度(frk)1/岩石地基极限承载力(fuk)2"},
      {OptionRow::Sweep, "岩体完整程度", "1", "3", "1", "完整1/较完整2/较破碎3"},
      {OptionRow::Sweep, "单轴抗压强度 frk(MPa)", "25.00", "35.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "地基极限承载力 fuk(MPa)", "10.00", "20.00", "5.00", "地基极限承载力标准值取值应大于0"},
      {OptionRow::Sweep, "岩石坚硬程度属性", "1", "2", "1", "(fuk)软质岩1/硬质岩2"},
      {OptionRow::Sweep, "混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
      {OptionRow::Sweep, "承载力计算方法", "1", "2", "1", "综合系数法1/经验系数法2"},
      {OptionRow::Switch, "负摩阻力是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Switch, "土侧阻力是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Switch, "地基条件系数是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Switch, "地基条件系数η", "1.0", "", "", "考虑时与桩端承载力提高系数最小值ɑmin取大值"},
      {OptionRow::Switch, "成桩工艺系数ψc", "0.70", "", "", "用于桩身承载力计算"},
  };
  QStringList headers = kHeaders;
  if (research) {
    d.options[8].name = QStringLiteral("岩体完整程度或指数Kv");
    for (const char* name : {"研究选项[ζ-Kv]是否勾选", "研究选项[ɑ-Kv]是否勾选", "研究选项[β-Kv]是否勾选", "研究选项[β-frk]是否勾选"}) {
      d.options.append({OptionRow::Switch, QString::fromUtf8(name), "0", "", "", QStringLiteral("不勾选0/勾选1")});
    }
    for (const char16_t* name : kOptionNames) headers << QString::fromUtf16(name);
  }
  d.optionColumnWidths = {170, 70, 70, 70, 350};
  for (int c = 0; c < headers.size(); ++c) {
    // Headers measured as the code's tables measure them: Greek letters are wide.
    const QString header = PadLeftToWidth(headers[c], QStringLiteral(" "), 8, WideRule::CjkAndGreek);
    const bool shown = c <= 5 || (c >= 21 && c <= 25);
    d.columns.append({header, 80, shown, true, [c](const ResultRowView& v) { return cellText(v, c); }});
    d.columns.last().filteredWidth = 80;
    if ((c >= 6 && c <= 20) || c == 32 || c >= 34) d.detailColumns << c;
  }
  d.columns[0].key = [](const ResultRowView& v) { return double(v.row()); };
  d.columns[2].key = [](const ResultRowView& v) { return pileOf(v).first; };
  d.columns[3].key = [](const ResultRowView& v) { return kindOf(v) == kCircle ? 0.0 : pileOf(v).second; };
  d.columns[4].key = [](const ResultRowView& v) { return shown(v, kRa); };
  d.columns[5].key = [](const ResultRowView& v) { return shown(v, kRc); };
  d.columns[21].key = [](const ResultRowView& v) { return shown(v, kNk); };
  // Shares by the number their cells show before "%".
  d.columns[22].key = [](const ResultRowView& v) {
    return shown(v, kRa) == 0 ? 0.0 : std::round(shown(v, kNk) / shown(v, kRa) * 100);
  };
  d.columns[23].key = [](const ResultRowView& v) { return shown(v, kN); };
  d.columns[24].key = [](const ResultRowView& v) {
    return shown(v, kRc) == 0 ? 0.0 : std::round(shown(v, kN) / shown(v, kRc) * 100);
  };
  d.columns[25].key = [](const ResultRowView& v) {
    const auto ratio = ratioOf(v);
    return ratio ? RoundedDecimal(*ratio * 100, ModeDecimals(v.mode())) : 0.0;
  };
  // The filtered columns find their range from the unrounded values.
  for (const auto& [c, result] : {std::pair{4, int(kRa)}, {5, int(kRc)}, {21, int(kNk)}, {23, int(kN)}}) {
    d.columns[c].rawKey = [result](const ResultRowView& v) { return resultOf(v, result); };
    d.columns[c].roundKey = ModeValue;
    ShowsByMode(d.columns[c], d.columns[c].rawKey);
  }
  d.columns[25].rawKey = [](const ResultRowView& v) { return ratioOf(v).value_or(0.0); };
  d.columns[25].rawText = [](double ratio, PrecisionMode mode) { return RatioPercentText(ratio, mode); };
  d.columns[25].roundKey = [](double ratio, PrecisionMode mode) { return RoundedDecimal(ratio * 100, ModeDecimals(mode)); };
  for (int c : {0, 2, 3, 4, 5, 21, 22, 23, 24, 25}) {
    d.sortColumns.append({c, kHeaders[c], QStringLiteral("升序排列完成"), QStringLiteral("降序排列完成")});
  }
  d.expandTogglesFilterNotes = true;
  d.returnShowsBookButtons = true;
  d.sortStateInHeaderMark = true;
  d.sortRefusedColumns = {1};
  d.sortRefusedMessage = QStringLiteral("本列不支持排序");
  d.filterCriteria = {
      {QStringLiteral("筛选 Ra(kN)"), "12000", "14000", "1", QStringLiteral("筛选条件一，输入0不起控制作用"), 4},
      {QStringLiteral("筛选 Rc(kN)"), "6000", "8000", "0", QStringLiteral("筛选条件二，输入0不起控制作用"), 5},
      {QStringLiteral("筛选 [Nk](kN)"), "12000", "14000", "0", QStringLiteral("筛选条件三，输入0不起控制作用"), 21},
      {QStringLiteral("筛选 [N](kN)"), "6000", "8000", "0", QStringLiteral("筛选条件四，输入0不起控制作用"), 23},
      {QStringLiteral("筛选 [Nk]/[N] "), "80%", "120%", "0", QStringLiteral("筛选条件五，输入0不起控制作用"), 25, true},
  };
  d.layerPlaces = {
      {"lb_youhuabiaoti", QRect(0, 12, 491, 33)},      {"Grid1_Youhuaxuanxiang", QRect(4, 56, 483, 480)},
      {"Grid4_Saixuanxiang", QRect(4, 376, 483, 160)}, {"Grid2_Youhuajieguo", QRect(4, 540, 483, 370)},
      {"Grid3_Youhuasaixuan", QRect(4, 540, 483, 370)}, {"lb_huzhu", QRect(8, 915, 380, 24)},
      {"cbt_zhangkai", QRect(420, 915, 59, 24)},       {"cbt_YHcompute", QRect(8, 945, 110, 33)},
      {"cbt_YHsaixuan", QRect(130, 945, 110, 33)},     {"cbt_YHsave", QRect(252, 945, 110, 33)},
      {"cbt_YHfanhui", QRect(374, 945, 110, 33)},      {"lb_YHxingxi", QRect(8, 981, 475, 30)},
      {"pb_YH_jingdu", QRect(8, 1000, 475, 10)},       {"lb_jisuanjieguo", QRect(0, 12, 483, 33)},
      {"cbt_PageBook", QRect(458, 6, 21, 21)},         {"meo_jisuanjieguo_DocNew", QRect(0, 56, 483, 839)},
      {"meo_jisuanjieguo_Xls", QRect(4, 56, 483, 839)}, {"tcb_meoFontSize", QRect(56, 905, 369, 32)},
      {"cbt_sanchu", QRect(472, 899, 16, 16)},         {"cbt_Exit", QRect(70, 945, 89, 33)},
      {"cbt_Save", QRect(322, 945, 89, 33)},
  };
  d.resultGridNoteWidth = 80;
  d.filteredGridNoteWidth = 80;
  return d;
}


// ---- optimisation ----

int TKRV_FRM_CQZB1::resultCount() const { return kResults; }

namespace {
// The code's fixed nesting: section › sizes › depth › strength kind › frk|fuk ›
// grade › integrity › method (circles on frk) | hardness (fuk).
SweepTree SweepTreeOver(const std::vector<SweepAxis>* a) {
  const auto frk = WhenValue(a, kStrength, {0});
  const auto fuk = WhenValue(a, kStrength, {1});
  const auto circle = WhenValue(a, kKind, {kCircle});
  std::vector<SweepLoop> loops = SectionLoops(a, {kKind, kD, kC, kA, kB, kS});
  loops.insert(loops.end(), {{kHr},
                             {kStrength, {}, true},
                             {kFrk, frk},
                             {kFuk, fuk},
                             {kGrade},
                             {kIntegrity},
                             {kMethod, [circle, frk](const std::uint32_t* idx) { return circle(idx) && frk(idx); }},
                             {kHardness, fuk}});
  return SweepTree(a, std::move(loops));
}
}  // namespace

qint64 TKRV_FRM_CQZB1::plannedCombinations() const {
  if (sweepAxes().size() < kAxes) return 0;
  return qint64(SweepTreeOver(&sweepAxes()).count());
}

void TKRV_FRM_CQZB1::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  SweepTreeOver(&sweepAxes()).visit(visit);
}

std::optional<SweepTree> TKRV_FRM_CQZB1::combinationTree() const {
  if (sweepAxes().size() < kAxes) return std::nullopt;
  return SweepTreeOver(&sweepAxes());
}

std::vector<SweepAxis> TKRV_FRM_CQZB1::readSweepAxes() {
  // Every row is read and checked, and the sweep counted, before any row is built.
  auto capped = [](SweepRange r, double cap) {
    const bool a = r.a > cap, b = r.b > cap;
    r.a = std::min(r.a, cap), r.b = std::min(r.b, cap);
    if (r.typed && (a || b)) {
      // A capped cell is typed as the cap, a whole number, at the row's scale.
      // Past 37 places the cap's cell is wider than 128 bits: held exactly.
      const int places = -r.typed->exponent;
      const CellWhole whole =
          places > 0 ? CellWhole::Of(ExactDecimal::Of(TypedWhole(cap), places)) : CellWhole(TypedWhole(cap));
      if (r.typed->exponent > 0) r.typed.reset();
      if (r.typed && a) r.typed->a = whole;
      if (r.typed && b) r.typed->b = whole;
    }
    return r;
  };
  const std::vector<int> kinds = codeRow(0, 1, 4);
  const SweepRange dRange = rangeRow(1, QStringLiteral("桩径不能为负值"));
  const SweepRange cRange = rangeRow(2, QStringLiteral("椭圆直段不能为负值"));
  const SweepRange aRange = rangeRow(3, QStringLiteral("矩形长边不能为负值"));
  const SweepRange bRange = rangeRow(4, QStringLiteral("矩形短边不能为负值"));
  const SweepRange sRange = rangeRow(5, QStringLiteral("方形边长不能为负值"));
  const bool multiple = optionCell(6, 1).contains(QLatin1Char('d'));
  // No sign check: a negative depth, as a zero size or strength, is refused
  // by the calculation of the first pile that uses it, named with its value.
  const SweepRange hrRange = depthRange(6, {});
  const std::vector<int> strengths = codeRow(7, 1, 2);
  const SweepRange integrityRange = capped(rangeRow(8, QStringLiteral("岩体完整程度或完整性指数不能为负值")), 3);
  const SweepRange frkRange = rangeRow(9, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const SweepRange fukRange = rangeRow(10, QStringLiteral("地基极限承载力不能为负值"));
  const std::vector<int> hardness = codeRow(11, 1, 2);
  const std::vector<int> grades = ConcreteGradeValues(optionCell(12, 1), optionCell(12, 2), optionCell(12, 3));
  const std::vector<int> methods = codeRow(13, 1, 2);
  // Switches: below 1 is off.
  const bool downdrag = ReadLocaleNumberOrThrow(optionCell(14, 1)) >= 1;
  const bool side = ReadLocaleNumberOrThrow(optionCell(15, 1)) >= 1;
  const bool eta = ReadLocaleNumberOrThrow(optionCell(16, 1)) >= 1;
  const double etaRow = ReadLocaleNumberOrThrow(optionCell(17, 1));
  const double etaValue = std::max(0.0, etaRow);
  const double psiC = ReadLocaleNumberOrThrow(optionCell(18, 1));

  // The research switches, read with the rest before anything is computed.
  double researchRows[4] = {0, 0, 0, 0};
  if (research_) {
    for (int i = 0; i < 4; ++i) researchRows[i] = ReadLocaleNumberOrThrow(optionCell(19 + i, 1));
  }
  {
    std::vector<SweepAxis> shape(kAxes);
    for (int k : kinds) shape[kKind].values.push_back(k - 1);
    for (int v : strengths) shape[kStrength].values.push_back(v - 1);
    std::vector<double> counts(kAxes, 1.0);
    counts[kD] = dRange.count(), counts[kC] = cRange.count(), counts[kA] = aRange.count();
    counts[kB] = bRange.count(), counts[kS] = sRange.count(), counts[kHr] = hrRange.count();
    counts[kIntegrity] = integrityRange.count(), counts[kFrk] = frkRange.count(), counts[kFuk] = fukRange.count();
    counts[kHardness] = double(hardness.size()), counts[kGrade] = double(grades.size());
    counts[kMethod] = double(methods.size());
    CheckCombinationLimit({SweepTreeOver(&shape).count(&counts)});
  }
  // Each row meets the check of its main-layer field, named by the row with the value at fault as typed.
  // The values a range gives run from its minimum to its maximum, or the minimum alone.
  auto positive = [&](int row, const SweepRange& r, const QString& message, auto shownAs) {
    if (!(shownAs(r.a) > 0)) failOptionCell(row, 1, message);
    if (r.b > r.a && !(shownAs(r.b) > 0)) failOptionCell(row, 2, message);
  };
  if (research_) {
    // An index below 1 is written as swept: one of 0 names no integrity.
    auto kv = [&](double v) { return v < 1 ? v : 1.0; };
    positive(8, integrityRange, QStringLiteral("岩体完整性指数有错"), kv);
  }
  if (eta && !(etaRow > 0)) failOptionCell(17, 1, QStringLiteral("地基条件系数有错"));
  if (!(psiC > 0)) failOptionCell(18, 1, QStringLiteral("成桩工艺系数值有错"));

  const SweptValues dValues = dRange.values(), cValues = cRange.values(), aValues = aRange.values(),
                    bValues = bRange.values(), sValues = sRange.values(), hrValues = hrRange.values(),
                    integrities = integrityRange.values(), frkValues = frkRange.values(), fukValues = fukRange.values();

  std::vector<SweepAxis> axes(research_ ? kResearchAxes : kAxes);
  auto push = [&](int axis, double value, const QString& text) {
    axes[std::size_t(axis)].values.push_back(value);
    axes[std::size_t(axis)].inputTexts << text;
  };
  for (int k : kinds) push(kKind, k - 1, QString::fromUtf16(kKindNames[k - 1]));
  // A row typed with more digits than its doubles keep: each value's decimal kept for its bounds.
  // An index Kv is kept negated, as its axis holds it.
  auto keepTyped = [&](int axis, const SweptValues& values, const QString& text, bool negated = false) {
    if (values.typed.isEmpty()) return;
    SweepAxis& x = axes[std::size_t(axis)];
    for (std::size_t i = x.typed.size(); i + 1 < x.values.size(); ++i) x.typed.push_back(x.values[i]);
    const TypedNumber typed = TypedNumber::Read(text);
    x.typed.push_back(negated ? -typed : typed);
  };
  auto sizes = [&](int axis, const SweptValues& values) {
    for (const QString& text : SweptGeneralTexts(values)) {
      push(axis, ReadLenient(text), text);
      keepTyped(axis, values, text);
    }
  };
  sizes(kD, dValues);
  sizes(kC, cValues);
  sizes(kA, aValues);
  sizes(kB, bValues);
  sizes(kS, sValues);
  // The depth the calculation uses is the one its text reads back.
  for (const QString& text : SweptDepthTexts(hrValues, multiple, QChar(), 10)) {
    push(kHr, ReadLenient(WithPointSeparator(text)), text);
    keepTyped(kHr, hrValues, WithPointSeparator(text));
  }
  for (int s : strengths) push(kStrength, s - 1, QString::number(s));
  // 1 完整, 2 较完整, 3 较破碎; a value below 0.8 is taken as 完整.
  const QStringList kvTexts = SweptTexts(integrities, 2);
  // Below 1 as typed: 0.99999999999999999 is an index, not the class 1.
  auto isIndex = [&](std::size_t i) {
    return research_ && (integrities.typed.isEmpty() ? integrities[i] < 1 : TypedBelow(TypedNumber::Read(integrities.typed[qsizetype(i)]), 1));
  };
  for (std::size_t i = 0; i < integrities.size(); ++i) {
    const double v = integrities[i];
    if (isIndex(i)) {
      // An index Kv, as swept; the calculation reads that text back.
      const QString& text = kvTexts[qsizetype(i)];
      push(kIntegrity, -ReadLenient(text), text);
      keepTyped(kIntegrity, integrities, text, true);
    } else {
      // 1 完整, 2 较完整, 3 较破碎; a value below 0.8 is taken as 完整.
      push(kIntegrity, std::clamp(int(v + 0.2) - 1, 0, 2), QString());
    }
  }
  auto strength = [&](int axis, const SweptValues& values) {
    for (const QString& text : SweptTexts(values, 2)) {
      push(axis, ReadLenient(text), text);
      keepTyped(axis, values, text);
    }
  };
  strength(kFrk, frkValues);
  strength(kFuk, fukValues);
  for (int h : hardness) push(kHardness, h - 1, QString());
  for (int g : grades) push(kGrade, (g - 25) / 5, QString::fromUtf16(kConcreteGrades[(g - 25) / 5]));
  for (int m : methods) push(kMethod, m - 1, QString());
  // Sizes, depths, strengths and grades are magnitudes, however few and
  // whole; kinds, strength kinds, classes, hardness and methods are codes (an
  // index Kv among the classes too: a few are each tried).
  for (int axis : {kD, kC, kA, kB, kS, kHr, kFrk, kFuk, kGrade}) axes[std::size_t(axis)].codes = false;
  for (int axis : {kKind, kStrength, kIntegrity, kHardness, kMethod}) axes[std::size_t(axis)].codes = true;
  GivenByRows(axes, kKind, kMethod);
  if (multiple) axes[kHr].unit = QStringLiteral("d");
  // Codes the calculation reads as numbers, named as their rows write them.
  for (std::size_t i = 0; i < integrities.size(); ++i) {
    axes[kIntegrity].rowTexts << (isIndex(i) ? kvTexts[qsizetype(i)] : ShortestNumberText(integrities[i]));
  }
  // Hardness and method by the items their result columns show.
  for (int h : hardness) axes[kHardness].rowTexts << HardnessName(h == 2 ? Hardness::Hard : Hardness::Soft);
  for (int m : methods) axes[kMethod].rowTexts << (m == 1 ? QStringLiteral("综合系数") : QStringLiteral("经验系数"));
  push(kNotation, multiple ? 1 : 0, QString());
  push(kDowndrag, downdrag ? 1 : 0, QString());
  push(kSide, side ? 1 : 0, QString());
  push(kEta, eta ? 1 : 0, QString());
  push(kEtaValue, etaValue, ShortestNumberText(etaValue));
  if (research_) {
    for (int i = 0; i < 4; ++i) push(kRowZetaKv + i, researchRows[i] >= 1 ? 1 : 0, QString());
    // The sweep never sets ζs-frk: its rows keep the state the box gave.
    push(kZetaSFrkState, researchState_[kZetaSFrk], QString());
  }

  const QString psiText = WithPointSeparator(optionCell(18, 1).trimmed());
  push(kPsiC, ReadLenient(psiText), psiText);
  // The craft's ζ adjustment as it stands: no combination reads it, its row shows it.
  const QString zetaText = ui_->edt_kesaitzxs->text();
  push(kZetaFactor, ReadLenient(zetaText), zetaText);
  sweepBase_ = {};
  sweepBase_.psiC = ReadLenient(psiText);
  sweepBase_.craft = QString::fromUtf16(kCraftNames[0]);
  if (side) sweepBase_.side = side_->input();
  if (downdrag) sweepBase_.downdrag = downdrag_->input();

  // Switches and values that hold for the whole sweep go to the main layer first.
  Ui::Chongqing2024MainLayer* u = ui_.get();
  u->ckb_fumozhuli->setChecked(downdrag);
  u->ckb_zhengmozhuli->setChecked(side);
  u->cbe_czgyxs->setEditText(psiText);
  sweepRow_ = sweepBase_;
  return axes;
}

SocketedPileInput TKRV_FRM_CQZB1::sweptInput(const std::uint32_t* idx) const {
  SocketedPileInput in = sweepBase_;
  fillSweptInput(idx, in);
  return in;
}

// Every field a combination changes; the rest stays as the sweep's base.
void TKRV_FRM_CQZB1::fillSweptInput(const std::uint32_t* idx, SocketedPileInput& in) const {
  const auto& a = sweepAxes();
  // Codes and switches are read as the doubles they are; only the magnitudes
  // a bound is met on carry their decimals as typed.
  auto code = [&](int axis) __attribute__((always_inline)) { return a[std::size_t(axis)].values[idx[axis]]; };
  // Written in place: a number handed back through the stack stalls the
  // stores that follow it, pile after pile.
  auto take = [&](TypedNumber& out, int axis) __attribute__((always_inline)) {
    const SweepAxis& x = a[std::size_t(axis)];
    const std::size_t i = idx[axis];
    if (i < x.typed.size() || x.typedSteps.stepped()) [[unlikely]] {
      out = x.typedValue(i);
    } else {
      out = TypedNumber(x.values[i]);
    }
  };
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  const int kind = int(code(kKind));
  switch (kind) {
    case kCircle: in.section = Section::Circle, take(in.d, kD), in.c = TypedNumber(); break;
    case kEllipse: in.section = Section::Ellipse, take(in.d, kD), take(in.c, kC); break;
    case kRectangle: in.section = Section::Rectangle, take(in.d, kA), take(in.c, kB); break;
    default: in.section = Section::Rectangle, take(in.d, kS), in.c = in.d; break;
  }
  if (!in.parsedDepth) in.parsedDepth.emplace();
  take(in.parsedDepth->value, kHr);
  in.parsedDepth->form = code(kNotation) != 0 ? DepthForm::MultipleOfD : DepthForm::Millimetres;
  const bool fuk = code(kStrength) != 0;
  in.rock = fuk ? RockMode::Fuk : RockMode::Frk;
  take(in.frk, kFrk);
  in.fuk = code(kFuk);
  in.fukHardness = code(kHardness) != 0 ? Hardness::Hard : Hardness::Soft;
  const double integrityCode = code(kIntegrity);
  if (kvCode(integrityCode)) {
    in.kv = -v(kIntegrity);
  } else {
    in.integrity = Integrity(int(integrityCode));
    in.kv.reset();
  }
  in.grade = int(code(kGrade));
  const bool combined = kind == kCircle && !fuk && code(kMethod) == 0;
  in.method = combined ? Method::Combined : Method::Empirical;
  static const QString crafts[2] = {QString::fromUtf16(kCraftNames[0]), QString::fromUtf16(kCraftNames[2])};
  // Shared text: assigned only when it changes, as the row before mostly holds it.
  const QString& craft = crafts[combined ? 0 : 1];
  if (in.craft.constData() != craft.constData()) in.craft = craft;
  in.etaTicked = !combined && !fuk && code(kEta) != 0;
  in.eta = code(kEtaValue);
  if (a.size() >= kResearchAxes) {
    // The case decides which switches a combination reads.
    in.research.zetaKv = combined && code(kRowZetaKv) != 0;
    in.research.zetaSFrk = code(kZetaSFrkState) != 0;
    in.research.alphaKv = !combined && !fuk && code(kRowAlphaKv) != 0;
    in.research.betaKv = !combined && code(kRowBetaKv) != 0;
    in.research.betaFrk = !combined && !fuk && code(kRowBetaFrk) != 0;
  }
  in.pileNumber = calculationCount() + 1;
}

bool TKRV_FRM_CQZB1::evaluate(const std::uint32_t* idx, double* results) {
  SocketedPileOptions options;
  options.skipReport = true;
  options.research = research_;
  // One input record for the whole sweep: no copy of the base per row.
  fillSweptInput(idx, sweepRow_);
  const SocketedPileOutcome out = CalculateSocketedPile(sweepRow_, options);
  if (!out.result) return false;
  const SocketedPileResult& r = *out.result;
  // Rc and [N] follow from the row's inputs: their finiteness is checked here.
  if (!std::isfinite(r.rc) || !std::isfinite(r.n) || !std::isfinite(r.ratio.value_or(0.0))) return false;
  results[kCoef] = r.coefficient;
  results[kQrk] = r.qrk;
  results[kQsk] = r.qsk;
  results[kQgn] = r.qgn;
  results[kNk] = r.nk;
  return true;
}

void TKRV_FRM_CQZB1::writeCombination(const std::uint32_t* idx) {
  const SocketedPileInput in = sweptInput(idx);
  Ui::Chongqing2024MainLayer* u = ui_.get();
  const auto& a = sweepAxes();
  u->cbb_jmlx->setCurrentIndex(int(in.section));
  // A rectangle's sides as its row shows them: the longer first; the pile a
  // sweep stops at as its rows give them, so that its a is checked first.
  const bool exchanged = in.section == Section::Rectangle && SecondSideLonger(in.d, in.c) && !isStoppingCombination(idx);
  // Each side's text as its row wrote it, the two exchanged as typed.
  const int kind = int(a[kKind].values[idx[kKind]]);
  const int firstAxis = kind == kRectangle ? kA : kind == kSquare ? kS : kD;
  const int secondAxis = kind == kRectangle ? kB : kind == kSquare ? kS : kC;
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  u->cbe_dd->setEditText(text(exchanged ? secondAxis : firstAxis));
  u->cbe_tyzd->setEditText(in.section == Section::Circle ? QStringLiteral("0") : text(exchanged ? firstAxis : secondAxis));
  const QString& hr = a[kHr].inputTexts[int(idx[kHr])];
  u->cbe_hr->setEditText(a[kNotation].values[0] != 0
                             ? WithPointSeparator(hr) + (in.section == Section::Rectangle ? QLatin1Char('b') : QLatin1Char('d'))
                             : WithPointSeparator(hr));
  if (in.rock == RockMode::Fuk) {
    u->rdb_fuk->setChecked(true);
    u->edt_fuk->setText(a[kFuk].inputTexts[int(idx[kFuk])]);
    u->cbb_ysyd_fuk->setCurrentIndex(int(in.fukHardness));
  } else {
    u->rdb_frk->setChecked(true);
    u->edt_frk->setText(a[kFrk].inputTexts[int(idx[kFrk])]);
    if (in.method == Method::Combined) {
      u->rdb_zhonghexishufa->setChecked(true);
    } else {
      u->rdb_jingyanxishufa->setChecked(true);
    }
    u->ckb_djtjxs->setChecked(in.etaTicked);
    if (in.etaTicked) u->edt_djtjxs->setText(a[kEtaValue].inputTexts[0]);
  }
  u->cbb_hnt->setCurrentIndex(in.grade);
  if (in.kv) {
    u->cbb_yswzcd->setEditText(a[kIntegrity].inputTexts[int(idx[kIntegrity])]);
  } else {
    u->cbb_yswzcd->setCurrentIndex(int(in.integrity));
  }
  u->cbb_czgy->setCurrentIndex(0);
  // The coefficients the row was computed with, whatever was typed since.
  u->cbe_czgyxs->setEditText(a[kPsiC].inputTexts[0]);
  u->edt_kesaitzxs->setText(a[kZetaFactor].inputTexts[0]);
  if (research_) {
    // The boxes first (their handlers run), the state words last, right before the calculation.
    const bool flags[5] = {in.research.zetaKv, in.research.zetaSFrk, in.research.alphaKv, in.research.betaKv,
                           in.research.betaFrk};
    for (int i = 0; i < 5; ++i) researchBoxes_[std::size_t(i)]->setChecked(flags[i]);
    for (int i = 0; i < 5; ++i) researchState_[std::size_t(i)] = flags[i] ? 1 : 0;
  }
}
CalculatorWindow::ResultFileFrame TKRV_FRM_CQZB1::resultFileFrame(const QString& titleWord, const QString& time) {
  // The appendix shows the layer tables as they stand now, by the sweep's switches.
  const auto& a = sweepAxes();
  const bool drag = a.size() >= kAxes && a[kDowndrag].values[0] != 0;
  const bool side = a.size() >= kAxes && a[kSide].values[0] != 0;
  const DowndragInput dragIn = downdrag_->input();
  const SideResistanceInput sideIn = side_->input();
  // The size texts kept by row place are this sweep's: made anew for each file.
  for (QString& text : fileSizeText_) text.clear();
  return {ResultFileHeader(titleWord), ResultFileFooter(time, drag ? &dragIn : nullptr, side ? &sideIn : nullptr)};
}

QString TKRV_FRM_CQZB1::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  // Only the columns the file shows are made.
  QStringList cells(32);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 20, 21, 23, 25}) cells[c] = cellText(v, c);
  return ResultFileLine(cells, position, count);
}

void TKRV_FRM_CQZB1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // The columns of ResultFileLine(), built on the stack: a million rows make no texts.
  constexpr WideRule kRule = WideRule::CjkAndGreek;
  layout::LineBuilder b(out);
  // Each a field of the saved table (table_fields.h).
  auto left = [&b](QStringView t, int w) {
    const int tw = DisplayWidth(t, kRule);
    const int laid = layout::FieldWidth(tw, w, layout::Align::Right);
    b.append(layout::FieldMark());
    b.spaces(laid - tw);
    b.append(t);
  };
  auto centre = [&b](QStringView t, int w) {
    const int tw = DisplayWidth(t, kRule);
    const int n = layout::FieldWidth(tw, w, layout::Align::Centre) - tw;
    b.append(layout::FieldMark());
    const int h = n > 0 ? n / 2 : 0;
    b.spaces(n - h);
    b.append(t);
    b.spaces(h);
  };
  auto fieldC = [&](QStringView t) { centre(t, 8), b.spaces(2); };
  auto fieldL6 = [&](QStringView t) { left(t, 6), b.spaces(4); };
  auto fieldL7 = [&](QStringView t) { left(t, 7), b.spaces(3); };
  auto dash = [&] { fieldC(u"-"); };
  char16_t buffer[kFixedTextRoom];
  auto fixed = [&buffer](double value, int precision, int decimals) {
    return QStringView(buffer, FormatFixedTo(buffer, value, precision, decimals));
  };
  const PrecisionMode mode = v.mode();
  const int decimals = ModeDecimals(mode);
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  auto force = [&](int result) { fieldL7(fixed(cut ? ModeValue(resultOf(v, result), mode) : resultOf(v, result), 7, decimals)); };
  // Sizes change slowly along a sweep: their texts are made once per value of their row.
  auto sizeText = [&v](int axis, double& last, QString& text) -> QStringView {
    const double key = axis < 0 ? -1.0 : double(axis) * 4294967296.0 + double(v.index(axis));
    if (text.isNull() || key != last) last = key, text = sizeTextOf(v, axis);
    return text;
  };

  const int kind = kindOf(v);
  const bool round = kind == kCircle || kind == kEllipse;
  const bool frk = !fukOf(v);
  const bool combined = combinedOf(v);
  const auto [dAxis, cAxis] = pileAxesOf(v);
  const QStringView dText = sizeText(dAxis, fileSize_[0], fileSizeText_[0]);
  const QStringView cText = sizeText(cAxis, fileSize_[1], fileSizeText_[1]);

  b.append(u' ');
  centre(PileNumber(position + 1, count), 8);
  b.spaces(2);
  fieldC(QStringView(kKindNames[kind]));
  round ? fieldL6(dText) : dash();
  kind == kEllipse ? fieldL6(cText) : dash();
  !round ? fieldL6(dText) : dash();
  !round ? fieldL6(cText) : dash();
  const QString& hr = v.inputText(kHr);
  if (v.value(kNotation) == 0) {
    fieldL6(hr);
  } else {
    b.spaces(6 - DisplayWidth(hr, kRule) - 1);
    b.append(hr);
    b.append(kind >= kRectangle ? u'b' : u'd');
    b.spaces(4);
  }
  const QString& strength = frk ? v.inputText(kFrk) : v.inputText(kFuk);
  frk ? fieldL6(strength) : dash();
  frk ? dash() : fieldL6(strength);
  const int integrity = int(v.value(kIntegrity));
  fieldC(kvOf(v)          ? QStringView(v.inputText(kIntegrity))
         : integrity == 0 ? QStringView(u"完  整")
         : integrity == 1 ? QStringView(u"较完整")
                          : QStringView(u"较破碎"));
  fieldC(combined ? QStringView(u"机械成孔") : QStringView(u"干 作 业"));
  fieldC(combined ? QStringView(u"综合系数") : QStringView(u"经验系数"));
  if (frk && combined) fieldC(fixed(v.result(kCoef), 7, 4)), dash();
  else dash(), fieldC(fixed(v.result(kCoef), 7, 4));
  force(kQrk);
  fieldC(fixed(resultOf(v, kK), 7, 0));
  force(kRa);
  fieldC(QStringView(kConcreteGrades[int(v.value(kGrade))]));
  fieldL6(v.inputText(kPsiC));
  force(kRc);
  force(kQgn);
  force(kNk);
  force(kN);
  const auto ratio = ratioOf(v);
  if (!ratio || !std::isfinite(*ratio)) {
    left(u"-", 7);
  } else {
    const int n = FormatFixedTo(buffer, *ratio * 100, 7, decimals);
    buffer[n] = u'%';
    left(QStringView(buffer, n + 1), 7);
  }
  b.spaces(2);
}

