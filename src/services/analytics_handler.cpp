/*
 * Turns calls from the game into analytics events, gated by one flag that is set only after the
 * service's dependency check succeeds. start() begins the check, its callback sets the flag and
 * opens the session, and appQuit() closes it. Level and gameplay spans each pair a start time with
 * a started flag: the start call sets both, and a closing call that finds the flag unset logs a
 * warning and sends nothing. Events raised before the check has answered are dropped, not queued.
 */
#include "services/analytics_handler.h"

#include <typeinfo>

#include "platform/app/date_time.h"
#include "platform/app/network.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "services/round_trip_time.h"

AnalyticsHandler* AnalyticsHandler::instance = nullptr;

namespace {

using tp::AnalyticsParameter;

std::string serviceName() { return std::string(tp::Analytics::kServiceName); }

// Wall-clock text for the gameplay events. Durations are not derived from it but from now().
std::string localTimeText() { return formatRoundTripTime(tp::Clock::localNow()); }

// std::any_cast needs the exact held type, so each accepted type has its own branch. Integers
// widen to long long and floats to double: an int 3 becomes 3LL, while a bool or an unsigned
// matches no branch and gives nullopt.
std::optional<tp::AnalyticsValue> customValue(const std::any& value) {
  if (!value.has_value()) return std::nullopt;
  const std::type_info& type = value.type();
  if (type == typeid(int)) return static_cast<long long>(std::any_cast<int>(value));
  if (type == typeid(long)) return static_cast<long long>(std::any_cast<long>(value));
  if (type == typeid(long long)) return std::any_cast<long long>(value);
  if (type == typeid(float)) return static_cast<double>(std::any_cast<float>(value));
  if (type == typeid(double)) return std::any_cast<double>(value);
  if (type == typeid(std::string)) return std::any_cast<std::string>(value);
  // The characters are copied, so the result does not depend on how long the viewed buffer lives.
  if (type == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(value));
  if (type == typeid(const char*)) {
    const char* text = std::any_cast<const char*>(value);
    // Building a std::string from a null pointer is undefined, so a null text falls through to
    // nullopt and counts as unsupported.
    if (text) return std::string(text);
  }
  return std::nullopt;
}

}  // namespace

float AnalyticsHandler::now() { return tp::Time::realtimeSinceStartup(); }

