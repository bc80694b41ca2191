#include "calc/jgj94_2008/selector_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "calc/jgj94_2008/formula_one_window.h"
#include "platform/form_instance.h"
#include "ui_jgj94_selector_window.h"

using platform::FormInstance;

TEST(Jgj94Selector, CaptionsAndOneCalculatorPerClass) {
  auto* selector = FormInstance<TKRV_FRM_GBZJ0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(FormInstance<TKRV_FRM_GBZJ0>::Open(), nullptr);  // already open
  const QString one = selector->ui()->cbt_Gongshi1->text();
  EXPECT_EQ(one.count(QStringLiteral("\r\n")), 1);
  // Formula one and its down-drag variant share the first line; one and two the second.
  EXPECT_EQ(one.section("\r\n", 0, 0), selector->ui()->cbt_Gongshi1_1->text().section("\r\n", 0, 0));
  EXPECT_EQ(one.section("\r\n", 1, 1), selector->ui()->cbt_Gongshi2->text().section("\r\n", 1, 1));
  EXPECT_EQ(selector->ui()->cbt_Gongshi2->text().section("\r\n", 0, 0),
            selector->ui()->cbt_Gongshi3->text().section("\r\n", 0, 0));

  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  TKRV_FRM_GBZJ1* calc = FormInstance<TKRV_FRM_GBZJ1>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_GBZJ1>::get(), calc);

  // Closing the selector leaves the calculator open; closing the calculator
  // lets the next click create a fresh one at once.
  selector->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GBZJ0>::get(), nullptr);
  EXPECT_EQ(FormInstance<TKRV_FRM_GBZJ1>::get(), calc);
  calc->cbt_computeClick();
  EXPECT_EQ(calc->calculationCount(), 1);
  calc->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GBZJ1>::get(), nullptr);
  TKRV_FRM_GBZJ1* fresh = FormInstance<TKRV_FRM_GBZJ1>::Open();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->calculationCount(), 0);
  fresh->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
