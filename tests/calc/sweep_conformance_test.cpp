// One sweep rule for every calculator window: a sweep refused before it
// computes (its size, an unreadable cell) leaves the earlier rows and buttons
// as they were and quotes the cell as typed; a negative socket depth gets the
// main layer's message.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/common/calculator_window.h"
#include "calc/common/filter_criteria_grid.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "calc/read_only_cells.h"
#include "calc/window_test.h"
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
  // What the status line says whole, or the main layer where it names the pile by its place.
  QString status() const { return SaidWhole(w); }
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
    if (t.mainNegativeDepth.isEmpty()) {
      // The main layer's message names no row: on the status line the first
      // pile that reads the depth is named, the row with its negative value
      // as typed among the rows it reads, then that message.
      const QString row = h.cell(t.depthRow, 0).trimmed();
      auto pileNamed = [&](const QString& value) {
        const QString said = h.status();
        return said.endsWith(QStringLiteral("：") + t.negativeDepth) &&
               said.section(QStringLiteral("："), 0, 0).split(QStringLiteral("、")).contains(row + QLatin1Char(' ') + value);
      };
      EXPECT_TRUE(h.status() == t.negativeDepth || pileNamed(QStringLiteral("-2000")) || h.message() == t.negativeDepth)
          << h.status().toStdString() << " / " << h.message().toStdString();
      if (t.negativeDepth == QStringLiteral("嵌岩深度数据有错")) {
        h.setRow(t.depthRow, {QStringLiteral("-1.0d"), QStringLiteral("3.0d"), QStringLiteral("1.0d")});
        h.sweep();
        EXPECT_TRUE(pileNamed(QStringLiteral("-1.0d"))) << h.status().toStdString();
      }
    } else {
      // The sweep's own message, red on its status line.
      EXPECT_EQ(h.status().toStdString(), t.negativeDepth.toStdString());
      EXPECT_TRUE(conformance::IsRed(h.find<QLabel>("lb_YHxingxi")));
    }
    if (t.depthField) {
      QTest::mouseClick(h.find<QPushButton>("cbt_YHfanhui"), Qt::LeftButton);
      h.find<QComboBox>(t.depthField)->setEditText(QStringLiteral("-2000"));
      QTest::mouseClick(h.find<QPushButton>("cbt_compute"), Qt::LeftButton);
      EXPECT_EQ(h.message().toStdString(), (t.mainNegativeDepth.isEmpty() ? t.negativeDepth : t.mainNegativeDepth).toStdString());
    }
  }
  EXPECT_EQ(walked, 21);  // every window with a sweep
}

