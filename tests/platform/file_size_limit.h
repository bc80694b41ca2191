#pragma once

// While one exists, no file this process writes can grow past `bytes`: the
// write fails (EFBIG) as it would on a full disk, without root and without
// filling a disk. SIGXFSZ is ignored meanwhile so that the write returns
// instead of ending the process.

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &was_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit now = was_;
    now.rlim_cur = was_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, was_.rlim_max);
    setrlimit(RLIMIT_FSIZE, &now);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &was_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit was_{};
  void (*handler_)(int) = SIG_DFL;
};
