/*
 * Runs a friction calculator window for one pile at a time and for sweeps over ranges of inputs. A
 * single run goes from readInput through ComputeFriction to the process grid, the result fields
 * and the chart data, and keeps its inputs for the calculation book. A sweep starts in
 * readSweepAxes, which fills the axes, sweepBase_ and sweepNumbers_; evaluate then stores two
 * numbers per combination, and rowText derives the other columns from those members whenever a
 * cell is shown. These members must therefore stay together with the rows they describe.
 * FrictionVariant and the small default methods near the end hold what differs between the
 * windows.
 */
#include "friction/single_pile_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <limits>
#include <string>
#include <QEvent>

#include "calc/common/section_panel.h"
#include "calc/common/section_sweep.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/cell_edits.h"
#include "calc/common/table_cells.h"
#include "calc/common/about_windows.h"
#include "calc/common/failures.h"
#include "calc/common/fitted_columns.h"
#include "calc/common/kept_rows.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/side_resistance.h"
#include "calc/common/units.h"
#include "friction/chart_screen.h"
#include "friction/neutral_point.h"
#include "friction/reference_screen.h"
#include "friction/friction_book.h"
#include "friction/friction_sweep.h"
#include "friction/input_file.h"
#include "calc/common/result_model.h"
#include "calc/common/sweep.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "platform/guard.h"
#include "ui_friction_single_window.h"

using namespace korvane;
using namespace korvane::friction;
using korvane::friction::FrictionWindow;

// Static, so they outlive a window and are shared by its instances. FrictionWindow does not name
// them: it writes through the pointers that givenVariant() puts in the variant.
double TKRV_FRM_FMZL1::LastQgn = 0;
int TKRV_FRM_FMZL1::SweepLayerCount = 0;
int TKRV_FRM_FMZL1::SweepColumnCount = 0;

namespace {

const QString kStoredTitle = QStringLiteral("183A1A1FEC710148BB6831E9EACC19FB");
const QString kStoredOptimisationTitle = QStringLiteral("183A1A1FEC710148BB6831E92E75317AEE9FC0CE");
const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");

const QStringList kLayerHeaders = {"土层", "土层名称", "层底Ei(m)", "γi(kN/m3)", "  ξni", "qsik(kPa)", "浮重度"};
const int kLayerWidths[] = {36, 70, 70, 72, 40, 68, 60};
// The first seven widths repeat the soil grid's, because this grid is shown in its place with the
// same leading columns. Columns past the end of the list get 70.
const int kProcessWidths[] = {36, 70, 70, 72, 40, 68, 60, 70, 80, 72, 74, 85, 85, 85, 85, 85, 85,
                              85, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85, 85, 70, 70, 140, 160, 70, 70, 70};

const InputFileNames kFileNames{QStringLiteral("单桩负摩阻力计算输入数据"), QStringLiteral("单桩负摩阻力计算"),
                                QStringLiteral("V1.3_20231228"), QStringLiteral("人工指定中性点")};
const QString kInputFile = QStringLiteral("单桩负摩阻力计算输入数据(人工指定中性点).txt");

// Sweep axes in the order of the options grid, and the numbers kept per row.
enum Axis { kSection, kD, kC, kA, kB, kSquare, kP, kBottom, kEw, kWater, kAxes };
// A row keeps Qgn and ln; μ, qsn and the size's initial Qgn follow from them.
enum Result { kQgn, kLn, kResults };
// Must match the length of kFixedHeaders and the cases 0 to 19 in rowText.
constexpr int kFixedColumns = 20;

const QStringList kFixedHeaders = {"桩编号",   "截面类型", "d|a(mm)",  "c|b(mm)",  "Qgn(kN)",  "初始值",   "差值",
                                   "差率",     "变动原因", "变动标记", "中性点ln", "应力均值", "地面荷载", "地面标高",
                                   "桩顶标高", "水位标记", "地下水位", "备注",     "总土层数", "桩身周长"};
// One group of seven per soil layer; sweepColumns appends the layer's number after the underscore.
const QStringList kGroupHeaders = {"土层序号_", "土层名称_", "层底Ei(m)_", "γi(kN/m3)_", "    ξni_", "qsik(kPa)_", "浮重度_"};

}  // namespace

// Runs as an argument of the base constructor, before any part of the window exists, so it may use
// constants but no widget or member.
CalculatorDeclaration FrictionWindow::SinglePileDeclaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"},           {"cbe_tyzd", "椭圆直段长度数据有错"},
                     {"cbe_Junbuhezai", "地面大面积荷载p有错"},   {"edt_Dimianbiaogao", "地面标高有错"},
                     {"edt_Zhuangdingbiaogao", "桩顶标高有错"}, {"cbe_Dixiashuiwei", "地下水位有错"}};
  // The process rows are the run's own: a refused run shows only what it wrote.
  d.layerTables = {{"Grid0_Fumozhulichanshu", Roles({{LayerTable::Label, 1}, {LayerTable::Choice, 1}, {LayerTable::Number, 5}})},
                   {"Grid1_Fumozhulijisuan", Roles({{LayerTable::Output, kProcessColumns}})}};
  // A pile of every row's last value may fail where no row's ends alone do.
  d.trialAllRowsLast = true;
  d.caption = TKRV_FRM_FMZL1::kCaption;
  d.storedTitle = kStoredTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = QStringLiteral("单桩负摩阻力计算书(依据JGJ94-2008)_文本.txt");
  d.tablePageFile = QStringLiteral("单桩负摩阻力计算书(依据JGJ94-2008)_表格.txt");
  d.resultGridFile = QStringLiteral("单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt");
  d.filteredGridFile = QStringLiteral("单桩负摩阻力优化计算筛选结果(依据JGJ94-2008)_表格.txt");
  // The rows are addressed by position. readSweepAxes takes the sections from row 0, the sizes
  // from rows 1 to 5, the load, last bottom and water level from rows 6 to 8 and the water switch
  // from row 9. A row inserted or moved here shifts all of that, and the filter's row number below
  // as well.
  d.options = {
      {OptionRow::Sweep, "桩身截面类型", "1", "4", "1", "圆桩1/椭圆桩2/矩形桩3/方桩4"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "1000", "桩径取值范围"},
      {OptionRow::Sweep, "椭圆直段长度 c(mm)", "1000", "2000", "1000", "椭圆直段取值范围"},
      {OptionRow::Sweep, "矩形桩长边尺寸 a(mm)", "2000", "3000", "1000", "矩形桩长边取值范围"},
      {OptionRow::Sweep, "矩形桩短边尺寸 b(mm)", "1000", "2000", "1000", "矩形桩短边取值范围"},
      {OptionRow::Sweep, "方桩边长 a(mm)", "1000", "2000", "1000", "方桩边长取值范围"},
      {OptionRow::Sweep, "地面大面积荷载 p(kN/m2)", "10.00", "15.00", "5.00", "地面大面积荷载取值应不小于0.00"},
      {OptionRow::Sweep, "最下层土体底标高 Ei(m)", "-15.000", "-20.000", "-5.000",
       "对多层土应低于倒数第二层土底标高，否则不考虑变动"},
      {OptionRow::Sweep, "地下水位 Ew(m)", "-2.000", "-3.000", "-1.000", "地下水位取值范围"},
      {OptionRow::Switch, "地下水位是否考虑", "1", "", "", "不考虑0/考虑1"},
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Qgn(kN)", "1000", "1200", "", "输入0不起控制作用"},
  };
  d.optionColumnWidths = {170, 60, 60, 60, 400};
  d.optionStartHeader = QStringLiteral("初始值");
  d.optionEndHeader = QStringLiteral("结束值");
  d.sortOnlyMessage = QStringLiteral("仅支持Qgn排序");
  d.sortColumns = {{4, QStringLiteral("Qgn(kN)"), QStringLiteral("Qgn升序排列完成"), QStringLiteral("Qgn降序排列完成")}};
  // Option row 11 filters result column 4, Qgn. The blank row 10 counts in that numbering.
  d.filters = {{11, 4}};
  // Columns 9 and 15, the change code and the water flag, are left out on purpose: expanding does
  // not bring them up, while a double click on the toggle does (see eventFilter).
  d.detailColumns = {5, 6, 7, 8, 10, 11, 12, 13, 14, 16};
  // These columns carry no text function yet; sweepColumns supplies full ones, with the layer
  // groups added, when a sweep is accepted and the column count differs.
  for (int c = 0; c < kFixedColumns; ++c) d.columns << ResultColumn{kFixedHeaders[c], 70, c <= 4, true, {}};
  d.silentSortFrom = 20;
  d.logoName = QStringLiteral("img_logo");
  d.bookClosingLine = QString(78, QLatin1Char('='));
  // The height also goes to the reference screen, whose layout treats 835 as the short layer and
  // moves its lower items down for anything taller.
  d.designSize = QSize(380, 835);
  d.bookFontSize = 9;
  d.bookMemoFontSize = 14;
  d.precisionHiddenAfterBookRun = true;
  // The font bar sits 2 px above the design's y 805, which ran it out of the window.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(88, 2, 192, 33)},       {"meo_jisuanjieguo_Doc", QRect(0, 40, 369, 724)},
      {"meo_jisuanjieguo_Xls", QRect(0, 40, 369, 724)}, {"cbt_PageBook", QRect(336, 6, 21, 21)},
      {"cbt_Exit", QRect(40, 767, 100, 33)},            {"cbt_Save", QRect(224, 767, 100, 33)},
      {"cbt_sanchu", QRect(350, 765, 16, 16)},          {"tcb_meoFontSize", QRect(40, 803, 278, 32)},
      {"lb_youhuabiaoti", QRect(60, 2, 260, 33)},       {"Grid1_Youhuaxuanxiang", QRect(5, 40, 370, 300)},
      {"Grid2_Youhuajieguo", QRect(5, 345, 370, 380)},  {"Grid3_Youhuasaixuan", QRect(5, 345, 370, 380)},
      {"lb_huzhu", QRect(5, 730, 285, 22)},             {"cbt_zhangkai", QRect(300, 730, 75, 22)},
      {"cbt_YHcompute", QRect(5, 767, 85, 33)},         {"cbt_YHsaixuan", QRect(97, 767, 85, 33)},
      {"cbt_YHsave", QRect(189, 767, 85, 33)},          {"cbt_YHfanhui", QRect(281, 767, 90, 33)},
      {"lb_YHxingxi", QRect(5, 803, 370, 28)},          {"pb_YH_jingdu", QRect(20, 822, 340, 8)},
  };
  return d;
}

