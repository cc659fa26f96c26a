/*
 * Hands out video frames by index, painting a frame the first time it is asked for and copying the
 * kept picture afterwards. fromFrames() wraps ready-made pictures in a painter, so both kinds of
 * clip take the same path through paint().
 */
#include "platform/audio/video_clip.h"

#include <algorithm>

namespace tp {

// Without a painter the count becomes 0, so paint() returns before calling it. The test runs
// before the move because frameCount_ is declared ahead of painter_.
VideoClip::VideoClip(std::string name, int frameCount, float frameRate, Painter painter)
    : name_(std::move(name)), frameCount_(painter ? std::max(0, frameCount) : 0),
      frameRate_(std::max(0.0f, frameRate)), painter_(std::move(painter)) {}

VideoClipPtr VideoClip::fromFrames(std::string name, float frameRate, std::vector<TexturePtr> frames) {
  // Null pictures are dropped, as the painter dereferences each one; later frames move up.
  frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
  const int count = static_cast<int>(frames.size());
  auto painter = [frames = std::move(frames)](int index, Texture& target) {
    const Texture& src = *frames[static_cast<std::size_t>(index)];
    for (int y = 0; y < target.height(); ++y) {
      const int sy = y * src.height() / target.height();
      for (int x = 0; x < target.width(); ++x) target.setPixel(x, y, src.pixel(x * src.width() / target.width(), sy));
    }
  };
  return std::make_shared<const VideoClip>(std::move(name), count, frameRate, std::move(painter));
}

void VideoClip::paint(int index, Texture& target) const {
  if (index < 0 || index >= frameCount_) return;
  if (painted_.size() != static_cast<std::size_t>(frameCount_)) painted_.resize(static_cast<std::size_t>(frameCount_));
  TexturePtr& frame = painted_[static_cast<std::size_t>(index)];
  if (!frame || frame->width() != target.width() || frame->height() != target.height()) {
    frame = std::make_shared<Texture>(target.width(), target.height(), Color::clear());
    painter_(index, *frame);
  }
  target.copyPixelsFrom(*frame);
}

}  // namespace tp
