#pragma once
// Runs the twinplay binary with arguments (no shell) and collects its exit code and output.
#include <string>
#include <vector>

namespace testing_support {

struct AppRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

AppRun runApp(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnv = {});

}  // namespace testing_support
