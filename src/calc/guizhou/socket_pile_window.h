#pragma once

#include <memory>

#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"
#include "calc/guizhou/formula_one_book.h"
#include "calc/guizhou/socket_pile.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace korvane::guizhou {

// A pile socketed in one rock stratum of DBJ 52/T088-2018: formula one, and
// the research window (formula three) that adds the equivalent-diameter
// method of non-circular sections and the verdict "合规"/"超规".
class SocketPileWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ52/T088-2018)");
  ~SocketPileWindow() override;

  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_hrChange();
  void cbb_hntChange();
  void cbb_czgyChange();
  void edt_frkChange();
  void cbe_yswzcdChange();
  void cbb_deqcheckChange();

 protected:
  // `mainLayer` holds the controls by their names; `research` the window of formula three.
  SocketPileWindow(QWidget* mainLayer, bool research, QWidget* parent);

  void calculate() override;
  BookEntry bookEntry(int pileNumber, PrecisionMode mode, const QString& time) override;
  std::vector<SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const ResultRowView& row, qint64 position, qint64 count) override;

 private:
  void clearResults(bool ddeq, bool sjbeq, bool kesair, bool ra, bool rc);

  struct Controls {
    QComboBox *cbb_jmlx, *cbe_dd, *cbe_tyzd, *cbe_hr, *cbb_hnt, *cbb_czgy, *cbe_yswzcd, *cbb_deqcheck;
    QLineEdit *edt_frk, *edt_ddeq, *edt_sjbeq, *edt_kesair, *edt_ra, *edt_rc;
    QLabel* lb_deqcheck;
  };
  Controls c_;
  korvane::SectionPanel section_;
  const bool research_;
  SocketBookInputs lastInputs_;
  SocketPileResult lastResult_;
};

}  // namespace korvane::guizhou
