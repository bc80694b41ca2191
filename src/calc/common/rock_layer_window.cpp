/*
 * Drives the controls and the parameter sweep that rock-socket calculator windows share.
 * setUpFamily must run first: it fills c_, builds the section panel and, where the form has one,
 * the layer grid, and connects the change handlers. Those handlers derive the grid state and the
 * enabled boxes from the strength, mode and basis boxes, and a changed input clears the results. A
 * sweep goes from readRockRows through rockAxes, which also builds the socket length table, to
 * startRockSweep; sweepTree then defines the combinations, and writeCombination puts one back into
 * the form. The axis numbers in axes_ tie the options rows, axes and result columns together.
 */
#include "calc/common/rock_layer_window.h"

#include "calc/common/typed_socket_length.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/common/cell_edits.h"
#include "calc/common/expand_button.h"
#include "calc/common/rock_integrity.h"

namespace korvane {

namespace {
const QString kSize1Message = QStringLiteral("桩身直径数据有错");
const QString kSize2Message = QStringLiteral("椭圆直段长度数据有错");
}  // namespace

// The lambda completes the declaration before the base class receives it, because the base is
// constructed ahead of this class's own members. Afterwards `declaration` has been moved from, so
// the constructor body must not read it.
RockLayerWindow::RockLayerWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent,
                                 RockSweepAxes axes)
    : CalculatorWindow(
          [&declaration] {
            // Every window of the family closes the precision popup once a book run has passed.
            declaration.precisionHiddenAfterBookRun = true;
            // The largest pile of each kind, its sizes, depth and strength at their last values, is tried first.
            declaration.trialAllRowsLast = true;
            // The two size boxes lead the numeric fields, under their change handlers' messages.
            declaration.numericFields.prepend({QStringLiteral("cbe_tyzd"), kSize2Message});
            // Prepended second, so cbe_dd ends up ahead of cbe_tyzd in the list.
            declaration.numericFields.prepend({QStringLiteral("cbe_dd"), kSize1Message});
            declaration.inputRows += SectionInputRows();
            return std::move(declaration);
          }(),
          mainLayer, parent),
      axes_(axes) {
  keepWithRows(lengths_);
}

// Call this once, after the form is set up. The handlers are connected near the end, so the
// starting values written above them do not run them. Without a grid, rock_ stays null and none of
// the layer handlers is connected; with one, the count, mode, basis and expand controls must be
// set too, as they are used without a null check.
void RockLayerWindow::setUpFamily(RockLayerControls controls) {
  c_ = std::move(controls);
  SectionPanelConfig panel;
  panel.kind = c_.kind;
  panel.first = c_.size1;
  panel.second = c_.size2;
  panel.firstLabel = c_.size1Label;
  panel.secondLabel = c_.size2Label;
  panel.labels = SectionLabels::Padded(4);
  panel.reset = [this] { resetResults(); };
  panel.firstMessage = kSize1Message;
  panel.secondMessage = kSize2Message;
  section_ = SectionPanel(std::move(panel), fieldChecker());
  // Deselecting clears the text of an editable box, so the 0 is written after it.
  c_.size2->setCurrentIndex(-1);
  c_.size2->setEditText(QStringLiteral("0"));
  if (c_.grid) {
    // The columns are moved out of c_ here. Later code has to ask the grid's model for headers, as
    // usedRockCells does.
    rock_ = new RockLayerGrid(c_.grid, std::move(c_.columns), 9, this);
    // Rows dropped by a smaller count keep their cells for a later larger one.
    rock_->attachCountCombo(c_.layerCount, 1);
    for (int i = 0; i < c_.firstLayer.size(); ++i) rock_->model()->setCell(0, i, c_.firstLayer[i]);
    applyGridState();
  }
  on(c_.kind, &QComboBox::currentIndexChanged, &RockLayerWindow::cbb_jmlxChange);
  on(c_.size1, &QComboBox::currentTextChanged, &RockLayerWindow::cbe_ddChange);
  on(c_.size2, &QComboBox::currentTextChanged, &RockLayerWindow::cbe_tyzdChange);
  if (rock_) {
    on(c_.layerCount, &QComboBox::currentIndexChanged, &RockLayerWindow::layerCountChange);
    if (c_.strength) on(c_.strength, &QComboBox::currentIndexChanged, &RockLayerWindow::strengthChange);
    on(c_.mode, &QComboBox::currentIndexChanged, &RockLayerWindow::cbb_chezhuxishuChange);
    on(c_.basis, &QComboBox::currentIndexChanged, &RockLayerWindow::basisChange);
    on(c_.expand, &QPushButton::clicked, &RockLayerWindow::cbt_kuozhanbiaogeClick);
    on(rock_->model(), &LayerGridModel::edited, &RockLayerWindow::layerEditingDone);
    // Typing in an open cell only clears the results. The values a run derived are dealt with when
    // the model reports the edit.
    on(CellEdits::Of(rock_->view()), &CellEdits::typed, &RockLayerWindow::inputChange);
  }
  for (QLineEdit* e : c_.results) setTextColour(e, colours::kGreen);
}

