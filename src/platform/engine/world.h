#pragma once
// The World: the scene objects of the running scene, the scenes by name, the clocks,
// the routines and delayed calls, the platform systems, and the frame loop.
//
// One frame, in this order:
//   1. clocks advance (game time = real time x time scale; a frame counts at most 1/3 s)
//   2. systems' beginFrame (input)
//   3. start() of behaviours that have not started; only started behaviours tick, so
//      one that becomes active during a frame gets its start() and ticks from the next
//   4. physics ticks of 0.02 game seconds, as many as the game clock asks; each:
//      behaviours' physicsTick, then systems' physicsStep (the step and its contacts)
//   5. frameTick of every active behaviour
//   6. delayed and repeating calls that are due, then timed routines that are due
//   7. afterFrameTick of every active behaviour
//   8. systems' draw (visibility is updated there)
//   9. objects destroyed this frame are freed; a pending scene load happens
// Behaviours are visited in the order their objects were made.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/registries.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/system.h"

namespace tp {

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // The new World becomes the current one until it is destroyed.
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& current();
  static World* currentOrNull();

  // Objects.
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Copies `original` with its children and behaviours (field values copied). The copy's
  // root is active whatever the original's flag (templates are kept inactive); children
  // keep their own flags. Position and rotation are world values.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  // Marks the object and its descendants; they are freed at the end of the frame.
  void destroy(SceneObject& object);
  // The root object survives scene loads.
  void dontDestroyOnLoad(SceneObject& object);

