/*
 * Checks an output path before a run writes to it, and sets the mode of a file the run made. The
 * checks only look, so their answer holds just for that moment. Build an OutputFile before
 * writing, because its constructor records whether the path was taken and written() relies on
 * that.
 */
#include "platform/app/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tp {
namespace fs = std::filesystem;

std::string outputFileProblem(const fs::path& path) {
  if (path.empty()) return "no file name was given";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return path.string() + " is a directory";
    if (::access(path.c_str(), W_OK) != 0) return path.string() + " is not writable (" + std::strerror(errno) + ")";
    return {};
  }
  // Only a missing file goes on to the folder check; another error, such as ENOTDIR, is final.
  if (errno != ENOENT) return "can't write " + path.string() + ": " + std::strerror(errno);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (::stat(folder.c_str(), &st) != 0)
    return "can't write " + path.string() + ": its folder " + folder.string() + " can't be used (" +
           std::strerror(errno) + ")";
  if (!S_ISDIR(st.st_mode)) return "can't write " + path.string() + ": " + folder.string() + " is not a directory";
  // Making a new entry needs both write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "can't write " + path.string() + ": its folder " + folder.string() + " is not writable (" +
           std::strerror(errno) + ")";
  return {};
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Compares device and inode, so hard links match too.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

OutputFile::OutputFile(fs::path path) : path_(std::move(path)) {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as already there.
  existed_ = ::lstat(path_.c_str(), &st) == 0;
}

void OutputFile::written() const {
  if (!existed_) ::chmod(path_.c_str(), 0644);
}

}  // namespace tp