// ---- change handlers ----

// The message line is left alone here: a hint of the mode stays until a calculation.
void RockLayerWindow::resetResults() {
  for (QLineEdit* e : c_.results) e->clear();
  inputChangeReset({});
}

void RockLayerWindow::inputChange() { resetResults(); }

void RockLayerWindow::layerEditingDone() {
  resetResults();
  keepGivenARunGivesAgain();
}

// After the grid took the new count: no layer shows results of another count,
// and every layer keeps its inputs.
void RockLayerWindow::layerCountChange() {
  resetResults();
  emptyLayerOutputs(OutputsGo::CountChanged);
}

void RockLayerWindow::cbe_ddChange() { section_.firstChanged(); }

void RockLayerWindow::cbe_tyzdChange() { section_.secondChanged(); }

// The panel takes the new kind first, since the hook is told the kind read back from it; 2 is the
// rectangle.
void RockLayerWindow::cbb_jmlxChange() {
  section_.applyKind();
  sectionKindChanged(section_.kind() == 2);
  resetResults();
}

// Mode -1 tells the grid that resistances are given, so an unselected mode box, whose index is
// also -1, is raised to 0 first. For example, strength 0 with mode 1 gives -1, while strength 1
// with mode 3 gives 3. The expansion has no flag of its own: it is read from the button's text, so
// changing that caption means changing this test.
void RockLayerWindow::applyGridState() {
  const bool frk = !c_.strength || c_.strength->currentIndex() == 1;
  const LayerGridState state{frk ? std::max(0, c_.mode->currentIndex()) : -1, std::max(0, c_.basis->currentIndex()),
                             c_.expand->text() == QStringLiteral("折叠")};
  rock_->applyState(state);
  for (RockLayerGrid* g : c_.followers) g->applyState(state);
  if (c_.ruleWithEveryState) applyEnableRule();
}

// Lists just the cells the current boxes make relevant, so an unused empty cell raises no
// complaint. Column 1, the socket length, is in every case; then come 10 and 11 for given
// resistances, or 5 for frk. Under frk, given coefficients add 6 and 7, and interpolation by index
// adds 4. Mode 2 by index thus yields 1, 5, 6, 7, 4, whereas mode 1 by class yields 1 and 5, the
// class in column 3 being text.
QList<CalculatorWindow::LayerCell> RockLayerWindow::usedRockCells(int layers) const {
  const bool frk = !c_.strength || c_.strength->currentIndex() == 1;
  const int mode = c_.mode->currentIndex();  // 0 coefficients given, 1 the program's
  const bool byIndex = c_.basis->currentIndex() != 0;
  const LayerGridModel* m = rock_->model();
  QList<LayerCell> cells;
  for (int i = 0; i < layers; ++i) {
    QList<int> columns = {1};
    columns << (frk ? QList<int>{5} : QList<int>{10, 11});
    if (frk && mode != 1) columns << 6 << 7;
    if (frk && byIndex && mode != 0) columns << 4;
    for (int c : columns) cells << LayerCell{i, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), m->cell(i, c)};
  }
  return cells;
}

