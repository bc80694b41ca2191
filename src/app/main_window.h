#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TKRV_FRM;
}
class QGestureEvent;
class QWheelEvent;

// The program's main window: seven pages switched by the dots at the bottom,
// by the mouse wheel or by a left or right swipe; the code and tool buttons
// open their windows, one per class.
class TKRV_FRM : public QWidget {
  Q_OBJECT
 public:
  explicit TKRV_FRM(QWidget* parent = nullptr);
  ~TKRV_FRM() override;

  // Page indices of Tab_Pages.
  enum Page { Home, Industry, Local, Withdrawn, Tools, Instructions, About };

 signals:
  // The main window has been closed: the program ends.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void Tab_PagesChange();
  void FormMouseWheel(QWheelEvent* event);
  bool FormGesture(QGestureEvent* event);
  void StepForward();
  void StepBack();
  void CloseAboutWindow();

  void bt_HY_GBZJClick();
  void bt_HY_GBJCClick();
  void bt_HY_GBKCClick();
  void bt_HY_GQJCClick();
  void bt_HY_TQJCClick();
  void bt_HY_GKZJClick();
  void bt_DB_CQZBClick();
  void bt_DB_CQJBClick();
  void bt_DB_GZZJClick();
  void bt_DB_GZJCClick();
  void bt_DB_GDJCClick();
  void bt_HY_JGJ94_94Click();
  void bt_DB_CQZJ2014Click();
  void bt_DB_CQJC2016Click();
  void bt_GJ_FMZLClick();
  void bt_GJ_ZMZLClick();
  void bt_CloseClick();
  void ImageControl1_beginClick();
  // Both Chongqing 2024 buttons lead here.
  void OpenChongqing2024Selector();

  std::unique_ptr<Ui::TKRV_FRM> ui;
};
