#pragma once
// Sorts the visible shadow casters of a frame into those that have stood still for a
// while and those that move, so that the depth maps can keep the still ones drawn from
// frame to frame and redraw only what moves.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/scene_view.h"

namespace tp {

struct CasterSplit {
  std::vector<const RenderItem*> still, moving;
  std::uint64_t stillKey = 0;  // changes whenever the still set or one of its members does
};

class CasterTracker {
 public:
  // Frames a caster must keep its place, mesh and look before it counts as still.
  static constexpr int kStillFrames = 30;

  // reuse false: every caster counts as moving (each frame draws all of them).
  void split(const SceneView& view, bool reuse, CasterSplit& out);

 private:
  struct Track {
    std::uint64_t key = 0;
    int sameFor = 0;
    unsigned seen = 0;
  };
  std::unordered_map<const MeshRenderer*, Track> tracks_;
  unsigned frame_ = 0;
};

// What a caster looks like to a depth map: its placement, its mesh and which of its
// sub-meshes cast and how.
std::uint64_t casterKey(const RenderItem& item);

}  // namespace tp
