// CalculatorWindow: the optimisation sweep. Its rows are read, counted and
// tried at their ends before anything is emptied; a pile that stops it is
// shown on the main layer, and a refusal before the first row leaves the
// main layer and the grids as they were.

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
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
#include "calc/common/refused_pile.h"
#include "calc/common/result_model.h"
#include "calc/common/search_moments.h"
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

// The layers as a sweep found them, with what their verdicts rest on.
struct CalculatorWindow::LeftLayers {
  ShownState shown;
  QString overflowCause;
  QHash<QString, QString> switchTexts;
  QVariant refusalShown;
  // The marks an earlier verdict left, to be taken back by the next run as before.
  QPointer<QWidget> refusedField, overflowNamed;
  QString overflowNamedText;
  QString refusedFieldText;  // the text the refused field was marked with

  // Where a sweep refused before its first row puts the main layer back, its
  // status says why: the pile `failed` as the options grid names it
  // (RefusedPileName), every row it reads with its value there, the
  // `blamed` row among them. Empty where no row is named: the reason says it alone.
  static QString pileNamed(const CalculatorWindow& w, const std::vector<std::uint32_t>& failed,
                           const std::vector<int>& blamed);
  // For each axis whether the pile `failed` reads it: a row of several values
  // whose other values give other piles the sweep visits.
  static std::vector<bool> axesRead(const CalculatorWindow& w, const std::vector<std::uint32_t>& failed);
};

namespace {
// stopAt's row for a pile that stops a sweep after it made rows.
constexpr int kAfterRows = -2;
// A search's first and later repaints, in ms (SearchMomentsScope).
qint64 searchFirstShown = 300, searchShownEvery = 100;
}  // namespace

SearchMomentsScope::SearchMomentsScope(int firstMs, int everyMs)
    : first_(std::exchange(searchFirstShown, firstMs)), every_(std::exchange(searchShownEvery, everyMs)) {}

SearchMomentsScope::~SearchMomentsScope() {
  searchFirstShown = first_;
  searchShownEvery = every_;
}

CalculatorWindow::LeftLayers CalculatorWindow::leaveLayers() {
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  return {ShownState::capture(layers), overflowCause_,  switchTexts_,      line_.refusalState(),
          refusedField_,                 overflowNamed_, overflowNamedText_, RefusedText(refusedField_)};
}

void CalculatorWindow::putBackLayers(const LeftLayers& left) {
  left.shown.restoreThroughHandlers();
  // The refused pile's marks went with its colours; those that stood before are back.
  refusedField_ = left.refusedField;
  // A refused pile's run marked its own text on the field: the earlier mark is back.
  if (refusedField_) MarkRefusedAs(refusedField_, left.refusedFieldText);
  overflowNamed_ = left.overflowNamed;
  overflowNamedText_ = left.overflowNamedText;
  overflowCause_ = left.overflowCause;
  switchTexts_ = left.switchTexts;
  line_.setRefusalState(left.refusalShown);
}

void CalculatorWindow::cbt_YHcomputeClick() { sweep(); }

QLabel* CalculatorWindow::statusLine() const { return optUi_->lb_YHxingxi; }

void CalculatorWindow::replaceRows(ResultStore& rows, std::vector<std::uint32_t>& order, PrecisionMode mode) {
  // A new column set (another layer count) cannot show the earlier rows.
  const qsizetype columnsBefore = decl_.columns.size();
  sweepAccepted();
  const bool earlierRowsGone = decl_.columns.size() != columnsBefore;
  order.resize(std::size_t(rows.rows()));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::uint32_t(i);
  std::swap(store_, rows);
  const PrecisionMode earlierMode = std::exchange(sweepMode_, mode);
  try {
    resultModel_->setRows(std::move(order), mode);  // changes nothing where it throws
  } catch (...) {
    std::swap(store_, rows);
    sweepMode_ = earlierMode;
    if (earlierRowsGone) {
      // Rows of the old columns must never be filtered or saved under the new ones.
      store_ = ResultStore();
      optUi_->cbt_YHsaixuan->setEnabled(false);
      optUi_->cbt_YHsave->setEnabled(false);
    }
    throw;
  }
}

void CalculatorWindow::refuseForMemory(const QString& refusal) {
  statusRefusal(refusal);
  throw UserFacingError(refusal);
}

