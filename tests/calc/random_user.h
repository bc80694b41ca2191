#pragma once

// A user who knows nothing of the window: from a seed, steps of real keys and
// clicks on whatever the window shows (buttons, lists, edits, grid cells,
// switches, counts, sweeps, take-overs, sorts, filters, the book, the layer
// screens, the charts, the keys that walk the focus) and closing and opening
// the window again the way a user opens it. Every step is printed before it
// runs, with the seed, so that a session that ends the program shows how it
// got there.
//
// A seed fixes the session on any machine: the user picks from a list as a
// hand does (the pointer moved over the item, then a click), waits for an
// editor a click on a selected cell opens, and keys typed where no editor
// takes them join one search whatever the clock. A pick, a count change, a
// take-over or a screen's switch and buttons that the window does not show
// afterwards fail the session: a step that did nothing is the generator's
// fault. At its end a session prints what it reached, "reach: <what> = <n>",
// one line for each kind of step and each place the window has (a count
// raised with a partial row, the sweep, the take-over, each screen opened,
// filled (a cell's text changed) and computed (its total shown anew), each
// chart layout), so that the sessions of a kind can be judged together.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "app/dot_tab_bar.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

namespace korvane::test {

// A window as the user reaches it: the main window's page and button, then,
// where the button opens a selector, one of the selector's buttons.
struct RandomUserWindow {
  const char* name;
  int page;
  const char* button;
  QStringList selectorButtons;
  std::function<QWidget*()> opened;  // the window while it is open
};

// A screen a window shows in place of its main layer: the screen's object
// name, the main layer's button that opens it (and the switch that enables
// that button), its 返回, and for a layer screen its count, grid, 计算 and
// the total its run shows.
struct RandomUserScreen {
  const char* name;
  const char* layer;
  const char* opener;
  const char* tick = nullptr;
  const char* back = nullptr;
  const char* count = nullptr;
  const char* grid = nullptr;
  const char* compute = nullptr;
  const char* total = nullptr;
};

inline const RandomUserScreen kRandomUserScreens[] = {
    {"down-drag screen", "Fumozhuli_FormLayer", "cbt_fumozhuli", "ckb_fumozhuli", "cbt_Fmzlfanhui", "cbb_Tuchengshu",
     "Grid1_Fumozhulijisuan", "cbt_FmzlComputer", "lb_FQgn"},
    {"side screen", "Zhengmozhuli_FormLayer", "cbt_zhengmozhuli", "ckb_zhengmozhuli", "cbt_Zmzlfanhui",
     "cbb_ZhengTuchengshu", "Grid1_Zhengmozhulijisuan", "cbt_ZmzlComputer", "lb_Qsk"},
    {"chart screen", "Jisuantushi_FormLayer", "cbt_fmzltushi", nullptr, "cbt_Jstsfanhui"},
    {"reference screen", "Chankaoshuju_FormLayer", "cbt_chankaoshuju", nullptr, "cbt_Gfbgfanhui"},
};

class RandomUser {
 public:
  RandomUser(const RandomUserWindow& kind, std::uint32_t seed)
      : kind_(kind), seed_(seed), random_(seed), searchPause_(QApplication::keyboardInputInterval()) {
    // Keys typed on a list or a grid that takes no text search it; whether
    // two keys join one search follows the clock. Joined always, the session
    // is the same on any machine.
    QApplication::setKeyboardInputInterval(1 << 30);
  }
  ~RandomUser() {
    closeEverything();
    QApplication::setKeyboardInputInterval(searchPause_);
  }

  // Opens the window and runs `steps` random steps; a failure ends it.
  void run(int steps) {
    log("session of %d steps on %s, seed %u", steps, kind_.name, seed_);
    for (step_ = 0; step_ <= steps; ++step_) {
      // A fresh script per step: a question it asks gets a random answer.
      platform::ScriptedDialogs dialogs;
      dialogs.queueAnswer(pick({platform::Answer::Yes, platform::Answer::No, platform::Answer::Ok}));
      if (step_ > 0) {
        oneStep();
        if (failed_ || ::testing::Test::HasFatalFailure()) return;
      }
      settle();
      for (const platform::ShownMessage& m : dialogs.shown()) log("  answered: %s", qPrintable(m.text));
      noteShown();
      if (!window_ || !window_->isVisible()) {
        if (step_ > 0) log("  the window is closed; opened again");
        ASSERT_NO_FATAL_FAILURE(open());
      }
    }
    for (const auto& [what, times] : reached_) log("reach: %s = %d", what.c_str(), times);
    log("session on %s, seed %u: ended well", kind_.name, seed_);
  }

 private:
  // ---- the session ----

  template <class... A>
  void log(const char* format, A... a) {
    std::fprintf(stderr, "[%s seed %u step %d] ", kind_.name, seed_, step_);
    if constexpr (sizeof...(A) == 0) {
      std::fputs(format, stderr);
    } else {
      std::fprintf(stderr, format, a...);
    }
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  template <class T>
  T pick(std::initializer_list<T> items) {
    return *(items.begin() + below(int(items.size())));
  }
  template <class T>
  T pick(const QList<T>& items) {
    return items[below(int(items.size()))];
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) n += " \"" + b->text() + "\"";
    return n;
  }

