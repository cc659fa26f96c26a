/*
 * Touches a row of five colour cells and checks the sounds, bursts, removals and points that
 * follow. SetUp readies one cell template and clones it along a hand-loaded corridor; the tests
 * then call a cell's contact handler through touch() instead of rolling the ball. Immediate
 * effects are read from the play log and the tagged objects, later ones after a counted number of
 * frames, 60 to the second. The touches share one bubbleIndex, held by the input controller.
 */
#include <gtest/gtest.h>

#include "maze/color_floor_controller.h"
#include "maze/destroy_after_seconds.h"
#include "maze_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/ui_text.h"

namespace {

tp::AudioClipPtr clip(const std::string& name) {
  return std::make_shared<const tp::AudioClip>(name, std::vector<std::int16_t>(441, 1000));
}

// A row of colour cells east of the start cell, with their burst effect, a camera that
// plays sounds and a ball to touch them with.
class ColourCells : public ::testing::Test {
 protected:
  static constexpr tp::Color kCellColour{0.9f, 0.3f, 0.5f, 1};

  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::prefs().setInt("SOUND_ON", 1);
    tp::prefs().setInt("LVL", 1);
    audio_ = &world_.addSystem<tp::AudioSystem>(tp::AudioSettings{.openDevice = false});
    tp::SceneObject& cam = world_.create("Camera");
    cam.setTag("MainCamera");
    cam.add<tp::Camera>();
    cam.add<tp::AudioSource>();

    scene_ = maze_test::buildMazeScene(world_);
    // Disabled before any frame runs, so that the generator does not start and replace the row
    // loaded below.
    g().setEnabled(false);
    g().MC = cam.get<tp::Camera>();
    g().Butterflies = &world_.create("Butterflies");
    g().Butterflies->setActive(false);
    g().pointsEarned = &world_.create("Points").add<tp::UiText>();

    effect_ = &maze_test::makeTemplate(world_, "Burst", "effect");
    effect_->add<tp::ParticleBurst>();
    effect_->add<destroyAfterSeconds>().delayTime = 0.5f;
    // The template must be complete before the loop below clones it, as the cells get their
    // effect, clips and colour from it.
    auto& cell = scene_.colorTemplate->add<colorFloorController>();
    g().connect(cell);
    cell.colorEffect = effect_;
    cell.soundsBubbles = {clip("b0"), clip("b1"), clip("b2")};
    scene_.colorTemplate->add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(kCellColour));

    maze_test::loadGrid(g(), {"########", "#......#", "########"});
    // The path runs from x 1 to 6 and the ball's own cell gets no colour, so cells_[i] stands at x
    // = i + 2.
    for (int x = 2; x <= 6; ++x)
      cells_.push_back(&world_.instantiate(*scene_.colorTemplate, {float(x), -0.5f, 1}, tp::Quat::identity()));
    ball_ = &world_.instantiate(*scene_.ballTemplate, {1, -0.35f, 1}, tp::Quat::identity());
    g().player = ball_;
  }
  mapGenerator& g() { return *scene_.generator; }
  void touch(int cell, tp::SceneObject* by = nullptr) {
    cells_[static_cast<std::size_t>(cell)]->get<colorFloorController>()->contactBegin(by ? *by : *ball_);
  }
  std::vector<std::string> played() const {
    std::vector<std::string> names;
    for (const auto& r : audio_->playLog()) names.push_back(r.clip);
    return names;
  }

  tp::World world_;
  tp::AudioSystem* audio_ = nullptr;
  maze_test::MazeScene scene_;
  tp::SceneObject* effect_ = nullptr;
  tp::SceneObject* ball_ = nullptr;
  std::vector<tp::SceneObject*> cells_;
};

TEST_F(ColourCells, BubbleClipsFollowTheTouchesOfOneMove) {
  for (int i = 0; i < 5; ++i) touch(i);
  // With three clips, touches 0 to 2 play b0 to b2 and later ones stay on the last clip, while the
  // index itself goes on to 5.
  EXPECT_EQ(played(), (std::vector<std::string>{"b0", "b1", "b2", "b2", "b2"}));
  EXPECT_EQ(scene_.input->bubbleIndex, 5);
}

