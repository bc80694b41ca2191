// The focus moves only by the user's hand: a button that hides or disables
// itself when pressed keeps the focus at its place, so that the next Return
// presses nothing the user did not reach; a window and a layer open on their
// first input, and 返回 gives the focus back to the button that opened the
// layer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "activation.h"
#include "calc/button_walk.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"

namespace {

using namespace button_walk;

QString Name(const QWidget* w) {
  if (!w) return QStringLiteral("(nothing)");
  return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// Every window and layer the user reaches by buttons: the Return walk's, and
// the computed sweep, the friction charts and reference table, the
// interpolation report and the down-drag and side-resistance screens.
QList<Window> WalkedWindows() {
  QList<Window> out;
  for (Window w : AllWindows()) {
    const QByteArray name(w.name);
    if (w.layers.size() == 3) w.layers << Clicks({"cbt_YouHua", "cbt_YHcompute"});
    if (name.startsWith("FMZL") && name.size() == 5) {
      w.layers << Clicks({"cbt_compute", "cbt_fmzltushi"}) << Clicks({"cbt_chankaoshuju"});
    }
    out << w;
  }
  out << Window{"TChaZhi report", Make<TChaZhi_FRM>(), {Clicks({"cbt_compute", "cbt_View"})}, {}, {}, true};
  for (const conformance::Window& c : conformance::Windows()) {
    if (!QByteArray(c.name).endsWith(" downdrag")) continue;
    out << Window{c.name, [open = c.open]() -> std::unique_ptr<QWidget> { return open(); },
                  {Clicks({"cbt_fumozhuli"}), Clicks({"cbt_zhengmozhuli"})},
                  {{"cbt_tuichu", kCloses}}};
  }
  return out;
}

// What a press changes beyond the focus: the windows on screen, the layers
// shown in each, and the files under the home folder (the documents folder
// among them).
struct Scene {
  std::set<QWidget*> windows;
  std::map<QString, bool> layers;
  std::map<QString, qint64> files;
  bool operator==(const Scene&) const = default;
};

Scene Look() {
  Scene s;
  s.windows = ShownWindows();
  for (QWidget* w : s.windows) {
    for (QWidget* layer : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      s.layers[Name(w) + QLatin1Char('/') + Name(layer)] = layer->isVisible();
    }
  }
  QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    s.files[f.filePath()] = f.size() * 1000003 + f.lastModified().toMSecsSinceEpoch();
  }
  return s;
}

QStringList Difference(const Scene& a, const Scene& b) {
  QStringList out;
  if (a.windows != b.windows) out << QStringLiteral("the windows shown changed");
  for (const auto& [name, shown] : b.layers) {
    const auto at = a.layers.find(name);
    if (at != a.layers.end() && at->second != shown) out << name + (shown ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
  }
  for (const auto& [path, stamp] : b.files) {
    if (!a.files.count(path) || a.files.at(path) != stamp) out << path + QStringLiteral(" written");
  }
  for (const auto& [path, stamp] : a.files) {
    if (!b.files.count(path)) out << path + QStringLiteral(" deleted");
  }
  return out;
}

// Spies on the clicks of every button of every window on screen.
class Presses {
 public:
  Presses() {
    for (QWidget* w : ShownWindows()) {
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        QObject::connect(b, &QAbstractButton::clicked, &context_, [this, b = QPointer<QAbstractButton>(b)] {
          pressed << (b ? b->objectName() : QStringLiteral("(gone)"));
        });
      }
    }
  }
  QStringList pressed;

 private:
  QObject context_;
};

class FocusPlace : public ::testing::TestWithParam<Window> {
 protected:
  void TearDown() override { CloseOpenedSince(before_); }
  std::set<QWidget*> before_ = ShownWindows();
  platform::ScriptedDialogs dialogs;
};

// Each button of each layer, Tabbed to and pressed by Return, then Return
// twice more: the later presses press that button again, the step the window
// names after it, or the button that opened the layer (where 返回 gave the
// focus back), or nothing at all: no window closes or opens, no layer is
// left or entered, no file is written or deleted.
TEST_P(FocusPlace, LaterReturnsPressOnlyWhatTheUserReached) {
  const Window& param = GetParam();
  int walked = 0;
  for (int layer = 0; layer < param.layers.size(); ++layer) {
    QStringList names;
    {
      std::unique_ptr<QWidget> w = param.open();
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
      if (!param.layers[layer](w.get())) continue;
      for (QPushButton* b : Buttons(w.get())) names << b->objectName();
    }
    for (const QString& name : names) {
      SCOPED_TRACE(QStringLiteral("layer %1, %2").arg(layer).arg(name).toStdString());
      const std::set<QWidget*> before = ShownWindows();
      std::unique_ptr<QWidget> w = param.open();
      ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
      // The buttons clicked to reach the layer: the last one opened it.
      Presses reaching;
      param.layers[layer](w.get());
      // The button that opened the layer: the last clicked that went with the layer left.
      QString opener;
      for (const QString& clicked : std::as_const(reaching.pressed)) {
        if (!w->findChild<QWidget*>(clicked)->isVisible()) opener = clicked;
      }
      auto* button = w->findChild<QPushButton*>(name);
      ASSERT_TRUE(button);
      ASSERT_TRUE(TabTo(button, param.tabsBack)) << "Tab never reaches it";
      QPointer<QWidget> held = w.get();
      Press(kReturn);
      ++walked;
      if (param.effects.value(name).closes) {
        EXPECT_FALSE(held && held->isVisible()) << "the window stays open";
        CloseOpenedSince(before);
        continue;
      }
      const Scene pressed = Look();
      QStringList allowed{name, param.nextSteps.value(name)};
      if (!opener.isEmpty()) allowed << opener;
      Presses later;
      Press(kReturn);
      Press(kReturn);
      QStringList unasked;
      for (const QString& p : std::as_const(later.pressed)) {
        if (!allowed.contains(p)) unasked << p;
      }
      EXPECT_TRUE(unasked.isEmpty()) << "pressed unasked: " << unasked.join(QLatin1Char(' ')).toStdString()
                                     << " (the focus on " << Name(QApplication::focusWidget()).toStdString() << ")";
      if (later.pressed.isEmpty()) {
        const QStringList changed = Difference(pressed, Look());
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
      } else {
        EXPECT_TRUE(held && held->isVisible()) << "the window was closed";
      }
      CloseOpenedSince(before);
    }
  }
  EXPECT_GE(walked, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusPlace, ::testing::ValuesIn(WalkedWindows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

}  // namespace
