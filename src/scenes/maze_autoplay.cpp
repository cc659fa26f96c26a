#include "scenes/maze_autoplay.h"

#include <cstdio>

#include "maze/controls.h"
#include "maze/glide_planner.h"
#include "maze/map_generator.h"
#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace {
constexpr float kSwipePixels = 160;
constexpr int kSwipeFrames = 4;
constexpr int kMaxReplans = 20;
// How long a pressed button may take to act before the bot presses it directly.
constexpr int kPressPatienceFrames = 90;

// The screen direction of a swipe that makes the ball go `d`.
tp::Vec2 swipeVector(Direction d) {
  switch (d) {
    case Direction::Left: return {0, kSwipePixels};   // up
    case Direction::Right: return {0, -kSwipePixels}; // down
    case Direction::Down: return {kSwipePixels, 0};   // right
    default: return {-kSwipePixels, 0};               // left: Up
  }
}

POS cellOf(const tp::SceneObject& ball) {
  const tp::Vec3 p = ball.position();
  return POS(static_cast<int>(p.x), static_cast<int>(p.z));
}
}  // namespace

bool MazeAutoplay::done() const {
  return levelsToPlay > 0 && run && static_cast<int>(run->levels.size()) >= levelsToPlay;
}

void MazeAutoplay::start() {
  // The last level's "next level" stored the next number; the run ends in its scene.
  if (done()) tp::App::quit();
}

void MazeAutoplay::frameTick() {
  if (done()) return;
  mapGenerator* g = mg;
  controls* c = input;
  tp::InputSystem* scripts = tp::Input::system();
  if (!g || !c || !g->player || !scripts) return;
  switch (stage_) {
    case Stage::WaitForRelease:
      if (!g->layoutFinished() || !c->canMove || c->WaitingMap) return;
      pointsBefore_ = tp::prefs().getInt("POINTS");
      plan();
      stage_ = Stage::Swiping;
      [[fallthrough]];
    case Stage::Swiping:
      if (c->WaitingMap) {  // the last cell went while the ball was still gliding
        stage_ = Stage::WaitForPanel;
        return;
      }
      if (scripts->scriptsPlaying() || !c->canMove) return;
      if (awaitingMove_) {
        awaitingMove_ = false;
        if (c->dr != sent_) {  // dropped: plan again from where the ball stands
          if (++replans_ > kMaxReplans) return;
          plan();
        }
      }
      if (next_ < moves_.size()) {
        swipe(moves_[next_++]);
      } else {
        stage_ = Stage::WaitForPanel;
      }
      return;
    case Stage::WaitForPanel:
      if (!g->panelCompleted || !g->panelCompleted->activeInHierarchy()) return;
      finishLevel();
      return;
    case Stage::Leaving:
      // The next level reloads the scene; this bot goes with it.
      if (++waitFrames_ == kPressPatienceFrames && nextButton) {
        tp::log::warning("autoplay: the next-level button did not act on a tap; pressing it directly");
        nextButton->activate();
      }
      return;
  }
}

void MazeAutoplay::plan() {
  const POS at = cellOf(*mg->player);
  moves_ = GlidePlanner(mg->allPos).plan(at.x, at.z, input->dr);
  next_ = 0;
}

void MazeAutoplay::swipe(Direction d) {
  const tp::Vec2 from{tp::Screen::width() * 0.5f, tp::Screen::height() * 0.5f};
  tp::InputScript script;
  script.swipe(from, from + swipeVector(d), kSwipeFrames);
  tp::Input::system()->play(script);
  sent_ = d;
  awaitingMove_ = true;
  ++swipes_;
}

void MazeAutoplay::finishLevel() {
  const mapGenerator& g = *mg;
  MazeLevelRecord r;
  r.level = g.levelInPlay();
  r.sizeX = g.sizeX;
  r.sizeZ = g.sizeZ;
  r.pathCells = g.pathCellCount();
  r.swipes = swipes_;
  r.points = tp::prefs().getInt("POINTS");
  r.award = r.points - pointsBefore_;
  if (run) run->levels.push_back(r);
  std::printf("level %d  grid %dx%d  path cells %d  swipes %d  award %d  points %d\n", r.level, r.sizeX, r.sizeZ,
              r.pathCells, r.swipes, r.award, r.points);
  std::fflush(stdout);
  stage_ = Stage::Leaving;
  if (!nextButton) return;
  // A tap on the button, as a finger would press it.
  auto* rect = nextButton->object().get<tp::UiRect>();
  const tp::Vec2 at = rect ? rect->screenRect().center() : tp::Vec2{};
  tp::InputScript tap;
  tap.swipe(at, at, 1);
  tp::Input::system()->play(tap);
}
