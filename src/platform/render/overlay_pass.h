#pragma once
// Draws an Overlay with GL, in its order: rounded rectangles by a distance function
// and texts from the glyph atlas, batched until the program (shape or glyph), the
// image texture or the blending changes.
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
  };
  // Glyphs, or shapes with their image (white for a plain colour); a shape that hides
  // the whole screen is drawn without blending, which gives the same pixels.
  struct Batch {
    bool glyphs;
    GLuint texture;
    bool blend;
    std::size_t first = 0, count = 0;
    bool sameState(const Batch& o) const { return glyphs == o.glyphs && texture == o.texture && blend == o.blend; }
  };
  void addQuad(const OverlayQuad& q, int width, int height);
  void addText(const OverlayText& t);
  void addCorners(const Vertex corners[4], Batch state);
  void uploadAtlas();

  GpuCache& cache_;
  bool ready_ = false;
  std::string error_;
  ShaderProgram shapes_, glyphs_;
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
