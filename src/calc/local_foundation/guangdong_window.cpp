#include "calc/local_foundation/guangdong_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/common/expand_button.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"
#include "calc/local_foundation/stored_texts.h"
#include "platform/guard.h"
#include "ui_guangdong_window.h"

using namespace korvane;
using namespace korvane::local;

namespace {

// The grid's state: mode 0 manual … 3 smaller, or -1 for the given-values
// basis; basis 0 class, 1 Kv.
using State = LayerGridState;
bool givenValues(const State& s) { return s.mode < 0; }
bool frkAutomatic(const State& s) { return s.mode > 0; }

std::vector<LayerColumn> rockColumns() {
  using K = LayerColumn;
  const auto never = [](const State&) { return false; };
  return {
      {"strgrd00_Int_Nun", "岩层", K::Number, false, 38},
      {"strgrd01_Flo_lr", "嵌岩 lr(m)", K::Number, true, 74},
      {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PickList, true, 80, {"微风化", "中风化"}, never},
      {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PickList, true, 80, {"完整", "较完整", "较破碎", "破碎", "极破碎"},
       [](const State& s) { return frkAutomatic(s) && s.basis == 0; }},
      {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Number, true, 80, {},
       [](const State& s) { return frkAutomatic(s) && s.basis == 1; }},
      {"strgrd05_Flo_frk", "frk (MPa)", K::Number, true, 80, {}, [](const State& s) { return !givenValues(s); }},
      {"strgrd06_Flo_c1", "端阻系数 c1", K::Number, true, 80, {}, [](const State& s) { return s.mode == 0 || s.mode >= 2; }},
      {"strgrd07_Flo_c2", "侧阻系数c2", K::Number, true, 80, {}, [](const State& s) { return s.mode == 0 || s.mode >= 2; }},
      {"strgrd08_Flo_xishuC1", "计算采用 c1", K::Number, false, 80, {},
       [](const State& s) { return !givenValues(s) && s.expanded; }},
      {"strgrd09_Flo_xishuC2", "计算采用c2", K::Number, false, 80, {},
       [](const State& s) { return !givenValues(s) && s.expanded; }},
      {"strgrd10_Flo_qpk", "端阻 qpa(kPa)", K::Number, true, 90, {},
       [](const State& s) { return givenValues(s) || s.expanded; }},
      {"strgrd11_Flo_qsrk", "侧阻 qra(kPa)", K::Number, true, 90, {},
       [](const State& s) { return givenValues(s) || s.expanded; }},
      {"strgrd12_Flo_Quk", "   Ra (kN)", K::Number, false, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd13_Flo_Qpk", "   Rpa (kN)", K::Number, false, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd14_Flo_SegemaQsrik", " ∑Rria (kN)", K::Number, false, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd15_Flo_Qsrik", "   Rria (kN)", K::Number, false, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd16_Str_percent", "   Rria/Ra", K::Text, false, 80, {}, [](const State& s) { return s.expanded; }},
      {"strgrd17_Pic_percent", "侧阻占比图例", K::Progress, false, 110, {}, [](const State& s) { return s.expanded; }},
      {"strgrd18_Str_beizhu", "       备        注", K::Text, false, 200, {}, [](const State& s) { return s.expanded; }},
      {"strgrd19_Str_Ysjycd", "", K::Text, false, 70, {}, never},
      {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Number, false, 80, {}, never},
      {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Number, false, 88, {}, never},
  };
}

QString general(double v) { return ShortestNumberText(v); }

enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kBasis, kClass, kKv, kAxes };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
enum Result { kC1, kC2, kRa, kRpa, kSumRria, kLr, kResults };

const QString kFileCode = QStringLiteral("(依据DBJ15-31-2016)");

QList<ResultColumn> resultColumns();

CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_zhuanchongkong", "钻冲孔桩折减系数有错"}};
  d.caption = QStringLiteral("嵌岩桩承载力计算 (DBJ15-31-2016)");
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = QStringLiteral("嵌岩桩计算书") + kFileCode + QStringLiteral("_文本.txt");
  d.tablePageFile = QStringLiteral("嵌岩桩计算书") + kFileCode + QStringLiteral("_表格.txt");
  d.resultGridFile = QStringLiteral("嵌岩桩优化计算原始结果") + kFileCode + QStringLiteral("_表格.txt");
  d.filteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果") + kFileCode + QStringLiteral("_表格.txt");
  d.options = {
      {OptionRow::Sweep, "桩身截面类型", "1", "4", "1", "圆桩1/椭圆桩2/矩形桩3/方桩4"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "椭圆直段长度 c(mm)", "1000", "2000", "500", "椭圆直段取值范围"},
      {OptionRow::Sweep, "矩形桩长边尺寸 a(mm)", "2000", "3000", "500", "矩形桩长边取值范围"},
      {OptionRow::Sweep, "矩形桩短边尺寸 b(mm)", "1000", "2000", "500", "矩形桩短边取值范围"},
      {OptionRow::Sweep, "方桩边长 a(mm)", "1000", "2000", "500", "方桩边长取值范围"},
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "自动插值依据", "1", "2", "1", "岩体完整程度1/岩体完整性指数2"},
      {OptionRow::Sweep, "岩体完整程度", "1", "3", "1", "完整1/较完整2/较破碎3/破碎4/极破碎5"},
      {OptionRow::Sweep, "岩体完整性指数", "0.40", "0.80", "0.10", "取值范围(0.00,1.00]"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "12000", "14000", "", "输入0不起控制作用"},
  };
  d.columns = resultColumns();
  d.detailColumns = {5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.filters = {{12, 4}};
  d.designSize = QSize(370, 800);
  // The book and optimisation layers fill the tall window; the options grid
  // shows its thirteen rows whole.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(89, 24, 192, 33)},      {"cbt_PageBook", QRect(335, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(8, 72, 354, 620)}, {"meo_jisuanjieguo_Xls", QRect(8, 72, 354, 620)},
      {"cbt_sanchu", QRect(342, 695, 16, 16)},          {"cbt_Exit", QRect(50, 712, 100, 33)},
      {"cbt_Save", QRect(220, 712, 100, 33)},           {"tcb_meoFontSize", QRect(50, 756, 270, 32)},
      {"lb_youhuabiaoti", QRect(60, 14, 251, 36)},      {"Grid1_Youhuaxuanxiang", QRect(8, 56, 354, 430)},
      {"Grid2_Youhuajieguo", QRect(8, 490, 354, 180)},  {"Grid3_Youhuasaixuan", QRect(8, 490, 354, 180)},
      {"lb_huzhu", QRect(8, 674, 280, 22)},            {"cbt_zhangkai", QRect(296, 674, 66, 22)},
      {"cbt_YHcompute", QRect(8, 700, 84, 33)},        {"cbt_YHsaixuan", QRect(98, 700, 84, 33)},
      {"cbt_YHsave", QRect(188, 700, 84, 33)},         {"cbt_YHfanhui", QRect(278, 700, 84, 33)},
      {"lb_YHxingxi", QRect(8, 738, 354, 33)},         {"pb_YH_jingdu", QRect(8, 778, 354, 12)},
  };
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

TKRV_FRM_GDJC1::TKRV_FRM_GDJC1(QWidget* parent)
    : TKRV_FRM_GDJC1(std::make_unique<Ui::GuangdongMainLayer>(), new QWidget, parent) {}

TKRV_FRM_GDJC1::TKRV_FRM_GDJC1(std::unique_ptr<Ui::GuangdongMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  ui_->cbe_tyzd->setCurrentIndex(-1);
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  if (auto* zoom = findChild<QSlider*>(QStringLiteral("tcb_meoFontSize"))) zoom->setValue(14);
  rock_ = new RockLayerGrid(ui_->StringGrid_QB2, rockColumns(), 9, this);
  // Rows dropped by a smaller count keep their cells for a later larger one.
  rock_->attachCountCombo(ui_->cbb_yanchengshu, 1);
  const QStringList row = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04", "", "", "8400.00", "840.00"};
  for (int c = 0; c < row.size(); ++c) rock_->model()->setCell(0, c, row[c]);
  applyGridState();

  on(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::cbb_jmlxChange);
  on(ui_->cbb_yanchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::inputChange);
  on(ui_->cbb_qiangduzhi, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::cbb_qiangduzhiChange);
  on(ui_->cbb_wanzhengchengdu, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::cbb_modeChange);
  on(ui_->cbb_chezhuxishu, &QComboBox::currentIndexChanged, &TKRV_FRM_GDJC1::cbb_chezhuxishuChange);
  on(ui_->cbt_kuozhanbiaoge, &QPushButton::clicked, &TKRV_FRM_GDJC1::cbt_kuozhanbiaogeClick);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GDJC1::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_GDJC1::cbe_tyzdChange);
  on(ui_->ckb_dixiashui, &QCheckBox::toggled, &TKRV_FRM_GDJC1::ckb_dixiashuiChange);
  on(ui_->cbe_zhuanchongkong, &QComboBox::currentTextChanged, &TKRV_FRM_GDJC1::cbe_zhuanchongkongChange);
  on(ui_->ckb_ruanzhiyan, &QCheckBox::toggled, &TKRV_FRM_GDJC1::inputChange);
  on(rock_->model(), &LayerGridModel::edited, &TKRV_FRM_GDJC1::inputChange);
  for (QLineEdit* e : {ui_->edt_ra, ui_->edt_percent, ui_->edt_Quk}) setTextColour(e, colours::kGreen);
  finishSetup();
}