// The messages that name an options row without quoting its name: the
// sweep's own for a negative bound, and the main layer's field message.
QStringList rowMessages(const QString& row) {
  const QList<std::pair<QStringList, QStringList>> byWord = {
      {{"桩身直径", "桩径"}, {"桩径不能为负值", "桩径不能为0", "桩身直径数据有错"}},
      {{"椭圆直段"}, {"椭圆直段不能为负值", "椭圆直段不能为0", "椭圆直段长度数据有错", "超出范围，限制条件0.2≤c/d≤2.0"}},
      {{"长边"}, {"矩形长边不能为负值", "矩形长边不能为0", "矩形长边尺寸数据有错", "超出范围，限制条件0.5≤b/a≤1.0"}},
      {{"短边"}, {"矩形短边不能为负值", "矩形短边不能为0", "矩形短边尺寸数据有错", "超出范围，限制条件0.5≤b/a≤1.0"}},
      // A square is computed as a rectangle of equal sides.
      {{"方桩边长", "方形边长"}, {"方形边长不能为负值", "方形边长不能为0", "矩形长边尺寸数据有错"}},
      {{"嵌岩深度", "嵌岩厚度"}, {"嵌岩深度不能为负值", "嵌岩深度数据有错", "第1层岩石嵌岩深度<0"}},
      {{"岩石强度", "frk", "frc", "抗压强度"},
       {"岩石单轴抗压强度不能为负值", "岩石单轴抗压强度值有错", "岩石单轴抗压强度有错", "岩石单轴抗压强度值错",
        "第1层岩石单轴抗压强度值错"}},
      {{"承载力特征值"}, {"桩端岩石承载力特征值不能为负值", "桩端岩石承载力特征值有错"}},
      {{"地基极限承载力"}, {"地基极限承载力不能为负值", "桩端地基极限承载力值有错"}},
      {{"地面荷载", "地面大面积荷载"}, {"地面荷载不能为负值", "地面大面积荷载p有错"}},
      {{"完整性", "完整程度"},
       {"岩体完整性指数不能为负值或0", "岩体完整性指数不能大于1", "岩体完整性指数有错", "岩体完整程度或完整性指数不能为负值",
        "岩体完整程度或完整性指数有错", "程序不支持完整性指数小于0.35的岩体"}},
      {{"成桩工艺系数"}, {"成桩工艺系数值有错"}},
      {{"地基条件系数"}, {"地基条件系数有错"}},
      {{"覆盖层是否考虑"}, {"是否考虑覆盖层标记只能是0或1"}},
      {{"地下水位是否考虑"}, {"是否考虑地下水位标记只能是0、1"}},
  };
  QStringList out;
  for (const auto& [words, messages] : byWord) {
    if (std::any_of(words.begin(), words.end(), [&](const QString& w) { return row.contains(w); })) out << messages;
  }
  return out;
}

// Every options row a sweep reads (its minimum, maximum and step; a row of one
// cell, its value): what cannot be computed refuses the sweep before the
// grids are touched, named by its row, the earlier rows kept, nothing booked;
// a sweep that runs computes every row finite and says "计算完成".
// The windows with a sweep, one test each: a crash stops only its own.
std::vector<conformance::Window> sweepWindows() {
  std::vector<conformance::Window> out;
  for (const conformance::Window& w : conformance::Windows()) {
    if (w.sweep.rangeRow >= 0) out.push_back(w);
  }
  return out;
}

