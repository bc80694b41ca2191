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
#include "calc/common/cell_edits.h"
#include "calc/common/table_cells.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/hand_input.h"
#include "calc/common/kept_rows.h"
#include "platform/failures.h"
#include "platform/low_memory.h"
#include "calc/common/number_text.h"
#include "calc/common/fitted_columns.h"
#include "calc/common/result_model.h"
#include "calc/common/sweep_memory.h"
#include "calc/common/rock_layer_grid.h"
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

QList<OptionRow> SectionOptionRows() {
  return {
      {OptionRow::Sweep, "桩身截面类型", "1", "4", "1", "圆桩1/椭圆桩2/矩形桩3/方桩4"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "椭圆直段长度 c(mm)", "1000", "2000", "500", "椭圆直段取值范围"},
      {OptionRow::Sweep, "矩形桩长边尺寸 a(mm)", "2000", "3000", "500", "矩形桩长边取值范围"},
      {OptionRow::Sweep, "矩形桩短边尺寸 b(mm)", "1000", "2000", "500", "矩形桩短边取值范围"},
      {OptionRow::Sweep, "方桩边长 a(mm)", "1000", "2000", "500", "方桩边长取值范围"},
  };
}

void ShowsByMode(ResultColumn& column, std::function<double(const ResultRowView&)> value, int precision) {
  column.rawKey = std::move(value);
  column.rawText = [precision](double x, PrecisionMode mode) { return FormatByMode(x, mode, precision); };
}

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
      bookUi_(std::make_unique<Ui::CalculatorBookLayer>()),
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
  bookLayer_ = new QWidget(this);
  bookUi_->setupUi(bookLayer_);
  if (decl_.bookFontSize > 0) bookUi_->tcb_meoFontSize->setValue(decl_.bookFontSize);
  bookLayer_->setGeometry(0, 0, kWidth, kHeight);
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
  book_ = CalculationBook(decl_.bookClosingLine);
  if (!decl_.textPageName.isEmpty()) bookUi_->meo_jisuanjieguo_Doc->setObjectName(decl_.textPageName);
  bookLayer_->setObjectName(QStringLiteral("JieGuo_DocLayer"));
  optLayer_->setObjectName(QStringLiteral("YouHuaFormLayer"));
  mainLayer_->setObjectName(QStringLiteral("MainFormLayer"));

  message_ = mainLayer_->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
  logo_ = mainLayer_->findChild<QLabel*>(decl_.logoName);
  compute_ = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
  view_ = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_View"));
  precision_ = mainLayer_->findChild<QComboBox*>(QStringLiteral("popbox_jingdu"));
  Q_ASSERT(message_ && logo_ && compute_ && view_ && precision_);
  platform::ShowLogoStrip(logo_);

  // Screen titles come from the scrambled store; every calculator gives them
  // and its ★ the same colours.
  if (auto* title = mainLayer_->findChild<QLabel*>(QStringLiteral("lb_cxm"))) {
    title->setText(DecodeScrambledText(decl_.storedTitle));
    setTextColour(title, colours::kBlueViolet);
  }
  optUi_->lb_youhuabiaoti->setText(DecodeScrambledText(decl_.storedOptimisationTitle));
  setTextColour(optUi_->lb_youhuabiaoti, colours::kBlueViolet);
  bookUi_->lb_jisuanjieguo->setText(DecodeScrambledText(decl_.storedBookTitle));
  setTextColour(bookUi_->lb_jisuanjieguo, colours::kBlue);
  if (auto* star = mainLayer_->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) setTextColour(star, colours::kRed);
  message_->hide();
  setTextColour(message_, colours::kRed);
  view_->hide();
  precision_->hide();

  // Books are fixed-width: one ideograph is two Latin columns in this face.
  QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
  mono.setStyleHint(QFont::TypeWriter);
  // The size scale is the design's: pixels.
  mono.setPixelSize(decl_.bookMemoFontSize > 0 ? decl_.bookMemoFontSize : bookUi_->tcb_meoFontSize->value());
  fontZoom_.add(bookUi_->tcb_meoFontSize);
  for (QPlainTextEdit* memo : {bookUi_->meo_jisuanjieguo_Doc, bookUi_->meo_jisuanjieguo_Xls}) {
    memo->setFont(mono);
    memo->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);
  }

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
  on(bookUi_->cbt_Exit, &CalculatorWindow::cbt_ExitClick);
  on(bookUi_->cbt_PageBook, &CalculatorWindow::cbt_PageBookClick);
  on(bookUi_->cbt_sanchu, &CalculatorWindow::cbt_sanchuClick);
  on(bookUi_->cbt_Save, &CalculatorWindow::cbt_SaveClick);
  connect(bookUi_->tcb_meoFontSize, &QSlider::valueChanged, this, &CalculatorWindow::setMemoFontSize);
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
  WrapWhenLong(message_);
  WrapWhenLong(optUi_->lb_YHxingxi);
  ShowWhole(this);
  FitColumnsToText(optLayer_);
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

