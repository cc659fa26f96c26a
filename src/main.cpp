// Command line of Twinplay: twinplay [maze|tower] [options].
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "manual_page.h"
#include "platform/analytics/recorded_events.h"
#include "platform/app/data_dir.h"
#include "platform/engine/log_escape.h"
#include "scenes/app.h"
#include "scenes/challenge_options.h"
#include "scenes/demo_data_dir.h"
#include "scenes/run_targets.h"
#include "tower/interface_controller.h"

namespace {
constexpr std::uint64_t kMost = std::numeric_limits<int>::max();

// Each line escaped as the log escapes it; the line breaks stay.
std::string escapedLines(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  // Cuts at each line break and puts it back after escaping the piece before it. The text after
  // the last break is added by the return, so "a\nb" gains no break at its end.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out += tp::escapeControls(std::string_view(text).substr(start, end - start)) + "\n";
  return out + tp::escapeControls(std::string_view(text).substr(start));
}

// A whole number in [low, high], written in plain decimal digits: no sign, no spaces,
// nothing that wraps or is clamped on the way in.
CLI::Validator wholeNumber(std::uint64_t low, std::uint64_t high) {
  // Built once and captured by value, because the validator is used long after this call has
  // returned.
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& value) -> std::string {
        // CLI11 takes an empty string as acceptance and other text as the error. The checks cover
        // different input: "12x" stops short of the end, "-1" and "" fail the digit test, and
        // 18446744073709551616, one past the 64-bit range, sets ec instead of wrapping.
        std::uint64_t n = 0;
        const char* end = value.data() + value.size();
        const auto [stop, ec] = std::from_chars(value.data(), end, n);
        const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (digits && ec == std::errc() && stop == end && n >= low && n <= high) return {};
        return "must be a whole number from " + range + ", not " + value;
      },
      "N from " + range);
}

// A file or folder name; one that starts with "--" is the next option, its value forgotten.
const CLI::Validator pathValue(
    [](std::string& value) -> std::string {
      if (value.empty()) return "needs a file name";
      // rfind with position 0 tests the prefix only, so a name with "--" further in, or with a
      // single leading dash, passes.
      if (value.rfind("--", 0) == 0) return "needs a file name, not the option " + value;
      return {};
    },
    "");
}  // namespace

