#include "scenes/services_game_scenes.h"

#include "core/core.h"
#include "maze/map_generator.h"
#include "platform/audio/audio_source.h"
#include "assets/sounds.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/ui/ui_builders.h"
#include "scenes/maze_scene_assets.h"
#include "scenes/services_carousel.h"
#include "scenes/services_notice.h"
#include "scenes/services_rating.h"
#include "scenes/services_rewarded_video.h"
#include "scenes/tower_scene_designs.h"
#include "services/final_screen_ad.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

using tp::UiRect;
namespace ui = tp::ui;

int storedLevel() { return tp::prefs().getInt("LVL"); }
bool owned(int index) { return tp::prefs().getInt("SKIN" + std::to_string(index)) == 1; }

// A game's final screen counts its showings and, a moment after it opens, may ask for a rating.
void atFinalScreen(tp::SceneObject& screen, rateUs& rating) {
  screen.add<FinalScreenAd>();
  askForRatingWhenShown(screen, rating);
}

rateUs& placeRatingAfterGames(tp::World& world) {
  RatingPanelOptions options;
  options.showAtStart = false;
  return placeRatingPanel(world, options);
}

tp::UiButton* buttonIn(tp::SceneObject* parent, const char* path) {
  tp::SceneObject* o = parent ? parent->findChild(path) : nullptr;
  return o ? o->get<tp::UiButton>() : nullptr;
}

// Follows the tower's games: one starts when the game is playing with the setup panel
// away, ends when it is finished, and is left when the setup panel comes back mid-game.
class TowerPlayReporter : public tp::BehaviourOf<TowerPlayReporter> {
 public:
  interfaceController* ui = nullptr;

  void afterFrameTick() override {
    const gameController* gc = ui ? ui->gc : nullptr;
    if (!gc) return;
    const bool setupShown = ui->panelConfig && ui->panelConfig->activeInHierarchy();
    if (!inGame_ && gc->gameStatus == GameStatus::Playing && !setupShown) {
      inGame_ = true;
      floors_ = Core::Config.initFloors;
      reportToAnalytics([](AnalyticsHandler& h) { h.LogGameplayStart(); });
    } else if (inGame_ && gc->gameStatus == GameStatus::Finished) {
      inGame_ = false;
      reportToAnalytics([](AnalyticsHandler& h) { h.LogGameplayComplete(); });
    } else if (inGame_ && setupShown) {
      inGame_ = false;
      reportToAnalytics([floors = floors_](AnalyticsHandler& h) { h.LogGameplayExit(floors); });
    }
  }

 private:
  bool inGame_ = false;
  int floors_ = 0;
};

}  // namespace

PlacedServices placeMazeServices(tp::World& world, const MazeServiceAnchors& anchors) {
  placeAnalyticsHandler(world);
  PlacedServices out;
  mapGenerator* mg = anchors.generator;
  if (anchors.introBanner)
    reportWhenShown(*anchors.introBanner, [](AnalyticsHandler& h) { h.LogLevelStart(storedLevel()); });
  if (mg && mg->panelCompleted)
    // The completion has stored the next level already: the report names the one played.
    reportWhenShown(*mg->panelCompleted, [mg](AnalyticsHandler& h) { h.LogLevelComplete(mg->levelInPlay()); });
  if (mg && mg->panelSkins) reportMenu(*mg->panelSkins, "ball_skins");
  ShortNotice& notice = placeShortNotice(world);
  if (mg) {
    for (std::size_t n = 0; n < mg->allSkins.size(); ++n) {
      tp::UiButton* buy = buttonIn(mg->allSkins[n], "buy");
      if (!buy) continue;
      const int index = static_cast<int>(n);
      // Buy buttons show only while the skin is not owned: still not owned, the points fell short.
      buy->onClick.add([index, mg, &notice] {
        if (!owned(index)) {
          notice.Show("Not enough points");
          if (tp::prefs().getInt("SOUND_ON") == 1 && mg->MC)
            if (auto* source = mg->MC->object().get<tp::AudioSource>())
              source->playOneShot(sounds::clickDenied());
          return;
        }
        if (index < kTowerDesignCount) notice.Show("Also unlocked in Block Tower");
        reportToAnalytics([index](AnalyticsHandler& h) { h.LogBallUnlocked("ball_skin_" + std::to_string(index)); });
      });
    }
  }

  out.shop = placeCharacterShop(world);
  rateUs& rating = placeRatingAfterGames(world);
  if (mg && mg->panelCompleted) atFinalScreen(*mg->panelCompleted, rating);
  placeRewardedVideo(world, OwnGames::Game::Tower);
  // Below the maze, in the corners: the shop on the left, the other game on the right.
  // With the main menu when there is one, so that they go when the maze hides it.
  tp::SceneObject& corner = mg && mg->MainMenuPanel
                                ? ui::group(*mg->MainMenuPanel, "Services", UiRect::stretched())
                                : ui::canvas(world, "ServicesMenu", 2);
  placeShopButton(corner, UiRect::at({0, 0}, {20, 20}, {180, 200}), out.shop);
  placePromoCard(corner, UiRect::at({1, 0}, {-20, 20}, {230, 320}), OwnGames::Game::Tower);
  return out;
}