void CalculatorWindow::setTextColour(QWidget* w, const QColor& c) { SetTextColour(w, c); }

namespace {

// What a refusal left on the main layer, kept on the widgets it marked: the
// refused field's text then, and that the message line still holds its message.
const char kRefusedText[] = "korvaneRefusedText";
const char kRefusalShown[] = "korvaneRefusalShown";

QString fieldText(QWidget* field);

// A field marked red for one verdict, black again unless typed since.
void Unmark(QPointer<QWidget>& field, const QString& markedText) {
  if (field && fieldText(field) == markedText) SetTextColour(field, colours::kBlack);
  field.clear();
}

}  // namespace

void CalculatorWindow::showMessage(const QString& text, const QColor& colour) {
  message_->setProperty(kRefusalShown, false);
  logo_->hide();
  message_->show();
  setTextColour(message_, colour);
  message_->setText(text);
}

void CalculatorWindow::clearMessage() {
  message_->setProperty(kRefusalShown, false);
  message_->setText(QString());
}

void CalculatorWindow::failField(QWidget* field, const QString& message) {
  if (probing_) throw SilentAbort();  // a probe shows nothing
  refusedField_ = field;
  showMessage(message, colours::kRed);
  message_->setProperty(kRefusalShown, true);
  if (field) {
    setTextColour(field, colours::kRed);
    field->setProperty(kRefusedText, fieldText(field));
  }
  if (decl_.optimisationLayer) {
    statusRefusal(kRunAbortedNotice);
  }
  throw SilentAbort();
}

QString CalculatorWindow::optionRowMessage(int row, const QString& message) const {
  return optionCell(row, 0).trimmed() + QStringLiteral("：") + message;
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

void CalculatorWindow::inputChangeReset(std::initializer_list<QLineEdit*> results) {
  for (QLineEdit* e : results) e->clear();
  compute_->setEnabled(true);
  compute_->show();
  view_->hide();
  inputChanged();
}

void CalculatorWindow::inputChanged() {
  // A sweep writes and computes its own piles; a probe's handlers are no change.
  if (keeping_ || probing_ || optimisationMode_ == 1) return;
  // A text being typed is judged whole, as its edit ends: "1" on the way to
  // "1200" would empty what "1200" gives again. Leaving the edit is the only
  // way to another control, a switch of the basis included.
  auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (typed && !typed->isReadOnly() && isAncestorOf(typed)) {
    if (typed != typing_) {
      typing_ = typed;
      connect(
          typed, &QLineEdit::editingFinished, this,
          platform::guard([this] {
            typing_.clear();
            inputChanged();
          }),
          Qt::SingleShotConnection);
    }
    return;
  }
  keepGivenARunGivesAgain();
}

namespace {

QString fieldText(QWidget* field) {
  if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
  return {};
}

// "INF", "-INF", "NAN" as the number formatters write them, and Qt's "inf"/"nan".
bool showsNonFinite(const QString& text) {
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
  return text.contains(word);
}

bool showsNonFinite(const QStringList& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const QString& l) { return showsNonFinite(l); });
}

