// Command line of Twinplay: twinplay [maze|tower] [options].
#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/analytics/recorded_events.h"
#include "platform/app/data_dir.h"
#include "scenes/app.h"

namespace {
const CLI::Validator atLeastOne(
    [](std::string& value) -> std::string {
      try {
        std::size_t used = 0;
        if (std::stoll(value, &used) >= 1 && used == value.size()) return {};
      } catch (const std::exception&) {
      }
      return "must be a whole number of 1 or more, not " + value;
    },
    "N >= 1");
}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Twinplay: a swipe maze and a block tower."};
  cli.add_option("game", options.game, "Which game opens: maze (default) or tower")
      ->check(CLI::IsMember({"maze", "tower"}));
  cli.add_flag("--headless", options.headless, "Run without a window or sound device (fixed 1/60 s frames)");
  cli.add_flag("--demo", options.demo, "Play by itself (used by ./play when there is no display)");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(atLeastOne);
  std::uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed the random generator so that a run repeats");
  cli.add_option("--data-dir", options.dataDir, "Where saved data lives (default $XDG_DATA_HOME/twinplay)");
  cli.add_option("--network", options.network, "Network reachability: on, off or auto")
      ->check(CLI::IsMember({"on", "off", "auto"}));
  cli.add_option("--report", options.reportPath, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame to FILE");
  cli.add_option("--quality", options.quality, "Drawing: low (no ambient occlusion), high, or auto (low on a software renderer)")
      ->check(CLI::IsMember({"low", "high", "auto"}));
  cli.add_flag("--autoplay", options.autoplay, "A bot plays (the maze with real swipes, the tower as player 1)");
  cli.add_option("--levels", options.levels, "Maze autoplay: stop after N completed levels")->check(atLeastOne);
  cli.add_option("--games", options.games, "Tower autoplay: stop after N finished games")->check(atLeastOne);
  cli.add_option("--mode", options.mode, "Tower: boom or classic")->check(CLI::IsMember({"boom", "classic"}));
  cli.add_option("--floors", options.floors, "Tower: floors of a new tower")->check(atLeastOne);
  cli.add_flag("--maze-watch", options.mazeWatch, "Maze: show the generator's walk step by step on the first level");
  std::string eventsDataDir;
  CLI::App* events = cli.add_subcommand("events", "Print the recorded analytics events, newest last");
  events->add_option("--data-dir", eventsDataDir, "Where saved data lives (default $XDG_DATA_HOME/twinplay)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return 2;
  }
  if (*events) {
    tp::DataDir dir = tp::resolveDataDir(eventsDataDir);
    if (!dir.error.empty()) {
      std::cerr << "twinplay: " << dir.error << "\n";
      return 1;
    }
    return tp::printRecordedEvents(dir.path, std::cout);
  }
  if (*seedOption) options.seed = seed;
  if (options.demo) {
    // No display: show what the games do, headless, and stop by itself.
    options.headless = true;
    options.autoplay = true;
    if (options.levels == 0) options.levels = 3;
  }
  return runApp(options);
}
