/*
 * Runs the pile-group negative-friction window on top of the single-pile one: it rearranges the
 * inherited form, adds the two spacings, the category and ηn, and sweeps combinations of inputs. A
 * single calculation snapshots the inputs into bookPile_, lets the base class compute, and then
 * feeds the book and the chart from that snapshot. A sweep goes from the option cells to axes in
 * readSweepAxes, through evaluate for each combination's numbers, and to text when a row is shown
 * or saved. Rows share sweepBase_, blockInitials_ and blockRows_, so the axis order, the loop
 * order and the row arithmetic must stay in step.
 */
#include "friction/group_window.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QPushButton>
#include <QTableWidget>

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/common/section_sweep.h"
#include "calc/common/units.h"
#include "friction/bearing_stratum.h"
#include "calc/common/side_resistance.h"
#include "calc/common/sweep.h"
#include "friction/chart_screen.h"
#include "friction/friction_sweep.h"
#include "friction/group_sweep.h"
#include "platform/failures.h"
#include "friction/neutral_point.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_friction_single_window.h"

using namespace korvane;
using namespace korvane::friction;

// groupVariant hands out the addresses of these three statics, so they are shared by the instances
// of this window and keep their values after one is closed.
double TKRV_FRM_FMZL3::LastQgn = 0;
int TKRV_FRM_FMZL3::SweepLayerCount = 0;
int TKRV_FRM_FMZL3::SweepColumnCount = 0;

namespace {

const InputFileNames kFileNames{QStringLiteral("群桩负摩阻力计算输入数据"), QStringLiteral("群桩负摩阻力计算"),
                                QStringLiteral("V1.3_20231228"), QStringLiteral("规范算法"), true};
const QString kInputFile = QStringLiteral("群桩负摩阻力计算输入数据.txt");
// Sweep axes in the order of the options grid, and the numbers kept per row.
enum Axis { kCategory, kD, kSax, kSay, kP, kBottom, kEw, kWater, kAxes };
// The order is the index into the results array: evaluate writes these slots, and rowText and
// appendResultFileLine read them back by the same names.
enum Result { kQgn, kLn, kEta, kEtaS, kGammaM, kMean, kMu, kResults };
// Must equal the number of entries in kFixedHeaders, and the case numbers in rowText follow the
// same order. The layer columns start right after, seven to a layer, so three layers give 27 + 7 *
// 3 = 48 columns.
constexpr int kFixedColumns = 27;
const QStringList kFixedHeaders = {
    "桩编号",   "基桩类别", "d(mm)",    "ηn",       "Qgn(kN)",  "初始值",     "差值",     "差率",     "变动原因",
    "变动标记", "中性点ln", "应力均值", "重度均值", "sax(mm)",  "say(mm)",    "地面荷载", "地面标高", "承台底标高",
    "水位标记", "地下水位", "备注",     "总土层数", "桩身周长", "持力层",     "比例开关", "深度比",   "ηns"};
// One layer's seven headers; sweepColumns appends the layer number, so the third text becomes
// "层底Ei(m)_2" for layer 2. The order has to match the cells array at the end of rowText.
const QStringList kLayerHeaders = {"土层序号_", "土层名称_", "层底Ei(m)_", "γi(kN/m3)_", "    ξni_", "qsik(kPa)_", "浮重度_"};

// Offered in both spacing boxes, which stay editable. A text with "d" is a multiple of the pile
// diameter, and a plain number is a length in mm.
const QStringList kSpacings = {"2.0d", "2.5d", "3.0d", "3.5d", "4.0d", "2000", "2500", "3000", "3500", "4000"};

// Takes the single pile's declaration by value and turns it into the group's: fields that are not
// assigned here carry over unchanged, and the caller's copy is not touched.
CalculatorDeclaration groupDeclaration(CalculatorDeclaration d) {
  d.caption = TKRV_FRM_FMZL3::kCaption;
  // Appended, so the numeric fields of the single-pile window keep their own messages.
  d.numericFields += {{"cbe_zhongxingdianshendubi", "中性点深度比有错"}, {"cbe_sax", "桩纵向中心距数据有错"},
                      {"cbe_say", "桩横向中心距数据有错"}};
  // A refused spacing or d is put down to its row.
  d.inputRows = {{"cbe_dd", {1}}, {"cbe_sax", {2}}, {"cbe_say", {3}}};
  d.storedTitle = EncodeScrambledText(u"群桩负摩阻力计算");
  d.storedOptimisationTitle = EncodeScrambledText(u"群桩负摩阻力优化设计");
  d.textPageFile = QStringLiteral("群桩负摩阻力计算书(依据JGJ94-2008)_文本.txt");
  d.tablePageFile = QStringLiteral("群桩负摩阻力计算书(依据JGJ94-2008)_表格.txt");
  d.resultGridFile = QStringLiteral("群桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt");
  d.filteredGridFile = QStringLiteral("群桩负摩阻力优化计算筛选结果(依据JGJ94-2008)_表格.txt");
  // readSweepAxes addresses these rows by position: 0 the category, 1 d, 2 and 3 the spacings, 4
  // p, 5 the last bottom, 6 Ew, 7 the water switch. Inserting or moving a row means changing those
  // numbers and the filter's row below.
  d.options = {
      {OptionRow::Switch, "基桩类别", "1", "", "", "外围桩1/内部桩2/外围桩和内部桩3"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "1000", "桩径取值范围"},
      {OptionRow::Sweep, "桩纵向中心距 sax(mm)", "2.0d", "3.0d", "1.0d", "也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "桩横向中心距 say(mm)", "2.0d", "3.0d", "1.0d", "也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "地面大面积荷载 p(kN/m2)", "10.00", "15.00", "5.00", "地面大面积荷载取值应不小于0.00"},
      {OptionRow::Sweep, "最下层土体底标高 Ei(m)", "-15.000", "-20.000", "-5.000",
       "对多层土应低于倒数第二层土底标高，否则不考虑变动"},
      {OptionRow::Sweep, "地下水位 Ew(m)", "-2.000", "-3.000", "-1.000", "地下水位取值范围"},
      {OptionRow::Switch, "地下水位是否考虑", "1", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Qgn(kN)", "1000", "1200", "", "输入0不起控制作用"},
  };
  // Option row 9, the Qgn filter, works on result column 4, the Qgn column.
  d.filters = {{9, 4}};
  // The expand button shows 5 to 20 but the change code and the water flag.
  d.detailColumns = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20};
  d.sortMarksOutliveSweeps = true;
  // A taller window than the single pile's: the book and optimisation
  // layers' lower controls move down with it.
  d.designSize = QSize(380, 899);
  // The first two branches only make the pages and grids taller and leave their top where it was.
  // Whatever else starts at 700 or lower down moves by 64, and places above that stay.
  for (auto& [name, place] : d.layerPlaces) {
    if (name == QLatin1String("meo_jisuanjieguo_Doc") || name == QLatin1String("meo_jisuanjieguo_Xls")) {
      // The pages end 58 px lower, clear of the buttons below them.
      place.setHeight(place.height() + 58);
    } else if (name == QLatin1String("Grid2_Youhuajieguo") || name == QLatin1String("Grid3_Youhuasaixuan")) {
      place.setHeight(place.height() + 64);
    } else if (place.top() >= 700) {
      place.translate(0, 64);
    }
  }
  // The inherited columns are dropped for the 27 fixed ones, which carry no text function yet.
  // sweepAccepted puts in the full set from sweepColumns once a sweep has set the number of
  // layers.
  d.columns.clear();
  for (int c = 0; c < kFixedColumns; ++c) d.columns << ResultColumn{kFixedHeaders[c], c == 4 ? 75 : 70, c <= 4, true, {}};
  for (LayerTable& table : d.layerTables) {
    if (table.grid == QLatin1String("Grid1_Fumozhulijisuan")) table.roles = Roles({{LayerTable::Output, kGroupProcessColumns}});
  }
  return d;
}

// Collects what the base class needs to know about the group: the kind of neutral point, the file
// names, the chart height and where to keep the last sweep's figures.
FrictionVariant groupVariant() {
  FrictionVariant v;
  v.kind = NeutralPointKind::Group;
  v.fileNames = kFileNames;
  v.inputFile = kInputFile;
  v.lastQgn = &TKRV_FRM_FMZL3::LastQgn;
  v.sweepLayerCount = &TKRV_FRM_FMZL3::SweepLayerCount;
  v.sweepColumnCount = &TKRV_FRM_FMZL3::SweepColumnCount;
  v.pictureStem = QStringLiteral("群桩负摩阻力计算结果图示");
  v.chartHeight = 694;
  return v;
}

// The bearing stratum's ratio, and the spacings and category of the group.
class GroupNeutralPoint : public NeutralPoint {
 public:
  GroupNeutralPoint(QString ratio, GroupInput group) : ratio_(std::move(ratio)), group_(std::move(group)) {}
  // Works on its own copy of the input and replaces just the ratio and the group data, so the
  // geometry, load and layers pass through as they came.
  FrictionInput aboveNeutralPoint(FrictionInput in) const override {
    in.ratio = ratio_;
    in.group = group_;
    return in;
  }

