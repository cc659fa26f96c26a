#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/log.h"
#include "robustness/app_harness.h"

namespace {

// Resident and peak resident memory of this process, in kB.
struct Memory {
  long rss = 0, peak = 0;
};

Memory memoryNow() {
  Memory m;
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) m.rss = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) m.peak = std::stol(line.substr(6));
  }
  return m;
}

// The bots play on in one process; memory taken after a first stretch of play (the
// maze's grid at its largest, every scene, mesh and clip made) must stay about there.
class Soak : public ::testing::Test {
 protected:
  // Runs frames until the bot quits the app; notes memory once `warm(report)` holds
  // (looked at every 600 frames).
  void play(robustness::AppHarness& app, const std::function<bool(const nlohmann::json&)>& warm,
            long long frameCap) {
    bool warmed = false;
    while (!app.world.quitRequested() && app.world.frameCount() < frameCap) {
      app.world.frame();
      if (!warmed && app.world.frameCount() % 600 == 0) {
        nlohmann::json report;
        app.report(report);
        if ((warmed = warm(report))) early_ = memoryNow();
      }
    }
    ASSERT_TRUE(warmed) << "the bots never got past the warm-up";
    app.world.deliverAppQuit();
    ASSERT_TRUE(app.world.quitRequested()) << "the bot did not finish in " << frameCap << " frames";
    late_ = memoryNow();
    RecordProperty("rss_kb_early", static_cast<int>(early_.rss));
    RecordProperty("rss_kb_end", static_cast<int>(late_.rss));
    RecordProperty("peak_kb_early", static_cast<int>(early_.peak));
    RecordProperty("peak_kb_end", static_cast<int>(late_.peak));
    std::printf("memory: rss %ld kB -> %ld kB, peak %ld kB -> %ld kB\n", early_.rss, late_.rss, early_.peak,
                late_.peak);
    // Flat: no more than a quarter above the early figure, and 24 MB at most.
    EXPECT_LE(late_.rss, early_.rss + std::min(early_.rss / 4, 24L * 1024));
    // The maze writes one fixed diagnostic line per flower at error level.
    EXPECT_EQ(log_.countAtLevel(tp::LogLevel::Error), log_.count("Floweron"));
  }

  // Info lines are dropped so that the capture itself does not grow with the run.
  void SetUp() override { tp::log::setMinimumLevel(tp::LogLevel::Warning); }
  void TearDown() override { tp::log::setMinimumLevel(tp::LogLevel::Info); }

  tp::LogCapture log_;
  Memory early_, late_;
};

TEST_F(Soak, ThreeHundredMazeLevelsInOneProcess) {
  AppOptions options = robustness::headlessOptions("maze", 17);
  options.autoplay = true;
  options.levels = 300;
  robustness::AppHarness app(options);
  play(app, [](const nlohmann::json& r) { return r["levels"].size() >= 80; }, 2'000'000);
  nlohmann::json report;
  app.report(report);
  EXPECT_EQ(report["levels"].size(), 300u);
}

TEST_F(Soak, FiftyTowerGamesInOneProcess) {
  AppOptions options = robustness::headlessOptions("tower", 19);
  options.autoplay = true;
  options.games = 50;
  robustness::AppHarness app(options);
  play(app, [](const nlohmann::json& r) { return r["games"].size() >= 5; }, 2'000'000);
  nlohmann::json report;
  app.report(report);
  ASSERT_EQ(report["games"].size(), 50u);
  for (const auto& g : report["games"]) EXPECT_EQ(g["end"], "ground") << g.dump();
}

}  // namespace
