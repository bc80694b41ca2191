/*
 * Runs the layer grid around ComputeSideResistance, and holds the grid helpers that go with it. A
 * run collects the rows the count box selects, computes them, writes every such row back and then
 * shows either the total or the error. A change of an input or of the count empties the outputs
 * and the total and enables the compute button again, so results on show belong to the inputs on
 * show. Program writes to the grid block its signals, because cellChanged is what reports a user's
 * edit. An optional name column shifts all table columns but the first by one, which gridColumn
 * accounts for.
 */
#include "calc/common/expand_button.h"
#include "calc/common/side_resistance_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "calc/common/calculator_window.h"
#include "calc/common/cell_edits.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "platform/text_colour.h"
#include "ui_side_resistance_screen.h"

namespace korvane {

// The base class is not called, so neither text nor a selection background is drawn; a cell
// without a readable number stays blank.
void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto share = ReadLayerCell(index.data().toString());
  if (!share) return;
  const double f = std::clamp(*share / 100.0, 0.0, 1.0);
  QRect bar = option.rect.adjusted(3, 6, -3, -6);
  painter->save();
  painter->setPen(QColor(0xFF7A8DA6u));
  painter->drawRect(bar);
  // The fill is a part of the frame's width: 25.00 in a bar 68 pixels wide gives 17. The clamp
  // above keeps it inside the frame for shares below 0 or above 100.
  bar.setWidth(int(bar.width() * f));
  painter->fillRect(bar.adjusted(1, 1, 0, 0), QColor(0xFF1E90FFu));
  painter->restore();
}

void ShareBarDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text.clear();
}

// Only the painted text is rounded; the model's value is not touched. Text that is not a number is
// shown as the base class would show it.
QString DecimalsDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString text = value.toString();
  const auto v = ReadInputNumber(text);
  if (!v) return QStyledItemDelegate::displayText(value, locale);
  return FormatFixed(*v, 15, decimals_);
}

void FitColumnToTexts(QTableView* view, int column, int designWidth) {
  const QAbstractItemModel* model = view->model();
  if (!model) return;
  // The cell's room as the view paints it: focus margins each side and the grid line.
  const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                      (view->showGrid() ? 1 : 0);
  // Text is laid out in fractions of a pixel and elided once it passes its room by any.
  const QFontMetricsF metrics(view->font());
  int need = 0;
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r, column);
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index));
    // Measures what the delegate paints rather than what the cell stores, which may have more
    // decimals. Another kind of delegate falls back to the stored text.
    const QString text = delegate ? delegate->displayText(index.data(), view->locale()) : index.data().toString();
    if (!text.isEmpty()) need = std::max(need, int(std::ceil(metrics.horizontalAdvance(text))) + margins);
  }
  // A hidden column reports a width of 0, so the design width stands in for it. A width set while
  // hidden applies when the column is shown again.
  const int now = view->isColumnHidden(column) ? designWidth : view->columnWidth(column);
  if (need > now) view->setColumnWidth(column, need);
}

void SetLayerRows(QTableWidget* grid, int count, const LayerTable& table) {
  // Blocks the grid's own signals, cellChanged among them; the model still tells the view to
  // repaint.
  const QSignalBlocker quiet(grid);
  // Rows beyond the count are only hidden: their cells wait for the count to grow again.
  const int before = grid->rowCount();
  // The row count never shrinks: going from 5 layers to 3 leaves 5 rows, the last two hidden. Code
  // that reads the grid must therefore take the number of layers from the count box, not from
  // rowCount().
  if (before < count) grid->setRowCount(count);
  for (int r = before; r < count; ++r) {
    for (int c = 0; c < grid->columnCount(); ++c) CellItem(grid, r, c);
  }
  for (int r = 0; r < grid->rowCount(); ++r) {
    grid->setRowHidden(r, r >= count);
    if (r < count) CellItem(grid, r, 0)->setText(QString::number(r + 1));
  }
  // A run's outputs belong to its count: none stays for another, shown or kept aside.
  EmptyLayerRunCells(grid, table);
}

