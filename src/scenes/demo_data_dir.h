#pragma once
// The demo plays by itself, on through levels the player has not reached, so it keeps away
// from the player's saved progress: unless a data directory is named, it plays in a fresh
// one of its own under the system's temporary folder, removed with all it holds at the end.
#include <filesystem>
#include <string>

class DemoDataDir {
 public:
  DemoDataDir();
  ~DemoDataDir();
  DemoDataDir(const DemoDataDir&) = delete;
  DemoDataDir& operator=(const DemoDataDir&) = delete;

  // Empty when no directory could be made; error() then gives the system's reason.
  const std::filesystem::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};
