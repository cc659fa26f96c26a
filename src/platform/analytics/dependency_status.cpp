/*
 * Maps a status to a fixed text; a value outside the enumerators falls past the switch and reads
 * as UnavailableOther.
 */
#include "platform/analytics/dependency_status.h"

namespace tp {

std::string_view dependencyStatusName(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace tp
