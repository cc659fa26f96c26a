/*
 * Plays the tower game by itself, mainly through injected touches, and records how each game went.
 * After the settings are made once, frameTick takes the bot through a cycle: start a game, tap
 * away the tutorial, pull blocks until the game ends, wait for the interface to finish, store a
 * record. One pull goes from Idle through Holding to Dragging, and release leads back to Idle. The
 * steps share one plan with the block, the finger's position and the direction of the pull, so the
 * plan must stay unchanged by others while a finger is down.
 */
#include "scenes/tower_scene_autoplay.h"

#include <cmath>
#include <iostream>

#include "core/core.h"
#include "platform/engine/random.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

constexpr int kFinger = 0;
// Counted from the moment the bot became idle, not from the moment the tower came to rest.
constexpr int kSettleFrames = 20;
constexpr int kHoldLimitFrames = 90;
constexpr int kStuckComputerFrames = 120;
constexpr float kDragStep = 0.06f;      // world units per frame
constexpr float kPullLength = 3.6f;     // a little more than a block's length
// At kDragStep a frame, a drag reaches this after 4.8 / 0.06 = 80 frames.
constexpr float kGiveUpLength = 4.8f;
constexpr float kScreenMargin = 0.04f;  // share of the screen kept clear at the edges

// Callers use the result unchecked, so the current world must have an InputSystem.
tp::InputSystem* input() { return tp::World::current().system<tp::InputSystem>(); }

// On a screen 1000 wide, x must lie between 40 and 960, the limits themselves excluded.
bool onScreen(tp::Vec2 p) {
  const float w = static_cast<float>(tp::Screen::width()), h = static_cast<float>(tp::Screen::height());
  return p.x > w * kScreenMargin && p.x < w * (1 - kScreenMargin) && p.y > h * kScreenMargin &&
         p.y < h * (1 - kScreenMargin);
}

}  // namespace

nlohmann::json toJson(const TowerGameRecord& r) {
  return {{"mode", r.mode},           {"initFloors", r.initFloors}, {"humanPulls", r.humanPulls},
          {"cpuPulls", r.cpuPulls},   {"floorsBuilt", r.floorsBuilt}, {"coins", r.coins},
          {"end", r.end},             {"frames", r.frames}};
}

// A field added to the record has to be added both here and in toJson.
std::string describe(const TowerGameRecord& r) {
  return "mode=" + r.mode + " initFloors=" + std::to_string(r.initFloors) + " humanPulls=" +
         std::to_string(r.humanPulls) + " cpuPulls=" + std::to_string(r.cpuPulls) + " floorsBuilt=" +
         std::to_string(r.floorsBuilt) + " coins=" + std::to_string(r.coins) + " end=" + r.end +
         " frames=" + std::to_string(r.frames);
}

TowerBot& addTowerBot(tp::World& world, const TowerSceneParts& scene, const TowerAutoplayOptions& options) {
  TowerBot& bot = world.create("TowerBot").add<TowerBot>();
  bot.options = options;
  bot.playOn(scene.gc, scene.ui);
  return bot;
}

void TowerBot::frameTick() {
  if (!gc_ || !ui_ || done()) return;
  // Starting a game, pressing a block and picking it up set this back to zero; other changes of
  // phase do not.
  ++phaseFrames_;
  switch (phase_) {
    case Phase::Configure: configure(); break;
    case Phase::StartNext: startGame(); break;
    case Phase::Tutorial: tapTutorial(); break;
    case Phase::Idle:
    case Phase::Holding:
    case Phase::Dragging: play(); break;
    // An empty reason means that the game ended without the frame cap, and it is recorded as
    // "ground".
    case Phase::Finishing:
      // The floor coins are counted in before the next game starts.
      if (ui_->runningRoutines() == 0) finishGame(endReason_.empty() ? "ground" : endReason_);
      break;
  }
}

void TowerBot::configure() {
  ui_->setMode(static_cast<int>(options.mode));
  // setFloors takes a step, not a total, so the count is read back after each call: from 10 to 12
  // takes two calls. The limit of 40 ends the loop if the interface stops short of the wanted
  // number.
  for (int i = 0; i < 40 && Core::Config.initFloors < options.floors; ++i) ui_->setFloors(1);
  for (int i = 0; i < 40 && Core::Config.initFloors > options.floors; ++i) ui_->setFloors(-1);
  phase_ = Phase::StartNext;
}

void TowerBot::startGame() {
  // Read before the game starts, so that finishGame can take the difference as the game's
  // earnings.
  coinsAtStart_ = tp::prefs().getInt("COINS");
  humanPulls_ = 0;
  endReason_.clear();
  gameStartFrame_ = world().frameCount();
  ui_->StartGame(true);
  phase_ = Phase::Tutorial;
  phaseFrames_ = 0;
}

