/*
 * Takes objects from creation to freeing and drives each frame. frame() advances the clocks, runs
 * the phases in a fixed order, and only then frees doomed objects and loads a requested scene.
 * Flags on each behaviour (createdCalled_, activeCalled_, started_) record which hooks it has had;
 * they change before the hook runs, so a hook that calls back into the world is not delivered
 * twice. Removal has two stages: destroy(), stopRoutine() and cancelInvokes() set a mark, and
 * later passes erase.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log.h"

namespace tp {
namespace {
World* g_current = nullptr;
// Slack for clock tests: a sum of frame times that rounds to just under a deadline still meets it
// in that frame.
constexpr double kClockEpsilon = 1e-9;
}  // namespace

World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  World* outer = g_current;
  g_current = this;  // hooks that run during the tear-down see this world
  // Tear-down comes first, while the systems still exist to be told of each freed object.
  tearDownScene(true);
  routines_.clear();
  invokes_.clear();
  while (!systems_.empty()) systems_.pop_back();
  g_current = (outer == this) ? previous_ : outer;
}

World& World::current() {
  if (!g_current) std::terminate();
  return *g_current;
}

World* World::currentOrNull() { return g_current; }

// ---- objects ---------------------------------------------------------------------

SceneObject& World::adopt(std::shared_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject& ref = *object;
  ref.serial_ = nextSerial_++;
  ref.index_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) ref.setParent(parent, false);
  registries_.refresh(ref);
  return ref;
}

SceneObject& World::create(std::string name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(*this, std::move(name));
  o->inScene_ = !building_;
  return adopt(std::move(o), parent);
}

// Copies an object and its subtree without calling hooks. The marks for destruction and for
// surviving a scene load are not copied, so a clone of a doomed object is not itself doomed.
SceneObject& World::copyTree(const SceneObject& original, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(*this, original.name_);
  o->tag_ = original.tag_;
  // The cached list belongs to this world's registries, so an original from another world leaves
  // it unset.
  if (original.world_ == this) o->tagList_ = &registries_.tagList(original);
  o->activeSelf_ = original.activeSelf_;
  o->localPosition_ = original.localPosition_;
  o->localRotation_ = original.localRotation_;
  o->localScale_ = original.localScale_;
  o->inScene_ = false;  // hooks wait until the whole copy stands
  o->behaviours_.reserve(original.behaviours_.size());
  o->children_.reserve(original.children_.size());
  for (const auto& b : original.behaviours_) {
    auto copy = b->clone();
    copy->owner_ = o.get();
    copy->phases_ = b->phases_;
    copy->kind_ = b->kind_;
    copy->slot_ = b->slot_;
    o->behaviours_.push_back(std::move(copy));
  }
  SceneObject& ref = adopt(std::move(o), parent);
  // Children may be added while we copy (never to the original, but be safe).
  std::vector<SceneObject*> kids = original.children_;
  for (SceneObject* c : kids) copyTree(*c, &ref);
  return ref;
}

static void markInScene(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.children()) markInScene(*c, out);
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject& root = copyTree(original, parent);
  // A clone of an inactive template still comes up active; its children keep their own flags.
  // Setting the field directly calls no hook.
  root.activeSelf_ = true;
  if (!building_) enterScene(root);
  return root;
}

void World::enterScene(SceneObject& root) {
  // The buffer is done with before any hook runs, so a clone made by a hook reuses it.
  std::vector<SceneObject*>& tree = enterBuffer_;
  tree.clear();
  markInScene(root, tree);
  // Every object is let in before any is listed, and all are listed before the first hook, which
  // can then find the whole copy.
  for (SceneObject* o : tree) o->inScene_ = true;
  for (SceneObject* o : tree) registries_.refresh(*o);
  if (root.activeInHierarchy()) deliverActivation(root);
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  bool wasBuilding = building_;
  building_ = true;  // defer the hooks until the pose is set
  SceneObject& root = instantiate(original, parent);
  // Restored, not cleared: inside a scene builder the hooks must go on waiting for loadSceneNow.
  building_ = wasBuilding;
  root.setPosition(position);
  root.setRotation(rotation);
  if (!building_) enterScene(root);
  return root;
}

void World::destroy(SceneObject& object) {
  // The flag keeps an object from entering doomed_ twice. Children are visited even if the object
  // was already marked, which catches any attached to it since.
  if (!object.destroyPending_) {
    object.destroyPending_ = true;
    doomed_.push_back(&object);
    registries_.leaveTag(object);
  }
  for (SceneObject* c : object.children_) destroy(*c);
}

void World::dontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  // tearDownScene looks only at the root's flag, so the whole tree around the object survives the
  // load.
  root->persistent_ = true;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  if (const auto* list = registries_.tagged(tag)) list->each([&found](SceneObject& o) {
      found = &o;
      return false;
    });
  return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  if (const auto* list = registries_.tagged(tag)) {
    out.reserve(list->size());
    list->each([&out](SceneObject& o) { out.push_back(&o); });
  }
  return out;
}

SceneObject* World::find(std::string_view name) const {
  SceneObject* found = nullptr;
  // A linear scan of active objects only: an inactive object is not found, while one marked for
  // destruction can be until it is freed.
  registries_.active().each([&](SceneObject& o) {
    if (o.name_ == name) found = &o;
    return found == nullptr;
  });
  return found;
}

// ---- life cycle ------------------------------------------------------------------

void World::deliverActivation(SceneObject& object) {
  // Pre-order over the subtree: an object's behaviours, then its active children.
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    if (!object.activeInHierarchy()) return;  // a hook switched the object off again
    Behaviour& b = *object.behaviours_[i];
    // Hooks may add behaviours, so the loop indexes and rereads the size; one already served by
    // behaviourAttached has its flags set and is passed over.
    if (!b.createdCalled_) markCreated(b);
    if (b.enabled_ && !b.activeCalled_ && object.activeInHierarchy()) {
      b.activeCalled_ = true;
      b.becameActive();
    }
  }
  // A copy, as hooks may change the child list; the test below skips a child that has moved to
  // another parent.
  std::vector<SceneObject*> kids = object.children_;
  for (SceneObject* c : kids)
    if (c->parent_ == &object && c->inScene_ && c->activeInHierarchy()) deliverActivation(*c);
}

// Routines stop even for a disabled behaviour, which gets no becameInactive(); delayed calls are
// not cancelled here. Children are chosen by their own flag, because the hierarchy test fails for
// everything below an inactive root.
void World::deliverDeactivation(SceneObject& object) {
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (b.activeCalled_) {
      b.activeCalled_ = false;
      b.becameInactive();
    }
    stopRoutines(b);
  }
  std::vector<SceneObject*> kids = object.children_;
  for (SceneObject* c : kids)
    if (c->parent_ == &object && c->activeSelf_) deliverDeactivation(*c);
}

void World::markCreated(Behaviour& b) {
  b.createdCalled_ = true;
  registries_.refresh(b);
  b.created();
}

void World::activeChanged(SceneObject& root, bool nowActive) {
  if (!root.inScene_) return;
  // The lists change before the hooks, so a search made inside a hook sees the new state.
  registries_.refreshTree(root);
  if (nowActive)
    deliverActivation(root);
  else
    deliverDeactivation(root);
}

void World::behaviourAttached(SceneObject& object, Behaviour& b) {
  registries_.refresh(b);
  if (!object.inScene_ || !object.activeInHierarchy()) return;
  markCreated(b);
  if (b.enabled_ && !b.activeCalled_ && object.activeInHierarchy()) {
    b.activeCalled_ = true;
    b.becameActive();
  }
}

// Unlike switching off the object, this path stops none of the behaviour's routines.
void World::enabledChanged(Behaviour& b) {
  registries_.refresh(b);
  SceneObject& o = *b.owner_;
  if (!o.inScene_ || !o.activeInHierarchy() || !b.createdCalled_) return;
  if (b.enabled_ && !b.activeCalled_) {
    b.activeCalled_ = true;
    b.becameActive();
  } else if (!b.enabled_ && b.activeCalled_) {
    b.activeCalled_ = false;
    b.becameInactive();
  }
}

void World::ensureStarted(Behaviour& b) {
  if (b.started_) return;
  b.started_ = true;
  // With started_ set, this takes the behaviour off the list of those awaiting start(), which
  // frame() is walking; the list allows removal during a walk.
  registries_.refresh(b);
  b.start();
}

void World::walkStarted(Phase phase, void (Behaviour::*hook)()) {
  // Behaviours that became active after this frame's start calls wait for the next frame.
  walk(phase, [hook](Behaviour& b) {
    if (b.started_) (b.*hook)();
  });
}

// ---- scenes ----------------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log::error("scene \"" + name + "\" is not registered; staying in \"" + activeScene_ + "\"");
    return;
  }
  // Only noted here: frame() loads it at the end of the frame, and a later request in the same
  // frame replaces this one.
  pendingScene_ = name;
}

void World::loadSceneNow(const std::string& requested) {
  const std::string name = requested;  // may refer to pendingScene_, cleared below
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log::error("scene \"" + name + "\" is not registered");
    return;
  }
  // Cleared before the builder or any hook runs, so a scene they request is kept for the next
  // frame.
  pendingScene_.clear();
  tearDownScene(false);
  const std::size_t firstNew = objects_.size();
  activeScene_ = name;
  building_ = true;
  SceneBuilder builder = it->second;  // the builder may register scenes
  builder(*this);
  building_ = false;
  // Taken before the hooks run, because they may add to objects_; what they add enters the scene
  // by itself, as building_ is off again.
  std::vector<SceneObject*> fresh;
  for (std::size_t i = firstNew; i < objects_.size(); ++i) fresh.push_back(objects_[i].get());
  for (SceneObject* o : fresh) o->inScene_ = true;
  for (SceneObject* o : fresh) registries_.refresh(*o);
  // Creation order: parents come before their children.
  for (SceneObject* o : fresh) {
    if (!o->activeInHierarchy()) continue;
    for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
      Behaviour& b = *o->behaviours_[j];
      if (!b.createdCalled_) markCreated(b);
      if (b.enabled_ && !b.activeCalled_ && o->activeInHierarchy()) {
        b.activeCalled_ = true;
        b.becameActive();
      }
    }
  }
  ++sceneLoads_;
  for (auto& s : systems_) s->sceneLoaded();
}

void World::tearDownScene(bool everything) {
  for (auto& o : objects_) {
    const SceneObject* root = o.get();
    while (root->parent_) root = root->parent_;
    if ((everything || !root->persistent_) && !o->destroyPending_) {
      o->destroyPending_ = true;
      doomed_.push_back(o.get());
    }
  }
  freeDestroyed();
}

// ---- routines and delayed calls ---------------------------------------------------

RoutineId World::startRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
    log::warning("routine not started: object \"" + (owner.owner_ ? owner.owner_->name() : std::string("?")) +
                 "\" is inactive");
    return {};
  }
  // Held by pointer, so the entry keeps its address when the first step starts further routines
  // and routines_ grows.
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{{nextRoutineId_++}, &owner, std::move(routine), frameCount_});
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  stepRoutine(*e);
  return e->id;
}

bool World::stepRoutine(RoutineEntry& e) {
  // Marks the routine as stepped this frame, so one started during the frame is not resumed again
  // by runRoutines before the next.
  e.lastStepFrame = frameCount_;
  // A depth, not a flag, because a routine may start another, whose first step runs inside this
  // one.
  ++resumeDepth_;
  try {
    e.routine.resume();
  } catch (const std::exception& ex) {
    log::error(std::string("routine stopped by an error: ") + ex.what());
    e.cancelled = true;
  } catch (...) {
    log::error("routine stopped by an unknown error");
    e.cancelled = true;
  }
  --resumeDepth_;
  if (e.routine.done()) e.cancelled = true;
  return !e.cancelled;
}

void World::stopRoutine(const Behaviour& owner, RoutineId id) {
  // Only marked, since the caller may be the very routine being stopped. An id belonging to
  // another behaviour is ignored.
  for (auto& e : routines_)
    if (e->owner == &owner && e->id == id) e->cancelled = true;
}

void World::stopRoutines(const Behaviour& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->cancelled = true;
}

int World::runningRoutines(const Behaviour& owner) const {
  int n = 0;
  for (const auto& e : routines_)
    if (e->owner == &owner && !e->cancelled) ++n;
  return n;
}

void World::compactRoutines() {
  if (resumeDepth_ > 0) return;  // never free a routine while one is running
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->cancelled; }),
                  routines_.end());
}

void World::runRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->cancelled || e->lastStepFrame == frameCount_) continue;
    const RoutineWait& w = e->routine.wait();
    bool ready = true;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Frame: break;
      case RoutineWait::Kind::GameSeconds: ready = gameTime_ + kClockEpsilon >= w.until; break;
      case RoutineWait::Kind::RealSeconds: ready = realTime_ + kClockEpsilon >= w.until; break;
      case RoutineWait::Kind::Until: ready = !w.condition || w.condition(); break;
    }
    // The condition itself may have stopped the routine.
    if (ready && !e->cancelled) stepRoutine(*e);
  }
  compactRoutines();
}

void World::addInvoke(Behaviour& owner, const std::string& name, float delay, float interval,
                      std::function<void()> call) {
  invokes_.push_back(std::make_unique<InvokeEntry>(
      InvokeEntry{&owner, name, gameTime_ + std::max(0.0f, delay), interval, std::move(call)}));
}

void World::cancelInvokes(const Behaviour& owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e->owner == &owner && (!name || e->name == *name)) e->cancelled = true;
}

bool World::isInvoking(const Behaviour& owner, const std::string& name) const {
  for (const auto& e : invokes_)
    if (e->owner == &owner && e->name == name && !e->cancelled) return true;
  return false;
}

void World::runInvokes() {
  // A call added by another call waits for the next frame, even with no delay.
  const std::size_t count = invokes_.size();
  for (std::size_t i = 0; i < count && i < invokes_.size(); ++i) {
    InvokeEntry* e = invokes_[i].get();
    if (e->cancelled || gameTime_ + kClockEpsilon < e->due) continue;
    // A negative interval means a single call. It is marked before it runs, so isInvoking() no
    // longer counts it from inside.
    if (e->interval < 0) {
      e->cancelled = true;
    } else {
      // A long frame does not replay missed repeats.
      e->due = e->interval > 0 ? std::max(e->due + e->interval, gameTime_) : gameTime_ + kClockEpsilon * 10;
    }
    std::function<void()> call = e->call;  // the entry may go while the call runs
    try {
      call();
    } catch (const std::exception& ex) {
      log::error("delayed call \"" + e->name + "\" failed: " + ex.what());
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
                 invokes_.end());
}

// Needed before a behaviour is freed, since entries hold a bare pointer to their owner.
void World::forget(const Behaviour& owner) {
  stopRoutines(owner);
  cancelInvokes(owner, nullptr);
}

// ---- destruction -----------------------------------------------------------------

void World::freeDestroyed() {
  // Hooks may doom further objects, which land in doomed_ for the next round; after eight rounds
  // the rest wait for the next call.
  for (int round = 0; round < 8 && !doomed_.empty(); ++round) {
    std::vector<SceneObject*> doomed;
    doomed.swap(doomed_);
    // Hooks run in the order the objects were made.
    std::sort(doomed.begin(), doomed.end(), [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
    // Every object is marked before the first hook, and none of the batch is removed until all its
    // hooks have run, so they can still reach each other's objects.
    for (SceneObject* o : doomed) o->freeing_ = true;
    for (SceneObject* o : doomed) {
      for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
        Behaviour& b = *o->behaviours_[j];
        if (b.activeCalled_) {
          b.activeCalled_ = false;
          b.becameInactive();
        }
        if (b.createdCalled_) b.destroyed();
        forget(b);
      }
    }
    // The registries hold bare pointers, so the entries must go before the objects do.
    for (SceneObject* o : doomed) registries_.refresh(*o);
    for (SceneObject* o : doomed)
      for (auto& s : systems_) s->objectDestroyed(*o);
    // Each surviving parent drops its freed children in one pass (a level clears
    // thousands of children of one parent at once).
    std::vector<SceneObject*> survivingParents;
    for (SceneObject* o : doomed) {
      if (o->parent_ && !o->parent_->freeing_) survivingParents.push_back(o->parent_);
      for (SceneObject* c : o->children_)
        if (!c->freeing_) c->parent_ = nullptr;  // reparented into the doomed tree late
    }
    // Sorted by address only to bring duplicates together for unique.
    std::sort(survivingParents.begin(), survivingParents.end());
    survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()), survivingParents.end());
    for (SceneObject* p : survivingParents) {
      auto& kids = p->children_;
      kids.erase(std::remove_if(kids.begin(), kids.end(), [](const SceneObject* c) { return c->freeing_; }),
                 kids.end());
    }
    for (SceneObject* o : doomed) removeObject(*o);
    doomed.clear();
    if (doomed_.empty()) doomed_.swap(doomed);  // the buffer serves the next frame
  }
  compactRoutines();
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
                 invokes_.end());
}

void World::removeObject(SceneObject& object) {
  // The last object takes the freed place: removal costs the same in any world.
  const std::size_t at = object.index_;
  // The last object needs only pop_back. After such a swap objects_ is no longer in creation
  // order.
  if (at + 1 != objects_.size()) {
    objects_[at] = std::move(objects_.back());
    objects_[at]->index_ = at;
  }
  objects_.pop_back();
}

// ---- the frame -------------------------------------------------------------------

void World::runPhysicsTicks() {
  physicsAccumulator_ += deltaTime_;
  // The leftover carries into the next frame: a frame worth 2.5 steps runs two and keeps half a
  // step. The small margin stops rounding from putting off a step that is due.
  while (physicsAccumulator_ + 1e-7 >= kFixedDeltaTime) {
    physicsAccumulator_ -= kFixedDeltaTime;
    inPhysics_ = true;
    walkStarted(Phase::Physics, &Behaviour::physicsTick);
    for (auto& s : systems_) s->physicsStep(kFixedDeltaTime);
    inPhysics_ = false;
    ++physicsTicks_;
  }
}

void World::frame(float realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  inFrame_ = true;
  ++frameCount_;
  // The cap limits what a stall adds to game time and physics, while real time takes the full
  // length. With a cap of 0.1 and a scale of 0.5, a 2 s stall would add 0.05 to game time.
  unscaledDeltaTime_ = std::min(realDeltaSeconds, longestFrame_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  realTime_ += realDeltaSeconds;
  gameTime_ += deltaTime_;

  for (auto& s : systems_) s->beginFrame();
  walk(Phase::Start, [this](Behaviour& b) { ensureStarted(b); });
  runPhysicsTicks();
  walkStarted(Phase::Frame, &Behaviour::frameTick);
  runInvokes();
  runRoutines();
  walkStarted(Phase::AfterFrame, &Behaviour::afterFrameTick);
  for (auto& s : systems_) s->draw();
  // Freeing and loading come last, when this frame's phase walks and routines are over.
  freeDestroyed();
  if (!pendingScene_.empty()) loadSceneNow(pendingScene_);
  inFrame_ = false;
}

void World::runFrames(int count, float realDeltaSeconds) {
  for (int i = 0; i < count && !quitRequested_; ++i) frame(realDeltaSeconds);
}

bool World::runUntil(const std::function<bool()>& condition, int maxFrames, float realDeltaSeconds) {
  // Unlike in runFrames, a quit request does not end this loop. The condition is tested before
  // each frame and once more after the last.
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    frame(realDeltaSeconds);
  }
  return condition();
}

void World::deliverAppQuit() {
  // At most once per world; behaviours that never started get the call too.
  if (quitDelivered_) return;
  quitDelivered_ = true;
  walk(Phase::AppQuit, [](Behaviour& b) { b.appQuit(); });
}

}  // namespace tp
