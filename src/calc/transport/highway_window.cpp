#include "calc/transport/highway_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <cmath>
#include <limits>

#include "calc/common/expand_button.h"
#include "calc/common/failures.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep_tree.h"
#include "calc/common/units.h"
#include "calc/transport/file_line.h"
#include "calc/transport/transport_texts.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_highway_window.h"

using namespace korvane;
using namespace korvane::transport;

namespace {

using State = LayerGridState;
bool expanded(const State& s) { return s.expanded; }
bool automatic(const State& s) { return s.mode != 0; }
bool given(const State& s) { return s.mode != 1; }

std::vector<LayerColumn> soilColumns() {
  using K = LayerColumn;
  return {
      {"strgrd_t00_Int_Num", "土层", K::Number, false, 40},
      {"strgrd_t01_Flo_li", "土厚 li(m)", K::Number, true, 80},
      {"strgrd_t02_Flo_qik", " qik (KPa)", K::Number, true, 80},
      {"strgrd_t03_Flo_Kesais", "侧阻力发挥系数 ζs", K::Number, false, 120, {}, expanded},
      {"strgrd_t04_Flo_SegemaQsik", " ∑Rsik (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd_t05_Flo_Qsik", "  Rsik (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd_t06_Str_percent", "   Rsik/Ra", K::Text, false, 80, {}, expanded},
      {"strgrd_t07_Pic_percent", "土侧阻占比图例", K::Progress, false, 110, {}, expanded},
      {"strgrd_t08_Str_beizhu", "       备        注", K::Text, false, 120, {}, expanded},
  };
}

// Columns by the coefficient mode (0 given, 1 automatic, 2 and 3 both), the
// basis of the automatic values (0 class, 1 Kv) and the expand state.
std::vector<LayerColumn> rockColumns() {
  using K = LayerColumn;
  const auto never = [](const State&) { return false; };
  return {
      {"strgrd00_Int_Nun", "岩层", K::Number, false, 40},
      {"strgrd01_Flo_lr", "嵌岩hi(m)", K::Number, true, 80},
      {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PickList, true, 80, {"微风化", "中风化"}, automatic},
      {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PickList, true, 80, {"完整", "较完整", "较破碎", "破碎", "极破碎"},
       [](const State& s) { return automatic(s) && s.basis == 0; }},
      {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Number, true, 80, {},
       [](const State& s) { return automatic(s) && s.basis == 1; }},
      {"strgrd05_Flo_frk", "frki (MPa)", K::Number, true, 80},
      {"strgrd06_Flo_c1", "端阻系数 c1", K::Number, true, 80, {}, given},
      {"strgrd07_Flo_c2", "侧阻系数c2", K::Number, true, 80, {}, given},
      {"strgrd08_Flo_xishuC1", "计算采用 c1", K::Number, false, 80, {}, expanded},
      {"strgrd09_Flo_xishuC2", "计算采用c2", K::Number, false, 80, {}, expanded},
      {"strgrd10_Flo_qpk", "端阻 qpa(kPa)", K::Number, false, 90, {}, expanded},
      {"strgrd11_Flo_qsrk", "侧阻 qra(kPa)", K::Number, false, 90, {}, expanded},
      {"strgrd12_Flo_Quk", "   Ra (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd13_Flo_Qpk", "   Rra (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd14_Flo_SegemaQsrik", " ∑Rria (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd15_Flo_Qsrik", "   Rria (kN)", K::Number, false, 90, {}, expanded},
      {"strgrd16_Str_percent", "   Rria/Ra", K::Text, false, 80, {}, expanded},
      {"strgrd17_Pic_percent", "侧阻占比图例", K::Progress, false, 110, {}, expanded},
      {"strgrd18_Str_beizhu", "       备        注", K::Text, false, 140, {}, expanded},
      {"strgrd19_Str_Ysjycd", "", K::Text, false, 70, {}, never},
      {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Number, false, 80, {}, never},
      {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Number, false, 80, {}, never},
  };
}

QString general(double v) { return ShortestNumberText(v); }

// Section kind (code − 1: circle, ellipse, rectangle, square), the sizes of
// each kind, socket thickness, strength, weathering, basis, then the class or
// the index by the basis; the overburden switch holds for the whole sweep.
enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kFrk, kWeather, kBasis, kClass, kKv, kOverburden, kAxes };
constexpr SectionAxes kSection{kKind, kD, kC, kA, kB, kS};
enum Result { kC1, kC2, kQsr, kQpr, kRsk, kThickness, kResults };