TKRV_FRM_GDJC1::~TKRV_FRM_GDJC1() = default;

// ---- change handlers ----

void TKRV_FRM_GDJC1::resetResults() { inputChangeReset({ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}); }

void TKRV_FRM_GDJC1::inputChange() { resetResults(); }

void TKRV_FRM_GDJC1::cbe_ddChange() {
  resetResults();
  fieldCheck(ui_->cbe_dd, false, QStringLiteral("桩身直径数据有错"));
}

void TKRV_FRM_GDJC1::cbe_tyzdChange() {
  resetResults();
  fieldCheck(ui_->cbe_tyzd, true, QStringLiteral("椭圆直段长度数据有错"));
}

void TKRV_FRM_GDJC1::applyGridState() {
  const bool frk = ui_->cbb_qiangduzhi->currentIndex() == 1;
  const int mode = std::max(0, ui_->cbb_chezhuxishu->currentIndex());
  const LayerGridState state{frk ? mode : -1, std::max(0, ui_->cbb_wanzhengchengdu->currentIndex()),
                             ui_->cbt_kuozhanbiaoge->text() == QStringLiteral("折叠")};
  rock_->applyState(state);
  const bool automatic = frk && mode != 0;
  ui_->lb_chezhuxishu->setEnabled(frk);
  ui_->cbb_chezhuxishu->setEnabled(frk);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->lb_wanzhengchengdu, ui_->cbb_wanzhengchengdu, ui_->ckb_dixiashui,
                                                    ui_->ckb_ruanzhiyan}) {
    w->setEnabled(automatic);
  }
  const bool factor = automatic && ui_->ckb_dixiashui->isChecked();
  ui_->lb_zhuanchongkong->setEnabled(factor);
  ui_->cbe_zhuanchongkong->setEnabled(factor);
}

void TKRV_FRM_GDJC1::cbb_jmlxChange() {
  const int kind = ui_->cbb_jmlx->currentIndex();
  const bool rect = kind == 2;
  ui_->lb_dd->setText(rect ? QStringLiteral("矩形长边尺寸    a (mm)") : QStringLiteral("桩  身   直   径    d (mm)"));
  ui_->lb_tyzd->setText(rect ? QStringLiteral("矩形短边尺寸    b (mm)") : QStringLiteral("椭圆直段长度    c (mm)"));
  ui_->lb_tyzd->setEnabled(kind != 0);
  ui_->cbe_tyzd->setEnabled(kind != 0);
  QStringList sizes;
  for (int i = 0; i < (rect ? 11 : 12); ++i) sizes << QString::number(rect ? 1000 + 100 * i : 100 + 100 * i);
  {
    const QSignalBlocker quiet(ui_->cbe_tyzd);
    ui_->cbe_tyzd->clear();
    ui_->cbe_tyzd->addItems(sizes);
    ui_->cbe_tyzd->setCurrentIndex(-1);
  }
  if (kind == 0) {
    ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  } else {
    ui_->cbe_tyzd->setCurrentIndex(rect ? 0 : 4);
  }
  resetResults();
}