void CalculatorWindow::sayRefusalWhole(const RefusedMark& pile) {
  if (refusalWhole_.isEmpty()) return;
  // The line names the refused pile now: an earlier verdict's red marks go,
  // but where the pile's refusal is that very verdict (the same input refused
  // for the same reason).
  if (!(refusedField_ && refusedField_ == pile.field && line_.text() == pile.reason)) UnmarkRefused(refusedField_);
  Unmark(overflowNamed_, overflowNamedText_);
  // The main layer as the user left it, its message line saying the pile and why.
  showMessage(std::exchange(refusalWhole_, QString()), colours::kRed);
  line_.markRefusal();
}

void CalculatorWindow::sweep() {
  // Out of sight at once: reading and trying the rows may hold the window for seconds.
  optUi_->lb_YHxingxi->clear();
  optUi_->lb_YHxingxi->repaint();
  refusalWhole_.clear();
  // A sweep that makes no row changes nothing on the main layer and the
  // screens: an earlier refusal's message and marks included.
  const LeftLayers left = leaveLayers();
  // Once rows are made the main layer shows no verdict of an earlier run
  // beside the stop's, which marks its own pile. Only what the refusal left
  // goes: a text typed since keeps its own check's mark.
  UnmarkRefused(refusedField_);
  Unmark(overflowNamed_, overflowNamedText_);
  if (line_.holdsRefusal()) clearMessage();
  optimisationMode_ = 1;
  const bool filterWasEnabled = optUi_->cbt_YHsaixuan->isEnabled();
  const bool saveWasEnabled = optUi_->cbt_YHsave->isEnabled();

  // Every row is read, checked and counted, and the memory of every row
  // taken, before anything is computed; the rows are computed beside the
  // earlier ones, which the grids show until the new rows replace them. A
  // sweep refused for any reason before that changes nothing, the window's
  // row state and the earlier rows, their order, filter and buttons included.
  // Each call exchanges the window's row state with the one the shown rows were made with.
  std::vector<std::function<void()>> putBack;
  for (const auto& state : rowStates_) putBack.push_back(state());
  std::vector<SweepAxis> shownAxes;  // the rows the grids show
  bool read = false;
  qint64 planned = 0;
  int results = 0;
  ResultStore held;                   // the new rows, in place of store_ once computed
  std::vector<std::uint32_t> order;  // their order as the grid shows them
  // Every refusal before the first row: nothing changed, and the status says why.
  const auto restore = [&] {
    if (read) axes_ = std::move(shownAxes);
    for (const auto& p : putBack) p();
    putBackLayers(left);
  };
  // While a search lets the window repaint, the grids read their rows with
  // the axes and the row state they were made with, never the new sweep's.
  const auto repaintShown = [&] {
    const auto exchange = [&] {
      std::swap(axes_, shownAxes);
      for (const auto& p : putBack) p();
    };
    exchange();
    const auto back = qScopeGuard(exchange);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const CombinationCountWatch counted;  // the size, where the rows are refused while being read
  std::vector<std::uint32_t> failed;
  bool outOfMemory = false;
  try {
    OrRefusedForMemory(
        [&] {
          shownAxes = std::exchange(axes_, readCheckedSweepAxes());
          read = true;
          // The planned count, not the product of every axis: a tree sweep visits fewer.
          planned = plannedCombinations();
          if (!(planned >= 0 && planned <= kMaxSweepCombinations)) {
            failSweepRow(TooManyCombinationsMessage(planned < 0 ? std::numeric_limits<double>::infinity() : double(planned)));
          }
          if (!zeroRow_.isEmpty()) failSweepRow(zeroRow_);
          results = resultCount();
          held.reset(int(axes_.size()), results, planned);
          held.reserve(planned);
          order.reserve(std::size_t(planned));
          // Qt cannot survive a failed allocation while the grid takes the rows in;
          // probed with the earlier rows still held, as they are when it does.
          platform::EnsureRoom(ShownRowsCost(planned));
          // A row's end that cannot be computed ends the sweep now, the grids kept.
          if (std::vector<std::uint32_t> ends = tryRowEnds(); !ends.empty()) {
            refuseBeforeRows(FirstFailingPile(ends, results, [&](const auto& visit) { walkShowingProgress(planned, visit, repaintShown); },
                                              [this](const std::uint32_t* idx, double* out) { return evaluate(idx, out); }));
          }

          std::vector<double> out(std::size_t(std::max(results, 1)), 0.0);
          forEachCombination([&](const std::uint32_t* idx) {
            // A result beyond a double ends the run like any refused combination.
            if (!evaluate(idx, out.data()) ||
                !std::all_of(out.begin(), out.begin() + results, [](double v) { return std::isfinite(v); })) {
              failed.assign(idx, idx + axes_.size());
              return false;
            }
            held.append(idx, out.data());
            return true;
          });
          // The grid shows what was computed, also when a combination ended the sweep.
          replaceRows(held, order, precisionMode());
        },
        [&] { outOfMemory = true; });
  } catch (const UserFacingError& e) {
    const RefusedMark pile{refusedField_, line_.text()};
    restore();
    sayRefusalWhole(pile);
    // A box's refusal is said on the status line too, where nothing was said.
    if (optUi_->lb_YHxingxi->text().isEmpty()) statusRefusal(e.message());
    throw;
  } catch (...) {
    const RefusedMark pile{refusedField_, line_.text()};
    restore();
    sayRefusalWhole(pile);
    throw;
  }
  if (outOfMemory) {
    restore();
    refuseForMemory(SweepMemoryMessage(planned > 0 ? planned : counted.largest()));
  }
  // Shown: the earlier rows go, with their filter and sort.
  held = ResultStore();
  filteredModel_->clear();
  if (decl_.sortMarksOutliveSweeps) {
    resetSortStates(nullptr);
  } else {
    resetSortStates(resultModel_);
    filteredModel_->clearMarks();
  }
  optUi_->Grid2_Youhuajieguo->show();
  optUi_->Grid3_Youhuasaixuan->hide();
  takeRowReferences();

  line_.open();
  optUi_->pb_YH_jingdu->hide();
  optUi_->pb_YH_jingdu->setRange(0, 100);
  optUi_->pb_YH_jingdu->setValue(0);

  // A refusal on the main layer ends the run: the status says so, never 计算完成.
  auto aborted = [this] {
    statusRefusal(kRunAbortedNotice);
  };
  if (!failed.empty()) {
    optUi_->cbt_YHsaixuan->setEnabled(filterWasEnabled && store_.rows() > 0);
    optUi_->cbt_YHsave->setEnabled(saveWasEnabled && store_.rows() > 0);
    stopAt(failed, kAfterRows);
  }

  // The main layer is left with the last combination and its results.
  if (store_.rows() > 0) {
    writePile(store_.indices(store_.rows() - 1));
    try {
      runCalculation();
    } catch (...) {
      aborted();
      throw;
    }
    // What the main layer computed last: a later refusal is judged against it.
    goodRun_ = true;
    takeReferences();
  }
  optUi_->lb_YHxingxi->setText(QStringLiteral("计算完成 100 %"));
  optUi_->pb_YH_jingdu->setValue(0);

  setTextColour(optUi_->lb_YHxingxi, colours::kBlack);
  if (store_.rows() < 1) {
    optUi_->lb_YHxingxi->setText(QStringLiteral("调整优化项重新计算"));
    optUi_->cbt_YHcompute->setEnabled(false);
    optUi_->cbt_YHsaixuan->setEnabled(false);
    optUi_->cbt_YHsave->setEnabled(false);
  } else {
    for (const FilterRow& f : decl_.filters) {
      const auto [lo, hi] = keyRange(decl_.columns[f.column]);
      setOptionCell(f.optionRow, 1, ShortestNumberText(lo));
      setOptionCell(f.optionRow, 2, ShortestNumberText(hi));
    }
    if (criteria_) {
      for (int f = 0; f < decl_.filterCriteria.size(); ++f) {
        const auto [lo, hi] = keyRange(decl_.columns[criteria_->column(f)]);
        criteria_->preset(f, lo, hi);
      }
      criteria_->show();
      // The options grid now ends above it, the layer's 4 px apart.
      QTableWidget* options = optUi_->Grid1_Youhuaxuanxiang;
      options->resize(options->width(), criteria_->y() - 4 - options->y());
    }
    optUi_->lb_YHxingxi->setText(QStringLiteral("计算完成，桩数：%1 根").arg(store_.rows()));
    optUi_->cbt_YHcompute->setEnabled(false);
    optUi_->cbt_YHsaixuan->setEnabled(true);
    optUi_->cbt_YHsave->setEnabled(true);
  }
  if (decl_.sortMarksOutliveSweeps) {
    resetSortStates(nullptr);
  } else {
    resetSortStates(resultModel_);
    filteredModel_->clearMarks();
  }
}

void CalculatorWindow::walkShowingProgress(qint64 planned, const std::function<bool(const std::uint32_t*)>& visit,
                                           const std::function<void()>& repaint) {
  // A walk longer than a moment says how far it is, as the window repaints.
  // On the status line: the progress bar stays hidden, where no place in
  // the window is free for it.
  QLabel* status = optUi_->lb_YHxingxi;
  bool said = false;
  const auto quiet = qScopeGuard([&] {
    if (said) status->clear();
  });
  QElapsedTimer clock;
  clock.start();
  qint64 walked = 0, shownAt = 0;
  forEachCombination([&](const std::uint32_t* idx) {
    if ((++walked & 4095) == 0 && clock.elapsed() >= shownAt + searchShownEvery && clock.elapsed() >= searchFirstShown) {
      if (!said) setTextColour(status, colours::kBlack);
      said = true;
      status->setText(QStringLiteral("正在查找中止位置 %1 %").arg(std::min<qint64>(100, walked * 100 / std::max<qint64>(planned, 1))));
      repaint();
      shownAt = clock.elapsed();
    }
    return visit(idx);
  });
}

void CalculatorWindow::stopAt(const std::vector<std::uint32_t>& failed, int row) {
  // Before the first row the main layer is put back, so the status itself
  // says why: the row with the reason, else the pile with it. After rows,
  // the abort notice sends the user to the main layer, which shows the pile.
  const bool beforeRows = row != kAfterRows;
  if (!beforeRows) row = -1;
  // Named while the main layer still holds what the user left there.
  QString pile = beforeRows ? LeftLayers::pileNamed(*this, failed, {row}) : QString();
  // The failed pile's reason is sought as 计算 seeks it, against the last
  // good run; a named row's texts of then give, for this judgement alone, the
  // pile the main layer compares with, so that it names the row's own input.
  const QHash<QString, QString> lastGood = references_;
  const auto lastGoodRun = qScopeGuard([this, lastGood] { references_ = lastGood; });
  QHash<QString, QString> asLeft;
  for (const ProbeInput& in : probeInputs(true)) asLeft.insert(in.key, in.text());
  if (row >= 0) referRowThen(row, failed);
  // A pile no input can hold is refused by its own reason, never from a text of it.
  if (const QString unwritable = unwritableReason(failed.data()); !unwritable.isEmpty()) {
    refusedField_.clear();
    overflowCause_.clear();
    if (!beforeRows) {
      showMessage(unwritable, colours::kRed);
      line_.markRefusal();
    }
    failSweepRow(!beforeRows      ? kRunAbortedNotice
                 : pile.isEmpty() ? unwritable
                                  : pile + QStringLiteral("：") + unwritable);
  }
  stopping_ = failed;
  writePile(failed.data());
  stopping_.clear();
  // An input both piles leave as it stood (a layer cell no row writes),
  // typed since the last good run, is judged by its text of then, as 计算
  // judges it.
  QSet<QString> typedSince;
  for (const ProbeInput& in : row >= 0 ? probeInputs(true) : QList<ProbeInput>{}) {
    const QString left = asLeft.value(in.key);
    const auto then = lastGood.constFind(in.key);
    if (in.text() != left || references_.value(in.key) != left || then == lastGood.constEnd() || *then == left) continue;
    references_.insert(in.key, *then);
    typedSince.insert(in.key);
  }
  refusedField_.clear();
  overflowCause_.clear();
  auto stopped = [&](QString reason) {
    if (!beforeRows) return statusRefusal(kRunAbortedNotice);
    if (reason.isEmpty()) reason = kNonFiniteMessage;
    // An input typed since that the piles leave alone is the cause by
    // itself: the row is no part of it.
    const bool input = typedSince.contains(overflowCause_);
    // The row of the input the refusal turned red is the one at fault, named among the pile's rows too.
    const int red = redRow(failed);
    if (red >= 0 && red != row) pile = LeftLayers::pileNamed(*this, failed, {row, red});
    refusalWhole_ = input              ? reason
                    : !pile.isEmpty()  ? pile + QStringLiteral("：") + reason
                    : row >= 0         ? optionRowMessage(row, reason)
                                       : reason;
    // For a status line that cannot hold the pile: the row at fault, then
    // the row the sweep changed, each alone with the pile's value.
    QStringList rowsAt;
    for (const int r : {red, row == red ? -1 : row}) {
      if (input || r < 0 || failed.size() != axes_.size()) continue;
      rowsAt << RefusedPileName(axes_, failed, std::vector<bool>(failed.size(), false), {r},
                                [this](int at, int col) { return optionCell(at, col); });
    }
    statusRefusal(RefusalInSight(optUi_->lb_YHxingxi, refusalWhole_, refusedPlace_, refusedOf_, rowsAt, reason));
  };
  // The main layer shows the combination that failed, with its message.
  try {
    runCalculation();
    // The main layer computed it after all.
    failField(nullptr, beforeRows ? kNonFiniteMessage : kRunAbortedNotice);
  } catch (const UserFacingError& e) {
    stopped(e.message());
    throw;
  } catch (...) {
    stopped(line_.text());
    throw;
  }
}

QString CalculatorWindow::LeftLayers::pileNamed(const CalculatorWindow& w, const std::vector<std::uint32_t>& failed,
                                               const std::vector<int>& blamed) {
  if (failed.size() != w.axes_.size()) return {};
  // Read off the rows as typed where they were narrowed to the pile.
  const std::vector<bool> read = w.pileRead_.size() == failed.size() ? w.pileRead_ : axesRead(w, failed);
  return RefusedPileName(w.axes_, failed, read, blamed, [&w](int r, int col) { return w.optionCell(r, col); },
                         [&w, &failed](std::size_t axis) { return w.pileItemText(int(axis), failed.data()); });
}

std::vector<bool> CalculatorWindow::LeftLayers::axesRead(const CalculatorWindow& w,
                                                        const std::vector<std::uint32_t>& failed) {
  const std::vector<SweepAxis>& axes = w.axes_;
  const std::size_t n = axes.size();
  std::vector<bool> read(n, false);
  if (failed.size() != n) return read;
  const std::optional<SweepTree> tree = w.combinationTree();
  // A size another kind alone uses is held by the sweep: the tree settles it back.
  std::vector<std::uint32_t> c;
  for (std::size_t a = 0; a < n; ++a) {
    const std::uint32_t size = std::uint32_t(axes[a].size());
    for (std::uint32_t v : {std::uint32_t(0), size - 1}) {
      if (size < 2 || read[a] || v == failed[a]) continue;
      c = failed;
      c[a] = v;
      read[a] = (!tree || tree->settle(c.data())) && c[a] != failed[a];
    }
  }
  return read;
}

void CalculatorWindow::refuseBeforeRows(PlacedPile placed) {
  // The pile's place among the piles the sweep plans, counted before a long row is narrowed.
  refusedOf_ = plannedCombinations();
  refusedPlace_ = placed.place;
  std::vector<std::uint32_t> failed = std::move(placed.pile);
  pileRead_ = LeftLayers::axesRead(*this, failed);
  const auto forgotten = qScopeGuard([this] { pileRead_.clear(); });
  // Naming the pile tries rows of then in place of the rows now, each read
  // again: a long row is first narrowed to the pile's own value, so that no
  // row is built twice. The cells as typed come back however the refusal ends.
  constexpr int kLongRow = 64;
  QHash<int, QStringList> typed;
  std::vector<std::pair<int, QString>> narrowed;
  for (std::size_t a = 0; a < axes_.size() && a < failed.size(); ++a) {
    const SweepAxis& axis = axes_[a];
    if (axis.row < 0 || axis.size() <= kLongRow || axis.codes.value_or(false) || !axis.rowTexts.isEmpty()) continue;
    const bool shared = std::any_of(axes_.begin(), axes_.end(), [&](const SweepAxis& x) { return &x != &axis && x.row == axis.row; });
    if (shared || typed.contains(axis.row)) continue;
    typed.insert(axis.row, optionRowTexts(axis.row));
    const int written = RowDecimals(axis.row, [this](int r, int c) { return optionCell(r, c); });
    narrowed.emplace_back(axis.row, axis.rowText(int(failed[a]), written));
  }
  const auto typedBack = qScopeGuard([this, &typed] {
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
      for (int c = 1; c <= 3; ++c) setOptionCell(it.key(), c, it.value().value(c - 1));
    }
    typedRows_.clear();
  });
  if (!narrowed.empty()) {
    for (const auto& [row, value] : narrowed) {
      setOptionCell(row, 1, value);
      setOptionCell(row, 2, value);
    }
    const QString zeroRow = zeroRow_;
    const int rowRead = optionRowRead_;
    QLabel* status = optUi_->lb_YHxingxi;
    const QString said = status->text();
    std::vector<SweepAxis> narrow;
    try {
      narrow = readSweepAxes();
    } catch (...) {
      narrow.clear();
    }
    // The pile among the narrowed rows: each value where its text is.
    std::vector<std::uint32_t> pile = failed;
    bool found = narrow.size() == axes_.size();
    for (std::size_t a = 0; a < pile.size() && found; ++a) {
      const SweepAxis& full = axes_[a];
      const SweepAxis& n = narrow[a];
      if (n.size() == full.size()) continue;
      found = false;
      for (int i = 0; i < n.size() && !found; ++i) {
        found = n.values[std::size_t(i)] == full.values[failed[a]] && n.inputTexts.value(i) == full.inputTexts.value(int(failed[a]));
        if (found) pile[a] = std::uint32_t(i);
      }
    }
    if (found) {
      axes_ = std::move(narrow);
      failed = std::move(pile);
      typedRows_ = typed;
    } else {
      // The window's sweep state back to the rows as typed.
      for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        for (int c = 1; c <= 3; ++c) setOptionCell(it.key(), c, it.value().value(c - 1));
      }
      typed.clear();
      try {
        (void)readSweepAxes();
      } catch (...) {
      }
    }
    zeroRow_ = zeroRow;
    optionRowRead_ = rowRead;
    status->setText(said);
  }
  stopAt(failed, blamedRow(failed));
}

