#pragma once
// The tower game's panels: setup (mode, floors, players, play alone, design and its
// purchase), the game panel, options (pause), the one-time tutorial and the finish
// panel with its coin count-up and reward offers. Keeps the labels current.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "tower/game_config.h"
#include "tower/game_listener.h"

class camController;
class gameController;
class showTextForSeconds;

class interfaceController : public tp::BehaviourOf<interfaceController>, public gameListener {
 public:
  static constexpr int kDesignPrice = 500;
  static constexpr int kMinFloors = setupRange::kMinFloors, kMaxFloors = setupRange::kMaxFloors;
  static constexpr int kMinPlayers = setupRange::kMinPlayers, kMaxPlayers = setupRange::kMaxPlayers;

  // The game the panels drive and show; handed in by the scene.
  gameController* gc = nullptr;
  // The camera the setup frames anew; handed in by the scene.
  camController* rig = nullptr;
  tp::UiText* floorsReached = nullptr;
  std::vector<tp::MaterialPtr> blocksMatF1, blocksMatF2, blocksMatF3;
  tp::SceneObject* panelJuego = nullptr;
  tp::SceneObject* panelConfig = nullptr;
  tp::SceneObject* panelFinish = nullptr;
  tp::SceneObject* panelOptions = nullptr;
  tp::SceneObject* panelTutorial = nullptr;
  std::vector<tp::TexturePtr> designs;  // one preview per design
  tp::UiImage* currentDesign = nullptr;
  tp::UiText* configPlayers = nullptr;
  tp::UiText* floorsLbl = nullptr;
  tp::UiText* coinsLbl = nullptr;
  tp::UiText* playerLbl = nullptr;
  showTextForSeconds* addCoin = nullptr;
  tp::UiText* finishBlocks = nullptr;
  tp::UiText* finishFloors = nullptr;
  tp::UiText* finishFall = nullptr;  // who brought the tower down
  tp::UiButton* doubleText = nullptr;
  tp::UiButton* doubleImg = nullptr;
  tp::UiButton* startGameButton = nullptr;
  tp::SceneObject* locked = nullptr;
  tp::SceneObject* panelBuyDesign = nullptr;
  tp::UiButton* panelRewardCoins = nullptr;
  tp::UiText* userCoins = nullptr;
  tp::UiText* userCoins2 = nullptr;
  tp::UiImage* SFXImage = nullptr;
  tp::UiImage* MusicImage = nullptr;
  // "ON" or "OFF" on the two switches.
  tp::UiText* SFXState = nullptr;
  tp::UiText* MusicState = nullptr;
  tp::AudioSource* SFX_Source = nullptr;
  tp::AudioSource* Music_Source = nullptr;
  tp::UiText* designIndexLbl = nullptr;
  tp::SceneObject* playAlonePanel = nullptr;
  tp::UiToggle* playAlone = nullptr;
  // Holds the "Computer plays" switch; shown only when more than one player is set.
  tp::SceneObject* computerPlaysPanel = nullptr;
  tp::UiToggle* computerPlays = nullptr;
  tp::UiText* info = nullptr;
  int curDesignIndex = 0;
  int coinsOnHold = 0;
  // Coins already stored at the game's end that the finish panel's count-up has yet to
  // show; the coin labels show the stored total less these.
  int coinsStillCounting = 0;

  // Setup panel.
  void setMode(int mode);
  void setFloors(int incrementer);
  void setPlayer(int incrementer);
  void ChangePlayAlone();
  void ChangeComputerPlays();
  void setDesign(int incrementer);
  void BuyDesign();
  void StartGame(bool repeatingLevel);

  // Panel changes.
  void ShowConfigPanel();
  void ShowGamePanel();
  void ShowPanelOptions();
  void ShowPanelTutorial();
  void ShowFinishPanel();

  // Rewards: type 0 doubles the last earnings, type 1 gives 75 coins.
  void RequestRewarded(int type);
  // "Sound_SFX" or "Sound_Music": switches it on or off.
  void VolumeControl(const std::string& type);

  tp::Routine coinsCount(int floors, int floorValue);
  tp::Routine CheckRewardedVideo();
  // What a watched reward of `type` stores (type 0: `onHold` coins once more).
  void storeReward(int type, int onHold);

  // What the game reports (interface_controller_game).
  void ControllerReady() override;
  void CoinsEarned(int coins) override;
  void GameAbandoned() override;
  void GameEnded() override;

  // The information line: the stability sum and mean in their default decimal form.
  static std::string stabilityText(float sum, float mean);

  void destroyed() override;
  void becameActive() override;
  void afterFrameTick() override;

 private:
  void refreshWithDesign(int index);
  void setRewardButtonsUsable(bool usable);
  void showSwitch(tp::UiImage* icon, tp::UiText* state, bool on);
  void play(const tp::AudioClipPtr& clip);
  // The texts of a game that must not outlive it.
  void clearGameTexts();
  bool firstActivationDone_ = false;
  float finishBlocksSize_ = 0;  // the blocks text's type size for one line, as the scene set it
};
