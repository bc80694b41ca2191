#pragma once

#include "friction/single_pile_window.h"

// Negative skin friction of a single pile with the neutral point found from
// the bearing stratum (table 5.4.4-2): the stratum writes the ratio ln/l0, or
// the user types it, and the layers are also cut at the neutral point.
class TKRV_FRM_FMZL2 : public korvane::friction::FrictionWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("单桩负摩阻力计算（自动确定中性点）");
  explicit TKRV_FRM_FMZL2(QWidget* parent = nullptr);

  // Kept by the class: a window opened anew finds the values of the last one.
  static double LastQgn;
  static int SweepLayerCount;
  static int SweepColumnCount;

  void cbb_chilichengxinzhiChange();
  void ckb_zhongxingdianshendubiChange();
  void cbe_zhongxingdianshendubiChange();

 protected:
  // A window built on this one (the group's) with its own variant and declaration.
  TKRV_FRM_FMZL2(korvane::friction::FrictionVariant variant, korvane::CalculatorDeclaration declaration,
                 QWidget* parent);
  // The seven rows of soil inputs, 32 apart from `top`.
  void placeSoilRows(int top);
  std::unique_ptr<korvane::friction::NeutralPoint> neutralPoint() const override;
  QWidget* failureField(korvane::friction::Field field) const override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  QStringList bookTextTail() const override;
  void calculate() override;
  void completeChartData(korvane::friction::ChartData& data) const override;
  QString extraColumnText(const korvane::ResultRowView& row, int column) const override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  korvane::friction::NeutralLineData neutralLine() const override;
  void applyNeutralLine(const korvane::friction::NeutralLineData& line) override;
  // The stratum, switch and ratio a sweep starts with, kept for its rows, and
  // written back by a row's take-back.
  void noteSweptNeutral();
  void writeSweptNeutral();
  int sweptStratum() const { return sweptStratum_; }
  const korvane::friction::NeutralLineData& sweptNeutral() const { return sweptNeutral_; }

 private:
  void quietMessage();
  QString bookStratum_;
  double bookP_ = 0;
  // The stratum, switch and ratio when the sweep started: every row records
  // them and the take-back writes them back.
  int sweptStratum_ = -1;
  korvane::friction::NeutralLineData sweptNeutral_;  // the stratum box's text when the last run was made
};
