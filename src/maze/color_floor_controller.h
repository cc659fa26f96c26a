#pragma once
// A colour cell: the first touch of the ball plays a bubble sound, bursts it into its
// colour, shrinks it away in a second and removes it. It reports the burst and the
// removal to its level, which completes when the last cell goes; it knows nothing else of it.
#include <functional>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

class colorFloorController : public tp::BehaviourOf<colorFloorController> {
 public:
  tp::SceneObject* colorEffect = nullptr;
  std::vector<tp::AudioClipPtr> soundsBubbles;
  // What the cell reports, handed in on the template (its clones share them): it burst
  // (answered with how many cells the ball burst before it in the current move, which
  // picks its sound, or nothing when no ball counts), and it has been removed.
  std::function<std::optional<int>()> onBurst;
  std::function<void()> onRemoved;

  void contactBegin(tp::SceneObject& other) override;
  tp::Routine DestroyGameObj();
  // Whether the ball has burst it (it is shrinking away).
  bool touched() const { return touched_; }

 private:
  bool touched_ = false;
};