// Declares the options, parses, then leaves at the first case that applies: help or version, a bad
// command line, the manual page, the events listing, a refused combination. Only then does
// runApp() start. Bad arguments return 2, and a demo folder that could not be made returns 1.
int main(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Twinplay: a swipe maze and a block tower."};
  cli.set_version_flag("--version", "twinplay " TWINPLAY_VERSION, "Print the version and exit");
  cli.add_option("game", options.game, "Which game opens: maze (default) or tower")
      ->check(CLI::IsMember({"maze", "tower"}));
  cli.add_flag("--headless", options.headless, "Run without a window or sound device (fixed 1/60 s frames)");
  cli.add_flag("--demo", options.demo, "Play by itself (used by ./play when there is no display)");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(wholeNumber(1, kMost));
  // Parsed into a local and copied to options only when --seed was given. Zero is a valid seed, so
  // the value alone cannot tell whether there was one.
  std::uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed the random generator so that a run repeats")
                         ->check(wholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
  cli.add_option("--data-dir", options.dataDir, "Where saved data lives (default $XDG_DATA_HOME/twinplay)")
      ->check(pathValue);
  cli.add_option("--network", options.network, "Network reachability: on, off or auto")
      ->check(CLI::IsMember({"on", "off", "auto"}));
  cli.add_option("--report", options.reportPath, "Write a JSON summary of the run to FILE at exit")->check(pathValue);
  cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame to FILE")->check(pathValue);
  cli.add_flag("--verbose", options.verbose, "Print every log line, not only warnings and errors a user must see");
  cli.add_option("--quality", options.quality, "Drawing: low (no ambient occlusion), high, or auto (low on a software renderer)")
      ->check(CLI::IsMember({"low", "high", "auto"}));
  cli.add_flag("--autoplay", options.autoplay, "A bot plays (the maze with real swipes, the tower as player 1)");
  cli.add_option("--levels", options.levels, "Maze autoplay: stop after N completed levels")
      ->check(wholeNumber(1, kMost));
  cli.add_option("--games", options.games, "Tower autoplay: stop after N finished games")->check(wholeNumber(1, kMost));
  auto* modeOption =
      cli.add_option("--mode", options.mode, "Tower: boom or classic")->check(CLI::IsMember({"boom", "classic"}));
  auto* floorsOption = cli.add_option("--floors", options.floors, "Tower: floors of a new tower")
                           ->check(wholeNumber(interfaceController::kMinFloors, interfaceController::kMaxFloors));
  cli.add_flag("--debug-overlay", options.debugOverlay, "Show the developer's read-outs (F3 toggles them)");
  cli.add_flag("--maze-watch", options.mazeWatch, "Maze: show the generator's walk step by step on the first level");
  cli.add_option("--challenge", options.challenge, "Play a friend's challenge CODE (the maze or the tower it names)")
      ->check(CLI::Validator([](std::string& v) { return challengeOptionError(v); }, "CODE"));
  cli.add_flag("--daily", options.daily, "Open the maze of the day");
  cli.add_option("--today", options.today, "The day the maze of the day is made for, YYYY-MM-DD (default: today, UTC)")
      ->check(CLI::Validator([](std::string& v) { return todayOptionError(v); }, "DATE"));
  // The subcommand has its own --data-dir, parsed into this variable and not into options.dataDir.
  std::string eventsDataDir;
  CLI::App* events = cli.add_subcommand("events", "Print the recorded analytics events, newest last");
  events->add_option("--data-dir", eventsDataDir, "Where saved data lives (default $XDG_DATA_HOME/twinplay)")
      ->check(pathValue);
  bool printManual = false;
  // An empty group hides the flag from --help, and the manual page skips such options by the same
  // test.
  cli.add_flag("--help-man", printManual, "Print the manual page (roff)")->group("");  // the build makes twinplay(6)
  // CLI::Success derives from CLI::ParseError, so its handler has to stay first; in the other
  // order --help and --version would end with status 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // The message quotes what was given, control characters and all.
    std::ostringstream out, err;
    // Printed into strings first so that the text can be escaped before it reaches the terminal.
    // The code exit() returns is dropped, since a bad command line gives 2 whatever its kind.
    cli.exit(e, out, err);
    std::cout << escapedLines(out.str());
    std::cerr << escapedLines(err.str());
    return 2;
  }
  if (printManual) {
    std::cout << manualPage(cli, "twinplay " TWINPLAY_VERSION);
    return 0;
  }
  if (*events) {
    // Only reads: a directory that is not there is named, and nothing is made.
    const tp::DataDir dir = tp::dataDirPath(eventsDataDir);
    std::error_code ec;
    // A data directory error skips the disk check, as the path is then of no use. The error_code
    // overload does not throw; when the path names a plain file ec stays clear and the fixed
    // wording is used. Both failures fall through to the 2 below, while a successful lookup
    // returns the listing's own status.
    if (dir.error.empty() && !std::filesystem::is_directory(dir.path, ec))
      std::cerr << "twinplay: no saved data in " << tp::escapeControls(dir.path.string()) << ": "
                << (ec ? ec.message() : std::string("it is not a directory")) << "\n";
    else if (!dir.error.empty())
      std::cerr << "twinplay: " << tp::escapeControls(dir.error) << "\n";
    else
      return tp::printRecordedEvents(dir.path, std::cout);
    return 2;
  }
  if (*seedOption) options.seed = seed;
  // Counts tell a value typed by the user from a default that happens to be the same. They are
  // filled in before the refusal checks, which receive options as a whole.
  options.modeGiven = modeOption->count() > 0;
  options.floorsGiven = floorsOption->count() > 0;
  // An empty string means the combination is accepted; otherwise it is the reason to print.
  if (const std::string why = refusedSpecialPlay(options); !why.empty()) {
    std::cerr << "twinplay: " << why << "\n";
    return 2;
  }
  if (const std::string why = refusedRunTargets(options); !why.empty()) {
    std::cerr << "twinplay: " << tp::escapeControls(why) << "\n";
    return 2;
  }
  // Declared outside the block below so that it lives until runApp() has returned: the run keeps
  // its saved data in this folder.
  std::optional<DemoDataDir> demoDir;
  if (options.demo) {
    // No display: show what the games do, headless, and stop by itself.
    options.headless = true;
    // Set after the refusal checks, which therefore see the options as they were given.
    options.autoplay = true;
    // Zero stands for no target here, since --levels accepts nothing below 1. A number the user
    // gave is kept.
    if (options.levels == 0) options.levels = 3;
    if (options.dataDir.empty()) {
      demoDir.emplace();
      if (!demoDir->error().empty()) {
        std::cerr << "twinplay: " << demoDir->error() << "\n";
        return 1;
      }
      options.dataDir = demoDir->path().string();
      // Flushed at once, so the folder's name is on the output before the run begins.
      std::cout << "demo: saved data in " << options.dataDir
                << ", a fresh folder removed at the end (--data-dir DIR keeps it)" << std::endl;
    }
  }
  return runApp(options);
}
