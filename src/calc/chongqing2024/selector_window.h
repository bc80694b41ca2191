#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class Chongqing2024SelectorWindow;
}

// The formula selector of DBJ 50/T-200-2024: the standard and the extended
// calculator, each behind its warning.
class TKRV_FRM_CQZB0 : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ50/T-200-2024)");
  explicit TKRV_FRM_CQZB0(QWidget* parent = nullptr);
  ~TKRV_FRM_CQZB0() override;
  Ui::Chongqing2024SelectorWindow* ui() const { return ui_.get(); }

  void cbt_shuxiangchengzaili_biaozhunClick();
  void cbt_shuxiangchengzaili_tuozhanClick();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::Chongqing2024SelectorWindow> ui_;
};
