#pragma once
// The maze bot: plays the level with real swipes through the input layer's scripted
// input, finding its moves from the laid-out level and the glide rule, then presses
// "next level". It prints one line per level and records it in the run.
#include <memory>
#include <vector>

#include "maze/direction.h"
#include "platform/engine/world.h"
#include "scenes/maze_scene.h"

namespace tp {
class UiButton;
}
class controls;
class mapGenerator;

class MazeAutoplay : public tp::BehaviourOf<MazeAutoplay> {
 public:
  mapGenerator* mg = nullptr;
  controls* input = nullptr;
  std::shared_ptr<MazeRun> run;
  int levelsToPlay = 0;  // quits the app after this many levels; 0: plays on
  tp::UiButton* nextButton = nullptr;

  void start() override;
  void frameTick() override;

 private:
  bool done() const;
  enum class Stage { WaitForRelease, Swiping, WaitForPanel, Leaving };
  void plan();
  void swipe(Direction d);
  void finishLevel();

  Stage stage_ = Stage::WaitForRelease;
  std::vector<Direction> moves_;
  std::size_t next_ = 0;
  bool awaitingMove_ = false;
  Direction sent_ = Direction::None;
  int swipes_ = 0;
  int replans_ = 0;
  int pointsBefore_ = 0;
  int waitFrames_ = 0;
};