// Automatic means frk is in use and the mode is not 0, so modes 2 and 3 count as well. Without a
// strength box the mode box is left as it is. The window's hook runs last, so its settings win
// over the shared ones.
void RockLayerWindow::applyEnableRule() {
  const bool frk = !c_.strength || c_.strength->currentIndex() == 1;
  const bool automatic = frk && c_.mode->currentIndex() != 0;
  if (c_.strength) {
    c_.modeLabel->setEnabled(frk);
    c_.mode->setEnabled(frk);
  }
  for (QWidget* w : c_.automaticOnly) w->setEnabled(automatic);
  applyOwnEnableRule(automatic);
}

void RockLayerWindow::strengthChange() {
  applyGridState();
  applyEnableRule();
  resetResults();
}

void RockLayerWindow::basisChange() {
  applyGridState();
  if (!c_.ruleWithEveryState) c_.basis->setEnabled(true);
  resetResults();
}

void RockLayerWindow::cbb_chezhuxishuChange() {
  applyGridState();
  applyEnableRule();
  // Narrower than the enable rule: modes 2 and 3 still take some coefficients from the user, so
  // only index 1 drops the hint.
  const bool automaticOnly = c_.mode->currentIndex() == 1;
  setTextColour(c_.modeLabel, automaticOnly ? colours::kBlack : c_.modeWarning);
  if (automaticOnly) {
    showMessage(QString(), colours::kBlack);
  } else {
    showMessage(QStringLiteral("提示：指定的系数需自行确定其合理性"), colours::kFuchsia);
  }
  resetResults();
}

// The button has to toggle first, because applyGridState reads the expansion from its text. The
// results stay, as no input changes.
void RockLayerWindow::cbt_kuozhanbiaogeClick() {
  if (!ToggleExpandButton(c_.expand)) return;
  applyGridState();
}

// ---- sweep ----

RockLayerWindow::RockRows RockLayerWindow::readRockRows() {
  const RockSweepAxes& x = axes_;
  RockRows r;
  r.sections = sectionRows();
  // No sign check: a negative depth, a strength the calculation refuses and a
  // socket beyond a double are refused at the first pile that meets them,
  // named with their values.
  r.depths = depthRow(x.depth, {});
  // One cell decides the unit for the whole row: with "1.0d" all depths are multiples of the
  // section size, without the letter they are all lengths.
  r.multiples = optionCell(x.depth, 1).contains(QLatin1Char('d'));
  r.frk = sizeRow(x.frk, QStringLiteral("岩石单轴抗压强度不能为负值"));
  // The weathering axis is -1 in a window that does not sweep it, and then there is no options row
  // to read.
  if (x.weathering >= 0) r.weathering = codeRow(x.weathering, 1, 2);
  r.bases = codeRow(x.basis, 1, 2);
  r.classes = codeRow(x.integrityClass, 1, x.classMax);
  r.indices = integrityIndexRow(x.index);
  return r;
}

// Turns the rows into axes at the positions axes_ gives. Codes typed from 1 become values from 0:
// basis 1 is stored as 0, the class, and basis 2 as 1, the index, which is what the conditions in
// sweepTree test. Axes a window adds beyond these come back empty for it to fill.
std::vector<SweepAxis> RockLayerWindow::rockAxes(const RockRows& rows, const QStringList& kindNames) {
  const RockSweepAxes& x = axes_;
  std::vector<SweepAxis> axes(std::size_t(x.count));
  FillSectionAxes(axes, rows.sections, x.section, kindNames);
  // Multiples stay numbers here: the length written depends on each pile's size.
  for (double v : rows.depths) {
    axes[x.depth].values.push_back(v);
    // The empty text holds the place, so texts and values keep the same positions.
    axes[x.depth].inputTexts << QString();
  }
  // A row typed with digits its doubles lose keeps each depth's decimal as typed.
  if (rows.depths.typed.size() == qsizetype(rows.depths.size())) {
    for (const QString& text : rows.depths.typed) axes[x.depth].typed.push_back(TypedNumber::Read(text));
  }
  AddNumberAxis(axes[x.frk], rows.frk, 2, 10);
  for (int w : rows.weathering) {
    axes[x.weathering].values.push_back(w - 1);
    axes[x.weathering].inputTexts << (w == 1 ? QStringLiteral("微风化") : QStringLiteral("中风化"));
  }
  for (int b : rows.bases) {
    axes[x.basis].values.push_back(b - 1);
    axes[x.basis].inputTexts << QString::number(b);
  }
  for (int k : rows.classes) {
    axes[x.integrityClass].values.push_back(k - 1);
    axes[x.integrityClass].inputTexts << QString::fromUtf16(kIntegrityClassNames[std::size_t(k - 1)]);
  }
  AddNumberAxis(axes[x.index], rows.indices, 2, 10);
  // Reads the section axes and the depth values, so both must be filled by now.
  lengths_.build(axes, x.section, axes[x.depth].values, rows.multiples, 10);
  // Each row feeds the axis of its own number.
  for (int a : {x.depth, x.frk, x.weathering, x.basis, x.integrityClass, x.index}) {
    // Skips a missing weathering axis, whose -1 would turn into a huge index.
    if (a >= 0) axes[std::size_t(a)].row = a;
  }
  if (rows.multiples) axes[x.depth].unit = QStringLiteral("d");
  return axes;
}

