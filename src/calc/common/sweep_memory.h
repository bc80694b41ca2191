#pragma once

// What a sweep needs beyond its rows, known before the earlier rows go.

#include <QtGlobal>
#include <cstddef>
#include <new>
#include <stdexcept>

namespace korvane {

// What a view showing `rows` rows takes beyond the rows themselves (its
// header's sections, the painting), with a margin: Qt cannot survive an
// allocation that fails while a view takes in a new row count.
std::size_t ShownRowsCost(qint64 rows);

// While one exists, the largest count CheckCombinationLimit passed is kept:
// a sweep whose rows the memory cannot hold while they are still being built
// can name its size all the same.
class CombinationCountWatch {
 public:
  CombinationCountWatch();
  ~CombinationCountWatch();
  CombinationCountWatch(const CombinationCountWatch&) = delete;
  CombinationCountWatch& operator=(const CombinationCountWatch&) = delete;
  // 0 where no count was passed.
  qint64 largest() const { return largest_; }
  // Called by CheckCombinationLimit with each count it passes.
  static void Note(double total);

 private:
  CombinationCountWatch* outer_;
  qint64 largest_ = 0;
};

// Runs `work`; where memory runs out in it (an allocation failed, or a
// container was asked for more than it can ever hold), runs `refuse`.
template <class Work, class Refuse>
void OrRefusedForMemory(Work&& work, Refuse&& refuse) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    refuse();
  } catch (const std::length_error&) {
    refuse();
  }
}

}  // namespace korvane
