#include "platform/render/web_screen_metrics.h"

#include <emscripten/emscripten.h>

#include "platform/render/screen.h"

// The page's insets (CSS pixels) times the canvas's pixels per CSS pixel.
extern "C" EMSCRIPTEN_KEEPALIVE void twinplay_screen_metrics(float left, float bottom, float right, float top,
                                                             float pixelsPerPoint) {
  tp::Screen::setPixelsPerPoint(pixelsPerPoint);
  tp::Screen::setSafeInsets({left * pixelsPerPoint, bottom * pixelsPerPoint, right * pixelsPerPoint,
                             top * pixelsPerPoint});
}

namespace tp {
namespace {
// env(safe-area-inset-*) has no value a script can read but through a property that
// uses it: the padding of a hidden element. A resize observer on that element's border
// box sees the insets change (their change resizes it) without a look every frame.
EM_JS(void, watchInsets, (), {
  if (Module.twinplayWatchesInsets) return;
  Module.twinplayWatchesInsets = true;
  var gauge = document.createElement('div');
  gauge.setAttribute('aria-hidden', 'true');
  gauge.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
    'env(safe-area-inset-left,0px)';
  document.body.appendChild(gauge);
  var canvas = Module.canvas;
  var report = function () {
    var s = getComputedStyle(gauge);
    var ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    Module._twinplay_screen_metrics(parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingBottom) || 0,
                                    parseFloat(s.paddingRight) || 0, parseFloat(s.paddingTop) || 0, ratio);
  };
  if (window.ResizeObserver) new ResizeObserver(report).observe(gauge, { box: 'border-box' });
  // The canvas's own size changes its pixels per CSS pixel (the page refits it on resize first).
  window.addEventListener('resize', report);
  report();
});
}  // namespace

void watchScreenMetrics() { watchInsets(); }

}  // namespace tp
