#include "friction/group_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "friction/bearing_stratum.h"
#include "friction/chart_screen.h"
#include "friction/neutral_point.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_friction_single_window.h"

using namespace korvane;
using namespace korvane::friction;

double TKRV_FRM_FMZL3::LastQgn = 0;
int TKRV_FRM_FMZL3::SweepLayerCount = 0;
int TKRV_FRM_FMZL3::SweepColumnCount = 0;

namespace {

const InputFileNames kFileNames{QStringLiteral("群桩负摩阻力计算输入数据"), QStringLiteral("群桩负摩阻力计算"),
                                QStringLiteral("V1.3_20231228"), QStringLiteral("规范算法"), true};
const QString kInputFile = QStringLiteral("群桩负摩阻力计算输入数据.txt");
const QStringList kSpacings = {"2.0d", "2.5d", "3.0d", "3.5d", "4.0d", "2000", "2500", "3000", "3500", "4000"};

CalculatorDeclaration groupDeclaration(CalculatorDeclaration d) {
  d.caption = QStringLiteral("群桩负摩阻力计算（自动确定中性点）");
  d.storedTitle = EncodeScrambledText(u"群桩负摩阻力计算");
  d.storedOptimisationTitle = EncodeScrambledText(u"群桩负摩阻力优化设计");
  d.textPageFile = QStringLiteral("群桩负摩阻力计算书(依据JGJ94-2008)_文本.txt");
  d.tablePageFile = QStringLiteral("群桩负摩阻力计算书(依据JGJ94-2008)_表格.txt");
  d.resultGridFile = QStringLiteral("群桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt");
  d.filteredGridFile = QStringLiteral("群桩负摩阻力优化计算筛选结果(依据JGJ94-2008)_表格.txt");
  return d;
}

// The bearing stratum's ratio, and the spacings and category of the group.
class GroupNeutralPoint : public NeutralPoint {
 public:
  GroupNeutralPoint(QString ratio, GroupInput group) : ratio_(std::move(ratio)), group_(std::move(group)) {}
  FrictionInput aboveNeutralPoint(FrictionInput in) const override {
    in.ratio = ratio_;
    in.group = group_;
    return in;
  }

 private:
  QString ratio_;
  GroupInput group_;
};

QLabel* rowLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  platform::ScaledLayer::Place(label, place);
  return label;
}

}  // namespace

