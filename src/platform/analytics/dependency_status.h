#pragma once
// The answer of the analytics service's dependency check.
#include <string_view>

namespace tp {

enum class AnalyticsDependencyStatus {
  Available,           // the event store is open and takes events
  UnavailableMissing,  // no data directory was given, or it can't be made
  UnavailableInvalid,  // the store file is not a usable event store (damaged, foreign)
  UnavailableOther,    // anything else the store reported (locked, unwritable, full)
};

// The status's name as the log shows it ("Available", "UnavailableMissing"...).
std::string_view dependencyStatusName(AnalyticsDependencyStatus status);

}  // namespace tp
