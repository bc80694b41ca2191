// A coefficient worked from table values (a method factor times a table
// value, a line between two rows) whose exact decimal ends in a half at the
// four places shown reads as a hand rounds it, half away from zero, in the
// result edit, the book pages, both result grids and the saved table; the
// double product or line lies a few units below the half. One worked from a
// value typed with more digits than its double keeps starts from those digits.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/calculator_window.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "calc/user_hand.h"

namespace {

using korvane::CalculatorWindow;
using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

// A field typed by keys, a list stepped to the item of that text, or a
// radio button or box clicked.
struct Step {
  const char* field;
  const char* text;
  bool pick = false;
  bool click = false;
};

// An options row typed by hand: "min max step".
struct Row {
  int row;
  const char* cells;
};

struct Case {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Step> steps;
  const char* hand;   // the exact decimal rounded half away from zero
  const char* below;  // what the double below the half rounds to
  QList<Row> sweep;   // empty: the window has no sweep
  int column = 0;     // of ζr in both result grids
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

QString Docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

void Pick(Hand& h, const char* field, const QString& item) {
  const int index = h.find<QComboBox>(QLatin1String(field))->findText(item);
  ASSERT_GE(index, 0) << field << " " << item.toStdString();
  ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(field), index));
}

QStringList GridColumn(const Hand& h, const char* grid, int column) {
  const QAbstractItemModel* m = h.find<QTableView>(QLatin1String(grid))->model();
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString().trimmed();
  return out;
}

class HandRounded : public ::testing::TestWithParam<Case> {};

TEST_P(HandRounded, EveryPathReadsTheHalfRoundedUp) {
  const Case& c = GetParam();
  QDir(Docs()).removeRecursively();
  Hand h;
  h.w = c.open();
  h.w->show();
  for (const Step& s : c.steps) {
    if (s.click) {
      QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(s.field)), Qt::LeftButton);
    } else if (s.pick) {
      ASSERT_NO_FATAL_FAILURE(Pick(h, s.field, QString::fromUtf8(s.text)));
    } else {
      ASSERT_NO_FATAL_FAILURE(h.typeField(QLatin1String(s.field), QString::fromUtf8(s.text)));
    }
  }
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QString hand = QString::fromUtf8(c.hand), below = QString::fromUtf8(c.below);
  EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_kesair"))->text(), hand);
  // Both book pages: the text page's lines and memo blocks, the table page's row.
  for (const QStringList& page : {h.w->book().textPage(), h.w->book().tablePage()}) {
    const QString text = page.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(hand)) << text.toStdString();
    EXPECT_FALSE(text.contains(below)) << text.toStdString();
  }
  if (c.sweep.isEmpty()) return;

  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const Row& r : c.sweep) {
    const QStringList cells = QString::fromUtf8(r.cells).split(QLatin1Char(' '));
    for (int k = 0; k < cells.size(); ++k) {
      if (h.cell(kOptions, r.row, k + 1) == cells[k]) continue;
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, r.row, k + 1, cells[k]));
    }
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  EXPECT_EQ(GridColumn(h, "Grid2_Youhuajieguo", c.column), QStringList{hand})
      << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  // Saved as the grid shows it: the results, then the filtered rows.
  auto expectSaved = [&](const char* word) {
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);
    const QStringList saved = QDir(Docs()).entryList({QStringLiteral("*%1*").arg(QString::fromUtf8(word))});
    ASSERT_EQ(saved.size(), 1) << word;
    QFile file(Docs() + QLatin1Char('/') + saved.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(table.contains(hand)) << table.toStdString();
    EXPECT_FALSE(table.contains(below)) << table.toStdString();
  };
  ASSERT_NO_FATAL_FAILURE(expectSaved("原始结果"));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsaixuan")), Qt::LeftButton);
  EXPECT_EQ(GridColumn(h, "Grid3_Youhuasaixuan", c.column), QStringList{hand});
  ASSERT_NO_FATAL_FAILURE(expectSaved("筛选结果"));
}

template <class W>
std::function<std::unique_ptr<CalculatorWindow>()> Open() {
  return [] { return std::unique_ptr<CalculatorWindow>(new W); };
}

// A circle of d 1000 alone (rows 0 and 1 of the section windows).
const QList<Row> kCircle = {{0, "1 1 1"}, {1, "1000 1000 500"}};

