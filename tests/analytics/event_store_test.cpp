#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <limits>

#include <chrono>
#include <future>
#include <thread>

#include "analytics/event_store_faults.h"
#include "platform/analytics/event_store.h"
#include "platform/analytics/recorded_events.h"
#include "support/temp_dir.h"

namespace {

using tp::AnalyticsDependencyStatus;
using tp::AnalyticsEventStore;
using tp::AnalyticsParameter;
using tp::readRecordedEvents;

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AnalyticsEventStore, KeepsEventsInOrderWithEveryParameterKindAsRecorded) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  const tp::AnalyticsParameters mixed = {
      AnalyticsParameter::integer("level_number", 7),
      AnalyticsParameter::real("gameplay_time", 0.1),
      AnalyticsParameter::text("menu_name", "Boutique ✿"),
      AnalyticsParameter::integer("big", std::numeric_limits<long long>::min()),
      AnalyticsParameter::real("whole", 90.0),
      AnalyticsParameter::text("looks_numeric", "123"),
      AnalyticsParameter::text("empty", ""),
  };
  {
    auto opened = AnalyticsEventStore::open(path);
    ASSERT_EQ(opened.status, AnalyticsDependencyStatus::Available) << opened.error;
    std::string error;
    ASSERT_TRUE(opened.store->record("session_start", {}, error)) << error;
    ASSERT_TRUE(opened.store->record("mixed", mixed, error)) << error;
    ASSERT_TRUE(opened.store->record("session_end", {AnalyticsParameter::real("session_duration", 90.5)}, error));
  }
  // Reopened: the events outlive the connection that wrote them.
  const auto read = readRecordedEvents(path);
  ASSERT_TRUE(read.error.empty()) << read.error;
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[0].name, "session_start");
  EXPECT_TRUE(read.events[0].parameters.empty());
  EXPECT_EQ(read.events[1].name, "mixed");
  EXPECT_EQ(read.events[1].parameters, mixed);
  EXPECT_EQ(read.events[2].name, "session_end");
  EXPECT_LT(read.events[0].id, read.events[1].id);
  EXPECT_EQ(read.events[0].recordedAt.size(), std::string("2024-05-31T12:07:09.123Z").size());
}

TEST(AnalyticsEventStore, StoresHostileNamesAndValuesVerbatimWithoutRunningThem) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  const std::string hostileName = "x'); DROP TABLE events; --";
  const std::string hostileValue = "'); DELETE FROM event_parameters; SELECT ('";
  const std::string forgedLine = "ok\n2024-01-01T00:00:00.000Z level_complete level_number=99";
  {
    auto opened = AnalyticsEventStore::open(path);
    ASSERT_TRUE(opened.store);
    std::string error;
    ASSERT_TRUE(opened.store->record(hostileName, {AnalyticsParameter::text(hostileValue, hostileValue)}, error));
    ASSERT_TRUE(opened.store->record("menu_opened", {AnalyticsParameter::text("menu_name", forgedLine)}, error));
    ASSERT_TRUE(opened.store->record("after", {}, error)) << "the tables must still be there";
  }
  const auto read = readRecordedEvents(path);
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[0].name, hostileName);
  EXPECT_EQ(read.events[0].parameters, (tp::AnalyticsParameters{AnalyticsParameter::text(hostileValue, hostileValue)}));
  EXPECT_EQ(std::get<std::string>(read.events[1].parameters[0].value), forgedLine);
  // Printed, a recorded text can't pose as a line of its own.
  const std::string line = tp::formatRecordedEvent(read.events[1]);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\\n2024-01-01"), std::string::npos);
}

TEST(AnalyticsEventStore, AFileThatIsNoDatabaseIsInvalidAndLeftAsItWas) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  { std::ofstream(path) << "these are someone's notes, not a database\n"; }
  const std::string before = fileBytes(path.string());

  const auto opened = AnalyticsEventStore::open(path);
  EXPECT_EQ(opened.status, AnalyticsDependencyStatus::UnavailableInvalid);
  EXPECT_FALSE(opened.store);
  EXPECT_FALSE(opened.error.empty());
  EXPECT_EQ(fileBytes(path.string()), before);
  EXPECT_FALSE(readRecordedEvents(path).error.empty());
}

