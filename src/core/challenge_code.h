#pragma once
// A challenge: what makes a run repeatable (the game, its seed and shape) and the
// sender's result, packed into a short code that a person can read out and type. The
// code is base 32 without look-alike letters (no I, L, O or U; typed, O reads as 0 and
// I or L as 1), ends with a check character that catches any single wrong character and
// any two neighbours swapped, and is shown in groups of five. Reading one checks every
// field; a code is data only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ChallengeCode {
  enum class Game { Maze = 0, Tower = 1 };
  static constexpr int kVersion = 1;
  // The tower's floors and designs a code may ask for (the setup panel's range).
  static constexpr int kMinFloors = 10, kMaxFloors = 26;
  static constexpr int kDesigns = 4;
  // The largest result the code carries; a larger one is carried as this.
  static constexpr int kMostCount = 1023;
  static constexpr int kMostTenths = 16383;  // 27 min 18.3 s

  Game game = Game::Maze;
  std::uint32_t seed = 0;
  int sizeX = 10, sizeZ = 8;       // maze: the grid
  bool gentleWalk = false;         // maze: the very first level's walk, which seldom breaks
  int floors = 12, mode = 1, design = 0;  // tower: floors, 0 bomb / 1 classic, design
  int count = 0;   // the sender's result: maze swipes, or tower blocks pulled before the fall
  int tenths = 0;  // and the time it took, in tenths of a second

  bool operator==(const ChallengeCode&) const = default;
};

// The code of `c`, grouped for reading ("ABCDE-FGHJK-MNPQR"). Results above what a
// code carries are carried as the most it does.
std::string challengeCodeText(const ChallengeCode& c);

// A typed or pasted code: case and the separators (spaces, dashes, dots) don't matter.
// Either the challenge, or a message for the player saying what is wrong with it.
struct ChallengeReading {
  std::optional<ChallengeCode> code;
  std::string error;
};
ChallengeReading readChallengeCode(std::string_view text);

// Whether the maze has a grid of this size at some level.
bool mazeHasGrid(int sizeX, int sizeZ);
