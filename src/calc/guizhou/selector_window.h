#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class GuizhouSelectorWindow;
}

// The formula selector of DBJ 52/T088-2018: one button per calculator.
class TKRV_FRM_GZZJ0 : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算(DBJ52/T088-2018)");
  explicit TKRV_FRM_GZZJ0(QWidget* parent = nullptr);
  ~TKRV_FRM_GZZJ0() override;
  Ui::GuizhouSelectorWindow* ui() const { return ui_.get(); }

  void cbt_Gongshi1Click();
  void cbt_Gongshi2Click();
  void cbt_Gongshi3Click();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::GuizhouSelectorWindow> ui_;
};