// Only the strength basis rewrites the clause line.
void TKRV_FRM_GDJC1::cbb_qiangduzhiChange() {
  ui_->lb_guifan2->setText(ui_->cbb_qiangduzhi->currentIndex() == 1
                               ? QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条")
                               : QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条"));
  cbb_modeChange();
}

// Strength basis and interpolation basis: the message line stays as it is.
void TKRV_FRM_GDJC1::cbb_modeChange() {
  applyGridState();
  resetResults();
}

void TKRV_FRM_GDJC1::cbb_chezhuxishuChange() {
  applyGridState();
  const bool automaticOnly = ui_->cbb_chezhuxishu->currentIndex() == 1;
  setTextColour(ui_->lb_chezhuxishu, automaticOnly ? colours::kBlack : colours::kRed);
  if (automaticOnly) {
    showMessage(QString(), colours::kBlack);
  } else {
    showMessage(QStringLiteral("提示：指定的系数需自行确定其合理性"), colours::kFuchsia);
  }
  resetResults();
}

void TKRV_FRM_GDJC1::cbt_kuozhanbiaogeClick() {
  if (!ToggleExpandButton(ui_->cbt_kuozhanbiaoge)) return;
  applyGridState();
}

void TKRV_FRM_GDJC1::ckb_dixiashuiChange() {
  applyGridState();
  resetResults();
}

void TKRV_FRM_GDJC1::cbe_zhuanchongkongChange() {
  // The same reader as the calculation's, so that both agree on every text.
  const QString text = ui_->cbe_zhuanchongkong->currentText();
  const std::optional<double> factor = ReadInputNumber(text);
  if (!factor) throw UserFacingError(QStringLiteral("“%1”不是有效的数值").arg(text));
  if (!(*factor > 0) || *factor > 1) {
    showMessage(QStringLiteral("钻冲孔桩折减系数有错"), colours::kRed);
    return;
  }
  showMessage(QString(), colours::kBlack);
  setTextColour(ui_->cbe_zhuanchongkong, colours::kBlack);
  ui_->cbt_compute->setEnabled(true);
  ui_->cbt_compute->show();
  ui_->cbt_View->hide();
}

// ---- compute ----

void TKRV_FRM_GDJC1::calculate() {
  GuangdongInput in;
  in.section = PileSection(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.first = ReadLenient(ui_->cbe_dd->currentText());
  in.second = in.section == PileSection::Circle ? 0.0 : ReadLenient(ui_->cbe_tyzd->currentText());
  in.basis = StrengthBasis(std::clamp(ui_->cbb_qiangduzhi->currentIndex(), 0, 1));
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuxishu->currentIndex(), 0, 3));
  in.interpolation = InterpolationBasis(std::clamp(ui_->cbb_wanzhengchengdu->currentIndex(), 0, 1));
  in.drilled = ui_->ckb_dixiashui->isChecked();
  in.softRockExposed = ui_->ckb_ruanzhiyan->isChecked();
  // Read once: the check and the reduction use the same number.
  in.reduction = ReadInputNumber(ui_->cbe_zhuanchongkong->currentText()).value_or(-1);
  LayerGridModel* rock = rock_->model();
  const int n = std::max(0, ui_->cbb_yanchengshu->currentIndex()) + 1;
  for (int i = 0; i < n; ++i) {
    auto cell = [&](int c) { return rock->cell(i, c); };
    in.layers.push_back({ReadLenient(cell(1)), cell(3), ReadLenient(cell(4)), ReadLenient(cell(5)), ReadLenient(cell(6)),
                         ReadLenient(cell(7)), ReadLenient(cell(10)), ReadLenient(cell(11))});
  }
  // A number cell the calculation reads that holds no number is named; an
  // empty one keeps its "not entered" meaning.
  QList<LayerCell> used;
  for (int i = 0; i < n; ++i) {
    QList<int> columns = {1};
    columns << (in.basis == StrengthBasis::Given ? QList<int>{10, 11} : QList<int>{5});
    if (in.basis != StrengthBasis::Given && in.mode != CoefficientMode::Automatic) columns << 6 << 7;
    if (in.basis != StrengthBasis::Given && in.interpolation != InterpolationBasis(0) && in.mode != CoefficientMode::User) {
      columns << 4;
    }
    for (int c : columns) used << LayerCell{i, rock->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), rock->cell(i, c)};
  }
  requireLayerNumbers(used, true);
  bool exchanged = false;
  if (in.section == PileSection::Rectangle && in.second >= in.first && in.first > 0) {
    std::swap(in.first, in.second);
    exchanged = true;
  }
  rock->clearColumns(8, 9);
  rock->clearColumns(12, 21);

  const GuangdongOutcome out = ComputeGuangdong(in);
  auto writeLayer = [&](int i, const GuangdongLayerResult& x) {
    if (x.lrImplied) rock->setCell(i, 1, QStringLiteral("0.00"));
    if (x.c1Implied) rock->setCell(i, 6, QStringLiteral("0.00"));
    if (x.c2Implied) rock->setCell(i, 7, QStringLiteral("0.00"));
    if (in.basis == StrengthBasis::Given) {
      if (x.qpaImplied) rock->setCell(i, 10, QStringLiteral("0.00"));
      if (x.qraImplied) rock->setCell(i, 11, QStringLiteral("0.00"));
    } else {
      rock->setCell(i, 8, general(x.c1));
      rock->setCell(i, 9, general(x.c2));
      rock->setCell(i, 10, general(x.qpa));
      rock->setCell(i, 11, general(x.qra));
      rock->setCell(i, 18, x.remark);
      rock->setCell(i, 19, x.rockClass);
      rock->setCell(i, 20, general(x.c1Interpolated));
      rock->setCell(i, 21, general(x.c2Interpolated));
    }
    rock->setCell(i, 14, general(x.sumRria));
    rock->setCell(i, 15, general(x.rria));
  };
  if (out.failure) {
    const auto& done = out.failure->layersDone;
    for (std::size_t i = 0; i < done.size(); ++i) writeLayer(int(i), done[i]);
    if (out.failure->field != GuangdongField::First) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field == GuangdongField::None) setTextColour(ui_->cbe_tyzd, colours::kBlack);
    QWidget* field = out.failure->field == GuangdongField::First    ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == GuangdongField::Second ? static_cast<QWidget*>(ui_->cbe_tyzd)
                                                                    : nullptr;
    failField(field, out.failure->message);
  }
  const GuangdongResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  if (exchanged) {
    ui_->cbe_dd->setCurrentText(WithPointSeparator(general(in.first)));
    ui_->cbe_tyzd->setCurrentText(WithPointSeparator(general(in.second)));
  }
  for (int i = 0; i < n; ++i) {
    const GuangdongLayerResult& x = r.layers[std::size_t(i)];
    writeLayer(i, x);
    const bool last = i == n - 1;
    rock->setCell(i, 12, last ? general(r.ra) : QString());
    rock->setCell(i, 13, last ? general(r.rpa) : QString());
    rock->setCell(i, 16, FormatFixed(x.share, 7, 2) + QLatin1Char('%'));
    rock->setCell(i, 17, general(x.share));
  }
  ui_->lb_guifan2->setText(r.clauseLine);
  if (r.message.colour) {
    showMessage(r.message.text, *r.message.colour == MessageColour::Black ? colours::kBlack : colours::kFuchsia);
  } else {
    auto* line = findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    showMessage(r.message.text, line->palette().color(QPalette::WindowText));
  }
  setTextColour(ui_->cbe_zhuanchongkong, colours::kBlack);
  // Beyond the code: red.
  const QColor verdict = r.conforming() ? colours::kGreen : colours::kRed;
  for (QLineEdit* e : {ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}) setTextColour(e, verdict);
  const PrecisionMode mode = precisionMode();
  ui_->edt_Quk->setText(FormatByMode(r.rpa, mode, 7));
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  ui_->edt_percent->setText(FormatFixed(r.endShare, cut ? 10 : 7, ModeDecimals(mode)) + QLatin1Char('%'));

  GuangdongBookInputs b;
  b.section = in.section;
  b.firstText = ui_->cbe_dd->currentText();
  b.secondText = ui_->cbe_tyzd->currentText();
  b.square = in.section == PileSection::Rectangle && in.first == in.second;
  b.basis = in.basis;
  b.mode = in.mode;
  b.interpolation = in.interpolation;
  b.layerCountText = ui_->cbb_yanchengshu->currentText();
  b.basisText = ui_->cbb_qiangduzhi->currentText();
  b.modeText = ui_->cbb_chezhuxishu->currentText();
  b.interpolationText = ui_->cbb_wanzhengchengdu->currentText();
  b.drilled = in.drilled;
  b.reductionText = ui_->cbe_zhuanchongkong->currentText();
  b.softRockExposed = in.softRockExposed;
  for (int i = 0; i < n; ++i) {
    b.layers.push_back({rock->cell(i, 1), rock->cell(i, 3), rock->cell(i, 4), rock->cell(i, 5), rock->cell(i, 6),
                        rock->cell(i, 7)});
  }
  lastInputs_ = b;
  lastResult_ = r;
}

