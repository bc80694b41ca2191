// The industry-codes tab opens each transport window once.

#include <gtest/gtest.h>

#include <QTest>

#include "app/app_test_support.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "platform/form_instance.h"

using platform::FormInstance;

// Clicks the three buttons first and only then looks the windows up by type through FormInstance,
// so all three are open together when checked.
TEST_F(MainWindowFixture, TransportButtonsOpenTheirWindows) {
  clickDot(1);
  QTest::mouseClick(child("bt_HY_GQJC"), Qt::LeftButton);
  QTest::mouseClick(child("bt_HY_TQJC"), Qt::LeftButton);
  QTest::mouseClick(child("bt_HY_GKZJ"), Qt::LeftButton);
  TKRV_FRM_GQJC1* highway = FormInstance<TKRV_FRM_GQJC1>::get();
  TKRV_FRM_TQJC1* railway = FormInstance<TKRV_FRM_TQJC1>::get();
  TKRV_FRM_GKZJ1* port = FormInstance<TKRV_FRM_GKZJ1>::get();
  // Must be fatal: the title check and the closing loop below dereference these pointers.
  ASSERT_TRUE(highway && railway && port);
  EXPECT_EQ(highway->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (JTG3363-2019)"));
  // A second click while it is open makes no second window.
  QTest::mouseClick(child("bt_HY_GKZJ"), Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_GKZJ1>::get(), port);
  // The element type is spelled out because three different pointer classes in a bare braced list
  // would not deduce a common type.
  for (QWidget* wdg : std::initializer_list<QWidget*>{highway, railway, port}) wdg->close();
}