bool CalculatorWindow::rowThenMends(int row, const std::vector<std::uint32_t>& failed,
                                    const std::function<void(const std::uint32_t*)>& mended) {
  const QStringList typed = optionRowTexts(row);
  const QStringList then = rowReferences_.value(row);
  const QString zeroRow = zeroRow_;
  const int rowRead = optionRowRead_;
  std::vector<SweepAxis> thenAxes;
  try {
    for (int c = 1; c <= 3; ++c) setOptionCell(row, c, then.value(c - 1));
    thenAxes = readSweepAxes();
  } catch (...) {
    thenAxes.clear();
  }
  for (int c = 1; c <= 3; ++c) setOptionCell(row, c, typed.value(c - 1));
  bool computes = false;
  if (thenAxes.size() == axes_.size() && failed.size() == axes_.size()) {
    // The axes the row feeds keep the failed pile's value where their rows of
    // then held it too, else take their first value of then; the others stay.
    std::vector<std::uint32_t> pile = failed;
    bool fits = true;
    for (std::size_t a = 0; a < pile.size() && fits; ++a) {
      const SweepAxis& now = axes_[a];
      const SweepAxis& was = thenAxes[a];
      fits = failed[a] < std::uint32_t(now.size());
      if (!fits || (was.values == now.values && was.inputTexts == now.inputTexts)) continue;
      pile[a] = 0;
      for (int i = 0; i < was.size(); ++i) {
        if (was.values[std::size_t(i)] == now.values[failed[a]] &&
            was.inputTexts.value(i) == now.inputTexts.value(int(failed[a]))) {
          pile[a] = std::uint32_t(i);
          break;
        }
      }
      fits = pile[a] < std::uint32_t(was.size());
    }
    if (fits) {
      std::swap(axes_, thenAxes);
      try {
        const std::optional<SweepTree> tree = combinationTree();
        const int results = resultCount();
        std::vector<double> out(std::size_t(std::max(results, 1)), 0.0);
        computes = (!tree || tree->settle(pile.data())) && evaluate(pile.data(), out.data()) &&
                   std::all_of(out.begin(), out.begin() + results, [](double v) { return std::isfinite(v); });
        if (computes && mended) mended(pile.data());
      } catch (...) {
      }
      std::swap(axes_, thenAxes);
    }
  }
  // The window's sweep state back to the rows as typed.
  try {
    (void)readSweepAxes();
  } catch (...) {
  }
  zeroRow_ = zeroRow;
  optionRowRead_ = rowRead;
  return computes;
}

