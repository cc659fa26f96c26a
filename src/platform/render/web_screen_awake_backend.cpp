#include <emscripten/emscripten.h>

#include "platform/render/screen_awake_backend.h"

namespace tp::ScreenAwake {
namespace {
// The lock as the page holds it, on window.twinplay.wakeLock for the page's tests:
// wanted (the game is in play), held (the browser granted it and has not taken it
// back) and the last refusal. The browser lets a lock go with a hidden tab; it is asked
// for again when the tab shows while still wanted.
EM_JS(void, setWakeLock, (int on), {
  var w = Module.twinplayWake;
  if (!w) {
    w = Module.twinplayWake = { wanted: false, held: false, error: null, sentinel: null, asking: false };
    if (window.twinplay) window.twinplay.wakeLock = w;
    w.apply = function () {
      var visible = document.visibilityState === 'visible';
      if (w.wanted && visible && !w.sentinel && !w.asking && navigator.wakeLock) {
        w.asking = true;
        navigator.wakeLock.request('screen').then(function (s) {
          w.asking = false;
          if (!w.wanted) { s.release(); return; }
          w.sentinel = s;
          w.held = true;
          w.error = null;
          s.addEventListener('release', function () {
            if (w.sentinel !== s) return;
            w.sentinel = null;
            w.held = false;
          });
        }, function (e) {
          w.asking = false;
          w.error = String(e && e.message || e);
        });
      } else if (!w.wanted && w.sentinel) {
        var s = w.sentinel;
        w.sentinel = null;
        w.held = false;
        s.release();
      }
    };
    document.addEventListener('visibilitychange', w.apply);
  }
  w.wanted = !!on;
  w.apply();
});
}  // namespace

void holdScreenOn(bool on) { setWakeLock(on ? 1 : 0); }

}  // namespace tp::ScreenAwake
