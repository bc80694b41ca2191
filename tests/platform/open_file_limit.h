#pragma once

// While one exists, this process has no descriptor left (its open-file
// limit, ulimit -n, is reached): every open, pipe or socket fails with
// EMFILE, as in a program that holds as many files as it may. Files already
// open stay usable.

#include <sys/resource.h>

class OpenFileLimit {
 public:
  OpenFileLimit() {
    getrlimit(RLIMIT_NOFILE, &was_);
    rlimit none = was_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_NOFILE, &none);
  }
  ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &was_); }
  OpenFileLimit(const OpenFileLimit&) = delete;
  OpenFileLimit& operator=(const OpenFileLimit&) = delete;

 private:
  rlimit was_{};
};