QList<ResultColumn> resultColumns();

CalculatorDeclaration declaration() {
  const CodeFiles files = FilesOfCode(QStringLiteral("JTG3363-2019"));
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}};
  d.caption = QStringLiteral("嵌岩桩承载力计算 (JTG3363-2019)");
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = files.textPage;
  d.tablePageFile = files.tablePage;
  d.resultGridFile = files.resultGrid;
  d.filteredGridFile = files.filteredGrid;
  d.options = {
      {OptionRow::Sweep, "桩身截面类型", "1", "4", "1", "圆桩1/椭圆桩2/矩形桩3/方桩4"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "椭圆直段长度 c(mm)", "1000", "2000", "500", "椭圆直段取值范围"},
      {OptionRow::Sweep, "矩形桩长边尺寸 a(mm)", "2000", "3000", "500", "矩形桩长边取值范围"},
      {OptionRow::Sweep, "矩形桩短边尺寸 b(mm)", "1000", "2000", "500", "矩形桩短边取值范围"},
      {OptionRow::Sweep, "方桩边长 a(mm)", "1000", "2000", "500", "方桩边长取值范围"},
      {OptionRow::Sweep, "嵌岩厚度 h(mm)", "1.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "岩层风化程度", "1", "2", "1", "微风化1/中风化2"},
      {OptionRow::Sweep, "自动插值依据", "1", "2", "1", "岩体完整程度1/岩体完整性指数2"},
      {OptionRow::Sweep, "岩体完整程度", "1", "3", "1", "完整1/较完整2/较破碎3/破碎4/极破碎5"},
      {OptionRow::Sweep, "岩体完整性指数", "0.40", "0.80", "0.10", "取值范围(0.00,1.00]"},
      {OptionRow::Switch, "覆盖层是否考虑", "0", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "10000", "11000", "", "输入0不起控制作用"},
  };
  d.columns = resultColumns();
  d.detailColumns = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  d.sortColumns = {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
                   {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")}};
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra排序");
  d.filters = {{14, 4}};
  d.resultGridNoteWidth = 100;
  d.filteredGridNoteWidth = 100;
  d.designSize = QSize(380, 800);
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
  d.precisionHiddenAfterBookRun = true;
  return d;
}

}  // namespace

TKRV_FRM_GQJC1::TKRV_FRM_GQJC1(QWidget* parent)
    : TKRV_FRM_GQJC1(std::make_unique<Ui::HighwayMainLayer>(), new QWidget, parent) {}

TKRV_FRM_GQJC1::TKRV_FRM_GQJC1(std::unique_ptr<Ui::HighwayMainLayer> ui, QWidget* mainLayer, QWidget* parent)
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
  soil_ = new RockLayerGrid(ui_->StringGrid_TC1, soilColumns(), 9, this);
  rock_ = new RockLayerGrid(ui_->StringGrid_YC1, rockColumns(), 9, this);
  soil_->attachCountCombo(ui_->cbb_tuchengshu, 0);
  rock_->attachCountCombo(ui_->cbb_yanchengshu, 1);
  const QStringList soilRow = {"1", "5.00", "200.00"};
  for (int c = 0; c < soilRow.size(); ++c) soil_->model()->setCell(0, c, soilRow[c]);
  const QStringList rockRow = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04"};
  for (int c = 0; c < rockRow.size(); ++c) rock_->model()->setCell(0, c, rockRow[c]);
  applyGridState();

  on(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_jmlxChange);
  on(ui_->cbb_tuchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_tuchengshuChange);
  on(ui_->cbb_yanchengshu, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_yanchengshuChange);
  on(ui_->cbb_chazhiyiju, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_chazhiyijuChange);
  on(ui_->cbb_chezhuxishu, &QComboBox::currentIndexChanged, &TKRV_FRM_GQJC1::cbb_chezhuxishuChange);
  on(ui_->cbt_kuozhanbiaoge, &QPushButton::clicked, &TKRV_FRM_GQJC1::cbt_kuozhanbiaogeClick);
  on(ui_->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_GQJC1::cbe_ddChange);
  on(ui_->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_GQJC1::cbe_tyzdChange);
  on(ui_->ckb_zhuankongzhuang, &QCheckBox::toggled, &TKRV_FRM_GQJC1::inputChange);
  on(soil_->model(), &LayerGridModel::edited, &TKRV_FRM_GQJC1::inputChange);
  on(rock_->model(), &LayerGridModel::edited, &TKRV_FRM_GQJC1::inputChange);
  for (QLineEdit* e : {ui_->edt_ra, ui_->edt_percent, ui_->edt_Quk}) setTextColour(e, colours::kGreen);
  finishSetup();
}

