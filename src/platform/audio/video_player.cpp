/*
 * Advances a playback time once per frame tick and paints the matching clip frame onto the target
 * texture. setClip(), play() and frameTick() all end up in showCurrentFrame(), which skips the
 * work when that frame is already on that target.
 */
#include "platform/audio/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace tp {
namespace {
bool playable(const VideoClipPtr& clip) { return clip && clip->frameCount() > 0 && clip->frameRate() > 0; }
}  // namespace

void VideoPlayer::setClip(VideoClipPtr clip) {
  // Read before the state below is reset, or a playing clip would not carry on.
  const bool resume = playing_.playing || (playOnAwake && isActiveAndEnabled());
  clip_ = std::move(clip);
  playing_.playing = false;
  playing_.time = 0;
  // Forces a paint: frame 0 of the new clip would otherwise pass for frame 0 of the old one.
  playing_.paintedFrame = -1;
  showCurrentFrame();
  if (resume) play();
}

int VideoPlayer::frame() const {
  if (!playable(clip_)) return -1;
  // A hair of tolerance so that time = k / rate lands on frame k, not k - 1.
  const int f = static_cast<int>(std::floor(playing_.time * clip_->frameRate() + 1e-6));
  // At the very end time * rate equals the frame count, so the clamp yields the last frame.
  return std::clamp(f, 0, clip_->frameCount() - 1);
}

void VideoPlayer::play() {
  if (!playable(clip_)) return;
  if (playing_.time >= clip_->duration()) playing_.time = 0;
  playing_.playing = true;
  showCurrentFrame();
}

void VideoPlayer::pause() { playing_.playing = false; }

void VideoPlayer::stop() {
  playing_.playing = false;
  playing_.time = 0;
}

void VideoPlayer::becameActive() {
  if (playOnAwake) play();
}

void VideoPlayer::becameInactive() { stop(); }

void VideoPlayer::frameTick() {
  if (!playing_.playing || !playable(clip_)) return;
  const World& w = world();
  const double dt = clock == VideoClock::Game                                  ? w.deltaTime()
                    : clock == VideoClock::RealWhileRunning && w.timeScale() == 0 ? 0.0
                                                                                  : w.unscaledDeltaTime();
  // A negative speed counts as 0, so time never runs backwards.
  playing_.time += dt * std::max(0.0f, playbackSpeed);
  const double length = clip_->duration();
  if (playing_.time >= length) {
    if (isLooping) {
      // Keeps the overshoot so loops stay in step: 2.1 s into a 2 s clip becomes 0.1, not 0.
      playing_.time = std::fmod(playing_.time, length);
    } else {
      // Holds the last frame; play() starts over.
      playing_.time = length;
      playing_.playing = false;
    }
  }
  showCurrentFrame();
}

void VideoPlayer::showCurrentFrame() {
  if (!playable(clip_) || !targetTexture) return;
  const int f = frame();
  // The target is compared too, so a swapped texture gets painted even when the frame is
  // unchanged.
  if (f == playing_.paintedFrame && playing_.paintedTarget.lock() == targetTexture) return;
  clip_->paint(f, *targetTexture);
  playing_.paintedFrame = f;
  playing_.paintedTarget = targetTexture;
}

}  // namespace tp
