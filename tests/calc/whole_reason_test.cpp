// A refusal that quotes a text the user pasted keeps its reason in sight:
// the text is quoted by its start and an ellipsis, and the status line shows
// the whole message, wrapped where one line cannot hold it. A long message
// of the main layer wraps whole too. Driven with real keys, input-method
// commits and clicks.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QSet>
#include <cstdlib>
#include <string>

#include "activation.h"
#include "calc/conformance_windows.h"
#include "calc/counted_grids.h"
#include "calc/user_hand.h"
#include "calc/whole_label.h"

namespace {

using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

// A text pasted into a cell: by keys (ASCII) or committed by the input method.
struct Pasted {
  const char* what;
  QString text;
  // As the refusal quotes it: 19 characters and an ellipsis.
  QString quoted;
};

const Pasted kPasted[] = {
    // 80 characters, no break in them: the quote alone was wider than the line.
    {"80 letters and digits",
     QStringLiteral("1234567890abcdefghij1234567890abcdefghij1234567890abcdefghij1234567890abcdefghij"),
     QStringLiteral("“1234567890abcdefghi…”")},
    // 60 ideographs: more lines than the status line holds.
    {"60 ideographs",
     QStringLiteral("桩端持力层岩石强度值桩端持力层岩石强度值桩端持力层岩石强度值桩端持力层岩石强度值桩端持力层岩石强度值桩端持力层岩石强度值"),
     QStringLiteral("“桩端持力层岩石强度值桩端持力层岩石强度…”")},
};

void Paste(Hand& h, const QString& grid, int row, int column, const QString& text) {
  bool ascii = true;
  for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
  if (ascii) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, text));
  } else {
    ASSERT_NO_FATAL_FAILURE(korvane::test::counted::TypeName(h, grid, row, column, text));
  }
}

int RowNamed(const QTableWidget* options, const QString& name) {
  for (int r = 0; r < options->rowCount(); ++r) {
    if (options->item(r, 0) && options->item(r, 0)->text().contains(name)) return r;
  }
  return -1;
}

const conformance::Window& Named(const char* name) {
  for (const conformance::Window& w : conformance::Windows()) {
    if (QLatin1String(w.name) == QLatin1String(name)) return w;
  }
  throw std::logic_error(name);
}

// The seven windows of the building codes: a text pasted into the options
// grid's diameter row, 计算 clicked; the status line names the row, quotes
// the text's start and says why, all of it in sight.
TEST(WholeReason, ALongPastedTextLeavesTheReasonInSight) {
  for (const char* name : {"GBZJ1", "GBZJ1_1", "GBZJ2", "GBZJ3", "GBJC1", "GBKC1", "GBZG94"}) {
    for (const Pasted& p : kPasted) {
      SCOPED_TRACE(std::string(name) + ", " + p.what);
      Hand h;
      h.w = Named(name).open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
      const int diameter = RowNamed(h.find<QTableWidget>(kOptions), QStringLiteral("桩身直径"));
      ASSERT_GE(diameter, 0);
      ASSERT_NO_FATAL_FAILURE(Paste(h, kOptions, diameter, 1, p.text));
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
      auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
      EXPECT_TRUE(status->text().startsWith(QStringLiteral("桩身直径")) &&
                  status->text().endsWith(QStringLiteral("：") + p.quoted + QStringLiteral("不是有效的数值")))
          << status->text().toStdString();
      EXPECT_EQ(NotWhole(status).toStdString(), "");
    }
  }
}

// A layer cell read before a sweep is quoted the same way: the highway
// window's soil thickness.
TEST(WholeReason, ALongLayerCellLeavesTheReasonInSight) {
  for (const Pasted& p : kPasted) {
    SCOPED_TRACE(p.what);
    Hand h;
    h.w = Named("GQJC1").open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_tuchengshu"), 1));
    ASSERT_NO_FATAL_FAILURE(Paste(h, QStringLiteral("StringGrid_TC1"), 0, 1, p.text));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    // The overburden taken into the sweep (its row 13: 1).
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 12, 1, QStringLiteral("1")));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("第1层")) &&
                status->text().endsWith(p.quoted + QStringLiteral("不是有效的数值")))
        << status->text().toStdString();
    EXPECT_EQ(NotWhole(status).toStdString(), "");
  }
}

// The message line of the main layer, as the machinery's own refusals and
// hints speak on it.
struct Speaking : korvane::CalculatorWindow {
  using korvane::CalculatorWindow::showMessage;
};

// A message of 49 ideographs (490 px at 10 px), wider than every main layer's message line at
// the smallest readable size (the lines are 300 to 443 px, a 10 px ideograph
// 10 px wide): every window paints it whole on two lines. No message of
// today's windows is as long, so the line is given one as the windows give
// theirs.
TEST(WholeReason, ALongMessageOfTheMainLayerWrapsWhole) {
  const QString hint = QStringLiteral("提示：规范未明确支持多层不同强度基岩嵌岩桩深径比计算，计算结果仅供研究，请核实各岩层的强度与嵌岩深度");
  for (const conformance::Window& row : conformance::EachWindowOnce()) {
    SCOPED_TRACE(row.name);
    Hand h;
    h.w = row.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    (h.w.get()->*(&Speaking::showMessage))(hint, QColor(Qt::red));
    auto* line = h.find<QLabel>(QStringLiteral("lb_shuoming"));
    EXPECT_EQ(NotWhole(line).toStdString(), "");
    // No line is cut at the top or the foot: no ink on the label's first or last row.
    const QImage painted = line->grab().toImage();
    const QColor ink = line->palette().color(line->foregroundRole());
    for (int y : {0, painted.height() - 1}) {
      for (int x = 0; x < painted.width(); ++x) {
        const QColor c = painted.pixelColor(x, y);
        if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 100) {
          ADD_FAILURE() << "ink at row " << y << " of " << painted.height();
          break;
        }
      }
    }
  }
}

}  // namespace