 private:
  QString ratio_;
  GroupInput group_;
};

// A row of the group and soil boxes: its label at 8, its control at 250 up to
// the box's inner edge; a result edit at 272, 88 wide, its label at 8.
QRect labelPlace(int y) { return {8, y, 240, 30}; }
QRect controlPlace(int y) { return {250, y, 110, 30}; }
QRect resultLabelPlace(int y) { return {8, y, 262, 30}; }
QRect resultPlace(int y) { return {272, y, 88, 30}; }

QLabel* rowLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  platform::ScaledLayer::Place(label, place);
  return label;
}

}  // namespace

TKRV_FRM_FMZL3::TKRV_FRM_FMZL3(QWidget* parent)
    : TKRV_FRM_FMZL2(groupVariant(), groupDeclaration(SinglePileDeclaration()), parent) {
  // Finished rows hold no text of their own: rowText rebuilds it from sweepBase_, blockInitials_
  // and blockRows_. These must therefore remain the ones of the sweep that produced the rows.
  keepWithRows(sweepBase_, sweepNumbers_, saxPerD_, sayPerD_, blockInitials_, blockRows_);
  auto* u = ui();
  u->lb_TuchengshuFu->setText(QStringLiteral("持力层之上土层数 m"));
  u->lb_Zhuangdingbiaogao->setText(QStringLiteral("承  台  底  标  高  Ec(m)"));

  // Group parameters: d, sax, say and the category; the section kind and the
  // second size stay hidden (only an imported file sets them).
  u->lb_jmlx->hide();
  // Hidden but still in use: calculate and parseInputFile read the section from this box, and
  // writeCombination writes it back.
  u->cbb_jmlx->hide();
  u->lb_tyzd->hide();
  u->cbe_tyzd->hide();
  u->gpb_srcs->setTitle(QStringLiteral("群桩参数"));
  platform::ScaledLayer::Place(u->lb_dd, labelPlace(24));
  platform::ScaledLayer::Place(u->cbe_dd, controlPlace(24));
  // Builds one spacing row and returns its box, whose parent gpb_srcs owns it. The default "3.0d"
  // is set before the change signals are connected at the end of the constructor, so it starts no
  // reset.
  auto spacing = [&](const char* label, const char* name, const QString& caption, int y) {
    rowLabel(u->gpb_srcs, label, caption, labelPlace(y))->show();
    auto* box = new QComboBox(u->gpb_srcs);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(kSpacings);
    box->setEditText(QStringLiteral("3.0d"));
    platform::ScaledLayer::Place(box, controlPlace(y));
    box->show();
    return box;
  };
  sax_ = spacing("lb_sax", "cbe_sax", QStringLiteral("桩纵向中心距 sax (mm)"), 56);
  say_ = spacing("lb_say", "cbe_say", QStringLiteral("桩横向中心距 say (mm)"), 88);
  rowLabel(u->gpb_srcs, "lb_jzwz", QStringLiteral("桩群内基桩类别"), labelPlace(120))->show();
  category_ = new QComboBox(u->gpb_srcs);
  category_->setObjectName(QStringLiteral("cbb_jzwz"));
  // The order carries meaning: index 1 is the inner pile for neutralPoint, calculate and the
  // sweep, and index 0 the outer one.
  category_->addItems({QStringLiteral("外围桩"), QStringLiteral("内部桩")});
  platform::ScaledLayer::Place(category_, controlPlace(120));
  category_->show();
  platform::ScaledLayer::Place(u->gpb_srcs, QRect(0, 40, 370, 162));

  // Soil parameters: seven rows, the grids and the six small buttons.
  placeSoilRows(24);
  const std::array<std::pair<QWidget*, QWidget*>, 7> soilRows = {{
      {u->lb_TuchengshuFu, u->cbb_TuchengshuFu},
      {u->lb_Junbuhezai, u->cbe_Junbuhezai},
      {u->lb_Dimianbiaogao, u->edt_Dimianbiaogao},
      {u->lb_Zhuangdingbiaogao, u->edt_Zhuangdingbiaogao},
      {u->lb_Dixiashuiwei, u->cbe_Dixiashuiwei},
      {u->lb_chilichengxinzhi, u->cbb_chilichengxinzhi},
      {u->lb_zhongxingdianshendubi, u->cbe_zhongxingdianshendubi},
  }};
  // The height of each row is taken from where its control already stands, so placeSoilRows must
  // have run first; here only the columns are lined up to 8 and 250.
  for (const auto& [label, control] : soilRows) {
    const int y = control->geometry().y();
    platform::ScaledLayer::Place(label, labelPlace(y));
    platform::ScaledLayer::Place(control, controlPlace(y));
  }
  // A switch stands before its label.
  for (QWidget* box : {static_cast<QWidget*>(u->ckb_Dixiashuiwei), static_cast<QWidget*>(u->ckb_zhongxingdianshendubi)}) {
    // The box takes x 8 to 28 and the label the next 220, ending at 248, just short of the control
    // at 250. This comes after the loop above, which had put the label at 8, under the box.
    const QRect g = box->geometry();
    platform::ScaledLayer::Place(box, QRect(8, g.y(), 20, 30));
    QWidget* label = box == u->ckb_Dixiashuiwei ? static_cast<QWidget*>(u->lb_Dixiashuiwei) : u->lb_zhongxingdianshendubi;
    platform::ScaledLayer::Place(label, QRect(28, g.y(), 220, 30));
  }
  for (QWidget* grid : {static_cast<QWidget*>(u->Grid0_Fumozhulichanshu), static_cast<QWidget*>(u->Grid1_Fumozhulijisuan)}) {
    platform::ScaledLayer::Place(grid, QRect(8, 252, 353, 130));
  }
  QWidget* small[] = {u->cbt_chankaoshuju, u->cbt_edit, u->cbt_guochengshuju,
                      u->cbt_fmzltushi, u->cbt_chanshudaoru, u->cbt_chanshudaochu};
  // Six buttons 50 wide at a pitch of 60: the first starts at 8 and the last at 308, ending at 358
  // inside the 370 wide group.
  for (int i = 0; i < 6; ++i) platform::ScaledLayer::Place(small[i], QRect(8 + 60 * i, 384, 50, 24));

  platform::ScaledLayer::Place(u->gpb_tccs, QRect(0, 206, 370, 416));

  // Results: ηn between qsn and Qgn.
  eta_ = new QLineEdit(u->gpb_scjg);
  eta_->setObjectName(QStringLiteral("edt_Yitan"));
  eta_->setReadOnly(true);
  // Alignment and font are copied from the Qgn edit so that the added field looks like the ones
  // from the form.
  eta_->setAlignment(u->edt_Qgn->alignment());
  eta_->setFont(u->edt_Qgn->font());
  setTextColour(eta_, colours::kGreen);
  platform::ScaledLayer::Place(eta_, resultPlace(88));
  eta_->show();
  rowLabel(u->gpb_scjg, "lb_Yitan", QStringLiteral("负摩阻力群桩效应系数 ηn"), resultLabelPlace(88))->show();
  rowLabel(u->gpb_scjg, "lb_kesair", QStringLiteral("桩端总端阻力特征值  Rpa(kN)"), resultLabelPlace(67))->hide();
  quk_ = new QLineEdit(u->gpb_scjg);
  quk_->setObjectName(QStringLiteral("edt_Quk"));
  quk_->setReadOnly(true);
  platform::ScaledLayer::Place(quk_, resultPlace(67));
  quk_->hide();
  platform::ScaledLayer::Place(u->lb_ln, resultLabelPlace(24));
  platform::ScaledLayer::Place(u->edt_ln, resultPlace(24));
  platform::ScaledLayer::Place(u->lb_Zhangceyinglipingjun, resultLabelPlace(56));
  platform::ScaledLayer::Place(u->edt_Zhangceyinglipingjun, resultPlace(56));
  platform::ScaledLayer::Place(u->lb_Qgn, resultLabelPlace(120));
  platform::ScaledLayer::Place(u->edt_Qgn, resultPlace(120));
  u->lb_Qgn->setText(QStringLiteral("引起的基桩下拉荷载Qgn(kN)"));
  platform::ScaledLayer::Place(u->lb_guifan1, QRect(0, 156, 370, 20));
  platform::ScaledLayer::Place(u->lb_guifan2, QRect(0, 176, 370, 20));
  platform::ScaledLayer::Place(u->gpb_scjg, QRect(0, 626, 370, 202));
  // The first result row sits higher here than in the single-pile window: "≈" goes up clear of it.
  platform::ScaledLayer::Place(u->cbt_JingDu, QRect(340, 2, 21, 21));
  // The buttons and the message line at the foot of the taller window.
  platform::ScaledLayer::Place(u->cbt_compute, QRect(40, 831, 100, 33));
  platform::ScaledLayer::Place(u->cbt_View, QRect(40, 831, 100, 33));
  platform::ScaledLayer::Place(u->cbt_YouHua, QRect(172, 837, 26, 26));
  platform::ScaledLayer::Place(u->cbt_tuichu, QRect(230, 831, 100, 33));
  for (const char* name : {"img_logo", "lb_shuoming"}) {
    if (auto* label = findChild<QLabel*>(QLatin1String(name))) platform::ScaledLayer::Place(label, QRect(0, 867, 370, 30));
  }
  // The footnote box may be absent, so it is tested here and again in bookTextTail.
  if (footnoteBox()) platform::ScaledLayer::Place(footnoteBox(), QRect(152, 831, 65, 33));
  // Every reset empties Qgn; ηn goes with it.
  connect(u->edt_Qgn, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty()) eta_->clear();
  });

  // The group's process grid has 62 columns; 58 and 59 stay hidden.
  QTableWidget* g1 = u->Grid1_Fumozhulijisuan;
  g1->setColumnCount(kGroupProcessColumns);
  g1->setHorizontalHeaderLabels(GroupProcessGridHeaders());
  // Hides 33 to 59 and leaves 0 to 32 and the last two, 60 and 61, on view.
  for (int c = 0; c < kGroupProcessColumns; ++c) g1->setColumnHidden(c, c >= 33 && c <= 59);

  // Expanding shows 5 to 20 but the change code and the water flag, also
  // after a Ctrl press has shown every column.
  QPushButton* toggle = findChild<QPushButton*>(QStringLiteral("cbt_zhangkai"));
  // "折叠" on the button stands for the expanded state, the same test that sweepColumns makes. With
  // any other text the grids are folded and there is nothing to hide.
  connect(toggle, &QPushButton::clicked, this, [this, toggle] {
    if (toggle->text() != QStringLiteral("折叠")) return;
    for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
      QTableView* v = findChild<QTableView*>(QLatin1String(name));
      for (int c : {9, 18}) v->setColumnHidden(c, true);
    }
  });

  // Connected last: shortReset uses eta_ and other controls that have to exist by then, and
  // filling the boxes during construction should not set off a reset.
  connect(sax_, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_saxChange(); }));
  connect(say_, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_sayChange(); }));
  connect(category_, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_jzwzChange(); }));
}

