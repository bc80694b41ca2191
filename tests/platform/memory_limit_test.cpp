// Sweeps and saves under an address-space limit a little above what the
// program holds, as `prlimit --as` sets it on a shared or a small machine.
// Each test runs in a copy of this binary of its own, so that the limit
// meets a fresh process and nothing else. A sweep the memory cannot hold is
// refused in the program's words and leaves the earlier rows, their order,
// filter and buttons as they were; a save that runs out of memory says so as
// every failed save does and keeps the earlier file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "calc/building/jgj94_94_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/common/sweep_memory.h"
#include "calc/window_test.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "platform/memory_edge.h"
#include "platform/test_child.h"
#include "platform/text_files.h"
#include "painted_colour.h"

using namespace korvane;
using namespace memory_edge;

namespace {

// While one exists, the process has about `left` bytes to allocate and no
// more: its address space is limited a little above what it holds, and the
// rest is held.
class MemoryLeft {
 public:
  explicit MemoryLeft(std::size_t left) : limit_(rlim_t(64) << 20) {
    if (limit_.set()) hold_ = std::make_unique<MemoryHold>(left);
  }
  bool set() const { return hold_ && hold_->taken(); }

 private:
  AddressSpaceLimit limit_;
  std::unique_ptr<MemoryHold> hold_;
};

// Room for a refusal and its dialog, far from the rows of a million
// combinations (tens of megabytes).
constexpr rlim_t kSweepRoom = rlim_t(16) << 20;
// Memory for the overwrite question, not for the writer's pieces (tens of
// kilobytes, found even in a megabyte's room).
constexpr std::size_t kSaveRoom = std::size_t(64) << 10;

// A copy that sweeps and saves a million rows takes about 12 s of processor
// time.
constexpr Patience kMillionRowsPatience{.processorTime = std::chrono::seconds(40)};

// The test body runs in a copy of its own; here only its outcome is checked.
#define RUN_IN_OWN_PROCESS()                                                                 \
  if (!InTestChild()) {                                                                      \
    ExpectChildPassed(RunCurrentTestInChild([] { return true; }, {}, kMillionRowsPatience)); \
    return;                                                                                  \
  }

std::vector<std::string> texts(const platform::ScriptedDialogs& d) {
  std::vector<std::string> out;
  for (const QString& t : d.texts()) out.push_back(t.toStdString());
  return out;
}

}  // namespace

// d 1000–2000 step 1, hr 1.0d–10.9d step 0.1d, frc 10–100 step 10.
const QStringList kMillionRows = {"1000 2000 1", "1.0d 10.9d 0.1d", "10 100 10"};
constexpr qint64 kMillion = 1001 * 100 * 10;

class MemoryLimit : public WindowTest<TKRV_FRM_GBZG94> {
 protected:
  // The million rows swept; the path their result file is saved to.
  QString sweepAMillion() {
    click("cbt_YouHua");
    setOptions(kMillionRows);
    click("cbt_YHcompute");
    return platform::DocumentsPath(QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt"));
  }
  // The sweep button under the limit: the one dialog is the refusal.
  void refusedSweep(qint64 combinations) {
    dialogs.clear();
    {
      AddressSpaceLimit limit(kSweepRoom);
      ASSERT_TRUE(limit.set());
      click("cbt_YHcompute");
    }
    EXPECT_EQ(texts(dialogs), std::vector{Refusal(combinations)});
  }
};

TEST_F(MemoryLimit, SweepTheMemoryCannotHoldKeepsTheEarlierRows) {
  RUN_IN_OWN_PROCESS();
  using S = SweepScreen;
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 27);
  clickHeader("Grid2_Youhuajieguo", 2);
  ASSERT_EQ(status(), QStringLiteral("R升序排列完成"));
  const S sorted = S::of(*w);
  ASSERT_TRUE(sorted.filter && sorted.save);

  setOptions(kMillionRows);
  refusedSweep(kMillion);
  EXPECT_TRUE(S::of(*w) == sorted);