// A window's name as a test's: blanks become underscores.
std::string TestName(const ::testing::TestParamInfo<conformance::Window>& info) {
  return QString::fromLatin1(info.param.name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
}

// A sweep refused after its rows were read (by the trial of the rows' ends)
// leaves the rows of the last sweep as they were: every cell, and what taking
// one over writes into the main layer. Rows of one value, depths in
// millimetres and a size of 1e308 give the refused sweep other tables than
// the shown rows were made with.
class ShownRows : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(ShownRows, StayAsTheyWereAfterARefusedSweep) {
  {
    const conformance::Window& w = GetParam();
    const conformance::SweepRows& t = w.sweep;
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<korvane::CalculatorWindow> window = w.open();
    window->show();
    const Harness h{window.get()};
    QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
    h.sweep();
    korvane::ResultGridModel* m = window->resultModel();
    ASSERT_GT(m->rowCount(), 0) << h.status().toStdString();
    auto cells = [m] {
      QStringList out;
      for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
      }
      return out;
    };
    // The main layer after the last row is taken over: its inputs and layer
    // cells (the first row taken over before it writes what the last leaves alone).
    auto takenOver = [&] {
      window->gridCellDblClick(m, 0);
      QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
      window->gridCellDblClick(m, m->rowCount() - 1);
      QStringList out;
      QWidget* main = window->findChild<QWidget*>(QStringLiteral("MainFormLayer"));
      // Inputs only: whether a result stays shown is no number of the row.
      for (auto* e : main->findChildren<QLineEdit*>()) {
        if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) out << e->objectName() + '=' + e->text();
      }
      for (auto* c : main->findChildren<QComboBox*>()) out << c->objectName() + '=' + c->currentText();
      for (auto* v : main->findChildren<QAbstractItemView*>()) {
        // The layer grids only: any other holds results (a header shows its table's cells again).
        const std::optional<QList<int>> readOnly = conformance::LayerReadOnly(QString::fromLatin1(w.name), v->objectName());
        if (!readOnly || qobject_cast<QHeaderView*>(v)) continue;
        // Their run's columns (all read-only ones but the layer number) are no
        // part of what a take-over writes, and no run computed the pile taken
        // over: they stand empty.
        const QAbstractItemModel* g = v->model();
        for (int r = 0; g && r < g->rowCount(); ++r) {
          for (int c = 0; c < g->columnCount(); ++c) {
            const QString text = g->index(r, c).data().toString();
            if (c == 0 || !readOnly->contains(c)) {
              out << v->objectName() + ':' + text;
            } else if (!text.isEmpty()) {
              ADD_FAILURE() << v->objectName().toStdString() << " row " << r << " column " << c << " holds \""
                            << text.toStdString() << "\" after a take-over";
            }
          }
        }
      }
      QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
      return out;
    };
    const QStringList shown = cells();
    const QStringList main = takenOver();

    for (int r = 0; r < h.options()->rowCount(); ++r) {
      const QStringList kept = h.row(r);
      if (kept[0].isEmpty() || kept[1].isEmpty() || kept[2].isEmpty() || h.cell(r, 0).contains(QStringLiteral("截面类型")) ||
          h.cell(r, 0).trimmed().startsWith(QStringLiteral("筛选"))) {
        continue;
      }
      const QString first = kept[0].endsWith(QLatin1Char('d')) ? QStringLiteral("1000") : kept[0];
      h.setRow(r, {first, first, kept[2].endsWith(QLatin1Char('d')) ? QStringLiteral("0") : kept[2]});
    }
    h.setRow(t.rangeRow, {QStringLiteral("1e308"), QStringLiteral("1e308"), QStringLiteral("0")});
    h.sweep();
    ASSERT_FALSE(h.status().startsWith(QStringLiteral("计算完成"))) << h.status().toStdString();
    EXPECT_EQ(cells(), shown);
    const QStringList again = takenOver();
    for (int i = 0; i < std::min(again.size(), main.size()); ++i) {
      if (again[i] != main[i]) ADD_FAILURE() << main[i].toStdString() << " -> " << again[i].toStdString();
    }
    EXPECT_EQ(again.size(), main.size());
  }
}

INSTANTIATE_TEST_SUITE_P(EverySweep, ShownRows, ::testing::ValuesIn(sweepWindows()), TestName);