// Creates the form object and the bare main layer first and delegates, since the base class below
// needs the layer already filled.
FrictionWindow::FrictionWindow(FrictionVariant variant, CalculatorDeclaration declaration, QWidget* parent)
    : FrictionWindow(std::move(variant), std::move(declaration), std::make_unique<Ui::FrictionSingleMainLayer>(),
                     korvane::PendingLayer(), parent) {}

FrictionWindow::FrictionWindow(FrictionVariant variant, CalculatorDeclaration declaration,
                               std::unique_ptr<Ui::FrictionSingleMainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            // The form must be set up before CalculatorWindow's constructor receives the layer.
            // Members are built after the base, so this works on the parameter `ui`, which is
            // moved into ui_ only afterwards.
            ui->setupUi(mainLayer);
            return std::move(declaration);
          }(),
          mainLayer, parent),
      variant_(std::move(variant)),
      ui_(std::move(ui)) {
  // This and the default layers are written before the change handlers are connected further down,
  // so they start no reset.
  ui_->cbe_tyzd->setEditText(QStringLiteral("0"));
  for (QLineEdit* e : {ui_->edt_ln, ui_->edt_Zhangceyinglipingjun, ui_->edt_Qgn}) {
    setTextColour(e, colours::kGreen);
  }

  // The soil layer table with its three default layers.
  QTableWidget* g0 = ui_->Grid0_Fumozhulichanshu;
  g0->setColumnCount(7);
  g0->setHorizontalHeaderLabels(kLayerHeaders);
  g0->verticalHeader()->hide();
  g0->verticalHeader()->setDefaultSectionSize(32);
  g0->setAlternatingRowColors(true);
  for (int c = 0; c < 7; ++c) g0->setColumnWidth(c, kLayerWidths[c]);
  // The buoyant weight matters only with ground water, so its column stays hidden until
  // ckb_DixiashuiweiChange shows it.
  g0->setColumnHidden(6, true);
  setLayerRows(3);
  const QStringList defaults[] = {
      {"新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
      {"粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
      {"淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"},
  };
  // Column 0 holds the layer number that setLayerRows has already written, so the six defaults go
  // to columns 1 to 6.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 6; ++c) setLayerCell(r, c + 1, defaults[r][c]);
  }

  // The process grid.
  QTableWidget* g1 = ui_->Grid1_Fumozhulijisuan;
  g1->setColumnCount(kProcessColumns);
  g1->setHorizontalHeaderLabels(ProcessGridHeaders());
  g1->verticalHeader()->hide();
  g1->verticalHeader()->setDefaultSectionSize(32);
  g1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < kProcessColumns; ++c) {
    g1->setColumnWidth(c, c < int(std::size(kProcessWidths)) ? kProcessWidths[c] : 70);
    // Columns from 33 on stay hidden until a click on the grid's header shows every column.
    g1->setColumnHidden(c, c >= 33);
  }
  // The share drawn as a bar, as the layer screens draw theirs.
  g1->setItemDelegateForColumn(30, new ShareBarDelegate(g1));
  connect(g1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          platform::guard([this] { Grid1_FumozhulijisuanHeaderClick(); }));
  // A typed level or cell of many decimals shows whole.
  FitGridColumnsToText(g1);

  // The footnote box of the book screen.
  if (QWidget* book = findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"))) {
    huzhu_ = new QCheckBox(QStringLiteral("附注"), book);
    huzhu_->setObjectName(QStringLiteral("ckb_huzhu"));
    huzhu_->setGeometry(152, 767, 65, 33);
    huzhu_->setEnabled(false);
    connect(huzhu_, &QCheckBox::toggled, this, platform::guard([this] { ckb_huzhuChange(); }));
  }

  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(4);
  // A change of section or size resets the results but leaves ln in view, hence false.
  panel.reset = [this] { resetInputs(false); };
  section_ = SectionPanel(panel, fieldChecker());
  connect(ui_->cbb_jmlx, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_jmlxChange(); }));
  connect(ui_->cbe_dd, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_ddChange(); }));
  connect(ui_->cbe_tyzd, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_tyzdChange(); }));
  connect(ui_->cbe_Junbuhezai, &QComboBox::currentTextChanged, this,
          platform::guard([this] { cbe_JunbuhezaiChange(); }));
  connect(ui_->cbe_Dixiashuiwei, &QComboBox::currentTextChanged, this,
          platform::guard([this] { cbe_DixiashuiweiChange(); }));
  connect(ui_->ckb_Dixiashuiwei, &QCheckBox::toggled, this, platform::guard([this] { ckb_DixiashuiweiChange(); }));
  connect(ui_->cbb_TuchengshuFu, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_TuchengshuFuChange(); }));
  connect(ui_->edt_Dimianbiaogao, &QLineEdit::textChanged, this,
          platform::guard([this] { edt_DimianbiaogaoChange(); }));
  connect(ui_->edt_Zhuangdingbiaogao, &QLineEdit::textChanged, this,
          platform::guard([this] { edt_ZhuangdingbiaogaoChange(); }));
  // Program writes go through setLayerCell, which blocks the grid's signals, so filling the table
  // from code does not come through here as an edit.
  connect(g0, &QTableWidget::cellChanged, this, platform::guard([this] { Grid0_FumozhulichanshuEditingDone(); }));
  connect(CellEdits::Of(g0), &CellEdits::typed, this, platform::guard([this] { Grid0_FumozhulichanshuEditingDone(); }));
  // The friction windows share their own About window.
  disconnect(ui_->cbt_CopyRight, nullptr, this, nullptr);
  connect(ui_->cbt_CopyRight, &QPushButton::clicked, this, platform::guard([] { ShowFrictionAbout(); }));
  connect(ui_->cbt_guochengshuju, &QPushButton::clicked, this, platform::guard([this] { cbt_guochengshujuClick(); }));
  connect(ui_->cbt_chanshudaochu, &QPushButton::clicked, this,
          platform::guard([this] { cbt_chanshudaochuClick(); }));
  connect(ui_->cbt_chanshudaoru, &QPushButton::clicked, this, platform::guard([this] { cbt_chanshudaoruClick(); }));
  connect(ui_->cbt_edit, &QPushButton::clicked, this, platform::guard([this] { cbt_editClick(); }));
  QPushButton* toggle = findChild<QPushButton*>(QStringLiteral("cbt_zhangkai"));
  toggle->installEventFilter(this);
  // Folding hides 5 to 16 whole, the change code and water flag included
  // (a double click may have shown them).
  connect(toggle, &QPushButton::clicked, this, [this, toggle] {
    // The caption names the next action: "展开" after a click means that the columns have just been
    // folded. sweepColumns reads the same caption the other way round.
    if (toggle->text() != QStringLiteral("展开")) return;
    for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
      QTableView* v = findChild<QTableView*>(QLatin1String(name));
      for (int c : {9, 15}) v->setColumnHidden(c, true);
    }
  });

  // The screen gets a function, not a pointer, because chartData_ is replaced by each run and
  // emptied by a refused one; it then receives null.
  charts_ = new ChartScreen([this]() -> const ChartData* { return chartData_ ? &*chartData_ : nullptr; },
                            variant_.pictureStem, variant_.chartHeight);
  addLayer(charts_);
  // `this->` is needed: the constructor's own parameter mainLayer hides the method of that name.
  connect(charts_, &ChartScreen::backRequested, this, [this] { showLayer(this->mainLayer()); });
  auto* reference = new ReferenceScreen(variant_.kind == NeutralPointKind::Given ? SinglePileLegend()
                                        : variant_.kind == NeutralPointKind::BearingStratum ? StratumLegend()
                                                                                            : GroupLegend(),
                                        calculatorDeclaration().designSize.height());
  addLayer(reference);
  connect(reference, &ReferenceScreen::backRequested, this, [this] { showLayer(this->mainLayer()); });
  connect(ui_->cbt_chankaoshuju, &QPushButton::clicked, this, [this, reference] { showLayer(reference); });
  connect(ui_->cbt_fmzltushi, &QPushButton::clicked, this, platform::guard([this] { cbt_fmzltushiClick(); }));
  // rowText needs these values for as long as the rows are shown, yet readSweepAxes overwrites
  // them before the next sweep is accepted. Registering them keeps them paired with the rows they
  // belong to.
  keepWithRows(sweepBase_, sweepNumbers_, groupInitials_, siteCount_, *variant_.sweepLayerCount,
               *variant_.sweepColumnCount);
  // A sweep refused before its first row shows its pile's reason from a run
  // that empties the charts: they come back with the main layer.
  keepWithRows(chartData_);
  finishSetup();
}

