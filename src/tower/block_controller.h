#pragma once
// One block of the tower: a press held for half a real second lifts it, a drag slides it
// in the horizontal plane under the finger (along its own axis, as the finger moves along
// its image, while it still touches the tower; once free where the pointer's ray meets
// the plane at the height where it was picked),
// and a release with the block clear of every contact pulls it
// out: the turn passes, the block fades out while it drops, a new block is laid on top.
#include <optional>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "tower/block_listener.h"
#include "tower/finger_point.h"
#include "tower/slot_slide.h"

class blockController : public tp::BehaviourOf<blockController> {
 public:
  tp::Color draggingColor{0.95f, 0.3f, 0.3f, 1};
  tp::Color dropableColor{0.3f, 0.7f, 0.25f, 1};
  float FadeOutDuration = 1.5f;
  tp::MaterialPtr transparentBlock;
  float maxDistance = 2;
  float timeToPickUp = 0.5f;  // real seconds
  bool falling = false;
  bool fallingWrong = false;
  bool pickedUp = false;
  int floorIndex = 0;
  int floorPos = 0;
  tp::Vec3 screenPoint{};
  tp::Vec3 offset{};  // block position minus the finger's point at pickedY
  float pickedY = 0;
  tp::Color origColor;
  int touchedObjects = 0;
  // The game this block reports to; handed in by whoever lays the block.
  blockListener* listener = nullptr;
  tp::Vec3 origPos{};
  float touchStart = -1;  // real time of the accepted press; -1 when there is none

  bool CheckIfBlockLiberable() const { return touchedObjects == 0; }
  tp::Routine initFadeOut();
  tp::Routine RecoverStatus();
  bool isBalancing() const;
  // Every face takes `color` (each face has a material of its own).
  void setFacesColor(tp::Color color);
  // A push out of the tower by the computer: the block shows it is taken, slides without
  // gravity, turning or friction, moves `distance` along its own x axis per step, and
  // when free takes gravity again, shown as dropable.
  void PickForPush();
  void StartPush();
  void PushStep(float distance);
  void EndPush();
  // Out of the tower: it falls through everything and fades, the fade run by
  // `fadeRunner` (the computer's pulls fade on the controller, which stops them with its game).
  void Discard(tp::Behaviour& fadeRunner);

  void created() override;
  void frameTick() override;
  void pointerPress() override;
  void pointerDrag() override;
  void pointerRelease() override;
  void contactBegin(tp::SceneObject& other) override;
  void contactEnd(tp::SceneObject& other) override;
  void destroyed() override;

  static constexpr const char* kFaceNames[6] = {"F1_1", "F1_2", "F2_1", "F2_2", "F3_1", "F3_2"};

 private:
  void followFinger();
  // A held or pushed block slides past its neighbours without dragging them along, and it
  // does not tip and wedge itself between the floors when half of it is out.
  void holdForSlide();
  void releaseFromSlide();
  std::optional<fingerPoint::Method> fingerMethod_;  // how `offset` was last taken
  bool inSlot_ = false;                               // whether the block touched anything then
  slotSlide slotSlide_;                               // the slide while it touches the tower
};