const QString kNonFiniteMessage = QStringLiteral("计算结果超出数值范围，请检查输入数据");

void setFieldText(QWidget* field, const QString& text) {
  const QSignalBlocker quiet(field);
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(text);
  if (auto* c = qobject_cast<QComboBox*>(field)) c->setEditText(text);
}

// A layer grid's cells, whichever kind of grid holds them.
struct GridCells {
  QAbstractItemView* view = nullptr;
  QTableWidget* table = nullptr;
  LayerGridModel* layers = nullptr;
  explicit GridCells(QAbstractItemView* v) : view(v) {
    table = qobject_cast<QTableWidget*>(v);
    if (!table && v) layers = qobject_cast<LayerGridModel*>(v->model());
  }
  bool valid() const { return table || layers; }
  int rows() const { return table ? table->rowCount() : layers ? layers->rows() : 0; }
  // With the rows a smaller count keeps aside for a later larger one.
  int keptRows() const { return layers ? layers->capacity() : table ? RowsWithKept(table) : 0; }
  int columns() const { return table ? table->columnCount() : layers ? layers->columnCount() : 0; }
  QString text(int r, int c) const { return table ? TextWithKept(table, r, c) : layers->cell(r, c); }
  // A cell a run wrote; a table widget's cells know no writer.
  bool runWrote(int r, int c) const { return !layers || layers->runWrote(r, c); }
  // Written as the program writes it: no edit handler runs.
  void setText(int r, int c, const QString& t) const {
    if (layers) {
      layers->setCell(r, c, t);
      return;
    }
    const QSignalBlocker quiet(table);
    if (QTableWidgetItem* item = table->item(r, c)) {
      item->setText(t);
    } else {
      table->setItem(r, c, new QTableWidgetItem(t));
    }
  }
  QString header(int c) const {
    return view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
  }
};

}  // namespace

// What a calculation may change on the window's layers, to put back.
struct CalculatorWindow::ShownState {
  struct Widget {
    QPointer<QWidget> w;
    QPalette palette;
    bool hidden, disabled;
    QString text;
    int index = -1;
    bool checked = false;
  };
  struct Cell {
    bool present = false;
    QVariant display, foreground, background;
  };
  struct Table {
    QPointer<QTableWidget> table;
    int rows, columns;
    std::vector<Cell> cells;
  };
  struct Layers {
    QPointer<LayerGridModel> model;
    int rows;
    std::vector<QString> cells;
    std::vector<bool> byRun;  // whose each cell was
  };
  std::vector<Widget> widgets;
  std::vector<Table> tables;
  std::vector<Layers> layers;
  // Output columns of the layer tables, by table widget or layer model: what
  // a refused run wrote there stays (a number that is not finite excepted),
  // and a cell it never reached keeps what it held.
  QHash<const QObject*, QList<int>> runOutputs;

