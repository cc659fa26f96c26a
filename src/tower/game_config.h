#pragma once
// The configuration of the next tower game and the tower game's enumerations.
#include <cstdint>
#include <optional>

// What the player's touch is doing now.
enum class ControlStatus : std::int32_t { Waiting = 0, Horizontal = 1, Vertical = 2, Zooming = 3, MovingBlock = 4 };

enum class GameStatus : std::int32_t { Config = 0, Playing = 1, Finished = 2 };

// Boom: the bomb throws the tower apart after a random time. Classic: no bomb.
enum class gameMode : std::int32_t { Boom = 0, Classic = 1 };

// What the setup offers: floors of a new tower, and players.
namespace setupRange {
inline constexpr int kMinFloors = 10, kMaxFloors = 26;
inline constexpr int kMinPlayers = 1, kMaxPlayers = 6;
}  // namespace setupRange

// A plain record; a default-constructed one holds the defaults of a new game.
class gameConfig {
 public:
  gameMode mode = gameMode::Boom;
  std::int32_t initFloors = 12;
  std::int32_t players = 1;
  // Carried along; no tower rule reads these three.
  std::int32_t design = 0;
  std::int32_t bombDuration = 120;
  std::optional<std::int64_t> startDate;  // seconds since the epoch, UTC
  bool playAlone = false;
  // With more than one player: the computer plays seat 2; off, every seat is a person.
  bool computerPlays = true;
};
