#pragma once
// Runs the app binary headless on a data directory and reads what it logged: a game is
// played by the bot within a frame limit, and the run must end cleanly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_app.h"

namespace robustness {

struct GameRun {
  const char* game;
  std::vector<std::string> args;
};

// The maze bot plays two levels, the tower bot one game, both within 20,000 frames.
inline std::vector<GameRun> botRuns() {
  return {{"maze", {"maze", "--autoplay", "--levels", "2"}}, {"tower", {"tower", "--autoplay", "--games", "1"}}};
}

inline std::vector<std::string> runArgs(const GameRun& run, const std::string& dataDir, const std::string& report) {
  std::vector<std::string> args = run.args;
  for (const char* a : {"--headless", "--frames", "20000", "--seed", "5", "--network", "off"}) args.emplace_back(a);
  args.insert(args.end(), {"--data-dir", dataDir, "--report", report});
  return args;
}

// Opens both ends of the pipe at `fifo` once `deadline` has passed, which releases a
// process waiting to open it for reading or writing: a hang becomes a failed check.
class PipeUnblocker {
 public:
  PipeUnblocker(std::string fifo, std::chrono::seconds deadline)
      : thread_([this, fifo = std::move(fifo), deadline] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_for(lock, deadline, [this] { return stopped_; })) return;
          opened_ = true;
          const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
          lock.unlock();
          std::this_thread::sleep_for(std::chrono::seconds(1));
          if (fd >= 0) ::close(fd);
        }) {}
  ~PipeUnblocker() { stop(); }
  // Ends the wait; true when the pipe had to be opened to let the process on.
  bool stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return opened_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false, opened_ = false;
  std::thread thread_;
};

inline std::vector<std::string> linesWith(const std::string& output, const std::string& fragment) {
  std::vector<std::string> out;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.find(fragment) != std::string::npos) out.push_back(line);
  return out;
}

// The whole log of a run: the file moved aside first, then the current one.
inline std::string logFileText(const std::string& dataDir) {
  std::string text;
  for (const char* name : {"/twinplay.log.1", "/twinplay.log"}) {
    std::ifstream in(dataDir + name, std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), {});
  }
  return text;
}

// Error lines that report a fault: the games also write two fixed diagnostic lines at
// error level ("Floweron" per flower, "value" and a number when a character is chosen).
// A line of the log file starts with its time, and a folded line ends with its count.
inline std::vector<std::string> faultLines(const std::string& output) {
  std::vector<std::string> out;
  for (const std::string& found : linesWith(output, "[error]")) {
    std::string line = found.substr(found.find("[error]"));
    if (const auto fold = line.rfind(" (repeated "); fold != std::string::npos && line.ends_with(" times)"))
      line.erase(fold);
    if (line != "[error] Floweron" && line.rfind("[error] value", 0) != 0) out.push_back(found);
  }
  return out;
}

// Exit code 0, no sanitizer report, and the bot got through (its report says so).
inline nlohmann::json expectCleanPlay(const testing_support::AppRun& run, const GameRun& game,
                                      const std::string& reportPath) {
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  for (const char* bad : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
    EXPECT_EQ(run.output.find(bad), std::string::npos) << bad;
  std::ifstream in(reportPath);
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  if (report.is_discarded()) {
    ADD_FAILURE() << "no report from the " << game.game << " run";
    return report;
  }
  const bool maze = std::string(game.game) == "maze";
  EXPECT_EQ(report[maze ? "levels" : "games"].size(), maze ? 2u : 1u) << "the bot did not get through";
  return report;
}

}  // namespace robustness