  // Filtered between the 10th and 20th smallest R: the filtered grid shown,
  // 筛选 spent, 存盘 open.
  setOption(4, 1, w->resultModel()->cellText(9, 2));
  setOption(4, 2, w->resultModel()->cellText(19, 2));
  click("cbt_YHsaixuan");
  const S filtered = S::of(*w);
  ASSERT_TRUE(filtered.shown[1] && !filtered.shown[0] && !filtered.filter && filtered.save);
  ASSERT_GT(filtered.cells[1].size(), 0u);
  ASSERT_LT(filtered.cells[1].size(), 27u);
  refusedSweep(kMillion);
  EXPECT_TRUE(S::of(*w) == filtered);

  // The rows kept are the sweep's own: saved, they are the filtered rows.
  click("cbt_YHsave");
  const QStringList lines = QString::fromUtf8(read(platform::DocumentsPath(
                                                  QStringLiteral("嵌岩桩优化计算筛选结果(依据JGJ94-94)_表格.txt"))))
                                .split(QStringLiteral("\r\n"));
  const QStringList piles = lines.filter(QStringLiteral("ZH-"));
  ASSERT_EQ(piles.size(), qsizetype(filtered.cells[1].size()));
  for (qsizetype i = 0; i < piles.size(); ++i) {
    const QStringList cells = piles[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(cells[3], filtered.cells[1][std::size_t(i)][1]) << i;  // d
    EXPECT_EQ(cells.last(), filtered.cells[1][std::size_t(i)][2]) << i;  // R
  }
}

TEST_F(MemoryLimit, SaveOfAMillionRowsWithoutMemoryKeepsTheEarlierFile) {
  RUN_IN_OWN_PROCESS();
  const QString path = sweepAMillion();
  ASSERT_EQ(w->resultModel()->rowCount(), kMillion);
  const QByteArray earlier = QByteArray("earlier copy\r\n").repeated(20);
  platform::WriteBytesFile(path, earlier);
  dialogs.clear();
  dialogs.queueAnswer(platform::Answer::Yes);
  {
    MemoryLeft left(kSaveRoom);
    ASSERT_TRUE(left.set());
    click("cbt_YHsave");
  }
  EXPECT_EQ(texts(dialogs),
            (std::vector<std::string>{QStringLiteral("文件已存在，是否覆盖?").toStdString(),
                                      QStringLiteral("无法写入文件“%1”：内存不足")
                                          .arg(QDir::toNativeSeparators(path))
                                          .toStdString()}));
  EXPECT_EQ(read(path), earlier);
  EXPECT_EQ(QDir(docs()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(path).fileName()});
  EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
  EXPECT_EQ(w->resultModel()->rowCount(), kMillion);
}

// The same million rows saved with a megabyte left, as at the edge of memory
// with every other window open: the file is written whole, in small pieces.
TEST_F(MemoryLimit, SaveOfAMillionRowsNeedsLittleMemoryOfItsOwn) {
  RUN_IN_OWN_PROCESS();
  const QString path = sweepAMillion();
  ASSERT_EQ(w->resultModel()->rowCount(), kMillion);
  dialogs.clear();
  {
    MemoryLeft left(std::size_t(1) << 20);
    ASSERT_TRUE(left.set());
    click("cbt_YHsave");
  }
  EXPECT_EQ(texts(dialogs), std::vector<std::string>{});
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
  // A line per pile, in the grid's order.
  const QStringList piles = QString::fromUtf8(read(path)).split(QStringLiteral("\r\n")).filter(QStringLiteral("ZH-"));
  ASSERT_EQ(piles.size(), kMillion);
  for (const qsizetype i : {qsizetype(0), kMillion / 2, kMillion - 1}) {
    const QStringList cells = piles[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(cells[3], w->resultModel()->cellText(int(i), 1)) << i;     // d
    EXPECT_EQ(cells.last(), w->resultModel()->cellText(int(i), 2)) << i;  // R
  }
}

// A table handed to the writer in one piece of tens of megabytes, with half
// a megabyte left: written in pieces, every character encoded as on its own,
// a pair of surrogates cut by no boundary of a piece.
TEST(TableFileWriterMemory, ABigTableIsWrittenInSmallPieces) {
  RUN_IN_OWN_PROCESS();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("表.txt"));
  // U+1D465 (two UTF-16 units) starts at every 1024th unit less one: it
  // straddles every multiple of 1024 units.
  QString text(1023, QLatin1Char('a'));
  QByteArray expected(1023, 'a');
  const QString unit = QString::fromUcs4(U"\U0001D465桩") + QString(1019, QLatin1Char('a')) + QStringLiteral("\r\n");
  const QByteArray unitBytes = QByteArray("\xF0\x9D\x91\xA5\xE6\xA1\xA9") + QByteArray(1019, 'a') + "\r\n";
  ASSERT_EQ(unit.size(), 1024);
  for (int i = 0; i < 32768; ++i) {
    text += unit;
    expected += unitBytes;
  }
  {
    MemoryLeft left(std::size_t(1) << 19);
    ASSERT_TRUE(left.set());
    platform::WritingFile(path, [&] {
      platform::TableFileWriter out(path);
      out.line(QStringLiteral("首行"));
      out.text(text);
      out.commit();
    });
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll() == QByteArray("\xE9\xA6\x96\xE8\xA1\x8C\r\n") + expected);
}

// The friction windows sweep through the same machinery, with numbers of
// their own kept per pile size or block.
template <class W>
class FrictionMemoryLimit : public WindowTest<W> {};
using FrictionWindows = ::testing::Types<TKRV_FRM_FMZL1, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(FrictionMemoryLimit, FrictionWindows);

TYPED_TEST(FrictionMemoryLimit, SweepTheMemoryCannotHoldKeepsTheEarlierRows) {
  RUN_IN_OWN_PROCESS();
  using S = SweepScreen;
  this->sweep();
  const S before = S::of(*this->w);
  ASSERT_GT(before.cells[0].size(), 0u);
  ASSERT_TRUE(before.filter && before.save);
  // One section or category, d 1000–2000 step 1, loads 0–999 step 1, the
  // other rows at one value each: 1001 × 1000 combinations.
  const bool group = std::is_same_v<TypeParam, TKRV_FRM_FMZL3>;
  if (group) {
    this->setOptions({"1  ", "1000 2000 1", "2.0d 2.0d 0d", "2.0d 2.0d 0d", "0 999 1", "-15.000 -15.000 0",
                      "-2.000 -2.000 0"});
  } else {
    this->setOptions({"1 1 1", "1000 2000 1", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "0 999 1",
                      "-15.000 -15.000 0", "-2.000 -2.000 0"});
  }
  this->dialogs.clear();
  {
    AddressSpaceLimit limit(kSweepRoom);
    ASSERT_TRUE(limit.set());
    this->click("cbt_YHcompute");
  }
  EXPECT_EQ(texts(this->dialogs), std::vector{Refusal(1001 * 1000)});
  EXPECT_TRUE(S::of(*this->w) == before);
}

// The edge of memory, limit by limit: a copy of this binary per limit sets
// its address space at its size before the sweep plus a room, sweeps about a
// million rows with the program's own message boxes, repaints and opens the
// book. Every copy must end by itself with the sweep done or refused, the
// earlier rows kept and the status saying which; the rooms run from well
// below what the rows need to well above what showing them needs, measured
// in a copy without a limit.
namespace {

constexpr const char* kRoomVariable = "KORVANE_MEMORY_ROOM";
// A copy takes about two seconds of processor time.
constexpr Patience kBandPatience{.processorTime = std::chrono::seconds(20)};

// A cell of the options grid given its text, as the other sweep tests give
// it: what is under test here is memory, not typing.
void typeCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->item(row, column)->setText(text);
  ASSERT_EQ(grid->item(row, column)->text(), text);
}

// The size of the sweep and its rows for each window.
template <class W>
struct BigSweep;
template <>
struct BigSweep<TKRV_FRM_GBZG94> {
  static QStringList rows() { return kMillionRows; }
  static constexpr qint64 count = kMillion;
  static constexpr int sortColumn = 2, filterRow = 4, filterColumn = 2;  // R
};
template <>
struct BigSweep<TKRV_FRM_CQZJ1> {
  // Round piles only: d 1000–2000 step 1, hr 1.0d–10.9d step 0.1d, frk
  // 10–100 step 10, one grade and one method.
  static QStringList rows() {
    return {"1 1 1", "1000 2000 1", "1000 1000 0", "2000 2000 0", "1500 1500 0", "1000 1000 0", "1.0d 10.9d 0.1d",
            "1 1 1", "10 100 10", "35 35 0", "C25 C25 5", "1 1 1"};
  }
  static constexpr qint64 count = kMillion;
  static constexpr int sortColumn = 2, filterRow = 13, filterColumn = 4;  // d, Ra
};
template <>
struct BigSweep<TKRV_FRM_FMZL1> {
  static QStringList rows() {
    return {"1 1 1", "1000 2000 1", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "0 999 1",
            "-15.000 -15.000 0", "-2.000 -2.000 0"};
  }
  static constexpr qint64 count = 1001 * 1000;
  static constexpr int sortColumn = 4, filterRow = 11, filterColumn = 4;  // Qgn
};
template <>
struct BigSweep<TKRV_FRM_FMZL3> {
  static QStringList rows() {
    return {"1  ", "1000 2000 1", "2.0d 2.0d 0d", "2.0d 2.0d 0d", "0 999 1", "-15.000 -15.000 0", "-2.000 -2.000 0"};
  }
  static constexpr qint64 count = 1001 * 1000;
  static constexpr int sortColumn = 4, filterRow = 9, filterColumn = 4;  // Qgn
};

// The address space a copy grew by over the sweep without a limit, or 0.
constexpr const char* kGrowthMark = "sweep grew by ";

template <class W>
class MemoryBand : public ::testing::Test {
 protected:
  // In the copy: the earlier rows (a default sweep, sorted, and filtered
  // to its middle rows), then the big sweep under the limit, a repaint, a
  // sort and the book.
  void runOnce(const char* room) {
    using S = SweepScreen;
    BoxAnswerer boxes;
    W w;
    w.show();
    w.activateWindow();
    auto button = [&w](const char* name) { return w.template findChild<QPushButton*>(QLatin1String(name)); };
    auto* grid = w.template findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    auto* status = w.template findChild<QLabel*>(QStringLiteral("lb_YHxingxi"));
    auto* results = w.template findChild<QTableView*>(QStringLiteral("Grid2_Youhuajieguo"));
    QTest::mouseClick(button("cbt_YouHua"), Qt::LeftButton);
    QTest::mouseClick(button("cbt_YHcompute"), Qt::LeftButton);
    ASSERT_GT(w.resultModel()->rowCount(), 1);
    ClickHeader(results, BigSweep<W>::sortColumn);
    ASSERT_TRUE(status->text().endsWith(QStringLiteral("排列完成"))) << status->text().toStdString();
    // Filtered between the values a quarter from either end of the grid.
    const int n = w.resultModel()->rowCount();
    QString bounds[] = {w.resultModel()->cellText(n / 4, BigSweep<W>::filterColumn),
                        w.resultModel()->cellText(n - 1 - n / 4, BigSweep<W>::filterColumn)};
    if (bounds[0].toDouble() > bounds[1].toDouble()) std::swap(bounds[0], bounds[1]);
    for (int c = 1; c <= 2; ++c) typeCell(grid, BigSweep<W>::filterRow, c, bounds[c - 1]);
    QTest::mouseClick(button("cbt_YHsaixuan"), Qt::LeftButton);
    auto* filtered = w.template findChild<QTableView*>(QStringLiteral("Grid3_Youhuasaixuan"));
    ASSERT_TRUE(filtered->isVisible()) << status->text().toStdString();
    ASSERT_GT(filtered->model()->rowCount(), 0);
    const QStringList rows = BigSweep<W>::rows();
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(QLatin1Char(' '));
      for (int c = 0; c < 3; ++c) {
        if (grid->item(r, c + 1)->text() != cells[c]) typeCell(grid, r, c + 1, cells[c]);
      }
    }
    const S before = S::of(w);
    ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    const rlim_t held = HeldAddressSpace();
    {
      const std::unique_ptr<AddressSpaceLimit> limit =
          room ? std::make_unique<AddressSpaceLimit>(rlim_t(std::stoull(room))) : nullptr;
      ASSERT_TRUE(!limit || limit->set());
      QTest::mouseClick(button("cbt_YHcompute"), Qt::LeftButton);
      const bool done = w.resultModel()->rowCount() == BigSweep<W>::count;
      if (done) {
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(status->text(), QStringLiteral("计算完成，桩数：%1 根").arg(BigSweep<W>::count));
      } else {
        EXPECT_EQ(texts(boxes.texts), std::vector{Refusal(BigSweep<W>::count)});
        EXPECT_EQ(status->text().toStdString(), Refusal(BigSweep<W>::count));
        EXPECT_TRUE(S::of(w) == before);
      }
      std::printf("%s\n", done ? "sweep done" : "sweep refused");
      if (!room) std::printf("%s%llu\n", kGrowthMark, (unsigned long long)(HeldAddressSpace() - held));
      // Shown, sorted and the book opened: each done or refused for memory.
      QTableView* shown = results->isVisible() ? results : filtered;
      shown->viewport()->repaint();
      (void)w.grab();
      ClickHeader(shown, BigSweep<W>::sortColumn);
      (void)w.grab();
      if (QPushButton* back = button("cbt_YHfanhui"); back && back->isVisible()) QTest::mouseClick(back, Qt::LeftButton);
      if (QPushButton* view = button("cbt_View"); view && view->isVisible() && view->isEnabled()) {
        QTest::mouseClick(view, Qt::LeftButton);
        (void)w.grab();
      }
      for (const QString& t : boxes.texts.mid(done ? 0 : 1)) {
        EXPECT_TRUE(t.contains(QStringLiteral("内存不足"))) << t.toStdString();
      }
    }
  }

