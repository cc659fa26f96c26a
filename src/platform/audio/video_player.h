#pragma once
// Plays a video clip onto a texture (the one a user-interface raw image shows).
//
// The clock is real time by default, so a preview runs at its own pace whatever the
// game's time scale (the tower plays at 3.5x, a pause sets 0); choose Game to tie it
// to game time, or RealWhileRunning for real time that stands still while the game's
// clock does (a paused screen then stays still and costs nothing to draw again). Only frames that change are painted. Deactivating the player stops it
// (back to the start); activation plays again when playOnAwake is set.
#include <memory>

#include "platform/audio/video_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/render/texture.h"

namespace tp {

enum class VideoClock { Real, Game, RealWhileRunning };

class VideoPlayer : public BehaviourOf<VideoPlayer> {
 public:
  TexturePtr targetTexture;
  bool isLooping = true;
  bool playOnAwake = true;
  VideoClock clock = VideoClock::Real;
  float playbackSpeed = 1;

  const VideoClipPtr& clip() const { return clip_; }
  // Switches to `clip` at its first frame, painted at once. It plays on if the player was
  // playing, or if playOnAwake is set and the player is active; otherwise it waits.
  void setClip(VideoClipPtr clip);

  void play();   // from where it stands (the start after stop() or the end)
  void pause();  // holds the current frame
  void stop();   // back to the start, not playing
  bool isPlaying() const { return playing_.playing; }
  // Seconds into the clip, and the frame that time falls on (-1 without a clip).
  double time() const { return playing_.time; }
  int frame() const;

  void becameActive() override;
  void becameInactive() override;
  void frameTick() override;

 private:
  // Playback belongs to this object in the scene: a clone starts at the beginning.
  struct Playing {
    Playing() = default;
    Playing(const Playing&) {}
    Playing& operator=(const Playing&) = delete;
    bool playing = false;
    double time = 0;
    int paintedFrame = -1;
    std::weak_ptr<const Texture> paintedTarget;
  };
  void showCurrentFrame();

  VideoClipPtr clip_;
  Playing playing_;
};

}  // namespace tp
