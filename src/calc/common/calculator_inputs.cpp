// CalculatorWindow: the input rule. A run keeps what the layers showed and
// takes back what a refusal half wrote; a result that is not finite is
// blamed on the one input whose earlier text, put back alone, mends it; the
// layer tables' outputs go with the inputs they rest on.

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
#include "calc/common/units.h"
#include "platform/failures.h"
#include "platform/low_memory.h"
#include "platform/permission.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"
#include "ui_calculator_optimisation_layer.h"

namespace korvane {

QList<CalculatorWindow::ProbeInput> CalculatorWindow::probeInputs(bool keptRows) {
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  auto find = [&layers]<class T>(const QString& name, T*) -> T* {
    for (QWidget* l : layers) {
      if (T* w = l->findChild<T*>(name)) return w;
    }
    return nullptr;
  };
  auto* kind = mainLayer_->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"));
  if (!kind) kind = mainLayer_->findChild<QComboBox*>(QStringLiteral("cbe_jmlx"));
  const bool rectangle = kind && kind->currentText().contains(QStringLiteral("矩形"));
  QList<ProbeInput> out;
  for (const auto& [name, fieldMessage] : decl_.numericFields) {
    // Enabled or not: a field the last good run left unread may be the one
    // typed since. Only typed inputs are declared: a choice is never named.
    QWidget* w = find(name, static_cast<QWidget*>(nullptr));
    if (!w) continue;
    QString message = fieldMessage;
    for (const auto& [sizeName, sizeMessage] : decl_.rectangleFieldMessages) {
      if (rectangle && sizeName == name) message = sizeMessage;
    }
    out.append({name, [w] { return FieldText(w); }, [w](const QString& t) { SetFieldText(w, t); }, w, message});
  }
  for (const LayerTable& table : decl_.layerTables) {
    const GridCells grid(find(table.grid, static_cast<QAbstractItemView*>(nullptr)));
    if (!grid.valid()) continue;
    // The numbers the user may give under any mode: a reference taken under
    // one stands for a switch to another.
    const QList<int> columns = table.columnsOf(LayerTable::Number, true);
    const int rows = keptRows ? grid.keptRows() : grid.rows();
    for (int r = 0; r < rows; ++r) {
      for (int c : columns) {
        const QString key = QStringLiteral("%1:%2:%3").arg(table.grid).arg(r).arg(c);
        out.append({key, [grid, r, c] { return grid.text(r, c); },
                    [grid, r, c](const QString& t) { grid.setText(r, c, t); }, nullptr,
                    table.prefix + QStringLiteral("第%1层%2数据超出计算范围").arg(r + 1).arg(grid.header(c))});
      }
    }
  }
  out += extraProbeInputs();
  return out;
}

void CalculatorWindow::takeReferences() {
  // Every input's text as it stood, read by the run or not: a layer the count
  // left out then is judged by its kept cells once it counts.
  for (const ProbeInput& in : probeInputs(true)) references_.insert(in.key, in.text());
  switchTexts_.clear();
}

bool CalculatorWindow::showsNonFiniteResults() const {
  const auto results = mainLayer_->findChildren<QLineEdit*>();
  const auto labels = mainLayer_->findChildren<QLabel*>();
  return std::any_of(results.begin(), results.end(),
                     [](QLineEdit* e) { return e->isReadOnly() && ShowsNonFinite(e->text()); }) ||
         std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return ShowsNonFinite(l->text()); });
}

CalculatorWindow::Probe CalculatorWindow::probe() {
  probeOverflowed_ = false;
  try {
    calculate();
    if (showsNonFiniteResults()) return Probe::NotFinite;
    if (optimisationMode_ == 1) return Probe::Finite;
    const BookEntry entry = bookEntry(book_->book().count() + 1, precisionMode(), ReportTime(QDateTime::currentDateTime()));
    return ShowsNonFinite(entry.textBlock) || ShowsNonFinite(entry.tableRow) ? Probe::NotFinite : Probe::Finite;
  } catch (...) {
    return probeOverflowed_ ? Probe::NotFinite : Probe::Refused;
  }
}