FrictionWindow::~FrictionWindow() = default;

// ---- inputs ----

void FrictionWindow::setLayerCell(int row, int column, const QString& text) {
  QTableWidget* g = ui_->Grid0_Fumozhulichanshu;
  const QSignalBlocker quiet(g);  // written by the program, not an edit
  QTableWidgetItem* item = g->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    // The layer number is the program's own, so its cell cannot be edited. The flags are set once,
    // when the cell is first created.
    if (column == 0) {
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setTextAlignment(Qt::AlignCenter);
    }
    g->setItem(row, column, item);
  }
  item->setText(text);
}

void FrictionWindow::setLayerRows(int count) {
  QTableWidget* g = ui_->Grid0_Fumozhulichanshu;
  // A layer left out keeps what was typed in it, for when it counts again.
  SetCountedRows(g, count);
  for (int r = 0; r < count; ++r) setLayerCell(r, 0, QString::number(r + 1));
}

// Returns the texts as typed, one entry per grid row. Nothing is parsed here, so a cell that is no
// number is still passed on, and the buoyant weight is read even while its column is hidden.
QList<LayerCells> FrictionWindow::layerCells() const {
  QTableWidget* g = ui_->Grid0_Fumozhulichanshu;
  QList<LayerCells> out;
  for (int r = 0; r < g->rowCount(); ++r) {
    auto cell = [&](int c) { return CellText(g, r, c); };
    out << LayerCells{cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6)};
  }
  return out;
}

FrictionInput FrictionWindow::readInput() const {
  FrictionInput in;
  // The combo box index is the Section value. The clamp turns -1, no selection, into the first
  // section.
  in.section = Section(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2));
  in.d = ui_->cbe_dd->currentText();
  in.c = ui_->cbe_tyzd->currentText();
  in.p = ui_->cbe_Junbuhezai->currentText();
  in.eg = ui_->edt_Dimianbiaogao->text();
  in.ep = ui_->edt_Zhuangdingbiaogao->text();
  in.water = ui_->ckb_Dixiashuiwei->isChecked();
  in.ew = ui_->cbe_Dixiashuiwei->currentText();
  in.layers = layerCells();
  // The last step lets the window's neutral point rule adjust the input, so the single run and the
  // sweep's base both see the adjusted one.
  return neutralPoint()->aboveNeutralPoint(std::move(in));
}

// Takes the window back to "inputs changed, nothing computed": results cleared, soil grid in view,
// chart and process buttons off, export on. `emptyLn` is true for changes of layers or levels, and
// false for pile, load or water changes, which leave ln standing. The chart data itself is not
// dropped here; only its button is disabled.
void FrictionWindow::resetInputs(bool emptyLn) {
  if (emptyLn) {
    inputChangeReset({ui_->edt_ln, ui_->edt_Zhangceyinglipingjun, ui_->edt_Qgn});
  } else {
    inputChangeReset({ui_->edt_Zhangceyinglipingjun, ui_->edt_Qgn});
  }
  ui_->Grid0_Fumozhulichanshu->show();
  ui_->Grid1_Fumozhulijisuan->hide();
  ui_->cbt_fmzltushi->setEnabled(false);
  ui_->cbt_guochengshuju->setEnabled(false);
  ui_->cbt_chanshudaochu->setEnabled(true);
}

// The three section handlers only pass the event to the panel, which was given resetInputs(false)
// as its reset callback.
void FrictionWindow::cbb_jmlxChange() { section_.kindChanged(); }

void FrictionWindow::cbe_ddChange() { section_.firstChanged(); }

void FrictionWindow::cbe_tyzdChange() { section_.secondChanged(); }

void FrictionWindow::cbe_JunbuhezaiChange() { resetInputs(false); }
void FrictionWindow::cbe_DixiashuiweiChange() { resetInputs(false); }

// Column 6 is the buoyant weight in both grids, so they are switched together. Hiding it keeps
// what was typed, for when water counts again.
void FrictionWindow::ckb_DixiashuiweiChange() {
  const bool on = ui_->ckb_Dixiashuiwei->isChecked();
  ui_->lb_Dixiashuiwei->setEnabled(on);
  ui_->cbe_Dixiashuiwei->setEnabled(on);
  ui_->Grid0_Fumozhulichanshu->setColumnHidden(6, !on);
  ui_->Grid1_Fumozhulijisuan->setColumnHidden(6, !on);
  resetInputs(false);
}

void FrictionWindow::cbb_TuchengshuFuChange() {
  // Item 0 stands for one layer. With nothing selected the index is -1, which max() lifts to 0, so
  // at least one row remains.
  setLayerRows(std::max(0, ui_->cbb_TuchengshuFu->currentIndex()) + 1);
  resetInputs(true);
}

void FrictionWindow::edt_DimianbiaogaoChange() { resetInputs(true); }
void FrictionWindow::edt_ZhuangdingbiaogaoChange() { resetInputs(true); }

// The soil table feeds the sweep as well, so besides the single result the old sweep can no longer
// be saved or filtered and has to be computed again.
void FrictionWindow::Grid0_FumozhulichanshuEditingDone() {
  resetInputs(true);
  findChild<QPushButton*>(QStringLiteral("cbt_YHsave"))->setEnabled(false);
  findChild<QPushButton*>(QStringLiteral("cbt_YHsaixuan"))->setEnabled(false);
  findChild<QPushButton*>(QStringLiteral("cbt_YHcompute"))->setEnabled(true);
}

// One way only: a second click hides nothing again. It also shows the buoyant weight column when
// water is off, until the water switch next changes.
void FrictionWindow::Grid1_FumozhulijisuanHeaderClick() {
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  for (int c = 0; c < g->columnCount(); ++c) g->setColumnHidden(c, false);
}

void FrictionWindow::cbt_fmzltushiClick() { showLayer(charts_); }

void FrictionWindow::cbt_guochengshujuClick() {
  // Does nothing unless the soil grid is the one in view. This handler and cbt_editClick undo each
  // other: they swap the two grids and the enabled state of the two buttons.
  if (!ui_->Grid0_Fumozhulichanshu->isVisibleTo(this)) return;
  ui_->Grid0_Fumozhulichanshu->hide();
  ui_->Grid1_Fumozhulijisuan->show();
  ui_->cbt_guochengshuju->setEnabled(false);
  ui_->cbt_edit->setEnabled(true);
}