class OptionsRows : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(OptionsRows, RefuseWhatCannotBeComputedAndKeepTheRows) {
  const char* const values[] = {"1e308", "1e-300", "-0", "abc", "", "0", "-1"};
  {
    const conformance::Window& w = GetParam();
    SCOPED_TRACE(w.name);
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<korvane::CalculatorWindow> window = w.open();
    window->show();
    const Harness h{window.get()};
    QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
    QTableWidget* grid = h.options();
    // One value a row (the section kinds stay all four): the checks are read
    // per row, and a small sweep keeps the walk quick.
    for (int r = 0; r < grid->rowCount(); ++r) {
      if (!h.cell(r, 2).isEmpty() && !h.cell(r, 3).isEmpty() && !h.cell(r, 0).contains(QStringLiteral("截面类型"))) {
        h.setCell(r, 2, h.cell(r, 1));
      }
    }
    h.sweep();
    ASSERT_GT(h.shown().rows, 0) << h.status().toStdString();
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QString name = h.cell(r, 0).trimmed();
      const QStringList kept = h.row(r);
      const bool swept = !kept[0].isEmpty() && !kept[1].isEmpty() && !kept[2].isEmpty();
      const bool single = !kept[0].isEmpty() && kept[1].isEmpty() && kept[2].isEmpty();
      if (name.startsWith(QStringLiteral("筛选")) || !(swept || single)) continue;
      const QStringList own = rowMessages(name);
      // Rows of a quantity the main layer refuses when not above 0.
      // The sizes of the other sections count only where the sweep visits them.
      const bool allKinds = h.cell(0, 0).contains(QStringLiteral("截面类型")) && h.cell(0, 2).toInt() >= 4;
      static const QStringList sizes = {"椭圆直段", "长边", "短边", "方桩边长"};
      // (A strength row behind a strength-type row is left out: the walk's
      // one-value sweep may not visit it.)
      static const QStringList positive = {"桩身直径", "岩石强度 ", "成桩工艺系数", "地基条件系数η"};
      const auto named = [&](const QStringList& words) {
        return std::any_of(words.begin(), words.end(), [&](const QString& p) { return name.contains(p); });
      };
      const bool mustBePositive = named(positive) || (allKinds && named(sizes));
      // η counts only with its switch, the row above, on.
      const bool eta = name.contains(QStringLiteral("地基条件系数η"));
      const QStringList etaSwitch = eta ? h.row(r - 1) : QStringList();
      if (eta) h.setCell(r - 1, 1, QStringLiteral("1"));
      for (int c = 1; c <= (swept ? 3 : 1); ++c) {
        for (const char* value : values) {
          const std::string what = "row " + std::to_string(r) + " " + name.toStdString() + " column " + std::to_string(c) +
                                   " \"" + value + "\"";
          const Harness::Shown before = h.shown();
          const int booked = window->calculationCount();
          h.setCell(r, c, QString::fromLatin1(value));
          dialogs.clear();
          h.sweep();
          const QString status = h.status();
          const bool ran = status.startsWith(QStringLiteral("计算完成"));
          EXPECT_EQ(conformance::NonFiniteText(window.get(), nullptr, grid->model()->index(r, c), ran || !(h.shown() == before))
                        .toStdString(),
                    "")
              << what;
          EXPECT_EQ(window->calculationCount(), booked) << what;
          if (ran) {
            // A run that ends says how many piles it made, and shows them all.
            const int rows = h.shown().rows;
            EXPECT_GT(rows, 0) << what;
            EXPECT_EQ(status.toStdString(), QStringLiteral("计算完成，桩数：%1 根").arg(rows).toStdString()) << what;
            // What the main layer refuses, the sweep refuses: text that is no
            // number, and a start not above 0 of a positive quantity (an end
            // below the start is never reached).
            const QString v = QString::fromLatin1(value);
            const bool notPositive = c == 1 && (v == QLatin1String("0") || v == QLatin1String("-0") || v == QLatin1String("-1"));
            EXPECT_FALSE(v == QLatin1String("abc") || (mustBePositive && notPositive))
                << what << ": the sweep ran with it (" << status.toStdString() << ")";
          } else {
            EXPECT_TRUE(h.shown() == before) << what << ": the earlier rows were not kept (" << status.toStdString() << ")";
            const QString told = dialogs.texts().join(QLatin1Char('|')) + QLatin1Char('|') + status + QLatin1Char('|') + h.message();
            // The row by its name (or its own message), never only the
            // general message: the row is known.
            const bool named = told.contains(name) || conformance::IsOwnMessage(status, own) ||
                               conformance::IsOwnMessage(h.message(), own) || status.startsWith(QStringLiteral("优化组合数过多"));
            EXPECT_TRUE(named) << what << ": " << told.toStdString();
          }
          h.setRow(r, kept);
        }
      }
      if (eta) h.setRow(r - 1, etaSwitch);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySweep, OptionsRows, ::testing::ValuesIn(sweepWindows()), TestName);

// A main-layer input that a sweep reads (a layer grid with the overburden on,
// the down-drag and side-resistance screens when switched on): a bad value
// refuses the sweep by name before the grids are touched, under the screen's
// name where the window gives its screen's refusals one.
TEST(SweepConformance, MainLayerInputsASweepReadsAreCheckedFirst) {
  const char* const values[] = {"1e308", "abc", ""};
  int walked = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    for (const conformance::SweepRead& read : w.sweepReads) {
      ++walked;
      SCOPED_TRACE(w.name);
      platform::ScriptedDialogs dialogs;
      const std::unique_ptr<korvane::CalculatorWindow> window = w.open();
      window->show();
      const Harness h{window.get()};
      QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
      h.setCell(read.switchRow, 1, read.switchValue);
      h.sweep();
      ASSERT_GT(h.shown().rows, 0) << h.status().toStdString();
      for (const char* value : values) {
        const QString bad = QString::fromLatin1(value);
        QModelIndex cell;
        QWidget* field = nullptr;
        QString good;
        std::string what;
        if (read.grid) {
          QAbstractItemModel* m = window->findChild<QAbstractItemView*>(QLatin1String(read.grid))->model();
          cell = m->index(0, read.cell.column);
          good = cell.data().toString();
          m->setData(cell, bad);
          what = std::string(read.grid) + " column " + std::to_string(read.cell.column) + " \"" + value + "\"";
        } else {
          field = window->findChild<QWidget*>(QLatin1String(read.field));
          good = conformance::TextOf(field);
          conformance::SetTextOf(field, bad);
          what = std::string(read.field) + " \"" + value + "\"";
        }
        const Harness::Shown before = h.shown();
        dialogs.clear();
        h.sweep();
        const QString status = h.status();
        EXPECT_EQ(conformance::NonFiniteText(window.get(), field, cell).toStdString(), "") << what;
        if (status.startsWith(QStringLiteral("计算完成"))) {
          // Only a value that computes may run: a huge or unreadable one never
          // does; an empty cell where 计算 reads it as 0.
          EXPECT_TRUE(bad.isEmpty() && read.emptyIsZero) << what << ": the sweep ran (" << status.toStdString() << ")";
        } else {
          EXPECT_TRUE(h.shown() == before) << what << ": the earlier rows were not kept (" << status.toStdString() << ")";
          // The one input changed since the sweep before: its cause can be
          // told, never the general message. Stopped on the main layer, the
          // main layer names it; else the status or a dialog.
          const bool stopped = status == korvane::kRunAbortedNotice;
          const QString told = stopped ? h.message() : dialogs.texts().join(QLatin1Char('|')) + QLatin1Char('|') + status;
          const bool named = read.grid ? conformance::NamesCell(told, 0, read.cell.words)
                                       : std::any_of(read.messages.begin(), read.messages.end(),
                                                     [&](const QString& m) { return told.contains(m); });
          EXPECT_TRUE(named) << what << ": " << status.toStdString() << " | " << told.toStdString();
          if (!read.prefix.isEmpty()) {
            // On the status line after the pile the sweep stopped at, where it names one.
            const QString said = stopped ? h.message() : status;
            EXPECT_TRUE(said.startsWith(read.prefix) || (!stopped && said.contains(QStringLiteral("：") + read.prefix)))
                << what << ": " << told.toStdString();
          }
        }
        if (read.grid) {
          const_cast<QAbstractItemModel*>(cell.model())->setData(cell, good);
        } else {
          conformance::SetTextOf(field, good);
        }
      }
    }
  }
  EXPECT_EQ(walked, 8);
}

