#pragma once

#include <memory>

#include "calc/common/book_only_window.h"
#include "calc/common/section_panel.h"
#include "calc/local_foundation/guizhou.h"
#include "calc/local_foundation/guizhou_book.h"

namespace Ui {
class GuizhouMainLayer;
}

// Guizhou foundation code DBJ 52/T045-2018: ζr, Ra and Rc of a circular
// rock-socketed pile, written to the book on every calculation.
class TKRV_FRM_GZJC1 : public korvane::BookOnlyCalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ52/45-2018)");
  explicit TKRV_FRM_GZJC1(QWidget* parent = nullptr);
  ~TKRV_FRM_GZJC1() override;

  Ui::GuizhouMainLayer* ui() const { return ui_.get(); }

  void cbe_ddChange();
  void cbe_hrChange();
  void edt_frkChange();
  void cbe_hntChange();
  void cbb_czgyChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;

 private:
  TKRV_FRM_GZJC1(std::unique_ptr<Ui::GuizhouMainLayer> ui, QWidget* mainLayer, QWidget* parent);

  std::unique_ptr<Ui::GuizhouMainLayer> ui_;
  korvane::SectionPanel section_;
  // The last calculation, for its book entry.
  korvane::local::GuizhouBookInputs lastInputs_;
  korvane::local::GuizhouResult lastResult_;
};
