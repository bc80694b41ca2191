/*
 * Checks that each of three main-window buttons opens its regional calculator once, that a second
 * click keeps the same window, and that closing it clears the registered instance.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include "app/main_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "platform/form_instance.h"

using platform::FormInstance;

namespace {

template <class W>
void expectButtonOpensOnce(TKRV_FRM& main, const char* button) {
  auto* b = main.findChild<QPushButton*>(QLatin1String(button));
  ASSERT_NE(b, nullptr) << button;
  b->click();
  W* first = FormInstance<W>::get();
  ASSERT_NE(first, nullptr) << button;
  b->click();  // open already: nothing
  EXPECT_EQ(FormInstance<W>::get(), first);
  first->close();
  // No event loop runs here, so the deletion that follows the close is delivered by hand;
  // otherwise the check below would come before the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FormInstance<W>::get(), nullptr);
}

}  // namespace

TEST(LocalFoundationOpening, MainWindowButtonsOpenOneWindowEach) {
  TKRV_FRM main;
  expectButtonOpensOnce<TKRV_FRM_GZJC1>(main, "bt_DB_GZJC");
  expectButtonOpensOnce<TKRV_FRM_CQJC1>(main, "bt_DB_CQJC2016");
  expectButtonOpensOnce<TKRV_FRM_GDJC1>(main, "bt_DB_GDJC");
}
