/*
 * Checks where output can go and writes it in one piece. outputFileProblem only looks, so its
 * answer can be out of date by the time writeWholeFile runs, which reports its own errors. That
 * one fills a temporary file and renames it over the target as the last step.
 */
#include "platform/app/output_file.h"

#include <stdlib.h>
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
    // A pipe would hold the run forever, a device would take the bytes in place of a file.
    if (!S_ISREG(st.st_mode)) return path.string() + " is not a regular file";
    if (::access(path.c_str(), W_OK) != 0) return path.string() + " is not writable (" + std::strerror(errno) + ")";
  } else if (errno != ENOENT) {
    return "can't write " + path.string() + ": " + std::strerror(errno);
  }
  // Checked even when the file exists, because writeWholeFile makes its temporary file in this
  // folder and renames it there.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (::stat(folder.c_str(), &st) != 0)
    return "can't write " + path.string() + ": its folder " + folder.string() + " can't be used (" +
           std::strerror(errno) + ")";
  if (!S_ISDIR(st.st_mode)) return "can't write " + path.string() + ": " + folder.string() + " is not a directory";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "can't write " + path.string() + ": its folder " + folder.string() + " is not writable (" +
           std::strerror(errno) + ")";
  return {};
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  // Resolves the part that exists and tidies the rest: with /w present but not /w/new,
  // /w/new/../a.txt becomes /w/a.txt.
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // Renaming onto a link would replace the link itself, so the file it leads to becomes the
  // target.
  const fs::path target = fs::exists(path, ec) ? fs::canonical(path, ec) : path;
  if (ec) return ec.message();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // Same folder, since rename can't cross file systems; mkstemp replaces the X's with a unique
  // ending.
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0644;
  std::string error;
  // One write may take only part of the bytes, so `done` moves on by what was taken; an
  // interrupted call is tried again.
  for (std::size_t done = 0; done < bytes.size() && error.empty();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      error = std::strerror(errno);
  }
  // mkstemp creates the file private to its owner; fchmod ignores the umask.
  if (error.empty() && ::fchmod(fd, mode) != 0) error = std::strerror(errno);
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) ::unlink(temporary.c_str());
  return error;
}

}  // namespace tp
