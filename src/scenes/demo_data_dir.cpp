/*
 * Makes a temporary directory on construction and removes it with the object. A failure leaves
 * path_ empty and the reason in error_.
 */
#include "scenes/demo_data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

DemoDataDir::DemoDataDir() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error_ = "no temporary folder for the demo's saved data: " + ec.message();
    return;
  }
  // mkdtemp makes the directory itself, mode 0700, under a name no one else holds.
  std::string name = (base / "twinplay-demo-XXXXXX").string();
  // mkdtemp fills in the X's in place, so name is the real path only after it succeeds.
  if (::mkdtemp(name.data()) == nullptr) {
    error_ = "can't make a folder for the demo's saved data in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = name;
}

DemoDataDir::~DemoDataDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