BookEntry TKRV_FRM_GDJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GuangdongBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_GDJC1::readSweepAxes() {
  const SectionRows sections = sectionRows();
  const std::vector<double> hv = depthRow(6, QStringLiteral("第1层岩石嵌岩深度<0"));
  const bool inD = optionCell(6, 1).contains(QLatin1Char('d'));
  const std::vector<double> fv = sizeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> bases = codeRow(8, 1, 2);
  const std::vector<int> classes = codeRow(9, 1, 5);
  const std::vector<double> kv = integrityIndexRow(10);

  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection);
  for (double v : hv) {
    axes[kHr].values.push_back(v);
    axes[kHr].inputTexts << QString();
  }
  AddNumberAxis(axes[kFrk], fv, 2, 10);
  for (int b : bases) {
    axes[kBasis].values.push_back(b - 1);
    axes[kBasis].inputTexts << QString::number(b);
  }
  for (int c : classes) {
    axes[kClass].values.push_back(c - 1);
    axes[kClass].inputTexts << QString::fromUtf16(kIntegrityClassNames[std::size_t(c - 1)]);
  }
  AddNumberAxis(axes[kKv], kv, 2, 10);
  lengths_.build(axes, kSection, axes[kHr].values, inD, 10);
  const double planned = sweepTree(&axes).count();
  checkCombinationCount({planned > 9e18 ? std::numeric_limits<qint64>::max() : qint64(planned)});

  // One rock layer, frk basis, the program's coefficients: these stay after the sweep.
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_qiangduzhi->setCurrentIndex(1);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  sweepInput_ = {};
  sweepInput_.layers.resize(1);
  sweepInput_.withTexts = false;
  sweepInput_.drilled = ui_->ckb_dixiashui->isChecked();
  sweepInput_.softRockExposed = ui_->ckb_ruanzhiyan->isChecked();
  sweepInput_.reduction = ReadInputNumber(ui_->cbe_zhuanchongkong->currentText()).value_or(-1);
  return axes;
}