// A size row whose maximum is below its minimum sweeps its minimum alone: a
// maximum of 0 is never computed, and the sweep is that of the minimum.
class SizeRows : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(SizeRows, AMaximumBelowTheMinimumTakesTheMinimumAlone) {
  platform::ScriptedDialogs dialogs;
  const std::unique_ptr<korvane::CalculatorWindow> window = GetParam().open();
  window->show();
  const Harness h{window.get()};
  QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
  int row = -1;
  for (int r = 0; r < h.options()->rowCount(); ++r) {
    if (h.cell(r, 0).trimmed().startsWith(QStringLiteral("桩身直径"))) row = r;
  }
  ASSERT_GE(row, 0);
  const QStringList d = h.row(row);
  auto shown = [&] {
    QStringList out;
    const QAbstractItemModel* m = window->resultModel();
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
    }
    return out;
  };
  h.setRow(row, {d[0], d[0], d[2]});
  h.sweep();
  ASSERT_TRUE(h.status().startsWith(QStringLiteral("计算完成"))) << h.status().toStdString();
  const QStringList alone = shown();
  for (const QString& below : {QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("500")}) {
    h.setRow(row, {d[0], below, d[2]});
    h.sweep();
    EXPECT_TRUE(h.status().startsWith(QStringLiteral("计算完成"))) << below.toStdString() << ": " << h.status().toStdString();
    EXPECT_EQ(shown(), alone) << below.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EverySweep, SizeRows, ::testing::ValuesIn(sweepWindows()), TestName);