void FrictionWindow::cbt_editClick() {
  if (!ui_->Grid1_Fumozhulijisuan->isVisibleTo(this)) return;
  ui_->Grid0_Fumozhulichanshu->show();
  ui_->Grid1_Fumozhulijisuan->hide();
  ui_->cbt_guochengshuju->setEnabled(true);
  ui_->cbt_edit->setEnabled(false);
}

// ---- calculation ----

void FrictionWindow::showProcessRows(const FrictionResult& r, const QList<LayerCells>& cells, int count,
                                     bool complete) {
  // With `complete` false, `count` is the number of rows the calculation had reached when it
  // refused, so the grid shows how far the run got.
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  g->clearContents();
  g->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    QStringList texts = processRowTexts(r, cells, i);
    if (!complete) {
      // The shares (and the one mean of a given neutral point) are worked out
      // only once every row stands; from the bearing stratum each row writes
      // its running mean, and a row without pile its placeholders, as it goes.
      if (!r.stratum) texts[26].clear();
      const bool placeholders = r.stratum && !r.rows[i].pile;
      for (int c : {29, 30}) texts[c] = placeholders ? QStringLiteral("-  ") : QString();
    }
    for (int c = 0; c < int(texts.size()); ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      // Number and name (columns 0 and 1) and everything from column 31 on are centred; the
      // figures between them are set to the right.
      item->setTextAlignment(c <= 1 || c >= 31 ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignRight | Qt::AlignVCenter));
      g->setItem(i, c, item);
    }
  }
}

void FrictionWindow::runRefused() {
  // With "数据" and "图示" off the grid in view is the soil grid: rows a
  // refusal left in the process grid, in the soil grid's place and beside
  // its layer count, would read as the user's layers lost.
  if (ui_->cbt_guochengshuju->isEnabled() || ui_->cbt_fmzltushi->isEnabled()) return;
  ui_->Grid0_Fumozhulichanshu->show();
  ui_->Grid1_Fumozhulijisuan->hide();
}

void FrictionWindow::emptyRunOutputs() {
  // ln outlives a change of the pile or the load, the group's charts one of a
  // spacing: a refused run keeps neither beside its inputs.
  for (QLineEdit* e : {ui_->edt_ln, ui_->edt_Zhangceyinglipingjun, ui_->edt_Qgn}) e->clear();
  chartData_.reset();
  ui_->cbt_fmzltushi->setEnabled(false);
  ui_->cbt_guochengshuju->setEnabled(false);
}

// The calculation runs in full first and reports at most one failure. The steps after it replay
// the run in the order of the inputs, so colours and messages match the point where it stopped. A
// refusal has to leave the function at the failing call, since nothing afterwards tests for it
// again.
void FrictionWindow::calculate() {
  const FrictionInput in = readInput();
  const FrictionOutcome out = ComputeFriction(in);
  const std::optional<Failure>& failure = out.failure;
  // Step 1, the pile: the run started with no result of an earlier one shown.
  if (failure && failure->field == Field::D) failField(ui_->cbe_dd, failure->message);
  clearMessage();
  setTextColour(ui_->cbe_dd, colours::kBlack);
  if (failure && failure->field == Field::C) failField(ui_->cbe_tyzd, failure->message);
  setTextColour(ui_->cbe_tyzd, colours::kBlack);
  // A load or level that cannot be read is never computed as 0.
  readNumber(ui_->cbe_Junbuhezai, QStringLiteral("地面大面积荷载p有错"));
  readNumber(ui_->edt_Dimianbiaogao, QStringLiteral("地面标高有错"));
  readNumber(ui_->edt_Zhuangdingbiaogao, QStringLiteral("桩顶标高有错"));
  // The water level counts only when it is switched on.
  if (in.water) readNumber(ui_->cbe_Dixiashuiwei, QStringLiteral("地下水位有错"));
  const FrictionResult& r = out.result;
  if (r.swapped) {
    // Exchanging the texts would otherwise fire both size handlers, which reset the results of the
    // run in progress. Sides typed as 1000 and 2000 then read 2000 and 1000.
    const QSignalBlocker a(ui_->cbe_dd), b(ui_->cbe_tyzd);
    ExchangeSideTexts(ui_->cbe_dd, ui_->cbe_tyzd);
  }

  // Step 2 on: the grid and the results start empty.
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  g->clearContents();
  g->setRowCount(0);
  showMessage(QString(), colours::kBlack);
  for (QLineEdit* e : {ui_->edt_ln, ui_->edt_Zhangceyinglipingjun, ui_->edt_Qgn}) e->clear();
  setTextColour(ui_->cbe_Junbuhezai, out.loadClamped ? colours::kRed : colours::kBlack);
  for (const QString& w : out.warnings) showMessage(w, colours::kRed);
  // Tested before any process row is written, so a result that is not finite leaves the grid
  // empty.
  if (failure && failure->field == Field::NotFinite) failNonFinite();
  if (failure) {
    // The rows must be shown before failField, which ends the run.
    showProcessRows(r, in.layers, failure->processRows, false);
    failField(failureField(failure->field), failure->message);
  }
  showProcessRows(r, in.layers, int(r.rows.size()), true);

  const PrecisionMode mode = precisionMode();
  // ln is written with three decimals in every mode; qsn and Qgn follow the precision selected.
  ui_->edt_ln->setText(FormatFixed(r.ln, 8, 3));
  ui_->edt_Zhangceyinglipingjun->setText(FormatByMode(r.qsn, mode, 8));
  ui_->edt_Qgn->setText(FormatByMode(r.qgn, mode, 8));
  *variant_.lastQgn = r.qgn;
  last_ = r;
  chartData_ = MakeChartData(r, in);
  completeChartData(*chartData_);
  lastInput_ = in;
  // Read back from the fields, after a possible exchange of the sides, whereas lastInput_ keeps
  // the sides in the order they were typed.
  lastD_ = ui_->cbe_dd->currentText();
  lastC_ = ui_->cbe_tyzd->currentText();
  // In mode 0 the result is there to be read, so the charts, the process data and the footnote box
  // open up. In optimisation mode the compute button comes back instead.
  if (optimisationMode() == 0) {
    ui_->cbt_fmzltushi->setEnabled(true);
    ui_->cbt_guochengshuju->setEnabled(true);
    if (huzhu_) huzhu_->setEnabled(true);
  } else {
    computeButton()->setEnabled(true);
    computeButton()->show();
    if (auto* view = ui_->cbt_View) view->hide();
  }
}

// The pile as it was computed, not as the fields read now. The sizes come from lastD_ and lastC_,
// because those have the longer side first.
BookPile FrictionWindow::bookPile() const {
  return BookPile{lastInput_.section, lastD_,         lastC_,         lastInput_.water,
                  lastInput_.layers,  lastInput_.eg, lastInput_.ep, lastInput_.ew};
}

// Needs a calculation that succeeded, since last_ is dereferenced without a test.
BookEntry FrictionWindow::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return FrictionBookEntry(bookPile(), *last_, pileNumber, mode, time);
}

// The footnote is derived on each request and never stored in an entry, so toggling the box needs
// just a refresh of the book.
QStringList FrictionWindow::bookTextTail() const {
  return huzhu_ && huzhu_->isChecked() && calculationCount() > 0 ? FrictionBookFootnote() : QStringList();
}

void FrictionWindow::ckb_huzhuChange() { refreshBook(); }

void FrictionWindow::bookDeleted(int left) {
  if (!huzhu_) return;
  if (left == 0) {
    // With the book empty the box is cleared silently; otherwise the toggle would call refreshBook
    // in the middle of the deletion.
    const QSignalBlocker quiet(huzhu_);
    huzhu_->setChecked(false);
    huzhu_->setEnabled(false);
  } else {
    huzhu_->setEnabled(true);
  }
}

// ---- input data file ----

