// Qt's own words on the screen (message-box buttons, the right-click menus of
// inputs, grid cells, books and scroll bars) are Chinese whatever the system's
// language: each language runs in a copy of the test binary started in it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "calc/building/jgj94_94_window.h"
#include "calc/transport/highway_window.h"
#include "platform/dialogs.h"
#include "platform/test_child.h"
#include "platform/toolkit_texts.h"
#include "tools/interpolation/interpolation_window.h"
#include "activation.h"

namespace {

struct Language {
  const char* lang;    // LANG and LC_ALL of the copy
  const char* locale;  // the system locale Qt then reports
};

void PrintTo(const Language& l, std::ostream* os) { *os << "LANG=" << l.lang; }

// The texts among `texts` with a Latin letter in them. Qt's accelerator mark
// "(&Y)" and the key names after a tab ("Ctrl+C", as printed on the keys)
// stay as Chinese programs show them.
QStringList WithLatinLetters(const QStringList& texts) {
  static const QRegularExpression mark(QStringLiteral("\\(&[A-Za-z]\\)"));
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  QStringList out;
  for (const QString& t : texts) {
    if (QString(t.section(QLatin1Char('\t'), 0, 0)).remove(mark).contains(latin) || t.isEmpty()) out << t;
  }
  return out;
}

// Runs `act`, and `read` on the popup or modal box it opens (at once or
// later) until `read` has read it and closed it; false when none opened.
bool WhileOpen(const std::function<void()>& act, const std::function<bool(QWidget*)>& read) {
  bool done = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (open && !done) done = read(open);
  });
  poll.start(10);
  act();
  return QTest::qWaitFor([&] { return done; }, 2000);
}

// The texts of the menu a right click at the middle of `target` opens, as
// the window system delivers it; empty when none opens.
QStringList RightClickMenu(QWidget* target) {
  QWidget* window = target->window();
  QStringList texts;
  WhileOpen(
      [&] {
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, target->rect().center()));
      },
      [&](QWidget* open) {
        auto* menu = qobject_cast<QMenu*>(open);
        if (!menu) return false;
        for (QAction* a : menu->actions()) {
          if (!a->isSeparator() && a->isVisible()) texts << a->text();
        }
        menu->close();
        return true;
      });
  return texts;
}

class ToolkitTexts : public ::testing::TestWithParam<Language> {
 protected:
  // In the test process: runs this test in a copy started in the language,
  // and is true. In the copy: checks that the language took and is false.
  bool ranInCopy() {
    if (InTestChild()) {
      EXPECT_EQ(QLocale::system().name().toStdString(), GetParam().locale);
      return false;
    }
    setenv("KORVANE_TEST_LANG", GetParam().lang, 1);
    const ChildOutcome child = RunCurrentTestInChild([] { return true; });
    unsetenv("KORVANE_TEST_LANG");
    ExpectChildPassed(child);
    return true;
  }
};

TEST_P(ToolkitTexts, MessageBoxesOfEveryKind) {
  if (ranInCopy()) return;
  const struct {
    platform::MessageKind kind;
    int buttons;
  } kinds[] = {{platform::MessageKind::Information, 1},
               {platform::MessageKind::Warning, 1},
               {platform::MessageKind::Error, 1},
               {platform::MessageKind::Confirmation, 2}};
  for (const auto& k : kinds) {
    QStringList texts;
    int buttons = 0;
    WhileOpen([&] { platform::ShowMessage(k.kind, QStringLiteral("内容")); },
              [&](QWidget* open) {
                auto* box = qobject_cast<QMessageBox*>(open);
                if (!box) return false;
                texts << box->windowTitle();
                buttons = int(box->buttons().size());
                for (QAbstractButton* b : box->buttons()) texts << b->text();
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
                return true;
              });
    EXPECT_EQ(buttons, k.buttons) << int(k.kind);
    EXPECT_TRUE(WithLatinLetters(texts).isEmpty()) << WithLatinLetters(texts).join(QStringLiteral(" | ")).toStdString();
  }
}

TEST_P(ToolkitTexts, RightClickMenusOfInputsCellsBooksAndScrollBars) {
  if (ranInCopy()) return;
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_GBZG94 pile;
  TKRV_FRM_GQJC1 rock;
  TChaZhi_FRM tool;
  auto find = [](QWidget* w, const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); };
  const struct {
    const char* what;
    QWidget* window;
    std::function<QWidget*()> target;  // reached with the user's own clicks
  } cases[] = {
      {"edit", &pile, [&] { return find(&pile, "edt_frk"); }},
      {"editable combo", &pile, [&] { return static_cast<QComboBox*>(find(&pile, "cbe_dd"))->lineEdit(); }},
      {"spin box", &tool, [&] { return find(&tool, "spb_Brown"); }},
      {"grid cell editor", &rock,
       [&] {
         auto* grid = static_cast<QTableView*>(find(&rock, "StringGrid_YC1"));
         const QRect cell = grid->visualRect(grid->model()->index(0, 1));
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
         QTest::keyClick(grid, Qt::Key_F2);
         return qobject_cast<QLineEdit*>(QApplication::focusWidget());
       }},
      {"book", &pile,
       [&] {
         QTest::mouseClick(static_cast<QPushButton*>(find(&pile, "cbt_compute")), Qt::LeftButton);
         QTest::mouseClick(static_cast<QPushButton*>(find(&pile, "cbt_View")), Qt::LeftButton);
         auto* memo = static_cast<QPlainTextEdit*>(find(&pile, "meo_jisuanjieguo_Doc"));
         return memo->isVisible() ? memo->viewport() : nullptr;
       }},
      {"vertical scroll bar", &pile,
       [&] { return static_cast<QPlainTextEdit*>(find(&pile, "meo_jisuanjieguo_Doc"))->verticalScrollBar(); }},
      {"horizontal scroll bar", &pile,
       [&] { return static_cast<QPlainTextEdit*>(find(&pile, "meo_jisuanjieguo_Doc"))->horizontalScrollBar(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Activate(c.window));
    QWidget* target = c.target();
    ASSERT_TRUE(target && target->isVisible()) << c.what;
    const QStringList menu = RightClickMenu(target);
    EXPECT_FALSE(menu.isEmpty()) << c.what << ": no menu";
    EXPECT_TRUE(WithLatinLetters(menu).isEmpty())
        << c.what << ": " << WithLatinLetters(menu).join(QStringLiteral(" | ")).toStdString();
  }
}

// Without the translations the program starts all the same, and what was
// installed before stays in force.
TEST(ToolkitTextsMissing, LoadFailsAndChangesNothing) {
  const QString ok = QCoreApplication::translate("QPlatformTheme", "OK");
  QTemporaryDir empty;
  EXPECT_FALSE(platform::UseChineseToolkitTexts(empty.path()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
}

INSTANTIATE_TEST_SUITE_P(SystemLanguage, ToolkitTexts,
                         ::testing::Values(Language{"C", "C"}, Language{"de_DE.UTF-8", "de_DE"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return info.index == 0 ? std::string("C") : std::string("German");
                         });

}  // namespace
