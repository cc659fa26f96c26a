/*
 * Checks how the height fraction drives the camera and how slides, pinches and the height slider
 * change it. The fraction percentHeight runs from 1 at the tower's foot to 0 at its top; the rig
 * turns it into targetHeight, and the camera moves to that height over the next frames. Swipes and
 * the slider both write this one fraction, and the slider's cue is placed from it, so they stay in
 * step. Tests that set the fraction by hand must run a frame before they read the target. The last
 * test plays whole games to check that the opening view doesn't depend on the game before.
 */
#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "tower/cam_controller.h"
#include "tower/height_controller.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

// Every test here starts inside a running game. Playing alone keeps out the computer's turn, which
// would turn the camera by itself.
class TowerCamera : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    Core::Config.playAlone = true;
    startGame(0.2f);
  }
  camController& rig() { return *tp::Camera::main()->object().get<camController>(); }
  tp::Camera& camera() { return *tp::Camera::main(); }
};

// The target runs between the lowest and highest block, each raised by 5, and the fraction runs
// downwards: 1 gives low, 0 gives high. Fractions outside 0 to 1 are clamped, so 1.5 gives low and
// -0.5 gives high.
TEST_F(TowerCamera, TheHeightTargetSpansTheBlocksPlusTheOffset) {
  const float low = 0 + 5, high = (Core::Config.initFloors - 1) * kTowerFloorHeight + 5;
  struct Case {
    float percent, target;
  };
  for (Case c : {Case{1, low}, Case{0, high}, Case{0.5f, (low + high) / 2}, Case{1.5f, low}, Case{-0.5f, high}}) {
    rig().percentHeight = c.percent;
    frames(1);
    EXPECT_NEAR(rig().targetHeight, c.target, 0.02f) << c.percent;
  }
}

// The rig compares the fraction with the one it last used, so a block that moves doesn't shift the
// target until the fraction changes. Even 0.0001 is change enough: the target then follows the
// block at 50, to about 55.
TEST_F(TowerCamera, TheTargetIsWorkedOutOnlyWhenTheFractionChanges) {
  rig().percentHeight = 0;
  frames(1);
  const float before = rig().targetHeight;
  gc().allBlocks.back()->setLocalPosition({1, 50, 1});  // the tower "grows"
  rig().percentHeight = 0;
  frames(1);
  EXPECT_EQ(rig().targetHeight, before);
  rig().percentHeight = 0.0001f;
  frames(1);
  EXPECT_GT(rig().targetHeight, 50);
}

TEST_F(TowerCamera, WithNoBlocksTheTargetStays) {
  rig().targetHeight = 7;
  // Loops over a copy, so that destroying blocks can't disturb the list being walked.
  for (tp::SceneObject* o : std::vector<tp::SceneObject*>(gc().allBlocks)) gc().DestroyMe(o);
  rig().percentHeight = 0.3f;
  frames(1);
  EXPECT_EQ(rig().targetHeight, 7);
  // The fraction counts as handled although there was no block to measure, and the target keeps
  // its 7.
  EXPECT_EQ(rig().prevHeightPercent, 0.3f);
}

TEST_F(TowerCamera, ZoomStaysWithin50And75Degrees) {
  struct Case {
    float from;
    int qty;
    float to;
  };
  // Zoom adds to the field of view, then clamps: 70 + 10 = 80 stops at 75, 55 - 10 = 45 stops at
  // 50, and 60 + 3 stays 63.
  for (Case c : {Case{70, 10, 75}, Case{55, -10, 50}, Case{60, 3, 63}}) {
    camera().fieldOfView = c.from;
    rig().Zoom(c.qty);
    EXPECT_FLOAT_EQ(camera().fieldOfView, c.to);
  }
}

TEST_F(TowerCamera, TheCameraFollowsOnlyDuringAGame) {
  rig().percentHeight = 0;
  frames(1);
  const float y0 = camera().object().position().y;
  frames(30);
  const float y1 = camera().object().position().y;
  EXPECT_GT(y1, y0);
  gc().gameStatus = GameStatus::Finished;
  frames(5);
  EXPECT_EQ(camera().object().position(), (tp::Vec3{-13, 0, -13}));  // the home pose
}

