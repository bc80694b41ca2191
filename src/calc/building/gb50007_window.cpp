/*
 * Runs the window of the rock-socketed pile calculator, for single calculations and for sweeps
 * over ranges of inputs. A single run reads the fields, calls ComputeGb, shows ψr, qpa and Ra, and
 * keeps the input texts and the result, from which the book entry is later made. A sweep turns the
 * option rows into axes, walks them as a tree of conditional loops and calls the same ComputeGb
 * for each combination, keeping three numbers a row; the grid and file texts are derived from
 * those numbers and the axes. Input changes reset the outputs, so code that writes inputs has to
 * do so before it writes results. The axes must be read before the tree is used.
 */
#include "calc/building/gb50007_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/sweep.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/guard.h"
#include "ui_gb50007_window.h"

using namespace korvane;
using namespace korvane::building;

namespace {

// Sweep axes, in the order of the options grid's rows 0 to 11.
enum Axis { kKind, kD, kC, kA, kB, kS, kType, kQpa, kFrk, kBasis, kClass, kKv, kAxes };
// Results kept per row.
enum Result { kPsi, kQpaUsed, kRa, kResults };
// Tells the shared section helpers which of this calculator's axes hold the kind and the sizes.
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
// Class codes run from 1 and this array from 0, so code 2 is 较完整. The same spellings are handed to
// ComputeGb as the integrity text and matched in cbe_zhishuChange.
const char16_t* const kClassNames[3] = {u"完整", u"较完整", u"较破碎"};

int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }
// Strength type 1 means qpa was given, 2 means frk. Test this before byClass: the basis has a
// meaning only for frk rows.
bool byQpa(const ResultRowView& v) { return v.value(kType) == 1; }
bool byClass(const ResultRowView& v) { return v.value(kBasis) == 1; }

// d|a and c|b as the inputs hold them after the calculation: a rectangle's
// longer side first (b when the two are equal).
SweptSection shownSection(const ResultRowView& v) { return LongerSideFirst(SweptSectionOf(v, kSection)); }
QString daText(const ResultRowView& v) { return v.inputText(shownSection(v).axis1); }
double daValue(const ResultRowView& v) { return shownSection(v).size1; }
QString cbText(const ResultRowView& v) {
  // A negative axis2 means the second size comes from no option row; the dash returned is the one
  // the result file line looks for.
  const SweptSection x = shownSection(v);
  return x.axis2 < 0 ? QStringLiteral("-") : v.inputText(x.axis2);
}
// One column serves both strengths; the category column, 1 or 2, says which of them a row holds.
QString strengthText(const ResultRowView& v) { return byQpa(v) ? v.inputText(kQpa) : v.inputText(kFrk); }
QString basisText(const ResultRowView& v) {
  return byQpa(v) ? QStringLiteral("-") : QString::number(int(v.value(kBasis)));
}
QString integrityText(const ResultRowView& v) {
  // Tested first because a qpa row has neither class nor index, and reading its class code would
  // name a class that played no part.
  if (byQpa(v)) return QStringLiteral("-");
  return byClass(v) ? QString::fromUtf16(kClassNames[int(v.value(kClass)) - 1]) : v.inputText(kKv);
}
QString psiText(const ResultRowView& v) { return byQpa(v) ? QStringLiteral("-") : FormatFixed(v.result(kPsi), 7, 4); }
QString raText(const ResultRowView& v) { return FormatByMode(v.result(kRa), v.mode(), 7); }
QString qpaUsedText(const ResultRowView& v) { return FormatByMode(v.result(kQpaUsed), v.mode(), 7); }
QString categoryText(const ResultRowView& v) { return byQpa(v) ? QStringLiteral("1") : QStringLiteral("2"); }

