#pragma once
// The tower game's controller: builds the tower, runs a game (gestures, music, the bomb,
// the stability warning, turns, laying blocks on top, the end) and plays the computer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random_stream.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "tower/block_listener.h"
#include "tower/game_config.h"
#include "tower/game_listener.h"
#include "tower/tower_fall.h"
#include "tower/tower_state.h"

class blockController;
class camController;

class gameController : public tp::BehaviourOf<gameController>, public blockListener, public towerState {
 public:
  // The block every tower block is cloned from (an inactive template).
  tp::SceneObject* blockObj = nullptr;
  // Every block in play, in creation order.
  std::vector<tp::SceneObject*> allBlocks;
  float gameSpeed = 3.5f;
  bool allowDrag = true;
  ControlStatus controlStatus = ControlStatus::Waiting;
  GameStatus gameStatus = GameStatus::Config;
  float cameraMinFov = 50, cameraMaxFov = 75;
  float cameraZoomSpeed = 0.25f;
  float cameraMinSlide = 2;
  // One object per game mode, indexed by the mode's value.
  std::vector<tp::SceneObject*> floorsModes;
  // Real seconds in the scene; game seconds once the controller is created.
  int minGameTime = 75, maxGameTime = 150;
  float explosionRadius = 0;
  float expMinPower = 0.5f, expMaxPower = 1;
  tp::Ref<blockController> selectedBlock;  // the block last pressed
  float maxUnstability = 3.5f;
  tp::SceneObject* unstableAdvice = nullptr;
  int player = 0;
  int floorsReached = 0;
  int blocksDiscard = 0;
  // Blocks pulled out by people in this game: the pulls that earn coins.
  int humanDiscards = 0;
  // The same, seat by seat (index 0 is seat 1); the computer's seat stays at 0.
  std::vector<int> seatPulls;
  // Who brought the tower down in the last game; set by GameOver.
  TowerFall fall;
  bool useAds = true;
  tp::AudioClipPtr soundBomb, soundClick, soundClickDenied, soundTicTac, soundBuy, soundCoinCount;
  std::vector<tp::AudioClipPtr> soundSongs;
  tp::AudioSource* songsPlayer = nullptr;
  bool UsingPC = false;
  float discardSpeedCPU = 5;
  float diffX = -1, diffY = -1;
  float initX = -1, initY = -1, initH = -1;
  int orientation = 0;
  int qtyInRow = 0;
  float maxHeightAllowedToMove = 0;
  // Told what happens in the game; handed in by the scene.
  gameListener* listener = nullptr;
  // The camera that shows the game; handed in by the scene.
  camController* rig = nullptr;
  // The design (faces F1, F2, F3) a refresh without one dresses the blocks in.
  std::array<tp::MaterialPtr, 3> defaultDesign;
  float screenPercentX = 1, screenPercentY = 1;
  float explodeOn = -1;
  // The game's own draws (the bomb's time and strengths) come from its seed: one given
  // here plays a sender's game again, else one is drawn when the game starts.
  std::optional<std::uint32_t> seedForNextGame;
  std::uint32_t gameSeed = 0;
  bool earnsCoins = true;  // off in a friend's challenge: nothing pays
  bool ticTacDone = false;
  int songIndex = -1;

  // Building (tower_build).
  void createTower();
  void RefreshInitialScene(tp::MaterialPtr blockMatF1, tp::MaterialPtr blockMatF2, tp::MaterialPtr blockMatF3);
  void InitNewGame();
  void DestroyMe(tp::SceneObject* obj);

  // Stability.
  float currentInstability() const;
  float currentInstabilityAvg() const;
  void CheckStability();
  bool isBalancing() const;

  // Block handling.
  bool blockAllowed(const tp::SceneObject& block) const;
  bool FingerTouchingUI(tp::Vec2 position) const;
  // What the blocks report (game_controller_blocks): the turns and the spawns follow from it.
  bool BlockMayBePressed(const blockController& block) const override;
  void BlockPressed(blockController& block) override;
  bool BlockMayBeLifted(const blockController& block) const override;
  void BlockLifted(blockController& block) override;
  bool BlockMayBeDragged(const blockController& block) const override;
  bool BlockPullCounts() const override;
  void BlockPulledOut(blockController& block) override;
  void BlockLetGo(blockController& block) override;
  void BlockFadedOut(blockController& block) override;
  void BlockGone(blockController& block) override;
  void BlockReachedGround() override;
  float GameSpeed() const override { return gameSpeed; }
  // What the camera reads.
  bool InPlay() const override { return gameStatus == GameStatus::Playing; }
  const std::vector<tp::SceneObject*>& Blocks() const override { return allBlocks; }

  // Sounds and music.
  void PlayAudio(const tp::AudioClipPtr& clip);
  void CheckSong();

  // The running game.
  void Controls();
  void CheckGameFinished();
  void TurnFinished(bool ignorePoints);
  tp::Routine NewSpawnAtTop();
  void GameOver();
  // Ends a game without a result (the way back to setup): no finish panel, no coins,
  // the bomb disarmed and the computer's turn stopped.
  void AbandonGame();
  // Whether the computer plays `seat` in the game set up now.
  bool computerSeat(int seat) const;
  // How many seats people play.
  int peopleSeats() const;

  // The computer's turn, and the rule by which it may take a drawn block.
  tp::Routine TurnCPU();
  bool cpuMayTake(const tp::SceneObject& drawn) const;
  // The horizontal direction from the tower's axis that shows `block` being pushed out.
  tp::Vec3 viewpointFor(const tp::SceneObject& block, const camController& camera) const;

  void created() override;
  void frameTick() override;

  // h and w of the template: its vertical scale and its scale along its local z axis.
  float floorHeight() const;
  float blockPitch() const;

 private:
  std::optional<tp::RandomStream> draws_;
  void placeBlock(int k, int floor);
  // A new game's own pulls, blame and blast.
  void resetGameRecord();
  // The seat of the last pull and when it happened (real seconds), for the blame.
  int lastPuller_ = 0;
  float lastPullAt_ = 0;
  bool blastDone_ = false;
};
