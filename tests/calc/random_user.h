#pragma once

// A user who knows nothing of the window: from a seed, steps of real keys and
// clicks on whatever the window shows (buttons, lists, edits, grid cells,
// switches, counts, sweeps, take-overs, sorts, filters, the book, the keys
// that walk the focus) and closing and opening the window again the way a
// user opens it. Every step is printed before it runs, with the seed, so that
// a session that ends the program shows how it got there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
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

class RandomUser {
 public:
  RandomUser(const RandomUserWindow& kind, std::uint32_t seed) : kind_(kind), seed_(seed), random_(seed) {}
  ~RandomUser() { closeEverything(); }

  // Opens the window and runs `steps` random steps; a fatal failure ends it.
  void run(int steps) {
    log("session of %d steps on %s, seed %u", steps, kind_.name, seed_);
    for (step_ = 0; step_ <= steps; ++step_) {
      // A fresh script per step: a question it asks gets a random answer.
      platform::ScriptedDialogs dialogs;
      dialogs.queueAnswer(pick({platform::Answer::Yes, platform::Answer::No, platform::Answer::Ok}));
      if (step_ > 0) {
        ASSERT_NO_FATAL_FAILURE(oneStep());
      }
      settle();
      for (const platform::ShownMessage& m : dialogs.shown()) log("  answered: %s", qPrintable(m.text));
      if (!window_ || !window_->isVisible()) {
        if (step_ > 0) log("  the window is closed; opened again");
        ASSERT_NO_FATAL_FAILURE(open());
      }
    }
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
  QPushButton* shownButton(const char* name) const {
    for (QPushButton* b : shown<QPushButton>()) {
      if (b->objectName() == QLatin1String(name)) return b;
    }
    return nullptr;
  }
  // A list whose items are 1, 2, … n: a count.
  static bool isCount(const QComboBox* c) {
    if (c->isEditable() || c->count() < 2) return false;
    for (int i = 0; i < c->count(); ++i) {
      if (c->itemText(i) != QString::number(i + 1)) return false;
    }
    return true;
  }
  // Line edits a user types in: not a list's own, a cell editor or a spin box's.
  QList<QLineEdit*> typedEdits() const {
    QList<QLineEdit*> out;
    for (QLineEdit* e : shown<QLineEdit>()) {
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

  // ---- the steps ----

  void oneStep() {
    const int weights[] = {16, 7, 6, 8, 6, 11, 12, 5, 5, 6, 3, 3, 2, 2};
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
      default: return slide();
    }
  }

  void clickButton() {
    const QList<QPushButton*> buttons = shown<QPushButton>();
    if (buttons.isEmpty()) return;
    QPushButton* b = pick(buttons);
    log("click %s", qPrintable(nameOf(b)));
    QTest::mouseClick(b, Qt::LeftButton);
  }

  void compute() {
    if (QPushButton* b = shownButton("cbt_compute")) {
      log("click %s", qPrintable(nameOf(b)));
      QTest::mouseClick(b, Qt::LeftButton);
    }
  }

  // ★, some options rows typed or none, 计算.
  void sweep() {
    if (QPushButton* star = shownButton("cbt_YouHua")) {
      log("click %s", qPrintable(nameOf(star)));
      QTest::mouseClick(star, Qt::LeftButton);
      settle();
    }
    QPushButton* run = shownButton("cbt_YHcompute");
    if (!run) return;
    QTableView* options = nullptr;
    for (QTableView* g : grids()) {
      if (g->objectName() == QLatin1String("Grid1_Youhuaxuanxiang")) options = g;
    }
    if (options && chance(0.5)) {
      for (int k = below(3); k >= 0; --k) {
        const int row = below(options->model()->rowCount());
        for (int c = 1; c <= 3; ++c) {
          if (chance(0.6)) typeInCell(options, row, c);
        }
      }
    }
    if (!run->isVisible() || !run->isEnabled()) return;
    log("click %s (sweep)", qPrintable(nameOf(run)));
    QTest::mouseClick(run, Qt::LeftButton);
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
    to = std::clamp(to, 0, last);
    log("count %s: %d -> %d", qPrintable(nameOf(c)), now + 1, to + 1);
    chooseIndex(c, to);
    // New rows filled, all but one cell, now and then.
    if (to > now && chance(0.5)) {
      for (QTableView* g : grids()) {
        if (!isLayerGrid(g) || g->model()->rowCount() <= now) continue;
        for (int r = now + 1; r <= to && r < g->model()->rowCount(); ++r) fillRow(g, r);
      }
    }
  }

  // By keys on the list with the focus, or by a click on its open list.
  void chooseIndex(QComboBox* c, int to) {
    if (chance(0.5)) {
      QTest::mouseClick(c, Qt::LeftButton);
      settle();
      QAbstractItemView* list = c->view();
      if (list && list->isVisible()) {
        const QModelIndex at = list->model()->index(to, c->modelColumn());
        list->scrollTo(at);
        log("  by a click on item %d of its list", to);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
        return;
      }
    }
    c->setFocus(Qt::TabFocusReason);
    const int now = c->currentIndex();
    if (to == 0 && chance(0.5)) {
      QTest::keyClick(c, Qt::Key_Home);
    } else if (to == c->count() - 1 && chance(0.5)) {
      QTest::keyClick(c, Qt::Key_End);
    } else {
      for (int i = now; i < to; ++i) QTest::keyClick(c, Qt::Key_Down);
      for (int i = now; i > to; --i) QTest::keyClick(c, Qt::Key_Up);
    }
  }

  void pickFromList() {
    const QList<QComboBox*> lists = shown<QComboBox>();
    if (lists.isEmpty()) return;
    QComboBox* c = pick(lists);
    if (c->isEditable() && chance(0.5)) {
      const QString text = token(c->currentText());
      log("type \"%s\" into %s", qPrintable(text), qPrintable(nameOf(c)));
      QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
      QTest::keyClick(c->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      typeText(c->lineEdit(), text);
      finishTyping(c->lineEdit());
      return;
    }
    if (c->count() == 0) return;
    const int to = below(c->count());
    log("pick item %d \"%s\" of %s", to, qPrintable(c->itemText(to)), qPrintable(nameOf(c)));
    if (chance(0.15)) {
      // Opened and left without a pick.
      QTest::mouseClick(c, Qt::LeftButton);
      settle();
      log("  left without a pick");
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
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
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    settle();
    if (!(at.flags() & Qt::ItemIsEditable)) return;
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
    fillRow(g, below(g->model()->rowCount()));
  }
  void fillRow(QTableView* g, int row) {
    QAbstractItemModel* m = g->model();
    if (g->isRowHidden(row)) return;
    QList<int> columns;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (!g->isColumnHidden(c) && (m->index(row, c).flags() & Qt::ItemIsEditable)) columns << c;
    }
    if (columns.isEmpty()) return;
    const int skipped = pick(columns);
    log("fill row %d of %s, all but column %d", row, qPrintable(nameOf(g)), skipped);
    for (int c : columns) {
      if (c == skipped) continue;
      // Below the row above where that is a level, like it elsewhere.
      const QString above = row > 0 ? m->index(row - 1, c).data().toString() : QString();
      bool ok = false;
      const double x = above.trimmed().toDouble(&ok);
      QString text = ok ? QString::number(x < 0 ? x - 1 - below(5) : x, 'f', 3) : number(QString());
      if (chance(0.1)) text = token(text);
      log("  cell (%d,%d): \"%s\"", row, c, qPrintable(text));
      typeCell(g, m->index(row, c), text);
      settle();
      if (!window_ || !g->isVisible()) return;
    }
  }

  void toggle() {
    QList<QAbstractButton*> switches;
    for (QCheckBox* b : shown<QCheckBox>()) switches << b;
    for (QRadioButton* b : shown<QRadioButton>()) switches << b;
    if (switches.isEmpty()) return;
    QAbstractButton* b = pick(switches);
    log("click %s (%s)", qPrintable(nameOf(b)), b->isChecked() ? "ticked" : "not ticked");
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
  }

  void walkKeys() {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window_) target = window_;
    const int k = below(6);
    static const char* const names[] = {"Tab", "Shift+Tab", "Escape", "Return", "Down", "Up"};
    const int times = 1 + below(4);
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

  // A double click on a result row: that pile taken over into the inputs.
  void takeOver() {
    for (QTableView* g : grids()) {
      if (!isResultGrid(g) || g->model()->rowCount() == 0) continue;
      const QModelIndex at = g->model()->index(below(g->model()->rowCount()), below(qMin(5, g->model()->columnCount())));
      g->scrollTo(at);
      log("double click row %d of %s", at.row(), qPrintable(nameOf(g)));
      QWidget* w = g->window();
      QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, g->viewport()->mapTo(w, g->visualRect(at).center()));
      return;
    }
  }

  // A header clicked (the sort), or the filter's bounds typed and 筛选.
  void sortOrFilter() {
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
      log("click %s", qPrintable(nameOf(b)));
      QTest::mouseClick(b, Qt::LeftButton);
    }
  }

  // By the window's own exit or by the window frame's close.
  void closeWindow() {
    if (!window_) return;
    if (QPushButton* exit = shownButton("cbt_tuichu"); exit && chance(0.5)) {
      log("click %s", qPrintable(nameOf(exit)));
      QTest::mouseClick(exit, Qt::LeftButton);
      return;
    }
    log("close the window by its frame");
    window_->close();
  }

  void slide() {
    const QList<QSlider*> sliders = shown<QSlider>();
    if (sliders.isEmpty()) return walkKeys();
    QSlider* s = pick(sliders);
    const Qt::Key key = pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
    log("key %d on %s", int(key), qPrintable(nameOf(s)));
    s->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s, key);
  }

  const RandomUserWindow& kind_;
  std::uint32_t seed_;
  std::mt19937 random_;
  int step_ = 0;
  platform::ShellRecorder shell_;
  TKRV_FRM* main_ = nullptr;
  QPointer<QWidget> window_;
};

}  // namespace korvane::test