TKRV_FRM_GQJC1::~TKRV_FRM_GQJC1() = default;

// ---- change handlers ----

// The message line is left alone here: a hint of the mode stays until a calculation.
void TKRV_FRM_GQJC1::resetResults() { inputChangeReset({ui_->edt_Quk, ui_->edt_ra, ui_->edt_percent}); }

void TKRV_FRM_GQJC1::inputChange() { resetResults(); }

void TKRV_FRM_GQJC1::cbe_ddChange() {
  resetResults();
  fieldCheck(ui_->cbe_dd, false, QStringLiteral("桩身直径数据有错"));
}

void TKRV_FRM_GQJC1::cbe_tyzdChange() {
  resetResults();
  fieldCheck(ui_->cbe_tyzd, true, QStringLiteral("椭圆直段长度数据有错"));
}

void TKRV_FRM_GQJC1::applyGridState() {
  const LayerGridState state{std::max(0, ui_->cbb_chezhuxishu->currentIndex()),
                             std::max(0, ui_->cbb_chazhiyiju->currentIndex()),
                             ui_->cbt_kuozhanbiaoge->text() == QStringLiteral("折叠")};
  rock_->applyState(state);
  soil_->applyState(state);
}

void TKRV_FRM_GQJC1::cbb_jmlxChange() {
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

void TKRV_FRM_GQJC1::cbb_tuchengshuChange() {
  const bool soil = ui_->cbb_tuchengshu->currentIndex() > 0;
  if (soil) soilRows_ = ui_->cbb_tuchengshu->currentIndex();
  ui_->StringGrid_TC1->setVisible(soil);
  ui_->StringGrid_TC1->setEnabled(soil);
  // Without soil the rock grid takes the soil grid's place as well.
  platform::ScaledLayer::Place(ui_->StringGrid_YC1, soil ? QRect(8, 286, 352, 100) : QRect(8, 184, 352, 202));
  resetResults();
}

void TKRV_FRM_GQJC1::cbb_yanchengshuChange() { resetResults(); }

void TKRV_FRM_GQJC1::cbb_chazhiyijuChange() {
  applyGridState();
  ui_->cbb_chazhiyiju->setEnabled(true);
  resetResults();
}

void TKRV_FRM_GQJC1::cbb_chezhuxishuChange() {
  const int mode = ui_->cbb_chezhuxishu->currentIndex();
  applyGridState();
  const bool automaticOnly = mode == 1;
  for (QWidget* wdg : std::initializer_list<QWidget*>{ui_->lb_chazhiyiju, ui_->cbb_chazhiyiju, ui_->ckb_zhuankongzhuang}) {
    wdg->setEnabled(mode != 0);
  }
  setTextColour(ui_->lb_chezhuxishu, automaticOnly ? colours::kBlack : colours::kFuchsia);
  if (automaticOnly) {
    showMessage(QString(), colours::kBlack);
  } else {
    showMessage(QStringLiteral("提示：指定的系数需自行确定其合理性"), colours::kFuchsia);
  }
  resetResults();
}

void TKRV_FRM_GQJC1::cbt_kuozhanbiaogeClick() {
  if (!ToggleExpandButton(ui_->cbt_kuozhanbiaoge)) return;
  applyGridState();
}

// ---- compute ----

void TKRV_FRM_GQJC1::calculate() {
  HighwayInput in;
  in.section = Section(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.size1 = ReadLenient(ui_->cbe_dd->currentText());
  in.size2 = ReadLenient(ui_->cbe_tyzd->currentText());
  in.mode = CoefficientMode(std::clamp(ui_->cbb_chezhuxishu->currentIndex(), 0, 3));
  in.basis = IntegrityBasis(std::clamp(ui_->cbb_chazhiyiju->currentIndex(), 0, 1));
  in.bored = ui_->ckb_zhuankongzhuang->isChecked();
  LayerGridModel* rock = rock_->model();
  LayerGridModel* soil = soil_->model();
  const int m = std::max(0, ui_->cbb_yanchengshu->currentIndex()) + 1;
  const int n = std::max(0, ui_->cbb_tuchengshu->currentIndex());
  QList<QStringList> rockCells, soilCells;
  for (int i = 0; i < m; ++i) {
    auto cell = [&](int c) { return rock->cell(i, c); };
    in.rock.push_back({ReadLenient(cell(1)), cell(2) == QStringLiteral("中风化"), IntegrityClassIndex(cell(3)),
                       ReadLenient(cell(4)), ReadLenient(cell(5)), ReadLenient(cell(6)), ReadLenient(cell(7))});
    QStringList cells;
    for (int c = 0; c <= 7; ++c) cells << cell(c);
    rockCells << cells;
  }
  for (int i = 0; i < n; ++i) {
    in.soil.push_back({ReadLenient(soil->cell(i, 1)), ReadLenient(soil->cell(i, 2))});
    soilCells << QStringList{soil->cell(i, 0), soil->cell(i, 1), soil->cell(i, 2)};
  }
  // A number cell the calculation uses that holds no number is named, never read as 0.
  QList<LayerCell> used;
  for (int i = 0; i < m; ++i) {
    QList<int> columns = {1, 5};
    if (in.basis == IntegrityBasis::Kv && in.mode != CoefficientMode::User) columns << 4;
    if (in.mode != CoefficientMode::Automatic) columns << 6 << 7;
    for (int c : columns) used << LayerCell{i, rock->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), rock->cell(i, c)};
  }
  for (int i = 0; i < n; ++i) {
    for (int c : {1, 2}) used << LayerCell{i, soil->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), soil->cell(i, c)};
  }
  requireLayerNumbers(used, true);
  // The calculation columns go first, so that a refused layer leaves none of the old values.
  rock->clearColumns(8, 9);
  rock->clearColumns(12, 21);
  if (n > 0) soil->clearColumns(3, 8);

  const HighwayOutcome out = ComputeHighway(in);
  if (out.failure) {
    if (out.failure->field != HighwayField::Size1) setTextColour(ui_->cbe_dd, colours::kBlack);
    if (out.failure->field == HighwayField::None) setTextColour(ui_->cbe_tyzd, colours::kBlack);
    QWidget* field = out.failure->field == HighwayField::Size1   ? static_cast<QWidget*>(ui_->cbe_dd)
                     : out.failure->field == HighwayField::Size2 ? static_cast<QWidget*>(ui_->cbe_tyzd)
                                                                 : nullptr;
    failField(field, out.failure->message);
  }
  const HighwayResult& r = *out.result;
  setTextColour(ui_->cbe_dd, colours::kBlack);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  if (r.exchanged || (in.section == Section::Rectangle && in.size1 == in.size2)) {
    ui_->cbe_dd->setCurrentText(WithPointSeparator(ShortestNumberText(r.size1)));
    ui_->cbe_tyzd->setCurrentText(WithPointSeparator(ShortestNumberText(r.size2)));
  }
  for (int i = 0; i < m; ++i) {
    const HighwayRockResult& x = r.rock[std::size_t(i)];
    const bool last = i == m - 1;
    rock->setCell(i, 8, general(x.c1));
    rock->setCell(i, 9, general(x.c2));
    rock->setCell(i, 10, general(x.qpa));
    rock->setCell(i, 11, general(x.qra));
    rock->setCell(i, 12, last ? general(r.rra + r.sumRsia) : QString());
    rock->setCell(i, 13, last ? general(r.rra) : QString());
    rock->setCell(i, 14, general(x.runningRsia));
    rock->setCell(i, 15, general(x.rsia));
    rock->setCell(i, 16, FormatFixed(x.share, 7, 2) + QLatin1Char('%'));
    rock->setCell(i, 17, general(x.share));
    rock->setCell(i, 18, x.note);
    rock->setCell(i, 19, x.hardness);
    rock->setCell(i, 20, general(x.autoC1));
    rock->setCell(i, 21, general(x.autoC2));
  }
  for (int i = 0; i < n; ++i) {
    const HighwaySoilResult& s = r.soil[std::size_t(i)];
    soil->setCell(i, 3, general(r.zetaS));
    soil->setCell(i, 4, general(s.runningRsik));
    soil->setCell(i, 5, general(s.rsik));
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
  if (!r.verdict.conforming()) showMessage(findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(), colours::kFuchsia);
  const PrecisionMode mode = precisionMode();
  ui_->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  ui_->edt_Quk->setText(FormatByMode(r.ra, mode, 7));
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  ui_->edt_percent->setText(FormatFixed(cut ? std::trunc(r.tipShare) : r.tipShare, 7, ModeDecimals(mode)) +
                            QLatin1Char('%'));
  lastInputs_ = {in, ui_->cbe_dd->currentText(), ui_->cbe_tyzd->currentText(), ui_->cbb_tuchengshu->currentText(),
                 ui_->cbb_yanchengshu->currentText(), ui_->cbb_chezhuxishu->currentText(),
                 ui_->cbb_chazhiyiju->currentText(), soilCells, rockCells};
  lastResult_ = r;
}

BookEntry TKRV_FRM_GQJC1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return HighwayBookEntry(lastInputs_, lastResult_, pileNumber, mode, time);
}

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_GQJC1::readSweepAxes() {
  const SectionRows sections = sectionRows();
  const std::vector<double> hv = depthRow(6, QStringLiteral("第1层岩石嵌岩深度<0"));
  const bool inD = optionCell(6, 1).contains(QLatin1Char('d'));
  const std::vector<double> fv = sizeRow(7, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const std::vector<int> weathering = codeRow(8, 1, 2);
  const std::vector<int> bases = codeRow(9, 1, 2);
  const std::vector<int> classes = codeRow(10, 1, 5);
  const std::vector<double> kv = integrityIndexRow(11);
  const int overburden = ReadWholeNumber(optionCell(12, 1));
  if (overburden != 0 && overburden != 1) failSweepRow(QStringLiteral("是否考虑覆盖层标记只能是0或1"));

  std::vector<SweepAxis> axes(kAxes);
  FillSectionAxes(axes, sections, kSection,
                  {HighwaySectionName(Section::Circle, false), HighwaySectionName(Section::Ellipse, false),
                   HighwaySectionName(Section::Rectangle, false), HighwaySectionName(Section::Rectangle, true)});
  // Multiples stay numbers here: the thickness written depends on each pile's size.
  for (double v : hv) {
    axes[kHr].values.push_back(v);
    axes[kHr].inputTexts << QString();
  }
  AddNumberAxis(axes[kFrk], fv, 2, 10);
  for (int w : weathering) {
    axes[kWeather].values.push_back(w - 1);
    axes[kWeather].inputTexts << (w == 1 ? QStringLiteral("微风化") : QStringLiteral("中风化"));
  }
  for (int b : bases) {
    axes[kBasis].values.push_back(b - 1);
    axes[kBasis].inputTexts << QString::number(b);
  }
  for (int c : classes) {
    axes[kClass].values.push_back(c - 1);
    axes[kClass].inputTexts << QString::fromUtf16(kIntegrityClassNames[std::size_t(c - 1)]);
  }
  AddNumberAxis(axes[kKv], kv, 2, 10);
  axes[kOverburden].values.push_back(overburden);
  axes[kOverburden].inputTexts << QString::number(overburden);
  lengths_.build(axes, kSection, axes[kHr].values, inD, 10);
  sweepOverburden_ = overburden == 1;
  // The count is known before anything is built.
  const double planned = sweepTree(&axes).count();
  checkCombinationCount({planned > 9e18 ? std::numeric_limits<qint64>::max() : qint64(planned)});

  // The soil of the main layer takes part or not; one rock layer with the
  // program's coefficients. These stay after the sweep.
  ui_->cbb_tuchengshu->setCurrentIndex(overburden == 1 ? soilRows_ : 0);
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  sweepSoil_.clear();
  sweepSoilCells_.clear();
  const int n = ui_->cbb_tuchengshu->currentIndex();
  for (int i = 0; i < n; ++i) {
    LayerGridModel* soil = soil_->model();
    sweepSoil_.push_back({ReadLenient(soil->cell(i, 1)), ReadLenient(soil->cell(i, 2))});
    sweepSoilCells_ << QStringList{soil->cell(i, 0), soil->cell(i, 1), soil->cell(i, 2)};
  }
  sweepSoilCountText_ = ui_->cbb_tuchengshu->currentText();
  sweepInput_ = {};
  sweepBored_ = ui_->ckb_zhuankongzhuang->isChecked();
  return axes;
}

SweepTree TKRV_FRM_GQJC1::sweepTree(const std::vector<SweepAxis>* axes) {
  // Each kind sweeps its own sizes; under each basis its class or its index.
  std::vector<SweepLoop> loops = SectionLoops(axes, kSection);
  loops.insert(loops.end(), {{kHr},
                              {kFrk},
                              {kWeather},
                              {kBasis, {}, true},
                              {kClass, WhenValue(axes, kBasis, {0})},
                              {kKv, WhenValue(axes, kBasis, {1})}});
  return SweepTree(axes, std::move(loops));
}

qint64 TKRV_FRM_GQJC1::plannedCombinations() const {
  const auto& a = sweepAxes();
  if (a.size() != kAxes) return 0;
  return qint64(sweepTree(&a).count());
}

void TKRV_FRM_GQJC1::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTree(&sweepAxes()).visit(visit);
}