PlacedServices placeTowerServices(tp::World& world, const TowerServiceAnchors& anchors) {
  placeAnalyticsHandler(world);
  PlacedServices out;
  interfaceController* c = anchors.ui;
  if (c) {
    world.create("TowerPlayReporter").add<TowerPlayReporter>().ui = c;
    if (c->panelOptions) reportMenu(*c->panelOptions, "options");
    if (c->panelTutorial) reportMenu(*c->panelTutorial, "tutorial");
    if (tp::UiButton* buy = buttonIn(c->panelBuyDesign, "Buy")) {
      const std::vector<std::string> names = anchors.designNames;
      ShortNotice& notice = placeShortNotice(world, anchors.noticeOver);
      // The buy button shows only while the design is not owned: still not owned, the coins fell short.
      buy->onClick.add([c, names, &notice] {
        const int n = c->curDesignIndex;
        if (!owned(n)) {
          notice.Show("Not enough coins");
          if (c->gc) c->gc->PlayAudio(c->gc->soundClickDenied);
          return;
        }
        if (n < maze_assets::kSkinCount) notice.Show("Also unlocked in Swipe Maze");
        const std::string name = n >= 0 && n < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(n)]
                                                                                : "design_" + std::to_string(n);
        reportToAnalytics([n, name](AnalyticsHandler& h) {
          h.LogCustomEvent("design_unlocked",
                           AnalyticsHandler::CustomParameters{{"design_index", n}, {"design_name", name}});
        });
      });
    }
  }

  out.shop = placeCharacterShop(world);
  rateUs& rating = placeRatingAfterGames(world);
  if (c && c->panelFinish) atFinalScreen(*c->panelFinish, rating);
  placeRewardedVideo(world, OwnGames::Game::Maze);
  if (c && c->panelConfig) {
    // Above the setup card, either side of the tower: the shop and the other game.
    placeShopButton(*c->panelConfig, UiRect::at({0, 1}, {30, -180}, {190, 210}), out.shop);
    placePromoCard(*c->panelConfig, UiRect::at({1, 1}, {-20, -170}, {240, 320}), OwnGames::Game::Maze);
  }
  tp::SceneObject& mascot = placeCharacterMascot(world, out.shop, anchors.mascotAt, anchors.mascotHeading, 1.3f);
  // On a post down to the ground, as the marks of the game modes stand.
  tp::SceneObject& post = world.create("MascotPost");
  post.setPosition(mascot.position() - tp::Vec3{0, 4, 0});
  post.add<tp::MeshRenderer>(tp::meshes::cylinder(0.45f, 8), tp::makeMaterial(tp::Color::hex(0xb9a6d6)));
  return out;
}
