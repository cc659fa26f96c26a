/*
 * Checks how events injected between frames turn into the phases, deltas and edges that the game
 * reads. Most touch tests are tables of steps: run() injects a step's events, runs one frame and
 * compares the touches as text. The rule behind many rows is that a finger, button or key shows
 * one change a frame, so events that come too fast are spread over later frames and none is lost.
 */
#include <functional>
#include <string>
#include <vector>

#include "input/input_fixture.h"

using input_test::describeTouches;
using tp::Key;
using tp::Vec2;

namespace {

class TouchPhases : public input_test::InputFixture {
 protected:
  struct Step {
    std::function<void(tp::InputInjector&)> events;  // injected before the frame
    std::string expected;                           // the touches seen in that frame
  };
  // One frame for each step, with state carried from step to step, so a row depends on those
  // before it. A mismatch does not stop the run, and the frame number tells which row failed.
  void run(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // A null entry stands for a frame without new events; calling an empty std::function would
      // throw.
      if (steps[i].events) steps[i].events(input.inject());
      frame();
      EXPECT_EQ(describeTouches(), steps[i].expected) << "frame " << i;
    }
  }
};

TEST_F(TouchPhases, OneFingerBeginsMovesRestsAndEnds) {
  run({
      {[](auto& in) { in.touchBegin(0, {100, 200}); }, "0:Began@100,200+0,0"},
      {[](auto& in) { in.touchMove(0, {110, 230}); }, "0:Moved@110,230+10,30"},
      {nullptr, "0:Stationary@110,230+0,0"},
      // Two moves between frames add up; the delta is from the last frame's position.
      {[](auto& in) { in.touchMove(0, {120, 230}).touchMove(0, {125, 240}); }, "0:Moved@125,240+15,10"},
      {[](auto& in) { in.touchEnd(0, {130, 240}); }, "0:Ended@130,240+5,0"},
      {nullptr, ""},
  });
}

// Finger 3 goes down before finger 1 and stays first in the list, so the order is not by id. A
// lifted finger is listed for its Ended frame and then leaves.
TEST_F(TouchPhases, TwoFingersKeepTheOrderTheyWentDownIn) {
  run({
      {[](auto& in) { in.touchBegin(3, {10, 10}); }, "3:Began@10,10+0,0"},
      {[](auto& in) { in.touchBegin(1, {300, 500}).touchMove(3, {20, 10}); },
       "3:Moved@20,10+10,0 1:Began@300,500+0,0"},
      // A pinch: both move in one frame, each with its own delta.
      {[](auto& in) { in.touchMove(3, {0, 10}).touchMove(1, {320, 520}); }, "3:Moved@0,10+-20,0 1:Moved@320,520+20,20"},
      {[](auto& in) { in.touchEnd(3, {0, 10}); }, "3:Ended@0,10+0,0 1:Stationary@320,520+0,0"},
      {[](auto& in) { in.touchCancel(1, {320, 520}); }, "1:Canceled@320,520+0,0"},
      {nullptr, ""},
  });
}

TEST_F(TouchPhases, ATapBetweenTwoFramesStillShowsBeganThenEnded) {
  // Began reports the point of first contact, 50. The move and the lift wait for the next frame,
  // where the delta covers both: 58 - 50 = 8.
  run({
      {[](auto& in) { in.touchBegin(0, {50, 60}).touchMove(0, {55, 60}).touchEnd(0, {58, 60}); },
       "0:Began@50,60+0,0"},
      {nullptr, "0:Ended@58,60+8,0"},
      {nullptr, ""},
  });
}

TEST_F(TouchPhases, AFingerThatLiftsAndComesBackInOneFrameIsTwoTouches) {
  // The id is the same, but the new contact waits until Ended has been shown; its delta is 0, not
  // the 80 pixels between the two points.
  run({
      {[](auto& in) { in.touchBegin(0, {10, 10}); }, "0:Began@10,10+0,0"},
      {[](auto& in) { in.touchEnd(0, {10, 10}).touchBegin(0, {90, 90}); }, "0:Ended@10,10+0,0"},
      {nullptr, "0:Began@90,90+0,0"},
  });
}

TEST_F(TouchPhases, EventsForFingersThatAreNotDownAreIgnored) {
  // A move or lift of an unknown finger leaves nothing behind: finger 4 still begins normally in
  // the next frame.
  run({
      {[](auto& in) { in.touchMove(4, {1, 1}).touchEnd(5, {1, 1}); }, ""},
      {[](auto& in) { in.touchBegin(4, {1, 1}); }, "4:Began@1,1+0,0"},
  });
}

TEST_F(TouchPhases, TheHeldLeftMouseButtonIsATouch) {
  // Moving the mouse with no button held makes no touch. The simulated touch has the id -1 and
  // takes its place from the mouse.
  run({
      {[](auto& in) { in.mouseMove({200, 300}); }, ""},
      {[](auto& in) { in.mouseDown(0); }, "-1:Began@200,300+0,0"},
      {[](auto& in) { in.mouseMove({210, 280}); }, "-1:Moved@210,280+10,-20"},
      {nullptr, "-1:Stationary@210,280+0,0"},
      {[](auto& in) { in.mouseUp(0); }, "-1:Ended@210,280+0,0"},
      {[](auto& in) { in.mouseMove({0, 0}).mouseDown(1); }, ""},  // moves and other buttons are no touch
  });
}

