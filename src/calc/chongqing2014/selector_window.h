#pragma once

#include <QWidget>
#include <memory>

#include "calc/chongqing2014/shared_texts.h"

namespace Ui {
class Cq2014SelectorWindow;
}

// The formula selector of the 2014 Chongqing pile code.
class TKRV_FRM_CQZJ0 : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = korvane::cq2014::kCaption;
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
