#pragma once
// The scenes' side of the analytics: the run's one handler, and the reports that scene
// objects make when they are shown and hidden.
//
// Place the handler in the splash and in each game scene: the splash's copy lives for
// the whole run (and is ready by the time a game starts); the copies in the game
// scenes remove themselves, and stand in when a scene is opened without the splash.
#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "services/analytics_handler.h"

using AnalyticsReport = std::function<void(AnalyticsHandler&)>;

void placeAnalyticsHandler(tp::World& world);

// Calls `report` on the live handler; nothing when there is none.
void reportToAnalytics(const AnalyticsReport& report);

// Reports, at once, each time `object` is shown (onShow) and hidden (onHide); either may
// be empty. Hiding includes the object going with its scene.
class AnalyticsOnShow : public tp::BehaviourOf<AnalyticsOnShow> {
 public:
  AnalyticsReport onShow;
  AnalyticsReport onHide;

  void becameActive() override;
  void becameInactive() override;
};
AnalyticsOnShow& reportWhenShown(tp::SceneObject& object, AnalyticsReport onShow, AnalyticsReport onHide = {});
// "menu_opened" and "menu_closed" with `menuName` as the panel shows and hides.
AnalyticsOnShow& reportMenu(tp::SceneObject& panel, const std::string& menuName);
