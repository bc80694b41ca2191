// CalculatorWindow: the options grid's rows as a sweep reads them, and the
// refusals that name a row.

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "calc/common/calculator_window.h"
#include "calc/common/cell_edits.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/expand_button.h"
#include "calc/common/layer_grid_cells.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/result_model.h"
#include "calc/common/shown_state.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/sweep_memory.h"
#include "calc/common/table_cells.h"
#include "calc/common/units.h"
#include "platform/failures.h"
#include "platform/low_memory.h"
#include "platform/permission.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"
#include "ui_calculator_optimisation_layer.h"

namespace korvane {

QString CalculatorWindow::optionRowMessage(int row, const QString& message) const {
  return optionCell(row, 0).trimmed() + QStringLiteral("：") + message;
}

QString CalculatorWindow::optionCellMessage(int row, int column, const QString& message) const {
  return optionCell(row, 0).trimmed() + QLatin1Char(' ') + optionCell(row, column).trimmed() + QStringLiteral("：") + message;
}

void CalculatorWindow::failSweepRow(const QString& message) {
  statusRefusal(message);
  throw SilentAbort();
}

void CalculatorWindow::statusRefusal(const QString& text) {
  setTextColour(optUi_->lb_YHxingxi, colours::kRed);
  optUi_->lb_YHxingxi->setText(text);
}

void CalculatorWindow::checkCombinationCount(const std::vector<qint64>& counts) {
  std::vector<double> c(counts.begin(), counts.end());
  CheckCombinationLimit(c);
}

QString CalculatorWindow::optionCell(int row, int column) const {
  optionRowRead_ = row;
  return CellText(optUi_->Grid1_Youhuaxuanxiang, row, column);
}

std::vector<int> CalculatorWindow::codeRow(int row, int lo, int hi) const {
  return CodeValues(optionCell(row, 1), optionCell(row, 2), optionCell(row, 3), lo, hi);
}

SweptValues CalculatorWindow::sizeRow(int row, const QString& negative, const QString& zero) {
  return rangeRow(row, negative, zero).values();
}

void CalculatorWindow::checkRangeSigns(double a, double b, const QString& negative, const QString& zero) {
  // -0 is a zero: it reads as no size either. A row without a message has no sign check.
  if (!negative.isEmpty() && (a < 0 || b < 0)) failSweepRow(negative);
  // Refused once the sweep's size is known to be one it may hold.
  if (!zero.isEmpty() && SweepRange{a, b, 0}.holdsZero() && zeroRow_.isEmpty()) zeroRow_ = zero;
}

SweepRange CalculatorWindow::rangeRow(int row, const QString& negative, const QString& zero) {
  const double a = ReadLocaleNumberOrThrow(optionCell(row, 1));
  const double b = ReadLocaleNumberOrThrow(optionCell(row, 2));
  const double s = ReadLocaleNumberOrThrow(optionCell(row, 3));
  checkRangeSigns(a, b, negative, zero);
  return TypedSweepRange(a, b, s, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3));
}

SectionRows CalculatorWindow::sectionRows() {
  SectionRows r;
  r.kinds = codeRow(0, 1, 4);
  // Only a negative size is the row's to refuse: a zero one is refused by the
  // calculation at the first pile that uses it, named with its value.
  r.d = rangeRow(1, QStringLiteral("桩径不能为负值"));
  r.c = rangeRow(2, QStringLiteral("椭圆直段不能为负值"));
  r.a = rangeRow(3, QStringLiteral("矩形长边不能为负值"));
  r.b = rangeRow(4, QStringLiteral("矩形短边不能为负值"));
  r.s = rangeRow(5, QStringLiteral("方形边长不能为负值"));
  return r;
}

SweptValues CalculatorWindow::depthRow(int row, const QString& negative, const QString& zero) {
  return depthRange(row, negative, zero).values();
}

SweepRange CalculatorWindow::depthRange(int row, const QString& negative, const QString& zero, bool named) {
  const bool multiple = optionCell(row, 1).contains(QLatin1Char('d'));
  auto cell = [&](int column) { return ReadDepthCell(optionCell(row, column), multiple); };
  const double a = cell(1), b = cell(2), s = cell(3);
  // A message that names no row is given the row and the depth as typed.
  if (named && (a < 0 || b < 0)) failOptionCell(row, a < 0 ? 1 : 2, negative);
  checkRangeSigns(a, b, negative, zero);
  return TypedSweepRange(a, b, s, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3));
}

SweptValues CalculatorWindow::integrityIndexRow(int row) {
  const double a = ReadLocaleNumberOrThrow(optionCell(row, 1));
  const double b = ReadLocaleNumberOrThrow(optionCell(row, 2));
  const double s = ReadLocaleNumberOrThrow(optionCell(row, 3));
  if (a <= 0 || b <= 0) failSweepRow(QStringLiteral("岩体完整性指数不能为负值或0"));
  // On the decimals typed: 1.0000000000000001 is above 1.
  if (TypedAbove(TypedNumber::Written(a, optionCell(row, 1)), 1) || TypedAbove(TypedNumber::Written(b, optionCell(row, 2)), 1)) {
    failSweepRow(QStringLiteral("岩体完整性指数不能大于1"));
  }
  return TypedSweepRange(a, b, s, optionCell(row, 1), optionCell(row, 2), optionCell(row, 3)).values();
}

void CalculatorWindow::setOptionCell(int row, int column, const QString& text) {
  QTableWidget* g = optUi_->Grid1_Youhuaxuanxiang;
  const QSignalBlocker quiet(g);  // written by the program, not an edit
  if (QTableWidgetItem* item = g->item(row, column)) item->setText(text);
}

QStringList CalculatorWindow::optionRowTexts(int row) const {
  QStringList out;
  for (int c = 1; c <= 3; ++c) out << CellText(optUi_->Grid1_Youhuaxuanxiang, row, c);
  return out;
}

void CalculatorWindow::takeRowReferences() {
  rowReferences_.clear();
  for (int r = 0; r < decl_.options.size(); ++r) rowReferences_.insert(r, optionRowTexts(r));
}

std::vector<SweepAxis> CalculatorWindow::readCheckedSweepAxes() {
  optionRowRead_ = -1;
  zeroRow_.clear();
  try {
    return readSweepAxes();
  } catch (const SweepRowError& e) {
    failSweepRow(e.message());
  } catch (const UserFacingError& e) {
    // A cell quoted as typed is named by its row as the grid shows it.
    const int row = optionRowRead_;
    for (int c = 1; row >= 0 && c <= 3; ++c) {
      const QString cell = optionCell(row, c);
      if (e.message().contains(QuotedText(cell))) {
        const QString named = optionRowMessage(row, e.message());
        statusRefusal(named);
        throw UserFacingError(named);
      }
    }
    statusRefusal(e.message());
    throw;
  }
}

}  // namespace korvane