SweepTree TKRV_FRM_GDJC1::sweepTree(const std::vector<SweepAxis>* axes) {
  std::vector<SweepLoop> loops = SectionLoops(axes, kSection);
  loops.insert(loops.end(), {{kHr},
                              {kFrk},
                              {kBasis, {}, true},
                              {kClass, WhenValue(axes, kBasis, {0})},
                              {kKv, WhenValue(axes, kBasis, {1})}});
  return SweepTree(axes, std::move(loops));
}

qint64 TKRV_FRM_GDJC1::plannedCombinations() const {
  const auto& a = sweepAxes();
  if (a.size() != kAxes) return 0;
  return qint64(sweepTree(&a).count());
}

void TKRV_FRM_GDJC1::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTree(&sweepAxes()).visit(visit);
}

namespace {

struct SweptPile {
  PileSection section;
  double first, second;  // long side first for a rectangle
  double lr;             // m, as the cell's text gives it back
};

SweptPile sweptPile(const std::vector<SweepAxis>& a, const std::uint32_t* idx, const SocketLengthTable& lengths) {
  const SweptSection x = LongerSideFirst(SweptSectionAt(a, idx, kSection));
  const PileSection section = x.kind == kSweptCircle    ? PileSection::Circle
                              : x.kind == kSweptEllipse ? PileSection::Ellipse
                                                        : PileSection::Rectangle;
  return {section, x.size1, x.size2, lengths.at(a, idx, kSection, kHr)};
}

}  // namespace

int TKRV_FRM_GDJC1::resultCount() const { return kResults; }

