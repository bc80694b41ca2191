#pragma once

// The window machinery every bearing-capacity calculator shares: the layers
// (main, book, optimisation), the message line and its colours, the precision
// popup, the calculation book with its font zoom, saving, the optimisation
// sweep with its filter, sort, row take-over and result files.
//
// A calculator supplies its main layer (its own form), a declaration of its
// options grid, result columns, filters and sortable columns, and the hooks
// below; everything else lives here once.

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "calc/common/book.h"
#include "calc/common/book_layer.h"
#include "calc/common/calculator_declaration.h"
#include "calc/common/filter_criteria_grid.h"
#include "calc/common/layer_table.h"
#include "calc/common/message_line.h"
#include "calc/common/precision.h"
#include "calc/common/refused_pile.h"
#include "calc/common/section_sweep.h"
#include "calc/common/sweep.h"
#include "calc/common/sweep_tree.h"
#include "platform/guard.h"

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class CalculatorOptimisationLayer;
}  // namespace Ui

namespace korvane {

class ResultGridModel;
struct ShownState;

class CalculatorWindow : public QWidget {
  Q_OBJECT

 public:
  ~CalculatorWindow() override;

  // Per-window state, readable by tests.
  int calculationCount() const { return book_->book().count(); }
  int unsavedPages() const { return book_->unsavedPages(); }
  int optimisationMode() const { return optimisationMode_; }
  int sortState(int sortColumn) const { return sortStates_.value(sortColumn); }
  const CalculationBook& book() const { return book_->book(); }
  PrecisionMode precisionMode() const;
  ResultGridModel* resultModel() const { return resultModel_; }
  ResultGridModel* filteredModel() const { return filteredModel_; }
  FilterCriteriaGrid* filterCriteriaGrid() const { return criteria_; }
  const CalculatorDeclaration& calculatorDeclaration() const { return decl_; }

  // Handlers, public so that tests and the sweep can invoke them as the
  // controls do.
  void cbt_computeClick();
  void cbt_ViewClick();
  void cbt_ExitClick();
  void cbt_PageBookClick();
  void cbt_sanchuClick();
  void cbt_SaveClick();
  void cbt_YouHuaClick();
  void cbt_YHfanhuiClick();
  void cbt_YHcomputeClick();
  void cbt_YHsaixuanClick();
  void cbt_YHsaveClick();
  void cbt_zhangkaiClick();
  void gridHeaderClick(ResultGridModel* model, int column);
  void gridCellDblClick(ResultGridModel* model, int row);

 protected:
  CalculatorWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent);

  // Must be called by the subclass constructor once its inputs are set up.
  void finishSetup();
  // Why a layer table's outputs go (below).
  enum class OutputsGo { InputsWritten, RunStarts, CountChanged };
  // Empties the columns the layer tables declare outputs, every counted row,
  // as the program writes: no change handler runs. For inputs written without
  // a run (a take-over), every cell a run wrote whatever the modes: nothing of
  // another run stays beside the inputs. As a run starts, the outputs as the
  // modes now stand. For a new layer count, the columns that are outputs
  // under every mode; a given column is an input of its row and stays, what
  // the user typed there and, while the switch derives it, what a run of the
  // rows now counted would write there too.
  void emptyLayerOutputs(OutputsGo why = OutputsGo::InputsWritten);
  // After a change of an input the layers' derived values rest on (a new
  // count, an edited cell, a mode, a switch, a size), under the basis that
  // derives them: of the values a run wrote into the
  // Given columns, those a good run of the rows now on screen gives again
  // stay, the others go; what the user typed stays.
  void keepGivenARunGivesAgain();
  // The pile the layer screens were run for is gone (its size or section
  // changed, a row taken over): every output cell and total of each screen
  // goes and its 计算 comes back; the inputs stay.
  void emptyScreenOutputs();
  // Whether a layer grid's cell in `column` takes the user's text now.
  bool layerCellTakesText(const QString& grid, int column) const;