  // The window shows what the step did, or the step did nothing: the
  // session fails, naming what it expected.
  bool did(bool shown, const QString& what) {
    if (shown) return true;
    log("  the step did nothing: %s", qPrintable(what));
    ADD_FAILURE() << kind_.name << ", seed " << seed_ << ", step " << step_ << ": the step did nothing: " << qPrintable(what);
    failed_ = true;
    return false;
  }

  // ---- what the session reached ----

  void tally(const std::string& what) { ++reached_[what]; }
  void has(const std::string& what) { reached_.emplace(what, 0); }

  // Everything the window has, reached or not, from its widgets: the kinds
  // of step that act on them and the places they lead to.
  void noteWhatTheWindowHas() {
    auto named = [this](const char* name) { return window_->findChild<QWidget*>(QLatin1String(name)); };
    for (const char* s : {"click a button", "keys", "close"}) has(std::string("step: ") + s);
    if (named("cbt_compute")) has("step: compute");
    if (!window_->findChildren<QComboBox*>().isEmpty()) has("step: pick from a list");
    if (!typedEdits(false).isEmpty() || !window_->findChildren<QAbstractSpinBox*>().isEmpty()) has("step: type in a field");
    for (QTableView* g : window_->findChildren<QTableView*>()) {
      // The sweep's grids where the window has ★.
      if (!isResultGrid(g) && (isLayerGrid(g) || named("cbt_YouHua"))) has("step: type in a cell");
      if (isLayerGrid(g)) has("step: fill a row");
    }
    if (!window_->findChildren<QCheckBox*>().isEmpty() || !window_->findChildren<QRadioButton*>().isEmpty()) has("step: toggle");
    if (!window_->findChildren<QSlider*>().isEmpty()) has("step: slide");
    if (named("cbt_YouHua")) {
      for (const char* s : {"step: sweep", "step: take-over", "step: sort", "step: filter", "sweep with results"}) has(s);
    }
    for (QComboBox* c : window_->findChildren<QComboBox*>()) {
      if (!isCount(c)) continue;
      has("step: count");
      has(raisedWithAPartialRow(c));
    }
    for (const RandomUserScreen& s : kRandomUserScreens) {
      if (!named(s.opener)) continue;
      if (!named(s.layer)) ADD_FAILURE() << kind_.name << " has " << s.opener << " but no screen " << s.layer;
      has(std::string(s.name) + " opened");
      if (s.grid) has(std::string(s.name) + " filled");
      if (s.compute) has(std::string(s.name) + " computed");
      if (s.tick && named(s.tick)) has("step: walk a screen");
    }
    if (auto* choice = window_->findChild<QComboBox*>(QStringLiteral("cbb_shujutushichk"))) {
      has("step: charts");
      for (int i = 0; i < choice->count(); ++i) has(layoutName(i));
    }
  }
  static std::string raisedWithAPartialRow(const QComboBox* count) {
    return "count " + count->objectName().toStdString() + " raised with a partial row";
  }
  static std::string layoutName(int index) { return "charts: layout " + std::to_string(index + 1); }

  // After every step: the screen shown, tallied when it comes, and the chart
  // layout shown, tallied when it changes.
  void noteShown() {
    const RandomUserScreen* now = nullptr;
    if (window_) {
      for (const RandomUserScreen& s : kRandomUserScreens) {
        if (QWidget* layer = window_->findChild<QWidget*>(QLatin1String(s.layer)); layer && layer->isVisible()) now = &s;
      }
    }
    if (now && now != shownScreen_) tally(std::string(now->name) + " opened");
    shownScreen_ = now;
    int layout = -1;
    if (now && std::string(now->name) == "chart screen") {
      if (auto* choice = window_->findChild<QComboBox*>(QStringLiteral("cbb_shujutushichk"))) layout = choice->currentIndex();
    }
    if (layout >= 0 && layout != shownLayout_) tally(layoutName(layout));
    if (layout >= 0) layoutsSeen_.insert(layout);
    shownLayout_ = layout;
  }
  const RandomUserScreen* screenOfGrid(const QTableView* g) const {
    for (const RandomUserScreen& s : kRandomUserScreens) {
      if (s.grid && g->objectName() == QLatin1String(s.grid)) return &s;
    }
    return nullptr;
  }

