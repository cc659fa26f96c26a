#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <atomic>
#include <cstdlib>

#include "platform/render/gl_api.h"
#include "platform/render/gl_surface.h"
#include "platform/render/web_screen_metrics.h"

namespace tp {
namespace {
constexpr const char* kCanvas = "#canvas";

// WebGL names itself vaguely; the GPU behind it (a software rasteriser or not) decides
// how much multisampling a frame can afford.
EM_JS(char*, unmaskedRenderer, (), {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  var size = lengthBytesUTF8(name) + 1;
  var text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

// The flags of the surface on the canvas, for the page's listeners below.
struct CanvasFlags {
  std::atomic<bool>* exposed = nullptr;
  std::atomic<bool>* lost = nullptr;
  std::atomic<bool>* restored = nullptr;
} g_canvas;

// A resized canvas, or a tab shown again, must show its frame anew even when nothing in
// it changed. Plain listeners: the input's own resize handler stays the only one
// emscripten keeps for the window.
EM_JS(void, watchPage, (), {
  if (Module.twinplayWatchesPage) return;
  Module.twinplayWatchesPage = true;
  var exposed = function () { Module._twinplay_canvas_exposed(); };
  window.addEventListener('resize', exposed);
  document.addEventListener('visibilitychange', exposed);
  // A lost context is given back only to a page that asks for it (preventDefault).
  var canvas = Module.canvas;
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    Module._twinplay_context_changed(0);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    // The lost context's objects went with it: deleting their names must do nothing,
    // and the extensions are asked for again.
    [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures, GL.shaders, GL.vaos,
     GL.queries, GL.samplers, GL.transformFeedbacks, GL.syncs].forEach(function (names) {
      for (var i = 0; i < names.length; i++) names[i] = null;
    });
    var context = canvas.GLctxObject;
    if (context) {
      context.initExtensionsDone = false;
      GL.initExtensions(context);
    }
    Module._twinplay_context_changed(1);
  });
});

// The canvas's size in pixels, read straight off it: looking it up by its selector each
// time costs a phone more than the rest of the question.
EM_JS(void, canvasSize, (int* width, int* height), {
  var canvas = Module.canvas;
  HEAP32[width >> 2] = canvas ? canvas.width : 0;
  HEAP32[height >> 2] = canvas ? canvas.height : 0;
});

EM_JS(void, tellPageCannotDraw, (const char* why), {
  if (Module.twinplayCannotDraw) Module.twinplayCannotDraw(UTF8ToString(why));
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void twinplay_canvas_exposed() {
  if (g_canvas.exposed) *g_canvas.exposed = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void twinplay_context_changed(int restored) {
  if (!g_canvas.exposed) return;
  *g_canvas.lost = restored == 0;
  *g_canvas.restored = restored != 0;
  *g_canvas.exposed = true;
}

void GlSurface::cannotDraw(const std::string& why) { tellPageCannotDraw(why.c_str()); }

std::unique_ptr<GlSurface> GlSurface::openWindow(const std::string& title, int width, int height, bool vsync,
                                                 std::string* error) {
  return open(title, width, height, true, vsync, error);
}

// A page has no offscreen context of its own: headless runs draw on the canvas too.
std::unique_ptr<GlSurface> GlSurface::openOffscreen(int width, int height, std::string* error) {
  return open("offscreen", width, height, true, false, error);
}

// The browser shows frames at the display's pace (requestAnimationFrame): vsync is
// always there, at a rate it doesn't tell (60 assumed).
std::unique_ptr<GlSurface> GlSurface::open(const std::string&, int width, int height, bool onScreen, bool,
                                           std::string* error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;  // drawing goes to our own framebuffer
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    const std::string why = "this browser gives the page no WebGL2 (code " + std::to_string(static_cast<long>(context)) + ")";
    tellPageCannotDraw(why.c_str());
    if (error) *error = why;
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::string missing;
  if (!gl::load(emscripten_webgl_get_proc_address, &missing)) {
    emscripten_webgl_destroy_context(context);
    const std::string why = "this browser's WebGL2 lacks " + missing;
    tellPageCannotDraw(why.c_str());
    if (error) *error = why;
    return nullptr;
  }
  std::unique_ptr<GlSurface> s(new GlSurface());
  s->context_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
  s->onScreen_ = onScreen;
  s->es_ = true;
  s->width_ = width;
  s->height_ = height;
  s->vsync_ = true;
  s->refreshRate_ = 60;
  g_canvas = {&s->exposed_, &s->lost_, &s->restored_};
  watchPage();
  watchScreenMetrics();
  const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  char* gpu = unmaskedRenderer();
  s->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + " (" + gpu + ")";
  std::free(gpu);
  return s;
}

GlSurface::~GlSurface() {
  if (g_canvas.exposed == &exposed_) g_canvas = {};
  if (context_) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(
                    reinterpret_cast<std::intptr_t>(context_)));
}

// The page sizes the canvas to its box times the device pixel ratio (index.html).
void GlSurface::drawableSize(int* width, int* height) const {
  canvasSize(width, height);
  if (*width > 0 && *height > 0) return;
  *width = width_;
  *height = height_;
}

void GlSurface::makeCurrent() {
  const auto context = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_));
  if (context && emscripten_webgl_get_current_context() != context) emscripten_webgl_make_context_current(context);
}

// The browser shows the canvas when the frame's callback returns.
void GlSurface::present() {}

// The page owns its canvas.
void GlSurface::hide() {}

}  // namespace tp