// The first game opens the tutorial, paused: the bot taps its button like a player.
void TowerBot::tapTutorial() {
  tp::SceneObject* panel = ui_->panelTutorial;
  // Reached both when this game shows no tutorial and when the tap has closed it.
  if (!panel || !panel->activeSelf()) {
    phase_ = Phase::Idle;
    idleFrames_ = 0;
    return;
  }
  tp::SceneObject* button = panel->findChild("Card/GotIt");
  auto* rect = button ? button->get<tp::UiRect>() : nullptr;
  if (!rect) return;
  const tp::Vec2 p = rect->screenRect().center();
  // Frames count from 1 here, so the finger goes down on 1, 5, 9 and up on 2, 6, 10. Press and
  // release fall in separate frames, and the tap is repeated until the panel closes.
  if (phaseFrames_ % 4 == 1) input()->inject().touchBegin(kFinger, p);
  if (phaseFrames_ % 4 == 2) input()->inject().touchEnd(kFinger, p);
}

void TowerBot::play() {
  if (gc_->gameStatus == GameStatus::Finished) {
    // A finger still down is lifted first. The order matters, because release sets the phase to
    // Idle and enterFinishing must have the last word.
    if (phase_ != Phase::Idle) release();
    enterFinishing();
    return;
  }
  if (world().frameCount() - gameStartFrame_ > options.frameCapPerGame) {
    if (phase_ != Phase::Idle) release();
    endReason_ = "frameCap";
    gc_->GameOver();
    enterFinishing();
    return;
  }
  auto* held = plan_.block ? plan_.block->get<blockController>() : nullptr;
  if (phase_ == Phase::Holding) {
    if (!held || phaseFrames_ > kHoldLimitFrames) {
      release();
      return;
    }
    if (held->pickedUp) {
      phase_ = Phase::Dragging;
      phaseFrames_ = 0;
      dragDistance_ = 0;
      // The drag starts where the finger's ray meets the block's plane, not at the block's centre,
      // so the finger does not jump on the first step. The centre serves only when the ray misses
      // the plane.
      pointerWorldAtPickup_ = pointOnPlane(plan_.press, held->pickedY).value_or(plan_.block->position());
    }
    return;
  }
  if (phase_ == Phase::Dragging) {
    if (!held || !held->pickedUp) {
      release();
      return;
    }
    drag();
    return;
  }

  // Idle: wait for our turn, a settled tower and a laid block.
  if (countPending_ && world().frameCount() - releaseFrame_ >= 2) countPull();
  // Player 2 is the computer. If its turn has no routine running after more than 120 idle frames,
  // the bot pulls a block in its place so that the game goes on.
  const bool computerStuck = gc_->player == 2 && gc_->runningRoutines() == 0 && idleFrames_ > kStuckComputerFrames;
  ++idleFrames_;
  if (tp::Time::timeScale() <= 0 || gc_->controlStatus != ControlStatus::Waiting) return;
  if (gc_->player != 1 && !computerStuck) return;
  // A single block still falling or held puts off the next pull.
  for (tp::SceneObject* b : gc_->allBlocks)
    if (auto* bc = b->get<blockController>(); bc && (bc->falling || bc->pickedUp)) return;
  if (idleFrames_ < kSettleFrames) return;
  if (!choose(plan_)) return;
  // Noted before the touch, so that countPull can tell whether this pull raised the number.
  discardsBefore_ = gc_->blocksDiscard;
  input()->inject().touchBegin(kFinger, plan_.press);
  phase_ = Phase::Holding;
  phaseFrames_ = 0;
}