TKRV_FRM_FMZL3::TKRV_FRM_FMZL3(QWidget* parent)
    : TKRV_FRM_FMZL2(FrictionVariant{NeutralPointKind::Group, kFileNames, kInputFile, &LastQgn, &SweepLayerCount,
                                     &SweepColumnCount, QStringLiteral("群桩负摩阻力计算结果图示"), 694},
                     groupDeclaration(SinglePileDeclaration()), parent) {
  auto* u = ui();
  u->lb_TuchengshuFu->setText(QStringLiteral("持力层之上土层数 m"));
  u->lb_Zhuangdingbiaogao->setText(QStringLiteral("承  台  底  标  高  Ec(m)"));

  // Group parameters: d, sax, say and the category; the section kind and the
  // second size stay hidden (only an imported file sets them).
  u->lb_jmlx->hide();
  u->cbb_jmlx->hide();
  u->lb_tyzd->hide();
  u->cbe_tyzd->hide();
  u->gpb_srcs->setTitle(QStringLiteral("群桩参数"));
  platform::ScaledLayer::Place(u->lb_dd, QRect(10, 32, 185, 30));
  platform::ScaledLayer::Place(u->cbe_dd, QRect(200, 32, 160, 30));
  auto spacing = [&](const char* label, const char* name, const QString& caption, int y) {
    rowLabel(u->gpb_srcs, label, caption, QRect(10, y, 185, 30))->show();
    auto* box = new QComboBox(u->gpb_srcs);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(kSpacings);
    box->setEditText(QStringLiteral("3.0d"));
    platform::ScaledLayer::Place(box, QRect(200, y, 160, 30));
    box->show();
    return box;
  };
  sax_ = spacing("lb_sax", "cbe_sax", QStringLiteral("桩纵向中心距 sax (mm)"), 67);
  say_ = spacing("lb_say", "cbe_say", QStringLiteral("桩横向中心距 say (mm)"), 102);
  rowLabel(u->gpb_srcs, "lb_jzwz", QStringLiteral("桩群内基桩类别"), QRect(10, 137, 185, 30))->show();
  category_ = new QComboBox(u->gpb_srcs);
  category_->setObjectName(QStringLiteral("cbb_jzwz"));
  category_->addItems({QStringLiteral("外围桩"), QStringLiteral("内部桩")});
  platform::ScaledLayer::Place(category_, QRect(200, 137, 160, 30));
  category_->show();
  platform::ScaledLayer::Place(u->gpb_srcs, QRect(0, 40, 370, 174));

  platform::ScaledLayer::Place(u->gpb_tccs, QRect(0, 218, 370, 388));

  // Results: ηn between qsn and Qgn.
  eta_ = new QLineEdit(u->gpb_scjg);
  eta_->setObjectName(QStringLiteral("edt_Yitan"));
  eta_->setReadOnly(true);
  eta_->setAlignment(u->edt_Qgn->alignment());
  eta_->setFont(u->edt_Qgn->font());
  setTextColour(eta_, colours::kGreen);
  platform::ScaledLayer::Place(eta_, QRect(200, 102, 160, 30));
  eta_->show();
  rowLabel(u->gpb_scjg, "lb_Yitan", QStringLiteral("负摩阻力群桩效应系数 ηn"), QRect(10, 102, 185, 30))->show();
  platform::ScaledLayer::Place(u->lb_Qgn, QRect(10, 137, 185, 30));
  platform::ScaledLayer::Place(u->edt_Qgn, QRect(200, 137, 160, 30));
  u->lb_Qgn->setText(QStringLiteral("引起的基桩下拉荷载Qgn(kN)"));
  platform::ScaledLayer::Place(u->lb_guifan1, QRect(0, 168, 370, 20));
  platform::ScaledLayer::Place(u->lb_guifan2, QRect(0, 188, 370, 20));
  platform::ScaledLayer::Place(u->gpb_scjg, QRect(0, 610, 370, 210));
  // Every reset empties Qgn; ηn goes with it.
  connect(u->edt_Qgn, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty()) eta_->clear();
  });

  // The group's process grid has 62 columns; 58 and 59 stay hidden.
  QTableWidget* g1 = u->Grid1_Fumozhulijisuan;
  g1->setColumnCount(kGroupProcessColumns);
  g1->setHorizontalHeaderLabels(GroupProcessGridHeaders());
  for (int c = 0; c < kGroupProcessColumns; ++c) g1->setColumnHidden(c, c >= 33 && c <= 59);

  // The single-pile sweep knows no spacings: the group's own is not built yet.
  u->cbt_YouHua->hide();

  connect(sax_, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_saxChange(); }));
  connect(say_, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_sayChange(); }));
  connect(category_, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_jzwzChange(); }));
}

std::unique_ptr<NeutralPoint> TKRV_FRM_FMZL3::neutralPoint() const {
  return std::make_unique<GroupNeutralPoint>(ui()->cbe_zhongxingdianshendubi->currentText(),
                                             GroupInput{sax_->currentText(), say_->currentText(),
                                                        category_->currentIndex() == 1});
}

QWidget* TKRV_FRM_FMZL3::failureField(Field field) const {
  switch (field) {
    case Field::Ratio: return ui()->cbe_zhongxingdianshendubi;
    case Field::Sax: return sax_;
    case Field::Say: return say_;
    default: return nullptr;
  }
}

QStringList TKRV_FRM_FMZL3::processRowTexts(const FrictionResult& r, const QList<LayerCells>& cells, int row) const {
  return GroupProcessRowTexts(r, cells, row);
}