void CalculatorWindow::failNonFinite() {
  // Called again from a probe's own calculation: that probe failed.
  if (probing_) {
    probeOverflowed_ = true;
    throw SilentAbort();
  }
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  if (!beforeRun_) beforeRun_ = std::make_unique<ShownState>(ShownState::capture(layers));
  const ShownState& before = *beforeRun_;
  // The colours the run gave its inputs (declared or not: a class box
  // holding an index) stand whatever the probe finds: a field an earlier run
  // left red is black once this run read it.
  std::vector<std::pair<QPointer<QWidget>, QPalette>> painted;
  for (QWidget* layer : layers) {
    for (QWidget* w : layer->findChildren<QWidget*>()) {
      // An editable box paints its text in its own line edit, which is kept too.
      auto* edit = qobject_cast<QLineEdit*>(w);
      if (qobject_cast<QComboBox*>(w) || (edit && !edit->isReadOnly())) painted.emplace_back(w, w->palette());
    }
  }
  // The inputs as typed (a calculation may have rewritten them), nothing of the run shown.
  before.restore();
  const QList<ProbeInput> inputs = probeInputs();
  // The inputs changed since the last good run, each tried alone with its earlier text.
  struct Suspect {
    const ProbeInput* in;
    QString typed, then;
    Probe alone;
  };
  QList<Suspect> suspects;
  probing_ = true;
  for (const ProbeInput& in : inputs) {
    const auto reference = references_.constFind(in.key);
    const QString typed = in.text();
    if (reference == references_.constEnd() || *reference == typed) continue;
    in.setText(*reference);
    Suspect suspect{&in, typed, *reference, probe()};
    in.setText(typed);
    before.restore();
    // A text the new kind refuses: the one its switch wrote, where typed over since.
    const auto written = switchTexts_.constFind(in.key);
    if (suspect.alone == Probe::Refused && written != switchTexts_.constEnd() && *written != typed) {
      in.setText(*written);
      suspect = {&in, typed, *written, probe()};
      in.setText(typed);
      before.restore();
    }
    suspects.append(suspect);
  }
  const ProbeInput* cause = nullptr;
  int causes = 0;
  for (const Suspect& s : suspects) {
    bool mends = s.alone == Probe::Finite;
    if (s.alone == Probe::Refused) {
      // An earlier text the pile refuses now (a size the kind then left
      // unread, a depth in the kind's old letter) tells nothing, nor does a
      // text the switch wrote and left: the input is judged as typed beside
      // every other suspect back at its usable earlier text. A pile that
      // computes so clears it; one refused even so cannot, and it may mend.
      for (const Suspect& o : suspects) {
        if (&o != &s && o.alone != Probe::Refused) o.in->setText(o.then);
      }
      mends = probe() != Probe::Finite;
      for (const Suspect& o : suspects) o.in->setText(o.typed);
      before.restore();
    }
    if (mends) {
      cause = s.in;
      if (++causes > 1) break;
    }
  }
  probing_ = false;
  for (const auto& [w, palette] : painted) {
    if (w) w->setPalette(palette);
  }
  if (causes == 1) {
    overflowCause_ = cause->key;
    overflowNamed_ = cause->field;
    overflowNamedText_ = cause->field ? FieldText(cause->field) : QString();
    failResults(cause->field, cause->message);
  }
  failResults(nullptr, kNonFiniteMessage);
}

void CalculatorWindow::runCalculation() {
  // An earlier verdict on a valid field does not outlive its run: this run judges anew.
  Unmark(overflowNamed_, overflowNamedText_);
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  // No output of an earlier run stands beside what this run reads.
  emptyLayerOutputs(OutputsGo::RunStarts);
  emptyRunOutputs();
  beforeRun_ = std::make_unique<ShownState>(ShownState::capture(layers));
  QList<LayerGridModel*> models;
  for (const LayerTable& table : decl_.layerTables) {
    QAbstractItemView* view = layerGrid(table.grid);
    if (auto* m = view ? qobject_cast<LayerGridModel*>(view->model()) : nullptr) models << m;
    const QList<int> outputs = table.columnsOf(LayerTable::Output, layerGiven(table));
    if (!view || outputs.isEmpty()) continue;
    if (auto* t = qobject_cast<QTableWidget*>(view)) {
      beforeRun_->runOutputs.insert(t, outputs);
    } else {
      beforeRun_->runOutputs.insert(view->model(), outputs);
    }
  }
  // What the run writes into a layer grid is the run's, until the user types over it.
  struct RunWrites {
    QList<QPointer<LayerGridModel>> models;
    explicit RunWrites(const QList<LayerGridModel*>& ms) {
      for (LayerGridModel* m : ms) models << m;
      for (LayerGridModel* m : ms) m->setRunWriting(true);
    }
    ~RunWrites() {
      for (LayerGridModel* m : models) {
        if (m) m->setRunWriting(false);
      }
    }
  };
  // Nothing half computed stays: the grids' inputs as before, of their
  // outputs only what this run wrote, no result of this run, nothing not finite.
  auto dropRun = [this] {
    beforeRun_->restoreGrids(true);
    beforeRun_->dropRunResults();
    runRefused();
  };
  try {
    const RunWrites writing(models);
    calculate();
    // A number that is not finite is never shown nor booked, whichever window computed it.
    if (showsNonFiniteResults()) failNonFinite();
  } catch (const UserFacingError&) {
    dropRun();
    // A text that is no number is named by its dialog, which may quote "nan":
    // the line keeps no earlier reason beside it, and shows nothing of its own.
    clearMessage();
    throw;
  } catch (...) {
    dropRun();
    throw;
  }
}

