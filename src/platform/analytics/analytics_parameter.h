#pragma once
// One parameter of an analytics event: a name and a value that is a 64-bit integer, a
// double or a text. Events carry their parameters as an ordered list.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tp {

using AnalyticsValue = std::variant<long long, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;

  static AnalyticsParameter integer(std::string name, long long v) { return {std::move(name), v}; }
  static AnalyticsParameter real(std::string name, double v) { return {std::move(name), v}; }
  static AnalyticsParameter text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }

  bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace tp