// A camera that has come to its height stands still, so a still picture costs little.
TEST_F(TowerCamera, TheCameraComesToRestAtItsHeight) {
  for (float percent : {0.0f, 0.5f, 1.0f}) {
    rig().percentHeight = percent;
    w->runReal(4);
    const tp::Vec3 rest = camera().object().position();
    EXPECT_FLOAT_EQ(rest.y, rig().targetHeight) << percent;
    frames(5);
    // Exact equality is meant: the camera must land on its target, not creep towards it for ever.
    EXPECT_EQ(camera().object().position(), rest) << percent;
  }
}

TEST_F(TowerCamera, SlidesSetTheOrbitSpeedOrTheHeight) {
  // These locals hide the fixture's w, so this test can step the world only through frames().
  const float w = static_cast<float>(tp::Screen::width()), h = static_cast<float>(tp::Screen::height());
  struct Case {
    float dxShare, dyShare;
    ControlStatus status;
    float orbit;  // SetOrbitSpeed argument
  };
  // The orbit argument is the slide's share of the width times 200, held within 100 either way:
  // 0.30 gives 60, 0.60 would give 120 and stops at 100. A slide of 0.01 is too short to choose a
  // direction.
  const Case cases[] = {{0.30f, 0, ControlStatus::Horizontal, 60},
                        {0.60f, 0, ControlStatus::Horizontal, 100},
                        {-0.70f, 0, ControlStatus::Horizontal, -100},
                        {0.01f, 0.01f, ControlStatus::Waiting, 0},
                        {0, 0.2f, ControlStatus::Vertical, 0}};
  const tp::Vec2 start{w * 0.5f, h * 0.92f};  // empty sky, away from the interface
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxShare);
    rig().percentHeight = 1;
    touchBegin(start);
    frames(1);
    touchMove(start + tp::Vec2{1, 0});  // the slide starts where the touch first moved
    frames(1);
    touchMove(start + tp::Vec2{1 + c.dxShare * w, -c.dyShare * h});
    frames(1);
    EXPECT_EQ(gc().controlStatus, c.status);
    EXPECT_NEAR(rig().currentOrbit, rig().orbitSpeed * c.orbit / 100, 0.05f);
    if (c.status == ControlStatus::Vertical) {
      // The fraction falls by twice the share of the height: a slide down of 0.2 takes it from 1
      // to 0.6, which raises the camera.
      EXPECT_NEAR(rig().percentHeight, 1 - 2 * c.dyShare * 100 / 100, 0.02f);
    }
    touchEnd(start);
    frames(2);
    // Letting go stops the orbit at once, and initX goes back to -1, its value when no slide is
    // under way.
    EXPECT_EQ(rig().currentOrbit, 0);
    EXPECT_EQ(gc().initX, -1);
  }
}

TEST_F(TowerCamera, PinchingOutNarrowsTheView) {
  camera().fieldOfView = 60;
  const float y = tp::Screen::height() * 0.9f;
  w->input.inject().touchBegin(1, {200, y}).touchBegin(2, {300, y});
  frames(1);
  w->input.inject().touchMove(1, {180, y}).touchMove(2, {320, y});
  frames(1);
  EXPECT_EQ(gc().controlStatus, ControlStatus::Zooming);
  EXPECT_NEAR(camera().fieldOfView, 55, 1e-4f);  // 40 px apart more: 40 x 0.5 x 0.25
  for (int i = 0; i < 10; ++i) {
    // Each pass spreads the fingers 60 px more, worth 7.5 degrees by the same sum, so the first
    // one already takes 55 past the limit of 50 and the rest must leave it there.
    w->input.inject().touchMove(1, {150 - 30.0f * i, y}).touchMove(2, {350 + 30.0f * i, y});
    frames(1);
  }
  EXPECT_FLOAT_EQ(camera().fieldOfView, 50);
}

