#pragma once

#include <memory>
#include <vector>

#include "calc/building/jgjt72.h"
#include "calc/building/jgjt72_book.h"
#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"

namespace Ui {
class Jgjt72MainLayer;
}

// JGJ/T 72-2017: Qu over the rock layers of the socket, Ra = Qu/2.
class TKRV_FRM_GBKC1 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (JGJ/T72-2017)");
  explicit TKRV_FRM_GBKC1(QWidget* parent = nullptr);
  ~TKRV_FRM_GBKC1() override;

  Ui::Jgjt72MainLayer* ui() const { return ui_.get(); }

  // Columns 00 to 18 of the rock-layer grid: 1 shows, 0 hides, anything else nothing.
  void SetRockLayerColumnsVisible(int show);
  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbb_yanchengshuChange();
  void cbb_chezhuduanzhuquzhiChange();
  void cbb_chazhiyijuChange();
  void ckb_duanzhuxishuChange();
  void cbe_duanzhuxishuChange();
  void cbt_kuozhanbiaogeClick();
  void lb_chazhiyijuDblClick();
  void StringGrid_KC1SelectCell(int column);
  void StringGrid_KC1EditingDone();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  QString unwritableReason(const std::uint32_t* indices) const override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKRV_FRM_GBKC1(std::unique_ptr<Ui::Jgjt72MainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void reset();
  void applyLayerColumns();
  void setGridCell(int row, int column, const QString& text);
  QString gridCell(int row, int column) const;
  double sweepLr(const std::uint32_t* indices) const;

  std::unique_ptr<Ui::Jgjt72MainLayer> ui_;
  korvane::SectionPanel section_;
  bool writingGrid_ = false;
  korvane::building::Jgjt72BookInputs lastInputs_;
  korvane::building::Jgjt72Result lastResult_;
  // The sweep: its settings, and the socket lengths (m, as the cell holds
  // them) by depth and reference size.
  korvane::building::Jgjt72Input sweepBase_;
  bool depthMultiple_ = true;
  korvane::SocketLengthTable lengths_;
};
