#pragma once

// What every calculator window test needs: a fresh window of class W shown
// offscreen, an empty documents folder, scripted dialogs, and short ways to
// reach controls, the options grid, the result grids and saved files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <memory>

#include "calc/common/calculator_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"

// Every line of a multi-line label is drawn whole inside it.
inline void ExpectEveryLineShown(const QLabel* label, int lines) {
  const QStringList texts = label->text().split(QLatin1Char('\n'));
  EXPECT_EQ(texts.size(), lines) << label->objectName().toStdString();
  EXPECT_FALSE(label->text().contains(QLatin1Char('\r')));
  const QFontMetrics m(label->font());
  EXPECT_LE(m.lineSpacing() * texts.size(), label->height()) << label->objectName().toStdString();
  for (const QString& t : texts) EXPECT_LE(m.horizontalAdvance(t), label->width()) << t.toStdString();
}

// Two fingers on `target`, `fromGap` pixels apart, moved to `toGap` in
// `events` moves of equal size, then lifted.
inline void Pinch(QWidget* target, int fromGap, int toGap, int events) {
  static QPointingDevice* device = QTest::createTouchDevice();
  const QPoint centre = target->rect().center();
  auto at = [&](int gap, int finger) { return centre + QPoint(finger ? gap / 2 : -(gap / 2), 0); };
  QTest::touchEvent(target, device).press(0, at(fromGap, 0)).press(1, at(fromGap, 1));
  for (int i = 1; i <= events; ++i) {
    const int gap = fromGap + (toGap - fromGap) * i / events;
    QTest::touchEvent(target, device).move(0, at(gap, 0)).move(1, at(gap, 1));
  }
  QTest::touchEvent(target, device).release(0, at(toGap, 0)).release(1, at(toGap, 1));
}

// Every line of a button's caption fits the button's content area.
inline void ExpectCaptionFits(QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect content = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  const QFontMetrics m(button->font());
  for (const QString& line : button->text().split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
    EXPECT_LE(m.horizontalAdvance(line), content.width()) << line.toStdString();
  }
}

// W keeping the status line as each combination of a sweep left it: texts
// that the sweep's final status replaces.
template <class W>
class SweepStatusWatch : public W {
 public:
  QStringList statuses;

 protected:
  bool evaluate(const std::uint32_t* indices, double* results) override {
    const bool ok = W::evaluate(indices, results);
    statuses << this->statusLine()->text();
    return ok;
  }
};

// What a sweep refused before its first pile says of it whole: the status
// line where it holds the whole text, else (it names the pile by its place,
// "第N根桩…") the main layer's message line, which always says it whole.
inline QString SaidWhole(const QWidget* window) {
  const QString status = window->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"))->text();
  static const QRegularExpression place(QStringLiteral("^第\\d+根桩"));
  return place.match(status).hasMatch() ? window->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text() : status;
}

// A calculator window of any class in a test's hand: its scripted dialogs,
// its controls by name (a missing one fails the test), its message line.
struct HeldWindow {
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;

  template <class T = QWidget>
  T* find(const QString& name) const {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  QString message() const { return find<QLabel>(QStringLiteral("lb_shuoming"))->text(); }
};

// A calculator window of any class opened on its options layer, shown: its
// options grid, its 计算 button and status line, a row set as "from to step".
struct OptionsLayer {
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
  QTableWidget* options;
  QPushButton* run;
  QLabel* status;

  explicit OptionsLayer(std::unique_ptr<korvane::CalculatorWindow> window) : w(std::move(window)) {
    w->show();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    options = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    run = w->findChild<QPushButton*>(QStringLiteral("cbt_YHcompute"));
    status = w->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"));
  }
  void setRow(int row, const QString& cells) {
    const QStringList c = cells.split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) options->item(row, k + 1)->setText(c[k]);
  }
  void sweep() {
    run->setEnabled(true);
    QTest::mouseClick(run, Qt::LeftButton);
  }
  int rows() const { return w->resultModel()->rowCount(); }
};

template <class W>
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(docs()).removeRecursively();
    w = std::make_unique<W>();
    w->show();
  }
  static QString docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
  template <class T>
  T* find(const char* name) {
    T* c = w->template findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  QString message() { return find<QLabel>("lb_shuoming")->text(); }
  // The status line's text; of a sweep refused before its first pile, what it says whole (SaidWhole).
  QString status() { return SaidWhole(w.get()); }
  QTableWidget* options() { return find<QTableWidget>("Grid1_Youhuaxuanxiang"); }
  void setOption(int row, int column, const QString& text) { options()->item(row, column)->setText(text); }
  QString option(int row, int column) { return options()->item(row, column)->text(); }
  // Sweep rows from row 0, "min max step" each.
  void setOptions(const QStringList& rows) {
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(' ');
      for (int c = 0; c < 3; ++c) setOption(r, c + 1, cells[c]);
    }
  }
  void sweep() {
    click("cbt_YouHua");
    click("cbt_YHcompute");
  }
  void clickHeader(const char* grid, int column) {
    QHeaderView* h = find<QTableView>(grid)->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
  }
  static QStringList column(korvane::ResultGridModel* m, int c) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) out << m->cellText(r, c);
    return out;
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray fixtureBytes(const char* name) {
    return read(QStringLiteral(KORVANE_TEST_DATA "/jgj94_2008/") + QLatin1String(name));
  }
  // A fixture's lines (UTF-8, LF), without the empty piece after the last LF.
  static QStringList fixture(const char* name) {
    QStringList lines = QString::fromUtf8(fixtureBytes(name)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<W> w;
};