TEST_F(TowerCamera, TheSliderPowerRunsFromTopToBottom) {
  struct Case {
    float offset, power;
  };
  // Power is 0.5 - offset / 900, clamped to 0 to 1, with the offset measured up from the track's
  // middle: 225 gives 0.25, and 900 would give -0.5 and stops at 0.
  for (Case c : {Case{450, 0}, Case{-450, 1}, Case{0, 0.5f}, Case{225, 0.25f}, Case{900, 0}, Case{-2000, 1}})
    EXPECT_FLOAT_EQ(heightController::powerFor(c.offset, 900), c.power) << c.offset;
}

TEST_F(TowerCamera, PressingTheSliderSetsTheCameraFractionAndTheCueFollows) {
  tp::SceneObject& slider = *w->world.find("HeightSlider");
  auto& hc = *slider.get<heightController>();
  const tp::Rect r = slider.get<tp::UiRect>()->screenRect();
  touchBegin({r.center().x, r.y + r.h * 0.75f});
  frames(2);
  EXPECT_TRUE(hc.mouseDown);
  EXPECT_NEAR(hc.power, 0.25f, 0.01f);
  EXPECT_NEAR(rig().percentHeight, 0.25f, 0.01f);
  const float cueY = hc.cueTransform->get<tp::UiRect>()->anchoredPosition.y;
  // The cue's place is 900 x (0.5 - fraction) from the middle; at 0.25 that happens to equal 900 x
  // 0.25 = 225.
  EXPECT_NEAR(cueY, 900 * 0.25f, 3);
  touchMove({r.center().x, r.y + r.h + 200});  // above the top
  frames(2);
  EXPECT_EQ(hc.power, 0);
  EXPECT_EQ(rig().percentHeight, 0);
  EXPECT_EQ(hc.cueTransform->get<tp::UiRect>()->anchoredPosition.y, cueY);  // stayed inside the band
  touchEnd({r.center().x, r.y + r.h + 200});
  frames(2);
  EXPECT_FALSE(hc.mouseDown);
}

TEST_F(TowerCamera, TheCueIsGrabbedWhereItRestsAndFollowsTheFinger) {
  tp::SceneObject& slider = *w->world.find("HeightSlider");
  auto& hc = *slider.get<heightController>();
  auto& cue = *hc.cueTransform->get<tp::UiRect>();
  ASSERT_FLOAT_EQ(rig().percentHeight, 1);
  frames(1);
  const tp::Rect track = slider.get<tp::UiRect>()->screenRect();
  // Measured after a frame, once the cue has taken its place for fraction 1, at -450.
  const tp::Rect thumb = cue.screenRect();
  // The cue rests at the bottom, half of it past the track's end: grabbed there.
  const tp::Vec2 grab{thumb.center().x, thumb.y + thumb.h * 0.2f};
  ASSERT_LT(grab.y, track.y);
  touchBegin(grab);
  frames(2);
  EXPECT_TRUE(hc.mouseDown);
  EXPECT_NEAR(rig().percentHeight, 1, 0.01f) << "the camera doesn't jump on a grab";
  const float pixelsPerUnit = track.h / 900;
  touchMove({grab.x, grab.y + 225 * pixelsPerUnit});  // a quarter of the track up
  frames(2);
  EXPECT_NEAR(rig().percentHeight, 0.75f, 0.01f);
  // The grab was 0.3 of the thumb's height below its centre. That gap must be kept through the
  // drag; centring the cue on the finger would make the camera jump when grabbed.
  EXPECT_NEAR(cue.anchoredPosition.y, -450 + 225, 3) << "the cue keeps its place under the finger";
  touchEnd({grab.x, grab.y + 225 * pixelsPerUnit});
  frames(2);
  EXPECT_FALSE(hc.mouseDown);
}

