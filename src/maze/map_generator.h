#pragma once
// mapGenerator: the maze controller. It generates each level's grid by a random walk
// from (1, 1), lays out its wall blocks, colour cells and base floors, frames it with
// the camera, completes the level when the last colour cell goes, and carries the
// operations of the maze's buttons (rewards, navigation, skins). The ball's controls and
// the colour cells report to it; it alone locks and releases the ball.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maze/direction.h"
#include "maze/pos.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/random_stream.h"
#include "platform/engine/world.h"
#include "platform/render/bounds.h"

namespace tp {
class Camera;
class UiButton;
class UiText;
}  // namespace tp
class colorFloorController;
class controls;

class mapGenerator : public tp::BehaviourOf<mapGenerator> {
 public:
  static mapGenerator* instance;

  // Generation.
  int breakPathChance = 10;  // percent per walk step; 1 on the very first start of the app
  int minimalSizeMap = 35;   // path share, in percent of all cells, for a grid to stand
  float camSpeed = 5;        // camera rise, world units per game second
  tp::SceneObject* block = nullptr;
  tp::SceneObject* colorFloor = nullptr;
  tp::SceneObject* emptyFloor = nullptr;
  tp::SceneObject* playerObj = nullptr;
  tp::SceneObject* transpHelperCube = nullptr;
  bool Simulation = false;  // watch mode: the walk is shown step by step
  float SimulationDelay = 0.05f;
  tp::UiText* levelLbl = nullptr;
  tp::UiText* LevelNo = nullptr;
  int forcedLvl = 0;
  std::vector<POS> allPos;
  int PrevDir = -1;  // a Direction, or -1 before the first choice
  int sizeX = 8;
  int sizeZ = 6;
  POS cp;
  tp::SceneObject* player = nullptr;
  controls* controles = nullptr;
  bool useAds = true;
  float gameSpeed = 1;
  tp::Camera* MC = nullptr;
  tp::SceneObject* MainBlock = nullptr;
  std::vector<tp::Vec3> Floorobj;

  // A grid made again from its seed (the maze of the day, a friend's challenge): its own
  // size and walk, whatever the level. Unset: the level's size, from a seed drawn for it.
  struct SeededGrid {
    std::uint32_t seed = 0;
    int sizeX = 10, sizeZ = 8;
    int breakPathChance = 10;
  };
  std::optional<SeededGrid> seededGrid;
  // Off: a completion stores nothing (no points, no next level); the scene shows its own result.
  bool storesProgress = true;

  // Completion.
  tp::SceneObject* panelCompleted = nullptr;
  tp::SceneObject* Butterflies = nullptr;
  tp::UiText* panelCompletedText = nullptr;
  tp::UiText* pointsEarned = nullptr;
  tp::AudioClipPtr soundCompleted;
  tp::SceneObject* FlowerPrefeb = nullptr;

  // Rewards and navigation.
  tp::UiText* skinsUserPoints = nullptr;
  tp::SceneObject* panelRewardedX2 = nullptr;
  tp::SceneObject* panelAddPoints = nullptr;
  tp::UiButton* RequestSkipButton = nullptr;
  std::string moreGamesAddress = "market://details?id=app.twinplay.games";
  std::string rateUsAddress = "market://details?id=app.twinplay";

  // Skins.
  std::vector<tp::SceneObject*> allSkins;
  tp::SceneObject* panelSkins = nullptr;
  tp::SceneObject* MainMenuPanel = nullptr;
  tp::AudioClipPtr soundBuy;

  // Interface groups whose elements the camera frames the grid clear of (the bars).
  std::vector<tp::SceneObject*> uiOverGrid;

  void start() override;
  void destroyed() override;

  // Generation and lookups.
  void GenerateNewMap();
  tp::Routine CreateMap();
  Direction ChooseDirection();
  POS SimulateNextPos(POS p, Direction d) const;
  void MarkAsFilled(int x, int z);
  void MarkAsDone(int x, int z);
  bool IsPathPosition(int x, int z) const;
  bool PositionIsBlocked(POS p) const;
  bool PositionAlreadyDone(POS p) const;
  void CreateArray();
  tp::Routine AdjustCameraToBlocks();
  // Frames the grid again at once, as the level's fit does, from the lowest height that
  // shows it whole in the space the interface leaves (a resized window, a moved bar).
  void RefitCamera();
  // The grid as drawn: its walls and floors, or the cells' squares when nothing is drawn.
  tp::Bounds gridBounds() const;