void FrictionWindow::cbt_chanshudaochuClick() {
  InputFileData data;
  data.section = ui_->cbb_jmlx->currentText();
  data.d = ui_->cbe_dd->currentText();
  data.c = ui_->cbe_tyzd->currentText();
  data.layerCount = ui_->cbb_TuchengshuFu->currentText();
  data.p = ui_->cbe_Junbuhezai->currentText();
  data.eg = ui_->edt_Dimianbiaogao->text();
  data.ep = ui_->edt_Zhuangdingbiaogao->text();
  data.water = ui_->ckb_Dixiashuiwei->isChecked();
  data.ew = ui_->cbe_Dixiashuiwei->currentText();
  data.layers = layerCells();
  data.neutral = neutralLine();
  // The whole text is formatted before any file is touched. A QString in the result is a reason
  // for refusal, a QStringList holds the lines to write.
  const auto formatted = formatInputFile(data, ReportTime(QDateTime::currentDateTime()));
  if (const QString* refused = std::get_if<QString>(&formatted)) {
    showMessage(*refused, colours::kRed);
    return;
  }
  const QStringList lines = std::get<QStringList>(formatted);
  // Written: the button waits for the next change of an input.
  auto write = [this, lines](const QString& path, bool overwrite) {
    platform::WriteTableFile(path, lines);
    showMessage(QStringLiteral("数据导出完成"), colours::kBlack);
    // With newFileKeepsExport, which givenVariant() sets, writing a new file leaves the button
    // enabled and only an overwrite disables it.
    if (overwrite || !variant_.newFileKeepsExport) ui_->cbt_chanshudaochu->setEnabled(false);
  };
  try {
    const QString path = platform::DocumentsPath(variant_.inputFile);
    if (!platform::SaveTargetExists(path)) {
      write(path, false);
      return;
    }
    // The answer arrives in a callback, so the writer, its lines and the path are captured by
    // value.
    platform::AskYesNo(QStringLiteral("文件已存在，是否覆盖?"), [this, write, path](platform::Answer a) {
      if (a == platform::Answer::Yes) {
        write(path, true);
      } else {
        showMessage(QStringLiteral("数据未导出"), colours::kRed);
      }
    });
  } catch (const UserFacingError& e) {
    // A failed write reads as a declined one: no earlier "数据导出完成" stays.
    platform::ShowError(e.message(),
                        [this](platform::Answer) { showMessage(QStringLiteral("数据未导出"), colours::kRed); });
  }
}

void FrictionWindow::cbt_chanshudaoruClick() {
  auto notImported = [this](const QString& text) {
    platform::ShowError(text, [this](platform::Answer) { showMessage(QStringLiteral("数据未导入"), colours::kBlack); });
  };
  // The file is untrusted: only a regular file is read (a pipe would hold the
  // window), at most one byte past the limit, and the whole of it is checked
  // before any input changes.
  QByteArray bytes;
  try {
    const QString path = platform::DocumentsPathToRead(variant_.inputFile);
    if (!QFile::exists(path)) {
      notImported(QStringLiteral("数据不存在，导入中止。"));
      return;
    }
    bytes = platform::ReadFileBytes(path, kMaxInputFileBytes);
  } catch (const UserFacingError& e) {
    notImported(e.message());
    return;
  }
  const auto decoded = DecodeInputFile(bytes);
  if (const InputFileError* e = std::get_if<InputFileError>(&decoded)) {
    notImported(e->message);
    return;
  }
  const auto parsed = parseInputFile(std::get<QStringList>(decoded));
  if (const InputFileError* e = std::get_if<InputFileError>(&parsed)) {
    notImported(e->message);
    return;
  }
  const InputFileData& d = std::get<InputFileData>(parsed);
  // findText gives -1 for a section name that the list does not have, and the present selection
  // then stays.
  const int section = ui_->cbb_jmlx->findText(d.section);
  if (section >= 0) ui_->cbb_jmlx->setCurrentIndex(section);
  ui_->cbe_dd->setEditText(d.d);
  ui_->cbe_tyzd->setEditText(d.c);
  // "3" selects index 2. The count has to be set before the layer cells are filled, because its
  // handler prepares the rows they go into.
  ui_->cbb_TuchengshuFu->setCurrentIndex(d.layerCount.toInt() - 1);
  ui_->cbe_Junbuhezai->setEditText(d.p);
  ui_->edt_Dimianbiaogao->setText(d.eg);
  ui_->edt_Zhuangdingbiaogao->setText(d.ep);
  ui_->ckb_Dixiashuiwei->setChecked(d.water);
  ui_->cbe_Dixiashuiwei->setEditText(d.ew);
  applyNeutralLine(d.neutral);
  for (int r = 0; r < d.layers.size(); ++r) {
    const LayerCells& c = d.layers[r];
    const QString cells[] = {c.name, c.bottom, c.gamma, c.xi, c.qsik, c.buoyant};
    for (int k = 0; k < 6; ++k) setLayerCell(r, k + 1, cells[k]);
  }
  showMessage(QStringLiteral("数据导入完成"), colours::kBlack);
  // setLayerCell fires no handler, and the other fields fire one only if their text changed, so
  // the reset is made here explicitly.
  resetInputs(false);
}

// ---- sweep ----

bool FrictionWindow::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the toggle shows every column of both result grids.
  if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("cbt_zhangkai")) {
    for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
      QTableView* v = findChild<QTableView*>(QLatin1String(name));
      for (int c = 0; c < v->model()->columnCount(); ++c) v->setColumnHidden(c, false);
    }
    return true;  // not a second press: the caption stays
  }
  return CalculatorWindow::eventFilter(watched, event);
}

// Reads the start and end of the last layer's bottom level. A bound that does not lie below the
// layer above is replaced, in its option cell as well, by the last layer's own level. With bottoms
// of -6, -10 and -15, a start of -9 or of exactly -10 becomes -15. A single layer has nothing
// above it and is not checked.
std::pair<double, double> FrictionWindow::lastBottomBounds(int row) {
  const QList<LayerCells> cells = layerCells();
  double start = ReadLocaleNumberOrThrow(optionCell(row, 1)), end = ReadLocaleNumberOrThrow(optionCell(row, 2));
  if (cells.size() > 1) {
    const QString aboveText = cells[cells.size() - 2].bottom;
    const TypedNumber above = TypedNumber::Written(ReadLocaleNumberOrThrow(aboveText), aboveText);
    const QString last = cells.last().bottom;
    for (int column : {1, 2}) {
      // A reference, so that the replacement below also reaches the pair returned.
      double& bound = column == 1 ? start : end;
      // Below the layer above as typed, as 计算 decides it.
      if (TypedOrder(TypedNumber::Written(bound, optionCell(row, column)), above) >= 0) {
        setOptionCell(row, column, last);
        bound = ReadLocaleNumberOrThrow(last);
        statusRefusal(QStringLiteral("多层土标高应低于倒数第二层底标高"));
      }
    }
  }
  return {start, end};
}

// Also sets the main layer's water check box. readInput takes its water flag from there, so in
// readSweepAxes this call has to come before readInput.
int FrictionWindow::waterSwitch(int row) {
  const int flag = ReadWholeNumber(optionCell(row, 1));
  if (flag != 0 && flag != 1) throw SweepRowError(QStringLiteral("是否考虑地下水位标记只能是0、1"));
  ui_->ckb_Dixiashuiwei->setChecked(flag == 1);
  return flag;
}

