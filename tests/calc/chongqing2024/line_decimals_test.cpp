// A β worked along a line of the code's tables (between two columns of the
// section ratio, or by a typed Kv or frk) whose exact decimal ends in a half
// at the four places shown reads as a hand rounds it, half away from zero,
// in the result edit, both book pages, the sweep's grids and saved tables.
// The double line lies a hair off the half: a section ratio's floating
// quotient by the column step (5.949999999999999 for 5.95), or an index
// typed with more digits than its double keeps.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/typed_number.h"
#include "calc/user_hand.h"

namespace {

using korvane::CalculatorWindow;
using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");
constexpr int kCoefficientColumn = 15;

struct Step {
  const char* field;
  const char* text;
  enum Kind { Type, Pick, Click } kind = Type;
};
struct Row {
  int row;
  const char* cells;
};
struct Case {
  const char* name;
  bool research;
  QList<Step> steps;
  const char* hand;   // the exact decimal rounded half away from zero
  const char* other;  // what the double line reads
  QList<Row> sweep;
};
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

QString Docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QStringList Column(const Hand& h, const char* grid) {
  const QAbstractItemModel* m = h.find<QTableView>(QLatin1String(grid))->model();
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, kCoefficientColumn).data().toString().trimmed();
  return out;
}

class LineDecimals : public ::testing::TestWithParam<Case> {};

TEST_P(LineDecimals, ReadAsAHandRoundsThem) {
  const Case& c = GetParam();
  QDir(Docs()).removeRecursively();
  Hand h;
  h.w = c.research ? std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB2)
                   : std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB1);
  h.w->show();
  for (const Step& s : c.steps) {
    const QString field = QLatin1String(s.field);
    if (s.kind == Step::Click) {
      QTest::mouseClick(h.find<QAbstractButton>(field), Qt::LeftButton);
    } else if (s.kind == Step::Pick) {
      const int index = h.find<QComboBox>(field)->findText(QString::fromUtf8(s.text));
      ASSERT_GE(index, 0) << s.field << " " << s.text;
      ASSERT_NO_FATAL_FAILURE(h.choose(field, index));
    } else {
      ASSERT_NO_FATAL_FAILURE(h.typeField(field, QString::fromUtf8(s.text)));
    }
  }
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QString hand = QString::fromUtf8(c.hand), other = QString::fromUtf8(c.other);
  EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_kesair"))->text().toStdString(), c.hand);
  for (const QStringList& page : {h.w->book().textPage(), h.w->book().tablePage()}) {
    const QString text = page.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(hand)) << text.toStdString();
    EXPECT_FALSE(text.contains(other)) << text.toStdString();
  }

  // The same pile as a sweep's only row.
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const Row& r : c.sweep) {
    const QStringList cells = QString::fromUtf8(r.cells).split(QLatin1Char(' '));
    for (int k = 0; k < cells.size(); ++k) {
      if (h.cell(kOptions, r.row, k + 1) == cells[k]) continue;
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, r.row, k + 1, cells[k]));
    }
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  EXPECT_EQ(Column(h, "Grid2_Youhuajieguo").join(u' ').toStdString(), c.hand)
      << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  auto expectSaved = [&](const char* word) {
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);
    const QStringList saved = QDir(Docs()).entryList({QStringLiteral("*%1*").arg(QString::fromUtf8(word))});
    ASSERT_EQ(saved.size(), 1) << word;
    QFile file(Docs() + QLatin1Char('/') + saved.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(table.contains(hand)) << table.toStdString();
    EXPECT_FALSE(table.contains(other)) << table.toStdString();
  };
  ASSERT_NO_FATAL_FAILURE(expectSaved("原始结果"));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsaixuan")), Qt::LeftButton);
  EXPECT_EQ(Column(h, "Grid3_Youhuasaixuan").join(u' ').toStdString(), c.hand);
  ASSERT_NO_FATAL_FAILURE(expectSaved("筛选结果"));
}

