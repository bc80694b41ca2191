// CalculatorWindow: the result grids of a sweep: their columns, the filter,
// the sort, the take-over of a row and the result files.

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
#include "calc/common/result_model.h"
#include "calc/common/shown_state.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/sweep_memory.h"
#include "calc/common/table_cells.h"
#include "calc/common/table_fields.h"
#include "calc/common/units.h"
#include "calc/common/widest_rows.h"
#include "platform/failures.h"
#include "platform/low_memory.h"
#include "platform/permission.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"
#include "ui_calculator_optimisation_layer.h"

namespace korvane {

namespace {

QString ascendingMark() { return QStringLiteral("▲"); }
QString descendingMark() { return QStringLiteral("▼"); }

}  // namespace

void CalculatorWindow::resetSortStates(ResultGridModel* model) {
  for (int& s : sortStates_) s = 0;
  if (model) model->clearMarks();
}

void CalculatorWindow::setResultColumns(QList<ResultColumn> columns) {
  resultModel_->clear();
  filteredModel_->clear();
  decl_.columns = std::move(columns);
  const std::pair<QTableView*, ResultGridModel*> grids[] = {{optUi_->Grid2_Youhuajieguo, resultModel_},
                                                            {optUi_->Grid3_Youhuasaixuan, filteredModel_}};
  for (const auto& [view, model] : grids) {
    model->columnsChanged();
    const bool filtered = model == filteredModel_;
    for (int c = 0; c < decl_.columns.size(); ++c) {
      const ResultColumn& column = decl_.columns[c];
      view->setColumnWidth(c, filtered && column.filteredWidth > 0 ? column.filteredWidth : column.width);
      view->setColumnHidden(c, !column.visible);
    }
  }
}

std::pair<double, double> CalculatorWindow::keyRange(const ResultColumn& column) const {
  const bool raw = column.rawKey && column.roundKey;
  const auto& key = raw ? column.rawKey : column.key;
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  qint64 loRow = 0, hiRow = 0;
  for (qint64 r = 0; r < store_.rows(); ++r) {
    const double v = key(ResultRowView(&store_, &axes_, r, sweepMode_));
    if (v < lo) lo = v, loRow = r;
    if (v > hi) hi = v, hiRow = r;
  }
  // A cell shows its value rounded, and rounding keeps the order: the
  // extremes' cells are the range as shown.
  return {shownKey(column, ResultRowView(&store_, &axes_, loRow, sweepMode_)),
          shownKey(column, ResultRowView(&store_, &axes_, hiRow, sweepMode_))};
}

double CalculatorWindow::shownKey(const ResultColumn& column, const ResultRowView& v) {
  // A value shown in exponent form or to fewer digits than it holds is
  // judged as the cell shows it, so that a bound copied from a cell keeps it.
  if (column.rawKey && column.rawText) {
    if (const auto shown = ShownNumber(column.rawText(column.rawKey(v), v.mode()))) return *shown;
  } else if (column.text) {
    if (const auto shown = ShownNumber(column.text(v))) return *shown;
  }
  return column.key(v);
}

void CalculatorWindow::cbt_YHsaixuanClick() {
  struct Bounds {
    double lo, hi;
  };
  QList<Bounds> bounds;
  for (const FilterRow& f : decl_.filters) {
    double a = 0, b = 0;
    try {
      a = ReadLocaleNumberOrThrow(optionCell(f.optionRow, 1));
      b = ReadLocaleNumberOrThrow(optionCell(f.optionRow, 2));
    } catch (const UserFacingError& e) {
      // Named by its row, as the options rows are.
      throw UserFacingError(optionRowMessage(f.optionRow, e.message()));
    }
    Bounds bd{a > 0 ? a : 0.0, b > 0 ? b : 1e15};
    if (decl_.zeroFilterBoundOpen) {
      constexpr double open = std::numeric_limits<double>::infinity();
      bd = {a != 0 ? a : -open, b != 0 ? b : open};
    }
    if (!(bd.lo <= bd.hi)) bd.hi = bd.lo;
    bounds << bd;
  }
  if (criteria_) {
    // Rows whose flag is off bound nothing, not even the sign.
    const QList<std::optional<FilterCriteriaGrid::Bounds>> criteria = criteria_->bounds();
    bounds.clear();
    for (const auto& b : criteria) bounds << (b ? Bounds{b->lo, b->hi} : Bounds{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()});
  }
  // A cell is judged by the number it shows. Where that follows from one
  // value of the row, each bound becomes once the threshold it means on the
  // value; elsewhere every cell is read.
  struct Test {
    const ResultColumn* column;
    bool byValue;
    double lo, hi;
  };
  std::vector<Test> tests;
  for (qsizetype f = 0; f < bounds.size(); ++f) {
    const ResultColumn& c = decl_.columns[criteria_ ? criteria_->column(int(f)) : decl_.filters[f].column];
    if (!c.rawKey || !c.rawText) {
      tests.push_back({&c, false, bounds[f].lo, bounds[f].hi});
      continue;
    }
    const PrecisionMode mode = sweepMode_;
    const auto shown = [&c, mode](double x) { return ShownNumber(c.rawText(x, mode)).value_or(x); };
    tests.push_back({&c, true, ValueShowingAtLeast(shown, bounds[f].lo), ValueShowingAtMost(shown, bounds[f].hi)});
  }
  const auto& rows = resultModel_->rows();
  const QString refusal = FilterMemoryMessage(qint64(rows.size()));
  OrRefusedForMemory(
      [&] {
        std::vector<std::uint32_t> kept;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const ResultRowView v(&store_, &axes_, rows[i], sweepMode_);
          bool pass = true;
          for (std::size_t f = 0; f < tests.size() && pass; ++f) {
            const Test& t = tests[f];
            const double x = t.byValue ? t.column->rawKey(v) : shownKey(*t.column, v);
            pass = t.lo <= x && x <= t.hi;
          }
          if (pass) kept.push_back(rows[i]);
        }
        filteredModel_->setRows(std::move(kept), sweepMode_);  // changes nothing where it throws
      },
      [&] { refuseForMemory(refusal); });
  optUi_->Grid3_Youhuasaixuan->show();
  optUi_->Grid2_Youhuajieguo->hide();
  setTextColour(optUi_->lb_YHxingxi, colours::kBlack);
  if (filteredModel_->rowCount() == 0) {
    optUi_->lb_YHxingxi->setText(QStringLiteral("无满足条件桩，调整区间再筛选"));
    optUi_->cbt_YHsaixuan->setEnabled(false);
    optUi_->cbt_YHsave->setEnabled(false);
  } else {
    optUi_->lb_YHxingxi->setText(QStringLiteral("筛选完成，桩数：%1 根").arg(filteredModel_->rowCount()));
    optimisationMode_ = 1;
    optUi_->cbt_YHsaixuan->setEnabled(false);
    optUi_->cbt_YHsave->setEnabled(true);
  }
  if (!decl_.sortMarksOutliveSweeps) resetSortStates(filteredModel_);
}

