/*
 * Manages two matching depth-map layers on the GPU: one keeps the still casters, the other is a
 * working copy over which the moving ones are drawn. shadow and heights create the layers, and fit
 * sets the orthographic view that footprint relies on. To draw, beginStill clears the still layer
 * for a redraw, beginMoving copies a rectangle of it into the working layer and leaves that bound,
 * and finish builds the mipmaps of a height map. The calls that touch the layers need a current GL
 * context.
 */
#include "platform/render/depth_map.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace tp {
namespace {

// A kept fit may cover this much more than is needed (share of each side, plus a
// little), and a new one leaves a third of that to spare, so that a bobbing or
// slowly moving thing refits the map seldom.
constexpr float kSlackShare = 0.08f;
constexpr float kSlackAdd = 0.2f;

float slack(float needed) { return needed * kSlackShare + kSlackAdd; }

}  // namespace

TexelRect TexelRect::joined(const TexelRect& o) const {
  // An empty rectangle is passed over, or its corners would stretch the union to places nothing
  // covers.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool DepthMap::makeShadowLayer(Layer& layer, int size) {
  gl::GenTextures(1, &layer.texture);
  gl::BindTexture(GL_TEXTURE_2D, layer.texture);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared lookups are filtered: each gives a 2 x 2 soft edge.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Turns a lookup into a test: it gives 1 where the reference depth is at or before the stored
  // one, and 0 behind it.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &layer.framebuffer);
  gl::BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
  // There is no colour attachment, so the draw and read buffers are switched off before the check;
  // some GL versions would otherwise call the framebuffer incomplete.
  GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool DepthMap::makeHeightLayer(Layer& layer, int size) {
  gl::GenRenderbuffers(1, &layer.depthBuffer);
  gl::BindRenderbuffer(GL_RENDERBUFFER, layer.depthBuffer);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
  gl::GenFramebuffers(1, &layer.framebuffer);
  gl::BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, layer.depthBuffer);
  // Half floats keep fine steps of height; where they can't be drawn into, 8 bits do.
  struct Format {
    GLint internal;
    GLenum type;
  };
  for (Format f : {Format{GL_R16F, GL_HALF_FLOAT}, Format{GL_R8, GL_UNSIGNED_BYTE}}) {
    // On the second pass this drops the texture of the format that failed; the depth buffer stays
    // attached and serves both tries.
    if (layer.texture) gl::DeleteTextures(1, &layer.texture);
    gl::GenTextures(1, &layer.texture);
    gl::BindTexture(GL_TEXTURE_2D, layer.texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, f.internal, size, size, 0, GL_RED, f.type, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Allocates the full mipmap chain at once, which the mipmapped filter needs for the texture to
    // be complete.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  }
  return false;
}

DepthMap DepthMap::shadow(int size) {
  DepthMap map;
  // A size of 0 or less gives a map without layers and makes no GL calls.
  if (size <= 0) return map;
  map.size_ = size;
  // If either layer fails both go, and size_ falls back to 0; release skips the names that were
  // never made.
  if (!makeShadowLayer(map.still_, size) || !makeShadowLayer(map.work_, size)) map.release();
  return map;
}

DepthMap DepthMap::heights(int size) {
  DepthMap map;
  map.heights_ = true;
  map.size_ = size;
  // Both layers must take the same format, or the still one can't be copied.
  if (!makeHeightLayer(map.still_, size) || !makeHeightLayer(map.work_, size)) map.release();
  return map;
}

DepthMap& DepthMap::operator=(DepthMap&& other) noexcept {
  if (this == &other) return *this;
  // The old GL objects are deleted before their names are overwritten. The exchanges below leave
  // the other map with zero names, so each object keeps a single owner.
  release();
  drawn = other.drawn;
  stillKey = other.stillKey;
  lastMoving = other.lastMoving;
  still_ = std::exchange(other.still_, {});
  work_ = std::exchange(other.work_, {});
  heights_ = other.heights_;
  size_ = std::exchange(other.size_, 0);
  lo_ = other.lo_;
  hi_ = other.hi_;
  mapView_ = other.mapView_;
  viewProj_ = other.viewProj_;
  fitted_ = std::exchange(other.fitted_, false);
  return *this;
}

void DepthMap::release(Layer& layer) {
  if (layer.framebuffer) gl::DeleteFramebuffers(1, &layer.framebuffer);
  if (layer.texture) gl::DeleteTextures(1, &layer.texture);
  if (layer.depthBuffer) gl::DeleteRenderbuffers(1, &layer.depthBuffer);
  // Zeroing the names makes a second release do nothing.
  layer = {};
}

void DepthMap::release() {
  release(still_);
  release(work_);
  size_ = 0;
}

bool DepthMap::fit(Vec3 lo, Vec3 hi, const Mat4& mapView) {
  // A box with no width or height can't be projected. Clearing fitted_ also makes the next valid
  // call fit afresh.
  if (hi.x <= lo.x || hi.y <= lo.y) return fitted_ = false;
  // Pointers to the corners' members let the loops go by axis; writing through them changes lo_
  // and hi_ themselves.
  float* kept[2][3] = {{&lo_.x, &lo_.y, &lo_.z}, {&hi_.x, &hi_.y, &hi_.z}};
  const float want[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
  // The kept box is measured in the space of mapView_, so it means nothing under another view;
  // even a tiny difference in the matrix refits.
  bool keep = fitted_ && std::equal(std::begin(mapView.m), std::end(mapView.m), std::begin(mapView_.m));
  for (int a = 0; a < 3 && keep; ++a) {
    const float needed = want[1][a] - want[0][a];
    // The kept box must hold the wanted one on each axis without being much larger, since an
    // oversized fit spends texels on empty space.
    keep = *kept[0][a] <= want[0][a] && *kept[1][a] >= want[1][a] && *kept[1][a] - *kept[0][a] <= needed + slack(needed);
  }
  if (!keep) {
    for (int a = 0; a < 3; ++a) {
      const float spare = slack(want[1][a] - want[0][a]) / 6;
      *kept[0][a] = want[0][a] - spare;
      *kept[1][a] = want[1][a] + spare;
    }
    mapView_ = mapView;
    viewProj_ = Mat4::orthographic(lo_.x, hi_.x, lo_.y, hi_.y, lo_.z, hi_.z) * mapView;
  }
  return fitted_ = true;
}

// Gives the texels that the box from a to b covers in the current fit. All eight corners are
// projected because the map's view may be turned against the box's axes.
TexelRect DepthMap::footprint(Vec3 a, Vec3 b) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = viewProj_.transformPoint({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const float s = static_cast<float>(size_) * 0.5f;
  // Rounds outwards with one texel more on each side, then clamps to the map. At size 1024, an ndc
  // of 0.25 falls on 640, so below gives 639 and above 641.
  auto below = [&](float ndc) { return std::clamp(static_cast<int>(std::floor((ndc + 1) * s)) - 1, 0, size_); };
  auto above = [&](float ndc) { return std::clamp(static_cast<int>(std::ceil((ndc + 1) * s)) + 1, 0, size_); };
  return {below(x0), below(y0), above(x1), above(y1)};
}

void DepthMap::clear() {
  if (heights_) {
    // glClear obeys the colour mask, so a channel left masked by earlier drawing would keep its
    // old heights.
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(1, 1, 1, 1);  // nothing there: as low as the map reaches
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }
}

void DepthMap::beginStill() {
  gl::BindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
  gl::Viewport(0, 0, size_, size_);
  // The depth mask governs glClear as well and has to be on before clear runs.
  gl::DepthMask(GL_TRUE);
  clear();
}

void DepthMap::beginMoving(const TexelRect& r) {
  // An empty rectangle skips the copy, but the working layer is still bound for drawing.
  if (!r.empty()) {
    // A blit is clipped by the scissor test, so a scissor left on could cut the copy short.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, work_.framebuffer);
    gl::DepthMask(GL_TRUE);
    if (heights_) gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLbitfield what = heights_ ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT;
    // Source and target rectangles are the same, so texels are copied one to one; GL accepts only
    // GL_NEAREST when depth is included.
    gl::BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, what, GL_NEAREST);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, work_.framebuffer);
  gl::Viewport(0, 0, size_, size_);
}

void DepthMap::finish() {
  // Shadow maps are sampled without mipmaps, so they have nothing to rebuild.
  if (!heights_) return;
  gl::BindTexture(GL_TEXTURE_2D, work_.texture);
  // The copy and the drawing touch level 0 only; without this the smaller levels would still show
  // an earlier frame.
  gl::GenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace tp