  static ShownState capture(const QList<QWidget*>& roots) {
    ShownState s;
    for (QWidget* root : roots) {
      QList<QWidget*> all = root->findChildren<QWidget*>();
      all.prepend(root);
      for (QWidget* w : all) {
        Widget x{w, w->palette(), w->isHidden(), w->testAttribute(Qt::WA_ForceDisabled), {}};
        if (auto* e = qobject_cast<QLineEdit*>(w)) x.text = e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) x.text = l->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
          x.text = c->currentText();
          x.index = c->currentIndex();
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) x.checked = b->isChecked();
        s.widgets.push_back(std::move(x));
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
          Table tb{t, t->rowCount(), t->columnCount(), {}};
          tb.cells.reserve(std::size_t(tb.rows * tb.columns));
          for (int r = 0; r < tb.rows; ++r) {
            for (int c = 0; c < tb.columns; ++c) {
              const QTableWidgetItem* item = t->item(r, c);
              tb.cells.push_back(item ? Cell{true, item->data(Qt::DisplayRole), item->data(Qt::ForegroundRole),
                                             item->data(Qt::BackgroundRole)}
                                      : Cell{});
            }
          }
          s.tables.push_back(std::move(tb));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
          if (auto* m = qobject_cast<LayerGridModel*>(v->model())) {
            Layers ly{m, m->rows(), {}, {}};
            for (int r = 0; r < ly.rows; ++r) {
              for (int c = 0; c < m->columnCount(); ++c) {
                ly.cells.push_back(m->cell(r, c));
                ly.byRun.push_back(m->runWrote(r, c));
              }
            }
            s.layers.push_back(std::move(ly));
          }
        }
      }
    }
    return s;
  }

  // The grids' cells only: what a refused calculation may have half written.
  // `keepRunOutputs`: the output columns keep what the run wrote, without a
  // number that is not finite.
  void restoreGrids(bool keepRunOutputs = false) const {
    for (const Table& tb : tables) {
      QTableWidget* t = tb.table;
      if (!t || t->rowCount() != tb.rows || t->columnCount() != tb.columns) continue;
      const QSignalBlocker quiet(t);
      const QList<int> kept = keepRunOutputs ? runOutputs.value(t) : QList<int>{};
      for (int r = 0; r < tb.rows; ++r) {
        for (int c = 0; c < tb.columns; ++c) {
          const Cell& was = tb.cells[std::size_t(r * tb.columns + c)];
          QTableWidgetItem* item = t->item(r, c);
          if (kept.contains(c)) {
            if (item && showsNonFinite(item->text())) item->setText(QString());
            continue;
          }
          if (!was.present) {
            if (item) delete t->takeItem(r, c);
            continue;
          }
          if (!item) {
            item = new QTableWidgetItem;
            t->setItem(r, c, item);
          }
          if (item->data(Qt::DisplayRole) != was.display) item->setData(Qt::DisplayRole, was.display);
          if (item->data(Qt::ForegroundRole) != was.foreground) item->setData(Qt::ForegroundRole, was.foreground);
          if (item->data(Qt::BackgroundRole) != was.background) item->setData(Qt::BackgroundRole, was.background);
        }
      }
    }
    for (const Layers& ly : layers) {
      LayerGridModel* m = ly.model;
      if (!m || m->rows() != ly.rows) continue;
      const int columns = m->columnCount();
      const QList<int> kept = keepRunOutputs ? runOutputs.value(m) : QList<int>{};
      for (int r = 0; r < ly.rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          const std::size_t at = std::size_t(r * columns + c);
          const QString& was = ly.cells[at];
          const bool wasRun = ly.byRun[at];
          if (kept.contains(c)) {
            if (showsNonFinite(m->cell(r, c))) m->restoreCell(r, c, QString(), true);
            continue;
          }
          if (m->cell(r, c) != was || m->runWrote(r, c) != wasRun) m->restoreCell(r, c, was, wasRun);
        }
      }
    }
  }

  // After a refusal: a result the run wrote is emptied, one it left alone
  // stays; a label showing a number that is not finite shows what it did.
  void dropRunResults() const {
    for (const Widget& x : widgets) {
      if (auto* e = qobject_cast<QLineEdit*>(x.w.data()); e && e->isReadOnly() && !e->text().isEmpty() && e->text() != x.text) {
        e->clear();
      }
      if (auto* l = qobject_cast<QLabel*>(x.w.data()); l && showsNonFinite(l->text())) {
        l->setText(showsNonFinite(x.text) ? QString() : x.text);
      }
    }
  }

  // Everything back, the boxes and switches first through their handlers, so
  // that what follows them (a grid's rows and columns, a place) follows too.
  void restoreThroughHandlers() const {
    for (const Widget& x : widgets) {
      if (auto* c = qobject_cast<QComboBox*>(x.w.data()); c && c->currentIndex() != x.index) c->setCurrentIndex(x.index);
      if (auto* b = qobject_cast<QAbstractButton*>(x.w.data()); b && b->isCheckable() && b->isChecked() != x.checked) {
        b->setChecked(x.checked);
      }
    }
    restore();
  }

  void restore() const {
    for (const Widget& x : widgets) {
      QWidget* w = x.w;
      if (!w) continue;
      const QSignalBlocker quiet(w);
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->currentIndex() != x.index) c->setCurrentIndex(x.index);
        if (c->isEditable() && c->currentText() != x.text) c->setEditText(x.text);
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A box's own edit follows its box.
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && e->text() != x.text) e->setText(x.text);
      } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != x.text) l->setText(x.text);
      }
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable() && b->isChecked() != x.checked) {
        b->setChecked(x.checked);
      }
      if (w->palette() != x.palette) w->setPalette(x.palette);
      if (w->testAttribute(Qt::WA_ForceDisabled) != x.disabled) w->setEnabled(!x.disabled);
      if (w->isHidden() != x.hidden) w->setVisible(!x.hidden);
    }
    restoreGrids();
  }
};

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
  return {ShownState::capture(layers), overflowCause_,  switchTexts_,      message_->property(kRefusalShown),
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
  message_->setProperty(kRefusalShown, left.refusalShown);
}