void RockLayerWindow::startRockSweep(const std::vector<SweepAxis>& axes) {
  // The count is known before anything is built.
  const double planned = sweepTree(&axes).count();
  // The count is a double because a product of many axes can exceed 64 bits. Converting such a
  // value to qint64 is undefined, so anything above 9e18 becomes the largest qint64, about
  // 9.22e18, before the check.
  checkCombinationCount({planned > 9e18 ? std::numeric_limits<qint64>::max() : qint64(planned)});
  setOneProgramLayer();
}

// An index that really changes runs the box's handler, so the grid state and enabled boxes follow
// without a call here.
void RockLayerWindow::setOneProgramLayer() {
  c_.layerCount->setCurrentIndex(0);
  if (c_.strength) c_.strength->setCurrentIndex(1);
  c_.mode->setCurrentIndex(1);
}

// Class and index are alternatives, each looped only under its own basis. With both bases, 3
// classes and 5 indices, a pile has 3 + 5 = 8 combinations instead of 2 × 3 × 5 = 30.
SweepTree RockLayerWindow::sweepTree(const std::vector<SweepAxis>* axes) const {
  const RockSweepAxes& x = axes_;
  std::vector<SweepLoop> loops = SectionLoops(axes, x.section);
  loops.insert(loops.end(), {{x.depth}, {x.frk}});
  if (x.weathering >= 0) loops.push_back({x.weathering});
  loops.insert(loops.end(), {{x.basis, {}, true},
                              {x.integrityClass, WhenValue(axes, x.basis, {0})},
                              {x.index, WhenValue(axes, x.basis, {1})}});
  return SweepTree(axes, std::move(loops));
}

// Gives 0 until the axes of a sweep are in place, since the tree would otherwise index axes that
// do not exist.
qint64 RockLayerWindow::plannedCombinations() const {
  const auto& a = sweepAxes();
  if (int(a.size()) != axes_.count) return 0;
  return qint64(sweepTree(&a).count());
}

void RockLayerWindow::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  sweepTree(&sweepAxes()).visit(visit);
}

std::optional<SweepTree> RockLayerWindow::combinationTree() const {
  if (int(sweepAxes().size()) != axes_.count) return std::nullopt;
  return sweepTree(&sweepAxes());
}

QString RockLayerWindow::unwritableReason(const std::uint32_t* idx) const {
  // A window that sweeps no socket of its own (its depth row its own) writes every pile.
  if (axes_.depth < 0) return {};
  return std::isfinite(socketLength(sweepAxes(), idx)) ? QString() : kNonFiniteMessage;
}

void RockLayerWindow::writeSection(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  const int kind = int(a[axes_.section.kind].values[idx[axes_.section.kind]]);
  // Set before the sizes, because a change of kind refills the second size box. A swept square has
  // a kind above 2 and is written as a rectangle with equal sides.
  c_.kind->setCurrentIndex(std::min(kind, 2));
  // The combination that ended a sweep keeps its sides as the rows gave them,
  // so that the main layer's refusal names the row at fault.
  WriteSectionSizes(c_.size1, c_.size2, a, idx, axes_.section, axes_.longerSideFirst && !isStoppingCombination(idx));
}

