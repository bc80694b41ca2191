#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class Cq2014SelectorWindow;
}

// The formula selector of the 2014 Chongqing pile code.
class TKRV_FRM_CQZJ0 : public QWidget {
  Q_OBJECT
 public:
  explicit TKRV_FRM_CQZJ0(QWidget* parent = nullptr);
  ~TKRV_FRM_CQZJ0() override;
  Ui::Cq2014SelectorWindow* ui() const { return ui_.get(); }

  void cbt_Gongshi1Click();
  void cbt_Gongshi2Click();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::Cq2014SelectorWindow> ui_;
};
