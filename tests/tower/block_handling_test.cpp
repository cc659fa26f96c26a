/*
 * Plays with the blocks of a built tower through injected touches and mouse input, and checks each
 * stage of a pull. An accepted press sets touchStart, which otherwise stays at -1, and half a real
 * second of holding turns it into pickedUp. On release, a block that touches nothing goes to
 * falling and is discarded, while any other goes to fallingWrong and stays. The game's clock runs
 * 3.5 times as fast as real time, so waits are given in real seconds or in frames of a sixtieth.
 */
#include <gtest/gtest.h>

#include "platform/physics/collision_volume.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/screen.h"
#include "tower/show_text_for_seconds.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class BlockHandling : public TowerSceneTest {
 public:
  // The computer is switched off before startGame(), so the game is played alone from its first
  // turn.
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    Core::Config.playAlone = true;  // no computer turns in these tests
    startGame();
  }
};

TEST_F(BlockHandling, PickUpComesAfterHalfARealSecondAtTheGameSpeed) {
  // The speed matters here: a hold counted in game time would be over after 0.5 / 3.5 = 0.14 real
  // seconds, about 9 frames, and the check at 27 frames would catch it.
  ASSERT_FLOAT_EQ(tp::Time::timeScale(), 3.5f);
  tp::SceneObject* b = block(2, 2);
  auto& bc = *b->get<blockController>();
  const auto p = pressPoint(*b);
  ASSERT_TRUE(p);
  touchBegin(*p);
  frames(1);
  EXPECT_GT(bc.touchStart, 0);
  EXPECT_EQ(gc().selectedBlock.get(), &bc);
  frames(26);  // 27 frames: 0.45 real seconds
  EXPECT_FALSE(bc.pickedUp);
  frames(7);  // 0.57 real seconds
  EXPECT_TRUE(bc.pickedUp);
  EXPECT_EQ(gc().controlStatus, ControlStatus::MovingBlock);
  EXPECT_EQ(b->findChild("F2_1")->get<tp::MeshRenderer>()->material().color, bc.draggingColor);
}

// The hold counts real time: at a slow frame rate, where the game's clock takes at most a
// tenth of a second a frame (as in the browser), a block still lifts after half a second.
TEST_F(BlockHandling, PickUpTakesHalfARealSecondAtAnyFrameRate) {
  // With frames of 0.25 seconds, a clock held to 0.1 a frame needs five frames, or 1.25 real
  // seconds, to count to a half; real time needs two.
  w->world.setLongestFrame(0.1f);
  for (const float frameSeconds : {1.0f / 60, 1.0f / 20, 1.0f / 7, 0.25f}) {
    SCOPED_TRACE(frameSeconds);
    tp::SceneObject* b = block(2, 2);
    auto& bc = *b->get<blockController>();
    const auto p = pressPoint(*b);
    ASSERT_TRUE(p);
    touchBegin(*p);
    w->world.runFrames(1, frameSeconds);
    // Read after the frame that takes in the press, so the measured hold starts where the block's
    // own does.
    const double pressedAt = w->world.realTimeExact();
    while (!bc.pickedUp && w->world.realTimeExact() - pressedAt < 2) w->world.runFrames(1, frameSeconds);
    const double held = w->world.realTimeExact() - pressedAt;
    EXPECT_TRUE(bc.pickedUp);
    EXPECT_GT(held, 0.5 - 1e-3);
    // A lift can only happen on a frame, so it may come up to one frame late: at 1/7 of a second
    // the fourth frame is the first past the half, at 0.57.
    EXPECT_LE(held, 0.5 + frameSeconds + 1e-3);
    touchEnd(*p);
    w->runReal(0.2f);
    b->setPosition(bc.origPos);  // back in its slot for the next frame rate
    w->runReal(1);
    // A tower that fell while the block was put back would make the next frame rate's result
    // worthless.
    ASSERT_EQ(gc().gameStatus, GameStatus::Playing);
  }
}

