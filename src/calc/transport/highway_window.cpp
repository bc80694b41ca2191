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

#include "calc/common/expand_button.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/transport/transport_texts.h"
#include "platform/guard.h"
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

CalculatorDeclaration declaration() {
  const CodeFiles files = FilesOfCode(QStringLiteral("JTG3363-2019"));
  CalculatorDeclaration d;
  d.caption = QStringLiteral("嵌岩桩承载力计算 (JTG3363-2019)");
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = files.textPage;
  d.tablePageFile = files.tablePage;
  d.resultGridFile = files.resultGrid;
  d.filteredGridFile = files.filteredGrid;
  d.designSize = QSize(380, 800);
  d.layerPlaces = {
      {"meo_jisuanjieguo_Doc", QRect(8, 60, 364, 670)}, {"meo_jisuanjieguo_Xls", QRect(8, 60, 364, 670)},
      {"cbt_Exit", QRect(50, 742, 100, 32)},           {"cbt_Save", QRect(230, 742, 100, 32)},
      {"tcb_meoFontSize", QRect(50, 774, 280, 24)},    {"cbt_sanchu", QRect(352, 736, 16, 16)},
      {"cbt_YHcompute", QRect(8, 742, 84, 32)},        {"cbt_YHsaixuan", QRect(100, 742, 84, 32)},
      {"cbt_YHsave", QRect(192, 742, 84, 32)},         {"cbt_YHfanhui", QRect(284, 742, 88, 32)},
      {"lb_YHxingxi", QRect(8, 774, 364, 24)},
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

  auto on = [this](auto* sender, auto signal, void (TKRV_FRM_GQJC1::*handler)()) {
    connect(sender, signal, this, platform::guard([this, handler] { (this->*handler)(); }));
  };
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
  // The optimisation screen of this window is not built yet.
  ui_->cbt_YouHua->hide();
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
  ui_->StringGrid_TC1->setVisible(soil);
  ui_->StringGrid_TC1->setEnabled(soil);
  // Without soil the rock grid takes the soil grid's place as well.
  ui_->StringGrid_YC1->setGeometry(soil ? QRect(8, 286, 352, 100) : QRect(8, 184, 352, 202));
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

// ---- sweep: not offered yet ----

std::vector<SweepAxis> TKRV_FRM_GQJC1::readSweepAxes() {
  failSweepRow(QStringLiteral("调整优化项重新计算"));
}
int TKRV_FRM_GQJC1::resultCount() const { return 0; }
bool TKRV_FRM_GQJC1::evaluate(const std::uint32_t*, double*) { return false; }
void TKRV_FRM_GQJC1::writeCombination(const std::uint32_t*) {}
CalculatorWindow::ResultFileFrame TKRV_FRM_GQJC1::resultFileFrame(const QString&, const QString&) { return {}; }
QString TKRV_FRM_GQJC1::resultFileLine(const ResultRowView&, qint64, qint64) { return {}; }
