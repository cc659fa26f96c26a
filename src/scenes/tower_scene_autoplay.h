#pragma once
// The tower autoplay: player 1 is a bot that plays through the real pointer path (a
// finger pressed on a block, held until it lifts, slid out along the block's long axis
// until it turns green, lifted), the computer plays player 2. Each game starts with
// StartGame(true); one line is printed per finished game and a record kept for the report.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "scenes/tower_scene.h"
#include "tower/game_config.h"

struct TowerAutoplayOptions {
  int games = 1;
  gameMode mode = gameMode::Classic;
  int floors = 12;
  // A game still going after this many frames is ended and reported as "frameCap".
  long long frameCapPerGame = 30000;
  // The share of the bot's turns on which it takes any block it can reach rather than
  // one the computer's safety rule would allow: how a hurried player plays.
  float carelessShare = 0.2f;
};

struct TowerGameRecord {
  std::string mode;  // "boom" or "classic"
  int initFloors = 0;
  int humanPulls = 0;
  int cpuPulls = 0;
  int floorsBuilt = 0;
  int coins = 0;  // coins earned in the game, the floor count-up included
  std::string end;  // "ground" or "frameCap"
  long long frames = 0;
};

nlohmann::json toJson(const TowerGameRecord& record);
std::string describe(const TowerGameRecord& record);

class gameController;
class interfaceController;
class blockController;

class TowerBot : public tp::BehaviourOf<TowerBot> {
 public:
  TowerAutoplayOptions options;
  std::vector<TowerGameRecord> records;
  // Asks the world to quit once the games are played.
  bool quitWhenDone = true;

  bool done() const { return static_cast<int>(records.size()) >= options.games; }

  // The scene's controllers the bot plays through.
  void playOn(gameController& gc, interfaceController& ui) {
    gc_ = &gc;
    ui_ = &ui;
  }
  void frameTick() override;

 private:
  enum class Phase { Configure, StartNext, Tutorial, Idle, Holding, Dragging, Finishing };
  struct Plan {
    tp::Ref<tp::SceneObject> block;
    tp::Vec2 press;
    tp::Vec3 direction;  // the way the block slides out, horizontal, unit length
  };

  void configure();
  void startGame();
  void tapTutorial();
  void play();
  bool choose(Plan& plan);
  bool planFor(tp::SceneObject& block, Plan& plan) const;
  tp::Vec2 pointerFor(tp::Vec3 pointerWorld) const;
  std::optional<tp::Vec3> pointOnPlane(tp::Vec2 screen, float height) const;
  void drag();
  void release();
  void countPull();
  void enterFinishing();
  void finishGame(const std::string& end);

  gameController* gc_ = nullptr;
  interfaceController* ui_ = nullptr;
  Phase phase_ = Phase::Configure;
  Plan plan_;
  int phaseFrames_ = 0;
  int idleFrames_ = 0;
  float dragDistance_ = 0;
  tp::Vec3 pointerWorldAtPickup_;
  int discardsBefore_ = 0;
  bool countPending_ = false;
  long long releaseFrame_ = 0;
  int humanPulls_ = 0;
  int coinsAtStart_ = 0;
  long long gameStartFrame_ = 0;
  std::string endReason_;
  int blocksAtFinish_ = 0;
  int floorsAtFinish_ = 0;
};

// Adds the bot to the tower scene; call after buildTowerScene in the scene's builder.
TowerBot& addTowerBot(tp::World& world, const TowerSceneParts& scene, const TowerAutoplayOptions& options);
