/*
 * Checks which object hears press, drag and release as the pointer moves. Injected events go into
 * the InputSystem, which asks the picker for the object under the pointer and calls the hooks of
 * its behaviours during world.frame(). PointerRecorder writes each call to one shared journal, and
 * a test empties it with take() to compare what was heard since the last look.
 */
#include <string>
#include <vector>

#include "input/input_fixture.h"

using tp::Vec2;

namespace {

// One list for the whole process, shared by every recorder, so SetUp has to clear what an earlier
// test left.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class PointerRecorder : public tp::BehaviourOf<PointerRecorder> {
 public:
  void pointerPress() override { note("press"); }
  void pointerDrag() override { note("drag"); }
  void pointerRelease() override { note("release"); }

 private:
  void note(const char* what) {
    // Reads the pointer at the time of the call, so the entry shows where the pointer is and not
    // where the object stands.
    journal().push_back(object().name() + "." + what + "@" + std::to_string(static_cast<int>(tp::Input::pointer().position.x)));
  }
};

// Objects stand in columns 100 pixels wide: x in [0, 100) is "left", [100, 200) "right".
class PointerEvents : public input_test::InputFixture {
 protected:
  void SetUp() override {
    journal().clear();
    left.add<PointerRecorder>();
    right.add<PointerRecorder>();
    input.setPicker([this](Vec2 p) -> tp::SceneObject* {
      // Counts the lookups, so tests can tell that a drag does not pick again.
      ++picks;
      if (p.x >= 0 && p.x < 100) return &left;
      if (p.x >= 100 && p.x < 200) return &right;
      return nullptr;
    });
  }
  std::vector<std::string> take() {
    auto out = journal();
    journal().clear();
    return out;
  }
  using V = std::vector<std::string>;

  // These references are set from the base fixture's world, which is built before them.
  tp::SceneObject& left = world.create("left");
  tp::SceneObject& right = world.create("right");
  int picks = 0;
};

TEST_F(PointerEvents, MousePressDragsEveryFrameAndReleasesToThePressedObject) {
  input.inject().mouseMove({50, 10}).mouseDown(0);
  frame();
  EXPECT_EQ(take(), V{"left.press@50"});
  frame();
  EXPECT_EQ(take(), V{"left.drag@50"});
  input.inject().mouseMove({150, 10});  // onto the other object: the drag stays with the first
  frame();
  EXPECT_EQ(take(), V{"left.drag@150"});
  input.inject().mouseUp(0);
  frame();
  EXPECT_EQ(take(), V{"left.release@150"});
  frame();
  EXPECT_EQ(take(), V{});
  // Four frames had the pointer down or lifting, yet only the press asked the picker; the later
  // calls went to the remembered object.
  EXPECT_EQ(picks, 1);
}

TEST_F(PointerEvents, TheFirstTouchIsThePointerAndLaterFingersAreNot) {
  input.inject().touchBegin(0, {150, 10});
  frame();
  input.inject().touchBegin(1, {50, 10});  // a second finger presses nothing
  frame();
  // Lifting the first finger does not hand the pointer to the second, which is still down.
  input.inject().touchEnd(0, {150, 10});
  frame();
  input.inject().touchEnd(1, {50, 10});
  frame();
  EXPECT_EQ(take(), (V{"right.press@150", "right.drag@150", "right.release@150"}));
  EXPECT_EQ(picks, 1);
}

TEST_F(PointerEvents, AMouseDragWithTheSimulatedTouchPressesOnce) {
  // The held left button also shows up as a touch, and hearing both would double each entry. The
  // 40 pixels over 2 frames give x 40 and 60.
  input.play(tp::InputScript().mouseDrag({20, 0}, {60, 0}, 2));
  world.runFrames(6);
  EXPECT_EQ(take(), (V{"left.press@20", "left.drag@40", "left.drag@60", "left.release@60"}));
}

TEST_F(PointerEvents, OnlyEnabledBehavioursOfThePressedObjectHearIt) {
  // A second recorder on the same object: were it heard, each entry would appear twice.
  auto& off = left.add<PointerRecorder>();
  off.setEnabled(false);
  input.inject().mouseMove({10, 0}).mouseDown(0);
  frame();
  input.inject().mouseUp(0);
  frame();
  EXPECT_EQ(take(), (V{"left.press@10", "left.release@10"}));
}

TEST_F(PointerEvents, PressOverNothingDeliversNothingAndTheReleaseGoesNowhere) {
  input.inject().mouseMove({500, 0}).mouseDown(0);
  frame();
  EXPECT_TRUE(tp::Input::pointer().down);
  // Moving onto left while held must not start a press there, since the press found nothing.
  input.inject().mouseMove({50, 0});
  frame();
  input.inject().mouseUp(0);
  frame();
  EXPECT_EQ(take(), V{});
  EXPECT_TRUE(tp::Input::pointer().released);
}

TEST_F(PointerEvents, AnObjectDestroyedWhileHeldGetsNothingMore) {
  input.inject().mouseMove({50, 0}).mouseDown(0);
  frame();
  world.destroy(left);
  frame();  // freed at the end of this frame (it still gets this frame's drag)
  // Drops what was heard up to the freeing, so the last check covers only the frames after it.
  take();
  frame();
  input.inject().mouseUp(0);
  frame();
  EXPECT_EQ(take(), V{});
  EXPECT_EQ(input.pressedObject(), nullptr);
}

TEST_F(PointerEvents, UiHitTestAnswersForPointsFingersAndTheMouse) {
  EXPECT_FALSE(input.isPointerOverUi({10, 900}));  // no hook: nothing is over the interface
  // The test is strict: 801 is over the interface and 799 is not. Of the points injected below,
  // finger 0 at 900 and the mouse at 850 are over it, finger 1 at 100 is not.
  input.setUiHitTest([](Vec2 p) { return p.y > 800; });
  input.inject().touchBegin(0, {10, 900}).touchBegin(1, {10, 100}).mouseMove({5, 850});
  frame();
  EXPECT_TRUE(tp::Input::isOverUi(0));
  EXPECT_FALSE(tp::Input::isOverUi(1));
  EXPECT_FALSE(tp::Input::isOverUi(7));  // no such finger
  EXPECT_TRUE(tp::Input::isOverUi(tp::kMouseFingerId));
  EXPECT_TRUE(tp::Input::isPointerOverUi({0, 801}));
  EXPECT_FALSE(tp::Input::isPointerOverUi({0, 799}));
}

}  // namespace
