#pragma once
// Random input for the whole app, seeded: fingers that touch, slide and lift (up to
// three at once), mouse drags, keys, wheel turns and presses on the buttons and
// switches on screen. After every frame it checks what must always hold:
//   maze: the ball at rest stands on a path cell; the colour cells of a level only
//         grow back all at once (a replay), never beyond the level's full set;
//   tower: the controller's block list is exactly the blocks in the scene;
//   both: no currency below zero.
// A quit asked by a button ends the run of the app; the next frames start a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_toggle.h"
#include "robustness/app_harness.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

namespace robustness {

class InputFuzz {
 public:
  InputFuzz(std::string game, std::uint64_t seed) : game_(std::move(game)), seed_(seed), rng_(seed) {}

  // Runs `frames` frames; false (with the failure reported) at the first broken rule.
  bool run(long long frames) {
    for (long long i = 0; i < frames; ++i) {
      if (!app_ || app_->world.quitRequested()) restart();
      feed();
      app_->world.frame();
      if (!check()) return false;
      ++framesRun_;
    }
    return true;
  }
  int restarts() const { return restarts_; }
  int buttonPresses() const { return buttonPresses_; }
  int sceneLoads() const { return sceneLoads_ + (app_ ? app_->world.sceneLoads() : 0); }

 private:
  static constexpr float kWidth = 540, kHeight = 960;
  static constexpr int kButtonFinger = 7;
  struct Finger {
    bool down = false;
    tp::Vec2 at;
  };

  void restart() {
    if (app_) sceneLoads_ += app_->world.sceneLoads();
    app_.reset();
    app_ = std::make_unique<AppHarness>(headlessOptions(game_, seed_ + static_cast<std::uint64_t>(restarts_)));
    fingers_ = {};
    mouseDown_ = false;
    buttonFrames_ = 0;
    level_ = {};
    ++restarts_;
  }

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool chance(float p) { return uniform(0, 1) < p; }
  tp::Vec2 anywhere() { return {uniform(-20, kWidth + 20), uniform(-20, kHeight + 20)}; }

  void feed() {
    auto& in = app_->stack.input->inject();
    for (int id = 0; id < static_cast<int>(fingers_.size()); ++id) {
      Finger& f = fingers_[static_cast<std::size_t>(id)];
      if (!f.down) {
        if (chance(id == 0 ? 0.08f : 0.02f)) {
          f = {true, anywhere()};
          in.touchBegin(id, f.at);
        }
      } else if (chance(0.12f)) {
        f.down = false;
        if (chance(0.1f))
          in.touchCancel(id, f.at);
        else
          in.touchEnd(id, f.at);
      } else if (chance(0.7f)) {
        f.at = f.at + tp::Vec2{uniform(-60, 60), uniform(-60, 60)};
        in.touchMove(id, f.at);
      }
    }
    if (chance(0.05f)) in.mouseMove(anywhere());
    if (chance(0.02f)) {
      mouseDown_ ? in.mouseUp() : in.mouseDown();
      mouseDown_ = !mouseDown_;
    }
    if (chance(0.01f)) in.wheel(uniform(-3, 3));
    if (heldKey_ != tp::Key::Unknown) {
      in.keyUp(heldKey_);
      heldKey_ = tp::Key::Unknown;
    } else if (chance(0.03f)) {
      static constexpr std::array kKeys{tp::Key::Left, tp::Key::Right, tp::Key::Up,    tp::Key::Down,
                                        tp::Key::Escape, tp::Key::Space, tp::Key::Enter, tp::Key::A};
      heldKey_ = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(rng_)];
      in.keyDown(heldKey_);
    }
    pressButtons(in);
  }

