/*
 * Runs the down-drag calculation from a panel of input boxes and a layer grid. A click on the
 * compute button gathers the boxes and rows as typed, works them, writes the rows back and shows
 * either the total or a message with the faulty input in red. A change to the load, a level, the
 * layer count or an input cell goes through emptyOutputs, so that old results do not stand beside
 * new inputs. Diameter and perimeter come from functions asked at each run.
 */
#include "calc/common/expand_button.h"
#include "calc/common/downdrag_screen.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "calc/common/calculator_window.h"
#include "calc/common/cell_edits.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/units.h"
#include "platform/form_instance.h"
#include "platform/guard.h"
#include "platform/text_colour.h"
#include "ui_downdrag_screen.h"

namespace korvane {

DowndragScreen::DowndragScreen(std::function<double()> diameter, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DowndragScreenLayer>()), diameter_(std::move(diameter)) {
  platform::EnsureScreenRoom();
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Fumozhuli_FormLayer"));
  SetTextColour(ui_->lb_FMZLbiaoti, colours::kBlueViolet);

  reference_ = new LayerReferenceView(ui_->lb_fmzlxsbiao, ui_->Grid2_Fumozhulixishubiao, ui_->lb_fmzlxssm, {146, 146});

  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  g->setColumnCount(kDragColumnCount);
  g->setHorizontalHeaderLabels(
      {QStringLiteral("土层"), QStringLiteral("土层名称"), QStringLiteral("底标高Ei(m)"), QStringLiteral("γi(kN/m3)"),
       QStringLiteral("  ξni"), QStringLiteral("qsik(kPa)"), QStringLiteral("周长μ(m)"), QStringLiteral("土层Δzi(m)"),
       QStringLiteral("顶σisu'(kPa)"), QStringLiteral("自重σris'(kPa)"), QStringLiteral("底σisd'(kPa)"),
       QStringLiteral("层平均σisv'"), QStringLiteral("桩侧土厚li(m)"), QStringLiteral("顶σipu'(kPa)"),
       QStringLiteral("自重σrip'(kPa)"), QStringLiteral("底σipd'(kPa)"), QStringLiteral("层平均σipv'"),
       QStringLiteral("顶qsinpu(kPa)"), QStringLiteral("底qsinpd(kPa)"), QStringLiteral("计算用qsinpu(kPa)"),
       QStringLiteral("计算用qsinpd(kPa)"), QStringLiteral("层qsinpmax"), QStringLiteral("qsinpmax位置(m)"),
       QStringLiteral("层平均qsinpv"), QStringLiteral("Qgin(kN)"), QStringLiteral("∑Qgin(kN)"),
       QStringLiteral("Qgin/Qgn"), QStringLiteral("占比图例"), QStringLiteral("负摩阻力分布图形"),
       QStringLiteral("备注")});
  const int widths[] = {36, 70, 84, 72, 40, 68, 70, 80, 85, 95, 85, 85, 95, 85, 95,
                        85, 85, 100, 100, 130, 130, 85, 120, 95, 80, 80, 70, 70, 140, 140};
  // Widths are set for the hidden columns too, so they are right once shown. At first the grid
  // shows the layer number and the four inputs.
  for (int c = 0; c < kDragColumnCount; ++c) {
    g->setColumnWidth(c, widths[c]);
    g->setColumnHidden(c, c == kDragName || c > kDragQsik);
  }
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(32);
  g->setItemDelegateForColumn(kDragShareBar, new ShareBarDelegate(g));
  SetLayerRows(g, 1, DowndragTable(names_));
  WriteLayerRow(g, 0,
                {QStringLiteral("1"), QStringLiteral("新近填土"), QStringLiteral("-10.000"), QStringLiteral("17.00"),
                 QStringLiteral("0.30"), QStringLiteral("25.00")},
                1);

  // Connected after the first row is written, so that filling it does not run these handlers.
  connect(ui_->cbb_Tuchengshu, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_TuchengshuChange(); }));
  connect(ui_->cbe_Junbuhezai, &QComboBox::currentTextChanged, this, platform::guard([this] { emptyOutputs(); }));
  connect(ui_->edt_Dimianbiaogao, &QLineEdit::textChanged, this, platform::guard([this] { emptyOutputs(); }));
  connect(ui_->edt_Zhuangdingbiaogao, &QLineEdit::textChanged, this, platform::guard([this] { emptyOutputs(); }));
  connect(g, &QTableWidget::cellChanged, this,
          platform::guard([this](int row, int column) { Grid1_FumozhulijisuanEditingDone(row, column); }));
  // Typing empties the results at the first key, while the cell still holds its old text;
  // cellChanged follows when the edit is committed, so cellTyped can run more than once for one
  // edit.
  connect(CellEdits::Of(g), &CellEdits::typed, this,
          platform::guard([this](const QModelIndex& cell) { cellTyped(cell.column()); }));
  connect(ui_->cbt_FmzlComputer, &QPushButton::clicked, this, platform::guard([this] { cbt_FmzlComputerClick(); }));
  connect(ui_->cbt_fmzlzhankai, &QPushButton::clicked, this, platform::guard([this] { cbt_fmzlzhankaiClick(); }));
}

DowndragScreen::~DowndragScreen() = default;

QPushButton* DowndragScreen::backButton() const { return ui_->cbt_Fmzlfanhui; }

void DowndragScreen::useLayerNames(const QString& prefix, const QString& firstName) {
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  // Keeps the program's own name write from reaching cellChanged, whose handler would empty the
  // results and check the name as if the user had typed it.
  const QSignalBlocker quiet(g);
  names_ = true;
  namePrefix_ = prefix;
  g->setColumnHidden(kDragName, false);
  g->setColumnWidth(kDragName, 90);
  WriteProgramLayerName(CellItem(g, 0, kDragName), firstName);
}

