#pragma once

// What the calculator windows of this code share beyond the machinery: their
// titles and file names, the five pile sweep rows, and the five pile inputs of
// the main layer (d, hr, frk, grade, method) with their reading and checks.

#include <cstdint>

#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"
#include "calc/jgj94_2008/formula_one.h"
#include "calc/jgj94_2008/sweep_rows.h"

class QComboBox;
class QLineEdit;

namespace korvane::jgj94 {

// Caption, stored titles, the four file names and the five pile sweep rows
// (options rows 0 to 4); a window appends its own rows and columns.
CalculatorDeclaration PileDeclaration();

// Result-grid columns of the swept pile (axes 0 to 4), hidden unless said.
ResultColumn PileNumberColumn(int width);
ResultColumn PileDiameterColumn(int width);  // shown, sortable by d
ResultColumn PileInputColumn(const QString& header, int axis, int width);
ResultColumn PileGradeColumn(int width);
ResultColumn PileMethodColumn(int width);
ResultColumn PilePsiCColumn(int width);
ResultColumn NoteColumn(int width);
// Sorting by d, Ra and Rc in columns 1, 2 and 3, with their messages.
QList<SortColumn> PileSortColumns();

struct PileFields {
  QComboBox* d = nullptr;
  QComboBox* hr = nullptr;
  QLineEdit* frk = nullptr;
  QComboBox* grade = nullptr;
  QComboBox* method = nullptr;
};

class PileCalculatorWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (JGJ94-2008)");
  // Change handlers of the five pile inputs, connected by setPileFields.
  virtual void cbe_ddChange() = 0;
  virtual void cbe_hrChange() = 0;
  virtual void edt_frkChange() = 0;
  virtual void cbe_hntChange() = 0;
  virtual void cbb_czgyChange() = 0;

 protected:
  using CalculatorWindow::CalculatorWindow;

  void setPileFields(const PileFields& fields);
  // The inputs as the compute handler reads them: d and frk leniently, hr as a
  // multiple of d or in mm.
  FormulaOneInput readPileInputs() const;
  // Colours the fields checked before the failing one black and fails on it.
  [[noreturn]] void failPileInput(const Failure& failure);
  // After a calculation that passed the checks: d and hr black.
  void pileInputsPassed();
  // Writes sweep axes 0 to 4 (d, hr, frk, grade, method) into the inputs.
  void writePileCombination(const std::uint32_t* indices);
  // Reads the five pile sweep rows of the options grid and keeps their depth notation.
  PileSweepRows readPileSweepRows();
  // The pile of a combination as the calculation reads it back from the inputs.
  FormulaOneInput sweptPileInput(const std::uint32_t* indices) const;

  // The diameter (these windows know circles only) and its check.
  SectionPanel section_;

 private:
  PileFields fields_;
  bool depthInD_ = true;  // notation of the sweep's depth row
};

}  // namespace korvane::jgj94