// A finger resting on a block drifts a little; below 2 % of the screen's height that is
// no slide, also on a screen that grew after the game started (a page's canvas taking its
// size, a window made larger).
TEST_F(BlockHandling, AFingersDriftOnAScreenThatGrewStillLifts) {
  // SetUp has already started the game, so this size comes after the start.
  tp::Screen::setSize(1080, 1920);
  frames(2);
  tp::SceneObject* b = block(3, 2);
  const auto p = pressPoint(*b);
  ASSERT_TRUE(p);
  touchBegin(*p);
  frames(2);
  for (int i = 1; i <= 10; ++i) {
    // Each move is measured from the first point, so the drift ends at 25 pixels and doesn't add
    // up. The limit here is 2 % of 1920, or 38.4 pixels; one kept from a screen less than 1250
    // high would already be crossed.
    touchMove(*p + tp::Vec2{0, 2.5f * static_cast<float>(i)});  // 25 pixels, 1.3 % of 1920
    frames(2);
  }
  // Together with the frames above this holds for 42 frames, 0.7 seconds, well past the half
  // second.
  frames(20);
  EXPECT_TRUE(b->get<blockController>()->pickedUp);
  touchEnd(*p);
  frames(2);
  // The screen's size is static, so it is put back for the tests that follow.
  tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
}

// Brightness as seen by an eye that can't tell red from green (a deuteranopia matrix).
float redGreenBlindBrightness(tp::Color c) {
  // Each row adds up to one, so white and greys pass through all but unchanged and only coloured
  // differences shrink. The last line weighs the three channels into one brightness, from 0 for
  // black to 1 for white.
  const float r = 0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b;
  const float g = 0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b;
  const float b = -0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b;
  return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// A held block says stuck or free by brightness too, not by red and green alone.
TEST_F(BlockHandling, StuckAndFreeDifferInBrightnessForRedGreenBlindEyes) {
  tp::SceneObject& b = *block(4, 2);
  auto face = [&] { return b.findChild("F3_1")->get<tp::MeshRenderer>()->material().color; };
  auto& bc = *b.get<blockController>();
  touchEnd(liftAndSlide(b, 0.3f, false));  // held, still in its slot, and let go there
  frames(1);
  const tp::Color resting = face();
  // A slide of 0.3 leaves the block among its neighbours and one of 3.5 brings it clear; the
  // checks on touchedObjects confirm both before the colours are compared.
  const tp::Vec2 held = liftAndSlide(b, 0.3f, false);
  ASSERT_GT(bc.touchedObjects, 0);
  const tp::Color stuck = face();
  touchEnd(held);
  w->runReal(0.5f);
  const tp::Vec2 out = liftAndSlide(b, 3.5f, true);
  ASSERT_EQ(bc.touchedObjects, 0);
  const tp::Color free = face();
  touchEnd(out);
  EXPECT_NE(stuck, resting);
  EXPECT_NE(stuck, free);
  // The difference is signed: free has to be the brighter of the two, not merely another shade.
  EXPECT_GT(redGreenBlindBrightness(free) - redGreenBlindBrightness(stuck), 0.3f);
}

// One way to spoil a press that would otherwise be accepted. `arrange` also gets the press point,
// for the case that has to place its fingers itself.
struct Refusal {
  const char* name;
  std::function<void(BlockHandling&, tp::SceneObject&, tp::Vec2&)> arrange;
};

TEST_F(BlockHandling, PressesThatAreRefused) {
  const Refusal cases[] = {
      {"at the lock height", [](BlockHandling& t, tp::SceneObject& b, tp::Vec2&) {
         // The limit is set to the block's own height, so a block exactly at it must be refused
         // already.
         t.gc().maxHeightAllowedToMove = b.position().y;
       }},
      {"not waiting", [](BlockHandling& t, tp::SceneObject&, tp::Vec2&) { t.gc().controlStatus = ControlStatus::Horizontal; }},
      {"no game", [](BlockHandling& t, tp::SceneObject&, tp::Vec2&) { t.gc().gameStatus = GameStatus::Finished; }},
      {"falling", [](BlockHandling&, tp::SceneObject& b, tp::Vec2&) { b.get<blockController>()->falling = true; }},
      {"drag off", [](BlockHandling& t, tp::SceneObject&, tp::Vec2&) { t.gc().allowDrag = false; }},
      {"two fingers", [](BlockHandling& t, tp::SceneObject&, tp::Vec2& p) {
         t.touchBegin(p);  // the first finger is the pointer; the second lands with it
         t.w->input.inject().touchBegin(7, {20, 20});
       }},
  };
  // Kept because the first case overwrites it, and the later cases need it back.
  const float lock = gc().maxHeightAllowedToMove;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    tp::SceneObject* b = block(3, 1);
    auto& bc = *b->get<blockController>();
    auto p = pressPoint(*b);
    ASSERT_TRUE(p);
    c.arrange(*this, *b, *p);
    // The two-finger case has already put its first finger down in `arrange`.
    if (std::string(c.name) != "two fingers") touchBegin(*p);
    frames(1);
    EXPECT_EQ(bc.touchStart, -1);
    touchEnd(*p);
    w->input.inject().touchEnd(7, {20, 20});
    frames(2);
    // Undoes whatever a case may have changed, so that the next press is refused for its own
    // reason and not for one left over.
    gc().controlStatus = ControlStatus::Waiting;
    gc().gameStatus = GameStatus::Playing;
    gc().allowDrag = true;
    gc().maxHeightAllowedToMove = lock;
    bc.falling = false;
    bc.fallingWrong = false;
  }
}

