#pragma once

// What the two calculator windows of the 2014 Chongqing pile code share beyond
// the machinery: the pile and rock inputs of the main layer with their change
// handlers (section kind, rock input mode, slope condition), reading them into
// the engine's record, and showing a calculation.

#include "calc/chongqing2014/book.h"
#include "calc/chongqing2014/shared_texts.h"
#include "calc/chongqing2014/pile.h"
#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace korvane::cq2014 {

class PileWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = cq2014::kCaption;
  void cbb_jmlxChange();
  void rdb_frkChange();
  void rdb_fukChange();
  void ckb_ystjChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_hrChange();
  void edt_frkChange();
  void edt_fukChange();
  void cbb_hntChange();
  void cbb_czgyChange();

  Section section() const;
  RockMode rockMode() const;
  const PileResult& lastResult() const { return last_; }

  // Sweep axes of options rows 0 to 11, in row order.
  // kNotation holds one value: 1 when depths are multiples, 0 in millimetres.
  enum Axis { kKind, kD, kC, kA, kB, kS, kHr, kMode, kFrk, kFuk, kGrade, kMethod, kNotation, kPileAxes };
  // Results every sweep row keeps first.
  enum PileResultSlot { kRa, kRc, kCoefficient, kPileResults };

 protected:
  PileWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent);

  // The results a change empties, by what they depend on: the coefficient and
  // Ra (with what follows from Ra), Rc (with what follows from Rc).
  virtual void emptyResults(bool coefficient, bool ra, bool rc);
  // A change of the section or of a dimension (formula two: the layer tables).
  virtual void dimensionsChanged() {}
  // The section's perimeter (m) as the inputs stand, read as the calculation reads them.
  double sectionPerimeter() const;
  // Formula two's rdb_frkChange also empties Rc and what follows.
  virtual void rockModeChanged() {}

  // The inputs as the compute button reads them.
  PileInput readInputs() const;
  // Validates and computes the pile of the inputs; writes the ordered sides of
  // a rectangle back; a failure reports and aborts. The result is not shown.
  PileResult checkedPile();
  // Shows the coefficient, Ra and Rc (and the rock class) of a calculation.
  void showPile(const PileResult& r);
  void keepForBook(const PileResult& r);
  const PileBookInputs& lastBookInputs() const { return lastInputs_; }

  void calculate() override;

  // ---- sweep over section › sizes › depth › rock mode › strength › grade (› method) ----
  std::vector<SweepAxis> readPileSweepAxes();
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  // The pile of a combination as the calculation reads it back from the inputs.
  PileInput sweptPile(const std::uint32_t* idx) const;
  bool evaluatePile(const std::uint32_t* idx, double* results, PileResult* pile);
  void writeCombination(const std::uint32_t* idx) override;
  void rowTakenOver() override;
  std::optional<SweepTree> combinationTree() const override;

 public:
  // Result columns 0 to 11 of both windows' grids.
  static QList<ResultColumn> PileResultColumns();
  static QList<SortColumn> PileSortColumns();
  static QList<OptionRow> PileOptionRows();
  // The inputs those rows give their values.
  static QList<std::pair<QString, QList<int>>> PileInputRows();
  // Texts of a grid row (columns of the sweep's pile).
  static int kindOf(const ResultRowView& v) { return int(v.value(kKind)); }
  static QString sizeText(const ResultRowView& v, bool first);
  static double sizeValue(const ResultRowView& v, bool first);
  static QString depthText(const ResultRowView& v);
  static QString methodCell(const ResultRowView& v);

 protected:
  // Formula two adds its layers and limits; the default shows the pile.
  virtual void finishPile(PileResult& r) { showPile(r); }
  // Formula two with its soil side resistance on (as 计算 or the sweep reads
  // the switch): Ra is told after the layers are added.
  virtual bool sideResistanceFollows(bool sweep) const {
    (void)sweep;
    return false;
  }
  [[noreturn]] void failInput(const Failure& f, Section s);

  QComboBox* cbb_jmlx;
  QComboBox* cbe_dd;
  QComboBox* cbe_tyzd;
  QComboBox* cbe_hr;
  QComboBox* cbb_hnt;
  QComboBox* cbb_czgy;
  QRadioButton* rdb_frk;
  QRadioButton* rdb_fuk;
  QLineEdit* edt_frk;
  QLineEdit* edt_fuk;
  QCheckBox* ckb_ystj;
  QLabel* lb_frk_ystj;
  QLabel* lb_kesair;
  QLabel* lb_tiaowen;
  QLineEdit* edt_kesair;
  QLineEdit* edt_ra;
  QLineEdit* edt_rc;

 private:
  enum class MethodList { CircleFrk, Fuk, HandDug };
  void setMethodList(MethodList list);
  void setRockStates(bool frk, bool circle);

  PileResult last_;
  korvane::SectionPanel section_;
  bool depthMultiple_ = true;
  bool sweepSlope_ = false;  // the slope box as the sweep found it
  PileBookInputs lastInputs_;
};

// Texts of the section kinds and rock modes.
QString ZetaLabel();
QString BetaLabel();

}  // namespace korvane::cq2014