bool TKRV_FRM_GDJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const SweptPile p = sweptPile(a, idx, lengths_);
  GuangdongInput& in = sweepInput_;
  in.section = p.section;
  in.first = p.first;
  in.second = p.second;
  in.basis = StrengthBasis::Frk;
  in.mode = CoefficientMode::Automatic;
  in.interpolation = InterpolationBasis(int(a[kBasis].values[idx[kBasis]]));
  GuangdongLayerInput& l = in.layers[0];
  l.lr = p.lr;
  l.frk = a[kFrk].values[idx[kFrk]];
  if (in.interpolation == InterpolationBasis::IntegrityClass) {
    l.integrityClass = a[kClass].inputTexts[idx[kClass]];
  } else {
    l.kv = a[kKv].values[idx[kKv]];
  }
  const GuangdongOutcome out = ComputeGuangdong(in);
  if (!out.result) return false;
  const GuangdongResult& r = *out.result;
  results[kC1] = r.layers[0].c1;
  results[kC2] = r.layers[0].c2;
  results[kRa] = r.ra;
  results[kRpa] = r.rpa;
  results[kSumRria] = r.layers[0].sumRria;
  results[kLr] = p.lr;
  return true;
}

void TKRV_FRM_GDJC1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const int kind = int(a[kKind].values[idx[kKind]]);
  ui_->cbb_jmlx->setCurrentIndex(std::min(kind, 2));
  const SweptPile p = sweptPile(a, idx, lengths_);
  // Both sides every time, the long one first.
  WriteSectionSizes(ui_->cbe_dd, ui_->cbe_tyzd, a, idx, kSection, true);
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_qiangduzhi->setCurrentIndex(1);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  const int basis = int(a[kBasis].values[idx[kBasis]]);
  ui_->cbb_wanzhengchengdu->setCurrentIndex(basis);
  LayerGridModel* rock = rock_->model();
  rock->setCell(0, 1, WithPointSeparator(FormatFixed(p.lr, 10, 2)));
  if (basis == 0) {
    rock->setCell(0, 3, a[kClass].inputTexts[idx[kClass]]);
  } else {
    rock->setCell(0, 4, a[kKv].inputTexts[idx[kKv]]);
  }
  rock->setCell(0, 5, a[kFrk].inputTexts[idx[kFrk]]);
  resetResults();
}

namespace {

QString whole(double x) { return FormatFixed(x, 10, 0); }

QList<ResultColumn> resultColumns() {
  auto sizeText = [](double x) { return WithPointSeparator(ShortestNumberText(x)); };
  auto sizes = [](const ResultRowView& v) {
    const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
    return std::pair{x.size1, x.size2};
  };
  return {
      {"桩编号", 70, true, true,
       [](const ResultRowView& v) {
         if (v.storedRows() < v.plannedRows()) return QString::number(v.row() + 1);
         return PileNumber(v.row() + 1, v.storedRows());
       }},
      {"截面类型", 70, true, true, [](const ResultRowView& v) { return v.inputText(kKind); }},
      {"d|a(mm)", 80, true, true, [=](const ResultRowView& v) { return sizeText(sizes(v).first); },
       [=](const ResultRowView& v) { return sizes(v).first; }},
      {"c|b(mm)", 70, true, true,
       [=](const ResultRowView& v) { return v.value(kKind) == 0 ? QStringLiteral("-") : sizeText(sizes(v).second); }},
      {"Ra(kN)", 70, true, true, [](const ResultRowView& v) { return FormatByMode(v.result(kRa), v.mode(), 7); },
       [](const ResultRowView& v) { return ModeValue(v.result(kRa), v.mode()); }},
      {"hr(m)", 70, false, true,
       [](const ResultRowView& v) { return WithPointSeparator(FormatFixed(v.result(kLr), 10, 2)); }},
      {"frk(MPa)", 70, false, true, [](const ResultRowView& v) { return v.inputText(kFrk); }},
      {"风化程度", 70, false, false, [](const ResultRowView&) { return QStringLiteral("中风化"); }},
      {"插值依据", 70, false, true, [](const ResultRowView& v) { return v.inputText(kBasis); }},
      {"完整程度", 70, false, true,
       [](const ResultRowView& v) { return v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv); }},
      {"系数 c1", 70, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kC1), 10, 3); }},
      {"系数 c2", 70, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kC2), 10, 3); }},
      {"Qsr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kSumRria)); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole((1 - v.result(kRpa) / v.result(kRa)) * 100) + QLatin1Char('%'); }},
      {"Qpr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(v.result(kRpa)); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) { return whole(v.result(kRpa) * 100 / v.result(kRa)) + QLatin1Char('%'); }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
}

}  // namespace

