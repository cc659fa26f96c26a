#pragma once
// ShopController: the character shop panel. The arrows browse characters 0 to 14 one
// at a time in the preview; an unlocked one can be made the current character; a
// locked one unlocks after a rewarded video (RewarededVideo, then
// RewardedVideoComplete). Closing puts the current character's texture on the in-game
// character's material.
//
// An index outside `items` or `Skins` is refused (the call does nothing), and the
// arrows stop at the last character the lists hold when they hold fewer than 15.
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

class ShopItem;

class ShopController : public tp::BehaviourOf<ShopController> {
 public:
  static constexpr int kLastBrowsable = 14;
  // "REWARD_TYPE" of a character's unlock video; the games' own types are 0 to 2.
  static constexpr int kRewardUnlock = 10;
  // The most recent shop; null when it is gone.
  static ShopController* instance;

  tp::MaterialPtr Main_PlayerMat;
  tp::MaterialPtr Player;
  std::vector<ShopItem*> items;
  std::vector<tp::TexturePtr> Skins;
  tp::SceneObject* RB = nullptr;
  tp::SceneObject* LB = nullptr;
  int variable = 0;
  int unlockone = 0;

  void created() override;
  void becameActive() override;
  void destroyed() override;

  void RightArrowClick();
  void LeftArrowClick();
  void Select(int select);
  void OnSelectSkin(int select);
  void RewarededVideo(int unlock);
  void RewardedVideoComplete();
  void OnClose();
  void Resetpref();

 private:
  bool valid(int index) const;
  int lastIndex() const;
  void showOnly(int index);
  void hideMarkers();
  void preview(int index);
};