  void open() {
    if (!main_) {
      main_ = new TKRV_FRM;
      main_->show();
    }
    auto* tabs = main_->findChild<DotTabBar*>(QStringLiteral("Tab_Pages"));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kind_.page).center());
    auto* button = main_->findChild<QPushButton*>(QLatin1String(kind_.button));
    ASSERT_NE(button, nullptr) << kind_.button;
    log("open: page %d, %s", kind_.page, qPrintable(nameOf(button)));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    if (!kind_.selectorButtons.isEmpty()) {
      const QString name = pick(kind_.selectorButtons);
      QPushButton* choice = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == main_ || !top->isVisible()) continue;
        if (auto* b = top->findChild<QPushButton*>(name)) choice = b;
      }
      ASSERT_NE(choice, nullptr) << "the selector's " << qPrintable(name);
      log("open: selector's %s", qPrintable(nameOf(choice)));
      QTest::mouseClick(choice, Qt::LeftButton);
      settle();
    }
    window_ = kind_.opened();
    ASSERT_TRUE(window_) << kind_.name << " did not open";
    window_->activateWindow();
    settle();
    if (reached_.empty()) noteWhatTheWindowHas();
    noteShown();
  }

  void closeEverything() {
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
      if (top->isVisible()) top->close();
    }
    settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->parentWidget() && !top->testAttribute(Qt::WA_DeleteOnClose) && top != main_) top->deleteLater();
    }
    delete main_;
    settle();
  }

  // ---- what the window shows ----

  template <class T>
  QList<T*> shown() const {
    QList<T*> out;
    if (!window_) return out;
    for (T* w : window_->findChildren<T*>()) {
      if (w->isVisible() && w->isEnabled()) out << w;
    }
    return out;
  }
  template <class T>
  T* shownNamed(const char* name) const {
    for (T* w : shown<T>()) {
      if (w->objectName() == QLatin1String(name)) return w;
    }
    return nullptr;
  }
  QPushButton* shownButton(const char* name) const { return shownNamed<QPushButton>(name); }
  // A list whose items are 1, 2, … n: a count.
  static bool isCount(const QComboBox* c) {
    if (c->isEditable() || c->count() < 2) return false;
    for (int i = 0; i < c->count(); ++i) {
      if (c->itemText(i) != QString::number(i + 1)) return false;
    }
    return true;
  }
  // Line edits a user types in: not a list's own, a cell editor or a spin
  // box's; those shown, or all the window has.
  QList<QLineEdit*> typedEdits(bool shownOnly = true) const {
    QList<QLineEdit*> out;
    for (QLineEdit* e : shownOnly ? shown<QLineEdit>() : window_->findChildren<QLineEdit*>()) {
      QWidget* p = e->parentWidget();
      if (e->isReadOnly() || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) continue;
      if (p && qobject_cast<QAbstractItemView*>(p->parentWidget())) continue;
      out << e;
    }
    return out;
  }
  QList<QTableView*> grids() const { return shown<QTableView>(); }
  static bool isResultGrid(const QTableView* g) {
    return g->objectName().startsWith(QLatin1String("Grid2_Youhua")) || g->objectName().startsWith(QLatin1String("Grid3_Youhua"));
  }
  // Grids of layers (rows that follow a count, or a table of inputs), not of
  // options, filters or results.
  static bool isLayerGrid(const QTableView* g) {
    return !isResultGrid(g) && g->objectName() != QLatin1String("Grid1_Youhuaxuanxiang") &&
           g->objectName() != QLatin1String("Grid4_Saixuanxiang");
  }
  // An editor open in a cell of `g` (editors live on its viewport).
  static bool editorOpen(const QAbstractItemView* g) {
    for (const QWidget* w : g->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isVisible()) return true;
    }
    return false;
  }
  static int shownRows(const QTableView* g) {
    int n = 0;
    for (int r = 0; r < g->model()->rowCount(); ++r) n += g->isRowHidden(r) ? 0 : 1;
    return n;
  }

  // ---- texts a user types ----

  QString number(const QString& now) {
    bool ok = false;
    QString digits = now.trimmed();
    QString unit;
    if (digits.endsWith(QLatin1Char('d'))) {
      unit = QStringLiteral("d");
      digits.chop(1);
    }
    const double x = digits.toDouble(&ok);
    if (!ok) return pick({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0.5"), QStringLiteral("1000"),
                          QStringLiteral("-12.000"), QStringLiteral("20"), QStringLiteral("2.5")});
    const double v = pick({x, x * 2, x / 2, -x, x + 1, x - 1, double(qRound(x)), x * 1.5});
    return QString::number(v, 'f', below(4)) + unit;
  }
  QString token(const QString& now) {
    switch (below(14)) {
      case 0: return QString();
      case 1: return QStringLiteral("   ");
      case 2: return QStringLiteral("abc");
      case 3: return QStringLiteral("-0");
      case 4: return QStringLiteral("1e400");
      case 5: return QStringLiteral("１２");
      case 6: return QStringLiteral("123456789012345678901234567890123456789012345678901234567890");
      case 7: return QStringLiteral(" 12.5 ");
      case 8: return QStringLiteral("1e308");
      case 9: return QStringLiteral("0");
      default: return number(now);
    }
  }
  // Keys for each character, as a keyboard (or an input method) gives them:
  // to the widget with the focus, which the first key may have moved.
  static void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
      if (QWidget* focus = QApplication::focusWidget()) target = focus;
      if (c.unicode() < 0x80) {
        QTest::keyClick(target, c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }
  void finishTyping(QWidget* target) {
    switch (below(5)) {
      case 0: QTest::keyClick(target, Qt::Key_Return); break;
      case 1: QTest::keyClick(target, Qt::Key_Tab); break;
      case 2: QTest::keyClick(target, Qt::Key_Escape); break;
      case 3: QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier); break;
      default: break;  // left as it is
    }
  }

  // ---- the hand ----

  // A button clicked; a screen's 计算 is tallied when its run shows a total
  // it did not show before: a click that computed nothing reached nothing.
  // True when it was such a 计算.
  bool press(QAbstractButton* b, const char* note = nullptr) {
    log(note ? "click %s (%s)" : "click %s", qPrintable(nameOf(b)), note);
    const RandomUserScreen* screen = nullptr;
    for (const RandomUserScreen& s : kRandomUserScreens) {
      if (s.compute && b->objectName() == QLatin1String(s.compute)) screen = &s;
    }
    QPointer<QLabel> total = screen && window_ ? window_->findChild<QLabel*>(QLatin1String(screen->total)) : nullptr;
    const QString before = total ? total->text() : QString();
    QTest::mouseClick(b, Qt::LeftButton);
    if (!total || total->text().isEmpty() || total->text() == before) return false;
    tally(std::string(screen->name) + " computed");
    return true;
  }
  // A check box or radio button clicked on its box.
  static void clickSwitch(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
  }
  // The pointer moved to `at` of `w`, no button held.
  static void hover(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  // A click on a list's arrow (on the box of a list that takes no text):
  // where the press was, or a null point when the list did not open.
  static QPoint openList(QComboBox* c) {
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    option.frame = c->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, c);
    const QPoint at = c->isEditable() && arrow.isValid() ? arrow.center() : c->rect().center();
    QTest::mouseClick(c, Qt::LeftButton, {}, at);
    settle();
    return c->view() && c->view()->isVisible() ? at : QPoint();
  }
  static QList<int> enabledItems(const QComboBox* c) {
    QList<int> out;
    for (int i = 0; i < c->count(); ++i) {
      if (c->model()->index(i, c->modelColumn(), c->rootModelIndex()).flags() & Qt::ItemIsEnabled) out << i;
    }
    return out;
  }

  // Item `to` of `c` chosen by keys on the list with the focus, or with the
  // mouse: the list opened, the pointer moved over the item, a click. A
  // release near the press that opened the list and within the double-click
  // time is no pick, so the pointer first moves away along the item's row,
  // as a hand's does; then no clock decides. The list must take the item
  // (say it was chosen) and close; a window that puts another item back in
  // its place (an item its mode refuses) is logged.
  bool chooseIndex(QComboBox* c, int to) {
    QPointer<QComboBox> box(c);
    // The list took the pick when it said so: a click's item chosen or made
    // current, a key's step made (a window that refuses an item puts another
    // back as it hears of it, so keys may never reach it).
    bool taken = false;
    bool byKeys = false;
    const auto hear = [&taken, &byKeys, to](int i) { taken = taken || byKeys || i == to; };
    const QMetaObject::Connection watch[] = {QObject::connect(c, &QComboBox::activated, hear),
                                             QObject::connect(c, &QComboBox::currentIndexChanged, hear)};
    if (chance(0.5)) {
      const QPoint press = openList(c);
      if (!did(!press.isNull(), "a click on " + nameOf(c) + " opens its list")) {
        for (const QMetaObject::Connection& w : watch) QObject::disconnect(w);
        return false;
      }
      QAbstractItemView* list = c->view();
      const QModelIndex item = list->model()->index(to, c->modelColumn(), c->rootModelIndex());
      list->scrollTo(item);
      const QRect row = list->visualRect(item).intersected(list->viewport()->rect());
      const QPoint from = list->viewport()->mapFromGlobal(c->mapToGlobal(press));
      const QPoint away(from.x() < row.center().x() ? row.right() - 2 : row.left() + 2, row.center().y());
      log("  by a click on item %d of its list", to);
      hover(list->viewport(), away);
      hover(list->viewport(), row.center());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    } else {
      // Nothing to press where the list shows the item already.
      byKeys = true;
      if (c->currentIndex() == to) taken = true;
      c->setFocus(Qt::TabFocusReason);
      // Home and End move a list that takes no text; in one that does, its edit's caret.
      if (to == 0 && !c->isEditable() && chance(0.5)) {
        QTest::keyClick(c, Qt::Key_Home);
      } else if (to == c->count() - 1 && !c->isEditable() && chance(0.5)) {
        QTest::keyClick(c, Qt::Key_End);
      } else {
        for (int i = c->count(); box && i > 0 && box->currentIndex() < to; --i) QTest::keyClick(c, Qt::Key_Down);
        for (int i = c->count(); box && i > 0 && box->currentIndex() > to; --i) QTest::keyClick(c, Qt::Key_Up);
      }
    }
    settle();
    for (const QMetaObject::Connection& w : watch) QObject::disconnect(w);
    if (!box) return true;  // the window went with the pick
    if (!did(taken && !box->view()->isVisible(),
             QStringLiteral("%1 shows item %2 \"%3\"%4 after the pick of item %5")
                 .arg(nameOf(box))
                 .arg(box->currentIndex())
                 .arg(box->currentText())
                 .arg(box->view()->isVisible() ? QStringLiteral(", its list open,") : QString())
                 .arg(to))) {
      return false;
    }
    if (box->currentIndex() != to) log("  the window put item %d \"%s\" in its place", box->currentIndex(), qPrintable(box->currentText()));
    return true;
  }

  // ---- the steps ----

  void oneStep() {
    const int weights[] = {15, 7, 6, 8, 6, 11, 12, 5, 5, 6, 3, 3, 2, 4, 4, 5};
    int total = 0;
    for (int w : weights) total += w;
    int roll = below(total);
    int kind = 0;
    while (roll >= weights[kind]) roll -= weights[kind++];
    switch (kind) {
      case 0: return clickButton();
      case 1: return compute();
      case 2: return sweep();
      case 3: return changeCount();
      case 4: return pickFromList();
      case 5: return typeInField();
      case 6: return typeInCell(nullptr);
      case 7: return fillRow();
      case 8: return toggle();
      case 9: return walkKeys();
      case 10: return takeOver();
      case 11: return sortOrFilter();
      case 12: return closeWindow();
      case 13: return slide();
      case 14: return walkScreen();
      default: return viewCharts();
    }
  }

  void clickButton() {
    const QList<QPushButton*> buttons = shown<QPushButton>();
    if (buttons.isEmpty()) return;
    tally("step: click a button");
    press(pick(buttons));
  }

  void compute() {
    if (QPushButton* b = shownButton("cbt_compute")) {
      tally("step: compute");
      press(b);
    }
  }

  // ★, some options rows typed or none, 计算.
  void sweep() {
    if (QPushButton* star = shownButton("cbt_YouHua")) {
      press(star);
      settle();
    }
    QPushButton* run = shownButton("cbt_YHcompute");
    if (!run) return;
    QTableView* options = nullptr;
    QTableView* results = nullptr;
    for (QTableView* g : window_->findChildren<QTableView*>()) {
      if (g->objectName() == QLatin1String("Grid1_Youhuaxuanxiang")) options = g;
      if (g->objectName() == QLatin1String("Grid2_Youhuajieguo")) results = g;
    }
    if (options && options->isVisible() && chance(0.5)) {
      for (int k = below(3); k >= 0; --k) {
        const int row = below(options->model()->rowCount());
        for (int c = 1; c <= 3; ++c) {
          if (chance(0.6)) typeInCell(options, row, c);
        }
      }
    }
    if (!run->isVisible() || !run->isEnabled()) return;
    tally("step: sweep");
    press(run, "sweep");
    settle();
    if (results && results->model()->rowCount() > 0) tally("sweep with results");
  }

  void changeCount() {
    QList<QComboBox*> counts;
    for (QComboBox* c : shown<QComboBox>()) {
      if (isCount(c)) counts << c;
    }
    if (counts.isEmpty()) return pickFromList();
    QComboBox* c = pick(counts);
    const int now = c->currentIndex();
    const int last = c->count() - 1;
    int to = now;
    switch (below(5)) {
      case 0: to = now + 1; break;
      case 1: to = now - 1; break;
      case 2: to = 0; break;
      case 3: to = last; break;
      default: to = now + below(2 * last + 1) - last; break;
    }
    tally("step: count");
    // New rows filled, all but one cell, now and then.
    changeCount(c, std::clamp(to, 0, last), chance(0.5), true);
  }
  // The count `c` set to item `to`: a grid of its layer shows that many
  // rows. Rows it adds are filled when `fill`, all but one cell when
  // `partial`, with numbers only when `careful`.
  bool changeCount(QComboBox* c, int to, bool fill, bool partial, bool careful = false) {
    const int now = c->currentIndex();
    log("count %s: %d -> %d", qPrintable(nameOf(c)), now + 1, to + 1);
    const std::string partialRow = raisedWithAPartialRow(c);
    const QString name = nameOf(c);
    QPointer<QComboBox> count(c);
    if (!chooseIndex(c, to)) return false;
    if (!window_ || !count || !count->isVisible()) return true;
    to = count->currentIndex();
    QList<QPointer<QTableView>> following;
    for (QTableView* g : grids()) {
      if (isLayerGrid(g) && shownRows(g) == to + 1) following << g;
    }
    if (!did(!following.isEmpty(), QStringLiteral("no grid shows the %1 rows of %2").arg(to + 1).arg(name))) return false;
    if (to <= now || !fill) return true;
    for (const QPointer<QTableView>& g : following) {
      for (int r = now + 1; r <= to && g && g->isVisible(); ++r) {
        if (fillRow(g, r, partial, careful) && partial) tally(partialRow);
        if (failed_) return false;
      }
    }
    return true;
  }

  void pickFromList() {
    const QList<QComboBox*> lists = shown<QComboBox>();
    if (lists.isEmpty()) return;
    QComboBox* c = pick(lists);
    tally("step: pick from a list");
    if (c->isEditable() && chance(0.5)) {
      const QString text = token(c->currentText());
      log("type \"%s\" into %s", qPrintable(text), qPrintable(nameOf(c)));
      QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
      QTest::keyClick(c->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      typeText(c->lineEdit(), text);
      finishTyping(c->lineEdit());
      return;
    }
    const QList<int> items = enabledItems(c);
    if (items.isEmpty()) return;
    const int to = pick(items);
    log("pick item %d \"%s\" of %s", to, qPrintable(c->itemText(to)), qPrintable(nameOf(c)));
    if (chance(0.15)) {
      // Opened and left without a pick.
      const bool opened = !openList(c).isNull();
      log("  left without a pick");
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
      settle();
      did(opened && !c->view()->isVisible(), "a click opens " + nameOf(c) + "'s list and Escape closes it");
      return;
    }
    chooseIndex(c, to);
  }

  void typeInField() {
    QList<QWidget*> fields;
    for (QLineEdit* e : typedEdits()) fields << e;
    for (QAbstractSpinBox* s : shown<QAbstractSpinBox>()) fields << s;
    if (fields.isEmpty()) return typeInCell(nullptr);
    QWidget* f = pick(fields);
    auto* e = qobject_cast<QLineEdit*>(f);
    const QString text = token(e ? e->text() : QString());
    tally("step: type in a field");
    log("type \"%s\" into %s", qPrintable(text), qPrintable(nameOf(f)));
    QTest::mouseClick(f, Qt::LeftButton);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty() && chance(0.5)) {
      QTest::keyClick(target, Qt::Key_Delete);
    } else {
      typeText(target, text);
    }
    finishTyping(target);
  }

  // A cell of `grid` (any grid shown when null) clicked and typed in.
  void typeInCell(QTableView* grid, int row = -1, int column = -1) {
    if (!grid) {
      QList<QTableView*> inputs;
      for (QTableView* g : grids()) {
        if (!isResultGrid(g)) inputs << g;
      }
      if (inputs.isEmpty()) return;
      grid = pick(inputs);
      tally("step: type in a cell");
    }
    QAbstractItemModel* m = grid->model();
    if (m->rowCount() == 0 || m->columnCount() == 0) return;
    if (row < 0) row = below(m->rowCount());
    if (column < 0) column = below(m->columnCount());
    if (grid->isRowHidden(row) || grid->isColumnHidden(column)) return;
    const QModelIndex at = m->index(row, column);
    const QString text = token(at.data().toString());
    log("cell %s (%d,%d): \"%s\"", qPrintable(nameOf(grid)), row, column, qPrintable(text));
    typeCell(grid, at, text);
  }

  void typeCell(QTableView* grid, const QModelIndex& at, const QString& text) {
    grid->scrollTo(at);
    // A click on the selected cell of a grid that edits on such a click
    // opens the editor once the double-click time has passed: the user waits
    // for it, on any machine.
    const bool editorComes = (grid->editTriggers() & QAbstractItemView::SelectedClicked) && !editorOpen(grid) &&
                             (at.flags() & Qt::ItemIsEditable) && grid->selectionModel() &&
                             grid->selectionModel()->isSelected(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    if (editorComes && !QTest::qWaitFor([grid] { return editorOpen(grid); }, 5000)) {
      log("  no editor came");
    }
    settle();
    if (!(at.flags() & Qt::ItemIsEditable)) return;
    // A screen's cell is tallied once its text changed: typing that went
    // nowhere filled nothing.
    const RandomUserScreen* screen = screenOfGrid(grid);
    const QPersistentModelIndex cell(at);
    const QString before = at.data().toString();
    typeIntoCell(grid, text);
    if (screen && cell.isValid() && cell.data().toString() != before) tally(std::string(screen->name) + " filled");
  }
  // Keys for `text` on the cell `grid` has current, with or without F2 first.
  void typeIntoCell(QTableView* grid, const QString& text) {
    if (chance(0.7)) QTest::keyClick(grid->viewport(), Qt::Key_F2);
    settle();
    QWidget* editor = QApplication::focusWidget();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
      // A pick cell.
      if (list->count() > 0) {
        const int to = below(list->count());
        for (int i = list->currentIndex(); i < to; ++i) QTest::keyClick(list, Qt::Key_Down);
      }
      finishTyping(list);
      return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
      if (text.isEmpty()) {
        QTest::keyClick(line, Qt::Key_Delete);
      } else {
        typeText(line, text);
      }
      finishTyping(line);
      return;
    }
    // No editor open: keys typed on the cell start one where the grid allows it.
    if (!text.isEmpty()) typeText(grid->viewport(), text.left(8));
    finishTyping(QApplication::focusWidget() ? QApplication::focusWidget() : grid->viewport());
  }

  // Every shown cell of a row typed with a number but one, left as it was.
  void fillRow() {
    QList<QTableView*> inputs;
    for (QTableView* g : grids()) {
      if (isLayerGrid(g) && g->model()->rowCount() > 0) inputs << g;
    }
    if (inputs.isEmpty()) return;
    QTableView* g = pick(inputs);
    tally("step: fill a row");
    fillRow(g, below(g->model()->rowCount()), true);
  }
  // Every shown cell of a row typed with a number, all but one when
  // `leaveOne`; now and then another text unless `careful`; false when the
  // row has no cell to type.
  bool fillRow(QTableView* g, int row, bool leaveOne, bool careful = false) {
    QPointer<QTableView> grid(g);
    QAbstractItemModel* m = g->model();
    if (g->isRowHidden(row)) return false;
    QList<int> columns;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (!g->isColumnHidden(c) && (m->index(row, c).flags() & Qt::ItemIsEditable)) columns << c;
    }
    if (columns.isEmpty()) return false;
    const int skipped = leaveOne ? pick(columns) : -1;
    if (leaveOne) {
      log("fill row %d of %s, all but column %d", row, qPrintable(nameOf(g)), skipped);
    } else {
      log("fill row %d of %s", row, qPrintable(nameOf(g)));
    }
    for (int c : columns) {
      if (c == skipped) continue;
      // Below the row above where that is a level, like it elsewhere.
      const QString above = row > 0 ? m->index(row - 1, c).data().toString() : QString();
      bool ok = false;
      const double x = above.trimmed().toDouble(&ok);
      QString text = ok ? QString::number(x < 0 ? x - 1 - below(5) : x, 'f', 3) : number(QString());
      if (!careful && chance(0.1)) text = token(text);
      log("  cell (%d,%d): \"%s\"", row, c, qPrintable(text));
      typeCell(g, m->index(row, c), text);
      settle();
      if (!window_ || !grid || !grid->isVisible()) break;
    }
    return true;
  }

  void toggle() {
    QList<QAbstractButton*> switches;
    for (QCheckBox* b : shown<QCheckBox>()) switches << b;
    for (QRadioButton* b : shown<QRadioButton>()) switches << b;
    if (switches.isEmpty()) return;
    QAbstractButton* b = pick(switches);
    tally("step: toggle");
    log("click %s (%s)", qPrintable(nameOf(b)), b->isChecked() ? "ticked" : "not ticked");
    clickSwitch(b);
  }

  void walkKeys() {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window_) target = window_;
    const int k = below(6);
    static const char* const names[] = {"Tab", "Shift+Tab", "Escape", "Return", "Down", "Up"};
    const int times = 1 + below(4);
    tally("step: keys");
    log("%s x%d on %s", names[k], times, qPrintable(nameOf(target)));
    for (int i = 0; i < times; ++i) {
      QWidget* now = QApplication::focusWidget();
      if (!now || !window_ || now->window() != window_) now = window_;
      if (!now) return;
      switch (k) {
        case 0: QTest::keyClick(now, Qt::Key_Tab); break;
        case 1: QTest::keyClick(now, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case 2: QTest::keyClick(now, Qt::Key_Escape); break;
        case 3: QTest::keyClick(now, Qt::Key_Return); break;
        case 4: QTest::keyClick(now, Qt::Key_Down); break;
        default: QTest::keyClick(now, Qt::Key_Up); break;
      }
      settle();
    }
  }

  // A double click on a result row: that pile taken over into the inputs,
  // the main layer shown.
  void takeOver() {
    for (QTableView* g : grids()) {
      if (!isResultGrid(g) || g->model()->rowCount() == 0) continue;
      const QModelIndex at = g->model()->index(below(g->model()->rowCount()), below(qMin(5, g->model()->columnCount())));
      g->scrollTo(at);
      tally("step: take-over");
      log("double click row %d of %s", at.row(), qPrintable(nameOf(g)));
      QPointer<QTableView> results(g);
      QWidget* w = g->window();
      QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, g->viewport()->mapTo(w, g->visualRect(at).center()));
      settle();
      if (!window_) return;
      did(!(results && results->isVisible()) && shownButton("cbt_YouHua"), "the row taken over, the main layer shown");
      return;
    }
  }

  // A header clicked (the sort), or the filter's bounds typed and 筛选; on
  // the sweep's screen, opened by ★ from the main layer.
  void sortOrFilter() {
    if (QPushButton* star = shownButton("cbt_YouHua")) {
      press(star);
      settle();
    }
    if (chance(0.5)) {
      for (QTableView* g : grids()) {
        if (!isResultGrid(g)) continue;
        QHeaderView* h = g->horizontalHeader();
        QList<int> columns;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
          if (!g->isColumnHidden(c) && h->sectionViewportPosition(c) >= 0 && h->sectionViewportPosition(c) < h->width()) columns << c;
        }
        if (columns.isEmpty()) return;
        const int c = pick(columns);
        tally("step: sort");
        log("header %d of %s", c, qPrintable(nameOf(g)));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
        return;
      }
      return;
    }
    for (QTableView* g : grids()) {
      if (g->objectName() != QLatin1String("Grid4_Saixuanxiang") && g->objectName() != QLatin1String("Grid1_Youhuaxuanxiang")) continue;
      const int row = g->objectName() == QLatin1String("Grid1_Youhuaxuanxiang") ? g->model()->rowCount() - 1 : below(g->model()->rowCount());
      typeInCell(g, row, 1 + below(3));
    }
    if (QPushButton* b = shownButton("cbt_YHsaixuan")) {
      tally("step: filter");
      press(b);
    }
  }

  // By the window's own exit or by the window frame's close.
  void closeWindow() {
    if (!window_) return;
    tally("step: close");
    if (QPushButton* exit = shownButton("cbt_tuichu"); exit && chance(0.5)) {
      press(exit);
      return;
    }
    log("close the window by its frame");
    window_->close();
  }

  // A key on a track bar; the book's, opened where none is shown (after a
  // 计算 where the book's button waits for one).
  void slide() {
    if (shown<QSlider>().isEmpty() && window_) {
      QPointer<QPushButton> book = window_->findChild<QPushButton*>(QStringLiteral("cbt_View"));
      if (book && book->isVisible() && !book->isEnabled()) compute();
      settle();
      if (book && book->isVisible() && book->isEnabled()) {
        press(book);
        settle();
      }
    }
    const QList<QSlider*> sliders = shown<QSlider>();
    if (sliders.isEmpty()) return walkKeys();
    QSlider* s = pick(sliders);
    const Qt::Key key = pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
    tally("step: slide");
    log("key %d on %s", int(key), qPrintable(nameOf(s)));
    s->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s, key);
  }

  // A layer screen walked: its switch ticked, the screen opened, its count
  // changed and the rows it adds filled, a field or a row typed now and then,
  // 计算 (after a refusal mostly again on the first layer alone), and mostly
  // 返回.
  void walkScreen() {
    QList<const RandomUserScreen*> screens;
    for (const RandomUserScreen& s : kRandomUserScreens) {
      if (s.tick && shownNamed<QAbstractButton>(s.tick)) screens << &s;
    }
    if (screens.isEmpty()) return clickButton();
    const RandomUserScreen& s = *pick(screens);
    tally("step: walk a screen");
    log("walk the %s", s.name);
    QAbstractButton* tick = shownNamed<QAbstractButton>(s.tick);
    if (!tick->isChecked()) {
      log("  click %s (not ticked)", qPrintable(nameOf(tick)));
      clickSwitch(tick);
      settle();
      if (!did(tick->isChecked(), nameOf(tick) + " ticked")) return;
    }
    QPushButton* open = shownButton(s.opener);
    if (!did(open, QStringLiteral("%1 ticked, %2 opens the %3").arg(nameOf(tick), QLatin1String(s.opener), QLatin1String(s.name)))) return;
    press(open);
    settle();
    noteShown();
    QPointer<QWidget> layer = window_->findChild<QWidget*>(QLatin1String(s.layer));
    if (!did(layer && layer->isVisible(), QStringLiteral("the %1 shown").arg(QLatin1String(s.name)))) return;
    if (QComboBox* count = shownNamed<QComboBox>(s.count)) {
      const int now = count->currentIndex();
      const int to = chance(0.7) ? std::min(count->count() - 1, now + 1 + below(3)) : below(count->count());
      // Filled as one who means to compute them, a row left partial now and then.
      if (!changeCount(count, to, true, chance(0.4), true) || !window_) return;
    }
    if (chance(0.3)) {
      typeInField();
    } else if (chance(0.2)) {
      fillRow();
    }
    if (!window_ || !layer || !layer->isVisible()) return;
    if (QPushButton* run = shownButton(s.compute)) {
      const bool computed = press(run);
      settle();
      // Refused: one who means to compute it goes back to the first layer and tries again.
      QComboBox* count = window_ ? shownNamed<QComboBox>(s.count) : nullptr;
      if (!computed && count && count->currentIndex() > 0 && chance(0.7)) {
        if (!changeCount(count, 0, false, false) || !window_) return;
        if (QPushButton* again = shownButton(s.compute)) press(again);
        settle();
      }
    } else {
      log("  %s is off", s.compute);
    }
    if (!window_ || !layer || !layer->isVisible() || chance(0.15)) return;
    QPushButton* back = shownButton(s.back);
    if (!did(back, QStringLiteral("%1 on the %2").arg(QLatin1String(s.back), QLatin1String(s.name)))) return;
    press(back);
    settle();
    if (!window_) return;
    did(!layer->isVisible() && shownButton(s.opener), QStringLiteral("%1 shows the main layer").arg(nameOf(back)));
  }

  // The charts of the last run: 计算 where 图示 is off, 图示, a few layouts
  // picked, a margin moved now and then, and mostly 返回.
  void viewCharts() {
    QPointer<QWidget> layer = window_->findChild<QWidget*>(QStringLiteral("Jisuantushi_FormLayer"));
    if (!layer) return compute();
    if (!layer->isVisible()) {
      QPushButton* open = window_->findChild<QPushButton*>(QStringLiteral("cbt_fmzltushi"));
      if (!open || !open->isVisible()) return compute();  // another screen is shown
      tally("step: charts");
      log("the charts");
      if (!open->isEnabled()) {
        if (QPushButton* run = shownButton("cbt_compute")) press(run);
        settle();
      }
      if (!window_ || !open->isVisible() || !open->isEnabled()) {
        log("  图示 is off: the run was refused");
        return;
      }
      press(open);
      settle();
      noteShown();
      if (!did(layer && layer->isVisible(), "图示 shows the charts")) return;
    } else {
      tally("step: charts");
      log("the charts");
    }
    // A user looking through the layouts turns to those not seen yet.
    auto* choice = layer->findChild<QComboBox*>(QStringLiteral("cbb_shujutushichk"));
    for (int k = 3 + below(6); k > 0 && choice; --k) {
      QList<int> unseen;
      for (int i = 0; i < choice->count(); ++i) {
        if (!layoutsSeen_.contains(i) && i != choice->currentIndex()) unseen << i;
      }
      const int to = unseen.isEmpty() ? below(choice->count()) : pick(unseen);
      log("  layout %d \"%s\"", to + 1, qPrintable(choice->itemText(to)));
      if (!chooseIndex(choice, to)) return;
      noteShown();
    }
    if (chance(0.3)) {
      const QList<QScrollBar*> bars = layer->findChildren<QScrollBar*>();
      if (!bars.isEmpty()) {
        QScrollBar* bar = pick(bars);
        const Qt::Key key = pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
        log("  key %d on %s", int(key), qPrintable(nameOf(bar)));
        bar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bar, key);
        settle();
      }
    }
    if (!window_ || !layer || chance(0.4)) return;
    if (QPushButton* back = shownButton("cbt_Jstsfanhui")) {
      press(back);
      settle();
      did(!layer || !layer->isVisible(), "返回 leaves the charts");
    }
  }

  const RandomUserWindow& kind_;
  std::uint32_t seed_;
  std::mt19937 random_;
  int searchPause_;
  int step_ = 0;
  bool failed_ = false;
  std::map<std::string, int> reached_;
  const RandomUserScreen* shownScreen_ = nullptr;
  int shownLayout_ = -1;
  QSet<int> layoutsSeen_;
  platform::ShellRecorder shell_;
  TKRV_FRM* main_ = nullptr;
  QPointer<QWidget> window_;
};

}  // namespace korvane::test