TEST_F(TowerCamera, TheCueFollowsHeightChangesFromVerticalSwipes) {
  auto& cue = *w->world.find("HeightSlider")->get<heightController>()->cueTransform->get<tp::UiRect>();
  const tp::Vec2 start{tp::Screen::width() * 0.3f, tp::Screen::height() * 0.7f};
  touchBegin(start);
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    touchMove({start.x, start.y - tp::Screen::height() * 0.02f * i});  // down: the camera climbs
    frames(1);
  }
  EXPECT_EQ(gc().controlStatus, ControlStatus::Vertical);
  EXPECT_LT(rig().percentHeight, 0.9f);
  // The clamp matters because swipes can carry the fraction outside 0 to 1 while the cue must stay
  // on its track.
  EXPECT_NEAR(cue.anchoredPosition.y, 900 * (0.5f - std::clamp(rig().percentHeight, 0.0f, 1.0f)), 0.5f);
  touchEnd({start.x, start.y - tp::Screen::height() * 0.2f});
  frames(2);
  rig().percentHeight = -0.4f;  // swipes may ask past the top: the cue stops at the end
  frames(1);
  EXPECT_FLOAT_EQ(cue.anchoredPosition.y, 450);
}

// A new tower opens framed as the first one does, however the last game left the camera
// (raised to the top of a tall tower, zoomed in): after SETUP with fewer floors and after
// PLAY AGAIN alike.
class TowerFraming : public TowerSceneTest {};

TEST_F(TowerFraming, ANewTowerOpensFramedAsTheFirstOne) {
  enum class Way { SetupWithFewerFloors, PlayAgain };
  // How high over its foot the camera frames a first game on 10 floors: a tall tower is
  // framed higher, its top kept clear of the bar.
  build();
  while (Core::Config.initFloors > 10) ui().setFloors(-1);
  Core::Config.playAlone = true;
  startGame(3);
  // Heights are taken from a block on the lowest floor, so that towers of different sizes can be
  // compared.
  const float tenFloorsAboveLowest = tp::Camera::main()->object().position().y - block(0, 2)->position().y;
  for (const Way way : {Way::SetupWithFewerFloors, Way::PlayAgain}) {
    SCOPED_TRACE(way == Way::PlayAgain ? "play again" : "setup with fewer floors");
    build();
    while (Core::Config.initFloors < 26) ui().setFloors(1);
    Core::Config.playAlone = true;
    startGame(3);
    tp::Camera& camera = *tp::Camera::main();
    const float firstFov = camera.fieldOfView;
    const float firstAboveLowest = camera.object().position().y - block(0, 2)->position().y;
    // The player climbs to the top with a swipe down the sky and zooms in with the wheel.
    const tp::Vec2 sky{tp::Screen::width() * 0.15f, tp::Screen::height() * 0.8f};
    touchBegin(sky);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
      // The slide starts at the first step, so nine steps count: 0.54 of the height, doubled to
      // 1.08, more than the fraction's whole range.
      touchMove(sky - tp::Vec2{0, tp::Screen::height() * 0.06f * static_cast<float>(i)});
      frames(1);
    }
    touchEnd(sky - tp::Vec2{0, tp::Screen::height() * 0.6f});
    for (int i = 0; i < 3; ++i) {
      w->input.inject().wheel(1);
      frames(1);
    }
    w->runReal(3);
    // Without a camera that really climbed and zoomed, the checks after the restart would prove
    // nothing.
    ASSERT_GT(camera.object().position().y, 10) << "climbed";
    ASSERT_LT(camera.fieldOfView, firstFov) << "zoomed in";
    gc().GameOver();
    frames(2);
    if (way == Way::PlayAgain) {
      ui().StartGame(true);
    } else {
      ui().ShowConfigPanel();
      while (Core::Config.initFloors > 10) ui().setFloors(-1);
      Core::Config.playAlone = true;
      ui().StartGame(false);
    }
    w->runReal(3);
    // The opening field of view is the same for 26 floors and for 10; only the height differs
    // between the two ways.
    EXPECT_FLOAT_EQ(camera.fieldOfView, firstFov);
    EXPECT_NEAR(camera.object().position().y - block(0, 2)->position().y,
                way == Way::PlayAgain ? firstAboveLowest : tenFloorsAboveLowest, 0.2f);
    // The tower's foot is on the screen, not the sky above it.
    const tp::Vec3 foot = camera.worldToScreenPoint(block(0, 2)->position());
    // A point behind the camera can still give a plausible y, so z must be positive too.
    EXPECT_TRUE(foot.z > 0 && foot.y > 0 && foot.y < tp::Screen::height()) << foot.y;
  }
}

}  // namespace
}  // namespace tower_test
