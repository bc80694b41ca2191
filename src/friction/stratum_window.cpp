/*
 * Specialises the single-pile friction window for a neutral point that follows from the chosen
 * bearing stratum or from a typed depth ratio. The stratum box, the manual switch and the ratio
 * box drive one another through their change handlers, each of which resets the inputs' results,
 * and the ratio text is what the calculation receives. Two sets of copies keep output steady while
 * the controls move on: one taken when a run is calculated, for the book and charts, and one taken
 * when sweep axes are read, for the result rows. Whenever the three controls are written together,
 * the ratio must go last, since the other two handlers can overwrite it.
 */
#include "friction/stratum_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "friction/bearing_stratum.h"
#include "friction/friction_book.h"
#include "friction/friction_sweep.h"
#include "friction/neutral_point.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_friction_single_window.h"

using namespace korvane;
using namespace korvane::friction;

// The variant hands the addresses of these three to the base window, so they need static storage
// to stay valid whichever window closes first.
double TKRV_FRM_FMZL2::LastQgn = 0;
int TKRV_FRM_FMZL2::SweepLayerCount = 0;
int TKRV_FRM_FMZL2::SweepColumnCount = 0;

namespace {

const InputFileNames kFileNames{QStringLiteral("单桩负摩阻力计算输入数据"), QStringLiteral("单桩负摩阻力计算"),
                                QStringLiteral("V1.3_20231228"), QStringLiteral("自动确定中性点"), true};
const QString kInputFile = QStringLiteral("单桩负摩阻力计算输入数据(自动确定中性点).txt");

constexpr int kQgnColumn = 4;

// The order is tied to extraColumnText, which answers columns 20, 21 and 22 in this sequence.
const QStringList kExtraHeaders = {QStringLiteral("持力层"), QStringLiteral("比例开关"), QStringLiteral("深度比")};

CalculatorDeclaration stratumDeclaration(CalculatorDeclaration d) {
  d.caption = TKRV_FRM_FMZL2::kCaption;
  d.numericFields += {{"cbe_zhongxingdianshendubi", "中性点深度比有错"}};
  for (const QString& h : kExtraHeaders) d.columns << ResultColumn{h, 70, false, true, {}};
  d.sortMarksOutliveSweeps = true;
  return d;
}

FrictionVariant stratumVariant() {
  FrictionVariant v;
  v.kind = NeutralPointKind::BearingStratum;
  v.fileNames = kFileNames;
  v.inputFile = kInputFile;
  v.lastQgn = &TKRV_FRM_FMZL2::LastQgn;
  v.sweepLayerCount = &TKRV_FRM_FMZL2::SweepLayerCount;
  v.sweepColumnCount = &TKRV_FRM_FMZL2::SweepColumnCount;
  v.pictureStem = QStringLiteral("单桩负摩阻力计算结果图示");
  // 20 shared columns plus the three extra headers. The seven columns of the first layer therefore
  // start at 23 and those of the second at 30, so a further header means raising this number too.
  v.fixedColumns = 23;
  v.extraHeaders = kExtraHeaders;
  v.zeroStepGivesEnds = true;
  return v;
}

}  // namespace

TKRV_FRM_FMZL2::TKRV_FRM_FMZL2(QWidget* parent)
    : TKRV_FRM_FMZL2(stratumVariant(), stratumDeclaration(SinglePileDeclaration()), parent) {}

