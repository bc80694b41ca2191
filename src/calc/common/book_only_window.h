#pragma once

// A calculator that only writes its book: no optimisation layer, so none of
// the sweep's hooks apply. Every successful calculation, the precision
// popup's included, is appended to the book.

#include "calc/common/calculator_window.h"

namespace korvane {

class BookOnlyCalculatorWindow : public CalculatorWindow {
  Q_OBJECT

 protected:
  BookOnlyCalculatorWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent)
      : CalculatorWindow(bookOnly(std::move(declaration)), mainLayer, parent) {}

  std::vector<SweepAxis> readSweepAxes() override { return {}; }
  int resultCount() const override { return 0; }
  bool evaluate(const std::uint32_t*, double*) override { return false; }
  void writeCombination(const std::uint32_t*) override {}
  ResultFileFrame resultFileFrame(const QString&, const QString&) override { return {}; }
  QString resultFileLine(const ResultRowView&, qint64, qint64) override { return {}; }

 private:
  static CalculatorDeclaration bookOnly(CalculatorDeclaration d) {
    d.optimisationLayer = false;
    // A failed run leaves the popup open; a completed one closes it.
    d.precisionHiddenAfterBookRun = true;
    return d;
  }
};

}  // namespace korvane
