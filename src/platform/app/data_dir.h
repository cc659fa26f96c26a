#pragma once
// Where the app keeps its saved data: the directory given on the command line
// (--data-dir, made absolute), else $XDG_DATA_HOME/twinplay, else ~/.local/share/twinplay.
// Directories that are missing are created with mode 0700; existing ones are left as
// they are. The directory must end up writable; the error names the real reason.
#include <filesystem>
#include <string>

namespace tp {

struct DataDir {
  std::filesystem::path path;
  std::string error;  // empty when the directory can be used (or, for dataDirPath, was chosen)
};

// The directory chosen, made when missing.
DataDir resolveDataDir(const std::string& explicitDir);
// The directory chosen, without looking at it or making it.
DataDir dataDirPath(const std::string& explicitDir);

}  // namespace tp
