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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/routine.h"

namespace tp {

class Registries;
class SceneObject;
class World;

// The parts of the frame a behaviour takes part in, read from the hooks its class
// overrides, so the frame loop walks only the behaviours that have work in each part.
enum PhaseBit : unsigned {
  kStartPhase = 1u << 0,
  kPhysicsPhase = 1u << 1,
  kFramePhase = 1u << 2,
  kAfterFramePhase = 1u << 3,
  kAppQuitPhase = 1u << 4,
};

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
  friend class Registries;
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool createdCalled_ = false;
  bool activeCalled_ = false;  // becameActive delivered and not yet undone
  bool started_ = false;
  unsigned phases_ = 0;        // PhaseBits of the class's overrides
  int kind_ = -1;              // registry kind of the class, or -1
  std::uint32_t slot_ = 0;     // place among its object's behaviours
  unsigned listed_ = 0;        // the registries it is in
};

namespace behaviour_detail {

template <class T>
constexpr unsigned phasesOf() {
  // A hook the class (or a base between it and Behaviour) overrides has another type.
  using Hook = void (Behaviour::*)();
  unsigned bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::start), Hook>) bits |= kStartPhase;
  if constexpr (!std::is_same_v<decltype(&T::physicsTick), Hook>) bits |= kPhysicsPhase;
  if constexpr (!std::is_same_v<decltype(&T::frameTick), Hook>) bits |= kFramePhase;
  if constexpr (!std::is_same_v<decltype(&T::afterFrameTick), Hook>) bits |= kAfterFramePhase;
  if constexpr (!std::is_same_v<decltype(&T::appQuit), Hook>) bits |= kAppQuitPhase;
  return bits;
}

int newKindId();

// One id per registry kind, handed out on first use.
template <class Kind>
int kindId() {
  static const int id = newKindId();
  return id;
}

// A class that names `using RegistryKind = X;` is listed, with its subclasses, under X.
template <class T>
int kindOf() {
  if constexpr (requires { typename T::RegistryKind; })
    return kindId<typename T::RegistryKind>();
  else
    return -1;
}

}  // namespace behaviour_detail

// Base for concrete behaviours: gives them clone() through their copy constructor.
template <class T>
class BehaviourOf : public Behaviour {
 public:
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace tp
