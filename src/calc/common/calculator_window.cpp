#include "calc/common/expand_button.h"
#include "calc/common/calculator_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "calc/common/about_windows.h"
#include "calc/common/book_layer.h"
#include "calc/common/cell_edits.h"
#include "calc/common/table_cells.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/hand_input.h"
#include "calc/common/kept_rows.h"
#include "calc/common/layer_grid_cells.h"
#include "platform/failures.h"
#include "platform/low_memory.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/common/sweep_memory.h"
#include "calc/common/rock_layer_grid.h"
#include "calc/common/shown_state.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/units.h"
#include "calc/common/whole_text.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/permission.h"
#include "platform/reading_tab_order.h"
#include "platform/save_flow.h"
#include "platform/scaled_layer.h"
#include "platform/text_colour.h"
#include "platform/text_files.h"
#include "ui_calculator_book_layer.h"
#include "ui_calculator_optimisation_layer.h"

namespace korvane {

namespace {

// Runs `work`; where memory runs out in it (an allocation failed, or a
// container was asked for more than it can ever hold), runs `refuse`.
template <class Work, class Refuse>
void OrRefusedForMemory(Work&& work, Refuse&& refuse) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    refuse();
  } catch (const std::length_error&) {
    refuse();
  }
}

const QString kStyle = QStringLiteral(
    "QPushButton { border: 1px solid #7a8da6; border-radius: 8px; padding: 2px 6px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f0); }"
    "QPushButton:pressed { background: #c8d6e6; }"
    "QPushButton:disabled { color: #9a9a9a; }"
    // The small corner buttons have no room for the common padding: it would
    // clip "©" to its inner "C".
    "QPushButton#cbt_sanchu, QPushButton#cbt_CopyRight, QPushButton#cbt_PageBook, QPushButton#cbt_YouHua,"
    " QPushButton#cbt_JingDu { padding: 0px; }"
    // The interface face draws a thin "x": bold keeps it readable at 16 x 16.
    "QPushButton#cbt_sanchu { font-weight: bold; }");

QString ascendingMark() { return QStringLiteral("▲"); }
QString descendingMark() { return QStringLiteral("▼"); }

}  // namespace

