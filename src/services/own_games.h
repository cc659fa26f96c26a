#pragma once
// Twinplay's own games in the store. Their store pages are opened inside the app: once
// an opener is set, an address handler claims "market://details?id=" with one of these
// package ids and calls the opener with the game instead of leaving the app.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace OwnGames {

enum class Game { Maze, Tower };

inline constexpr const char* kMazePackage = "app.twinplay.maze";
inline constexpr const char* kTowerPackage = "app.twinplay.tower";
// The app's own store page (the one the rating prompt opens): not a game, not claimed.
inline constexpr const char* kAppPackage = "app.twinplay";

const char* packageOf(Game game);
std::string storeAddress(Game game);
// The game whose store page `address` is, exactly; nothing for any other address.
std::optional<Game> gameAt(std::string_view address);

using Opener = std::function<void(Game game)>;
// Sets (or, with an empty function, removes) the app's opener and its address handler.
void setOpener(Opener opener);

}  // namespace OwnGames
