#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class SelectorWindow;
}

// The formula selector of the building pile code: one button per calculator.
class TKRV_FRM_GBZJ0 : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算(JGJ94-2008)");
  explicit TKRV_FRM_GBZJ0(QWidget* parent = nullptr);
  ~TKRV_FRM_GBZJ0() override;
  Ui::SelectorWindow* ui() const { return ui_.get(); }

  void cbt_Gongshi1Click();
  void cbt_Gongshi1_1Click();
  void cbt_Gongshi2Click();
  void cbt_Gongshi3Click();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::SelectorWindow> ui_;
};
