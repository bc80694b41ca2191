#pragma once

// How long a search for the first refused pile of a sweep runs before it
// first says how far it is and lets the window repaint (300 ms), and then
// between its repaints (100 ms). Tests set their own for a scope's life, so
// that no verdict waits on the machine's speed.

namespace korvane {

class SearchMomentsScope {
 public:
  SearchMomentsScope(int firstMs, int everyMs);
  ~SearchMomentsScope();
  SearchMomentsScope(const SearchMomentsScope&) = delete;
  SearchMomentsScope& operator=(const SearchMomentsScope&) = delete;

 private:
  long long first_, every_;
};

}  // namespace korvane