CalculatorWindow::CalculatorWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent)
    : QWidget(parent),
      decl_(std::move(declaration)),
      mainLayer_(mainLayer),
      optUi_(std::make_unique<Ui::CalculatorOptimisationLayer>()) {
  // Thrown out of here (memory runs out), the window is taken apart as the
  // destructor does it, while the members the grids read are still there.
  // The main layer not yet taken in goes with its PendingLayer.
  struct Unbuilt {
    CalculatorWindow* w;
    bool built = false;
    ~Unbuilt() {
      if (!built) delete w->optLayer_;
    }
  } unbuilt{this};
  optLayer_ = nullptr;
  setWindowTitle(decl_.caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const int kWidth = decl_.designSize.width();
  const int kHeight = decl_.designSize.height();
  setFixedSize(kWidth, kHeight);
  platform::KeepReadingTabOrder(this);
  setStyleSheet(kStyle);

  mainLayer_->setParent(this);
  mainLayer_->setGeometry(0, 0, kWidth, kHeight);
  book_ = std::make_unique<BookLayer>(
      decl_, this, [this] { return bookTextTail(); }, [this](int left) { bookDeleted(left); });
  bookLayer_ = book_->layer();
  optLayer_ = new QWidget(this);
  optUi_->setupUi(optLayer_);
  optLayer_->setGeometry(0, 0, kWidth, kHeight);
  spareLayer_ = new QWidget(this);
  spareLayer_->setObjectName(QStringLiteral("ComFormLayer"));
  spareLayer_->setGeometry(0, 0, kWidth, kHeight);
  for (QWidget* layer : {bookLayer_, optLayer_, mainLayer_}) layer->setAttribute(Qt::WA_TranslucentBackground);
  if (!decl_.filterCriteria.isEmpty()) {
    criteria_ = new FilterCriteriaGrid(decl_.filterCriteria, optLayer_);
    criteria_->hide();
    auto criterion = [this](int column) {
      if (column >= 1 && column <= 3) optUi_->cbt_YHsaixuan->setEnabled(true);
    };
    connect(criteria_, &QTableWidget::cellChanged, this, [criterion](int, int column) { criterion(column); });
    connect(CellEdits::Of(criteria_), &CellEdits::typed, this,
            [criterion](const QModelIndex& cell) { criterion(cell.column()); });
  }
  for (const auto& [name, place] : decl_.layerPlaces) {
    for (QWidget* layer : {bookLayer_, optLayer_}) {
      if (auto* w = layer->findChild<QWidget*>(name)) w->setGeometry(place);
    }
  }
  optLayer_->setObjectName(QStringLiteral("YouHuaFormLayer"));
  mainLayer_->setObjectName(QStringLiteral("MainFormLayer"));

  auto* message = mainLayer_->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  auto* logo = mainLayer_->findChild<QLabel*>(decl_.logoName);
  compute_ = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
  view_ = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_View"));
  precision_ = mainLayer_->findChild<QComboBox*>(QStringLiteral("popbox_jingdu"));
  Q_ASSERT(message && logo && compute_ && view_ && precision_);
  line_ = MessageLine(message, logo);
  platform::ShowLogoStrip(logo);

  // Screen titles come from the scrambled store; every calculator gives them
  // and its ★ the same colours.
  if (auto* title = mainLayer_->findChild<QLabel*>(QStringLiteral("lb_cxm"))) {
    title->setText(DecodeScrambledText(decl_.storedTitle));
    setTextColour(title, colours::kBlueViolet);
  }
  optUi_->lb_youhuabiaoti->setText(DecodeScrambledText(decl_.storedOptimisationTitle));
  setTextColour(optUi_->lb_youhuabiaoti, colours::kBlueViolet);
  if (auto* star = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) setTextColour(star, colours::kRed);
  message->hide();
  setTextColour(message, colours::kRed);
  view_->hide();
  precision_->hide();

  // Options grid.
  QTableWidget* g1 = optUi_->Grid1_Youhuaxuanxiang;
  g1->setColumnCount(5);
  g1->setRowCount(int(decl_.options.size()));
  g1->setHorizontalHeaderLabels({QStringLiteral("优化项"), decl_.optionStartHeader, decl_.optionEndHeader,
                                 QStringLiteral("步进值"), QStringLiteral("说  明")});
  g1->verticalHeader()->hide();
  g1->setAlternatingRowColors(true);
  for (int c = 0; c < 5 && c < decl_.optionColumnWidths.size(); ++c) g1->setColumnWidth(c, decl_.optionColumnWidths[c]);
  for (int r = 0; r < decl_.options.size(); ++r) {
    const OptionRow& o = decl_.options[r];
    const QString cells[] = {o.name, o.min, o.max, o.step, o.note};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      const bool editable = (o.kind == OptionRow::Sweep && c >= 1 && c <= 3) ||
                            (o.kind == OptionRow::Switch && c == 1) ||
                            (o.kind == OptionRow::Filter && (c == 1 || c == 2));
      if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c >= 1 && c <= 3) item->setTextAlignment(Qt::AlignCenter);
      g1->setItem(r, c, item);
    }
  }
  takeRowReferences();  // the rows as declared
  // Written or typed in, an option brings back the button that uses it.
  auto option = [this](int row, int column) {
    if (row >= decl_.options.size()) return;
    const OptionRow::Kind kind = decl_.options[row].kind;
    if (kind == OptionRow::Sweep && column >= 1 && column <= 3) optUi_->cbt_YHcompute->setEnabled(true);
    if (kind == OptionRow::Switch && column == 1) optUi_->cbt_YHcompute->setEnabled(true);
    if (kind == OptionRow::Filter && (column == 1 || column == 2)) optUi_->cbt_YHsaixuan->setEnabled(true);
  };
  connect(g1, &QTableWidget::cellChanged, this, option);
  connect(CellEdits::Of(g1), &CellEdits::typed, this,
          [option](const QModelIndex& cell) { option(cell.row(), cell.column()); });

  // Result grids.
  for (int s = 0; s < decl_.sortColumns.size(); ++s) sortStates_ << 0;
  resultModel_ = new ResultGridModel(&decl_.columns, &store_, &axes_, this);
  filteredModel_ = new ResultGridModel(&decl_.columns, &store_, &axes_, this);
  const std::pair<QTableView*, ResultGridModel*> grids[] = {{optUi_->Grid2_Youhuajieguo, resultModel_},
                                                            {optUi_->Grid3_Youhuasaixuan, filteredModel_}};
  for (const auto& [view, model] : grids) {
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    view->horizontalHeader()->setSectionsClickable(true);
    const bool filtered = model == filteredModel_;
    for (int c = 0; c < decl_.columns.size(); ++c) {
      const ResultColumn& column = decl_.columns[c];
      int w = !filtered ? column.width : column.filteredWidth > 0 ? column.filteredWidth : decl_.filteredGridWidth;
      if (c == decl_.columns.size() - 1 && column.filteredWidth == 0) {
        w = filtered ? decl_.filteredGridNoteWidth : decl_.resultGridNoteWidth;
      }
      view->setColumnWidth(c, w);
      view->setColumnHidden(c, !decl_.columns[c].visible);
    }
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guard([this, model = model](int column) { gridHeaderClick(model, column); }));
    connect(view, &QTableView::doubleClicked, this,
            platform::guard([this, model = model](const QModelIndex& index) { gridCellDblClick(model, index.row()); }));
  }

  // Buttons.
  auto on = [this](QPushButton* b, void (CalculatorWindow::*handler)()) {
    connect(b, &QPushButton::clicked, this, platform::guard([this, handler] { (this->*handler)(); }));
  };
  on(compute_, &CalculatorWindow::cbt_computeClick);
  on(view_, &CalculatorWindow::cbt_ViewClick);
  if (auto* b = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) on(b, &CalculatorWindow::cbt_YouHuaClick);
  if (auto* b = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_tuichu"))) {
    connect(b, &QPushButton::clicked, this, &QWidget::close);
  }
  if (auto* b = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_CopyRight"))) {
    connect(b, &QPushButton::clicked, this, platform::guard([] { ShowCalculatorAbout(); }));
  }
  if (auto* b = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_JingDu"))) {
    connect(b, &QPushButton::clicked, this, [this] { precision_->setVisible(!precision_->isVisible()); });
  }
  connect(precision_, &QComboBox::currentIndexChanged, this, platform::guard([this] {
            if (precision_->isVisible()) cbt_computeClick();
          }));
  on(book_->ui().cbt_Exit, &CalculatorWindow::cbt_ExitClick);
  on(book_->ui().cbt_PageBook, &CalculatorWindow::cbt_PageBookClick);
  on(book_->ui().cbt_sanchu, &CalculatorWindow::cbt_sanchuClick);
  on(book_->ui().cbt_Save, &CalculatorWindow::cbt_SaveClick);
  on(optUi_->cbt_YHcompute, &CalculatorWindow::cbt_YHcomputeClick);
  on(optUi_->cbt_YHsaixuan, &CalculatorWindow::cbt_YHsaixuanClick);
  on(optUi_->cbt_YHsave, &CalculatorWindow::cbt_YHsaveClick);
  on(optUi_->cbt_YHfanhui, &CalculatorWindow::cbt_YHfanhuiClick);
  on(optUi_->cbt_zhangkai, &CalculatorWindow::cbt_zhangkaiClick);

  showLayer(mainLayer_);
  unbuilt.built = true;
}