  // A press and release in the middle of an element that takes presses.
  void pressButtons(tp::InputInjector& in) {
    if (buttonFrames_ > 0 && --buttonFrames_ == 0) in.touchEnd(kButtonFinger, buttonAt_);
    if (buttonFrames_ > 0 || !chance(0.03f)) return;
    std::vector<tp::Vec2> targets;
    auto collect = [&](tp::SceneObject& o) {
      if (const auto* r = o.get<tp::UiRect>()) targets.push_back(r->screenRect().center());
    };
    for (tp::UiButton* b : app_->world.findObjectsOfType<tp::UiButton>()) collect(b->object());
    for (tp::UiToggle* t : app_->world.findObjectsOfType<tp::UiToggle>()) collect(t->object());
    if (targets.empty()) return;
    buttonAt_ = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng_)];
    in.touchBegin(kButtonFinger, buttonAt_);
    buttonFrames_ = 1 + static_cast<int>(uniform(0, 3));
    ++buttonPresses_;
  }

  bool check() {
    tp::World& w = app_->world;
    for (const char* key : {"POINTS", "COINS"}) {
      const int value = tp::prefs().getInt(key);
      if (value < 0) return fail(std::string(key) + " went below zero: " + std::to_string(value));
    }
    if (auto* mg = w.findObjectOfType<mapGenerator>()) {
      if (!checkMaze(*mg)) return false;
    } else {
      level_ = {};
    }
    if (auto* gc = w.findObjectOfType<gameController>()) return checkTower(*gc);
    return true;
  }

  bool checkMaze(const mapGenerator& mg) {
    tp::World& w = app_->world;
    const controls* c = w.findObjectOfType<controls>();
    if (c && mg.player && c->canMove && !c->WaitingMap) {
      const tp::Vec3 p = mg.player->position();
      const int x = static_cast<int>(std::lround(p.x)), z = static_cast<int>(std::lround(p.z));
      if (!mg.IsPathPosition(x, z))
        return fail("the ball rests off the path at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
    }
    // Every path cell but the start holds a colour cell when the level is laid out.
    if (mg.allPos.empty()) return true;  // not generated yet: the scene loaded this frame
    const int full = mg.pathCellCount() - 1;
    const int cells = static_cast<int>(w.findAllWithTag("floorColor").size());
    if (level_.generator != &mg || w.sceneLoads() != level_.loads) level_ = {&mg, w.sceneLoads(), full, 0};
    if (cells > full || (cells > level_.last && level_.last > 0 && cells != full))
      return fail("colour cells grew from " + std::to_string(level_.last) + " to " + std::to_string(cells) +
                  " (the level has " + std::to_string(level_.full) + ")");
    level_.last = cells;
    return true;
  }

  bool checkTower(const gameController& gc) {
    std::multiset<const tp::SceneObject*> listed(gc.allBlocks.begin(), gc.allBlocks.end());
    std::multiset<const tp::SceneObject*> inScene;
    for (blockController* b : app_->world.findObjectsOfType<blockController>()) inScene.insert(&b->object());
    if (listed != inScene)
      return fail("the block list holds " + std::to_string(listed.size()) + " blocks, the scene " +
                  std::to_string(inScene.size()));
    return true;
  }

  bool fail(const std::string& what) {
    ADD_FAILURE() << game_ << " seed " << seed_ << ", frame " << framesRun_ << " of the fuzz (app frame "
                  << app_->world.frameCount() << "): " << what;
    return false;
  }

  struct Level {
    const mapGenerator* generator = nullptr;
    int loads = -1;
    int full = 0;
    int last = 0;
  };

  std::string game_;
  std::uint64_t seed_;
  std::mt19937_64 rng_;
  std::unique_ptr<AppHarness> app_;
  std::array<Finger, 3> fingers_{};
  bool mouseDown_ = false;
  tp::Key heldKey_ = tp::Key::Unknown;
  int buttonFrames_ = 0;
  tp::Vec2 buttonAt_;
  Level level_;
  long long framesRun_ = 0;
  int restarts_ = 0;
  int buttonPresses_ = 0;
  int sceneLoads_ = 0;
};

}  // namespace robustness
