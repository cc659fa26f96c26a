#include "scenes/scenes.h"

#include "platform/engine/ref.h"
#include "scenes/maze_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/tower_scene.h"
#include "scenes/tower_scene_autoplay.h"
#include "services/own_games.h"

namespace {

struct GameBuilders {
  tp::SceneBuilder maze, tower;
  ReportWriter report;
};

GameBuilders makeBuilders(const AppOptions& options) {
  MazeSceneOptions maze;
  maze.autoplay = options.autoplay && options.game == "maze";
  maze.autoplayLevels = options.levels;
  maze.watchFirstLevel = options.mazeWatch;

  TowerSceneOptions tower;
  tower.usingPC = !options.headless;
  tower.useAds = false;  // no advertising service: rewards are granted at once
  tower.debugOverlay = options.debugOverlay;
  TowerAutoplayOptions bot;
  bot.games = options.games;
  bot.mode = options.mode == "boom" ? gameMode::Boom : gameMode::Classic;
  bot.floors = options.floors;
  if (options.modeGiven) tower.mode = bot.mode;
  if (options.floorsGiven) tower.floors = options.floors;
  const bool towerBot = options.autoplay && options.game == "tower";
  auto botRef = std::make_shared<tp::Ref<TowerBot>>();

  GameBuilders b;
  b.maze = [maze](tp::World& w) { buildMazeScene(w, maze); };
  b.tower = [tower, bot, botRef, towerBot](tp::World& w) {
    buildTowerScene(w, tower);
    if (towerBot) *botRef = &addTowerBot(w, bot);
  };
  b.report = [run = maze.run, botRef](nlohmann::json& report) {
    nlohmann::json levels = nlohmann::json::array();
    for (const MazeLevelRecord& l : run->levels)
      levels.push_back({{"level", l.level}, {"sizeX", l.sizeX}, {"sizeZ", l.sizeZ}, {"pathCells", l.pathCells},
                        {"swipes", l.swipes}, {"award", l.award}, {"points", l.points}});
    nlohmann::json games = nlohmann::json::array();
    if (TowerBot* t = botRef->get())
      for (const TowerGameRecord& g : t->records) games.push_back(toJson(g));
    report["levels"] = levels;
    report["games"] = games;
  };
  return b;
}

}  // namespace

ReportWriter registerScenes(tp::World& world, const AppOptions& options) {
  world.registerScene(kSplashScene, buildSplashScene);
  GameBuilders builders = makeBuilders(options);
  // "Gameplay" holds the game in play; the other game's card in the menu switches it.
  auto current = std::make_shared<OwnGames::Game>(options.game == "tower" ? OwnGames::Game::Tower
                                                                          : OwnGames::Game::Maze);
  world.registerScene(kGameplayScene, [current, maze = builders.maze, tower = builders.tower](tp::World& w) {
    (*current == OwnGames::Game::Tower ? tower : maze)(w);
  });
  OwnGames::setOpener([&world, current](OwnGames::Game game) {
    *current = game;
    world.loadScene(kGameplayScene);
  });
  return builders.report;
}
