#include "platform/render/overlay_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/shader_sources.h"
#include "platform/render/text_layout.h"

namespace tp {
namespace {
// Outline width of outlined text, in distance-field units (the edge is at 0.5).
constexpr float kOutlineSpread = 0.2f;
// The glyph atlas has a texture unit of its own (the scene's maps take 1 and 2), so that
// text between shapes binds nothing.
constexpr int kAtlasUnit = 3;

Vec4 clipOf(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
}  // namespace

OverlayPass::OverlayPass(GpuCache& cache, bool es) : cache_(cache) {
  // The glyph program is built only if the shape program succeeded. After a failure no texture or
  // buffer is made, and their names stay 0.
  ready_ = shapes_.build(shaders::kOverlayVertex, shaders::kOverlayShapeFragment, es, &error_) &&
           glyphs_.build(shaders::kOverlayVertex, shaders::kOverlayGlyphFragment, es, &error_);
  if (!ready_) return;
  gl::GenTextures(1, &atlasTexture_);
  gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  whiteTexture_ = gl::makeWhiteTexture();

  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vertexBuffer_);
  gl::GenBuffers(1, &indexBuffer_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this index buffer binding, so draw() gets it back by binding vao_.
  // It doesn't remember the GL_ARRAY_BUFFER binding, which is why draw() binds that one again.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  struct Attribute {
    GLint size;
    std::size_t offset;
  };
  // An entry's place in this table is its attribute location, so the table, Vertex, the loop's
  // count and the shader inputs have to change together.
  const Attribute attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, local)},
                                  {4, offsetof(Vertex, shape)},    {2, offsetof(Vertex, uv)},
                                  {4, offsetof(Vertex, color)},    {4, offsetof(Vertex, color2)},
                                  {4, offsetof(Vertex, clip)}};
  for (GLuint i = 0; i < 7; ++i) {
    gl::EnableVertexAttribArray(i);
    gl::VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(attributes[i].offset));
  }
  gl::BindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  // Names that are still 0 were never made and are skipped.
  GLuint textures[] = {atlasTexture_, whiteTexture_};
  for (GLuint t : textures)
    if (t) gl::DeleteTextures(1, &t);
  GLuint buffers[] = {vertexBuffer_, indexBuffer_};
  for (GLuint b : buffers)
    if (b) gl::DeleteBuffers(1, &b);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

void OverlayPass::addCorners(const Vertex corners[4], Batch state) {
  // Only the last batch is compared. Joining an earlier batch with the same state would draw this
  // quad beneath items that were added before it.
  if (batches_.empty() || !batches_.back().sameState(state)) {
    state.first = indices_.size();
    batches_.push_back(state);
  }
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // Two triangles share the diagonal from corner 0 to corner 2, so corners must go around the
  // outline. The second quad has base 4 and gets 4, 5, 6, 4, 6, 7.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().count += 6;
}

void OverlayPass::addQuad(const OverlayQuad& q, int width, int height) {
  if (q.rect.w <= 0 || q.rect.h <= 0) return;
  // A clear bottom colour alone isn't enough to skip the quad, since the gradient may still show
  // at the top.
  if (q.color.a <= 0 && q.gradientTop.a <= 0) return;
  Vec2 half{q.rect.w * 0.5f, q.rect.h * 0.5f};
  Vec2 centre = q.rect.center();
  // A radius can't exceed half the shorter side: a 100 by 40 quad asking for 30 gets 20.
  float radius = std::clamp(q.cornerRadius, 0.0f, std::min(half.x, half.y));
  float soft = std::max(0.0f, q.softness);
  // The drawn area reaches past the rectangle to give the blurred edge room, with 1.5 pixels to
  // spare even when softness is 0.
  float pad = soft + 1.5f;
  float a = q.rotationDeg * kDegToRad;
  float cs = std::cos(a), sn = std::sin(a);
  GLuint texture = q.texture ? cache_.texture(q.texture) : whiteTexture_;
  Vertex corners[4];
  const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    Vec2 local{signs[i].x * (half.x + pad), signs[i].y * (half.y + pad)};
    // Only position is rotated. local stays in the rectangle's own axes, measured from its centre,
    // as do the half sizes in shape.
    Vec2 position{centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs};
    // The image fits the rectangle, not the padded area. With width 100 and pad 1.5, fu runs from
    // -0.015 to 1.015.
    float fu = (local.x + half.x) / q.rect.w, fv = (local.y + half.y) / q.rect.h;
    Vec2 uv{q.uv.x + (q.uv.z - q.uv.x) * fu, q.uv.y + (q.uv.w - q.uv.y) * fv};
    corners[i] = {position, local, {half.x, half.y, radius, soft}, uv, q.color, q.gradientTop, clipOf(q.clip)};
  }
  addCorners(corners, {false, texture, !hidesScreen(q, width, height)});
}

