// A held block stays under the finger: from the view a game starts with, a straight
// drag along the screen image of a block's long axis slides it out of an 18-floor tower.
#include <gtest/gtest.h>

#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

struct Pull {
  int floor;
  int slot;
};

class FingerDrag : public TowerSceneTest, public ::testing::WithParamInterface<Pull> {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    while (Core::Config.initFloors < 18) ui().setFloors(1);
    Core::Config.playAlone = true;  // no computer turn moves the tower after the pull
    startGame();
  }
};

TEST_P(FingerDrag, APlainDragAlongTheBlocksAxisSlidesItOutClean) {
  const Pull pull = GetParam();
  tp::SceneObject* b = block(pull.floor, pull.slot);
  ASSERT_NE(b, nullptr);
  auto& bc = *b->get<blockController>();
  tp::Camera* camera = tp::Camera::main();
  const auto press = pressPoint(*b);
  ASSERT_TRUE(press.has_value());
  // The end nearer the camera comes out, as a player pulls towards themself.
  tp::Vec3 out = b->right();
  out.y = 0;
  out = out.normalized();
  if (tp::dot(out, camera->object().position() - b->position()) < 0) out = out * -1.0f;
  const tp::Vec3 from = camera->worldToScreenPoint(b->position());
  const tp::Vec3 to = camera->worldToScreenPoint(b->position() + out);
  const tp::Vec2 perUnit{to.x - from.x, to.y - from.y};  // the axis on the screen, pixels per unit
  const std::vector<tp::SceneObject*> others = [&] {
    std::vector<tp::SceneObject*> v(gc().allBlocks);
    std::erase(v, b);
    return v;
  }();
  std::vector<tp::Vec3> before;
  for (tp::SceneObject* o : others) before.push_back(o->position());

  touchBegin(*press);
  frames(40);  // past half a real second
  ASSERT_TRUE(bc.pickedUp);
  tp::Vec2 finger = *press;
  for (float d = 0.05f; d <= 4.5f && !(bc.touchedObjects == 0 && d > 0.5f); d += 0.05f) {
    finger = *press + perUnit * d;
    touchMove(finger);
    frames(1);
  }
  frames(1);
  EXPECT_EQ(bc.touchedObjects, 0);
  EXPECT_EQ(b->findChild("F1_1")->get<tp::MeshRenderer>()->material().color, bc.dropableColor) << "green";
  const int discards = gc().blocksDiscard;
  touchEnd(finger);
  frames(1);
  EXPECT_TRUE(bc.falling) << "released free";
  EXPECT_EQ(gc().blocksDiscard, discards + 1) << "the turn passed";
  w->runReal(2);
  float moved = 0;
  for (std::size_t i = 0; i < others.size(); ++i) moved = std::max(moved, tp::distance(others[i]->position(), before[i]));
  EXPECT_LT(moved, 0.1f) << "the rest of the tower stays";
  EXPECT_EQ(gc().gameStatus, GameStatus::Playing);
}

// Middle blocks of the lower and middle floors, each floor crosswise to the next.
INSTANTIATE_TEST_SUITE_P(EighteenFloors, FingerDrag,
                         ::testing::Values(Pull{1, 2}, Pull{2, 2}, Pull{3, 2}, Pull{4, 2}, Pull{5, 2}, Pull{6, 2},
                                           Pull{7, 2}, Pull{10, 2}, Pull{12, 2}),
                         [](const ::testing::TestParamInfo<Pull>& info) {
                           return "Floor" + std::to_string(info.param.floor) + "Slot" + std::to_string(info.param.slot);
                         });

// Floor 8 lies at the camera's height: the finger's ray runs along the block's plane, and
// the block waits for a ray that meets it rather than leap across the table.
TEST_F(FingerDrag, AtEyeLevelTheHeldBlockNeverJumps) {
  tp::SceneObject* b = block(8, 2);
  ASSERT_NE(b, nullptr);
  const auto press = pressPoint(*b);
  ASSERT_TRUE(press.has_value());
  const tp::Vec3 at = b->position();
  touchBegin(*press);
  frames(40);
  ASSERT_TRUE(b->get<blockController>()->pickedUp);
  for (int i = 1; i <= 30; ++i) {
    touchMove(*press + tp::Vec2{3.0f * i, 1.0f * i});
    frames(1);
    EXPECT_LT(tp::distance(b->position(), at), 0.5f) << "frame " << i;
  }
}

}  // namespace
}  // namespace tower_test
