#pragma once
// A colour cell: the first touch of the ball plays a bubble sound, bursts it into its
// colour, shrinks it away in a second and removes it; the removal of the last colour
// cell completes the level.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

class controls;

class colorFloorController : public tp::BehaviourOf<colorFloorController> {
 public:
  tp::SceneObject* colorEffect = nullptr;
  std::vector<tp::AudioClipPtr> soundsBubbles;

  void created() override;
  void contactBegin(tp::SceneObject& other) override;
  tp::Routine DestroyGameObj();
  // Whether the ball has burst it (it is shrinking away).
  bool touched() const { return touched_; }

 private:
  void findControls();

  controls* controles = nullptr;
  bool touched_ = false;
};
