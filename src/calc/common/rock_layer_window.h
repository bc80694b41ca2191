#pragma once

// The family of rock-socket windows: the section boxes, the rock-layer grid
// with its count box, expand button, coefficient boxes and their enable rule,
// the sweep of a pile socketed through one layer, and the result columns
// every one of them starts with. A window names its controls and axes here
// and keeps only its engine, its own columns and inputs, and its book.

#include <QColor>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "calc/common/calculator_window.h"
#include "calc/common/number_text.h"
#include "calc/common/rock_layer_grid.h"
#include "calc/common/section_panel.h"
#include "calc/common/section_sweep.h"
#include "calc/common/sweep_tree.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace korvane {

// A window's controls, named once its form is set up.
struct RockLayerControls {
  // The section kind and its two sizes.
  QComboBox* kind = nullptr;
  QLabel* size1Label = nullptr;
  QComboBox* size1 = nullptr;
  QLabel* size2Label = nullptr;
  QComboBox* size2 = nullptr;
  // Emptied by every change of an input; green until a calculation colours them.
  QList<QLineEdit*> results;

  // The rock-layer grid: none in a window without layers.
  QTableView* grid = nullptr;
  std::vector<LayerColumn> columns = {};
  QStringList firstLayer = {};       // the first row's cells, from column 0
  QComboBox* layerCount = nullptr;   // its index plus one layers
  QPushButton* expand = nullptr;
  QComboBox* strength = nullptr;     // 0 resistances given, 1 from frk; none: always frk
  QLabel* modeLabel = nullptr;
  QComboBox* mode = nullptr;         // 0 coefficients given, 1 the program's, 2 and 3 both
  QComboBox* basis = nullptr;        // what the program interpolates by: 0 class, 1 index
  QList<QWidget*> automaticOnly = {};  // enabled while the program's coefficients take part
  QList<RockLayerGrid*> followers = {};  // further grids under the same state
  QColor modeWarning = colours::kFuchsia;  // the mode label while coefficients are given
  // The enable rule holds after every grid state, the basis box too; else it
  // follows the strength and mode boxes only, and a basis change enables its box.
  bool ruleWithEveryState = false;
};

// The controls the family's forms name alike, taken by those names: the
// section boxes, the results, and where the form has a layer grid its count
// box, expand button, strength box (not every form has one), mode and basis
// boxes. The window adds its grid's columns and first row.
template <class Form>
RockLayerControls FormControls(Form* ui) {
  RockLayerControls c;
  c.kind = ui->cbb_jmlx;
  c.size1Label = ui->lb_dd;
  c.size1 = ui->cbe_dd;
  c.size2Label = ui->lb_tyzd;
  c.size2 = ui->cbe_tyzd;
  if constexpr (requires { ui->edt_Pr; }) {
    c.results = {ui->edt_Pr, ui->edt_ra, ui->edt_percent};
  } else {
    c.results = {ui->edt_Quk, ui->edt_ra, ui->edt_percent};
  }
  if constexpr (requires { ui->cbb_yanchengshu; }) {
    c.layerCount = ui->cbb_yanchengshu;
    c.expand = ui->cbt_kuozhanbiaoge;
    c.modeLabel = ui->lb_chezhuxishu;
    c.mode = ui->cbb_chezhuxishu;
  }
  if constexpr (requires { ui->cbb_qiangduzhi; }) c.strength = ui->cbb_qiangduzhi;
  // The basis, its label and the form's switches count only with the program's coefficients.
  if constexpr (requires { ui->cbb_wanzhengchengdu; }) {
    c.grid = ui->StringGrid_QB2;
    c.basis = ui->cbb_wanzhengchengdu;
    c.automaticOnly = {ui->lb_wanzhengchengdu, ui->cbb_wanzhengchengdu, ui->ckb_dixiashui, ui->ckb_ruanzhiyan};
  } else if constexpr (requires { ui->cbb_chazhiyiju; }) {
    c.grid = ui->StringGrid_YC1;
    c.basis = ui->cbb_chazhiyiju;
    c.automaticOnly = {ui->lb_chazhiyiju, ui->cbb_chazhiyiju, ui->ckb_zhuankongzhuang};
  }
  return c;
}

