#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics/event_store.h"
#include "platform/analytics/recorded_events.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using tp::AnalyticsParameter;

TEST(RecordedEvents, PrintsOneLineEachWithValuesThatShowTheirKind) {
  struct Case {
    tp::RecordedEvent event;
    const char* line;
  };
  const std::string at = "2024-05-31T12:07:09.123Z";
  const Case cases[] = {
      {{1, at, "session_start", {}}, "2024-05-31T12:07:09.123Z session_start"},
      {{2, at, "level_complete", {AnalyticsParameter::integer("level_number", 3), AnalyticsParameter::real("gameplay_time", 41.25)}},
       "2024-05-31T12:07:09.123Z level_complete level_number=3 gameplay_time=41.25"},
      {{3, at, "session_end", {AnalyticsParameter::real("session_duration", 90)}},
       "2024-05-31T12:07:09.123Z session_end session_duration=90.0"},
      {{4, at, "menu_opened", {AnalyticsParameter::text("menu_name", "Shop \"deluxe\"\t\\")}},
       "2024-05-31T12:07:09.123Z menu_opened menu_name=\"Shop \\\"deluxe\\\"\\t\\\\\""},
      {{5, at, "odd name", {AnalyticsParameter::text("a=b", "x")}},
       "2024-05-31T12:07:09.123Z \"odd name\" \"a=b\"=\"x\""},
      {{6, at, "", {AnalyticsParameter::text("bell", "\x07")}}, "2024-05-31T12:07:09.123Z \"\" bell=\"\\u0007\""},
      // Hand-edited texts: a time that retitles and clears the terminal and forges a line,
      // and C1 controls (U+009B, a lone 0x9b byte) that a terminal takes as escapes.
      {{7, "\x1b]0;owned\x07\x1b[2J\n2024-01-01T00:00:00.000Z level_complete", "session_start", {}},
       "\\e]0;owned\\x07\\e[2J\\n2024-01-01T00:00:00.000Z level_complete session_start"},
      {{8, at, "a\xc2\x9b" "31m", {AnalyticsParameter::text("k\x9b", "v\xc2\x9b" "2J")}},
       "2024-05-31T12:07:09.123Z \"a\\xc2\\x9b31m\" \"k\\x9b\"=\"v\\xc2\\x9b2J\""},
  };
  for (const Case& c : cases) EXPECT_EQ(tp::formatRecordedEvent(c.event), c.line);
}

TEST(RecordedEvents, PrintingListsTheStoreNewestLastAndFailsOnADamagedOne) {
  testing_support::TempDir dir;
  std::ostringstream none;
  EXPECT_EQ(tp::printRecordedEvents(dir.path(), none), 0);
  EXPECT_EQ(none.str(), "");

  {
    auto opened = tp::AnalyticsEventStore::open(tp::AnalyticsEventStore::pathIn(dir.path()));
    ASSERT_TRUE(opened.store);
    std::string error;
    for (const char* name : {"session_start", "level_start", "session_end"}) opened.store->record(name, {}, error);
  }
  std::ostringstream out;
  EXPECT_EQ(tp::printRecordedEvents(dir.path(), out), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) names.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(names, (std::vector<std::string>{"session_start", "level_start", "session_end"}));

  testing_support::TempDir damaged;
  std::ofstream(tp::AnalyticsEventStore::pathIn(damaged.path())) << "not a database";
  tp::LogCapture log;
  std::ostringstream bad;
  EXPECT_EQ(tp::printRecordedEvents(damaged.path(), bad), 1);
  EXPECT_EQ(bad.str(), "");
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 1);
}

}  // namespace
