// The app binary against hostile stores and command lines, one row per fault with its
// reproduction. A store the app can't trust is left byte for byte as it was, named in
// one clear error, and the game plays on in memory; a bad command line exits 2 with the
// reason before anything runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/event_store_faults.h"
#include "platform/analytics/event_store.h"
#include "platform/prefs/pref_store.h"
#include "prefs/store_faults.h"
#include "robustness/hostile_run.h"
#include "support/run_app.h"
#include "support/temp_dir.h"

// POSIX leaves this declaration to the program; the copy started with posix_spawn gets the test's
// own environment through it.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using testing_support::AppRun;
using store_faults::readBytes;

// The surroundings of one row: a temporary directory with an empty data folder in it and the
// report beside that folder. Members are initialised in the order they are declared, so `tmp` must
// stay first, since `data` and `report` are built from it. With the report outside `data`, a row
// can list, wipe or lock the data folder without touching the report.
struct Env {
  testing_support::TempDir tmp;
  fs::path data = tmp.path() / "data";
  std::string report = tmp.file("report.json");
  std::string prefs() const { return (data / "prefs.db").string(); }
  // The path comes from the store class itself, so the rows look where the app keeps its events.
  std::string events() const { return tp::AnalyticsEventStore::pathIn(data).string(); }
  std::string before;  // the bytes of the file a row must leave alone
  // Makes the folder but no store; a row plants its own file, or leaves the app to create one.
  Env() { fs::create_directory(data); }
};

// Works on its own copy of `args`, so a shared base such as `quick` can be extended for one case
// and stay as it was for the next.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A short headless run on the row's data directory, with its report.
std::vector<std::string> shortRun(const Env& env, const char* network = "off") {
  // No game is named and no bot plays, so stored progress should come back unchanged. Rows about
  // the event store pass "on" as the network, the others leave it off.
  return {"--headless", "--frames", "240", "--seed", "5", "--network", network,
          "--data-dir", env.data.string(), "--report", env.report};
}

// A run that writes a picture draws every frame on the software renderer, so it stops
// as soon as the stores are open.
std::vector<std::string> shortDrawnRun(const Env& env, const std::string& shot, const char* network = "off") {
  // 30 frames instead of 240; the screenshot goes to a path the caller chooses, outside the data
  // folder where the folder's content matters.
  return {"--headless", "--frames", "30", "--seed", "5", "--network", network, "--data-dir", env.data.string(),
          "--report", env.report, "--screenshot", shot};
}

// The maze bot through `levels` levels.
std::vector<std::string> mazeBot(const Env& env, int levels, const char* network = "off") {
  // The level count is what should end the run; 20000 frames is the upper limit that stops a bot
  // which gets stuck. Callers then compare the size of the report's "levels" with the count they
  // asked for.
  return {"maze", "--autoplay", "--levels", std::to_string(levels), "--headless", "--frames", "20000", "--seed", "5",
          "--network", network, "--data-dir", env.data.string(), "--report", env.report};
}

// For rows that need nothing done to the process first; those that change its user, limits, umask
// or working directory call runAppPrepared instead.
AppRun run(const std::vector<std::string>& args) { return testing_support::runApp(TWINPLAY_BINARY, args); }

// Exceptions are turned off in the parser: a missing or broken report gives a discarded value, for
// which is_object() is false, instead of ending the test with a throw.
nlohmann::json reportOf(const Env& env) {
  std::ifstream in(env.report);
  return nlohmann::json::parse(in, nullptr, false);
}