// Turns the option rows into the sweep's axes. The rows are checked and the combinations counted
// while the ranges are still just bounds and steps; values are built only once the count is within
// the limit. After that the main inputs become the base that every combination shares.
std::vector<SweepAxis> FrictionWindow::readSweepAxes() {
  std::vector<SweepAxis> axes(kAxes);
  const bool zeroStepGivesEnds = variant_.zeroStepGivesEnds;
  // signedValues and signedCount must follow the same rule for a zero step; if they differed, the
  // limit check would count other combinations than those built.
  auto signedValues = [zeroStepGivesEnds](const SweepRange& r) {
    return zeroStepGivesEnds ? SignedSweepRange(r) : SignedStepValues(r);
  };
  auto signedCount = [zeroStepGivesEnds](const SweepRange& r) {
    return zeroStepGivesEnds ? SignedSweepRangeCount(r) : SignedStepCount(r);
  };
  auto number = [this](int row, int column) { return ReadLocaleNumberOrThrow(optionCell(row, column)); };
  // A row as its cells are typed, its values read as given.
  auto typedRow = [this](int row, double a, double b, double step) {
    return TypedSweepRange(a, b, step, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3));
  };
  // Each value is the one its text gives back, as the calculation reads it.
  auto add = [&](int axis, double, const QString& text) {
    axes[axis].values.push_back(ReadLenient(text));
    axes[axis].inputTexts << text;
  };

  // Every row is read and checked, and the sweep counted, before any row is built.
  const int s = std::clamp(ReadWholeNumber(optionCell(0, 1)), 1, 4);
  const int e = std::clamp(ReadWholeNumber(optionCell(0, 2)), 1, 4);
  const int t = ReadWholeNumber(optionCell(0, 3));
  const std::vector<int> sections = WholeRangeValues(s, e, t);
  const char16_t* sizeMessages[] = {u"桩径不能为负值", u"椭圆直段不能为负值", u"矩形长边不能为负值",
                                    u"矩形短边不能为负值", u"方形边长不能为负值"};
  // Only a negative size is the row's to refuse: a zero one is refused by the
  // calculation at the first pile that uses it, named with its value.
  SweepRange sizes[5];
  for (int row = 1; row <= 5; ++row) sizes[row - 1] = rangeRow(row, QString::fromUtf16(sizeMessages[row - 1]));
  const SweepRange p = typedRow(6, number(6, 1), number(6, 2), number(6, 3));
  if (p.a < 0 || p.b < 0) throw SweepRowError(QStringLiteral("地面荷载不能为负值"));
  const auto [start, end] = lastBottomBounds(7);
  const SweepRange bottom = typedRow(7, start, end, number(7, 3));
  const SweepRange ew = typedRow(8, number(8, 1), number(8, 2), number(8, 3));
  const int flag = waterSwitch(9);
  // The number of pile sizes over all sections, kept as a double so that huge ranges cannot
  // overflow. If each size range gives two values, codes 1 to 4 contribute 2 + 4 + 4 + 2 = 12;
  // with two loads, two bottoms and two water levels that makes 12 × 8 = 96 combinations.
  double sizeCount = 0;
  {
    for (int code : sections) {
      const double n[] = {sizes[0].count(), sizes[0].count() * sizes[1].count(), sizes[2].count() * sizes[3].count(),
                          sizes[4].count()};
      sizeCount += n[code - 1];
    }
    CheckCombinationLimit({sizeCount, signedCount(p), signedCount(bottom), flag == 0 ? 1.0 : signedCount(ew)});
  }

  for (int v : sections) add(kSection, v, QString::number(v));
  // Each value as its text reads back, the sizes in the general form, the
  // others with the decimals they need to read back as swept; a row typed
  // with digits its doubles lose keeps each value's decimal.
  for (int row = 1; row <= 5; ++row) AddNumberAxis(axes[std::size_t(kD + row - 1)], sizes[row - 1].values(), -1);
  AddNumberAxis(axes[kP], signedValues(p), 2);
  AddNumberAxis(axes[kBottom], signedValues(bottom), 3);
  // Without water the axis still keeps one value: an empty axis would make siteCount_ zero and
  // leave the index nothing to point at.
  AddNumberAxis(axes[kEw], flag == 0 ? ew.first() : signedValues(ew), 3);

  add(kWater, flag, QString::number(flag));
  GivenByRows(axes, kSection, kEw);

  FrictionInput base = readInput();
  std::optional<FrictionNumbers> numbers;
  {
    // The base is parsed once here, so evaluate works on numbers and does not read the same texts
    // again for every combination.
    FrictionNumbers n;
    n.eg = TypedNumber::Read(base.eg);
    n.ep = TypedNumber::Read(base.ep);
    n.water = base.water;
    bool readable = true;
    for (const LayerCells& c : base.layers) {
      const auto bottom = ReadLayerNumber(c.bottom), gamma = ReadLayerNumber(c.gamma), xi = ReadLayerNumber(c.xi),
                 qsik = ReadLayerNumber(c.qsik), buoyant = ReadLayerNumber(c.buoyant);
      // A missing buoyant weight makes the table unreadable only when water counts. The zeros from
      // value_or are fillers: they belong either to a set of numbers that is dropped below or to a
      // weight that is not needed.
      readable = readable && bottom && gamma && xi && qsik && (buoyant || !n.water);
      n.layers.push_back({bottom.value_or(0), gamma.value_or(0), xi.value_or(0), qsik.value_or(0).value(),
                          buoyant.value_or(0)});
    }
    if (base.ratio) n.ratio = ReadRatio(*base.ratio);
    // A cell that is no number stops the first combination with its message.
    if (readable && !n.layers.empty()) numbers = std::move(n);
  }
  // The sweep's members are replaced only from here on, after the checks above that leave by
  // throwing.
  sweepBase_ = std::move(base);
  sweepNumbers_ = std::move(numbers);
  const int m = int(sweepBase_.layers.size());
  *variant_.sweepLayerCount = m;
  *variant_.sweepColumnCount = 7 * m + variant_.fixedColumns;
  groupInitials_.clear();
  // Room for every size's first Qgn now: the sweep takes no memory once the
  // earlier rows are gone.
  groupInitials_.reserve(std::size_t(sizeCount));
  // The number of rows each pile size takes up; rowText divides by it to find a row's size. The
  // first factor is widened so that the product is formed in 64 bits.
  siteCount_ = qint64(axes[kP].size()) * axes[kBottom].size() * axes[kEw].size();
  return axes;
}

int FrictionWindow::resultCount() const { return kResults; }

// Empty until a full set of axes has been read, which plannedCombinations reports as 0 and
// forEachCombination as no visits.
std::optional<SweepTree> FrictionWindow::combinationTree() const {
  const auto& a = sweepAxes();
  if (a.size() != kAxes) return std::nullopt;
  // The section outermost (codes 1–4), the sizes it uses, then p, bottom and water.
  std::vector<SweepLoop> loops = SectionLoops(&a, {kSection, kD, kC, kA, kB, kSquare}, 1);
  // Load, bottom and water must stay the innermost loops. Each pile size then fills siteCount_
  // consecutive rows, on which the initial Qgn values and their lookup in rowText depend.
  loops.insert(loops.end(), {{kP}, {kBottom}, {kEw}});
  return SweepTree(&a, std::move(loops));
}

qint64 FrictionWindow::plannedCombinations() const {
  const std::optional<SweepTree> tree = combinationTree();
  if (!tree) return 0;
  // In doubles: a count beyond any reads as "too many" (-1).
  const double n = tree->count();
  return n <= double(kMaxSweepCombinations) ? qint64(n) : -1;
}

void FrictionWindow::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  if (const std::optional<SweepTree> tree = combinationTree()) tree->visit(visit);
}

namespace {

// The section item and the two size texts of a combination.
struct SweptPile {
  Section section;
  QString d, c;
};

// Maps the four section codes of the sweep to the three Section values: a square is a rectangle
// with the same side twice, and a round pile gets "0" as its second size. Texts are returned, not
// values, so the inputs and cells show each size as it was swept.
SweptPile sweptPile(const std::vector<SweepAxis>& a, const std::uint32_t* idx) {
  auto text = [&](int axis) { return a[axis].inputTexts[idx[axis]]; };
  switch (int(a[kSection].values[idx[kSection]])) {
    case 1: return {Section::Round, text(kD), QStringLiteral("0")};
    case 2: return {Section::Ellipse, text(kD), text(kC)};
    case 3: return {Section::Rectangle, text(kA), text(kB)};
    default: return {Section::Rectangle, text(kSquare), text(kSquare)};
  }
}

}  // namespace