INSTANTIATE_TEST_SUITE_P(
    Chongqing2024, LineDecimals,
    ::testing::Values(
        // A rectangle 1000 × 595 by fuk 10 on 硬质岩, 完整, hr 2.0b: b/a = 0.595,
        // column 0.595/0.1 = 5.95 between 0.5 (1.518) and 0.6 (1.531) of row 2:
        // β = 1.518 + (1.531 − 1.518)·(5.95 − 5) = 1.518 + 0.01235 = 1.53035
        // → 1.5304 (the double quotient 5.949999999999999 gives 1.5303).
        Case{"rectangle",
             false,
             {{"rdb_jingyanxishufa", "", Step::Click},
              {"rdb_fuk", "", Step::Click},
              {"cbb_jmlx", "矩形桩", Step::Pick},
              {"cbe_dd", "1000"},
              {"cbe_tyzd", "595"},
              {"cbe_hr", "2.0b"},
              {"edt_fuk", "10"},
              {"cbb_ysyd_fuk", "硬质岩", Step::Pick}},
             "1.5304",
             "1.5303",
             {{0, "3 3 1"}, {3, "1000 1000 500"}, {4, "595 595 500"}, {6, "2.0d 2.0d 1.0d"}, {7, "2 2 1"},
              {8, "1 1 1"}, {10, "10.00 10.00 5.00"}, {11, "2 2 1"}, {12, "C25 C25 5"}, {13, "2 2 1"}}},
        // A circle d 1000 by fuk 10 on 硬质岩, hr 2.0d, Kv typed 0.35999999999999999
        // (its double is 0.36), β-Kv on: between 较完整 (0.55: 1.597) and 较破碎
        // (0.35: 1.452), β = 1.452 + (1.597 − 1.452)·(Kv − 0.35)/0.2
        // = 1.452 + 0.725·0.00999999999999999 = 1.45924999999999999275 → 1.4592
        // (the double 0.36 gives 1.45925 → 1.4593).
        Case{"typed Kv",
             true,
             {{"rdb_jingyanxishufa", "", Step::Click},
              {"rdb_fuk", "", Step::Click},
              {"cbe_hr", "2.0d"},
              {"edt_fuk", "10"},
              {"cbb_ysyd_fuk", "硬质岩", Step::Pick},
              {"cbe_yswzcd", "0.35999999999999999"},
              {"ckb_beta_jyxsf_Kv_chazhi", "", Step::Click}},
             "1.4592",
             "1.4593",
             {{0, "1 1 1"}, {1, "1000 1000 500"}, {6, "2.0d 2.0d 1.0d"}, {7, "2 2 1"},
              {8, "0.35999999999999999 0.35999999999999999 0.10"}, {10, "10.00 10.00 5.00"}, {11, "2 2 1"},
              {12, "C25 C25 5"}, {13, "2 2 1"}, {21, "1"}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// A β by a strength typed with more digits than its double keeps reads by
// those digits in the β block and the β line of the book's text page.
TEST(LineDecimalsByFrk, TheTypedStrengthDrawsTheLine) {
  Hand h;
  h.w = std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB2);
  h.w->show();
  // A circle d 1000, hr 2.0d, 较完整 (Kv 0.70), empirical, β-frk on, frk typed
  // 15.1500000000000001 (its double is 15.15): between the soft (1.742) and
  // hard (1.597) columns of row 2, β = 1.742 − 0.145·(frk − 15)/15
  // = 1.74055 − 0.145·0.0000000000000001/15 = 1.7405499999999999990… → 1.7405
  // (the double 15.15 gives 1.74055 → 1.7406).
  QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("rdb_jingyanxishufa")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("2.0d")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_frk"), QStringLiteral("15.1500000000000001")));
  QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("ckb_beta_jyxsf_frk_chazhi")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QString text = h.w->book().textPage().join(QLatin1Char('\n'));
  // The block, the β line and the ɑβ line.
  EXPECT_EQ(text.count(QStringLiteral("1.7405")), 3) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("1.7406"))) << text.toStdString();
}

// The double quotient decides a ratio against its bound only where it lies
// clear of it; on the bound, or a rounding off it, the decimals decide.
TEST(RatioAgainstBound, TheDecimalsDecideNearTheBound) {
  using korvane::TypedNumber;
  using korvane::TypedRatioCompare;
  const struct {
    double num, den, bound;
    int sign;
  } cases[] = {
      {300, 1500, 0.2, 0},   // 0.3/1.5 in doubles is 0.19999999999999998: the decimals give 0.2
      {0.3, 1.5, 0.2, 0},
      {0.7, 0.1, 7, 0},      // 6.999999999999999 in doubles
      {0.6, 0.2, 3, 0},      // 2.9999999999999996 in doubles
      {1000, 1999, 0.5, 1},  // clear of the bound: the double decides
      {999, 2000, 0.5, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedRatioCompare(TypedNumber(c.num), TypedNumber(c.den), c.bound), c.sign) << c.num << "/" << c.den;
  }
}

}  // namespace
