#pragma once
// Holds a data directory for one running copy of the app. A second copy started on the
// same directory finds it held and keeps away from the stores in it, so two copies never
// interleave their reads and writes of the same counters. The lock (flock on a file in
// the directory, mode 0600) goes with the process however it ends, kill -9 included;
// a run that ends normally also removes the file. In the browser the tabs of the site
// share one saved data: the page's Web Lock, which goes with its tab, stands for the file.
#include <filesystem>
#include <string>

namespace tp {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "twinplay.lock";
  enum class State { Held, HeldByOther, Failed };

  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // HeldByOther: which process holds it; Failed: the system's reason.
  const std::string& detail() const { return detail_; }

 private:
  std::filesystem::path file_;
  [[maybe_unused]] int fd_ = -1;  // the locked file; the browser's lock has none
  State state_ = State::Failed;
  std::string detail_;
};

}  // namespace tp
