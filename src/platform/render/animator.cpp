/*
 * Computes an object's local transform each frame from its rest pose and a motion driven by a
 * clock. start records the rest pose unless one was captured earlier and picks the first state;
 * play moves the running state and its clock into the previous slot. afterFrameTick then advances
 * both clocks and writes the pose, mixing the two states during a blend.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace tp {

Animator& Animator::addState(AnimationState state) {
  states.push_back(std::move(state));
  return *this;
}

const AnimationState* Animator::find(const std::string& name) const {
  for (const AnimationState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::captureRestPose() {
  rest_ = {object().localPosition(), object().localRotation(), object().localScale()};
  hasRest_ = true;
}

void Animator::start() {
  if (!hasRest_) captureRestPose();
  // A state chosen by play before start has already filled the name, and it is kept.
  if (current_.name.empty()) {
    const AnimationState* first = initialState.empty() ? (states.empty() ? nullptr : &states[0]) : find(initialState);
    if (first) current_ = *first;
  }
}

void Animator::play(const std::string& name) {
  if (name == current_.name) return;
  const AnimationState* next = find(name);
  if (!next) {
    log::warning("animator on " + object().name() + " has no state " + name);
    return;
  }
  // The state being left keeps its own clock, so it goes on moving while it fades out.
  previous_ = current_;
  previousTime_ = time_;
  current_ = *next;
  time_ = 0;
  blend_ = blendSeconds > 0 ? 0.0f : 1.0f;
  atRest_ = false;
}

Animator::Pose Animator::poseOf(const AnimationState& s, float t) const {
  Pose p = rest_;
  float phase = 2 * kPi * s.speed * t;
  switch (s.motion) {
    case Motion::None:
      break;
    case Motion::Bob:
      p.position.y += s.amount * std::sin(phase);
      break;
    case Motion::Hop: {
      // Half the phase under fabs gives one hop per cycle, touching down at its start and end.
      float h = std::fabs(std::sin(phase * 0.5f));
      // The fourth power keeps the squash close to the ground: land is 1 at h = 0 but only 0.0625
      // at h = 0.5.
      float land = std::pow(1 - h, 4.0f);
      p.position.y += s.amount * h;
      p.scale = scaleEach(p.scale, {1 + 0.12f * land, 1 - 0.18f * land, 1 + 0.12f * land});
      break;
    }
    case Motion::Squash: {
      float k = s.amount * std::sin(phase);
      p.scale = scaleEach(p.scale, {1 + k * 0.5f, 1 - k, 1 + k * 0.5f});
      break;
    }
    case Motion::Spin:
      p.rotation = rest_.rotation * Quat::angleAxis(360.0f * s.speed * t, s.axis);
      break;
    case Motion::Pulse:
      // The cosine term starts at 0, so the scale goes from 1 to 1 + amount at half a cycle and
      // back.
      p.scale = p.scale * (1 + s.amount * (0.5f - 0.5f * std::cos(phase)));
      break;
    case Motion::Sway:
      p.rotation = rest_.rotation * Quat::angleAxis(s.amount * std::sin(phase), s.axis);
      break;
  }
  return p;
}

void Animator::afterFrameTick() {
  if (!hasRest_) return;
  float dt = world().deltaTime();
  time_ += dt;
  previousTime_ += dt;
  if (atRest_) return;  // once back at rest the object is left to the game's code
  blend_ = blendSeconds > 0 ? std::min(1.0f, blend_ + dt / blendSeconds) : 1.0f;
  // Set before the pose is written, so the last step into a None state still puts the exact rest
  // pose on the object; the early return takes over from the next frame.
  atRest_ = blend_ >= 1 && current_.motion == Motion::None;
  Pose now = poseOf(current_, time_);
  if (blend_ < 1) {
    Pose before = poseOf(previous_, previousTime_);
    // Eases the blend in and out: a quarter of the way, w is about 0.16.
    float w = blend_ * blend_ * (3 - 2 * blend_);
    now = {lerp(before.position, now.position, w), slerp(before.rotation, now.rotation, w),
           lerp(before.scale, now.scale, w)};
  }
  object().setLocalPosition(now.position);
  object().setLocalRotation(now.rotation);
  object().setLocalScale(now.scale);
}

}  // namespace tp