namespace {

// The numbers of one combination: the swept values over the sweep's base.
void FillCombination(FrictionNumbers& n, const std::vector<SweepAxis>& a, const std::uint32_t* idx) {
  const int code = int(a[kSection].values[idx[kSection]]);
  // Each value with the decimal typed, as 计算 reads it from the input;
  // inline, so that it is written in place pile after pile.
  auto value = [&](int axis) __attribute__((always_inline)) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  switch (code) {
    case 1: n.section = Section::Round, n.d = value(kD), n.c = 0; break;
    case 2: n.section = Section::Ellipse, n.d = value(kD), n.c = value(kC); break;
    case 3: n.section = Section::Rectangle, n.d = value(kA), n.c = value(kB); break;
    default: n.section = Section::Rectangle, n.d = n.c = value(kSquare); break;
  }
  // `n` is reused from one combination to the next, so every swept member has to be written each
  // time. Whatever is not assigned here stays as in the base.
  n.p = a[kP].values[idx[kP]];
  // Only the lowest layer's bottom is swept. back() is valid because readSweepAxes keeps no
  // numbers for an empty layer table.
  n.layers.back().bottom = value(kBottom);
  n.ew = n.water ? value(kEw) : TypedNumber(0);
}

// The size axes of a section code.
std::vector<int> SizeAxes(int code) {
  // Outer loop first: SizeOrdinal lets the last axis in the list run fastest, which has to agree
  // with the order of the sweep's loops.
  switch (code) {
    case 1: return {kD};
    case 2: return {kD, kC};
    case 3: return {kA, kB};
    default: return {kSquare};
  }
}

// The pile size of a combination, counted in the order the sweep visits them.
std::size_t SizeOrdinal(const std::vector<SweepAxis>& a, const std::uint32_t* idx) {
  // Adds up the sizes of the sections before this one, then the place within its own section. With
  // two values per axis and sections 1 to 4, the rectangle with the second a and the first b has 2
  // + 4 sizes before it and place 1 × 2 + 0 = 2, so its ordinal is 8.
  std::size_t before = 0;
  // Two uses in one: without indices it gives the number of sizes of a section, with them the
  // place of one size among those.
  auto count = [&](int code, const std::uint32_t* at) {
    const std::vector<int> axes = SizeAxes(code);
    std::size_t n = 1, k = 0;
    for (int axis : axes) {
      const std::size_t size = a[std::size_t(axis)].size();
      if (at) k = k * size + at[axis];
      n *= size;
    }
    return at ? k : n;
  };
  for (std::uint32_t s = 0; s < idx[kSection]; ++s) before += count(int(a[kSection].values[s]), nullptr);
  return before + count(int(a[kSection].values[idx[kSection]]), idx);
}

}  // namespace

// Computes one combination and stores just Qgn and ln. False means that it could not be computed,
// either because a base cell is no number or because the calculation refused. It writes into
// sweepNumbers_ and scratch_, so two calls must not overlap.
bool FrictionWindow::evaluate(const std::uint32_t* idx, double* results) {
  if (!sweepNumbers_) return false;
  const auto& a = sweepAxes();
  FrictionNumbers& n = *sweepNumbers_;
  FillCombination(n, a, idx);
  const FrictionTotals t = ComputeFrictionTotals(n, scratch_);
  if (!t.ok) return false;
  // The first load, bottom and water level of a size give the initial value against which the
  // other rows of that size are compared.
  if (idx[kP] == 0 && idx[kBottom] == 0 && idx[kEw] == 0) {
    // By the size's place, not the call's: a combination computed twice
    // (a trial before the sweep) leaves the same value.
    const std::size_t group = SizeOrdinal(a, idx);
    if (groupInitials_.size() <= group) groupInitials_.resize(group + 1, 0.0);
    groupInitials_[group] = t.qgn;
    noteInitialQgn(t.qgn);
  }
  results[kQgn] = t.qgn;
  results[kLn] = t.ln;
  return true;
}

void FrictionWindow::sweepAccepted() {
  // The columns follow the layer count; replacing them empties the grids, so
  // only a sweep that runs does it.
  if (resultModel()->columnCount() != *variant_.sweepColumnCount) setResultColumns(sweepColumns(*variant_.sweepLayerCount));
}

void FrictionWindow::noteInitialQgn(double qgn) {
  // The colour stays; the sweep's final status replaces the text.
  if (qgn == 0) statusLine()->setText(QStringLiteral("Qgn初始值为0"));
}

// Puts one combination back into the main inputs, so that calculate() can run it like a typed
// pile. The layer count goes first, because the cells written next need their rows, and the
// section goes before its sizes.
void FrictionWindow::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const FrictionInput& base = sweepBase_;
  const SweptPile pile = sweptPile(a, idx);
  const bool water = a[kWater].values[0] == 1;
  ui_->cbb_TuchengshuFu->setCurrentIndex(int(base.layers.size()) - 1);
  ui_->edt_Dimianbiaogao->setText(base.eg);
  ui_->edt_Zhuangdingbiaogao->setText(base.ep);
  writeSweptLayers(base, water, a[kBottom].inputTexts[idx[kBottom]]);
  // The enum value serves as the combo box index, the reverse of what readInput does; a square
  // therefore appears as a rectangle.
  ui_->cbb_jmlx->setCurrentIndex(int(pile.section));
  ui_->cbe_dd->setEditText(pile.d);
  ui_->cbe_tyzd->setEditText(pile.c);
  ui_->cbe_Junbuhezai->setEditText(a[kP].inputTexts[idx[kP]]);
  ui_->ckb_Dixiashuiwei->setChecked(water);
  if (water) ui_->cbe_Dixiashuiwei->setEditText(a[kEw].inputTexts[idx[kEw]]);
  // Called explicitly because the layer cells are written silently and the field handlers fire
  // only when a value really changes.
  resetInputs(true);
}

void FrictionWindow::writeSweptLayers(const FrictionInput& base, bool water, const QString& lastBottom) {
  for (int r = 0; r < base.layers.size(); ++r) {
    const LayerCells& c = base.layers[r];
    const QString cells[] = {c.name, c.bottom, c.gamma, c.xi, c.qsik, c.buoyant};
    // Without water the sixth field, the buoyant weight, is left as it stands in the grid.
    for (int k = 0; k < (water ? 6 : 5); ++k) setLayerCell(r, k + 1, cells[k]);
  }
  // Comes after the loop, which has just written the base's own bottom into this cell.
  setLayerCell(int(base.layers.size()) - 1, 2, lastBottom);
}

// True when b is not shorter than a, compared as the typed decimals. Equal sides count as
// exchanged, which leaves both lengths the same.
bool FrictionWindow::rowExchanged(const ResultRowView& v) const {
  const auto& a = sweepAxes();
  return TypedOrder(a[kB].typedValue(v.index(kB)), a[kA].typedValue(v.index(kA))) >= 0;
}

double FrictionWindow::rowPerimeter(const ResultRowView& v) const {
  switch (int(v.value(kSection))) {
    case 1: return PilePerimeter(Section::Round, v.value(kD), 0);
    case 2: return PilePerimeter(Section::Ellipse, v.value(kD), v.value(kC));
    case 3: {
      const double a = v.value(kA), b = v.value(kB);
      // The sides go in with the longer one first, as the calculation has them after its exchange:
      // a = 1000 and b = 2000 are passed as 2000 and 1000.
      const bool exchanged = rowExchanged(v);
      return PilePerimeter(Section::Rectangle, exchanged ? b : a, exchanged ? a : b);
    }
    default: return PilePerimeter(Section::Rectangle, v.value(kSquare), v.value(kSquare));
  }
}