// A filter judges a cell by what it shows: the bounds a sweep writes keep
// every row, and a bound typed as a cell shows it keeps the rows showing it.
void ExpectFiltersKeepWhatTheyShow(korvane::CalculatorWindow* window, const std::string& what) {
  const Harness h{window};
  korvane::ResultGridModel* result = window->resultModel();
  const int all = result->rowCount();
  ASSERT_GT(all, 0) << what;
  auto filter = [&] {
    auto* run = h.find<QPushButton>("cbt_YHsaixuan");
    run->setEnabled(true);
    QTest::mouseClick(run, Qt::LeftButton);
    return window->filteredModel()->rowCount();
  };
  EXPECT_EQ(filter(), all) << what << ": the sweep's own bounds";
  // Each bound in turn set to a cell's text, at both ends.
  struct Bound {
    QTableWidget* grid;
    int row;  // of the grid holding its two cells, in columns 1 and 2
    int column;  // of the result grids
  };
  QList<Bound> bounds;
  for (const korvane::FilterRow& f : window->calculatorDeclaration().filters) bounds << Bound{h.options(), f.optionRow, f.column};
  if (korvane::FilterCriteriaGrid* criteria = window->filterCriteriaGrid()) {
    for (int r = 0; r < criteria->rowCount(); ++r) {
      if (criteria->item(r, 3)->text().toDouble() > 0) bounds << Bound{criteria, r, criteria->column(r)};
    }
  }
  ASSERT_FALSE(bounds.isEmpty()) << what;
  // The filter judges a bounded column by the value its cells are written
  // from: every cell must show what the column declares of that value.
  for (const Bound& b : bounds) {
    const korvane::ResultColumn& c = window->calculatorDeclaration().columns[b.column];
    ASSERT_TRUE(c.rawKey && c.rawText) << what << ": column " << b.column << " declares no value to filter by";
    for (int i = 0; i < all; ++i) {
      const QString cell = result->index(i, b.column).data().toString().trimmed();
      if (cell == QStringLiteral("-")) continue;  // no number to show
      const korvane::ResultRowView v = result->view(i);
      const QString declared = c.rawText(c.rawKey(v), v.mode());
      ASSERT_TRUE(korvane::ShownNumber(cell).has_value()) << what << ": column " << b.column << " \"" << cell.toStdString() << "\"";
      ASSERT_EQ(korvane::ShownNumber(cell), korvane::ShownNumber(declared))
          << what << ": column " << b.column << " row " << i << " shows \"" << cell.toStdString() << "\", declared \""
          << declared.toStdString() << "\"";
    }
  }
  for (const Bound& b : bounds) {
    const QString kept[] = {b.grid->item(b.row, 1)->text(), b.grid->item(b.row, 2)->text()};
    for (int r : {0, all / 2, all - 1}) {
      const QString cell = result->index(r, b.column).data().toString().trimmed();
      // A row of bounds may bound several columns: a row is kept where each shows the cell.
      int showing = 0;
      for (int i = 0; i < all; ++i) {
        showing += std::all_of(bounds.begin(), bounds.end(), [&](const Bound& o) {
          return o.grid != b.grid || o.row != b.row || result->index(i, o.column).data().toString().trimmed() == cell;
        });
      }
      b.grid->item(b.row, 1)->setText(cell);
      b.grid->item(b.row, 2)->setText(cell);
      EXPECT_EQ(filter(), showing) << what << ": column " << b.column << " bounded by \"" << cell.toStdString() << "\"";
    }
    b.grid->item(b.row, 1)->setText(kept[0]);
    b.grid->item(b.row, 2)->setText(kept[1]);
  }
}

