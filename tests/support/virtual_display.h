#pragma once
// A virtual X server for tests of real windows, and the programs they drive it with.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The program's path when it is on PATH.
std::optional<std::string> findProgram(const std::string& name);
// Starts `program` with `args` (args[0] is its name); the child's id, or -1.
pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args);
// Runs `program` to its end; its exit code, or -1.
int runToEnd(const std::string& program, const std::vector<std::string>& args);

// Xvfb on a display it picks itself; stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False with the reason in `why`.
  bool start(const std::string& xvfb, const std::string& screen, std::string& why);
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