void CalculatorWindow::gridHeaderClick(ResultGridModel* model, int column) {
  setTextColour(optUi_->lb_YHxingxi, colours::kBlack);
  if (model->rowCount() < 2) {
    optUi_->lb_YHxingxi->setText(QStringLiteral("无需排序"));
    return;
  }
  int s = -1;
  for (int i = 0; i < decl_.sortColumns.size(); ++i) {
    if (decl_.sortColumns[i].column == column) s = i;
  }
  if (s < 0 && decl_.sortStateInHeaderMark) {
    if (decl_.sortRefusedColumns.contains(column)) optUi_->lb_YHxingxi->setText(decl_.sortRefusedMessage);
    return;
  }
  if (s < 0) {
    if (decl_.silentSortFrom >= 0 && column >= decl_.silentSortFrom) return;
    optUi_->lb_YHxingxi->setText(decl_.sortOnlyMessage);
    return;
  }
  // Refused for memory, the rows keep their order and the marks their state.
  const QString refusal = SortMemoryMessage(model->rowCount());
  const auto sorted = [&](bool ascending) {
    OrRefusedForMemory([&] { ascending ? model->sortAscending(column) : model->reverse(); },
                       [&] { refuseForMemory(refusal); });
  };
  if (decl_.sortStateInHeaderMark) {
    // The grid's own header says how it is sorted; the other grid keeps its order.
    const SortColumn& sc = decl_.sortColumns[s];
    const bool ascendingNow = model->mark(column) == ascendingMark();
    sorted(model->mark(column).isEmpty());
    model->clearMarks();
    model->setMark(column, ascendingNow ? descendingMark() : ascendingMark());
    optUi_->lb_YHxingxi->setText(ascendingNow ? sc.descending : sc.ascending);
    optUi_->cbt_YHsave->setEnabled(true);
    QTableView* view = model == resultModel_ ? optUi_->Grid2_Youhuajieguo : optUi_->Grid3_Youhuasaixuan;
    view->setCurrentIndex(model->index(0, column));
    return;
  }
  const SortColumn& sc = decl_.sortColumns[s];
  sorted(sortStates_[s] == 0);
  const int state = sortStates_[s] == 1 ? 2 : 1;
  resetSortStates(nullptr);
  sortStates_[s] = state;
  for (const SortColumn& other : decl_.sortColumns) model->setMark(other.column, QString());
  model->setMark(column, state == 1 ? ascendingMark() : descendingMark());
  optUi_->lb_YHxingxi->setText(state == 1 ? sc.ascending : sc.descending);
  optUi_->cbt_YHsave->setEnabled(true);
  QTableView* view = model == resultModel_ ? optUi_->Grid2_Youhuajieguo : optUi_->Grid3_Youhuasaixuan;
  view->setCurrentIndex(model->index(0, column));
}