// The signals are connected last, so the setup above them cannot run this class's handlers.
TKRV_FRM_FMZL2::TKRV_FRM_FMZL2(FrictionVariant variant, CalculatorDeclaration declaration, QWidget* parent)
    : FrictionWindow(std::move(variant), std::move(declaration), parent) {
  keepWithRows(sweptStratum_, sweptNeutral_);
  auto* u = ui();
  u->lb_TuchengshuFu->setText(QStringLiteral("持力层之上土层数 m"));
  // Two more rows of soil inputs: the rows close up and the tables shrink.
  placeSoilRows(28);
  // Seven rows 32 apart from 28 end where the tables begin: 28 + 7 * 32 = 252. Both tables take
  // the same rectangle, which is why one of them is hidden next.
  for (QWidget* grid : {static_cast<QWidget*>(u->Grid0_Fumozhulichanshu), static_cast<QWidget*>(u->Grid1_Fumozhulijisuan)}) {
    platform::ScaledLayer::Place(grid, QRect(8, 252, 353, 102));
  }
  u->Grid1_Fumozhulijisuan->hide();

  connect(u->cbb_chilichengxinzhi, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_chilichengxinzhiChange(); }));
  connect(u->ckb_zhongxingdianshendubi, &QCheckBox::toggled, this,
          platform::guard([this] { ckb_zhongxingdianshendubiChange(); }));
  // currentTextChanged also fires for setEditText, so a ratio written by the other handlers passes
  // through the same check as a typed one.
  connect(u->cbe_zhongxingdianshendubi, &QComboBox::currentTextChanged, this,
          platform::guard([this] { cbe_zhongxingdianshendubiChange(); }));
}

// Only the top edge of a control changes; its left edge and size are kept. The array order is the
// order on screen: with top 28 the stratum row (index 5) lands at 188 and the ratio row (index 6)
// at 220.
void TKRV_FRM_FMZL2::placeSoilRows(int top) {
  auto* u = ui();
  const QList<QWidget*> rows[] = {
      {u->lb_TuchengshuFu, u->cbb_TuchengshuFu},
      {u->lb_Junbuhezai, u->cbe_Junbuhezai},
      {u->lb_Dimianbiaogao, u->edt_Dimianbiaogao},
      {u->lb_Zhuangdingbiaogao, u->edt_Zhuangdingbiaogao},
      {u->ckb_Dixiashuiwei, u->lb_Dixiashuiwei, u->cbe_Dixiashuiwei},
      {u->lb_chilichengxinzhi, u->cbb_chilichengxinzhi},
      {u->ckb_zhongxingdianshendubi, u->lb_zhongxingdianshendubi, u->cbe_zhongxingdianshendubi},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    for (QWidget* c : rows[i]) {
      QRect g = c->geometry();
      g.moveTop(top + 32 * i);
      platform::ScaledLayer::Place(c, g);
      c->show();
    }
  }
}

// Built afresh from the box's present text on each call, so the ratio has to be in the box before
// a calculation starts.
std::unique_ptr<NeutralPoint> TKRV_FRM_FMZL2::neutralPoint() const {
  return std::make_unique<BearingStratumNeutralPoint>(ui()->cbe_zhongxingdianshendubi->currentText());
}

QWidget* TKRV_FRM_FMZL2::failureField(Field field) const {
  return field == Field::Ratio ? ui()->cbe_zhongxingdianshendubi : FrictionWindow::failureField(field);
}

void TKRV_FRM_FMZL2::quietMessage() {
  QLabel* line = findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  setTextColour(line, colours::kBlack);
  line->clear();
  setTextColour(ui()->cbe_zhongxingdianshendubi, colours::kBlack);
}

// With the switch off, the stratum's tabulated ratio replaces the text; with it on, the typed
// ratio stays and is merely checked against the new stratum. An index of -1, no stratum chosen,
// fails the range test and leaves the ratio alone.
void TKRV_FRM_FMZL2::cbb_chilichengxinzhiChange() {
  resetInputs(true);
  quietMessage();
  const int item = ui()->cbb_chilichengxinzhi->currentIndex();
  if (!ui()->ckb_zhongxingdianshendubi->isChecked() && item >= 0 && item < int(kBearingStrata.size())) {
    ui()->cbe_zhongxingdianshendubi->setEditText(QString::fromUtf16(kBearingStrata[std::size_t(item)].ratio));
  }
  // The ratio's own check runs even when the text stayed the same.
  cbe_zhongxingdianshendubiChange();
}

