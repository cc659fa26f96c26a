#pragma once
// Files a run writes for people and tools to read (the run report, a screenshot).
#include <filesystem>
#include <string>
#include <string_view>

namespace tp {

// Why a file can't be written (made or replaced) at `path`; empty when it can. Only
// looks: nothing is created.
std::string outputFileProblem(const std::filesystem::path& path);

// True when `a` and `b` name the same file, through links, whether it exists yet or not.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes `bytes` as the whole of the file at `path` (through a link, to the file it names):
// into a new file beside it, synced, then moved over it, so that a failure (a full disk)
// leaves no partial file and the file that was there as it was, and no pipe or device
// planted at the name is ever opened. A file made here gets mode 0644 whatever the
// umask; a file replaced keeps its mode. Empty on success, otherwise the reason.
std::string writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tp