class FilterBounds : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(FilterBounds, KeepTheRowsThatShowThem) {
  platform::ScriptedDialogs dialogs;
  const std::unique_ptr<korvane::CalculatorWindow> window = GetParam().open();
  window->show();
  const Harness h{window.get()};
  QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
  h.sweep();
  ExpectFiltersKeepWhatTheyShow(window.get(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(EverySweep, FilterBounds, ::testing::ValuesIn(sweepWindows()), TestName);

// Results too large for fixed notation are shown in exponent form, rounded:
// a filter still keeps what the cells show.
TEST(FilterBounds, CellsInExponentFormAreJudgedAsShown) {
  struct Case {
    const char* window;
    int row;
    QStringList cells;
  };
  const Case cases[] = {
      {"CQZB1", 9, {"25", "1e300", "1e300"}},
      {"CQZB2", 9, {"25", "1e300", "1e300"}},
      {"CQZB1", 9, {"25000", "125000", "50000"}},
  };
  for (const Case& c : cases) {
    const auto& rows = conformance::Windows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const conformance::Window& w) { return c.window == std::string(w.name); });
    ASSERT_NE(row, rows.end()) << c.window;
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<korvane::CalculatorWindow> window = row->open();
    window->show();
    const Harness h{window.get()};
    QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
    h.setRow(c.row, c.cells);
    h.sweep();
    const std::string what = std::string(c.window) + " " + c.cells.join(' ').toStdString();
    ASSERT_TRUE(h.status().startsWith(QStringLiteral("计算完成"))) << what << ": " << h.status().toStdString();
    bool exponent = false;
    for (int r = 0; r < window->resultModel()->rowCount(); ++r) {
      exponent |= window->resultModel()->index(r, 4).data().toString().contains(QLatin1Char('E'));
    }
    EXPECT_TRUE(exponent) << what << ": no Ra in exponent form";
    ExpectFiltersKeepWhatTheyShow(window.get(), what);
  }
}

// A sweep its trial refuses before it starts (a pile of a row's ends cannot
// be computed) keeps the rows and the buttons of the last one: 筛选 and 存盘
// as they were.
class TrialRefusal : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(TrialRefusal, KeepsTheRowsAndButtons) {
  platform::ScriptedDialogs dialogs;
  const std::unique_ptr<korvane::CalculatorWindow> window = GetParam().open();
  window->show();
  const Harness h{window.get()};
  QTest::mouseClick(h.find<QPushButton>("cbt_YouHua"), Qt::LeftButton);
  h.sweep();
  const Harness::Shown before = h.shown();
  ASSERT_TRUE(before.rows > 0 && before.filter && before.save) << h.status().toStdString();
  const QStringList kept = h.row(GetParam().sweep.rangeRow);
  h.setRow(GetParam().sweep.rangeRow, {kept[0], QStringLiteral("1e308"), QStringLiteral("1e308")});
  h.sweep();
  EXPECT_FALSE(h.status().startsWith(QStringLiteral("计算完成"))) << h.status().toStdString();
  EXPECT_TRUE(h.shown() == before) << h.status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EverySweep, TrialRefusal, ::testing::ValuesIn(sweepWindows()), TestName);

}  // namespace
