#pragma once
// A colour cell: the first touch of the ball plays a bubble sound, bursts it into its
// colour, shrinks it away in a second and removes it. It reports the burst and the
// removal to its listener (the level), which completes when the last cell goes.
#include <vector>

#include "maze/colour_cell_listener.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

class colorFloorController : public tp::BehaviourOf<colorFloorController> {
 public:
  tp::SceneObject* colorEffect = nullptr;
  std::vector<tp::AudioClipPtr> soundsBubbles;
  colourCellListener* listener = nullptr;  // handed in on the template; its clones share it

  void contactBegin(tp::SceneObject& other) override;
  tp::Routine DestroyGameObj();
  // Whether the ball has burst it (it is shrinking away).
  bool touched() const { return touched_; }

 private:
  bool touched_ = false;
};