TEST_F(BlockHandling, APressOverTheInterfaceIsRefused) {
  tp::SceneObject* slider = w->world.find("HeightSlider");
  ASSERT_NE(slider, nullptr);
  const tp::Vec2 p = slider->get<tp::UiRect>()->screenRect().center();
  touchBegin(p);
  frames(1);
  // Any block might lie behind the slider on the screen, so every one is checked for a press that
  // came through.
  for (tp::SceneObject* o : gc().allBlocks) EXPECT_EQ(o->get<blockController>()->touchStart, -1);
}

TEST_F(BlockHandling, TheTwoTopFloorsAreLockedAfterTheBuild) {
  const int n = Core::Config.initFloors;
  // The limit lies between two floors: with 10 floors it is 7.5 floor heights, which leaves floors
  // 0 to 7 free and locks 8 and 9.
  EXPECT_FLOAT_EQ(gc().maxHeightAllowedToMove, (n - 2.5f) * kTowerFloorHeight);
  for (tp::SceneObject* o : gc().allBlocks) {
    const int floor = o->get<blockController>()->floorIndex;
    EXPECT_EQ(gc().blockAllowed(*o), floor < n - 2) << "floor " << floor;
  }
}

TEST_F(BlockHandling, AFreeReleasePassesTheTurnFadesTheBlockAndLaysOneOnTop) {
  tp::prefs().setInt("COINS", 10);
  tp::SceneObject* b = block(4, 2);
  // Turns false once the block is destroyed. After that, `b` and `bc` must not be used.
  tp::Ref<tp::SceneObject> pulled(b);
  const tp::Vec2 p = liftAndSlide(*b, 4.5f, true);
  auto& bc = *b->get<blockController>();
  ASSERT_EQ(bc.touchedObjects, 0);
  EXPECT_EQ(b->findChild("F1_1")->get<tp::MeshRenderer>()->material().color, bc.dropableColor);
  const int before = gc().blocksDiscard;
  touchEnd(p);
  frames(1);
  EXPECT_TRUE(bc.falling);
  EXPECT_FALSE(b->get<tp::BoxVolume>()->enabled());
  EXPECT_EQ(gc().blocksDiscard, before + 1);
  EXPECT_EQ(tp::prefs().getInt("COINS"), 12);
  EXPECT_EQ(ui().addCoin->text->text, "+2");
  EXPECT_EQ(gc().player, 1);  // alone: the turn comes back
  EXPECT_EQ(gc().controlStatus, ControlStatus::Waiting);
  const std::size_t count = gc().allBlocks.size();
  // 0.2 real seconds are 0.7 game seconds, about half of the fade; the 0.4 below bring it to 2.1,
  // past its end at 1.5.
  w->runReal(0.2f);
  EXPECT_TRUE(pulled);  // still fading
  EXPECT_LT(b->findChild("F1_1")->get<tp::MeshRenderer>()->material().color.a, 1.0f);
  w->runReal(0.4f);  // 1.5 game seconds are 0.43 real ones
  EXPECT_FALSE(pulled);
  // The block that faded away and the one laid on top balance out, so the list is as long as
  // before.
  ASSERT_EQ(gc().allBlocks.size(), count);
  const auto* top = gc().allBlocks.back()->get<blockController>();
  // Floors count from 0, so a new block on a full tower of 10 starts floor 10, the eleventh.
  EXPECT_EQ(top->floorIndex, Core::Config.initFloors);
  EXPECT_EQ(top->floorPos, 1);
  EXPECT_EQ(gc().qtyInRow, 1);
}