TEST_F(TouchPhases, MouseTouchCanBeSwitchedOffAndTheHeldTouchIsCancelled) {
  input.inject().mouseMove({5, 5}).mouseDown(0);
  frame();
  ASSERT_EQ(describeTouches(), "-1:Began@5,5+0,0");
  input.setMouseSimulatesTouch(false);
  // The cancel shows at once, with no frame in between, so a touch in progress gets an ending.
  EXPECT_EQ(describeTouches(), "-1:Canceled@5,5+0,0");
  input.inject().mouseMove({9, 9});
  frame();
  EXPECT_EQ(describeTouches(), "");
  // The button is still held from the start; it has to be released in a frame of its own before a
  // new press can count.
  input.inject().mouseUp(0).mouseMove({1, 1});
  frame();
  input.inject().mouseDown(0);
  frame();
  EXPECT_EQ(describeTouches(), "");
  // Only the simulated touch is off; the button itself is still read.
  EXPECT_TRUE(tp::Input::mouseButtonDown(0));
}

TEST_F(TouchPhases, MouseButtonsAndWheel) {
  input.inject().mouseMove({40, 50}).mouseDown(1).wheel(1.5f).wheel(-0.5f);
  frame();
  EXPECT_EQ(tp::Input::mousePosition(), (Vec2{40, 50}));
  EXPECT_TRUE(tp::Input::mouseButton(1));
  EXPECT_TRUE(tp::Input::mouseButtonDown(1));
  EXPECT_FALSE(tp::Input::mouseButton(0));
  // Wheel steps within a frame add up, 1.5 - 0.5 = 1, and the sum starts again at 0 in the next
  // frame.
  EXPECT_FLOAT_EQ(tp::Input::mouseScrollDelta().y, 1.0f);
  frame();
  EXPECT_TRUE(tp::Input::mouseButton(1));
  EXPECT_FALSE(tp::Input::mouseButtonDown(1));
  EXPECT_FLOAT_EQ(tp::Input::mouseScrollDelta().y, 0.0f);
  // Pressed and released between two frames: the press shows first, then the release.
  input.inject().mouseUp(1).mouseDown(1).mouseUp(1);
  // Button 1 was already held, so the three queued events take three frames: up, down, up.
  frame();
  EXPECT_TRUE(tp::Input::mouseButtonUp(1));
  frame();
  EXPECT_TRUE(tp::Input::mouseButtonDown(1));
  frame();
  EXPECT_TRUE(tp::Input::mouseButtonUp(1));
  EXPECT_FALSE(tp::Input::mouseButton(1));
}

TEST_F(TouchPhases, KeyEdges) {
  struct Row {
    std::function<void(tp::InputInjector&)> events;
    // held is the state in the frame; down and up are true only in the frame of the change.
    bool held, down, up;
  };
  const std::vector<Row> rows = {
      {[](auto& in) { in.keyDown(Key::Space); }, true, true, false},
      {nullptr, true, false, false},
      {[](auto& in) { in.keyDown(Key::Space); }, true, false, false},  // a repeat is no new press
      {[](auto& in) { in.keyUp(Key::Space); }, false, false, true},
      {nullptr, false, false, false},
      {[](auto& in) { in.keyDown(Key::Space).keyUp(Key::Space); }, true, true, false},  // a tap spans two frames
      {nullptr, false, false, true},
  };
  // Each row is one frame and builds on the state left by the row before. The tap row still reads
  // as held, since its release comes a frame later.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].events) rows[i].events(input.inject());
    frame();
    EXPECT_EQ(tp::Input::key(Key::Space), rows[i].held) << "frame " << i;
    EXPECT_EQ(tp::Input::keyDown(Key::Space), rows[i].down) << "frame " << i;
    EXPECT_EQ(tp::Input::keyUp(Key::Space), rows[i].up) << "frame " << i;
    EXPECT_FALSE(tp::Input::key(Key::Escape));
  }
}

// Reads are allowed with no World at all and with a World that has no InputSystem. Both give empty
// answers.
TEST(InputWithoutSystem, ReadsAsNothing) {
  EXPECT_EQ(tp::Input::touchCount(), 0);
  tp::World world;
  EXPECT_EQ(tp::Input::touchCount(), 0);
  EXPECT_TRUE(tp::Input::touches().empty());
  // A touch index that does not exist gives a Canceled touch, which a caller will not take for a
  // new press.
  EXPECT_EQ(tp::Input::touch(0).phase, tp::TouchPhase::Canceled);
  EXPECT_FALSE(tp::Input::mouseButton(0));
  EXPECT_FALSE(tp::Input::keyDown(Key::Escape));
  EXPECT_FALSE(tp::Input::pointer().down);
  EXPECT_FALSE(tp::Input::isOverUi(0));
}

}  // namespace