  static std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& t : list) out.push_back(t.toStdString());
    return out;
  }

  // In the test: one copy without a limit, then one per room of every
  // kScanParts-th room from the `part`-th, so that the parts of a scan, each a
  // test of its own, share the band between them and each reaches across it.
  static constexpr int kScanParts = 3;
  void scan(int part) {
    const ChildOutcome free = RunCurrentTestInChild([] { return true; }, {}, kBandPatience);
    ExpectChildPassed(free);
    const std::size_t at = free.output.find(kGrowthMark);
    ASSERT_NE(at, std::string::npos) << free.output;
    const rlim_t growth = std::stoull(free.output.substr(at + std::strlen(kGrowthMark)));
    // From half of what the sweep took to that plus what showing it needs
    // and as much again, a limit every few megabytes.
    const rlim_t step = rlim_t(3) << 20;
    const rlim_t top = growth + 2 * ShownRowsCost(BigSweep<W>::count);
    int done = 0, refused = 0;
    for (rlim_t room = growth / 2 + part * step; room <= top; room += kScanParts * step) {
      const ChildOutcome child = RunCurrentTestInChild(
          [] { return true; }, {std::string(kRoomVariable) + "=" + std::to_string(room)}, kBandPatience);
      SCOPED_TRACE("room " + std::to_string(room >> 20) + " MB of " + std::to_string(growth >> 20) + " MB");
      ExpectChildPassed(child);
      done += child.output.find("sweep done") != std::string::npos;
      refused += child.output.find("sweep refused") != std::string::npos;
    }
    // The scan reached both sides of the band.
    EXPECT_GT(done, 0);
    EXPECT_GT(refused, 0);
  }

  void runOrScan(int part) {
    if (InTestChild()) {
      runOnce(std::getenv(kRoomVariable));
    } else {
      scan(part);
    }
  }
};

