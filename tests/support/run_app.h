#pragma once
// Runs the twinplay binary with arguments (no shell) and collects its exit code and output.
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct AppRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// `extraEnv` ("NAME=value") replaces what the caller's environment has of the same names.
AppRun runApp(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnv = {});

// As runApp, with `prepare` run in the forked child before the binary starts: a umask,
// a resource limit, another working directory, another user (who still runs `binary`
// where its folders are closed to them). A `prepare` that returns false ends the child
// with code 120, a binary that can't be run with 121; either way the child says why.
AppRun runAppPrepared(const std::string& binary, const std::vector<std::string>& args,
                      const std::function<bool()>& prepare);

// Runs the binary until its output (stdout and stderr) shows `line` for the `count`th
// time, then kills it with SIGKILL; the output up to then.
std::string killAppAtLine(const std::string& binary, const std::vector<std::string>& args, const std::string& line,
                          int count = 1);

// Ends the forked child as an ordinary user (nobody when the tests run as root, which
// ignores file modes); for runAppPrepared.
bool becomeNobody();

}  // namespace testing_support