namespace {

struct SweptPile {
  Section section;
  double size1, size2;  // as written into the inputs
  double thickness;     // m
};

// The thickness reaches the calculation as the cell's text, two decimals.
SweptPile sweptPile(const std::vector<SweepAxis>& a, const std::uint32_t* idx, const SocketLengthTable& lengths) {
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  const Section section = x.kind == kSweptCircle    ? Section::Circle
                          : x.kind == kSweptEllipse ? Section::Ellipse
                                                    : Section::Rectangle;
  return {section, x.size1, x.size2, lengths.at(a, idx, kSection, kHr)};
}

}  // namespace

int TKRV_FRM_GQJC1::resultCount() const { return kResults; }

bool TKRV_FRM_GQJC1::evaluate(const std::uint32_t* idx, double* results) {
  const auto& a = sweepAxes();
  const SweptPile p = sweptPile(a, idx, lengths_);
  // One input reused for every combination: only its figures change.
  HighwayInput& in = sweepInput_;
  if (in.rock.size() != 1) {
    in = HighwayInput{};
    in.mode = CoefficientMode::Automatic;
    in.withTexts = false;
    in.rock.resize(1);
    in.soil = sweepSoil_;
  }
  in.section = p.section;
  in.size1 = p.size1;
  in.size2 = p.size2;
  in.basis = IntegrityBasis(int(a[kBasis].values[idx[kBasis]]));
  in.bored = sweepBored_;
  in.rock[0] = {p.thickness, a[kWeather].values[idx[kWeather]] == 1, int(a[kClass].values[idx[kClass]]),
                a[kKv].values[idx[kKv]], a[kFrk].values[idx[kFrk]], 0, 0};
  const HighwayOutcome out = ComputeHighway(in);
  if (!out.result) return false;
  const HighwayResult& r = *out.result;
  results[kC1] = r.rock[0].c1;
  results[kC2] = r.rock[0].c2;
  results[kQsr] = r.sumRsia;
  results[kQpr] = r.rra;
  results[kRsk] = r.sumRsik;
  results[kThickness] = p.thickness;
  return true;
}

