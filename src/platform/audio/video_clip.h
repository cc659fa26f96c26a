#pragma once
// A short silent video: a number of frames shown at a frame rate. Each frame is
// painted into the player's target texture on demand, either by a function (frames
// drawn in code) or from pre-rendered pictures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace tp {

class VideoClip {
 public:
  // Paints frame `index` (0 .. frameCount - 1) over the whole of `target`, whatever its size.
  using Painter = std::function<void(int index, Texture& target)>;

  VideoClip(std::string name, int frameCount, float frameRate, Painter painter);
  // A clip of pre-rendered frames, scaled to the target (nearest pixel) when sizes differ.
  static std::shared_ptr<const VideoClip> fromFrames(std::string name, float frameRate,
                                                     std::vector<TexturePtr> frames);

  const std::string& name() const { return name_; }
  int frameCount() const { return frameCount_; }
  float frameRate() const { return frameRate_; }
  double duration() const { return frameRate_ > 0 ? frameCount_ / static_cast<double>(frameRate_) : 0.0; }
  void paint(int index, Texture& target) const;

 private:
  std::string name_;
  int frameCount_;
  float frameRate_;
  Painter painter_;
  // Each frame is painted once per target size and copied from then on: a looping
  // preview would otherwise be painted pixel by pixel again on every pass.
  mutable std::vector<TexturePtr> painted_;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;
// The name the scenes' fields use for a video clip.
using ClipVideo = VideoClip;

}  // namespace tp