void CalculatorWindow::referRowThen(int row, const std::vector<std::uint32_t>& failed) {
  rowThenMends(row, failed, [this](const std::uint32_t* pile) {
    writePile(pile);
    takeReferences();
  });
}

std::vector<std::uint32_t> CalculatorWindow::tryRowEnds() {
  const std::size_t n = axes_.size();
  // Built, not found by a walk (a walk costs as much as the sweep): each row
  // at its last value beside every other at its first, under each value of a
  // row of codes (a kind, a class, a basis), so that the sizes a kind alone
  // uses are tried under it.
  // A row says whether it holds codes; one built without saying is told by
  // its values (a few small whole numbers). Many codes are tried as magnitudes.
  const auto codes = [](const SweepAxis& axis) {
    if (axis.size() > 8) return false;
    if (axis.codes) return *axis.codes;
    return std::all_of(axis.values.begin(), axis.values.end(),
                       [](double v) { return v >= 0 && v <= 16 && v == std::floor(v); });
  };
  const std::optional<SweepTree> tree = combinationTree();
  // Every pile brought to the one the sweep visits in its place: a kind's
  // sizes as they are, another kind's held where the sweep holds them.
  auto settle = [&tree](std::vector<std::uint32_t>& c) { return !tree || tree->settle(c.data()); };
  // Kept flat, n indices a pile, and made unique once built: a trial makes hundreds.
  std::vector<std::uint32_t> piles;
  auto keep = [&piles](const std::vector<std::uint32_t>& c) { piles.insert(piles.end(), c.begin(), c.end()); };
  // The rows of codes that decide which rows run (the section kind, a basis)
  // take every value together, so that what a kind's piles are never depends
  // on the other kinds swept beside it; each other row of codes takes its
  // values under each of those.
  std::vector<bool> crossed(n, false);
  std::vector<std::vector<std::uint32_t>> branches{std::vector<std::uint32_t>(n, 0)};
  for (int b : tree ? tree->branchingAxes() : std::vector<int>{}) {
    if (!codes(axes_[std::size_t(b)])) continue;
    crossed[std::size_t(b)] = true;
    const std::size_t known = branches.size();
    for (int v = 1; v < axes_[std::size_t(b)].size(); ++v) {
      for (std::size_t i = 0; i < known; ++i) {
        branches.push_back(branches[i]);
        branches.back()[std::size_t(b)] = std::uint32_t(v);
      }
    }
  }
  // Contexts that settle alike are one (a class under the index basis).
  std::set<std::vector<std::uint32_t>> contexts;
  auto addContext = [&](std::vector<std::uint32_t> c) {
    if (settle(c)) contexts.insert(std::move(c));
  };
  for (const std::vector<std::uint32_t>& branch : branches) {
    addContext(branch);
    for (std::size_t b = 0; b < n; ++b) {
      const int size = axes_[b].size();
      for (int v = 1; !crossed[b] && codes(axes_[b]) && v < size; ++v) {
        std::vector<std::uint32_t> c = branch;
        c[b] = std::uint32_t(v);
        addContext(std::move(c));
      }
    }
  }
  std::vector<std::uint32_t> c;
  for (const std::vector<std::uint32_t>& context : contexts) {
    keep(context);
    // Every other row at its last value: what runs in this context keeps it
    // (which rows run follows the rows of codes, as the context holds them).
    std::vector<std::uint32_t> allLast = context;
    for (std::size_t a = 0; a < n; ++a) {
      if (axes_[a].size() >= 2 && context[a] == 0 && !codes(axes_[a])) allLast[a] = std::uint32_t(axes_[a].size() - 1);
    }
    const std::vector<std::uint32_t> unsettled = allLast;
    const bool lastVisited = settle(allLast);
    for (std::size_t a = 0; a < n; ++a) {
      if (axes_[a].size() < 2 || context[a] != 0) continue;
      // A row the context does not run would settle back to the context.
      if (lastVisited && unsettled[a] != 0 && allLast[a] == 0) continue;
      c = context;
      c[a] = std::uint32_t(axes_[a].size() - 1);
      if (settle(c) && c != context) keep(c);
    }
    if (decl_.trialAllRowsLast && lastVisited) keep(allLast);
  }
  std::vector<const std::uint32_t*> trials;
  for (std::size_t at = 0; n > 0 && at < piles.size(); at += n) trials.push_back(piles.data() + at);
  const auto before = [n](const std::uint32_t* x, const std::uint32_t* y) {
    return std::lexicographical_compare(x, x + n, y, y + n);
  };
  std::sort(trials.begin(), trials.end(), before);
  trials.erase(std::unique(trials.begin(), trials.end(),
                           [n](const std::uint32_t* x, const std::uint32_t* y) { return std::equal(x, x + n, y); }),
               trials.end());

  const int results = resultCount();
  std::vector<double> values(std::size_t(std::max(results, 1)), 0.0);
  std::vector<std::vector<std::uint32_t>> failing;  // in order
  for (const std::uint32_t* c : trials) {
    if (!evaluate(c, values.data()) ||
        !std::all_of(values.begin(), values.begin() + results, [](double v) { return std::isfinite(v); })) {
      failing.emplace_back(c, c + n);
    }
  }
  if (failing.empty()) return {};
  // A built combination may be one the sweep never visits (a pair the rows
  // exclude, a window without a tree): only a visited one counts, the first
  // the sweep would meet.
  const auto less = [n](const std::vector<std::uint32_t>& c, const std::uint32_t* idx) {
    return std::lexicographical_compare(c.begin(), c.end(), idx, idx + n);
  };
  std::vector<std::uint32_t> first;
  forEachCombination([&](const std::uint32_t* idx) {
    const auto it = std::lower_bound(failing.begin(), failing.end(), idx, less);
    if (it == failing.end() || !std::equal(it->begin(), it->end(), idx)) return true;
    first = *it;
    return false;
  });
  return first;
}

