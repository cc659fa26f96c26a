#pragma once
// What the command line asks of a run of the app.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  std::string game = "maze";  // "maze" or "tower"
  bool headless = false;
  bool demo = false;          // headless run with no display: plays by itself
  long long frames = -1;      // stop after this many frames; -1: until quit
  std::optional<std::uint64_t> seed;
  std::string dataDir;        // empty: the default data directory
  std::string network = "auto";  // on, off or auto
  std::string reportPath;     // JSON summary written at exit
  std::string screenshotPath; // PNG of the last frame
  bool verbose = false;       // every log line on the terminal, not only what a user must see
  std::string quality = "auto";  // drawing: low, high or auto (low on a software renderer)

  // Bots that play by themselves.
  bool autoplay = false;
  int levels = 0;             // maze: stop after this many completed levels (0: play on)
  int games = 1;              // tower: stop after this many finished games
  std::string mode = "classic";  // tower: boom or classic
  int floors = 12;            // tower: floors of a new tower
  bool mazeWatch = false;     // maze: show the generator's walk on the first level
  // The tower's setup panel opens with --mode and --floors when they are given.
  bool modeGiven = false, floorsGiven = false;
  bool debugOverlay = false;  // developer read-outs on screen from the start (F3 toggles)
  // A friend's challenge code to play, or the maze of the day (for the day --today names).
  std::string challenge;
  bool daily = false;
  std::string today;          // YYYY-MM-DD; empty: today in UTC
};
