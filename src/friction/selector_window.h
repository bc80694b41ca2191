#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FrictionSelectorWindow;
}

// The selector of the negative skin friction calculators.
class TKRV_FRM_FMZL0 : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("负摩阻力计算(JGJ94-2008)");
  explicit TKRV_FRM_FMZL0(QWidget* parent = nullptr);
  ~TKRV_FRM_FMZL0() override;
  Ui::FrictionSelectorWindow* ui() const { return ui_.get(); }

  void cbt_Gongshi1_DZRGClick();
  // The bearing-stratum and pile-group windows open here once they exist.
  void cbt_Gongshi2_DZZDClick();
  void cbt_Gongshi3_QZGFClick();
  void cbt_Gongshi4_QZYJClick();
  void cbt_CopyRight_FMZLClick();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::FrictionSelectorWindow> ui_;
};