// Takes a snapshot of the ratio, spacings and category as the controls stand at the call; later
// edits do not reach the returned object, which the caller owns.
std::unique_ptr<NeutralPoint> TKRV_FRM_FMZL3::neutralPoint() const {
  return std::make_unique<GroupNeutralPoint>(ui()->cbe_zhongxingdianshendubi->currentText(),
                                             GroupInput{sax_->currentText(), say_->currentText(),
                                                        category_->currentIndex() == 1});
}

// Maps a failed input to the control to mark. The group's own three are answered here and the rest
// go to the single-pile window.
QWidget* TKRV_FRM_FMZL3::failureField(Field field) const {
  switch (field) {
    case Field::Ratio: return ui()->cbe_zhongxingdianshendubi;
    case Field::Sax: return sax_;
    case Field::Say: return say_;
    default: return TKRV_FRM_FMZL2::failureField(field);
  }
}

QStringList TKRV_FRM_FMZL3::processRowTexts(const FrictionResult& r, const QList<LayerCells>& cells, int row) const {
  return GroupProcessRowTexts(r, cells, row);
}

// Uses the category and stratum kept by calculate, not the present controls, so a chart drawn
// after an edit still belongs to the result it shows.
void TKRV_FRM_FMZL3::completeChartData(ChartData& data) const {
  data.capBottom = true;
  data.innerPile = innerAtRun_;
  data.bearingStratum = bookPile_.stratum;
}

