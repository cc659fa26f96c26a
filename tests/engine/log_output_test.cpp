/*
 * Tests the size-limited log file by itself, then the logging session that feeds that file and the
 * terminal. The session cases send stderr to a file in a temporary directory, open a session in an
 * inner block and log through the global functions. They read both outputs only after the block
 * has ended the session, so each capture of stderr has to begin before the session and be read
 * after it. Expected totals are worked out from the lines logged, so a line lost or counted twice
 * shows up as a wrong sum.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/log_file.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::linesOf;
using testing_support::readFile;
using testing_support::TempDir;

// Gives the permission bits alone, or 0 if the path can't be read, so a missing file fails a
// comparison with 0600 instead of passing unnoticed.
unsigned modeOf(const fs::path& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// What the process writes to stderr while alive.
class StderrCapture {
 public:
  // Swaps the descriptor, not the stdio stream, so output written straight to descriptor 2 is
  // caught as well. The flush comes first, or text buffered earlier would land in the capture
  // file.
  explicit StderrCapture(const fs::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    std::FILE* f = std::fopen(file.c_str(), "w");
    dup2(fileno(f), STDERR_FILENO);
    // Closing this stream leaves the redirection in place, because dup2 gave stderr its own copy
    // of the descriptor.
    std::fclose(f);
  }
  ~StderrCapture() { restore(); }
  // Ends the capture before reading, since restoring flushes what stderr still holds into the
  // file. Anything written after this call goes to the real stderr.
  std::string text() {
    restore();
    return readFile(file_);
  }

 private:
  void restore() {
    // A value of -1 means stderr is already back, so the destructor does nothing after text() has
    // run.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  fs::path file_;
  int saved_ = -1;
};

TEST(LogFile, StaysUnderItsLimitByMovingTheOlderLinesAside) {
  TempDir dir;
  const fs::path path = dir.path() / "app.log";
  std::string error;
  auto file = tp::LogFile::open(path, 1000, &error);
  ASSERT_TRUE(file) << error;
  // Each line is 99 characters and a newline, 100 bytes, so ten fill the limit of 1000. The last
  // ten, 40 to 49, end in app.log and the ones up to 39 in app.log.1; anything older is gone.
  for (int i = 0; i < 50; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    line.resize(99, '.');
    file->append(line + "\n");
  }
  // The file is let go before its size and text are read from disk.
  file.reset();
  const fs::path older = dir.path() / "app.log.1";
  for (const fs::path& p : {path, older}) {
    SCOPED_TRACE(p.string());
    EXPECT_LE(fs::file_size(p), 1000u);
    EXPECT_EQ(modeOf(p), 0600u);
    for (const std::string& line : linesOf(readFile(p))) EXPECT_EQ(line.size(), 99u) << "whole lines only";
  }
  EXPECT_EQ(linesOf(readFile(path)).back().rfind("line 49 ", 0), 0u) << "the newest line is in the file";
  EXPECT_EQ(linesOf(readFile(older)).back().rfind("line 39 ", 0), 0u) << "the lines before it moved aside";
  EXPECT_FALSE(fs::exists(dir.path() / "app.log.2")) << "one older file only";
}

TEST(LogFile, AppendsToAnEarlierRunsFileAndMakesItPrivate) {
  TempDir dir;
  const fs::path path = dir.path() / "app.log";
  std::ofstream(path) << "earlier run\n";
  // The mode is set to 0644 explicitly so that the umask of the test run can't decide the starting
  // point; opening has to narrow it to 0600.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  auto file = tp::LogFile::open(path, 1 << 20, nullptr);
  ASSERT_TRUE(file);
  file->append("this run\n");
  file.reset();
  EXPECT_EQ(readFile(path), "earlier run\nthis run\n");
  EXPECT_EQ(modeOf(path), 0600u);
}

TEST(LogFile, IsNotOpenedThroughASymbolicLinkOrOnADirectory) {
  TempDir dir;
  const fs::path target = dir.path() / "elsewhere";
  std::ofstream(target) << "keep\n";
  fs::create_symlink(target, dir.path() / "linked.log");
  fs::create_directory(dir.path() / "dir.log");
  // Both refusals must also give a reason. The link's target keeps its text, which shows that
  // nothing was written or truncated through the link.
  for (const char* name : {"linked.log", "dir.log"}) {
    std::string error;
    EXPECT_FALSE(tp::LogFile::open(dir.path() / name, 1000, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_EQ(readFile(target), "keep\n");
}

TEST(LogSession, TheFileHoldsEveryLineAndTheTerminalWhatItsRuleLets) {
  TempDir dir;
  const fs::path path = dir.path() / "twinplay.log";
  std::vector<tp::LogLevel> asked;
  StderrCapture terminal(dir.path() / "stderr.txt");
  {
    tp::LogOutputs outputs;
    outputs.file = path;
    // The rule notes each level it is asked about and lets only errors through, so the test sees
    // both that every record was put to it and that its answer was followed.
    outputs.terminal = [&](const tp::LogRecord& r) {
      asked.push_back(r.level);
      return r.level == tp::LogLevel::Error;
    };
    tp::LogSession session(outputs);
    ASSERT_TRUE(session.fileError().empty()) << session.fileError();
    tp::log::info("an info line");
    tp::log::warning("a warning line");
    tp::log::error("an error line");
  }
  const std::string shown = terminal.text();
  EXPECT_EQ(shown, "[error] an error line\n");
  EXPECT_EQ(asked, (std::vector<tp::LogLevel>{tp::LogLevel::Info, tp::LogLevel::Warning, tp::LogLevel::Error}));
  const auto lines = linesOf(readFile(path));
  ASSERT_EQ(lines.size(), 3u);
  const char* expected[] = {"[info] an info line", "[warning] a warning line", "[error] an error line"};
  for (int i = 0; i < 3; ++i) {
    // 2024-05-01T10:20:30.456Z [level] text
    EXPECT_EQ(lines[i].size(), 25 + std::string(expected[i]).size()) << lines[i];
    // The timestamp takes 24 characters, with T at index 10 and Z at index 23, and a space follows
    // it, so the level starts at index 25.
    EXPECT_EQ(lines[i].substr(25), expected[i]);
    EXPECT_EQ(lines[i][10], 'T');
    EXPECT_EQ(lines[i][23], 'Z');
  }
  EXPECT_EQ(modeOf(path), 0600u);
}

TEST(LogSession, FoldsRepeatsEscapesControlsAndStillCapturesEveryLineAsWritten) {
  TempDir dir;
  const fs::path path = dir.path() / "twinplay.log";
  // Echo is on because the checks below need the same lines in the capture and in the session's
  // two outputs.
  tp::LogCapture capture(/*echo=*/true);
  StderrCapture terminal(dir.path() / "stderr.txt");
  {
    tp::LogOutputs outputs;
    outputs.file = path;
    tp::LogSession session(outputs);
    for (int i = 0; i < 100; ++i) tp::log::error("per frame");
    tp::log::info("stored name: \x1b[2Jgone\nforged");
  }
  EXPECT_EQ(capture.count("per frame"), 100) << "tests see every line";
  EXPECT_TRUE(capture.contains("\x1b[2Jgone\nforged")) << "captured as written";
  for (const std::string& out : {readFile(path), terminal.text()}) {
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_NE(out.find("stored name: \\e[2Jgone\\nforged"), std::string::npos) << out;
    int written = 0;
    for (const std::string& line : linesOf(out)) {
      if (line.find("[error] per frame") == std::string::npos) continue;
      // A line without the suffix leaves n at 1, as sscanf stores nothing when the text doesn't
      // match. The 9 skips "per frame". One plain line and one "(repeated 99 times)" would add up
      // to 1 + 99 = 100, and any other split must give the same sum.
      int n = 1;
      std::sscanf(line.c_str() + line.find("per frame") + 9, " (repeated %d times)", &n);
      written += n;
    }
    EXPECT_EQ(written, 100) << out;
    EXPECT_LT(linesOf(out).size(), 20u) << "folded";
  }
}

