#pragma once
// The maze's pause: Escape or the top bar's pause button stop the game's time and show
// a small panel (resume, sound, back to the choice of games). While the game's time
// stands still, for a pause or a video over the game, swipes and keys are not taken.
#include <functional>

#include "platform/engine/world.h"

class mapGenerator;
class controls;
namespace tp {
class UiText;
}

class MazePause : public tp::BehaviourOf<MazePause> {
 public:
  mapGenerator* mg = nullptr;
  controls* input = nullptr;
  tp::SceneObject* panel = nullptr;
  tp::UiText* soundLabel = nullptr;  // says whether the sound is on

  void Pause();
  void Resume();
  void ToggleSound();
  bool paused() const;
  void frameTick() override;

 private:
  void showSound();
};

// Builds the pause panel under `root` (hidden) and the behaviour that runs it; the
// panel's sound button becomes the maze's sound icon.
MazePause& buildMazePause(tp::SceneObject& root, mapGenerator& mg, controls& input,
                          const std::function<void()>& backToChoice);