void DowndragScreen::setReference(const LayerReference& reference) { reference_->show(reference); }

// Without a function in.mu stays 0, which the calculation takes as π·d.
void DowndragScreen::setPerimeter(std::function<double()> perimeter) { perimeter_ = std::move(perimeter); }

QString DowndragScreen::layerCountText() const { return ui_->cbb_Tuchengshu->currentText(); }

DowndragInput DowndragScreen::input() const {
  DowndragInput in;
  in.d = diameter_();
  if (perimeter_) in.mu = perimeter_();
  in.capRemarks = capRemarks_;
  in.p = ui_->cbe_Junbuhezai->currentText();
  in.eg = ui_->edt_Dimianbiaogao->text();
  in.ep = ui_->edt_Zhuangdingbiaogao->text();
  const QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  // A box without a choice has index -1 and counts as one layer; index 2 gives three.
  const int count = std::max(0, ui_->cbb_Tuchengshu->currentIndex()) + 1;
  for (int r = 0; r < count && r < g->rowCount(); ++r) {
    in.layers.append({CellText(g, r, kDragName), CellText(g, r, kDragBottom), CellText(g, r, kDragWeight),
                      CellText(g, r, kDragXi), CellText(g, r, kDragQsik)});
  }
  return in;
}

DowndragOutcome DowndragScreen::cbt_FmzlComputerClick() {
  const DowndragInput in = input();
  const DowndragOutcome out = ComputeDowndrag(in);
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  for (int r = 0; r < in.layers.size(); ++r) {
    // An error outside the grid has layer -1 and so marks no row.
    const int red = out.error && out.error->layer == r ? out.error->column : -1;
    WriteLayerRow(g, r, DowndragRowTexts(in, out, r), kDragBottom, red);
  }
  // The outside fields have codes -2 to -4, which no grid column shares, so one value picks the
  // box to redden; an overflow has -1 and reddens none. A clamped load turns red even when the run
  // succeeds.
  const int field = out.error ? out.error->column : 0;
  SetTextColour(ui_->cbe_Junbuhezai, field == kDragFieldLoad || out.loadClamped ? colours::kRed : colours::kBlack);
  SetTextColour(ui_->edt_Dimianbiaogao, field == kDragFieldGround ? colours::kRed : colours::kBlack);
  SetTextColour(ui_->edt_Zhuangdingbiaogao, field == kDragFieldPileTop ? colours::kRed : colours::kBlack);
  if (out.error) {
    ShowLayerMessage(ui_->lb_FMZxinxi, out.error->message, true);
    ui_->lb_FQgn->clear();
    return out;
  }
  ShowLayerMessage(ui_->lb_FMZxinxi, out.notice, !out.notice.isEmpty());
  ui_->lb_FQgn->setText(DowndragTotalText(out.total));
  // Reached only after a run without error; a failed one returns above and leaves the button as it
  // was.
  ui_->cbt_FmzlComputer->setEnabled(false);
  return out;
}

void DowndragScreen::cbb_TuchengshuChange() {
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  const int count = std::max(0, ui_->cbb_Tuchengshu->currentIndex()) + 1;
  SetLayerRows(g, count, DowndragTable(names_));
  if (names_) FillEmptyLayerNames(g, kDragName, count, namePrefix_);
  emptyOutputs();
}

void DowndragScreen::emptyOutputs() {
  ForgetLayerRun(ui_->Grid1_Fumozhulijisuan, DowndragTable(names_), ui_->lb_FQgn, ui_->cbt_FmzlComputer);
}

// Tells whether the column is an input, and empties the results if so. Result columns (6 and up)
// give false, so a change there leaves the results alone. A name counts when names are in use,
// though the calculation does not read it.
bool DowndragScreen::cellTyped(int column) {
  const bool counts = (column >= kDragBottom && column <= kDragQsik) || (names_ && column == kDragName);
  if (counts) emptyOutputs();
  return counts;
}

// cellTyped stands first in the test so that the results are emptied even when names are not in
// use.
void DowndragScreen::Grid1_FumozhulijisuanEditingDone(int row, int column) {
  // The row's name is checked after an edit of any of its cells.
  if (cellTyped(column) && names_) CheckLayerName(ui_->Grid1_Fumozhulijisuan->item(row, kDragName), column == kDragName);
}

void DowndragScreen::cbt_fmzlzhankaiClick() {
  QPushButton* b = ui_->cbt_fmzlzhankai;
  const std::optional<bool> expand = ToggleExpandButton(b);
  if (!expand) return;
  const bool show = *expand;
  QTableWidget* g = ui_->Grid1_Fumozhulijisuan;
  g->setColumnHidden(kDragName, !names_);
  // The computed columns 6 to 29 show or hide together; the number and the inputs stay in view.
  for (int c = kDragPerimeter; c < kDragColumnCount; ++c) g->setColumnHidden(c, !show);
}

LayerTable DowndragTable(bool names, const QString& prefix) {
  using T = LayerTable;
  // The roles are runs over neighbouring columns and must add up to the grid's count: 1 + 1 + (6 -
  // 2) + (30 - 6) = 30. The name column is a Choice when names are in use, else a Label.
  return {QStringLiteral("Grid1_Fumozhulijisuan"),
          Roles({{T::Label, 1}, {names ? T::Choice : T::Label, 1}, {T::Number, kDragPerimeter - kDragBottom},
                 {T::Output, kDragColumnCount - kDragPerimeter}}),
          prefix, true};
}

}  // namespace korvane
