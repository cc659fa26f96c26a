/*
 * Loads the tower scene headless and, with no click or touch, checks after two real seconds that
 * the setup panel shows and the tower is steady.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "scenes/tower_scene.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/tower_world.h"

namespace {

TEST(TowerScene, OpensOnTheSetupPanelWithADefaultTowerBehindIt) {
  // Replaced before the scene is built, so preferences left by an earlier test can't reach it.
  tower_test::freshStore();
  tower_test::TowerWorld w;
  w.world.registerScene("Gameplay", [](tp::World& world) { buildTowerScene(world, {}); });
  w.world.loadSceneNow("Gameplay");
  w.runReal(2);
  auto* gc = w.world.findWithTag("GameController")->get<gameController>();
  ASSERT_NE(gc, nullptr);
  auto* ui = w.world.findWithTag("interfaceController")->get<interfaceController>();
  // Three blocks on each of 12 floors: 3 * 12 = 36.
  EXPECT_EQ(gc->allBlocks.size(), 36u);
  EXPECT_TRUE(ui->panelConfig->activeSelf());
  EXPECT_FALSE(ui->panelJuego->activeSelf());
  EXPECT_LT(gc->currentInstability(), 0.5f);
}

}  // namespace
