#pragma once
// AnalyticsHandler: reports play to the analytics service (sessions, levels, gameplay
// spans, unlocks, menus and free-form events). One handler lives for the whole run: a
// second one, as when its scene is loaded again, removes itself. It initialises the
// service only when the network is reachable and reports nothing until the service
// says it is ready. Times are real seconds since the app started.
//
// The scenes' buttons and event lists reach the live handler through `instance`.
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/engine/world.h"

class AnalyticsHandler : public tp::BehaviourOf<AnalyticsHandler> {
 public:
  // The one live handler; null before the first is made and after it is gone.
  static AnalyticsHandler* instance;

  // Named values of any kind, in order: integers (int, long, long long), floats (float,
  // double) and texts (std::string, std::string_view, const char*) are sent; any
  // other kind, or an empty value, is skipped with a warning.
  using CustomParameters = std::vector<std::pair<std::string, std::any>>;

  void created() override;
  void start() override;
  void appQuit() override;
  void destroyed() override;

  void StartSession();
  void EndSession();

  void LogSessionStart();
  void LogSessionEnd(float sessionDuration);
  void LogLevelStart(int levelNumber);
  void LogLevelComplete(int levelNumber);
  void LogLevelFail(int levelNumber);
  void LogGameplayStart();
  void LogGameplayComplete();
  void LogGameplayExit(int levelNumber);
  void LogBallUnlocked(const std::string& skinName);
  void LogCarUnlocked(const std::string& carName);
  void LogMenuOpened(const std::string& menuName);
  void LogMenuClosed(const std::string& menuName);
  // No map (nullopt) sends the event without parameters.
  void LogCustomEvent(const std::string& eventName, const std::optional<CustomParameters>& parameters);

  // Whether the service answered that it is ready.
  bool initialized() const { return isInitialized; }

 private:
  void InitializeAnalytics();
  void dependenciesResolved(tp::AnalyticsDependencyStatus status);
  void closeLevel(std::string_view eventName, int levelNumber);
  static float now();

  tp::AnalyticsApp* app = nullptr;
  bool isInitialized = false;
  float sessionStartTime = 0;
  float levelStartTime = 0;
  bool isLevelStarted = false;
  float gameplayStartTime = 0;
  float gameplayEndTime = 0;
  bool isGameplayStarted = false;
  bool duplicate_ = false;  // a later handler that removed itself
};
