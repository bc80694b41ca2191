#pragma once

// The read-only columns of every layer grid as the windows' column lists give
// them: the layer number, and the columns a calculation writes. Every other
// column of these grids is the user's. A grid not listed (result and
// reference tables) takes no text at all; the options grid's names and notes
// take none either.

#include <gtest/gtest.h>

#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <memory>
#include <optional>

#include "activation.h"
#include "calc/conformance_windows.h"

namespace conformance {

inline QList<int> Span(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

struct ReadOnlyColumns {
  const char* window;  // the conformance row's name up to its first blank
  const char* grid;
  QList<int> columns;
};

inline const QList<ReadOnlyColumns>& ReadOnlyTable() {
  static const QList<ReadOnlyColumns> table = {
      {"GBZJ3", "StringGrid_GBZJ3", QList<int>{0} + Span(5, 20)},
      {"GBKC1", "StringGrid_KC1", QList<int>{0} + Span(8, 19)},
      {"GQJC1", "StringGrid_TC1", QList<int>{0} + Span(3, 8)},
      {"GQJC1", "StringGrid_YC1", QList<int>{0} + Span(8, 21)},
      // From frk (the windows' opening basis) the run writes qpa/qpk and qra/qsrk too.
      {"GDJC1", "StringGrid_QB2", QList<int>{0} + Span(8, 21)},
      {"GZZJ2", "StringGrid_QB2", QList<int>{0} + Span(8, 21)},
      {"GBZJ1_1", "Grid1_Zhengmozhulijisuan", QList<int>{0} + Span(3, 8)},
      {"GBZJ1_1", "Grid1_Fumozhulijisuan", QList<int>{0, 1} + Span(6, 29)},
      {"CQZJ2", "Grid1_Zhengmozhulijisuan", QList<int>{0} + Span(3, 8)},
      {"CQZJ2", "Grid1_Fumozhulijisuan", QList<int>{0, 1} + Span(6, 29)},
      // These name their layers in column 1 of both grids.
      {"CQZB1", "Grid1_Zhengmozhulijisuan", QList<int>{0} + Span(4, 9)},
      {"CQZB1", "Grid1_Fumozhulijisuan", QList<int>{0} + Span(6, 29)},
      {"CQZB2", "Grid1_Zhengmozhulijisuan", QList<int>{0} + Span(4, 9)},
      {"CQZB2", "Grid1_Fumozhulijisuan", QList<int>{0} + Span(6, 29)},
      {"FMZL1", "Grid0_Fumozhulichanshu", {0}},
      {"FMZL2", "Grid0_Fumozhulichanshu", {0}},
      {"FMZL3", "Grid0_Fumozhulichanshu", {0}},
  };
  return table;
}

// The layer grid `grid` of the window of conformance row `row`: its
// read-only columns; none: no layer grid of that window.
inline std::optional<QList<int>> LayerReadOnly(const QString& row, const QString& grid) {
  const QString window = row.section(QLatin1Char(' '), 0, 0);
  for (const ReadOnlyColumns& r : ReadOnlyTable()) {
    if (window == QLatin1String(r.window) && grid == QLatin1String(r.grid)) return r.columns;
  }
  return std::nullopt;
}

// The columns of `grid` no cell of which takes text: a layer grid's
// read-only ones, the options grid's names and notes, every column of any
// other grid (results, references).
inline QList<int> ReadOnlyColumnsOf(const QString& row, const QString& grid, int columnCount) {
  if (const auto layer = LayerReadOnly(row, grid)) return *layer;
  if (grid == QLatin1String("Grid1_Youhuaxuanxiang")) return {0, 4};
  return Span(0, columnCount - 1);
}

// The ways to a window's grids: its main layer, the screens its buttons open.
inline const char* const kGridLayers[] = {nullptr, "cbt_YouHua", "cbt_zhengmozhuli", "cbt_fumozhuli"};

// The window of row `w` opened, active, showing `layer` (null: the main
// layer) by a click on its button; `out` stays empty where it has no such button.
inline void OpenOnLayer(const Window& w, const char* layer, std::unique_ptr<korvane::CalculatorWindow>* out) {
  std::unique_ptr<korvane::CalculatorWindow> window = w.open();
  ASSERT_NO_FATAL_FAILURE(Activate(window.get()));
  if (layer) {
    auto* b = window->findChild<QPushButton*>(QLatin1String(layer));
    if (!b || !b->isVisible() || !b->isEnabled()) return;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  *out = std::move(window);
}

}  // namespace conformance
