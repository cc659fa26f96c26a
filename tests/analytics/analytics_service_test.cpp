#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/analytics/analytics.h"
#include "platform/analytics/event_store.h"
#include "platform/analytics/recorded_events.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "support/temp_dir.h"

namespace {

using tp::Analytics;
using tp::AnalyticsDependencyStatus;

class AnalyticsService : public ::testing::Test {
 protected:
  ~AnalyticsService() override { Analytics::setDataDirectory({}); }

  // Runs frames, with a little wall time between them, until the check answers.
  std::optional<AnalyticsDependencyStatus> check() {
    std::optional<AnalyticsDependencyStatus> answer;
    Analytics::checkAndFixDependenciesAsync([&](AnalyticsDependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer) << "the answer comes in a later frame";
    for (int i = 0; i < 5000 && !answer; ++i) {
      world.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
  }

  testing_support::TempDir dir;
  tp::World world;
};

TEST_F(AnalyticsService, MakesTheStoreInAMissingDirectoryAndRecordsOnceAvailable) {
  const auto dataDir = dir.path() / "twinplay";
  Analytics::setDataDirectory(dataDir);
  Analytics::logEvent("too_early");
  EXPECT_EQ(Analytics::defaultApp(), nullptr);

  ASSERT_EQ(check(), AnalyticsDependencyStatus::Available);
  ASSERT_NE(Analytics::defaultApp(), nullptr);
  EXPECT_EQ(Analytics::defaultApp()->storePath(), tp::AnalyticsEventStore::pathIn(dataDir));
  Analytics::logEvent("level_start", {tp::AnalyticsParameter::integer("level_number", 2)});

  const auto read = tp::readRecordedEvents(tp::AnalyticsEventStore::pathIn(dataDir));
  ASSERT_EQ(read.events.size(), 1u) << "nothing before the service was ready";
  EXPECT_EQ(read.events[0].name, "level_start");
}

TEST_F(AnalyticsService, AnswersUnavailableWhenTheStoreCantBeHad) {
  struct Case {
    const char* name;
    bool noDirectory;
    bool notADatabase;
    AnalyticsDependencyStatus expected;
  };
  const Case cases[] = {
      {"no data directory", true, false, AnalyticsDependencyStatus::UnavailableMissing},
      {"store file is no database", false, true, AnalyticsDependencyStatus::UnavailableInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir caseDir;
    if (c.notADatabase) std::ofstream(tp::AnalyticsEventStore::pathIn(caseDir.path())) << "plain text";
    Analytics::setDataDirectory(c.noDirectory ? std::filesystem::path() : caseDir.path());
    tp::LogCapture log;
    EXPECT_EQ(check(), c.expected);
    EXPECT_EQ(Analytics::defaultApp(), nullptr);
    EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 1) << "the reason, once";
    Analytics::logEvent("dropped");
  }
}

TEST_F(AnalyticsService, ADirectoryChangedDuringTheCheckGetsNoStoreFromIt) {
  Analytics::setDataDirectory(dir.path() / "first");
  std::optional<AnalyticsDependencyStatus> answer;
  Analytics::checkAndFixDependenciesAsync([&](AnalyticsDependencyStatus s) { answer = s; });
  Analytics::setDataDirectory(dir.path() / "second");
  tp::LogCapture log;
  for (int i = 0; i < 5000 && !answer; ++i) {
    world.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answer, AnalyticsDependencyStatus::UnavailableOther);
  EXPECT_EQ(Analytics::defaultApp(), nullptr);
}

}  // namespace