namespace {

const QString kFileTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  桩承载力 ");
const QString kFileTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)  或 指 数     c1        c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)  ");

}  // namespace

CalculatorWindow::ResultFileFrame TKRV_FRM_GDJC1::resultFileFrame(const QString& titleWord, const QString& time) {
  using namespace layout;
  // The filtered file has its own title word before the grid's.
  const QString what = titleWord == QStringLiteral("筛选结果") ? QStringLiteral(" 嵌岩桩筛选计算") : QStringLiteral(" 嵌岩桩优化计算");
  ResultFileFrame f;
  f.header = {rep('=', 67) + what + titleWord + QLatin1Char(' ') + rep('=', 69), rep('-', 160), kFileTitles1, kFileTitles2,
              rep('-', 160)};
  f.footer = {rep('-', 160), QStringLiteral(" 注: 采用《建筑地基基础设计规范》(DBJ 15-31-2016)公式计算"), rep('=', 160),
              ReportTimeLine(time)};
  return f;
}

// One result-file line, built in place: numbers written into buffers on the stack.
void TKRV_FRM_GDJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  char16_t buffers[8][kFixedTextRoom];
  const char16_t point = DecimalPoint().at(0).unicode();
  auto fixed = [&buffers, point](int i, double value, int precision, int decimals) {
    const int n = FormatFixedTo(buffers[i], value, precision, decimals);
    if (point != u'.') std::replace(buffers[i], buffers[i] + n, point, u'.');
    return QStringView(buffers[i], n);
  };
  auto percent = [&buffers, &fixed](int i, double value) {
    const int n = int(fixed(i, value, 10, 0).size());
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  // ZH- and the position, padded with "0" to the digits of the count.
  char16_t pile[32] = {u'Z', u'H', u'-'};
  int digits = 1;
  for (qint64 c = count; c >= 10; c /= 10) ++digits;
  int at = 3 + digits;
  for (qint64 p = position + 1, k = 0; k < digits; ++k, p /= 10) pile[--at] = char16_t(u'0' + p % 10);
  const int kind = int(v.value(kKind));
  const bool rect = kind >= 2;
  QStringView first, second;
  if (kind <= 1) {
    first = v.inputText(kD);
    second = kind == 1 ? QStringView(v.inputText(kC)) : QStringView();
  } else if (kind == 2) {
    const bool aLong = v.value(kA) >= v.value(kB);
    first = v.inputText(aLong ? kA : kB);
    second = v.inputText(aLong ? kB : kA);
  } else {
    first = second = v.inputText(kS);
  }
  const double ra = v.result(kRa), rpa = v.result(kRpa);
  const PrecisionMode mode = v.mode();
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  layout::LineBuilder b(out);
  auto num = [&b](QStringView t, int width, int after) {
    b.left(t, width);
    b.spaces(after);
  };
  auto mid = [&b](QStringView t) {
    b.centre(t, 8);
    b.spaces(2);
  };
  const QStringView dash = u"-";
  b.spaces(1);
  mid(QStringView(pile, 3 + digits));
  mid(v.inputText(kKind));
  rect ? mid(dash) : num(first, 6, 4);
  kind == 1 ? num(second, 6, 4) : mid(dash);
  rect ? num(first, 6, 4) : mid(dash);
  rect ? num(second, 6, 4) : mid(dash);
  num(fixed(0, v.result(kLr), 10, 2), 6, 4);
  num(v.inputText(kFrk), 6, 4);
  mid(v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv));
  mid(fixed(1, v.result(kC1), 10, 3));
  mid(fixed(2, v.result(kC2), 10, 3));
  num(fixed(3, v.result(kSumRria), 10, 0), 7, 3);
  num(percent(4, (1 - rpa / ra) * 100), 6, 4);
  num(fixed(5, rpa, 10, 0), 7, 3);
  num(percent(6, rpa * 100 / ra), 6, 4);
  num(fixed(7, cut ? ModeValue(ra, mode) : ra, 7, ModeDecimals(mode)), 7, 2);
}
