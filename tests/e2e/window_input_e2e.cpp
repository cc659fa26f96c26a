// A real window under a virtual X server: a mouse drag made with xdotool reaches the
// game as a touch that begins, moves and ends where the pointer went, with y counted
// from the bottom of the window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "support/virtual_display.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testing_support::findProgram;
using testing_support::runToEnd;

// The frame number is kept with the touch so that the test can prove there was no gap between
// entries.
struct Seen {
  long long frame;
  tp::Touch touch;
};

// Writes down every touch of every frame.
class TouchLog : public tp::BehaviourOf<TouchLog> {
 public:
  // Borrowed from the test, and set before the first frame because frameTick uses it unchecked.
  std::vector<Seen>* log = nullptr;
  void frameTick() override {
    for (const tp::Touch& t : tp::Input::touches()) log->push_back({world().frameCount(), t});
  }
};

class WindowInputE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine without the tools skips the test, while an SDL failure on a running display is a
    // real failure. TearDown runs after a skip too.
    auto xvfb = findProgram("Xvfb");
    auto xdotool = findProgram("xdotool");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed; the real-window input test can't run here";
    if (!xdotool) GTEST_SKIP() << "xdotool is not installed; the real-window input test can't run here";
    xdotool_ = *xdotool;
    if (!startXvfb(*xvfb)) GTEST_SKIP() << "Xvfb did not start: " << why_;

    // Both variables must be set before SDL_Init, which picks the video driver and opens the
    // display.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << "SDL can't open " << display_ << ": " << SDL_GetError();
    sdlUp_ = true;
    window_ = SDL_CreateWindow("input e2e", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    tp::Screen::setSize(kWidth, kHeight);
  }

  void TearDown() override {
    // The window goes before SDL itself. Both checks are needed because SetUp may have stopped
    // before either existed.
    if (window_) SDL_DestroyWindow(window_);
    if (sdlUp_) SDL_Quit();
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
  }

  bool startXvfb(const std::string& program) {
    // The 640x1024 screen is larger than the 540x960 window, so every point of the drag lies on
    // the screen.
    if (!xvfb_.start(program, "640x1024x24", why_)) return false;
    display_ = xvfb_.display();
    return true;
  }

  // Needs at least one argument, since the failure message reads args.front(). A failed command
  // ends only this helper, not the calling test.
  void xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_EQ(runToEnd(xdotool_, argv), 0) << "xdotool " << args.front() << " failed";
  }

  // Frames at a gentle pace until `done` holds, for at most two seconds.
  bool frameUntil(tp::World& world, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      // A frame runs before each check, so `done` judges the state after that frame's input.
      world.frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::string xdotool_;
  std::string display_;
  std::string why_;
  testing_support::VirtualDisplay xvfb_;
  bool sdlUp_ = false;
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowInputE2E, MouseDragArrivesAsATouchWithPhasesAndFlippedPositions) {
  tp::World world;
  auto& input = world.addSystem<tp::InputSystem>(world);
  bool exposed = false;
  // Registered before the first frame, so the event that reports the window as visible can't be
  // missed.
  input.addWindowListener([&](const tp::WindowEvent& e) {
    if (e.kind == tp::WindowEvent::Kind::Exposed || e.kind == tp::WindowEvent::Kind::Shown) exposed = true;
  });
  std::vector<Seen> log;
  world.create("log").add<TouchLog>().log = &log;
  ASSERT_TRUE(frameUntil(world, [&] { return exposed; })) << "the window never showed";
  // SDL drops clicks that come within 10 ms of the window taking the focus.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // The result is not needed: the wait of 100 ms is well inside the two-second limit, and frames
  // go on handling events meanwhile.
  frameUntil(world, [&] { return std::chrono::steady_clock::now() > settled; });

  int wx = 0, wy = 0;
  // xdotool moves the pointer in screen coordinates, so screenArgs adds the window's origin to
  // each point.
  SDL_GetWindowPosition(window_, &wx, &wy);
  // Window points (y down) the pointer visits, and the pixels (y up) the game must see.
  const std::vector<SDL_Point> path = {{100, 200}, {140, 260}, {180, 330}, {220, 420}};
  // Rows run from 0 to 959, hence the 1: the point (100, 200) becomes (100, 960 - 1 - 200) = (100,
  // 759).
  auto expected = [](SDL_Point p) { return tp::Vec2{static_cast<float>(p.x), static_cast<float>(kHeight - 1 - p.y)}; };
  auto screenArgs = [&](SDL_Point p) { return std::vector<std::string>{"mousemove", std::to_string(wx + p.x), std::to_string(wy + p.y)}; };

  xdo(screenArgs(path[0]));
  ASSERT_TRUE(frameUntil(world, [&] { return tp::Input::mousePosition() == expected(path[0]); }))
      << "the pointer never arrived; last seen at " << tp::Input::mousePosition().x << ","
      << tp::Input::mousePosition().y;
  ASSERT_TRUE(log.empty()) << "a moving mouse with no button down is no touch";

  xdo({"mousedown", "1"});
  ASSERT_TRUE(frameUntil(world, [&] { return tp::Input::touchCount() == 1; }));
  // Each point must reach the game before the pointer moves on. Moves sent together could arrive
  // within one frame, and the list of moves checked below would then lack a step.
  for (std::size_t i = 1; i < path.size(); ++i) {
    xdo(screenArgs(path[i]));
    ASSERT_TRUE(frameUntil(world, [&] { return !log.empty() && log.back().touch.position == expected(path[i]); }))
        << "step " << i << " never reached the game";
  }
  xdo({"mouseup", "1"});
  ASSERT_TRUE(frameUntil(world, [&] { return !log.empty() && log.back().touch.phase == tp::TouchPhase::Ended; }));
  // Three more frames must add nothing to the log, which shows that the Ended phase is reported
  // for a single frame.
  const std::size_t seenAtEnd = log.size();
  world.runFrames(3);
  EXPECT_EQ(log.size(), seenAtEnd) << "the ended touch is gone the frame after";

  // One touch per frame, from Began through Moved (resting between steps) to Ended.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front().touch.phase, tp::TouchPhase::Began);
  EXPECT_EQ(log.front().touch.position, expected(path[0]));
  EXPECT_EQ(log.back().touch.phase, tp::TouchPhase::Ended);
  EXPECT_EQ(log.back().touch.position, expected(path.back()));
  std::vector<tp::Vec2> moves;
  // Starts at the press position, then follows the previous entry, so each delta is checked
  // against the position of the frame before.
  tp::Vec2 last = expected(path[0]);
  for (std::size_t i = 1; i < log.size(); ++i) {
    const tp::Touch& t = log[i].touch;
    EXPECT_EQ(t.fingerId, tp::kMouseFingerId);
    EXPECT_EQ(log[i].frame, log[i - 1].frame + 1) << "a frame without the touch while the button was down";
    EXPECT_EQ(t.deltaPosition, t.position - last) << "at entry " << i;
    if (t.phase == tp::TouchPhase::Moved) {
      moves.push_back(t.position);
    } else if (i + 1 < log.size()) {
      // Between the first and last entries a touch that did not move must be resting. The last is
      // left out because its phase is Ended.
      EXPECT_EQ(t.phase, tp::TouchPhase::Stationary) << "at entry " << i;
    }
    last = t.position;
  }
  // The first point is left out because the touch began there. The moves must be exactly (140,
  // 699), (180, 629) and (220, 539), so an extra or split move fails as well.
  std::vector<tp::Vec2> steps;
  for (std::size_t i = 1; i < path.size(); ++i) steps.push_back(expected(path[i]));
  EXPECT_EQ(moves, steps);
}

}  // namespace