// The short reset of a spacing or the category: the results go, the grids,
// the charts and the message's place stay.
void TKRV_FRM_FMZL3::shortReset() {
  auto* u = ui();
  // Emptying Qgn also clears ηn through the textChanged connection made in the constructor, but
  // that signal stays silent when Qgn is already empty, so ηn is cleared here by itself as well.
  for (QLineEdit* e : {u->edt_Zhangceyinglipingjun, eta_, u->edt_Qgn}) e->clear();
  computeButton()->setEnabled(true);
  computeButton()->show();
  u->cbt_View->hide();
  // The process data belongs to the result that has just been dropped, so its button is disabled,
  // while exporting the inputs stays possible.
  u->cbt_guochengshuju->setEnabled(false);
  u->cbt_chanshudaochu->setEnabled(true);
  QLabel* line = findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  setTextColour(line, colours::kBlack);
  line->clear();
}

void TKRV_FRM_FMZL3::cbe_saxChange() { shortReset(); }
void TKRV_FRM_FMZL3::cbe_sayChange() { shortReset(); }
void TKRV_FRM_FMZL3::cbb_jzwzChange() { shortReset(); }

// Probes the pile and the spacings first, snapshots the texts for the book, then lets the
// single-pile window do the full run and adds ηn from its result.
void TKRV_FRM_FMZL3::calculate() {
  auto* u = ui();
  // The pile's checks and then the spacings' come first; the run started
  // with no result of an earlier one shown.
  FrictionInput probe = readInput();
  // Without layers the probe cannot reach a full result; it serves to bring out a failure of the
  // pile or the spacings before the soil is looked at.
  probe.layers.clear();
  const FrictionOutcome early = ComputeFriction(probe);
  // Other failures are passed over here and left to the base run, which works on the full input.
  if (early.failure && (early.failure->field == Field::Sax || early.failure->field == Field::Say)) {
    clearMessage();
    // The pile's sizes are checked ahead of the spacings, so a spacing failure means that d and
    // the second size have passed and lose any error colour.
    setTextColour(u->cbe_dd, colours::kBlack);
    setTextColour(u->cbe_tyzd, colours::kBlack);
    failField(failureField(early.failure->field), early.failure->message);
  }
  if (!early.failure) {
    setTextColour(sax_, colours::kBlack);
    setTextColour(say_, colours::kBlack);
  }

  // The texts the book shows, taken whole before the run.
  GroupBookPile pile;
  // A combo box with nothing selected has index -1; the clamp turns that into 0, the first
  // section.
  pile.section = Section(std::clamp(u->cbb_jmlx->currentIndex(), 0, 2));
  pile.saxText = sax_->currentText();
  pile.sayText = say_->currentText();
  pile.category = category_->currentText();
  const QString p = u->cbe_Junbuhezai->currentText();
  // The locale reading comes first, and the lenient one takes over when the text is no number in
  // the locale.
  pile.pTyped = ReadLocaleNumber(p).value_or(ReadLenient(p));
  pile.water = u->ckb_Dixiashuiwei->isChecked();
  pile.stratum = u->cbb_chilichengxinzhi->currentText();
  pile.layers = layerCells();
  pile.egText = u->edt_Dimianbiaogao->text();
  pile.ecText = u->edt_Zhuangdingbiaogao->text();
  pile.ewText = u->cbe_Dixiashuiwei->currentText();
  // completeChartData and bookEntry read this member and innerAtRun_, so both are set ahead of the
  // base run.
  bookPile_ = pile;
  innerAtRun_ = category_->currentIndex() == 1;

  eta_->clear();
  TKRV_FRM_FMZL2::calculate();
  // The base run has to leave a result behind when it returns, as the pointer is used without a
  // test.
  const FrictionResult& r = *lastResult();
  eta_->setText(GroupEtaText(r));
  bookPile_.dText = u->cbe_dd->currentText();  // a rectangle's sides may have been swapped
  bookPile_.cText = u->cbe_tyzd->currentText();
}

// Pairs the snapshot taken by calculate with the last result, so it needs a finished calculation
// and ignores edits made since.
BookEntry TKRV_FRM_FMZL3::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GroupBookEntry(bookPile_, *lastResult(), pileNumber, mode, time);
}

// The footnote is added when its box exists and is ticked and at least one calculation has been
// counted; otherwise the tail is empty.
QStringList TKRV_FRM_FMZL3::bookTextTail() const {
  return footnoteBox() && footnoteBox()->isChecked() && calculationCount() > 0 ? GroupBookFootnote() : QStringList();
}

std::variant<QStringList, QString> TKRV_FRM_FMZL3::formatInputFile(const InputFileData& data,
                                                                   const QString& time) const {
  return FormatGroupInputFile(data, {category_->currentText(), sax_->currentText(), say_->currentText()},
                              variant().fileNames, time);
}

std::variant<InputFileData, InputFileError> TKRV_FRM_FMZL3::parseInputFile(const QStringList& lines) {
  // The section is hidden here: a file that leaves it in place is checked
  // against the one the window holds.
  auto parsed = ParseGroupInputFile(lines, variant().fileNames, Section(std::clamp(ui()->cbb_jmlx->currentIndex(), 0, 2)));
  // On an error the function leaves before imported_ is touched, so the group data of an earlier
  // file is never mixed with a failed one.
  if (auto* e = std::get_if<InputFileError>(&parsed)) return *e;
  GroupInputFile& file = std::get<GroupInputFile>(parsed);
  // Parked here until applyNeutralLine writes it to the controls; parsing itself changes nothing
  // on the form.
  imported_ = file.group;
  return file.data;
}

