#pragma once
// The hint for a stuck maze player: asked for, it waits until the ball rests, plans the
// glides that still cross every standing colour cell and shows the first one on the
// ball's path (dots over the cells it will cross and a head where it stops), for a few
// seconds or until the ball moves. When the standing cells can no longer all be
// crossed from here, it says so and offers to replay the maze.
//
// The first few hints of a level are free; the later ones are paid for with a rewarded
// video through `requestVideo`, which calls its argument when the reward is due.
#include <functional>

#include "maze/direction.h"
#include "maze/pos.h"
#include "platform/engine/world.h"

namespace tp {
class UiText;
}
class mapGenerator;
class controls;

class NextMoveHint : public tp::BehaviourOf<NextMoveHint> {
 public:
  enum class Answer { None, Move, Stuck };

  mapGenerator* mg = nullptr;
  controls* input = nullptr;
  // Child 0: the head, placed on the cell where the glide stops; the others: dots, one
  // over each cell the glide crosses (as many as there are).
  tp::SceneObject* path = nullptr;
  tp::SceneObject* stuckPanel = nullptr;  // shown with the "replay" answer
  tp::UiText* buttonLabel = nullptr;      // free hints left, or the video mark
  int freeHints = 3;
  float showSeconds = 3;
  std::function<void(std::function<void()> granted)> requestVideo;

  void start() override;
  void frameTick() override;

  // The hint button.
  void ShowHint();
  // The stuck panel's "Replay": the colour cells come back and the ball starts again.
  void ReplayMaze();
  void CloseStuckPanel();

  Answer lastAnswer() const { return answer_; }
  Direction lastMove() const { return move_; }
  int hintsGiven() const { return given_; }

 private:
  void answer();
  void showMove(POS from, Direction d);
  void hidePath();
  void updateLabel();
  bool ballResting() const;
  POS ballCell() const;

  Answer answer_ = Answer::None;
  Direction move_ = Direction::None;
  int given_ = 0;
  bool pending_ = false;
  bool shown_ = false;
  float shownAt_ = 0;
  POS shownFrom_;
};
