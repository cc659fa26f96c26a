#include "platform/render/renderer.h"

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_surface.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/light.h"
#include "platform/render/overlay_pass.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_pass.h"
#include "platform/render/scene_view.h"
#include "platform/render/screen.h"

namespace tp {
namespace {

// Without a light in the scene: a warm sun from above, front left.
LightSetup defaultLight() {
  Light l;
  return {Quat::euler(52, -35, 0) * Vec3::forward(), l.color, l.intensity, l.ambientSky, l.ambientGround,
          l.shadowStrength};
}

LightSetup lightOf(const Light* light) {
  if (!light) return defaultLight();
  return {light->direction(), light->color, light->intensity, light->ambientSky, light->ambientGround,
          light->shadowStrength};
}

}  // namespace

bool isSoftwareRenderer(const std::string& description) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (description.find(name) != std::string::npos) return true;
  return false;
}

bool occlusionFor(RenderQuality quality, bool software) {
  return quality == RenderQuality::High || (quality == RenderQuality::Auto && !software);
}

Renderer::Renderer(RendererOptions options) : world_(World::current()), options_(std::move(options)) {
  Screen::setSize(options_.width, options_.height);
  if (!options_.headless || !options_.screenshotPath.empty()) openGpu();
}

Renderer::~Renderer() {
  // GL objects go before their context.
  if (surface_) surface_->makeCurrent();
  overlayPass_.reset();
  scene_.reset();
  target_.reset();
  cache_.reset();
  surface_.reset();
}

void Renderer::openGpu() {
  std::string error;
  if (!options_.headless) {
    surface_ = GlSurface::openWindow(options_.title, options_.width, options_.height, options_.vsync, &error);
    if (!surface_) log::error("no window can be opened (" + error + "); running without one");
  }
  if (!surface_) surface_ = GlSurface::openOffscreen(options_.width, options_.height, &error);
  if (!surface_) {
    log::warning("no offscreen GL context (" + error + "); frames are not drawn");
    return;
  }
  surface_->makeCurrent();
  description_ = surface_->description();
  const bool software = isSoftwareRenderer(description_);
  const float occlusion = occlusionFor(options_.quality, software) ? options_.ambientOcclusion : 0.0f;
  cache_ = std::make_unique<GpuCache>();
  target_ = std::make_unique<RenderTarget>();
  scene_ = std::make_unique<ScenePass>(*cache_, surface_->isES(), options_.shadowMapSize, occlusion);
  overlayPass_ = std::make_unique<OverlayPass>(*cache_, surface_->isES());
  if (!scene_->ready() || !overlayPass_->ready()) {
    log::error("shaders don't build: " + (scene_->ready() ? overlayPass_->error() : scene_->error()));
    overlayPass_.reset();
    scene_.reset();
    return;
  }
  samples_ = options_.msaaSamples >= 0 ? options_.msaaSamples : (software ? 0 : 4);
  log::info("drawing with " + description_ + ", " + std::to_string(samples_) + "x multisampling");
  gpuReady_ = true;
  syncScreenSize();
}

bool Renderer::windowed() const { return surface_ && surface_->onScreen(); }
SDL_Window* Renderer::window() const { return windowed() ? surface_->window() : nullptr; }

void Renderer::syncScreenSize() {
  if (!windowed()) return;  // headless keeps the size it was given (tests may set another)
  int w = 0, h = 0;
  surface_->drawableSize(&w, &h);
  Screen::setSize(w, h);
}

void Renderer::beginFrame() { syncScreenSize(); }

void Renderer::draw() {
  syncScreenSize();
  SceneView view = SceneView::gather(world_);
  stats_.visibleRenderers = 0;
  for (const RenderItem& item : view.items) stats_.visibleRenderers += item.visible ? 1 : 0;
  if (gpuReady_) drawFrame(view);
  overlay_.clear();
  backdrop_.clear();
}

void Renderer::drawFrame(const SceneView& view) {
  int w = Screen::width(), h = Screen::height();
  surface_->makeCurrent();
  if (!target_->ensure(w, h, samples_)) return;
  scene_->resetCounters();
  overlayPass_->resetCounters();

  scene_->prepare(view, lightOf(view.light));
  target_->bind();
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  Color c = options_.clearColor;
  gl::ClearColor(c.r, c.g, c.b, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  bool backdropDrawn = false;
  for (const Camera* camera : view.cameras) {
    switch (camera->clear) {
      case CameraClear::Color:
        gl::ClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Gradient:
        overlayPass_->drawGradient(camera->backgroundColor, camera->backgroundTop, w, h);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Depth:
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }
    if (!backdropDrawn) overlayPass_->draw(backdrop_, w, h);
    backdropDrawn = true;
    scene_->drawCamera(view, *camera, world_.time());
  }
  if (!backdropDrawn) overlayPass_->draw(backdrop_, w, h);
  overlayPass_->draw(overlay_, w, h);

  target_->resolve();
  if (windowed()) {
    int ww = 0, wh = 0;
    surface_->drawableSize(&ww, &wh);
    target_->copyToWindow(ww, wh);
    surface_->present();
  } else {
    gl::Flush();
  }
  frameReady_ = true;
  ++stats_.framesDrawn;
  stats_.drawCalls = scene_->drawCalls() + overlayPass_->drawCalls();
  if (stats_.framesDrawn % 120 == 0) cache_->collect();
}

void Renderer::setKeepStillCasters(bool keep) {
  if (scene_) scene_->setKeepStillCasters(keep);
}

void Renderer::finish() {
  if (!gpuReady_) return;
  surface_->makeCurrent();
  gl::Finish();
}

bool Renderer::writeScreenshot(const std::string& path) {
  if (!frameReady_) {
    log::warning("no frame has been drawn, so no screenshot is written to " + path);
    return false;
  }
  surface_->makeCurrent();
  std::vector<std::uint8_t> pixels = target_->readPixels();
  if (!writePng(path, target_->width(), target_->height(), pixels)) {
    log::error("the screenshot can't be written to " + path);
    return false;
  }
  log::info("screenshot written to " + path);
  return true;
}

}  // namespace tp