void TKRV_FRM_FMZL3::applyNeutralLine(const NeutralLineData& line) {
  // The group's own line, read with the whole file before anything changed.
  const int category = category_->findText(imported_.category);
  // findText gives -1 for a category the box does not list, and then the present choice stays.
  if (category >= 0) category_->setCurrentIndex(category);
  sax_->setEditText(imported_.sax);
  say_->setEditText(imported_.say);
  TKRV_FRM_FMZL2::applyNeutralLine(line);
}

// ---- sweep ----

bool TKRV_FRM_FMZL3::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl alone pressed on "展开" shows every column; the click that follows
  // then hides the change code and the water flag again.
  if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("cbt_zhangkai")) {
    const auto* press = static_cast<QMouseEvent*>(event);
    // Compared for equality, so Ctrl together with Shift or Alt does not count. The text test
    // limits this to the folded state.
    if (press->modifiers() == Qt::ControlModifier &&
        static_cast<QPushButton*>(watched)->text() == QStringLiteral("展开")) {
      for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
        QTableView* v = findChild<QTableView*>(QLatin1String(name));
        for (int c = 0; c < v->model()->columnCount(); ++c) v->setColumnHidden(c, false);
      }
    }
  }
  return TKRV_FRM_FMZL2::eventFilter(watched, event);
}

// Turns the option cells into the sweep's axes in three stages: read and check the rows, build the
// values with their texts, then store what evaluate and rowText need. A bad row throws in the
// first stage, before this function assigns the sweep members.
std::vector<SweepAxis> TKRV_FRM_FMZL3::readSweepAxes() {
  std::vector<SweepAxis> axes(kAxes);
  auto number = [this](int row, int column) { return ReadLocaleNumberOrThrow(optionCell(row, column)); };
  // A row as its cells are typed, its values read as given.
  auto typedRow = [this](int row, double a, double b, double step) {
    return TypedSweepRange(a, b, step, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3));
  };
  auto add = [&](int axis, double value, const QString& text) {
    axes[std::size_t(axis)].values.push_back(value);
    axes[std::size_t(axis)].inputTexts << text;
  };

  // Every row is read and checked, and the sweep counted, before any row is built.
  const int category = std::clamp(ReadWholeNumber(optionCell(0, 1)), 1, 3);
  const SweepRange d = rangeRow(1, QStringLiteral("桩径不能为负值"));
  // A spacing row is in multiples of d when its start holds "d": then every
  // cell is the number before its own first "d".
  SweepRange spacing[2];
  bool perD[2];
  for (int row : {2, 3}) {
    // The start cell decides for the whole row. With "2.0d", "3.0d", "1.0d" the cells read as 2, 3
    // and 1 and the row runs over multiples of d; with "2000" it runs over mm.
    perD[row - 2] = optionCell(row, 1).contains(QLatin1Char('d'));
    auto cell = [&](int column) { return ReadDepthCell(optionCell(row, column), perD[row - 2]); };
    const double a = cell(1), b = cell(2), step = cell(3);
    if (a < 0 || b < 0) throw SweepRowError(QStringLiteral("桩中心距不能为负值"));
    spacing[row - 2] = typedRow(row, a, b, step);
  }
  const SweepRange p = typedRow(4, number(4, 1), number(4, 2), number(4, 3));
  if (p.a < 0 || p.b < 0) throw SweepRowError(QStringLiteral("地面荷载不能为负值"));
  const auto [start, end] = lastBottomBounds(5);
  const SweepRange bottom = typedRow(5, start, end, number(5, 3));
  const SweepRange ew = typedRow(6, number(6, 1), number(6, 2), number(6, 3));
  const int flag = waterSwitch(7);
  // One factor per axis, as doubles. A row with two values in each of d, both spacings, p, the
  // last bottom and Ew and a single category gives 2^6 = 64. With the water switched off Ew counts
  // as one value, however wide its range.
  CheckCombinationLimit({category == 3 ? 2.0 : 1.0, d.count(), spacing[0].count(), spacing[1].count(),
                         SignedSweepRangeCount(p), SignedSweepRangeCount(bottom),
                         flag == 0 ? 1.0 : SignedSweepRangeCount(ew)});

  // Choice 1 adds the outer pile, 2 the inner and 3 both. The values 0 and 1 are the indexes of
  // the category box, which writeCombination sets from them and fillCombination compares with 1.
  if (category != 2) add(kCategory, 0, category_->itemText(0));
  if (category != 1) add(kCategory, 1, category_->itemText(1));
  // Each value is the one its text reads back as, as 计算 reads the input the row writes.
  AddNumberAxis(axes[kD], d.values(), -1);
  for (int i = 0; i < 2; ++i) {
    SweepAxis& axis = axes[std::size_t(i == 0 ? kSax : kSay)];
    AddNumberAxis(axis, spacing[i].values(), perD[i] ? 1 : -1, 10);
    // Just the text gets its "d" back, so that the spacing box receives "2.0d"; the axis value
    // stays the bare multiple 2, and saxPerD_ or sayPerD_ tells evaluate how to take it.
    if (perD[i]) {
      for (QString& text : axis.inputTexts) text += QLatin1Char('d');
    }
  }
  AddNumberAxis(axes[kP], SignedSweepRange(p), 2, 10);
  AddNumberAxis(axes[kBottom], SignedSweepRange(bottom), 3, 10);
  // Without water a single level is kept, so the axis has one entry and the rows are not repeated
  // for levels that have no effect.
  AddNumberAxis(axes[kEw], flag == 0 ? ew.first() : SignedSweepRange(ew), 3, 10);
  add(kWater, flag, QString::number(flag));
  GivenByRows(axes, kCategory, kEw);

  // The main inputs the sweep does not vary, read once.
  FrictionInput base = readInput();
  std::optional<FrictionNumbers> numbers;
  {
    FrictionNumbers n;
    n.section = base.section;
    // A round pile has no second size; a zero stands in so that whatever text the hidden box holds
    // is not read.
    n.c = base.section == Section::Round ? TypedNumber(0) : TypedNumber::Read(base.c);
    n.eg = TypedNumber::Read(base.eg);
    n.ep = TypedNumber::Read(base.ep);
    n.water = base.water;
    n.ratio = ReadRatio(*base.ratio);
    // Must be present before the sweep, since fillCombination writes through n.group without
    // testing it.
    n.group = GroupNumbers{};
    bool readable = true;
    for (const LayerCells& c : base.layers) {
      const auto bottom = ReadLayerNumber(c.bottom), gamma = ReadLayerNumber(c.gamma), xi = ReadLayerNumber(c.xi),
                 qsik = ReadLayerNumber(c.qsik), buoyant = ReadLayerNumber(c.buoyant);
      // The buoyant weight has to be a number just when water is considered; the other four cells
      // are always required. One bad cell clears the flag for the whole list.
      readable = readable && bottom && gamma && xi && qsik && (buoyant || !n.water);
      n.layers.push_back({bottom.value_or(0), gamma.value_or(0), xi.value_or(0), qsik.value_or(0).value(),
                          buoyant.value_or(0)});
    }
    // A cell that is no number stops the first combination with its message.
    if (readable && !n.layers.empty()) numbers = std::move(n);
  }
  // Members are assigned from here on, after the rows have been read and checked, so a refused row
  // does not leave them half changed.
  saxPerD_ = perD[0];
  sayPerD_ = perD[1];
  noteSweptNeutral();
  sweepBase_ = std::move(base);
  sweepNumbers_ = std::move(numbers);
  const int m = int(sweepBase_.layers.size());
  SweepLayerCount = m;
  // The layout that sweepAccepted compares with the present model.
  SweepColumnCount = 7 * m + kFixedColumns;
  blockInitials_.clear();
  // Room for every block's first Qgn now: the sweep takes no memory once the
  // earlier rows are gone.
  blockInitials_.reserve(axes[kCategory].size() * axes[kD].size());
  // Rows per block, a block being one pair of category and d. With two values on each of these
  // five axes it is 2^5 = 32, so the second block starts at row 32, counted from 0.
  blockRows_ = qint64(axes[kSax].size()) * axes[kSay].size() * axes[kP].size() * axes[kBottom].size() *
               axes[kEw].size();
  return axes;
}