void CalculatorWindow::fieldCheck(QWidget* field, bool acceptZero, const QString& message) {
  // The same reading as the calculation's, so that both agree on what is a number.
  const auto v = ReadInputNumber(fieldText(field));
  const bool ok = v && (acceptZero ? *v >= 0 : *v > 0);
  if (ok) {
    clearMessage();
    setTextColour(field, colours::kBlack);
  } else {
    showMessage(message, colours::kRed);
    setTextColour(field, colours::kRed);
  }
}

double CalculatorWindow::readField(QWidget* field, bool acceptZero, const QString& message) {
  const double v = readNumber(field, message);
  if (!(acceptZero ? v >= 0 : v > 0)) failField(field, message);
  return v;
}

double CalculatorWindow::readNumber(QWidget* field, const QString& message) {
  const auto v = ReadInputNumber(fieldText(field));
  if (!v) failField(field, message);
  // A field refused by an earlier run is black again once it reads.
  setTextColour(field, colours::kBlack);
  return *v;
}

void CalculatorWindow::failResults(QWidget* field, const QString& message) {
  for (QLineEdit* e : mainLayer_->findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) e->clear();
  }
  failField(field, message);
}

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
    out.append({name, [w] { return fieldText(w); }, [w](const QString& t) { setFieldText(w, t); }, w, message});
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

bool CalculatorWindow::showsNonFiniteResults() const {
  const auto results = mainLayer_->findChildren<QLineEdit*>();
  const auto labels = mainLayer_->findChildren<QLabel*>();
  return std::any_of(results.begin(), results.end(),
                     [](QLineEdit* e) { return e->isReadOnly() && showsNonFinite(e->text()); }) ||
         std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return showsNonFinite(l->text()); });
}

CalculatorWindow::Probe CalculatorWindow::probe() {
  probeOverflowed_ = false;
  try {
    calculate();
    if (showsNonFiniteResults()) return Probe::NotFinite;
    if (optimisationMode_ == 1) return Probe::Finite;
    const BookEntry entry = bookEntry(book_.count() + 1, precisionMode(), ReportTime(QDateTime::currentDateTime()));
    return showsNonFinite(entry.textBlock) || showsNonFinite(entry.tableRow) ? Probe::NotFinite : Probe::Finite;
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
    overflowNamedText_ = cause->field ? fieldText(cause->field) : QString();
    failResults(cause->field, cause->message);
  }
  failResults(nullptr, kNonFiniteMessage);
}

