/*
 * Maps each game to its store address and back, and routes matching addresses to a single opener.
 * At most one address handler is registered at a time; it reads the opener from shared state on
 * each call, so replacing one opener with another needs no new registration.
 */
#include "services/own_games.h"

#include "platform/app/app.h"

namespace OwnGames {
namespace {
constexpr std::string_view kStorePrefix = "market://details?id=";

struct Claim {
  Opener opener;
  std::optional<tp::App::HandlerId> handler;
};

// A function-local static is built on first use, so setOpener does not depend on the
// initialisation order of globals.
Claim& claim() {
  static Claim c;
  return c;
}
}  // namespace

const char* packageOf(Game game) { return game == Game::Maze ? kMazePackage : kTowerPackage; }

std::string storeAddress(Game game) { return std::string(kStorePrefix) + packageOf(game); }

std::optional<Game> gameAt(std::string_view address) {
  if (address == storeAddress(Game::Maze)) return Game::Maze;
  if (address == storeAddress(Game::Tower)) return Game::Tower;
  return std::nullopt;
}

void setOpener(Opener opener) {
  Claim& c = claim();
  c.opener = std::move(opener);
  if (!c.opener && c.handler) {
    tp::App::removeAddressHandler(*c.handler);
    c.handler.reset();
  } else if (c.opener && !c.handler) {
    c.handler = tp::App::addAddressHandler([](const std::string& address) {
      const auto game = gameAt(address);
      if (!game || !claim().opener) return false;
      // A copy: the opener may replace itself (a new scene sets it again).
      const Opener open = claim().opener;
      open(*game);
      return true;
    });
  }
}

}  // namespace OwnGames
