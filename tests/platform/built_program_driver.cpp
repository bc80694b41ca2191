// Loaded into the built program (LD_PRELOAD) by the memory test: once the
// program's event loop runs, it uses the windows as a user does — clicks,
// keys and wheel turns on controls found by name — prints what it saw, one
// "driver: " line each, and ends the program. Nothing of the program is
// linked: what it shows is read through Qt alone.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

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
  // Active for the toolkit too, so that a click gives the focus as a user's does.
  if (!QTest::qWaitForWindowActive(window) || !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
    fault(QStringLiteral("%1 is not active").arg(window->objectName()));
  }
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

// The main window's pages turn with the wheel, towards the user: forward,
// round to the first after the last.
void turnTo(QWidget* main, const char* button) {
  auto* wanted = child<QPushButton>(main, button);
  for (int turn = 0; turn < 10 && !wanted->isVisible(); ++turn) {
    const QPoint at = main->rect().center();
    QWheelEvent wheel(at, main->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(main, &wheel);
    QApplication::processEvents();
  }
}

// The rows of a sweep typed into the options grid: "from to step" each.
void typeSweep(QTableWidget* options, const QStringList& sweep) {
  for (int r = 0; r < sweep.size(); ++r) {
    const QStringList cells = sweep[r].split(QLatin1Char(' '));
    for (int c = 0; c < 3; ++c) typeCell(options, r, c + 1, cells[c]);
  }
}

QWidget* openSweepWindow() {
  QWidget* main = topLevel("TKRV_FRM");
  activate(main);
  turnTo(main, "bt_HY_JGJ94_94");
  click(main, "bt_HY_JGJ94_94");
  return topLevel("TKRV_FRM_GBZG94");
}

void drive() {
  auto* boxes = new BoxAnswerer;
  QWidget* w = openSweepWindow();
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
  typeSweep(options, kBigSweepRows);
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
    turnTo(main, "bt_DB_CQJB");
    click(main, "bt_DB_CQJB");
    for (int i = 0; i < boxes->texts.size(); ++i) say(QStringLiteral("box %1 buttons %2").arg(boxes->texts[i], boxes->buttons[i]));
  }
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// The text of a button on one line, as the program names the window it opens.
QString oneLine(const QString& text) {
  return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QString()).simplified();
}

// Where a window is opened from: a button of the main window, or of a
// selector window opened before.
struct Opening {
  const char* window;  // its class
  const char* from;    // the class of the window its button is on
  const char* button;
};

// The windows a user opens beside the sweep kept unsaved, in turn, each left
// open; the two formula windows through the selector that the main window opens.
const Opening kOpenings[] = {
    {"TKRV_FRM_GBJC1", "TKRV_FRM", "bt_HY_GBJC"},      {"TKRV_FRM_GBKC1", "TKRV_FRM", "bt_HY_GBKC"},
    {"TKRV_FRM_TQJC1", "TKRV_FRM", "bt_HY_TQJC"},      {"TKRV_FRM_GQJC1", "TKRV_FRM", "bt_HY_GQJC"},
    {"TKRV_FRM_CQZJ0", "TKRV_FRM", "bt_DB_CQZJ2014"},  {"TKRV_FRM_CQZJ1", "TKRV_FRM_CQZJ0", "cbt_Gongshi1"},
    {"TKRV_FRM_CQZJ2", "TKRV_FRM_CQZJ0", "cbt_Gongshi2"}, {"TKRV_FRM_GZJC1", "TKRV_FRM", "bt_DB_GZJC"},
    {"TKRV_FRM_GDJC1", "TKRV_FRM", "bt_DB_GDJC"},
};

QWidget* shownWindow(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits(className) && w->isVisible()) return w;
  }
  return nullptr;
}

// What the kept sweep shows: its row count, a few rows and the status line.
QString sweepShown(QWidget* w) {
  const QAbstractItemModel* m = child<QTableView>(w, "Grid2_Youhuajieguo")->model();
  QStringList seen{QString::number(m->rowCount())};
  for (int r : {0, m->rowCount() / 2, m->rowCount() - 1}) {
    for (int c = 0; c < m->columnCount() && r >= 0; ++c) seen << m->index(r, c).data().toString();
  }
  seen << child<QLabel>(w, "lb_YHxingxi")->text();
  return seen.join(QLatin1Char('|'));
}