using BandWindows = ::testing::Types<TKRV_FRM_GBZG94, TKRV_FRM_CQZJ1, TKRV_FRM_FMZL1, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(MemoryBand, BandWindows);

TYPED_TEST(MemoryBand, EveryLimitOfTheFirstThirdEndsWithTheSweepDoneOrRefused) { this->runOrScan(0); }
TYPED_TEST(MemoryBand, EveryLimitOfTheSecondThirdEndsWithTheSweepDoneOrRefused) { this->runOrScan(1); }
TYPED_TEST(MemoryBand, EveryLimitOfTheLastThirdEndsWithTheSweepDoneOrRefused) { this->runOrScan(2); }

}  // namespace

// Refused while its rows are still being read, a sweep names its size all the
// same, on its status line in red as every other refusal, and in its box.
class RowsBeyondMemory : public WindowTest<TKRV_FRM_FMZL1> {};

TEST_F(RowsBeyondMemory, AreRefusedWithTheirCountOnTheStatusLine) {
  RUN_IN_OWN_PROCESS();
  using S = SweepScreen;
  sweep();
  const S before = S::of(*w);
  ASSERT_GT(before.cells[0].size(), 0u);
  // Four sections of one size each, loads 0–1000001 step 1: 4 × 1000002.
  const QStringList rows = {"1 4 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
                            "0 1000001 1", "-15.000 -15.000 0", "-2.000 -2.000 0"};
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split(QLatin1Char(' '));
    for (int c = 0; c < 3; ++c) {
      if (option(r, c + 1) != cells[c]) typeCell(options(), r, c + 1, cells[c]);
    }
  }
  dialogs.clear();
  {
    AddressSpaceLimit limit(kSweepRoom);
    ASSERT_TRUE(limit.set());
    click("cbt_YHcompute");
  }
  EXPECT_EQ(texts(dialogs), std::vector{Refusal(4 * 1000002)});
  EXPECT_EQ(status().toStdString(), Refusal(4 * 1000002));
  EXPECT_EQ(PaintedTextColour(find<QLabel>("lb_YHxingxi")), QColor(Qt::red));
  EXPECT_TRUE(S::of(*w) == before);
}