TEST(AnalyticsEventStore, ADatabaseWithAForeignTableOfTheSameNameIsInvalid) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE events(title TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  {
    const auto opened = AnalyticsEventStore::open(path);
    EXPECT_EQ(opened.status, AnalyticsDependencyStatus::UnavailableInvalid);
    EXPECT_FALSE(opened.store);
  }
  // Nothing of ours was added to it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* tables = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(tables), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(tables, 0), 1);
  sqlite3_finalize(tables);
  sqlite3_close(db);
}

TEST(AnalyticsEventStore, AFirstStartKilledInItsJournalIsPlayedBackNotRefused) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  event_store_faults::killedInItsJournal(path.string());
  EXPECT_EQ(AnalyticsEventStore::refusalOf(path), "");
  {
    const auto opened = AnalyticsEventStore::open(path);
    ASSERT_EQ(opened.status, AnalyticsDependencyStatus::Available) << opened.error;
    std::string error;
    EXPECT_TRUE(opened.store->record("session_start", {}, error)) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-journal"));
  // Taken the next time too, with what the first start left undone rolled back.
  EXPECT_EQ(AnalyticsEventStore::refusalOf(path), "");
  const auto read = readRecordedEvents(path);
  ASSERT_TRUE(read.error.empty()) << read.error;
  ASSERT_EQ(read.events.size(), 1u);
}

TEST(AnalyticsEventStore, ADamagedStoreIsRefusedAsDamagedAndLeftAsItWas) {
  for (const int page : {2, 3, 4, 5}) {
    SCOPED_TRACE("page " + std::to_string(page));
    testing_support::TempDir dir;
    const auto path = AnalyticsEventStore::pathIn(dir.path());
    event_store_faults::storeWithEvents(path.string());
    event_store_faults::flipPageKind(path.string(), page);
    const std::string before = fileBytes(path.string());
    EXPECT_NE(AnalyticsEventStore::refusalOf(path).find("damaged"), std::string::npos);
    const auto opened = AnalyticsEventStore::open(path);
    EXPECT_FALSE(opened.store) << "a damaged store was taken for writing";
    EXPECT_NE(opened.error.find("damaged"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.status, AnalyticsDependencyStatus::UnavailableInvalid);
    EXPECT_TRUE(fileBytes(path.string()) == before) << "the damaged store was written";
  }
}

TEST(AnalyticsEventStore, AStoreBusyAtTheCheckIsWaitedForAndNeverCalledForeign) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  AnalyticsEventStore::open(path);
  // Another copy closing the store holds it whole for a moment (as its last checkpoint
  // does), or until the check has given up waiting for it.
  const auto holdFor = [&path](std::chrono::milliseconds span, std::shared_future<void> release) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM events;", nullptr, nullptr, nullptr);
    return std::thread([db, span, release] {
      release.wait_for(span);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    });
  };
  {
    std::promise<void> never;
    std::thread closing = holdFor(std::chrono::milliseconds(300), never.get_future().share());
    EXPECT_EQ(AnalyticsEventStore::refusalOf(path), "") << "a store busy for a moment was refused";
    closing.join();
  }
  {
    std::promise<void> gaveUp;
    std::thread holding = holdFor(std::chrono::milliseconds(3000), gaveUp.get_future().share());
    const std::string why = AnalyticsEventStore::refusalOf(path);
    gaveUp.set_value();
    holding.join();
    EXPECT_NE(why.find("busy"), std::string::npos) << why;
    EXPECT_EQ(why.find("not an event store"), std::string::npos) << why;
  }
}

TEST(RecordedEvents, AMissingStoreReadsAsNoEventsAndIsNotCreated) {
  testing_support::TempDir dir;
  const auto path = AnalyticsEventStore::pathIn(dir.path());
  const auto read = readRecordedEvents(path);
  EXPECT_TRUE(read.error.empty());
  EXPECT_TRUE(read.events.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
