/*
 * Looks at the three About windows from outside, through child widgets found by object name. The
 * first tests build windows of their own and compare decoded captions, the parts by which the
 * windows differ, the addresses handed to a recording shell, and a label's look under the pointer.
 * The last test goes through the Show functions instead and follows the shared window across close
 * and reopen. Pointer events are sent straight to the label under test, so the real cursor plays
 * no part in the hover checks.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/about_window.h"
#include "calc/common/about_windows.h"
#include "calc/common/stored_texts.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "painted_colour.h"

namespace {
// A missing widget is recorded with its name and null is still returned: the fatal ASSERT macros
// need a void function, so EXPECT is used here. Without a type argument any widget matches, which
// is enough for clicks and visibility.
template <class T = QWidget>
T* part(QWidget* window, const char* name) {
  T* w = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}
// A mouse move must be a QMouseEvent carrying positions and buttons, while Leave carries no data
// and a plain QEvent will do. The point (3, 3) lies just inside the widget's top left corner.
void send(QWidget* target, QEvent::Type type) {
  if (type == QEvent::MouseMove) {
    QMouseEvent move(type, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  } else {
    QEvent leave(type);
    QApplication::sendEvent(target, &leave);
  }
}
}  // namespace

TEST(StoredTexts, DecodeToTheirTitles) {
  EXPECT_EQ(stored::Plain(stored::kProgramTitle), QStringLiteral("Korvane"));
  EXPECT_EQ(stored::Plain(stored::kProgramVersion), QStringLiteral("KVX2022 (V1.5)"));
  EXPECT_EQ(stored::Plain(stored::kCalculatorTitle), QStringLiteral("嵌岩桩承载力计算"));
  EXPECT_EQ(stored::Plain(stored::kFrictionTitle), QStringLiteral("负摩阻力计算"));
  EXPECT_EQ(stored::Plain(stored::kWebCaption), QStringLiteral("网址："));
  EXPECT_EQ(stored::Plain(stored::kMailCaption), QStringLiteral("邮箱："));
  EXPECT_EQ(stored::Plain(stored::kUpdateCaption), QStringLiteral("更新"));
  EXPECT_NE(stored::Plain(stored::kCopyright), stored::Plain(stored::kFrictionCopyright));
}

TEST(AboutWindows, TitlesAndWhatEachWindowHas) {
  TKRV_FRM_CopyRight mainAbout;
  TKRV_CZL_FRM_CopyRight calculators;
  TKRV_FMZL_FRM_CopyRight friction;
  EXPECT_EQ(part<QLabel>(&mainAbout, "lb_mokuaiming")->text(), QStringLiteral("Korvane"));
  EXPECT_EQ(part<QLabel>(&calculators, "lb_mokuaiming")->text(), QStringLiteral("嵌岩桩承载力计算"));
  EXPECT_EQ(part<QLabel>(&friction, "lb_mokuaiming")->text(), QStringLiteral("负摩阻力计算"));
  EXPECT_EQ(mainAbout.windowTitle(), QStringLiteral("关于"));
  EXPECT_EQ(mainAbout.size(), QSize(260, 330));

  // These windows are not shown, so isVisible would be false for their children whatever their
  // settings. isHidden tells a button hidden on purpose from one that merely waits for its window.
  EXPECT_FALSE(part(&mainAbout, "cbt_update")->isHidden());
  EXPECT_TRUE(part(&calculators, "cbt_update")->isHidden());
  EXPECT_TRUE(part(&friction, "cbt_update")->isHidden());
  // Looked up directly and not through part(), which would report the absence expected in the two
  // calculator windows as a failure.
  EXPECT_NE(mainAbout.findChild<QWidget*>("lb_yingshi"), nullptr);
  EXPECT_EQ(calculators.findChild<QWidget*>("lb_yingshi"), nullptr);
  EXPECT_EQ(friction.findChild<QWidget*>("lb_yingshi"), nullptr);
  EXPECT_EQ(part<QLabel>(&calculators, "lb_wangzhilb")->text(), QStringLiteral("网址："));
  EXPECT_EQ(part<QPushButton>(&mainAbout, "cbt_update")->text(), QStringLiteral("更新"));
}

TEST(AboutWindows, LinksGoToTheShellAndThePictureDoesNothing) {
  platform::ShellRecorder shell;
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_CopyRight about;
  about.show();
  QTest::mouseClick(part(&about, "lb_wangzhi"), Qt::LeftButton);
  QTest::mouseClick(part(&about, "lb_lianxiUr"), Qt::LeftButton);
  QTest::mouseClick(part(&about, "lb_danwei"), Qt::LeftButton);
  QTest::mouseClick(part(&about, "cbt_update"), Qt::LeftButton);
  QTest::mouseClick(part(&about, "ImageQQ"), Qt::LeftButton);
  QTest::mouseClick(part(&about, "lb_yingshi"), Qt::LeftButton);
  // Six clicks leave four addresses, in click order. The whole list is compared, so an address
  // opened by ImageQQ or lb_yingshi would fail here too.
  EXPECT_EQ(shell.opened(),
            QStringList({QStringLiteral("https://example.org"), QStringLiteral("mailto:korvane@example.org"),
                         QStringLiteral("https://example.org/korvane/team"),
                         QStringLiteral("https://example.org/korvane/korvane-update.zip")}));
  // The address shown is the one opened.
  EXPECT_EQ(part<QLabel>(&about, "lb_wangzhi")->text(), shell.opened()[0]);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(AboutWindows, OrganisationLineShowsItsLinkWhileThePointerIsOver) {
  TKRV_CZL_FRM_CopyRight about;
  auto* line = part<QLabel>(&about, "lb_danwei");
  // Kept before the pointer arrives, because the label's text is replaced by the address and must
  // come back unchanged on Leave.
  const QString name = line->text();
  EXPECT_EQ(name, QStringLiteral("Korvane 项目组"));
  send(line, QEvent::MouseMove);
  EXPECT_EQ(line->text(), QStringLiteral("https://example.org/korvane/team"));
  EXPECT_TRUE(line->font().bold());
  EXPECT_TRUE(line->font().underline());
  EXPECT_EQ(PaintedTextColour(line), QColor(0xFF, 0, 0));
  send(line, QEvent::Leave);
  EXPECT_EQ(line->text(), name);
  EXPECT_FALSE(line->font().bold());
  EXPECT_FALSE(line->font().underline());
  EXPECT_EQ(PaintedTextColour(line), QColor(0, 0, 0));

  // The web address label returns to blue, 0000FF, where the organisation line returns to black,
  // so the two need separate expectations.
  auto* web = part<QLabel>(&about, "lb_wangzhi");
  send(web, QEvent::MouseMove);
  EXPECT_TRUE(web->font().underline());
  EXPECT_EQ(PaintedTextColour(web), QColor(0xFF, 0, 0));
  send(web, QEvent::Leave);
  EXPECT_FALSE(web->font().underline());
  EXPECT_EQ(PaintedTextColour(web), QColor(0, 0, 0xFF));
}

TEST(AboutWindows, CalculatorsShareOneWindowThatOnlyHides) {
  ShowCalculatorAbout();
  TKRV_CZL_FRM_CopyRight* first = CalculatorAboutWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  // Moved off the place it was given, so that the position check after reopening can tell a kept
  // window from one placed afresh.
  first->move(first->pos() + QPoint(15, 10));
  const QPoint moved = first->pos();
  ShowCalculatorAbout();
  EXPECT_EQ(CalculatorAboutWindow(), first);

  first->close();
  // Runs pending deletions now. If closing had scheduled the window's deletion, it would be gone
  // before the next check instead of lingering and passing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(CalculatorAboutWindow(), first);
  EXPECT_FALSE(first->isVisible());
  ShowCalculatorAbout();
  EXPECT_EQ(CalculatorAboutWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->pos(), moved);

  ShowFrictionAbout();
  ASSERT_NE(FrictionAboutWindow(), nullptr);
  // The two classes are different pointer types, so both are cast to their common base before the
  // addresses are compared.
  EXPECT_NE(static_cast<QWidget*>(FrictionAboutWindow()), static_cast<QWidget*>(first));
  // Both windows are taken off the screen so that they cannot hold the activation in a later test.
  first->close();
  FrictionAboutWindow()->close();
}