TEST_F(ColourCells, ANewMoveStartsAgainAtTheFirstClipAndSilenceStillCounts) {
  tp::prefs().setInt("SOUND_ON", 0);
  touch(0);
  touch(1);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(scene_.input->bubbleIndex, 2);
  tp::prefs().setInt("SOUND_ON", 1);
  // Without the reset the index would still be 2 and the next touch would play b2.
  scene_.input->Move(int(Direction::Right));  // a move resets the count
  touch(2);
  EXPECT_EQ(played(), (std::vector<std::string>{"b0"}));
}

TEST_F(ColourCells, OnlyTheBallInAnyLetterCaseTouchesACell) {
  struct Case {
    const char* tag;
    bool bursts;
  };
  // Moves on only after a burst, because a touched cell does not answer twice: the three refused
  // tags all try cell 0, then PLAYER takes cell 0 and player cell 1.
  int cell = 0;
  for (Case c : {Case{"block", false}, Case{"", false}, Case{"Players", false}, Case{"PLAYER", true},
                 Case{"player", true}}) {
    tp::SceneObject& other = world_.create("Other");
    other.setTag(c.tag);
    const auto before = played().size();
    touch(cell, &other);
    EXPECT_EQ(played().size() - before, c.bursts ? 1u : 0u) << c.tag;
    if (c.bursts) ++cell;
  }
}

TEST_F(ColourCells, ATouchBurstsInTheCellColourShrinksAndRemovesTheCellOnce) {
  touch(0);
  touch(0);  // the ball brushing it again while it shrinks
  EXPECT_EQ(played().size(), 1u);
  // The inactive template carries this tag too, so finding just one shows that the search passes
  // over it.
  auto bursts = world_.findAllWithTag("effect");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->position(), cells_[0]->position());
  EXPECT_EQ(bursts[0]->parent(), nullptr);
  EXPECT_EQ(bursts[0]->get<tp::ParticleBurst>()->startColor, kCellColour);
  world_.runFrames(30);
  EXPECT_LT(cells_[0]->localScale().x, 0.5f);
  EXPECT_TRUE(maze_test::countTagged(world_, "effect") == 0);  // its own half-second delay
  // 61 frames after the touch the cell's second is over, leaving four of the five.
  world_.runFrames(31);
  EXPECT_EQ(maze_test::countTagged(world_, "floorColor"), 4);
}

TEST_F(ColourCells, TheLastRemovalCompletesOnceOneSecondAfterItsTouch) {
  g().soundCompleted = clip("done");
  touch(0);
  world_.runFrames(30);
  touch(1);
  touch(2);
  touch(3);
  world_.runFrames(20);
  touch(4);  // the last touch
  // The last touch falls on frame 50, so completion is due on frame 110; this stops one frame
  // short of it.
  world_.runFrames(59);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 0);
  EXPECT_FALSE(g().Butterflies->activeSelf());
  world_.runFrames(1);
  // 6 path cells at level 1: 3 + 0 + 30.
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 33);
  EXPECT_TRUE(g().Butterflies->activeSelf());
  EXPECT_TRUE(scene_.input->WaitingMap);
  world_.runFrames(240);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 33);
  EXPECT_EQ(audio_->timesPlayed("done"), 1);
}

// Cells 3 and 4 are touched in the same frame, so they are removed together; a completion run for
// both would play the clip twice.
TEST_F(ColourCells, TheLastTwoRemovedInOneFrameCompleteExactlyOnce) {
  g().soundCompleted = clip("done");
  for (int i = 0; i < 3; ++i) touch(i);
  world_.runFrames(10);
  touch(3);
  touch(4);
  world_.runFrames(200);
  EXPECT_EQ(maze_test::countTagged(world_, "floorColor"), 0);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 33);
  EXPECT_EQ(audio_->timesPlayed("done"), 1);
}

}  // namespace