void AnalyticsHandler::created() {
  if (instance && instance != this) {
    // The flag keeps start() and appQuit() silent should they still run on this object after its
    // destruction has been requested.
    duplicate_ = true;
    tp::destroy(object());
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(object());
}

void AnalyticsHandler::start() {
  if (!duplicate_) InitializeAnalytics();
}

void AnalyticsHandler::appQuit() {
  if (!duplicate_) EndSession();
}

void AnalyticsHandler::destroyed() {
  // A removed duplicate comes through here too; the comparison keeps it from clearing the pointer
  // to the live handler.
  if (instance == this) instance = nullptr;
}

void AnalyticsHandler::InitializeAnalytics() {
  if (!tp::Network::reachable()) return;  // no retry: the run goes unreported
  // The answer arrives later, so the callback holds a Ref instead of a bare pointer and does
  // nothing when get() yields null.
  tp::Analytics::checkAndFixDependenciesAsync([self = tp::Ref<AnalyticsHandler>(this)](tp::AnalyticsDependencyStatus s) {
    if (AnalyticsHandler* handler = self.get()) handler->dependenciesResolved(s);
  });
}

void AnalyticsHandler::dependenciesResolved(tp::AnalyticsDependencyStatus status) {
  if (status != tp::AnalyticsDependencyStatus::Available) {
    isInitialized = false;
    tp::log::error("Could not resolve all " + serviceName() + " dependencies: " +
                   std::string(tp::dependencyStatusName(status)));
    return;
  }
  app = tp::Analytics::defaultApp();
  tp::log::info(serviceName() + " Initialized Successfully");
  // Must be set before StartSession, which returns at once while the flag is false and would leave
  // the session without a start time or event.
  isInitialized = true;
  StartSession();
}

void AnalyticsHandler::StartSession() {
  if (!isInitialized) return;
  sessionStartTime = now();
  LogSessionStart();
}

// Needs no guard of its own: without initialisation sessionStartTime is still 0, but LogSessionEnd
// then drops the resulting duration. A session started at 2.5 and ended at 62.5 reports 60
// seconds.
void AnalyticsHandler::EndSession() { LogSessionEnd(now() - sessionStartTime); }

void AnalyticsHandler::LogSessionStart() {
  if (isInitialized) tp::Analytics::logEvent("session_start");
}

void AnalyticsHandler::LogSessionEnd(float sessionDuration) {
  if (!isInitialized) return;
  tp::Analytics::logEvent("session_end", {AnalyticsParameter::real("session_duration", sessionDuration)});
}

void AnalyticsHandler::LogLevelStart(int levelNumber) {
  if (!isInitialized) return;
  // A second start before any close overwrites the time, so the span runs from the latest start.
  levelStartTime = now();
  isLevelStarted = true;
  tp::Analytics::logEvent("level_start", {AnalyticsParameter::integer("level_number", levelNumber)});
}

void AnalyticsHandler::LogLevelComplete(int levelNumber) { closeLevel("level_complete", levelNumber); }

void AnalyticsHandler::LogLevelFail(int levelNumber) { closeLevel("level_fail", levelNumber); }

// Shared ending for completed and failed levels. The started flag is cleared on the first close,
// so a fail that follows a complete only logs the warning. A level started at 10 and closed at
// 42.5 reports a gameplay_time of 32.5.
void AnalyticsHandler::closeLevel(std::string_view eventName, int levelNumber) {
  if (!isInitialized) return;
  if (!isLevelStarted) {
    tp::log::warning("Level not started properly. Playtime not tracked.");
    return;
  }
  isLevelStarted = false;
  tp::Analytics::logEvent(eventName, {AnalyticsParameter::integer("level_number", levelNumber),
                                      AnalyticsParameter::real("gameplay_time", now() - levelStartTime)});
}

void AnalyticsHandler::LogGameplayStart() {
  if (!isInitialized) return;
  gameplayStartTime = now();
  isGameplayStarted = true;
  tp::Analytics::logEvent("gameplay_start", {AnalyticsParameter::text("start_time", localTimeText())});
}

// Completion and exit share one started flag, so whichever comes first ends the gameplay span and
// the other then only warns.
void AnalyticsHandler::LogGameplayComplete() {
  if (!isInitialized) return;
  if (!isGameplayStarted) {
    tp::log::warning("Gameplay not started properly. Playtime not tracked.");
    return;
  }
  gameplayEndTime = now();
  isGameplayStarted = false;
  tp::Analytics::logEvent("gameplay_complete",
                          {AnalyticsParameter::text("end_time", localTimeText()),
                           AnalyticsParameter::real("gameplay_time", gameplayEndTime - gameplayStartTime)});
}

void AnalyticsHandler::LogGameplayExit(int levelNumber) {
  if (!isInitialized) return;
  if (!isGameplayStarted) {
    tp::log::warning("Gameplay not started properly. No exit time logged.");
    return;
  }
  gameplayEndTime = now();
  tp::Analytics::logEvent("gameplay_exit", {AnalyticsParameter::integer("level_number", levelNumber),
                                            AnalyticsParameter::real("gameplay_time", gameplayEndTime - gameplayStartTime)});
  isGameplayStarted = false;
}

void AnalyticsHandler::LogBallUnlocked(const std::string& skinName) {
  if (isInitialized) tp::Analytics::logEvent("skin_unlocked", {AnalyticsParameter::text("skin_name", skinName)});
}

void AnalyticsHandler::LogCarUnlocked(const std::string& carName) {
  if (isInitialized) tp::Analytics::logEvent("car_unlocked", {AnalyticsParameter::text("car_name", carName)});
}

void AnalyticsHandler::LogMenuOpened(const std::string& menuName) {
  if (isInitialized) tp::Analytics::logEvent("menu_opened", {AnalyticsParameter::text("menu_name", menuName)});
}

void AnalyticsHandler::LogMenuClosed(const std::string& menuName) {
  if (isInitialized) tp::Analytics::logEvent("menu_closed", {AnalyticsParameter::text("menu_name", menuName)});
}

// A value that cannot be converted costs only its own parameter; the event is still sent with the
// rest, or with an empty list if none remain.
void AnalyticsHandler::LogCustomEvent(const std::string& eventName, const std::optional<CustomParameters>& parameters) {
  if (!isInitialized) return;
  if (!parameters) {
    tp::Analytics::logEvent(eventName);
    return;
  }
  tp::AnalyticsParameters collected;
  for (const auto& [name, value] : *parameters) {
    if (auto converted = customValue(value))
      collected.push_back({name, std::move(*converted)});
    else
      tp::log::warning("Unsupported parameter type for " + serviceName() + ": " + name);
  }
  tp::Analytics::logEvent(eventName, collected);
}
