#pragma once
// Draws the 3-D part of a frame with GL: the shadow map of the light, then per camera
// the opaque surfaces front to back, the blended ones back to front, the trails and
// the particles.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/caster_tracker.h"
#include "platform/render/damage_tracker.h"
#include "platform/render/depth_map.h"
#include "platform/render/draw_runs.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/instance_block.h"
#include "platform/render/scene_view.h"
#include "platform/render/shader_program.h"

namespace tp {

class Camera;

struct LightSetup {
  Vec3 direction;  // where the light travels
  Color color;
  float intensity;
  Color sky, ground;
  float shadowStrength;
};

// A vertical gradient behind the scene, from the bottom of the screen to its top.
struct Sky {
  Color bottom, top;
};

class ScenePass {
 public:
  // One sub-mesh of a renderer, with the material it is drawn with.
  struct Draw;

  // shadowMapSize 0: no shadows; occlusion 0: no ambient occlusion.
  ScenePass(GpuCache& cache, bool es, int shadowMapSize, float occlusion);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  // Once per frame, before the cameras: the light's shadow map and the height map for
  // ambient occlusion, fitted to what the first camera sees. Leaves another
  // framebuffer bound.
  void prepare(const SceneView& view, const LightSetup& light);
  // `clip`: only the renderers that cover part of it are drawn (the frame's scissor).
  // `behind`: called after the opaque surfaces, before the blended ones; what it draws
  // at the far plane shows only where no opaque surface is, so only there is it shaded.
  void drawCamera(const SceneView& view, const Camera& camera, float now, const ScreenRect* clip = nullptr,
                  const std::function<void()>& behind = {});
  // At the far plane, over the whole screen.
  void drawSky(const Sky& sky);
  // After prepare: how far the shadow and the height map carry a caster's change.
  MapReach shadowReach() const;
  MapReach occlusionReach() const;
  // false: every caster is drawn into the maps whenever one changes (from the next
  // frame on), instead of the moving ones over the kept still ones.
  void setKeepStillCasters(bool keep) {
    keepStillCasters_ = keep;
    mapsKey_ = 0;
  }
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  // A run's draws (at most an instance block's worth) that one instanced call draws.
  struct Batch {
    const Draw* draw;   // the first, whose mesh and state the rest share
    std::size_t start;  // in the instance block
    int count;
  };
  // Fits a map to the part of the world, seen through `mapView`, where a shadow can
  // show; false when nothing casts one.
  static bool coverage(const SceneView& view, const Mat4& mapView, Vec3& lo, Vec3& hi);
  // Redraws the map's still layer when it or its fit changed, and the moving casters
  // over it.
  void updateMap(const SceneView& view, DepthMap& map, Quat orientation);
  void drawCasters(const std::vector<const RenderItem*>& casters, const DepthMap& map);
  // What the maps depend on: the light, the first camera and every visible caster.
  static std::uint64_t fingerprint(const SceneView& view, const LightSetup& light);
  // The camera's and the maps' uniforms of a surface program.
  void setCameraUniforms(ShaderProgram& program, const Camera& camera);
  // Each with the surface program its material needs; `keepOrder` as DrawRuns::gather.
  void drawSurfaces(const std::vector<Draw>& draws, bool keepOrder);
  // The batches of the runs just gathered from `draws`, each draw's instance given by
  // `values(draw)`, uploaded into `block`.
  template <typename Values>
  void fillInstances(const std::vector<Draw>& draws, InstanceBlock& block, Values values);
  // The height map's mipmap level as wide as the darkening reaches.
  float occlusionLod() const;
  void drawTrails(const SceneView& view, const Camera& camera, float now);
  void drawParticles(const SceneView& view, const Camera& camera);

  GpuCache& cache_;
  bool ready_ = false;
  std::string error_;
  ShaderProgram litPlain_, litTextured_, depth_, heightProgram_, particles_, trails_, sky_;
  DepthMap shadow_, heights_;
  float occlusion_;
  bool keepStillCasters_ = true;
  CasterTracker casters_;
  CasterSplit split_;
  std::uint64_t mapsKey_ = 0;  // fingerprint of the scene the maps were drawn for
  LightSetup light_{};
  std::unique_ptr<InstanceBlock> surfaceInstances_, casterInstances_;
  DrawRuns runs_;
  std::vector<Batch> batches_;
  std::vector<Draw> draws_;    // the casters of a map
  std::vector<Mat4> normals_;  // of the renderers a camera draws
  GLuint dynamicVao_ = 0, dynamicVertices_ = 0, dynamicIndices_ = 0;
  GLuint particleVao_ = 0;
  GLuint skyVao_ = 0;  // no attributes: the sky's corners come from the vertex index
  int drawCalls_ = 0;
};

}  // namespace tp