TEST(LogSession, AFloodOfDistinctLinesIsCappedOnBothOutputsAndTheDropSaidOnce) {
  TempDir dir;
  const fs::path path = dir.path() / "twinplay.log";
  StderrCapture terminal(dir.path() / "stderr.txt");
  constexpr int kFlood = 60000;
  double seconds = 0;
  {
    tp::LogOutputs outputs;
    outputs.file = path;
    tp::LogSession session(outputs);
    tp::log::info("twinplay starts");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFlood; ++i) tp::log::warning("distinct warning " + std::to_string(i));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // A thousand lines for each second the flood touched, and the lines saying what was dropped.
  const auto most = static_cast<std::size_t>(1000 * (std::ceil(seconds) + 1) + 10);
  for (const std::string& out : {readFile(path), terminal.text()}) {
    const auto lines = linesOf(out);
    // The bound follows the measured time because the cap is per second. A flood of 0.4 seconds
    // gives 1000 * (1 + 1) + 10 = 2010; the added second allows for a flood that runs across the
    // start of a new one.
    ASSERT_LT(lines.size(), most);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("twinplay starts"), std::string::npos) << "the start of the run was pushed out";
    long long shown = 0, dropped = 0;
    for (const std::string& line : lines) {
      if (line.find("distinct warning") != std::string::npos) ++shown;
      // The count stands right after "[warning] ", which is 10 characters long, and stoll stops at
      // the first character that isn't a digit. Several such reports may appear, so they are
      // summed.
      if (const auto at = line.find("[warning] "); at != std::string::npos && line.find("log lines were dropped") != std::string::npos)
        dropped += std::stoll(line.substr(at + 10));
    }
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(shown + dropped, kFlood) << "every line is either shown or counted";
  }
}

TEST(LogSession, AFileThatCantBeOpenedIsReportedAndTheTerminalStillWorks) {
  TempDir dir;
  // A directory under the log's name makes the open fail whatever rights the test runs with.
  fs::create_directory(dir.path() / "taken.log");
  StderrCapture terminal(dir.path() / "stderr.txt");
  {
    tp::LogOutputs outputs;
    outputs.file = dir.path() / "taken.log";
    tp::LogSession session(outputs);
    EXPECT_NE(session.fileError().find("taken.log"), std::string::npos) << session.fileError();
    tp::log::error("still shown");
  }
  EXPECT_NE(terminal.text().find("[error] still shown"), std::string::npos);
}

}  // namespace