// `any` holds the blocks the rules allow, `safe` those of them the computer would take too. A
// share of the choices, carelessShare, draws from `any` even when safe ones exist; 0.25 would mean
// about one in four.
bool TowerBot::choose(Plan& plan) {
  std::vector<tp::SceneObject*> safe, any;
  for (tp::SceneObject* b : gc_->allBlocks) {
    auto* bc = b->get<blockController>();
    if (!bc || bc->falling || !gc_->blockAllowed(*b)) continue;
    any.push_back(b);
    if (gc_->cpuMayTake(*b)) safe.push_back(b);
  }
  const bool careless = tp::Random::value() < options.carelessShare;
  std::vector<tp::SceneObject*>& from = (careless || safe.empty()) ? any : safe;
  // Tries blocks in a random order until one can be reached on the screen.
  for (std::size_t tries = from.size(); tries > 0; --tries) {
    const auto i = static_cast<std::size_t>(tp::Random::range(0, static_cast<int>(from.size())));
    if (planFor(*from[i], plan)) return true;
    // A block that can't be reached is struck off, so the search ends after at most as many tries
    // as there were blocks. If it fails, play tries again in the next frame.
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return false;
}

// Looks for a spot on the block that a finger can press and a direction in which the whole pull
// stays in view. `plan` is written only on success.
bool TowerBot::planFor(tp::SceneObject& block, Plan& plan) const {
  tp::Camera* camera = tp::Camera::main();
  auto* physics = world().system<tp::PhysicsWorld>();
  auto* ui = world().system<tp::UiSystem>();
  if (!camera || !physics) return false;
  const tp::Vec3 centre = block.position();
  tp::Vec3 axis = block.right();
  axis.y = 0;
  axis = axis.normalized();
  for (float sign : {1.0f, -1.0f}) {
    const tp::Vec3 out = axis * sign;
    // The spots lie along the block's length. A block is 3 units long, so its ends are 1.5 from
    // the centre and 1.35 is just inside them.
    for (float along : {-1.35f, -0.9f, 0.0f, 0.9f, 1.35f}) {
      const tp::Vec3 p3 = camera->worldToScreenPoint(centre + axis * along);
      const tp::Vec2 press{p3.x, p3.y};
      // A depth of zero or less means the point is not in front of the camera, and a press over
      // the interface would not reach the block.
      if (p3.z <= 0 || !onScreen(press) || (ui && ui->isOverUi(press))) continue;
      const tp::Ray ray = camera->screenPointToRay(press);
      const auto hit = physics->raycast(ray.origin, ray.direction);
      // The first thing the ray meets must be this block, or the touch would land on whatever
      // covers it.
      if (!hit || hit->object != &block) continue;
      // The whole slide must stay on the screen.
      const std::optional<tp::Vec3> grab = pointOnPlane(press, centre.y);
      if (!grab) continue;
      Plan candidate{&block, press, out};
      // Checked for the longest possible drag, although most of it may not be needed.
      const tp::Vec2 end = pointerFor(*grab + out * kGiveUpLength);
      const tp::Vec2 mid = pointerFor(*grab + out * (kPullLength * 0.5f));
      if (!onScreen(end) || !onScreen(mid)) continue;
      plan = candidate;
      return true;
    }
  }
  return false;
}

// The finger on the screen over a world point: a held block follows its own plane, so
// a plain projection is the whole of the drag.
tp::Vec2 TowerBot::pointerFor(tp::Vec3 pointerWorld) const {
  tp::Camera* camera = tp::Camera::main();
  if (!camera) return {};
  const tp::Vec3 s = camera->worldToScreenPoint(pointerWorld);
  return {s.x, s.y};
}

// Where the ray through a screen point meets the horizontal plane at `height`.
std::optional<tp::Vec3> TowerBot::pointOnPlane(tp::Vec2 screen, float height) const {
  tp::Camera* camera = tp::Camera::main();
  if (!camera) return std::nullopt;
  return camera->screenPointToRay(screen).atHeight(height);
}

void TowerBot::drag() {
  auto* held = plan_.block->get<blockController>();
  // Touching nothing means the block is out of the tower. A zero count is not trusted until the
  // drag has passed 0.5, which takes nine steps (0.54).
  if (held->touchedObjects == 0 && dragDistance_ > 0.5f) {
    release();
    return;
  }
  if (dragDistance_ >= kGiveUpLength) {
    release();
    return;
  }
  dragDistance_ += kDragStep;
  // Worked out afresh from the pickup point each frame, so rounding does not add up and a moving
  // camera is allowed for. The result is kept in the plan because release lifts the finger there.
  plan_.press = pointerFor(pointerWorldAtPickup_ + plan_.direction * dragDistance_);
  input()->inject().touchMove(kFinger, plan_.press);
}

// Also ends holds that never lifted a block; countPull then finds no new discard and adds nothing.
void TowerBot::release() {
  input()->inject().touchEnd(kFinger, plan_.press);
  phase_ = Phase::Idle;
  idleFrames_ = 0;
  // The turn passes in the frame the release arrives; the pull is counted once it shows.
  countPending_ = true;
  releaseFrame_ = world().frameCount();
}

void TowerBot::countPull() {
  // Both play and finishGame call this, and the flag keeps one release from being counted twice.
  if (!countPending_) return;
  countPending_ = false;
  if (gc_->blocksDiscard > discardsBefore_) ++humanPulls_;
}

// What the finish panel counted: a block laid or a computer's pull that ends after the
// game is over earns nothing.
void TowerBot::enterFinishing() {
  phase_ = Phase::Finishing;
  blocksAtFinish_ = gc_->blocksDiscard;
  // Only floors added in play count: 14 reached from a start of 10 gives 4.
  floorsAtFinish_ = gc_->floorsReached - Core::Config.initFloors;
}

void TowerBot::finishGame(const std::string& end) {
  // The game can end before play has counted the last release, so this must run before humanPulls_
  // is read.
  countPull();
  TowerGameRecord r;
  r.mode = Core::Config.mode == gameMode::Boom ? "boom" : "classic";
  r.initFloors = Core::Config.initFloors;
  r.humanPulls = humanPulls_;
  // The computer's share is what remains: 9 discards with 5 by the bot give 4.
  r.cpuPulls = blocksAtFinish_ - humanPulls_;
  r.floorsBuilt = floorsAtFinish_;
  r.coins = tp::prefs().getInt("COINS") - coinsAtStart_;
  r.end = end;
  r.frames = world().frameCount() - gameStartFrame_;
  records.push_back(r);
  std::cout << "tower game " << records.size() << ": " << describe(r) << std::endl;
  // Asked after the record is stored, so that the game just finished is included.
  if (done()) {
    if (quitWhenDone) world().requestQuit();
    return;
  }
  phase_ = Phase::StartNext;
}
