#pragma once

// A snapshot of what a calculation may change on a window's layers (texts,
// colours, choices, switches, grid cells), to put back after a refused run
// and after every probe.

#include <QHash>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <vector>

class QTableWidget;

namespace korvane {

class LayerGridModel;

// "INF", "-INF", "NAN" as the number formatters write them, and Qt's "inf"/"nan".
bool ShowsNonFinite(const QString& text);
bool ShowsNonFinite(const QStringList& lines);

// What a calculation may change on the window's layers, to put back.
struct ShownState {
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

  static ShownState capture(const QList<QWidget*>& roots);

  // The grids' cells only: what a refused calculation may have half written.
  // `keepRunOutputs`: the output columns keep what the run wrote, without a
  // number that is not finite.
  void restoreGrids(bool keepRunOutputs = false) const;

  // After a refusal: a result the run wrote is emptied, one it left alone
  // stays; a label showing a number that is not finite shows what it did.
  void dropRunResults() const;

  // Everything back, the boxes and switches first through their handlers, so
  // that what follows them (a grid's rows and columns, a place) follows too.
  void restoreThroughHandlers() const;

  void restore() const;
};

}  // namespace korvane
