/*
 * Links scene objects to the run's analytics handler: showing or hiding an object calls the report
 * stored for that event. Every report passes through reportToAnalytics, which drops it when there
 * is no handler or the report is empty.
 */
#include "scenes/services_analytics.h"

void placeAnalyticsHandler(tp::World& world) { world.create("AnalyticsHandler").add<AnalyticsHandler>(); }

void reportToAnalytics(const AnalyticsReport& report) {
  if (AnalyticsHandler::instance && report) report(*AnalyticsHandler::instance);
}

void AnalyticsOnShow::becameActive() { reportToAnalytics(onShow); }

void AnalyticsOnShow::becameInactive() { reportToAnalytics(onHide); }

AnalyticsOnShow& reportWhenShown(tp::SceneObject& object, AnalyticsReport onShow, AnalyticsReport onHide) {
  auto& r = object.add<AnalyticsOnShow>();
  r.onShow = std::move(onShow);
  r.onHide = std::move(onHide);
  return r;
}

AnalyticsOnShow& reportMenu(tp::SceneObject& panel, const std::string& menuName) {
  // The reports run long after this call, so each keeps its own copy of the name.
  return reportWhenShown(
      panel, [menuName](AnalyticsHandler& h) { h.LogMenuOpened(menuName); },
      [menuName](AnalyticsHandler& h) { h.LogMenuClosed(menuName); });
}
