#include "tower/block_controller.h"

#include <algorithm>
#include <optional>

#include "platform/engine/ref.h"
#include "platform/input/input.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tower/finger_point.h"

namespace {

tp::MeshRenderer* faceRenderer(const tp::SceneObject& block, const char* name) {
  tp::SceneObject* face = block.findChild(name);
  return face ? face->get<tp::MeshRenderer>() : nullptr;
}

}  // namespace

void blockController::created() {
  if (auto* r = faceRenderer(object(), "F1_1")) origColor = r->material().color;
  origPos = object().position();
}

void blockController::setFacesColor(tp::Color color) {
  for (const char* name : kFaceNames)
    if (auto* r = faceRenderer(object(), name)) r->material().color = color;
}

bool blockController::isBalancing() const { return tp::distance(object().position(), origPos) > maxDistance; }

void blockController::pointerPress() {
  if (!listener) return;
  const int touches = tp::Input::touchCount();
  if (touches > 0 && tp::Input::isOverUi(tp::Input::touch(0).fingerId)) return;
  if (touches > 1 || falling || !listener->BlockMayBePressed(*this)) return;
  touchStart = tp::Time::realtimeSinceStartup();
  listener->BlockPressed(*this);
}

void blockController::frameTick() {
  if (!listener || touchStart < 0 || pickedUp || !listener->BlockMayBeLifted(*this)) return;
  // Real time: the hold is as long however fast the frames come and whatever the game speed.
  if (tp::Time::realtimeSinceStartup() - touchStart <= timeToPickUp) return;
  pickedUp = true;
  if (tp::Camera* camera = tp::Camera::main()) screenPoint = camera->worldToScreenPoint(object().position());
  pickedY = object().position().y;
  // The block then follows the finger in every direction.
  offset = {};
  fingerMethod_.reset();
  slotSlide_.reset();
  followFinger();
  setFacesColor(draggingColor);
  holdForSlide();
  listener->BlockLifted(*this);
}

void blockController::pointerDrag() {
  if (!listener || falling || !pickedUp || !listener->BlockMayBeDragged(*this)) return;
  followFinger();
  setFacesColor(touchedObjects != 0 ? draggingColor : dropableColor);
}

void blockController::followFinger() {
  tp::Camera* camera = tp::Camera::main();
  if (!camera) return;
  const tp::Vec3 at = object().position();
  const tp::Vec3 axis = tp::Vec3{object().right().x, 0, object().right().z}.normalized();
  const tp::Vec2 finger = tp::Input::pointer().position;
  // In the tower the neighbours hold the block in its slot: it slides along its own axis
  // only, by as much as the finger moves along the block's image on the screen. That
  // holds wherever the finger is: on the plane of the block's height a finger a little
  // off the line would move far in depth and, low in the tower, its ray soon grazes the
  // plane, so the block would creep or turn back while the finger goes on.
  const bool inSlot = touchedObjects != 0;
  if (inSlot) {
    if (const auto along = slotSlide_.along(*camera, at, axis, finger)) {
      object().setPosition(at + axis * *along);
      fingerMethod_.reset();
      return;
    }
  } else {
    slotSlide_.reset();
  }
  // Free, it goes wherever the finger goes; in its slot with its axis pointing at the
  // camera, along the axis as far as the finger's point goes along it.
  const auto w = fingerPoint::on(camera->screenPointToRay(finger), pickedY, at - offset, axis);
  if (!w) return;
  // A new way of finding the point anchors anew where the block is, so it never jumps.
  if (w->method != fingerMethod_ || inSlot != inSlot_) {
    offset = at - w->at;
    fingerMethod_ = w->method;
    inSlot_ = inSlot;
    return;
  }
  tp::Vec3 to{w->at.x + offset.x, pickedY, w->at.z + offset.z};
  if (inSlot) to = at + axis * tp::dot(to - at, axis);
  object().setPosition({to.x, pickedY, to.z});
}

void blockController::pointerRelease() {
  setFacesColor(origColor);
  touchStart = -1;
  fallingWrong = true;
  const bool wasHeld = pickedUp;
  pickedUp = false;
  if (wasHeld) releaseFromSlide();
  if (touchedObjects == 0 && listener && listener->BlockPullCounts()) {
    listener->BlockPulledOut(*this);
    Discard(*this);
  }
  if (listener) listener->BlockLetGo(*this);
  startRoutine(RecoverStatus());
}

void blockController::holdForSlide() {
  if (auto* body = object().get<tp::RigidBody>()) {
    body->setFrictionOverride(0.0f);
    body->freezeRotation(tp::Axis::X);
    body->freezeRotation(tp::Axis::Y);
    body->freezeRotation(tp::Axis::Z);
  }
}

void blockController::releaseFromSlide() {
  if (auto* body = object().get<tp::RigidBody>()) {
    body->setFrictionOverride(std::nullopt);
    body->clearFreezes();
  }
}

void blockController::PickForPush() {
  setFacesColor(draggingColor);
  pickedUp = true;
}

void blockController::StartPush() {
  if (auto* body = object().get<tp::RigidBody>()) body->setUseGravity(false);
  holdForSlide();
}

void blockController::PushStep(float distance) { object().translate(object().rotation() * tp::Vec3::right() * distance); }

void blockController::EndPush() {
  releaseFromSlide();
  setFacesColor(dropableColor);
  if (auto* body = object().get<tp::RigidBody>()) body->setUseGravity(true);
}

void blockController::Discard(tp::Behaviour& fadeRunner) {
  falling = true;
  if (auto* box = object().get<tp::BoxVolume>()) box->setEnabled(false);
  fadeRunner.startRoutine(initFadeOut());
}

void blockController::contactBegin(tp::SceneObject&) { touchedObjects += 1; }

void blockController::contactEnd(tp::SceneObject&) { touchedObjects -= 1; }

tp::Routine blockController::initFadeOut() {
  // The routine may run on the controller: it ends quietly if the block goes first.
  tp::Ref<blockController> self(this);
  std::vector<tp::Material*> faces;
  if (transparentBlock) {
    transparentBlock->color = dropableColor;
    if (auto* own = object().get<tp::MeshRenderer>()) own->setSharedMaterial(transparentBlock);
    for (const char* name : kFaceNames) {
      if (auto* r = faceRenderer(object(), name)) {
        r->setSharedMaterial(transparentBlock);
        faces.push_back(&r->material());
      }
    }
  }
  const tp::Color target = dropableColor.withAlpha(0);
  float elapsed = 0;
  while (elapsed < FadeOutDuration) {
    elapsed += tp::Time::deltaTime();
    const float t = std::clamp(elapsed / FadeOutDuration, 0.0f, 1.0f);
    for (tp::Material* m : faces) m->color = tp::lerp(dropableColor, target, t);
    co_await tp::nextFrame();
    if (!self) co_return;
  }
  if (listener) listener->BlockFadedOut(*this);
}

tp::Routine blockController::RecoverStatus() {
  co_await tp::waitSeconds(3 * (listener ? listener->GameSpeed() : 1.0f));
  fallingWrong = false;
}

void blockController::destroyed() {
  if (listener) listener->BlockGone(*this);
}