  // Takes the ball's controls: it locks and releases them, and answers and hears them.
  void connect(controls& c);
  // Hears a colour cell (a template: its clones report too).
  void connect(colorFloorController& cell);

  // Completion.
  void PartidaCompletada(bool givePoints);
  // A tap while the level ends: the completed panel comes at once instead of after the
  // flowers (when the level is not ending, nothing happens).
  void ShowCompletedPanelNow();
  void StartGameControls();

  // Rewards and navigation.
  void SkipLevelPartidaCompletada();
  void CoinsReward();
  void DoubleCoinsReward();
  void ShowRewardedVideoSkip();
  void ShowRewardedVideoCoinsReward();
  void ShowRewardedVideoDouble();
  void ShowEpicInterstial();
  // Reward types of "REWARD_TYPE".
  static constexpr int kRewardPoints = 0, kRewardSkip = 1, kRewardDouble = 2, kRewardHint = 3;
  // Asks for a rewarded video that grants `type` (with useAds off, grants at once) and
  // starts the poller; refused while a request is pending.
  void RequestRewarded(int type);
  // The rewarded-video poller: holds the reward while the video plays and shows what
  // the keys say once it is over.
  tp::Routine CheckRewardedVideo();
  void GoToNextLevel();
  void GoToHome();
  void RepeatLevel();
  void OpenURLButton(const std::string& str);
  void MoreGamesButton();
  void YesRateUs();
  void ExitBtn();

  // Skins.
  void LoadSkins();
  void BuySkinLvl1(int index);
  void BuySkinLvl2(int index);
  void BuySkinLvl3(int index);
  void BuySkinLvl4(int index);
  void ChangeSkin(int index);
  void ShowOrHidePanelSkins();

  // The number of path cells of the current grid, the start cell included.
  int pathCellCount() const;
  // What makes the grid in play again: its seed, size and walk.
  SeededGrid gridInPlay() const { return gridInPlay_; }
  // The attempts the latest generation ran, the one that stands included.
  int attemptCount() const { return attempts_; }
  // The level's attempts are over and the one that stands is laid out (in watch mode
  // the walk takes a while).
  bool layoutFinished() const { return !generating_; }
  // The level this scene plays: "LVL", or the level before it once a completion stored it.
  int levelInPlay() const;

 private:
  // What a watched reward of `type` stores, and what shows it.
  void storeReward(int type);
  void showPoints();
  void showDoubled();
  static constexpr int kAttempts = 20;

  // Where (x, z) is in allPos, or -1. The list is laid out x-major, so the cell is found
  // by its index; a list in another order is searched.
  int cellIndex(int x, int z) const;
  // A random integer from a to b, both included: from the grid's own stream while a grid
  // is made, from the global generator otherwise.
  int drawFromTo(int a, int b);

  tp::Routine Floweron();
  void plantFlower(tp::Vec3 at);
  // Every colour cell left is shrinking away: the level completes within the second.
  bool levelEnding() const;
  std::optional<tp::Vec3> cameraFitPosition() const;
  void buySkin(int index, int price);
  bool attemptAccepted() const;
  void clearAttempt();
  void runAttempts();
  tp::Routine watchAttempts();
  void finishLevel();
  void layOut();
  void playOnCamera(const tp::AudioClipPtr& clip) const;
  void showCompletedTexts(int award);
  void offerDouble();
  // What the ball and the colour cells report.
  void pathReplayEnded();
  std::optional<int> cellBurst();
  void cellRemoved();

  int pointsOnHold = 0;
  bool awardDoubled_ = false;  // the award on hold was doubled
  bool doubleWithdrawn_ = false;  // the doubling offer went (a skip, a doubling) and waits for an award
  bool attemptRunning_ = false;
  int attempts_ = 0;
  bool generating_ = false;
  int completedLevel_ = 0;  // the level whose completion stored the next one; 0: none
  std::optional<tp::RandomStream> draws_;
  SeededGrid gridInPlay_;
  tp::RoutineId flowers_{};        // the flower routine while it runs
  std::size_t flowersPlanted_ = 0;  // points of Floorobj that have their flower
  bool panelAsked_ = false;         // a tap asked for the panel before the completion
  std::optional<tp::Vec3> cameraGoal_;  // where the camera fit takes the camera
};
