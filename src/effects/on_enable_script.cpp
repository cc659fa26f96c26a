/*
 * Turns activation, deactivation and animation calls into events for the scene, and chains its
 * delayed steps through named invokes, each queued by the step before it.
 */
#include "effects/on_enable_script.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

void OnEnableScript::becameActive() { invoke("InvokeStart", DelayTime, [this] { InvokeStart(); }); }

void OnEnableScript::becameInactive() { InvokeDisFunc.invoke(); }

void OnEnableScript::InvokeStart() { InvokeFunc.invoke(); }

void OnEnableScript::OnCompleteScene() { OnAnimCompleteEvent.invoke(); }

// Half a second passes before WaitFor hands the object over to physics and its animator.
void OnEnableScript::RigidBodyOn() { invoke("WaitFor", 0.5f, [this] { WaitFor(); }); }

void OnEnableScript::WaitFor() {
  // Either component may be absent; the other is still switched.
  if (auto* body = object().get<tp::RigidBody>()) body->setKinematic(false);
  if (auto* animator = object().get<tp::Animator>()) animator->setEnabled(true);
  invoke("GameOver", 5, [this] { GameOver(); });
}

void OnEnableScript::GameOver() {}

void OnEnableScript::StartPhone() { startRoutine(phoneRoutine()); }

tp::Routine OnEnableScript::phoneRoutine() {
  co_await tp::waitSeconds(1);
  co_await tp::waitSeconds(1);
}

// Disables this behaviour only; nothing here removes the object.
void OnEnableScript::DestroyObject() { setEnabled(false); }