void EmptyLayerRunCells(QTableWidget* grid, const LayerTable& table) {
  const QSignalBlocker quiet(grid);
  // The columns come from the table's declaration, so its roles must match the grid's real
  // columns, a name column included; otherwise inputs would be emptied.
  const QList<int> outputs = table.columnsOf(LayerTable::Output, false);
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c : outputs) {
      QTableWidgetItem* item = grid->item(r, c);
      if (item && !item->text().isEmpty()) item->setText(QString());
    }
  }
}

void ForgetLayerRun(QTableWidget* grid, const LayerTable& table, QLabel* total, QPushButton* compute) {
  EmptyLayerRunCells(grid, table);
  total->clear();
  compute->setEnabled(true);
}

void WriteLayerRow(QTableWidget* grid, int row, const QStringList& cells, int firstColumn, int redColumn) {
  const QSignalBlocker quiet(grid);
  for (int c = firstColumn; c < cells.size() && c < grid->columnCount(); ++c) {
    QTableWidgetItem* item = CellItem(grid, row, c);
    item->setText(cells[c]);
    // Every written cell gets its colour set anew, so red left by an earlier refused run
    // disappears. The default -1 matches no column.
    item->setForeground(c == redColumn ? QBrush(colours::kRed) : QBrush());
  }
}

// Only widens: a width at or below the present one changes nothing.
void WidenLayerScreen(QWidget* screen, int width) {
  const int delta = width - screen->width();
  if (delta <= 0) return;
  // Decide every move from the design geometry before anything changes.
  std::vector<std::pair<QWidget*, QRect>> places;
  // With 100 to add, a button directly on the screen moves by 50, a child at least three fifths as
  // wide as its parent grows by 100, and a narrower one starting in the right half moves by 100;
  // the rest stay. The order of the tests matters, since a wide button would otherwise be
  // stretched. Group boxes are visited with their old width, as nothing has been resized yet.
  const std::function<void(QWidget*, int)> visit = [&](QWidget* parent, int parentWidth) {
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      QRect g = w->geometry();
      const bool top = parent == screen;
      if (top && qobject_cast<QPushButton*>(w)) {
        g.translate(delta / 2, 0);
      } else if (g.width() * 5 >= parentWidth * 3) {
        g.setWidth(g.width() + delta);
      } else if (g.x() >= parentWidth / 2) {
        g.translate(delta, 0);
      }
      places.emplace_back(w, g);
      if (qobject_cast<QGroupBox*>(w)) visit(w, w->width());
    }
  };
  visit(screen, screen->width());
  screen->resize(width, screen->height());
  for (const auto& [w, g] : places) platform::ScaledLayer::Place(w, g);
}

// `label` must really be a QLabel: the cast is not checked at run time.
void ShowLayerMessage(QWidget* label, const QString& text, bool red) {
  SetTextColour(label, red ? colours::kRed : colours::kBlack);
  static_cast<QLabel*>(label)->setText(text);
}

// The grid is the parent, so this object lives as long as the grid does. The header is watched as
// well because its font change is delivered to the header, not to the grid.
LayerReferenceView::LayerReferenceView(QLabel* title, QTableWidget* grid, QLabel* note, QList<int> designWidths)
    : QObject(grid), title_(title), grid_(grid), note_(note), designWidths_(std::move(designWidths)) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->verticalHeader()->hide();
  grid->installEventFilter(this);
  grid->horizontalHeader()->installEventFilter(this);
}

void LayerReferenceView::show(const LayerReference& reference) {
  title_->setText(reference.title);
  grid_->clear();
  grid_->setRowCount(int(reference.rows.size()));
  int columns = int(reference.headers.size());
  // Takes the longest of the headers and all rows, so that a row with more cells than there are
  // headers still fits.
  for (const QStringList& row : reference.rows) columns = std::max(columns, int(row.size()));
  grid_->setColumnCount(columns);
  grid_->setHorizontalHeaderLabels(reference.headers);
  grid_->horizontalHeader()->setVisible(!reference.headers.isEmpty());
  for (int r = 0; r < reference.rows.size(); ++r) {
    grid_->setRowHeight(r, 25);
    for (int c = 0; c < reference.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(reference.rows[r][c]);
      item->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(r, c, item);
    }
  }
  note_->setText(reference.note);
  fitColumns();
}

