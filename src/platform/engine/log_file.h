#pragma once
// The log file: lines appended to one file readable by its owner only (mode 0600),
// kept under a size limit by moving it aside to "<name>.1" (replacing the older one)
// before a line would take it past the limit. At most twice the limit is kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tp {

class LogFile {
 public:
  // Null (with the reason in `error`) when the file can't be opened for appending.
  static std::unique_ptr<LogFile> open(const std::filesystem::path& path, std::uintmax_t limit, std::string* error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One whole line, '\n' included; a line longer than the limit is cut to it.
  void append(std::string_view line);

 private:
  LogFile(std::filesystem::path path, std::uintmax_t limit, int fd, std::uintmax_t size);
  void rotate();

  std::filesystem::path path_;
  std::uintmax_t limit_;
  int fd_;
  std::uintmax_t size_;
};

}  // namespace tp