void TKRV_FRM_FMZL2::cbe_zhongxingdianshendubiChange() {
  resetInputs(true);
  quietMessage();
  QComboBox* ratio = ui()->cbe_zhongxingdianshendubi;
  const bool manual = ui()->ckb_zhongxingdianshendubi->isChecked();
  const int item = ui()->cbb_chilichengxinzhi->currentIndex();
  const NeutralRatioCheck check = CheckNeutralRatio(ratio->currentText(), manual, item);
  // Error and Hint colour the message and the box alike. Fine sets no box colour because
  // quietMessage has already put it back to black.
  switch (check.verdict) {
    case NeutralRatioCheck::Error:
      showMessage(check.message, colours::kRed);
      setTextColour(ratio, colours::kRed);
      break;
    case NeutralRatioCheck::Hint:
      showMessage(check.message, colours::kFuchsia);
      setTextColour(ratio, colours::kFuchsia);
      break;
    case NeutralRatioCheck::Fine:
      if (manual && item >= 0) showMessage(QString(), colours::kBlack);
      break;
  }
}

// Switching on keeps the present ratio and checks it as a manual one. Switching off discards a
// typed ratio in favour of the stratum's; without a chosen stratum the text stays. A disabled box
// still emits its text signal, so a ratio that really changes here is checked by its own handler.
void TKRV_FRM_FMZL2::ckb_zhongxingdianshendubiChange() {
  const bool manual = ui()->ckb_zhongxingdianshendubi->isChecked();
  if (manual) {
    ui()->cbe_zhongxingdianshendubi->setEnabled(true);
    ui()->lb_zhongxingdianshendubi->setEnabled(true);
    cbe_zhongxingdianshendubiChange();
    return;
  }
  ui()->edt_ln->clear();
  ui()->cbe_zhongxingdianshendubi->setEnabled(false);
  ui()->lb_zhongxingdianshendubi->setEnabled(false);
  resetInputs(true);
  quietMessage();
  const int item = ui()->cbb_chilichengxinzhi->currentIndex();
  if (item >= 0 && item < int(kBearingStrata.size())) {
    ui()->cbe_zhongxingdianshendubi->setEditText(QString::fromUtf16(kBearingStrata[std::size_t(item)].ratio));
  }
}

// The stratum and load are copied before the base calculates, so that completeChartData and a
// later bookEntry describe this run even after the controls have changed.
void TKRV_FRM_FMZL2::calculate() {
  bookStratum_ = ui()->cbb_chilichengxinzhi->currentText();
  bookP_ = ReadLenient(ui()->cbe_Junbuhezai->currentText());
  FrictionWindow::calculate();
}

// A last run must exist, as its result is dereferenced here. The stratum is passed by address and
// lives until the end of the call.
BookEntry TKRV_FRM_FMZL2::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  const BookStratum stratum{bookStratum_, bookP_};
  return FrictionBookEntry(bookPile(), *lastResult(), pileNumber, mode, time, &stratum);
}

QStringList TKRV_FRM_FMZL2::bookTextTail() const {
  return footnoteBox() && footnoteBox()->isChecked() && calculationCount() > 0 ? StratumBookFootnote() : QStringList();
}

// The switch travels as "1" or "0", the same strings that applyNeutralLine and writeSweptNeutral
// compare with.
NeutralLineData TKRV_FRM_FMZL2::neutralLine() const {
  return {ui()->cbb_chilichengxinzhi->currentText(),
          ui()->ckb_zhongxingdianshendubi->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
          ui()->cbe_zhongxingdianshendubi->currentText()};
}

