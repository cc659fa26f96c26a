/*
 * Turns the run's options into the splash and gameplay scenes and the writer of the run report.
 * Both game builders are made up front, and the gameplay scene picks one each time it is built, by
 * a navigation record shared with the splash and the way back. Whoever changes the game must
 * therefore set that record before loading the scene. The builders also share the maze's run
 * record and the tower bot's reference with the report writer, which reads them when it is called.
 */
#include "scenes/scenes.h"

#include "platform/engine/ref.h"
#include "core/special_play.h"
#include "scenes/challenge_options.h"
#include "scenes/maze_grid_report.h"
#include "scenes/maze_scene.h"
#include "scenes/services_notice.h"
#include "scenes/splash_scene.h"
#include "scenes/tower_scene.h"
#include "scenes/tower_scene_autoplay.h"
#include "services/own_games.h"

namespace {

struct GameBuilders {
  tp::SceneBuilder maze, tower;
  ReportWriter report;
};

GameBuilders makeBuilders(const AppOptions& options, const std::function<void()>& backToChoice) {
  MazeSceneOptions maze;
  maze.backToChoice = backToChoice;
  maze.autoplay = options.autoplay && options.game == "maze";
  maze.autoplayLevels = options.levels;
  maze.watchFirstLevel = options.mazeWatch;

  TowerSceneOptions tower;
  tower.usingPC = !options.headless;
  tower.useAds = true;  // rewards come through the in-house rewarded video
  tower.backToChoice = backToChoice;
  tower.debugOverlay = options.debugOverlay;
  TowerAutoplayOptions bot;
  bot.games = options.games;
  bot.mode = options.mode == "boom" ? gameMode::Boom : gameMode::Classic;
  bot.floors = options.floors;
  // Passed on only when given, so the scene's own defaults stand otherwise; the bot gets its mode
  // and floors either way.
  if (options.modeGiven) tower.mode = bot.mode;
  if (options.floorsGiven) tower.floors = options.floors;
  const bool towerBot = options.autoplay && options.game == "tower";
  // Shared between the tower builder, which sets it once it has added a bot, and the report, which
  // may run without one.
  auto botRef = std::make_shared<tp::Ref<TowerBot>>();

  GameBuilders b;
  b.maze = [maze](tp::World& w) { buildMazeScene(w, maze); };
  b.tower = [tower, bot, botRef, towerBot](tp::World& w) {
    const TowerSceneParts scene = buildTowerScene(w, tower);
    if (towerBot) *botRef = &addTowerBot(w, scene, bot);
  };
  b.report = [run = maze.run, botRef](nlohmann::json& report) {
    nlohmann::json levels = nlohmann::json::array();
    for (const MazeLevelRecord& l : run->levels)
      levels.push_back({{"level", l.level}, {"sizeX", l.sizeX}, {"sizeZ", l.sizeZ}, {"pathCells", l.pathCells},
                        {"swipes", l.swipes}, {"award", l.award}, {"points", l.points}});
    nlohmann::json games = nlohmann::json::array();
    // With no bot the reference is unset and "games" stays an empty array, so the report has both
    // keys whichever game was played.
    if (TowerBot* t = botRef->get())
      for (const TowerGameRecord& g : t->records) games.push_back(toJson(g));
    report["levels"] = levels;
    report["games"] = games;
  };
  return b;
}

}  // namespace

ReportWriter registerScenes(tp::World& world, const AppOptions& options, const std::string& unsavedReason) {
  // "Gameplay" holds the game in play: the default, then the one chosen on the splash or
  // opened from the other game's card.
  struct Navigation {
    OwnGames::Game current;
    bool backFromAGame = false;
  };
  auto nav = std::make_shared<Navigation>(
      Navigation{options.game == "tower" ? OwnGames::Game::Tower : OwnGames::Game::Maze});
  const auto open = [&world, nav](OwnGames::Game game) {
    // Recorded before the load, because the gameplay builder reads it to choose the game.
    nav->current = game;
    world.loadScene(kGameplayScene);
  };
  // A special play that starts names its own game and overrides the one in the options.
  if (const auto special = startSpecialPlay(options)) nav->current = *special;
  const auto back = [&world, nav] {
    SpecialPlay::clear();  // the choice of games plays the player's own games
    nav->backFromAGame = true;
    world.loadScene(kSplashScene);
  };
  const auto sayUnsaved = [unsavedReason](tp::World& w) {
    if (!unsavedReason.empty()) placeUnsavedNotice(w, unsavedReason);
  };
  world.registerScene(kSplashScene, [nav, open, sayUnsaved](tp::World& w) {
    // False for a splash built before any return from a game, true from the first return on.
    buildSplashScene(w, {open, nav->backFromAGame});
    sayUnsaved(w);
  });
  GameBuilders builders = makeBuilders(options, back);
  world.registerScene(kGameplayScene, [nav, maze = builders.maze, tower = builders.tower, sayUnsaved](tp::World& w) {
    (nav->current == OwnGames::Game::Tower ? tower : maze)(w);
    sayUnsaved(w);
  });
  OwnGames::setOpener(open);
  return [&world, game = builders.report](nlohmann::json& report) {
    game(report);
    addSpecialPlayReport(report, world);
  };
}