// Describes the window to its base class. Columns are referred to by position in several places
// below (keys, detail columns, sorting, filters), so inserting one means renumbering them all.
CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.inputRows = SectionInputRows();
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"edt_qpaSR", "桩端岩石承载力特征值有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}, {"cbe_rengongxishu", "折减系数有错"}};
  d.caption = TKRV_FRM_GBJC1::kCaption;
  d.storedTitle = jgj94::kStoredCalculatorTitle;
  d.trialAllRowsLast = true;
  d.storedOptimisationTitle = jgj94::kStoredOptimisationTitle;
  d.storedBookTitle = jgj94::kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书(依据GB50007-2011)_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书(依据GB50007-2011)_表格.txt");
  d.resultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据GB50007-2011)_表格.txt");
  d.filteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据GB50007-2011)_表格.txt");
  // These rows follow the section rows 0 to 5 and take 6 to 11, the values of kType to kKv.
  // readSweepAxes reads them by those numbers, so the order here, the Axis enum and the row
  // numbers there have to change together.
  d.options = SectionOptionRows() + QList<OptionRow>{
      {OptionRow::Sweep, "岩石强度类型", "1", "2", "1", "桩端岩石承载力特征值(qpa)1/岩石单轴抗压强度标准值(frk)2"},
      {OptionRow::Sweep, "承载力特征值 qpa(kPa)", "3500", "4500", "500", "桩端岩石承载力特征值取值应大于0"},
      {OptionRow::Sweep, "单轴抗压强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "自动插值依据", "1", "2", "1", "岩体完整程度1/岩体完整性指数2"},
      {OptionRow::Sweep, "岩体完整程度", "1", "3", "1", "完整1/较完整2/较破碎3"},
      {OptionRow::Sweep, "岩体完整性指数", "0.40", "0.80", "0.10", "取值范围[0.35,1.00)"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.optionColumnWidths = {160, 54, 54, 54, 410};
  auto col = [](const char* header, int width, bool visible, std::function<QString(const ResultRowView&)> text) {
    return ResultColumn{QString::fromUtf8(header), width, visible, true, std::move(text)};
  };
  d.columns = {
      col("桩编号", 70, true, [](const ResultRowView& v) { return v.pileNumber(); }),
      col("截面类型", 70, true, [](const ResultRowView& v) { return QString::fromUtf16(kSweptKindNames[kindOf(v)]); }),
      col("d|a(mm)", 80, true, daText),
      col("c|b(mm)", 70, true, cbText),
      col("Ra(kN)", 70, true, raText),
      col("qpa|frk", 70, false, strengthText),
      col("插值依据", 70, false, basisText),
      col("完整程度", 70, false, integrityText),
      col("ψr", 70, false, psiText),
      col("qpa(kPa)", 70, false, qpaUsedText),
      col("强度类别", 70, false, categoryText),
      col("备注", 70, false, [](const ResultRowView&) { return QString(); }),
  };
  // Numeric keys for columns whose cells are text: compared as text, 1000 would come before 900.
  d.columns[2].key = daValue;
  d.columns[2].filteredWidth = 80;
  // The key passes through the precision mode as the displayed Ra does, so it agrees with what the
  // cell shows.
  d.columns[4].key = [](const ResultRowView& v) { return ModeValue(v.result(kRa), v.mode()); };
  // Exactly the columns declared above as not visible.
  d.detailColumns = {5, 6, 7, 8, 9, 10, 11};
  d.sortColumns = {{2, "d|a(mm)", "d升序排列完成", "d降序排列完成"}, {4, "Ra(kN)", "Ra升序排列完成", "Ra降序排列完成"}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.silentSortFrom = 11;  // a click on the remark column does nothing
  // Option row 13, the Ra limits after the blank row 12, acts on column 4, which is Ra.
  d.filters = {{13, 4}};
  ShowsByMode(d.columns[4], [](const ResultRowView& v) { return v.result(kRa); });
  d.resultGridNoteWidth = 70;
  d.filteredGridNoteWidth = 120;
  d.designSize = QSize(363, 676);
  d.bookFontSize = 14;
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(60, 20, 243, 36)},       {"lb_youhuabiaoti", QRect(40, 16, 283, 36)},
      {"meo_jisuanjieguo_Doc", QRect(8, 64, 347, 526)}, {"meo_jisuanjieguo_Xls", QRect(8, 64, 347, 526)},
      {"cbt_Exit", QRect(40, 600, 100, 33)},            {"cbt_Save", QRect(222, 600, 100, 33)},
      {"tcb_meoFontSize", QRect(40, 640, 282, 30)},     {"cbt_sanchu", QRect(336, 594, 16, 16)},
      {"Grid1_Youhuaxuanxiang", QRect(8, 60, 347, 262)}, {"Grid2_Youhuajieguo", QRect(8, 328, 347, 218)},
      {"Grid3_Youhuasaixuan", QRect(8, 328, 347, 218)}, {"lb_huzhu", QRect(8, 552, 270, 22)},
      {"cbt_zhangkai", QRect(286, 552, 69, 22)},        {"cbt_YHcompute", QRect(8, 582, 80, 33)},
      {"cbt_YHsaixuan", QRect(96, 582, 80, 33)},        {"cbt_YHsave", QRect(184, 582, 80, 33)},
      {"cbt_YHfanhui", QRect(272, 582, 83, 33)},        {"lb_YHxingxi", QRect(8, 622, 347, 33)},
      {"pb_YH_jingdu", QRect(20, 660, 320, 10)},
  };
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

// Creates the Ui object and the layer first and passes them on, because the base class constructor
// already needs a layer filled with its widgets.
TKRV_FRM_GBJC1::TKRV_FRM_GBJC1(QWidget* parent)
    : TKRV_FRM_GBJC1(std::make_unique<Ui::GbFoundationMainLayer>(), korvane::PendingLayer(), parent) {}

TKRV_FRM_GBJC1::TKRV_FRM_GBJC1(std::unique_ptr<Ui::GbFoundationMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            // Runs while the base class arguments are being prepared, so the widgets exist before
            // the base constructor sees the layer. Members are initialised after the base, which
            // is why the parameter is used here and moved into ui_ only afterwards.
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  // This text, the button states and the first applyModes call come before the connections below,
  // so none of the handlers connected there runs for them.
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  SectionPanelConfig section = SectionPanelConfig::Of(mainLayer);
  // A circle keeps the last kind's list of the second size and shows "0".
  section.circleKeepsList = true;
  // Lets the panel clear the outputs when the section or a size changes; the three handlers that
  // forward to it therefore do not call reset themselves.
  section.reset = [this] { reset(); };
  section_ = SectionPanel(section, fieldChecker());
  auto* rad1 = new QButtonGroup(this);
  rad1->addButton(ui_->rdb_qpa);
  rad1->addButton(ui_->rdb_frk);
  auto* rad2 = new QButtonGroup(this);
  rad2->addButton(ui_->rdb_zhidongzhishu);
  rad2->addButton(ui_->rdb_rengongxishu);
  // Until the groups existed the four buttons of the box excluded each other.
  ui_->rdb_frk->setChecked(true);
  ui_->rdb_zhidongzhishu->setChecked(true);
  applyModes();

  // These signals also fire when code sets a text or an index, so exchanging the sides or writing
  // a combination runs the handlers just as typing does.
  on(ui_->cbe_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_GBJC1::cbe_jmlxChange);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GBJC1::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_GBJC1::cbe_tyzdChange);
  on(ui_->edt_qpaSR, &QLineEdit::textChanged, &TKRV_FRM_GBJC1::edt_qpaSRChange);
  on(ui_->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_GBJC1::edt_frkChange);
  on(ui_->cbe_zhishu, &QComboBox::currentTextChanged, &TKRV_FRM_GBJC1::cbe_zhishuChange);
  on(ui_->cbe_rengongxishu, &QComboBox::currentTextChanged, &TKRV_FRM_GBJC1::cbe_rengongxishuChange);
  // Each group's handler runs once per switch, for the button now selected.
  for (QRadioButton* b : {ui_->rdb_qpa, ui_->rdb_frk}) {
    connect(b, &QRadioButton::toggled, this, platform::guard([this](bool on) {
              if (on) rockModeChange();
            }));
  }
  for (QRadioButton* b : std::initializer_list<QRadioButton*>{ui_->rdb_zhidongzhishu, ui_->rdb_rengongxishu}) {
    connect(b, &QRadioButton::toggled, this, platform::guard([this](bool on) {
              if (on) coefficientModeChange();
            }));
  }
  for (QLineEdit* e : {ui_->edt_Psair, ui_->edt_qpaSC, ui_->edt_ra}) setTextColour(e, colours::kGreen);
  finishSetup();
}

// Defined here because std::unique_ptr needs the complete Ui type to delete it, and the generated
// header included above provides it.
TKRV_FRM_GBJC1::~TKRV_FRM_GBJC1() = default;

// ---- change handlers ----

void TKRV_FRM_GBJC1::reset() { inputChangeReset({ui_->edt_Psair, ui_->edt_qpaSC, ui_->edt_ra}); }

// The panel keeps the section list and both size boxes consistent; this handler and the next two
// only pass the event on.
void TKRV_FRM_GBJC1::cbe_jmlxChange() { section_.kindChanged(); }

void TKRV_FRM_GBJC1::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_GBJC1::cbe_tyzdChange() { section_.secondChanged(); }

void TKRV_FRM_GBJC1::edt_qpaSRChange() {
  reset();
  fieldCheck(ui_->edt_qpaSR, true, QStringLiteral("桩端岩石承载力特征值有错"));
}

// Gives three states: unreadable or negative is red, up to and including 30 MPa is a fuchsia hint,
// anything higher is black. So 30 brings the soft rock hint and 30.5 clears it.
void TKRV_FRM_GBJC1::edt_frkChange() {
  reset();
  const auto v = ReadLocaleNumber(ui_->edt_frk->text());
  if (!v || *v < 0) {
    showMessage(QStringLiteral("岩石单轴抗压强度值有错"), colours::kRed);
    setTextColour(ui_->edt_frk, colours::kRed);
  } else if (TypedAtMost(TypedNumber::Written(*v, ui_->edt_frk->text()), 30)) {
    showMessage(QStringLiteral("提示：不适用于软质岩"), colours::kFuchsia);
    setTextColour(ui_->edt_frk, colours::kFuchsia);
  } else {
    clearMessage();
    setTextColour(ui_->edt_frk, colours::kBlack);
  }
}

// A coefficient has to lie in 0 to 1. With 0.5 the field stays black, 0.6 turns it fuchsia as a
// hint, and 1.2 or an unreadable text turns it red.
void TKRV_FRM_GBJC1::cbe_rengongxishuChange() {
  reset();
  const auto v = ReadLocaleNumber(ui_->cbe_rengongxishu->currentText());
  // An unreadable text leaves a default number here; the !v test comes first in the condition
  // below, so that number is never compared.
  const TypedNumber typed = v ? TypedNumber::Written(*v, ui_->cbe_rengongxishu->currentText()) : TypedNumber();
  if (!v || *v < 0 || TypedAbove(typed, 1)) {
    showMessage(QStringLiteral("折减系数有错"), colours::kRed);
    setTextColour(ui_->cbe_rengongxishu, colours::kRed);
  } else if (TypedAbove(typed, 0.5)) {
    showMessage(QStringLiteral("提示：请注意折减系数的合理性"), colours::kFuchsia);
    setTextColour(ui_->cbe_rengongxishu, colours::kFuchsia);
  } else {
    clearMessage();
    setTextColour(ui_->cbe_rengongxishu, colours::kBlack);
  }
}

// Only the three class names bring a message. An index such as 0.6 matches none of them and is
// first judged when the calculation runs.
void TKRV_FRM_GBJC1::cbe_zhishuChange() {
  reset();
  const QString t = ui_->cbe_zhishu->currentText();
  if (t == QStringLiteral("完整")) {
    showMessage(QStringLiteral("完整岩体，折减系数可取0.5"), colours::kBlack);
  } else if (t == QStringLiteral("较完整")) {
    showMessage(QStringLiteral("较完整岩体，折减系数可取0.2～0.5"), colours::kBlack);
  } else if (t == QStringLiteral("较破碎")) {
    showMessage(QStringLiteral("较破碎岩体，折减系数可取0.1～0.2"), colours::kBlack);
  }
}

// With qpa given, only the qpa field is enabled. With frk, the frk field and both coefficient
// buttons are enabled, plus the one box that belongs to the checked button. Disabling leaves the
// buttons' state alone, so the earlier coefficient choice is back when the user returns to frk.
void TKRV_FRM_GBJC1::applyModes() {
  const bool frk = ui_->rdb_frk->isChecked();
  const bool manual = ui_->rdb_rengongxishu->isChecked();
  ui_->edt_qpaSR->setEnabled(!frk);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->edt_frk, ui_->lb_zhejianxishu, ui_->rdb_zhidongzhishu,
                                                    ui_->rdb_rengongxishu}) {
    w->setEnabled(frk);
  }
  ui_->cbe_zhishu->setEnabled(frk && !manual);
  ui_->cbe_rengongxishu->setEnabled(frk && manual);
}

