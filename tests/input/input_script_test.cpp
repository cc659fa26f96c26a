/*
 * Plays InputScript sequences through the InputSystem and checks what the game reads in each
 * frame. A script is built first, then handed to play, and moves on as the world's frames run.
 * Touches are compared as one string per frame, so a shift by a single frame shows up as a
 * mismatch.
 */
#include <string>
#include <vector>

#include "input/input_fixture.h"

using input_test::describeTouches;
using tp::Key;

namespace {

class InputScripts : public input_test::InputFixture {
 protected:
  // Steps before it looks, so entry 0 is the first frame after play.
  std::vector<std::string> record(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      frame();
      seen.push_back(describeTouches());
    }
    return seen;
  }
  using V = std::vector<std::string>;
};

TEST_F(InputScripts, SwipeBeginsMovesInEvenStepsAndLifts) {
  // The last two arguments are the move frames and the finger: 300 pixels over 3 frames is 100 a
  // frame, for finger 2. The lift takes a frame of its own, so the sixth is empty.
  input.play(tp::InputScript().swipe({100, 100}, {100, 400}, 3, 2));
  EXPECT_EQ(record(6), (V{"2:Began@100,100+0,0", "2:Moved@100,200+0,100", "2:Moved@100,300+0,100",
                          "2:Moved@100,400+0,100", "2:Ended@100,400+0,0", ""}));
  EXPECT_FALSE(input.scriptsPlaying());
}

TEST_F(InputScripts, HoldAndDragStaysStillFirst) {
  input.play(tp::InputScript().holdAndDrag({10, 10}, 2, {30, 10}, 2));
  EXPECT_EQ(record(6), (V{"0:Began@10,10+0,0", "0:Stationary@10,10+0,0", "0:Stationary@10,10+0,0",
                          "0:Moved@20,10+10,0", "0:Moved@30,10+10,0", "0:Ended@30,10+0,0"}));
}

TEST_F(InputScripts, FramesCountFromTheFrameTheScriptStartsIn) {
  frame();
  frame();
  tp::InputScript s;
  // Frame numbers start at 0, so an event at 2 falls in the third frame and the length is 3.
  s.at(2).keyDown(Key::A).at(0).touchBegin(0, {1, 1});  // written out of order, played in order
  EXPECT_EQ(s.length(), 3);
  input.play(s);
  frame();
  EXPECT_EQ(tp::Input::touchCount(), 1);
  EXPECT_FALSE(tp::Input::key(Key::A));
  frame();
  EXPECT_FALSE(tp::Input::key(Key::A));
  frame();
  EXPECT_TRUE(tp::Input::keyDown(Key::A));
}

TEST_F(InputScripts, TwoScriptsPlayTogetherAsAPinch) {
  // The scripts use different fingers, 0 and 1, so their touches stay apart.
  input.play(tp::InputScript().swipe({100, 500}, {50, 500}, 1, 0));
  input.play(tp::InputScript().swipe({200, 500}, {250, 500}, 1, 1));
  EXPECT_EQ(record(3), (V{"0:Began@100,500+0,0 1:Began@200,500+0,0", "0:Moved@50,500+-50,0 1:Moved@250,500+50,0",
                          "0:Ended@50,500+0,0 1:Ended@250,500+0,0"}));
}

TEST_F(InputScripts, KeyPressIsDownInOneFrameAndUpInTheNext) {
  tp::InputScript s;
  // Each press takes two frames and the next one starts after it, so two presses fill four rows.
  s.keyPress(Key::Escape).keyPress(Key::Enter);
  input.play(s);
  const std::vector<std::vector<bool>> expected = {
      // escape down, escape up, enter down, enter up
      {true, false, false, false},
      {false, true, false, false},
      {false, false, true, false},
      {false, false, false, true},
  };
  for (const auto& row : expected) {
    frame();
    EXPECT_EQ((std::vector<bool>{tp::Input::keyDown(Key::Escape), tp::Input::keyUp(Key::Escape),
                                 tp::Input::keyDown(Key::Enter), tp::Input::keyUp(Key::Enter)}),
              row);
  }
}

}  // namespace
