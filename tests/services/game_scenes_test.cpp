/*
 * Runs the games' reporting services on bare scenes and compares the analytics events with an
 * exact list, so both a missing and a doubled event fail. ServicesRun gets analytics ready on an
 * empty in-memory store and then loads a scene built by the test. The controllers sit on inactive
 * objects and merely hold the panels and state that the services watch. The tests play the game's
 * part by switching panels and changing the status, and reported() turns the resulting events into
 * short lines.
 */
#include <gtest/gtest.h>

#include "analytics_run.h"
#include "core/core.h"
#include "maze/map_generator.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_builders.h"
#include "scenes/services_game_scenes.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

namespace ui = tp::ui;

// A run whose "Gameplay" scene holds `build`'s objects beside the analytics handler,
// with the handler ready before the scene starts, as the splash makes it.
struct ServicesRun : AnalyticsRun {
  explicit ServicesRun(std::function<void(tp::World&)> build) {
    // The store is swapped before the scene is built, so the services start from empty
    // preferences; the one it replaces is kept and put back by the destructor.
    previousStore = tp::installPrefs(tp::PrefStore::openInMemory());
    EXPECT_TRUE(waitUntilReady());
    // The builder is captured by value, because the world keeps the registered function after this
    // constructor has returned.
    world.registerScene("Services", [build](tp::World& w) { build(w); });
    world.loadSceneNow("Services");
    world.frame();
  }
  ~ServicesRun() { tp::installPrefs(std::move(previousStore)); }
  // The events after session_start, each with its first parameter's value unless that
  // is a time.
  std::vector<std::string> reported() const {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      if (e.name == "session_start") continue;
      std::string line = e.name;
      // Times differ with the frames run, so an event that begins with one is listed by name
      // alone, as "gameplay_start" is.
      if (!e.parameters.empty() && !e.parameters[0].name.ends_with("_time")) {
        const auto& v = e.parameters[0].value;
        // Whole numbers and texts are written out, so level_start with 7 becomes "level_start 7";
        // a value of the remaining kind becomes "#".
        line += " " + (v.index() == 0 ? std::to_string(std::get<long long>(v))
                                      : v.index() == 2 ? std::get<std::string>(v) : std::string("#"));
      }
      out.push_back(line);
    }
    return out;
  }
  std::unique_ptr<tp::PrefStore> previousStore;
};

tp::SceneObject& hiddenPanel(tp::SceneObject& root, const char* name) {
  tp::SceneObject& p = ui::group(root, name, tp::UiRect::stretched());
  // Hidden from the start, so a test's first setActive(true) is a real change that a service can
  // notice.
  p.setActive(false);
  return p;
}

TEST(MazeServices, ReportLevelsSkinsAndTheSkinsMenu) {
  // The builder fills these while run is constructed, so they can be used from the next statement
  // on.
  tp::SceneObject *banner = nullptr, *completed = nullptr, *skins = nullptr;
  ServicesRun run([&](tp::World& w) {
    tp::SceneObject& root = ui::canvas(w, "Interface");
    // The maze controller only carries the panels here: its object never starts.
    tp::SceneObject& holder = w.create("Maze");
    holder.setActive(false);
    mapGenerator& mg = holder.add<mapGenerator>();
    banner = &hiddenPanel(root, "Intro");
    completed = mg.panelCompleted = &hiddenPanel(root, "Completed");
    skins = mg.panelSkins = &hiddenPanel(root, "Skins");
    mg.MainMenuPanel = &ui::group(root, "MainMenu", tp::UiRect::stretched());
    tp::SceneObject& entry = ui::group(*skins, "Skin3", tp::UiRect::stretched());
    // The button does nothing but store the ownership, so the unlock event has to come from the
    // service and not from the purchase.
    ui::button(entry, "buy", tp::UiRect::stretched(), "BUY", [] { tp::prefs().setInt("SKIN3", 1); });
    // The position in the list is the skin's number: the entry at index 3 goes with SKIN3 and is
    // reported as ball_skin_3. The empty places before it must be tolerated.
    mg.allSkins = {nullptr, nullptr, nullptr, &entry};
    placeMazeServices(w, {&mg, banner});
  });
  // The level number is stored before the banner shows, because the start event reports it.
  tp::prefs().setInt("LVL", 7);
  banner->setActive(true);
  banner->setActive(false);
  // Thirty frames at 60 a second are the 0.5 s that the completion event must report; no other
  // frames pass between start and completion.
  run.world.runFrames(30);
  completed->setActive(true);
  skins->setActive(true);
  auto* buy = skins->findChild("Skin3/buy")->get<tp::UiButton>();
  buy->activate();
  skins->setActive(false);
  EXPECT_EQ(run.reported(), (std::vector<std::string>{"level_start 7", "level_complete 7", "menu_opened ball_skins",
                                                      "skin_unlocked ball_skin_3", "menu_closed ball_skins"}));
  // The full list still has session_start at index 0, so index 2 is the completion, and its second
  // parameter is the time that reported() leaves out.
  const auto events = run.events();
  EXPECT_NEAR(std::get<double>(events[2].parameters[1].value), 0.5, 0.02) << "the level's real seconds";
}

TEST(TowerServices, FollowGamesFromStartToEndOrExit) {
  interfaceController* c = nullptr;
  gameController* gc = nullptr;
  ServicesRun run([&](tp::World& w) {
    tp::SceneObject& root = ui::canvas(w, "TowerUI");
    // The controllers only carry their state here: their objects never start.
    tp::SceneObject& holder = w.create("Controllers");
    holder.setActive(false);
    c = &holder.add<interfaceController>();
    gc = &holder.add<gameController>();
    c->gc = gc;
    c->panelConfig = &ui::group(root, "PanelConfig", tp::UiRect::stretched());
    c->panelOptions = &hiddenPanel(root, "PanelOptions");
    placeTowerServices(w, {c});
  });
  // Sets the status and the setup panel together, then runs three frames so the service can see
  // the change and would have the chance to report it twice.
  auto step = [&](GameStatus status, bool setupShown) {
    gc->gameStatus = status;
    c->panelConfig->setActive(setupShown);
    run.world.runFrames(3);
  };
  // The floor count set here comes back as the value of the exit event, "gameplay_exit 14".
  Core::Config.initFloors = 14;
  step(GameStatus::Playing, false);   // started
  step(GameStatus::Playing, false);   // still the same game
  step(GameStatus::Finished, false);  // over
  step(GameStatus::Playing, false);   // played again
  // Opening the options in the middle of a game is reported as a menu and doesn't end that game.
  c->panelOptions->setActive(true);
  c->panelOptions->setActive(false);
  // The status is still Playing here, so it is the setup panel coming up that marks the game as
  // left and not finished.
  step(GameStatus::Playing, true);    // left for the setup
  step(GameStatus::Playing, true);
  EXPECT_EQ(run.reported(), (std::vector<std::string>{"gameplay_start", "gameplay_complete", "gameplay_start",
                                                      "menu_opened options", "menu_closed options", "gameplay_exit 14"}));
}

}  // namespace
