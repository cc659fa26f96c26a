#pragma once
// Draws the 3-D part of a frame with GL: the shadow map of the light, then per camera
// the opaque surfaces front to back, the blended ones back to front, the trails and
// the particles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_cache.h"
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

class ScenePass {
 public:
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
  void drawCamera(const SceneView& view, const Camera& camera, float now);
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  struct Draw;
  struct DepthMap {
    GLuint framebuffer = 0, texture = 0;
    GLuint depthBuffer = 0;  // the height map's own depth test
    bool heights = false;    // depth kept in a mipmapped colour texture
    int size = 0;
    Mat4 viewProj;
    float depthRange = 0;
    Vec2 extent;  // world size of the map's square
    bool drawn = false;
  };
  static DepthMap makeShadowMap(int size);
  static DepthMap makeHeightMap(int size);
  static void release(DepthMap& map);
  // Fits `map` to the visible part of the world seen along `forward` and draws the
  // shadow casters' depth into it.
  void renderDepth(const SceneView& view, DepthMap& map, Quat orientation);
  // What the maps depend on: the light, the first camera and every visible caster.
  static std::uint64_t fingerprint(const SceneView& view, const LightSetup& light);
  void drawSurfaces(const std::vector<Draw>& draws);
  void drawTrails(const SceneView& view, const Camera& camera, float now);
  void drawParticles(const SceneView& view, const Camera& camera);

  GpuCache& cache_;
  bool ready_ = false;
  std::string error_;
  ShaderProgram lit_, depth_, heightProgram_, particles_, trails_;
  DepthMap shadow_, heights_;
  float occlusion_;
  std::uint64_t mapsKey_ = 0;  // fingerprint of the scene the maps were drawn for
  LightSetup light_{};
  GLuint dynamicVao_ = 0, dynamicVertices_ = 0, dynamicIndices_ = 0;
  GLuint particleVao_ = 0;
  GLuint whiteTexture_ = 0;
  int drawCalls_ = 0;
};

}  // namespace tp