void CalculatorWindow::gridCellDblClick(ResultGridModel* model, int row) {
  if (row < 0 || row >= model->rowCount()) return;
  writePile(model->view(row).indices());
  // The taken-over pile has not been computed: nothing of another pile beside
  // it, on the main layer nor on a screen that a run fills.
  emptyLayerOutputs();
  emptyScreenOutputs();
  cbt_YHfanhuiClick();
  rowTakenOver();
}

void CalculatorWindow::cbt_zhangkaiClick() {
  QPushButton* b = optUi_->cbt_zhangkai;
  const std::optional<bool> expand = ToggleExpandButton(b);
  if (!expand) return;
  const bool show = *expand;
  optUi_->Grid1_Youhuaxuanxiang->setColumnHidden(4, !show);
  if (criteria_ && decl_.expandTogglesFilterNotes) criteria_->setColumnHidden(criteria_->columnCount() - 1, !show);
  for (QTableView* v : {optUi_->Grid2_Youhuajieguo, optUi_->Grid3_Youhuasaixuan}) {
    const bool filtered = v == optUi_->Grid3_Youhuasaixuan && !decl_.filteredDetailColumns.isEmpty();
    for (int c : filtered ? decl_.filteredDetailColumns : decl_.detailColumns) v->setColumnHidden(c, !show);
  }
}

QString CalculatorWindow::resultFileLine(const ResultRowView& row, qint64 position, qint64 count) {
  QString line;
  appendResultFileLine(line, row, position, count);
  return line;
}

void CalculatorWindow::appendResultFileLine(QString& out, const ResultRowView& row, qint64 position, qint64 count) {
  out += resultFileLine(row, position, count);
}

void CalculatorWindow::cbt_YHsaveClick() {
  platform::WithStoragePermission([this] { saveGrid(); });
}

void CalculatorWindow::saveGrid() {
  ResultGridModel* model = nullptr;
  QString file;
  QString word;
  if (optUi_->Grid2_Youhuajieguo->isVisibleTo(optLayer_) && resultModel_->rowCount() > 0) {
    model = resultModel_;
    file = decl_.resultGridFile;
    word = QStringLiteral("原始结果");
  } else if (optUi_->Grid3_Youhuasaixuan->isVisibleTo(optLayer_) && filteredModel_->rowCount() > 0) {
    model = filteredModel_;
    file = decl_.filteredGridFile;
    word = QStringLiteral("筛选结果");
  } else {
    return;
  }
  const QString written = platform::SaveWithOverwritePrompt(platform::DocumentsPath(file), [&](const QString& path) {
    platform::WritingFile(path, [&] {
      const ResultFileFrame frame = resultFileFrame(word, ReportTime(QDateTime::currentDateTime(), true));
      const DecimalPointScope point;  // the locale asked once, not for every number
      const int count = model->rowCount();
      // Each column as wide as its widest text: sized from the rows likely to
      // hold them, and written again should a line show a wider one.
      layout::TableFields table;
      const layout::ActiveTable active(&table);
      table.setMeasuring(true);
      QString line;
      for (int r : RowsOfWidestTexts(store_, axes_, model->rows())) {
        line.resize(0);
        table.startLine();
        appendResultFileLine(line, model->view(r), r, count);
        table.endMeasuredLine(line);
      }
      table.setMeasuring(false);
      table.takeGrown();
      for (;;) {
        platform::TableFileWriter out(path);
        for (const QString& l : frame.header) out.line(table.widenLine(l, true));
        // The rows go into one reused text, handed to the writer a block at a
        // time: small, so that a save finds its room at the edge of memory.
        constexpr qsizetype kBlock = 8 << 10;
        QString block;
        block.reserve(kBlock + 4096);
        for (int r = 0; r < count; ++r) {
          table.startLine();
          appendResultFileLine(block, model->view(r), r, count);
          block += QLatin1String("\r\n");
          if (block.size() >= kBlock) {
            out.text(block);
            block.resize(0);  // keeps its capacity
          }
        }
        if (table.takeGrown()) continue;
        out.text(block);
        for (const QString& l : frame.footer) out.line(table.widenLine(l, false));
        out.commit();
        break;
      }
    });
  });
  if (!written.isEmpty()) optUi_->cbt_YHsave->setEnabled(false);
}

}  // namespace korvane