CalculatorWindow::~CalculatorWindow() {
  // The grids read the declaration and the store, which die before QWidget's
  // own destructor hides and deletes the children.
  delete optLayer_;
}

void CalculatorWindow::finishSetup() {
  // A layer grid's cells take text as its table declares them, by any route.
  for (const LayerTable& table : decl_.layerTables) {
    QAbstractItemView* view = layerGrid(table.grid);
    if (!view) continue;
    // The switch found once: the cells are asked at every paint.
    QPointer<QComboBox> box =
        table.givenBox.isEmpty() ? nullptr : mainLayer_->findChild<QComboBox*>(table.givenBox);
    CellEdits::Of(view)->setInputCells([table, box](const QModelIndex& cell) {
      return table.takesText(cell.column(), box && box->currentIndex() == table.givenItem);
    });
  }
  platform::ScaledLayer::Attach(this, decl_.designSize);
  // After the layer took the design fonts: a shrunk one is never taken for one.
  ShowWhole(this);
  HandInputOnly(this);
  takeReferences();
}

PrecisionMode CalculatorWindow::precisionMode() const { return PrecisionMode(std::max(0, precision_->currentIndex())); }

void CalculatorWindow::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF00BFFFu)); }

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  // Nothing is asked: an unsaved book is lost with the window.
  event->accept();
}