void TKRV_FRM_GQJC1::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const int kind = int(a[kKind].values[idx[kKind]]);
  ui_->cbb_jmlx->setCurrentIndex(std::min(kind, 2));
  WriteSectionSizes(ui_->cbe_dd, ui_->cbe_tyzd, a, idx, kSection, false);
  ui_->cbb_yanchengshu->setCurrentIndex(0);
  ui_->cbb_chezhuxishu->setCurrentIndex(1);
  const int basis = int(a[kBasis].values[idx[kBasis]]);
  ui_->cbb_chazhiyiju->setCurrentIndex(basis);
  LayerGridModel* rock = rock_->model();
  const SweptPile p = sweptPile(a, idx, lengths_);
  rock->setCell(0, 1, WithPointSeparator(FormatFixed(p.thickness, 10, 2)));
  rock->setCell(0, 2, a[kWeather].inputTexts[idx[kWeather]]);
  if (basis == 0) {
    rock->setCell(0, 3, a[kClass].inputTexts[idx[kClass]]);
  } else {
    rock->setCell(0, 4, a[kKv].inputTexts[idx[kKv]]);
  }
  rock->setCell(0, 5, a[kFrk].inputTexts[idx[kFrk]]);
  ui_->cbb_tuchengshu->setCurrentIndex(a[kOverburden].values[0] == 1 ? soilRows_ : 0);
  resetResults();
}

