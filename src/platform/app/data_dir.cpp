#include "platform/app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    if (::mkdir(partial.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;  // made by someone else meanwhile: theirs to keep
      return "can't create " + partial.string() + ": " + std::strerror(errno);
    }
    // The umask may have taken bits the app needs.
    if (::chmod(partial.c_str(), 0700) != 0)
      return "can't set the mode of " + partial.string() + ": " + std::strerror(errno);
  }
  return {};
}
}  // namespace

DataDir resolveDataDir(const std::string& explicitDir) {
  DataDir out;
  if (!explicitDir.empty()) {
    out.path = explicitDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    // A relative XDG_DATA_HOME is not valid and is ignored.
    out.path = fs::path(xdg) / "twinplay";
  } else if (const std::string h = home(); !h.empty()) {
    out.path = fs::path(h) / ".local" / "share" / "twinplay";
  } else {
    out.error = "no home directory is known (HOME is not set)";
    return out;
  }
  out.error = makeDirectories(out.path);
  return out;
}

}  // namespace tp