bool CalculatorWindow::layerGiven(const LayerTable& table) const {
  if (table.givenBox.isEmpty()) return false;
  const QComboBox* box = mainLayer_->findChild<QComboBox*>(table.givenBox);
  return box && box->currentIndex() == table.givenItem;
}

bool CalculatorWindow::layerCellTakesText(const QString& grid, int column) const {
  for (const LayerTable& table : decl_.layerTables) {
    if (table.grid == grid) return table.takesText(column, layerGiven(table));
  }
  return false;
}

QAbstractItemView* CalculatorWindow::layerGrid(const QString& name) const {
  if (auto* v = mainLayer_->findChild<QAbstractItemView*>(name)) return v;
  for (QWidget* layer : extraLayers_) {
    if (auto* v = layer->findChild<QAbstractItemView*>(name)) return v;
  }
  return nullptr;
}

void CalculatorWindow::emptyLayerOutputs(OutputsGo why) {
  for (const LayerTable& table : decl_.layerTables) {
    const GridCells grid(layerGrid(table.grid));
    // A run reads the given columns as the basis stands; inputs written for
    // the user take away what any run wrote there; a count keeps them, as far
    // as a run of the new count would write them again (below).
    const QList<int> outputs = why == OutputsGo::RunStarts       ? table.columnsOf(LayerTable::Output, layerGiven(table))
                               : why == OutputsGo::CountChanged ? table.columnsOf(LayerTable::Output, true)
                                                                 : table.runColumns();
    if (!grid.valid() || outputs.isEmpty() || table.screen) continue;
    QAbstractItemModel* model = grid.view->model();
    for (int r = 0; r < grid.rows(); ++r) {
      for (int c : outputs) {
        if (c < 0 || c >= grid.columns()) continue;
        // What the user typed there stays theirs.
        if (table.isGiven(c) && !grid.runWrote(r, c)) continue;
        if (!grid.text(r, c).isEmpty()) grid.setText(r, c, QString());
        // A cell's bar is a widget of its own, not its text.
        const QModelIndex at = model->index(r, c);
        if (grid.view->indexWidget(at)) grid.view->setIndexWidget(at, nullptr);
      }
    }
  }
  if (why == OutputsGo::CountChanged) keepGivenARunGivesAgain();
}

void CalculatorWindow::keepGivenARunGivesAgain() {
  // The probe and the restore go through the controls' handlers.
  if (keeping_ || probing_) return;
  struct Held {
    QAbstractItemView* view;
    int row, column;
    QString text;
  };
  std::vector<Held> held;
  for (const LayerTable& table : decl_.layerTables) {
    const GridCells grid(layerGrid(table.grid));
    if (table.screen || !grid.layers || layerGiven(table)) continue;
    for (int r = 0; r < grid.rows(); ++r) {
      for (int c = 0; c < grid.columns(); ++c) {
        if (table.isGiven(c) && grid.runWrote(r, c) && !grid.text(r, c).isEmpty()) held.push_back({grid.view, r, c, grid.text(r, c)});
      }
    }
  }
  if (held.empty()) return;
  keeping_ = true;
  const auto done = qScopeGuard([this] { keeping_ = false; });
  // A run of the rows now counted, unseen: nothing of it stays.
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  const ShownState before = ShownState::capture(layers);
  const QVariant refusalShown = line_.refusalState();
  probing_ = true;
  const bool good = probe() == Probe::Finite;
  probing_ = false;
  std::vector<bool> again;
  for (const Held& h : held) again.push_back(good && GridCells(h.view).text(h.row, h.column) == h.text);
  before.restore();
  line_.setRefusalState(refusalShown);
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (!again[i]) GridCells(held[i].view).setText(held[i].row, held[i].column, QString());
  }
}

void CalculatorWindow::emptyScreenOutputs() {
  for (QWidget* layer : extraLayers_) {
    if (auto* side = qobject_cast<SideResistanceScreen*>(layer)) side->emptyOutputs();
    if (auto* drag = qobject_cast<DowndragScreen*>(layer)) drag->emptyOutputs();
  }
}

}  // namespace korvane
