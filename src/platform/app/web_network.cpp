#include <emscripten/emscripten.h>

#include "platform/app/network.h"

namespace tp {
namespace {
EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });
}  // namespace

// The browser knows whether the device is on a network (navigator.onLine).
bool Network::reachable() {
  switch (currentOverride()) {
    case Override::On: return true;
    case Override::Off: return false;
    case Override::Auto: break;
  }
  return browserOnline() != 0;
}

}  // namespace tp