// Passes the event on, so the grid and its header still handle their font change themselves.
bool LayerReferenceView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FontChange) fitColumns();
  return QObject::eventFilter(watched, event);
}

void LayerReferenceView::fitColumns() {
  for (int c = 0; c < grid_->columnCount(); ++c) {
    grid_->resizeColumnToContents(c);
    // A design width of 70 stays 70 for text needing 52 and becomes 90 for text needing 90.
    // Columns past the end of the list have a design width of 0 and simply fit their contents.
    grid_->setColumnWidth(c, std::max(designWidths_.value(c), grid_->columnWidth(c)));
  }
}

SideResistanceScreen::SideResistanceScreen(std::function<double()> diameter, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::SideResistanceScreenLayer>()), diameter_(std::move(diameter)) {
  platform::EnsureScreenRoom();
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Zhengmozhuli_FormLayer"));
  SetTextColour(ui_->lb_ZMZLbiaoti, colours::kBlueViolet);

  reference_ = new LayerReferenceView(ui_->lb_Zmzlzbiao, ui_->Grid2_Zhengmozhulizhibiao, ui_->lb_Zmzlzsm,
                                      {70, 65, 65, 95, 130, 95});

  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  g->setColumnCount(kSideColumnCount);
  g->setHorizontalHeaderLabels({QStringLiteral("土层"), QStringLiteral("土厚li(m)"), QStringLiteral("qsik(kPa)"),
                                QStringLiteral("周长μ(m)"), QStringLiteral("Qsik(kN)"), QStringLiteral("∑Qsik(kN)"),
                                QStringLiteral("Qsik/Qsk"), QStringLiteral("占比图例"), QStringLiteral("备注")});
  const int widths[] = {40, 70, 70, 70, 70, 75, 75, 75, 75};
  for (int c = 0; c < kSideColumnCount; ++c) {
    g->setColumnWidth(c, widths[c]);
    // The computed columns start hidden, until the expand button shows them.
    g->setColumnHidden(c, c > kSideQsik);
  }
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(32);
  g->setItemDelegateForColumn(kSideShareBar, new ShareBarDelegate(g));
  // Makes the row's items and its number first; the next call starts at column 1 and leaves the
  // number alone.
  SetLayerRows(g, 1, SideResistanceTable(nameOffset_ == 1));
  WriteLayerRow(g, 0, {QStringLiteral("1"), QStringLiteral("10.000"), QStringLiteral("40.00")}, 1);

  // Connected only after the first row has been filled, so building the screen does not count as
  // an input change.
  connect(ui_->cbb_ZhengTuchengshu, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_ZhengTuchengshuChange(); }));
  connect(g, &QTableWidget::cellChanged, this,
          platform::guard([this](int row, int column) { Grid1_ZhengmozhulijisuanEditingDone(row, column); }));
  connect(CellEdits::Of(g), &CellEdits::typed, this,
          platform::guard([this](const QModelIndex& cell) { cellTyped(cell.column()); }));
  connect(ui_->cbt_ZmzlComputer, &QPushButton::clicked, this, platform::guard([this] { cbt_ZmzlComputerClick(); }));
  connect(ui_->cbt_ZhengZhankai, &QPushButton::clicked, this, platform::guard([this] { cbt_ZhengZhankaiClick(); }));
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
SideResistanceScreen::~SideResistanceScreen() = default;

QPushButton* SideResistanceScreen::backButton() const { return ui_->cbt_Zmzlfanhui; }

namespace {

constexpr int kProgramNameRole = Qt::UserRole + 1;

}  // namespace

