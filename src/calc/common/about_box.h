#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// What the three About windows share: the maker's lines, the links handed to
// the system shell with hover feedback, and closing as a popup does (when
// another of the program's windows becomes active).
class AboutBox : public QWidget {
  Q_OBJECT
 public:
  struct Controls {
    QLabel* lb_mokuaiming;
    QLabel* lb_melxl;
    QLabel* lB_copyright;
    QLabel* lb_sheji;
    QLabel* lb_zhuceshi1;
    QLabel* lb_zhuceshi2;
    QLabel* lb_danwei;
    QLabel* lb_wangzhilb;
    QLabel* lb_wangzhi;
    QLabel* lb_lianxi;
    QLabel* lb_lianxiUr;
    QPushButton* cbt_update;
    QLabel* ImageQQ;
    QLabel* lb_yingshi;  // only in the main window's About window
  };
  // The texts that differ between the three windows.
  struct Identity {
    const char16_t* title;      // scrambled
    const char16_t* copyright;  // scrambled
    const char16_t* updateTarget;  // plain
  };

 protected:
  explicit AboutBox(QWidget* parent);
  // Called by each window once its controls exist.
  void Bind(const Controls& controls, const Identity& identity);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormCreate();
  void cbt_updateClick();
  void lb_wangzhiClick();
  void lb_lianxiUrClick();
  void lb_danweiClick();
  void ImageQQClick();
  void lb_yingshiClick();
  void HoverLink(QLabel* label, bool over);
  QColor RestingColour(QLabel* label) const;
  void lb_danweiMouseMove();
  void lb_danweiMouseLeave();
  void ClickedOnLabel(QObject* label);

  Controls c_{};
  Identity identity_{};
};
