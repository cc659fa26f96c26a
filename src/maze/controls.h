#pragma once
// controls: turns swipes (and Move calls) into moves of the maze ball. A move turns the
// ball to face its direction and glides it over consecutive path cells, stopping on the
// last one before a wall. It also owns the sound button, the path replay and the
// putting on of the ball's skin. It asks and tells the level only through what the level
// hands it, and never drives it: the level locks and releases it (canMove, WaitingMap).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "maze/direction.h"
#include "maze/pos.h"
#include "maze/swipe.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace tp {
class Material;
class RigidBody;
class UiImage;
struct Touch;
}  // namespace tp

class controls : public tp::BehaviourOf<controls> {
 public:
  static controls* instance;
  static constexpr int kMaxMoveCells = 100;

  bool canMove = true;      // a new move may start
  bool WaitingMap = false;  // level being built or ended: moves refused, a running move stops
  float playerSpeed = 2;    // world units per game second
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 12;  // pixels along the swipe's dominant axis
  tp::UiImage* soundImg = nullptr;
  int bubbleIndex = 0;  // colour cells touched since the current move began
  std::vector<std::shared_ptr<tp::Material>> allSpecialSkins;
  tp::Ref<tp::RigidBody> playerPathBody;
  std::vector<tp::Vec3> MyPaths;  // every cell entered by a move, in order
  Direction dr = Direction::Left;  // the last accepted move
  int movesMade = 0;               // accepted moves since the scene started (a player's swipes)
  // The level the ball plays on, handed in by it: the ball in play (null while none is
  // placed), whether a cell is a path cell, and what to do when a path replay is over.
  std::function<tp::SceneObject*()> ballInPlay;
  std::function<bool(POS)> isPathCell;
  std::function<void()> onPathReplayEnded;

  void created() override;
  void frameTick() override;

  void checkSwipe();
  void OnSwipeUp();
  void OnSwipeDown();
  void OnSwipeRight();
  void OnSwipeLeft();
  void Move(int direction);
  tp::Routine MovePlayer(tp::Vec3 playerPos, Direction d);
  void PathRun();
  tp::Routine PathStop();
  // Ends the glide under way where the ball stands, and drops the swipe made ahead of it:
  // the level has put the ball back on its start (a replay), where neither belongs.
  void StopMove();
  void VolumeControl();
  void LoadPlayerSkin();

  // The touch handling of one frame, for one touch.
  void handleTouch(const tp::Touch& touch);

 private:
  tp::SceneObject* ball() const { return ballInPlay ? ballInPlay() : nullptr; }
  void startMove(Direction d);
  void setBallAnimation(const char* state) const;

  int gliding_ = 0;  // the glide under way (its number), 0 when the ball rests
  int glideCount_ = 0;
  std::optional<Direction> queuedMove_;  // the swipe made during it, played when the ball stops
  tp::Vec2 fingerDown{};
  tp::Vec2 fingerUp{};
  bool touching_ = false;  // the current touch's start was seen here
  float ballspeed = 0;
  std::vector<tp::Vec3> replayedPath_;  // the path as the last replay left it
  tp::Vec3 replayFrom_{};               // where that replay began
};
