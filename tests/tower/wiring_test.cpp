// The tower's parts reach each other through what the scene hands them: with the
// controllers' tags taken away the game still opens on its setup, pays and shows a pull,
// plays the computer's turn to a block laid on top, and ends on the finish panel.
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "scenes/tower_scene.h"
#include "tower/block_controller.h"
#include "tower/floor_controller.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/show_text_for_seconds.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

TEST_F(TowerSceneTest, PlaysAGameWithoutFindingItsControllersByTag) {
  w = std::make_unique<TowerWorld>();
  gameController* gc = nullptr;
  interfaceController* ui = nullptr;
  w->world.registerScene("Gameplay", [&](tp::World& world) {
    const TowerSceneParts parts = buildTowerScene(world, {});
    gc = &parts.gc;
    ui = &parts.ui;
    gc->object().setTag("");
    ui->object().setTag("");
  });
  w->world.loadSceneNow("Gameplay");
  w->world.frame();
  ASSERT_EQ(w->world.findWithTag("GameController"), nullptr);
  ASSERT_EQ(w->world.findWithTag("interfaceController"), nullptr);
  EXPECT_TRUE(ui->panelConfig->activeSelf()) << "the controller opened the setup";
  EXPECT_EQ(gc->allBlocks.size(), 36u);

  ui->StartGame(false);
  w->runReal(1.5f);
  ASSERT_EQ(gc->gameStatus, GameStatus::Playing);
  const int coins = tp::prefs().getInt("COINS");
  gc->TurnFinished(false);  // player 1's pull; the computer plays seat 2
  EXPECT_EQ(tp::prefs().getInt("COINS"), coins + 2);
  EXPECT_EQ(ui->addCoin->text->text, "+2") << "the panels were told of the coins";
  ASSERT_EQ(gc->player, 2);
  w->world.runUntil([&] { return gc->player != 2; }, 600);
  EXPECT_EQ(gc->player, 1) << "the computer's pull passed the turn";
  w->runReal(2);
  EXPECT_EQ(gc->allBlocks.size(), 36u) << "its faded block was replaced on top";
  EXPECT_EQ(gc->allBlocks.back()->get<blockController>()->floorIndex, 12) << "on a new floor";

  tp::SceneObject* ground = w->world.find("Ground");
  ASSERT_NE(ground, nullptr);
  ground->get<floorController>()->contactBegin(*gc->allBlocks.front());
  EXPECT_EQ(gc->gameStatus, GameStatus::Finished) << "the ground told the game";
  EXPECT_TRUE(ui->panelFinish->activeSelf()) << "the panels were told of the end";
}

}  // namespace
}  // namespace tower_test
