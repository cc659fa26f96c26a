#pragma once
// Works out which part of the screen a frame changes against the frame drawn before
// it, so that a frame where little moves draws only that part again over the kept
// picture. A renderer that moves or changes its look changes the pixels it covers,
// before and after, and those its shadow and its darkening of the ambient light reach
// on the surfaces around it; particles and trails change where they are drawn. A change
// of the camera, the light, the screen, the backdrop or the fit of a depth map changes
// every pixel.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/render/scene_view.h"
#include "platform/render/screen_rect.h"

namespace tp {

// How a depth map carries the change of a caster to the surfaces that sample it.
struct MapReach {
  bool drawn = false;
  Mat4 viewProj;     // world to the map's normalised coordinates (an orthographic fit)
  float padNdc = 0;  // how far around a point the lookups reach, in those coordinates
};

struct DamageInputs {
  const SceneView& view;
  int width, height;
  std::uint64_t surroundings;  // digest of the screen size, clear colour, light and backdrop
  MapReach shadow, occlusion;
};

class DamageTracker {
 public:
  // Beyond this share of the screen a frame is drawn whole.
  static constexpr double kMostOfTheScreen = 0.6;

  // The part of the screen to draw again for this frame, or none: all of it. Call it
  // for every frame drawn, whole or not, so that the next one compares with this one.
  std::optional<ScreenRect> update(const DamageInputs& frame);
  // The next frame is drawn whole.
  void forget() { known_ = false; }

 private:
  // A renderer as the last frame showed it. Where it showed, shadowed and darkened is
  // worked out only when it changes (then under the same camera and maps, or the frame
  // is drawn whole): a frame of many renderers would spend most of its time on it.
  struct Record {
    std::uint64_t look = 0;
    Bounds bounds;  // in the world
    bool castShadows = false;
    unsigned seen = 0;
  };
  std::unordered_map<const MeshRenderer*, Record> records_;
  ScreenRect lastEffects_;
  std::uint64_t lastKey_ = 0;
  unsigned frame_ = 0;
  bool known_ = false;
};

}  // namespace tp
