#pragma once
// The framebuffer a frame is drawn into: multisampled colour and depth, resolved into a
// plain colour buffer that is shown (copied to the window) and read for screenshots.
#include <cstdint>
#include <vector>

#include "platform/render/gl_api.h"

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
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace tp