void CalculatorWindow::requireLayerNumbers(const QList<LayerCell>& cells, bool emptyIsZero) {
  for (const LayerCell& cell : cells) {
    const QString t = cell.text.trimmed();
    if (t.isEmpty() && emptyIsZero) continue;
    if (!ReadInputNumber(t)) {
      // A header padded for the grid is quoted as it reads.
      throw UserFacingError(
          QStringLiteral("第%1层%2“%3”不是有效的数值").arg(cell.layer + 1).arg(cell.column.simplified(), cell.text));
    }
  }
}

QString CalculatorWindow::optionCell(int row, int column) const {
  optionRowRead_ = row;
  return CellText(optUi_->Grid1_Youhuaxuanxiang, row, column);
}

std::vector<int> CalculatorWindow::codeRow(int row, int lo, int hi) const {
  return CodeValues(optionCell(row, 1), optionCell(row, 2), optionCell(row, 3), lo, hi);
}

std::vector<double> CalculatorWindow::sizeRow(int row, const QString& negative, const QString& zero) {
  return rangeRow(row, negative, zero).values();
}

void CalculatorWindow::checkRangeSigns(double a, double b, const QString& negative, const QString& zero) {
  // -0 is a zero: it reads as no size either.
  if (a < 0 || b < 0) failSweepRow(negative);
  // Refused once the sweep's size is known to be one it may hold.
  if (!zero.isEmpty() && SweepRange{a, b, 0}.holdsZero() && zeroRow_.isEmpty()) zeroRow_ = zero;
}

SweepRange CalculatorWindow::rangeRow(int row, const QString& negative, const QString& zero) {
  const double a = ReadLocaleNumberOrThrow(optionCell(row, 1));
  const double b = ReadLocaleNumberOrThrow(optionCell(row, 2));
  const double s = ReadLocaleNumberOrThrow(optionCell(row, 3));
  checkRangeSigns(a, b, negative, zero);
  return {a, b, s};
}

SectionRows CalculatorWindow::sectionRows() {
  SectionRows r;
  r.kinds = codeRow(0, 1, 4);
  auto swept = [&r](int kind) { return std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end(); };
  // A size no swept kind uses is never computed: only its sign is checked.
  auto zero = [](bool used, const char16_t* message) { return used ? QString::fromUtf16(message) : QString(); };
  r.d = rangeRow(1, QStringLiteral("桩径不能为负值"), zero(swept(1) || swept(2), u"桩径不能为0"));
  r.c = rangeRow(2, QStringLiteral("椭圆直段不能为负值"));
  r.a = rangeRow(3, QStringLiteral("矩形长边不能为负值"), zero(swept(3), u"矩形长边不能为0"));
  r.b = rangeRow(4, QStringLiteral("矩形短边不能为负值"), zero(swept(3), u"矩形短边不能为0"));
  r.s = rangeRow(5, QStringLiteral("方形边长不能为负值"), zero(swept(4), u"方形边长不能为0"));
  return r;
}

std::vector<double> CalculatorWindow::depthRow(int row, const QString& negative, const QString& zero) {
  return depthRange(row, negative, zero).values();
}

SweepRange CalculatorWindow::depthRange(int row, const QString& negative, const QString& zero) {
  const bool multiple = optionCell(row, 1).contains(QLatin1Char('d'));
  auto cell = [&](int column) { return ReadDepthCell(optionCell(row, column), multiple); };
  const double a = cell(1), b = cell(2), s = cell(3);
  checkRangeSigns(a, b, negative, zero);
  return {a, b, s};
}