  // Searches see active objects only (templates stay out of them), in the order the
  // objects were made. Tag and type searches skip objects marked for destruction; a
  // search by name still finds them until the end of their frame.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* find(std::string_view name) const;
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    registries_.active().each([&found](SceneObject& o) {
      if (!o.destroyPending()) found = o.get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    registries_.active().each([&out](SceneObject& o) {
      if (!o.destroyPending())
        for (T* t : o.getAll<T>()) out.push_back(t);
    });
    return out;
  }
  // Calls fn(K&) for each enabled behaviour of registry kind K (a class that names
  // `using RegistryKind = K;`) on an active object, in the order the objects were made;
  // objects marked for destruction are still included. fn must not change the scene.
  template <class K, class F>
  void forEachEnabled(F&& fn) const {
    if (const auto* list = registries_.ofKind(behaviour_detail::kindId<K>()))
      list->each([&fn](Behaviour& b) { fn(static_cast<K&>(b)); });
  }
  std::size_t objectCount() const { return objects_.size(); }

  // Scenes.
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  // Loads at the end of the current frame; the objects of the old scene go first.
  void loadScene(const std::string& name);
  void reloadScene() { loadScene(activeScene_); }
  // Loads at once; for start-up and tests, outside a frame.
  void loadSceneNow(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  int sceneLoads() const { return sceneLoads_; }

  // Clocks, in seconds.
  float time() const { return static_cast<float>(gameTime_); }
  double timeExact() const { return gameTime_; }
  float realTime() const { return static_cast<float>(realTime_); }
  double realTimeExact() const { return realTime_; }
  // Inside physics ticks this is the fixed tick.
  float deltaTime() const { return inPhysics_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  long long frameCount() const { return frameCount_; }
  long long physicsTicks() const { return physicsTicks_; }

  // Frame loop. A frame's real time always counts in full on the real clock; its game
  // step is at most the longest frame (kMaxFrameTime unless set), so a long stall does
  // not throw the game forward.
  void frame(float realDeltaSeconds = kHeadlessFrameTime);
  void setLongestFrame(float seconds) { longestFrame_ = seconds > 0 ? seconds : kMaxFrameTime; }
  float longestFrame() const { return longestFrame_; }
  void runFrames(int count, float realDeltaSeconds = kHeadlessFrameTime);
  // Runs frames until `condition` holds or `maxFrames` ran; true if it held.
  bool runUntil(const std::function<bool()>& condition, int maxFrames,
                float realDeltaSeconds = kHeadlessFrameTime);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Calls appQuit() on every active behaviour, once.
  void deliverAppQuit();

  // Systems.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Used by Behaviour.
  RoutineId startRoutine(Behaviour& owner, Routine routine);
  void stopRoutine(const Behaviour& owner, RoutineId id);
  void stopRoutines(const Behaviour& owner);
  int runningRoutines(const Behaviour& owner) const;
  void addInvoke(Behaviour& owner, const std::string& name, float delay, float interval,
                 std::function<void()> call);
  void cancelInvokes(const Behaviour& owner, const std::string* name);
  bool isInvoking(const Behaviour& owner, const std::string& name) const;

  // Used by SceneObject.
  void activeChanged(SceneObject& root, bool nowActive);
  void behaviourAttached(SceneObject& object, Behaviour& behaviour);
  void enabledChanged(Behaviour& behaviour);
  void tagChanging(SceneObject& object) { registries_.leaveTag(object); }
  void tagChanged(SceneObject& object) { registries_.refresh(object); }

 private:
  struct RoutineEntry {
    RoutineId id;
    Behaviour* owner;
    Routine routine;
    long long lastStepFrame;
    bool cancelled = false;
  };
  struct InvokeEntry {
    Behaviour* owner;
    std::string name;
    double due;
    float interval;  // below 0: call once
    std::function<void()> call;
    bool cancelled = false;
  };

  SceneObject& adopt(std::shared_ptr<SceneObject> object, SceneObject* parent);
  SceneObject& copyTree(const SceneObject& original, SceneObject* parent);
  void enterScene(SceneObject& root);
  void markCreated(Behaviour& b);
  void deliverActivation(SceneObject& object);
  void deliverDeactivation(SceneObject& object);
  void ensureStarted(Behaviour& b);
  // Walks the behaviours of a phase; objects made during the walk wait for the next.
  template <class F>
  void walk(Phase phase, F&& fn) {
    registries_.walk(phase, nextSerial_, fn);
  }
  void walkStarted(Phase phase, void (Behaviour::*hook)());
  void runPhysicsTicks();
  void runInvokes();
  void runRoutines();
  bool stepRoutine(RoutineEntry& entry);
  void freeDestroyed();
  void removeObject(SceneObject& object);
  void compactRoutines();
  void forget(const Behaviour& owner);
  void tearDownScene(bool everything);

  std::vector<std::shared_ptr<SceneObject>> objects_;  // in no particular order
  Registries registries_;
  std::vector<SceneObject*> doomed_;  // marked for destruction, not yet freed
  std::vector<SceneObject*> enterBuffer_;  // the tree a clone brings into the scene
  std::uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool building_ = false;
  int sceneLoads_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  int resumeDepth_ = 0;
  unsigned long long nextRoutineId_ = 1;

  double gameTime_ = 0;
  double realTime_ = 0;
  double physicsAccumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float longestFrame_ = kMaxFrameTime;
  long long frameCount_ = 0;
  long long physicsTicks_ = 0;
  bool inPhysics_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  World* previous_ = nullptr;
};

// Shorthands on the current World, for behaviours.
namespace Time {
inline float time() { return World::current().time(); }
inline float realtimeSinceStartup() { return World::current().realTime(); }
inline float deltaTime() { return World::current().deltaTime(); }
inline float unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
inline float timeScale() { return World::current().timeScale(); }
inline void setTimeScale(float s) { World::current().setTimeScale(s); }
inline long long frameCount() { return World::current().frameCount(); }
}  // namespace Time

inline SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
  return World::current().instantiate(original, parent);
}
inline SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr) {
  return World::current().instantiate(original, position, rotation, parent);
}
inline void destroy(SceneObject& object) { World::current().destroy(object); }
inline SceneObject* findWithTag(std::string_view tag) { return World::current().findWithTag(tag); }
inline std::vector<SceneObject*> findAllWithTag(std::string_view tag) {
  return World::current().findAllWithTag(tag);
}

}  // namespace tp
