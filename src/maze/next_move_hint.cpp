/*
 * Answers a hint request with the first glide of a plan that crosses the colour cells still
 * standing. Asking only raises pending_, at once or from the reward callback; frameTick acts on it
 * once the ball rests, so the plan starts from a settled cell. answer() then either draws the move
 * through showMove or opens the stuck panel. The drawn path is checked each frame against the
 * time, the ball's cell and canMove, and hidden when one of them ends it.
 */
#include "maze/next_move_hint.h"

#include <cmath>
#include <string>
#include <vector>

#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "maze/glide_planner.h"
#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/render/animator.h"
#include "platform/ui/ui_text.h"

namespace {
// The cells that still carry a colour cell the ball has not touched.
std::vector<POS> standingCells() {
  std::vector<POS> cells;
  for (tp::SceneObject* cell : tp::findAllWithTag("floorColor")) {
    // A cell already marked for destruction can still be found by its tag, so it is left out here;
    // otherwise the plan would go after a cell that is on its way out.
    if (cell->destroyPending()) continue;
    if (auto* c = cell->get<colorFloorController>(); c && c->touched()) continue;
    const tp::Vec3 p = cell->position();
    // Rounds to the nearest cell: 2.9999 becomes 3, where a bare cast would give 2.
    cells.push_back(POS(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))));
  }
  return cells;
}

tp::Vec3 cellPoint(int x, int z) { return {static_cast<float>(x), 0.12f, static_cast<float>(z)}; }

// Moves a part of the hint; its pulse is laid over the new place.
void place(tp::SceneObject& part, tp::Vec3 at, tp::Quat turn = tp::Quat::identity()) {
  part.setPosition(at);
  part.setRotation(turn);
  if (auto* anim = part.get<tp::Animator>()) anim->captureRestPose();
}
}  // namespace

void NextMoveHint::start() {
  hidePath();
  if (stuckPanel) stuckPanel->setActive(false);
  updateLabel();
}

void NextMoveHint::ShowHint() {
  if (pending_ || !mg || !input) return;
  // With freeHints at 3, the hints asked for while given_ is 0, 1 or 2 are free and the next one
  // needs a video. Without a requestVideo callback, further hints are free too.
  if (given_ < freeHints || !requestVideo) {
    pending_ = true;
    return;
  }
  requestVideo([this] { pending_ = true; });
}

void NextMoveHint::frameTick() {
  if (pending_ && ballResting()) {
    pending_ = false;
    // A hint is counted when it is answered, whatever the answer turns out to be, and not when it
    // is asked for.
    ++given_;
    updateLabel();
    answer();
  }
  if (!shown_) return;
  const POS at = ballCell();
  if (tp::Time::time() - shownAt_ >= showSeconds || at.x != shownFrom_.x || at.z != shownFrom_.z ||
      !input->canMove)
    hidePath();
}

bool NextMoveHint::ballResting() const {
  return mg && mg->player && input && input->canMove && !input->WaitingMap;
}

POS NextMoveHint::ballCell() const {
  if (!mg || !mg->player) return {};
  const tp::Vec3 p = mg->player->position();
  return POS(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z)));
}

// Uses mg and input unchecked: frameTick calls it only after ballResting() has found both set.
void NextMoveHint::answer() {
  const std::vector<POS> standing = standingCells();
  if (standing.empty()) {
    answer_ = Answer::None;
    return;
  }
  const POS at = ballCell();
  const GlidePlanner planner(mg->allPos);
  const std::vector<Direction> moves = planner.planCrossing(at.x, at.z, input->dr, standing);
  if (moves.empty()) {
    answer_ = Answer::Stuck;
    move_ = Direction::None;
    hidePath();
    if (stuckPanel) stuckPanel->setActive(true);
    tp::log::info("hint: " + std::to_string(standing.size()) + " colour cells can no longer be reached");
    return;
  }
  answer_ = Answer::Move;
  move_ = moves.front();
  showMove(at, move_);
}

void NextMoveHint::showMove(POS from, Direction d) {
  if (!path) return;
  const GlidePlanner::Glide g = GlidePlanner(mg->allPos).glide(from.x, from.z, d);
  const GridStep step = stepOf(d);
  path->setActive(true);
  tp::SceneObject* head = path->child(0);
  if (head) place(*head, cellPoint(g.x, g.z), tp::Quat::lookRotation({float(step.dx), 0, float(step.dz)}));
  // Dots over the crossed cells but the last, where the head stands.
  const int crossed = static_cast<int>(g.entered.size()) - 1;
  // Example: a glide from x = 2 to x = 6 enters 4 cells, so crossed is 3 and dots 1 to 3 go to x =
  // 3, 4 and 5. Spare dots are switched off; when there are too few, the cells nearest the head
  // stay bare.
  for (int i = 1; i < static_cast<int>(path->childCount()); ++i) {
    tp::SceneObject* dot = path->child(static_cast<std::size_t>(i));
    const bool used = i <= crossed;
    dot->setActive(used);
    if (used) place(*dot, cellPoint(from.x + step.dx * i, from.z + step.dz * i));
  }
  shown_ = true;
  shownAt_ = tp::Time::time();
  shownFrom_ = from;
}

void NextMoveHint::hidePath() {
  shown_ = false;
  if (path) path->setActive(false);
}

void NextMoveHint::ReplayMaze() {
  CloseStuckPanel();
  if (!mg) return;
  mg->RepeatLevel();
  mg->StartGameControls();
}

void NextMoveHint::CloseStuckPanel() {
  if (stuckPanel) stuckPanel->setActive(false);
}

void NextMoveHint::updateLabel() {
  if (!buttonLabel) return;
  const int left = freeHints - given_;
  buttonLabel->text = left > 0 ? "HINT " + std::to_string(left) : "HINT ▶";
}