// A row typed with more digits than its doubles keep costs the sweep no more
// than a short row: its values are kept as its cells and each text and
// decimal is written when asked for. Under one limit, room for a million
// piles of a short d row and little more, the same row typed with 17 digits
// (1100.0010000000001 reads as the double whose shortest text is …02) sweeps
// its million piles too, each computed and listed with its decimal.
class TypedRowMemory : public WindowTest<TKRV_FRM_FMZL3> {
 protected:
  // d from `start` to 2100 step 0.001 (10^6 piles), one value of each other row.
  void sweepUnder(const QString& start, rlim_t room) {
    setOptions({"1  ", start + QStringLiteral(" 2100 0.001"), "2200 2200 0", "2200 2200 0", "10.00 10.00 0",
                "-15.000 -15.000 0", "-2.000 -2.000 0"});
    setOption(7, 1, QStringLiteral("0"));
    dialogs.clear();
    AddressSpaceLimit limit(room);
    ASSERT_TRUE(limit.set());
    click("cbt_YHcompute");
  }
};

TEST_F(TypedRowMemory, ARowTypedWithSeventeenDigitsNeedsTheRoomOfAShortOne) {
  RUN_IN_OWN_PROCESS();
  click("cbt_YouHua");
  constexpr rlim_t kRoom = rlim_t(200) << 20;
  ASSERT_NO_FATAL_FAILURE(sweepUnder(QStringLiteral("1100.001"), kRoom));
  ASSERT_EQ(w->resultModel()->rowCount(), 1'000'000) << status().toStdString();
  ASSERT_NO_FATAL_FAILURE(sweepUnder(QStringLiteral("1100.0010000000001"), kRoom));
  EXPECT_TRUE(dialogs.texts().isEmpty()) << texts(dialogs).front();
  ASSERT_EQ(w->resultModel()->rowCount(), 1'000'000) << status().toStdString();
  // The first piles, d as typed (1100.0010000000001 + k·0.001), and the last, cut at 2100.
  EXPECT_EQ(w->resultModel()->cellText(0, 2).trimmed(), "1100.0010000000001");
  EXPECT_EQ(w->resultModel()->cellText(1, 2).trimmed(), "1100.0020000000001");
  EXPECT_EQ(w->resultModel()->cellText(999'999, 2).trimmed(), "2100");
}
