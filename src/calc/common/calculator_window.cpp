#include "calc/common/calculator_window.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "calc/common/about_windows.h"
#include "calc/common/book_layer.h"
#include "calc/common/cell_edits.h"
#include "calc/common/hand_input.h"
#include "platform/failures.h"
#include "calc/common/fitted_columns.h"
#include "calc/common/result_model.h"
#include "calc/common/shown_state.h"
#include "calc/common/units.h"
#include "calc/common/whole_text.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/scaled_layer.h"
#include "platform/text_colour.h"
#include "ui_calculator_book_layer.h"
#include "ui_calculator_optimisation_layer.h"

namespace korvane {

namespace {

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
  // A place that finds no control (a name misspelt, or renamed before this)
  // would leave the control at its form's place unseen: the window is refused.
  for (const auto& [name, place] : decl_.layerPlaces) {
    bool found = false;
    for (QWidget* layer : {bookLayer_, optLayer_}) {
      if (auto* w = layer->findChild<QWidget*>(name)) {
        w->setGeometry(place);
        found = true;
      }
    }
    if (!found) {
      throw UserFacingError(QStringLiteral("无法打开窗口“%1”：找不到控件“%2”，其他窗口及其数据保持不变")
                                .arg(decl_.caption, name));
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
  WrapWhenLong(mainLayer_->findChild<QLabel*>(QStringLiteral("lb_shuoming")));
  WrapWhenLong(optUi_->lb_YHxingxi);
  ShowWhole(this);
  FitColumnsToText(optLayer_);
  HandInputOnly(this);
  takeReferences();
}

PrecisionMode CalculatorWindow::precisionMode() const { return PrecisionMode(std::max(0, precision_->currentIndex())); }

void CalculatorWindow::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF00BFFFu)); }

namespace {

// Closes every open cell editor of `window`'s grids, its text dropped and
// nothing reported: a window going away hears no edit of its cells, which
// would otherwise end into it while it is being freed.
void DiscardCellEditors(QWidget* window) {
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    for (QWidget* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A widget the window put in a cell (a share's bar) is no edit.
      if (editor->focusPolicy() == Qt::NoFocus) continue;
      QModelIndex at = view->indexAt(editor->geometry().center());
      if (!at.isValid()) at = view->currentIndex();
      QAbstractItemDelegate* delegate = view->itemDelegateForIndex(at);
      if (!delegate) continue;
      // Without commitData the cell keeps its text; the blockers keep the
      // editor's own end of typing from the window's handlers.
      std::vector<QSignalBlocker> quiet;
      quiet.emplace_back(editor);
      for (QObject* part : editor->findChildren<QObject*>()) quiet.emplace_back(part);
      emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
}

}  // namespace

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  // Nothing is asked: an unsaved book is lost with the window.
  event->accept();
  DiscardCellEditors(this);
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

// ---- compute and the book ----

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

}  // namespace korvane
