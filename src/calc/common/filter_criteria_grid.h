#pragma once

// The filter grid of the optimisation screen for calculators whose filter
// rows live in a grid of their own: per row a minimum, a maximum (a "%" row
// reads the number before its "%") and a participation flag. The sweep
// presets the bounds with the range it found.

#include <QList>
#include <QString>
#include <QTableWidget>
#include <optional>

namespace korvane {

struct FilterCriterion {
  QString name, min, max, flag, note;
  int column = 0;        // the result column it bounds
  bool percent = false;  // bounds written and read with "%"
};

class FilterCriteriaGrid : public QTableWidget {
  Q_OBJECT
 public:
  FilterCriteriaGrid(const QList<FilterCriterion>& rows, QWidget* parent);

  struct Bounds {
    double lo, hi;
  };
  // The bounds of every row, none for a row whose flag is not above 0. A bound
  // of 0 or less does not restrict; a minimum above the maximum raises the
  // maximum to it. A cell that is no number throws UserFacingError naming the row.
  QList<std::optional<Bounds>> bounds() const;
  // The sweep's range found for a row, in the general number format.
  void preset(int row, double lo, double hi);
  int column(int row) const { return rows_[row].column; }

 private:
  QList<FilterCriterion> rows_;
};

}  // namespace korvane
