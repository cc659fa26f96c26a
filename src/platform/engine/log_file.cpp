#include "platform/engine/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tp {
namespace {

// Appending, never through a symbolic link or to a file with another name (a hard link
// would carry the log, and its mode, into that file), never waiting on a pipe, and
// private to the user whatever the umask.
int openForAppend(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat st{};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
      ((st.st_mode & 0777) == 0600 || fchmod(fd, 0600) == 0))
    return fd;
  if (error)
    *error = fd < 0 ? (errno == ENXIO ? "not a regular file" : std::strerror(errno))  // a pipe nobody reads
                    : st.st_nlink > 1 ? "it has other names (hard links)" : "not a private regular file";
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& path, std::uintmax_t limit, std::string* error) {
  const int fd = openForAppend(path, error);
  if (fd < 0) return nullptr;
  struct stat st{};
  // Bytes left by earlier runs count towards the limit.
  fstat(fd, &st);
  return std::unique_ptr<LogFile>(new LogFile(path, limit, fd, static_cast<std::uintmax_t>(st.st_size)));
}

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limit, int fd, std::uintmax_t size)
    : path_(std::move(path)), limit_(limit), fd_(fd), size_(size) {}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::append(std::string_view line) {
  // The cut line is exactly limit_ bytes, so the inner call does not cut again: with a limit of
  // 100, a line of 150 keeps 99 bytes plus the line break.
  if (line.size() > limit_ && limit_ > 1) {
    std::string cut(line.substr(0, limit_ - 1));
    append(cut += '\n');
    return;
  }
  if (size_ + line.size() > limit_) rotate();
  if (fd_ < 0) return;
  // A full disk loses log lines, nothing else; the log has nowhere to report it.
  const ssize_t n = ::write(fd_, line.data(), line.size());
  if (n > 0) size_ += static_cast<std::uintmax_t>(n);
}

void LogFile::rotate() {
  std::filesystem::path older = path_;
  older += ".1";
  ::close(fd_);
  std::error_code ignored;
  if (std::rename(path_.c_str(), older.c_str()) != 0) std::filesystem::remove(path_, ignored);  // the limit holds
  // If this fails, fd_ is -1 and append() drops the lines that follow.
  fd_ = openForAppend(path_, nullptr);
  size_ = 0;
}

}  // namespace tp