// A window of `o` opened by a click on its button, given a click on 计算 and
// painted, or refused: a line each, with the boxes met.
void openAndCompute(const Opening& o, BoxAnswerer* boxes) {
  const QLatin1String name(o.window);
  QWidget* from = shownWindow(o.from);
  if (!from) {
    say(QStringLiteral("unreachable %1").arg(name));
    return;
  }
  activate(from);
  if (qstrcmp(o.from, "TKRV_FRM") == 0) {
    turnTo(from, o.button);
    // Passing its page opens the about window.
    for (const QString& t : boxes->texts) say(QStringLiteral("turn box ") + t);
    boxes->texts.clear();
    // The about window it passed took the activation, as a user's click takes it back.
    activate(from);
  }
  const QString opener = oneLine(child<QPushButton>(from, o.button)->text());
  click(from, o.button);
  QWidget* w = shownWindow(o.window);
  const QString met = boxes->texts.join(QLatin1String(" / "));
  boxes->texts.clear();
  if (!w) {
    say(QStringLiteral("not opened %1 %2 box %3").arg(name, opener, met));
    return;
  }
  say(QStringLiteral("opened %1 %2 box %3").arg(name, w->windowTitle(), met));
  activate(w);
  if (w->findChild<QPushButton*>(QStringLiteral("cbt_compute"))) {
    click(w, "cbt_compute");
    w->repaint();
    QApplication::processEvents();
    say(QStringLiteral("computed %1 box %2").arg(name, boxes->texts.join(QLatin1String(" / "))));
    boxes->texts.clear();
  }
}