// Names only, without descending into folders. They are sorted because a directory is read in no
// fixed order, and callers compare the whole list.
std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. The struct
// starts zeroed, so a path that can't be examined gives 0, which matches none of the modes the
// rows expect.
mode_t modeOf(const std::string& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// Looks for exactly one fault on the terminal, with each fragment in that same line. The ASSERT
// guards faults[0], but it returns from this helper alone, so the row's later checks still run.
void expectOneFault(const AppRun& r, const std::vector<std::string>& fragments) {
  const auto faults = robustness::faultLines(r.output);
  ASSERT_EQ(faults.size(), 1u) << r.output.substr(0, 3000);
  for (const std::string& f : fragments) EXPECT_NE(faults[0].find(f), std::string::npos) << f << " in " << faults[0];
}

// Judges the terminal output, not the log file. Warnings pass, as faultLines picks out lines at
// error level; rows that expect a warning count it separately.
void expectNoFault(const AppRun& r) {
  const auto faults = robustness::faultLines(r.output);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Refused before the run: exit 2 with the reason, and the run never started.
void expectRefusedCommandLine(const AppRun& r, const Env& env, const std::string& reason) {
  // The data folder must hold no store beforehand, since the last check takes its presence as a
  // sign that the app got as far as opening one. Rows that plant a store check the refusal by
  // themselves.
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[info]"), std::string::npos) << "the run started: " << r.output.substr(0, 500);
  EXPECT_FALSE(fs::exists(env.prefs())) << "a store was made";
}

// A store refused at start: one error naming it, play on in memory, file and folder as found.
void expectStoreLeftAlone(const Env& env, const AppRun& r, const std::string& reason) {
  // Needs `env.before` filled in after the store was planted and before the run. The folder
  // listing is compared as a whole, so a leftover journal, a lock file or a copy of the store
  // would fail it too.
  EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 3000);
  expectOneFault(r, {env.prefs(), reason});
  EXPECT_EQ(readBytes(env.prefs()), env.before) << "the refused store was changed";
  // The run's own log is the one file it may add: no side files of the store.
  EXPECT_EQ(entriesOf(env.data), (std::vector<std::string>{"prefs.db", "twinplay.log"})) << "the folder gained files";
  // A report that can't be parsed stops here, before anything inside it is looked up.
  const nlohmann::json report = reportOf(env);
  ASSERT_TRUE(report.is_object()) << "no report";
  EXPECT_EQ(report["store"]["SOUND_ON"], 1) << "the game did not play on in memory";
}

// One fault as a table entry: the test's name and a function that plants the fault, runs the app
// and checks the result in a fresh Env.
struct Row {
  const char* name;
  // A function object and not a plain function pointer, because some rows capture data, such as
  // the fault they are made from.
  std::function<void(Env&)> check;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The table is built on the first call and kept for the rest of the program. That way it doesn't
// depend on the order in which static objects of different source files are set up.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = [] {
    std::vector<Row> t;
    // A damaged, read-only, foreign or non-database file where the store should be.
    for (const store_faults::Fault& fault : store_faults::refusedStores()) {
      // The fault is captured by value: the row runs long after this loop variable has gone.
      t.push_back({fault.name, [fault](Env& env) {
                     fault.make(env.prefs());
                     // The bytes are taken after the fault is made and before the app runs; taken
                     // any later, a change by the app would compare equal to itself.
                     env.before = readBytes(env.prefs());
                     expectStoreLeftAlone(env, run(shortRun(env)), fault.reason);
                   }});
    }
    // The opposite of the rows above: this store must be accepted, with no fault line, and its 142
    // points must come through the run unchanged.
    t.push_back({"StoreWithoutIdentityIsKept", [](Env& env) {
                   store_faults::storeWithoutIdentity(env.prefs());
                   const AppRun r = run(shortRun(env));
                   EXPECT_EQ(r.exitCode, 0);
                   expectNoFault(r);
                   EXPECT_EQ(reportOf(env)["store"]["POINTS"], 142);
                 }});
    t.push_back({"FullDisk", [](Env& env) {
                   // The mount covers the data folder, so it must come before the store is
                   // planted; a store made earlier would be hidden under it. GTEST_SKIP returns
                   // from this function, and nothing has been mounted at that point.
                   if (mount("tmpfs", env.data.c_str(), "tmpfs", 0, "size=192k") != 0)
                     GTEST_SKIP() << "can't mount a small file system here (needs root)";
                   store_faults::progressStore(env.prefs());
                   // Full but for the room the store needs to open (its log index and a
                   // first log page): the disk fills during play.
                   {
                     // Writes 4096-byte blocks until one fails. The flush after each write sends
                     // it to the file system at once, so a full disk shows in the stream's state
                     // instead of sitting in its buffer.
                     std::ofstream filler(env.data / "filler", std::ios::binary);
                     const std::string block(4096, 'f');
                     while (filler.write(block.data(), block.size())) filler.flush();
                   }
                   // Gives back 40 * 1024 = 40960 bytes, ten of the filler's blocks.
                   fs::resize_file(env.data / "filler", fs::file_size(env.data / "filler") - 40 * 1024);
                   // The two levels must produce more writes than the freed room can take,
                   // otherwise the expected error doesn't appear.
                   const AppRun r = run(mazeBot(env, 2));
                   // Read while the file system is still mounted, because the store disappears
                   // with it. No check that could leave this function early stands between mount
                   // and umount2.
                   const int points = tp::PrefStore::open(env.prefs())->getInt("POINTS");
                   umount2(env.data.c_str(), MNT_DETACH);
                   EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
                   // "full" is part of SQLite's own text for this error, "database or disk is
                   // full".
                   expectOneFault(r, {env.prefs(), "full"});
                   EXPECT_EQ(points, 142) << "the value stored before the disk filled";
                   const nlohmann::json report = reportOf(env);
                   EXPECT_EQ(report["levels"].size(), 2u) << "play stopped";
                   // More than 142 means play added to the old value: the switch to memory took
                   // the stored progress along. Starting again from zero would most likely stay
                   // below it.
                   EXPECT_GT(report["store"]["POINTS"].get<int>(), 142) << "earlier values unreadable in memory";
                 }});
    t.push_back({"FileSizeLimit", [](Env& env) {
                   store_faults::progressStore(env.prefs());
                   // With the limit at the store's present size, the file can't grow by a single
                   // byte. The limit holds for each file the process writes, so side files of the
                   // store fall under it as well.
                   const auto limit = static_cast<rlim_t>(fs::file_size(env.prefs()));
                   const AppRun r = testing_support::runAppPrepared(TWINPLAY_BINARY, mazeBot(env, 2), [limit] {
                     const rlimit l{limit, limit};
                     // Resource limits survive the start of a new program, so one set in the
                     // prepared process still holds in the app.
                     return setrlimit(RLIMIT_FSIZE, &l) == 0;
                   });
                   // Writing past the limit raises SIGXFSZ, which by default ends the process; as
                   // an exit code that is 128 + 25 = 153. Exit 0 shows the app got a failed write
                   // instead and dealt with it.
                   EXPECT_EQ(r.exitCode, 0) << "153 is SIGXFSZ: " << r.output.substr(0, 2000);
                   expectOneFault(r, {env.prefs()});
                   EXPECT_EQ(tp::PrefStore::open(env.prefs())->getInt("POINTS"), 142);
                   EXPECT_EQ(reportOf(env)["levels"].size(), 2u) << "play stopped";
                 }});
    t.push_back({"TwoCopiesOnOneDirectory", [](Env& env) {
                   store_faults::progressStore(env.prefs());
                   // The first copy plays on (a long headless run) and holds the directory.
                   std::vector<std::string> first{TWINPLAY_BINARY, "--headless", "--frames", "100000000", "--network",
                                                  "off", "--data-dir", env.data.string()};
                   // posix_spawn wants a null-terminated array of writable strings. The pointers
                   // lead into the strings of `first`, which must not change or go away before the
                   // call.
                   std::vector<char*> argv;
                   for (auto& a : first) argv.push_back(a.data());
                   argv.push_back(nullptr);
                   // The first copy runs beside the second, and its output is discarded so that it
                   // doesn't mix with the test's own.
                   posix_spawn_file_actions_t quiet;
                   posix_spawn_file_actions_init(&quiet);
                   posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
                   posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
                   pid_t holder = 0;
                   // Returns an error number directly instead of setting errno, so 0 is the
                   // success value.
                   ASSERT_EQ(posix_spawn(&holder, argv[0], &quiet, nullptr, argv.data(), environ), 0);
                   posix_spawn_file_actions_destroy(&quiet);
                   // Waits at most 500 * 10 ms = 5 s for the lock file to appear.
                   for (int i = 0; i < 500 && !fs::exists(env.data / "twinplay.lock"); ++i)
                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                   // The file can exist a moment before the lock on it is taken, so the holder
                   // gets a little longer.
                   std::this_thread::sleep_for(std::chrono::milliseconds(200));
                   const AppRun second = run(mazeBot(env, 1));
                   // The first copy would run on for its 100000000 frames. Waiting for it after
                   // the kill makes sure the process is gone, and its locks with it, before the
                   // store is opened below.
                   kill(holder, SIGKILL);
                   waitpid(holder, nullptr, 0);
                   EXPECT_EQ(second.exitCode, 0);
                   expectNoFault(second);
                   // Reported once and not at error level, as expectNoFault has just passed on the
                   // same output.
                   EXPECT_EQ(robustness::linesWith(second.output, "in use by another copy").size(), 1u)
                       << second.output.substr(0, 2000);
                   const nlohmann::json report = reportOf(env);
                   EXPECT_EQ(report["levels"].size(), 1u) << "the second copy did not play";
                   // The second copy completed level 9 in memory. Had that reached the file, LVL
                   // would read 10, the next level to play.
                   EXPECT_EQ(tp::PrefStore::open(env.prefs())->getInt("LVL"), 9) << "the second copy wrote the store";
                   // It plays on from what the store holds, and says its progress isn't kept.
                   ASSERT_EQ(report["levels"].size(), 1u);
                   EXPECT_EQ(report["levels"][0]["level"], 9);
                   EXPECT_EQ(report["unsaved"], "another copy of the game is using it");
                 }});
    t.push_back({"KillRightAfterALevelIsCompleted", [](Env& env) {
                   // The first flower blooms a few frames after the last colour cell went,
                   // long before the panel's "next level": the kill falls in between.
                   // Verbose: the flowers' line is a game diagnostic, kept off the terminal otherwise.
                   std::vector<std::string> args = mazeBot(env, 5);
                   args.push_back("--verbose");
                   // Stops the app when this line appears in its output and returns the text up to
                   // then; a run that ended without the line is caught by the next check.
                   const std::string out = testing_support::killAppAtLine(TWINPLAY_BINARY, args, "Floweron");
                   ASSERT_NE(out.find("Floweron"), std::string::npos) << "the bot never completed a level";
                   int level = 0;
                   {
                     // Opening the file again shows what had reached the disk at the kill. The
                     // scope closes it before the next run needs it.
                     auto store = tp::PrefStore::open(env.prefs());
                     level = store->getInt("LVL");
                     EXPECT_GT(store->getInt("POINTS"), 0) << "killed before the completion";
                     // A new store starts at level 1, so LVL must already be 2 once the points are
                     // there. Points with LVL still at 1 would mean the two were saved in separate
                     // steps.
                     EXPECT_EQ(level, 2) << "the award was stored without the next level";
                   }
                   // Starts on the same data folder, so it picks up at the stored level 2; a 1 in
                   // its report would be the finished level played a second time.
                   const AppRun again = run(mazeBot(env, 1));
                   EXPECT_EQ(again.exitCode, 0);
                   const nlohmann::json report = reportOf(env);
                   ASSERT_EQ(report["levels"].size(), 1u);
                   EXPECT_EQ(report["levels"][0]["level"], level) << "the completed level was played and paid again";
                 }});
    t.push_back({"NewFilesModesWhateverTheUmask", [](Env& env) {
                   const std::string shot = env.tmp.file("shot.png");
                   // The two extremes: 077 strips the rights of group and others, 0 strips
                   // nothing. A report created as 0666 would end up 0600 under the first and 0666
                   // under the second, and 0644 is wanted both times. The stores must stay 0600
                   // even when the umask takes nothing away.
                   for (const mode_t mask : {mode_t{077}, mode_t{0}}) {
                     SCOPED_TRACE(mask);
                     // A file that exists keeps its old mode when it is written again, so what the
                     // first pass made has to go before the second. The data folder goes too, and
                     // the app has to create it.
                     fs::remove_all(env.data);
                     fs::remove(env.report);
                     fs::remove(shot);
                     const AppRun r = testing_support::runAppPrepared(
                         TWINPLAY_BINARY, shortDrawnRun(env, shot, "on"), [mask] {
                           // The umask is inherited by a started program; setting it in the
                           // prepared process leaves the test's own alone.
                           umask(mask);
                           return true;
                         });
                     // Without a finished run the files may not exist, and modeOf would report 0
                     // for each of them.
                     ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
                     EXPECT_EQ(modeOf(env.prefs()), 0600u);
                     EXPECT_EQ(modeOf(env.events()), 0600u);
                     EXPECT_EQ(modeOf(env.report), 0644u);
                     EXPECT_EQ(modeOf(shot), 0644u);
                   }
                 }});
    // A database of some other program in the event store's place costs one warning and no error,
    // since the game can go on without its events. The file must stay byte for byte the same, with
    // no side files next to it.
    t.push_back({"ForeignAnalyticsStore", [](Env& env) {
                   store_faults::foreignDatabase(env.events());
                   env.before = readBytes(env.events());
                   const AppRun r = run(shortRun(env, "on"));
                   EXPECT_EQ(r.exitCode, 0);
                   expectNoFault(r);
                   EXPECT_EQ(robustness::linesWith(r.output, "[warning] analytics").size(), 1u) << r.output;
                   EXPECT_EQ(readBytes(env.events()), env.before) << "its journal mode or tables were changed";
                   EXPECT_TRUE(store_faults::sideFilesOf(env.events()).empty());
                 }});
    t.push_back({"AnalyticsStoreLeftInItsJournalByAKilledFirstStart", [](Env& env) {
                   event_store_faults::killedInItsJournal(env.events());
                   // The first start meets the state the killed run left; the second shows that
                   // what the first start made of it opens without a warning as well.
                   for (int start = 0; start < 2; ++start) {
                     SCOPED_TRACE("start " + std::to_string(start + 1));
                     const AppRun r = run(shortRun(env, "on"));
                     EXPECT_EQ(r.exitCode, 0);
                     expectNoFault(r);
                     EXPECT_TRUE(robustness::linesWith(r.output, "[warning] analytics").empty()) << r.output;
                   }
                   // Reads the events back through the app's own command, which proves that the
                   // starts recorded something and didn't merely keep quiet.
                   const AppRun events = run({"events", "--data-dir", env.data.string()});
                   EXPECT_EQ(events.exitCode, 0) << events.output;
                   EXPECT_FALSE(robustness::linesWith(events.output, "session_start").empty()) << events.output;
                 }});
    t.push_back({"DamagedAnalyticsStore", [](Env& env) {
                   event_store_faults::storeWithEvents(env.events());
                   // The damage is done before the bytes are saved, so the comparison at the end
                   // is with the damaged file.
                   event_store_faults::flipPageKind(env.events(), 3);
                   env.before = readBytes(env.events());
                   const AppRun r = run(shortRun(env, "on"));
                   EXPECT_EQ(r.exitCode, 0);
                   expectNoFault(r);
                   const auto warnings = robustness::linesWith(r.output, "[warning] analytics");
                   ASSERT_EQ(warnings.size(), 1u) << r.output;
                   EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
                   // Compared with == inside EXPECT_TRUE, so a failure prints the sentence and not
                   // two binary files.
                   EXPECT_TRUE(readBytes(env.events()) == env.before) << "the damaged store was written";
                 }});
    t.push_back({"ReadOnlyAnalyticsStore", [](Env& env) {
                   // The store returned here is dropped at the end of the statement, which leaves
                   // a finished, empty event store on disk before its bytes are read.
                   tp::AnalyticsEventStore::open(env.events());
                   env.before = readBytes(env.events());
                   // The file is read-only while the folders around it are open to everybody, so
                   // the file's own mode is the one thing that stops the write.
                   ASSERT_EQ(chmod(env.events().c_str(), 0444), 0);
                   ASSERT_EQ(chmod(env.data.c_str(), 0777), 0);
                   ASSERT_EQ(chmod(env.tmp.path().c_str(), 0777), 0);
                   // Many frames, so a store taken for writable would log per event.
                   const AppRun r = testing_support::runAppPrepared(
                       TWINPLAY_BINARY, mazeBot(env, 1, "on"), testing_support::becomeNobody);
                   EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
                   expectNoFault(r);
                   const auto warnings = robustness::linesWith(r.output, "[warning] analytics");
                   // One warning for the whole run, although the bot plays a complete level with
                   // its events.
                   ASSERT_EQ(warnings.size(), 1u) << r.output.substr(0, 2000);
                   EXPECT_NE(warnings[0].find("read-only"), std::string::npos) << warnings[0];
                   EXPECT_EQ(readBytes(env.events()), env.before);
                 }});
    t.push_back({"DataDirectoryGivenAsAddress", [](Env& env) {
                   // file:/abs/dir is a plain relative name: a folder "file:" in the working directory.
                   const fs::path work = env.tmp.path() / "work";
                   fs::create_directory(work);
                   const std::string address = "file:" + env.data.string();
                   // Runs in the prepared process, so the relative path is resolved there and the
                   // test's own working directory stays put.
                   const auto inWork = [work] { return chdir(work.c_str()) == 0; };
                   const AppRun r = testing_support::runAppPrepared(
                       TWINPLAY_BINARY, {"--headless", "--frames", "240", "--network", "on", "--data-dir", address}, inWork);
                   EXPECT_EQ(r.exitCode, 0);
                   // The real data folder is what a reader of file: addresses would have opened;
                   // it must still be empty.
                   EXPECT_TRUE(entriesOf(env.data).empty()) << "a store was opened at the address's path";
                   // The text begins with "file:" and not with a slash, so joining it to `work`
                   // appends it: for /tmp/x/data the store lies in work/file:/tmp/x/data.
                   EXPECT_TRUE(fs::exists(work / ("file:" + env.data.string()) / "prefs.db"));
                   // The events command gets the same address from the same working directory, so
                   // it has to arrive at the folder the first run made.
                   tp::AnalyticsEventStore::open(env.events());
                   const AppRun events =
                       testing_support::runAppPrepared(TWINPLAY_BINARY, {"events", "--data-dir", address}, inWork);
                   EXPECT_EQ(events.exitCode, 0) << events.output;
                 }});
    t.push_back({"UnwritableReportOrScreenshot", [](Env& env) {
                   fs::create_directory(env.tmp.path() / "adir");
                   struct Target {
                     const char* option;
                     std::string path;
                     const char* reason;
                   };
                   // Two targets lie in a missing folder, one is itself a folder, and one is below
                   // the store's own path, which doesn't exist yet. The run has to find this out
                   // before it starts, not after the last frame when the result would be lost.
                   for (const Target& target :
                        {Target{"--report", env.tmp.file("missing/r.json"), "No such file or directory"},
                         Target{"--screenshot", env.tmp.file("missing/s.png"), "No such file or directory"},
                         Target{"--report", env.tmp.file("adir"), "is a directory"},
                         Target{"--screenshot", env.prefs() + "/under/a.png", "can't write"}}) {
                     SCOPED_TRACE(target.path);
                     const AppRun r = run({"--headless", "--frames", "240", "--network", "off", "--data-dir",
                                           env.data.string(), target.option, target.path});
                     expectRefusedCommandLine(r, env, target.reason);
                     // The message has to name the option too, since a command line may carry
                     // both.
                     EXPECT_NE(r.output.find(target.option), std::string::npos);
                   }
                   // Reading events from a folder that isn't there is an error with exit 2;
                   // creating the folder would turn a mistyped path into an empty answer.
                   const fs::path missing = env.tmp.path() / "nowhere";
                   const AppRun events = run({"events", "--data-dir", missing.string()});
                   EXPECT_EQ(events.exitCode, 2) << events.output;
                   EXPECT_NE(events.output.find("No such file or directory"), std::string::npos) << events.output;
                   EXPECT_FALSE(fs::exists(missing)) << "the events command made the directory";
                 }});
    t.push_back({"OptionNameTakenAsValue", [](Env& env) {
                   const fs::path work = env.tmp.path() / "work";
                   fs::create_directory(work);
                   // In "--report --headless" the value was forgotten, and the next option stands
                   // in its place. Taken literally, it would write a file called --headless into
                   // the working directory.
                   for (const char* option : {"--report", "--screenshot", "--data-dir"}) {
                     SCOPED_TRACE(option);
                     // The empty `work` folder is the working directory, so a file made by mistake
                     // shows up in its listing.
                     const AppRun r = testing_support::runAppPrepared(
                         TWINPLAY_BINARY, {option, "--headless", "--frames", "10"},
                         [work] { return chdir(work.c_str()) == 0; });
                     expectRefusedCommandLine(r, env, "not the option --headless");
                     EXPECT_TRUE(entriesOf(work).empty()) << "a file named after the option was made";
                   }
                 }});
    t.push_back({"NumbersOutOfRange", [](Env& env) {
                   struct Case {
                     std::vector<std::string> args;
                     const char* range;
                   };
                   // The values sit where a careless conversion goes wrong. 18446744073709551616
                   // is 2^64, one too many for 64 bits, and 4294967297 is 2^32 + 1, which cut to
                   // 32 bits would pass as 1. Read as unsigned, -1 would turn into the largest
                   // seed. 9 is one below the smallest floor count, and +3 is refused for its sign
                   // although 3 is in range.
                   for (const Case& c : {Case{{"--seed", "-1"}, "from 0 to 18446744073709551615"},
                                         Case{{"--seed", "12345678901234567890123"}, "from 0 to 18446744073709551615"},
                                         Case{{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
                                         Case{{"--floors", "1000"}, "from 10 to 26"},
                                         Case{{"--floors", "9"}, "from 10 to 26"},
                                         Case{{"--frames", "0"}, "from 1 to 2147483647"},
                                         Case{{"--levels", "4294967297"}, "from 1 to 2147483647"},
                                         Case{{"--games", "+3"}, "from 1 to 2147483647"}}) {
                     SCOPED_TRACE(c.args[0] + " " + c.args[1]);
                     // A frame limit of its own, so a number taken in error still ends the run.
                     const std::vector<std::string> limit =
                         c.args[0] == "--frames" ? std::vector<std::string>{} : std::vector<std::string>{"--frames", "5"};
                     // The case's own arguments come first, then the frame limit, then the common
                     // ones. --frames is left out of the limit when it is the option under test,
                     // so it isn't given twice.
                     expectRefusedCommandLine(
                         run(with(with(c.args, limit), {"--headless", "--network", "off", "--data-dir", env.data.string()})),
                         env, c.range);
                   }
                   // The same range texts must stand in the help, which keeps it in step with the
                   // error messages.
                   const AppRun help = run({"--help"});
                   EXPECT_EQ(help.exitCode, 0);
                   for (const char* range : {"from 10 to 26", "from 0 to 18446744073709551615", "from 1 to 2147483647"})
                     EXPECT_NE(help.output.find(range), std::string::npos) << range;
                   // The upper end itself must be accepted: 2^64 - 1 is a valid seed, and the
                   // refusals above start one higher.
                   const AppRun largest = run({"--seed", "18446744073709551615", "--headless", "--frames", "5",
                                               "--network", "off", "--data-dir", env.data.string()});
                   EXPECT_EQ(largest.exitCode, 0) << largest.output.substr(0, 1000);
                 }});
    t.push_back({"ReportOverAnOwnStore", [](Env& env) {
                   store_faults::progressStore(env.prefs());
                   env.before = readBytes(env.prefs());
                   // These are files the app writes itself, some of which don't exist yet when the
                   // command line is checked. The path with "/./" in it spells the store
                   // differently, so a plain text comparison with the store's path would miss it.
                   for (const std::string& target : {env.prefs(), env.prefs() + "-wal", env.events(),
                                                     (env.data / "." / "prefs.db").string(),
                                                     (env.data / "twinplay.log").string(),
                                                     (env.data / "twinplay.log.1").string()}) {
                     // Both options write a file, so both are tried on each of the six targets: 12
                     // runs, with the same refusal expected from each.
                     for (const char* option : {"--report", "--screenshot"}) {
                       SCOPED_TRACE(std::string(option) + " " + target);
                       const AppRun r = run({"--headless", "--frames", "10", "--data-dir", env.data.string(), option, target});
                       // expectRefusedCommandLine doesn't fit here, because it demands that no
                       // store exists and this row has planted one.
                       EXPECT_EQ(r.exitCode, 2) << r.output;
                       EXPECT_NE(r.output.find("own saved data"), std::string::npos) << r.output;
                     }
                   }
                   EXPECT_EQ(readBytes(env.prefs()), env.before);
                 }});
    t.push_back({"BadDataDirectory", [](Env& env) {
                   const fs::path dangling = env.tmp.path() / "dangling";
                   // The link exists and its target doesn't. Creating the folder through the link
                   // would make "gone", which the last check in the loop rules out.
                   fs::create_symlink(env.tmp.path() / "gone", dangling);
                   std::ofstream(env.tmp.file("plain")) << "x";
                   const fs::path locked = env.tmp.path() / "locked";
                   fs::create_directory(locked);
                   // Root may write here in spite of the mode, so this folder is tried as the user
                   // nobody.
                   chmod(locked.c_str(), 0555);
                   chmod(env.tmp.path().c_str(), 0777);
                   struct Case {
                     fs::path dir;
                     bool asNobody;
                     std::vector<std::string> reason;
                   };
                   // The file "plain" is tried as the folder itself and as the parent of one; both
                   // must be named as not being a directory.
                   for (const Case& c : {Case{dangling, false, {"symbolic link", "No such file or directory"}},
                                         Case{env.tmp.path() / "plain", false, {"not a directory"}},
                                         Case{env.tmp.path() / "plain" / "sub", false, {"not a directory"}},
                                         Case{locked, true, {"not writable", "Permission denied"}}}) {
                     SCOPED_TRACE(c.dir.string());
                     // The last case runs as nobody, who couldn't overwrite a report left there by
                     // an earlier case.
                     fs::remove(env.report);
                     const AppRun r = testing_support::runAppPrepared(
                         TWINPLAY_BINARY,
                         {"--headless", "--frames", "300", "--network", "on", "--data-dir", c.dir.string(), "--report",
                          env.report},
                         c.asNobody ? std::function<bool()>(testing_support::becomeNobody) : [] { return true; });
                     // Unlike a bad option, an unusable data folder doesn't stop the game: exit 0,
                     // with one fault that holds each listed fragment.
                     EXPECT_EQ(r.exitCode, 0);
                     expectOneFault(r, c.reason);
                     // The network is on, yet no line may mention Analytics: the folder has one
                     // cause of failure, and it should be reported once. The search is
                     // case-sensitive.
                     EXPECT_TRUE(robustness::linesWith(r.output, "Analytics").empty()) << r.output.substr(0, 2000);
                     EXPECT_FALSE(fs::exists(env.tmp.path() / "gone")) << "the link's target was made";
                   }
                 }});
    t.push_back({"LockOrLogPlantedAsALink", [](Env& env) {
                   // A name the app writes (the lock is truncated to a pid and made 0600,
                   // the log appended to and made 0600) that leads to another file.
                   const std::string notes = env.tmp.file("notes.txt");
                   const auto lockName = (env.data / "twinplay.lock").string();
                   const auto logName = (env.data / "twinplay.log").string();
                   struct Case {
                     const char* name;
                     // Makes the link, given the paths of the store and of the outside file; each
                     // case uses the one it needs.
                     std::function<void(const std::string& prefs, const std::string& notes)> plant;
                     bool lock;  // the lock refused: one fault naming it
                   };
                   for (const Case& c :
                        {Case{"lock symlinked to the store", [&](auto& p, auto&) { fs::create_symlink(p, lockName); }, true},
                         Case{"lock hard-linked to the store", [&](auto& p, auto&) { fs::create_hard_link(p, lockName); }, true},
                         Case{"lock symlinked outside", [&](auto&, auto& n) { fs::create_symlink(n, lockName); }, true},
                         Case{"log hard-linked outside", [&](auto&, auto& n) { fs::create_hard_link(n, logName); }, false}}) {
                     SCOPED_TRACE(c.name);
                     // Each case starts from a clean folder. remove_all deletes a link and not
                     // what it leads to, so the notes outside survive and are written afresh
                     // below.
                     fs::remove_all(env.data);
                     fs::create_directory(env.data);
                     store_faults::progressStore(env.prefs());
                     store_faults::writeBytes(notes, "keep me\n");
                     // 0644 differs from the 0600 the app gives its own files, so a change of mode
                     // made through the link can be seen.
                     ASSERT_EQ(chmod(notes.c_str(), 0644), 0);
                     // Comes after both files exist, because a hard link can only be made to an
                     // existing file.
                     c.plant(env.prefs(), notes);
                     const std::string prefsBefore = readBytes(env.prefs());
                     const AppRun r = run(shortRun(env));
                     EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
                     EXPECT_EQ(readBytes(notes), "keep me\n") << "the linked file was written";
                     EXPECT_EQ(modeOf(notes), 0644u) << "the linked file's mode was changed";
                     // In the log case the lock is in order, so the app may use and change its
                     // store; the outside file is all there is to check.
                     if (!c.lock) continue;
                     // The store is not used without its lock, so nothing may write it.
                     EXPECT_TRUE(readBytes(env.prefs()) == prefsBefore) << "the store was written through the lock";
                     // The fault must name the lock, which is the file the user has to remove.
                     expectOneFault(r, {lockName});
                   }
                 }});
    t.push_back({"PipeOrOtherNonRegularFileWhereAFileGoes", [](Env& env) {
                   struct Case {
                     const char* name;
                     std::string fifo;
                     std::vector<std::string> args;
                     int exitCode;
                     std::string says;  // in the output
                   };
                   const std::string shot = env.tmp.file("shot.png");
                   const std::string report = env.tmp.file("given.json");
                   const std::vector<std::string> quick{"--headless", "--frames", "60", "--network", "on", "--data-dir",
                                                         env.data.string()};
                   // Puts a pipe in six places where the app expects a file. The exit code depends
                   // on the place: 0 where play can go on without the file, 1 where the events
                   // command can't read its store, and 2 where the command line itself names the
                   // pipe.
                   for (const Case& c :
                        {Case{"store", env.prefs(), quick, 0, "[error] preference store: can't use " + env.prefs() +
                                                                  ": it is not a regular file"},
                         Case{"event store", env.events(), quick, 0, "[warning] analytics"},
                         Case{"log", (env.data / "twinplay.log").string(), quick, 0, "the log can't be written"},
                         Case{"events read", env.events(), {"events", "--data-dir", env.data.string()}, 1,
                              "not a regular file"},
                         Case{"report", report, with(quick, {"--report", report}), 2, "is not a regular file"},
                         Case{"screenshot", shot, with(quick, {"--screenshot", shot}), 2, "is not a regular file"}}) {
                     SCOPED_TRACE(c.name);
                     fs::remove_all(env.data);
                     fs::create_directory(env.data);
                     // The pipe may lie outside the data folder, where remove_all doesn't reach
                     // it, and mkfifo fails on a name that is taken.
                     fs::remove(c.fifo);
                     ASSERT_EQ(mkfifo(c.fifo.c_str(), 0600), 0);
                     // Opening a pipe for reading waits until somebody opens it for writing, so a
                     // careless open would hang the app and the test with it. After 20 seconds the
                     // helper opens the pipe; it has to exist by then, hence mkfifo first.
                     robustness::PipeUnblocker unblocker(c.fifo, std::chrono::seconds(20));
                     const AppRun r = run(c.args);
                     // True would mean the deadline passed and the pipe had to be opened. The call
                     // also joins the helper's thread before the pipe is removed.
                     EXPECT_FALSE(unblocker.stop()) << "the app waited on the pipe until it was opened";
                     EXPECT_EQ(r.exitCode, c.exitCode) << r.output.substr(0, 2000);
                     EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output.substr(0, 2000);
                     struct stat st {};
                     // lstat looks at the name itself, so a link put in the pipe's place would be
                     // noticed as well as a regular file.
                     EXPECT_TRUE(lstat(c.fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe was replaced";
                     fs::remove(c.fifo);
                   }
                 }});
    t.push_back({"ReportOrScreenshotOnAFullDisk", [](Env& env) {
                   const fs::path full = env.tmp.path() / "full";
                   fs::create_directory(full);
                   if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
                     GTEST_SKIP() << "can't mount a small file system here (needs root)";
                   {
                     // Fills the small file system to the end and frees nothing: the target file
                     // might still be created, but its content has no room.
                     std::ofstream filler(full / "filler", std::ios::binary);
                     const std::string block(4096, 'f');
                     while (filler.write(block.data(), block.size())) filler.flush();
                   }
                   const std::string target = (full / "out").string();
                   // Each option comes with the start of its message; the target path is appended
                   // to it below, so the message has to end in the exact file.
                   for (const auto& [option, says] : {std::pair{"--screenshot", "the screenshot can't be written to "},
                                                      std::pair{"--report", "can't write the report to "}}) {
                     SCOPED_TRACE(option);
                     const AppRun r = run({"--headless", "--frames", "30", "--network", "off", "--data-dir",
                                           env.data.string(), option, target});
                     // 1 and not 2: the command line was fine and the game ran, but its result
                     // couldn't be saved.
                     EXPECT_EQ(r.exitCode, 1) << r.output.substr(0, 2000);
                     EXPECT_NE(r.output.find(says + target), std::string::npos) << r.output.substr(0, 2000);
                     EXPECT_EQ(r.output.find("screenshot written"), std::string::npos);
                     // Besides the error there must be no trace of the target, as a cut-off report
                     // or picture could be taken for a whole one.
                     EXPECT_EQ(entriesOf(full), (std::vector<std::string>{"filler"})) << "a partial file was left";
                   }
                   // The loop has EXPECT checks and no ASSERT, so a failed check still gets here
                   // and the mount doesn't outlive the row.
                   umount2(full.c_str(), MNT_DETACH);
                 }});
    t.push_back({"LevelCompleteNamesTheLevelPlayed", [](Env& env) {
                   // The network is on so that events are recorded; the events command below reads
                   // them from the same folder.
                   ASSERT_EQ(run(mazeBot(env, 2, "on")).exitCode, 0);
                   const AppRun events = run({"events", "--data-dir", env.data.string()});
                   ASSERT_EQ(events.exitCode, 0) << events.output;
                   const auto numbers = [&](const std::string& event) {
                     std::vector<std::string> out;
                     // The spaces around the name make it match as a whole word, not as part of a
                     // longer event name.
                     for (const std::string& line : robustness::linesWith(events.output, " " + event + " ")) {
                       const auto at = line.find("level_number=");
                       // Cuts out the field up to the next space: "level_number=2 x=1" gives
                       // "level_number=2". When the field ends the line, find returns npos, and
                       // substr takes what is left.
                       out.push_back(line.substr(at, line.find(' ', at) - at));
                     }
                     return out;
                   };
                   // The store opens while the first level plays, so its first events may
                   // come too early for it; those recorded must name levels 1 and 2.
                   const auto starts = numbers("level_start"), completes = numbers("level_complete");
                   // With no completed level recorded, the loop below would have nothing to check
                   // and the row would pass.
                   ASSERT_FALSE(completes.empty()) << events.output;
                   // The check goes from completions to starts and not the other way round: a
                   // level may be started and left unfinished, but one completed without a start
                   // means the two events disagree about its number.
                   for (const std::string& level : completes) {
                     EXPECT_TRUE(level == "level_number=1" || level == "level_number=2") << events.output;
                     EXPECT_NE(std::find(starts.begin(), starts.end(), level), starts.end())
                         << level << " was completed but never started: " << events.output;
                   }
                 }});
    t.push_back({"StoreRefusedAtOpenIsShownReadOnly", [](Env& env) {
                   // The file is intact and can be read, but this run can't write it.
                   struct Case {
                     const char* name;
                     std::function<void(Env&)> make;
                     // Runs in the app's process before the program starts, while `make` changes
                     // the files beforehand.
                     std::function<bool()> prepare;
                     // Null where the row asks only that some reason is given, and leaves its
                     // wording open.
                     const char* says;
                   };
                   const auto lock = [](Env& e) { return (e.data / "twinplay.lock").string(); };
                   // Opens the folders to the user nobody, so that the obstacle a case has made is
                   // the one that counts.
                   const auto open = [](Env& e) {
                     chmod(e.data.c_str(), 0777);
                     chmod(e.tmp.path().c_str(), 0777);
                   };
                   const auto asNobody = std::function<bool()>(testing_support::becomeNobody);
                   for (const Case& c :
                        {Case{"read-only store", [&](Env& e) { chmod(e.prefs().c_str(), 0444); open(e); }, asNobody,
                              "the saved data is read-only"},
                         Case{"lock is a directory", [&](Env& e) { fs::create_directory(lock(e)); }, [] { return true; },
                              "its folder can't be locked"},
                         Case{"lock can't be read", [&](Env& e) {
                                std::ofstream(lock(e)) << "";
                                // Mode 0 shuts out everybody but root, which is why this case also
                                // runs as nobody.
                                chmod(lock(e).c_str(), 0);
                                chmod(e.prefs().c_str(), 0644);  // the store itself can be read
                                open(e);
                              }, asNobody, "its folder can't be locked"},
                         Case{"file-size limit", [](Env&) {}, [] {
                                // A limit of 16 * 1024 = 16384 bytes on each file the app writes.
                                // The user and the file modes are left as they are.
                                const rlimit l{16 * 1024, 16 * 1024};
                                return setrlimit(RLIMIT_FSIZE, &l) == 0;
                              }, nullptr}}) {
                     SCOPED_TRACE(c.name);
                     fs::remove_all(env.data);
                     fs::create_directory(env.data);
                     // The order counts: plant the store, remove the old report, which another
                     // user may have written, add the obstacle, and only then take the bytes to
                     // compare with.
                     store_faults::progressStore(env.prefs());
                     fs::remove(env.report);
                     c.make(env);
                     const std::string before = readBytes(env.prefs());
                     const AppRun r = testing_support::runAppPrepared(TWINPLAY_BINARY, mazeBot(env, 1), c.prepare);
                     EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
                     EXPECT_TRUE(readBytes(env.prefs()) == before) << "the refused store was written";
                     const nlohmann::json report = reportOf(env);
                     ASSERT_TRUE(report.is_object()) << r.output.substr(0, 2000);
                     ASSERT_EQ(report["levels"].size(), 1u);
                     // The stored level is 9, so the bot must start there. A refused store may
                     // still be read, and its progress is the starting point for play in memory.
                     EXPECT_EQ(report["levels"][0]["level"], 9) << "the game started empty";
                     // Above the stored 142: the points won in this run were added to the old ones
                     // in memory, while the file stayed the same.
                     EXPECT_GT(report["store"]["POINTS"].get<int>(), 142);
                     ASSERT_TRUE(report.contains("unsaved")) << "nothing says progress isn't kept";
                     if (c.says) {
                       EXPECT_EQ(report["unsaved"], c.says);
                     }
                   }
                 }});
    t.push_back({"EventsAreReadWithoutWritingAnything", [](Env& env) {
                   {
                     // The scope closes the store after its one event, so the file is at rest when
                     // the folder is listed and the bytes are taken.
                     auto opened = tp::AnalyticsEventStore::open(env.events());
                     std::string error;
                     ASSERT_TRUE(opened.store && opened.store->record("session_start", {}, error)) << error;
                   }
                   // The other user needs read permission on the file and a way through the
                   // temporary directory, but gets no write permission on the file.
                   ASSERT_EQ(chmod(env.events().c_str(), 0644), 0);
                   ASSERT_EQ(chmod(env.tmp.path().c_str(), 0755), 0);
                   const auto before = entriesOf(env.data);
                   const std::string bytes = readBytes(env.events());
                   // The caller's own store, and one of another user (who can read it only).
                   for (const bool asOther : {false, true}) {
                     SCOPED_TRACE(asOther ? "another user's store" : "own store");
                     const AppRun r = testing_support::runAppPrepared(
                         TWINPLAY_BINARY, {"events", "--data-dir", env.data.string()},
                         asOther ? std::function<bool()>(testing_support::becomeNobody) : [] { return true; });
                     EXPECT_EQ(r.exitCode, 0) << r.output;
                     EXPECT_EQ(robustness::linesWith(r.output, " session_start").size(), 1u) << r.output;
                     EXPECT_EQ(entriesOf(env.data), before) << "files were added beside the store";
                     EXPECT_TRUE(readBytes(env.events()) == bytes);
                   }
                 }});
    t.push_back({"ControlCharactersInMessagesAndEventsComeOutEscaped", [](Env& env) {
                   // Two terminal sequences: ESC [2J clears the screen, and ESC ]0; followed by a
                   // text and BEL sets the window title.
                   const std::string clear = "\x1b[2J\x1b]0;owned\x07";
                   {
                     auto opened = tp::AnalyticsEventStore::open(env.events());
                     std::string error;
                     ASSERT_TRUE(opened.store && opened.store->record("session_start", {}, error)) << error;
                   }
                   // A hand-edited time that would clear the terminal and forge a line.
                   store_faults::sql(env.events(), "UPDATE events SET recorded_at = '" + clear +
                                                       "' || char(10) || '2024-01-01T00:00:00.000Z level_complete'");
                   struct Case {
                     const char* name;
                     std::vector<std::string> args;
                     int exitCode;
                   };
                   // The text gets in by four ways: a path, an option's value, a folder name and a
                   // stored event. The first three are refused with exit 2, and the message
                   // repeats them; the last is printed by a command that succeeds.
                   for (const Case& c : {Case{"report path", {"--report", "/nowhere/" + clear, "--headless"}, 2},
                                         Case{"option value", {"--floors", "9" + clear, "--headless"}, 2},
                                         Case{"events folder", {"events", "--data-dir", "/nowhere/" + clear}, 2},
                                         Case{"stored time", {"events", "--data-dir", env.data.string()}, 0}}) {
                     SCOPED_TRACE(c.name);
                     const AppRun r = run(c.args);
                     EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
                     EXPECT_EQ(r.output.find_first_of("\x1b\x07"), std::string::npos) << "raw controls reached the terminal";
                     // The text must be shown and not dropped: ESC comes out as \\e and BEL as
                     // \\x07, so the reader can still see what was given.
                     EXPECT_NE(r.output.find("\\e[2J\\e]0;owned\\x07"), std::string::npos) << r.output;
                     // Either no line has the word, or it stands behind a visible \\n in the one
                     // line of the real event. A raw line feed would have put it on a line by
                     // itself.
                     EXPECT_TRUE(robustness::linesWith(r.output, "level_complete").empty() ||
                                 robustness::linesWith(r.output, "\\n2024-01-01").size() == 1)
                         << "a stored text forged a line: " << r.output;
                   }
                 }});
    t.push_back({"LevelBelowOne", [](Env& env) {
                   for (const int level : {-50, -64, 0}) {
                     SCOPED_TRACE(level);
                     // The store is closed at the end of the statement, before the app starts. It
                     // also overwrites the level 2 that the previous pass left.
                     tp::PrefStore::open(env.prefs())->setInt("LVL", level);
                     // The log is appended to from run to run; without this the second pass would
                     // count two warnings.
                     fs::remove(env.data / "twinplay.log");
                     const AppRun r = run(mazeBot(env, 1));
                     EXPECT_EQ(r.exitCode, 0);
                     expectNoFault(r);
                     // A game's warning goes to the log file.
                     EXPECT_EQ(robustness::linesWith(robustness::logFileText(env.data.string()), "below 1").size(), 1u);
                     const nlohmann::json report = reportOf(env);
                     ASSERT_EQ(report["levels"].size(), 1u) << "the level could not be completed";
                     // A level below 1 is played as level 1, and finishing it stores 2, just as on
                     // a new store, so the bad value is gone from then on.
                     EXPECT_EQ(report["levels"][0]["level"], 1);
                     EXPECT_EQ(report["store"]["LVL"], 2);
                   }
                 }});
    return t;
  }();
  // The table is static, so the reference stays valid for as long as the tests run.
  return table;
}

class StoreAndCommandLineFaults : public ::testing::TestWithParam<Row> {};

// The Env is made anew for each row, so no row sees another's files. An ASSERT or a skip inside a
// row returns from its check function to here, where nothing is left to do but remove the
// directory.
TEST_P(StoreAndCommandLineFaults, EndsWithTheStoresPromiseKept) {
  Env env;
  GetParam().check(env);
}

// Row names become test names, so they must be unique across the whole table, including those
// taken from the list of refused stores, and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Rows, StoreAndCommandLineFaults, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
