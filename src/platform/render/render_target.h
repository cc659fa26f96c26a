#pragma once
// The framebuffer a frame is drawn into: multisampled colour and depth, resolved into a
// plain colour buffer that is shown (copied to the window) and read for screenshots.
// Without multisampling it can keep a copy of the 3-D picture, so that a frame whose
// overlay alone changed starts from that copy instead of drawing the scene again.
#include <cstdint>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/screen_rect.h"

namespace tp {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)makes the buffers when the size or sample count changed; false if the driver
  // refuses them.
  bool ensure(int width, int height, int samples);
  void bind();
  // Copies what is drawn so far as the kept 3-D picture (nothing with multisampling);
  // with `part`, only that part of it, the rest being kept already.
  void keepScene(const ScreenRect* part = nullptr);
  // Puts the kept picture back into the draw buffer; false when none is kept.
  bool restoreScene();
  // Multisampled pixels into the resolve buffer.
  void resolve();
  void copyToWindow(int windowWidth, int windowHeight);
  // RGBA rows of the resolved frame, top row first.
  std::vector<std::uint8_t> readPixels();
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void release();
  GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  GLuint resolveFbo_ = 0, resolveRb_ = 0;
  GLuint sceneFbo_ = 0, sceneRb_ = 0;
  bool sceneKept_ = false;
  int width_ = 0, height_ = 0, samples_ = -1;
  // Asked of the driver once: in a browser the question waits for the GPU process.
  int maxSamples_ = -1;
};

}  // namespace tp
