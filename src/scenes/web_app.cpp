#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "scenes/app.h"
#include "scenes/app_session.h"

namespace {
// The longest game step of a frame: a tab that comes back from the background reports
// the whole time it was away, and a slow phone must not spend its next frame catching up.
// The real clock still counts every frame in full, so waits and holds meant in real
// seconds take that long at any frame rate.
constexpr float kLongestFrame = 0.1f;

std::unique_ptr<AppSession> g_session;
double g_lastFrameMs = 0;

EM_JS(void, tellPage, (const char* what, int value), {
  if (Module.twinplayEvent) Module.twinplayEvent(UTF8ToString(what), value);
});

// One animation frame of the browser: headless runs take fixed steps, as on the desktop.
void animationFrame() {
  const double now = emscripten_get_now();
  const float elapsed = static_cast<float>((now - g_lastFrameMs) / 1000.0);
  g_lastFrameMs = now;
  tp::World& world = g_session->world();
  const AppOptions& options = g_session->options();
  world.frame(options.headless ? tp::World::kHeadlessFrameTime : elapsed);
  if (world.frameCount() == 1) tellPage("first-frame", 0);
  if (framesLeft(world, options)) return;
  emscripten_cancel_main_loop();
  const int code = g_session->finish();
  tellPage("finished", code);
}

}  // namespace

// The page's frame loop: the browser calls back once per display frame, so runApp
// returns at once and the session lives on until the run ends.
int runApp(const AppOptions& options) {
  g_session = std::make_unique<AppSession>(options);
  g_session->world().setLongestFrame(kLongestFrame);
  g_lastFrameMs = emscripten_get_now();
  tellPage("started", 0);
  emscripten_set_main_loop(animationFrame, 0, 0);
  return 0;
}

// The run report as it stands, in the JSON form of --report (for the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE const char* twinplay_report() {
  static std::string text;
  text = g_session ? g_session->report().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
  return text.c_str();
}