  // ---- hooks ----
  // Reads the inputs, computes, shows the results, colours and message;
  // a validation failure calls failField (which does not return).
  virtual void calculate() = 0;
  // The book entry of the calculation just made, composed whole.
  virtual BookEntry bookEntry(int pileNumber, PrecisionMode mode, const QString& time) = 0;
  // The sweep rows of the options grid; a negative range calls failSweepRow,
  // a cell that is not a number throws UserFacingError.
  virtual std::vector<SweepAxis> readSweepAxes() = 0;
  virtual int resultCount() const = 0;
  // The combinations of a sweep. The default is every combination of the
  // axes, the first outermost; a calculator whose rows depend on each other
  // (sizes that only one section kind uses) visits its own tree of them.
  // `visit` returns false to stop. A count beyond kMaxSweepCombinations may be
  // given as -1.
  virtual qint64 plannedCombinations() const;
  // The smallest and largest key of a column over the sweep's rows.
  std::pair<double, double> keyRange(const ResultColumn& column) const;
  // The number a result cell shows, as a filter judges it.
  static double shownKey(const ResultColumn& column, const ResultRowView& v);
  virtual void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const;
  // One combination through the engine; false when the calculation would
  // refuse it.
  virtual bool evaluate(const std::uint32_t* indices, double* results) = 0;
  // Writes a combination into the inputs (their change handlers run).
  virtual void writeCombination(const std::uint32_t* indices) = 0;
  // The item a row of codes names for a pile where it depends on the pile's
  // other values (a condition listed under its process); empty: the row's own.
  virtual QString pileItemText(int axis, const std::uint32_t* indices) const {
    Q_UNUSED(axis);
    Q_UNUSED(indices);
    return {};
  }
  // Why a combination evaluate() refuses cannot be written into the inputs
  // (a socket length beyond a double): it is refused with this reason, never
  // computed from a text of it. Empty: the inputs hold it.
  virtual QString unwritableReason(const std::uint32_t* indices) const {
    Q_UNUSED(indices);
    return {};
  }
  // The result file of a grid: lines above and below the rows, and the line
  // of the row shown at `position` (0 first) among `count` rows.
  struct ResultFileFrame {
    QStringList header;
    QStringList footer;
  };
  virtual ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) = 0;
  // A window gives its lines through this or through appendResultFileLine();
  // each defaults to the other, so one of them must be overridden.
  virtual QString resultFileLine(const ResultRowView& row, qint64 position, qint64 count);
  // After a result row was taken over into the inputs and the main layer shown.
  virtual void rowTakenOver() {}
  // As a calculation starts, before anything is kept to restore: empties what
  // the window shows of an earlier run beyond its layer tables' outputs
  // (results an input change leaves, charts), so a refused run shows none of it.
  virtual void emptyRunOutputs() {}
  // After a refused run was taken back: what a layer shows may follow what
  // the refusal left in its grids.
  virtual void runRefused() {}
  // After "返回" left the optimisation screen (also on a take-over, before rowTakenOver).
  virtual void optimisationLeft() {}
  // A sweep's rows passed every check and the grids are about to be emptied
  // for them: where a window whose result columns follow its rows replaces them.
  virtual void sweepAccepted() {}
  // The tree of a sweep whose loops nest (forEachCombination visits it; sizes
  // only a section kind uses, a class or an index by basis): the trial tries
  // every value of its branching rows together and brings each pile to one
  // the sweep visits. None: every combination of the axes is visited.
  virtual std::optional<SweepTree> combinationTree() const { return std::nullopt; }

  // An input a result that is not finite may be blamed on, beyond the
  // declared fields and layer tables (a screen's own inputs).
  struct ProbeInput {
    QString key;                                  // unique among the window's inputs
    std::function<QString()> text;
    std::function<void(const QString&)> setText;  // quietly: no change handler runs
    QWidget* field = nullptr;                     // turned red when named
    QString message;
  };
  virtual QList<ProbeInput> extraProbeInputs() { return {}; }

  // Lines shown and saved after the text page's time line (a footnote); the
  // book itself never holds them, so appending and deleting step over them.
  virtual QStringList bookTextTail() const { return {}; }
  // After "x" removed a calculation; `left` calculations remain.
  virtual void bookDeleted(int left) { Q_UNUSED(left); }
  // Appends that line to `out` (without its line end). The default appends
  // resultFileLine(); a window whose files run to a million rows may build
  // the line in place instead.
  virtual void appendResultFileLine(QString& out, const ResultRowView& row, qint64 position, qint64 count);

  // ---- services for the subclass ----
  // Connects a control's signal to a handler of the window behind the guard:
  // a failure is shown, never thrown into the event loop.
  template <class Window, class Sender, class Signal>
  void on(Sender* sender, Signal signal, void (Window::*handler)()) {
    auto* self = static_cast<Window*>(this);
    connect(sender, signal, this, platform::guard([self, handler] { (self->*handler)(); }));
  }
  // Shows the book pages anew (after the tail changed).
  void refreshBook() { book_->refreshPages(); }
  // Replaces the result columns of both grids (a sweep whose columns depend
  // on its inputs); the rows are emptied.
  void setResultColumns(QList<ResultColumn> columns);
  QLabel* statusLine() const;
  void showMessage(const QString& text, const QColor& colour);
  void clearMessage();
  [[noreturn]] void failField(QWidget* field, const QString& message);
  // A result of calculate() that is not finite: names the input at fault by
  // putting each back alone (see numericFields), or gives the general message.
  // Nothing is shown of the probes; the inputs stay as typed.
  [[noreturn]] void failNonFinite();
  [[noreturn]] void failSweepRow(const QString& message);
  // The status line states why a sweep or a run did not end well, in red.
  void statusRefusal(const QString& text);
  // "<row as the grid shows it>：<message>": how a sweep names the options row at fault.
  QString optionRowMessage(int row, const QString& message) const;
  [[noreturn]] void failOptionRow(int row, const QString& message) { failSweepRow(optionRowMessage(row, message)); }
  // "<row> <its cell as typed>：<message>": a row refused for the value of one of its cells.
  QString optionCellMessage(int row, int column, const QString& message) const;
  [[noreturn]] void failOptionCell(int row, int column, const QString& message) {
    failSweepRow(optionCellMessage(row, column, message));
  }
  // Ends the sweep before anything is built when the rows would give more
  // combinations than a sweep may hold (throws SweepLimitError: the grids
  // keep their rows). Windows that count rows from their bounds call
  // CheckCombinationLimit (sweep.h) with floating-point counts instead.
  void checkCombinationCount(const std::vector<qint64>& counts);
  static void setTextColour(QWidget* w, const QColor& c);
  // The common start of every input's change handler: empties the given
  // results and brings back the compute button, and judges the values a run
  // derived (inputChanged()).
  void inputChangeReset(std::initializer_list<QLineEdit*> results);
  // An input changed that the layers' derived values may rest on: they are
  // judged as keepGivenARunGivesAgain() judges them, once the change is
  // whole (a text being typed: when its edit ends). Not for a probe's or a
  // sweep's own writes.
  void inputChanged();
  // Field check of a change handler: a value above 0 (or ≥ 0) passes.
  void fieldCheck(QWidget* field, bool acceptZero, const QString& message);
  // The same check for a piece that checks the window's fields (SectionPanel).
  std::function<void(QWidget*, bool, const QString&)> fieldChecker() {
    return [this](QWidget* field, bool acceptZero, const QString& message) { fieldCheck(field, acceptZero, message); };
  }
  // A field as 计算 reads it: text that is no number, or a value below the
  // field's range (above 0, or ≥ 0), refuses the calculation with the field's
  // message; never read as 0 or as "not entered".
  double readField(QWidget* field, bool acceptZero, const QString& message);
  // The same for a field of any sign (a level): only text that is no number is refused.
  double readNumber(QWidget* field, const QString& message);
  // Number cells of a layer table that a calculation uses: a cell whose text
  // is no number (empty ones may read as 0 where `emptyIsZero`) refuses the
  // calculation with a dialog naming the layer, the column and the text.
  struct LayerCell {
    int layer;          // 0 first
    QString column;     // the column's header, as the grid shows it
    QString text;
  };
  static void requireLayerNumbers(const QList<LayerCell>& cells, bool emptyIsZero);
  QString optionCell(int row, int column) const;
  // Options-grid rows as a sweep reads them; a cell that is not a number
  // throws UserFacingError naming its text. Codes are clamped to [lo, hi].
  std::vector<int> codeRow(int row, int lo, int hi) const;
  // A size or strength row: a negative minimum or maximum ends the sweep with
  // `negative`; a zero one with `zero`, where given (the main layer's field
  // must be above 0).
  SweptValues sizeRow(int row, const QString& negative, const QString& zero = {});
  // The same row as a range, nothing built: for a sweep that counts first.
  SweepRange rangeRow(int row, const QString& negative, const QString& zero = {});
  // Rows 0–5: the section kinds and the sizes of each; a negative size is
  // refused, a zero one left to the calculation of the first pile using it.
  SectionRows sectionRows();
  // The socket-depth row: millimetres, or multiples ("1.0d") when its minimum
  // is one. A negative minimum or maximum ends the sweep with `negative`, the
  // message the main layer gives a negative depth; none: no sign check.
  SweptValues depthRow(int row, const QString& negative, const QString& zero = {});
  SweepRange depthRange(int row, const QString& negative, const QString& zero = {}, bool named = false);
  // The integrity-index row, within (0, 1].
  SweptValues integrityIndexRow(int row);
  void setOptionCell(int row, int column, const QString& text);
  const std::vector<SweepAxis>& sweepAxes() const { return axes_; }
  // Members a window's readSweepAxes sets for the rows it builds (tables by
  // size and depth, the depth notation, the base inputs): a sweep refused
  // once they are set puts back those the shown rows were made with, so that
  // the rows and their take-over stay as they were.
  template <class... Member>
  void keepWithRows(Member&... members) {
    rowStates_.push_back([&members...]() -> std::function<void()> {
      // Each call exchanges the members with the values kept: once puts the
      // shown rows' state back, again the sweep's own.
      return [&members..., kept = std::make_tuple(members...)]() mutable {
        using std::swap;
        std::apply([&](auto&... k) { (swap(members, k), ...); }, kept);
      };
    });
  }
  // The combination that ends a sweep, while it is written to the main layer:
  // its sizes go in as the rows gave them, so that the refusal names the row.
  bool isStoppingCombination(const std::uint32_t* idx) const {
    return !stopping_.empty() && std::equal(stopping_.begin(), stopping_.end(), idx);
  }

  QWidget* mainLayer() const { return mainLayer_; }
  QPushButton* computeButton() const { return compute_; }
  // A further full-size layer (a calculator's own screen), shown by showLayer.
  void addLayer(QWidget* layer);
  void showLayer(QWidget* layer);

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Empties the result edits and fails as failField does.
  [[noreturn]] void failResults(QWidget* field, const QString& message);
  void resetSortStates(ResultGridModel* model);
  // writeCombination(), then the screens' switches as the combination's row holds them.
  void writePile(const std::uint32_t* indices);
  // The rows of a sweep in place of the earlier ones, in one step: the result
  // grid takes them or, where it cannot (std::bad_alloc), keeps the earlier
  // rows as they were and `rows` is left as given.
  void replaceRows(ResultStore& rows, std::vector<std::uint32_t>& order, PrecisionMode mode);
  // The action refused for memory: `refusal` on the status line and in a box.
  [[noreturn]] void refuseForMemory(const QString& refusal);
  void sweep();
  // After a sweep refused before its first row put the main layer back: its
  // message line says the refusal whole, in red, and no earlier verdict's
  // red mark stands beside it but where the refused pile's was that very
  // verdict: the same field (`field`) refused for the same `reason`.
  struct RefusedMark {
    QPointer<QWidget> field;
    QString reason;
  };
  void sayRefusalWhole(const RefusedMark& pile);
  // calculate() with the check of its results: a refusal of any kind leaves
  // the layer grids as they were before it, the result edits empty and
  // nothing not finite shown.
  void runCalculation();
  QAbstractItemView* layerGrid(const QString& name) const;
  // Whether a table's Given columns are the user's now, by its switch.
  bool layerGiven(const LayerTable& table) const;
  bool showsNonFiniteResults() const;
  // Every input failNonFinite may name, and their texts of the last good run;
  // `keptRows`: also the cells of layers a count leaves out.
  QList<ProbeInput> probeInputs(bool keptRows = false);
  void takeReferences();
  // calculate() run quietly: its results (and book entry) finite, not
  // finite, or the inputs refused before any result.
  enum class Probe { Finite, NotFinite, Refused };
  Probe probe();
  // Ends a range row whose minimum or maximum is negative, or zero where `zero` is given.
  void checkRangeSigns(double a, double b, const QString& negative, const QString& zero);
  std::vector<SweepAxis> readCheckedSweepAxes();
  // Before the grids are touched: the piles at each row's first and last
  // value (under every value of a row of codes) through the engine; the
  // first the sweep would meet that does not compute, empty when all do.
  std::vector<std::uint32_t> tryRowEnds();
  // forEachCombination, saying on the status line how far it is once it
  // takes longer than a moment; `repaint` lets the window repaint meanwhile.
  void walkShowingProgress(qint64 planned, const std::function<bool(const std::uint32_t*)>& visit,
                           const std::function<void()>& repaint);
  // The one options row, changed since the last sweep that passed its trial,
  // whose texts of then, put back alone, make the failed pile compute; else -1.
  int blamedRow(const std::vector<std::uint32_t>& failed);
  // The options row (declared in inputRows) that gave the pile `failed` its
  // value of the input the refusal turned red; else -1.
  int redRow(const std::vector<std::uint32_t>& failed) const;
  // Ends a sweep whose pile `placed` (the first it would stop at, with its
  // place in the sweep) is refused before the first row: stopAt with the row
  // at fault.
  [[noreturn]] void refuseBeforeRows(PlacedPile placed);
  // Whether the pile `row`'s texts of then give in place of `failed` (the
  // failed pile's values where those texts hold them too) computes; `mended`
  // runs on it, the row's sweep of then in place, when it does.
  bool rowThenMends(int row, const std::vector<std::uint32_t>& failed,
                    const std::function<void(const std::uint32_t*)>& mended = {});
  // Writes and takes as the reference of the main layer's inputs the pile
  // that `row`'s texts of then give in place of `failed`, where it computes.
  void referRowThen(int row, const std::vector<std::uint32_t>& failed);
  QStringList optionRowTexts(int row) const;
  void takeRowReferences();
  // Shows the combination that ends a sweep on the main layer with its reason,
  // judged as 计算 judges against the last good run (a named row: against the
  // pile its texts of then give), and ends the sweep. Before the first row
  // (any `row` but the one the sweep passes after rows) the main layer is put
  // back and the status says why: the pile with `row` among its rows
  // (RefusedPileName), else `row`, before the reason; after rows it is the
  // abort notice, and the main layer shows the pile.
  [[noreturn]] void stopAt(const std::vector<std::uint32_t>& failed, int row);
  void saveGrid();

  CalculatorDeclaration decl_;
  // What the window's layers showed when the running calculation started:
  // put back on a refusal (grids) and after every probe (everything).
  std::unique_ptr<ShownState> beforeRun_;
  // The main layer and the screens as a sweep found them: put back, every
  // input and colour, when the sweep is refused before its first pile.
  struct LeftLayers;
  LeftLayers leaveLayers();
  void putBackLayers(const LeftLayers& left);
  // Input texts of the last good calculation, read by it or not, else of the window's opening.
  QHash<QString, QString> references_;
  // Input texts as the last section-kind switch since then left them: what
  // the suspects are judged by where their reference is one the kind refuses.
  QHash<QString, QString> switchTexts_;
  bool goodRun_ = false;
  bool shownOnce_ = false;
  bool probing_ = false;
  bool keeping_ = false;  // keepGivenARunGivesAgain() at work: its probe's handlers change nothing
  // The edit being typed in whose end judges the derived values (inputChanged).
  QPointer<QLineEdit> typing_;
  bool probeOverflowed_ = false;  // the probe's calculation ended in failNonFinite
  // The field the last run named for a result beyond range, or for the size
  // row a stopped sweep named, and its text then: it holds a value its checks
  // take, so the verdict lasts that run alone.
  QPointer<QWidget> overflowNamed_;
  QString overflowNamedText_;
  // What the last refusal named: the field failField turned red, and the key
  // of the input failNonFinite found at fault (empty: none).
  QPointer<QWidget> refusedField_;
  QString overflowCause_;
  QWidget* mainLayer_;
  std::unique_ptr<Ui::CalculatorOptimisationLayer> optUi_;
  QWidget* bookLayer_;
  QWidget* optLayer_;
  QWidget* spareLayer_;
  QList<QWidget*> extraLayers_;

  MessageLine line_;
  QPushButton* compute_ = nullptr;
  QPushButton* view_ = nullptr;
  QComboBox* precision_ = nullptr;

  std::unique_ptr<BookLayer> book_;
  int optimisationMode_ = 0;
  QList<int> sortStates_;

  std::vector<SweepAxis> axes_;
  // The options row read last: an unreadable cell is named by its row.
  mutable int optionRowRead_ = -1;
  // The message of the first size row read with a zero the main layer refuses.
  QString zeroRow_;
  std::vector<std::uint32_t> stopping_;
  // Each gives a snapshot of a window's row state that puts it back when called.
  std::vector<std::function<std::function<void()>()>> rowStates_;
  // Options-row texts of the last sweep that passed its trial, else as
  // declared: the rows changed since are the suspects.
  QHash<int, QStringList> rowReferences_;
  // While a refused pile is named: the texts of the rows narrowed to its
  // values, as typed, and which axes the pile reads of the rows as typed.
  QHash<int, QStringList> typedRows_;
  std::vector<bool> pileRead_;
  // A sweep refused before its first row: its pile's place in the sweep and
  // how many piles it plans, and the whole text of the refusal, which the
  // main layer's message line says once the main layer is put back.
  qint64 refusedPlace_ = 0, refusedOf_ = 0;
  QString refusalWhole_;
  ResultStore store_;
  PrecisionMode sweepMode_ = PrecisionMode::Units;
  ResultGridModel* resultModel_ = nullptr;
  ResultGridModel* filteredModel_ = nullptr;
  FilterCriteriaGrid* criteria_ = nullptr;
};

}  // namespace korvane
