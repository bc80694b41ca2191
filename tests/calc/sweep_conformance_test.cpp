// One sweep rule for every calculator window: a sweep refused before it
// computes (its size, an unreadable cell) leaves the earlier rows and buttons
// as they were and quotes the cell as typed; a negative socket depth gets the
// main layer's message.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/conformance_windows.h"
#include "platform/dialogs.h"

namespace {

struct Harness {
  QWidget* w;
  template <class T>
  T* find(const char* name) const {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QTableWidget* options() const { return find<QTableWidget>("Grid1_Youhuaxuanxiang"); }
  QString cell(int row, int column) const { return options()->item(row, column)->text(); }
  void setCell(int row, int column, const QString& text) const { options()->item(row, column)->setText(text); }
  void setRow(int row, const QStringList& cells) const {
    for (int c = 0; c < 3; ++c) setCell(row, c + 1, cells[c]);
  }
  QStringList row(int r) const { return {cell(r, 1), cell(r, 2), cell(r, 3)}; }
  void sweep() const {
    auto* run = find<QPushButton>("cbt_YHcompute");
    run->setEnabled(true);  // an edit of a cell would enable it again
    QTest::mouseClick(run, Qt::LeftButton);
  }
  QString status() const { return find<QLabel>("lb_YHxingxi")->text(); }
  QString message() const { return find<QLabel>("lb_shuoming")->text(); }

  // What a refused sweep must leave alone.
  struct Shown {
    int rows;
    QStringList first, last;
    bool filter, save;
    bool operator==(const Shown&) const = default;
  };
  Shown shown() const {
    const QAbstractItemModel* m = find<QTableView>("Grid2_Youhuajieguo")->model();
    auto line = [m](int r) {
      QStringList out;
      for (int c = 0; r >= 0 && c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
      return out;
    };
    return {m->rowCount(), line(0), line(m->rowCount() - 1), find<QPushButton>("cbt_YHsaixuan")->isEnabled(),
            find<QPushButton>("cbt_YHsave")->isEnabled()};
  }
};

TEST(SweepConformance, RefusedSweepsChangeNothingAndNegativeDepthsGetTheMainLayersMessage) {
  int walked = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    const conformance::SweepRows& t = w.sweep;
    if (t.rangeRow < 0) continue;
    ++walked;
    SCOPED_TRACE(w.name);
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<QWidget> window = w.open();
    window->show();
    const Harness h{window.get()};

    QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
    h.sweep();
    const Harness::Shown before = h.shown();
    ASSERT_GT(before.rows, 0) << h.status().toStdString();
    ASSERT_TRUE(before.filter && before.save);

    // A refusal: nothing shown changes, and `expected` says why.
    auto refused = [&](int row, const QStringList& cells, const QString& quoted) {
      const QStringList kept = h.row(row);
      h.setRow(row, cells);
      dialogs.clear();
      h.sweep();
      EXPECT_TRUE(h.shown() == before) << cells.join(' ').toStdString();
      if (quoted.isEmpty()) {
        EXPECT_TRUE(h.status().startsWith(QStringLiteral("优化组合数过多"))) << h.status().toStdString();
      } else {
        // The row named as the grid shows it, the cell quoted as typed.
        const QString text = h.cell(row, 0).trimmed() + QStringLiteral("：“") + quoted + QStringLiteral("”");
        ASSERT_EQ(dialogs.shown().size(), 1) << cells.join(' ').toStdString();
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(text)) << dialogs.shown()[0].text.toStdString();
      }
      h.setRow(row, kept);
    };
    const QStringList range = h.row(t.rangeRow);
    refused(t.rangeRow, {QStringLiteral("0"), QStringLiteral("1e15"), QStringLiteral("1")}, QString());
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("nan"), QStringLiteral("inf")}) {
      refused(t.rangeRow, {range[0], bad, range[2]}, bad);
    }
    if (t.gradeRow >= 0) {
      const QStringList grades = h.row(t.gradeRow);
      refused(t.gradeRow, {QStringLiteral("C"), grades[1], grades[2]}, QStringLiteral("C"));
    }
    if (t.depthRow < 0) continue;
    refused(t.depthRow, {QStringLiteral("1.0d"), QStringLiteral("3000"), QStringLiteral("1.0d")},
            QStringLiteral("3000"));

    // A negative depth never reaches a result: the sweep stops with the
    // main layer's own message.
    h.setRow(t.depthRow, {QStringLiteral("-2000"), QStringLiteral("3000"), QStringLiteral("1000")});
    h.sweep();
    EXPECT_TRUE(h.status() == t.negativeDepth || h.message() == t.negativeDepth)
        << h.status().toStdString() << " / " << h.message().toStdString();
    if (t.depthField) {
      QTest::mouseClick(h.find<QPushButton>("cbt_YHfanhui"), Qt::LeftButton);
      h.find<QComboBox>(t.depthField)->setEditText(QStringLiteral("-2000"));
      QTest::mouseClick(h.find<QPushButton>("cbt_compute"), Qt::LeftButton);
      EXPECT_EQ(h.message(), t.negativeDepth);
    }
  }
  EXPECT_EQ(walked, 21);  // every window with a sweep
}

}  // namespace