void RockLayerWindow::writeCombination(const std::uint32_t* idx) {
  const RockSweepAxes& x = axes_;
  const auto& a = sweepAxes();
  writeSection(idx);
  setOneProgramLayer();
  const int basis = int(a[x.basis].values[idx[x.basis]]);
  c_.basis->setCurrentIndex(basis);
  LayerGridModel* rock = rock_->model();
  // A length its rows typed with digits its double loses goes back whole, so
  // that the main layer decides its bounds on the same decimal as the sweep.
  const TypedNumber lr = TypedSweptLength(a, idx, x.section, x.depth, socketLength(a, idx));
  rock->setCell(0, 1, lr.apart() ? PlainDecimalText(TypedExact(lr)) : SocketLengthText(lr.value()));
  if (x.weathering >= 0) rock->setCell(0, 2, a[x.weathering].inputTexts[idx[x.weathering]]);
  // Only the cell the basis selects is written: column 3 for the class, column 4 for the index.
  // The other keeps its old content, which this basis does not use.
  if (basis == 0) {
    rock->setCell(0, 3, a[x.integrityClass].inputTexts[idx[x.integrityClass]]);
  } else {
    rock->setCell(0, 4, a[x.index].inputTexts[idx[x.index]]);
  }
  rock->setCell(0, 5, a[x.frk].inputTexts[idx[x.frk]]);
  resetResults();
}

// ---- declaration ----

QList<OptionRow> SocketOptionRows(const QString& depth, const QString& strength) {
  // The order of these rows is a contract: an axis reads the options row of its own number, so a
  // row inserted here shifts the later ones and RockSweepAxes must follow.
  return SectionOptionRows() + QList<OptionRow>{
      {OptionRow::Sweep, depth, "1.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, strength, "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
  };
}

QList<OptionRow> IntegrityOptionRows(bool weathering, const QString& indexMin, const QString& indexMax) {
  QList<OptionRow> rows;
  // Leaving this row out moves the following ones up by one, so the window's axis numbers must
  // allow for it.
  if (weathering) rows.append({OptionRow::Sweep, "岩层风化程度", "1", "2", "1", "微风化1/中风化2"});
  rows.append({
      {OptionRow::Sweep, "自动插值依据", "1", "2", "1", "岩体完整程度1/岩体完整性指数2"},
      {OptionRow::Sweep, "岩体完整程度", "1", "3", "1", "完整1/较完整2/较破碎3/破碎4/极破碎5"},
      {OptionRow::Sweep, "岩体完整性指数", indexMin, indexMax, "0.10", "取值范围(0.00,1.00]"},
  });
  return rows;
}

// ---- result columns ----

QList<ResultColumn> RockResultColumns(const RockSweepAxes& x, const QString& lengthHeader, int length,
                                      const QString& c) {
  // The lambdas copy `x` and `length`, since the columns are used after this call has returned.
  QList<ResultColumn> columns = {
      {lengthHeader, 70, false, true,
       [length](const ResultRowView& v) { return SocketLengthText(v.result(length)); }},
      {"frk(MPa)", 70, false, true, [x](const ResultRowView& v) { return v.inputText(x.frk); }},
  };
  if (x.weathering >= 0) {
    columns.append({"风化程度", 70, false, true, [x](const ResultRowView& v) { return v.inputText(x.weathering); }});
  } else {
    columns.append({"风化程度", 70, false, false, [](const ResultRowView&) { return QStringLiteral("中风化"); }});
  }
  columns.append({
      {"插值依据", 70, false, true, [x](const ResultRowView& v) { return v.inputText(x.basis); }},
      {"完整程度", 70, false, true,
       [x](const ResultRowView& v) {
         // The column follows each row's basis, so one table can mix class names and index
         // numbers.
         return v.value(x.basis) == 0 ? v.inputText(x.integrityClass) : v.inputText(x.index);
       }},
      {QStringLiteral("系数 ") + c + QLatin1Char('1'), 70, false, true,
       [](const ResultRowView& v) { return FormatFixed(v.result(0), 10, 3); }},
      {QStringLiteral("系数 ") + c + QLatin1Char('2'), 70, false, true,
       [](const ResultRowView& v) { return FormatFixed(v.result(1), 10, 3); }},
  });
  return columns;
}

}  // namespace korvane
