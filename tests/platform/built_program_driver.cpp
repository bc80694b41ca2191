// Loaded into the built program (LD_PRELOAD) by the memory test: once the
// program's event loop runs, it uses the windows as a user does — clicks,
// keys and wheel turns on controls found by name — prints what it saw, one
// "driver: " line each, and ends the program. Nothing of the program is
// linked: what it shows is read through Qt alone.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>

#include "platform/memory_edge.h"

using namespace memory_edge;

namespace {

void say(const QString& line) {
  QString flat = line;
  flat.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  std::printf("driver: %s\n", flat.toUtf8().constData());
  std::fflush(stdout);
}

// What the driver could not do as a user would: the run proves nothing.
[[noreturn]] void fault(const QString& what) {
  say(QStringLiteral("fault ") + what);
  std::fflush(nullptr);
  std::_Exit(3);
}

QWidget* topLevel(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits(className) && w->isVisible()) return w;
  }
  fault(QStringLiteral("no window %1").arg(QLatin1String(className)));
}

template <class T>
T* child(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QLatin1String(name));
  if (!found) fault(QStringLiteral("no control %1").arg(QLatin1String(name)));
  return found;
}

void click(QWidget* window, const char* name) {
  auto* button = child<QPushButton>(window, name);
  if (!button->isVisible() || !button->isEnabled()) fault(QStringLiteral("%1 cannot be clicked").arg(QLatin1String(name)));
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

void activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) fault(QStringLiteral("%1 is not active").arg(window->objectName()));
}

// A cell of the options grid typed in: clicked, F2, all selected, the text,
// Return.
void typeCell(QTableWidget* grid, int row, int column, const QString& text) {
  const QRect cell = grid->visualRect(grid->model()->index(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor) fault(QStringLiteral("no editor in option cell %1,%2").arg(row).arg(column));
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  if (grid->item(row, column)->text() != text) {
    fault(QStringLiteral("option cell %1,%2 holds \"%3\", not \"%4\"")
              .arg(row)
              .arg(column)
              .arg(grid->item(row, column)->text(), text));
  }
}

QTableView* shownGrid(QWidget* window) {
  auto* results = child<QTableView>(window, "Grid2_Youhuajieguo");
  return results->isVisible() ? results : child<QTableView>(window, "Grid3_Youhuasaixuan");
}

void drive() {
  auto* boxes = new BoxAnswerer;
  QWidget* main = topLevel("TKRV_FRM");
  activate(main);
  // The pages turn with the wheel, towards the user: forward.
  auto* open = child<QPushButton>(main, "bt_HY_JGJ94_94");
  for (int turn = 0; turn < 7 && !open->isVisible(); ++turn) {
    const QPoint at = main->rect().center();
    QWheelEvent wheel(at, main->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(main, &wheel);
    QApplication::processEvents();
  }
  click(main, "bt_HY_JGJ94_94");
  QWidget* w = topLevel("TKRV_FRM_GBZG94");
  activate(w);
  auto* options = child<QTableWidget>(w, "Grid1_Youhuaxuanxiang");
  auto* status = child<QLabel>(w, "lb_YHxingxi");
  auto* results = child<QTableView>(w, "Grid2_Youhuajieguo");

  // The earlier rows: the default sweep, sorted by R, filtered between its
  // 10th and 20th smallest R.
  click(w, "cbt_YouHua");
  click(w, "cbt_YHcompute");
  if (results->model()->rowCount() < 20) fault(QStringLiteral("the default sweep gave %1 rows").arg(results->model()->rowCount()));
  ClickHeader(results, 2);
  typeCell(options, 4, 1, results->model()->index(9, 2).data().toString());
  typeCell(options, 4, 2, results->model()->index(19, 2).data().toString());
  click(w, "cbt_YHsaixuan");
  for (int r = 0; r < kBigSweepRows.size(); ++r) {
    const QStringList cells = kBigSweepRows[r].split(QLatin1Char(' '));
    for (int c = 0; c < 3; ++c) typeCell(options, r, c + 1, cells[c]);
  }
  const SweepScreen before = SweepScreen::of(*w);
  say(QStringLiteral("earlier rows %1").arg(before.cells[1].size()));
  for (const QString& t : boxes->texts) say(QStringLiteral("earlier box ") + t);
  boxes->texts.clear();

  const unsigned long long held = HeldAddressSpace();
  say(QStringLiteral("held %1").arg(held));
  click(w, "cbt_YHcompute");
  const int rows = results->model()->rowCount();
  say(QStringLiteral("rows %1").arg(rows));
  say(QStringLiteral("status ") + status->text());
  say(QStringLiteral("grew %1").arg(HeldAddressSpace() - held));
  if (rows != kBigSweepCount) say(QStringLiteral("earlier rows kept %1").arg(SweepScreen::of(*w) == before ? 1 : 0));
  for (const QString& t : boxes->texts) say(QStringLiteral("sweep box ") + t);
  boxes->texts.clear();

  // Shown, sorted and the book opened: each done or refused for memory.
  shownGrid(w)->viewport()->repaint();
  (void)w->grab();
  ClickHeader(shownGrid(w), 2);
  (void)w->grab();
  click(w, "cbt_YHfanhui");
  if (auto* view = child<QPushButton>(w, "cbt_View"); view->isVisible() && view->isEnabled()) {
    click(w, "cbt_View");
    (void)w->grab();
  }
  for (const QString& t : boxes->texts) say(QStringLiteral("later box ") + t);
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// The start alone: the main window shown and painted, with the address
// space the program holds then; in a run given KORVANE_DRIVER_BOX, a box of
// the program opened from it, its text and its buttons as shown.
void driveStart() {
  QWidget* main = topLevel("TKRV_FRM");
  (void)main->grab();
  say(QStringLiteral("shown %1").arg(HeldAddressSpace()));
  if (qEnvironmentVariableIsSet("KORVANE_DRIVER_BOX")) {
    auto* boxes = new BoxAnswerer;
    activate(main);
    auto* opener = child<QPushButton>(main, "bt_DB_CQJB");
    for (int turn = 0; turn < 7 && !opener->isVisible(); ++turn) {
      const QPoint at = main->rect().center();
      QWheelEvent wheel(at, main->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(main, &wheel);
      QApplication::processEvents();
    }
    click(main, "bt_DB_CQJB");
    for (int i = 0; i < boxes->texts.size(); ++i) say(QStringLiteral("box %1 buttons %2").arg(boxes->texts[i], boxes->buttons[i]));
  }
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// Once the program's event loop runs: the program may process events before.
void start() {
  if (QThread::currentThread()->loopLevel() == 0) {
    QTimer::singleShot(10, start);
    return;
  }
  (qEnvironmentVariable("KORVANE_DRIVER_TASK") == QLatin1String("start") ? driveStart : drive)();
}

void startLater() { QTimer::singleShot(0, start); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startLater)
