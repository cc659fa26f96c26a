#pragma once
// Behaviours: the components attached to scene objects, with their life-cycle hooks.
//
// The engine calls, per behaviour:
//   created()        once, when the object is first active (at once for a clone or an
//                    added behaviour; after the builder for objects of a loaded scene)
//   becameActive()   after created(), and whenever the object becomes active again
//   start()          once, at the start of the first frame in which it is active
//   physicsTick()    before every physics step (0.02 game seconds)
//   contactBegin/End after a physics step, once per pair of volumes that met or parted
//   frameTick()      every frame
//   afterFrameTick() every frame, after all frame ticks, delayed calls and routines
//   pointerPress/Drag/Release  when the pointer pressed this object (drag every frame
//                    while pressed; the release goes to the object that had the press)
//   becameInactive() when the object is deactivated, and before destroyed()
//   destroyed()      when the object is destroyed (at the end of its frame)
//   appQuit()        when the app quits, before the scene is torn down
// Disabled behaviours (setEnabled(false)) get no ticks, contacts or pointer events.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/routine.h"

namespace tp {

class SceneObject;
class World;

class Behaviour {
 public:
  Behaviour() = default;
  // A copy (the clone of a template) has the same field values and none of the state
  // that belongs to the original's place in the scene.
  Behaviour(const Behaviour& other) : enabled_(other.enabled_) {}
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual std::unique_ptr<Behaviour> clone() const = 0;

  SceneObject& object() const { return *owner_; }
  World& world() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void created() {}
  virtual void becameActive() {}
  virtual void start() {}
  virtual void physicsTick() {}
  virtual void contactBegin(SceneObject& /*other*/) {}
  virtual void contactEnd(SceneObject& /*other*/) {}
  virtual void frameTick() {}
  virtual void afterFrameTick() {}
  virtual void pointerPress() {}
  virtual void pointerDrag() {}
  virtual void pointerRelease() {}
  virtual void becameInactive() {}
  virtual void destroyed() {}
  virtual void appQuit() {}

  // Timed routines owned by this behaviour: the first step runs at once.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  int runningRoutines() const;

  // Calls by operation name on game time; they outlast deactivation, not destruction.
  void invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  void invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                       std::function<void()> call);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool createdCalled_ = false;
  bool activeCalled_ = false;  // becameActive delivered and not yet undone
  bool started_ = false;
};

// Base for concrete behaviours: gives them clone() through their copy constructor.
template <class T>
class BehaviourOf : public Behaviour {
 public:
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace tp
