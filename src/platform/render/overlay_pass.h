#pragma once
// Draws an Overlay with GL, in its order: rounded rectangles by a distance function
// and texts from the glyph atlas, batched until the image texture changes.
#include <string>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/overlay.h"
#include "platform/render/shader_program.h"

namespace tp {

class OverlayPass {
 public:
  OverlayPass(GpuCache& cache, bool es);
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  // In front of everything, or at the far plane behind what the depth buffer holds
  // (a backdrop drawn after the opaque surfaces shows only where none is).
  enum class Depth { Front, FarPlane };
  void draw(const Overlay& overlay, int width, int height, Depth depth = Depth::Front);
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  struct Vertex {
    Vec2 position, local;
    Vec4 shape;  // half width, half height, corner radius, softness
    Vec2 uv;
    Color color, color2;
    Vec4 clip;
    float mode;
  };
  struct Batch {
    GLuint texture;
    std::size_t first, count;
  };
  void addQuad(const OverlayQuad& q);
  void addText(const OverlayText& t);
  void addCorners(const Vertex corners[4], GLuint texture);
  void uploadAtlas();

  GpuCache& cache_;
  bool ready_ = false;
  std::string error_;
  ShaderProgram program_;
  GlyphAtlas atlas_;
  GLuint atlasTexture_ = 0;
  std::uint64_t atlasVersion_ = 0;
  GLuint whiteTexture_ = 0;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  int drawCalls_ = 0;
};

}  // namespace tp
