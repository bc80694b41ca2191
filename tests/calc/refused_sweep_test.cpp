// A sweep refused before its first pile changes nothing on the main layer:
// the section, sizes, counts, modes, basis, rock rows and colours the user
// set stay as they were, whichever row is refused and however the refusal
// was found (a row read, the trial of the rows' ends).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "activation.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/railway_window.h"
#include "calc/user_hand.h"
#include "painted_colour.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

// One step of the user's hand on the main layer.
struct Step {
  enum Kind { Choose, Type, Cell };
  Kind kind;
  const char* name;
  int index = 0;  // Choose: the item; Cell: the row
  int column = 0;
  const char* text = "";
};

Step Pick(const char* name, int index) { return {Step::Choose, name, index}; }
Step Typed(const char* name, const char* text) { return {Step::Type, name, 0, 0, text}; }
Step InCell(const char* grid, int row, int column, const char* text) { return {Step::Cell, grid, row, column, text}; }

// A rectangle 1500 × 1200, unlike every window's opening circle.
const std::vector<Step> kRectangle = {Pick("cbb_jmlx", 2), Typed("cbe_dd", "1500"), Typed("cbe_tyzd", "1200")};

// Two rock layers of the user's own.
std::vector<Step> RockLayers(const char* grid) {
  return {InCell(grid, 0, 1, "2.50"), InCell(grid, 0, 5, "33"),  Pick("cbb_yanchengshu", 1),
          InCell(grid, 1, 1, "1.20"), InCell(grid, 1, 5, "45")};
}

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::vector<Step> steps;  // after the rectangle
};

std::vector<Case> Cases() {
  std::vector<Step> highway = RockLayers("StringGrid_YC1");
  highway.insert(highway.end(), {Pick("cbb_chazhiyiju", 1), Pick("cbb_chezhuxishu", 0)});
  // Then the given resistances, typed as the user's own.
  std::vector<Step> given = RockLayers("StringGrid_QB2");
  given.insert(given.end(), {Pick("cbb_wanzhengchengdu", 1), Pick("cbb_chezhuxishu", 0), Pick("cbb_qiangduzhi", 0),
                             InCell("StringGrid_QB2", 0, 10, "9000"), InCell("StringGrid_QB2", 0, 11, "900")});
  const std::vector<Step> socket = {Typed("cbe_hr", "2500"), Typed("edt_frk", "33"), Typed("cbe_yswzcd", "0.80"),
                                    Pick("cbb_hnt", 3), Pick("cbb_czgy", 2)};
  return {
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), highway},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {Typed("cbe_hr", "2500"), Typed("edt_frk", "33"), Pick("cbb_czgy", 1), Pick("cbb_ysjqdqk", 2)}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), given},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), socket},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), given},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), socket},
  };
}

void Do(Hand& h, const Step& s) {
  switch (s.kind) {
    case Step::Choose: ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(s.name), s.index)); break;
    case Step::Type: ASSERT_NO_FATAL_FAILURE(h.typeField(QLatin1String(s.name), QString::fromUtf8(s.text))); break;
    case Step::Cell:
      ASSERT_NO_FATAL_FAILURE(h.typeCell(QLatin1String(s.name), s.index, s.column, QString::fromUtf8(s.text)));
      break;
  }
}

// Every input of the main layer as it reads and is painted, each a line.
std::vector<std::string> MainLayer(QWidget* window) {
  QWidget* main = window->findChild<QWidget*>(QStringLiteral("cbb_jmlx"));
  while (main->parentWidget() != window) main = main->parentWidget();
  std::vector<std::string> out;
  auto add = [&out](QWidget* w, const QString& what) {
    out.push_back((w->objectName() + QLatin1Char(' ') + what).toStdString());
  };
  auto painted = [](QWidget* w) { return QStringLiteral(" painted ") + PaintedTextColour(w).name(QColor::HexArgb); };
  for (QComboBox* c : main->findChildren<QComboBox*>()) {
    add(c, QStringLiteral("item %1 \"%2\"").arg(c->currentIndex()).arg(c->currentText()) +
               (c->isEnabled() ? QString() : QStringLiteral(" disabled")) + painted(c));
  }
  for (QLineEdit* e : main->findChildren<QLineEdit*>()) {
    // A box's own edit reads as its box; a cell's editor is no input of the layer.
    if (!qobject_cast<QComboBox*>(e->parentWidget()) && !e->objectName().isEmpty()) add(e, QLatin1Char('"') + e->text() + QLatin1Char('"') + painted(e));
  }
  for (QCheckBox* b : main->findChildren<QCheckBox*>()) add(b, b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear"));
  for (QTableView* v : main->findChildren<QTableView*>()) {
    const QAbstractItemModel* m = v->model();
    add(v, QStringLiteral("%1 rows").arg(m->rowCount()));
    for (int c = 0; c < m->columnCount(); ++c) {
      if (v->isColumnHidden(c)) continue;
      for (int r = 0; r < m->rowCount(); ++r) {
        add(v, QStringLiteral("row %1 column %2 \"%3\"").arg(r + 1).arg(c).arg(m->index(r, c).data().toString()));
      }
    }
  }
  add(window->findChild<QLabel*>(QStringLiteral("lb_shuoming")), QStringLiteral("says \"%1\"").arg(
      window->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text()));
  return out;
}

// Options rows typed by hand: {row, column, text}.
struct Refusal {
  const char* what;
  std::vector<std::tuple<int, int, const char*>> cells;
  const char* status;
};

// Refused in the trial of the rows' ends (an ellipse's c of 0, which the main
// layer refuses), and as the rows are read (a d of 0).
const Refusal kRefusals[] = {
    {"c minimum 0", {{2, 1, "0"}}, "椭圆直段长度 c(mm)：椭圆直段长度数据有错"},
    {"d minimum 0", {{2, 1, "1000"}, {1, 1, "0"}}, "桩径不能为0"},
};

TEST(RefusedSweep, ARefusalBeforeTheFirstPileLeavesTheMainLayerAsTheUserSetIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    const std::vector<std::string> opening = MainLayer(h.w.get());
    for (const Step& s : kRectangle) ASSERT_NO_FATAL_FAILURE(Do(h, s));
    for (const Step& s : c.steps) ASSERT_NO_FATAL_FAILURE(Do(h, s));
    const std::vector<std::string> set = MainLayer(h.w.get());
    ASSERT_NE(set, opening);
    for (const Refusal& refusal : kRefusals) {
      SCOPED_TRACE(refusal.what);
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
      for (const auto& [row, column, text] : refusal.cells) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), row, column, QString::fromUtf8(text)));
      }
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
      EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString(), refusal.status);
      EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
      const std::vector<std::string> after = MainLayer(h.w.get());
      for (const std::string& line : set) {
        if (std::find(after.begin(), after.end(), line) == after.end()) ADD_FAILURE() << "was: " << line;
      }
      for (const std::string& line : after) {
        if (std::find(set.begin(), set.end(), line) == set.end()) ADD_FAILURE() << "now: " << line;
      }
    }
  }
}

}  // namespace
