// The building-code calculators under a system whose decimal separator is a
// comma: defaults, list items, options cells and typed numbers read as in
// any other locale, and a field's check agrees with the calculation.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/window_test.h"

using namespace korvane;

namespace {

struct Observed {
  QString ra, rc, message;
  int rows = 0;
  QStringList sweptRa;
};

template <class W>
class CommaLocale : public WindowTest<W> {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  template <class T>
  T* get(const char* name) {
    return this->template find<T>(name);
  }
  QString text(const char* name) { return get<QLineEdit>(name)->text(); }
  // The default pile computed, then the default sweep.
  Observed observe() {
    Observed o;
    this->click("cbt_compute");
    o.ra = text("edt_ra");
    o.rc = text(std::is_same_v<W, TKRV_FRM_GBZJ3> ? "edt_Rc" : "edt_rc");
    o.message = this->message();
    this->sweep();
    o.rows = int(this->w->resultModel()->rowCount());
    o.sweptRa = this->column(this->w->resultModel(), std::is_same_v<W, TKRV_FRM_GBZJ3> ? 4 : 2);
    return o;
  }
  void restartIn(const QLocale& locale) {
    QLocale::setDefault(locale);
    this->w = std::make_unique<W>();
    this->w->show();
  }
};

using Windows = ::testing::Types<TKRV_FRM_GBZJ1, TKRV_FRM_GBZJ2, TKRV_FRM_GBZJ1_1, TKRV_FRM_GBZJ3>;
TYPED_TEST_SUITE(CommaLocale, Windows);

}  // namespace

TYPED_TEST(CommaLocale, DefaultsAndTheDefaultSweepReadAsInAnyLocale) {
  const Observed c = this->observe();
  ASSERT_FALSE(c.ra.isEmpty());
  ASSERT_GT(c.rows, 1);
  this->restartIn(QLocale(QLocale::German, QLocale::Germany));
  const Observed de = this->observe();
  EXPECT_EQ(de.ra, c.ra);
  EXPECT_EQ(de.rc, c.rc);
  EXPECT_EQ(de.message, c.message);
  EXPECT_EQ(de.rows, c.rows);
  EXPECT_EQ(de.sweptRa, c.sweptRa);
  EXPECT_TRUE(this->dialogs.shown().isEmpty());
}

// The pile windows: list items, and typed numbers in either notation.
template <class W>
class CommaLocalePile : public CommaLocale<W> {};
using PileWindows = ::testing::Types<TKRV_FRM_GBZJ1, TKRV_FRM_GBZJ2, TKRV_FRM_GBZJ1_1>;
TYPED_TEST_SUITE(CommaLocalePile, PileWindows);

TYPED_TEST(CommaLocalePile, ListItemsAndTypedNumbersAgreeWithTheFieldCheck) {
  // Results with the list items in a locale with a point.
  QStringList want;
  auto* hr = this->template get<QComboBox>("cbe_hr");
  for (const char* item : {"1.0d", "2.5d"}) {
    hr->setCurrentIndex(hr->findText(QLatin1String(item)));
    this->click("cbt_compute");
    want << this->text("edt_ra");
  }
  this->restartIn(QLocale(QLocale::German, QLocale::Germany));
  hr = this->template get<QComboBox>("cbe_hr");
  int i = 0;
  for (const char* item : {"1.0d", "2.5d"}) {
    ASSERT_GE(hr->findText(QLatin1String(item)), 0);
    hr->setCurrentIndex(hr->findText(QLatin1String(item)));
    this->click("cbt_compute");
    EXPECT_EQ(this->text("edt_ra"), want[i++]) << item;
  }
  // "25,5" (the system's notation) and "25.5" (the program's) are the same
  // number to the field check and to the calculation.
  auto* frk = this->template get<QLineEdit>("edt_frk");
  QString first;
  for (const char* typed : {"25,5", "25.5"}) {
    frk->setText(QLatin1String(typed));
    EXPECT_TRUE(this->message().isEmpty()) << typed;  // the field check passed
    this->click("cbt_compute");
    EXPECT_EQ(this->message(), QStringLiteral("较软岩")) << typed;
    if (first.isEmpty()) first = this->text("edt_ra");
    EXPECT_EQ(this->text("edt_ra"), first) << typed;
  }
  // Not a number for both.
  frk->setText(QStringLiteral("25,5,1"));
  EXPECT_EQ(this->message(), QStringLiteral("岩石单轴抗压强度值有错"));
  const int booked = this->w->calculationCount();
  this->click("cbt_compute");
  EXPECT_EQ(this->message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(this->w->calculationCount(), booked);
}
