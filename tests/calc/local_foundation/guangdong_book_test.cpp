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
//
// Worked by hand for the fixtures. u = π·1000 = 3141.59 mm (3.14 m),
// Ap = π·1000²/4 = 785398.16 mm² (0.79 m²), Σlr = 3.00 m ≥ 0.5, so every layer
// keeps its side resistance; Rria = qra·lr·u/1000, Rpa = qpa·Ap/10⁶ from the
// bottom layer alone.
//
// By frk, coefficients from the integrity class, drilled (× 0.70) and exposed
// soft rock (× 0.8 for 软岩 and 较软岩):
//   1: 较完整 0.6/0.06, frk 25 较软岩: C1 = 0.6·0.7·0.8 = 0.336, C2 = 0.0336;
//      qra = 0.0336·25000 = 840 kPa, Rr1 = 840·1.00·3.14159 = 2638.94 kN.
//   2: 较破碎 0.5/0.05, frk 40 较硬岩: C1 = 0.35, C2 = 0.05·0.7 = 0.035
//      (shown with two decimals 0.04); qra = 1400 kPa,
//      Rr2 = 1400·0.50·3.14159 = 2199.11 kN; ΣRria = 4838.05 kN.
//   3: 完整 0.6/0.06, frk 12 软岩: C1 = 0.336, C2 = 0.0336; qra = 403.2 kPa,
//      Rr3 = 403.2·1.50·3.14159 = 1900.04 kN; ΣRria = 6738.09 kN.
//   Rpa = 0.336·12000·0.785398 = 4032·0.785398 = 3166.73 kN;
//   Ra = 6738.09 + 3166.73 = 9904.81 kN; end share 31.97 %, side 68.03 %;
//   side shares 2638.94, 2199.11 and 1900.04 / 9904.81 = 26.64, 22.20, 19.18 %.
//
// By the given resistances (qra 300, 500, 800 kPa; qpa of the bottom 8000):
//   Rr1 = 300·1.00·π = 942.48, Rr2 = 500·0.50·π = 785.40 (Σ 1727.88),
//   Rr3 = 800·1.50·π = 3769.91 kN; ΣRria = 1750π = 5497.79 kN;
//   Rpa = 8000·π/4 = 2000π = 6283.19 kN; Ra = 3750π = 11780.97 kN;
//   end share 2000/3750 = 53.33 %, side 46.67 %; side shares 300, 250 and
//   1200 / 3750 = 8.00, 6.67, 32.00 %.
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