namespace {

struct RowFigures {
  double qsr, qpr, qrk, rsk, total;
  bool soil;
};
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

std::pair<double, double> shownSizes(const ResultRowView& v) {
  const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
  return {x.size1, x.size2};
}

QList<ResultColumn> resultColumns() {
  auto sizeText = [](double x) { return WithPointSeparator(ShortestNumberText(x)); };
  return {
      {"桩编号", 70, true, true,
       [](const ResultRowView& v) {
         if (v.storedRows() < v.plannedRows()) return QString::number(v.row() + 1);
         return PileNumber(v.row() + 1, v.storedRows());
       }},
      {"截面类型", 70, true, true, [](const ResultRowView& v) { return v.inputText(kKind); }},
      {"d|a(mm)", 80, true, true, [sizeText](const ResultRowView& v) { return sizeText(shownSizes(v).first); },
       [](const ResultRowView& v) { return shownSizes(v).first; }},
      {"c|b(mm)", 70, true, true,
       [sizeText](const ResultRowView& v) {
         return v.value(kKind) == 0 ? QStringLiteral("-") : sizeText(shownSizes(v).second);
       }},
      {"Ra(kN)", 70, true, true, [](const ResultRowView& v) { return FormatByMode(ra(v), v.mode(), 7); },
       [](const ResultRowView& v) { return ModeValue(ra(v), v.mode()); }},
      {"hr(m)", 70, false, true,
       [](const ResultRowView& v) { return WithPointSeparator(FormatFixed(v.result(kThickness), 10, 2)); }},
      {"frk(MPa)", 70, false, true, [](const ResultRowView& v) { return v.inputText(kFrk); }},
      {"风化程度", 70, false, true, [](const ResultRowView& v) { return v.inputText(kWeather); }},
      {"插值依据", 70, false, true, [](const ResultRowView& v) { return v.inputText(kBasis); }},
      {"完整程度", 70, false, true,
       [](const ResultRowView& v) { return v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv); }},
      {"系数 c1", 70, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kC1), 10, 3); }},
      {"系数 c2", 70, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kC2), 10, 3); }},
      {"Qsr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qsr); }},
      {"侧阻占比", 70, false, true,
       [](const ResultRowView& v) {
         const RowFigures f = figures(v);
         // With the soil the three shown shares add up to 100.
         const double side = f.soil ? 100 - roundedPercent(f.qpr * 100 / f.total) - roundedPercent(f.rsk * 100 / f.total)
                                    : (1 - f.qpr / f.total) * 100;
         return whole(side) + QLatin1Char('%');
       }},
      {"Qpr(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qpr); }},
      {"端阻占比", 70, false, true,
       [](const ResultRowView& v) {
         const RowFigures f = figures(v);
         return whole(f.qpr * 100 / f.total) + QLatin1Char('%');
       }},
      {"Qrk(kN)", 70, false, true, [](const ResultRowView& v) { return whole(figures(v).qrk); }},
      {"Rsk(kN)", 70, false, true,
       [](const ResultRowView& v) { return figures(v).soil ? whole(figures(v).rsk) : QStringLiteral("-"); }},
      {"土侧阻占比", 70, false, true,
       [](const ResultRowView& v) {
         const RowFigures f = figures(v);
         return f.soil ? whole(f.rsk * 100 / f.total) + QLatin1Char('%') : QStringLiteral("-");
       }},
      {"备注", 100, false, false, [](const ResultRowView&) { return QString(); }},
  };
}

