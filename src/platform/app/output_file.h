#pragma once
// Files a run writes for people and tools to read (the run report, a screenshot).
#include <filesystem>
#include <string>

namespace tp {

// Why a file can't be written (made or replaced) at `path`; empty when it can. Only
// looks: nothing is created.
std::string outputFileProblem(const std::filesystem::path& path);

// True when `a` and `b` name the same file, through links, whether it exists yet or not.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Remembers whether the file was there before the run, so that one this run makes gets
// mode 0644 whatever the umask, while a file that was there keeps its own mode.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }
  // After the file was written.
  void written() const;

 private:
  std::filesystem::path path_;
  bool existed_ = false;
};

}  // namespace tp