void TKRV_FRM_GBJC1::rockModeChange() {
  reset();
  applyModes();
}

void TKRV_FRM_GBJC1::coefficientModeChange() {
  reset();
  applyModes();
}

// ---- calculation ----

QWidget* TKRV_FRM_GBJC1::fieldOf(GbField field) const {
  // The default serves the typed coefficient. NotFinite points to no field, and calculate deals
  // with it before asking for one.
  switch (field) {
    case GbField::D: return ui_->cbe_dd;
    case GbField::C: return ui_->cbe_tyzd;
    case GbField::Qpa: return ui_->edt_qpaSR;
    case GbField::Frk: return ui_->edt_frk;
    case GbField::Integrity: return ui_->cbe_zhishu;
    default: return ui_->cbe_rengongxishu;
  }
}

// Empties the outputs first, so a refused input leaves no figures from an earlier run beside it.
// The kept inputs and result are replaced only at the very end, once everything has succeeded.
void TKRV_FRM_GBJC1::calculate() {
  for (QLineEdit* e : {ui_->edt_Psair, ui_->edt_qpaSC, ui_->edt_ra}) e->clear();
  GbInput in;
  // A combo box with nothing selected reports -1; the clamp turns that into a circle and keeps the
  // cast within the three enum values.
  in.section = GbSection(std::clamp(ui_->cbe_jmlx->currentIndex(), 0, 2));
  in.d = TypedNumber::Read(ui_->cbe_dd->currentText());
  in.c = TypedNumber::Read(ui_->cbe_tyzd->currentText());
  // Fields of the mode not in use are read as well; rock and coefficient tell the engine which of
  // them count.
  in.rock = ui_->rdb_qpa->isChecked() ? GbRock::Qpa : GbRock::Frk;
  in.qpa = ReadLenient(ui_->edt_qpaSR->text());
  in.frk = TypedNumber::Read(ui_->edt_frk->text());
  in.coefficient = ui_->rdb_rengongxishu->isChecked() ? GbCoefficient::Manual : GbCoefficient::Automatic;
  in.integrity = ui_->cbe_zhishu->currentText();
  in.manual = TypedNumber::Read(ui_->cbe_rengongxishu->currentText());
  const GbOutcome out = ComputeGb(in);
  // The code after this block dereferences out.result without a test, so every failure has to
  // leave the function from here, by an exception.
  if (out.failure) {
    const GbFailure& f = *out.failure;
    if (f.field == GbField::NotFinite) failNonFinite();
    // The size checks passed before the failing one leave their fields black.
    if (f.field != GbField::D) {
      // A failing second size turns only the first one black, while a failing strength, integrity
      // or coefficient turns both black, since the sizes had already passed.
      clearMessage();
      setTextColour(ui_->cbe_dd, colours::kBlack);
      if (f.field != GbField::C) setTextColour(ui_->cbe_tyzd, colours::kBlack);
    }
    if (f.notANumber) throw UserFacingError(f.message);
    failField(fieldOf(f.field), f.message);
  }
  const GbResult& r = *out.result;
  clearMessage();
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  // Has to precede the output fields and lastInputs_: the handlers it triggers reset the outputs,
  // and the kept texts must show the new order. Sides typed as 600 and 900 are kept as 900 and
  // 600.
  if (r.swapped) {
    // The long side goes first; the change handlers run as for a typed text.
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }
  // Any one hint is enough to turn all three outputs fuchsia.
  const bool hinted = r.hints != 0;
  // A given qpa needs no ψr, so that output shows a disabled dash. The message line is cleared
  // again because the exchange above may have run handlers that wrote to it.
  if (r.rock == GbRock::Qpa) {
    ui_->edt_Psair->setEnabled(false);
    ui_->edt_Psair->setText(QStringLiteral("-"));
    clearMessage();
  } else {
    setTextColour(ui_->edt_frk, r.frkHint ? colours::kFuchsia : colours::kBlack);
    // Only the coefficient box that was used gets a colour; the other one keeps what it had.
    if (r.basis == GbBasis::Manual) {
      setTextColour(ui_->cbe_rengongxishu, r.manualHint ? colours::kFuchsia : colours::kBlack);
    } else {
      setTextColour(ui_->cbe_zhishu, r.integrityHint ? colours::kFuchsia : colours::kBlack);
    }
    showMessage(r.message, r.messageHint ? colours::kFuchsia : colours::kBlack);
    ui_->edt_Psair->setEnabled(true);
    ui_->edt_Psair->setText(FormatFixed(r.psi, 7, 4));
  }
  for (QLineEdit* e : {ui_->edt_Psair, ui_->edt_qpaSC, ui_->edt_ra}) {
    setTextColour(e, hinted ? colours::kFuchsia : colours::kGreen);
  }
  // The mode shapes only the displayed texts. The result is kept unrounded, so the book entry can
  // be formatted in whichever mode it is given.
  const PrecisionMode mode = precisionMode();
  ui_->edt_qpaSC->setText(FormatByMode(r.qpa, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  // A snapshot in the member order of GbBookInputs, which this positional list depends on. Later
  // edits of the fields do not reach the book.
  lastInputs_ = {ui_->cbe_dd->currentText(),     ui_->cbe_tyzd->currentText(),
                 ui_->edt_qpaSR->text(),          ui_->edt_frk->text(),
                 ui_->cbe_zhishu->currentText(),  ui_->cbe_rengongxishu->currentText()};
  lastResult_ = r;
}

// Prints the last successful calculation, not the present contents of the fields.
BookEntry TKRV_FRM_GBJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GbBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- optimisation ----

int TKRV_FRM_GBJC1::resultCount() const { return kResults; }

namespace {

// The rock loops under each size: the strength type, then qpa, or frk with
// the basis and the class or index inside.
SweepTree sweepTree(const std::vector<SweepAxis>* axes) {
  // For each section size the tree walks the qpa values, then every frk value with its classes and
  // its indices. The default rows give 3 qpa, 2 frk, 3 classes and 5 indices, so 3 + 2 × (3 + 5) =
  // 19 combinations a size, not the product of all the rows. The conditions hold the axes pointer,
  // so the axes must outlive the returned tree.
  std::vector<SweepLoop> loops = SectionLoops(axes, kSection);
  const auto byFrk = WhenValue(axes, kType, {2});
  auto basisIs = [axes, byFrk](int basis) {
    return [axes, byFrk, basis](const std::uint32_t* idx) {
      // The basis counts only within the frk branch, so the strength type is checked before it.
      return byFrk(idx) && (*axes)[kBasis].values[idx[kBasis]] == basis;
    };
  };
  loops.insert(loops.end(), {{kType, {}, true},
                             {kQpa, WhenValue(axes, kType, {1})},
                             {kFrk, byFrk},
                             {kBasis, byFrk, true},
                             {kClass, basisIs(1)},
                             {kKv, basisIs(2)}});
  return SweepTree(axes, std::move(loops));
}

}  // namespace

qint64 TKRV_FRM_GBJC1::plannedCombinations() const {
  const auto& a = sweepAxes();
  // Until the rows have been read the axes are not there to index, and the planned count is 0.
  if (a.size() != kAxes) return 0;
  return qint64(sweepTree(&a).count());
}

// Call this only once the axes have been read; the tree looks them up by Axis value.
void TKRV_FRM_GBJC1::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTree(&sweepAxes()).visit(visit);
}

std::optional<SweepTree> TKRV_FRM_GBJC1::combinationTree() const {
  // No tree without a full set of axes. The one returned refers to the window's own axes and is
  // valid only while they stay unchanged.
  if (sweepAxes().size() != kAxes) return std::nullopt;
  return sweepTree(&sweepAxes());
}

// Works in three stages: read and check every row, refuse a sweep that is too large, then build
// the axes. Row numbers 6 to 11 equal the Axis values of the same quantities.
std::vector<SweepAxis> TKRV_FRM_GBJC1::readSweepAxes() {
  const SectionRows sections = sectionRows();
  const std::vector<int> types = codeRow(6, 1, 2);
  const SweepRange qpaRow = rangeRow(7, QStringLiteral("桩端岩石承载力特征值不能为负值"));
  const SweepRange frkRow = rangeRow(8, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> bases = codeRow(9, 1, 2);
  const std::vector<int> classes = codeRow(10, 1, 3);
  const SweepRange kvRow = rangeRow(11, QStringLiteral("岩体完整性指数不能为负值"));
  // The index row's bounds on its cells as typed, as the calculation meets them.
  const TypedNumber kvLow = TypedNumber::Written(kvRow.a, optionCell(11, 1));
  const TypedNumber kvHigh = TypedNumber::Written(kvRow.b, optionCell(11, 2));
  // The limit lies just under 0.35, so a typed 0.35 passes and 0.34 is refused. Both end cells are
  // tested here and against the upper limit, where 1 itself still passes.
  if (TypedBelow(kvLow, kKvBroken) || TypedBelow(kvHigh, kKvBroken)) {
    failSweepRow(QStringLiteral("程序不支持完整性指数小于0.35的岩体"));
  }
  if (TypedAbove(kvLow, 1) || TypedAbove(kvHigh, 1)) failSweepRow(QStringLiteral("岩体完整性指数不能大于1"));

  // The tree's count from the rows' bounds, before any row is built.
  {
    // Only the strength type, the basis and the section need real values here, because the loop
    // conditions look at them. The other axes give just a count, held as a double, so a tiny step
    // with a huge number of values is refused without filling memory.
    std::vector<SweepAxis> shape(kAxes);
    std::vector<double> counts(kAxes, 1.0);
    sections.countInto(shape, counts, kSection);
    for (int t : types) shape[kType].values.push_back(t);
    for (int k : bases) shape[kBasis].values.push_back(k);
    counts[kQpa] = qpaRow.count();
    counts[kFrk] = frkRow.count();
    counts[kClass] = double(classes.size());
    counts[kKv] = kvRow.count();
    CheckCombinationLimit({sweepTree(&shape).count(&counts)});
  }

  std::vector<SweepAxis> axes(kAxes);
  // Adds a value and its text together, so one index finds both.
  auto items = [&](int axis, const std::vector<int>& values, auto name) {
    for (int v : values) {
      axes[std::size_t(axis)].values.push_back(v);
      axes[std::size_t(axis)].inputTexts << name(v);
    }
  };
  FillSectionAxes(axes, sections, kSection);
  items(kType, types, [](int t) { return QString::number(t); });
  AddNumberAxis(axes[kQpa], qpaRow.values(), 0);
  AddNumberAxis(axes[kFrk], frkRow.values(), 2);
  items(kBasis, bases, [](int t) { return QString::number(t); });
  items(kClass, classes, [](int m) { return QString::fromUtf16(kClassNames[m - 1]); });
  // The index is read with the system's conversion: written in its notation,
  // and the calculation reads the value back from that text.
  for (QString text : SweptTexts(kvRow.values(), 2)) {
    // The number is read from the text with a decimal point, and only then does the text get the
    // system's separator: 0.55 is stored as a number and shown as 0,55 where a comma is used. The
    // typed form, the text and the value are each added once per round and share one index.
    const double value = ReadLenient(WithPointSeparator(text));
    axes[kKv].typed.push_back(TypedNumber::Written(value, text));
    text.replace(QLatin1Char('.'), DecimalPoint());
    axes[kKv].inputTexts << text;
    axes[kKv].values.push_back(value);
  }
  GivenByRows(axes, kType, kKv);
  return axes;
}

// Computes one combination from its axis indices and writes its three numbers at the positions of
// the Result enum. When the engine gives no result it returns false and leaves the results array
// untouched.
bool TKRV_FRM_GBJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  GbInput in;
  // A sweep keeps numbers only, so the engine is told to leave the message texts out.
  in.texts = false;
  // Built on the first call and reused, since this function runs once for every combination.
  static const QString classNames[3] = {QString::fromUtf16(kClassNames[0]), QString::fromUtf16(kClassNames[1]),
                                        QString::fromUtf16(kClassNames[2])};
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  in.section = x.kind == kSweptCircle    ? GbSection::Circle
               : x.kind == kSweptEllipse ? GbSection::Ellipse
                                         : GbSection::Rectangle;
  // The sizes with their decimals as typed: a rectangle's sides are ordered on them.
  in.d = x.axis1 < 0 ? TypedNumber(x.size1) : x.typed1;
  in.c = x.axis2 < 0 ? TypedNumber(x.size2) : x.typed2;
  // The sweep has no axis for a typed ψr, so the coefficient keeps its automatic default and ψr
  // comes from a class or an index.
  if (v(kType) == 1) {
    in.rock = GbRock::Qpa;
    in.qpa = v(kQpa);
  } else {
    in.rock = GbRock::Frk;
    in.frk = v(kFrk);
    // A class travels as its name; an index goes in as a number already read, which takes
    // precedence over the integrity text.
    if (v(kBasis) == 1) {
      in.integrity = classNames[int(v(kClass)) - 1];
    } else {
      in.index = v(kKv);
    }
  }
  const GbOutcome out = ComputeGb(in);
  if (!out.result) return false;
  results[kPsi] = out.result->psi;
  results[kQpaUsed] = out.result->qpa;
  results[kRa] = out.result->ra;
  return true;
}

void TKRV_FRM_GBJC1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  const int kind = int(v(kKind));
  // Set before the sizes because its handler may rewrite the second size box. Kinds above 2 select
  // entry 2, the rectangle.
  ui_->cbe_jmlx->setCurrentIndex(std::min(kind, 2));
  // The longer side first, as the calculation leaves them; the combination
  // that ends a sweep as the rows gave them.
  WriteSectionSizes(ui_->cbe_dd, ui_->cbe_tyzd, a, idx, kSection, !isStoppingCombination(idx));
  // The mode buttons are switched before their fields are filled. For frk the automatic
  // coefficient is selected too, as a combination always holds a class or an index and never a
  // typed ψr.
  if (v(kType) == 1) {
    ui_->rdb_qpa->setChecked(true);
    ui_->edt_qpaSR->setText(text(kQpa));
  } else {
    ui_->rdb_frk->setChecked(true);
    ui_->edt_frk->setText(text(kFrk));
    ui_->rdb_zhidongzhishu->setChecked(true);
    ui_->cbe_zhishu->setCurrentText(v(kBasis) == 1 ? text(kClass) : text(kKv));
  }
}

CalculatorWindow::ResultFileFrame TKRV_FRM_GBJC1::resultFileFrame(const QString& titleWord, const QString& time) {
  return {GbResultFileHeader(titleWord), GbResultFileFooter(time)};
}

// The cells are views into strings made for this call, which live until the call returns; the
// callee must not store them.
void TKRV_FRM_GBJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  AppendGbResultFileLine(out,
                         {QStringView(kSweptKindNames[kindOf(v)]), daText(v), cbText(v), raText(v), strengthText(v),
                          integrityText(v), psiText(v), qpaUsedText(v), categoryText(v)},
                         position, count);
}
