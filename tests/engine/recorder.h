/*
 * Gathers life-cycle calls from several behaviours into one list of "label.call" strings, so a
 * test can compare their order across objects. The journal outlives the worlds, so a test should
 * empty it before the part it checks.
 */
#pragma once
// A behaviour that writes every life-cycle call it gets into a shared journal.
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace engine_test {

inline std::vector<std::string>& journal() {
  // One list for the whole program, even when several source files include this header.
  static std::vector<std::string> j;
  return j;
}

// The journal so far, emptied.
inline std::vector<std::string> take() {
  auto out = journal();
  journal().clear();
  return out;
}

class Recorder : public tp::BehaviourOf<Recorder> {
 public:
  Recorder() = default;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  std::string label = "r";
  // Silences the three tick notes alone; the other calls are still recorded.
  bool recordTicks = true;
  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void created() override { note("created"); }
  void becameActive() override { note("becameActive"); }
  void start() override { note("start"); }
  void physicsTick() override {
    if (recordTicks) note("physicsTick");
  }
  void frameTick() override {
    if (recordTicks) note("frameTick");
  }
  void afterFrameTick() override {
    if (recordTicks) note("afterFrameTick");
  }
  void becameInactive() override { note("becameInactive"); }
  void destroyed() override { note("destroyed"); }
  void appQuit() override { note("appQuit"); }
};

}  // namespace engine_test