void TKRV_FRM_FMZL2::applyNeutralLine(const NeutralLineData& line) {
  // The stratum first, then the switch, then the ratio: the file's ratio stands.
  const int stratum = ui()->cbb_chilichengxinzhi->findText(line.stratum);
  // A name that is not in the list gives -1 and keeps the present stratum; likewise a switch text
  // other than "0" or "1" keeps the present switch.
  if (stratum >= 0) ui()->cbb_chilichengxinzhi->setCurrentIndex(stratum);
  if (line.manual == QLatin1String("0")) ui()->ckb_zhongxingdianshendubi->setChecked(false);
  if (line.manual == QLatin1String("1")) ui()->ckb_zhongxingdianshendubi->setChecked(true);
  ui()->cbe_zhongxingdianshendubi->setEditText(line.ratio);
}

void TKRV_FRM_FMZL2::completeChartData(ChartData& data) const { data.bearingStratum = bookStratum_; }

// ---- sweep ----

std::vector<SweepAxis> TKRV_FRM_FMZL2::readSweepAxes() {
  // The three values are noted before the axes are read, and the marks are saved before the base
  // call that drops them.
  noteSweptNeutral();
  // New result columns drop the header marks: the Qgn mark of each grid
  // stays until the next click on a header.
  const QString marks[] = {resultModel()->mark(kQgnColumn), filteredModel()->mark(kQgnColumn)};
  std::vector<SweepAxis> axes = FrictionWindow::readSweepAxes();
  resultModel()->setMark(kQgnColumn, marks[0]);
  filteredModel()->setMark(kQgnColumn, marks[1]);
  return axes;
}

void TKRV_FRM_FMZL2::noteSweptNeutral() {
  sweptStratum_ = ui()->cbb_chilichengxinzhi->currentIndex();
  sweptNeutral_ = neutralLine();
}

// The stratum before the switch, the switch before the ratio: the row's ratio stands.
void TKRV_FRM_FMZL2::writeSweptNeutral() {
  // An index of -1 means the sweep started without a stratum, and the box is then left as it is.
  // Both this write and unticking the switch may put the tabulated ratio in the box, which the
  // last line replaces.
  if (sweptStratum_ >= 0) ui()->cbb_chilichengxinzhi->setCurrentIndex(sweptStratum_);
  ui()->ckb_zhongxingdianshendubi->setChecked(sweptNeutral_.manual == QLatin1String("1"));
  ui()->cbe_zhongxingdianshendubi->setEditText(sweptNeutral_.ratio);
}

void TKRV_FRM_FMZL2::writeCombination(const std::uint32_t* indices) {
  FrictionWindow::writeCombination(indices);
  // Not swept: the sweep's own stratum, switch and ratio, as every row records them.
  writeSweptNeutral();
}

// The row is ignored because these values are not swept and are the same for the whole sweep.
// Column 20 holds the stratum's zero-based index, not its name: the third entry shows as "2".
QString TKRV_FRM_FMZL2::extraColumnText(const ResultRowView&, int column) const {
  switch (column) {
    case 20: return QString::number(sweptStratum_);
    case 21: return sweptNeutral_.manual;
    case 22: return sweptNeutral_.ratio;
    default: return QString();
  }
}

// The footer takes the neutral-point values from the controls as they stand when the file is
// written, whereas columns 20 to 22 come from the sweep's copies. The title word decides between
// the filtered and the full header.
CalculatorWindow::ResultFileFrame TKRV_FRM_FMZL2::resultFileFrame(const QString& titleWord, const QString& time) {
  const NeutralLineData neutral = neutralLine();
  return {StratumResultFileHeader(titleWord == QStringLiteral("筛选结果")),
          ResultFileFooter(time, ui()->cbb_TuchengshuFu->currentText(), ui()->cbe_Junbuhezai->currentText(),
                           ui()->edt_Dimianbiaogao->text(), ui()->edt_Zhuangdingbiaogao->text(),
                           ui()->ckb_Dixiashuiwei->isChecked(), ui()->cbe_Dixiashuiwei->currentText(), layerCells(),
                           &neutral)};
}
