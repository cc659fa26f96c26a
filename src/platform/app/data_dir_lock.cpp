#include "platform/app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tp {
namespace {
std::string holderOf(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\0')) pid.pop_back();
  return pid.empty() ? "another process" : "process " + pid;
}

// Why the opened `fd` can't be our lock: only a private regular file of this user with
// one name is truncated and rewritten, never a file some link or name leads to.
std::string notOurLock(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_uid != ::geteuid()) return "it belongs to another user";
  if (st.st_nlink != 1) return "it has other names (hard links)";
  return {};
}
}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) : file_(dir / kFileName) {
  // The holder removes the file when it ends; a copy that locked the removed file looks
  // again, so two copies never both hold the directory.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Never through a link, and never waiting on a pipe someone put there.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      detail_ = "can't open " + file_.string() + ": " +
                (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
      return;
    }
    if (const std::string why = notOurLock(fd_); !why.empty()) {
      detail_ = "can't use " + file_.string() + " as its lock: " + why;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    ::fchmod(fd_, 0600);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) {
        state_ = State::HeldByOther;
        detail_ = holderOf(fd_);
      } else {
        detail_ = "can't lock " + file_.string() + ": " + std::strerror(errno);
      }
      ::close(fd_);
      fd_ = -1;
      return;
    }
    struct stat held {}, named {};
    if (::fstat(fd_, &held) == 0 && ::lstat(file_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      break;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    detail_ = "can't lock " + file_.string() + ": it keeps being removed";
    return;
  }
  state_ = State::Held;
  // Who holds it, for the other copy's warning.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) (void)::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataDirLock::~DataDirLock() {
  if (fd_ < 0) return;
  // Removed while still held, so the directory is left as it was found.
  ::unlink(file_.c_str());
  ::close(fd_);
}

}  // namespace tp
