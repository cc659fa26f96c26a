/*
 * Runs the built app as a child process and compares what reaches the terminal with what lands in
 * twinplay.log inside the data directory. A plain demo run shows its progress lines while
 * diagnostics go to the file; --verbose brings them to the terminal too. Each test works in its
 * own temporary folder, so files found there come from its own run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run_app.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

using testing_support::runApp;
using testing_support::linesOf;
using testing_support::readFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

// The fixed seed and the two levels make the number of progress lines predictable. The list ends
// with a complete option pair, so a caller can append more options.
std::vector<std::string> demoArgs(const std::string& data) {
  return {"maze", "--demo", "--levels", "2", "--seed", "4", "--network", "off", "--data-dir", data};
}

TEST(AppLog, TheDemoPrintsOnlyItsProgressAndTheLogFileKeepsEveryDiagnostic) {
  TempDir dir;
  const std::string data = dir.file("data");
  const auto run = runApp(TWINPLAY_BINARY, demoArgs(data));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto shown = linesOf(run.output);
  EXPECT_EQ(shown.size(), 2u) << run.output;
  for (const std::string& line : shown) EXPECT_TRUE(std::regex_match(line, std::regex("level \\d+  grid .*"))) << line;

  const fs::path log = fs::path(data) / "twinplay.log";
  struct stat st{};
  ASSERT_EQ(::stat(log.c_str(), &st), 0) << "no log file";
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string text = readFile(log);
  // The games' lines at the level they write them, folded when they come often.
  for (const char* line : {"[error] Floweron", "[info] IN WHILE", "[info] twinplay starts: maze, headless"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\[error\\] Floweron \\(repeated \\d+ times\\)"))) << text;
  // Bounds the whole file, so a message that repeats without being folded shows up as too many
  // lines.
  EXPECT_LT(linesOf(text).size(), 60u) << text;
}

TEST(AppLog, TheDemoWithoutADataDirPlaysInAFolderOfItsOwnAndRemovesIt) {
  TempDir dir;
  const fs::path home = dir.file("home"), tmp = dir.file("tmp");
  fs::create_directories(home);
  fs::create_directories(tmp);
  // All three variables point into the test's folder, so the real user's data is out of reach.
  // home/data is deliberately not created: if it exists afterwards, the app wrote there.
  const auto run = runApp(TWINPLAY_BINARY, {"maze", "--demo", "--levels", "2", "--seed", "4", "--network", "off"},
                          {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                           "TMPDIR=" + tmp.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto shown = linesOf(run.output);
  // One line naming the folder, then one for each of the two levels.
  ASSERT_EQ(shown.size(), 3u) << run.output;
  const std::string said = "demo: saved data in " + (tmp / "twinplay-demo-").string();
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(shown[0].rfind(said, 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("removed at the end"), std::string::npos) << shown[0];
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_TRUE(std::regex_match(shown[i], std::regex("level \\d+  grid .*"))) << shown[i];
  // The player's saved data is never touched, and the demo's own folder is gone.
  EXPECT_FALSE(fs::exists(home / "data")) << run.output;
  // Without XDG_DATA_HOME the usual place is under ~/.local, so this catches a run that ignored
  // the variable.
  EXPECT_FALSE(fs::exists(home / ".local")) << run.output;
  EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

TEST(AppLog, VerbosePrintsEveryLineOnTheTerminalToo) {
  TempDir dir;
  auto args = demoArgs(dir.file("data"));
  args.push_back("--verbose");
  const auto run = runApp(TWINPLAY_BINARY, args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"[error] Floweron", "[info] IN WHILE", "level 2  grid"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST(AppLog, PathsWithControlCharactersAreEscapedInTheLogAndOnTheTerminal) {
  TempDir dir;
  // The name holds an escape sequence that clears a terminal, and a line break that could split a
  // log line in two.
  const std::string data = dir.file("a\x1b[2Jb\nc");
  // A store that can't be opened: its error, which names the path, reaches the terminal.
  fs::create_directories(fs::path(data) / "prefs.db");
  const auto run = runApp(TWINPLAY_BINARY, {"--headless", "--frames", "5", "--data-dir", data});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string text = readFile(fs::path(data) / "twinplay.log");
  for (const std::string& out : {run.output, text}) {
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    // The escaped form must be present as well: without this, output that never mentioned the path
    // would pass the check above.
    EXPECT_NE(out.find("a\\e[2Jb\\nc"), std::string::npos) << out;
  }
  EXPECT_NE(run.output.find("[error] preference store"), std::string::npos) << run.output;
}

}  // namespace
