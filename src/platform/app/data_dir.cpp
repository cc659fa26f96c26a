#include "platform/app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace tp {
namespace {
namespace fs = std::filesystem;

std::string home() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

// Why `partial` can't be looked at, naming a symbolic link that leads nowhere as such.
std::string unusable(const fs::path& partial, int err) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(partial, ec))) {
    const fs::path target = fs::read_symlink(partial, ec);
    return partial.string() + " is a symbolic link to " + target.string() + ", which can't be used (" +
           std::strerror(err) + ")";
  }
  return "can't use " + partial.string() + ": " + std::strerror(err);
}

// Makes each missing directory of `dir`, mode 0700 whatever the umask. Empty on success.
std::string makeDirectories(const fs::path& dir) {
  fs::path partial;
  for (const auto& part : dir) {
    partial /= part;
    struct stat st {};
    if (::stat(partial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return partial.string() + " is not a directory";
      continue;
    }
    if (errno != ENOENT) return unusable(partial, errno);
    if (::mkdir(partial.c_str(), 0700) != 0) {
      const int err = errno;
      // Made by someone else meanwhile: theirs to keep, if it is a directory.
      if (err == EEXIST && ::stat(partial.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      if (err == EEXIST) return unusable(partial, ENOENT);
      return "can't create " + partial.string() + ": " + std::strerror(err);
    }
    // The umask may have taken bits the app needs.
    if (::chmod(partial.c_str(), 0700) != 0)
      return "can't set the mode of " + partial.string() + ": " + std::strerror(errno);
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return dir.string() + " is not writable (" + std::strerror(errno) + ")";
  return {};
}
}  // namespace

DataDir dataDirPath(const std::string& explicitDir) {
  DataDir out;
  if (!explicitDir.empty()) {
    // A plain path, made absolute: a name such as file:/x is a folder "file:" here.
    std::error_code ec;
    out.path = fs::absolute(explicitDir, ec);
    if (ec) out.path = explicitDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    // A relative XDG_DATA_HOME is not valid and is ignored.
    out.path = fs::path(xdg) / "twinplay";
  } else if (const std::string h = home(); !h.empty()) {
    out.path = fs::path(h) / ".local" / "share" / "twinplay";
  } else {
    out.error = "no home directory is known (HOME is not set)";
  }
  return out;
}

DataDir resolveDataDir(const std::string& explicitDir) {
  DataDir out = dataDirPath(explicitDir);
  if (out.error.empty()) out.error = makeDirectories(out.path);
  return out;
}

}  // namespace tp