std::vector<double> CalculatorWindow::integrityIndexRow(int row) {
  const double a = ReadLocaleNumberOrThrow(optionCell(row, 1));
  const double b = ReadLocaleNumberOrThrow(optionCell(row, 2));
  const double s = ReadLocaleNumberOrThrow(optionCell(row, 3));
  if (a <= 0 || b <= 0) failSweepRow(QStringLiteral("岩体完整性指数不能为负值或0"));
  if (a > 1 || b > 1) failSweepRow(QStringLiteral("岩体完整性指数不能大于1"));
  return SweepRangeValues(a, b, s);
}

void CalculatorWindow::setOptionCell(int row, int column, const QString& text) {
  QTableWidget* g = optUi_->Grid1_Youhuaxuanxiang;
  const QSignalBlocker quiet(g);  // written by the program, not an edit
  if (QTableWidgetItem* item = g->item(row, column)) item->setText(text);
}

// ---- compute and book ----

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
  const QVariant refusalShown = message_->property(kRefusalShown);
  probing_ = true;
  const bool good = probe() == Probe::Finite;
  probing_ = false;
  std::vector<bool> again;
  for (const Held& h : held) again.push_back(good && GridCells(h.view).text(h.row, h.column) == h.text);
  before.restore();
  message_->setProperty(kRefusalShown, refusalShown);
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (!again[i]) GridCells(held[i].view).setText(held[i].row, held[i].column, QString());
  }
}

void CalculatorWindow::cbt_computeClick() {
  if (!decl_.precisionHiddenAfterBookRun) precision_->hide();
  runCalculation();
  if (optimisationMode_ == 1) {
    goodRun_ = true;
    takeReferences();
    return;
  }
  const int pile = book_.count() + 1;
  // Composed whole before anything is appended.
  const BookEntry entry = bookEntry(pile, precisionMode(), ReportTime(QDateTime::currentDateTime()));
  if (showsNonFinite(entry.textBlock) || showsNonFinite(entry.tableRow)) {
    try {
      failNonFinite();
    } catch (...) {
      beforeRun_->restoreGrids(true);
      throw;
    }
  }
  goodRun_ = true;
  takeReferences();
  book_.append(entry);
  refreshBookPages();
  view_->show();
  compute_->hide();
  compute_->setEnabled(false);
  unsavedPages_ = 3;
  bookUi_->cbt_Save->setEnabled(true);
  bookUi_->cbt_sanchu->setEnabled(true);
  precision_->hide();
}

void CalculatorWindow::refreshBookPages() {
  bookUi_->meo_jisuanjieguo_Doc->setPlainText((book_.textPage() + bookTextTail()).join(QLatin1Char('\n')));
  bookUi_->meo_jisuanjieguo_Xls->setPlainText(book_.tablePage().join(QLatin1Char('\n')));
}

void CalculatorWindow::cbt_ViewClick() {
  showLayer(bookLayer_);
  setMemoFontSize(bookUi_->tcb_meoFontSize->value());
}

void CalculatorWindow::setMemoFontSize(int size) {
  for (QPlainTextEdit* memo : {bookUi_->meo_jisuanjieguo_Xls, bookUi_->meo_jisuanjieguo_Doc}) {
    platform::ScaledLayer::SetFontSize(memo, size);
  }
}

void CalculatorWindow::cbt_ExitClick() { showLayer(mainLayer_); }

void CalculatorWindow::setSaveForPage() {
  const int bit = bookUi_->cbt_PageBook->text() == QLatin1String("1") ? 1 : 2;
  bookUi_->cbt_Save->setEnabled((unsavedPages_ & bit) != 0);
}

void CalculatorWindow::cbt_PageBookClick() {
  const QString caption = bookUi_->cbt_PageBook->text();
  if (caption == QLatin1String("1")) {
    bookUi_->meo_jisuanjieguo_Doc->hide();
    bookUi_->meo_jisuanjieguo_Xls->show();
    bookUi_->cbt_PageBook->setText(QStringLiteral("2"));
  } else if (caption == QLatin1String("2")) {
    bookUi_->meo_jisuanjieguo_Doc->show();
    bookUi_->meo_jisuanjieguo_Xls->hide();
    bookUi_->cbt_PageBook->setText(QStringLiteral("1"));
  }
  setSaveForPage();
}

