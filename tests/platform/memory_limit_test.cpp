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

#include <QDir>
#include <QFile>
#include <QTableView>
#include <fstream>
#include <type_traits>
#include <string>
#include <vector>

#include "calc/building/jgj94_94_window.h"
#include "calc/window_test.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "platform/test_child.h"
#include "platform/text_files.h"

using namespace korvane;

namespace {

// The address space this process holds now (VmSize).
rlim_t heldAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// While one exists, the process may map at most `room` bytes beyond what it
// holds at its making.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t room) {
    getrlimit(RLIMIT_AS, &was_);
    rlimit now = was_;
    now.rlim_cur = heldAddressSpace() + room;
    set_ = setrlimit(RLIMIT_AS, &now) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &was_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  bool set() const { return set_; }

 private:
  rlimit was_{};
  bool set_ = false;
};

// Room for a refusal and its dialog, far from the rows of a million
// combinations (tens of megabytes).
constexpr rlim_t kSweepRoom = rlim_t(16) << 20;
// Room for the overwrite question, not for the writer's blocks (megabytes).
constexpr rlim_t kSaveRoom = rlim_t(1) << 20;

// The test body runs in a copy of its own; here only its outcome is checked.
#define RUN_IN_OWN_PROCESS()                                       \
  if (!InTestChild()) {                                            \
    ExpectChildPassed(RunCurrentTestInChild([] { return true; })); \
    return;                                                        \
  }

std::vector<std::string> texts(const platform::ScriptedDialogs& d) {
  std::vector<std::string> out;
  for (const QString& t : d.texts()) out.push_back(t.toStdString());
  return out;
}

std::string refusal(qint64 combinations) {
  return QStringLiteral("内存不足，无法容纳 %1 组优化结果，请缩小范围或加大步进值").arg(combinations).toStdString();
}

// What the optimisation screen shows of a sweep: both grids' cells and
// headers, which grid is shown, and the filter and save buttons.
template <class W>
struct Screen {
  std::vector<QStringList> cells[2];
  QStringList headers[2];
  bool shown[2] = {};
  bool filter = false, save = false;

  static Screen of(W& w) {
    Screen s;
    ResultGridModel* models[] = {w.resultModel(), w.filteredModel()};
    const char* grids[] = {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"};
    for (int g = 0; g < 2; ++g) {
      ResultGridModel* m = models[g];
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c) row << m->cellText(r, c);
        s.cells[g].push_back(row);
      }
      for (int c = 0; c < m->columnCount(); ++c) s.headers[g] << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      s.shown[g] = w.template findChild<QTableView*>(QLatin1String(grids[g]))->isVisible();
    }
    s.filter = w.template findChild<QPushButton*>(QStringLiteral("cbt_YHsaixuan"))->isEnabled();
    s.save = w.template findChild<QPushButton*>(QStringLiteral("cbt_YHsave"))->isEnabled();
    return s;
  }
  bool operator==(const Screen&) const = default;
};

}  // namespace

class MemoryLimit : public WindowTest<TKRV_FRM_GBZG94> {
 protected:
  // The sweep button under the limit: the one dialog is the refusal.
  void refusedSweep(qint64 combinations) {
    dialogs.clear();
    {
      AddressSpaceLimit limit(kSweepRoom);
      ASSERT_TRUE(limit.set());
      click("cbt_YHcompute");
    }
    EXPECT_EQ(texts(dialogs), std::vector{refusal(combinations)});
  }
};

// d 1000–2000 step 1, hr 1.0d–10.9d step 0.1d, frc 10–100 step 10.
const QStringList kMillionRows = {"1000 2000 1", "1.0d 10.9d 0.1d", "10 100 10"};
constexpr qint64 kMillion = 1001 * 100 * 10;

TEST_F(MemoryLimit, SweepTheMemoryCannotHoldKeepsTheEarlierRows) {
  RUN_IN_OWN_PROCESS();
  using S = Screen<TKRV_FRM_GBZG94>;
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
  click("cbt_YouHua");
  setOptions(kMillionRows);
  click("cbt_YHcompute");
  ASSERT_EQ(w->resultModel()->rowCount(), kMillion);
  const QString path = platform::DocumentsPath(QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt"));
  const QByteArray earlier = QByteArray("earlier copy\r\n").repeated(20);
  platform::WriteBytesFile(path, earlier);
  dialogs.clear();
  dialogs.queueAnswer(platform::Answer::Yes);
  {
    AddressSpaceLimit limit(kSaveRoom);
    ASSERT_TRUE(limit.set());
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

// The friction windows sweep through the same machinery, with numbers of
// their own kept per pile size or block.
template <class W>
class FrictionMemoryLimit : public WindowTest<W> {};
using FrictionWindows = ::testing::Types<TKRV_FRM_FMZL1, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(FrictionMemoryLimit, FrictionWindows);

TYPED_TEST(FrictionMemoryLimit, SweepTheMemoryCannotHoldKeepsTheEarlierRows) {
  RUN_IN_OWN_PROCESS();
  using S = Screen<TypeParam>;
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
  EXPECT_EQ(texts(this->dialogs), std::vector{refusal(1001 * 1000)});
  EXPECT_TRUE(S::of(*this->w) == before);
}
