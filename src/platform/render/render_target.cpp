/*
 * Owns up to three framebuffers of one size: the one drawn into, the resolve buffer, and a copy of
 * the scene made when one is first kept. ensure must succeed before the rest is used; when the
 * size or sample count changes it rebuilds and so drops the kept scene. A frame is drawn after
 * bind, kept or put back by keepScene and restoreScene, and passed by resolve to the buffer that
 * copyToWindow and readPixels read. The GL context must be current throughout.
 */
#include "platform/render/render_target.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace tp {
namespace {

// A plain colour renderbuffer of the size and a framebuffer around it; false if incomplete.
bool makeColourBuffer(int width, int height, GLuint* renderbuffer, GLuint* framebuffer) {
  // Both names are written even when the result is incomplete, so the caller has to delete them;
  // the new framebuffer stays bound.
  gl::GenRenderbuffers(1, renderbuffer);
  gl::BindRenderbuffer(GL_RENDERBUFFER, *renderbuffer);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl::GenFramebuffers(1, framebuffer);
  gl::BindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, *renderbuffer);
  return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (drawFbo_) gl::DeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) gl::DeleteFramebuffers(1, &resolveFbo_);
  if (sceneFbo_) gl::DeleteFramebuffers(1, &sceneFbo_);
  GLuint rbs[] = {colorRb_, depthRb_, resolveRb_, sceneRb_};
  for (GLuint rb : rbs)
    if (rb) gl::DeleteRenderbuffers(1, &rb);
  // Zeroed names let release run twice without harm and make ensure build anew.
  drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = sceneFbo_ = sceneRb_ = 0;
  sceneKept_ = false;
}

bool RenderTarget::ensure(int width, int height, int samples) {
  // A window of 0x0 gets 1x1 buffers.
  width = std::max(1, width);
  height = std::max(1, height);
  if (maxSamples_ < 0) {
    GLint most = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &most);
    maxSamples_ = static_cast<int>(most);
  }
  // The clamped count is what gets stored and compared: asking for 8 where the driver allows 4
  // stores 4, so the next request for 8 rebuilds nothing.
  samples = std::clamp(samples, 0, maxSamples_);
  if (drawFbo_ && width == width_ && height == height_ && samples == samples_) return true;
  release();
  width_ = width;
  height_ = height;
  samples_ = samples;

  gl::GenRenderbuffers(1, &colorRb_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  gl::GenRenderbuffers(1, &depthRb_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  gl::GenFramebuffers(1, &drawFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  ok = makeColourBuffer(width, height, &resolveRb_, &resolveFbo_) && ok;
  if (!ok) {
    log::error("the frame buffers of " + std::to_string(width) + "x" + std::to_string(height) + " can't be made");
    // drawFbo_ is 0 again, so the next ensure tries afresh even at the same size.
    release();
  }
  return ok;
}

void RenderTarget::bind() {
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  gl::Viewport(0, 0, width_, height_);
}

void RenderTarget::keepScene(const ScreenRect* part) {
  // Without a kept copy a partial request falls through to a whole one, since the rest of the copy
  // would be undefined.
  if (part && sceneKept_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
    gl::BlitFramebuffer(part->x0, part->y0, part->x1, part->y1, part->x0, part->y0, part->x1, part->y1,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bind();
    return;
  }
  sceneKept_ = false;
  // A plain buffer can't be copied back into a multisampled one.
  if (samples_ != 0 || !drawFbo_) return;
  if (!sceneFbo_ && !makeColourBuffer(width_, height_, &sceneRb_, &sceneFbo_)) {
    // Failure costs only the copy: sceneKept_ stays false, and a later call tries again.
    gl::DeleteFramebuffers(1, &sceneFbo_);
    gl::DeleteRenderbuffers(1, &sceneRb_);
    sceneFbo_ = sceneRb_ = 0;
    bind();
    return;
  }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bind();
  sceneKept_ = true;
}

// Only colour comes back. The depth buffer keeps what it held, so whoever redraws surfaces over
// the picture must clear depth there first.
bool RenderTarget::restoreScene() {
  if (!sceneKept_) return false;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bind();
  return true;
}

// A multisampled blit needs equal source and target rectangles, so scaling waits for copyToWindow.
// The draw buffer is no longer bound afterwards.
void RenderTarget::resolve() {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Framebuffer 0 is the window; linear filtering smooths the picture when the two sizes differ.
void RenderTarget::copyToWindow(int windowWidth, int windowHeight) {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

std::vector<std::uint8_t> RenderTarget::readPixels() {
  if (!resolveFbo_) return {};
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL gives the bottom row first; images start at the top.
  std::vector<std::uint8_t> flipped(rows.size());
  std::size_t stride = static_cast<std::size_t>(width_) * 4;
  // With 3 rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < height_; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                flipped.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // a screenshot is opaque
  return flipped;
}

}  // namespace tp
