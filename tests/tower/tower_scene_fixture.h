#pragma once
// The tower scene, built headless in a TowerWorld, with ways to reach its parts and to
// touch its blocks as a player would.
#include <gtest/gtest.h>

#include <optional>

#include "core/core.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"
#include "scenes/tower_scene.h"
#include "tower/block_controller.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/tower_world.h"

namespace tower_test {

class TowerSceneTest : public ::testing::Test {
 public:
  void SetUp() override {
    freshStore();
    tp::prefs().setInt("TUTORIALDONE", 1);
  }
  // Builds the scene; `before` may change the store first.
  void build(TowerSceneOptions options = {}) {
    w = std::make_unique<TowerWorld>();
    w->world.registerScene("Gameplay", [options](tp::World& world) { buildTowerScene(world, options); });
    w->world.loadSceneNow("Gameplay");
    w->world.frame();
  }
  gameController& gc() { return *w->world.findWithTag("GameController")->get<gameController>(); }
  interfaceController& ui() { return *w->world.findWithTag("interfaceController")->get<interfaceController>(); }
  // The setup with `players` seats, whatever the last setup chose; with one, against the
  // computer; with more than one, the computer plays seat 2 when `computerPlays`.
  void setUpSeats(int players, bool computerPlays) {
    ui().ShowConfigPanel();
    while (Core::Config.players > 1) ui().setPlayer(-1);
    for (int i = 1; i < players; ++i) ui().setPlayer(1);
    Core::Config.playAlone = false;
    Core::Config.computerPlays = computerPlays;
  }
  // Starts a game on the tower and lets it settle.
  void startGame(float settleSeconds = 1.5f) {
    ui().StartGame(false);
    w->runReal(settleSeconds);
  }
  // A screen point whose ray meets `block` first, on the screen and off the interface.
  std::optional<tp::Vec2> pressPoint(const tp::SceneObject& block) const;
  // A block of `floor` in slot `slot`.
  tp::SceneObject* block(int floor, int slot);

  void touchBegin(tp::Vec2 p) { w->input.inject().touchBegin(0, p); }
  void touchMove(tp::Vec2 p) { w->input.inject().touchMove(0, p); }
  void touchEnd(tp::Vec2 p) { w->input.inject().touchEnd(0, p); }
  void frames(int n) { w->world.runFrames(n); }

  // Presses `b`, holds past the pick-up time, then slides the finger so that the block
  // goes `distance` along its long axis; stops early once it touches nothing when
  // `stopWhenFree`. Leaves the finger down; returns where it is.
  tp::Vec2 liftAndSlide(tp::SceneObject& b, float distance, bool stopWhenFree);

  std::unique_ptr<TowerWorld> w;
};

}  // namespace tower_test
