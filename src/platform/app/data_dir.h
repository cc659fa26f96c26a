#pragma once
// Where the app keeps its saved data: the directory given on the command line
// (--data-dir), else $XDG_DATA_HOME/twinplay, else ~/.local/share/twinplay. Directories
// that are missing are created with mode 0700; existing ones are left as they are.
#include <filesystem>
#include <string>

namespace tp {

struct DataDir {
  std::filesystem::path path;
  std::string error;  // empty when the directory exists (or was made)
};

DataDir resolveDataDir(const std::string& explicitDir);

}  // namespace tp