void CalculatorWindow::cbt_sanchuClick() {
  const int left = book_.deleteLast();
  if (left == 0) {
    unsavedPages_ = 0;
    bookUi_->cbt_Save->setEnabled(false);
    bookUi_->cbt_sanchu->setEnabled(false);
  } else {
    // The corrected book differs from both saved pages.
    unsavedPages_ = 3;
    setSaveForPage();
  }
  bookDeleted(left);
  refreshBookPages();
}

void CalculatorWindow::cbt_SaveClick() {
  platform::WithStoragePermission([this] { saveBookPage(); });
}

void CalculatorWindow::saveBookPage() {
  const QString caption = bookUi_->cbt_PageBook->text();
  int bit = 0;
  QString file;
  const QStringList* lines = nullptr;
  if (caption == QLatin1String("1")) {
    bit = 1;
    file = decl_.textPageFile;
    lines = &book_.textPage();
  } else if (caption == QLatin1String("2")) {
    bit = 2;
    file = decl_.tablePageFile;
    lines = &book_.tablePage();
  } else {
    return;
  }
  const QStringList content = bit == 1 ? *lines + bookTextTail() : *lines;
  const QString written = platform::SaveWithOverwritePrompt(
      platform::DocumentsPath(file), [&content](const QString& path) { platform::WritePageFile(path, content); });
  // Saved only once written; a failed write has thrown before this point.
  if (!written.isEmpty()) {
    unsavedPages_ &= ~bit;
    bookUi_->cbt_Save->setEnabled(false);
  }
}

void CalculatorWindow::zoomBy(double steps) { fontZoom_.shift(steps); }

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  QPlainTextEdit* memos[] = {bookUi_->meo_jisuanjieguo_Doc, bookUi_->meo_jisuanjieguo_Xls};
  const bool memo = std::any_of(std::begin(memos), std::end(memos),
                                [&](QPlainTextEdit* m) { return watched == m || watched == m->viewport(); });
  if (memo && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() == Qt::ControlModifier) {
      zoomBy(wheel->angleDelta().y() < 0 ? -1 : 1);
      return true;  // the memo would zoom itself as well
    }
  }
  // The pinch: the fingers' distance from the touch points themselves.
  if (memo && fontZoom_.touch(event)) return true;
  return QWidget::eventFilter(watched, event);
}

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
    const bool booked = book_.count() > 0;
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
  if (refusedField_) Unmark(refusedField_, refusedField_->property(kRefusedText).toString());
  Unmark(overflowNamed_, overflowNamedText_);
  if (message_->property(kRefusalShown).toBool()) clearMessage();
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

  logo_->hide();
  message_->show();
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
    stopped(message_->text());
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

QStringList CalculatorWindow::optionRowTexts(int row) const {
  QStringList out;
  for (int c = 1; c <= 3; ++c) out << CellText(optUi_->Grid1_Youhuaxuanxiang, row, c);
  return out;
}

void CalculatorWindow::takeRowReferences() {
  rowReferences_.clear();
  for (int r = 0; r < decl_.options.size(); ++r) rowReferences_.insert(r, optionRowTexts(r));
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
      if (e.message().contains(QStringLiteral("“") + cell + QStringLiteral("”"))) {
        const QString named = optionRowMessage(row, e.message());
        statusRefusal(named);
        throw UserFacingError(named);
      }
    }
    statusRefusal(e.message());
    throw;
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

void CalculatorWindow::emptyScreenOutputs() {
  for (QWidget* layer : extraLayers_) {
    if (auto* side = qobject_cast<SideResistanceScreen*>(layer)) side->emptyOutputs();
    if (auto* drag = qobject_cast<DowndragScreen*>(layer)) drag->emptyOutputs();
  }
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