// The form set up in the main layer before the machinery looks into it.
template <class Form>
CalculatorDeclaration WithForm(Form* ui, QWidget* mainLayer, CalculatorDeclaration declaration) {
  ui->setupUi(mainLayer);
  return declaration;
}

// Options rows 0–7: the section kinds, the sizes of each, then the socket
// depth and the rock strength under the window's names.
QList<OptionRow> SocketOptionRows(const QString& depth, const QString& strength);
// The rows after those of a sweep through one rock layer: weathering (where
// swept), interpolation basis, class, and index from indexMin to indexMax.
QList<OptionRow> IntegrityOptionRows(bool weathering, const QString& indexMin, const QString& indexMax);

// Where a sweep's axes sit: the section, then (one rock layer) depth,
// strength, weathering (-1: none), interpolation basis, class and index. Each
// of these is read from the options row of its own number.
struct RockSweepAxes {
  SectionAxes section;
  int depth = -1, frk = -1, weathering = -1, basis = -1, integrityClass = -1, index = -1;
  int count = 0;    // the window's axes in all
  int results = 0;  // results of a combination
  int classMax = 5;
  bool longerSideFirst = false;  // a written rectangle's longer side first in both boxes
};

class RockLayerWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  RockLayerGrid* rockGrid() const { return rock_; }

  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbb_chezhuxishuChange();
  void cbt_kuozhanbiaogeClick();
  void strengthChange();
  void basisChange();
  void inputChange();
  // A layer's cell edited (typed, picked, pasted): inputChange(), and of the
  // values a run derived into the given columns only what a run of the rows
  // as they now stand gives too stays, as after a new count.
  void layerEditingDone();
  void layerCountChange();

 protected:
  RockLayerWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent, RockSweepAxes axes);

  // Sets the controls up and connects the family's handlers; the window's
  // own follow, then finishSetup().
  void setUpFamily(RockLayerControls controls);
  void resetResults();
  void applyGridState();
  void applyEnableRule();
  // The number cells of the first `layers` rock layers that the calculation
  // reads as the strength, mode and basis boxes stand, for requireLayerNumbers.
  QList<LayerCell> usedRockCells(int layers) const;
  // ---- hooks ----
  // The window's part of the enable rule.
  virtual void applyOwnEnableRule(bool automatic) { Q_UNUSED(automatic); }
  // After the section kind refilled the second size box.
  virtual void sectionKindChanged(bool rectangle) { Q_UNUSED(rectangle); }
  // The sweep's combinations: by default the section, then depth, strength,
  // weathering and basis, under each basis its class or its index.
  virtual SweepTree sweepTree(const std::vector<SweepAxis>* axes) const;

  // ---- the sweep ----
  struct RockRows {
    SectionRows sections;
    SweptValues depths, frk, indices;
    std::vector<int> weathering, bases, classes;
    bool multiples = false;  // depths in multiples of the size
  };
  // Options rows 0 to the index row, in order: the first failing row ends the sweep.
  RockRows readRockRows();
  // The axes of those rows and the socket lengths of every depth and size.
  std::vector<SweepAxis> rockAxes(const RockRows& rows, const QStringList& kindNames = {});
  // The count checked before anything runs; then one layer from frk with the
  // program's coefficients, which stays after the sweep.
  void startRockSweep(const std::vector<SweepAxis>& axes);
  void setOneProgramLayer();
  double socketLength(const std::vector<SweepAxis>& a, const std::uint32_t* idx) const {
    return lengths_.at(a, idx, axes_.section, axes_.depth);
  }
  // One combination's pile: the section as the engine names it (circle,
  // ellipse, rectangle as 0–2), the sizes as written into the inputs and the
  // socket length (m) as the grid's cell gives it back.
  template <class Section>
  struct Pile {
    Section section;
    double size1, size2, length;
  };
  template <class Section>
  Pile<Section> sweptPile(const std::uint32_t* idx) const {
    const auto& a = sweepAxes();
    SweptSection x = SweptSectionAt(a, idx, axes_.section);
    if (axes_.longerSideFirst) x = LongerSideFirst(x);
    return {Section(std::min(x.kind, 2)), x.size1, x.size2, socketLength(a, idx)};
  }
  void writeSection(const std::uint32_t* idx);

  int resultCount() const override { return axes_.results; }
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<SweepTree> combinationTree() const override;
  // The combination as the sweep computed it, the socket in the grid's first row.
  void writeCombination(const std::uint32_t* idx) override;
  // A socket length beyond a double: "计算结果超出数值范围，请检查输入数据".
  QString unwritableReason(const std::uint32_t* idx) const override;

  const RockSweepAxes axes_;

 private:
  RockLayerControls c_;
  SectionPanel section_;
  RockLayerGrid* rock_ = nullptr;
  SocketLengthTable lengths_;
};