void CalculatorWindow::addLayer(QWidget* layer) {
  layer->setParent(this);
  layer->setGeometry(0, 0, decl_.designSize.width(), decl_.designSize.height());
  layer->setAttribute(Qt::WA_TranslucentBackground);
  layer->hide();
  extraLayers_ << layer;
}

void CalculatorWindow::showLayer(QWidget* layer) {
  for (QWidget* l : {mainLayer_, bookLayer_, optLayer_, spareLayer_}) l->setVisible(l == layer);
  for (QWidget* l : extraLayers_) l->setVisible(l == layer);
}

// ---- message line and fields ----

// The layers as a sweep found them, with what their verdicts rest on.
struct CalculatorWindow::LeftLayers {
  ShownState shown;
  QString overflowCause;
  QHash<QString, QString> switchTexts;
  QVariant refusalShown;
  // The marks an earlier verdict left, to be taken back by the next run as before.
  QPointer<QWidget> refusedField, overflowNamed;
  QString overflowNamedText;

  // Where a sweep refused before its first row puts the main layer back, its
  // status says why. The pile `failed` as the options grid names it: each
  // swept row (as the grid shows it) whose value, changed alone, lets the pile
  // compute, with the pile's value there. Empty where no row does: the rows
  // are no part of the cause, which the reason names alone.
  static QString pileNamed(CalculatorWindow& w, const std::vector<std::uint32_t>& failed);
  // For each axis of the sweep the options row whose cells give its values,
  // else -1: found by holding each row at its minimum in turn.
  static std::vector<int> axisRows(CalculatorWindow& w);
};

namespace {
// stopAt's row for a pile that stops a sweep after it made rows.
constexpr int kAfterRows = -2;
}  // namespace

CalculatorWindow::LeftLayers CalculatorWindow::leaveLayers() {
  QList<QWidget*> layers{mainLayer_};
  layers += extraLayers_;
  return {ShownState::capture(layers), overflowCause_,  switchTexts_,      line_.refusalState(),
          refusedField_,                 overflowNamed_, overflowNamedText_};
}

void CalculatorWindow::putBackLayers(const LeftLayers& left) {
  left.shown.restoreThroughHandlers();
  // The refused pile's marks went with its colours; those that stood before are back.
  refusedField_ = left.refusedField;
  overflowNamed_ = left.overflowNamed;
  overflowNamedText_ = left.overflowNamedText;
  overflowCause_ = left.overflowCause;
  switchTexts_ = left.switchTexts;
  line_.setRefusalState(left.refusalShown);
}

void CalculatorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window's opening is when it first shows, in whatever state it was set up.
  if (!shownOnce_ && !goodRun_) takeReferences();
  if (!shownOnce_) {
    auto* kind = mainLayer_->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"));
    if (!kind) kind = mainLayer_->findChild<QComboBox*>(QStringLiteral("cbe_jmlx"));
    // Connected after the window's own handler, and to the signal a box sends
    // last: the texts as the switch left them. A sweep's stopping pile is
    // written, not switched to.
    if (kind) {
      connect(kind, &QComboBox::currentTextChanged, this, [this] {
        if (probing_ || !stopping_.empty()) return;
        for (const ProbeInput& in : probeInputs()) switchTexts_.insert(in.key, in.text());
      });
    }
  }
  shownOnce_ = true;
}

// ---- compute and book ----

void CalculatorWindow::cbt_computeClick() {
  if (!decl_.precisionHiddenAfterBookRun) precision_->hide();
  runCalculation();
  if (optimisationMode_ == 1) {
    goodRun_ = true;
    takeReferences();
    return;
  }
  const int pile = book_->book().count() + 1;
  // Composed whole before anything is appended.
  const BookEntry entry = bookEntry(pile, precisionMode(), ReportTime(QDateTime::currentDateTime()));
  if (ShowsNonFinite(entry.textBlock) || ShowsNonFinite(entry.tableRow)) {
    try {
      failNonFinite();
    } catch (...) {
      beforeRun_->restoreGrids(true);
      throw;
    }
  }
  goodRun_ = true;
  takeReferences();
  book_->append(entry);
  view_->show();
  compute_->hide();
  compute_->setEnabled(false);
  precision_->hide();
}

