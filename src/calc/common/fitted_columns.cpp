#include "calc/common/fitted_columns.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/common/cell_edits.h"
#include "calc/common/result_model.h"

namespace korvane {
namespace {

const char kFitted[] = "korvaneColumnsFitted";

// A grid of no more rows is measured whole at every change (an options grid,
// a short sweep): its cells cost no more than a few pages painted.
constexpr int kMeasuredWhole = 64;

struct TableAccess : QTableView {
  using QTableView::initViewItemOption;
};
struct DelegateAccess : QStyledItemDelegate {
  using QStyledItemDelegate::initStyleOption;
};

class ColumnFit : public QObject {
 public:
  explicit ColumnFit(QTableView* view)
      : QObject(view),
        view_(view),
        header_(view->horizontalHeader()),
        textsOnly_(qobject_cast<ResultGridModel*>(view->model()) != nullptr) {
    connect(header_, &QHeaderView::sectionResized, this, &ColumnFit::resized);
    QAbstractItemModel* model = view->model();
    // Texts changed: every shown column measured anew.
    const auto changed = [this] { fit(); };
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::columnsInserted, this, changed);
    connect(model, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fit(-1, false); });
    // New rows: what was measured of the old ones no longer holds.
    if (auto* results = qobject_cast<ResultGridModel*>(model)) {
      connect(results, &ResultGridModel::rowsReplaced, this, [this] { widest_.clear(); });
    }
    // A key typed into a cell's editor.
    if (auto* edits = view->findChild<CellEdits*>(QString(), Qt::FindDirectChildrenOnly)) {
      connect(edits, &CellEdits::typed, this, changed);
    }
    // Other rows come on screen.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { shown(); });
    for (QObject* o : {static_cast<QObject*>(view), static_cast<QObject*>(view->viewport()), static_cast<QObject*>(header_)}) {
      o->installEventFilter(this);
    }
    for (int c = 0; c < header_->count(); ++c) {
      if (!header_->isSectionHidden(c)) least_.insert(c, header_->sectionSize(c));
    }
    fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FontChange:
      case QEvent::StyleChange:
        // Measured in another face: measured anew.
        if (watched != view_->viewport()) {
          widest_.clear();
          headerNeeds_.clear();
          textNeeds_.clear();
          asciiWidest_ = -1;
          fit();
        }
        break;
      case QEvent::Show:
      case QEvent::Resize:
        if (watched != header_) shown();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // A width given from outside (the program, the user's drag) is the least
  // from now on; one shown again at the width fitted here is not. A column
  // shown is measured then.
  void resized(int column, int before, int now) {
    if (applying_ || now == 0) return;
    if (!(before == 0 && applied_.value(column, -1) == now)) least_.insert(column, now);
    fit(column);
  }

  // Other rows on screen, the texts as they were: a grid measured whole has
  // seen them all. A grid shown again is measured if it changed while hidden.
  void shown() {
    if (stale_ || !measuredWhole_) fit();
  }

  // The width the header of `column` needs as it reads now, kept per text
  // and sort mark: every change of rows announces the headers anew.
  int headerNeeds(int column) {
    const QString text = view_->model()->headerData(column, Qt::Horizontal).toString();
    const int mark = !header_->isSortIndicatorShown()        ? 0
                     : header_->sortIndicatorSection() != column ? 1
                                                                 : 2 + int(header_->sortIndicatorOrder());
    auto kept = headerNeeds_.find(column);
    if (kept == headerNeeds_.end() || kept->text != text || kept->mark != mark) {
      kept = headerNeeds_.insert(column, {text, mark, header_->sectionSizeHint(column)});
    }
    return kept->width;
  }

