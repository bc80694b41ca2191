#pragma once

// The calculation book's layer: its two pages (text and table), the font
// zoom of the memos, deleting the last calculation and saving a page.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "calc/common/book.h"
#include "calc/common/slider_zoom.h"

class QWidget;

namespace Ui {
class CalculatorBookLayer;
}  // namespace Ui

namespace korvane {

struct CalculatorDeclaration;

class BookLayer : public QObject {
 public:
  // `tail`: lines shown and saved after the text page's time line;
  // `deleted`: after "x" removed a calculation, with how many are left.
  BookLayer(const CalculatorDeclaration& decl, QWidget* window, std::function<QStringList()> tail,
            std::function<void(int)> deleted);
  ~BookLayer() override;

  QWidget* layer() const { return layer_; }
  Ui::CalculatorBookLayer& ui() const { return *ui_; }
  const CalculationBook& book() const { return book_; }
  int unsavedPages() const { return unsavedPages_; }

  // A calculation composed whole: appended, shown, and both pages unsaved.
  void append(const BookEntry& entry);
  // Shows the pages anew (after the tail changed).
  void refreshPages();
  // As the layer is shown: the memos take the bar's font size.
  void shown();
  // The page button: the other page shows.
  void turnPage();
  // "x": the last calculation goes.
  void deleteLast();
  // Saves the page shown, asking before a file is replaced.
  void save();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setMemoFontSize(int size);
  void setSaveForPage();
  void saveBookPage();
  void zoomBy(double steps);

  std::unique_ptr<Ui::CalculatorBookLayer> ui_;
  QWidget* layer_;
  QString textPageFile_, tablePageFile_;
  std::function<QStringList()> tail_;
  std::function<void(int)> deleted_;
  CalculationBook book_;
  int unsavedPages_ = 0;
  SliderZoom fontZoom_{20};  // 20 units of finger distance per font size
};

}  // namespace korvane