void CalculatorWindow::cbt_ViewClick() {
  showLayer(bookLayer_);
  book_->shown();
}

void CalculatorWindow::cbt_ExitClick() { showLayer(mainLayer_); }

void CalculatorWindow::cbt_PageBookClick() { book_->turnPage(); }

void CalculatorWindow::cbt_sanchuClick() { book_->deleteLast(); }

void CalculatorWindow::cbt_SaveClick() { book_->save(); }

// ---- optimisation screen ----

void CalculatorWindow::cbt_YouHuaClick() {
  showLayer(optLayer_);
  setTextColour(optUi_->lb_YHxingxi, colours::kBlack);
  optUi_->lb_YHxingxi->clear();
  optimisationMode_ = 1;
}

void CalculatorWindow::cbt_YHfanhuiClick() {
  showLayer(mainLayer_);
  optimisationMode_ = 0;
  if (decl_.returnShowsBookButtons) {
    const bool booked = book_->book().count() > 0;
    view_->setVisible(booked);
    compute_->setVisible(!booked);
    if (!booked) compute_->setEnabled(true);
  }
  optimisationLeft();
}

void CalculatorWindow::resetSortStates(ResultGridModel* model) {
  for (int& s : sortStates_) s = 0;
  if (model) model->clearMarks();
}

void CalculatorWindow::cbt_YHcomputeClick() { sweep(); }

QLabel* CalculatorWindow::statusLine() const { return optUi_->lb_YHxingxi; }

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

