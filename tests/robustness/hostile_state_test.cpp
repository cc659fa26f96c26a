/*
 * Puts the preference store in a bad state, lets the bot play both games on it through the app
 * binary, and checks the outcome. One group stores odd values that must cause no fault line; the
 * other makes the store file unusable, where one error is expected and the file must keep its
 * content. Each pass has a temporary directory of its own, so one game's progress can't reach the
 * next. The state must be complete on disk before the app starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/prefs/pref_store.h"
#include "robustness/hostile_run.h"
#include "support/temp_dir.h"

namespace {

using robustness::GameRun;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison; a file that can't be opened reads as an empty
// string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Values no run of the game writes, put in the store before the app starts.
struct StoredValue {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* key;
  // Chooses which of the two fields below is stored; the other one is ignored.
  bool isInt;
  int intValue;
  const char* text;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const StoredValue& v, std::ostream* os) { *os << v.name; }

class HostileValue : public ::testing::TestWithParam<StoredValue> {};

TEST_P(HostileValue, BothGamesStartAndPlayWithoutAnError) {
  const StoredValue& v = GetParam();
  for (const GameRun& game : robustness::botRuns()) {
    SCOPED_TRACE(game.game);
    TempDir dir;
    {
      // The inner scope lets go of the store before the app opens the same file.
      auto store = tp::PrefStore::open(dir.file("prefs.db"));
      ASSERT_TRUE(store->persistent());
      if (v.isInt)
        store->setInt(v.key, v.intValue);
      else
        store->setString(v.key, v.text);
    }
    const std::string report = dir.file("report.json");
    const auto run = testing_support::runApp(TWINPLAY_BINARY, robustness::runArgs(game, dir.path().string(), report));
    const nlohmann::json played = robustness::expectCleanPlay(run, game, report);
    // Neither the terminal nor the log file, which holds every line, has a fault.
    const auto faults = robustness::faultLines(run.output + robustness::logFileText(dir.path().string()));
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // A missing log would read as empty text and let the fault check above pass without having
    // looked at anything.
    EXPECT_NE(robustness::logFileText(dir.path().string()).find("[info] "), std::string::npos) << "no log file";
    if (played.is_discarded()) continue;
    // Play only adds to the counters, and they stay in range.
    const nlohmann::json& store = played["store"];
    // A sum that wrapped would show here: INT_MAX plus 1 in 32 bits comes out as -2147483648.
    for (const char* key : {"POINTS", "COINS"}) {
      if (store.contains(key) && store[key].is_number()) {
        EXPECT_GE(store[key].get<long long>(), 0) << key;
      }
    }
    // A counter stored as INT_MAX must therefore still read at least 2147483647 after play, while
    // a level of -5 may rise to whatever play makes of it.
    if (v.isInt && store.contains(v.key) && store[v.key].is_number()) {
      EXPECT_GE(store[v.key].get<long long>(), v.intValue) << v.key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileValue,
    ::testing::Values(StoredValue{"LevelZero", "LVL", true, 0, ""}, StoredValue{"LevelNegative", "LVL", true, -5, ""},
                      StoredValue{"LevelAtIntMax", "LVL", true, INT_MAX, ""},
                      StoredValue{"PointsAtIntMax", "POINTS", true, INT_MAX, ""},
                      StoredValue{"CoinsAtIntMax", "COINS", true, INT_MAX, ""},
                      StoredValue{"SkinOutOfRange", "SKIN", true, 99, ""},
                      StoredValue{"PrevAdEmpty", "PREVAD", false, 0, ""},
                      StoredValue{"PrevAdGarbage", "PREVAD", false, 0, "yesterday-ish \x01\xff"},
                      StoredValue{"InstallDateEmpty", "INSTALLDATE", false, 0, ""},
                      StoredValue{"InstallDateGarbage", "INSTALLDATE", false, 0, "31/31/1999 99:99"},
                      StoredValue{"TextUnderLevel", "LVL", false, 0, "twelve"},
                      StoredValue{"TextUnderCoins", "COINS", false, 0, "lots"}),
    [](const auto& info) { return std::string(info.param.name); });

// One error naming the store file, play goes on in memory, and the file is as it was.
void expectOneStoreError(const testing_support::AppRun& run, const std::string& storeFile) {
  // The ASSERT leaves just this helper when the count is wrong, which keeps errors[0] from being
  // read in an empty list; the calling test goes on.
  const auto errors = robustness::faultLines(run.output);
  ASSERT_EQ(errors.size(), 1u) << run.output.substr(0, 3000);
  EXPECT_NE(errors[0].find(storeFile), std::string::npos) << errors[0];
}

TEST(DamagedStore, ACorruptFileIsLeftAloneAndBothGamesPlayInMemory) {
  for (const GameRun& game : robustness::botRuns()) {
    SCOPED_TRACE(game.game);
    TempDir dir;
    const std::string file = dir.file("prefs.db");
    std::string garbage = "SQLite format 3";
    // The literal's own terminator isn't copied into the string, so the zero byte is added by
    // hand. It completes the 16-byte header of an SQLite file, and what follows is a fixed
    // pattern: 7, 138, 13 and so on.
    garbage.push_back('\0');
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xff));
    std::ofstream(file, std::ios::binary) << garbage;
    const std::string report = dir.file("report.json");
    const auto run = testing_support::runApp(TWINPLAY_BINARY, robustness::runArgs(game, dir.path().string(), report));
    robustness::expectCleanPlay(run, game, report);
    expectOneStoreError(run, file);
    EXPECT_EQ(readFile(file), garbage);
  }
}

TEST(DamagedStore, AReadOnlyDataDirectoryIsLeftAloneAndBothGamesPlayInMemory) {
  for (const GameRun& game : robustness::botRuns()) {
    SCOPED_TRACE(game.game);
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    const std::string file = (data / "prefs.db").string();
    tp::PrefStore::open(file)->setInt("LVL", 4);
    const std::string before = readFile(file);
    // Everyone may read, nobody but root may write; the report goes to a writable place.
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    // File and directory are both closed to writing: SQLite also needs to create side files next
    // to the database.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const fs::path out = dir.path() / "out";
    fs::create_directory(out);
    ASSERT_EQ(chmod(out.c_str(), 0777), 0);
    // The app runs as another user, who must be able to pass through the parent directory to reach
    // both folders.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string report = (out / "report.json").string();
    const auto run = testing_support::runAppPrepared(TWINPLAY_BINARY, robustness::runArgs(game, data.string(), report),
                                                     testing_support::becomeNobody);
    robustness::expectCleanPlay(run, game, report);
    expectOneStoreError(run, file);
    EXPECT_EQ(readFile(file), before);
    // Entries of a 0555 directory can't be removed by an ordinary user, so write permission
    // returns before the temporary directory goes.
    ASSERT_EQ(chmod(data.c_str(), 0755), 0);
  }
}

TEST(DamagedStore, AStoreLockedByAnotherProcessIsLeftAloneAndBothGamesPlayInMemory) {
  for (const GameRun& game : robustness::botRuns()) {
    SCOPED_TRACE(game.game);
    TempDir dir;
    const std::string file = dir.file("prefs.db");
    tp::PrefStore::open(file)->setInt("LVL", 4);
    // An exclusive lock held for as long as this connection is open.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still admits readers, hence the exclusive locking mode as
    // well. The UPDATE matches no row and changes no value.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "UPDATE prefs SET key = key WHERE 0; ",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);
    const std::string report = dir.file("report.json");
    const auto run = testing_support::runApp(TWINPLAY_BINARY, robustness::runArgs(game, dir.path().string(), report));
    // The lock has to last through the whole run and be gone before the store is opened again
    // below to read LVL.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    robustness::expectCleanPlay(run, game, report);
    expectOneStoreError(run, file);
    EXPECT_EQ(tp::PrefStore::open(file)->getInt("LVL"), 4);
  }
}

}  // namespace