const QString kFileTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  岩石风化  完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  嵌岩阻力  土侧阻力  土侧阻力  桩承载力 ");
const QString kFileTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)  程    度  或 指 数     c1        c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Rra(kN)   Rsk(kN)  占百分比   Ra(kN)  ");

}  // namespace

// One result-file line, built in place: numbers written into buffers on the stack.
void TKRV_FRM_GQJC1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  char16_t buffers[12][kFixedTextRoom];
  auto fixed = [&buffers](int i, double value, int precision, int decimals) {
    return QStringView(buffers[i], FormatFixedTo(buffers[i], value, precision, decimals));
  };
  auto percent = [&buffers](int i, double value) {
    const int n = FormatFixedTo(buffers[i], value, 10, 0);
    buffers[i][n] = u'%';
    return QStringView(buffers[i], n + 1);
  };
  const int kind = int(v.value(kKind));
  const bool rect = kind >= 2;
  QStringView size1, size2;
  switch (kind) {
    case 0: size1 = v.inputText(kD); break;
    case 1: size1 = v.inputText(kD), size2 = v.inputText(kC); break;
    case 2:
      size1 = v.inputText(kA), size2 = v.inputText(kB);
      if (v.value(kB) >= v.value(kA)) std::swap(size1, size2);
      break;
    default: size1 = size2 = v.inputText(kS); break;
  }
  // The thickness is written with a point whatever the locale says.
  const int hrSize = FormatFixedTo(buffers[0], v.result(kThickness), 10, 2);
  for (int i = 0; i < hrSize; ++i) {
    if ((buffers[0][i] < u'0' || buffers[0][i] > u'9') && buffers[0][i] != u'-') buffers[0][i] = u'.';
  }
  const RowFigures f = figures(v);
  const PrecisionMode mode = v.mode();
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  const double side = f.soil ? 100 - roundedPercent(f.qpr * 100 / f.total) - roundedPercent(f.rsk * 100 / f.total)
                             : (1 - f.qpr / f.total) * 100;

  layout::LineBuilder line(out);
  auto dash = [&line] {
    line.centre(u"-", 8);
    line.spaces(2);
  };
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
  rect ? dash() : num(size1, 6);
  kind == 1 ? num(size2, 6) : dash();
  rect ? num(size1, 6) : dash();
  rect ? num(size2, 6) : dash();
  num(QStringView(buffers[0], hrSize), 6);
  num(v.inputText(kFrk), 6);
  num(v.inputText(kWeather), 7);
  centred(v.value(kBasis) == 0 ? v.inputText(kClass) : v.inputText(kKv));
  centred(fixed(1, v.result(kC1), 10, 3));
  centred(fixed(2, v.result(kC2), 10, 3));
  num(fixed(3, f.qsr, 10, 0), 7);
  num(percent(4, side), 6);
  num(fixed(5, f.qpr, 10, 0), 7);
  num(percent(6, f.qpr * 100 / f.total), 6);
  num(fixed(7, f.qrk, 10, 0), 7);
  f.soil ? num(fixed(8, f.rsk, 10, 0), 7) : dash();
  f.soil ? num(percent(9, f.rsk * 100 / f.total), 6) : dash();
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
      f.footer << QStringLiteral("*") + sp(8) + left(sweepSoilCountText_, 3) + sp(5) + left(s.value(0), 3) + sp(5) +
                      left(s.value(1), 7) + sp(5) + left(s.value(2), 7) + sp(5) + QStringLiteral("*");
    }
    f.footer << rule << QString(50, QLatin1Char('*'));
  }
  return f;
}