int CalculatorWindow::blamedRow(const std::vector<std::uint32_t>& failed) {
  // The rule 计算 follows, on the pile that failed: the one row changed
  // since the last sweep that passed its trial whose own texts of then, put
  // back alone, make that pile compute. Whatever else the changed rows break
  // is met in its turn, once this row is mended.
  int named = -1;
  for (int r = 0; r < decl_.options.size(); ++r) {
    const OptionRow::Kind kind = decl_.options[r].kind;
    if (kind != OptionRow::Sweep && kind != OptionRow::Switch) continue;
    if (typedRows_.value(r, optionRowTexts(r)) == rowReferences_.value(r) || !rowThenMends(r, failed)) continue;
    if (named >= 0) return -1;  // two rows mend it: the cause cannot be told
    named = r;
  }
  return named;
}

int CalculatorWindow::redRow(const std::vector<std::uint32_t>& failed) const {
  if (!refusedField_ || failed.size() != axes_.size()) return -1;
  const std::optional<SweepTree> tree = combinationTree();
  const std::vector<bool> taken = tree ? tree->axesTakenBy(failed.data()) : std::vector<bool>(axes_.size(), true);
  // The axis that gives an input its value for this pile: the first of its rows the pile takes.
  const auto axisOf = [&](const QList<int>& rows) {
    for (std::size_t a = 0; a < axes_.size(); ++a) {
      if (taken[a] && rows.contains(axes_[a].row)) return int(a);
    }
    return -1;
  };
  const auto valueOf = [&](int a) { return axes_[std::size_t(a)].values[failed[std::size_t(a)]]; };
  const QString red = refusedField_->objectName();
  for (const auto& [input, rows] : decl_.inputRows) {
    if (input != red) continue;
    const int own = axisOf(rows);
    if (own < 0) return -1;
    // A calculation that exchanged two inputs (a rectangle's sides) left in
    // the red one the other's value, and in the other this one's: the row
    // that gave the value it holds is at fault.
    const std::optional<double> held = ReadInputNumber(FieldText(refusedField_));
    if (held && *held != valueOf(own)) {
      for (const auto& [otherInput, otherRows] : decl_.inputRows) {
        const int other = otherInput == red ? -1 : axisOf(otherRows);
        auto* field = other < 0 ? nullptr : mainLayer_->findChild<QWidget*>(otherInput);
        if (field && axes_[std::size_t(other)].row != axes_[std::size_t(own)].row && valueOf(other) == *held &&
            ReadInputNumber(FieldText(field)) == valueOf(own)) {
          return axes_[std::size_t(other)].row;
        }
      }
    }
    return axes_[std::size_t(own)].row;
  }
  return -1;
}

qint64 CalculatorWindow::plannedCombinations() const {
  // In floating point: a product beyond any count reads as "too many" (-1).
  double n = 1;
  for (const SweepAxis& a : axes_) n *= double(a.size());
  return n <= double(kMaxSweepCombinations) ? qint64(n) : -1;
}

void CalculatorWindow::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  const std::size_t n = axes_.size();
  std::vector<std::uint32_t> idx(n, 0);
  for (qint64 k = plannedCombinations(); k > 0; --k) {
    if (!visit(idx.data())) return;
    // Odometer: the last row is innermost.
    for (std::size_t a = n; a-- > 0;) {
      if (++idx[a] < std::uint32_t(axes_[a].size())) break;
      idx[a] = 0;
    }
  }
}

void CalculatorWindow::writePile(const std::uint32_t* indices) {
  writeCombination(indices);
  for (const auto& [name, axis] : decl_.screenSwitches) {
    auto* box = mainLayer_->findChild<QAbstractButton*>(name);
    if (box && std::size_t(axis) < axes_.size()) box->setChecked(axes_[std::size_t(axis)].values[indices[axis]] != 0);
  }
}

}  // namespace korvane