void TKRV_FRM_FMZL3::sweepAccepted() {
  // With the same number of columns the present ones can stay: their text functions read
  // sweepBase_ when called and so pick up the new sweep.
  if (resultModel()->columnCount() != SweepColumnCount) setResultColumns(sweepColumns(SweepLayerCount));
}

int TKRV_FRM_FMZL3::resultCount() const { return kResults; }

qint64 TKRV_FRM_FMZL3::plannedCombinations() const {
  const auto& a = sweepAxes();
  // Before any sweep the axes are empty, and no combinations are planned.
  if (a.size() != kAxes) return 0;
  // In doubles: a product beyond any count reads as "too many" (-1).
  double n = 1;
  for (int axis = 0; axis < kAxes; ++axis) n *= a[std::size_t(axis)].size();
  return n <= double(kMaxSweepCombinations) ? qint64(n) : -1;
}

// The order of visits fixes the row numbers. rowText finds a row's block by dividing by
// blockRows_, so the category and d must stay outside the other five loops. The water switch has
// one value and keeps index 0. A visit that returns false ends the whole sweep.
void TKRV_FRM_FMZL3::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  const auto& a = sweepAxes();
  std::uint32_t idx[kAxes] = {};
  // Seven nested loops, the category outermost, the water level innermost.
  auto count = [&](int axis) { return std::uint32_t(a[std::size_t(axis)].size()); };
  for (idx[kCategory] = 0; idx[kCategory] < count(kCategory); ++idx[kCategory]) {
    for (idx[kD] = 0; idx[kD] < count(kD); ++idx[kD]) {
      for (idx[kSax] = 0; idx[kSax] < count(kSax); ++idx[kSax]) {
        for (idx[kSay] = 0; idx[kSay] < count(kSay); ++idx[kSay]) {
          for (idx[kP] = 0; idx[kP] < count(kP); ++idx[kP]) {
            for (idx[kBottom] = 0; idx[kBottom] < count(kBottom); ++idx[kBottom]) {
              for (idx[kEw] = 0; idx[kEw] < count(kEw); ++idx[kEw]) {
                if (!visit(idx)) return;
              }
            }
          }
        }
      }
    }
  }
}

// Overwrites the swept fields of one reused set of numbers and leaves the rest as read. It needs
// n.group to be set and at least one layer, as the swept bottom goes to the last one.
void TKRV_FRM_FMZL3::fillCombination(FrictionNumbers& n, const std::vector<SweepAxis>& a, const std::uint32_t* idx,
                                     bool saxPerD, bool sayPerD) {
  // Inline, so that each value is written in place pile after pile.
  auto value = [&](int axis) __attribute__((always_inline)) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  n.d = value(kD);
  n.group->inner = a[kCategory].values[idx[kCategory]] == 1;
  n.group->sax = Spacing{value(kSax), saxPerD};
  n.group->say = Spacing{value(kSay), sayPerD};
  n.p = value(kP);
  n.layers.back().bottom = value(kBottom);
  n.ew = n.water ? value(kEw) : TypedNumber(0);
}

// Computes one combination into the results array. It returns false when the inputs held an
// unreadable cell or no layer, or when the computation itself fails.
bool TKRV_FRM_FMZL3::evaluate(const std::uint32_t* idx, double* results) {
  if (!sweepNumbers_) return false;
  const auto& a = sweepAxes();
  FrictionNumbers& n = *sweepNumbers_;
  fillCombination(n, a, idx, saxPerD_, sayPerD_);
  const FrictionTotals t = ComputeFrictionTotals(n, scratch_);
  if (!t.ok) return false;
  // All five inner indexes at 0 mark the block's reference row, whose Qgn the initial value,
  // difference and rate columns are measured against.
  if (idx[kSax] == 0 && idx[kSay] == 0 && idx[kP] == 0 && idx[kBottom] == 0 && idx[kEw] == 0) {
    // By the block's place, not the call's: a combination computed twice
    // (a trial before the sweep) leaves the same value.
    const std::size_t block = std::size_t(idx[kCategory]) * a[kD].size() + idx[kD];
    if (blockInitials_.size() <= block) blockInitials_.resize(block + 1, 0.0);
    blockInitials_[block] = t.qgn;
    noteInitialQgn(t.qgn);
  }
  results[kQgn] = t.qgn;
  results[kLn] = t.ln;
  results[kEta] = t.eta;
  // No value (no friction length) is kept as -1: the cells show "-  ".
  results[kEtaS] = std::isnan(t.etaS) ? -1.0 : t.etaS;
  results[kGammaM] = std::isnan(t.gammaM) ? -1.0 : t.gammaM;
  results[kMean] = std::isnan(t.lastMean) ? -1.0 : t.lastMean;
  results[kMu] = t.mu;
  return true;
}

void TKRV_FRM_FMZL3::rowTakenOver() { quk_->clear(); }