// A sweep kept unsaved (the default one, then KORVANE_DRIVER_SWEEP: its rows,
// "from to step" each, separated by ";"), then every window of kOpenings opened by a click on its
// button, each given a click on 计算 and painted, or refused; at the end the
// sweep as it was. A line per window: "opened CLASS title" and "computed
// CLASS" with the boxes met, or "not opened CLASS button-text" with them.
void driveWindows() {
  auto* boxes = new BoxAnswerer;
  QWidget* sweep = openSweepWindow();
  activate(sweep);
  click(sweep, "cbt_YouHua");
  // The default sweep first: where the larger one is refused, its rows are kept.
  click(sweep, "cbt_YHcompute");
  typeSweep(child<QTableWidget>(sweep, "Grid1_Youhuaxuanxiang"),
            qEnvironmentVariable("KORVANE_DRIVER_SWEEP").split(QLatin1Char(';'), Qt::SkipEmptyParts));
  click(sweep, "cbt_YHcompute");
  for (const QString& t : boxes->texts) say(QStringLiteral("sweep box ") + t);
  boxes->texts.clear();
  const QString kept = sweepShown(sweep);
  say(QStringLiteral("sweep ") + kept);
  say(QStringLiteral("held %1 peak %2").arg(HeldAddressSpace()).arg(PeakAddressSpace()));

  for (const Opening& o : kOpenings) openAndCompute(o, boxes);
  // Painted again, the sweep's window with its rows.
  activate(sweep);
  sweep->repaint();
  QApplication::processEvents();
  say(QStringLiteral("kept %1").arg(sweepShown(sweep) == kept ? 1 : 0));
  say(QStringLiteral("peak %1").arg(PeakAddressSpace()));
  for (const QString& t : boxes->texts) say(QStringLiteral("later box ") + t);
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// Every other window the program has, each opened by a click on its button:
// on the main window or on a selector opened before it.
const Opening kEveryOther[] = {
    {"TKRV_FRM_GBZJ0", "TKRV_FRM", "bt_HY_GBZJ"},          {"TKRV_FRM_GBZJ1", "TKRV_FRM_GBZJ0", "cbt_Gongshi1"},
    {"TKRV_FRM_GBZJ1_1", "TKRV_FRM_GBZJ0", "cbt_Gongshi1_1"}, {"TKRV_FRM_GBZJ2", "TKRV_FRM_GBZJ0", "cbt_Gongshi2"},
    {"TKRV_FRM_GBZJ3", "TKRV_FRM_GBZJ0", "cbt_Gongshi3"},  {"TKRV_FRM_GBJC1", "TKRV_FRM", "bt_HY_GBJC"},
    {"TKRV_FRM_GQJC1", "TKRV_FRM", "bt_HY_GQJC"},          {"TKRV_FRM_TQJC1", "TKRV_FRM", "bt_HY_TQJC"},
    {"TKRV_FRM_GKZJ1", "TKRV_FRM", "bt_HY_GKZJ"},          {"TKRV_FRM_GZZJ0", "TKRV_FRM", "bt_DB_GZZJ"},
    {"TKRV_FRM_GZZJ1", "TKRV_FRM_GZZJ0", "cbt_Gongshi1"},  {"TKRV_FRM_GZZJ2", "TKRV_FRM_GZZJ0", "cbt_Gongshi2"},
    {"TKRV_FRM_GZZJ3", "TKRV_FRM_GZZJ0", "cbt_Gongshi3"},  {"TKRV_FRM_GZJC1", "TKRV_FRM", "bt_DB_GZJC"},
    {"TKRV_FRM_GDJC1", "TKRV_FRM", "bt_DB_GDJC"},          {"TKRV_FRM_GBZG94", "TKRV_FRM", "bt_HY_JGJ94_94"},
    {"TKRV_FRM_CQZJ0", "TKRV_FRM", "bt_DB_CQZJ2014"},      {"TKRV_FRM_CQZJ1", "TKRV_FRM_CQZJ0", "cbt_Gongshi1"},
    {"TKRV_FRM_CQZJ2", "TKRV_FRM_CQZJ0", "cbt_Gongshi2"},  {"TKRV_FRM_CQJC1", "TKRV_FRM", "bt_DB_CQJC2016"},
    {"TKRV_FRM_FMZL0", "TKRV_FRM", "bt_GJ_FMZL"},          {"TKRV_FRM_FMZL1", "TKRV_FRM_FMZL0", "cbt_Gongshi1_DZRG"},
    {"TKRV_FRM_FMZL2", "TKRV_FRM_FMZL0", "cbt_Gongshi2_DZZD"}, {"TKRV_FRM_FMZL3", "TKRV_FRM_FMZL0", "cbt_Gongshi3_QZGF"},
    {"TChaZhi_FRM", "TKRV_FRM", "bt_GJ_ZMZL"},
};

// What a save left: a line with the lines of the file written and the boxes
// met, then the file taken away so that the next save asks nothing.
void sayWhatWasSaved(const char* label, BoxAnswerer* boxes, const QString& path) {
  QFile file(path);
  qsizetype lines = -1;
  if (file.open(QIODevice::ReadOnly)) {
    lines = file.readAll().count("\r\n");
    file.close();
    file.remove();
  }
  say(QStringLiteral("%1 lines %2 box %3").arg(QLatin1String(label)).arg(lines).arg(boxes->texts.join(QLatin1String(" / "))));
  boxes->texts.clear();
}

// GBKC1's default sweep sorted by Ra and filtered between the bounds of
// KORVANE_DRIVER_FILTER ("low high"), every other window opened beside it and
// given 计算. Then, all memory but a megabyte taken, as at the edge (where
// KORVANE_DRIVER_HOLD is set), every other window closed (where
// KORVANE_DRIVER_CLOSE is set) and 存盘: a "save" line with the file's line
// count (-1: none written) and the boxes met.
void driveSave() {
  auto* boxes = new BoxAnswerer;
  QWidget* main = topLevel("TKRV_FRM");
  activate(main);
  turnTo(main, "bt_HY_GBKC");
  click(main, "bt_HY_GBKC");
  QWidget* w = topLevel("TKRV_FRM_GBKC1");
  activate(w);
  click(w, "cbt_YouHua");
  click(w, "cbt_YHcompute");
  auto* results = child<QTableView>(w, "Grid2_Youhuajieguo");
  ClickHeader(results, 4);
  const QStringList bounds = qEnvironmentVariable("KORVANE_DRIVER_FILTER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  auto* options = child<QTableWidget>(w, "Grid1_Youhuaxuanxiang");
  for (int i = 0; i < bounds.size() && i < 2; ++i) typeCell(options, 9, i + 1, bounds[i]);
  click(w, "cbt_YHsaixuan");
  auto* filtered = child<QTableView>(w, "Grid3_Youhuasaixuan");
  say(QStringLiteral("rows %1 filtered %2 box %3")
          .arg(results->model()->rowCount())
          .arg(filtered->model()->rowCount())
          .arg(boxes->texts.join(QLatin1String(" / "))));
  boxes->texts.clear();
  say(QStringLiteral("held %1 peak %2").arg(HeldAddressSpace()).arg(PeakAddressSpace()));
  say(QStringLiteral("resident before %1").arg(ResidentMemory()));

  for (const Opening& o : kEveryOther) openAndCompute(o, boxes);
  say(QStringLiteral("resident beside %1").arg(ResidentMemory()));
  say(QStringLiteral("peak %1").arg(PeakAddressSpace()));
  const QString path = QDir::homePath() + QStringLiteral("/Documents/嵌岩桩优化计算筛选结果(依据JGJT72-2017)_表格.txt");
  activate(w);
  // Only under a limit, which bounds what is taken.
  const bool edge = qEnvironmentVariableIsSet("KORVANE_DRIVER_HOLD");
  bool taken = !edge;
  unsigned long long resident = 0;
  {
    std::optional<MemoryHold> hold;
    if (edge) taken = hold.emplace(std::size_t(1) << 20).taken();
    if (qEnvironmentVariableIsSet("KORVANE_DRIVER_CLOSE")) {
      // Closed as a user closes them, the selectors after their formula windows.
      for (int pass = 0; pass < 2; ++pass) {
        for (QWidget* other : QApplication::topLevelWidgets()) {
          if (other != w && other != main && other->isVisible()) other->close();
        }
        QApplication::processEvents();
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
      activate(w);
      resident = ResidentMemory();
    }
    click(w, "cbt_YHsave");
  }
  if (!taken) fault(QStringLiteral("memory could not be taken"));
  if (resident) say(QStringLiteral("resident closed %1").arg(resident));
  sayWhatWasSaved("save", boxes, path);
  for (const QString& t : boxes->texts) say(QStringLiteral("later box ") + t);
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// Under a file-size limit: whether the program ignores SIGXFSZ, then a
// write of twice the limit, which the kernel cuts at the limit and answers
// with that signal.
void driveFileSize() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  unsigned long long ignored = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) == 0) ignored = std::stoull(line.substr(7), nullptr, 16);
  }
  say(QStringLiteral("ignored %1").arg(ignored & (1ULL << (SIGXFSZ - 1))));
  const QByteArray path = QFile::encodeName(QDir::homePath() + QStringLiteral("/past-the-limit"));
  const std::string bytes(std::size_t(2 * limit.rlim_cur), 'x');
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fault(QStringLiteral("cannot open %1").arg(QString::fromLocal8Bit(path)));
  std::size_t wrote = 0;
  for (ssize_t n; wrote < bytes.size() && (n = ::write(fd, bytes.data() + wrote, bytes.size() - wrote)) > 0;) wrote += n;
  ::close(fd);
  say(QStringLiteral("wrote %1 of %2").arg(wrote).arg(bytes.size()));
  say(QStringLiteral("end"));
  QCoreApplication::exit(0);
}

// Once the program's event loop runs: the program may process events before.
void start() {
  if (QThread::currentThread()->loopLevel() == 0) {
    QTimer::singleShot(10, start);
    return;
  }
  const QString task = qEnvironmentVariable("KORVANE_DRIVER_TASK");
  if (task == QLatin1String("start")) driveStart();
  else if (task == QLatin1String("windows")) driveWindows();
  else if (task == QLatin1String("filesize")) driveFileSize();
  else if (task == QLatin1String("save")) driveSave();
  else drive();
}

void startLater() { QTimer::singleShot(0, start); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startLater)