// Both calls report a change once the item is in a grid, so write under a signal blocker or before
// setItem, as the callers here do. The mark is kept in the item beside its text.
void WriteProgramLayerName(QTableWidgetItem* item, const QString& name) {
  item->setText(name);
  item->setData(kProgramNameRole, true);
}

void FillEmptyLayerNames(QTableWidget* grid, int column, int count, const QString& prefix) {
  const QSignalBlocker quiet(grid);
  for (int r = 0; r < count && r < grid->rowCount(); ++r) {
    QTableWidgetItem* item = CellItem(grid, r, column);
    // Only empty cells are filled, so a typed name survives a change of the count. Row index 2
    // gets the prefix and 3.
    if (item->text().isEmpty()) WriteProgramLayerName(item, prefix + QString::number(r + 1));
  }
}

void CheckLayerName(QTableWidgetItem* item, bool nameEdited) {
  if (!item) return;  // a cell never made holds no name
  // A marked name is skipped when another cell of its row was edited. Once the user edits the name
  // itself the mark goes for good, and later edits of the thickness or qsik check the name again.
  if (item->data(kProgramNameRole).toBool()) {
    if (!nameEdited) return;
    // Clearing the mark would otherwise emit cellChanged and lead back into this check through the
    // edit handler.
    const QSignalBlocker quiet(item->tableWidget());  // no edit of its own
    item->setData(kProgramNameRole, QVariant());
  }
  const QString name = item->text();
  if (CountWideCharsExt(name) > 6) {
    platform::ShowInformation(QStringLiteral("土层名称最多6个汉字"));
  } else if (DisplayWidth(name, WideRule::CjkAndGreek) > 12) {
    platform::ShowInformation(QStringLiteral("土层名称字符超长"));
  }
}

// Only the first call has an effect; a second would insert another column.
void SideResistanceScreen::useLayerNames(const QString& prefix, const QString& firstName) {
  if (nameOffset_ == 1) return;
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  const QSignalBlocker quiet(g);
  // Set before gridColumn is used below, so that the bar's column comes out as 8 instead of 7.
  nameOffset_ = 1;
  namePrefix_ = prefix;
  g->insertColumn(1);
  g->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("土层名称")));
  g->setColumnWidth(1, 90);
  // Qt keeps column delegates by index and does not move them on an insert. Left at 7, the bar
  // would be drawn over the share text.
  g->setItemDelegateForColumn(kSideShareBar, nullptr);
  g->setItemDelegateForColumn(gridColumn(kSideShareBar), new ShareBarDelegate(g));
  for (int r = 0; r < g->rowCount(); ++r) {
    auto* item = new QTableWidgetItem;
    WriteProgramLayerName(item, r == 0 ? firstName : prefix + QString::number(r + 1));
    item->setTextAlignment(Qt::AlignCenter);
    g->setItem(r, 1, item);
  }
}

void SideResistanceScreen::setReference(const LayerReference& reference) { reference_->show(reference); }

void SideResistanceScreen::setPerimeter(std::function<double()> perimeter) { perimeter_ = std::move(perimeter); }

QString SideResistanceScreen::layerCountText() const { return ui_->cbb_ZhengTuchengshu->currentText(); }

SideResistanceInput SideResistanceScreen::input() const {
  SideResistanceInput in;
  in.d = diameter_();
  // Without a perimeter function `mu` stays 0, which makes the calculation use π·d.
  if (perimeter_) in.mu = perimeter_();
  const QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  // The index is one less than the number of layers: index 2 means 3. No selection (-1) counts as
  // one layer. Rows kept hidden from a larger count are left out.
  const int count = std::max(0, ui_->cbb_ZhengTuchengshu->currentIndex()) + 1;
  for (int r = 0; r < count && r < g->rowCount(); ++r) {
    in.layers.append({CellText(g, r, gridColumn(kSideThickness)), CellText(g, r, gridColumn(kSideQsik)),
                      nameOffset_ ? CellText(g, r, 1) : QString()});
  }
  return in;
}

