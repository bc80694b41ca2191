#pragma once

#include <QStringList>
#include <QWidget>

// A row of page dots: one dot per tab, the selected one filled. The tab
// texts name the pages but are not shown.
class DotTabBar : public QWidget {
  Q_OBJECT
 public:
  explicit DotTabBar(QWidget* parent = nullptr);

  int addTab(const QString& name, const QString& text);
  int count() const { return int(texts_.size()); }
  int currentIndex() const { return current_; }
  QString tabText(int index) const { return texts_.value(index); }
  QString tabName(int index) const { return names_.value(index); }
  // Where the dot of `index` is drawn and hit.
  QRect tabRect(int index) const;

 public slots:
  // Emits currentChanged only when the index really changes.
  void setCurrentIndex(int index);

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QStringList names_;
  QStringList texts_;
  int current_ = -1;
};