// Forms the text of any column when it is asked for, from the row's indices, its two stored
// results and the members of the sweep. Those members must belong to the same sweep as the row, or
// the initial values and layer texts will not fit it.
QString FrictionWindow::rowText(const ResultRowView& v, int column) const {
  const auto& a = sweepAxes();
  const int code = int(v.value(kSection));
  const PrecisionMode mode = v.mode();
  const bool first = v.index(kP) == 0 && v.index(kBottom) == 0 && v.index(kEw) == 0;
  // An input counts as changed if its axis has more than one value and the row is not at the first
  // of them.
  const bool load = a[kP].size() > 1 && v.index(kP) != 0;
  const bool soil = a[kBottom].size() > 1 && v.index(kBottom) != 0;
  const bool water = a[kEw].size() > 1 && v.index(kEw) != 0;
  // row() has to be the row's number in sweep order, whatever the grid is sorted by. With
  // siteCount_ at 8, rows 16 to 23 belong to size 2. max() prevents a division by zero before any
  // sweep has set the count.
  const std::size_t group = std::size_t(v.row() / std::max<qint64>(siteCount_, 1));
  const double initial = group < groupInitials_.size() ? groupInitials_[group] : 0.0;
  auto qsn = [&] {
    // As the calculation forms it from the same numbers.
    const double ln = v.result(kLn);
    // Total load over shaft area: a Qgn of 600 with ln 10 and perimeter 3 gives 20. With ln at 0
    // there is no area, so the mean is 0.
    return ln > 0 ? v.result(kQgn) / (ln * rowPerimeter(v)) : 0.0;
  };
  // As FormatByMode writes them.
  auto byMode = [&](double x) {
    // In the tens and hundreds modes the value itself is adjusted first; in the others the number
    // of decimals does the work.
    const bool cut = mode == PrecisionMode::Tens || mode == PrecisionMode::Hundreds;
    return FormatFixed(cut ? ModeValue(x, mode) : x, 8, ModeDecimals(mode));
  };
  auto sizes = [&](bool longer) {
    const std::uint32_t* idx = v.indices();
    const SweptPile p = sweptPile(a, idx);
    if (code != 3) return longer ? p.d : p.c;
    // The calculation writes the longer side first: b where it is not the shorter, as typed.
    const bool exchanged = rowExchanged(v);
    // For a = 1000 and b = 2000 the sides are exchanged, so asking for the longer one gives b and
    // for the other gives a.
    return longer != exchanged ? v.inputText(kA) : v.inputText(kB);
  };
  switch (column) {
    case 0: return v.pileNumber();
    case 1: {
      static const QStringList kinds = {"圆  桩", "椭圆桩", "矩形桩", "方  桩"};
      return kinds.value(code - 1);
    }
    case 2: return sizes(true);
    case 3: return code == 1 ? QStringLiteral("-") : sizes(false);
    case 4: return byMode(v.result(kQgn));
    case 5: return byMode(initial);
    // Taken from the full values, so in a coarse mode it need not equal the difference of the two
    // figures shown in columns 4 and 5.
    case 6: return byMode(v.result(kQgn) - initial);
    case 7:
      // No rate against an initial load of 0.
      if (initial == 0) return QStringLiteral("-");
      // Relative to the initial value: 1200 against 1000 gives 20 %.
      return FormatFixed((v.result(kQgn) - initial) / initial * 100, 8, ModeDecimals(mode)) + QStringLiteral(" %");
    case 8: return first ? QStringLiteral("初始值") : ChangeReason(load, soil, water);
    case 9: return first ? QStringLiteral("0") : QString::number(ChangeCode(load, soil, water));
    case 10: return FormatFixed(v.result(kLn), 8, 3);
    case 11: return byMode(qsn());
    case 12: return v.inputText(kP);
    case 13: return sweepBase_.eg;
    case 14: return sweepBase_.ep;
    case 15: return v.inputText(kWater);
    case 16: return v.value(kWater) == 1 ? v.inputText(kEw) : QStringLiteral("-");
    case 17: return QString();
    case 18: return QString::number(sweepBase_.layers.size());
    case 19: return FormatFixed(rowPerimeter(v), 10, 2);
    default: break;
  }
  const int fixed = variant_.fixedColumns;
  if (column < fixed) return extraColumnText(v, column);
  // Past the fixed columns, every seven belong to one layer. With 20 fixed columns, column 36
  // gives 16 / 7 = 2 and 16 % 7 = 2, the bottom level of the third layer.
  const int layer = (column - fixed) / 7;
  const int field = (column - fixed) % 7;
  if (layer >= sweepBase_.layers.size()) return QString();
  const LayerCells& c = sweepBase_.layers[layer];
  // The last layer's bottom is swept, so it comes from the row and not from the base.
  if (field == 2 && layer == sweepBase_.layers.size() - 1) return v.inputText(kBottom);
  const QString cells[] = {c.number, c.name, c.bottom, c.gamma, c.xi, c.qsik, c.buoyant};
  return cells[field];
}

// Builds the result columns for a given number of layers. The first five start visible, and the
// layer groups only if the toggle stands expanded, so a new sweep keeps that choice.
QList<ResultColumn> FrictionWindow::sweepColumns(int layers) const {
  QList<ResultColumn> columns;
  const bool expanded = findChild<QPushButton*>(QStringLiteral("cbt_zhangkai"))->text() == QStringLiteral("折叠");
  const int fixed = variant_.fixedColumns;
  for (int c = 0; c < fixed + 7 * layers; ++c) {
    ResultColumn col;
    // With 20 fixed columns, column 27 is field 0 of layer 2 and is headed "土层序号_2".
    col.header = c < kFixedColumns ? kFixedHeaders[c]
                 : c < fixed       ? variant_.extraHeaders.value(c - kFixedColumns)
                                   : kGroupHeaders[(c - fixed) % 7] + QString::number((c - fixed) / 7 + 1);
    col.width = 70;
    col.visible = c <= 4 || (c >= fixed && expanded);
    // The function keeps `this`, so the columns must not be used after the window is gone.
    col.text = [this, c](const ResultRowView& v) { return rowText(v, c); };
    if (c == 4) {
      // The key is the value at the precision shown, not the stored one, so rows that read the
      // same also compare as equal.
      col.key = [](const ResultRowView& v) { return ModeValue(v.result(kQgn), v.mode()); };
      ShowsByMode(col, [](const ResultRowView& v) { return v.result(kQgn); }, 8);
    }
    columns << col;
  }
  return columns;
}

CalculatorWindow::ResultFileFrame FrictionWindow::resultFileFrame(const QString& titleWord, const QString& time) {
  return {ResultFileHeader(titleWord),
          ResultFileFooter(time, ui_->cbb_TuchengshuFu->currentText(), ui_->cbe_Junbuhezai->currentText(),
                           ui_->edt_Dimianbiaogao->text(), ui_->edt_Zhuangdingbiaogao->text(),
                           ui_->ckb_Dixiashuiwei->isChecked(), ui_->cbe_Dixiashuiwei->currentText(), layerCells())};
}

void FrictionWindow::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  const int m = int(sweepBase_.layers.size());
  // "ZH-" and the position filled with "0" to the digits of the count.
  const int digits = int(std::to_string(count).size());
  // The position counts from 0: position 4 of 120 rows becomes "ZH-005". The column fixedColumns +
  // 7m - 5 is the bottom level of the last layer, whose group starts at fixedColumns + 7(m - 1),
  // with field 2 added. With 20 fixed columns and three layers that is column 36.
  ResultFileRow row{QStringLiteral("ZH-") + QString::number(position + 1).rightJustified(digits, QLatin1Char('0')),
                    rowText(v, 1), rowText(v, 2), rowText(v, 3),
                    rowText(v, 19), rowText(v, 12), rowText(v, 13), rowText(v, 14),
                    rowText(v, variant_.fixedColumns + 7 * m - 5), rowText(v, 15), rowText(v, 16), rowText(v, 18),
                    rowText(v, 10), rowText(v, 11), rowText(v, 4), rowText(v, 5),
                    rowText(v, 6), rowText(v, 7), rowText(v, 8)};
  const PrecisionMode now = precisionMode();
  AppendResultFileLine(out, row, now == PrecisionMode::TwoDecimals || now == PrecisionMode::OneDecimal);
}

// ---- the window with the neutral point given ----

QWidget* FrictionWindow::failureField(Field) const { return nullptr; }
// A neutral point given by the user needs no line of its own in the input file: export passes on
// an empty one, and applyNeutralLine ignores what import hands it.
NeutralLineData FrictionWindow::neutralLine() const { return {}; }
void FrictionWindow::completeChartData(ChartData&) const {}
QString FrictionWindow::extraColumnText(const ResultRowView&, int) const { return QString(); }
void FrictionWindow::applyNeutralLine(const NeutralLineData&) {}

// Writing and reading both take variant_.fileNames, so a window's import looks for the same names
// that its export wrote.
std::variant<QStringList, QString> FrictionWindow::formatInputFile(const InputFileData& data,
                                                                  const QString& time) const {
  return FormatInputFile(data, variant_.fileNames, time);
}

std::variant<InputFileData, InputFileError> FrictionWindow::parseInputFile(const QStringList& lines) {
  return ParseInputFile(lines, variant_.fileNames, Section(std::clamp(ui_->cbb_jmlx->currentIndex(), 0, 2)));
}

QStringList FrictionWindow::processRowTexts(const FrictionResult& r, const QList<LayerCells>& cells, int row) const {
  return ProcessRowTexts(r, cells, row);
}

// Leaves the layer table as typed, since here the user ends it at the neutral point. readInput
// applies the rule on each reading.
std::unique_ptr<NeutralPoint> FrictionWindow::neutralPoint() const { return std::make_unique<GivenNeutralPoint>(); }

namespace {

// The variant holds pointers to static members, so they stay valid whatever happens to the window.
FrictionVariant givenVariant() {
  FrictionVariant v{NeutralPointKind::Given, kFileNames, kInputFile, &TKRV_FRM_FMZL1::LastQgn,
                    &TKRV_FRM_FMZL1::SweepLayerCount, &TKRV_FRM_FMZL1::SweepColumnCount};
  v.newFileKeepsExport = true;
  return v;
}

}  // namespace

TKRV_FRM_FMZL1::TKRV_FRM_FMZL1(QWidget* parent) : FrictionWindow(givenVariant(), SinglePileDeclaration(), parent) {}