SideResistanceOutcome SideResistanceScreen::cbt_ZmzlComputerClick() {
  const SideResistanceInput in = input();
  const SideResistanceOutcome out = ComputeSideResistance(in);
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  // Rows are written after a refusal too: their computed cells come out empty and replace older
  // results. The error names a table column, so qsik (2) becomes grid column 3 when there are
  // names. An error on layer -1 matches no row, and nothing turns red.
  for (int r = 0; r < in.layers.size(); ++r) {
    const int red = out.error && out.error->layer == r ? gridColumn(out.error->column) : -1;
    QStringList cells = SideResistanceRowTexts(in, out, r);
    // Keeps the cells in step with the grid's columns; the write then starts at the thickness, so
    // the number and the name are not rewritten.
    if (nameOffset_) cells.insert(1, in.layers[r].name);
    WriteLayerRow(g, r, cells, gridColumn(kSideThickness), red);
  }
  if (out.error) {
    ShowLayerMessage(ui_->lb_ZMZxinxi, out.error->message, true);
    ui_->lb_Qsk->clear();
    return out;
  }
  ShowLayerMessage(ui_->lb_ZMZxinxi, QString(), false);
  ui_->lb_Qsk->setText(SideResistanceTotalText(out.total));
  // Stays disabled until emptyOutputs enables it after a change. A refused run returns earlier and
  // leaves the button as it was.
  ui_->cbt_ZmzlComputer->setEnabled(false);
  return out;
}

void SideResistanceScreen::emptyOutputs() {
  ForgetLayerRun(ui_->Grid1_Zhengmozhulijisuan, SideResistanceTable(nameOffset_ == 1), ui_->lb_Qsk,
                 ui_->cbt_ZmzlComputer);
}

void SideResistanceScreen::cbb_ZhengTuchengshuChange() {
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  const int count = std::max(0, ui_->cbb_ZhengTuchengshu->currentIndex()) + 1;
  SetLayerRows(g, count, SideResistanceTable(nameOffset_ == 1));
  // Must follow SetLayerRows, which creates the rows to be named.
  if (nameOffset_) FillEmptyLayerNames(g, 1, count, namePrefix_);
  // SetLayerRows has already emptied the output cells; this also clears the total and enables the
  // button.
  emptyOutputs();
}

bool SideResistanceScreen::cellTyped(int column) {
  // A name counts as an input here although the calculation never reads it: editing one drops the
  // results too. Without names, column 1 is the thickness and the first test accepts it.
  if (column != gridColumn(kSideThickness) && column != gridColumn(kSideQsik) && !(nameOffset_ && column == 1)) return false;
  emptyOutputs();
  return true;
}

void SideResistanceScreen::Grid1_ZhengmozhulijisuanEditingDone(int row, int column) {
  // cellTyped comes first because the results must go whether or not there is a name column.
  // Column 1 means the name itself was edited, which ends its program mark.
  if (cellTyped(column) && nameOffset_) CheckLayerName(ui_->Grid1_Zhengmozhulijisuan->item(row, 1), column == 1);
}

void SideResistanceScreen::cbt_ZhengZhankaiClick() {
  QPushButton* b = ui_->cbt_ZhengZhankai;
  const std::optional<bool> expand = ToggleExpandButton(b);
  // No value means the button did not toggle, and the columns stay as they are.
  if (!expand) return;
  const bool show = *expand;
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  for (int c = gridColumn(kSidePerimeter); c < g->columnCount(); ++c) g->setColumnHidden(c, !show);
}

// The roles count columns from left to right and must agree with gridColumn: 1 + 0 + 2 + 6 = 9
// without names, 1 + 1 + 2 + 6 = 10 with them. The six outputs include the note column, so its
// text is emptied with the results.
LayerTable SideResistanceTable(bool names, const QString& prefix) {
  using T = LayerTable;
  const int name = names ? 1 : 0;
  return {QStringLiteral("Grid1_Zhengmozhulijisuan"),
          Roles({{T::Label, 1}, {T::Choice, name}, {T::Number, 2}, {T::Output, kSideColumnCount - kSidePerimeter}}), prefix,
          true};
}

}  // namespace korvane