void OverlayPass::addText(const OverlayText& t) {
  if (t.text.empty() || t.size <= 0 || (t.color.a <= 0 && t.outline.a <= 0)) return;
  TextLayout layout = layoutText(t.text, t.size, t.bold, t.wrap ? t.rect.w : 0);
  // y grows upwards, so top is the upper edge of the text block. In the middle case, a box at y
  // 100 of height 60 with 40 of text gives 150, leaving 10 above and 10 below.
  float top = t.valign == VAlign::Top      ? t.rect.y + t.rect.h
              : t.valign == VAlign::Bottom ? t.rect.y + layout.height
                                           : t.rect.y + (t.rect.h + layout.height) * 0.5f;
  float scale = t.size / GlyphAtlas::kLineHeight;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const LaidLine& line = layout.lines[i];
    float x0 = t.halign == HAlign::Left    ? t.rect.x
               : t.halign == HAlign::Right ? t.rect.x + t.rect.w - line.width
                                           : t.rect.x + (t.rect.w - line.width) * 0.5f;
    // Whole pixels keep small type crisp.
    x0 = std::round(x0);
    float baseline = std::round(top - static_cast<float>(i) * t.size - layout.ascent);
    for (const LaidGlyph& lg : line.glyphs) {
      const GlyphAtlas::Glyph& g = atlas_.glyph(lg.codepoint, t.bold);
      // Skipping leaves no hole in the spacing, because each glyph's x was already fixed by the
      // layout.
      if (!g.visible) continue;
      float left = x0 + lg.x + g.left * scale;
      float gtop = baseline + g.top * scale;
      float w = g.width * scale, h = g.height * scale;
      Vertex corners[4];
      const Vec2 at[4] = {{left, gtop - h}, {left + w, gtop - h}, {left + w, gtop}, {left, gtop}};
      const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
      // Glyphs have no shape data, and the slot that holds a quad's gradient colour carries the
      // outline colour here.
      for (int k = 0; k < 4; ++k)
        corners[k] = {at[k], {0, 0}, {0, 0, 0, 0}, uv[k], t.color, t.outline, clipOf(t.clip)};
      addCorners(corners, {true, atlasTexture_, true});
    }
  }
}

void OverlayPass::uploadAtlas() {
  // The texture is sent again only when the atlas has changed. draw() calls this after all texts
  // are added, so glyphs that were new to the atlas are included.
  if (atlasVersion_ == atlas_.version()) return;
  gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows are one byte per pixel without padding, while GL assumes rows aligned to 4 bytes by
  // default.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
  atlasVersion_ = atlas_.version();
}

void OverlayPass::draw(const Overlay& overlay, int width, int height, Depth depth) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const Overlay::Item& item : overlay.items()) {
    if (item.isText)
      addText(item.text);
    else
      addQuad(item.quad, width, height);
  }
  if (indices_.empty()) return;
  uploadAtlas();
  if (depth == Depth::FarPlane) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
  } else {
    gl::Disable(GL_DEPTH_TEST);
  }
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (ShaderProgram* program : {&shapes_, &glyphs_}) {
    program->use();
    program->set("u_screen", Vec2{static_cast<float>(width), static_cast<float>(height)});
    program->set("u_depth", depth == Depth::FarPlane ? 1.0f : 0.0f);
    program->set("u_image", 0);
    program->set("u_glyphs", kAtlasUnit);
    program->set("u_glyphSpread", kOutlineSpread);
  }
  gl::ActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * 4), indices_.data(),
                 GL_STREAM_DRAW);
  // Each state is set only where it changes: in a browser every GL call crosses into
  // JavaScript and is checked there.
  const ShaderProgram* program = nullptr;
  int blending = -1;  // not known yet
  GLuint image = 0;   // none bound yet
  for (const Batch& b : batches_) {
    ShaderProgram& wanted = b.glyphs ? glyphs_ : shapes_;
    if (&wanted != program) {
      program = &wanted;
      program->use();
    }
    if (blending != (b.blend ? 1 : 0)) {
      blending = b.blend ? 1 : 0;
      b.blend ? gl::Enable(GL_BLEND) : gl::Disable(GL_BLEND);
    }
    if (!b.glyphs && b.texture != image) {
      gl::BindTexture(GL_TEXTURE_2D, b.texture);
      image = b.texture;
    }
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(b.first * 4));
    ++drawCalls_;
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
  gl::DepthMask(GL_TRUE);
}

}  // namespace tp
