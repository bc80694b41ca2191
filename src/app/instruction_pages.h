#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class InstructionPages;
}
class QPushButton;

// The instructions page of the main window: four sub-pages chosen by the
// buttons at its left edge, with fixed texts and two tables.
class InstructionPages : public QWidget {
  Q_OBJECT
 public:
  explicit InstructionPages(QWidget* parent = nullptr);
  ~InstructionPages() override;

 private:
  // Fills every text and both tables; part of the main window's creation.
  void FillTexts();
  void SetupGrids();

  void bt_chengxujianjieClick();
  void bt_jishutiaojianClick();
  void bt_shiyongshuomingClick();
  void bt_LiShiGuiJiClick();
  void ShowSubPage(int index);
  void MarkSubPage(int index);

  void cbt_JS_TXTClick();
  void cbt_JG_TXTClick();
  void cbt_BC_TXTClick();
  void cbt_SX_TXTClick();
  void cbt_ZK_TXTClick();
  void cbt_JD_TXTClick();
  void cbt_YH_TXTClick();
  void cbt_PG_TXTClick();
  void cbt_SC_TXTClick();
  void cbt_BQ_TXTClick();
  void ResetExplanationButtons();
  void MarkExplained(QPushButton* button);
  void Explain(QPushButton* button, const QString& text);

  std::unique_ptr<Ui::InstructionPages> ui;
};
