#pragma once
// Small behaviours that tie the maze scene together: the level intro that releases the
// ball, arrow keys, the offers shown in play, the points label, the first-run swipe
// hint, blooming flowers, fluttering butterflies and the colours of the colour cells.
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/overlay.h"

namespace tp {
class Camera;
class UiText;
}  // namespace tp
class mapGenerator;
class controls;

// Shows the "LEVEL n" banner once the level is laid out, then releases the ball.
class MazeIntro : public tp::BehaviourOf<MazeIntro> {
 public:
  mapGenerator* mg = nullptr;
  controls* input = nullptr;
  tp::SceneObject* banner = nullptr;
  float seconds = 1.1f;

  void start() override;

 private:
  tp::Routine introduce();
};

// Arrow keys move the ball the way they point on the screen.
class MazeKeys : public tp::BehaviourOf<MazeKeys> {
 public:
  controls* input = nullptr;
  void frameTick() override;
};

// A tap on the maze while the level ends (the last colour cells shrinking, the flowers
// blooming) brings the completed panel at once.
class MazeTapToPanel : public tp::BehaviourOf<MazeTapToPanel> {
 public:
  mapGenerator* mg = nullptr;
  void frameTick() override;
};

// Shows an offer (the skip, the hint) only while the level is in play: not during its
// intro, its completion or the path replay, where pressing it would waste a video.
class MazeInPlayOffer : public tp::BehaviourOf<MazeInPlayOffer> {
 public:
  tp::SceneObject* offer = nullptr;
  controls* input = nullptr;
  void afterFrameTick() override;
};

// A window resized during a level, or a bar laid out anew (safe-area insets, bigger
// touch targets), frames the grid again at once in the space the interface leaves.
class MazeCameraRefit : public tp::BehaviourOf<MazeCameraRefit> {
 public:
  mapGenerator* mg = nullptr;
  void afterFrameTick() override;

 private:
  int width_ = 0, height_ = 0;
  std::vector<tp::Rect> elements_;
};

// Keeps a label showing the player's points.
class MazePointsLabel : public tp::BehaviourOf<MazePointsLabel> {
 public:
  tp::UiText* label = nullptr;
  void afterFrameTick() override;
};

// On the hint object over a wall: shows a friendly bubble (an interface element with a
// UiRect) above it until the first move.
class SwipeHintLabel : public tp::BehaviourOf<SwipeHintLabel> {
 public:
  tp::SceneObject* bubble = nullptr;
  const mapGenerator* mg = nullptr;
  const controls* input = nullptr;
  void becameActive() override;
  void becameInactive() override;
  void afterFrameTick() override;
};

// Grows a flower out of the ground when it is placed.
class FlowerGrow : public tp::BehaviourOf<FlowerGrow> {
 public:
  float seconds = 0.45f;
  void created() override;
};

// Circles over the grid with flapping wings (the first child holds the wings).
class ButterflyFlight : public tp::BehaviourOf<ButterflyFlight> {
 public:
  const mapGenerator* mg = nullptr;  // the grid circled; none: a grid of the first level's size
  float phase = 0;
  float speed = 0.5f;  // turns per minute / 60
  float height = 1.4f;
  void frameTick() override;

 private:
  float time_ = 0;
};

// Gives a colour cell one of the bright materials by its place, in diagonal bands.
class CellTint : public tp::BehaviourOf<CellTint> {
 public:
  std::vector<tp::MaterialPtr> palette;
  void created() override;
};
