// The helpers that run the app for the end-to-end tests: what the child gets is what
// the test asked for, whoever runs the suite and from wherever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/run_app.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::runApp;
using testing_support::runAppPrepared;

TEST(RunApp, TheTestsOwnSettingsWinOverTheCallersEnvironment) {
  testing_support::ScopedEnv exported("SDL_VIDEODRIVER", "offscreen");
  const auto run = runApp("/usr/bin/printenv", {"SDL_VIDEODRIVER"}, {"SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "x11\n");
  // What the test does not set still comes from the caller.
  EXPECT_EQ(runApp("/usr/bin/printenv", {"SDL_VIDEODRIVER"}).output, "offscreen\n");
}

TEST(RunApp, AChildDroppedToAnotherUserRunsABinaryInAFolderClosedToThem) {
  if (geteuid() != 0) GTEST_SKIP() << "only root drops to another user";
  // A private build tree, as under a root user's home or a mktemp -d folder.
  testing_support::TempDir tmp;
  const fs::path closed = tmp.path() / "closed";
  fs::create_directory(closed);
  ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
  const fs::path binary = closed / "twinplay";
  fs::copy_file(TWINPLAY_BINARY, binary);
  const auto run = runAppPrepared(binary.string(), {"--help"}, testing_support::becomeNobody);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
}

TEST(RunApp, AChildThatCannotStartSaysWhy) {
  struct Case {
    const char* name;
    std::string binary;
    std::function<bool()> prepare;
    int code;
    const char* reason;
  };
  for (const Case& c : {Case{"missing binary", "/no/such/twinplay", [] { return true; }, 121, "No such file"},
                        Case{"failed preparation", TWINPLAY_BINARY, [] { return false; }, 120, "preparation"}}) {
    SCOPED_TRACE(c.name);
    const auto run = runAppPrepared(c.binary, {"--help"}, c.prepare);
    EXPECT_EQ(run.exitCode, c.code);
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.binary), std::string::npos) << run.output;
  }
}

}  // namespace
