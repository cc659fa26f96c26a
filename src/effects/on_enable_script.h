#pragma once
// OnEnableScript: fires scene event lists when its object is shown (after DelayTime
// game seconds) and hidden (at once), plus a few small operations for animations.
#include "effects/event_list.h"
#include "platform/engine/world.h"

class OnEnableScript : public tp::BehaviourOf<OnEnableScript> {
 public:
  float DelayTime = 0;
  EventList InvokeFunc;
  EventList InvokeDisFunc;
  EventList OnAnimCompleteEvent;

  void becameActive() override;
  void becameInactive() override;

  void InvokeStart();
  void OnCompleteScene();
  void RigidBodyOn();
  void WaitFor();
  void GameOver();
  void StartPhone();
  void DestroyObject();

 private:
  tp::Routine phoneRoutine();
};
