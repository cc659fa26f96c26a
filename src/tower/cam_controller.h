#pragma once
// The tower camera: rises and sinks along the tower to the height the player asks for
// (percentHeight: 1 the lowest block level, 0 the highest), orbits the tower's axis on
// request, and zooms by field of view.
#include <vector>

#include "platform/engine/world.h"
#include "tower/tower_framing.h"
#include "tower/tower_state.h"

class camController : public tp::BehaviourOf<camController> {
 public:
  float heightOffset = 5;
  float percentHeight = 1;
  float smoothSpeed = 1.5f;
  float orbitSpeed = 20;
  float orbitSpeedMod = 2;
  tp::SceneObject* rotationPivot = nullptr;
  // The game the camera follows; handed in by the scene.
  const towerState* game = nullptr;
  float prevHeightPercent = 0;
  float targetHeight = 0;
  float currentOrbit = 0;
  // How fast the camera comes round to face a block it is asked to show (game seconds).
  float faceSpeed = 75;
  // The interface drawn over the tower (the bar above it, the controls below it): the
  // camera's height is held where the tower stays clear of them and of the screen's insets.
  std::vector<const tp::SceneObject*> uiOverTower;

  static constexpr float kMinFov = 50, kMaxFov = 75;
  static constexpr float kPitch = 15;

  // The main camera's field of view + qty degrees, within 50..75.
  void Zoom(int qty);
  // Frames a new tower as the first game does: the lowest block level, the field of view
  // the camera started with (on a screen on its side the one, and the distance, at which
  // the tower fills the room the bars leave it), no orbit and no turn to show a move.
  void Reframe();
  void SetOrbitSpeed(float percent) { currentOrbit = orbitSpeed * percent / 100; }
  // Where the camera looks at the tower from: the horizontal direction from its axis, the
  // height fraction and the height it stands for.
  struct View {
    tp::Vec3 fromAxis;
    float percentHeight;
    float targetHeight;
  };
  View view() const;
  // Comes round the tower's axis to look at it from `fromAxis` (horizontal) and goes to
  // the height of a block at world height `y`: to show the player a move. The player's
  // own orbit takes over at once.
  void FaceFrom(tp::Vec3 fromAxis, float y);
  // Comes round back to a view taken before, at the very height it had (blocks dropping
  // away meanwhile don't move it); the player's orbit takes over as with FaceFrom.
  void ReturnTo(const View& v);
  bool facing() const { return facing_; }
  // The height fraction whose target is a block at world height `y`.
  float fractionFor(float y) const;

  void created() override;
  void frameTick() override;

 private:
  void updateTarget();
  // The lowest and highest local heights of the blocks; false when there is none.
  bool blockLevels(float& lowest, float& highest) const;
  void orbit();
  bool comeRound(tp::Vec3 fromAxis);
  void face();
  void turnAbout(float degrees);
  void follow();
  // The box round the blocks standing in the tower; false when there is none.
  bool standingTower(tp::Bounds& out) const;
  // The screen band the tower keeps within, seen `raise` higher than the camera stands.
  tower_framing::Band bandFor(const tp::Camera& camera, const tp::Bounds& tower, float raise) const;
  // The height the camera goes to for `targetHeight`: the nearest one that keeps the tower
  // clear of the interface.
  float framedTarget() const;
  // The field of view and the distance from the tower's axis at which the tower fills its
  // band on a screen on its side.
  void frameOnItsSide(tp::Camera& camera);
  // A screen turned during a game frames the tower for its new shape.
  void refitTurnedScreen();
  bool onItsSide_ = false;  // the screen's shape the camera was last framed for
  bool facing_ = false;
  tp::Vec3 faceFrom_{};
  float startFov_ = 0;  // 0: not known (no camera when created)
};