TEST_F(BlockHandling, AReleaseWhileTouchingKeepsTheTurn) {
  tp::SceneObject* b = block(4, 2);
  // A slide of 0.6 isn't enough to clear the neighbours, unlike the 4.5 of the free release.
  const tp::Vec2 p = liftAndSlide(*b, 0.6f, false);
  auto& bc = *b->get<blockController>();
  ASSERT_GT(bc.touchedObjects, 0);
  const int before = gc().blocksDiscard;
  const int coins = tp::prefs().getInt("COINS");
  touchEnd(p);
  frames(1);
  EXPECT_FALSE(bc.falling);
  EXPECT_TRUE(bc.fallingWrong);
  EXPECT_FALSE(bc.pickedUp);
  EXPECT_EQ(gc().blocksDiscard, before);
  EXPECT_EQ(tp::prefs().getInt("COINS"), coins);
  // The colour shown while it was held has to be gone again after the release.
  EXPECT_EQ(bc.origColor, b->findChild("F3_2")->get<tp::MeshRenderer>()->material().color);
  // The two waits bracket the length of the state: still set after 2.8 real seconds, over by 3.2.
  w->runReal(2.8f);
  EXPECT_TRUE(bc.fallingWrong);
  w->runReal(0.4f);
  EXPECT_FALSE(bc.fallingWrong);
}

TEST_F(BlockHandling, AShortPressSetsFallingWrongButDiscardsNothing) {
  tp::SceneObject* b = block(3, 2);
  auto& bc = *b->get<blockController>();
  const auto p = pressPoint(*b);
  ASSERT_TRUE(p);
  touchBegin(*p);
  // Ten frames are 0.17 seconds, too short for a lift, yet the release is still treated as a wrong
  // drop.
  frames(10);
  touchEnd(*p);
  frames(1);
  EXPECT_FALSE(bc.pickedUp);
  EXPECT_TRUE(bc.fallingWrong);
  EXPECT_FALSE(bc.falling);
}

TEST_F(BlockHandling, WithAMouseTheHeldButtonLiftsABlock) {
  gc().UsingPC = true;
  // Keeps the button from arriving as a made-up touch. The touch count of 0 below confirms that
  // the lift came by way of the mouse.
  w->input.setMouseSimulatesTouch(false);
  tp::SceneObject* b = block(2, 1);
  const auto p = pressPoint(*b);
  ASSERT_TRUE(p);
  w->input.inject().mouseMove(*p).mouseDown(0);
  // 40 frames are 0.67 seconds, past the half second that a lift takes.
  frames(40);
  EXPECT_EQ(tp::Input::touchCount(), 0);
  EXPECT_TRUE(b->get<blockController>()->pickedUp);
}

}  // namespace
}  // namespace tower_test
