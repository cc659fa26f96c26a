/*
 * Passes a behaviour's requests on to the world of the object that owns it, with the behaviour
 * itself as the first argument. Routines and delayed calls go through world(), which dereferences
 * owner_, so the behaviour must be attached to an object before they are used.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/world.h"

namespace tp {

World& Behaviour::world() const { return owner_->world(); }

void Behaviour::setEnabled(bool on) {
  // Setting the value it already has stops here, so the world hears of real changes only.
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored first, so isActiveAndEnabled() already gives the new answer while the world
  // reacts.
  if (owner_) owner_->world().enabledChanged(*this);
}

namespace behaviour_detail {
int newKindId() {
  static int next = 0;
  return next++;
}
}  // namespace behaviour_detail

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineId Behaviour::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { world().stopRoutine(*this, id); }
void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }
int Behaviour::runningRoutines() const { return world().runningRoutines(*this); }

void Behaviour::invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  world().addInvoke(*this, name, delaySeconds, -1.0f, std::move(call));
}
void Behaviour::invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call) {
  // A negative interval becomes 0, since invoke() passes -1 for its single call: -0.5 goes on as
  // 0.
  world().addInvoke(*this, name, delaySeconds, intervalSeconds < 0 ? 0 : intervalSeconds, std::move(call));
}
void Behaviour::cancelInvoke(const std::string& name) { world().cancelInvokes(*this, &name); }
void Behaviour::cancelInvoke() { world().cancelInvokes(*this, nullptr); }
bool Behaviour::isInvoking(const std::string& name) const { return world().isInvoking(*this, name); }

}  // namespace tp
