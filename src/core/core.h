#pragma once
// Core: the app-wide static operations and settings. Never instantiated.
#include <functional>
#include <string>

#include "platform/engine/math.h"

class gameConfig;  // tower/game_config.h

class Core {
 public:
  Core() = delete;

  // Writes each stored default whose key is absent; a present key is never changed.
  static void InitStoredSettings();

  // The tower game's configuration for the next game; the setup panel resets it.
  static gameConfig Config;

  // Maze grid size for the stored level "LVL"; it stops growing at level 60.
  static int GetXsize();
  static int GetZsize();
  // The same rule for any level (levels from 60 on share the largest grid).
  static int XsizeForLevel(int level);
  static int ZsizeForLevel(int level);
  static int InitialX();
  static int InitialZ();

  // Trail colour of ball skin `skinIndex`; skins without a row of their own get the default.
  static tp::Color GetSkinColor(int skinIndex);

  // Advert bookkeeping. No advertising service is connected: only InitializeAds,
  // ShowAdInterstitial and FakeViewInterstitial change anything (stored keys), and
  // ShowRewarded plays the app's own rewarded video when a scene has set its player.
  static void InitializeAds();
  // True once "PREVAD" is at least forceMinutesDif minutes old (1 minute when not above
  // 0), or when it can't be read.
  static bool AllowInterstitial(float forceMinutesDif);
  static void ShowAdInterstitial();
  static void FakeViewInterstitial();
  static void HandleOnAdLoadedInter(const void* sender, const void* args);
  static void PreloadRewardedVideo();
  // Plays the rewarded video for the pending request; the player reports its outcome
  // through "REWARD_STATUS" as an advertising service would. Nothing without a player.
  static void ShowRewarded();
  // Sets (or, with an empty function, removes) the player ShowRewarded uses.
  static void SetRewardedVideoPlayer(std::function<void()> player);
  // A rewarded video was closed: a pending request ends without a reward.
  static void HandleRewardBasedVideoClosed(const void* sender, const void* args);
  // What the awaited reward stores, given by the game that waits for it (its poller):
  // `grant(type)` writes the reward of "REWARD_TYPE" `type`. It is paid once, in the
  // transaction that marks the video watched (RewardWatched), or by the poller that
  // finds "REWARD_STATUS" 1 written by someone else (GrantDueReward).
  static void SetRewardGrant(const void* requester, std::function<void(int type)> grant);
  // The requester is going (or stopped waiting): its grant goes with it.
  static void WithdrawRewardGrant(const void* requester);
  // The pending video was watched to the end: "REWARD_STATUS" 1 and the held reward
  // are stored together. Nothing when no request is pending.
  static void RewardWatched();
  // For a poller that found "REWARD_STATUS" 1: pays the held reward if it is still held.
  static void GrantDueReward();
  static void ShowAdBanner();
  static void HideBanner();

 private:
  // Placement ids an advertising service would be given.
  static const std::string appId;
  static const std::string interId;
  static const std::string rewardId;
  static const std::string bannerId;
};