// ---- result columns and file lines ----

// 桩编号, 截面类型, d|a, c|b and the bearing value under `header`, `value(row)`
// in the precision's form. `kindText` gives the kind's text; none: its axis text.
template <class Value>
QList<ResultColumn> SectionResultColumns(SectionAxes x, const QString& header, Value value,
                                         std::function<QString(const ResultRowView&)> kindText = {}) {
  auto sizes = [x](const ResultRowView& v) {
    const SweptSection s = LongerSideFirst(SweptSectionOf(v, x));
    return std::pair{s.size1, s.size2};
  };
  auto sizeText = [](double s) { return WithPointSeparator(ShortestNumberText(s)); };
  if (!kindText) kindText = [x](const ResultRowView& v) { return v.inputText(x.kind); };
  QList<ResultColumn> columns = {
      {"桩编号", 70, true, true,
       [](const ResultRowView& v) {
         // Plain running numbers until the sweep has run out its loops.
         if (v.storedRows() < v.plannedRows()) return QString::number(v.row() + 1);
         return PileNumber(v.row() + 1, v.storedRows());
       }},
      {"截面类型", 70, true, true, kindText},
      {"d|a(mm)", 80, true, true, [=](const ResultRowView& v) { return sizeText(sizes(v).first); },
       [=](const ResultRowView& v) { return sizes(v).first; }},
      {"c|b(mm)", 70, true, true,
       [=](const ResultRowView& v) {
         return int(v.value(x.kind)) == kSweptCircle ? QStringLiteral("-") : sizeText(sizes(v).second);
       }},
      {header, 70, true, true, [value](const ResultRowView& v) { return FormatByMode(value(v), v.mode(), 7); },
       [value](const ResultRowView& v) { return ModeValue(value(v), v.mode()); }},
  };
  ShowsByMode(columns[4], value);
  return columns;
}

// The socket's columns after those: its length (result `length`, m) under
// `lengthHeader`, frk, weathering (a window without it: always 中风化),
// basis, class or index, and c1, c2 (results 0 and 1) named `c` + "1" and "2".
QList<ResultColumn> RockResultColumns(const RockSweepAxes& x, const QString& lengthHeader, int length,
                                      const QString& c);

// A row's two sizes as typed, for a result file: d (and an ellipse's c), a
// rectangle's longer side first, a square's side twice.
inline std::pair<QStringView, QStringView> SweptSizeTexts(const ResultRowView& v, const SectionAxes& x) {
  switch (int(v.value(x.kind))) {
    case kSweptCircle: return {v.inputText(x.d), {}};
    case kSweptEllipse: return {v.inputText(x.d), v.inputText(x.c)};
    case kSweptRectangle:
      if (v.value(x.b) >= v.value(x.a)) return {v.inputText(x.b), v.inputText(x.a)};
      return {v.inputText(x.a), v.inputText(x.b)};
    default: return {v.inputText(x.s), v.inputText(x.s)};
  }
}

}  // namespace korvane