INSTANTIATE_TEST_SUITE_P(
    WorkedCoefficients, HandRounded,
    ::testing::Values(
        // Soft rock (frk 10), 完整, λ = 1.5 reads the row 1.065; 干作业 takes
        // 1.15 of it: 1.065 × 1.15 = 1.22475 → 1.2248 (doubles: 1.2247499999999998).
        Case{"GZZJ1",
             Open<TKRV_FRM_GZZJ1>(),
             {{"cbe_hr", "1.5d"}, {"edt_frk", "10"}, {"cbe_yswzcd", "完整", true}, {"cbb_czgy", "干作业成桩(清底干净)", true}},
             "1.2248",
             "1.2247",
             kCircle + QList<Row>{{6, "1.5d 1.5d 1.0d"}, {7, "10.00 10.00 5.00"}, {8, "1 1 1"}, {9, "1 1 1"},
                                  {11, "C25 C25 5"}, {12, "1 1 1"}},
             14},
        // λ = 2.5 reads 1.265: 1.265 × 1.15 = 1.45475 → 1.4548 (doubles: 1.4547499999999998).
        Case{"GZZJ3",
             Open<TKRV_FRM_GZZJ3>(),
             {{"cbe_hr", "2.5d"}, {"edt_frk", "10"}, {"cbe_yswzcd", "完整", true}, {"cbb_czgy", "干作业成桩(清底干净)", true}},
             "1.4548",
             "1.4547",
             kCircle + QList<Row>{{6, "2.5d 2.5d 1.0d"}, {7, "10.00 10.00 5.00"}, {8, "1 1 1"}, {9, "1 1 1"},
                                  {11, "C25 C25 5"}, {12, "1 1 1"}, {13, "1 1 1"}},
             14},
        // hr/d 1.875 in soft rock (frk 10) lies three quarters from the row of
        // 1.5 (1.065) to that of 2 (1.18): 1.065 + 0.115·0.75 = 1.15125 → 1.1513,
        // 泥浆护壁 keeping it whole (doubles: 1.1512499999999999).
        Case{"GZJC1", Open<TKRV_FRM_GZJC1>(), {{"cbe_hr", "1.875d"}, {"edt_frk", "10"}}, "1.1513", "1.1512", {}, 0},
        // Soft rock, 完整/较完整 column, hr/d 1.875 between the rows of 1
        // (0.95) and 2 (1.18): 0.95 + 0.23·0.875 = 1.15125 → 1.1513.
        Case{"CQZB1",
             Open<TKRV_FRM_CQZB1>(),
             {{"cbe_hr", "1.875d"}, {"edt_frk", "10"}},
             "1.1513",
             "1.1512",
             kCircle + QList<Row>{{6, "1.875d 1.875d 1.0d"}, {8, "1 1 1"}, {9, "10.00 10.00 5.00"}, {12, "C25 C25 5"},
                                  {13, "1 1 1"}},
             15},
        // hr/d 6.375 between the rows of 6 (1.63) and 7 (1.66): 1.63 + 0.03·0.375
        // = 1.64125 → 1.6413 (doubles: 1.6412499999999999).
        Case{"CQZB2",
             Open<TKRV_FRM_CQZB2>(),
             {{"cbe_hr", "6.375d"}, {"edt_frk", "10"}},
             "1.6413",
             "1.6412",
             kCircle + QList<Row>{{6, "6.375d 6.375d 1.0d"}, {8, "1 1 1"}, {9, "10.00 10.00 5.00"}, {12, "C25 C25 5"},
                                  {13, "1 1 1"}},
             15},
        // A coefficient worked from a value typed with 17 digits starts from
        // the digits typed. hr/d 1.8749999999999999 (soft rock, frk 10):
        // 1.065 + 0.115·0.7499999999999998 = 1.15124999999999998 → 1.1512; the
        // double ratio is 1.875 itself, whose line gives 1.15125 → 1.1513.
        Case{"GZJC1TypedRatio", Open<TKRV_FRM_GZJC1>(), {{"cbe_hr", "1.8749999999999999d"}, {"edt_frk", "10"}}, "1.1512",
             "1.1513", {}, 0},
        // Kv 0.41099999999999999 in soft rock (frk 10) at λ = 1, 较破碎 by Kv:
        // 0.92 + (0.55 − 0.92)·(0.55 − 0.41099999999999999)/0.2 =
        // 0.92 − 0.37·0.69500000000000005 = 0.66284999999999998 → 0.6628 (the
        // double Kv is 0.411 itself: 0.66285 → 0.6629).
        Case{"GZZJ1TypedKv",
             Open<TKRV_FRM_GZZJ1>(),
             {{"edt_frk", "10"}, {"cbe_yswzcd", "0.41099999999999999"}},
             "0.6628",
             "0.6629",
             kCircle + QList<Row>{{6, "1.0d 1.0d 1.0d"}, {7, "10.00 10.00 5.00"}, {8, "2 2 1"},
                                  {10, "0.41099999999999999 0.41099999999999999 0.10"}, {11, "C30 C30 5"},
                                  {12, "2 2 1"}},
             14},
        Case{"GZZJ3TypedKv",
             Open<TKRV_FRM_GZZJ3>(),
             {{"edt_frk", "10"}, {"cbe_yswzcd", "0.41099999999999999"}},
             "0.6628",
             "0.6629",
             kCircle + QList<Row>{{6, "1.0d 1.0d 1.0d"}, {7, "10.00 10.00 5.00"}, {8, "2 2 1"},
                                  {10, "0.41099999999999999 0.41099999999999999 0.10"}, {11, "C30 C30 5"},
                                  {12, "2 2 1"}, {13, "1 1 1"}},
             14},
        // An ellipse d 1000, c 500 (c/d 0.5: column 2.5), hr 1250 (hr/d 1.25) by
        // fuk: β = 1.0885 + (1.177 − 1.0885)·0.25 = 1.110625 between the rows 1
        // (1.087, 1.090 → 1.0885) and 2 (1.174, 1.180 → 1.177); η = 1.2·β =
        // 1.33275 → 1.3328 (doubles: 1.3327499999999999).
        Case{"CQZJ2",
             Open<TKRV_FRM_CQZJ2>(),
             {{"cbb_jmlx", "椭圆桩", true}, {"rdb_fuk", "", false, true}, {"cbe_tyzd", "500"}, {"cbe_hr", "1250"}},
             "1.3328",
             "1.3327",
             {{0, "2 2 1"}, {1, "1000 1000 500"}, {2, "500 500 500"}, {6, "1250 1250 500"}, {7, "2 2 1"},
              {9, "24 24 5"}, {10, "C30 C30 5"}, {11, "1 1 1"}},
             10},
        // The same ellipse with c 700 (c/d 0.7: column 3.5) and hr 1875 (hr/d
        // 1.875) by frk 25 on a slope (α0 = 1.1 above 15 MPa): row 1 gives
        // (1.090 + 1.082)/2 = 1.086, row 2 (1.180 + 1.164)/2 = 1.172, so
        // β = 1.086 + 0.086·0.875 = 1.16125 and βr = 1.1·1.2·β = 1.53285 → 1.5329
        // (doubles: 1.5328499999999998).
        Case{"CQZJ1",
             Open<TKRV_FRM_CQZJ1>(),
             {{"cbb_jmlx", "椭圆桩", true}, {"cbe_tyzd", "700"}, {"cbe_hr", "1875"}, {"ckb_ystj", "", false, true}},
             "1.5329",
             "1.5328",
             {{0, "2 2 1"}, {1, "1000 1000 500"}, {2, "700 700 500"}, {6, "1875 1875 500"}, {7, "1 1 1"},
              {8, "25 25 5"}, {10, "C30 C30 5"}, {11, "1 1 1"}},
             10},
        // A circle by fuk, hr 1375 (hr/d 1.375): β = 1.105 + 0.105·0.375 =
        // 1.144375, η = 1.2·β = 1.37325 → 1.3733 (doubles: 1.3732499999999999).
        Case{"CQJC1", Open<TKRV_FRM_CQJC1>(), {{"rdb_fuk", "", false, true}, {"cbe_hr", "1375"}}, "1.3733", "1.3732", {}, 0},
        // hr typed "1.8749999999999999d" in soft rock (frk 10), 泥浆护壁 (factor 1):
        // λ lies a hair below 1.875, ζr = 1.065 + 0.115·(1.8749999999999999 − 1.5)/0.5
        // = 1.15124999999999997 → 1.1512, though λ's double is 1.875 (1.15125 → 1.1513).
        Case{"CQJC1 typed depth", Open<TKRV_FRM_CQJC1>(), {{"cbe_hr", "1.8749999999999999d"}, {"edt_frk", "10"}}, "1.1512",
             "1.1513", {}, 0},
        // The ellipse of CQZJ2 by fuk: η = 1.33275 → 1.3328.
        Case{"CQJC1 ellipse",
             Open<TKRV_FRM_CQJC1>(),
             {{"rdb_fuk", "", false, true}, {"cbb_jmlx", "椭圆桩", true}, {"cbe_tyzd", "500"}, {"cbe_hr", "1250"}},
             "1.3328",
             "1.3327",
             {},
             0}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

}  // namespace