void TKRV_FRM_FMZL3::completeChartData(ChartData& data) const {
  data.capBottom = true;
  data.innerPile = innerAtRun_;
  data.bearingStratum = bookPile_.stratum;
}

// The short reset of a spacing or the category: the results go, the grids,
// the charts and the message's place stay.
void TKRV_FRM_FMZL3::shortReset() {
  auto* u = ui();
  for (QLineEdit* e : {u->edt_Zhangceyinglipingjun, eta_, u->edt_Qgn}) e->clear();
  computeButton()->setEnabled(true);
  computeButton()->show();
  u->cbt_View->hide();
  u->cbt_guochengshuju->setEnabled(false);
  u->cbt_chanshudaochu->setEnabled(true);
  QLabel* line = findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  setTextColour(line, colours::kBlack);
  line->clear();
}

void TKRV_FRM_FMZL3::cbe_saxChange() { shortReset(); }
void TKRV_FRM_FMZL3::cbe_sayChange() { shortReset(); }
void TKRV_FRM_FMZL3::cbb_jzwzChange() { shortReset(); }

void TKRV_FRM_FMZL3::calculate() {
  auto* u = ui();
  // The pile's checks and then the spacings' come before anything is
  // cleared: their failures leave the last results as they stand.
  FrictionInput probe = readInput();
  probe.layers.clear();
  const FrictionOutcome early = ComputeFriction(probe);
  if (early.failure && (early.failure->field == Field::Sax || early.failure->field == Field::Say)) {
    clearMessage();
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
  pile.section = Section(std::clamp(u->cbb_jmlx->currentIndex(), 0, 2));
  pile.saxText = sax_->currentText();
  pile.sayText = say_->currentText();
  pile.category = category_->currentText();
  const QString p = u->cbe_Junbuhezai->currentText();
  pile.pTyped = ReadLocaleNumber(p).value_or(ReadLenient(p));
  pile.water = u->ckb_Dixiashuiwei->isChecked();
  pile.stratum = u->cbb_chilichengxinzhi->currentText();
  pile.layers = layerCells();
  bookPile_ = pile;
  innerAtRun_ = category_->currentIndex() == 1;

  eta_->clear();
  TKRV_FRM_FMZL2::calculate();
  const FrictionResult& r = *lastResult();
  eta_->setText(GroupEtaText(r));
  bookPile_.dText = u->cbe_dd->currentText();  // a rectangle's sides may have been swapped
  bookPile_.cText = u->cbe_tyzd->currentText();
}

BookEntry TKRV_FRM_FMZL3::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return GroupBookEntry(bookPile_, *lastResult(), pileNumber, mode, time);
}

QStringList TKRV_FRM_FMZL3::bookTextTail() const {
  return footnoteBox() && footnoteBox()->isChecked() && calculationCount() > 0 ? GroupBookFootnote() : QStringList();
}

std::variant<QStringList, QString> TKRV_FRM_FMZL3::formatInputFile(const InputFileData& data,
                                                                   const QString& time) const {
  return FormatGroupInputFile(data, {category_->currentText(), sax_->currentText(), say_->currentText()},
                              variant().fileNames, time);
}

std::variant<InputFileData, InputFileError> TKRV_FRM_FMZL3::parseInputFile(const QStringList& lines) {
  auto parsed = ParseGroupInputFile(lines, variant().fileNames);
  if (auto* e = std::get_if<InputFileError>(&parsed)) return *e;
  GroupInputFile& file = std::get<GroupInputFile>(parsed);
  imported_ = file.group;
  return file.data;
}

void TKRV_FRM_FMZL3::applyNeutralLine(const NeutralLineData& line) {
  // The group's own line, read with the whole file before anything changed.
  const int category = category_->findText(imported_.category);
  if (category >= 0) category_->setCurrentIndex(category);
  sax_->setEditText(imported_.sax);
  say_->setEditText(imported_.say);
  TKRV_FRM_FMZL2::applyNeutralLine(line);
}