  // The width `index` needs to show its text whole, as the view paints it:
  // the delegate's measure (text and the style's margins) and the grid line;
  // with an editor open, its text too.
  int needs(const QStyleOptionViewItem& viewOption, const QModelIndex& index) const {
    QAbstractItemDelegate* delegate = view_->itemDelegateForIndex(index);
    int width = 0;
    if (auto* styled = qobject_cast<QStyledItemDelegate*>(delegate)) {
      QStyleOptionViewItem option = viewOption;
      (styled->*(&DelegateAccess::initStyleOption))(&option, index);
      width = view_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view_).width();
      if (auto* editor = qobject_cast<QLineEdit*>(view_->indexWidget(index))) {
        option.text = editor->text();
        width = std::max(width, view_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view_).width());
      }
    } else if (delegate) {
      width = delegate->sizeHint(viewOption, index).width();
    }
    return width + (view_->showGrid() ? 1 : 0);
  }

  // The width `index` needs (as `needs`), or 0 where it is sure to need no
  // more than `least`. A plain text (no editor open, no font, icon or check
  // of its own) of printable ASCII needs no more than its length in the
  // widest such glyph of the view's face and the margins, so it is laid out
  // only when that bound passes `least`; a plain text laid out is kept by
  // its text, as the same few texts (a kind's name, a row's name) come back.
  int textNeeds(const QStyleOptionViewItem& option, const QModelIndex& index, int least) {
    if (!textsOnly_ && (view_->indexWidget(index) || index.data(Qt::FontRole).isValid() ||
                        index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid())) {
      return needs(option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E; })) {
      if (asciiWidest_ < 0) {
        const QFontMetricsF metrics(view_->font());
        asciiWidest_ = 0;
        for (char16_t ch = 0x20; ch <= 0x7E; ++ch) asciiWidest_ = std::max(asciiWidest_, metrics.horizontalAdvance(QChar(ch)));
        // The text's margins and the grid line, and two pixels for rounding.
        const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
        asciiPad_ = 2 * margin + 2 + (view_->showGrid() ? 1 : 0);
      }
      if (int(std::ceil(double(text.size()) * asciiWidest_)) + asciiPad_ <= least) return 0;
    }
    if (const auto kept = textNeeds_.constFind(text); kept != textNeeds_.cend()) return *kept;
    // Bounded: the numbers of a long sweep scrolled through are many.
    if (textNeeds_.size() >= 4096) textNeeds_.clear();
    return *textNeeds_.insert(text, needs(option, index));
  }

  // The rows whose texts are measured: all of a small grid; else those on
  // screen and the last. Every row is of one height: the first on screen is
  // the scroll bar's (asking the header would first place all of a million).
  std::vector<int> rowsToMeasure(int rows) const {
    std::vector<int> out;
    if (rows <= kMeasuredWhole) {
      for (int r = 0; r < rows; ++r) out.push_back(r);
      return out;
    }
    const int height = std::max(1, view_->verticalHeader()->defaultSectionSize());
    const int at = view_->verticalScrollBar()->value();
    const int first = std::clamp(view_->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? at : at / height, 0, rows - 1);
    const int last = std::min(first + view_->viewport()->height() / height + 1, rows - 1);
    for (int r = first; r <= last; ++r) out.push_back(r);
    if (last < rows - 1) out.push_back(rows - 1);
    return out;
  }

  // Measures the shown columns (or `only`) and widens or narrows each to
  // the least width, its widest cell or its header, whichever is most. A
  // header changed alone leaves the cells as they were measured.
  void fit(int only = -1, bool cells = true) {
    // A table widget's own model empties itself as the widget is taken apart:
    // the view and its headers are gone by then.
    if (!qobject_cast<QTableView*>(static_cast<QObject*>(view_))) return;
    const QAbstractItemModel* model = view_->model();
    if (!model) return;
    // A hidden grid shows nothing: it is measured whole once it is shown.
    if (!view_->isVisible()) {
      stale_ = true;
      return;
    }
    if (stale_) {
      only = -1;
      cells = true;
      stale_ = false;
    }
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    const bool whole = rows <= kMeasuredWhole;
    if (only < 0 && cells) measuredWhole_ = whole;
    widest_.resize(std::size_t(columns), 0);
    const std::vector<int> measured = cells ? rowsToMeasure(rows) : std::vector<int>();
    QStyleOptionViewItem option;
    (view_->*(&TableAccess::initViewItemOption))(&option);
    for (int c = only < 0 ? 0 : only; c < (only < 0 ? columns : std::min(only + 1, columns)); ++c) {
      // A hidden column (of no width: asking the header whether it is hidden
      // costs more than measuring a cell) is measured once it is shown.
      if (header_->sectionSize(c) == 0) continue;
      int& widest = widest_[std::size_t(c)];
      if (!least_.contains(c)) least_.insert(c, header_->sectionSize(c));
      if (cells) {
        // A text that fits the least width is not laid out: it cannot widen
        // the column, and the least width always holds.
        const int least = least_.value(c);
        int need = 0;
        for (int r : measured) need = std::max(need, textNeeds(option, model->index(r, c), least));
        // A large grid keeps what it measured of rows scrolled past.
        widest = whole ? need : std::max(widest, need);
      }
      // The header as it reads now (a sort mark comes and goes), in the bold
      // face a selected row gives it.
      const int width = std::max({least_.value(c), widest, headerNeeds(c)});
      if (header_->sectionSize(c) == width) continue;
      applying_ = true;
      view_->setColumnWidth(c, width);
      applying_ = false;
      applied_.insert(c, width);
    }
  }

  QTableView* view_;
  QHeaderView* header_;
  // The result grid's model gives each cell a text alone: no editor, font,
  // icon or check of its own.
  const bool textsOnly_;
  // Per column: the width last given from outside, the one last set here,
  // and the widest cell measured since the rows were replaced.
  QHash<int, int> least_;
  QHash<int, int> applied_;
  std::vector<int> widest_;
  struct HeaderNeeds {
    QString text;
    int mark, width;
  };
  QHash<int, HeaderNeeds> headerNeeds_;
  // The widest printable ASCII glyph of the view's face, -1 not yet known,
  // and the width plain texts laid out need, by text.
  qreal asciiWidest_ = -1;
  int asciiPad_ = 0;
  QHash<QString, int> textNeeds_;
  // Every row was measured and no text changed since.
  bool measuredWhole_ = false;
  // Texts changed while the grid was hidden.
  bool stale_ = false;
  bool applying_ = false;
};

}  // namespace

void FitColumnsToText(QWidget* root) {
  for (QTableView* view : root->findChildren<QTableView*>()) FitGridColumnsToText(view);
}

void FitGridColumnsToText(QTableView* view) {
  if (view->property(kFitted).toBool() || !view->model()) return;
  view->setProperty(kFitted, true);
  new ColumnFit(view);
}

}  // namespace korvane
