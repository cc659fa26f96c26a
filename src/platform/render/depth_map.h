#pragma once
// A depth map of the scene seen along one direction (the light's for shadows, straight
// down for the heights of ambient occlusion), kept in two layers: the still casters,
// drawn only when they or the map's fit change, and the map that is sampled, which is
// the still layer with the moving casters drawn over it each frame.
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/render/gl_api.h"

namespace tp {

struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 excluded
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  TexelRect joined(const TexelRect& o) const;
};

class DepthMap {
 public:
  // A hardware shadow map (compared lookups), or a height map: depth kept in a
  // mipmapped colour texture, so that its mipmaps hold the mean height around a point.
  static DepthMap shadow(int size);
  static DepthMap heights(int size);
  DepthMap() = default;
  DepthMap(DepthMap&& other) noexcept { *this = std::move(other); }
  DepthMap& operator=(DepthMap&& other) noexcept;
  ~DepthMap() { release(); }

  bool usable() const { return size_ > 0; }
  bool isHeights() const { return heights_; }
  int size() const { return size_; }
  GLuint texture() const { return work_.texture; }

  // Where the map looks and what it covers. A fit that still holds what must be seen,
  // with little to spare, is kept, so that small moves do not redraw the still layer.
  // False when nothing is left to cover.
  bool fit(Vec3 lo, Vec3 hi, const Mat4& mapView);
  const Mat4& viewProj() const { return viewProj_; }
  float depthRange() const { return hi_.z - lo_.z; }
  Vec2 extent() const { return {hi_.x - lo_.x, hi_.y - lo_.y}; }
  // The texels a world box may cover, with a texel to spare.
  TexelRect footprint(Vec3 boundsMin, Vec3 boundsMax) const;

  // Binds the still layer, cleared, for the still casters.
  void beginStill();
  // Copies the still layer into the sampled map where `rect` lies (all of it after
  // beginStill), and leaves the sampled map bound for the moving casters.
  void beginMoving(const TexelRect& rect);
  TexelRect whole() const { return {0, 0, size_, size_}; }
  // After drawing: the height map's mipmaps follow its new content.
  void finish();

  // Drawn for this frame; false leaves shadows or occlusion out.
  bool drawn = false;
  std::uint64_t stillKey = 0;  // what the still layer holds
  TexelRect lastMoving;        // where the moving casters were drawn last

 private:
  struct Layer {
    GLuint framebuffer = 0, texture = 0, depthBuffer = 0;
  };
  static bool makeShadowLayer(Layer& layer, int size);
  static bool makeHeightLayer(Layer& layer, int size);
  static void release(Layer& layer);
  void release();
  void clear();

  Layer still_, work_;
  bool heights_ = false;
  int size_ = 0;
  Vec3 lo_, hi_;
  Mat4 mapView_, viewProj_;
  bool fitted_ = false;
};

}  // namespace tp
