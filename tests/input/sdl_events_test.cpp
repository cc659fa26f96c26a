// The window path: SDL events pushed into SDL's own queue, with no window open, read by
// the InputSystem as the game's touches, buttons and keys.
#include <SDL.h>

#include "input/input_fixture.h"
#include "platform/render/screen.h"

using input_test::describeTouches;
using tp::Key;
using tp::Vec2;

namespace {

// Fills in raw SDL events and pushes them; the next frame() reads them. The helpers' default
// device ids stand for a real mouse and a real touch device, so a test must pass SDL's special ids
// to get a synthetic event.
class SdlEvents : public input_test::InputFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The expected points below depend on this size: y is flipped and fingers are scaled with it.
    tp::Screen::setSize(540, 960);
  }
  // Shutting SDL down also drops events still queued, so none reach the next test.
  void TearDown() override { SDL_Quit(); }

  // SDL copies the event, so the address of a parameter will do. A result of 1 means queued; 0
  // means filtered out and a negative value is an error.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    // Zeroed first, so the fields a helper does not set have known values.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    push(e);
  }
  static void mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    push(e);
  }
  static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  static void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
  }
};

TEST_F(SdlEvents, MousePointsAreFlippedToABottomLeftOrigin) {
  mouseMotion(100, 200);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  frame();
  // SDL counts rows from the top, so row 200 of 960 becomes 960 - 1 - 200 = 759, and row 0 becomes
  // 959.
  EXPECT_EQ(tp::Input::mousePosition(), (Vec2{100, 759}));
  EXPECT_EQ(describeTouches(), "-1:Began@100,759+0,0");
  mouseMotion(100, 0);
  frame();
  EXPECT_EQ(describeTouches(), "-1:Moved@100,959+0,200");
  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 0);
  frame();
  EXPECT_EQ(describeTouches(), "-1:Ended@100,959+0,0");
}

TEST_F(SdlEvents, FingersAreScaledToTheScreenAndNumberedFromZero) {
  finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
  finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
  frame();
  // Finger positions are fractions of the window: 0.25 * 540 = 135, and (1 - 0.75) * 960 = 240.
  // SDL's own ids 9001 and 42 become 0 and 1 in order of arrival.
  EXPECT_EQ(describeTouches(), "0:Began@135,240+0,0 1:Began@270,480+0,0");
  finger(SDL_FINGERUP, 9001, 0.25f, 0.75f);
  // The lift needs its own frame to be reported before number 0 can be given out again.
  frame();
  finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f);  // takes the freed number 0
  finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f);
  frame();
  // The order is by when the fingers went down, not by number, so the newcomer with number 0 comes
  // last. Finger 1 rises from 480 to 720.
  EXPECT_EQ(describeTouches(), "1:Moved@270,720+0,240 0:Began@540,960+0,0");
}

TEST_F(SdlEvents, MouseCopiesOfTouchesAndTouchCopiesOfTheMouseAreDropped) {
  // SDL can send a touch a second time as a mouse event, and the mouse as a touch; taking both
  // would count one press twice.
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  frame();
  EXPECT_EQ(describeTouches(), "");
  EXPECT_FALSE(tp::Input::mouseButton(0));
}

TEST_F(SdlEvents, KeysMapToTheGamesKeysAndRepeatsAreNoPresses) {
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_q);
  key(SDL_KEYDOWN, SDLK_F5);  // not a key the game reads
  frame();
  EXPECT_TRUE(tp::Input::keyDown(Key::Left));
  EXPECT_TRUE(tp::Input::keyDown(Key::Q));
  key(SDL_KEYUP, SDLK_q);
  // Marked as a repeat, so it must not press the key again after the release just before it.
  key(SDL_KEYDOWN, SDLK_q, true);
  frame();
  EXPECT_TRUE(tp::Input::keyUp(Key::Q));
  frame();
  EXPECT_FALSE(tp::Input::key(Key::Q));
  EXPECT_TRUE(tp::Input::key(Key::Left));
}

TEST_F(SdlEvents, WheelAndRightButton) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 2.0f;
  // A flipped wheel reports the opposite sign, so 2 is read as -2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  push(e);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0);
  frame();
  EXPECT_FLOAT_EQ(tp::Input::mouseScrollDelta().y, -2.0f);
  // The game numbers the right button 1, unlike SDL's own constant. It makes no touch.
  EXPECT_TRUE(tp::Input::mouseButtonDown(1));
  EXPECT_EQ(tp::Input::touchCount(), 0);
}

TEST_F(SdlEvents, QuitAsksTheWorldToQuitAndWindowEventsReachListeners) {
  int resized = 0;
  const int id = input.addWindowListener([&](const tp::WindowEvent& w) {
    if (w.kind == tp::WindowEvent::Kind::Resized) resized = w.width;
  });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For a size change SDL puts the new width in data1.
  e.window.data1 = 777;
  push(e);
  frame();
  EXPECT_EQ(resized, 777);
  EXPECT_FALSE(world.quitRequested());

  input.removeWindowListener(id);
  // A different width, so a listener that was still called would change resized from 777.
  e.window.data1 = 1;
  push(e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  frame();
  EXPECT_EQ(resized, 777);
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
