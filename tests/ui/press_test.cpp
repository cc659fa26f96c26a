/*
 * Checks how pointers become clicks, toggles and pointer hooks. The tests feed pointer states
 * frame by frame with press, hold, release and tap, or with explicit pointer lists, and count what
 * the listeners receive. A click needs a press and a release over the same usable, active button,
 * so each sequence has to run in that order. The last tests bring pointers in through a source
 * function and from touch phases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui/ui_fixture.h"

namespace {

using tp::UiRect;
using tp::Vec2;

// Records the pointer hooks its object receives.
struct PointerProbe : tp::BehaviourOf<PointerProbe> {
  // One letter per hook call, so a single string comparison checks both the number and the order
  // of calls.
  std::string log;
  void pointerPress() override { log += "P"; }
  void pointerDrag() override { log += "D"; }
  void pointerRelease() override { log += "R"; }
};

// Two buttons side by side at 0.5 px per unit: "ok" (50,50)-(150,100), "other" (250,50)-(350,100).
class Press : public ui_test::UiFixture {
 public:
  // The members are public because the case table reaches them through a plain Press&, which
  // protected access would refuse even inside a test body.
  Press()
      : ok(tp::ui::button(root, "ok", UiRect::at({0, 0}, {100, 100}, {200, 100}), "OK", [this] { ++clicks; })),
        other(tp::ui::button(root, "other", UiRect::at({0, 0}, {500, 100}, {200, 100}), "NO",
                             [this] { ++otherClicks; })) {}
  int clicks = 0;
  int otherClicks = 0;
  tp::UiButton& ok;
  tp::UiButton& other;
  const Vec2 onOk{100, 75};
  const Vec2 onOther{300, 75};
  const Vec2 onNothing{450, 500};
};

TEST_F(Press, ButtonClicksOnlyForAPressAndReleaseOverItWhileUsableAndActive) {
  struct Case {
    const char* what;
    std::function<void(Press&)> beforePress;
    std::function<void(Press&)> whileHeld;
    Vec2 pressAt, releaseAt;
    int expectedClicks;
  };
  auto nothing = [](Press&) {};
  // The two points are where the pointer goes down and where it comes up. Cases that change the
  // button while it is held show that its state is checked again at the release, not just at the
  // press.
  const Case cases[] = {
      {"tap", nothing, nothing, {100, 75}, {100, 75}, 1},
      {"released on its far corner", nothing, nothing, {55, 55}, {149, 99}, 1},
      {"released elsewhere", nothing, nothing, {100, 75}, {450, 500}, 0},
      {"pressed elsewhere, released on it", nothing, nothing, {450, 500}, {100, 75}, 0},
      {"released on the other button", nothing, nothing, {100, 75}, {300, 75}, 0},
      {"unusable", [](Press& t) { t.ok.interactable = false; }, nothing, {100, 75}, {100, 75}, 0},
      {"made unusable while held", nothing, [](Press& t) { t.ok.interactable = false; }, {100, 75}, {100, 75}, 0},
      {"hidden while held", nothing, [](Press& t) { t.ok.object().setActive(false); }, {100, 75}, {100, 75}, 0},
      {"parent hidden before", [](Press& t) { t.root.setActive(false); }, nothing, {100, 75}, {100, 75}, 0},
      {"behaviour switched off while held", nothing, [](Press& t) { t.ok.setEnabled(false); }, {100, 75}, {100, 75}, 0},
  };
  for (const Case& c : cases) {
    // All cases share the same two buttons, so what an earlier case switched off or hid is
    // restored first.
    clicks = otherClicks = 0;
    ok.interactable = true;
    ok.setEnabled(true);
    ok.object().setActive(true);
    root.setActive(true);
    c.beforePress(*this);
    press(c.pressAt);
    c.whileHeld(*this);
    // Moves the held pointer to the release point before letting go, as a real drag would.
    hold(c.releaseAt);
    release(c.releaseAt);
    EXPECT_EQ(clicks, c.expectedClicks) << c.what;
    EXPECT_EQ(otherClicks, 0) << c.what;
  }
}

TEST_F(Press, DraggingOffAndBackStillClicksAndShowsThePressOnlyWhileOver) {
  press(onOk);
  EXPECT_TRUE(ui.isPressed(ok.object()));
  hold(onNothing);
  // The pressed look follows the pointer, but the press itself is remembered: coming back and
  // releasing still clicks once.
  EXPECT_FALSE(ui.isPressed(ok.object()));
  hold(onOk);
  EXPECT_TRUE(ui.isPressed(ok.object()));
  release(onOk);
  EXPECT_FALSE(ui.isPressed(ok.object()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Press, PressesOnAButtonsChildReachTheButtonAndEachFingerIsItsOwn) {
  // An icon inside the button catches the hit; the button takes the press.
  tp::ui::image(ok.object(), "icon", UiRect::at({0.5f, 0.5f}, {0, 0}, {40, 40}));
  tap(onOk);
  EXPECT_EQ(clicks, 1);

  // Finger 1 on ok and finger 2 on other, released in the other order.
  pointers({{1, onOk, true, true, false}, {2, onOther, true, true, false}});
  // The flags stand for down, pressed in this frame and released in this frame. Finger 2 lets go
  // while finger 1 stays down, so just the other button clicks.
  pointers({{1, onOk, true, false, false}, {2, onOther, false, false, true}});
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 1);
  pointers({{1, onOk, false, false, true}});
  EXPECT_EQ(clicks, 2);

  // A finger that disappears from the input (cancelled) does not click.
  press(onOk);
  // An empty list drops the finger without a release. The release after it has no press to
  // complete, so the count stays at 2.
  pointers({});
  release(onOk);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Press, ClickListenersMayChangeTheListDuringTheClick) {
  int later = 0;
  // Each click adds one more inner listener. The first tap runs none of them; the second runs the
  // one from the first tap and adds another that waits, so later is 1 and not 2.
  ok.onClick.add([&] { ok.onClick.add([&] { ++later; }); });
  tap(onOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0) << "a listener added during the click waits for the next one";
  tap(onOk);
  EXPECT_EQ(later, 1);
}

TEST_F(Press, PlainElementsGetPressDragAndReleaseHooks) {
  tp::UiImage& bar = tp::ui::image(root, "bar", UiRect::at({1, 0.5f}, {0, 0}, {100, 800}));
  PointerProbe& probe = bar.object().add<PointerProbe>();
  // The bar covers x from 490 to 540 and y from 280 to 680, so this point is inside and (520, 900)
  // is outside.
  const Vec2 onBar{520, 480};
  press(onBar);
  hold(onBar);
  hold({520, 900});  // dragged beyond the bar: still its drag
  release({520, 900});
  // The press frame gives P without a D, each held frame gives one D, and the release gives R
  // alone.
  EXPECT_EQ(probe.log, "PDDR");
  tap(onNothing);
  EXPECT_EQ(probe.log, "PDDR");
}

TEST_F(Press, ToggleFlipsOnACompletedPressAndReportsChanges) {
  std::vector<bool> reported;
  tp::UiToggle& sw = tp::ui::toggle(root, "sound", UiRect::at({0, 1}, {100, -100}, {160, 80}), false,
                                    [&](bool on) { reported.push_back(on); });
  // The centre of the switch, which covers 50 to 130 across and 870 to 910 up.
  const Vec2 onSwitch{90, 890};
  tap(onSwitch);
  EXPECT_TRUE(sw.isOn());
  tap(onSwitch);
  EXPECT_FALSE(sw.isOn());
  press(onSwitch);
  release(onNothing);
  EXPECT_FALSE(sw.isOn()) << "released elsewhere";
  sw.interactable = false;
  tap(onSwitch);
  EXPECT_FALSE(sw.isOn()) << "unusable";
  // It is already off, so nothing is reported; the next call does change it, but silently. Just
  // the first two taps appear in the list.
  sw.setIsOn(false);
  sw.setIsOnWithoutNotify(true);
  EXPECT_TRUE(sw.isOn());
  EXPECT_EQ(reported, (std::vector<bool>{true, false})) << "only real changes through setIsOn are reported";
}

TEST_F(Press, PointersComeFromTheSourceAtTheStartOfEachFrame) {
  std::vector<std::vector<tp::UiPointer>> script = {
      {{0, onOk, true, true, false}}, {{0, onOk, true, false, false}}, {{0, onOk, false, false, true}}};
  std::size_t frame = 0;
  // Gives out one entry per call and no pointers once the script is used up.
  ui.setPointerSource([&] { return frame < script.size() ? script[frame++] : std::vector<tp::UiPointer>{}; });
  // Takes the press and the held entry. If the source were asked more than once per frame, the
  // release would already have arrived and the count would not be 0.
  world.runFrames(2);
  EXPECT_EQ(clicks, 0);
  world.frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Press, TouchesFromTheInputLayerClickAndCancelledOnesDoNot) {
  using tp::TouchPhase;
  // Sends one touch per frame through uiPointersFrom, under the finger id of the mouse.
  auto frame = [&](TouchPhase phase, Vec2 at) { pointers(tp::uiPointersFrom({{tp::kMouseFingerId, phase, at, {}}})); };
  frame(TouchPhase::Began, onOk);
  frame(TouchPhase::Moved, {110, 80});
  frame(TouchPhase::Stationary, {110, 80});
  frame(TouchPhase::Ended, {110, 80});
  EXPECT_EQ(clicks, 1);
  frame(TouchPhase::Began, onOk);
  // Cancelled right over the button: the press is dropped and its pressed state cleared, but no
  // click follows.
  frame(TouchPhase::Canceled, onOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.isPressed(ok.object()));
}

}  // namespace
