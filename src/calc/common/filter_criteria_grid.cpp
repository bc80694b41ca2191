/*
 * Fills an editable table with one row per filter criterion and turns what the user typed back
 * into numeric bounds. The criteria are copied at construction, and a table row and its entry in
 * that copy share an index, so rows must not be reordered, added or removed on one side alone.
 * Ranges can also be written in by the program, in the same text form that is later read back.
 */
#include "calc/common/filter_criteria_grid.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/table_cells.h"

namespace korvane {

FilterCriteriaGrid::FilterCriteriaGrid(const QList<FilterCriterion>& rows, QWidget* parent)
    : QTableWidget(int(rows.size()), 5, parent), rows_(rows) {
  setObjectName(QStringLiteral("Grid4_Saixuanxiang"));
  setHorizontalHeaderLabels({QStringLiteral("筛选项"), QStringLiteral("最小值"), QStringLiteral("最大值"),
                             QStringLiteral("参与(0/1)"), QStringLiteral("说明(可变换组合条件多次筛选)")});
  const int widths[] = {170, 70, 70, 70, 350};
  for (int c = 0; c < 5; ++c) setColumnWidth(c, widths[c]);
  verticalHeader()->hide();
  setAlternatingRowColors(true);
  for (int r = 0; r < rows.size(); ++r) {
    const FilterCriterion& f = rows[r];
    const QString cells[] = {f.name, f.min, f.max, f.flag, f.note};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Only the bounds and the flag may be edited; name and note are fixed.
      if (c == 0 || c == 4) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c >= 1 && c <= 3) item->setTextAlignment(Qt::AlignCenter);
      setItem(r, c, item);
    }
  }
}

QList<std::optional<FilterCriteriaGrid::Bounds>> FilterCriteriaGrid::bounds() const {
  QList<std::optional<Bounds>> out;
  for (int r = 0; r < rows_.size(); ++r) {
    auto number = [&](int c) {
      const QString t = CellText(this, r, c);
      // The number before the sign is used as it stands, with no division by 100 here; text after
      // the sign is ignored.
      if (rows_[r].percent) {
        const qsizetype at = t.indexOf(QLatin1Char('%'));
        if (at < 0) throw UserFacingError(QuotedText(t) + QStringLiteral("不是有效的百分数"));
        // Quoted as typed, "%" and all.
        if (const auto v = ReadLocaleNumber(t.left(at))) return *v;
        throw UserFacingError(QuotedText(t) + QStringLiteral("不是有效的数值"));
      }
      return ReadLocaleNumberOrThrow(t);
    };
    double a = 0, b = 0, flag = 0;
    try {
      // The bounds are read before the flag, so an unreadable bound throws even in a row that is
      // switched off.
      a = number(1);
      b = number(2);
      flag = ReadLocaleNumberOrThrow(CellText(this, r, 3));
    } catch (const UserFacingError& e) {
      // Named by its row as the grid shows it.
      throw UserFacingError(rows_[r].name.trimmed() + QStringLiteral("：") + e.message());
    }
    if (!(flag > 0)) {
      // The empty entry keeps later results at their row's index.
      out << std::nullopt;
      continue;
    }
    // 1e15 stands for no maximum: 5 and 0 give 5 to 1e15, while 8 and 3 give 8 to 8.
    Bounds bd{a > 0 ? a : 0.0, b > 0 ? b : 1e15};
    if (bd.lo > bd.hi) bd.hi = bd.lo;
    out << bd;
  }
  return out;
}

void FilterCriteriaGrid::preset(int row, double lo, double hi) {
  const QSignalBlocker quiet(this);  // written by the program, not an edit
  // bounds() rejects a percent row without its sign, so the sign is written back too.
  const QString unit = rows_[row].percent ? QStringLiteral("%") : QString();
  CellItem(this, row, 1)->setText(ShortestNumberText(lo) + unit);
  CellItem(this, row, 2)->setText(ShortestNumberText(hi) + unit);
}

}  // namespace korvane
