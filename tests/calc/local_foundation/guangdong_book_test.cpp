#include "calc/local_foundation/guangdong_book.h"

#include <gtest/gtest.h>

#include <QFile>

#include "calc/common/units.h"

using namespace korvane;
using namespace korvane::local;

namespace {

QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/local_foundation/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

struct Layer {
  double lr;
  const char* lrText;
  const char16_t* integrity;
  double frk;
  const char* frkText;
  double qpa, qra;
};

// A circle of d 1000 through three layers: 1.00 m, 0.50 m and 1.50 m.
CalculationBook threeLayerBook(StrengthBasis basis) {
  const Layer layers[] = {{1.0, "1.00", u"较完整", 25, "25.00", 3000, 300},
                          {0.5, "0.50", u"较破碎", 40, "40.00", 5000, 500},
                          {1.5, "1.50", u"完整", 12, "12.00", 8000, 800}};
  GuangdongInput in;
  in.first = 1000;
  in.basis = basis;
  GuangdongBookInputs b;
  b.firstText = "1000";
  b.secondText = "0";
  b.basis = basis;
  b.layerCountText = "3";
  b.basisText = basis == StrengthBasis::Given ? QStringLiteral("基岩桩侧、桩端阻力特征值")
                                              : QStringLiteral("岩样天然湿度单轴抗压强度");
  b.modeText = QStringLiteral("程序自动插值");
  b.interpolationText = QStringLiteral("岩体完整程度");
  b.reductionText = "0.70";
  for (const Layer& l : layers) {
    GuangdongLayerInput li;
    li.lr = l.lr;
    li.integrityClass = QString::fromUtf16(l.integrity);
    li.frk = l.frk;
    li.qpa = l.qpa;
    li.qra = l.qra;
    in.layers.push_back(li);
    b.layers.push_back({l.lrText, li.integrityClass, "", l.frkText, "0.50", "0.04"});
  }
  const auto out = ComputeGuangdong(in);
  EXPECT_TRUE(out.result);
  CalculationBook book;
  book.append(GuangdongBookEntry(b, *out.result, 1, PrecisionMode::Units, QStringLiteral("2026/12/13 16:40:00")));
  return book;
}

}  // namespace

TEST(GuangdongBook, ThreeLayersByFrk) {
  const CalculationBook book = threeLayerBook(StrengthBasis::Frk);
  EXPECT_EQ(book.tablePage(), fixture("guangdong_three_layers_frk_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("guangdong_three_layers_frk_text.txt"));
  EXPECT_EQ(DisplayWidth(book.tablePage()[5]), 150);
}

TEST(GuangdongBook, ThreeLayersByGivenResistances) {
  const CalculationBook book = threeLayerBook(StrengthBasis::Given);
  EXPECT_EQ(book.tablePage(), fixture("guangdong_three_layers_given_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("guangdong_three_layers_given_text.txt"));
}
