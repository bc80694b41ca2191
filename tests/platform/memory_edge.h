#pragma once

// What the sweeps at the edge of memory share, in the test binary and in the
// driver loaded into the built program: Qt only, no code of ours.

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace memory_edge {

// The address space this process holds now (VmSize).
inline unsigned long long HeldAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return pages * (unsigned long long)sysconf(_SC_PAGESIZE);
}

// The memory this process has resident now (VmRSS).
inline unsigned long long ResidentMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) << 10;
  }
  return 0;
}

// The most address space this process has held (VmPeak).
inline unsigned long long PeakAddressSpace() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmPeak:", 0) == 0) return std::stoull(line.substr(7)) << 10;
  }
  return 0;
}

// All malloc can still give, its free chunks included, taken but about
// `left` bytes, freed last so that they lie together; given back when it
// goes. Only under a limit on the address space, which bounds it.
class MemoryHold {
 public:
  explicit MemoryHold(std::size_t left) {
    blocks_ = static_cast<void**>(std::malloc(kSlots * sizeof(void*)));
    crumbs_ = static_cast<void**>(std::malloc(kSlots * sizeof(void*)));
    if (!blocks_ || !crumbs_) return;
    while (blocks_used_ < kSlots && (blocks_[blocks_used_] = std::malloc(kBlock))) ++blocks_used_;
    while (crumbs_used_ < kSlots && (crumbs_[crumbs_used_] = std::malloc(kCrumb))) ++crumbs_used_;
    taken_ = blocks_used_ < kSlots && crumbs_used_ < kSlots;
    for (std::size_t freed = 0; freed < left && blocks_used_ > 0; freed += kBlock) std::free(blocks_[--blocks_used_]);
  }
  ~MemoryHold() {
    for (std::size_t i = 0; i < blocks_used_; ++i) std::free(blocks_[i]);
    for (std::size_t i = 0; i < crumbs_used_; ++i) std::free(crumbs_[i]);
    std::free(blocks_);
    std::free(crumbs_);
  }
  MemoryHold(const MemoryHold&) = delete;
  MemoryHold& operator=(const MemoryHold&) = delete;
  // Everything was taken: the limit was reached before the lists ran out.
  bool taken() const { return taken_; }

 private:
  static constexpr std::size_t kBlock = std::size_t(64) << 10, kCrumb = 1024, kSlots = std::size_t(1) << 16;
  void** blocks_ = nullptr;
  void** crumbs_ = nullptr;
  std::size_t blocks_used_ = 0, crumbs_used_ = 0;
  bool taken_ = false;
};

// While one exists, the process may map at most `room` bytes beyond what it
// holds at its making.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t room) {
    getrlimit(RLIMIT_AS, &was_);
    rlimit now = was_;
    now.rlim_cur = HeldAddressSpace() + room;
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

inline std::string Refusal(qint64 combinations) {
  return QStringLiteral("内存不足，无法容纳 %1 组优化结果，请缩小范围或加大步进值").arg(combinations).toStdString();
}

// A click on the middle of a grid's column header, which sorts by it.
inline void ClickHeader(QTableView* grid, int column) {
  QHeaderView* header = grid->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}

// What the optimisation screen shows of a sweep: both grids' cells and
// headers, which grid is shown, and the filter and save buttons.
struct SweepScreen {
  std::vector<QStringList> cells[2];
  QStringList headers[2];
  bool shown[2] = {};
  bool filter = false, save = false;

  static SweepScreen of(const QWidget& w) {
    SweepScreen s;
    const char* grids[] = {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"};
    for (int g = 0; g < 2; ++g) {
      const auto* view = w.findChild<QTableView*>(QLatin1String(grids[g]));
      const QAbstractItemModel* m = view->model();
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c) row << m->index(r, c).data().toString();
        s.cells[g].push_back(row);
      }
      for (int c = 0; c < m->columnCount(); ++c) s.headers[g] << m->headerData(c, Qt::Horizontal).toString();
      s.shown[g] = view->isVisible();
    }
    s.filter = w.findChild<QPushButton*>(QStringLiteral("cbt_YHsaixuan"))->isEnabled();
    s.save = w.findChild<QPushButton*>(QStringLiteral("cbt_YHsave"))->isEnabled();
    return s;
  }
  bool operator==(const SweepScreen&) const = default;
};

// The message boxes as a user meets them: each one's text is kept and its
// button clicked.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() { startTimer(10); }
  QStringList texts;
  QStringList buttons;  // each box's button texts, joined by "|"

 protected:
  void timerEvent(QTimerEvent*) override {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texts << box->text();
      QStringList names;
      for (QAbstractButton* b : box->buttons()) names << b->text();
      buttons << names.join(QLatin1Char('|'));
      box->buttons().first()->click();
    }
  }
};

// The big sweep the built program is given: d 1000–2024 step 1, hr
// 1.0d–10.0d step 0.1d, frc 10–110 step 10.
inline const QStringList kBigSweepRows = {"1000 2024 1", "1.0d 10.0d 0.1d", "10 110 10"};
constexpr qint64 kBigSweepCount = 1025 * 91 * 11;

}  // namespace memory_edge