// Puts one combination back into the main window as if typed, using the axis texts, so a following
// calculation reads the same values the sweep used.
void TKRV_FRM_FMZL3::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const FrictionInput& base = sweepBase_;
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[idx[axis]]; };
  auto* u = ui();
  const bool water = a[kWater].values[0] == 1;
  // The box counts from one layer, so three layers are index 2.
  u->cbb_TuchengshuFu->setCurrentIndex(int(base.layers.size()) - 1);
  u->edt_Dimianbiaogao->setText(base.eg);
  u->edt_Zhuangdingbiaogao->setText(base.ep);
  // Written by the sweep, not edited: the grid's edit handler leaves 筛选 and 存盘 alone.
  writeSweptLayers(base, water, text(kBottom));
  // The section and second size the sweep computed with, as they were.
  u->cbb_jmlx->setCurrentIndex(int(base.section));
  u->cbe_tyzd->setEditText(base.c);
  // Changing the category or a spacing fires shortReset through the signals. resetInputs comes at
  // the end, when every control has its new value.
  category_->setCurrentIndex(int(a[kCategory].values[idx[kCategory]]));
  u->cbe_dd->setEditText(text(kD));
  sax_->setEditText(text(kSax));
  say_->setEditText(text(kSay));
  u->cbe_Junbuhezai->setEditText(text(kP));
  u->ckb_Dixiashuiwei->setChecked(water);
  // Without water the level box keeps its text, since the sweep did not use a level.
  if (water) u->cbe_Dixiashuiwei->setEditText(text(kEw));
  writeSweptNeutral();
  resetInputs(true);
}

// Builds a cell when it is asked for, from the row's axis indexes and stored results, so a change
// of precision needs no new sweep.
QString TKRV_FRM_FMZL3::rowText(const ResultRowView& v, int column) const {
  const PrecisionMode mode = v.mode();
  // With 32 rows to a block, row 70 lies in block 2, and 70 % 32 = 6 means it is not the reference
  // row. The lower limit of 1 avoids a division by zero before a sweep has set blockRows_.
  const std::size_t block = std::size_t(v.row() / std::max<qint64>(blockRows_, 1));
  const double initial = block < blockInitials_.size() ? blockInitials_[block] : 0.0;
  const bool first = v.row() % std::max<qint64>(blockRows_, 1) == 0;
  // Tens and Hundreds change the number itself before it is formatted; the other modes differ just
  // in their decimals.
  auto byMode = [&](double x) {
    const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
    return FormatFixed(cut ? ModeValue(x, mode) : x, 8, ModeDecimals(mode));
  };
  // Negative stands for "no value", the -1 that evaluate stores in place of a NaN.
  auto orNone = [](double x, int decimals) { return x < 0 ? QStringLiteral("-  ") : FormatFixed(x, 10, decimals); };
  // An index other than 0 means the input differs from the reference row. Category and d are left
  // out, because they are the same throughout a block.
  const GroupChange change{v.index(kSax) != 0, v.index(kSay) != 0, v.index(kP) != 0, v.index(kBottom) != 0,
                           v.index(kEw) != 0};
  switch (column) {
    case 0: return v.pileNumber();
    case 1: return v.inputText(kCategory);
    case 2: return v.inputText(kD);
    case 3: return FormatFixed(v.result(kEta), 10, 3);
    case 4: return byMode(v.result(kQgn));
    case 5: return byMode(initial);
    case 6: return byMode(v.result(kQgn) - initial);
    // Taken from the unrounded loads and then brought to the mode, so it need not equal the
    // difference of the two loads as displayed.
    case 7:
      // No rate against a reference load of 0.
      if (initial == 0) return QStringLiteral("-");
      // A load of 1200 against an initial 1000 gives (1200 - 1000) / 1000 * 100 = 20, shown with
      // the mode's decimals and " %".
      return FormatFixed((v.result(kQgn) - initial) / initial * 100, 8, ModeDecimals(mode)) + QStringLiteral(" %");
    case 8: return first ? QStringLiteral("初始值") : GroupChangeReason(change);
    // The code adds up the changed inputs: x spacing and water give 7 + 5 = 12, beside the reason
    // "x距+水".
    case 9: return first ? QStringLiteral("0") : QString::number(GroupChangeCode(change));
    case 10: return FormatFixed(v.result(kLn), 8, 3);
    case 11: return orNone(v.result(kMean), 2);
    case 12: return orNone(v.result(kGammaM), 2);
    case 13: return v.inputText(kSax);
    case 14: return v.inputText(kSay);
    case 15: return v.inputText(kP);
    case 16: return sweepBase_.eg;
    case 17: return sweepBase_.ep;
    case 18: return v.inputText(kWater);
    case 19: return v.value(kWater) == 1 ? v.inputText(kEw) : QStringLiteral("-");
    case 20: return QString();
    case 21: return QString::number(sweepBase_.layers.size());
    case 22: return FormatFixed(v.result(kMu), 10, 2);
    case 23: return QString::number(sweptStratum());
    case 24: return sweptNeutral().manual;
    case 25: return sweepBase_.ratio.value_or(QString());
    case 26: return orNone(v.result(kEtaS), 3);
    default: break;
  }
  // Column 38 gives (38 - 27) / 7 = 1 and a remainder of 4: the second layer's ξni.
  const int layer = (column - kFixedColumns) / 7;
  const int field = (column - kFixedColumns) % 7;
  // Columns of a wider layout than the present layer list come out empty instead of reading past
  // its end.
  if (layer >= sweepBase_.layers.size()) return QString();
  const LayerCells& c = sweepBase_.layers[layer];
  // The last layer's bottom is swept, so it comes from the row's axis; sweepBase_ holds the main
  // window's value.
  if (field == 2 && layer == sweepBase_.layers.size() - 1) return v.inputText(kBottom);
  const QString cells[] = {c.number, c.name, c.bottom, c.gamma, c.xi, c.qsik, c.buoyant};
  return cells[field];
}

QList<ResultColumn> TKRV_FRM_FMZL3::sweepColumns(int layers) const {
  QList<ResultColumn> columns;
  // New columns follow the button's state, so a sweep run while the grid is expanded stays
  // expanded.
  const bool expanded = findChild<QPushButton*>(QStringLiteral("cbt_zhangkai"))->text() == QStringLiteral("折叠");
  for (int c = 0; c < kFixedColumns + 7 * layers; ++c) {
    ResultColumn col;
    col.header = c < kFixedColumns ? kFixedHeaders[c]
                                   : kLayerHeaders[(c - kFixedColumns) % 7] + QString::number((c - kFixedColumns) / 7 + 1);
    col.width = c == 4 ? 75 : 70;
    const bool detail = c >= 5 && c <= 20 && c != 9 && c != 18;
    col.visible = c <= 4 || (expanded && (detail || c >= kFixedColumns));
    // The function keeps a pointer to this window, so the columns must not be used after it is
    // gone.
    col.text = [this, c](const ResultRowView& v) { return rowText(v, c); };
    if (c == 4) {
      // Gives the number behind the Qgn text, brought to the mode like the text itself, so that
      // the key agrees with what the cell shows.
      col.key = [](const ResultRowView& v) { return ModeValue(v.result(kQgn), v.mode()); };
      ShowsByMode(col, [](const ResultRowView& v) { return v.result(kQgn); }, 8);
    }
    columns << col;
  }
  return columns;
}

