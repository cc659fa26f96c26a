#pragma once
// The app's own rewarded video, standing in for an advertising service: a short clip
// full screen with a countdown and a close button. Watched to the end, it reports the
// reward due ("REWARD_STATUS" 1); closed early, it reports the video closed (the closed
// handler: 0, nothing granted). The game's time stands still while it plays.
//
// The most recent one is Core's rewarded-video player, so every request of the
// protocol (Core::ShowRewarded) plays it.
#include <functional>

#include "platform/audio/video_clip.h"
#include "platform/audio/video_player.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_text.h"

class RewardedVideo : public tp::BehaviourOf<RewardedVideo> {
 public:
  static RewardedVideo* instance;

  float seconds = 6;         // real seconds to watch
  float thanksSeconds = 1;   // the reward's thanks stay this long before it closes
  tp::VideoClipPtr clip;
  tp::VideoPlayer* vPlayer = nullptr;
  tp::SceneObject* screen = nullptr;  // shown while the video plays
  tp::UiText* countdown = nullptr;

  void created() override;
  void destroyed() override;
  void frameTick() override;

  // Plays for the pending request; nothing when none is pending or a video plays.
  void Play();
  // The close button (and Escape): before the end, the video was closed early.
  void Close();
  bool playing() const { return playing_; }

 private:
  void report(bool watched);
  void showCountdown();
  void hide();

  bool playing_ = false;
  bool reported_ = false;
  float left_ = 0;
  float timeScaleBefore_ = 1;
};

// The protocol's request and poll for a requester of the app services: refused (false)
// while a request is pending; otherwise writes "REWARD_TYPE" and "REWARD_STATUS" = -1,
// plays the video and calls `outcome` with true when the reward of `type` is due (in the
// transaction that marks the video watched, so what `outcome` stores goes with it) and,
// on `owner`'s real-time poll, with false when the video was closed.
bool requestRewardedVideo(tp::Behaviour& owner, int type, std::function<void(bool granted)> outcome);
