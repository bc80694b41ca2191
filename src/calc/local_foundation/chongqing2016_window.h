#pragma once

#include <memory>

#include "calc/common/book_only_window.h"
#include "calc/common/section_panel.h"
#include "calc/local_foundation/chongqing2016.h"
#include "calc/local_foundation/chongqing2016_book.h"

namespace Ui {
class Chongqing2016MainLayer;
}

// Withdrawn Chongqing foundation code DBJ 50-047-2016: Ra and Rc of a
// circular pile by frk, or of a circular, elliptical or rectangular pile by
// fuk, written to the book on every calculation.
class TKRV_FRM_CQJC1 : public korvane::BookOnlyCalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ50-047-2016)");
  explicit TKRV_FRM_CQJC1(QWidget* parent = nullptr);
  ~TKRV_FRM_CQJC1() override;

  Ui::Chongqing2016MainLayer* ui() const { return ui_.get(); }

  // RockInputMode and PileSection: each handler applies the state its
  // controls now select, so both radio handlers, in either order, agree.
  void rdb_frkChange();
  void rdb_fukChange();
  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_hrChange();
  void edt_frkChange();
  void edt_fukChange();
  void cbb_czgyChange();
  void cbb_hntChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;

 private:
  TKRV_FRM_CQJC1(std::unique_ptr<Ui::Chongqing2016MainLayer> ui, QWidget* mainLayer, QWidget* parent);
  // The one state setter of the two switches.
  void applyInputState(korvane::local::RockInputMode mode, korvane::local::PileSection section);

  std::unique_ptr<Ui::Chongqing2016MainLayer> ui_;
  korvane::SectionPanel section_;
  korvane::local::ChongqingBookInputs lastInputs_;
  korvane::local::ChongqingResult lastResult_;
};