// Reads the appendix from the controls as they stand at saving, not from the sweep's base.
CalculatorWindow::ResultFileFrame TKRV_FRM_FMZL3::resultFileFrame(const QString& titleWord, const QString& time) {
  auto* u = ui();
  const PrecisionMode now = precisionMode();
  // Fixes the width of the load fields for the file, so this has to run before the first
  // appendResultFileLine.
  fileTwoDecimals_ = now == PrecisionMode::TwoDecimals || now == PrecisionMode::OneDecimal;
  GroupResultAppendix a{u->cbb_TuchengshuFu->currentText(),  u->cbe_Junbuhezai->currentText(),
                        u->edt_Dimianbiaogao->text(),         u->edt_Zhuangdingbiaogao->text(),
                        u->ckb_Dixiashuiwei->isChecked(),     u->cbe_Dixiashuiwei->currentText(),
                        u->cbb_chilichengxinzhi->currentText(), u->ckb_zhongxingdianshendubi->isChecked(),
                        u->cbe_zhongxingdianshendubi->currentText(), layerCells()};
  return {GroupResultFileHeader(titleWord), GroupResultFileFooter(time, a)};
}

QString TKRV_FRM_FMZL3::resultFileLine(const ResultRowView& v, qint64 position, qint64 count) {
  QString line;
  appendResultFileLine(line, v, position, count);
  return line;
}

// The line written in place, no text per field: files of a million rows.
void TKRV_FRM_FMZL3::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // Built once, on the first call: the 32 mixes of five changes, with bit 1 for sax, 2 for say, 4
  // for the load, 8 for the soil and 16 for the water. The mask further down must use the same
  // bits.
  static const std::array<QString, 32> kReasons = [] {
    std::array<QString, 32> r;
    for (int k = 0; k < 32; ++k) {
      r[std::size_t(k)] = GroupChangeReason({(k & 1) != 0, (k & 2) != 0, (k & 4) != 0, (k & 8) != 0, (k & 16) != 0});
    }
    return r;
  }();
  const PrecisionMode mode = v.mode();
  const int decimals = ModeDecimals(mode);
  const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
  const qint64 rows = std::max<qint64>(blockRows_, 1);
  const std::size_t block = std::size_t(v.row() / rows);
  const double initial = block < blockInitials_.size() ? blockInitials_[block] : 0.0;
  const bool first = v.row() % rows == 0;
  const double qgn = v.result(kQgn);

  layout::LineBuilder s(out);
  // One buffer serves every number on the line. The view that fixed returns is valid until the
  // next call of fixed, so each field is written out before another is formatted.
  char16_t num[kFixedTextRoom];
  auto fixed = [&](double x, int precision, int places) {
    return QStringView(num, FormatFixedTo(num, x, precision, places));
  };
  // Seven places and three blanks make a column of 10, as do the six and four used for d and the
  // spacings.
  auto field7 = [&](QStringView text) {
    s.left(text, 7);
    s.spaces(3);
  };
  const QStringView none = u"-  ";

  // "ZH-" and the position filled with "0" to the digits of the count.
  const int digits = int(std::to_string(count).size());
  const std::string n = std::to_string(position + 1);
  char16_t pile[32] = u"ZH-";
  int length = 3;
  for (int k = int(n.size()); k < digits; ++k) pile[length++] = u'0';
  for (char c : n) pile[length++] = char16_t(c);
  s.spaces(1);
  s.centre(QStringView(pile, length), 8);
  s.spaces(2);
  s.centre(v.inputText(kCategory), 8);
  s.spaces(2);
  for (int axis : {kD, kSax, kSay}) {
    s.left(v.inputText(axis), 6);
    s.spaces(4);
  }
  field7(v.inputText(kP));
  field7(sweepBase_.eg);
  field7(sweepBase_.ep);
  field7(v.inputText(kBottom));
  // Both branches fill the same width, a flag column and a level column, so the fields after them
  // stay aligned.
  if (v.value(kWater) == 1) {
    s.centre(u"是", 8);
    s.spaces(2);
    field7(v.inputText(kEw));
  } else {
    s.centre(u"否", 8);
    s.spaces(2);
    s.centre(u"-", 8);
    s.spaces(2);
  }
  s.left(QString::number(sweepBase_.layers.size()), 5);
  s.spaces(5);
  field7(fixed(v.result(kLn), 8, 3));
  field7(v.result(kMean) < 0 ? none : fixed(v.result(kMean), 10, 2));
  field7(v.result(kGammaM) < 0 ? none : fixed(v.result(kGammaM), 10, 2));
  field7(v.result(kEtaS) < 0 ? none : fixed(v.result(kEtaS), 10, 3));
  field7(fixed(v.result(kEta), 10, 3));
  field7(fixed(v.result(kMu), 10, 2));
  // Longer numbers get one more place at the cost of a blank: 8 + 2 or 7 + 3, ten either way.
  auto load = [&](QStringView text) {
    s.left(text, fileTwoDecimals_ ? 8 : 7);
    s.spaces(fileTwoDecimals_ ? 2 : 3);
  };
  load(fixed(cut ? ModeValue(qgn, mode) : qgn, 8, decimals));
  load(fixed(cut ? ModeValue(initial, mode) : initial, 8, decimals));
  load(fixed(cut ? ModeValue(qgn - initial, mode) : qgn - initial, 8, decimals));
  if (initial == 0) {
    load(u"-");
  } else {
    // Two places more than a number needs, for the blank and the "%" added behind it.
    char16_t rate[kFixedTextRoom + 2];
    int k = FormatFixedTo(rate, (qgn - initial) / initial * 100, 8, decimals);
    rate[k++] = u' ';
    rate[k++] = u'%';
    load(QStringView(rate, k));
  }
  if (first) {
    s.append(u"初始值");
    // The three characters take six places on display, so ten blanks fill the column of 16.
    s.spaces(16 - 6);
  } else {
    // A change of the x spacing and the water level gives 1 + 16 = 17, the table's entry "x距+水".
    const int mask = (v.index(kSax) != 0 ? 1 : 0) | (v.index(kSay) != 0 ? 2 : 0) | (v.index(kP) != 0 ? 4 : 0) |
                     (v.index(kBottom) != 0 ? 8 : 0) | (v.index(kEw) != 0 ? 16 : 0);
    const QString& reason = kReasons[std::size_t(mask)];
    s.append(reason);
    // Padded by display width, because a Chinese character takes two places. All five changes,
    // "x距+y距+荷+土+水", take 3 + 3 + 2 + 2 + 2 and four plus signs, exactly 16, so the count of
    // blanks does not fall below 0.
    s.spaces(16 - DisplayWidth(reason));
  }
  s.spaces(1);
}
