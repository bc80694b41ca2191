#pragma once

#include <array>
#include <memory>

#include "calc/chongqing2024/socketed_pile.h"
#include "calc/chongqing2024/socketed_pile_book.h"
#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

namespace Ui {
class Chongqing2024MainLayer;
}

namespace korvane {
class SideResistanceScreen;
class DowndragScreen;
}  // namespace korvane

// The standard-mode calculator of DBJ 50/T-200-2024: ζr or ɑβ, three
// sections, frk or fuk, the load limits [Nk] and [N].
class TKRV_FRM_CQZB1 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩竖向承载力计算 (DBJ50/T-200-2024)");
  explicit TKRV_FRM_CQZB1(QWidget* parent = nullptr);
  ~TKRV_FRM_CQZB1() override;

  Ui::Chongqing2024MainLayer* ui() const { return ui_.get(); }
  korvane::SideResistanceScreen* sideScreen() const { return side_; }
  korvane::DowndragScreen* downdragScreen() const { return downdrag_; }
  QPlainTextEdit* alphaMemo() const { return alphaMemo_; }
  QPlainTextEdit* betaMemo() const { return betaMemo_; }

  // The research window's own controls and state (null and zero in the
  // standard window). Options in the order ζ-Kv, ζs-frk, ɑ-Kv, β-Kv, β-frk.
  bool research() const { return research_; }
  QRadioButton* splitRadio() const { return rdb_fengjie_; }
  QCheckBox* researchBox(int option) const { return researchBoxes_[std::size_t(option)]; }
  const std::array<int, 5>& researchState() const { return researchState_; }
  const std::array<int, 5>& researchApplied() const { return researchApplied_; }
  void researchBoxChange(int option);
  void cbe_yswzcdChange();

  // Input handlers.
  void cbb_jmlxChange();
  void rdb_frkChange();
  void rdb_fukChange();
  void rdb_zhonghexishufaChange();
  void cbb_czgyChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_czgyxsChange();
  void edt_fukChange();
  void edt_djtjxsChange();
  void edt_kesaitzxsChange();
  void edt_frkChange();
  void cbb_yswzcdChange();
  void ckb_djtjxsChange();
  void ckb_fumozhuliChange();
  void ckb_zhengmozhuliChange();
  void plainChange();  // depth, grade, hardness
  void cbt_zhengmozhuliClick();
  void cbt_fumozhuliClick();
  void cbt_ZmzlfanhuiClick();
  void cbt_FmzlfanhuiClick();

  // The pile's perimeter (m) by its section, as the layer tables take it.
  double layerPerimeter() const;

 protected:
  // The research window (TKRV_FRM_CQZB2) is this window with `research` set.
  TKRV_FRM_CQZB1(bool research, QWidget* parent);
  void optimisationLeft() override;
  void rowTakenOver() override;

  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  TKRV_FRM_CQZB1(std::unique_ptr<Ui::Chongqing2024MainLayer> ui, QWidget* mainLayer, bool research, QWidget* parent);
  void buildResearchControls();
  void applyResearchBoxes(bool fuk, bool circleFrk, bool combined, bool split);
  // The whole input state that section, rock mode, method and craft lead to.
  void applyInputState(bool resetMethod);
  void setCraftList(bool full, int index);
  void clearResultEdits();
  void layerTablesReset();
  void inputChanged();
  korvane::cq2024::SocketedPileInput readInput() const;
  void showResult(const korvane::cq2024::SocketedPileResult& r);
  korvane::cq2024::SocketedPileInput sweptInput(const std::uint32_t* indices) const;
  void fillSweptInput(const std::uint32_t* indices, korvane::cq2024::SocketedPileInput& in) const;

  std::unique_ptr<Ui::Chongqing2024MainLayer> ui_;
  korvane::SectionPanel section_;
  const bool research_ = false;
  QRadioButton* rdb_fengjie_ = nullptr;
  QGroupBox* gbp_yanjiu_ = nullptr;
  std::array<QCheckBox*, 5> researchBoxes_{};
  std::array<int, 5> researchState_{};
  std::array<int, 5> researchApplied_{};
  korvane::SideResistanceScreen* side_ = nullptr;
  korvane::DowndragScreen* downdrag_ = nullptr;
  QPlainTextEdit* alphaMemo_ = nullptr;
  QPlainTextEdit* betaMemo_ = nullptr;
  bool settingState_ = false;  // the program sets dependent inputs: no cascade
  korvane::cq2024::SocketedPileInput lastInput_;
  korvane::cq2024::SocketedPileResult lastResult_;
  korvane::cq2024::BookTexts lastTexts_;
  korvane::cq2024::SocketedPileInput sweepBase_;
  korvane::cq2024::SocketedPileInput sweepRow_;  // the row being evaluated
  double fileSize_[2] = {0, 0};  // the sizes of the result file's last line, and their texts
  QString fileSizeText_[2];
};

// The research calculator of DBJ 50/T-200-2024: the standard window with the
// integrity index Kv, the split coefficient method and five interpolations
// beyond the code's fixed values.
class TKRV_FRM_CQZB2 : public TKRV_FRM_CQZB1 {
  Q_OBJECT
 public:
  explicit TKRV_FRM_CQZB2(QWidget* parent = nullptr) : TKRV_FRM_CQZB1(true, parent) {}
};
