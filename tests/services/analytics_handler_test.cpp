/*
 * Drives an AnalyticsHandler through the frames of a simulated World and checks the events that
 * end up in its store file. A test builds an AnalyticsRun, lets frames pass until the handler is
 * ready, calls its reporting methods and reads the recorded events back in order. Event 0 is then
 * session_start, so the events a test causes begin at index 1. Two tests instead keep the handler
 * from getting ready, by a missing network or a broken store file, and expect no events.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

#include "analytics_run.h"
#include "platform/engine/log.h"

namespace {

using tp::AnalyticsParameter;
using Kind = std::size_t;  // index of the value's alternative: 0 integer, 1 double, 2 text
constexpr Kind kInt = 0, kDouble = 1, kText = 2;

// Throws if the parameter is missing or holds another type, so a wrong kind of value fails the
// test instead of being converted.
double realParameter(const tp::RecordedEvent& e, std::size_t i) { return std::get<double>(e.parameters.at(i).value); }

TEST(AnalyticsHandler, AReloadedSceneKeepsTheFirstHandlerWithItsSessionAndSpans) {
  AnalyticsRun run;
  ASSERT_TRUE(run.waitUntilReady());
  AnalyticsHandler* first = AnalyticsHandler::instance;
  first->LogLevelStart(4);

  // Reloading builds "Gameplay" again and so adds a second handler; the frames after it let the
  // reload and the removal of that handler take effect.
  run.world.reloadScene();
  run.world.runFrames(3);
  EXPECT_EQ(AnalyticsHandler::instance, first);
  EXPECT_EQ(run.world.findObjectsOfType<AnalyticsHandler>().size(), 1u) << "the second removed itself";
  EXPECT_EQ(run.world.sceneLoads(), 2);

  first->LogLevelComplete(4);  // the span begun before the reload is still open
  run.world.deliverAppQuit();
  // A session begun anew by the reload would show as a second session_start, and a lost span would
  // leave out level_complete.
  EXPECT_EQ(run.eventNames(),
            (std::vector<std::string>{"session_start", "level_start", "level_complete", "session_end"}));
}

TEST(AnalyticsHandler, TimesSessionsAndSpansOnRealTimeWhateverTheTimeScale) {
  AnalyticsRun run;
  ASSERT_TRUE(run.waitUntilReady());
  // Read before any further frame runs: the wait stops as soon as the handler is ready, so this
  // matches the session's start within the tolerance below.
  const float sessionStart = run.world.realTime();
  run.world.setTimeScale(3.5f);
  run.handler().LogLevelStart(1);
  run.world.runFrames(120);  // 2 real seconds, 7 game seconds
  run.handler().LogLevelComplete(1);
  run.world.setTimeScale(0);  // a paused game still counts
  // 5400 frames in all at 60 a second make 90 real seconds; these 5280 are the 88 that pass while
  // game time stands still.
  run.world.runFrames(60 * 90 - 120);
  const float elapsed = run.world.realTime() - sessionStart;
  run.world.deliverAppQuit();

  const auto events = run.events();
  ASSERT_EQ(events.size(), 4u);
  // Parameter 1 follows level_number and holds the play time; measured in game time it would be 7.
  EXPECT_NEAR(realParameter(events[2], 1), 2.0, 1e-3);
  ASSERT_EQ(events[3].name, "session_end");
  EXPECT_NEAR(elapsed, 90.0, 1e-3);
  EXPECT_NEAR(realParameter(events[3], 0), elapsed, 1e-3);
}

// In each case just the last call finds no open span, so one warning is due and the calls before
// it must send their events as usual.
TEST(AnalyticsHandler, AClosedSpanOnlyWarnsAndSendsNothing) {
  using Steps = std::function<void(AnalyticsHandler&)>;
  struct Case {
    const char* name;
    Steps steps;
    std::vector<std::string> sent;
    const char* warning;
  };
  const Case cases[] = {
      {"level completed twice", [](AnalyticsHandler& h) { h.LogLevelStart(1); h.LogLevelComplete(1); h.LogLevelComplete(1); },
       {"level_start", "level_complete"}, "Level not started properly. Playtime not tracked."},
      {"level failed unstarted", [](AnalyticsHandler& h) { h.LogLevelFail(2); }, {},
       "Level not started properly. Playtime not tracked."},
      {"failed then completed", [](AnalyticsHandler& h) { h.LogLevelStart(2); h.LogLevelFail(2); h.LogLevelComplete(2); },
       {"level_start", "level_fail"}, "Level not started properly. Playtime not tracked."},
      {"exit closes the gameplay span", [](AnalyticsHandler& h) { h.LogGameplayStart(); h.LogGameplayExit(3); h.LogGameplayComplete(); },
       {"gameplay_start", "gameplay_exit"}, "Gameplay not started properly. Playtime not tracked."},
      {"complete closes the gameplay span", [](AnalyticsHandler& h) { h.LogGameplayStart(); h.LogGameplayComplete(); h.LogGameplayExit(1); },
       {"gameplay_start", "gameplay_complete"}, "Gameplay not started properly. No exit time logged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run for each case keeps open spans and recorded events from reaching the next one.
    AnalyticsRun run;
    ASSERT_TRUE(run.waitUntilReady());
    tp::LogCapture log;
    c.steps(run.handler());
    EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 1);
    // Together with the total of one above, this shows that the expected text was the only
    // warning.
    EXPECT_EQ(log.count(c.warning), 1);
    auto names = run.eventNames();
    names.erase(names.begin());  // session_start
    EXPECT_EQ(names, c.sent);
  }
}

// Calls and table are compared by position, so a call added here needs its row at the same place,
// after the session_start row.
TEST(AnalyticsHandler, EachReportSendsItsEventWithItsParametersInOrder) {
  AnalyticsRun run;
  ASSERT_TRUE(run.waitUntilReady());
  AnalyticsHandler& h = run.handler();
  h.LogLevelStart(5);
  h.LogLevelComplete(5);
  h.LogLevelStart(6);
  h.LogLevelFail(6);
  h.LogGameplayStart();
  h.LogGameplayComplete();
  h.LogGameplayStart();
  h.LogGameplayExit(2);
  h.LogBallUnlocked("Mint");
  h.LogCarUnlocked("Candy");
  h.LogMenuOpened("Shop");
  h.LogMenuClosed("Shop");
  h.EndSession();

  struct Expected {
    const char* name;
    std::vector<std::pair<const char*, Kind>> parameters;
  };
  const std::vector<Expected> expected = {
      {"session_start", {}},
      {"level_start", {{"level_number", kInt}}},
      {"level_complete", {{"level_number", kInt}, {"gameplay_time", kDouble}}},
      {"level_start", {{"level_number", kInt}}},
      {"level_fail", {{"level_number", kInt}, {"gameplay_time", kDouble}}},
      {"gameplay_start", {{"start_time", kText}}},
      {"gameplay_complete", {{"end_time", kText}, {"gameplay_time", kDouble}}},
      {"gameplay_start", {{"start_time", kText}}},
      {"gameplay_exit", {{"level_number", kInt}, {"gameplay_time", kDouble}}},
      {"skin_unlocked", {{"skin_name", kText}}},
      {"car_unlocked", {{"car_name", kText}}},
      {"menu_opened", {{"menu_name", kText}}},
      {"menu_closed", {{"menu_name", kText}}},
      {"session_end", {{"session_duration", kDouble}}},
  };
  const auto events = run.events();
  // Stops here on a mismatch, because the loop and the fixed indices below rely on the full
  // length.
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(events[i].name, expected[i].name);
    ASSERT_EQ(events[i].parameters.size(), expected[i].parameters.size());
    for (std::size_t p = 0; p < expected[i].parameters.size(); ++p) {
      EXPECT_EQ(events[i].parameters[p].name, expected[i].parameters[p].first);
      // Only the type is compared, since times and durations differ from run to run; values that
      // are known are checked after the loop.
      EXPECT_EQ(events[i].parameters[p].value.index(), expected[i].parameters[p].second);
    }
  }
  EXPECT_EQ(std::get<long long>(events[1].parameters[0].value), 5);
  // Event 8 is the gameplay_exit sent for LogGameplayExit(2).
  EXPECT_EQ(std::get<long long>(events[8].parameters[0].value), 2);
  EXPECT_EQ(std::get<std::string>(events[9].parameters[0].value), "Mint");
  // The whole text must match: seven fraction digits and a numeric offset, as in
  // 2024-01-02T03:04:05.1234567+01:00. A trailing Z instead of the offset would fail.
  const std::regex roundTrip(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}[+-]\d{2}:\d{2})");
  EXPECT_TRUE(std::regex_match(std::get<std::string>(events[5].parameters[0].value), roundTrip));
  EXPECT_TRUE(std::regex_match(std::get<std::string>(events[6].parameters[0].value), roundTrip));
}

TEST(AnalyticsHandler, CustomEventsSendIntegersFloatsAndTextsAndSkipTheRest) {
  AnalyticsRun run;
  ASSERT_TRUE(run.waitUntilReady());
  tp::LogCapture log;
  // The bool and the empty std::any are left out with a warning each, while the event still goes
  // out with the other four parameters in their given order.
  run.handler().LogCustomEvent("design_unlocked", AnalyticsHandler::CustomParameters{
                                                      {"index", 3},
                                                      {"share", 0.25f},
                                                      {"name", std::string("Candy")},
                                                      {"owned", true},
                                                      {"nothing", std::any()},
                                                      {"price", 500LL},
                                                  });
  // No parameter list and an empty one must give the same result: an event without parameters and
  // without a warning.
  run.handler().LogCustomEvent("bare", std::nullopt);
  run.handler().LogCustomEvent("empty", AnalyticsHandler::CustomParameters{});

  EXPECT_EQ(log.count("Unsupported parameter type for Twinplay Analytics: owned"), 1);
  EXPECT_EQ(log.count("Unsupported parameter type for Twinplay Analytics: nothing"), 1);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 2);
  const auto events = run.events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].name, "design_unlocked");
  // Both int and long long arrive as integers. The float 0.25 is exact in binary, so it equals the
  // double without a tolerance.
  EXPECT_EQ(events[1].parameters, (tp::AnalyticsParameters{
                                      AnalyticsParameter::integer("index", 3),
                                      AnalyticsParameter::real("share", 0.25),
                                      AnalyticsParameter::text("name", "Candy"),
                                      AnalyticsParameter::integer("price", 500),
                                  }));
  EXPECT_EQ(events[2].name, "bare");
  EXPECT_TRUE(events[2].parameters.empty());
  EXPECT_EQ(events[3].name, "empty");
  EXPECT_TRUE(events[3].parameters.empty());
}

TEST(AnalyticsHandler, WithoutANetworkItNeverStartsAndDropsEverySilently) {
  AnalyticsRun run(false);
  tp::LogCapture log;
  run.world.runFrames(30);
  // The handler exists once the scene is loaded, even though it never becomes ready.
  AnalyticsHandler& h = run.handler();
  EXPECT_FALSE(h.initialized());
  h.LogLevelComplete(1);  // would warn if it were initialised
  // The bool would bring an unsupported type warning if the parameters were looked at.
  h.LogCustomEvent("custom", AnalyticsHandler::CustomParameters{{"flag", true}});
  h.LogMenuOpened("Shop");
  run.world.deliverAppQuit();
  // Counts lines of every level, so even an informational message would fail the test.
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_FALSE(run.storeExists()) << "the service was never even asked";
}

TEST(AnalyticsHandler, LogsTheServiceAnswerByName) {
  {
    AnalyticsRun run;
    // Captures before the wait, because the message is logged while the handler gets ready.
    tp::LogCapture log;
    ASSERT_TRUE(run.waitUntilReady());
    EXPECT_EQ(log.count("Twinplay Analytics Initialized Successfully"), 1);
  }
  {
    AnalyticsRun run;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the first frame runs.
    std::ofstream(tp::AnalyticsEventStore::pathIn(run.dir.path())) << "not a database";
    tp::LogCapture log;
    // Waits for the error because the handler won't become ready here; if none comes, the wait
    // runs out and the count below fails.
    run.waitUntil([&] { return log.countAtLevel(tp::LogLevel::Error) > 0; });
    EXPECT_EQ(log.count("Could not resolve all Twinplay Analytics dependencies: UnavailableInvalid"), 1);
    EXPECT_FALSE(run.handler().initialized());
    run.handler().LogLevelStart(1);
    run.world.deliverAppQuit();
    // Reads the same broken file, so the reader must also give an empty list for text that isn't a
    // database.
    EXPECT_TRUE(run.events().empty());
  }
}

}  // namespace