void CalculatorWindow::sweep() {
  optUi_->lb_YHxingxi->clear();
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
          if (const std::vector<std::uint32_t> ends = tryRowEnds(); !ends.empty()) stopAt(ends, blamedRow(ends));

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
          // A first pile the trial passed and the sweep refuses is a refusal before any row all the same.
          if (!failed.empty() && held.rows() == 0) stopAt(failed, blamedRow(failed));
          // The grid shows what was computed, also when a combination ended the sweep.
          replaceRows(held, order, precisionMode());
        },
        [&] { outOfMemory = true; });
  } catch (const UserFacingError& e) {
    restore();
    // A box's refusal is said on the status line too, where nothing was said.
    if (optUi_->lb_YHxingxi->text().isEmpty()) statusRefusal(e.message());
    throw;
  } catch (...) {
    restore();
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

void CalculatorWindow::stopAt(const std::vector<std::uint32_t>& failed, int row) {
  // Before the first row the main layer is put back, so the status itself
  // says why: the row with the reason, else the pile with it. After rows,
  // the abort notice sends the user to the main layer, which shows the pile.
  const bool beforeRows = row != kAfterRows;
  if (!beforeRows) row = -1;
  // Named while the main layer still holds what the user left there.
  const QString pile = beforeRows && row < 0 ? LeftLayers::pileNamed(*this, failed) : QString();
  // The failed pile's reason is sought as 计算 seeks it, against the last
  // good run; a named row's texts of then give, for this judgement alone, the
  // pile the main layer compares with, so that it names the row's own input.
  const QHash<QString, QString> lastGood = references_;
  const auto lastGoodRun = qScopeGuard([this, lastGood] { references_ = lastGood; });
  QHash<QString, QString> asLeft;
  for (const ProbeInput& in : probeInputs(true)) asLeft.insert(in.key, in.text());
  if (row >= 0) referRowThen(row, failed);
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
    statusRefusal(typedSince.contains(overflowCause_) ? reason
                  : row >= 0                          ? optionRowMessage(row, reason)
                  : pile.isEmpty()                    ? reason
                                                      : pile + QStringLiteral("：") + reason);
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

QString CalculatorWindow::LeftLayers::pileNamed(CalculatorWindow& w, const std::vector<std::uint32_t>& failed) {
  const std::vector<SweepAxis>& axes = w.axes_;
  const std::size_t n = axes.size();
  if (failed.size() != n) return {};
  const std::optional<SweepTree> tree = w.combinationTree();
  const int results = w.resultCount();
  std::vector<double> out(std::size_t(std::max(results, 1)), 0.0);
  std::vector<bool> mends(n, false);
  std::vector<std::uint32_t> c;
  for (std::size_t a = 0; a < n; ++a) {
    const std::uint32_t size = std::uint32_t(axes[a].size());
    // A long row is tried at some 64 values spread over it: enough to tell.
    const std::uint32_t step = std::max<std::uint32_t>(1, size / 64);
    for (std::uint32_t v = 0; v < size && !mends[a]; v += step) {
      if (v == failed[a]) continue;
      c = failed;
      c[a] = v;
      // A value the pile's kind never reads is held by the sweep: no other pile.
      if ((tree && !tree->settle(c.data())) || c[a] != v) continue;
      try {
        mends[a] = w.evaluate(c.data(), out.data()) &&
                   std::all_of(out.begin(), out.begin() + results, [](double x) { return std::isfinite(x); });
      } catch (...) {
      }
    }
  }
  if (std::find(mends.begin(), mends.end(), true) == mends.end()) return {};
  const std::vector<int> rows = axisRows(w);
  QStringList parts;
  QList<int> named;
  for (std::size_t a = 0; a < n; ++a) {
    const int row = rows[a];
    if (!mends[a] || row < 0 || named.contains(row)) continue;
    named << row;
    const SweepAxis& axis = axes[a];
    const QString text = axis.inputTexts.value(int(failed[a]));
    parts << w.optionCell(row, 0).trimmed() + QLatin1Char(' ') +
                 (text.isEmpty() ? ShortestNumberText(axis.values[failed[a]]) : text.trimmed());
  }
  return parts.join(QStringLiteral("、"));
}

std::vector<int> CalculatorWindow::LeftLayers::axisRows(CalculatorWindow& w) {
  std::vector<int> rows(w.axes_.size(), -1);
  const QString zeroRow = w.zeroRow_;
  const int rowRead = w.optionRowRead_;
  QLabel* status = w.optUi_->lb_YHxingxi;
  const QString said = status->text();
  for (int r = 0; r < w.decl_.options.size(); ++r) {
    if (w.decl_.options[r].kind != OptionRow::Sweep) continue;
    const QStringList typed = w.optionRowTexts(r);
    if (typed.value(0) == typed.value(1)) continue;
    w.setOptionCell(r, 2, typed.value(0));
    try {
      const std::vector<SweepAxis> held = w.readSweepAxes();
      for (std::size_t a = 0; a < rows.size() && a < held.size(); ++a) {
        if (rows[a] < 0 && held[a].size() < w.axes_[a].size()) rows[a] = r;
      }
    } catch (...) {
    }
    w.setOptionCell(r, 2, typed.value(1));
  }
  // The window's sweep state back to the rows as typed.
  try {
    (void)w.readSweepAxes();
  } catch (...) {
  }
  w.zeroRow_ = zeroRow;
  w.optionRowRead_ = rowRead;
  status->setText(said);
  return rows;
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
    if (optionRowTexts(r) == rowReferences_.value(r) || !rowThenMends(r, failed)) continue;
    if (named >= 0) return -1;  // two rows mend it: the cause cannot be told
    named = r;
  }
  return named;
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

void CalculatorWindow::writePile(const std::uint32_t* indices) {
  writeCombination(indices);
  for (const auto& [name, axis] : decl_.screenSwitches) {
    auto* box = mainLayer_->findChild<QAbstractButton*>(name);
    if (box && std::size_t(axis) < axes_.size()) box->setChecked(axes_[std::size_t(axis)].values[indices[axis]] != 0);
  }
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
      platform::TableFileWriter out(path);
      const DecimalPointScope point;  // the locale asked once, not for every number
      for (const QString& line : frame.header) out.line(line);
      // The rows go into one reused text, handed to the writer a block at a
      // time: small, so that a save finds its room at the edge of memory.
      constexpr qsizetype kBlock = 8 << 10;
      QString block;
      block.reserve(kBlock + 4096);
      const int count = model->rowCount();
      for (int r = 0; r < count; ++r) {
        appendResultFileLine(block, model->view(r), r, count);
        block += QLatin1String("\r\n");
        if (block.size() >= kBlock) {
          out.text(block);
          block.resize(0);  // keeps its capacity
        }
      }
      out.text(block);
      for (const QString& line : frame.footer) out.line(line);
      out.commit();
    });
  });
  if (!written.isEmpty()) optUi_->cbt_YHsave->setEnabled(false);
}

}  // namespace korvane
